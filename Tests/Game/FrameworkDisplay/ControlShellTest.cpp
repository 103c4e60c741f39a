/*
 * Tests a plain text control, and then one that steps through a list of texts on each click.
 * Results are read from the messages the root remembers, the ticks of m_owner, and the animator
 * scene, which tells what is drawn. A click or a direct Notify hands the control's id to the owner
 * as a command and makes it tick, so the tests also follow what becomes of that command. Both
 * fixtures attach the control and set its owner before a test body runs.
 */
#include "DisplayFixture.h"

#include "Game/App/AppShell.h"
#include "Game/Framework/TextShells.h"
#include "Platform/Win/Clipboard.h"
#include "Platform/Win/Cursor.h"

namespace
{
TextInfo* Layout(const char* text, const RECT& rect)
{
    return new TextInfo(text, rect, 12, 0, 0xFFFFFF);
}
} // namespace

class ControlTest : public DisplayTest
{
protected:
    ControlTest()
    {
        m_text = new CTextShell(m_screen, Layout("Help me", RECT{100, 100, 200, 120}));
        m_screen->ActivateControl(m_text);
        m_text->SetOwner(m_owner);
        // Forgets whatever the setup sent, so the tests see only messages they caused themselves.
        m_root->m_messages.clear();
    }

    std::vector<std::pair<int, intptr_t>> HelpMessages() const
    {
        std::vector<std::pair<int, intptr_t>> help;
        for (const auto& message : m_root->m_messages)
            if (message.first == MSG_HELP_TEXT_SHOW || message.first == MSG_HELP_TEXT_CLEAR)
                help.push_back(message);
        return help;
    }

    CTextShell* m_text;
};

TEST_F(ControlTest, TextControlCoversItsLayoutAndShowsThroughTheScreen)
{
    EXPECT_EQ(m_text->GetRect()->left, 100);
    EXPECT_EQ(m_text->GetRect()->top, 100);
    EXPECT_EQ(m_text->GetRect()->right, 200);
    EXPECT_EQ(m_text->GetRect()->bottom, 120);
    EXPECT_EQ(m_text->GetLayer(), 5u);
    EXPECT_EQ(m_text->GetClickSound(), 0);
    EXPECT_EQ(m_text->GetHelpTextId(), -1);
    // The control is a shell and an Animate at once. The casts pick the Animate part, since the
    // two base pointers of one object may differ in address.
    EXPECT_EQ(m_text->GetWidget(), static_cast<Animate*>(m_text));
    EXPECT_TRUE(m_screen->GetAnimations().Contains(m_text));
    SceneObject seen;
    ASSERT_TRUE(AnimatorScene::Instance().FindText("Help me", &seen));
    EXPECT_EQ(seen.object, static_cast<const Animate*>(m_text));

    m_text->SetDrawOrder(7);
    EXPECT_EQ(Seen(m_text).sortOrder, 7);

    // Controls never have tool tips and show the hand cursor.
    CString tip;
    POINT point{150, 110};
    EXPECT_FALSE(m_text->GetToolTipText(&point, tip));
    // Clears the cursor, so the hand checked below can only come from OnSetCursor.
    SetCursor(nullptr);
    ShellEvent cursor = ShellEvent::Mouse(WM_MOUSEMOVE, 0, point);
    EXPECT_TRUE(m_text->OnSetCursor(&cursor));
    EXPECT_EQ(GetCursorId(), IDC_HAND_RESOURCE);
}

// Several moves inside the control count as one visit. The point 199,119 is the last one inside a
// rectangle ending at 200,120, so the clear message may only follow at 300,300, and the second
// move outside must not repeat it.
TEST_F(ControlTest, HoverHelpIsSentOnceOnEnteringAndOnceOnLeaving)
{
    // Without a help text nothing is ever sent.
    Mouse(WM_MOUSEMOVE, 150, 110);
    Mouse(WM_MOUSEMOVE, 10, 10);
    EXPECT_TRUE(HelpMessages().empty());

    m_text->SetHelpTextId(24505);
    Mouse(WM_MOUSEMOVE, 150, 110);
    Mouse(WM_MOUSEMOVE, 160, 112);
    Mouse(WM_MOUSEMOVE, 199, 119);
    EXPECT_TRUE(m_text->IsHelpShown());
    Mouse(WM_MOUSEMOVE, 300, 300);
    Mouse(WM_MOUSEMOVE, 310, 300);
    std::vector<std::pair<int, intptr_t>> expected = {{MSG_HELP_TEXT_SHOW, 24505}, {MSG_HELP_TEXT_CLEAR, 0}};
    EXPECT_EQ(HelpMessages(), expected);
    EXPECT_FALSE(m_text->IsHelpShown());
}

TEST_F(ControlTest, DisabledControlTakesNoMouseAndNoFocus)
{
    m_text->SetHelpTextId(24505);
    m_text->Disable();
    const UINT messages[] = {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK};
    for (UINT message : messages)
    {
        // Handed straight to the control, past the routing, so the refusal checked is the
        // control's own.
        ShellEvent event = ShellEvent::Mouse(message, 0, POINT{150, 110});
        EXPECT_FALSE(m_text->OnMouse(&event)) << message;
    }
    EXPECT_TRUE(HelpMessages().empty());
    EXPECT_FALSE(m_text->CanFocus());
    EXPECT_EQ(m_screen->SetFocusShell(m_text), nullptr);
    m_text->Enable();
    EXPECT_TRUE(m_text->CanFocus());
}

// Sound and report are separate: an id of 0 plays the click sound but never reaches the owner.
// With a real id the owner's command is back at 0 afterwards, so it cannot be handled twice.
TEST_F(ControlTest, NotifyPlaysTheClickSoundAndSendsTheIdToTheOwner)
{
    m_text->SetClickSound(5);
    m_text->Notify(0);
    EXPECT_EQ(EngineCalls::Count("CSoundCommand::Play 5"), 1);
    EXPECT_TRUE(OwnerTicks().empty());

    m_text->Notify(4321);
    EXPECT_EQ(EngineCalls::Count("CSoundCommand::Play 5"), 2);
    EXPECT_EQ(OwnerTicks(), std::vector<std::string>{"tick 4321"});
    EXPECT_EQ(m_owner->PeekCommand(), 0);

    // A silent control plays nothing.
    m_text->SetClickSound(0);
    m_text->Notify(77);
    // A click sound of 0 means silence, and must not reach the engine as a sound numbered 0.
    EXPECT_EQ(EngineCalls::Count("CSoundCommand::Play 0"), 0);
}

TEST_F(ControlTest, OwnerThatEndsWhileHandlingTheIdIsClosed)
{
    // An owner whose step answers that it has ended, without closing itself.
    class EndingOwner : public CShell
    {
    public:
        bool Tick() override
        {
            m_seen = GetCommand();
            return false;
        }
        int m_seen = 0;
    };
    EndingOwner owner;
    m_text->SetOwner(&owner);
    m_text->Notify(4321);
    EXPECT_EQ(owner.m_seen, 4321);
    // Tick answered false, so Notify left -1 as the owner's command. Peeking after this read still
    // gives -1: reading does not use up the closing mark.
    EXPECT_EQ(owner.GetCommand(), -1);
    EXPECT_EQ(owner.PeekCommand(), -1);
    // The ending owner lives on the stack. The control must let go of it before the test returns,
    // or it would keep a pointer to a dead shell.
    m_text->SetOwner(m_owner);
}

TEST_F(ControlTest, ActiveMarkFollowsAttachment)
{
    EXPECT_TRUE(m_text->IsActive());
    m_screen->DetachShell(m_text);
    EXPECT_FALSE(m_text->IsActive());
    m_screen->AddShell(m_text);
    EXPECT_TRUE(m_text->IsActive());
}

TEST_F(ControlTest, ClipboardCarriesPlainText)
{
    // The clipboard state is shared between tests, so it is reset here and again at the end.
    ClipboardTest::Reset();
    CString text = "unchanged";
    EXPECT_FALSE(CAnimatedControlShell::GetClipboardText(text));
    EXPECT_EQ(text.Str(), "unchanged");

    EXPECT_TRUE(CAnimatedControlShell::SetClipboardText("Golfer 1"));
    EXPECT_TRUE(CAnimatedControlShell::GetClipboardText(text));
    EXPECT_EQ(text.Str(), "Golfer 1");

    // Held by another program: nothing is copied and nothing is read.
    ClipboardTest::SetHeldElsewhere(true);
    EXPECT_FALSE(CAnimatedControlShell::SetClipboardText("lost"));
    CString other = "kept";
    EXPECT_FALSE(CAnimatedControlShell::GetClipboardText(other));
    EXPECT_EQ(other.Str(), "kept");
    ClipboardTest::SetHeldElsewhere(false);
    // The earlier text is still there, so the failed attempt to store "lost" did not empty the
    // clipboard either.
    EXPECT_TRUE(CAnimatedControlShell::GetClipboardText(text));
    EXPECT_EQ(text.Str(), "Golfer 1");
    ClipboardTest::Reset();
}

// Cycling text

class CycleTextTest : public DisplayTest
{
protected:
    CycleTextTest()
    {
        m_cycle = new CycleTextShell(m_screen, Layout("First", RECT{100, 100, 300, 120}), 900);
        m_screen->ActivateControl(m_cycle);
        m_cycle->SetOwner(m_owner);
    }

    // Asks both the control and the scene, so a text that was stepped but not redrawn fails.
    bool Shows(const char* text)
    {
        return m_cycle->GetText().Str() == text && AnimatorScene::Instance().FindText(text);
    }

    CycleTextShell* m_cycle;
};

TEST_F(CycleTextTest, OneTextShowsAgainOnEveryClickAndStillNotifies)
{
    EXPECT_EQ(m_cycle->GetCount(), 1);
    EXPECT_TRUE(Mouse(WM_LBUTTONDOWN, 150, 110, MK_LBUTTON));
    EXPECT_TRUE(Mouse(WM_LBUTTONDBLCLK, 150, 110, MK_LBUTTON));
    EXPECT_EQ(m_cycle->GetCurrent(), 0);
    EXPECT_TRUE(Shows("First"));
    EXPECT_EQ(OwnerTicks(), (std::vector<std::string>{"tick 900", "tick 900"}));
}

TEST_F(CycleTextTest, ClicksStepThroughTheTextsAndWrap)
{
    EXPECT_TRUE(m_cycle->AddText(26544));
    EXPECT_TRUE(m_cycle->AddTextString("Third"));
    EXPECT_EQ(m_cycle->GetCount(), 3);

    const char* expected[] = {"Best Shot", "Third", "First", "Best Shot"};
    // The list is First, Best Shot, Third, with the constructor's text at index 0. Four clicks
    // visit 1, 2, 0 and 1.
    for (const char* text : expected)
    {
        Mouse(WM_LBUTTONDOWN, 150, 110, MK_LBUTTON);
        EXPECT_TRUE(Shows(text)) << text;
    }
    EXPECT_EQ(m_cycle->GetCurrent(), 1);
    EXPECT_EQ(OwnerTicks().size(), 4u);

    // Next steps without telling anyone; not at all while disabled.
    m_cycle->Next();
    EXPECT_TRUE(Shows("Third"));
    m_cycle->Disable();
    // Disabled, so the index stays at 2 instead of wrapping to 0.
    m_cycle->Next();
    EXPECT_EQ(m_cycle->GetCurrent(), 2);
    EXPECT_FALSE(Mouse(WM_LBUTTONDOWN, 150, 110, MK_LBUTTON));
    EXPECT_EQ(OwnerTicks().size(), 4u);

    // SetCurrent only takes an index within the list.
    m_cycle->SetCurrent(0);
    // The control is still disabled here: that stops Next and clicks, but not SetCurrent.
    EXPECT_TRUE(Shows("First"));
    m_cycle->SetCurrent(3);
    m_cycle->SetCurrent(-1);
    EXPECT_EQ(m_cycle->GetCurrent(), 0);
    EXPECT_TRUE(Shows("First"));
}

TEST_F(CycleTextTest, TheListHoldsTenTextsAndRefusesMore)
{
    // Starts at 1 because the constructor's text already takes the first of the ten places.
    for (int i = 1; i < CycleTextShell::MaxTexts; ++i)
        EXPECT_TRUE(m_cycle->AddTextString(("Text " + std::to_string(i)).c_str()));
    EXPECT_EQ(m_cycle->GetCount(), 10);
    EXPECT_FALSE(m_cycle->AddTextString("Eleventh"));
    EXPECT_FALSE(m_cycle->AddText(26545));
    EXPECT_EQ(m_cycle->GetCount(), 10);

    // Every one of the ten is reached and the eleventh never is.
    for (int i = 1; i < 10; ++i)
        m_cycle->Next();
    EXPECT_TRUE(Shows("Text 9"));
    m_cycle->Next();
    EXPECT_TRUE(Shows("First"));
    // Index 10 is one past the end and gives an empty text.
    EXPECT_EQ(m_cycle->GetTextAt(10).Str(), "");
    m_cycle->SetCurrent(9);
    EXPECT_TRUE(Shows("Text 9"));
}
