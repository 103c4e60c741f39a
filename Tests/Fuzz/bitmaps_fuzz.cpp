// The bitmap table (Data/Bitmaps/Bitmaps.txt). Every number it lists must answer a size a
// picture can have, and a small one draws.

#include "FuzzSupport.h"

#include "Platform/Image/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    Bitmaps::LoadTableText(text);
    int checked = 0;
    for (int id = 1; id <= 65535 && checked < 16; ++id)
    {
        if (!Bitmaps::IsListed(id))
            continue;
        ++checked;
        int width = 0, height = 0;
        Fuzz::Check(Bitmaps::GetSize(GetBmpInstance(), id, &width, &height), "a listed picture has a size");
        Fuzz::Check(width >= 1 && width <= 8192 && height >= 1 && height <= 8192, "a size a picture can have");
        Bitmaps::FrameColour(id);
        if (static_cast<long>(width) * height <= 64 * 64)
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
