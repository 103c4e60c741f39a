#pragma once
// Fonts of the animation library. Texts name their face as the program was written ("Arial" and
// a few others); each face is drawn with a free font of the same metrics: Liberation Sans for
// "Arial" and every unknown face, Liberation Serif for "Times New Roman", Liberation Mono for
// "Courier New". The font files come from the system (the Debian package fonts-liberation).
//
// Without the files texts are still laid out, with estimated widths, so that the program runs;
// they are not drawn, and LastError says why.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

// A character's coverage picture (one byte per pixel) and where it stands from the pen.
struct GlyphImage
{
    int width = 0;
    int height = 0;
    int left = 0; // from the pen position to the picture's left edge
    int top = 0;  // from the baseline up to the picture's top edge
    std::vector<uint8_t> coverage;
};

// One face at one pixel size (the size is the em height in pixels).
class Font
{
public:
    Font(const std::string& file, int size, bool bold, bool italic);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    bool IsReal() const { return m_face != nullptr; }
    int Size() const { return m_size; }
    int Ascent() const { return m_ascent; }
    int Descent() const { return m_descent; }
    int Height() const { return m_ascent + m_descent; }
    // Advance of one character of the program's 8-bit text (Windows-1252).
    int Advance(unsigned char c) const;
    int TextWidth(const std::string& text) const;
    // The character's picture; false when there is nothing to draw (space, no font).
    bool Glyph(unsigned char c, const GlyphImage** out) const;

private:
    void* m_face = nullptr; // FT_Face
    int m_size;
    bool m_bold;
    int m_ascent;
    int m_descent;
    mutable int m_advance[256];
    mutable std::unique_ptr<GlyphImage> m_glyphs[256];
    mutable bool m_glyphTried[256] = {};
};

class FontManager
{
public:
    static FontManager& Instance();
    // Frees every loaded font (at exit); fonts are loaded again when next asked for.
    static void ClearResources();

    // The font for a face name, size and style. Never fails: without font files the answer
    // lays out with estimated widths and draws nothing.
    const Font& GetFont(const char* face, int size, bool bold, bool italic);

    // Whether the font that stands in for "Arial" was found.
    bool FontsAvailable();
    // Why texts are not drawn (empty when they are).
    const std::string& LastError();
    // The folder searched first (tests, a packaged build); empty for none. Without the
    // system's folders only that folder is searched.
    static void SetFontFolder(const std::string& folder, bool systemFolders = true);
    // Finds a font file by name: the folder set above, $PARVELLA_FONT_DIR, the usual places of
    // the Liberation fonts, then every folder under the system's font folders. Empty when not
    // found.
    static std::string FindFontFile(const std::string& fileName);
    int LoadedCount() const { return static_cast<int>(m_fonts.size()); }

private:
    FontManager() = default;
    std::string FileFor(const std::string& face, bool bold, bool italic);

    std::map<std::string, std::unique_ptr<Font>> m_fonts;
    std::map<std::string, std::string> m_files;
    bool m_checked = false;
    std::string m_error;
    bool m_reported = false;
};
