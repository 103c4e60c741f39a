#include "BoxFixture.h"

#include "Game/Framework/MessageShell.h"
#include "Platform/Animator/Animator.h"
#include "Engine/Commands.h"
#include "Engine/EngineCalls.h"
#include "Platform/Language/Language.h"
#include "Platform/Win/Clock.h"

#include <map>
#include <vector>

namespace
{
const char* kBody = "Something happened.";
const char* kCaption = "Parvella";

// The box layout, in box coordinates: the left edge of each button place.
const int kButtonLeft[3] = {132, 215, 298};
const int kButtonTop = 154;

const std::map<int, std::string> kButtonCaptions = {
    {IDOK, "OK"},         {IDCANCEL, "Cancel"}, {IDABORT, "Abort"}, {IDRETRY, "Retry"},
    {IDIGNORE, "Ignore"}, {IDYES, "Yes"},       {IDNO, "No"},
};

struct ButtonSetCase
{
    UINT type;
    int left, middle, right;
};

// Every type can be answered: the abort/retry/ignore type gets its three buttons and a type the
// window system does not know gets an OK button.
const ButtonSetCase kButtonSets[] = {
    {MB_OK, 0, 0, IDOK},
    {MB_OKCANCEL, 0, IDOK, IDCANCEL},
    {MB_ABORTRETRYIGNORE, IDABORT, IDRETRY, IDIGNORE},
    {MB_YESNOCANCEL, IDYES, IDNO, IDCANCEL},
    {MB_YESNO, 0, IDYES, IDNO},
    {MB_RETRYCANCEL, 0, IDRETRY, IDCANCEL},
    {6, 0, 0, IDCANCEL},
    {9, 0, 0, IDOK},
    {MB_YESNO | MB_ICONINFORMATION, 0, IDYES, IDNO},
};

class MessageBoxTest : public BoxTest
{
protected:
    // Checks what an open box shows and that it holds the capture as a child of the top shell.
    void ExpectLayout(CMessageBox* box, const ButtonSetCase& set)
    {
        const RECT* top = m_top->GetRect();
        POINT origin{((top->right - top->left) - 380) / 2, ((top->bottom - top->top) - 180) / 2};
        EXPECT_EQ(box->GetOrigin().x, origin.x);
        EXPECT_EQ(box->GetOrigin().y, origin.y);
        EXPECT_EQ(CShell::GetCaptureShell(), box);
        EXPECT_TRUE(m_top->HasShell(box));
        EXPECT_EQ(box->GetLayer(), 10u);

        AnimatorScene& scene = AnimatorScene::Instance();
        SceneObject picture;
        ASSERT_TRUE(scene.FindBitmap(CMessageBox::BoxPicture, &picture));
        EXPECT_EQ(picture.bounds.left, origin.x);
        EXPECT_EQ(picture.bounds.top, origin.y);
        SceneObject caption;
        ASSERT_TRUE(scene.FindText(kCaption, &caption));
        EXPECT_EQ(caption.textSize, 18);
        EXPECT_GE(caption.sortOrder, picture.sortOrder);
        SceneObject body;
        ASSERT_TRUE(scene.FindText(kBody, &body));
        EXPECT_EQ(body.textSize, 12);
        EXPECT_EQ(body.format, 21);

        const int ids[3] = {set.left, set.middle, set.right};
        int shown = 0;
        for (int i = 0; i < 3; ++i)
        {
            if (ids[i] == 0)
                continue;
            ++shown;
            SceneObject button;
            ASSERT_TRUE(scene.FindButton(ids[i], &button)) << "button " << ids[i];
            EXPECT_EQ(button.label, kButtonCaptions.at(ids[i]));
            EXPECT_EQ(button.bounds.left, origin.x + kButtonLeft[i]);
            EXPECT_EQ(button.bounds.top, origin.y + kButtonTop);
            EXPECT_TRUE(button.visible);
            // Drawn above the box picture.
            EXPECT_GT(button.sortOrder, picture.sortOrder);
        }
        EXPECT_EQ(box->GetButtons().Count(), shown);
    }

    void ExpectClosed()
    {
        EXPECT_EQ(CMessageBox::GetOpenBox(), nullptr);
        EXPECT_EQ(CShell::GetCaptureShell(), nullptr);
        EXPECT_EQ(ChildNames(m_top), m_childrenBefore);
        EXPECT_FALSE(AnimatorScene::Instance().FindText(kBody));
        EXPECT_FALSE(AnimatorScene::Instance().FindBitmap(CMessageBox::BoxPicture));
        EXPECT_FALSE(m_capReached);
    }
};

TEST_F(MessageBoxTest, EveryTypeHasButtonsAndEachButtonAnswersWithItsId)
{
    ASSERT_TRUE(m_ok);
    for (const ButtonSetCase& set : kButtonSets)
    {
        SCOPED_TRACE("type " + std::to_string(set.type));
        CMessageBox::ButtonSet buttons = CMessageBox::ButtonsOfType(set.type);
        EXPECT_EQ(buttons.buttons[0].id, set.left);
        EXPECT_EQ(buttons.buttons[1].id, set.middle);
        EXPECT_EQ(buttons.buttons[2].id, set.right);

        for (int id : {set.left, set.middle, set.right})
        {
            if (id == 0)
                continue;
            SCOPED_TRACE("button " + std::to_string(id));
            Then(
                [this, set, id](CMessageBox* box)
                {
                    ExpectLayout(box, set);
                    EXPECT_TRUE(InjectClick(box, id));
                    return true;
                });
            EXPECT_EQ(CMessageShell().Show(kBody, kCaption, set.type), id);
            ExpectClosed();
            EXPECT_TRUE(m_actions.empty());
        }
    }
}

TEST_F(MessageBoxTest, TheTextIdFormsFetchTheirTexts)
{
    ASSERT_TRUE(m_ok);
    CString text, caption;
    ASSERT_TRUE(GetString(24501, text));
    ASSERT_TRUE(GetString(24000, caption));
    for (int form = 0; form < 3; ++form)
    {
        Then(
            [&](CMessageBox* box)
            {
                EXPECT_EQ(box->GetBodyText()->GetText().Str(), text.Str());
                EXPECT_EQ(box->GetCaptionText()->GetText().Str(), caption.Str());
                return InjectClick(box, IDOK);
            });
        CMessageShell shell;
        int answer = form == 0   ? shell.Show(24501, 24000, MB_OK)
                     : form == 1 ? shell.Show(24501, caption, MB_OK)
                                 : shell.Show(text, 24000, MB_OK);
        EXPECT_EQ(answer, IDOK);
    }
    EXPECT_FALSE(m_capReached);
}

TEST_F(MessageBoxTest, TheEnginesErrorCommandShowsTheProgramsOwnBox)
{
    ASSERT_TRUE(m_ok);
    bool seen = false;
    Then(
        [&](CMessageBox* box)
        {
            seen = true;
            return InjectClick(box, IDCANCEL);
        });
    EXPECT_EQ(CErrorCommand().Show(24501, 24000, MB_OKCANCEL), IDCANCEL);
    EXPECT_TRUE(seen);
    EXPECT_TRUE(m_host.MessageBoxesShown().empty());
    ExpectClosed();
}

TEST_F(MessageBoxTest, AScriptedClickAtTheHostAnswersTheBox)
{
    ASSERT_TRUE(m_ok);
    // Where the middle button of a box will stand, known before it opens.
    const RECT* top = m_top->GetRect();
    int x = ((top->right - top->left) - 380) / 2 + 215 + 30;
    int y = ((top->bottom - top->top) - 180) / 2 + 154 + 9;
    HostEvent down;
    down.time = 400;
    down.kind = HostEvent::MouseDown;
    down.x = x;
    down.y = y;
    HostEvent up = down;
    up.time = 420;
    up.kind = HostEvent::MouseUp;
    m_host.SetScript({down, up});
    EXPECT_EQ(CMessageShell().Show(kBody, kCaption, MB_YESNO), IDYES);
    EXPECT_TRUE(m_host.ScriptFinished());
    ExpectClosed();
}

struct KeyCase
{
    UINT type;
    int key;
    int answer;
};

TEST_F(MessageBoxTest, EnterPressesTheFirstButtonAndEscapeTheCancelNoOrOnlyOne)
{
    ASSERT_TRUE(m_ok);
    const KeyCase cases[] = {
        {MB_OK, VK_RETURN, IDOK},
        {MB_OK, VK_ESCAPE, IDOK},
        {MB_OKCANCEL, VK_RETURN, IDOK},
        {MB_OKCANCEL, VK_ESCAPE, IDCANCEL},
        {MB_YESNO, VK_RETURN, IDYES},
        {MB_YESNO, VK_ESCAPE, IDNO},
        {MB_YESNO | MB_ICONINFORMATION, VK_ESCAPE, IDNO},
        {MB_YESNOCANCEL, VK_ESCAPE, IDCANCEL},
        {MB_ABORTRETRYIGNORE, VK_RETURN, IDABORT},
        {MB_RETRYCANCEL, VK_ESCAPE, IDCANCEL},
    };
    for (const KeyCase& c : cases)
    {
        SCOPED_TRACE("type " + std::to_string(c.type) + " key " + std::to_string(c.key));
        EngineCalls::Clear();
        Then(PressKey(c.key));
        EXPECT_EQ(CMessageShell().Show(kBody, kCaption, c.type), c.answer);
        // A key press clicks the button, with its sound.
        EXPECT_EQ(EngineCalls::Count("CSoundCommand::Play 5"), 1);
        ExpectClosed();
    }
}

TEST_F(MessageBoxTest, KeysThatAnswerNothingLeaveTheBoxOpen)
{
    ASSERT_TRUE(m_ok);
    // An abort/retry/ignore box has neither Cancel nor No, so Escape answers nothing there; other
    // keys answer nothing in any box.
    Then(PressKey(VK_ESCAPE));
    Then(PressKey('A'));
    Then(Wait(3));
    Then(
        [](CMessageBox* box)
        {
            EXPECT_EQ(box->GetResult(), 0);
            return InjectClick(box, IDRETRY);
        });
    EXPECT_EQ(CMessageShell().Show(kBody, kCaption, MB_ABORTRETRYIGNORE), IDRETRY);
    ExpectClosed();
}

// The quit question is a yes/no box: Escape keeps the game, as No does; only Yes or Enter leave.
TEST_F(MessageBoxTest, EscapeOnTheQuitQuestionKeepsTheGame)
{
    ASSERT_TRUE(m_ok);
    Then(PressKey(VK_ESCAPE));
    EXPECT_FALSE(CErrorCommand().ReallyQuit(false, false, false));
    ExpectClosed();
    Then(PressKey(VK_RETURN));
    EXPECT_TRUE(CErrorCommand().ReallyQuit(true, false, false));
    ExpectClosed();
}

TEST_F(MessageBoxTest, CtrlLInARemoteBoxAsksForTheLineAndKeepsTheBoxOpen)
{
    ASSERT_TRUE(m_ok);
    m_top->CreateSession();
    ASSERT_NE(m_factory.m_lastSession, nullptr);
    m_log.Clear();
    ASSERT_EQ(m_top->GetSession(), m_factory.m_lastSession);
    // The key state changes as the input is injected: Ctrl goes up only once L has been handled.
    auto ctrlL = [](CMessageBox*)
    {
        HostInput::Key(WM_KEYDOWN, VK_CONTROL);
        HostInput::Key(WM_KEYDOWN, 'L');
        HostInput::Key(WM_KEYUP, 'L');
        return true;
    };
    auto ctrlUp = [](CMessageBox*)
    {
        HostInput::Key(WM_KEYUP, VK_CONTROL);
        return true;
    };

    Then(ctrlL);
    Then(ctrlUp);
    Then(Wait(3));
    Then(
        [this](CMessageBox* box)
        {
            EXPECT_EQ(m_log.Count("session.message 1064"), 1);
            EXPECT_EQ(box->GetResult(), 0);
            return InjectClick(box, IDOK);
        });
    EXPECT_EQ(CMessageShell().ShowRemote(kBody, 24000, MB_OK), IDOK);
    EXPECT_FALSE(m_capReached);

    // A plain box takes no Ctrl+L.
    m_log.Clear();
    Then(ctrlL);
    Then(ctrlUp);
    Then(Wait(3));
    Then(Click(IDOK));
    EXPECT_EQ(CMessageShell().Show(kBody, 24000, MB_OK), IDOK);
    EXPECT_EQ(m_log.Count("session.message 1064"), 0);
    EXPECT_FALSE(m_capReached);
}

TEST_F(MessageBoxTest, ABoxOpenedWhileTheMenuPausesTheProgramStillAnimates)
{
    ASSERT_TRUE(m_ok);
    SendMessage(m_app.GetMainFrame()->m_hWnd, WM_ENTERMENULOOP, 0, 0);
    ASSERT_TRUE(m_top->IsPaused());
    ASSERT_TRUE(Animator::IsPaused());
    bool animating = false;
    Then(
        [&](CMessageBox*)
        {
            animating = !Animator::IsPaused();
            return true;
        });
    // No mouse reaches the shells while the menu is open; the keys do.
    Then(PressKey(VK_RETURN));
    EXPECT_EQ(CMessageShell().Show(kBody, kCaption, MB_OK), IDOK);
    EXPECT_TRUE(animating);
    SendMessage(m_app.GetMainFrame()->m_hWnd, WM_EXITMENULOOP, 0, 0);
    EXPECT_FALSE(m_capReached);
}

TEST_F(MessageBoxTest, TheLoopStepsTheTreeAtMostEveryFiftyMilliseconds)
{
    ASSERT_TRUE(m_ok);
    std::vector<DWORD> stepTimes;
    auto* watcher = new RecordingShell("watcher", &m_log);
    watcher->SetLayer(50);
    watcher->SetTickAction([&](RecordingShell&) { stepTimes.push_back(GetTickCount()); });
    m_top->AddShell(watcher);
    Then(Wait(6));
    Then(Click(IDOK));
    EXPECT_EQ(CMessageShell().Show(kBody, kCaption, MB_OK), IDOK);
    ASSERT_GE(stepTimes.size(), 6u);
    for (size_t i = 1; i < stepTimes.size(); ++i)
        EXPECT_GT(stepTimes[i] - stepTimes[i - 1], 50u);
    // The top shell's own dispatcher does not run inside the box.
    EXPECT_TRUE(m_factory.m_made.empty());
}

TEST_F(MessageBoxTest, TheQuitMessageEndsTheBoxAndStaysForTheMainLoop)
{
    ASSERT_TRUE(m_ok);
    Then(
        [](CMessageBox*)
        {
            PostQuitMessage(4);
            return true;
        });
    // Nothing answered: the box answers as Escape would (Cancel).
    EXPECT_EQ(CMessageShell().Show(kBody, kCaption, MB_OKCANCEL), IDCANCEL);
    MSG msg;
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(CShell::GetCaptureShell(), nullptr);
}

TEST_F(MessageBoxTest, WithoutATopShellTheWindowSystemsBoxAnswers)
{
    ASSERT_TRUE(m_ok);
    CShell* top = CShell::GetAppShell();
    CShell::SetAppShell(nullptr);
    m_host.QueueAnswer(IDNO);
    int answer = CMessageShell().Show(kBody, kCaption, MB_YESNO);
    CShell::SetAppShell(top);
    EXPECT_EQ(answer, IDNO);
    ASSERT_EQ(m_host.MessageBoxesShown().size(), 1u);
    EXPECT_EQ(CShell::GetCaptureShell(), nullptr);
}
} // namespace

namespace
{
TEST_F(MessageBoxTest, AScriptsAnswersGoToTheProgramsBoxesAsToTheSystemsInTheOrderWritten)
{
    ASSERT_TRUE(m_ok);
    std::vector<HostEvent> events;
    std::string error;
    ASSERT_TRUE(ParseHostScript("0 answer no\n"
                                "0 answer cancel\n"
                                "0 answer retry\n"
                                "0 answer yes\n",
                                events, error))
        << error;
    m_host.SetScript(events);
    // The program's own box, then a box of the system, then the program's again.
    EXPECT_EQ(CMessageShell().Show(kBody, kCaption, MB_YESNO), IDNO);
    ExpectClosed();
    EXPECT_EQ(MessageBox(GetHostMainWindow(), "text", "caption", MB_OKCANCEL), IDCANCEL);
    EXPECT_EQ(CMessageShell().Show(kBody, kCaption, MB_RETRYCANCEL), IDRETRY);
    ExpectClosed();
    // An answer the box has no button for presses its first button.
    EXPECT_EQ(CMessageShell().Show(kBody, kCaption, MB_OK), IDOK);
    ExpectClosed();
    // With the answers used up, a box waits for input again.
    Then(PressKey(VK_ESCAPE));
    EXPECT_EQ(CMessageShell().Show(kBody, kCaption, MB_OKCANCEL), IDCANCEL);
    ExpectClosed();
}

TEST_F(MessageBoxTest, ClosingTheWindowEndsTheOpenBoxAndTheCloseGoesOn)
{
    ASSERT_TRUE(m_ok);
    Then(
        [](CMessageBox*)
        {
            HostInput::Close();
            return true;
        });
    // Nothing answered: the box answers Cancel where it has one, else 0 (a question is never
    // answered for the player).
    EXPECT_EQ(CMessageShell().Show(kBody, kCaption, MB_OKCANCEL), IDCANCEL);
    ExpectClosed();
    Then(
        [](CMessageBox*)
        {
            HostInput::Close();
            return true;
        });
    EXPECT_EQ(CMessageShell().Show(kBody, kCaption, MB_YESNO), 0);
    ExpectClosed();

    // The close waits for the loop the box returned to, which handles it as it always does: the
    // program heads for its exit.
    MSG msg;
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_CLOSE));
    PumpAll();
    EXPECT_GE(m_top->FindCommand(APP_ZIDE_EXIT, false), 0);
}
} // namespace

namespace
{
TEST_F(MessageBoxTest, TheBoxsLoopIsPacedByTheHostLikeTheMainLoop)
{
    ASSERT_TRUE(m_ok);
    const unsigned long long before = m_host.FramesPresented();
    Then(Wait(3));
    Then(Click(IDOK));
    EXPECT_EQ(CMessageShell().Show(kBody, kCaption, MB_OK), IDOK);
    // Between its steps, 50 ms apart, the box hands a frame to the host, which waits for the
    // display's refresh (on the tests' clock it does not wait).
    EXPECT_GE(m_host.FramesPresented() - before, 3u * 50u);
    ExpectClosed();
}
} // namespace
