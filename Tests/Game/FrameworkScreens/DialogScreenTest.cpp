/*
 * Drives a dialog screen through a subclass that logs its bar operations, and checks what the
 * screen does with mouse, key and message input. A test builds the screen under the top shell,
 * sends it input, then reads the shared call log, the engine call counts, the scene and the
 * command queues. Screens are initialised before they are attached, and bar buttons are created
 * after that, since their creation order is the focus order. The modal flag decides much of the
 * behaviour: with it a screen takes the capture, mutes situation events and handles the focus keys
 * and Escape.
 */
#include "Game/Framework/Buttons.h"
#include "Game/Framework/DialogScreen.h"
#include "Platform/Animator/AnimFrame.h"
#include "Platform/Animator/Widgets.h"
#include "Platform/Language/Language.h"
#include "Platform/Utils/RegEntry.h"
#include "Platform/Win/Cursor.h"
#include "Platform/Win/Window.h"
#include "ScreenFixture.h"

#include <cstring>

namespace
{
// A dialog screen that notes which bar operation ran.
class RecordingDialog : public CDialogScreen
{
public:
    // The log is borrowed, not owned, so it must outlive the screen; the fixture passes its own.
    RecordingDialog(CShell* owner, ShellCallLog* log) : CDialogScreen(owner, RECT{0, 0, 800, 600}), m_log(log) {}

    // This and the three overrides below log first and then return the base class's answer
    // unchanged. The entry is therefore there even when the operation ends the screen, and the
    // screen behaves as a plain CDialogScreen would.
    bool OnForward() override
    {
        m_log->Add("dialog.OnForward");
        return CDialogScreen::OnForward();
    }
    bool OnBack() override
    {
        m_log->Add("dialog.OnBack");
        return CDialogScreen::OnBack();
    }
    bool OnHelp() override
    {
        m_log->Add("dialog.OnHelp");
        return CDialogScreen::OnHelp();
    }
    bool OnDone() override
    {
        m_log->Add("dialog.OnDone");
        return CDialogScreen::OnDone();
    }

private:
    ShellCallLog* m_log;
};

// Adds to the screen fixture the building of dialog screens. MakeScreen gives a bare screen with
// no buttons, MakeBarScreen one with three buttons for the focus and click tests.
class DialogScreenTest : public ScreenTest
{
protected:
    // A screen under the top shell, initialised and attached as the screens of the program are.
    RecordingDialog* MakeScreen(bool modal, int background = 1002)
    {
        auto* screen = new RecordingDialog(m_top, &m_log);
        // Initialising comes before attaching, with the background picture's number and the modal
        // flag.
        screen->InitScreen(background, modal);
        m_top->AddShell(screen);
        return screen;
    }

    // A modal screen with the back (kind 2), forward (kind 1) and done (kind 5) buttons, in that
    // focus order.
    RecordingDialog* MakeBarScreen(bool modal = true)
    {
        RecordingDialog* screen = MakeScreen(modal);
        // The order of these three calls matters: each button goes to the end of the focus list,
        // so Tab visits back, forward, done. The keyboard tests count on it.
        m_back = screen->CreateBarButton(2, 1046, 3);
        m_forward = screen->CreateBarButton(1, 1044, 2);
        m_done = screen->CreateBarButton(5, 1066, 2);
        return screen;
    }

    // Null until MakeBarScreen runs, and overwritten by each call, so they mean the buttons of the
    // latest bar screen only.
    CHighlightBtnShell* m_back = nullptr;
    CHighlightBtnShell* m_forward = nullptr;
    CHighlightBtnShell* m_done = nullptr;
};

TEST_F(DialogScreenTest, AModalScreenCoversItsOwnerHoldsTheCaptureAndMutesSituationEvents)
{
    // Built by hand instead of through MakeScreen, because the parent and the missing help line
    // have to be checked before InitScreen and AddShell run.
    auto* screen = new RecordingDialog(m_top, &m_log);
    EXPECT_EQ(screen->GetParent(), m_top); // known before it is attached
    EXPECT_EQ(screen->GetHelpLine(), nullptr);
    screen->InitScreen(1002, true);
    m_top->AddShell(screen);

    const RECT* rect = screen->GetRect();
    EXPECT_EQ(rect->left, 0);
    EXPECT_EQ(rect->top, 0);
    EXPECT_EQ(rect->right, 800);
    EXPECT_EQ(rect->bottom, 600);
    EXPECT_EQ(CShell::GetCaptureShell(), screen);
    // A lower layer number stands nearer the front of the owner's shells: the next test finds a
    // modal screen at index 0, ahead of shells of layer 100.
    EXPECT_EQ(screen->GetLayer(), 49u);
    EXPECT_FALSE(SituationCommand::EventsEnabled(12));
    EXPECT_EQ(EngineCalls::Count("SituationCommand::DisableEvents 12"), 1);
    EXPECT_EQ(EngineCalls::Count("CModelManager::FlushGolferAnimations"), 1);
    ASSERT_NE(screen->GetBackgroundFrame(), nullptr);
    EXPECT_EQ(screen->GetBackgroundFrame()->GetBitmapId(), 1002);
    // The help line exists but waits for its first text.
    ASSERT_NE(screen->GetHelpLine(), nullptr);
    EXPECT_FALSE(AnimatorScene::Instance().Contains(screen->GetHelpLine()));

    // The owner moves: the screen follows.
    SetTopSize(640, 480);
    // The screen was constructed as 800 by 600, so 640 by 480 can only have come from the owner's
    // new size.
    EXPECT_EQ(screen->GetRect()->right, 640);
    EXPECT_EQ(screen->GetRect()->bottom, 480);

    // Removal has to undo both effects of a modal screen: the capture is free again and situation
    // event 12 is enabled.
    m_top->RemoveShell(screen);
    EXPECT_EQ(CShell::GetCaptureShell(), nullptr);
    EXPECT_TRUE(SituationCommand::EventsEnabled(12));
}

TEST_F(DialogScreenTest, AScreenThatIsNotModalTakesNoCaptureButStillEnablesTheEventsWhenItGoes)
{
    auto* display = new RecordingShell("display", &m_log);
    // The same layer that a screen which is not modal gets, so the modal screen made later has two
    // shells of layer 100 to be placed before.
    display->SetLayer(100);
    m_top->AddShell(display);
    RecordingDialog* plain = MakeScreen(false);
    EXPECT_EQ(CShell::GetCaptureShell(), nullptr);
    EXPECT_EQ(plain->GetLayer(), 100u);
    EXPECT_EQ(EngineCalls::Count("SituationCommand::DisableEvents 12"), 0);

    // A modal screen goes before the displays of layer 100.
    RecordingDialog* modal = MakeScreen(true);
    EXPECT_EQ(m_top->GetShellAt(0), modal);

    m_top->RemoveShell(plain);
    // The plain screen never disabled the events, yet its removal enables them, even with the
    // modal screen still open. The count is 1 because the modal screen has not been removed yet.
    EXPECT_EQ(EngineCalls::Count("SituationCommand::EnableEvents 12"), 1);
    m_top->RemoveShell(modal);
}

TEST_F(DialogScreenTest, BarButtonsStandAtTheirKindsPlaceWithTheirPicturesAndCommands)
{
    // Right and bottom are exclusive, as usual for a RECT: kind 1 spans 719 to 792, which is 73
    // pixels wide. Four of the six kinds share BAR_FORWARD and differ only in place.
    struct Case
    {
        int kind;
        RECT rect;
        int command;
    };
    const Case cases[] = {
        {1, {719, 564, 792, 600}, BAR_FORWARD}, {2, {19, 564, 97, 600}, BAR_BACK},
        {3, {677, 564, 784, 600}, BAR_FORWARD}, {4, {619, 564, 657, 600}, BAR_FORWARD},
        {5, {691, 564, 789, 600}, BAR_DONE},    {6, {700, 564, 783, 600}, BAR_FORWARD},
    };
    RecordingDialog* screen = MakeScreen(true);
    for (const Case& c : cases)
    {
        SCOPED_TRACE("kind " + std::to_string(c.kind));
        CHighlightBtnShell* button = screen->CreateBarButton(c.kind, 2000 + 10 * c.kind, 7);
        ASSERT_NE(button, nullptr);
        const RECT* rect = button->GetRect();
        EXPECT_EQ(rect->left, c.rect.left);
        EXPECT_EQ(rect->top, c.rect.top);
        EXPECT_EQ(rect->right, c.rect.right);
        EXPECT_EQ(rect->bottom, c.rect.bottom);
        EXPECT_EQ(button->GetId(), c.command);
        // One picture number stands for a pair: the number passed in is the second picture and the
        // one after it the first. Kind 1 is created with 2010 and so has 2011 first and 2010
        // second. Steps of 10 keep the pairs of different kinds apart.
        EXPECT_EQ(button->GetInfo().GetFirstPicture(), 2000 + 10 * c.kind + 1);
        EXPECT_EQ(button->GetInfo().GetSecondPicture(), 2000 + 10 * c.kind);
        EXPECT_EQ(button->GetButtonState(), BUTTON_OFF);
        EXPECT_EQ(button->GetClickSound(), 7);
        EXPECT_EQ(button->GetOwner(), screen);
        // The buttons share the screen's one selection cell instead of each having its own.
        EXPECT_EQ(button->GetGroupCell(), screen->GetSelectionCell());
        EXPECT_TRUE(button->IsShown());
        // A new button is appended, so creation order becomes focus order.
        EXPECT_EQ(screen->GetFocusList().back(), button);
        SceneObject seen;
        ASSERT_TRUE(AnimatorScene::Instance().FindButton(c.command, &seen));
    }
    // Kinds run from 1 to 6. One on either side of that range gives null and adds nothing, which
    // is why the focus list still holds six.
    EXPECT_EQ(screen->CreateBarButton(0, 2000, 2), nullptr);
    EXPECT_EQ(screen->CreateBarButton(7, 2000, 2), nullptr);
    EXPECT_EQ(screen->GetFocusList().size(), 6u);
}

TEST_F(DialogScreenTest, BarCommandsRunTheirScreenOperations)
{
    // livesOn is the answer expected from SendCommand: false for done and forward, which end the
    // screen, and true for the rest, including a command the screen does not know.
    struct Case
    {
        int command;
        const char* operation;
        bool livesOn;
    };
    const Case cases[] = {
        {BAR_BACK, "dialog.OnBack", true},
        {BAR_DONE, "dialog.OnDone", false},
        {BAR_HELP, "dialog.OnHelp", true},
        {BAR_FORWARD, "dialog.OnForward", false},
        {12345, nullptr, true},
    };
    // The help command ends as a message to the session, so one must exist for the log to show it.
    m_top->CreateSession();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.command);
        RecordingDialog* screen = MakeScreen(true);
        // Cleared in each round, so that the operations found below belong to this case's command
        // alone.
        m_log.Clear();
        EXPECT_EQ(screen->SendCommand(c.command), c.livesOn);
        if (c.operation)
            EXPECT_EQ(m_log.Calls("On"), std::vector<std::string>{c.operation});
        else
            EXPECT_TRUE(m_log.Calls("On").empty());
        EXPECT_EQ(m_log.Count("session.message 57669"), c.command == BAR_HELP ? 1 : 0);
        // None of them sets a result: the screen hands over the one it has.
        EXPECT_EQ(screen->GetResult(), 0);
        m_top->RemoveShell(screen);
    }
}

TEST_F(DialogScreenTest, AClickOnTheForwardButtonClosesTheScreenOnItsParentsNextStep)
{
    RecordingDialog* screen = MakeBarScreen();
    // The result is what the parent gets as its next command, so 155 should turn up in the top
    // shell's queue.
    screen->SetResult(155);
    // The point lies inside the forward button, which covers 719 to 792 across and 564 to 600
    // down.
    EXPECT_TRUE(Mouse(WM_LBUTTONDOWN, 750, 580));
    EXPECT_TRUE(m_log.Contains("dialog.OnForward"));
    EXPECT_EQ(EngineCalls::Count("CSoundCommand::Play 2"), 1); // the forward button's click
    // A false answer from the tick means the screen is finished, and by then the top shell no
    // longer holds it.
    EXPECT_FALSE(m_top->TickShell(screen));
    EXPECT_FALSE(m_top->HasShell(screen));
    // FindCommand gives an index, negative when there is none. With false as its second argument
    // it leaves the command in the queue.
    EXPECT_GE(m_top->FindCommand(155, false), 0);
}

TEST_F(DialogScreenTest, TabShiftTabAndTheArrowsMoveTheFocusRoundTheFocusList)
{
    RecordingDialog* screen = MakeBarScreen();
    ASSERT_EQ(screen->GetSelectedControl(), nullptr);

    // {key, shift down, the control selected after it: 0 back, 1 forward, 2 done}. Without a selected control the first key focuses the first control.
    const int keys[][3] = {
        {VK_TAB, 0, 0},   {VK_TAB, 0, 1},   {VK_TAB, 0, 2},    {VK_TAB, 0, 0},  // wraps forward
        {VK_TAB, 1, 2},   {VK_TAB, 1, 1},   {VK_LEFT, 0, 0},   {VK_UP, 0, 2},   // and back
        {VK_RIGHT, 0, 0}, {VK_DOWN, 0, 1},  {VK_DOWN, 0, 2},
    };
    // Indexed by the third number of each step, so this order must match both the table and the
    // creation order in MakeBarScreen.
    CHighlightBtnShell* buttons[] = {m_back, m_forward, m_done};
    int step = 0;
    for (const auto& k : keys)
    {
        SCOPED_TRACE("step " + std::to_string(step++));
        // The key event sent below carries no Shift state, so it is set apart, and set in every
        // step, so that a step without Shift also releases it.
        WinTest::SetKeyDown(VK_SHIFT, k[1] != 0);
        EXPECT_TRUE(Key(WM_KEYDOWN, k[0]));
        CHighlightBtnShell* expected = buttons[k[2]];
        EXPECT_EQ(screen->GetSelectedControl(), expected);
        EXPECT_EQ(screen->GetFocusShell(), expected);
        // Exactly one button may be lit: moving the focus must also put out the one before.
        for (CHighlightBtnShell* button : buttons)
            EXPECT_EQ(button->GetButtonState(), button == expected ? BUTTON_ON : BUTTON_OFF);
    }
    // Releases Shift, so that the key state does not leak out of this test.
    WinTest::SetKeyDown(VK_SHIFT, false);
    // Lighting a button by the keyboard plays the highlight sound.
    EXPECT_GT(EngineCalls::Count("CSoundCommand::Play 4"), 0);
}

TEST_F(DialogScreenTest, EnterAndSpaceClickTheSelectedControl)
{
    for (int key : {VK_RETURN, VK_SPACE})
    {
        SCOPED_TRACE(key);
        // Each key needs a fresh screen, because the round ends with done, which finishes the
        // screen.
        RecordingDialog* screen = MakeBarScreen();
        // Nothing selected: the key is taken and nothing happens.
        EXPECT_TRUE(Key(WM_KEYDOWN, key));
        EXPECT_TRUE(m_log.Calls("On").empty());
        EXPECT_TRUE(Key(WM_KEYDOWN, VK_TAB)); // back
        EXPECT_TRUE(Key(WM_KEYDOWN, key));
        EXPECT_EQ(m_log.Calls("On"), std::vector<std::string>{"dialog.OnBack"});
        // Back is first in the focus order, so Left wraps round to the last control.
        EXPECT_TRUE(Key(WM_KEYDOWN, VK_LEFT)); // done
        EXPECT_TRUE(Key(WM_KEYDOWN, key));
        EXPECT_TRUE(m_log.Contains("dialog.OnDone"));
        EXPECT_EQ(screen->GetCommand(), -1);
        m_top->RemoveShell(screen);
        // Without this the second round's check that nothing has run would find the first round's
        // entries.
        m_log.Clear();
    }
}

TEST_F(DialogScreenTest, OnlyKeyDownsOfAModalScreenMoveTheFocusAndChildrenAreAskedFirst)
{
    RecordingDialog* plain = MakeBarScreen(false);
    for (int key : {VK_TAB, VK_RETURN, VK_SPACE, VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN})
    {
        // OnKey is called directly on the screen, so that the answer is its own and not that of
        // another shell.
        ShellEvent event = ShellEvent::Key(WM_KEYDOWN, 0, key);
        EXPECT_FALSE(plain->OnKey(&event)) << key;
    }
    EXPECT_EQ(plain->GetSelectedControl(), nullptr);
    m_top->RemoveShell(plain);

    RecordingDialog* screen = MakeBarScreen();
    ShellEvent up = ShellEvent::Key(WM_KEYUP, 0, VK_TAB);
    EXPECT_FALSE(screen->OnKey(&up));
    // One press of Tab reaches a window as a key down, a character and a key up. Only the key down
    // may count, or the focus would move more than once per press.
    ShellEvent character = ShellEvent::Key(WM_CHAR, 0, '\t');
    EXPECT_FALSE(screen->OnKey(&character));
    ShellEvent other = ShellEvent::Key(WM_KEYDOWN, 0, 'A');
    EXPECT_FALSE(screen->OnKey(&other));
    EXPECT_EQ(screen->GetSelectedControl(), nullptr);

    // A child that takes the key keeps it from the screen.
    auto* field = new RecordingShell("field", &m_log);
    field->SetLayer(5);
    field->AnswerKey(true);
    screen->AddShell(field);
    EXPECT_TRUE(Key(WM_KEYDOWN, VK_TAB));
    // 256 is WM_KEYDOWN and 9 is VK_TAB.
    EXPECT_TRUE(m_log.Contains("field.key 256 9"));
    EXPECT_EQ(screen->GetSelectedControl(), nullptr);
}

// Escape acts as the screen's cancel, as a click on that button would: the screen's own cancel
// command, else its bar's Back, else its bar's Done, while that button is shown and enabled. A
// screen with none of them, or one that is not modal, leaves Escape to others.
TEST_F(DialogScreenTest, EscapeActsAsTheScreensCancel)
{
    // Has to differ from the two bar commands, since the queue is searched for all three to see
    // which one Escape posted.
    constexpr int kOwnCancel = 4321;
    struct Case
    {
        const char* name;
        bool modal;
        bool back;
        bool backDisabled;
        bool done;
        int cancel;
        int posted; // 0: Escape is not taken
    };
    const Case cases[] = {
        {"back and done", true, true, false, true, 0, BAR_BACK},
        {"done only", true, false, false, true, 0, BAR_DONE},
        {"back disabled", true, true, true, true, 0, BAR_DONE},
        {"own cancel", true, true, false, true, kOwnCancel, kOwnCancel},
        {"own cancel, no bar", true, false, false, false, kOwnCancel, kOwnCancel},
        {"no cancel", true, false, false, false, 0, 0},
        {"not modal", false, true, false, true, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        RecordingDialog* screen = MakeScreen(c.modal);
        if (c.back)
        {
            CHighlightBtnShell* back = screen->CreateBarButton(2, 1046, 3);
            if (c.backDisabled)
                back->DisableButton(BUTTON_OFF);
        }
        if (c.done)
            screen->CreateBarButton(5, 1066, 2);
        // Zero means the screen has no cancel command of its own and falls back on its bar.
        screen->SetCancelCommand(c.cancel);
        ShellEvent escape = ShellEvent::Key(WM_KEYDOWN, 0, VK_ESCAPE);
        EXPECT_EQ(screen->OnKey(&escape), c.posted != 0);
        // Looks for every candidate, so that a wrong command posted beside the right one is
        // noticed too. The lookup leaves the queue as it is for the check below.
        for (int command : {static_cast<int>(BAR_BACK), static_cast<int>(BAR_DONE), kOwnCancel})
            EXPECT_EQ(screen->FindCommand(command, false) >= 0, command == c.posted) << command;
        // A second Escape before the screen steps asks once.
        screen->OnKey(&escape);
        if (c.posted)
        {
            // The first lookup takes the command out and the second must then miss. Had the second
            // Escape queued another copy, it would still be found.
            EXPECT_GE(screen->FindCommand(c.posted, true), 0);
            EXPECT_LT(screen->FindCommand(c.posted, false), 0);
        }
        m_top->RemoveShell(screen);
    }
}

TEST_F(DialogScreenTest, ARemovedFocusControlIsNeverFocusedOrClicked)
{
    RecordingDialog* screen = MakeBarScreen();
    EXPECT_TRUE(Key(WM_KEYDOWN, VK_TAB));
    EXPECT_TRUE(Key(WM_KEYDOWN, VK_TAB)); // forward selected
    // Done is next in the focus order after forward, which makes it the target of the following
    // Tab.
    screen->RemoveControl(m_done, true);
    // The next control is gone: Tab answers false instead of touching it.
    EXPECT_FALSE(Key(WM_KEYDOWN, VK_TAB));
    EXPECT_EQ(screen->GetFocusShell(), m_forward);
    // The selected control goes: the screen forgets it, so neither Enter nor the button that
    // lights next reaches the removed one.
    screen->RemoveControl(m_forward, true);
    // The key is still taken, as on a screen where nothing has been selected yet.
    EXPECT_TRUE(Key(WM_KEYDOWN, VK_RETURN));
    EXPECT_FALSE(m_log.Contains("dialog.OnForward"));
    EXPECT_EQ(screen->GetSelectedControl(), nullptr);
    EXPECT_TRUE(Key(WM_KEYDOWN, VK_TAB)); // the first, which is still there
    EXPECT_EQ(screen->GetFocusShell(), m_back);
    EXPECT_EQ(screen->GetSelectedControl(), m_back);
    Mouse(WM_MOUSEMOVE, 60, 580); // over back, already lit
    EXPECT_EQ(m_back->GetButtonState(), BUTTON_ON);
}

TEST_F(DialogScreenTest, HelpTextsShowOnTheHelpLineAndClearingLeavesItOnScreen)
{
    RecordingDialog* screen = MakeScreen(true);
    AnimatedText* line = screen->GetHelpLine();
    ASSERT_NE(line, nullptr);

    // The expected text is read from the language strings by the same number, so the test does not
    // depend on the wording.
    CString continueText;
    ASSERT_TRUE(GetString(28205, continueText));
    Message(MSG_HELP_TEXT_SHOW, 28205);
    bool found = false;
    SceneObject seen = Seen(line, &found);
    ASSERT_TRUE(found);
    EXPECT_TRUE(seen.visible);
    EXPECT_EQ(seen.text, continueText.Str());
    EXPECT_EQ(seen.sortOrder, 10);
    EXPECT_EQ(seen.textSize, 12);
    EXPECT_EQ(seen.textColour, 0xFFFFFFu);
    const RECT& rect = line->GetTextInfo()->GetRect();
    EXPECT_EQ(rect.left, 100);
    EXPECT_EQ(rect.top, 580);
    EXPECT_EQ(rect.right, 616);
    EXPECT_EQ(rect.bottom, 600);

    Message(MSG_HELP_TEXT_CLEAR);
    seen = Seen(line, &found);
    EXPECT_TRUE(found);
    // Clearing empties the text but keeps the line in the scene, so the next help text only has to
    // fill it.
    EXPECT_TRUE(seen.shown);
    EXPECT_EQ(seen.text, "");

    CString cancelText;
    ASSERT_TRUE(GetString(28245, cancelText));
    Message(MSG_HELP_TEXT_SHOW, 28245);
    EXPECT_EQ(Seen(line).text, cancelText.Str());
}

TEST_F(DialogScreenTest, HoveringAControlWithAHelpTextFillsAndEmptiesTheHelpLine)
{
    RecordingDialog* screen = MakeBarScreen();
    m_forward->SetHelpTextId(28212);
    CString text;
    ASSERT_TRUE(GetString(28212, text));
    Mouse(WM_MOUSEMOVE, 750, 580);
    EXPECT_EQ(Seen(screen->GetHelpLine()).text, text.Str());
    // Clear of every bar button, as they all start at y 564, so the pointer leaves the forward
    // button.
    Mouse(WM_MOUSEMOVE, 400, 300);
    bool found = false;
    EXPECT_EQ(Seen(screen->GetHelpLine(), &found).text, "");
    EXPECT_TRUE(found);
}

TEST_F(DialogScreenTest, InterfaceValuesAreBinaryValuesUnderTheInterfaceKey)
{
    RecordingDialog* screen = MakeScreen(false);
    unsigned char buffer[8] = {0};
    // Nothing has been stored under this name yet, so the read has to fail.
    EXPECT_FALSE(screen->GetInterfaceValue("Panel", buffer, sizeof(buffer)));

    // The zero in the middle is deliberate test data: a store that treated the record as a string
    // would stop after three bytes.
    const unsigned char record[6] = {1, 2, 3, 0, 250, 7};
    EXPECT_TRUE(screen->SetInterfaceValue("Panel", record, sizeof(record)));
    // The buffer may be larger than the record: 8 bytes take the 6 stored.
    EXPECT_TRUE(screen->GetInterfaceValue("Panel", buffer, sizeof(buffer)));
    EXPECT_EQ(0, memcmp(buffer, record, sizeof(record)));

    // The value lies where the rest of the program finds it, as a binary value.
    RegEntry entry(HKEY_CURRENT_USER, "Software\\Norvale\\Parvella Zide\\Interface");
    ASSERT_TRUE(entry.IsOpen());
    unsigned char direct[6] = {0};
    // The return value is the number of bytes read, here the whole record.
    EXPECT_EQ(entry.GetValue("Panel", direct, sizeof(direct)), 6);
    EXPECT_EQ(0, memcmp(direct, record, sizeof(record)));

    // A buffer too small for the record reads nothing and is left as it was.
    unsigned char small[4] = {9, 9, 9, 9};
    EXPECT_FALSE(screen->GetInterfaceValue("Panel", small, sizeof(small)));
    EXPECT_EQ(small[0], 9);
    // A null name is refused for reading and writing alike.
    EXPECT_FALSE(screen->GetInterfaceValue(nullptr, buffer, sizeof(buffer)));
    EXPECT_FALSE(screen->SetInterfaceValue(nullptr, record, sizeof(record)));
}

TEST_F(DialogScreenTest, TheCursorOverAScreenIsTheHand)
{
    RecordingDialog* screen = MakeScreen(true);
    // Starts from another cursor, so that the one found at the end can only have been set by
    // OnSetCursor.
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
    ShellEvent event = ShellEvent::Mouse(WM_MOUSEMOVE, 0, POINT{400, 300});
    EXPECT_TRUE(screen->OnSetCursor(&event));
    EXPECT_EQ(GetCursorId(), 11007);
}
} // namespace
