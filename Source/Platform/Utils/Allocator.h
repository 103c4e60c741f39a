#pragma once
// How the C allocator is set up for the program.

#include <cstddef>

// Blocks from this size up get pages of their own, given back to the system when freed.
constexpr std::size_t kOwnPagesFrom = 1024 * 1024;

// Called once, first thing: the program's large blocks (a hole's meshes and lie pictures while
// they are made, pictures of the window's size, decoded sounds and bitmaps) come and go with the
// rounds. The C library would raise its threshold for pages of their own to the largest block
// freed so far (up to 32 MB), and every block below it would then be carved from the heap, whose
// freed middle stays resident. The threshold is held where it is set instead.
void SetUpAllocator();
