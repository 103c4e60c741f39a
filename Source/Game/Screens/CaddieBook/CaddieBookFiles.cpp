/*
 * Converts course notes and tutorial chapters between their binary layouts and memory, and finds,
 * reads and writes their files. Each Parse walks the bytes with a Reader, fills a local value and
 * hands it over only after the last check passes. The loading functions treat an absent file as
 * normal and report a damaged one. Damaged notes are also moved aside, because Save may later
 * write to the same path, while course texts and tutorials are only read here. Save passes through
 * Serialize, whose limits match those Parse enforces.
 */
#include "Game/Screens/CaddieBook/CaddieBookFiles.h"

#include "Platform/Utils/Debug.h"
#include "Platform/Win/Files.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Little-endian numbers through a cursor that never reads past its end.
class Reader
{
public:
    // Keeps a reference, not a copy, so the string must outlive the reader.
    explicit Reader(const std::string& bytes) : m_bytes(bytes) {}
    // Compares with what is left instead of adding n to m_at, a sum that could wrap for a huge n.
    // The cursor never passes the end, so the subtraction cannot wrap either.
    bool Has(size_t n) const { return n <= m_bytes.size() - m_at; }
    // On failure neither the cursor nor the output changes.
    bool Bytes(void* out, size_t n)
    {
        if (!Has(n))
            return false;
        std::memcpy(out, m_bytes.data() + m_at, n);
        m_at += n;
        return true;
    }
    bool U16(uint16_t& v)
    {
        uint8_t b[2];
        if (!Bytes(b, 2))
            return false;
        // Built from single bytes, so the host's byte order does not matter: 12 00 in hex reads as
        // 18.
        v = static_cast<uint16_t>(b[0] | (b[1] << 8));
        return true;
    }
    bool U32(uint32_t& v)
    {
        uint8_t b[4];
        if (!Bytes(b, 4))
            return false;
        // Each byte is widened to unsigned before the shift; a top byte of 0x80 or more shifted by
        // 24 as a plain int would not fit.
        v = uint32_t(b[0]) | (uint32_t(b[1]) << 8) | (uint32_t(b[2]) << 16) | (uint32_t(b[3]) << 24);
        return true;
    }
    bool I32(int32_t& v)
    {
        uint32_t u = 0;
        if (!U32(u))
            return false;
        // The same 32 bits taken as signed: FF FF FF FF becomes -1, which the range checks in
        // Parse then refuse.
        v = static_cast<int32_t>(u);
        return true;
    }
    bool U8(uint8_t& v) { return Bytes(&v, 1); }
    bool String(size_t n, std::string& out)
    {
        if (!Has(n))
            return false;
        // Takes n raw bytes, zeros included; the notes parser looks for those itself.
        out.assign(m_bytes, m_at, n);
        m_at += n;
        return true;
    }
    size_t Left() const { return m_bytes.size() - m_at; }

private:
    const std::string& m_bytes;
    size_t m_at = 0;
};

void PutU16(std::string& out, uint16_t v)
{
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}

void PutU32(std::string& out, uint32_t v)
{
    // Writes the low byte first, the order U32 reads: 18 goes out as 12 00 00 00 in hex.
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// What is written of a string: no zero bytes, at most its limit.
std::string Storable(const std::string& text, size_t limit)
{
    std::string out;
    out.reserve(std::min(text.size(), limit));
    for (char c : text)
    {
        // The limit counts bytes kept, not bytes read, so dropped zeros use up none of it: with a
        // limit of 3, a, zero, b, c, d gives "abc".
        if (out.size() >= limit)
            break;
        if (c != '\0')
            out.push_back(c);
    }
    return out;
}

bool Exists(const std::string& path)
{
    struct stat st;
    // lstat does not follow links, so a link to nothing still counts as present. Any failure of
    // the call counts as absent.
    return lstat(path.c_str(), &st) == 0;
}

// Four characters with no terminator, so every compare or copy must give the length 4.
constexpr char kNotesMagic[4] = {'P', 'Z', 'C', 'N'};
constexpr char kTutorialMagic[4] = {'P', 'Z', 'T', 'N'};
// A notes file can hold no more than its 36 strings at their limits.
constexpr size_t kMaxNotesFile =
    CourseNotesFile::kHeaderBytes +
    CourseNotesFile::kHoles * (CourseNotesFile::kMaxTextBytes + CourseNotesFile::kMaxNotesBytes);
// The item limit holds for each kind, hence the factor 2: 16 + 2 * 256 * 33 = 16912 bytes.
constexpr size_t kMaxTutorialFile =
    TutorialFile::kHeaderBytes + 2 * TutorialFile::kMaxItems * TutorialFile::kItemBytes;
} // namespace

namespace CourseNotesFile
{
// Reads the whole length table before any string, so a wrong length is refused before text is
// copied. A file with just a 10-byte text for hole 1 must be exactly 152 + 10 = 162 bytes long.
bool Parse(const std::string& bytes, Notes& out)
{
    Reader in(bytes);
    char magic[4];
    uint16_t version = 0, holes = 0;
    if (!in.Bytes(magic, 4) || std::memcmp(magic, kNotesMagic, 4) != 0 || !in.U16(version) ||
        version != kVersion || !in.U16(holes) || holes != kHoles)
        return false;
    uint32_t textLength[kHoles], notesLength[kHoles];
    uint64_t total = 0;
    for (int i = 0; i < kHoles; ++i)
    {
        if (!in.U32(textLength[i]) || !in.U32(notesLength[i]))
            return false;
        if (textLength[i] > kMaxTextBytes || notesLength[i] > kMaxNotesBytes)
            return false;
        // Both lengths are within their limits by now, so the total cannot pass 18 * (4096 + 1024)
        // = 92160.
        total += uint64_t(textLength[i]) + notesLength[i];
    }
    // Every length against the file: the strings fill the rest of it exactly.
    if (total != in.Left())
        return false;
    Notes read;
    // The 18 texts lie together ahead of the 18 notes, although the length table alternates
    // between the two.
    for (int i = 0; i < kHoles; ++i)
        if (!in.String(textLength[i], read.texts[static_cast<size_t>(i)]))
            return false;
    for (int i = 0; i < kHoles; ++i)
        if (!in.String(notesLength[i], read.notes[static_cast<size_t>(i)]))
            return false;
    // Serialize leaves zero bytes out, so a file containing one would not be written back as the
    // same bytes.
    for (int i = 0; i < kHoles; ++i)
        if (read.texts[static_cast<size_t>(i)].find('\0') != std::string::npos ||
            read.notes[static_cast<size_t>(i)].find('\0') != std::string::npos)
            return false;
    out = std::move(read);
    return true;
}

std::string Serialize(const Notes& notes)
{
    std::array<std::string, kHoles> texts, own;
    // Strings are cut before the table is written, because the lengths must be those of the stored
    // bytes, or Parse would refuse the file.
    for (size_t i = 0; i < kHoles; ++i)
    {
        texts[i] = Storable(notes.texts[i], kMaxTextBytes);
        own[i] = Storable(notes.notes[i], kMaxNotesBytes);
    }
    std::string out(kNotesMagic, 4);
    PutU16(out, kVersion);
    PutU16(out, kHoles);
    for (size_t i = 0; i < kHoles; ++i)
    {
        PutU32(out, static_cast<uint32_t>(texts[i].size()));
        PutU32(out, static_cast<uint32_t>(own[i].size()));
    }
    for (const std::string& text : texts)
        out += text;
    for (const std::string& text : own)
        out += text;
    return out;
}

std::string PathFor(const std::string& courseFile)
{
    // Only the file's own name counts, whatever folder the course lies in; its extension (the
    // part after the last dot of the name, however long) becomes ".tcn".
    const size_t slash = courseFile.find_last_of("/\\");
    std::string name = slash == std::string::npos ? courseFile : courseFile.substr(slash + 1);
    const size_t dot = name.rfind('.');
    // A dot at the very start is part of the name, not an extension. "Links.v2.crs" loses only its
    // last part and becomes "Links.v2.tcn".
    if (dot != std::string::npos && dot > 0)
        name.erase(dot);
    // Reached for a path that ends in a separator, and for ".."; the erase above has by then
    // turned that into ".".
    if (name.empty() || name == "." || name == "..")
        return std::string();
    std::string path = Files::UserFolder() + "/Notes/" + name + ".tcn";
    // Never the course file itself (a course kept in the user folder under that very name).
    if (Files::AbsolutePath(path) == Files::AbsolutePath(courseFile))
        return std::string();
    return path;
}

std::string CourseTextsPathFor(const std::string& courseFile)
{
    const size_t slash = courseFile.find_last_of("/\\");
    const size_t start = slash == std::string::npos ? 0 : slash + 1;
    const size_t dot = courseFile.rfind('.');
    // A dot counts only after the first character of the file name, so one in a folder name is
    // left alone: "/a.b/Links" gives "/a.b/Links.tcn".
    const size_t end = dot != std::string::npos && dot > start ? dot : courseFile.size();
    // The path names a folder or nothing at all, so there is no file name to build on.
    if (end == start)
        return std::string();
    return courseFile.substr(0, end) + ".tcn";
}

bool LoadCourseTexts(const std::string& path, std::array<std::string, kHoles>& texts)
{
    // Having no such file is normal and passes without a report.
    if (path.empty() || !Exists(path))
        return false;
    std::string bytes, error;
    Notes read;
    // The notes part must be sound too, even though only the texts are used. A damaged file stays
    // where it is.
    if (!Files::ReadSmallFile(path, kMaxNotesFile, bytes, error) || !Parse(bytes, read))
    {
        ReportProblemToPlayer("the hole texts " + path + " are damaged and are left out");
        return false;
    }
    texts = read.texts;
    return true;
}

ReadResult Load(const std::string& path, Notes& out)
{
    // Emptied first, so a caller that ignores the result never sees notes of a previously loaded
    // course.
    out = Notes();
    if (path.empty() || !Exists(path))
        return ReadResult::Missing;
    std::string bytes, error;
    // The size cap is 152 + 92160 = 92312 bytes, the longest file Parse could accept.
    if (Files::ReadSmallFile(path, kMaxNotesFile, bytes, error) && Parse(bytes, out))
        return ReadResult::Ok;
    out = Notes();
    // Kept aside under a name no save uses, so the player's notes in it are never written over.
    const std::string aside = Files::SetAsideDamaged(path);
    // An empty name means the move failed; errno then supplies the reason for the message.
    if (!aside.empty())
        ReportProblemToPlayer("the course notes " + path + " are damaged; they were kept as " + aside +
                              " and the notes start empty");
    else
        ReportProblemToPlayer("the course notes " + path + " are damaged and could not be kept aside (" +
                              std::strerror(errno) + "); the notes start empty");
    return ReadResult::Damaged;
}

bool Save(const std::string& path, const Notes& notes)
{
    if (path.empty())
        return false;
    const size_t slash = path.find_last_of('/');
    // The folder has to exist before the file can be written. A path without a slash needs none,
    // so that step is skipped.
    if (slash != std::string::npos && !Files::CreateFolders(path.substr(0, slash)))
        return false;
    const std::string bytes = Serialize(notes);
    return Files::WriteFileAtomic(path, bytes.data(), bytes.size());
}
} // namespace CourseNotesFile

namespace TutorialFile
{
int Chapter::PageCount() const
{
    int pages = 0;
    // Gives the highest page number, not the number of pages in use: items on pages 1 and 3 give
    // 3.
    for (const Item& item : items)
        pages = std::max(pages, static_cast<int>(item.page));
    return pages;
}

bool Parse(const std::string& bytes, Chapter& out)
{
    Reader in(bytes);
    char magic[4];
    uint16_t version = 0, reserved = 0;
    int32_t texts = 0, pictures = 0;
    if (!in.Bytes(magic, 4) || std::memcmp(magic, kTutorialMagic, 4) != 0 || !in.U16(version) ||
        version != kVersion || !in.U16(reserved) || reserved != 0 || !in.I32(texts) || !in.I32(pictures))
        return false;
    // Checked before the sizes are worked out, as a negative count would turn into a huge size_t
    // below.
    if (texts < 0 || pictures < 0 || texts > kMaxItems || pictures > kMaxItems)
        return false;
    const size_t count = static_cast<size_t>(texts) + static_cast<size_t>(pictures);
    // Two texts and one picture need exactly 3 * 33 = 99 bytes after the header. This also bounds
    // the loop and what it stores.
    if (in.Left() != count * kItemBytes)
        return false;
    Chapter read;
    read.textCount = texts;
    read.pictureCount = pictures;
    // Items come in any order, so texts are counted on the way. The total is already fixed, so if
    // the texts match at the end, the pictures do too.
    int seenTexts = 0;
    for (size_t i = 0; i < count; ++i)
    {
        Item item;
        // The order must match Serialize: six 4-byte numbers, one byte of kind, then two more
        // numbers, 24 + 1 + 8 = 33 bytes.
        if (!in.I32(item.page) || !in.I32(item.left) || !in.I32(item.top) || !in.I32(item.right) ||
            !in.I32(item.bottom) || !in.I32(item.id) || !in.U8(item.kind) || !in.I32(item.format) ||
            !in.I32(item.fontSize))
            return false;
        if (item.page < 1 || item.page > kMaxPage)
            return false;
        // Applies to both kinds, whereas the order of the edges is tested for texts alone.
        for (int32_t v : {item.left, item.top, item.right, item.bottom})
            if (v < kMinCoordinate || v > kMaxCoordinate)
                return false;
        if (item.kind > 1)
            return false;
        if (item.IsText())
        {
            ++seenTexts;
            // A text rectangle may have no width or height but may not be reversed, and the format
            // must fit in 16 bits.
            if (item.id <= 0 || item.right < item.left || item.bottom < item.top || item.fontSize < 1 ||
                item.fontSize > kMaxFontSize || item.format < 0 || item.format > 0xFFFF)
                return false;
        }
        else if (item.Picture() == 0)
            return false;
        read.items.push_back(item);
    }
    if (seenTexts != texts)
        return false;
    out = std::move(read);
    return true;
}

std::string Serialize(const Chapter& chapter)
{
    // Counts come from the items themselves, not from textCount and pictureCount, so the header is
    // right even after items were added by hand. Unlike notes, nothing is cut to a limit: an item
    // outside the ranges in Parse is written as it stands and will not read back.
    int texts = 0;
    for (const Item& item : chapter.items)
        texts += item.IsText() ? 1 : 0;
    std::string out(kTutorialMagic, 4);
    PutU16(out, kVersion);
    PutU16(out, 0);
    PutU32(out, static_cast<uint32_t>(texts));
    PutU32(out, static_cast<uint32_t>(static_cast<int>(chapter.items.size()) - texts));
    for (const Item& item : chapter.items)
    {
        for (int32_t v : {item.page, item.left, item.top, item.right, item.bottom, item.id})
            PutU32(out, static_cast<uint32_t>(v));
        // Any non-zero kind is written as 1, since Parse accepts nothing higher.
        out.push_back(static_cast<char>(item.IsText() ? 1 : 0));
        PutU32(out, static_cast<uint32_t>(item.format));
        PutU32(out, static_cast<uint32_t>(item.fontSize));
    }
    return out;
}

std::string PathFor(int chapter)
{
    const std::string install = Files::InstallFolder();
    if (install.empty() || chapter < 1 || chapter > 2)
        return std::string();
    // The path is put together with backslashes and goes through MapPath, because Load expects a
    // native one.
    return Files::MapPath(
        (install + "\\CaddieBook\\Tutorials\\Chapter" + std::to_string(chapter) + ".tnd").c_str());
}

bool Load(const std::string& path, Chapter& out)
{
    out = Chapter();
    // A missing chapter gives false without a report; the report below is for a file that exists
    // but cannot be used.
    if (path.empty() || !Exists(path))
        return false;
    std::string bytes, error;
    if (Files::ReadSmallFile(path, kMaxTutorialFile, bytes, error) && Parse(bytes, out))
        return true;
    out = Chapter();
    ReportProblemToPlayer("the tutorial chapter " + path + " is damaged and is left out");
    return false;
}
} // namespace TutorialFile
