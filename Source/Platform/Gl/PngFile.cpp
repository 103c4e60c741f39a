/*
 * Checks its arguments, writes the picture through libpng's simplified API to a temporary file,
 * and renames that to the final name.
 */
#include "Platform/Gl/PngFile.h"

#include <png.h>

#include <cstdio>
#include <cstring>

namespace Gl
{
bool WriteRgbaPng(const std::string& path, int width, int height, const uint8_t* rgba, std::string& error)
{
    if (path.empty())
    {
        error = "no file name for the picture";
        return false;
    }
    if (!rgba || width <= 0 || height <= 0)
    {
        error = "there is no picture to write";
        return false;
    }
    // Being in the same directory keeps the rename within one file system.
    const std::string part = path + ".part";
    png_image image;
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    // The zeros mean no conversion to 8 bits and, for the row stride, rows packed with no gap:
    // width * 4 bytes each.
    if (!png_image_write_to_file(&image, part.c_str(), 0, rgba, 0, nullptr))
    {
        error = "cannot write " + path + ": " + image.message;
        png_image_free(&image);
        std::remove(part.c_str());
        return false;
    }
    png_image_free(&image);
    if (std::rename(part.c_str(), path.c_str()) != 0)
    {
        error = "cannot move the picture into " + path;
        std::remove(part.c_str());
        return false;
    }
    return true;
}
} // namespace Gl
