// Picture files as a screen loads them (a course's picture, a mug shot): whatever the file holds,
// the texture gets a picture of a sound size, its own or the stand-in.

#include "FuzzSupport.h"

#include "Platform/DXWrap/Texture.h"
#include "Platform/Image/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = Fuzz::WriteFile("picture.png", data, size);
    CachableTextureC texture;
    Fuzz::Check(texture.LoadFromFile(path.c_str(), 0), "an existing file always gives a picture");
    const Picture* picture = texture.GetPicture();
    Fuzz::Check(picture && !picture->IsEmpty() &&
                    picture->rgba.size() == static_cast<size_t>(picture->width) * picture->height * 4,
                "a picture has its size in bytes");
    return 0;
}
