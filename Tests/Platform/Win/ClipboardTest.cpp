/*
 * Exercises the clipboard calls with text: when they succeed, when they refuse, and what is left
 * to read afterwards. The window and clipboard state outlives a test, so the fixture resets both
 * before and after each one. Writing follows the order open, set, close. ReadText opens and closes
 * the clipboard itself, so it has to be called while the clipboard is closed.
 */
#include "Platform/Win/Clipboard.h"
#include "Platform/Win/Window.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{
class ClipboardTestFixture : public ::testing::Test
{
protected:
    ClipboardTestFixture()
    {
        WinTest::Reset();
        ClipboardTest::Reset();
    }
    ~ClipboardTestFixture() override
    {
        ClipboardTest::Reset();
        WinTest::Reset();
    }

    static void* Block(const char* text)
    {
        // The extra byte holds the terminating zero that ReadText needs. GMEM_FIXED makes the
        // result a plain pointer, which can be filled without locking.
        void* block = GlobalAlloc(GMEM_FIXED, std::strlen(text) + 1);
        std::memcpy(block, text, std::strlen(text) + 1);
        return block;
    }

    static std::string ReadText()
    {
        // A marker no test stores, so missing text differs from empty text.
        std::string text = "<none>";
        if (!OpenClipboard(nullptr))
            return "<busy>";
        // Copied before closing, as the pointer belongs to the clipboard.
        if (const char* data = static_cast<const char*>(GetClipboardData(CF_TEXT)))
            text = data;
        CloseClipboard();
        return text;
    }
};

TEST_F(ClipboardTestFixture, TextPutInIsReadBackUntilReplacedOrEmptied)
{
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_EQ("<none>", ReadText());

    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_NE(nullptr, SetClipboardData(CF_TEXT, Block("first")));
    EXPECT_TRUE(CloseClipboard());
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_EQ("first", ReadText());
    // Reading does not take the text away.
    EXPECT_EQ("first", ReadText());

    ASSERT_TRUE(OpenClipboard(nullptr));
    // No EmptyClipboard comes first: setting the same format again is enough to replace the text.
    SetClipboardData(CF_TEXT, Block("second, longer text"));
    CloseClipboard();
    EXPECT_EQ("second, longer text", ReadText());

    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_TRUE(EmptyClipboard());
    CloseClipboard();
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_EQ("<none>", ReadText());
}

TEST_F(ClipboardTestFixture, ClosedOrBusyClipboardRefusesEveryChange)
{
    // Nothing works without opening first, and the caller keeps its block.
    void* block = Block("kept");
    // The same block is offered three times: refused while closed, refused as format 2, then taken
    // as CF_TEXT. The final read of "kept" shows that the refusals left it intact.
    EXPECT_EQ(nullptr, SetClipboardData(CF_TEXT, block));
    EXPECT_FALSE(EmptyClipboard());
    EXPECT_FALSE(CloseClipboard());
    EXPECT_EQ(nullptr, GetClipboardData(CF_TEXT));

    // Open once: a second open fails until it is closed.
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_FALSE(OpenClipboard(nullptr));
    // Only text is kept, and a missing block is refused.
    EXPECT_EQ(nullptr, SetClipboardData(2, block));
    EXPECT_EQ(nullptr, SetClipboardData(CF_TEXT, nullptr));
    EXPECT_FALSE(IsClipboardFormatAvailable(2));
    EXPECT_NE(nullptr, SetClipboardData(CF_TEXT, block));
    EXPECT_TRUE(CloseClipboard());
    EXPECT_FALSE(ClipboardTest::IsOpen());

    // Held by another program: opening fails, the text stays readable once it is free again.
    ClipboardTest::SetHeldElsewhere(true);
    EXPECT_FALSE(OpenClipboard(nullptr));
    EXPECT_EQ("<busy>", ReadText());
    ClipboardTest::SetHeldElsewhere(false);
    EXPECT_EQ("kept", ReadText());
}

TEST_F(ClipboardTestFixture, EmptyTextIsStillText)
{
    ASSERT_TRUE(OpenClipboard(nullptr));
    // This block is one byte long, the terminator alone, so availability must depend on a block
    // being there and not on its text length.
    SetClipboardData(CF_TEXT, Block(""));
    CloseClipboard();
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_EQ("", ReadText());
}
} // namespace
