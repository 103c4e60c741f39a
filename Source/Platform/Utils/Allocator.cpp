#include "Platform/Utils/Allocator.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void SetUpAllocator()
{
#if defined(__GLIBC__)
    // Setting the threshold also stops the library from moving it.
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(kOwnPagesFrom));
    // Setting it also stops the library from moving the trim threshold, which would otherwise
    // stay at its 128 kB start.
    mallopt(M_TRIM_THRESHOLD, static_cast<int>(kTrimFrom));
#endif
}
