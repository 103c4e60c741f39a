// Golfer motion records. A record that loads answers a root translation for every frame it has
// (and for frames outside it).

#include "FuzzSupport.h"

#include "Platform/Animator/Skeleton.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CHGMotion motion;
    if (!motion.Load(data, size))
    {
        Fuzz::Check(!motion.IsLoaded(), "a refused record stays unloaded");
        return 0;
    }
    Fuzz::Check(motion.FrameCount() >= 1, "a loaded record has frames");
    for (int frame = -1; frame <= motion.FrameCount(); ++frame)
        motion.GetRootTranslation(frame);
    return 0;
}
