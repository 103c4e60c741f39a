/*
 * Checks text from measuring to drawing: a TextInfo holds the text, box, size, format and colours,
 * and its Layout fills a TextLayout with lines, bounds and a clip rectangle. Expected positions
 * are mostly worked out from measured widths and line heights, so they follow the font in use
 * instead of fixed pixel counts. AnimatedText wraps a TextInfo for typing and for its place in the
 * animator's scene. Language and FontManager hold state shared between tests, so a test that loads
 * texts or changes the font folder sets it back at its end.
 */
#include "AnimatorFixture.h"

#include "Platform/Animator/FontManager.h"
#include "Platform/Animator/Rasteriser.h"
#include "Platform/Animator/Widgets.h"
#include "Platform/Language/Language.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace
{
// The box is 200 wide and 40 high, with its left and top both at 100. The expected values below
// write these numbers out, so changing the box means changing them too.
const RECT kBox{100, 100, 300, 140};

// Goes through the real Layout call and returns the result by value, since the TextInfo ends with
// this function.
TextLayout LayoutOf(const char* text, int format, const RECT& rect = kBox, int size = 12)
{
    TextInfo info(text, rect, size, format, 0xFFFFFF);
    TextLayout layout;
    info.Layout(layout);
    return layout;
}

// Measures with the same default size as LayoutOf, so a width from here can be used to predict
// where LayoutOf puts a line.
int WidthOf(const char* text, int size = 12)
{
    TextInfo info(text, kBox, size, 0, 0);
    return info.MeasureText(text);
}
} // namespace

TEST(TextLayout, DrawingFormatFlagsPlaceASingleLine)
{
    // The checks on w keep the cases apart: with a width of 0 or of 200 and more, the centred and
    // right-aligned places would coincide with the left edge or pass it.
    const int w = WidthOf("Golf");
    const int lh = TextInfo("", kBox, 12, 0, 0).GetLineHeight();
    ASSERT_GT(w, 0);
    ASSERT_LT(w, 200);
    struct Case
    {
        int format;
        int left;
        int top;
    };
    const Case cases[] = {
        {0, 100, 100},                                  // left, top
        {32, 100, 100},                                 // single line
        {1, 100 + (200 - w) / 2, 100},                  // centred across
        {2, 300 - w, 100},                              // right
        {36, 100, 100 + (40 - lh) / 2},                 // vertically centred single line
        {37, 100 + (200 - w) / 2, 100 + (40 - lh) / 2}, // centred both ways
        {40, 100, 140 - lh},                            // bottom of a single line
        {4, 100, 100},                                  // vertical centring needs a single line
        {34, 300 - w, 100},
    };
    for (const Case& c : cases)
    {
        TextLayout layout = LayoutOf("Golf", c.format);
        ASSERT_EQ(1u, layout.lines.size()) << c.format;
        EXPECT_EQ(c.left, layout.bounds.left) << "format " << c.format;
        EXPECT_EQ(c.top, layout.bounds.top) << "format " << c.format;
        EXPECT_EQ(c.left + w, layout.bounds.right) << "format " << c.format;
    }
    // Clipped to the rectangle unless asked not to be.
    EXPECT_TRUE(LayoutOf("Golf", 0).clipped);
    // 0x100 is DrawText's no-clip flag.
    EXPECT_FALSE(LayoutOf("Golf", 0x100).clipped);
}

// A label whose box is only its font's size high ("High" beside a slider, a tab's "My Notes")
// keeps its descenders: a box always shows its first line whole, wherever the line stands in it.
// The lines after the first that do not fit are still cut off at the bottom.
TEST(TextLayout, ABoxShowsItsFirstLineWholeAndCutsOffTheLinesThatDoNotFit)
{
    const RECT tight{100, 100, 200, 114};
    // Centred, top and bottom placing move an oversized line differently. If the line were 16 high
    // in this box of 14, bottom placing would start it at 114 - 16 = 98, so the clip has to grow
    // upwards; placed at the top it would end at 116, so the clip has to grow downwards.
    for (int format : {0x25, 0x20, 0x28, 0x0})
    {
        SCOPED_TRACE(format);
        const TextLayout layout = LayoutOf("High", format, tight, 14);
        ASSERT_FALSE(layout.lines.empty());
        // Without a line taller than the box, the clip checks below would pass even if the clip
        // were never widened.
        ASSERT_GT(layout.lineHeight, tight.bottom - tight.top);
        EXPECT_LE(layout.clip.top, layout.lines[0].y);
        EXPECT_GE(layout.clip.bottom, layout.lines[0].y + layout.lineHeight);
        EXPECT_EQ(layout.clip.left, tight.left);
        EXPECT_EQ(layout.clip.right, tight.right);
    }
    // Two lines of more than 14 each cannot fit in a height of 20, so the clip has to end before
    // the second line does.
    const TextLayout two = LayoutOf("first\nsecond", 0, RECT{100, 100, 200, 120}, 14);
    ASSERT_EQ(2u, two.lines.size());
    EXPECT_LT(two.clip.bottom, two.lines[1].y + two.lineHeight);

    // Drawn: the g's tail shows below the box.
    Canvas canvas(300, 200);
    canvas.Clear(0);
    TextInfo info("High", tight, 14, 0x25, RGB(255, 255, 255));
    canvas.DrawText(info, 1.0f);
    int below = 0;
    // Looks at the four rows just under the box, 114 to 117. The text is white on a canvas cleared
    // to black, so the lowest colour byte alone tells whether a pixel is lit.
    for (int y = tight.bottom; y < tight.bottom + 4; ++y)
        for (int x = tight.left; x < tight.right; ++x)
            below += (canvas.PixelAt(x, y) & 0xFF) > 128 ? 1 : 0;
    EXPECT_GT(below, 0);
}

TEST(TextLayout, LinesBreakAtNewLinesAndWithWordBreakAtSpaces)
{
    // Just wide enough for "three four" but not for the whole sentence. The left edge is 0, so
    // narrow.right is also the width that each run is compared with.
    const RECT narrow{0, 0, WidthOf("three four") + 2, 200};
    TextLayout plain = LayoutOf("one two three four five", 0, narrow);
    EXPECT_EQ(1u, plain.lines.size());
    TextLayout wrapped = LayoutOf("one two three four five", 16, narrow);
    ASSERT_GE(wrapped.lines.size(), 2u);
    for (const TextRun& run : wrapped.lines)
        EXPECT_LE(run.width, narrow.right) << run.text;
    // Putting one space between the runs must give back the exact sentence. This shows that no
    // word is lost or repeated and that the space at a break belongs to neither line.
    std::string joined;
    for (const TextRun& run : wrapped.lines)
        joined += (joined.empty() ? "" : " ") + run.text;
    EXPECT_EQ("one two three four five", joined);
    EXPECT_EQ(wrapped.lines[1].y, wrapped.lines[0].y + wrapped.lineHeight);

    EXPECT_EQ(2u, LayoutOf("first\nsecond", 0).lines.size());
    // Single line wins over the line break: the new line turns into a space instead of vanishing,
    // so the two words stay apart.
    TextLayout single = LayoutOf("first\nsecond", 32);
    ASSERT_EQ(1u, single.lines.size());
    EXPECT_EQ("first second", single.lines[0].text);

    // A word wider than the rectangle stands on a line of its own.
    TextLayout longWord = LayoutOf("a extraordinarilylongword b", 16, RECT{0, 0, 30, 200});
    EXPECT_EQ(3u, longWord.lines.size());
}

TEST(TextLayout, TabsMoveToTheStopsCountedFromTheLeftEdge)
{
    TextInfo info("a\tbb\tc", RECT{10, 0, 400, 20}, 12, 0, 0);
    // Each stop is a distance from the one before it, starting at the box's left edge of 10: the
    // first lies at 10 + 50 = 60, the second at 60 + 30 = 90. The stop of 0 is not stored, which
    // is why two are counted.
    info.AddTabStop(50);
    info.AddTabStop(30);
    info.AddTabStop(0); // ignored
    ASSERT_EQ(2u, info.GetTabStops().size());
    TextLayout layout;
    info.Layout(layout);
    // A part pairs the x where a piece starts with its text. The tabs split the line and appear in
    // neither neighbour.
    ASSERT_EQ(3u, layout.lines[0].parts.size());
    EXPECT_EQ(10, layout.lines[0].parts[0].first);
    EXPECT_EQ(60, layout.lines[0].parts[1].first);
    EXPECT_EQ(90, layout.lines[0].parts[2].first);
    EXPECT_EQ("bb", layout.lines[0].parts[1].second);
}

TEST(TextLayout, ScrollingTextShowsItsEnd)
{
    TextInfo info("a rather long line that does not fit", RECT{0, 0, 60, 20}, 12, 0, 0);
    // Scrolling ties the end of the text to the right edge at 60, so the start runs out past the
    // left edge below 0. The caret, which follows the text, stays at 60 where typing goes on.
    info.ScrollText();
    TextLayout layout;
    info.Layout(layout);
    EXPECT_EQ(60, layout.bounds.right);
    EXPECT_LT(layout.bounds.left, 0);
    RECT cursor = info.GetCursorRect();
    EXPECT_EQ(60, cursor.left);
}

TEST(TextLayout, CursorStandsAfterTheText)
{
    TextInfo info("abc", RECT{20, 30, 200, 60}, 12, 36, 0);
    RECT cursor = info.GetCursorRect();
    EXPECT_EQ(20 + info.MeasureText("abc"), cursor.left);
    EXPECT_EQ(cursor.left + 2, cursor.right);
    EXPECT_EQ(info.GetLineHeight(), cursor.bottom - cursor.top);
    TextInfo empty("", RECT{20, 30, 200, 60}, 12, 37, 0);
    // The box runs from 20 to 200, so its middle is 20 + 180 / 2 = 110. With no text to follow,
    // the caret's left edge stands there.
    EXPECT_EQ(110, empty.GetCursorRect().left); // centred: the middle
}

TEST(TextLayout, FontsFaceStyleAndCentringHelpers)
{
    TextInfo info("x", kBox, 12, 0, 0);
    info.SetFont(18, "Arial", true, false, -1);
    EXPECT_EQ(18, info.GetSize());
    EXPECT_EQ(CString("Arial"), info.GetFace());
    EXPECT_TRUE(info.IsBold());
    // A null face keeps the earlier one, just as a size of 0 does.
    info.SetFont(0, nullptr, false, true);
    EXPECT_EQ(18, info.GetSize()); // a size of 0 keeps the size
    EXPECT_EQ(CString("Arial"), info.GetFace());
    // The arguments are joined with the single-line flag: 32 + 1 + 4 = 37. Each call replaces the
    // earlier centring, so a 0 takes a flag away again.
    info.CenterText(1, 4);
    EXPECT_EQ(37, info.GetFormat());
    info.CenterText(0, 4);
    EXPECT_EQ(36, info.GetFormat());
    info.CenterText(0, 0);
    EXPECT_EQ(32, info.GetFormat());
    // Bigger text is wider.
    TextInfo small("Parvella", kBox, 10, 0, 0);
    TextInfo large("Parvella", kBox, 20, 0, 0);
    EXPECT_GT(large.MeasureText("Parvella"), small.MeasureText("Parvella"));
}

TEST(TextLayout, LooksFollowOnDisabledAndFade)
{
    TextInfo info("x", kBox, 12, 0, 0x973400, COLOUR_NONE);
    EXPECT_EQ(0x973400u, info.CurrentTextColour());
    info.TurnOn(true);
    EXPECT_EQ(0x973400u, info.CurrentTextColour()); // no on colour: the off one
    info.SetTextColorOn(0xFFFFFF, 0x973300);
    EXPECT_EQ(0xFFFFFFu, info.CurrentTextColour());
    EXPECT_EQ(0x973300u, info.CurrentBackColour());
    info.TurnOn(false);
    // Switching off brings back the off colours, here no background at all; the on pair does not
    // linger.
    EXPECT_EQ(COLOUR_NONE, info.CurrentBackColour());
    info.SetTextColorOff(160, 0x101010);
    EXPECT_EQ(160u, info.GetTextColor());
    EXPECT_EQ(0x101010u, info.CurrentBackColour());
    info.Disable(true);
    // The disabled grey takes the place of the off colour 160 that was set just before.
    EXPECT_EQ(MakeColour(56, 56, 56), info.CurrentTextColour());
    // Fade values are held between 0 and 1, so 3 becomes 1 and -1 becomes 0.
    info.SetFade(3.0f);
    EXPECT_FLOAT_EQ(1.0f, info.GetFade());
    info.SetFade(-1.0f);
    EXPECT_FLOAT_EQ(0.0f, info.GetFade());
}

TEST(TextLayout, TextNumbersComeFromTheTextLibrary)
{
    std::string path = (std::filesystem::temp_directory_path() / "parvella-animator-texts.txt").string();
    {
        // The inner block closes the stream, so the line is written out before LoadTexts opens the
        // file. A line holds the number, a tab and the text.
        std::ofstream out(path);
        out << "5001\tHole in one\n";
    }
    ASSERT_TRUE(Language::LoadTexts(path));
    TextInfo info(5001, kBox, 12, 0, 0);
    EXPECT_EQ(CString("Hole in one"), info.GetText());
    AnimatedText text(new TextInfo("", kBox, 12, 0, 0));
    text.SetText(5001);
    EXPECT_EQ(CString("Hole in one"), text.GetText());
    // Adding works on the text that was looked up, not on its number.
    text.AddString(" twice");
    EXPECT_EQ(CString("Hole in one twice"), text.GetText());
    text.SetText(987654); // no such text: empty
    EXPECT_TRUE(text.GetText().IsEmpty());
    // The loaded texts belong to Language and would outlive this test, so they are dropped before
    // the file is removed.
    Language::Reset();
    std::remove(path.c_str());
}

TEST(AnimatedTextTyping, CharactersFollowTheLayoutsRules)
{
    struct Case
    {
        const char* name;
        int maxLength;
        bool fileNames;
        bool numbers;
        const char* typed;
        const char* result;
    };
    // A maximum of -1 means no limit. Refused characters do not use up the limit: "9x87" with a
    // maximum of 2 takes 9, refuses x, takes 8 and refuses 7, giving "98". The control-character
    // string is split in two because a hex escape would otherwise swallow the following b as
    // another digit.
    const Case cases[] = {
        {"plain", -1, false, false, "Ab 1.", "Ab 1."},
        {"control characters are not shown", -1, false, false,
         "a\x08\x16\x1b"
         "b",
         "ab"},
        {"maximum length", 3, false, false, "abcdef", "abc"},
        {"file names", -1, true, false, "a/b\\c:d*e?f\"g<h>i|j", "abcdefghij"},
        {"numbers", -1, false, true, "1a2-3", "123"},
        {"numbers with a maximum", 2, false, true, "9x87", "98"},
    };
    for (const Case& c : cases)
    {
        auto* info = new TextInfo("", kBox, 12, 0, 0);
        info->SetMaxLength(c.maxLength);
        info->FileNamesOnly(c.fileNames);
        info->NumbersOnly(c.numbers);
        AnimatedText text(info);
        // Characters go in one at a time, as typing would send them. The cast keeps a char above
        // 127 from arriving as a negative number.
        for (const char* p = c.typed; *p; ++p)
            text.AddChar(static_cast<unsigned char>(*p));
        EXPECT_EQ(CString(c.result), text.GetText()) << c.name;
    }
    AnimatedText text(new TextInfo("ab", kBox, 12, 0, 0));
    EXPECT_TRUE(text.RemoveChar());
    EXPECT_TRUE(text.RemoveChar());
    // The result tells whether a character was removed, so it turns false once the text is empty.
    EXPECT_FALSE(text.RemoveChar());
    EXPECT_TRUE(text.GetText().IsEmpty());
}

TEST_F(AnimatorTest, TextsAreInTheSceneWithTheirLook)
{
    auto* text = new AnimatedText(new TextInfo("Main Menu", RECT{0, 0, 800, 30}, 18, 37, 0xFFFFFF));
    text->ForceAutoDelete();
    text->AddTo(&animator);
    SceneObject o;
    ASSERT_TRUE(AnimatorScene::Instance().FindText("Main Menu", &o));
    EXPECT_EQ("AnimatedText", o.kind);
    EXPECT_EQ(18, o.textSize);
    EXPECT_EQ(37, o.format);
    EXPECT_EQ(0xFFFFFFu, o.textColour);
    EXPECT_TRUE(AnimatorScene::Instance().FindTextContaining("Menu"));
    // FindText wants the whole text, so a part of it is found only through FindTextContaining.
    EXPECT_FALSE(AnimatorScene::Instance().FindText("Menu"));
    EXPECT_EQ(std::vector<std::string>{"Main Menu"}, AnimatorScene::Instance().Texts());

    // Moving the widget moves its layout; fading fades the layout.
    text->MoveAnim(10, 500);
    EXPECT_EQ(10, text->GetTextInfo()->GetRect().left);
    // The box starts at 0, 0 and is 30 high, so after the move its bottom is 500 + 30 = 530: the
    // size is kept.
    EXPECT_EQ(530, text->GetTextInfo()->GetRect().bottom);
    text->Fade(0.3f);
    EXPECT_FLOAT_EQ(0.3f, text->GetTextInfo()->GetFade());
    text->Disable(true);
    ASSERT_TRUE(AnimatorScene::Instance().Find(text, &o));
    EXPECT_TRUE(o.disabled);

    // The caret of an edit field stands after the text and is drawn only while asked.
    text->SetEditMarker(true);
    EXPECT_TRUE(text->GetEditMarker());
    EXPECT_TRUE(text->IsEditMarkerDrawn());
    text->DrawEditMarker(false);
    EXPECT_FALSE(text->IsEditMarkerDrawn());
    // The cursor takes its first rectangle from the text's layout; SetRect then replaces it.
    TextCursor cursor(text->GetTextInfo());
    EXPECT_EQ(text->GetTextInfo()->GetCursorRect().left, cursor.GetRect().left);
    cursor.SetRect(RECT{1, 2, 3, 4});
    EXPECT_EQ(1, cursor.GetRect().left);
}

TEST(Fonts, ArialIsDrawnWithAMetricCompatibleFreeFont)
{
    FontManager& fonts = FontManager::Instance();
    ASSERT_TRUE(fonts.FontsAvailable()) << fonts.LastError();
    std::string file = FontManager::FindFontFile("LiberationSans-Regular.ttf");
    EXPECT_NE(std::string::npos, file.find("LiberationSans-Regular.ttf"));
    const Font& arial = fonts.GetFont("Arial", 20, false, false);
    ASSERT_TRUE(arial.IsReal());
    // Liberation Sans keeps Arial's advance widths: at 20 pixels "W" is 18.9 and "i" 4.4.
    EXPECT_EQ(19, arial.Advance('W'));
    EXPECT_EQ(4, arial.Advance('i'));
    const GlyphImage* glyph = nullptr;
    EXPECT_TRUE(arial.Glyph('A', &glyph));
    EXPECT_GT(glyph->width, 5);
    // A space moves the pen but has no picture, so Glyph returns false.
    EXPECT_FALSE(arial.Glyph(' ', &glyph));
    EXPECT_TRUE(fonts.GetFont("Arial", 20, true, false).IsReal());
    EXPECT_TRUE(fonts.GetFont("Some Unknown Face", 12, false, false).IsReal());
    EXPECT_EQ(std::string(), FontManager::FindFontFile("NoSuchFont-Regular.ttf"));

    // Clearing drops the loaded fonts and the next GetFont loads them again. The arial and glyph
    // taken above are not used after this point.
    FontManager::ClearResources();
    EXPECT_EQ(0, fonts.LoadedCount());
    EXPECT_TRUE(fonts.GetFont("Arial", 20, false, false).IsReal());
}

TEST(Fonts, WithoutTheFontFilesTextsAreLaidOutButNotDrawn)
{
    std::string empty = (std::filesystem::temp_directory_path() / "parvella-no-fonts").string();
    std::filesystem::create_directories(empty);
    FontManager::SetFontFolder(empty, false);
    FontManager& fonts = FontManager::Instance();
    EXPECT_FALSE(fonts.FontsAvailable());
    EXPECT_NE(std::string::npos, fonts.LastError().find("fonts-liberation"));
    const Font& font = fonts.GetFont("Arial", 12, false, false);
    EXPECT_FALSE(font.IsReal());
    // Estimated widths still differ by letter, so a wide letter takes more room than a narrow one
    // even with no font file.
    EXPECT_GT(font.Advance('W'), font.Advance('i'));
    const GlyphImage* glyph = nullptr;
    EXPECT_FALSE(font.Glyph('A', &glyph));
    // Layouts still work, so the program runs; centring uses the estimated widths.
    TextLayout layout = LayoutOf("Golf", 37);
    EXPECT_EQ(font.TextWidth("Golf"), layout.bounds.right - layout.bounds.left);
    EXPECT_EQ(100 + (200 - font.TextWidth("Golf")) / 2, layout.bounds.left);

    // The folder applies to the one shared FontManager, so it is set back before the temporary
    // folder goes; otherwise later tests would run without real fonts.
    FontManager::SetFontFolder("");
    std::filesystem::remove_all(empty);
    EXPECT_TRUE(fonts.FontsAvailable()) << fonts.LastError();
}
