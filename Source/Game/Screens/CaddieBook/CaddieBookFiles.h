#pragma once
// The caddie book's two files.
//
// Course notes (".tcn"): the hole texts and the player's own notes of the 18 holes of a course,
// kept in the user folder under "Notes", named after the course file with its extension replaced
// by ".tcn". Little-endian:
//
//   offset  size  field
//   0       4     "PZCN"
//   4       2     version (1)
//   6       2     hole count (18)
//   8       144   per hole, holes 1 to 18: the byte length of its text, then of its notes (uint32)
//   152     ...   the 18 hole texts, then the 18 notes, each exactly its length (no zero bytes)
//
// A file is taken only whole: every length within its limit, the lengths adding up to the file's
// size exactly, no zero byte inside a string. Written back it gives the same bytes.
//
// Tutorial chapters (".tnd"): the texts and pictures of one chapter's pages, in the install
// folder under "CaddieBook/Tutorials". Little-endian:
//
//   0       4     "PZTN"
//   4       2     version (1)
//   6       2     0
//   8       4     number of text items (int32)
//   12      4     number of picture items (int32)
//   16      33 x  items, texts and pictures in any order:
//                   page (int32, from 1), left, top, right, bottom (int32, 1024-wide design),
//                   id (int32: a text id; a picture's bitmap id in its low 16 bits),
//                   kind (uint8: 1 text, 0 picture), text format (int32), font size (int32)
//
// A chapter is taken only whole too: the counts within their limit and matching the items of
// each kind, the file exactly as long as its items, every page, rectangle and size in range.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace CourseNotesFile
{
constexpr int kHoles = 18;
constexpr uint16_t kVersion = 1;
constexpr size_t kHeaderBytes = 8 + kHoles * 2 * 4;
// The longest hole text and the longest notes a file may hold (the notes field takes 385).
constexpr size_t kMaxTextBytes = 4096;
constexpr size_t kMaxNotesBytes = 1024;

struct Notes
{
    std::array<std::string, kHoles> texts;
    std::array<std::string, kHoles> notes;
};

enum class ReadResult
{
    Ok,
    Missing,
    Damaged,
};

// Parses a whole file; false (and out untouched) for anything that is not a whole, sound file.
bool Parse(const std::string& bytes, Notes& out);
// The file's bytes. Strings longer than their limit are cut at it and zero bytes are left out,
// so that what is written always reads back.
std::string Serialize(const Notes& notes);

// The notes file of a course file (a native path): "<user folder>/Notes/<course file name with its
// extension replaced by .tcn>". Empty when the course has no file name.
std::string PathFor(const std::string& courseFile);

// The hole texts that come with a course: a file of the same format beside the course file, with
// the course file's extension replaced by ".tcn". Only its texts are read; it is never written.
std::string CourseTextsPathFor(const std::string& courseFile);
// Reads the hole texts of a course's own file into texts; false (texts untouched) without a whole one.
bool LoadCourseTexts(const std::string& path, std::array<std::string, kHoles>& texts);

// Reads the file at a native path. A damaged file is moved aside ("<name>.damaged", or
// ".damaged-2" and on when that exists) so that a later save never writes over it, and named once
// on standard error and in the trace; the notes are then empty.
ReadResult Load(const std::string& path, Notes& out);
// Writes the whole file at once (a crash leaves the old file or the new one); false when the
// folder or the file cannot be written, the old file then as it was.
bool Save(const std::string& path, const Notes& notes);
} // namespace CourseNotesFile

namespace TutorialFile
{
constexpr uint16_t kVersion = 1;
constexpr size_t kHeaderBytes = 16;
constexpr size_t kItemBytes = 33;
constexpr int kMaxItems = 256;
constexpr int kMaxPage = 64;
// Rectangles stay on and near the 1024 x 768 design; fonts are sizes a page can show.
constexpr int kMinCoordinate = -1024;
constexpr int kMaxCoordinate = 2048;
constexpr int kMaxFontSize = 96;

struct Item
{
    int32_t page = 1;
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    int32_t id = 0;
    uint8_t kind = 0; // 1 text, 0 picture
    int32_t format = 0;
    int32_t fontSize = 0;

    bool IsText() const { return kind != 0; }
    // The picture's bitmap: the low 16 bits of the id.
    int Picture() const { return id & 0xFFFF; }
};

struct Chapter
{
    std::vector<Item> items; // in file order
    int textCount = 0;
    int pictureCount = 0;
    // The highest page of any item (0 without items).
    int PageCount() const;
};

bool Parse(const std::string& bytes, Chapter& out);
std::string Serialize(const Chapter& chapter);
// The file of chapter n (1 or 2) under the install folder; empty without an install folder.
std::string PathFor(int chapter);
// Reads a chapter file (native path); false, and an empty chapter, for a missing or damaged one
// (a damaged one is named once on standard error and in the trace).
bool Load(const std::string& path, Chapter& out);
} // namespace TutorialFile
