#pragma once
// Writes a picture read back from a framebuffer as a PNG file.

#include <cstdint>
#include <string>

namespace Gl
{
// Writes RGBA pixels, top row first, to a PNG file. The file is written beside its place and
// moved there when whole, so a failed write never leaves a damaged picture in place of a good one.
// False, with the reason, when it cannot be written.
bool WriteRgbaPng(const std::string& path, int width, int height, const uint8_t* rgba, std::string& error);
} // namespace Gl
