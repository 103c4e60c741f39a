/*
 * Checks how the main window turns Windows messages into shell calls, queued commands and stored
 * window options, with a started program behind it. The fixture hangs a logging shell on the top
 * shell; a test then sends or posts messages, pumps the queue or lets time pass, and compares the
 * log, the commands found, or the counts of default handling and engine calls. Clearing the log or
 * the counters sets the point from which a check counts. A pushed capture shell changes the
 * routing of input, so each test that pushes one removes it again. For message boxes, a second
 * fixture adds a probe shell that clicks the answer while the sender is still waiting.
 */
#include "Game/App/GolfApp.h"
#include "Game/App/MainFrame.h"
#include "EngineTypes/GameSettings.h"
#include "Game/App/AppShell.h"
#include "Game/Framework/Buttons.h"
#include "Game/Framework/DialogScreen.h"
#include "Game/Framework/MessageBox.h"
#include "Game/Framework/ToolBar.h"
#include "Game/OnCourse/ScoreShell.h"
#include "Engine/SystemCommand.h"
#include "Engine/EngineCalls.h"
#include "Platform/Utils/ViewPos.h"
#include "Platform/Win/Clock.h"
#include "Platform/Win/Host.h"
#include "Platform/Win/Window.h"
#include "Support/StartedProgramFixture.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace
{
// A started program whose messages the test pumps itself.
class MainFrameTest : public StartedProgramTest
{
protected:
    void SetUp() override
    {
        StartedProgramTest::SetUp();
        // A failed ASSERT leaves just the function it stands in, so the base set-up can return
        // here with no frame to work on.
        if (HasFatalFailure())
            return;
        m_frame = m_app.GetMainFrame();
        m_hwnd = m_frame->m_hWnd;
        // The button covers 100 to 200 both ways, so a point such as 150,150 falls on it and 10,10
        // does not.
        m_button = new RecordingShell("button", &m_log, RECT{100, 100, 200, 200});
        m_button->SetLayer(5);
        m_top->AddShell(m_button);
        // Cleared last, so that whatever adding the shell has logged is not counted by a test.
        m_log.Clear();
    }

    // Posts the key instead of sending it, so that it travels through the message queue and the
    // pump like a real one. The flags go into the high word of lParam and a repeat count of 1 into
    // the low word: flags 0x1000 give 0x10000001. Control and Alt are not part of this; a test
    // sets their state with SetKeyDown around the call.
    void Key(UINT message, int key, uint32_t flags = 0)
    {
        PostMessage(m_hwnd, message, static_cast<WPARAM>(key), static_cast<LPARAM>((flags << 16) | 1));
        PumpAll();
    }

    CMainFrame* m_frame = nullptr;
    HWND m_hwnd = nullptr;
    RecordingShell* m_button = nullptr;
};

// An event waiting at a round's card for its next round is saved by the key that saves a round:
// the card holds the keys, and no round is in play to take the key. Without an event between its
// rounds, or on a card that is not a round's end, the key saves nothing.
TEST_F(MainFrameTest, TheSaveKeySavesAnEventWaitingAtARoundsCard)
{
    CGameSettings* settings = CSystemCommand().GetGameSettings();
    const struct
    {
        // The first two fields set the scene and the third is the expected outcome; the save needs
        // both of the others to be true.
        bool betweenRounds, endOfRound, saves;
    } cases[] = {{true, true, true}, {false, true, false}, {true, false, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.betweenRounds) + std::to_string(c.endOfRound));
        settings->BetweenRounds(c.betweenRounds);
        // The card lives on the stack of this pass, so it has to leave the capture stack before
        // the pass ends, or a dead shell would hold the keys.
        CScoreShell card(nullptr, nullptr);
        if (c.endOfRound)
            card.SetEndOfRound();
        CShell::PushCapture(&card);
        WinTest::SetKeyDown(VK_CONTROL, true);
        Key(WM_KEYDOWN, 'S');
        WinTest::SetKeyDown(VK_CONTROL, false);
        CShell::RemoveCapture(&card);
        // Passing true also takes the found command out of the queue. Otherwise the save of the
        // first case would still be found in the second, which expects none.
        EXPECT_EQ(m_top->FindCommand(APP_SAVE_GAME, true) >= 0, c.saves);
    }
    // The settings belong to the program and not to this test, so the flag is put back.
    settings->BetweenRounds(false);
}

TEST_F(MainFrameTest, CreationSetsTheWindowOptionsAndTheTopShell)
{
    ASSERT_TRUE(m_ok);
    DeskPos& desk = m_frame->GetDesk();
    // These are the values of the frame's own start. A DeskPos loaded on its own with nothing
    // stored begins differently, as DeskOptionsDefaultWhenNothingIsStored shows.
    EXPECT_TRUE(desk.HideMenu());
    EXPECT_FALSE(desk.AllowSave());
    EXPECT_EQ(desk.m_viewsOnTop, 0);
    EXPECT_EQ(desk.m_trancer, 0);
    EXPECT_EQ(desk.m_toolTips, 1);
    EXPECT_EQ(desk.m_toolBarAutoHide, 1);
    EXPECT_EQ(m_top->GetResult(), -1);
    EXPECT_EQ(GetActiveWindow(), m_hwnd);
    RECT window;
    GetWindowRect(m_hwnd, &window);
    RECT full;
    m_frame->GetFullScreenRect(&full);
    EXPECT_EQ(window.left, full.left);
    EXPECT_EQ(window.top, full.top);
}

TEST_F(MainFrameTest, MouseEventsReachTheShellUnderThePointInScreenCoordinates)
{
    HostInput::MouseButton(WM_LBUTTONDOWN, 150, 160);
    PumpAll();
    // The log names messages by number: 513 is WM_LBUTTONDOWN and 514 is WM_LBUTTONUP. The
    // button's parent is the top shell, so the logged point equals the screen point.
    EXPECT_TRUE(m_log.Contains("button.mouse 513 150,160"));
    EXPECT_EQ(m_button->m_lastEvent.param & MK_LBUTTON, static_cast<UINT>(MK_LBUTTON));
    HostInput::MouseButton(WM_LBUTTONUP, 10, 10);
    PumpAll();
    EXPECT_TRUE(m_log.Calls("mouse 514").empty()); // not under the pointer
}

TEST_F(MainFrameTest, TheCaptureShellTakesInputInItsParentsCoordinates)
{
    m_top->EnterFrontEnd();
    auto* panel = new RecordingShell("panel", &m_log, RECT{300, 300, 500, 500});
    m_top->AddShell(panel);
    auto* box = new RecordingShell("box", &m_log, RECT{10, 10, 50, 50});
    panel->AddShell(box);
    CShell::PushCapture(box);
    EXPECT_TRUE(m_frame->InModalState());
    // Pushing the capture may itself log something, and the count of mouse calls below has to be
    // exact.
    m_log.Clear();
    HostInput::MouseButton(WM_LBUTTONDOWN, 320, 330);
    PumpAll();
    // The panel's corner at 300,300 is taken from 320,330, which leaves 20,30. The box's own
    // corner at 10,10 is not taken off, so the point is in the panel's coordinates.
    EXPECT_TRUE(m_log.Contains("box.mouse 513 20,30"));
    // One call in all: while the box has the capture, neither the panel nor the button hears of
    // the press.
    EXPECT_TRUE(m_log.Calls("mouse").size() == 1u);
    Key(WM_KEYDOWN, 'A');
    EXPECT_TRUE(m_log.Contains("box.key 256 65"));
    CShell::RemoveCapture(box);
    // In the front end the frame stays modal when the stack empties.
    EXPECT_TRUE(m_frame->InModalState());
    // Outside the front end it is the capture stack alone that decides here, so a push and a
    // removal bring the frame back out of modal state.
    m_top->LeaveFrontEnd();
    CShell::PushCapture(box);
    CShell::RemoveCapture(box);
    EXPECT_FALSE(m_frame->InModalState());
}

TEST_F(MainFrameTest, WhilePausedNoMouseReachesTheShellsButKeysDo)
{
    // Entering a menu loop pauses the top shell and leaving it ends the pause; the two messages
    // have to come in pairs.
    SendMessage(m_hwnd, WM_ENTERMENULOOP, 0, 0);
    EXPECT_TRUE(m_top->IsPaused());
    HostInput::MouseButton(WM_LBUTTONDOWN, 150, 150);
    PumpAll();
    // The pointer still rests on the button from the click, so without the pause this would ask
    // the button for its cursor.
    SendMessage(m_hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(m_hwnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    Key(WM_KEYDOWN, 'B');
    EXPECT_TRUE(m_log.Calls("mouse").empty());
    EXPECT_TRUE(m_log.Calls("setcursor").empty());
    EXPECT_TRUE(m_log.Contains("button.key 256 66"));
    SendMessage(m_hwnd, WM_EXITMENULOOP, 0, 0);
    EXPECT_FALSE(m_top->IsPaused());
}

TEST_F(MainFrameTest, KeyRouting)
{
    // A key flagged 0x1000 reaches no shell; its key-down not even the default.
    WinTest::ClearDefaultProcCounts();
    Key(WM_KEYDOWN, 'C', 0x1000);
    Key(WM_KEYUP, 'C', 0x1000);
    EXPECT_TRUE(m_log.Calls("key").empty());
    // The counts run on from the single clear above: this key-down adds nothing, so the 1 expected
    // after 'D' belongs to 'D' alone.
    EXPECT_EQ(WinTest::DefaultProcCount(WM_KEYDOWN), 0);
    EXPECT_EQ(WinTest::DefaultProcCount(WM_KEYUP), 1);

    // Taken key-down: the default runs after the shell.
    m_button->AnswerKey(true);
    Key(WM_KEYDOWN, 'D');
    EXPECT_TRUE(m_log.Contains("button.key 256 68"));
    EXPECT_EQ(WinTest::DefaultProcCount(WM_KEYDOWN), 1);
    Key(WM_CHAR, 'd');
    EXPECT_TRUE(m_log.Contains("button.key 258 100"));
    // Unlike a key-down, a character that a shell takes does not go on to the default handling.
    EXPECT_EQ(WinTest::DefaultProcCount(WM_CHAR), 0);
}

TEST_F(MainFrameTest, AcceleratorsOnlyOutsideModalState)
{
    // Alt+F4 is the exit command: outside modal state it posts the closing command.
    WinTest::SetKeyDown(VK_MENU, true);
    Key(WM_SYSKEYDOWN, VK_F4);
    // Taking the command out here is what lets the check under the capture shell expect to find
    // none.
    EXPECT_GE(m_top->FindCommand(APP_ZIDE_EXIT, true), 0);

    // With a capture shell the key goes to it, and never to the system.
    CShell::PushCapture(m_button);
    WinTest::ClearDefaultProcCounts();
    Key(WM_SYSKEYDOWN, VK_F4);
    EXPECT_EQ(m_top->FindCommand(APP_ZIDE_EXIT, false), -1);
    // The system key-down arrives as a plain one: 256 is WM_KEYDOWN, where WM_SYSKEYDOWN would be
    // 260, and 115 is VK_F4.
    EXPECT_TRUE(m_log.Contains("button.key 256 115"));
    EXPECT_EQ(WinTest::DefaultProcCount(WM_SYSKEYDOWN), 0);
    CShell::RemoveCapture(m_button);
    WinTest::SetKeyDown(VK_MENU, false);
}

// A screen that a round's key opened closes by that key again, and by Escape, as its cancel; any
// other key stays with it (no accelerator runs while it holds the keyboard).
TEST_F(MainFrameTest, TheKeyThatOpenedAScreenAndEscapeCloseIt)
{
    // Any number that differs from the commands in the table will do; it just has to be recognised
    // again in the screen's queue.
    constexpr int kCancel = 4321;
    // A field being typed in takes every key but Escape, which ends the typing and is the
    // screen's as well.
    struct TypingField : CShell
    {
        // True means the key is taken. Only the key-down of Escape is let through to the screen;
        // characters and key-ups, even those of Escape, are taken here.
        bool OnKey(ShellEvent* event) override { return !(event->message == WM_KEYDOWN && event->x == VK_ESCAPE); }
    };
    struct Case
    {
        int opening;
        UINT key;
        bool control;
    };
    // Each row pairs the command that opens a screen with its key. Every row also serves as a
    // wrong key for the other five.
    const Case cases[] = {
        {APP_SCORECARD, VK_F2, false},  {APP_CAMERA_EDIT, VK_F4, false}, {APP_LEADERBOARD, VK_F3, false},
        {APP_CADDIE_BOOK, 'K', true},   {APP_OPTIONS, 'O', true},        {APP_SAVE_GAME, 'S', true},
    };
    auto press = [&](const Case& c)
    {
        // Control has to be set before the key is posted and may be released only after Key has
        // pumped it, since it is read while the message is handled.
        WinTest::SetKeyDown(VK_CONTROL, c.control);
        Key(WM_KEYDOWN, static_cast<int>(c.key));
        WinTest::SetKeyDown(VK_CONTROL, false);
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.opening);
        // Each screen is built afresh for both ways of closing, so a cancel from the first way
        // cannot pass for one from the second.
        for (bool byEscape : {false, true})
        {
            auto* screen = new CDialogScreen(m_top, RECT{0, 0, 800, 600});
            screen->InitScreen(0, true);
            m_top->AddShell(screen);
            screen->SetOpeningCommand(c.opening);
            screen->SetCancelCommand(kCancel);
            screen->AddShell(new TypingField());
            // The wrong keys come first, while the screen has no cancel queued. If one of them
            // closed it, the check after 'Q' would find the cancel.
            for (const Case& other : cases)
                if (other.opening != c.opening)
                    press(other);
            Key(WM_KEYDOWN, 'Q');
            EXPECT_LT(screen->FindCommand(kCancel, false), 0);
            if (byEscape)
                Key(WM_KEYDOWN, VK_ESCAPE);
            else
                press(c);
            EXPECT_GE(screen->FindCommand(kCancel, false), 0);
            // The closing key must not also run as an accelerator, which would queue the opening
            // command at the top shell and bring the screen back.
            EXPECT_LT(m_top->FindCommand(c.opening, false), 0);
            m_top->RemoveShell(screen);
            // Removing the screen also frees the keyboard, so the next pass starts with an empty
            // capture stack.
            EXPECT_EQ(CShell::GetCaptureShell(), nullptr);
        }
    }
}

TEST_F(MainFrameTest, FrameClicksAreDroppedInModalState)
{
    WinTest::ClearDefaultProcCounts();
    PostMessage(m_hwnd, WM_NCLBUTTONDOWN, HTCAPTION, 0);
    PumpAll();
    EXPECT_EQ(WinTest::DefaultProcCount(WM_NCLBUTTONDOWN), 1);
    CShell::PushCapture(m_button);
    PostMessage(m_hwnd, WM_NCLBUTTONDOWN, HTCAPTION, 0);
    PostMessage(m_hwnd, WM_NCRBUTTONUP, HTCAPTION, 0);
    PumpAll();
    // Still the 1 from the press before the capture: the second press was dropped before the
    // default handling.
    EXPECT_EQ(WinTest::DefaultProcCount(WM_NCLBUTTONDOWN), 1);
    EXPECT_EQ(WinTest::DefaultProcCount(WM_NCRBUTTONUP), 0);
    CShell::RemoveCapture(m_button);
}

TEST_F(MainFrameTest, TypedKeysAndHiddenCodes)
{
    m_button->AnswerKey(true);
    // The newest key is stored first, which puts '1' at the end although it was typed first. F12
    // leaves no trace in the text.
    for (int key : std::vector<int>{'1', VK_F12, 'Y', 'Z', 'Y'})
        Key(WM_KEYDOWN, key);
    EXPECT_STREQ(m_frame->GetTypedKeys(), "YZY1");
    EXPECT_EQ(m_frame->GetLastKey(), 'Y');
    // No round runs: the code does nothing.
    EXPECT_EQ(EngineCalls::Count("CAnimationManager::ShowBrellStack 2147483647"), 0);

    CSystemCommand().GetGameSettings()->GameType(PLAYGOLF_STANDARD);
    m_top->PostCommand(APP_START_GAME);
    m_top->RunTick();
    ASSERT_NE(m_factory.m_lastSession, nullptr);
    // A started game is not enough for the code to act; the session also has to report a level.
    m_factory.m_lastSession->m_hasLevel = true;
    for (int key : {'Y', 'Z', 'Y'})
        Key(WM_KEYDOWN, key);
    EXPECT_EQ(EngineCalls::Count("CAnimationManager::ShowBrellStack 2147483647"), 1);

    // A key no shell takes leaves the code untested.
    m_button->AnswerKey(false);
    for (int key : {'Y', 'Z', 'Y'})
        Key(WM_KEYDOWN, key);
    EXPECT_EQ(EngineCalls::Count("CAnimationManager::ShowBrellStack 2147483647"), 1);

    // The latest keys are letters, so there is no number to read.
    EXPECT_EQ(m_frame->ReadTypedNumber(3), 0);
    Key(WM_KEYDOWN, '7');
    Key(WM_KEYDOWN, '4');
    // '7' and then '4' are stored as "47", newest first, and read as 4 + 7 * 10 = 74. The button
    // no longer takes keys at this point, so keys are recorded whether or not a shell takes them.
    // Reading the number also empties the record.
    EXPECT_EQ(m_frame->ReadTypedNumber(2), 74); // the newest key is the units digit
    EXPECT_EQ(m_frame->GetTypedKeys()[0], 0);
}

TEST_F(MainFrameTest, ShellMessagesByWindowMessage)
{
    EXPECT_EQ(SendMessage(m_hwnd, WM_SHELL_MESSAGE, MSG_HELP, 0), 1);
    EXPECT_EQ(SendMessage(m_hwnd, WM_SHELL_MESSAGE, MSG_HOTKEY_L, -1), 0); // no session
    CSystemCommand().GetGameSettings()->GameType(PLAYGOLF_STANDARD);
    m_top->PostCommand(APP_START_GAME);
    m_top->RunTick();
    // The same message that got 0 above is now posted through the application and reaches the
    // session that the tick has started.
    CGolfApp::PostShellMessage(MSG_HOTKEY_L, -1);
    PumpAll();
    EXPECT_TRUE(m_log.Contains("session.message 1064"));
    EXPECT_EQ(m_log.Count("session.message 57669"), 0);
}

TEST_F(MainFrameTest, ShellTimersRunEveryHundredMilliseconds)
{
    // The timer fires at the first check, at 100 ms, and not after a full period. Its next turn is
    // due at 100 + 5000 = 5100, so at 5000 the count is still 1 and at 5200 it is 2.
    CShell::AddTimer(m_button, 7, 5000);
    Pass(100);
    EXPECT_EQ(m_log.Count("button.timer 7"), 1);
    Pass(4900);
    EXPECT_EQ(m_log.Count("button.timer 7"), 1);
    Pass(200);
    EXPECT_EQ(m_log.Count("button.timer 7"), 2);
}

TEST_F(MainFrameTest, ARestingCursorGivesOneToolTip)
{
    m_button->SetToolTip("Tee off");
    HostInput::MouseMove(150, 150);
    PumpAll();
    Pass(600);
    EXPECT_EQ(m_log.Count("button.message 1095"), 1);
    // Resting longer brings no second tip. It takes a move, even of one pixel, and a new rest.
    Pass(1000);
    EXPECT_EQ(m_log.Count("button.message 1095"), 1);
    HostInput::MouseMove(151, 150);
    PumpAll();
    Pass(600);
    EXPECT_EQ(m_log.Count("button.message 1095"), 2);
    EXPECT_GE(m_log.Count("button.message 1096"), 2);
}

TEST_F(MainFrameTest, TheMenuBarNeverSlidesInWhileTheTopShellLocksIt)
{
    // The same move onto the client area's top rows that slides the bar in when nothing locks it.
    POINT client{0, 0};
    ClientToScreen(m_hwnd, &client);
    // The host's mouse takes screen coordinates, so the client area's top has to be converted
    // before one row is added.
    HostInput::MouseMove(300, client.y + 1);
    PumpAll();
    EXPECT_FALSE(m_frame->IsSlideTimerArmed());
    // The same wait is long enough for the bar to slide in when it is not locked.
    Pass(300);
    EXPECT_FALSE(m_frame->IsMenuRevealed());
    EXPECT_EQ(m_log.Calls("mouse 512").size(), 1u); // the move reached the shells
    EXPECT_FALSE(m_frame->IsCommandEnabled(ID_HIDE_MENU));
    // A disabled item still shows a check mark, so the mark must not be read as the stored option.
    EXPECT_TRUE(m_frame->IsCommandChecked(ID_HIDE_MENU));
}

TEST_F(MainFrameTest, WindowOptionsAreSavedInTheDeskTopRecord)
{
    // Disabled in the front end: dropped.
    m_top->EnterFrontEnd();
    SendMessage(m_hwnd, WM_COMMAND, ID_TOOL_TIPS, 0);
    EXPECT_EQ(m_frame->GetDesk().m_toolTips, 1);

    m_top->LeaveFrontEnd();
    // Each command flips its option and stores the record: tool tips go from 1 to 0, views on top
    // from 0 to 1, and tool bar hiding from 1 to 0.
    SendMessage(m_hwnd, WM_COMMAND, ID_TOOL_TIPS, 0);
    SendMessage(m_hwnd, WM_COMMAND, ID_VIEWS_ON_TOP, 0);
    SendMessage(m_hwnd, WM_COMMAND, ID_SAVE_WINDOW_POS, 0);
    SendMessage(m_hwnd, WM_COMMAND, ID_TOOLBAR_AUTO_HIDE, 0);
    SendMessage(m_hwnd, WM_COMMAND, ID_TRANCER, 0); // no level runs: nothing

    DeskRecord record{};
    ViewPos reader("Desk Top", -1);
    ASSERT_TRUE(reader.LoadFromRegistry(&record, sizeof(record)));
    EXPECT_EQ(record.toolTips, 0);
    EXPECT_EQ(record.viewsOnTop, 1);
    EXPECT_EQ(record.savePosition, 1);
    EXPECT_EQ(record.toolBarAutoHide, 0);
    EXPECT_EQ(record.trancer, 0);
    EXPECT_EQ(record.hideMenu, 1);
    EXPECT_TRUE(m_log.Contains("button.ondeactivate")); // saving the position told the screens

    DeskPos loaded;
    RECT given{1, 2, 3, 4};
    // The options come from the store, but the rectangle stays the one handed in, so right is
    // still 3.
    EXPECT_TRUE(loaded.LoadOptions(&given, true));
    EXPECT_EQ(loaded.m_viewsOnTop, 1);
    EXPECT_EQ(loaded.GetRect().right, 3);
}

TEST_F(MainFrameTest, DeskOptionsDefaultWhenNothingIsStored)
{
    DeskPos desk;
    RECT given{5, 6, 7, 8};
    // The false result tells the caller that nothing was stored; the object is filled with usable
    // defaults all the same.
    EXPECT_FALSE(desk.LoadOptions(&given, false));
    EXPECT_TRUE(desk.AllowSave());
    EXPECT_EQ(desk.m_viewsOnTop, 1);
    EXPECT_EQ(desk.m_toolTips, 1);
    EXPECT_FALSE(desk.HideMenu());
    EXPECT_EQ(desk.GetRect().left, 5);
}

TEST_F(MainFrameTest, MovesAndSizesFollowTheWindowOutsideFullScreen)
{
    MoveWindow(m_hwnd, 10, 20, 640, 480, TRUE);
    RECT* r = m_top->GetRect();
    EXPECT_EQ(r->left, 10);
    EXPECT_EQ(r->top, 20);
    // The top shell follows the whole window, frame included, and not just its client area.
    EXPECT_EQ(r->right - r->left, 640);
    ShowWindow(m_hwnd, SW_SHOWMINIMIZED);
    // Minimising must not shrink the top shell to the size of the icon, so the last real width
    // stays.
    EXPECT_EQ(m_top->GetRect()->right - m_top->GetRect()->left, 640);
}

TEST_F(MainFrameTest, MovesAndSizesInFullScreenChangeNothing)
{
    ASSERT_TRUE(m_frame->GetDisplayObject()->SetMode(2, 1, 0));
    ASSERT_TRUE(m_frame->GetDisplayObject()->IsFullScreen());
    // GetRect hands out a pointer, so the rectangle is copied; otherwise the later comparison
    // could be of one rectangle with itself.
    RECT before = *m_top->GetRect();
    MoveWindow(m_hwnd, 10, 20, 640, 480, TRUE);
    RECT after = *m_top->GetRect();
    EXPECT_EQ(after.left, before.left);
    EXPECT_EQ(after.top, before.top);
    EXPECT_EQ(after.right, before.right);
    EXPECT_EQ(after.bottom, before.bottom);
}

} // namespace

namespace
{
TEST_F(MainFrameTest, TurningToolBarAutoHideOffShowsTheBarAtOnce)
{
    auto* screen = new CAnimatedDisplayShell(RECT{0, 0, 800, 600});
    m_top->AddShell(screen);
    GolfToolBar bar(screen, screen);
    ASSERT_TRUE(bar.AddButton(28205, 0));
    // The current bar is held by pointer and this one lives on the stack, so it is unset again
    // before the test ends.
    GolfToolBar::SetCurrent(&bar);
    EXPECT_FALSE(bar.IsColumnShown(0));
    // The command is dropped in the front end, so the test has to leave it before sending one.
    m_top->LeaveFrontEnd();

    SendMessage(m_hwnd, WM_COMMAND, ID_TOOLBAR_AUTO_HIDE, 0);
    EXPECT_TRUE(bar.IsColumnShown(0));
    EXPECT_TRUE(GolfToolBar::IsPinned());

    // Turning it on again hides nothing until the bar next hides itself.
    SendMessage(m_hwnd, WM_COMMAND, ID_TOOLBAR_AUTO_HIDE, 0);
    EXPECT_TRUE(bar.IsColumnShown(0));
    EXPECT_FALSE(GolfToolBar::IsPinned());
    GolfToolBar::SetCurrent(nullptr);
    m_top->RemoveShell(screen);
}
} // namespace

namespace
{
// A frame whose window system answers the hit test the test wants; its handlers are driven
// through its window procedure, without a window.
class HitTestFrame : public CMainFrame
{
public:
    LRESULT m_systemAnswer = HTCLIENT;

protected:
    // Only the hit test is scripted. Other messages keep the frame's normal path, so the frame's
    // own handler is what the test sees at work.
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_NCHITTEST)
            return m_systemAnswer;
        return CMainFrame::DefWindowProc(message, wParam, lParam);
    }
};

TEST(MainFrameHelpMode, InHelpModeTheCaptionAnswersAsTheSystemMenu)
{
    HitTestFrame frame;
    for (bool helpMode : {false, true})
        for (LRESULT system : {HTCLIENT, HTCAPTION, HTSYSMENU, HTMENU})
        {
            SCOPED_TRACE(std::to_string(helpMode) + " " + std::to_string(system));
            frame.m_bHelpMode = helpMode;
            frame.m_systemAnswer = system;
            // Of the eight combinations one changes the answer: help mode over the caption. The
            // point passed below plays no part, because the system's answer is fixed.
            LRESULT expected = helpMode && system == HTCAPTION ? static_cast<LRESULT>(HTSYSMENU) : system;
            EXPECT_EQ(frame.WindowProc(WM_NCHITTEST, 0, MAKELPARAM(10, 10)), expected);
        }
}

TEST_F(MainFrameTest, AFramePressInHelpModeAsksForTheHelpOfWhereItFalls)
{
    SendMessage(m_hwnd, WM_COMMAND, ID_CONTEXT_HELP, 0);
    EXPECT_TRUE(m_frame->m_bHelpMode);
    WinTest::ClearDefaultProcCounts();
    EngineCalls::Clear();
    PostMessage(m_hwnd, WM_NCLBUTTONDOWN, HTMENU, 0);
    PumpAll();
    // The whole list is compared, so any further engine call would fail the test too. The menu bar
    // asks for 47; other parts of the frame ask for 3.
    EXPECT_EQ(EngineCalls::All(), std::vector<std::string>{"CWnd::WinHelp 47"});
    EXPECT_EQ(WinTest::DefaultProcCount(WM_NCLBUTTONDOWN), 0); // instead of the press
    EXPECT_FALSE(m_frame->m_bHelpMode);                        // one press, one question

    // Outside help mode the press is the frame's own.
    PostMessage(m_hwnd, WM_NCLBUTTONDOWN, HTMENU, 0);
    PumpAll();
    EXPECT_EQ(EngineCalls::Count("CWnd::WinHelp 47"), 1);
    EXPECT_EQ(WinTest::DefaultProcCount(WM_NCLBUTTONDOWN), 1);

    // Anywhere else on the frame: the frame's help; other buttons ask nothing.
    for (UINT hit : {HTCAPTION, HTSYSMENU})
    {
        SendMessage(m_hwnd, WM_COMMAND, ID_CONTEXT_HELP, 0);
        // The right press comes first and must not use up help mode, or the left press after it
        // would ask nothing.
        PostMessage(m_hwnd, WM_NCRBUTTONDOWN, hit, 0);
        PostMessage(m_hwnd, WM_NCLBUTTONDOWN, hit, 0);
        PumpAll();
    }
    EXPECT_EQ(EngineCalls::Count("CWnd::WinHelp 3"), 2);
    // One call for the menu bar and one each for the caption and the system menu make three.
    EXPECT_EQ(EngineCalls::All().size(), 3u);

    // A shell that holds the keyboard keeps every frame press, help or not.
    CShell::PushCapture(m_button);
    SendMessage(m_hwnd, WM_COMMAND, ID_CONTEXT_HELP, 0);
    PostMessage(m_hwnd, WM_NCLBUTTONDOWN, HTMENU, 0);
    PumpAll();
    EXPECT_EQ(EngineCalls::All().size(), 3u);
    CShell::RemoveCapture(m_button);
}

TEST_F(MainFrameTest, TheCursorIsAskedOfTheTopShellOnlyOverTheClientArea)
{
    // WM_SETCURSOR carries no position, so the pointer itself has to be placed where the handler
    // will look it up.
    SetCursorPos(150, 160);
    for (UINT hit : {HTCAPTION, HTMENU, HTSYSMENU})
        SendMessage(m_hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(m_hwnd), MAKELPARAM(hit, WM_MOUSEMOVE));
    EXPECT_TRUE(m_log.Calls("setcursor").empty());
    m_button->AnswerSetCursor(true);
    // The 1 tells the system that the cursor has been set, so no further handling follows.
    EXPECT_EQ(SendMessage(m_hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(m_hwnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)),
              1);
    EXPECT_EQ(m_log.Calls("setcursor"), std::vector<std::string>{"button.setcursor 150,160"});
}

TEST_F(MainFrameTest, TheCaptureShellIsAskedForTheCursorInItsParentsCoordinatesAnywhere)
{
    auto* panel = new RecordingShell("panel", &m_log, RECT{300, 300, 500, 500});
    m_top->AddShell(panel);
    auto* box = new RecordingShell("box", &m_log, RECT{10, 10, 50, 50});
    panel->AddShell(box);
    CShell::PushCapture(box);
    m_log.Clear();
    SetCursorPos(320, 330);
    for (UINT hit : {HTCLIENT, HTCAPTION})
        SendMessage(m_hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(m_hwnd), MAKELPARAM(hit, WM_MOUSEMOVE));
    // Two calls, one for each hit: over the caption too, the capture shell is asked. The point is
    // 320,330 less the panel's corner at 300,300.
    EXPECT_EQ(m_log.Calls("setcursor"), (std::vector<std::string>{"box.setcursor 20,30", "box.setcursor 20,30"}));
    CShell::RemoveCapture(box);
}

TEST_F(MainFrameTest, UnderACaptureShellTheTipIsAskedOfItInItsParentsCoordinates)
{
    m_button->SetToolTip("Tee off");
    auto* panel = new RecordingShell("panel", &m_log, RECT{300, 300, 500, 500});
    m_top->AddShell(panel);
    auto* box = new RecordingShell("box", &m_log, RECT{10, 10, 50, 50});
    box->SetToolTip("Close");
    panel->AddShell(box);
    CShell::PushCapture(box);
    m_log.Clear();
    HostInput::MouseMove(320, 330);
    PumpAll();
    Pass(600);
    EXPECT_EQ(box->m_lastToolTipPoint.x, 20);
    EXPECT_EQ(box->m_lastToolTipPoint.y, 30);
    // The value is -1 as long as the shell has not been asked.
    EXPECT_EQ(m_button->m_lastToolTipPoint.x, -1); // the shell under the capture is not asked
    // The capture shell's tip is shown once.
    EXPECT_EQ(m_log.Count("box.message 1095"), 1);
    CShell::RemoveCapture(box);
}

// The program's own boxes are answered by a probe that the box's loop steps: it clicks the
// wanted button at the host.
class MainFrameBoxTest : public MainFrameTest
{
protected:
    // A command that opens a box does not return until the box is answered, so the test cannot
    // click by itself. The probe is ticked inside the box's loop and does it instead; a test sets
    // m_answer before it sends the command.
    void SetUp() override
    {
        MainFrameTest::SetUp();
        if (HasFatalFailure())
            return;
        auto* probe = new RecordingShell("probe", &m_log);
        probe->SetTickAction([this](RecordingShell&) {
            // The limit covers all ticks of a test, not those of one box. Passing it posts a quit
            // message, so that a box nobody can answer ends in a failure and not in an endless
            // loop.
            if (++m_steps > 5000)
            {
                ADD_FAILURE() << "the box was never answered";
                PostQuitMessage(9);
                return;
            }
            CMessageBox* box = CMessageBox::GetOpenBox();
            CPushButtonShell* button = box ? box->GetButton(m_answer) : nullptr;
            // There may be no box, or one without the wanted button; the probe then tries again at
            // the next tick.
            if (!button)
                return;
            // Counts the ticks that found the button and clicked, so a box that was still open at
            // the next tick would be counted again.
            ++m_boxesSeen;
            RECT rect = *button->GetRect();
            // The button's rectangle is relative to the box, while the host's mouse wants screen
            // coordinates.
            box->LocalToGlobalRect(&rect);
            int x = (rect.left + rect.right) / 2, y = (rect.top + rect.bottom) / 2;
            HostInput::MouseButton(WM_LBUTTONDOWN, x, y);
            HostInput::MouseButton(WM_LBUTTONUP, x, y);
        });
        m_top->AddShell(probe);
    }

    // False has two meanings here: no record is stored, or one is stored with the option off. The
    // checks after a cancel and after turning the option off both rely on it.
    static bool StoredHideMenu()
    {
        DeskRecord record{};
        ViewPos reader("Desk Top", -1);
        return reader.LoadFromRegistry(&record, sizeof(record)) && record.hideMenu != 0;
    }

    int m_answer = IDOK;
    int m_boxesSeen = 0;
    int m_steps = 0;
};

TEST_F(MainFrameBoxTest, ExitAsksWhileAGameRuns)
{
    CSystemCommand().GetGameSettings()->GameType(PLAYGOLF_STANDARD);
    m_top->PostCommand(APP_START_GAME);
    m_top->RunTick();
    m_answer = IDNO;

    SendMessage(m_hwnd, WM_CLOSE, 0, 0);
    EXPECT_GT(m_boxesSeen, 0);
    // This look leaves the queue as it is. The later ones pass true and take the command out, so
    // each finds a command of its own.
    EXPECT_EQ(m_top->FindCommand(APP_ZIDE_EXIT, false), -1);
    EXPECT_TRUE(IsWindow(m_hwnd));

    m_answer = IDYES;
    m_boxesSeen = 0;
    SendMessage(m_hwnd, WM_COMMAND, ID_APP_EXIT, 0);
    EXPECT_GT(m_boxesSeen, 0);
    EXPECT_GE(m_top->FindCommand(APP_ZIDE_EXIT, true), 0);

    // Once the game is over, exit asks nothing.
    m_boxesSeen = 0;
    CSystemCommand().GetGameSettings()->RulesFlags().SetFlag(RULES_GAMEOVER, true);
    SendMessage(m_hwnd, WM_CLOSE, 0, 0);
    EXPECT_EQ(m_boxesSeen, 0);
    EXPECT_GE(m_top->FindCommand(APP_ZIDE_EXIT, true), 0);
}

TEST_F(MainFrameBoxTest, HideMenuAsksBeforeTurningOnAndNeverWhenTurningOff)
{
    // The command needs a large enough screen and an unlocked menu bar. At 800 by 600, further
    // down, it is disabled.
    WinTest::SetScreenSize(1024, 768);
    m_top->LeaveFrontEnd();
    m_top->SetMenuBarLockForTest(false);
    ASSERT_TRUE(m_frame->IsCommandEnabled(ID_HIDE_MENU));
    ASSERT_TRUE(m_frame->GetDesk().HideMenu()); // the start's default

    // Not maximised: the command turns hiding on, after the question.
    m_answer = IDCANCEL;
    SendMessage(m_hwnd, WM_COMMAND, ID_HIDE_MENU, 0);
    EXPECT_EQ(m_boxesSeen, 1);
    EXPECT_EQ(EngineCalls::Count("CErrorCommand::Show 24505"), 1);
    EXPECT_FALSE(StoredHideMenu()); // cancelled: nothing saved

    m_answer = IDOK;
    // The bar is slid in first, so that the check below can see the command put it away again.
    m_frame->RevealMenuBar();
    SendMessage(m_hwnd, WM_COMMAND, ID_HIDE_MENU, 0);
    EXPECT_EQ(m_boxesSeen, 2);
    EXPECT_TRUE(m_frame->GetDesk().HideMenu());
    EXPECT_TRUE(StoredHideMenu());
    EXPECT_FALSE(m_frame->IsMenuRevealed());
    EXPECT_EQ(GetActiveWindow(), m_hwnd);

    // Maximised with hiding on: the command turns it off without asking.
    ShowWindow(m_hwnd, SW_SHOWMAXIMIZED);
    SendMessage(m_hwnd, WM_COMMAND, ID_HIDE_MENU, 0);
    // The count stays at 2 from the two questions before: turning the option off opened no box.
    EXPECT_EQ(m_boxesSeen, 2);
    EXPECT_FALSE(m_frame->GetDesk().HideMenu());
    EXPECT_FALSE(StoredHideMenu());
    EXPECT_FALSE(m_frame->IsCommandChecked(ID_HIDE_MENU));

    // On a small screen the command is disabled and dropped.
    WinTest::SetScreenSize(800, 600);
    EXPECT_FALSE(m_frame->IsCommandEnabled(ID_HIDE_MENU));
    // On a small screen the item is checked although the stored option is off, as the last line of
    // the test confirms.
    EXPECT_TRUE(m_frame->IsCommandChecked(ID_HIDE_MENU));
    SendMessage(m_hwnd, WM_COMMAND, ID_HIDE_MENU, 0);
    EXPECT_EQ(m_boxesSeen, 2);
    EXPECT_FALSE(m_frame->GetDesk().HideMenu());
}

TEST_F(MainFrameTest, ACursorRestingOnTheTopEdgeSlidesTheMenuBarInAndAMoveSlidesItBack)
{
    m_top->LeaveFrontEnd();
    m_top->SetMenuBarLockForTest(false);
    RECT before;
    GetWindowRect(m_hwnd, &before);

    // The move that arms the timer (on the client area's top rows) is kept from the shells.
    POINT client{0, 0};
    ClientToScreen(m_hwnd, &client);
    HostInput::MouseMove(300, client.y + 1);
    PumpAll();
    EXPECT_TRUE(m_frame->IsSlideTimerArmed());
    EXPECT_TRUE(m_log.Calls("mouse").empty());
    // From here on, the counts of Pause and Play belong to the slide alone.
    EngineCalls::Clear();
    Pass(300);
    EXPECT_FALSE(m_frame->IsSlideTimerArmed());
    ASSERT_TRUE(m_frame->IsMenuRevealed());
    EXPECT_EQ(EngineCalls::Count("CAnimationCommand::Pause"), 1);
    RECT revealed;
    GetWindowRect(m_hwnd, &revealed);
    // The bar slides in ten equal steps, each a tenth of the caption height rounded to the nearest
    // pixel. A height of 19 gives floor(1.9 + 0.5) = 2, so the window moves 20 pixels and not 19;
    // the total has to be worked out from the step.
    int step = static_cast<int>(std::floor(GetSystemMetrics(SM_CYCAPTION) / 10.0f + 0.5f));
    EXPECT_GT(step, 0);
    EXPECT_EQ(revealed.top - before.top, 10 * step);
    // Top and bottom move by the same amount: the window is shifted down, not resized.
    EXPECT_EQ(revealed.bottom - before.bottom, 10 * step);
    EXPECT_EQ(revealed.left, before.left);

    // A second reveal does nothing; a move below the edge slides the bar back and reaches the shells.
    EXPECT_FALSE(m_frame->RevealMenuBar());
    HostInput::MouseMove(150, 150);
    PumpAll();
    EXPECT_FALSE(m_frame->IsMenuRevealed());
    EXPECT_EQ(EngineCalls::Count("CAnimationCommand::Play"), 1);
    RECT after;
    GetWindowRect(m_hwnd, &after);
    EXPECT_EQ(after.top, before.top);
    EXPECT_EQ(m_log.Calls("mouse 512").size(), 1u); // the move goes on to the shells
    // Both calls return false when the bar is already where they would put it.
    EXPECT_FALSE(m_frame->HideMenuBar());

    // A held button, or a capture shell, keeps the timer unarmed.
    WinTest::SetKeyDown(VK_LBUTTON, true);
    // A posted move carries client coordinates, so row 1 is used as it is, whereas the host's
    // mouse needs client.y added.
    PostMessage(m_hwnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(300, 1));
    PumpAll();
    EXPECT_FALSE(m_frame->IsSlideTimerArmed());
    WinTest::SetKeyDown(VK_LBUTTON, false);
    CShell::PushCapture(m_button);
    HostInput::MouseMove(301, client.y + 1);
    PumpAll();
    EXPECT_FALSE(m_frame->IsSlideTimerArmed());
    CShell::RemoveCapture(m_button);
}

TEST_F(MainFrameTest, EachHiddenCodeHasItsOwnEffect)
{
    m_button->AnswerKey(true);
    CSystemCommand().GetGameSettings()->GameType(PLAYGOLF_STANDARD);
    m_top->PostCommand(APP_START_GAME);
    m_top->RunTick();
    ASSERT_NE(m_factory.m_lastSession, nullptr);
    m_factory.m_lastSession->m_hasLevel = true;
    ASSERT_NE(m_top->GetBackgroundFrame(), nullptr);

    // The letters are followed by the one effect expected of them; a row with no effect checks
    // that the order matters.
    struct Case
    {
        const char* letters;
        bool golferFlag;
        bool background;
        bool brellStack;
    };
    const Case cases[] = {
        {"YQY", true, false, false},
        {"YJY", false, true, false},
        {"YZY", false, false, true},
        {"QYY", false, false, false}, // the letters of a code in another order
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.letters);
        EngineCalls::Clear();
        // Puts bitmap 1 back, so that a change made by an earlier case is not taken for one of
        // this case.
        m_top->GetBackgroundFrame()->Swap(1);
        // After "YZY", the first two letters of "QYY" would complete Y, Q, Y and set off another
        // code; the digit breaks that run.
        Key(WM_KEYDOWN, '1'); // so that no earlier letters take part
        for (const char* letter = c.letters; *letter; ++letter)
            Key(WM_KEYDOWN, *letter);
        EXPECT_EQ(EngineCalls::Count("CMainFrame::HiddenCode YQY"), c.golferFlag ? 1 : 0);
        EXPECT_EQ(EngineCalls::Count("CAnimationManager::ShowBrellStack 2147483647"), c.brellStack ? 1 : 0);
        int background = m_top->GetBackgroundFrame()->GetBitmapId();
        if (c.background)
        {
            // The picture may be any of the eleven from 12031 to 12041, so the test accepts the
            // range and not one number.
            EXPECT_GE(background, 12031);
            EXPECT_LE(background, 12041);
            EXPECT_EQ(m_top->GetBackgroundFrame()->GetFlags(), 2);
        }
        else
            EXPECT_EQ(background, 1);
    }
}
} // namespace
