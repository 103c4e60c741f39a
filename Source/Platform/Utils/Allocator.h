#pragma once
// How the C allocator is set up for the program.

#include <cstddef>

// Blocks from this size up get pages of their own, given back to the system when freed (unless
// the free memory kept at the heap's top, below, has room for them).
constexpr std::size_t kOwnPagesFrom = 1024 * 1024;

// Free memory at the top of the heap is handed back to the system only once this much of it lies
// there. The C library's own figure (128 kB) stays in force when the threshold above is set, and
// then the blocks the graphics driver takes and frees in every frame go back to the system at
// the end of the frame and are faulted in again in the next: tens of thousands of page faults and
// seconds of system time in a watched hole. A few megabytes kept at the top of the heap end that.
constexpr std::size_t kTrimFrom = 16 * 1024 * 1024;

// Called once, first thing: the program's large blocks (a hole's meshes and lie pictures while
// they are made, pictures of the window's size, decoded sounds and bitmaps) come and go with the
// rounds. The C library would raise its threshold for pages of their own to the largest block
// freed so far (up to 32 MB), and every block below it would then be carved from the heap, whose
// freed middle stays resident. The threshold is held where it is set instead, and the heap's top
// is kept up to kTrimFrom, so that a frame does not hand memory back and fault it in again.
void SetUpAllocator();
