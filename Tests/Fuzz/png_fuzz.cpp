// PNG files, read through a file as the program reads them. A picture that reads has exactly the
// bytes of its size.

#include "FuzzSupport.h"

#include "Platform/Animator/Png.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = Fuzz::WriteFile("picture.png", data, size);
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    std::string error;
    if (ReadPng(path, &width, &height, rgba, &error))
        Fuzz::Check(width > 0 && height > 0 && rgba.size() == static_cast<size_t>(width) * height * 4,
                    "a picture has its size in bytes");
    return 0;
}
