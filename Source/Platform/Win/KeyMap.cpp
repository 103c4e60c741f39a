#include "Platform/Win/KeyMap.h"

namespace
{
struct KeyEntry
{
    SDL_Keycode key;
    int virtualKey;
};

// Keys that are the same on every layout.
const KeyEntry kKeys[] = {
    {SDLK_RETURN, VK_RETURN},
    {SDLK_KP_ENTER, VK_RETURN},
    {SDLK_ESCAPE, VK_ESCAPE},
    {SDLK_BACKSPACE, VK_BACK},
    {SDLK_TAB, VK_TAB},
    {SDLK_SPACE, VK_SPACE},
    {SDLK_LEFT, VK_LEFT},
    {SDLK_RIGHT, VK_RIGHT},
    {SDLK_UP, VK_UP},
    {SDLK_DOWN, VK_DOWN},
    {SDLK_HOME, VK_HOME},
    {SDLK_END, VK_END},
    {SDLK_PAGEUP, VK_PRIOR},
    {SDLK_PAGEDOWN, VK_NEXT},
    {SDLK_INSERT, VK_INSERT},
    {SDLK_DELETE, VK_DELETE},
    {SDLK_LSHIFT, VK_SHIFT},
    {SDLK_RSHIFT, VK_SHIFT},
    {SDLK_LCTRL, VK_CONTROL},
    {SDLK_RCTRL, VK_CONTROL},
    {SDLK_LALT, VK_MENU},
    {SDLK_RALT, VK_MENU},
    {SDLK_PAUSE, VK_PAUSE},
    {SDLK_CAPSLOCK, VK_CAPITAL},
    {SDLK_PRINTSCREEN, VK_SNAPSHOT},
    {SDLK_NUMLOCKCLEAR, VK_NUMLOCK},
    {SDLK_SCROLLLOCK, VK_SCROLL},
    {SDLK_KP_MULTIPLY, VK_MULTIPLY},
    {SDLK_KP_PLUS, VK_ADD},
    {SDLK_KP_MINUS, VK_SUBTRACT},
    {SDLK_KP_PERIOD, VK_DECIMAL},
    {SDLK_KP_DIVIDE, VK_DIVIDE},
    {SDLK_SEMICOLON, VK_OEM_1},
    {SDLK_EQUALS, VK_OEM_PLUS},
    {SDLK_COMMA, VK_OEM_COMMA},
    {SDLK_MINUS, VK_OEM_MINUS},
    {SDLK_PERIOD, VK_OEM_PERIOD},
    {SDLK_SLASH, VK_OEM_2},
    {SDLK_BACKQUOTE, VK_OEM_3},
    {SDLK_LEFTBRACKET, VK_OEM_4},
    {SDLK_BACKSLASH, VK_OEM_5},
    {SDLK_RIGHTBRACKET, VK_OEM_6},
    {SDLK_QUOTE, VK_OEM_7},
};

// Keys whose press makes a character of its own on the system, not through typed text.
int CharacterOfKey(int virtualKey)
{
    switch (virtualKey)
    {
    case VK_RETURN:
        return '\r';
    case VK_BACK:
        return '\b';
    case VK_TAB:
        return '\t';
    case VK_ESCAPE:
        return 27;
    default:
        return 0;
    }
}

bool CtrlWithoutAlt(Uint16 modifiers)
{
    return (modifiers & KMOD_CTRL) && !(modifiers & KMOD_ALT);
}
} // namespace

int VirtualKeyOfSdlKey(SDL_Keycode key, SDL_Scancode scancode)
{
    if (key >= SDLK_a && key <= SDLK_z)
        return 'A' + (key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9)
        return '0' + (key - SDLK_0);
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return VK_F1 + (key - SDLK_F1);
    if (key >= SDLK_F13 && key <= SDLK_F24)
        return VK_F1 + 12 + (key - SDLK_F13);
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9)
        return VK_NUMPAD0 + 1 + (key - SDLK_KP_1);
    if (key == SDLK_KP_0)
        return VK_NUMPAD0;
    for (const KeyEntry& e : kKeys)
        if (e.key == key)
            return e.virtualKey;
    // A layout whose key gives a letter of its own (an accented one, say): the key's place on
    // the board names it, as the letter or digit printed there on a standard board.
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
        return 'A' + (scancode - SDL_SCANCODE_A);
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
        return '1' + (scancode - SDL_SCANCODE_1);
    if (scancode == SDL_SCANCODE_0)
        return '0';
    return 0;
}

bool TranslateSdlKey(SDL_Keycode key, SDL_Scancode scancode, Uint16 modifiers, bool down, KeyTranslation& out)
{
    out = KeyTranslation{};
    out.virtualKey = VirtualKeyOfSdlKey(key, scancode);
    if (out.virtualKey == 0)
        return false;
    // With Alt held (and for F10) the system reports system keys, which the menus take.
    bool system = (modifiers & KMOD_ALT) || out.virtualKey == VK_MENU || out.virtualKey == VK_F10;
    if (down)
        out.message = system ? WM_SYSKEYDOWN : WM_KEYDOWN;
    else
        out.message = system ? WM_SYSKEYUP : WM_KEYUP;
    if (!down || system)
        return true;
    out.character = CharacterOfKey(out.virtualKey);
    // Ctrl and a letter make the control character: Ctrl+C 3, Ctrl+X 24, Ctrl+V 22.
    if (CtrlWithoutAlt(modifiers) && out.virtualKey >= 'A' && out.virtualKey <= 'Z')
        out.character = out.virtualKey - 'A' + 1;
    return true;
}

bool IsTextTakenByKeys(Uint16 modifiers)
{
    return CtrlWithoutAlt(modifiers);
}

namespace
{
// Decodes one code point; answers the bytes it took (at least 1) and -1 in point for a malformed
// sequence (overlong, a surrogate, beyond U+10FFFF, or cut short).
size_t DecodeUtf8(const unsigned char* s, size_t left, long& point)
{
    unsigned char c = s[0];
    size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (length == 0)
    {
        point = -1;
        return 1;
    }
    if (length > left)
    {
        point = -1;
        return left;
    }
    long value = length == 1 ? c : c & (0x7F >> length);
    for (size_t i = 1; i < length; ++i)
    {
        if ((s[i] & 0xC0) != 0x80)
        {
            point = -1;
            return i;
        }
        value = (value << 6) | (s[i] & 0x3F);
    }
    static const long s_least[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (value < s_least[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        point = -1;
    else
        point = value;
    return length;
}
} // namespace

std::vector<int> CharactersOfText(const char* utf8)
{
    std::vector<int> characters;
    if (!utf8)
        return characters;
    const auto* s = reinterpret_cast<const unsigned char*>(utf8);
    size_t left = std::char_traits<char>::length(utf8);
    while (left > 0)
    {
        long point = 0;
        size_t used = DecodeUtf8(s, left, point);
        if (point >= 1 && point <= 255)
            characters.push_back(static_cast<int>(point));
        s += used;
        left -= used;
    }
    return characters;
}

std::string Utf8FromLatin1(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text)
    {
        if (c < 0x80)
            out.push_back(static_cast<char>(c));
        else
        {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

std::string Latin1FromUtf8(const std::string& text)
{
    std::string out;
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    size_t left = text.size();
    while (left > 0)
    {
        long point = 0;
        size_t used = DecodeUtf8(s, left, point);
        // A zero would end the program's text early: it is left out like a malformed byte.
        if (point >= 1 && point <= 255)
            out.push_back(static_cast<char>(point));
        else if (point > 255)
            out.push_back('?');
        s += used;
        left -= used;
    }
    return out;
}

bool TranslateSdlButton(Uint8 button, bool down, int clicks, UINT& message)
{
    int index;
    switch (button)
    {
    case SDL_BUTTON_LEFT:
        index = 0;
        break;
    case SDL_BUTTON_RIGHT:
        index = 1;
        break;
    case SDL_BUTTON_MIDDLE:
        index = 2;
        break;
    default:
        return false;
    }
    static const UINT s_down[3] = {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN};
    static const UINT s_up[3] = {WM_LBUTTONUP, WM_RBUTTONUP, WM_MBUTTONUP};
    static const UINT s_double[3] = {WM_LBUTTONDBLCLK, WM_RBUTTONDBLCLK, WM_MBUTTONDBLCLK};
    if (!down)
        message = s_up[index];
    else
        message = clicks >= 2 && clicks % 2 == 0 ? s_double[index] : s_down[index];
    return true;
}

int WheelDelta(Sint32 y, Uint32 direction)
{
    long long notches = direction == SDL_MOUSEWHEEL_FLIPPED ? -static_cast<long long>(y) : y;
    // A wheel report is a few notches; a wild one is held to what the message's word can carry.
    long long delta = notches * WHEEL_DELTA;
    if (delta > 32767)
        delta = 32767 / WHEEL_DELTA * WHEEL_DELTA;
    if (delta < -32768)
        delta = -(32768 / WHEEL_DELTA) * WHEEL_DELTA;
    return static_cast<int>(delta);
}
