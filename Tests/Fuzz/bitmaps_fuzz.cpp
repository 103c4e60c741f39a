// The bitmap table (Data/Bitmaps/Bitmaps.txt). Every number it lists must answer a size a
// picture can have, and a small one draws.

#include "FuzzSupport.h"

#include "Platform/Image/Image.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    Bitmaps::LoadTableText(text);
    // The numbers the table may list are the ones that start its lines (and end their ranges).
    std::vector<int> candidates;
    for (size_t start = 0; start < text.size() && candidates.size() < 64;)
    {
        char* end = nullptr;
        const long first = std::strtol(text.c_str() + start, &end, 10);
        candidates.push_back(static_cast<int>(first));
        if (*end == '-')
            candidates.push_back(static_cast<int>(std::strtol(end + 1, nullptr, 10)));
        const size_t newline = text.find('\n', start);
        start = newline == std::string::npos ? text.size() : newline + 1;
    }
    int checked = 0;
    for (int id : candidates)
    {
        if (!Bitmaps::IsListed(id))
            continue;
        ++checked;
        int width = 0, height = 0;
        Fuzz::Check(Bitmaps::GetSize(GetBmpInstance(), id, &width, &height), "a listed picture has a size");
        Fuzz::Check(width >= 1 && width <= 8192 && height >= 1 && height <= 8192, "a size a picture can have");
        Bitmaps::FrameColour(id);
        if (checked <= 4 && static_cast<long>(width) * height <= 64 * 64)
        {
            Picture picture;
            Fuzz::Check(Bitmaps::Load(GetBmpInstance(), id, picture) && picture.width == width &&
                            picture.height == height,
                        "a listed picture draws at its size");
        }
    }
    Bitmaps::ResetTable();
    return 0;
}
