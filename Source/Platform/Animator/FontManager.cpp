/*
 * Turns a face name, size and style into a cached font that measures 8-bit text and supplies glyph
 * pictures through FreeType. A request passes from GetFont to FileFor, which picks a file name,
 * and to FindFontFile, which searches the disk; the path found then opens a Font. A Font without a
 * usable file has no face and answers with estimated widths and no pictures. The FreeType library,
 * the font folder and the system-folder switch are shared by the whole process, and no lock guards
 * them or the caches.
 */
#include "Platform/Animator/FontManager.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace
{
// Started on demand by Library and ended by ClearResources. The faces held by Font objects belong
// to it, so they have to be closed first.
FT_Library g_library = nullptr;
std::string g_fontFolder;
bool g_systemFolders = true;

// The characters 0x80-0x9F of the program's 8-bit texts (Windows-1252) as Unicode.
const uint16_t kHighChars[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

unsigned long ToUnicode(unsigned char c)
{
    // Only this range differs from Unicode: 0x80 becomes 0x20AC, the euro sign, while 0xE9 is the
    // same code in both.
    if (c >= 0x80 && c < 0xA0)
        return kHighChars[c - 0x80];
    return c;
}

FT_Library Library()
{
    // A failed start leaves the pointer null, so the next call tries again.
    if (!g_library && FT_Init_FreeType(&g_library) != 0)
        g_library = nullptr;
    return g_library;
}

std::string Lower(std::string s)
{
    // The cast to unsigned char matters because tolower is undefined for the negative values a
    // plain char can hold.
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool IsFile(const std::string& path)
{
    // With an error code passed in, an unreadable path counts as no file instead of throwing.
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

// Estimated metrics used when no font file can be read: proportions close to those of the
// real face, so that layouts look alike either way.
int EstimatedAdvance(unsigned char c, int size)
{
    // Each width is a percentage of the size, rounded to nearest by adding 50: at size 20 a space
    // takes (560 + 50) / 100 = 6 pixels.
    if (c == ' ')
        return (size * 28 + 50) / 100;
    if (c == 'i' || c == 'l' || c == 'j' || c == '.' || c == ',' || c == '\'' || c == '!' || c == '|')
        return (size * 24 + 50) / 100;
    // Has to come before the test for capitals, which would otherwise give M and W the narrower 67
    // percent.
    if (c == 'm' || c == 'w' || c == 'M' || c == 'W')
        return (size * 83 + 50) / 100;
    if (c >= 'A' && c <= 'Z')
        return (size * 67 + 50) / 100;
    return (size * 55 + 50) / 100;
}
} // namespace

Font::Font(const std::string& file, int size, bool bold, bool italic)
    : m_size(size < 1 ? 1 : size), m_bold(bold)
{
    // Marks a width as not yet measured; 0 can't serve because it is a valid advance.
    for (int& a : m_advance)
        a = -1;
    // Estimates that stay in force if no face opens. Size 16 gives an ascent of 15 and a descent
    // of 4.
    m_ascent = (m_size * 91 + 50) / 100;
    m_descent = (m_size * 22 + 50) / 100;
    FT_Library library = Library();
    FT_Face face = nullptr;
    if (library && !file.empty() && FT_New_Face(library, file.c_str(), 0, &face) == 0)
    {
        if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(m_size)) == 0)
        {
            m_face = face;
            // FreeType measures in 1/64 pixel, and adding 63 rounds up so that no part of a row is
            // cut: 928 (14.5 pixels) becomes 15. Its descender is negative below the baseline,
            // hence the sign change.
            m_ascent = static_cast<int>((face->size->metrics.ascender + 63) >> 6);
            m_descent = static_cast<int>((-face->size->metrics.descender + 63) >> 6);
        }
        else
            FT_Done_Face(face);
    }
}

Font::~Font()
{
    if (m_face)
        FT_Done_Face(static_cast<FT_Face>(m_face));
}

int Font::Advance(unsigned char c) const
{
    if (m_advance[c] >= 0)
        return m_advance[c];
    // Stays the answer, and is cached too, when there is no face or the glyph fails to load.
    int advance = EstimatedAdvance(c, m_size);
    if (m_face)
    {
        FT_Face face = static_cast<FT_Face>(m_face);
        FT_UInt index = FT_Get_Char_Index(face, ToUnicode(c));
        // Adding 32 rounds to the nearest pixel: 544/64, or 8.5, becomes 9.
        if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) == 0)
            advance = static_cast<int>((face->glyph->advance.x + 32) >> 6);
    }
    m_advance[c] = advance;
    return advance;
}

int Font::TextWidth(const std::string& text) const
{
    int width = 0;
    for (char c : text)
        width += Advance(static_cast<unsigned char>(c));
    return width;
}

bool Font::Glyph(unsigned char c, const GlyphImage** out) const
{
    *out = nullptr;
    if (!m_face)
        return false;
    if (!m_glyphTried[c])
    {
        // Set before the attempt, so a space or a glyph that fails is tried once and afterwards
        // answers from the empty slot.
        m_glyphTried[c] = true;
        FT_Face face = static_cast<FT_Face>(m_face);
        FT_UInt index = FT_Get_Char_Index(face, ToUnicode(c));
        if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) == 0 &&
            FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) == 0)
        {
            const FT_Bitmap& bitmap = face->glyph->bitmap;
            if (bitmap.width > 0 && bitmap.rows > 0 && bitmap.pixel_mode == FT_PIXEL_MODE_GRAY)
            {
                auto glyph = std::make_unique<GlyphImage>();
                glyph->width = static_cast<int>(bitmap.width);
                glyph->height = static_cast<int>(bitmap.rows);
                glyph->left = face->glyph->bitmap_left;
                glyph->top = face->glyph->bitmap_top;
                glyph->coverage.resize(static_cast<size_t>(glyph->width) * glyph->height);
                // Copied row by row because a bitmap row can be padded beyond its width, and
                // copied at all because the face reuses its glyph slot at the next load.
                for (int y = 0; y < glyph->height; ++y)
                    std::copy(bitmap.buffer + y * bitmap.pitch,
                              bitmap.buffer + y * bitmap.pitch + glyph->width,
                              glyph->coverage.begin() + static_cast<size_t>(y) * glyph->width);
                m_glyphs[c] = std::move(glyph);
            }
        }
    }
    *out = m_glyphs[c].get();
    // The picture remains owned by this Font and lives as long as it does.
    return *out != nullptr;
}

FontManager& FontManager::Instance()
{
    static FontManager manager;
    return manager;
}

void FontManager::ClearResources()
{
    FontManager& manager = Instance();
    // Destroys the fonts while the library still exists, since each closes its own face.
    // References handed out by GetFont end here.
    manager.m_fonts.clear();
    manager.m_files.clear();
    manager.m_checked = false;
    manager.m_error.clear();
    if (g_library)
    {
        FT_Done_FreeType(g_library);
        g_library = nullptr;
    }
}

void FontManager::SetFontFolder(const std::string& folder, bool systemFolders)
{
    g_fontFolder = folder;
    g_systemFolders = systemFolders;
    FontManager& manager = Instance();
    // Cached fonts and paths came from the old search, so both go, and references from GetFont
    // with them. The library keeps running.
    manager.m_fonts.clear();
    manager.m_files.clear();
    manager.m_checked = false;
    manager.m_error.clear();
    manager.m_reported = false;
}

std::string FontManager::FindFontFile(const std::string& fileName)
{
    std::vector<std::string> folders;
    if (!g_fontFolder.empty())
        folders.push_back(g_fontFolder);
    // This mode also skips the environment variable, so the result depends on the set folder
    // alone.
    if (!g_systemFolders)
    {
        std::string path = folders.empty() ? std::string() : folders[0] + "/" + fileName;
        return IsFile(path) ? path : std::string();
    }
    if (const char* env = std::getenv("PARVELLA_FONT_DIR"))
        if (*env)
            folders.push_back(env);
    for (const char* f : {"/usr/share/fonts/truetype/liberation", "/usr/share/fonts/truetype/liberation2",
                          "/usr/share/fonts/liberation", "/usr/share/fonts/liberation-sans",
                          "/usr/share/fonts/TTF", "/usr/local/share/fonts"})
        folders.push_back(f);
    // The first match wins, so the set folder comes before the environment variable and the usual
    // places.
    for (const std::string& folder : folders)
    {
        std::string path = folder + "/" + fileName;
        if (IsFile(path))
            return path;
    }
    // Last resort: any folder under the system's font folders.
    for (const char* root : {"/usr/share/fonts", "/usr/local/share/fonts"})
    {
        std::error_code ec;
        std::filesystem::recursive_directory_iterator it(
            root, std::filesystem::directory_options::skip_permission_denied, ec);
        std::filesystem::recursive_directory_iterator end;
        // A missing root sets the error code at once and is skipped; an error midway ends the walk
        // of that root only.
        for (; !ec && it != end; it.increment(ec))
        {
            if (it->path().filename() == fileName && IsFile(it->path().string()))
                return it->path().string();
        }
    }
    return std::string();
}

std::string FontManager::FileFor(const std::string& face, bool bold, bool italic)
{
    std::string family = "LiberationSans";
    std::string lower = Lower(face);
    // These tests are not exclusive and the last match wins: "MS Sans Serif" first picks the serif
    // family, then the sans test puts it right.
    if (lower.find("times") != std::string::npos || lower.find("serif") != std::string::npos)
        family = "LiberationSerif";
    if (lower.find("courier") != std::string::npos || lower.find("mono") != std::string::npos)
        family = "LiberationMono";
    if (lower.find("sans") != std::string::npos || lower.find("arial") != std::string::npos)
        family = "LiberationSans";
    std::string style = bold && italic ? "BoldItalic" : bold ? "Bold" : italic ? "Italic" : "Regular";
    std::string name = family + "-" + style + ".ttf";
    auto it = m_files.find(name);
    if (it != m_files.end())
        return it->second;
    std::string path = FindFontFile(name);
    // The name check stops the recursion, as the plain face has nothing further to fall back on.
    if (path.empty() && name != "LiberationSans-Regular.ttf")
        path = FileFor("Arial", false, false); // any missing style falls back to the plain face
    // An empty path is stored as well, which spares later requests the walk through the font
    // folders.
    m_files[name] = path;
    return path;
}

bool FontManager::FontsAvailable()
{
    return LastError().empty();
}

const std::string& FontManager::LastError()
{
    if (!m_checked)
    {
        // The check runs once, until ClearResources or SetFontFolder resets it.
        m_checked = true;
        if (FileFor("Arial", false, false).empty())
            m_error = "The font for \"Arial\" (LiberationSans-Regular.ttf) was not found under "
                      "/usr/share/fonts or $PARVELLA_FONT_DIR; install the Debian package "
                      "fonts-liberation. Texts are laid out with estimated widths and not drawn.";
        else if (!Library())
            m_error = "The font engine (FreeType) could not be started; texts are not drawn.";
        // ClearResources leaves the reported flag set, so reloading fonts doesn't print the
        // message again; SetFontFolder clears it.
        if (!m_error.empty() && !m_reported)
        {
            m_reported = true;
            std::fprintf(stderr, "parvella: %s\n", m_error.c_str());
        }
    }
    return m_error;
}

const Font& FontManager::GetFont(const char* face, int size, bool bold, bool italic)
{
    // Called for its side effect: the first request for a font reports missing files.
    LastError();
    std::string faceName = face && *face ? face : "Arial";
    size = std::clamp(size, 1, 512);
    std::string file = FileFor(faceName, bold, italic);
    // Keyed by file rather than face name, so names that resolve to the same file share one Font.
    // The style stays in the key because a fallback file can serve several styles.
    std::string key = file + "|" + std::to_string(size) + (bold ? "|b" : "|") + (italic ? "i" : "");
    auto it = m_fonts.find(key);
    if (it != m_fonts.end())
        return *it->second;
    auto font = std::make_unique<Font>(file, size, bold, italic);
    // The reference stays valid as the map grows, because the map holds a pointer to the Font and
    // not the Font itself.
    const Font& result = *font;
    m_fonts[key] = std::move(font);
    return result;
}
