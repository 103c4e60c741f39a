// The swing meter's panel, the aiming control and the menu button on a displayed screen.

#include "Game/OnCourse/ClickMeterShell.h"
#include "Game/Framework/ToolBar.h"
#include "Engine/TerrainSlope.h"
#include "Engine/TriClickMeter.h"
#include "Platform/DXWrap/Render3D.h"
#include "Platform/Utils/RegEntry.h"
#include "Platform/Win/Clock.h"
#include "Platform/Win/Cursor.h"
#include "Platform/Win/Window.h"
#include "Support/DisplayedProgramFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

namespace
{
constexpr float kPi = 3.1415927f;

// The interface panel's part: it hears the aiming control's clicks and reads the rotation then.
class AimPanel : public CGolfShell
{
public:
    bool SendCommand(int id) override
    {
        m_clicks.emplace_back(id, m_button ? m_button->GetRotation() : 0.0f);
        return true;
    }
    RotateBtnShell* m_button = nullptr;
    std::vector<std::pair<int, float>> m_clicks;
};

class MeterControlsTest : public RootedScreenTest<RecordingShell>
{
protected:
    RotateBtnShell* MakeRotateButton()
    {
        ButtonInfo info(nullptr, RotateBtnShell::CommandId, POINT{-50, 0}, RECT{0, 0, 49, 36}, 0xFFFF, 0xFFFF,
                        0, 1);
        auto* button = new RotateBtnShell(m_screen, &info);
        m_screen->ActivateControl(button);
        m_panel = new AimPanel();
        m_panel->m_button = button;
        m_root->AttachShell(m_panel);
        button->SetOwner(m_panel);
        return button;
    }
    static bool Mouse(CShell* shell, UINT message, UINT flags, POINT point)
    {
        ShellEvent event = ShellEvent::Mouse(message, flags, point);
        return shell->OnMouse(&event);
    }
    AimPanel* m_panel = nullptr;
};

TEST_F(MeterControlsTest, DraggingTheArrowTurnsTheAimWithTheCursorHeldInPlace)
{
    RotateBtnShell* button = MakeRotateButton();
    const int shownBefore = GetCursorShowCount();
    EXPECT_TRUE(Mouse(button, WM_LBUTTONDOWN, MK_LBUTTON, POINT{200, 300}));
    EXPECT_TRUE(button->IsDragging());
    EXPECT_LT(GetCursorShowCount(), 0) << "the cursor hides while aiming";
    EXPECT_TRUE(m_panel->m_clicks.empty()) << "the press itself turns nothing";

    struct Step
    {
        int cursorX;
        float rotation; // radians relative to the golfer's aim
    };
    const Step steps[] = {
        {900, kPi},                // 700 pixels right: clamped to 600, half a turn right
        {170, -30.0f / 600 * kPi}, // 30 left turns left, as the Left key does
        {200, 0.0f},               // back on the anchor
        {-900, -kPi},              // far left: clamped to half a turn left
    };
    for (const Step& s : steps)
    {
        SetCursorPos(s.cursorX, 300);
        Mouse(button, WM_MOUSEMOVE, MK_LBUTTON, POINT{s.cursorX, 300});
        ASSERT_FALSE(m_panel->m_clicks.empty());
        EXPECT_EQ(m_panel->m_clicks.back().first, RotateBtnShell::CommandId);
        EXPECT_NEAR(m_panel->m_clicks.back().second, s.rotation, 1e-5f) << s.cursorX;
        POINT cursor{0, 0};
        GetCursorPos(&cursor);
        EXPECT_EQ(cursor.x, 200) << "the cursor is put back on the anchor";
        EXPECT_TRUE(button->IsDragging());
    }
    // The first move without the button ends the drag and sends the last rotation once more.
    const size_t clicks = m_panel->m_clicks.size();
    Mouse(button, WM_MOUSEMOVE, 0, POINT{200, 300});
    EXPECT_FALSE(button->IsDragging());
    ASSERT_EQ(m_panel->m_clicks.size(), clicks + 1);
    EXPECT_NEAR(m_panel->m_clicks.back().second, -kPi, 1e-5f);
    EXPECT_GE(GetCursorShowCount(), 0) << "the cursor shows again";
    EXPECT_GE(GetCursorShowCount(), shownBefore);
}

TEST_F(MeterControlsTest, ADisabledAimingControlIgnoresPresses)
{
    RotateBtnShell* button = MakeRotateButton();
    button->Disable();
    EXPECT_FALSE(Mouse(button, WM_LBUTTONDOWN, MK_LBUTTON, POINT{200, 300}));
    EXPECT_FALSE(button->IsDragging());
    SetCursorPos(500, 300);
    EXPECT_FALSE(Mouse(button, WM_MOUSEMOVE, MK_LBUTTON, POINT{500, 300}));
    EXPECT_TRUE(m_panel->m_clicks.empty());
    EXPECT_GE(GetCursorShowCount(), 0);
}

TEST_F(MeterControlsTest, TheArrowIsTheEnginesWhileTheControlLives)
{
    RotateBtnShell* button = MakeRotateButton();
    AimingArrow* arrow = button->GetArrow();
    ASSERT_NE(arrow, nullptr);
    EXPECT_TRUE(CAnimationCommand().HasAnimation(arrow));
    Position ball(120.0f, 4.0f, 3600.0f);
    button->UpdateArrow(ball, 0.25f);
    EXPECT_EQ(arrow->GetBall().z, 3600.0f);
    EXPECT_EQ(arrow->GetAimAngle(), 0.25f);
    m_screen->RemoveControl(button, true);
    EXPECT_FALSE(CAnimationCommand().HasAnimation(arrow)) << "the engine must not keep a deleted arrow";
}

// The arrow answers the cursor only where it is drawn: laid across the screen, the rectangle around
// it takes in the golfer beside the ball, whose click starts the swing.
TEST_F(MeterControlsTest, TheArrowAnswersOnlyWhereItIsDrawnNotAcrossItsRectangle)
{
    RotateBtnShell* button = MakeRotateButton();
    Render3D* renderer = GetGlobalRenderer();
    ASSERT_NE(renderer, nullptr);
    const DXVector3 direction = renderer->GetDirection(), position = renderer->GetPosition();
    // Looking down steeply on the ball from behind it.
    renderer->SetView(DXVector3{0, -3, 1}, DXVector3{0, 900, -300});
    button->UpdateArrow(Position(0.0f, 0.0f, 0.0f), kPi / 4); // up and to the right on screen
    float bx = 0, by = 0, tx = 0, ty = 0;
    const float length = AimingArrow::kLengthYards * 36.0f;
    ASSERT_TRUE(renderer->GlobalToScreen(0, 0, 0, &bx, &by, false));
    ASSERT_TRUE(
        renderer->GlobalToScreen(std::sin(kPi / 4) * length, 0, std::cos(kPi / 4) * length, &tx, &ty, false));
    ASSERT_GT(std::fabs(tx - bx), 60.0f) << "the arrow lies across the screen";
    ASSERT_GT(std::fabs(ty - by), 60.0f);
    struct Case
    {
        float x, y;
        bool covered;
    };
    const Case cases[] = {
        {(bx + tx) / 2, (by + ty) / 2, true}, // halfway along
        {bx, by, true},                       // at the ball
        {tx + 5, ty, true},                   // just beside the tip
        {bx + 5, ty + 5, false},              // inside the rectangle, in the corner off the line
        {tx - 5, by - 5, false},              // the other corner
    };
    for (const Case& c : cases)
    {
        POINT window{static_cast<LONG>(std::lround(c.x)), static_cast<LONG>(std::lround(c.y))};
        POINT local = window;
        button->GetParent()->GlobalToLocalPoint(&local);
        EXPECT_EQ(button->HitTest(&local), c.covered) << window.x << "," << window.y;
    }
    renderer->SetView(direction, position);
}

// The golfer at address stands beside the ball, in front of the arrow on the ground: seen from
// behind and to the left, the arrow runs on screen through the golfer's middle, and a press there is
// the golfer's (its swing), while the arrow away from the golfer still answers.
TEST_F(MeterControlsTest, WhereTheGolferStandsInFrontOfTheArrowAPressIsNotTheArrows)
{
    RotateBtnShell* button = MakeRotateButton();
    Render3D* renderer = GetGlobalRenderer();
    ASSERT_NE(renderer, nullptr);
    const DXVector3 direction = renderer->GetDirection(), position = renderer->GetPosition();
    // Aimed along +z, the golfer stands 26 inches to the left (-x) of the ball; its middle, waist
    // high, lies on the line from the camera to the arrow's point 200 inches out.
    const DXVector3 middle{-26, 36, 0}, onArrow{0, 0, 200};
    const DXVector3 eye{middle.x + 10 * (middle.x - onArrow.x), middle.y + 10 * (middle.y - onArrow.y),
                        middle.z + 10 * (middle.z - onArrow.z)};
    renderer->SetView(DXVector3{onArrow.x - eye.x, onArrow.y - eye.y, onArrow.z - eye.z}, eye);
    button->UpdateArrow(Position(0.0f, 0.0f, 0.0f), 0.0f);
    const auto hit = [&](float gx, float gy, float gz, bool onArrowAlone)
    {
        float x = 0, y = 0;
        EXPECT_TRUE(renderer->GlobalToScreen(gx, gy, gz, &x, &y, false));
        POINT window{static_cast<LONG>(std::lround(x)), static_cast<LONG>(std::lround(y))};
        EXPECT_EQ(button->GetArrow()->Covers(window.x, window.y), onArrowAlone)
            << window.x << "," << window.y;
        POINT local = window;
        button->GetParent()->GlobalToLocalPoint(&local);
        return button->HitTest(&local);
    };
    EXPECT_FALSE(hit(middle.x, middle.y, middle.z, true)) << "the golfer's middle, over the arrow";
    EXPECT_TRUE(hit(0, 0, AimingArrow::kLengthYards * 36.0f, true)) << "the arrow's tip, past the golfer";
    renderer->SetView(direction, position);
}

TEST_F(MeterControlsTest, TheMenuButtonOpensAndClosesItsBar)
{
    auto* menu = new MenuIndicatorShell(m_screen, MenuIndicatorShell::kDefaultPoint);
    m_screen->AddShell(menu);
    GolfToolBar* bar = menu->GetToolBar();
    EXPECT_EQ(GolfToolBar::GetCurrent(), bar) << "the main frame serves this bar";
    EXPECT_EQ(menu->GetWidth(), static_cast<int>(48 * menu->GetXScale()));
    EXPECT_EQ(menu->GetHeight(), static_cast<int>(36 * menu->GetYScale()));
    ASSERT_TRUE(bar->AddButton(24046, 0));

    POINT at{40, 200};
    menu->Move(&at);
    EXPECT_EQ(bar->GetLeft(), 40);
    EXPECT_EQ(bar->GetBottom(), 200);
    EXPECT_EQ(menu->GetBackground()->CurrentFrame()->GetX(), 40);
    EXPECT_EQ(menu->GetBackground()->CurrentFrame()->GetBitmapId(), MenuIndicatorShell::BackgroundPicture);

    EXPECT_TRUE(Mouse(menu, WM_LBUTTONDOWN, MK_LBUTTON, POINT{45, 205}));
    EXPECT_TRUE(bar->IsShowing());
    const RECT button = *bar->GetButton(0, 0)->GetRect();
    EXPECT_TRUE(menu->IsPointOnBar(POINT{button.left + 2, button.top + 2}));
    EXPECT_FALSE(menu->IsPointOnBar(POINT{button.right + 50, button.top + 2}));
    EXPECT_TRUE(Mouse(menu, WM_LBUTTONDBLCLK, MK_LBUTTON, POINT{45, 205}));
    EXPECT_FALSE(bar->IsShowing());
    EXPECT_FALSE(menu->IsPointOnBar(POINT{button.left + 2, button.top + 2})) << "a hidden bar holds no point";

    EXPECT_TRUE(Mouse(menu, WM_LBUTTONDOWN, MK_LBUTTON, POINT{45, 205}));
    menu->HideBar();
    EXPECT_FALSE(bar->IsShowing());

    menu->FadeOut(0);
    EXPECT_EQ(menu->GetBackground()->GetFade(), 0.0f);
    m_screen->DetachShell(menu);
    delete menu;
    EXPECT_EQ(GolfToolBar::GetCurrent(), nullptr) << "no frame may reach a deleted bar";
}

class ClickMeterPanelTest : public MeterControlsTest
{
protected:
    ClickMeterShell* MakeMeter(POINT point = POINT{500, 300})
    {
        auto* meter = new ClickMeterShell(m_screen, 185.0f, point);
        m_screen->AttachShell(meter);
        return meter;
    }
};

TEST_F(ClickMeterPanelTest, ThePanelIsTheMetersSquare)
{
    ClickMeterShell* panel = MakeMeter();
    EXPECT_EQ(panel->GetId(), INDICATOR_CLICK_METER);
    EXPECT_EQ(panel->GetRect()->right - panel->GetRect()->left, 185);
    POINT inside{510, 310};
    POINT outside{490, 310};
    EXPECT_TRUE(panel->HitTest(&inside));
    EXPECT_FALSE(panel->HitTest(&outside));

    // The running meter reads the left button itself: presses on the panel go nowhere else.
    EXPECT_FALSE(Mouse(panel, WM_LBUTTONDOWN, MK_LBUTTON, inside)) << "an idle meter lets it pass";
    panel->GetMeter()->Start(GetTickCount());
    EXPECT_TRUE(Mouse(panel, WM_LBUTTONDOWN, MK_LBUTTON, inside));
    panel->ResetMeter();
    EXPECT_FALSE(panel->GetMeter()->IsRunning());
}

TEST_F(ClickMeterPanelTest, ARightDragMovesTheMeterButNeverOffTheTopOrLeft)
{
    ClickMeterShell* panel = MakeMeter(POINT{40, 30});
    EXPECT_TRUE(Mouse(panel, WM_RBUTTONDOWN, MK_RBUTTON, POINT{50, 40}));
    ASSERT_TRUE(panel->IsDragging());
    EXPECT_EQ(GetCursorId(), kPanelCursor);
    ShellEvent query = ShellEvent::Mouse(WM_MOUSEMOVE, MK_RBUTTON, POINT{50, 40});
    EXPECT_TRUE(panel->OnSetCursor(&query));
    Mouse(panel, WM_MOUSEMOVE, MK_RBUTTON, POINT{-10, 20});
    EXPECT_EQ(panel->GetRect()->left, 0);
    EXPECT_EQ(panel->GetRect()->top, 10);
    EXPECT_EQ(panel->GetMeter()->GetMeterRect().left, 0) << "the meter follows the panel";
    Mouse(panel, WM_RBUTTONUP, 0, POINT{-10, 20});
    EXPECT_FALSE(panel->IsDragging());
    EXPECT_EQ(GetCursorId(), kMeterDropCursor);
    EXPECT_FALSE(panel->OnSetCursor(&query));
}

TEST_F(ClickMeterPanelTest, OnASoftwareDisplayARightPressDoesNotMoveItButTheReleaseStillSnaps)
{
    ASSERT_TRUE(m_display.SetMode(2, 1, 1));
    ClickMeterShell* panel = MakeMeter(POINT{41, 100});
    Mouse(panel, WM_RBUTTONDOWN, MK_RBUTTON, POINT{50, 110});
    EXPECT_FALSE(panel->IsDragging());
    Mouse(panel, WM_MOUSEMOVE, MK_RBUTTON, POINT{150, 210});
    EXPECT_EQ(panel->GetRect()->top, 100);
    Mouse(panel, WM_RBUTTONUP, 0, POINT{150, 210});
    const POINT snapped = IndicatorShell::SnapPoint(POINT{41, 100}, panel->GetScreenHeight(),
                                                    panel->GetXScale(), panel->GetYScale());
    EXPECT_EQ(panel->GetPosition().x, snapped.x);
    EXPECT_EQ(panel->GetPosition().y, snapped.y);
    EXPECT_EQ(GetCursorId(), kMeterDropCursor);
}
} // namespace
