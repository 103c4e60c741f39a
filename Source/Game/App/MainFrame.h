#pragma once
// The program's single top-level window: owns the display, holds the top shell, turns window
// messages into shell input and commands, drives the shell timers and hover tool tips from a
// 100 ms timer, slides the menu bar in, and keeps the window options ("Desk Top").

#include "Platform/DXWrap/Display.h"
#include "Platform/Mfc/Wnd.h"
#include "Platform/Utils/ViewPos.h"

#include <cstdint>

class CAppShell;
class CPlayer;
class CShell;
class GameLevelShell;
class InterfaceControlShell;
struct ShellEvent;

#pragma pack(push, 1)
// The stored "Desk Top" record.
struct DeskRecord
{
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
    uint8_t savePosition;
    uint8_t viewsOnTop;
    uint8_t hideMenu;
    uint8_t toolBarAutoHide;
    uint8_t trancer;
    uint8_t reserved;
    uint8_t toolTips;
};
#pragma pack(pop)
static_assert(sizeof(DeskRecord) == 23, "the Desk Top record is 23 bytes");
static_assert(offsetof(DeskRecord, savePosition) == 16, "Desk Top layout");
static_assert(offsetof(DeskRecord, toolTips) == 22, "Desk Top layout");

// The main window's rectangle and window options. Saving the position is the base's allow-save
// flag and hiding the menu is its maximized byte; the other four options are kept here.
class DeskPos : public ViewPos
{
public:
    DeskPos() : ViewPos("Desk Top", -1) {}

    bool SaveOptions();
    bool LoadOptions(RECT* rect, bool keepGiven);
    void SetWindowRect(const RECT& rect) { SetRect(rect); }

    bool HideMenu() const { return WasMaximized(); }
    void SetHideMenu(bool on) { SetMaximized(on); }

    uint8_t m_toolBarAutoHide = 1;
    uint8_t m_viewsOnTop = 1;
    uint8_t m_trancer = 0;
    uint8_t m_toolTips = 1;
};

enum MainFrameCommand
{
    // Keys that become tool-bar commands of the running round.
    ID_KEY_CMD_17 = 78,
    ID_KEY_PICKUP = 141,
    ID_KEY_CONTINUE = 210,
    ID_KEY_MULLIGAN = 311,
    ID_KEY_GIMME = 412,
    ID_KEY_DONE = 585,
    ID_KEY_SLOPE_GRID = 614,
    ID_KEY_CMD_20 = 715,
    ID_KEY_FLAG_VIEW = 725,
    ID_KEY_BEGIN_DROP = 826,
    // Replay keys, sent as they are.
    ID_REPLAY_18 = 18,
    ID_REPLAY_119 = 119,
    ID_REPLAY_816 = 816,
    ID_REPLAY_917 = 917,
    ID_REPLAY_1018 = 1018,
    // Player-action keys of the local golfer.
    ID_ACTION_230 = 230,
    ID_ACTION_SHOT_SETUP = 331,
    ID_ACTION_ROTATE_TO_FLAG = 432,
    ID_ACTION_CLUB_533 = 533,
    ID_ACTION_CLUB_653 = 653,
    ID_TRANCER = 735,
    ID_SELECT_LOCAL_PLAYER = 7051,
    ID_UPDATE_REMOTE_MESSAGES = 7052,
    ID_SELECT_LOCAL_PLAYER_1 = 7053,
    ID_SELECT_LOCAL_PLAYER_LAST = 7059,
    ID_HIGH_LATENCY = 7060,
    ID_HOTKEY_L = 7061,
    ID_GOTO_HOLE_19 = 7076,
    ID_GOTO_HOLE_20 = 7077,
    ID_GOTO_HOLE_21 = 7078,
    ID_GOTO_HOLE_1 = 7079,
    ID_GOTO_HOLE_18 = 7096,
    ID_MENU_7101 = 7101,
    ID_MENU_7102 = 7102,
    ID_MENU_7103 = 7103,
    ID_MENU_7104 = 7104,
    ID_QUIT_GAME = 7105,
    ID_MENU_7106 = 7106,
    ID_APP_EXIT = 7107,
    ID_LEADERBOARD = 7108,
    // Shows or hides the hole map, and keeps the choice for later sessions.
    ID_HOLE_MAP = 7109,
    // Opens or closes the round's menu (the tool bar of the menu button), as a click on it does.
    ID_ROUND_MENU = 7110,
    // The round's tool-bar ids (28200-28260) are commands of their own as well: a key of the
    // accelerator table may send one as its button would.
    ID_TOOLBAR_CMD_7160 = 7160,
    ID_TOOLBAR_CMD_7167 = 7167,
    ID_VIEWS_ON_TOP = 7140,
    ID_SAVE_WINDOW_POS = 7141,
    ID_TOOL_TIPS = 7142,
    ID_HIDE_MENU = 7143,
    ID_TOOLBAR_AUTO_HIDE = 7144,
    // The framework's context-help command: the next press on the frame asks for help.
    ID_CONTEXT_HELP = 57669,
};

// The help contexts of the frame's own parts.
enum MainFrameHelpContext
{
    HELP_CONTEXT_MENU_BAR = 47,
    HELP_CONTEXT_FRAME = 3,
};

class CMainFrame : public CFrameWnd
{
public:
    CMainFrame();
    ~CMainFrame() override;

    bool CreateMainWindow(HINSTANCE instance, int resourceId);
    bool PreCreateWindow(CREATESTRUCT& cs) override;
    bool PreTranslateMessage(MSG* msg) override;

    void SetTopShell(CAppShell* top) { m_topShell = top; }
    CAppShell* GetTopShell() const { return m_topShell; }
    CDisplay* GetDisplayObject() { return &m_display; }
    DeskPos& GetDesk() { return m_desk; }

    void ShutDown();
    void SetModalState(bool modal);
    void ActivateWindow();
    void GetFullScreenRect(RECT* rect);
    void GetBorderRect(RECT* rect);

    bool RevealMenuBar();
    bool HideMenuBar();
    void SlideWindow(int direction);
    bool IsMenuRevealed() const { return m_menuRevealed; }
    bool IsSlideTimerArmed() const { return m_slideTimerArmed; }

    void UpdateHover();
    void ShowHoverTip(DWORD now);

    bool RouteMouse(ShellEvent* event);
    bool RouteKey(ShellEvent* event);
    LRESULT OnShellMessage(WPARAM id, LPARAM data);
    int ReadTypedNumber(int count);
    int OnHelpHitTest(LPARAM point);
    const char* GetTypedKeys() const { return m_typedKeys; }
    char GetLastKey() const { return m_lastKey; }

    // The enable and check rules of the frame's commands; a disabled command is dropped.
    bool IsCommandEnabled(int id);
    bool IsCommandChecked(int id);
    void OnAppExit();
    void OnQuitGame();

    // The running round as the frame's commands see it; each is null outside a round.
    GameLevelShell* GetLevelShell();
    InterfaceControlShell* GetInterfaceControl();
    CPlayer* GetActivePlayer();
    CPlayer* GetFocusPlayer();

    // Sends a tool-bar command of the watched golfer to the session (only while a round has a panel).
    void OnToolBarCommand(int id);
    int MapAcceleratorToToolBarId(int id);
    void OnToolBarKey(int id);
    void OnReplayKey(int id);
    void OnPlayerActionKey(int id);
    void OnToolBarCommandRange(int id);
    void OnGotoHole(int hole);
    // The club the club keys (533, 653) change a last club into.
    static int NextClub(int command, int club);
    // The top shell's command (a screen or board of the round) that a frame command opens, 0 for
    // a command that opens none.
    int ScreenCommandOf(int command);
    // In modal state: a key-down that the screen holding the keyboard did not take closes that
    // screen, as its cancel, when the key's command is the one that opened it. True when it did.
    bool CloseScreenByItsKey(UINT message, UINT keyCode);
    // The key that saves a round saves an event waiting at a round's card for its next round.
    bool SaveEventAtItsCard(UINT message, UINT keyCode);

    // The current button state (primary 1, secondary 2, middle 16) from the key state.
    static UINT ButtonState();

    // The shell part of input routing: the shell on top of the keyboard-capture stack takes the
    // event (a mouse point converted into its parent's coordinates), else the given root.
    static bool DeliverMouse(CShell* root, ShellEvent* event);
    static bool DeliverKey(CShell* root, ShellEvent* event);
    // Converts a screen point into the capture shell's parent coordinates and answers that
    // shell; answers null, leaving the point alone, when no shell holds the capture.
    static CShell* ToCaptureShell(POINT* point);

    enum
    {
        TIMER_SHELLS = 1,
        TIMER_MENU = 2,
        kShellTimerInterval = 100,
        kMenuTimerDelay = 300,
        kHoverDelay = 500,
        kSmallScreenHeight = 650,
        kMenuEdge = 4,
    };

protected:
    int OnCreate(CREATESTRUCT* cs) override;
    void OnDestroy() override;
    void OnClose() override;
    void OnMove(int x, int y) override;
    void OnSize(UINT type, int cx, int cy) override;
    void OnActivateApp(bool active, DWORD threadId) override;
    bool OnEraseBkgnd() override { return true; }
    void OnTimer(uintptr_t id) override;
    void OnEnterMenuLoop(bool isTrackPopup) override;
    void OnExitMenuLoop(bool isTrackPopup) override;
    void OnEnterSizeMove() override { m_inSizeMove = true; }
    void OnExitSizeMove() override { m_inSizeMove = false; }
    LRESULT OnDisplayChange(WPARAM wParam, LPARAM lParam) override { return 0; }
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    bool OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) override;
    LRESULT OnNcHitTest(CPoint point) override;
    void OnMouseMessage(UINT message, UINT flags, CPoint point) override;
    void OnKeyMessage(UINT message, UINT keyCode, UINT repeat, UINT flags) override;
    void OnNcMouseMessage(UINT message, UINT hitTest, CPoint point) override;
    bool OnOtherMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    bool InModal() const;
    bool MenuGate() const;
    bool ArmMenuTimer(int cursorY, UINT buttons);
    void TestHiddenCodes();
    void RunHiddenCode(int code);
    void OnWindowOption(int id);
    void AskHelp(int context);
    void ApplyToolBarPinned();
    // An empty hook that runs when the menu bar hides.
    void OnMenuHidden() {}
    // The enable and check rules of the round's commands; false for a command that has none.
    bool RoundCommandEnabled(int id, bool& enabled);
    bool RoundCommandChecked(int id, bool& checked);
    bool OnRoundCommand(int id);
    bool IsLocalHumanActive();
    bool ToolBarHas(int id) const;

    CDisplay m_display;
    CAppShell* m_topShell = nullptr;
    POINT m_hoverPoint{0, 0};
    DWORD m_hoverTick = 0;
    DeskPos m_desk;
    bool m_menuRevealed = false;
    bool m_slideTimerArmed = false;
    int m_insertedPopup = 0;
    char m_typedKeys[8] = {};
    char m_lastKey = 0;
    bool m_inSizeMove = false;
};
