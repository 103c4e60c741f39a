#pragma once
// PNG files of 8-bit RGBA pictures.

#include <cstdint>
#include <string>
#include <vector>

// Writes rows from the top, four bytes per pixel. False, with a reason in *error, on failure; a
// failed write leaves no partial file behind.
bool WritePng(const std::string& path, int width, int height, const uint8_t* rgba,
              std::string* error = nullptr);
// Reads a PNG file into RGBA rows from the top. False for a file that is not a readable PNG.
bool ReadPng(const std::string& path, int* width, int* height, std::vector<uint8_t>& rgba,
             std::string* error = nullptr);
