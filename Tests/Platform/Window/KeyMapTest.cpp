// How desktop input becomes the program's window messages: keys to virtual keys and the
// characters a press makes, typed text, buttons with double clicks, the wheel, and the
// clipboard's text between the desktop's UTF-8 and the program's single bytes.

#include "Platform/Win/KeyMap.h"

#include <gtest/gtest.h>

namespace
{
// One key press and what it must become. The same rows drive the press test and the release test,
// so a new row is checked both ways.
struct KeyCase
{
    const char* name;
    SDL_Keycode key;
    SDL_Scancode scancode;
    Uint16 modifiers;
    // The message for the press; the release test derives the matching up message from it.
    UINT message;
    int virtualKey;
    // The character made by the press itself, or 0 for none. Plain letters, digits and Space have
    // 0 because theirs arrives separately as typed text.
    int character;
};

// With Ctrl a letter's character is its place in the alphabet: C is 3, V is 22, X is 24. Either
// Ctrl key will do and Shift changes nothing, but Alt beside Ctrl takes the character away. Alt
// also turns the message into its system form.
const KeyCase kKeyCases[] = {
    {"letter", SDLK_a, SDL_SCANCODE_A, KMOD_NONE, WM_KEYDOWN, 'A', 0},
    {"shifted letter (its character comes as text)", SDLK_q, SDL_SCANCODE_Q, KMOD_LSHIFT, WM_KEYDOWN, 'Q', 0},
    {"digit", SDLK_7, SDL_SCANCODE_7, KMOD_NONE, WM_KEYDOWN, '7', 0},
    {"Return", SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_NONE, WM_KEYDOWN, VK_RETURN, 13},
    {"keypad Enter", SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, KMOD_NONE, WM_KEYDOWN, VK_RETURN, 13},
    {"Backspace", SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, KMOD_NONE, WM_KEYDOWN, VK_BACK, 8},
    {"Tab", SDLK_TAB, SDL_SCANCODE_TAB, KMOD_NONE, WM_KEYDOWN, VK_TAB, 9},
    {"Escape", SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, KMOD_NONE, WM_KEYDOWN, VK_ESCAPE, 27},
    {"Space (as text)", SDLK_SPACE, SDL_SCANCODE_SPACE, KMOD_NONE, WM_KEYDOWN, VK_SPACE, 0},
    {"Ctrl+C copies", SDLK_c, SDL_SCANCODE_C, KMOD_LCTRL, WM_KEYDOWN, 'C', 3},
    {"Ctrl+X cuts", SDLK_x, SDL_SCANCODE_X, KMOD_RCTRL, WM_KEYDOWN, 'X', 24},
    {"Ctrl+V pastes", SDLK_v, SDL_SCANCODE_V, KMOD_LCTRL, WM_KEYDOWN, 'V', 22},
    {"Ctrl+Shift+V still pastes", SDLK_v, SDL_SCANCODE_V, KMOD_LCTRL | KMOD_LSHIFT, WM_KEYDOWN, 'V', 22},
    {"Ctrl with a digit makes no character", SDLK_1, SDL_SCANCODE_1, KMOD_LCTRL, WM_KEYDOWN, '1', 0},
    {"Alt+letter is a system key", SDLK_f, SDL_SCANCODE_F, KMOD_LALT, WM_SYSKEYDOWN, 'F', 0},
    {"Ctrl+Alt (AltGr) makes no control character", SDLK_v, SDL_SCANCODE_V, KMOD_LCTRL | KMOD_RALT,
     WM_SYSKEYDOWN, 'V', 0},
    {"Alt itself", SDLK_LALT, SDL_SCANCODE_LALT, KMOD_NONE, WM_SYSKEYDOWN, VK_MENU, 0},
    {"F10 is a system key", SDLK_F10, SDL_SCANCODE_F10, KMOD_NONE, WM_SYSKEYDOWN, VK_F10, 0},
    {"F1", SDLK_F1, SDL_SCANCODE_F1, KMOD_NONE, WM_KEYDOWN, VK_F1, 0},
    {"F12", SDLK_F12, SDL_SCANCODE_F12, KMOD_NONE, WM_KEYDOWN, VK_F12, 0},
    {"F13", SDLK_F13, SDL_SCANCODE_F13, KMOD_NONE, WM_KEYDOWN, VK_F1 + 12, 0},
    {"F24", SDLK_F24, SDL_SCANCODE_F24, KMOD_NONE, WM_KEYDOWN, VK_F1 + 23, 0},
    {"left arrow", SDLK_LEFT, SDL_SCANCODE_LEFT, KMOD_NONE, WM_KEYDOWN, VK_LEFT, 0},
    {"page down", SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, KMOD_NONE, WM_KEYDOWN, VK_NEXT, 0},
    {"Delete", SDLK_DELETE, SDL_SCANCODE_DELETE, KMOD_NONE, WM_KEYDOWN, VK_DELETE, 0},
    {"right Shift", SDLK_RSHIFT, SDL_SCANCODE_RSHIFT, KMOD_NONE, WM_KEYDOWN, VK_SHIFT, 0},
    {"left Ctrl", SDLK_LCTRL, SDL_SCANCODE_LCTRL, KMOD_LCTRL, WM_KEYDOWN, VK_CONTROL, 0},
    {"keypad 0", SDLK_KP_0, SDL_SCANCODE_KP_0, KMOD_NUM, WM_KEYDOWN, VK_NUMPAD0, 0},
    {"keypad 9", SDLK_KP_9, SDL_SCANCODE_KP_9, KMOD_NUM, WM_KEYDOWN, VK_NUMPAD0 + 9, 0},
    {"keypad minus", SDLK_KP_MINUS, SDL_SCANCODE_KP_MINUS, KMOD_NONE, WM_KEYDOWN, VK_SUBTRACT, 0},
    {"semicolon", SDLK_SEMICOLON, SDL_SCANCODE_SEMICOLON, KMOD_NONE, WM_KEYDOWN, VK_OEM_1, 0},
    {"minus", SDLK_MINUS, SDL_SCANCODE_MINUS, KMOD_NONE, WM_KEYDOWN, VK_OEM_MINUS, 0},
    {"quote", SDLK_QUOTE, SDL_SCANCODE_APOSTROPHE, KMOD_NONE, WM_KEYDOWN, VK_OEM_7, 0},
    // A layout whose key gives a letter of its own is named by the key's place.
    {"a letter of another layout", 0xE9 /* é */, SDL_SCANCODE_2, KMOD_NONE, WM_KEYDOWN, '2', 0},
};

TEST(KeyMapTest, KeyPressesGiveTheVirtualKeyAndTheCharacterThePressMakes)
{
    for (const KeyCase& c : kKeyCases)
    {
        SCOPED_TRACE(c.name);
        KeyTranslation t;
        // Fatal on purpose: after a refusal the fields of t would mean nothing. The first key
        // refused therefore ends the run through the table, while wrong fields are reported row by
        // row.
        ASSERT_TRUE(TranslateSdlKey(c.key, c.scancode, c.modifiers, true, t));
        EXPECT_EQ(t.message, c.message);
        EXPECT_EQ(t.virtualKey, c.virtualKey);
        EXPECT_EQ(t.character, c.character);
    }
}

TEST(KeyMapTest, ReleasesGiveTheMatchingUpMessageAndNoCharacter)
{
    for (const KeyCase& c : kKeyCases)
    {
        SCOPED_TRACE(c.name);
        KeyTranslation t;
        ASSERT_TRUE(TranslateSdlKey(c.key, c.scancode, c.modifiers, false, t));
        // Only the two down messages occur in the table, so anything that is not WM_SYSKEYDOWN
        // must be released with WM_KEYUP.
        EXPECT_EQ(t.message,
                  c.message == WM_SYSKEYDOWN ? static_cast<UINT>(WM_SYSKEYUP) : static_cast<UINT>(WM_KEYUP));
        EXPECT_EQ(t.virtualKey, c.virtualKey);
        // Holds for Return and Ctrl+C too; a character on release would make each of them arrive
        // twice.
        EXPECT_EQ(t.character, 0);
    }
}

TEST(KeyMapTest, KeysTheProgramHasNoKeyForGiveNothing)
{
    KeyTranslation t;
    EXPECT_FALSE(TranslateSdlKey(SDLK_AUDIOPLAY, SDL_SCANCODE_AUDIOPLAY, KMOD_NONE, true, t));
    // Neither the key nor its place on the keyboard is known here, so there is nothing to fall
    // back on as there is for the é row above.
    EXPECT_FALSE(TranslateSdlKey(SDLK_UNKNOWN, SDL_SCANCODE_UNKNOWN, KMOD_NONE, true, t));
    // Both refusals leave the message at 0, so a caller cannot mistake the result for a real one.
    EXPECT_EQ(t.message, 0u);
}

TEST(KeyMapTest, TextTypedWithCtrlIsLeftToTheKeyPress)
{
    // Ctrl+C arrives once, as character 3 from the press, never again as typed text; AltGr
    // (Ctrl and Alt) types real characters on many layouts.
    EXPECT_TRUE(IsTextTakenByKeys(KMOD_LCTRL));
    // KMOD_SHIFT covers both Shift keys. Shift beside Ctrl must agree with the key table, where
    // Ctrl+Shift+V still gives 22; otherwise the character would come twice or not at all.
    EXPECT_TRUE(IsTextTakenByKeys(KMOD_RCTRL | KMOD_SHIFT));
    EXPECT_FALSE(IsTextTakenByKeys(KMOD_NONE));
    EXPECT_FALSE(IsTextTakenByKeys(KMOD_LSHIFT));
    EXPECT_FALSE(IsTextTakenByKeys(KMOD_LCTRL | KMOD_RALT));
}

TEST(KeyMapTest, TypedTextGivesTheCharactersTheProgramCanHold)
{
    struct TextCase
    {
        const char* name;
        const char* utf8;
        // Held as int, so that 0xE9 compares as 233 and not as the negative value a signed char
        // would give.
        std::vector<int> characters;
    };
    // The bytes C3 A9 give (3 << 6) | 0x29 = 0xE9, which fits one byte; the euro sign is U+20AC
    // and does not. Malformed bytes must not take their neighbours with them, hence the plain
    // letters beside them. C0 AF would decode to 0x2F, a value that fits, so it has to be refused
    // for its form and not its size. The euro literal is split because the b after \xAC would be
    // read as another hex digit.
    const TextCase cases[] = {
        {"plain", "aZ 9", {'a', 'Z', ' ', '9'}},
        {"Latin-1 letters", "\xC3\xA9\xC3\xBC", {0xE9, 0xFC}},
        {"beyond one byte is left out",
         "a\xE2\x82\xAC"
         "b",
         {'a', 'b'}},
        {"an emoji is left out", "\xF0\x9F\x8F\x8C", {}},
        {"a cut-short sequence is left out", "x\xC3", {'x'}},
        {"a stray continuation byte is left out", "\x80y", {'y'}},
        {"an overlong form is refused",
         "\xC0\xAF"
         "z",
         {'z'}},
        {"a surrogate is refused",
         "\xED\xA0\x80"
         "q",
         {'q'}},
        {"empty", "", {}},
    };
    for (const TextCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CharactersOfText(c.utf8), c.characters);
    }
    // A null pointer counts as empty text.
    EXPECT_TRUE(CharactersOfText(nullptr).empty());
}

TEST(KeyMapTest, ClipboardTextCrossesBetweenUtf8AndSingleBytes)
{
    // 0xE9 needs two bytes in UTF-8: 0xC0 | (0xE9 >> 6) is C3 and 0x80 | (0xE9 & 0x3F) is A9.
    EXPECT_EQ(Utf8FromLatin1("Caf\xE9 18"), "Caf\xC3\xA9 18");
    EXPECT_EQ(Latin1FromUtf8("Caf\xC3\xA9 18"), "Caf\xE9 18");
    // What the program cannot hold is marked, not dropped silently or cut into bytes.
    EXPECT_EQ(Latin1FromUtf8("5\xE2\x82\xAC"), "5?");
    // A byte that can never occur in UTF-8 is dropped, unlike the euro sign above, which is a real
    // character and leaves a question mark.
    EXPECT_EQ(Latin1FromUtf8("a\xFF"
                             "b"),
              "ab");
    // The length is given because the literal alone would end at its zero. The zero is left out,
    // so it cannot cut the text short for a reader of C strings.
    EXPECT_EQ(Latin1FromUtf8(std::string("a\0b", 3)), "ab");
    std::string all;
    // Starts at 1 because a zero would be dropped on the way back and the round trip could not
    // match. From 0x80 up every character takes two bytes in between.
    for (int c = 1; c < 256; ++c)
        all.push_back(static_cast<char>(c));
    EXPECT_EQ(Latin1FromUtf8(Utf8FromLatin1(all)), all);
}

TEST(KeyMapTest, ButtonsGiveTheirMessagesAndEvenClickCountsAreDoubleClicks)
{
    struct ButtonCase
    {
        Uint8 button;
        bool down;
        int clicks;
        UINT message;
    };
    // Only a press looks at the count: 1 and 3 are plain presses, 2 and 4 double clicks, so four
    // quick clicks make two doubles. A release gives the up message whatever the count.
    const ButtonCase cases[] = {
        {SDL_BUTTON_LEFT, true, 1, WM_LBUTTONDOWN},     {SDL_BUTTON_LEFT, false, 1, WM_LBUTTONUP},
        {SDL_BUTTON_LEFT, true, 2, WM_LBUTTONDBLCLK},   {SDL_BUTTON_LEFT, false, 2, WM_LBUTTONUP},
        {SDL_BUTTON_LEFT, true, 3, WM_LBUTTONDOWN},     {SDL_BUTTON_LEFT, true, 4, WM_LBUTTONDBLCLK},
        {SDL_BUTTON_RIGHT, true, 1, WM_RBUTTONDOWN},    {SDL_BUTTON_RIGHT, true, 2, WM_RBUTTONDBLCLK},
        {SDL_BUTTON_RIGHT, false, 2, WM_RBUTTONUP},     {SDL_BUTTON_MIDDLE, true, 1, WM_MBUTTONDOWN},
        {SDL_BUTTON_MIDDLE, true, 2, WM_MBUTTONDBLCLK}, {SDL_BUTTON_MIDDLE, false, 1, WM_MBUTTONUP},
    };
    for (const ButtonCase& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << "button " << int(c.button) << " down " << c.down << " clicks " << c.clicks);
        UINT message = 0;
        ASSERT_TRUE(TranslateSdlButton(c.button, c.down, c.clicks, message));
        EXPECT_EQ(message, c.message);
    }
    UINT message = 0;
    // The two extra side buttons have no message here and are refused, pressed or released.
    EXPECT_FALSE(TranslateSdlButton(SDL_BUTTON_X1, true, 1, message));
    EXPECT_FALSE(TranslateSdlButton(SDL_BUTTON_X2, false, 1, message));
}

TEST(KeyMapTest, TheWheelTurnsInWheelDeltasAndFollowsAFlippedWheel)
{
    // One notch is 120, the standard Windows wheel delta, and a flipped wheel reverses the sign.
    EXPECT_EQ(WheelDelta(1, SDL_MOUSEWHEEL_NORMAL), 120);
    EXPECT_EQ(WheelDelta(-2, SDL_MOUSEWHEEL_NORMAL), -240);
    EXPECT_EQ(WheelDelta(1, SDL_MOUSEWHEEL_FLIPPED), -120);
    EXPECT_EQ(WheelDelta(0, SDL_MOUSEWHEEL_NORMAL), 0);
    // A wild report still fits the message's signed word, in whole notches.
    EXPECT_EQ(WheelDelta(1000000, SDL_MOUSEWHEEL_NORMAL), 32760);
    // The largest signed word is 32767. 273 notches make 32760, and one more would make 32880,
    // which no longer fits.
    EXPECT_EQ(WheelDelta(-1000000, SDL_MOUSEWHEEL_NORMAL), -32760);
    // INT32_MIN has no positive counterpart in 32 bits, so the flip must not simply negate the raw
    // count. The result is still the upper limit.
    EXPECT_EQ(WheelDelta(INT32_MIN, SDL_MOUSEWHEEL_FLIPPED), 32760);
}
} // namespace
