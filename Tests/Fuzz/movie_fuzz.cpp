// Movie files, opened and played through as the program's movie screens do: whatever the file
// holds, the decoder answers a picture of its size or refuses, and the times it gives never run
// backwards.

#include "FuzzSupport.h"

#include "Platform/Media/VideoDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = Fuzz::WriteFile("movie.webm", data, size);
    VideoDecoder decoder;
    std::string error;
    if (!decoder.Open(path, error))
        return 0;
    Fuzz::Check(decoder.Width() > 0 && decoder.Height() > 0, "an open movie has a size");
    int64_t last = decoder.CurrentTime();
    for (int picture = 0; picture < 16 && decoder.Advance(); ++picture)
    {
        Fuzz::Check(decoder.CurrentTime() >= last, "a movie's pictures come in time order");
        last = decoder.CurrentTime();
        const Picture& shown = decoder.CurrentPicture();
        Fuzz::Check(shown.IsEmpty() || (shown.width == decoder.Width() && shown.height == decoder.Height() &&
                                         shown.rgba.size() == static_cast<size_t>(shown.width) * shown.height * 4),
                    "each picture has the movie's size");
    }
    return 0;
}
