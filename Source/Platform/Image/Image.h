#pragma once
// The bitmap library: every picture of the program is addressed by number. Each number resolves
// to a size from a small table of ours (Data/Bitmaps/Bitmaps.txt) and to the picture drawn for it
// in Data/Art (SVG drawings the build renders into the program at the table's sizes; Art.txt
// says which drawing is which number). A number with no drawing, such as one read from data that
// names no picture we have, falls back to a placeholder that is easy to recognise on a
// screenshot: a mid-toned panel with a frame in a colour of its own and the picture's number
// written small in its bottom-right corner. The number is kept apart from the panel's pixels
// (Picture::mark), so that whoever draws the picture can leave it out where something stands
// over it. Tests that measure layouts by the placeholders' frame colours can ask for the
// placeholders alone (UsePlaceholders).

#include "Platform/Win/WinTypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The largest picture read from a file: no side longer than the largest texture the program's
// display takes. A picture file packs a plain area thousands of times over, so its size on disk
// says nothing about the memory it asks for; a file that claims more is refused with an error.
constexpr int kMaxFilePictureSide = 2048;

// A picture in memory: 8-bit red, green, blue and alpha per pixel, rows from the top.
struct Picture
{
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    bool IsEmpty() const { return width <= 0 || height <= 0; }
    // Sizes outside 1..8192 leave the picture empty and answer false.
    bool Create(int w, int h);
    uint8_t* Pixel(int x, int y) { return rgba.data() + (static_cast<size_t>(y) * width + x) * 4; }
    const uint8_t* Pixel(int x, int y) const
    {
        return rgba.data() + (static_cast<size_t>(y) * width + x) * 4;
    }
    void Fill(int x0, int y0, int x1, int y1, uint32_t rgb);

    // A placeholder's number: ink on a transparent ground, to be drawn over the picture with its
    // top-left corner at (markX, markY) of the picture. Null for pictures without one. It is
    // not part of the pixels above: a number shown through the gaps of what covers its picture
    // would read as a mark on whatever stands there, so the drawer shows it only while nothing
    // covers it.
    std::shared_ptr<const Picture> mark;
    int markX = 0;
    int markY = 0;
};

// The instance whose bitmaps the program's picture numbers name.
HINSTANCE GetBmpInstance();

namespace Bitmaps
{
constexpr int DefaultWidth = 64;
constexpr int DefaultHeight = 64;

// Picture numbers are 1..65535 (the callers pass them as 16-bit values).
bool IsValidId(int id);

// The size of a picture: from the table when it lists the number, else the default size. False
// without an instance or for a number that is not a picture number. Every instance is served from
// the one table: the text library's few pictures are numbered apart from the bitmap library's.
bool GetSize(HINSTANCE instance, int id, int* width, int* height);
// The picture itself (its drawing, or its placeholder without one), under the same conditions.
bool Load(HINSTANCE instance, int id, Picture& out);
// The picture as Load gives it, shared: every caller showing the same number of the same
// instance at the same time holds one copy of its pixels (not to be changed). Null where Load
// fails.
std::shared_ptr<const Picture> LoadShared(HINSTANCE instance, int id);
// Whether the table lists the number.
bool IsListed(int id);
// The frame colour of a picture (0xRRGGBB): from the table when it gives one, else derived
// from the number.
uint32_t FrameColour(int id);

// The table. It is read from the install folder on first use; tests load their own.
// LoadTable answers false when the file cannot be read (the table is then empty); a malformed
// line is skipped and counted.
bool LoadTable(const std::string& path);
// Reads table text; answers the number of malformed lines skipped.
int LoadTableText(const std::string& text);
// Forgets the table, so that the next use reads the install folder's again.
void ResetTable();
int TableSize();

// Whether a picture number has a drawing of its own (one at its table size, so that layouts
// built on the table fit it).
bool HasArt(int id);
// The size the drawing of a number was made at; false when it has none.
bool ArtSize(int id, int* width, int* height);
// Every number that has a drawing, in ascending order.
std::vector<int> ArtIds();
// With true, every picture is its placeholder, drawings or not (for tests that find pictures on a
// screen by the placeholders' frame colours); false restores the drawings.
void UsePlaceholders(bool placeholders);
// Placeholders for as long as it lives.
struct PlaceholderScope
{
    PlaceholderScope() { UsePlaceholders(true); }
    ~PlaceholderScope() { UsePlaceholders(false); }
    PlaceholderScope(const PlaceholderScope&) = delete;
    PlaceholderScope& operator=(const PlaceholderScope&) = delete;
};

// A cursor picture drawn for a cursor number (the program's hand, 11007, and the system's arrow,
// 32512, and sizing cursors, 32642 to 32645), with its hot spot. False for a number without one.
bool LoadCursorPicture(int id, Picture& out, int* hotX, int* hotY);

// Draws the placeholder look of a picture number into a picture of the given size: the panel
// and frame into its pixels, the number (when the picture is large enough) as its mark.
void DrawPlaceholder(int id, Picture& picture);
} // namespace Bitmaps
