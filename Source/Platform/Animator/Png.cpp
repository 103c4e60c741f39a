/*
 * Encodes 8-bit RGBA pictures as PNG data and decodes PNG files back, using libpng. Writing builds
 * the whole encoded picture in a string and then hands it to the atomic file writer, so an
 * encoding error never touches the disk. Reading checks the file type, the signature and the size
 * before it takes memory for pixels, then has libpng turn the file's pixel format into four bytes
 * per pixel. libpng errors return through setjmp to the row routines, which free its structures
 * and return false; the public functions turn that into a message.
 */
#include "Platform/Animator/Png.h"

#include "Platform/Image/Image.h"
#include "Platform/Win/Files.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <memory>

#include <sys/stat.h>

namespace
{
struct FileCloser
{
    // Runs on every return path of ReadPng, so none of its error exits closes the file by hand.
    void operator()(FILE* f) const
    {
        if (f)
            std::fclose(f);
    }
};
typedef std::unique_ptr<FILE, FileCloser> FilePtr;

// Callers may pass null when they do not want the reason.
void SetError(std::string* error, const std::string& text)
{
    if (error)
        *error = text;
}

// libpng reports errors by jumping back to the setjmp in the caller; no C++ object with a
// destructor may live between the two, so each routine keeps its state in plain locals.
// Errors end in a jump back to the caller's setjmp; nothing is printed.
void QuietError(png_structp png, png_const_charp)
{
    // libpng requires its error handler not to return. The jump makes setjmp return 1 in the row
    // routine, which then takes its clean-up branch.
    png_longjmp(png, 1);
}

void QuietWarning(png_structp, png_const_charp) {}

// The io pointer is the string given to png_set_write_fn. libpng calls this many times with small
// pieces, so the bytes are appended in order.
void AppendBytes(png_structp png, png_bytep data, png_size_t size)
{
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), size);
}

// The output is memory, so there is nothing to flush.
void NoFlush(png_structp) {}

// Encodes the picture into memory; the file is written whole afterwards.
bool WriteRows(std::string* out, int width, int height, const uint8_t* rgba)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, QuietError, QuietWarning);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    if (!info)
    {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // A failure in the libpng calls below lands here a second time with a non-zero result. The
    // jump point must therefore be set before the first of them.
    if (setjmp(png_jmpbuf(png)))
    {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, out, AppendBytes, NoFlush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y)
        png_write_row(png, const_cast<png_bytep>(rgba + static_cast<size_t>(y) * width * 4));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

// On false, *tooLarge separates a picture refused for its size, whose sides are then reported,
// from one that could not be decoded.
bool ReadRows(FILE* file, int* width, int* height, std::vector<uint8_t>* rgba, bool* tooLarge)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, QuietError, QuietWarning);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    if (!info)
    {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png)))
    {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_init_io(png, file);
    png_read_info(png, info);
    png_uint_32 w = png_get_image_width(png, info);
    png_uint_32 h = png_get_image_height(png, info);
    // A picture larger than the game shows is refused before any memory is taken for it.
    if (w == 0 || h == 0 || w > static_cast<png_uint_32>(kMaxFilePictureSide) ||
        h > static_cast<png_uint_32>(kMaxFilePictureSide))
    {
        *tooLarge = w > 0 && h > 0;
        *width = static_cast<int>(std::min<png_uint_32>(w, 1u << 30));
        *height = static_cast<int>(std::min<png_uint_32>(h, 1u << 30));
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    // Palettes become RGB, grey of fewer than 8 bits becomes 8, and transparency stored apart
    // becomes an alpha channel. The next three calls cut 16-bit channels to 8, spread grey over
    // three channels and give pictures without alpha an opaque one.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    // Until this call the row size still describes the file's format, not the converted one.
    png_read_update_info(png, info);
    // The rows below are placed w * 4 bytes apart, so a row of another length would run past its
    // place.
    if (png_get_rowbytes(png, info) != static_cast<size_t>(w) * 4)
    {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    rgba->assign(static_cast<size_t>(w) * h * 4, 0);
    for (png_uint_32 y = 0; y < h; ++y)
        png_read_row(png, rgba->data() + static_cast<size_t>(y) * w * 4, nullptr);
    // Reads on to the closing chunk, so a file broken after its last row still counts as failed.
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    *width = static_cast<int>(w);
    *height = static_cast<int>(h);
    return true;
}
} // namespace

bool WritePng(const std::string& path, int width, int height, const uint8_t* rgba, std::string* error)
{
    if (width <= 0 || height <= 0 || !rgba)
    {
        SetError(error, "nothing to write");
        return false;
    }
    // Lives outside WriteRows, so its destructor is not skipped by the jump on an error.
    std::string encoded;
    if (!WriteRows(&encoded, width, height, rgba))
    {
        SetError(error, "cannot encode " + path);
        return false;
    }
    // Through the same writer as every save: a crash leaves the old picture or the new one.
    if (!Files::WriteFileAtomic(path, encoded.data(), encoded.size()))
    {
        SetError(error, "cannot write " + path);
        return false;
    }
    return true;
}

// On failure *width and *height keep their old values, but rgba may already have been resized and
// partly filled.
bool ReadPng(const std::string& path, int* width, int* height, std::vector<uint8_t>& rgba, std::string* error)
{
    // Only a regular file is opened: a pipe would wait for a writer for ever.
    struct stat st;
    // A path that cannot be examined passes on to fopen, which reports it as not openable.
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
    {
        SetError(error, path + " is not a regular file");
        return false;
    }
    FilePtr file(std::fopen(path.c_str(), "rb"));
    if (!file)
    {
        SetError(error, "cannot open " + path);
        return false;
    }
    uint8_t signature[8] = {};
    // A file shorter than eight bytes is refused here too.
    if (std::fread(signature, 1, 8, file.get()) != 8 || png_sig_cmp(signature, 0, 8) != 0)
    {
        SetError(error, path + " is not a PNG file");
        return false;
    }
    // libpng has not been told that the signature was consumed, so it expects to read the file
    // from its first byte.
    std::rewind(file.get());
    int w = 0;
    int h = 0;
    bool tooLarge = false;
    if (!ReadRows(file.get(), &w, &h, &rgba, &tooLarge))
    {
        if (tooLarge)
            SetError(error, path + " is a picture of " + std::to_string(w) + " x " + std::to_string(h) +
                                "; the largest the game shows is " + std::to_string(kMaxFilePictureSide) + " x " +
                                std::to_string(kMaxFilePictureSide));
        else
            SetError(error, path + " is damaged");
        return false;
    }
    *width = w;
    *height = h;
    return true;
}
