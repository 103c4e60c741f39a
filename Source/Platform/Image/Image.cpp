#include "Platform/Image/Image.h"

#include "Platform/Image/ArtData.h"

#include "Platform/Win/Files.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>
#include <mutex>
#include <sstream>

#include <zlib.h>

namespace
{
// The instance is only a token that tells the bitmap library's pictures from others.
char g_bitmapToken = 'B';
HINSTANCE BitmapInstance()
{
    return reinterpret_cast<HINSTANCE>(&g_bitmapToken);
}

struct TableEntry
{
    int width;
    int height;
    bool hasColour;
    uint32_t colour;
};

std::mutex g_tableMutex;
std::map<int, TableEntry> g_table;
bool g_tableLoaded = false;
// The install folder the table was read from; a table given by LoadTable or LoadTableText stays
// whatever the install folder until ResetTable.
std::string g_tableFolder;
bool g_tableGiven = false;
// The largest bitmap table read; the real one is a few kilobytes.
const size_t kMaxTableBytes = 1024 * 1024;

// Digits 0-9 in a 5 x 7 grid, one byte per row, the lowest five bits from left to right.
const uint8_t kDigits[10][7] = {
    {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}, // 0
    {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E}, // 1
    {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}, // 2
    {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E}, // 3
    {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}, // 4
    {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E}, // 5
    {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}, // 6
    {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08}, // 7
    {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}, // 8
    {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C}, // 9
};

bool ParseInt(const std::string& word, int& out)
{
    if (word.empty() || word.size() > 9)
        return false;
    for (char c : word)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    out = std::atoi(word.c_str());
    return true;
}

bool ParseColour(const std::string& word, uint32_t& out)
{
    if (word.size() != 6)
        return false;
    for (char c : word)
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return false;
    out = static_cast<uint32_t>(std::strtoul(word.c_str(), nullptr, 16));
    return true;
}

// One line: "<id>[-<last id>] <width> <height> [RRGGBB]", anything after "#" is a comment.
bool ParseLine(const std::string& line, std::map<int, TableEntry>& table, bool& isBlank)
{
    std::string body = line.substr(0, line.find('#'));
    std::istringstream in(body);
    std::vector<std::string> words;
    std::string w;
    while (in >> w)
        words.push_back(w);
    isBlank = words.empty();
    if (isBlank)
        return true;
    if (words.size() < 3 || words.size() > 4)
        return false;
    int first = 0;
    int last = 0;
    size_t dash = words[0].find('-');
    if (dash == std::string::npos)
    {
        if (!ParseInt(words[0], first))
            return false;
        last = first;
    }
    else if (!ParseInt(words[0].substr(0, dash), first) || !ParseInt(words[0].substr(dash + 1), last))
        return false;
    int width = 0;
    int height = 0;
    if (!ParseInt(words[1], width) || !ParseInt(words[2], height))
        return false;
    if (!Bitmaps::IsValidId(first) || !Bitmaps::IsValidId(last) || last < first || last - first > 4096)
        return false;
    if (width < 1 || width > 4096 || height < 1 || height > 4096)
        return false;
    TableEntry entry{width, height, false, 0};
    if (words.size() == 4)
    {
        if (!ParseColour(words[3], entry.colour))
            return false;
        entry.hasColour = true;
    }
    for (int id = first; id <= last; ++id)
        table[id] = entry;
    return true;
}

int ParseTable(const std::string& text, std::map<int, TableEntry>& table)
{
    int bad = 0;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line))
    {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        bool blank = false;
        if (!ParseLine(line, table, blank))
            ++bad;
    }
    return bad;
}

// Counts the tables read (and the switches between drawings and placeholders): a picture shared
// under an older count is not handed out again.
std::atomic<uint64_t> g_tableGeneration{0};

// Callers hold g_tableMutex.
void EnsureTableLocked()
{
    // Read from the install folder at the first look, and again when the folder is another one
    // by then; nothing is kept while there is no install folder yet, so a picture looked at before
    // the folder is known does not leave the program without its table.
    if (g_tableLoaded && g_tableGiven)
        return;
    std::string folder = Files::InstallFolder();
    if (g_tableLoaded && folder == g_tableFolder)
        return;
    g_table.clear();
    ++g_tableGeneration;
    g_tableLoaded = !folder.empty();
    g_tableFolder = folder;
    if (folder.empty())
        return;
    std::string text;
    std::string error;
    if (Files::ReadSmallFile(folder + "/Bitmaps/Bitmaps.txt", kMaxTableBytes, text, error))
        ParseTable(text, g_table);
}

bool LookUp(int id, TableEntry& out)
{
    std::lock_guard<std::mutex> hold(g_tableMutex);
    EnsureTableLocked();
    auto it = g_table.find(id);
    if (it == g_table.end())
        return false;
    out = it->second;
    return true;
}

std::atomic<bool> g_placeholdersOnly{false};

const ArtData::Drawing* FindDrawing(int id)
{
    // The build writes the drawings in the order of Art.txt; the list is short.
    for (size_t i = 0; i < ArtData::g_pictureCount; ++i)
        if (ArtData::g_pictures[i].id == id)
            return &ArtData::g_pictures[i];
    return nullptr;
}

// Unpacks a drawing's pixels into a picture of its size; false (the picture left empty) when the
// packed pixels do not give exactly that many.
bool Unpack(const unsigned char* packed, size_t packedSize, int width, int height, Picture& out)
{
    if (!out.Create(width, height))
        return false;
    uLongf size = static_cast<uLongf>(out.rgba.size());
    if (uncompress(out.rgba.data(), &size, packed, static_cast<uLong>(packedSize)) != Z_OK ||
        size != out.rgba.size())
    {
        out.Create(0, 0);
        return false;
    }
    return true;
}

uint32_t HueColour(int id)
{
    // Spread neighbouring numbers over the colour wheel so that adjacent pictures differ.
    uint32_t hash = static_cast<uint32_t>(id) * 2654435761u;
    int hue = static_cast<int>((hash >> 8) % 360);
    const float s = 0.65f;
    const float v = 0.80f;
    float c = v * s;
    float hh = hue / 60.0f;
    float x = c * (1.0f - std::abs(std::fmod(hh, 2.0f) - 1.0f));
    float r = 0, g = 0, b = 0;
    switch (static_cast<int>(hh))
    {
    case 0:
        r = c;
        g = x;
        break;
    case 1:
        r = x;
        g = c;
        break;
    case 2:
        g = c;
        b = x;
        break;
    case 3:
        g = x;
        b = c;
        break;
    case 4:
        r = x;
        b = c;
        break;
    default:
        r = c;
        b = x;
        break;
    }
    float m = v - c;
    auto to8 = [m](float f) { return static_cast<uint32_t>(std::lround((f + m) * 255.0f)); };
    return (to8(r) << 16) | (to8(g) << 8) | to8(b);
}
} // namespace

bool Picture::Create(int w, int h)
{
    mark.reset();
    markX = 0;
    markY = 0;
    if (w < 1 || h < 1 || w > 8192 || h > 8192)
    {
        width = 0;
        height = 0;
        rgba.clear();
        return false;
    }
    width = w;
    height = h;
    rgba.assign(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0);
    return true;
}

void Picture::Fill(int x0, int y0, int x1, int y1, uint32_t rgb)
{
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, width);
    y1 = std::min(y1, height);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
        {
            uint8_t* p = Pixel(x, y);
            p[0] = static_cast<uint8_t>(rgb >> 16);
            p[1] = static_cast<uint8_t>(rgb >> 8);
            p[2] = static_cast<uint8_t>(rgb);
            p[3] = 255;
        }
}

HINSTANCE GetBmpInstance()
{
    return BitmapInstance();
}

namespace Bitmaps
{
bool IsValidId(int id)
{
    return id >= 1 && id <= 0xFFFF;
}

bool GetSize(HINSTANCE instance, int id, int* width, int* height)
{
    if (!instance || !IsValidId(id))
        return false;
    TableEntry entry{DefaultWidth, DefaultHeight, false, 0};
    LookUp(id, entry);
    if (width)
        *width = entry.width;
    if (height)
        *height = entry.height;
    return true;
}

bool Load(HINSTANCE instance, int id, Picture& out)
{
    int w = 0;
    int h = 0;
    if (!GetSize(instance, id, &w, &h))
        return false;
    if (!g_placeholdersOnly.load())
    {
        const ArtData::Drawing* drawing = FindDrawing(id);
        // A drawing made at another size than the table now gives (a table of a test's own)
        // would not fit the layouts built on the table: the placeholder stands in for it.
        if (drawing && drawing->width == w && drawing->height == h &&
            Unpack(drawing->packed, drawing->packedSize, w, h, out))
            return true;
    }
    if (!out.Create(w, h))
        return false;
    DrawPlaceholder(id, out);
    return true;
}

bool HasArt(int id)
{
    const ArtData::Drawing* drawing = FindDrawing(id);
    int w = 0;
    int h = 0;
    return drawing && GetSize(GetBmpInstance(), id, &w, &h) && drawing->width == w && drawing->height == h;
}

bool ArtSize(int id, int* width, int* height)
{
    const ArtData::Drawing* drawing = FindDrawing(id);
    if (!drawing)
        return false;
    if (width)
        *width = drawing->width;
    if (height)
        *height = drawing->height;
    return true;
}

std::vector<int> ArtIds()
{
    std::vector<int> ids;
    for (size_t i = 0; i < ArtData::g_pictureCount; ++i)
        ids.push_back(ArtData::g_pictures[i].id);
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

void UsePlaceholders(bool placeholders)
{
    if (g_placeholdersOnly.exchange(placeholders) != placeholders)
        ++g_tableGeneration;
}

std::shared_ptr<const Picture> LoadShared(HINSTANCE instance, int id)
{
    // The pictures shown now, by instance and number, while anyone holds them.
    struct Shared
    {
        uint64_t generation = 0;
        std::weak_ptr<const Picture> picture;
    };
    static std::mutex mutex;
    static std::map<std::pair<HINSTANCE, int>, Shared> shown;
    static size_t sweepAt = 64;
    // Its size first: that reads the table again where the install folder changed.
    if (!GetSize(instance, id, nullptr, nullptr))
        return nullptr;
    const uint64_t generation = g_tableGeneration.load();
    const std::pair<HINSTANCE, int> key(instance, id);
    {
        std::lock_guard<std::mutex> hold(mutex);
        auto found = shown.find(key);
        if (found != shown.end() && found->second.generation == generation)
            if (std::shared_ptr<const Picture> picture = found->second.picture.lock())
                return picture;
    }
    auto picture = std::make_shared<Picture>();
    if (!Load(instance, id, *picture))
        return nullptr;
    std::lock_guard<std::mutex> hold(mutex);
    shown[key] = Shared{generation, picture};
    if (shown.size() >= sweepAt)
    {
        for (auto it = shown.begin(); it != shown.end();)
            it = it->second.picture.expired() ? shown.erase(it) : std::next(it);
        sweepAt = std::max<size_t>(64, shown.size() * 2);
    }
    return picture;
}

bool LoadCursorPicture(int id, Picture& out, int* hotX, int* hotY)
{
    for (size_t i = 0; i < ArtData::g_cursorCount; ++i)
    {
        const ArtData::CursorDrawing& cursor = ArtData::g_cursors[i];
        if (cursor.id != id)
            continue;
        if (!Unpack(cursor.packed, cursor.packedSize, cursor.width, cursor.height, out))
            return false;
        if (hotX)
            *hotX = cursor.hotX;
        if (hotY)
            *hotY = cursor.hotY;
        return true;
    }
    return false;
}

bool IsListed(int id)
{
    TableEntry entry;
    return LookUp(id, entry);
}

uint32_t FrameColour(int id)
{
    TableEntry entry;
    if (LookUp(id, entry) && entry.hasColour)
        return entry.colour;
    return HueColour(id);
}

bool LoadTable(const std::string& path)
{
    std::string text;
    std::string error;
    bool ok = Files::ReadSmallFile(path, kMaxTableBytes, text, error);
    std::map<int, TableEntry> table;
    if (ok)
        ParseTable(text, table);
    std::lock_guard<std::mutex> hold(g_tableMutex);
    g_table.swap(table);
    ++g_tableGeneration;
    g_tableLoaded = true;
    g_tableGiven = true;
    return ok;
}

int LoadTableText(const std::string& text)
{
    std::map<int, TableEntry> table;
    int bad = ParseTable(text, table);
    std::lock_guard<std::mutex> hold(g_tableMutex);
    g_table.swap(table);
    ++g_tableGeneration;
    g_tableLoaded = true;
    g_tableGiven = true;
    return bad;
}

void ResetTable()
{
    std::lock_guard<std::mutex> hold(g_tableMutex);
    g_table.clear();
    ++g_tableGeneration;
    g_tableLoaded = false;
    g_tableGiven = false;
    g_tableFolder.clear();
}

int TableSize()
{
    std::lock_guard<std::mutex> hold(g_tableMutex);
    EnsureTableLocked();
    return static_cast<int>(g_table.size());
}

void DrawPlaceholder(int id, Picture& picture)
{
    picture.mark.reset();
    if (picture.IsEmpty())
        return;
    const int w = picture.width;
    const int h = picture.height;
    uint32_t frame = FrameColour(id);
    auto mix = [](uint32_t c, uint32_t with, int percent)
    {
        uint32_t out = 0;
        for (int shift = 0; shift <= 16; shift += 8)
        {
            int a = static_cast<int>((c >> shift) & 0xFF);
            int b = static_cast<int>((with >> shift) & 0xFF);
            out |= static_cast<uint32_t>((a * (100 - percent) + b * percent) / 100) << shift;
        }
        return out;
    };
    // A mid-toned panel, so that both the white and the black texts drawn over the pictures
    // stay readable, and the number small in the bottom-right corner, clear of captions and of
    // centred labels. Pictures lower than 24 pixels (buttons, arrows) carry no number.
    uint32_t panel = mix(frame, 0x808080, 55);
    uint32_t ink = mix(frame, 0x000000, 70);

    picture.Fill(0, 0, w, h, panel);
    int border = std::min(w, h) >= 16 ? 2 : 1;
    picture.Fill(0, 0, w, border, frame);
    picture.Fill(0, h - border, w, h, frame);
    picture.Fill(0, 0, border, h, frame);
    picture.Fill(w - border, 0, w, h, frame);

    std::string digits = std::to_string(id);
    int cells = static_cast<int>(digits.size()) * 6 - 1;
    int margin = border + 2;
    int scale = std::min({2, (w - 2 * margin) / cells, (h - 2 * margin) / 7});
    if (scale < 1 || h < 24)
        return;
    auto mark = std::make_shared<Picture>();
    if (!mark->Create(cells * scale, 7 * scale))
        return;
    for (size_t i = 0; i < digits.size(); ++i)
    {
        const uint8_t* rows = kDigits[digits[i] - '0'];
        for (int row = 0; row < 7; ++row)
            for (int col = 0; col < 5; ++col)
                if (rows[row] & (0x10 >> col))
                {
                    int px = (static_cast<int>(i) * 6 + col) * scale;
                    int py = row * scale;
                    mark->Fill(px, py, px + scale, py + scale, ink);
                }
    }
    picture.markX = w - margin - cells * scale;
    picture.markY = h - margin - 7 * scale;
    picture.mark = std::move(mark);
}
} // namespace Bitmaps
