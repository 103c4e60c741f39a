/*
 * Tests the tool tip, a shell that two messages show and hide and whose box and text fade in and
 * out. The first fixture makes the tip by hand, sends it a record with text and cursor position,
 * and moves the clock and the animator itself, so a fade can be looked at halfway. The second
 * starts the whole program and moves the host's mouse, so the messages come from the main frame.
 * Both start the animator first, since the fades run on it.
 */
#include "Game/App/GolfApp.h"
#include "Game/App/MainFrame.h"
#include "Game/Framework/ToolTipShell.h"
#include "Platform/Animator/Widgets.h"
#include "Platform/Win/Clock.h"
#include "Platform/Win/Host.h"
#include "Platform/Win/Window.h"
#include "ScreenFixture.h"
#include "Support/StartedProgramFixture.h"

#include <cstring>

namespace
{
ToolTipRecord Record(const char* text, int x, int y)
{
    ToolTipRecord record{};
    // The record starts zeroed and the last byte is never written, so a text that is too long is
    // cut and still ends properly.
    strncpy(record.text, text, sizeof(record.text) - 1);
    record.x = x;
    record.y = y;
    return record;
}

class ToolTipTest : public ScreenTest
{
protected:
    ToolTipTest() { Animator::Play(); }

    // A tool tip on a display of a mode (1: 800 x 600, 2: 1024 x 768), as the top shell adds it.
    ToolTipShell* MakeTip(int mode)
    {
        // The mode must be set before the tip is made, because the tip takes its size from the
        // screen width and not from the 10 x 10 rectangle.
        m_display.SetMode(mode, 0, 0);
        auto* tip = new ToolTipShell(RECT{0, 0, 10, 10});
        m_top->AddShell(tip);
        return tip;
    }

    // Lets the fades run for a while.
    static void Pass(DWORD milliseconds)
    {
        ProcessClock::Advance(milliseconds);
        Animator::UpdateAnimations();
    }

    bool Show(const char* text, int x, int y)
    {
        // The record lives on the stack. That works because Message delivers at once, but the tip
        // must have taken its text and position before the call returns.
        ToolTipRecord record = Record(text, x, y);
        return Message(MSG_TOOLTIP_SHOW, reinterpret_cast<intptr_t>(&record));
    }
};

TEST_F(ToolTipTest, TheBoxAndItsTextScaleWithTheScreenWidth)
{
    struct Case
    {
        int mode;
        int width;
        int height;
        int textSize;
    };
    // The sizes are made for a width of 1024. At 800 the factor is 800 / 1024 = 0.78125, so 117,
    // 30 and 12 become about 91.4, 23.4 and 9.4, kept as 91, 23 and 9.
    const Case cases[] = {{2, 117, 30, 12}, {1, 91, 23, 9}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mode);
        ToolTipShell* tip = MakeTip(c.mode);
        EXPECT_EQ(tip->GetWidth(), c.width);
        EXPECT_EQ(tip->GetHeight(), c.height);
        EXPECT_EQ(tip->GetLayer(), 10u);
        bool found = false;
        SceneObject text = Seen(tip->GetText(), &found);
        ASSERT_TRUE(found);
        EXPECT_EQ(text.textSize, c.textSize);
        EXPECT_EQ(text.format, 37);
        EXPECT_EQ(text.textColour, 0xFFFFFFu);
        EXPECT_EQ(text.sortOrder, 11);
        EXPECT_FALSE(text.visible); // faded out until a tip arrives
        SceneObject box = Seen(tip->GetPicture(), &found);
        ASSERT_TRUE(found);
        EXPECT_EQ(box.bitmapId, 12960);
        EXPECT_EQ(box.sortOrder, 11);
        EXPECT_FLOAT_EQ(box.scale, c.width == 117 ? 1.0f : 0.78125f);
        EXPECT_FALSE(box.visible);
        EXPECT_FALSE(tip->IsShown());
        m_top->RemoveShell(tip);
    }
}

TEST_F(ToolTipTest, AShownTipSitsAboveTheCursorAndFadesInThenOutWhenHidden)
{
    ToolTipShell* tip = MakeTip(2);
    EXPECT_TRUE(Show("Tee off", 500, 400));
    EXPECT_TRUE(tip->IsShown());
    EXPECT_EQ(tip->GetX(), 500);
    // The tip is 30 high, so its top is 400 - 30 = 370 and its lower edge meets the cursor. Its
    // width of 117 puts the right edge at 617.
    EXPECT_EQ(tip->GetY(), 370);
    const RECT& rect = tip->GetText()->GetTextInfo()->GetRect();
    EXPECT_EQ(rect.left, 500);
    EXPECT_EQ(rect.top, 370);
    EXPECT_EQ(rect.right, 617);
    EXPECT_EQ(rect.bottom, 400);
    SceneObject box = Seen(tip->GetPicture());
    EXPECT_EQ(box.x, 500);
    EXPECT_EQ(box.y, 370);

    Pass(100);
    // Half faded after 100 ms: a full fade takes 200 ms.
    EXPECT_NEAR(Seen(tip->GetText()).fade, 0.5f, 0.01f);
    Pass(100);
    SceneObject text = Seen(tip->GetText());
    EXPECT_TRUE(text.visible);
    EXPECT_FLOAT_EQ(text.fade, 1.0f);
    EXPECT_EQ(text.text, "Tee off");
    EXPECT_TRUE(Seen(tip->GetPicture()).visible);
    SceneObject found;
    ASSERT_TRUE(AnimatorScene::Instance().FindText("Tee off", &found));

    EXPECT_TRUE(Message(MSG_TOOLTIP_HIDE));
    // The tip counts as hidden at once, while its text and box stay visible until the fade has
    // run.
    EXPECT_FALSE(tip->IsShown());
    Pass(200);
    EXPECT_FALSE(Seen(tip->GetText()).visible);
    EXPECT_FALSE(Seen(tip->GetPicture()).visible);

    // A hide while hidden changes nothing.
    EXPECT_TRUE(Message(MSG_TOOLTIP_HIDE));
    EXPECT_FALSE(tip->GetText()->IsFading());
    EXPECT_FALSE(tip->GetPicture()->IsFading());
}

TEST_F(ToolTipTest, ASecondShowMovesTheTipAndChangesItsText)
{
    ToolTipShell* tip = MakeTip(2);
    Show("Tee off", 500, 400);
    Pass(200);
    // No hide comes between the two shows, so the open tip itself has to take the new text and
    // place.
    Show("Drop Ball", 100, 200);
    Pass(200);
    EXPECT_TRUE(tip->IsShown());
    SceneObject text = Seen(tip->GetText());
    EXPECT_EQ(text.text, "Drop Ball");
    EXPECT_TRUE(text.visible);
    EXPECT_EQ(Seen(tip->GetPicture()).x, 100);
    EXPECT_EQ(Seen(tip->GetPicture()).y, 170);
}

TEST_F(ToolTipTest, TheTipTakesBothMessagesSoTheBroadcastEndsThere)
{
    auto* panel = new RecordingShell("panel", &m_log, RECT{0, 0, 800, 600});
    panel->SetLayer(100);
    m_top->AddShell(panel);
    ToolTipShell* tip = MakeTip(1);
    // The tip's layer 10 puts it ahead of the panel's 100, so it is offered each message first.
    EXPECT_EQ(m_top->GetShellAt(0), tip);
    Show("Tee off", 10, 50);
    Message(MSG_TOOLTIP_HIDE);
    EXPECT_EQ(m_log.Count("panel.message 1095"), 0);
    EXPECT_EQ(m_log.Count("panel.message 1096"), 0);
    // Other messages go on to the shells behind it.
    Message(MSG_OPTIONS_CHANGED);
    EXPECT_EQ(m_log.Count("panel.message 1093"), 1);
    // A show without its record is taken and changes nothing.
    EXPECT_TRUE(Message(MSG_TOOLTIP_SHOW, 0));
    EXPECT_FALSE(tip->IsShown());
}

TEST_F(ToolTipTest, ATipTextIsCutToItsRecord)
{
    ToolTipShell* tip = MakeTip(1);
    ToolTipRecord record{};
    memset(record.text, 'x', sizeof(record.text)); // no terminator
    record.x = 50;
    record.y = 60;
    Message(MSG_TOOLTIP_SHOW, reinterpret_cast<intptr_t>(&record));
    // The record has no end mark, so the tip has to stop by itself and add one.
    EXPECT_EQ(strlen(tip->GetTipText()), 255u);
}

// The whole path: the main frame sees the cursor rest over a shell that has a tip.
class ToolTipProgramTest : public StartedProgramTest
{
protected:
    void SetUp() override
    {
        StartedProgramTest::SetUp();
        // A fatal failure in the base SetUp only leaves that function, so it is checked here
        // before the top shell is used.
        if (HasFatalFailure())
            return;
        Animator::Play();
        m_button = new RecordingShell("button", &m_log, RECT{100, 100, 200, 200});
        m_button->SetLayer(5);
        m_button->SetToolTip("Tee off");
        m_top->AddShell(m_button);
        m_tip = new ToolTipShell(RECT{0, 0, 10, 10});
        m_top->AddShell(m_tip);
    }

    // As the program's loop passes time: timers and messages, then the animations.
    void Pass(DWORD milliseconds)
    {
        // Time passes in slices of 100 ms so that timers and fades advance in turn. Other amounts
        // are rounded up: 250 would pass 300.
        for (DWORD t = 0; t < milliseconds; t += 100)
        {
            StartedProgramTest::Pass(100);
            Animator::UpdateAnimations();
        }
    }

    RecordingShell* m_button = nullptr;
    ToolTipShell* m_tip = nullptr;
};

TEST_F(ToolTipProgramTest, ARestingCursorShowsTheTipAndAMoveHidesIt)
{
    ASSERT_TRUE(m_ok);
    HostInput::MouseMove(150, 150);
    PumpAll();
    Pass(400);
    // Still hidden after 400 ms and shown by 700 ms, so the resting delay ends somewhere between.
    EXPECT_FALSE(m_tip->IsShown());
    Pass(300);
    ASSERT_TRUE(m_tip->IsShown());
    EXPECT_STREQ(m_tip->GetTipText(), "Tee off");
    EXPECT_EQ(m_tip->GetX(), 150);
    // The height depends on the display mode, so it is read from the tip.
    EXPECT_EQ(m_tip->GetY(), 150 - m_tip->GetHeight());
    EXPECT_TRUE(AnimatorScene::Instance().FindText("Tee off"));

    HostInput::MouseMove(160, 150);
    PumpAll();
    EXPECT_FALSE(m_tip->IsShown());
    // The text leaves the scene only when the fade-out is over.
    Pass(200);
    EXPECT_FALSE(AnimatorScene::Instance().FindText("Tee off"));
}
} // namespace
