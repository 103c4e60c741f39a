/*
 * Turns the messages of a window into calls of virtual handlers, and creates and destroys the
 * window behind the object. WindowProc records each message in m_current and picks a handler; a
 * base handler usually ends in Default(), which passes the recorded message to DefWindowProc.
 * m_hWnd ties the object to its window from WM_CREATE until WM_NCDESTROY. CFrameWnd looks at key
 * messages before that path and sends a matching accelerator back through it as WM_COMMAND.
 */
#include "Platform/Mfc/Wnd.h"

CWnd::~CWnd()
{
    // WindowProc clears m_hWnd on WM_NCDESTROY, so a window already gone is not destroyed twice.
    // Messages sent from here reach only CWnd's own handlers, because the derived parts of the
    // object no longer exist.
    if (m_hWnd && ::IsWindow(m_hWnd))
        ::DestroyWindow(m_hWnd);
}

CWnd* CWnd::FromHandle(HWND hwnd)
{
    // The cast gives null for a window whose procedure is not a CWnd, so callers must check the
    // result.
    return dynamic_cast<CWnd*>(GetWindowProc(hwnd));
}

bool CWnd::CreateEx(DWORD exStyle, const char* className, const char* title, DWORD style, int x, int y,
                    int width, int height, HWND parent, HMENU menu)
{
    CREATESTRUCT cs;
    cs.dwExStyle = exStyle;
    cs.lpszClass = className;
    cs.lpszName = title;
    cs.style = style;
    cs.x = x;
    cs.y = y;
    cs.cx = width;
    cs.cy = height;
    cs.hwndParent = parent;
    cs.hMenu = menu;
    if (!PreCreateWindow(cs))
        return false;
    // Read from cs only after PreCreateWindow, so an override's changes to position and size
    // count. RECT holds edges: x 10 with width 100 gives right 110.
    RECT rect{cs.x, cs.y, cs.x + cs.cx, cs.y + cs.cy};
    // WindowProc looks the handle up on WM_CREATE only while this is null; a stale handle would
    // stay in use.
    m_hWnd = nullptr;
    HWND hwnd = CreateHostWindow(this, cs.lpszName, rect, cs.style);
    if (!hwnd)
    {
        // WM_CREATE may have set the handle before creation failed.
        m_hWnd = nullptr;
        return false;
    }
    m_hWnd = hwnd;
    return true;
}

bool CWnd::DestroyWindow()
{
    if (!m_hWnd)
        return false;
    // m_hWnd is not cleared here: the WM_NCDESTROY handlers still need it, and WindowProc resets
    // it after them.
    return ::DestroyWindow(m_hWnd) != FALSE;
}

void CWnd::MoveWindow(const RECT& rect, bool repaint)
{
    ::MoveWindow(m_hWnd, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, repaint);
}

LRESULT CWnd::Default()
{
    // Uses the recorded message, so a handler that changes its own arguments does not alter what
    // the default processing sees.
    return DefWindowProc(m_current.message, m_current.wParam, m_current.lParam);
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::DefWindowProc(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The window's handle is needed by the handlers from the very first message.
    if (!m_hWnd && message == WM_CREATE)
        m_hWnd = FindWindowByProc(this);
    // A handler can cause another message before it returns, such as WM_MOVE from a MoveWindow
    // call inside OnSize. Saving the outer message lets a later Default() in OnSize still process
    // WM_SIZE.
    Current saved = m_current;
    m_current = Current{message, wParam, lParam};
    LRESULT result = 0;
    // The words are taken as signed, so 0xFFFF is -1, as happens left of or above the origin.
    // WM_SIZE carries its width and height in the same two words.
    CPoint point(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    switch (message)
    {
    case WM_CREATE:
    {
        CREATESTRUCT cs;
        result = OnCreate(&cs);
        break;
    }
    case WM_DESTROY:
        OnDestroy();
        break;
    case WM_NCDESTROY:
        OnNcDestroy();
        break;
    case WM_CLOSE:
        OnClose();
        break;
    case WM_MOVE:
        OnMove(point.x, point.y);
        break;
    case WM_SIZE:
        OnSize(static_cast<UINT>(wParam), point.x, point.y);
        break;
    case WM_ACTIVATEAPP:
        OnActivateApp(wParam != 0, static_cast<DWORD>(lParam));
        break;
    case WM_PAINT:
        OnPaint();
        break;
    case WM_ERASEBKGND:
        result = OnEraseBkgnd() ? 1 : 0;
        break;
    case WM_NCPAINT:
        OnNcPaint();
        break;
    case WM_TIMER:
        OnTimer(wParam);
        break;
    case WM_ENTERMENULOOP:
        OnEnterMenuLoop(wParam != 0);
        break;
    case WM_EXITMENULOOP:
        OnExitMenuLoop(wParam != 0);
        break;
    case WM_ENTERSIZEMOVE:
        OnEnterSizeMove();
        break;
    case WM_EXITSIZEMOVE:
        OnExitSizeMove();
        break;
    case WM_DISPLAYCHANGE:
        result = OnDisplayChange(wParam, lParam);
        break;
    case WM_COMMAND:
        // Default() runs here when the command is not handled, which is why the base OnCommand
        // returns false without calling it.
        result = OnCommand(wParam, lParam) ? 0 : Default();
        break;
    case WM_SETCURSOR:
        result = OnSetCursor(FromHandle(reinterpret_cast<HWND>(wParam)), LOWORD(static_cast<uintptr_t>(lParam)),
                             HIWORD(static_cast<uintptr_t>(lParam)))
                     ? 1
                     : 0;
        break;
    case WM_NCHITTEST:
        // Hit-test and non-client mouse messages carry screen coordinates, while the client mouse
        // messages below carry client ones.
        result = OnNcHitTest(point);
        break;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK:
        OnMouseMessage(message, static_cast<UINT>(wParam), point);
        break;
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
    case WM_SYSCHAR:
        // An lParam of 0x40000001 gives repeat 1 and flags 0x4000, the bit for a key that was
        // already down.
        OnKeyMessage(message, static_cast<UINT>(wParam), LOWORD(static_cast<uintptr_t>(lParam)),
                     HIWORD(static_cast<uintptr_t>(lParam)));
        break;
    case WM_NCMOUSEMOVE:
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONUP:
    case WM_NCLBUTTONDBLCLK:
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONUP:
    case WM_NCRBUTTONDBLCLK:
        OnNcMouseMessage(message, static_cast<UINT>(wParam), point);
        break;
    default:
        // The handler's result stands only if it returns true; otherwise the default processing
        // overwrites it.
        if (!OnOtherMessage(message, wParam, lParam, result))
            result = Default();
        break;
    }
    m_current = saved;
    if (message == WM_NCDESTROY)
    {
        // Cleared before PostNcDestroy, so an override that deletes the object there does not make
        // the destructor destroy the window again. After that call no member may be touched.
        m_hWnd = nullptr;
        PostNcDestroy();
    }
    return result;
}

int CWnd::OnCreate(CREATESTRUCT* cs)
{
    return static_cast<int>(Default());
}

void CWnd::OnDestroy()
{
    Default();
}

void CWnd::OnNcDestroy()
{
    Default();
}

void CWnd::OnClose()
{
    Default();
}

void CWnd::OnMove(int x, int y)
{
    Default();
}

void CWnd::OnSize(UINT type, int cx, int cy)
{
    Default();
}

void CWnd::OnActivateApp(bool active, DWORD threadId)
{
    Default();
}

void CWnd::OnPaint()
{
    Default();
}

bool CWnd::OnEraseBkgnd()
{
    return Default() != 0;
}

void CWnd::OnNcPaint()
{
    Default();
}

void CWnd::OnTimer(uintptr_t id)
{
    Default();
}

void CWnd::OnEnterMenuLoop(bool isTrackPopup)
{
    Default();
}

void CWnd::OnExitMenuLoop(bool isTrackPopup)
{
    Default();
}

void CWnd::OnEnterSizeMove()
{
    Default();
}

void CWnd::OnExitSizeMove()
{
    Default();
}

LRESULT CWnd::OnDisplayChange(WPARAM wParam, LPARAM lParam)
{
    return Default();
}

bool CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    return false;
}

bool CWnd::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message)
{
    return Default() != 0;
}

LRESULT CWnd::OnNcHitTest(CPoint point)
{
    return Default();
}

void CWnd::OnMouseMessage(UINT message, UINT flags, CPoint point)
{
    Default();
}

void CWnd::OnKeyMessage(UINT message, UINT keyCode, UINT repeat, UINT flags)
{
    Default();
}

void CWnd::OnNcMouseMessage(UINT message, UINT hitTest, CPoint point)
{
    Default();
}

bool CFrameWnd::LoadAccelTable(const std::vector<ACCEL>& table)
{
    // Replaces the whole table, so an empty one removes the old accelerators and returns false.
    m_accelerators = table;
    return !table.empty();
}

bool CFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    return CWnd::PreCreateWindow(cs);
}

int CFrameWnd::FindAcceleratorCommand(UINT keyMessage, WPARAM keyCode) const
{
    if (keyMessage != WM_KEYDOWN && keyMessage != WM_SYSKEYDOWN)
        return 0;
    BYTE mods = 0;
    if (GetKeyState(VK_SHIFT) & 0x8000)
        mods |= ACCEL::FSHIFT;
    if (GetKeyState(VK_CONTROL) & 0x8000)
        mods |= ACCEL::FCONTROL;
    if (keyMessage == WM_SYSKEYDOWN || (GetKeyState(VK_MENU) & 0x8000))
        mods |= ACCEL::FALT;
    for (const ACCEL& a : m_accelerators)
    {
        // FVIRTKEY is masked off and the modifiers must match exactly: fVirt 0x09 becomes 0x08,
        // which fits Ctrl alone but not Ctrl+Shift (0x0C). The first matching entry wins.
        BYTE wanted = a.fVirt & (ACCEL::FSHIFT | ACCEL::FCONTROL | ACCEL::FALT);
        if (a.key == keyCode && wanted == mods)
            return a.cmd;
    }
    return 0;
}

bool CFrameWnd::PreTranslateMessage(MSG* msg)
{
    if (!msg)
        return false;
    const int command = FindAcceleratorCommand(msg->message, msg->wParam);
    if (command == 0)
        return false;
    // Sent, not posted, so the command has been handled before true reports the key as used.
    SendMessage(WM_COMMAND, static_cast<WPARAM>(command), 0);
    return true;
}
