/*
 * Tests two kinds of screen under the real top shell: the forward/back screen, whose background is
 * built of moving picture layers, and the game screen, whose background depends on whether the
 * menus were running. The forward/back cases build a screen through MakeScreen, then advance the
 * manual clock and tick by hand, so each expected position can be counted in steps. Results are
 * mostly read from the animator scene, which shows what is really drawn. The game screen cases set
 * the top shell's front-end state before making the screen and check what Init does with it.
 */
#include "Game/Framework/Buttons.h"
#include "Game/Framework/FwdBkScreen.h"
#include "Game/Framework/GameScreen.h"
#include "Game/Framework/IntroScaleScreen.h"
#include "Platform/Animator/AnimFrame.h"
#include "Platform/Animator/Widgets.h"
#include "Platform/Language/Language.h"
#include "Platform/Win/Clock.h"
#include "ScreenFixture.h"

#include <algorithm>

namespace
{
const int kTitlePicture = 1519;
const int kTitleText = 28205;

class FwdBkScreenTest : public ScreenTest
{
protected:
    // Init runs before AddShell, so the screen is already built when the top shell takes it. The
    // cases never delete a screen themselves.
    CFwdBkScreen* MakeScreen(int background = 1018)
    {
        auto* screen = new CFwdBkScreen(m_top, kTitlePicture, kTitleText, RECT{0, 0, 800, 600});
        screen->Init(background);
        m_top->AddShell(screen);
        return screen;
    }

    // One step of the screen after enough time for the background to move.
    void Step(CFwdBkScreen* screen, DWORD milliseconds = 10)
    {
        // The clock has to move before the tick. A tick with no time passed leaves the layers
        // where they are.
        ProcessClock::Advance(milliseconds);
        screen->Tick();
    }

    // Reads a layer's state from the scene by its picture number. A gtest ASSERT needs a function
    // that returns void, so a missing layer is reported with EXPECT and the case goes on with
    // whatever Seen returned.
    static SceneObject Layer(CFwdBkScreen* screen, int bitmapId)
    {
        bool found = false;
        SceneObject seen = Seen(screen->GetBackgroundLayer(bitmapId), &found);
        EXPECT_TRUE(found) << bitmapId;
        return seen;
    }
};

TEST_F(FwdBkScreenTest, InitBuildsAModalScreenWithTheStandardBackgroundAndTheBarButtons)
{
    CFwdBkScreen* screen = MakeScreen(1018);
    EXPECT_TRUE(screen->IsModal());
    EXPECT_EQ(screen->GetLayer(), 49u);
    EXPECT_EQ(CShell::GetCaptureShell(), screen);
    EXPECT_EQ(screen->GetBackgroundFrame()->GetBitmapId(), 1018);

    struct LayerCase
    {
        int bitmap;
        int x;
        int y;
    };
    // These are the positions before the first step. The movement cases further down count from
    // them, for example from x 500 for layer 1012.
    const LayerCase layers[] = {{1010, 0, 0},  {1011, 0, 0}, {1012, 500, 0}, {1014, 0, 0},
                                {1013, 30, 0}, {1019, 450, 250}, {1021, 0, 30}, {1020, 0, 0},
                                {1017, 21, 0}, {1016, 41, 0}, {1015, 5, 8}};
    for (const LayerCase& layer : layers)
    {
        SCOPED_TRACE(layer.bitmap);
        SceneObject seen = Layer(screen, layer.bitmap);
        EXPECT_EQ(seen.bitmapId, layer.bitmap);
        EXPECT_EQ(seen.x, layer.x);
        EXPECT_EQ(seen.y, layer.y);
        EXPECT_EQ(seen.sortOrder, 9);
        EXPECT_TRUE(seen.visible);
    }
    // The pulsing layer runs without end, and the list holds it once.
    EXPECT_EQ(screen->GetBackgroundLayer(1015)->GetLoops(), -1);
    std::vector<Animate*> held = screen->GetAnimator()->GetAnimations();
    EXPECT_EQ(std::count(held.begin(), held.end(), screen->GetBackgroundLayer(1015)), 1);
    // The animated background, 11 layers, the title text, the title picture and the two buttons.
    EXPECT_EQ(held.size(), 16u);

    SceneObject title;
    ASSERT_TRUE(AnimatorScene::Instance().Find(screen->GetTitlePicture(), &title));
    EXPECT_EQ(title.bitmapId, kTitlePicture);
    EXPECT_EQ(title.x, 278);
    EXPECT_EQ(title.y, 22);
    CString titleText;
    // The expected words are looked up under the same number the screen was given, so the case
    // does not depend on their wording.
    ASSERT_TRUE(GetString(kTitleText, titleText));
    SceneObject text = Seen(screen->GetTitleText());
    EXPECT_EQ(text.text, titleText.Str());
    EXPECT_EQ(text.textSize, 10);
    EXPECT_EQ(text.textColour, 0xFFFFFFu);
    EXPECT_EQ(text.format, 2);
    const RECT& textRect = screen->GetTitleText()->GetTextInfo()->GetRect();
    EXPECT_EQ(textRect.left, 292);
    EXPECT_EQ(textRect.top, 99);
    EXPECT_EQ(textRect.right, 799);
    EXPECT_EQ(textRect.bottom, 112);

    // The two list entries are indexed next, so a wrong size has to stop the case here.
    ASSERT_EQ(screen->GetFocusList().size(), 2u);
    // Order matters in the focus list: forward comes first, is the selected control and is on,
    // while back starts off.
    auto* forward = dynamic_cast<CHighlightBtnShell*>(screen->GetFocusList()[0]);
    auto* back = dynamic_cast<CHighlightBtnShell*>(screen->GetFocusList()[1]);
    ASSERT_TRUE(forward && back);
    EXPECT_EQ(forward->GetId(), BAR_FORWARD);
    EXPECT_EQ(forward->GetRect()->left, 719);
    EXPECT_EQ(forward->GetInfo().GetSecondPicture(), 1044);
    EXPECT_EQ(forward->GetClickSound(), 2);
    EXPECT_EQ(forward->GetButtonState(), BUTTON_ON);
    EXPECT_EQ(screen->GetSelectedControl(), forward);
    EXPECT_EQ(back->GetId(), BAR_BACK);
    EXPECT_EQ(back->GetRect()->left, 19);
    EXPECT_EQ(back->GetInfo().GetSecondPicture(), 1046);
    EXPECT_EQ(back->GetClickSound(), 3);
    EXPECT_EQ(back->GetButtonState(), BUTTON_OFF);
}

TEST_F(FwdBkScreenTest, WithoutHardwareDrawingOnlyTheTitlePictureStandsStillOnPicture1009)
{
    // Hardware drawing must be off before the screen is built, because the pictures are chosen
    // then: asked for 1018, the screen shows 1009.
    m_display.SetHardwareAvailable(false);
    CFwdBkScreen* screen = MakeScreen(1018);
    EXPECT_EQ(screen->GetBackgroundFrame()->GetBitmapId(), 1009);
    for (int id : {1010, 1011, 1012, 1013, 1014, 1015, 1016, 1017, 1019, 1020, 1021})
        EXPECT_EQ(screen->GetBackgroundLayer(id), nullptr) << id;
    EXPECT_EQ(screen->GetTitleText(), nullptr);
    SceneObject title = Seen(screen->GetTitlePicture());
    EXPECT_EQ(title.bitmapId, kTitlePicture);
    EXPECT_EQ(title.sortOrder, 1);
    EXPECT_TRUE(screen->GetTitlePicture()->IsStatic());
    // With hardware drawing, five steps of 10 ms would have moved the layers five times. Here the
    // title picture must still stand at 278.
    for (int i = 0; i < 5; ++i)
        Step(screen);
    EXPECT_EQ(Seen(screen->GetTitlePicture()).x, 278);
}

TEST_F(FwdBkScreenTest, TheBackgroundStepsAtMostOncePerTenMilliseconds)
{
    CFwdBkScreen* screen = MakeScreen();
    screen->Tick(); // no time has passed since Init
    EXPECT_EQ(Layer(screen, 1012).x, 500);
    Step(screen, 10);
    EXPECT_EQ(Layer(screen, 1012).x, 499);
    // Five milliseconds are too few for a step but are not lost: the next five make ten, and the
    // layer goes from 499 to 498.
    Step(screen, 5);
    EXPECT_EQ(Layer(screen, 1012).x, 499);
    Step(screen, 5);
    EXPECT_EQ(Layer(screen, 1012).x, 498);
    // A long pause still gives one step.
    Step(screen, 1000);
    // Making up for the whole pause would be 100 steps and put the layer at 398.
    EXPECT_EQ(Layer(screen, 1012).x, 497);
}

TEST_F(FwdBkScreenTest, TheLayersSlideAndPulseAndTurnAtTheEdgesOfTheirRanges)
{
    CFwdBkScreen* screen = MakeScreen();
    Step(screen);
    // After one step each layer shows its own pace: 1013 goes from 30 to 31, 1014 from 0 to -2,
    // and 1019 moves by one on both axes. The scales change by 0.01 upwards and 0.005 downwards.
    EXPECT_EQ(Layer(screen, 1013).x, 31);
    EXPECT_EQ(Layer(screen, 1014).x, -2); // below 0: turns
    EXPECT_EQ(Layer(screen, 1019).x, 451);
    EXPECT_EQ(Layer(screen, 1019).y, 251);
    EXPECT_FLOAT_EQ(Layer(screen, 1010).scale, 1.01f);
    EXPECT_FLOAT_EQ(Layer(screen, 1011).scale, 0.995f);
    Step(screen);
    // Both layers have turned: 1014 comes back from -2 to 0, and 1019 from 451, 251 to 450, 250.
    EXPECT_EQ(Layer(screen, 1014).x, 0);
    EXPECT_EQ(Layer(screen, 1019).x, 450);
    EXPECT_EQ(Layer(screen, 1019).y, 250);

    // Layer 1012 runs from 500 down to -1 in 501 steps, then rises again.
    for (int i = 2; i < 501; ++i)
        Step(screen);
    // Two steps ran above and the loop adds 499, so this is step 501: 500 - 501 = -1. The layer
    // turns only after it has passed 0, not on reaching it.
    EXPECT_EQ(Layer(screen, 1012).x, -1);
    Step(screen);
    EXPECT_EQ(Layer(screen, 1012).x, 0);
    Step(screen);
    EXPECT_EQ(Layer(screen, 1012).x, 1);
}

TEST_F(FwdBkScreenTest, ThePulsingLayerGrowsUntilItFirstExceedsThreeThenShrinks)
{
    CFwdBkScreen* screen = MakeScreen();
    float previous = 1.0f;
    int steps = 0;
    // The limit of 1000 steps ends the loop if the scale never passes 3.
    while (previous <= 3.0f && steps < 1000)
    {
        Step(screen);
        float scale = Layer(screen, 1010).scale;
        // Each scale is compared with the one read just before, so the tolerance covers a single
        // addition and not the rounding of the whole run.
        EXPECT_NEAR(scale, previous + 0.01f, 1e-4f);
        previous = scale;
        ++steps;
    }
    // From 1 to 3 in steps of 0.01 is 200 steps. Float rounding decides whether the sum is already
    // above 3 at that point, hence the margin of one.
    EXPECT_NEAR(steps, 200, 1);
    Step(screen);
    EXPECT_NEAR(Layer(screen, 1010).scale, previous - 0.01f, 1e-4f);
}

TEST_F(FwdBkScreenTest, DoneHandsTheMainMenuBackAndForwardHandOverTheScreensOwnResult)
{
    struct Case
    {
        int command;
        int expected;
    };
    // The screen's own result is set to 155 in each case. Back and forward pass it on, while done
    // gives the main menu in its place.
    const Case cases[] = {{BAR_DONE, APP_MAIN_MENU}, {BAR_BACK, 155}, {BAR_FORWARD, 155}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.command);
        CFwdBkScreen* screen = MakeScreen();
        screen->SetResult(155);
        // Cleared so that a command left by the case before cannot satisfy the search below.
        m_top->ClearCommands();
        EXPECT_FALSE(screen->SendCommand(c.command));
        EXPECT_FALSE(m_top->TickShell(screen));
        EXPECT_EQ(m_top->FindCommand(c.expected, false), 0);
        EXPECT_EQ(CShell::GetCaptureShell(), nullptr);
    }
    // Everything the screens drew left the scene with them.
    EXPECT_EQ(AnimatorScene::Instance().Count(), 0);
}

// A screen that puts its forward button elsewhere, as some setup screens do.
class WideForwardScreen : public CFwdBkScreen
{
public:
    explicit WideForwardScreen(CShell* owner) : CFwdBkScreen(owner, kTitlePicture, kTitleText, RECT{0, 0, 800, 600}) {}
    // Init asks this virtual method for the forward button. That works because Init runs after
    // construction; a call from the base constructor would not reach the override. The button is
    // switched on here, as the standard one is.
    CHighlightBtnShell* CreateForwardButton(int) override
    {
        CHighlightBtnShell* button = CreateBarButton(3, 1066, ForwardSound);
        button->SetButtonState(BUTTON_ON);
        return button;
    }
};

TEST_F(FwdBkScreenTest, InitUsesTheScreensOwnForwardButton)
{
    auto* screen = new WideForwardScreen(m_top);
    screen->Init(1018);
    m_top->AddShell(screen);
    ASSERT_EQ(screen->GetFocusList().size(), 2u);
    // The standard forward button has its left edge at 719, so 677 shows that the override was
    // used.
    EXPECT_EQ(screen->GetFocusList()[0]->GetRect()->left, 677);
}

// Adds nothing to the fixture and only gives these cases a suite name of their own.
class GameScreenTest : public ScreenTest
{
};

TEST_F(GameScreenTest, TheDefaultBackgroundDependsOnWhetherTheMenusRanWhenTheScreenWasMade)
{
    struct Case
    {
        bool frontEnd;
        bool modal;
        int asked;
        int shown;
        int flags;
        UINT layer;
    };
    // Asking for -1 means the default: 1002 in the menus, 11131 in a round. Any other number is
    // shown as asked, even 0. The flags follow the front-end state and not the picture, and the
    // layer follows modal: 49 if modal, otherwise 100.
    const Case cases[] = {
        {true, true, -1, 1002, 0, 49u},
        {false, true, -1, 11131, 4, 49u},
        {false, false, -1, 11131, 4, 100u},
        {true, false, 12150, 12150, 0, 100u},
        {false, true, 0, 0, 4, 49u},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.asked) + (c.frontEnd ? " menus" : " round"));
        if (c.frontEnd)
            m_top->EnterFrontEnd();
        else
            m_top->LeaveFrontEnd();
        auto* screen = new CGameScreen(m_top, RECT{0, 0, 800, 600});
        // What counts is the moment the screen was made.
        m_top->LeaveFrontEnd();
        screen->Init(c.modal, c.asked);
        m_top->AddShell(screen);
        EXPECT_EQ(screen->WasMadeInFrontEnd(), c.frontEnd);
        EXPECT_EQ(screen->GetBackgroundFrame()->GetBitmapId(), c.shown);
        EXPECT_EQ(screen->GetBackgroundFlags(), c.flags);
        EXPECT_EQ(screen->GetLayer(), c.layer);
        // Comparing the two truth values checks both directions: a modal screen takes the capture,
        // and another one does not.
        EXPECT_EQ(CShell::GetCaptureShell() == screen, c.modal);
        m_top->RemoveShell(screen);
    }
}

TEST_F(GameScreenTest, AnIntroScreenStretchesItsBackground)
{
    auto* screen = new CIntroScaleScreen(m_top, RECT{0, 0, 800, 600});
    screen->Init(false, -1);
    m_top->AddShell(screen);
    // The same -1 that gives a plain game screen 1002 or 11131 gives this screen 1018.
    EXPECT_EQ(screen->GetBackgroundFrame()->GetBitmapId(), 1018);
    EXPECT_EQ(screen->GetBackgroundFlags(), 4);
    EXPECT_EQ(screen->GetLayer(), 100u);
}
} // namespace
