/*
 * Supplies the handles, structures, message numbers and flags of the Win32 window interface from
 * standard headers alone. Window and object handles are pointers to structs that are only declared
 * here, so callers can pass and compare them but not look inside. A message travels as an MSG
 * whose wParam and lParam carry packed values: MAKELPARAM packs two 16-bit halves, and
 * GET_X_LPARAM and GET_Y_LPARAM unpack them with their sign. The constants are unscoped enums, so
 * they convert to integer parameters without a cast.
 */
#pragma once
// The basic types and constants of the window system that the program is written against.
// Pointer-carrying parameters are pointer-sized, as on any 64-bit build.

#include <cstdint>
#include <cstddef>

typedef int BOOL;
typedef unsigned char BYTE;
typedef unsigned short WORD;
typedef uint32_t DWORD;
typedef uint32_t UINT;
typedef int32_t LONG;
// Must be able to hold a pointer: DispatchMessage passes a window handle through it with
// WM_SETCURSOR.
typedef uintptr_t WPARAM;
typedef intptr_t LPARAM;
typedef intptr_t LRESULT;
typedef long long LONGLONG;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

// Window.cpp defines this struct. A separate struct for each handle type lets the compiler reject
// an HWND where an HKEY is wanted, which void* would not.
struct HWND__;
typedef HWND__* HWND;
struct HINSTANCE__;
typedef HINSTANCE__* HINSTANCE;
struct HandleObject;
typedef HandleObject* HANDLE;
struct HKEY__;
typedef HKEY__* HKEY;
typedef void* HACCEL;
typedef void* HICON;
typedef void* HMENU;

struct POINT
{
    LONG x;
    LONG y;
};

struct SIZE
{
    LONG cx;
    LONG cy;
};

struct RECT
{
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};

struct MSG
{
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
};

inline WORD LOWORD(uintptr_t v)
{
    return static_cast<WORD>(v & 0xFFFF);
}
inline WORD HIWORD(uintptr_t v)
{
    return static_cast<WORD>((v >> 16) & 0xFFFF);
}
// Masking each half keeps a negative low value from spilling its sign bits into the high half:
// (-5, 10) gives 0x000AFFFB. The cast through uint32_t keeps the upper half of a 64-bit LPARAM
// zero.
inline LPARAM MAKELPARAM(int lo, int hi)
{
    return static_cast<LPARAM>(static_cast<uint32_t>((lo & 0xFFFF) | ((hi & 0xFFFF) << 16)));
}
// The cast to short brings the sign back, so 0xFFFB reads as -5. Coordinates survive packing only
// from -32768 to 32767; 40000 would come back as -25536.
inline int GET_X_LPARAM(LPARAM l)
{
    return static_cast<short>(LOWORD(static_cast<uintptr_t>(l)));
}
inline int GET_Y_LPARAM(LPARAM l)
{
    return static_cast<short>(HIWORD(static_cast<uintptr_t>(l)));
}

// Window messages.
enum : UINT
{
    WM_NULL = 0x0000,
    WM_CREATE = 0x0001,
    WM_DESTROY = 0x0002,
    WM_MOVE = 0x0003,
    WM_SIZE = 0x0005,
    WM_ACTIVATE = 0x0006,
    WM_SETFOCUS = 0x0007,
    WM_ENABLE = 0x000A,
    WM_PAINT = 0x000F,
    WM_CLOSE = 0x0010,
    WM_QUIT = 0x0012,
    WM_ERASEBKGND = 0x0014,
    WM_ACTIVATEAPP = 0x001C,
    WM_SETCURSOR = 0x0020,
    WM_GETMINMAXINFO = 0x0024,
    WM_WINDOWPOSCHANGING = 0x0046,
    WM_DISPLAYCHANGE = 0x007E,
    WM_NCDESTROY = 0x0082,
    WM_NCHITTEST = 0x0084,
    WM_NCPAINT = 0x0085,
    WM_NCMOUSEMOVE = 0x00A0,
    WM_NCLBUTTONDOWN = 0x00A1,
    WM_NCLBUTTONUP = 0x00A2,
    WM_NCLBUTTONDBLCLK = 0x00A3,
    WM_NCRBUTTONDOWN = 0x00A4,
    WM_NCRBUTTONUP = 0x00A5,
    WM_NCRBUTTONDBLCLK = 0x00A6,
    // The FIRST and LAST names repeat the value of a real message so that a pair can serve as an
    // inclusive filter for PeekMessage and GetMessage.
    WM_KEYFIRST = 0x0100,
    WM_KEYDOWN = 0x0100,
    WM_KEYUP = 0x0101,
    WM_CHAR = 0x0102,
    WM_DEADCHAR = 0x0103,
    WM_SYSKEYDOWN = 0x0104,
    WM_SYSKEYUP = 0x0105,
    WM_SYSCHAR = 0x0106,
    WM_SYSDEADCHAR = 0x0107,
    WM_KEYLAST = 0x0108,
    WM_COMMAND = 0x0111,
    WM_TIMER = 0x0113,
    WM_ENTERMENULOOP = 0x0211,
    WM_EXITMENULOOP = 0x0212,
    WM_ENTERSIZEMOVE = 0x0231,
    WM_EXITSIZEMOVE = 0x0232,
    WM_MOUSEFIRST = 0x0200,
    WM_MOUSEMOVE = 0x0200,
    WM_LBUTTONDOWN = 0x0201,
    WM_LBUTTONUP = 0x0202,
    WM_LBUTTONDBLCLK = 0x0203,
    WM_RBUTTONDOWN = 0x0204,
    WM_RBUTTONUP = 0x0205,
    WM_RBUTTONDBLCLK = 0x0206,
    WM_MBUTTONDOWN = 0x0207,
    WM_MBUTTONUP = 0x0208,
    WM_MBUTTONDBLCLK = 0x0209,
    // The range stops before WM_MOUSEWHEEL (0x020A), so a WM_MOUSEFIRST to WM_MOUSELAST filter
    // does not pick up the wheel.
    WM_MOUSELAST = 0x0209,
    // The wheel: wParam's high word is the turn (WHEEL_DELTA a notch, positive away from the
    // player), its low word the button and key flags; lParam is the pointer's screen point.
    WM_MOUSEWHEEL = 0x020A,
    WM_USER = 0x0400,
};

// Mouse message button and modifier flags.
enum : UINT
{
    MK_LBUTTON = 0x0001,
    MK_RBUTTON = 0x0002,
    MK_SHIFT = 0x0004,
    MK_CONTROL = 0x0008,
    MK_MBUTTON = 0x0010,
};

// Virtual-key codes the program uses.
enum : int
{
    // The mouse buttons have codes below 8, which is how SetKey tells the presses it must number
    // and time from ordinary keys.
    VK_LBUTTON = 0x01,
    VK_RBUTTON = 0x02,
    VK_MBUTTON = 0x04,
    VK_BACK = 0x08,
    VK_TAB = 0x09,
    VK_RETURN = 0x0D,
    VK_SHIFT = 0x10,
    VK_CONTROL = 0x11,
    VK_MENU = 0x12,
    VK_ESCAPE = 0x1B,
    VK_SPACE = 0x20,
    VK_PRIOR = 0x21,
    VK_NEXT = 0x22,
    VK_END = 0x23,
    VK_HOME = 0x24,
    VK_LEFT = 0x25,
    VK_UP = 0x26,
    VK_RIGHT = 0x27,
    VK_DOWN = 0x28,
    VK_INSERT = 0x2D,
    VK_DELETE = 0x2E,
    VK_F1 = 0x70,
    VK_F2 = 0x71,
    VK_F3 = 0x72,
    VK_F4 = 0x73,
    VK_F5 = 0x74,
    VK_F10 = 0x79,
    VK_F11 = 0x7A,
    VK_F12 = 0x7B,
};

// The rest of the keyboard, as a window backend reports it.
enum : int
{
    // An amount of turn, not a key code. Two notches towards the player are -240, held in the high
    // word as 0xFF10, so the word must be read as a signed short.
    WHEEL_DELTA = 120,
    VK_PAUSE = 0x13,
    VK_CAPITAL = 0x14,
    VK_SNAPSHOT = 0x2C,
    VK_NUMPAD0 = 0x60,
    VK_MULTIPLY = 0x6A,
    VK_ADD = 0x6B,
    VK_SUBTRACT = 0x6D,
    VK_DECIMAL = 0x6E,
    VK_DIVIDE = 0x6F,
    VK_NUMLOCK = 0x90,
    VK_SCROLL = 0x91,
    VK_OEM_1 = 0xBA,      // ;:
    VK_OEM_PLUS = 0xBB,   // =+
    VK_OEM_COMMA = 0xBC,  // ,<
    VK_OEM_MINUS = 0xBD,  // -_
    VK_OEM_PERIOD = 0xBE, // .>
    VK_OEM_2 = 0xBF,      // /?
    VK_OEM_3 = 0xC0,      // `~
    VK_OEM_4 = 0xDB,      // [{
    VK_OEM_5 = 0xDC,      // \|
    VK_OEM_6 = 0xDD,      // ]}
    VK_OEM_7 = 0xDE,      // '"
};

// Message box types and answers.
enum : UINT
{
    MB_OK = 0x0000,
    MB_OKCANCEL = 0x0001,
    MB_ABORTRETRYIGNORE = 0x0002,
    MB_YESNOCANCEL = 0x0003,
    MB_YESNO = 0x0004,
    MB_RETRYCANCEL = 0x0005,
    // Separates the button set from the icon bits: 0x0044 & MB_TYPEMASK is 4, which is MB_YESNO.
    MB_TYPEMASK = 0x000F,
    MB_ICONINFORMATION = 0x0040,
};
enum : int
{
    IDOK = 1,
    IDCANCEL = 2,
    IDABORT = 3,
    IDRETRY = 4,
    IDIGNORE = 5,
    IDYES = 6,
    IDNO = 7,
};

// ShowWindow commands.
enum : int
{
    SW_HIDE = 0,
    SW_SHOWNORMAL = 1,
    SW_SHOWMINIMIZED = 2,
    SW_SHOWMAXIMIZED = 3,
    SW_SHOW = 5,
};

// WM_SIZE types.
enum : UINT
{
    // Sent as the wParam of WM_SIZE, with the width and height packed in lParam.
    SIZE_RESTORED = 0,
    SIZE_MINIMIZED = 1,
    SIZE_MAXIMIZED = 2,
};

// Window styles.
enum : DWORD
{
    // This is bit 31, so the enum needs an unsigned underlying type to hold it as a positive
    // value.
    WS_POPUP = 0x80000000u,
    WS_VISIBLE = 0x10000000u,
};

// Hit-test codes.
enum : int
{
    HTCLIENT = 1,
    HTCAPTION = 2,
    HTSYSMENU = 3,
    HTMENU = 5,
};

// System metrics.
enum : int
{
    SM_CXSCREEN = 0,
    SM_CYSCREEN = 1,
    SM_CYCAPTION = 4,
    SM_CXFRAME = 32,
    SM_CYFRAME = 33,
    SM_CYMENU = 15,
    SM_SWAPBUTTON = 23,
    SM_CYMENUSIZE = 55,
};
