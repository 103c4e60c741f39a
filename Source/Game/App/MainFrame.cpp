/*
 * Connects the main window to the shell tree: mouse and key messages become ShellEvents, which go
 * to the shell holding the capture if there is one and otherwise to the top shell. The top shell
 * must be set before CreateMainWindow, since OnCreate fails without it. One timer drives the
 * shells' timers and the hover tip, a second one the menu bar that slides into view at the top
 * edge. The window options live in m_desk, and the command handlers toggle, save and apply them.
 * Leaving goes through OnAppExit, which may ask the player and then posts the exit command to the
 * top shell.
 */
#include "Game/App/MainFrame.h"

#include "Game/App/GolfApp.h"
#include "EngineTypes/GameSettings.h"
#include "EngineTypes/RenderSettings.h"
#include "Game/App/AppShell.h"
#include "Game/App/SessionShell.h"
#include "Game/Round/GameLevelShell.h"
#include "Game/Framework/ToolBar.h"
#include "Game/Framework/ToolTipShell.h"
#include "Engine/EngineCalls.h"
#include "Platform/Language/Accelerators.h"
#include "Platform/Animator/Animator.h"
#include "Platform/Animator/FontManager.h"
#include "Engine/Commands.h"
#include "Engine/GolfKernel.h"
#include "Engine/SystemCommand.h"
#include "Platform/Image/Image.h"
#include "Platform/Language/Language.h"
#include "Platform/Utils/Random.h"
#include "Platform/Win/Clock.h"

#include <cmath>
#include <cstring>
#include <string>

namespace
{
const char kAcceleratorsFile[] = "Text/Accelerators.txt";
const int kHideMenuQuestion = 24505;
const int kCaption = 24000;

// The hidden codes, stored newest letter first.
struct HiddenCode
{
    const char* stored;
};
// The index here is the case number in RunHiddenCode, and TestHiddenCodes loops over exactly three
// entries, so order and count must change together with both. OnKeyMessage looks for a code only
// after a Y key, so every code must have Y as its newest letter, the first one stored.
const HiddenCode kHiddenCodes[] = {{"YQY"}, {"YJY"}, {"YZY"}};
} // namespace

// Writes the options and the window rectangle as one record, so saving after a single toggle
// stores all the others too. The rectangle is written even when position saving is off; the flag
// beside it records that.
bool DeskPos::SaveOptions()
{
    DeskRecord record{};
    RECT rect = GetRect();
    record.left = rect.left;
    record.top = rect.top;
    record.right = rect.right;
    record.bottom = rect.bottom;
    record.savePosition = AllowSave() ? 1 : 0;
    record.viewsOnTop = m_viewsOnTop;
    record.hideMenu = HideMenu() ? 1 : 0;
    record.toolBarAutoHide = m_toolBarAutoHide;
    record.trancer = m_trancer;
    record.toolTips = m_toolTips;
    return SaveToRegistry(&record, sizeof(record));
}

// Returns false when no record could be read, after setting the defaults. The rectangle is input
// only: it is used when there is no record, or in place of the stored one when keepGiven is set.
// With a null pointer and no record, the current rectangle stays as it is.
bool DeskPos::LoadOptions(RECT* rect, bool keepGiven)
{
    DeskRecord record{};
    if (!LoadFromRegistry(&record, sizeof(record)))
    {
        SetAllowSave(true);
        m_toolBarAutoHide = 1;
        m_viewsOnTop = 1;
        m_trancer = 0;
        m_toolTips = 1;
        SetHideMenu(false);
        if (rect)
            SetRect(*rect);
        return false;
    }
    SetAllowSave(record.savePosition != 0);
    // Stored flags are brought back to 0 or 1, so a record holding 5 loads as 1.
    m_viewsOnTop = record.viewsOnTop ? 1 : 0;
    SetHideMenu(record.hideMenu != 0);
    m_toolBarAutoHide = record.toolBarAutoHide ? 1 : 0;
    m_trancer = record.trancer ? 1 : 0;
    m_toolTips = record.toolTips ? 1 : 0;
    if (keepGiven && rect)
        SetRect(*rect);
    else
        SetRect(RECT{record.left, record.top, record.right, record.bottom});
    return true;
}

CMainFrame::CMainFrame() = default;

// Covers a frame deleted while its window still exists; the IsWindow check skips a handle whose
// window has already gone.
CMainFrame::~CMainFrame()
{
    if (m_hWnd && ::IsWindow(m_hWnd))
        DestroyWindow();
}

// Pushes the frame, caption and menu beyond the screen edges. With a frame of 4, a caption of 19
// and a menu of 19 on an 800 by 600 screen, the result is left -6, top -44, right 806, bottom 606.
void CMainFrame::GetFullScreenRect(RECT* rect)
{
    int fw = GetSystemMetrics(SM_CXFRAME);
    int fh = GetSystemMetrics(SM_CYFRAME);
    rect->left = -(fw + 2);
    rect->top = -(fh + GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYMENUSIZE) + 2);
    rect->right = GetSystemMetrics(SM_CXSCREEN) + fw + 2;
    rect->bottom = GetSystemMetrics(SM_CYSCREEN) + fh + 2;
}

// Unlike GetFullScreenRect, this leaves out the caption and menu heights, so only the frame lies
// above the screen: with a frame of 4 the top is -5.
void CMainFrame::GetBorderRect(RECT* rect)
{
    int fw = GetSystemMetrics(SM_CXFRAME);
    int fh = GetSystemMetrics(SM_CYFRAME);
    rect->left = -(fw + 1);
    rect->top = -(fh + 1);
    rect->right = GetSystemMetrics(SM_CXSCREEN) + fw + 2;
    rect->bottom = GetSystemMetrics(SM_CYSCREEN) + fh + 2;
}

bool CMainFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    RECT full;
    GetFullScreenRect(&full);
    // The width and height take the right and bottom edges as they stand.
    cs.x = full.left;
    cs.y = full.top;
    cs.cx = full.right;
    cs.cy = full.bottom;
    bool ok = CFrameWnd::PreCreateWindow(cs);
    // Cleared after the base class has run, so that extended style bits it may have set do not
    // reach the window.
    cs.dwExStyle = 0;
    return ok;
}

// The resource id names both the title text and the accelerator table. The title is the text's
// first line plus the suffix: "Golf\nMore" gives "Golf Zide", and a missing text leaves the suffix
// alone. False means that the window could not be created.
bool CMainFrame::CreateMainWindow(HINSTANCE instance, int resourceId)
{
    CString text;
    CString title;
    if (GetString(resourceId, text))
    {
        if (text.GetLength() > 100)
            text = text.Left(100);
        int newline = text.Find('\n');
        title = newline >= 0 ? text.Left(newline) : text;
    }
    title += " Zide";
    if (!CreateEx(0, "ParvellaFrame", title, WS_POPUP | WS_VISIBLE, 0, 0, 0, 0, nullptr, nullptr))
        return false;
    LoadAccelTable(LoadAcceleratorTable(resourceId));
    SetIcon(reinterpret_cast<HICON>(static_cast<intptr_t>(100)), true);
    // Needs the window to exist, so it follows CreateEx. OnTimer shows hover tips on this timer's
    // ticks.
    SetTimer(TIMER_SHELLS, kShellTimerInterval);
    return true;
}

// Returning -1 makes the window's creation fail. The desk options get fixed starting values here,
// and they take effect only through the calls below that hand them to the engine and the tool bar.
int CMainFrame::OnCreate(CREATESTRUCT* cs)
{
    if (CFrameWnd::OnCreate(cs) == -1 || !m_topShell)
        return -1;
    m_desk.m_trancer = 0;
    m_desk.SetHideMenu(true);
    m_desk.m_viewsOnTop = 0;
    m_desk.SetAllowSave(false);
    m_desk.m_toolTips = 1;
    m_desk.m_toolBarAutoHide = 1;

    SetMBWindow(m_hWnd);
    CSystemCommand system;
    system.SetTrancerOn(m_desk.m_trancer != 0);
    system.ViewsOnTop(m_desk.m_viewsOnTop != 0);
    ApplyToolBarPinned();

    ActivateWindow();
    system.GetRenderSettings()->LoadFromRegistry();

    // A starting size only: OnMove and OnSize later keep the top shell in step with the window.
    POINT origin{0, 0};
    SIZE size{800, 600};
    m_topShell->Move(&origin, &size);
    m_topShell->SetResult(-1);

    // Zeroed so that neither a hidden code nor a typed number can be read from keys nobody
    // pressed.
    std::memset(m_typedKeys, 0, sizeof(m_typedKeys));
    EnableWindow(true);
    return 0;
}

// Pinned is the opposite of auto-hide. The tool bar does not follow m_desk by itself, so this has
// to be called after each change of the option.
void CMainFrame::ApplyToolBarPinned()
{
    GolfToolBar::SetPinned(m_desk.m_toolBarAutoHide == 0);
}

// The top shell is deactivated while the display still exists. The display's lock is then taken
// for its release and stays held until the base class has finished.
void CMainFrame::OnDestroy()
{
    if (m_topShell)
        m_topShell->Deactivate();
    CSingleLock lock(m_display.GetLock(), true);
    m_display.Release();
    CFrameWnd::OnDestroy();
}

void CMainFrame::ShutDown()
{
    if (m_hWnd && ::IsWindow(m_hWnd))
        ::PostMessage(m_hWnd, WM_QUIT, 0, 0);
    // CGolfApp::ExitInstance deletes the top shell before it calls ShutDown, and destroys the
    // window afterwards. Were the pointer kept, OnDestroy would deactivate a deleted object.
    m_topShell = nullptr;
    WinHelp(0, 2 /* HELP_QUIT */);
    FontManager::ClearResources();
}

// Acts only on a real change of state, so repeated calls with the same value do not nest.
void CMainFrame::SetModalState(bool modal)
{
    if (modal && !InModalState())
        BeginModalState();
    else if (!modal && InModalState())
        EndModalState();
    else
        return;
    // The frame stays enabled in both states, because it is the window that receives the input and
    // passes it on to the shells.
    EnableWindow(true);
}

void CMainFrame::ActivateWindow()
{
    SetActiveWindow();
}

void CMainFrame::OnMove(int x, int y)
{
    Default();
    {
        // The lock covers only the check and is released before the shells move. Moves made while
        // the menu bar is revealed come from sliding the window; taking them would store a shifted
        // desk position and drag the top shell along.
        CSingleLock lock(m_display.GetLock(), true);
        if (m_menuRevealed || m_display.IsFullScreen())
            return;
    }
    if (m_topShell)
    {
        RECT window;
        GetWindowRect(&window);
        m_desk.SetWindowRect(window);
        RECT* r = m_topShell->GetRect();
        // The position follows the client area while the size stays; OnSize does the reverse.
        POINT position{x, y};
        SIZE size{r->right - r->left, r->bottom - r->top};
        m_topShell->Move(&position, &size);
    }
}

void CMainFrame::OnSize(UINT type, int cx, int cy)
{
    Default();
    {
        CSingleLock lock(m_display.GetLock(), true);
        if (m_display.IsFullScreen())
            return;
    }
    RECT window;
    GetWindowRect(&window);
    m_desk.SetWindowRect(window);
    // A minimised window reports a client area of 0 by 0, so the shells keep their last size.
    if (m_topShell && type != SIZE_MINIMIZED)
    {
        RECT* r = m_topShell->GetRect();
        POINT position{r->left, r->top};
        SIZE size{cx, cy};
        m_topShell->Move(&position, &size);
    }
}

void CMainFrame::OnActivateApp(bool active, DWORD threadId)
{
    Default();
    if (active)
        Invalidate(false);
}

// Animations stand still while a menu is open; OnExitMenuLoop sets them going again.
void CMainFrame::OnEnterMenuLoop(bool isTrackPopup)
{
    if (m_topShell)
        m_topShell->PauseAnimations(true);
}

void CMainFrame::OnExitMenuLoop(bool isTrackPopup)
{
    if (m_topShell)
        m_topShell->PauseAnimations(false);
}

// Modal here means that some shell holds the capture. It is separate from InModalState, which
// SetModalState works with.
bool CMainFrame::InModal() const
{
    return CShell::GetCaptureShell() != nullptr;
}

// Returns the buttons as MK_ flags: 1 left, 2 right, 16 middle. GetAsyncKeyState reports the
// physical buttons, so with swapped buttons a press of the physical left one gives 2. The swap
// setting is read once, at the first call.
UINT CMainFrame::ButtonState()
{
    static const bool s_swapped = GetSystemMetrics(SM_SWAPBUTTON) != 0;
    bool left = (GetAsyncKeyState(VK_LBUTTON) & 0x8000) != 0;
    bool right = (GetAsyncKeyState(VK_RBUTTON) & 0x8000) != 0;
    if (s_swapped)
        std::swap(left, right);
    UINT flags = 0;
    if (left)
        flags |= 1;
    if (right)
        flags |= 2;
    if (GetAsyncKeyState(VK_MBUTTON) & 0x8000)
        flags |= 16;
    return flags;
}

// The menu bar slides only when it is hidden, by the option or because the screen is lower than
// kSmallScreenHeight, and the top shell does not lock it.
bool CMainFrame::MenuGate() const
{
    bool hideOrSmall = m_desk.HideMenu() || GetSystemMetrics(SM_CYSCREEN) < kSmallScreenHeight;
    return hideOrSmall && m_topShell && !m_topShell->IsMenuBarLocked();
}

// True means that this call started the wait. While the timer is armed further moves do not
// restart it, so the delay counts from the first move into the top edge.
bool CMainFrame::ArmMenuTimer(int cursorY, UINT buttons)
{
    if (!MenuGate() || m_slideTimerArmed || cursorY >= kMenuEdge || InModal() ||
        (buttons & (MK_LBUTTON | MK_RBUTTON)))
        return false;
    m_slideTimerArmed = true;
    SetTimer(TIMER_MENU, kMenuTimerDelay);
    return true;
}

void CMainFrame::OnTimer(uintptr_t id)
{
    if (!m_topShell)
    {
        // Without a top shell there is nothing to drive, so whichever timer fires stops itself.
        KillTimer(id);
        m_slideTimerArmed = false;
        return;
    }
    if (id == TIMER_SHELLS)
    {
        DWORD now = GetTickCount();
        CShell::ProcessTimers(now);
        if (m_desk.m_toolTips)
            ShowHoverTip(now);
    }
    else if (id == TIMER_MENU)
    {
        // Everything is checked again, because the cursor, the buttons or the capture may have
        // changed during the delay.
        POINT cursor;
        GetCursorPos(&cursor);
        if (MenuGate() && !m_menuRevealed && !InModal() && cursor.y < kMenuEdge && (ButtonState() & 3) == 0)
            RevealMenuBar();
        // The wait is for one shot. The flag is cleared whether or not the bar was revealed, or
        // ArmMenuTimer would never start another.
        KillTimer(TIMER_MENU);
        m_slideTimerArmed = false;
    }
}

bool CMainFrame::RevealMenuBar()
{
    if (m_menuRevealed)
        return false;
    CAnimationCommand().Pause();
    // Set before the slide, so that OnMove ignores the moves the slide makes. HideMenuBar clears
    // it only after its own slide, for the same reason.
    m_menuRevealed = true;
    SlideWindow(1);
    return true;
}

bool CMainFrame::HideMenuBar()
{
    if (!m_menuRevealed)
        return false;
    SlideWindow(-1);
    m_menuRevealed = false;
    OnMenuHidden();
    CAnimationCommand().Play();
    return true;
}

// Moves the window down (1) or up (-1) in ten steps of a tenth of the caption height, rounded. A
// caption of 19 gives 1.9, so 2 pixels a step and 20 in all; both directions round alike, so
// hiding undoes revealing. Each step is stretched to about 25 ms, so the call blocks for at least
// a quarter of a second.
void CMainFrame::SlideWindow(int direction)
{
    float step = GetSystemMetrics(SM_CYCAPTION) / 10.0f;
    int move = direction * static_cast<int>(std::floor(step + 0.5f));
    for (int i = 0; i < 10; ++i)
    {
        DWORD start = GetTickCount();
        RECT rect;
        GetWindowRect(&rect);
        rect.top += move;
        rect.bottom += move;
        MoveWindow(rect, true);
        DWORD took = GetTickCount() - start;
        if (took < 25)
            Sleep(25 - took);
    }
}

void CMainFrame::UpdateHover()
{
    if (!m_topShell)
        return;
    POINT cursor;
    GetCursorPos(&cursor);
    // Only a real change of position restarts the delay. A click without movement hides the tip
    // below but does not bring it back.
    if ((cursor.x != m_hoverPoint.x || cursor.y != m_hoverPoint.y) && m_desk.m_toolTips)
    {
        m_hoverPoint = cursor;
        m_hoverTick = GetTickCount();
    }
    ShellEvent hide = ShellEvent::AppMessage(MSG_TOOLTIP_HIDE, intptr_t(0));
    m_topShell->OnMessage(&hide);
}

void CMainFrame::ShowHoverTip(DWORD now)
{
    // A tick of 0 means that no tip is due. The unsigned subtraction survives the wrap of the tick
    // count: from 0xFFFFFF00 to 0x100 it gives 512.
    if (!m_topShell || m_hoverTick == 0 || now - m_hoverTick <= kHoverDelay || GetActiveWindow() != m_hWnd)
        return;
    // Cleared before the text is looked up, so a resting cursor asks once, even where there is no
    // tip to show.
    m_hoverTick = 0;
    POINT point = m_hoverPoint;
    CShell* shell = ToCaptureShell(&point);
    if (!shell)
        shell = m_topShell;
    CString text;
    if (!shell->GetToolTipText(&point, text) || text.IsEmpty())
        return;
    ToolTipRecord record{};
    // The record starts zeroed and the copy stops one short of its size, so a longer text is cut
    // but still terminated.
    std::strncpy(record.text, text, sizeof(record.text) - 1);
    // The tip takes the saved screen position, since ToCaptureShell may have converted the local
    // point.
    record.x = m_hoverPoint.x;
    record.y = m_hoverPoint.y;
    ShellEvent show = ShellEvent::AppMessage(MSG_TOOLTIP_SHOW, &record);
    m_topShell->OnMessage(&show);
}

// With a capture, the screen point is converted to the coordinates of the capture shell's parent;
// without one it is left alone and null is returned.
CShell* CMainFrame::ToCaptureShell(POINT* point)
{
    CShell* capture = CShell::GetCaptureShell();
    if (capture)
    {
        capture->GlobalToLocalPoint(point);
        capture->ToParentPoint(point);
    }
    return capture;
}

// A shell holding the capture has the event to itself: its answer is final, and the root is not
// tried even when it is false.
bool CMainFrame::DeliverMouse(CShell* root, ShellEvent* event)
{
    POINT point = event->GetPoint();
    if (CShell* capture = ToCaptureShell(&point))
    {
        event->SetPoint(point);
        return capture->OnMouse(event);
    }
    return root && root->OnMouse(event);
}

bool CMainFrame::DeliverKey(CShell* root, ShellEvent* event)
{
    if (CShell* capture = CShell::GetCaptureShell())
        return capture->OnKey(event);
    return root && root->OnKey(event);
}

// A paused top shell gets no mouse events and the hover state is left alone; false lets the caller
// fall back to the default handling.
bool CMainFrame::RouteMouse(ShellEvent* event)
{
    if (!m_topShell || m_topShell->IsPaused())
        return false;
    UpdateHover();
    return DeliverMouse(m_topShell, event);
}

bool CMainFrame::RouteKey(ShellEvent* event)
{
    if ((event->param & 0x1000) || !m_topShell)
        return false;
    return DeliverKey(m_topShell, event);
}

void CMainFrame::OnMouseMessage(UINT message, UINT flags, CPoint point)
{
    if (message > WM_RBUTTONDBLCLK)
    {
        // The middle button has no shell event of its own.
        Default();
        return;
    }
    if (message == WM_MOUSEMOVE && MenuGate())
    {
        // A move over the client area first hides a revealed bar. Only if none was revealed can it
        // arm the timer, and the move that arms it goes no further.
        if (!HideMenuBar() && ArmMenuTimer(point.y, flags))
            return;
    }
    POINT screen = point;
    ClientToScreen(&screen);
    ShellEvent event = ShellEvent::Mouse(message, flags, screen);
    if (!RouteMouse(&event))
        Default();
}

// Shells see Alt combinations as plain keys, but the switch goes by the original message. System
// keys therefore take the default branch, where they reach a shell only while one holds the
// capture.
void CMainFrame::OnKeyMessage(UINT message, UINT keyCode, UINT repeat, UINT flags)
{
    UINT eventMessage = message;
    if (message == WM_SYSKEYDOWN)
        eventMessage = WM_KEYDOWN;
    else if (message == WM_SYSKEYUP)
        eventMessage = WM_KEYUP;
    else if (message == WM_SYSCHAR)
        eventMessage = WM_CHAR;
    ShellEvent event = ShellEvent::Key(eventMessage, flags, static_cast<int>(keyCode));

    switch (message)
    {
    case WM_KEYDOWN:
    {
        m_lastKey = static_cast<char>(keyCode);
        // Only codes that fit a signed byte between 32 and 122 enter the typed-key buffer.
        if (keyCode >= 32 && keyCode <= 122)
        {
            // The newest key sits at index 0 and the oldest of seven falls off the end: typing 1,
            // 2, 3 leaves '3', '2', '1'.
            std::memmove(m_typedKeys + 1, m_typedKeys, 6);
            m_typedKeys[0] = static_cast<char>(keyCode);
        }
        // No accelerator runs while a screen holds the keyboard, but the key that opened the
        // screen closes it, whichever of its controls has the keys (a name field being typed in
        // takes every other key).
        if (m_topShell && InModal() &&
            (CloseScreenByItsKey(message, keyCode) || SaveEventAtItsCard(message, keyCode)))
            return;
        if (!RouteKey(&event))
            return;
        Default();
        if (keyCode == 'Y')
            TestHiddenCodes();
        return;
    }
    case WM_KEYUP:
    case WM_CHAR:
        if (!RouteKey(&event))
            Default();
        return;
    default:
        if (m_topShell && InModal())
            RouteKey(&event);
        else
            Default();
        return;
    }
}

void CMainFrame::TestHiddenCodes()
{
    // The codes work only while the session has a level.
    if (!m_topShell || !m_topShell->GetSession() || !m_topShell->GetSession()->HasLevel())
        return;
    for (int i = 0; i < 3; ++i)
        if (std::strncmp(m_typedKeys, kHiddenCodes[i].stored, 3) == 0)
        {
            RunHiddenCode(i);
            return;
        }
}

void CMainFrame::RunHiddenCode(int code)
{
    switch (code)
    {
    case 0:
        // Clears the golfer animation's flag of the active golfer: it waits for the on-course
        // interface, which knows the panel's game and active golfer.
        EngineCalls::Record("CMainFrame::HiddenCode YQY");
        break;
    case 1:
        m_topShell->SetBackground(12031 + random(11), 2, GetBmpInstance());
        break;
    case 2:
        if (CGolfKernel* kernel = CGolfKernel::GetKernel())
            kernel->AnimationManager()->ShowBrellStack(2147483647);
        break;
    default:
        break;
    }
}

// Reads the newest digit as the units: '3', '2', '1' gives 3 + 20 + 100 = 123. Reading stops at
// the first character that is not a digit, so 0 can also mean that no digit was found. The entries
// asked for are cleared in either case, so the same keys are not read twice.
int CMainFrame::ReadTypedNumber(int count)
{
    if (count > 8)
        count = 8;
    int number = 0;
    int scale = 1;
    for (int i = 0; i < count; ++i)
    {
        char c = m_typedKeys[i];
        if (c < '0' || c > '9')
            break;
        number += (c - '0') * scale;
        scale *= 10;
    }
    for (int i = 0; i < count; ++i)
        m_typedKeys[i] = 0;
    return number;
}

int CMainFrame::OnHelpHitTest(LPARAM packed)
{
    if (!m_topShell)
        return 0;
    // The casts to short keep the sign: a low word of 0xFFFE is -2, not 65534.
    POINT point{static_cast<short>(LOWORD(static_cast<uintptr_t>(packed))),
                static_cast<short>(HIWORD(static_cast<uintptr_t>(packed)))};
    ClientToScreen(&point);
    ToCaptureShell(&point);
    return m_topShell->GetHelpIdAtPoint(&point, 0);
}

// While a shell holds the capture, key messages skip the frame's translation, which is where
// accelerators would take them before OnKeyMessage.
bool CMainFrame::PreTranslateMessage(MSG* msg)
{
    if (m_topShell && InModal() && msg->message >= WM_KEYFIRST && msg->message <= WM_KEYLAST)
        return false;
    return CFrameWnd::PreTranslateMessage(msg);
}

// A capture shell chooses the cursor wherever it is over this window, the top shell only over the
// client area. What neither handles goes to the base class.
bool CMainFrame::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message)
{
    if (wnd != this || !m_topShell || m_topShell->IsPaused())
        return CFrameWnd::OnSetCursor(wnd, hitTest, message);
    POINT cursor;
    GetCursorPos(&cursor);
    ShellEvent event = ShellEvent::Mouse(message, ButtonState(), cursor);
    bool handled = false;
    POINT point = cursor;
    if (CShell* capture = ToCaptureShell(&point))
    {
        event.SetPoint(point);
        handled = capture->OnSetCursor(&event);
    }
    else if (hitTest == HTCLIENT)
        handled = m_topShell->OnSetCursor(&event);
    return handled || CFrameWnd::OnSetCursor(wnd, hitTest, message);
}

LRESULT CMainFrame::OnNcHitTest(CPoint point)
{
    LRESULT code = Default();
    // In context-help mode the caption is the system menu's, so a press there asks for the
    // frame's help instead of starting a move.
    if (m_bHelpMode && code == HTCAPTION)
        return HTSYSMENU;
    return code;
}

void CMainFrame::OnNcMouseMessage(UINT message, UINT hitTest, CPoint point)
{
    // The cursor may reach the top edge over the frame rather than the client area, so moves here
    // arm the menu timer too.
    if (message == WM_NCMOUSEMOVE)
    {
        POINT cursor;
        GetCursorPos(&cursor);
        ArmMenuTimer(cursor.y, ButtonState());
        UpdateHover();
        Default();
        return;
    }
    // Clicks on the frame do nothing while a shell holds the keyboard.
    if (m_topShell && InModal())
        return;
    if (message == WM_NCLBUTTONDOWN && m_bHelpMode)
    {
        // Help mode lasts for one press: it ends before the help is asked for.
        m_bHelpMode = false;
        AskHelp(hitTest == HTMENU ? HELP_CONTEXT_MENU_BAR : HELP_CONTEXT_FRAME);
        return;
    }
    Default();
}

void CMainFrame::AskHelp(int context)
{
    // No help viewer runs on this platform: the request is kept in the call record, where the
    // help system would have been asked.
    EngineCalls::Record("CWnd::WinHelp " + std::to_string(context));
    WinHelp(static_cast<uintptr_t>(context), 1 /* HELP_CONTEXT */);
}

LRESULT CMainFrame::OnShellMessage(WPARAM id, LPARAM data)
{
    if (id == MSG_HELP)
        return 1;
    if (!m_topShell)
        return 0;
    return m_topShell->SendSessionMessage(static_cast<int>(id), data) ? 1 : 0;
}

bool CMainFrame::OnOtherMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    if (message == WM_SHELL_MESSAGE)
    {
        result = OnShellMessage(wParam, lParam);
        return true;
    }
    return false;
}

// The round's commands are decided first. Ids unknown here count as enabled, so that OnCommand
// lets them through to its own default case.
bool CMainFrame::IsCommandEnabled(int id)
{
    bool roundEnabled = false;
    if (RoundCommandEnabled(id, roundEnabled))
        return roundEnabled;
    bool hasTop = m_topShell != nullptr;
    switch (id)
    {
    case ID_VIEWS_ON_TOP:
    case ID_SAVE_WINDOW_POS:
    case ID_TOOL_TIPS:
    case ID_TOOLBAR_AUTO_HIDE:
    case ID_TRANCER:
        return hasTop && !m_topShell->IsInFrontEnd();
    case ID_HIDE_MENU:
        return hasTop && !m_topShell->IsMenuBarLocked() &&
               GetSystemMetrics(SM_CYSCREEN) >= kSmallScreenHeight;
    case ID_QUIT_GAME:
        return hasTop;
    case ID_APP_EXIT:
        return true;
    default:
        return true;
    }
}

bool CMainFrame::IsCommandChecked(int id)
{
    bool roundChecked = false;
    if (RoundCommandChecked(id, roundChecked))
        return roundChecked;
    switch (id)
    {
    case ID_VIEWS_ON_TOP:
        return m_desk.m_viewsOnTop != 0;
    case ID_SAVE_WINDOW_POS:
        return m_desk.AllowSave();
    case ID_TOOL_TIPS:
        return m_desk.m_toolTips != 0;
    case ID_HIDE_MENU:
        // The item shows as checked in each case where it is disabled, and not only when the
        // option itself is set.
        return m_desk.HideMenu() || !m_topShell || m_topShell->IsMenuBarLocked() ||
               GetSystemMetrics(SM_CYSCREEN) < kSmallScreenHeight;
    case ID_TOOLBAR_AUTO_HIDE:
        return m_desk.m_toolBarAutoHide != 0;
    case ID_TRANCER:
        return m_desk.m_trancer != 0;
    default:
        return false;
    }
}

// A disabled command is reported as handled, so it is swallowed here. False is left for enabled
// ids that neither the round nor this switch knows.
bool CMainFrame::OnCommand(WPARAM wParam, LPARAM lParam)
{
    int id = LOWORD(wParam);
    if (!IsCommandEnabled(id))
        return true;
    if (OnRoundCommand(id))
        return true;
    switch (id)
    {
    case ID_VIEWS_ON_TOP:
    case ID_SAVE_WINDOW_POS:
    case ID_TOOL_TIPS:
    case ID_HIDE_MENU:
    case ID_TOOLBAR_AUTO_HIDE:
    case ID_TRANCER:
        OnWindowOption(id);
        return true;
    case ID_APP_EXIT:
        OnAppExit();
        return true;
    case ID_CONTEXT_HELP:
        m_bHelpMode = true;
        return true;
    default:
        return false;
    }
}

// The cases of IsCommandEnabled demand a top shell for these ids, which is why m_topShell is used
// here without a check. Each option is saved as soon as it changes.
void CMainFrame::OnWindowOption(int id)
{
    CSystemCommand system;
    switch (id)
    {
    case ID_VIEWS_ON_TOP:
        m_desk.m_viewsOnTop = !m_desk.m_viewsOnTop;
        m_desk.SaveOptions();
        system.ViewsOnTop(m_desk.m_viewsOnTop != 0);
        break;
    case ID_SAVE_WINDOW_POS:
        m_topShell->OnDeactivate();
        m_desk.SetAllowSave(!m_desk.AllowSave());
        m_desk.SaveOptions();
        break;
    case ID_TOOL_TIPS:
        m_desk.m_toolTips = !m_desk.m_toolTips;
        m_desk.SaveOptions();
        break;
    case ID_HIDE_MENU:
    {
        // The option goes off only when the window is zoomed and the menu already hidden; in other
        // states it goes on, after a question. Any answer but OK leaves everything as it was.
        bool on = !(IsZoomed() && m_desk.HideMenu());
        if (on && CErrorCommand().Show(kHideMenuQuestion, kCaption, MB_OKCANCEL | MB_ICONINFORMATION) != IDOK)
            return;
        m_desk.SetHideMenu(on);
        m_desk.SaveOptions();
        m_menuRevealed = false;
        OnMenuHidden();
        ActivateWindow();
        break;
    }
    case ID_TOOLBAR_AUTO_HIDE:
        // Turning auto-hide off shows the tool bar at once.
        if (m_desk.m_toolBarAutoHide)
            if (GolfToolBar* bar = GolfToolBar::GetCurrent())
                bar->ShowButtons();
        m_desk.m_toolBarAutoHide = !m_desk.m_toolBarAutoHide;
        m_desk.SaveOptions();
        ApplyToolBarPinned();
        break;
    case ID_TRANCER:
        // Without a level the option is neither changed nor saved.
        if (!m_topShell->GetSession() || !m_topShell->GetSession()->HasLevel())
            return;
        m_desk.m_trancer = !m_desk.m_trancer;
        m_desk.SaveOptions();
        system.SetTrancerOn(m_desk.m_trancer != 0);
        break;
    default:
        break;
    }
}

// Does not destroy the window, so that the player can still refuse to leave.
void CMainFrame::OnClose()
{
    OnAppExit();
}

void CMainFrame::OnAppExit()
{
    // The window is brought up first, so that the question below appears over a visible game.
    if (!IsZoomed())
        ShowWindow(SW_SHOWNORMAL);
    ActivateWindow();
    if (!m_topShell)
    {
        ShutDown();
        return;
    }
    CGameSettings* settings = CSystemCommand().GetGameSettings();
    SessionShell* session = m_topShell->GetSession();
    // Worked out before the question, which is given it. It is true only with a session, so the
    // NotifyQuit call below needs no check of its own.
    bool remoteRunning = session && settings->IsRemoteGame() && !session->IsGameFinished();
    // The player is asked only when a session exists and its game is not over. A refusal returns
    // before anything is sent or removed.
    if (!settings->RulesFlags().GetFlag(RULES_GAMEOVER) && session)
    {
        GameLevelShell* level = GetLevelShell();
        if (!CErrorCommand().ReallyQuit(settings->WarnCalculatingHandicap(), true, remoteRunning,
                                        level ? level->GetQuitNote() : 0))
            return;
    }
    if (remoteRunning)
        session->NotifyQuit();
    // Reached only once leaving is settled; a refused exit keeps the backup.
    settings->RemoveBackup();
    // The exit is posted to the top shell rather than carried out here, so this handler returns
    // with the window and the shells still in place.
    m_topShell->PostCommand(APP_ZIDE_EXIT);
}
