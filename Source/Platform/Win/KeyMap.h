#pragma once
// How the window backend's keyboard and mouse events become the window messages the program
// expects: the virtual keys, the characters a key press makes (Return, Backspace, Tab, Escape and
// the Ctrl letters the edit fields use for copy, cut and paste), typed text, buttons with double
// clicks, and the wheel. Kept apart from the backend so the mapping can be tested by itself.

#include "Platform/Win/WinTypes.h"

#include <SDL2/SDL_events.h>

#include <string>
#include <vector>

// The virtual key of an SDL key (layout-aware keycode first, the key's place for the rest); 0 when
// the program has no key for it.
int VirtualKeyOfSdlKey(SDL_Keycode key, SDL_Scancode scancode);

// What one key press or release gives.
struct KeyTranslation
{
    UINT message = 0; // WM_KEYDOWN, WM_KEYUP, or WM_SYSKEYDOWN / WM_SYSKEYUP with Alt or for F10
    int virtualKey = 0;
    int character = 0; // the character the press makes itself (0: none, or it comes as text)
};

// False when the key means nothing to the program.
bool TranslateSdlKey(SDL_Keycode key, SDL_Scancode scancode, Uint16 modifiers, bool down,
                     KeyTranslation& out);

// Whether typed text is left out because the key press made its character already (Ctrl held
// without Alt, as Ctrl+C makes character 3).
bool IsTextTakenByKeys(Uint16 modifiers);

// The characters of typed text (UTF-8) that the program takes: code points 1 to 255, as the
// program's single-byte texts hold them. Others are left out, and so are malformed bytes.
std::vector<int> CharactersOfText(const char* utf8);

// The clipboard's text between the desktop (UTF-8) and the program (one byte a character, Latin-1).
// Characters the program cannot hold become '?'; malformed bytes are left out.
std::string Utf8FromLatin1(const std::string& text);
std::string Latin1FromUtf8(const std::string& text);

// The window message of a button press or release; clicks is SDL's count of quick presses in one
// place (even counts are double clicks, as the system counts them). False for buttons the
// program has no message for.
bool TranslateSdlButton(Uint8 button, bool down, int clicks, UINT& message);

// The wheel's turn in the units of WM_MOUSEWHEEL (WHEEL_DELTA a notch, positive away from the player).
int WheelDelta(Sint32 y, Uint32 direction);
