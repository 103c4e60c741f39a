// The overhead view on a real engine game: its markers for the golfers and the ball in flight,
// the picture of the hole cut to its corridor, the hit test on the picture, the preview by mouse
// and opening and closing by the player's setting.

#include "EngineTypes/Course.h"
#include "EngineTypes/MachineSettings.h"
#include "Game/Controls/ControlsFixture.h"
#include "Game/App/AppShell.h"
#include "Game/OnCourse/OverheadInfoShell.h"
#include "Game/OnCourse/OverheadViewShell.h"
#include "Game/Framework/DisplayableShell.h"
#include "Platform/Animator/AnimFrame.h"
#include "Platform/Animator/Animate.h"
#include "Platform/Animator/Png.h"
#include "Engine/CourseManager.h"
#include "Engine/OverheadPicture.h"
#include "Platform/Animator/Scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>

namespace
{
// The view with a flying ball of the test's choosing and, when given, a picture of its own.
class TestOverheadView : public OverheadViewShell
{
public:
    using OverheadViewShell::OverheadViewShell;
    bool GetFlyingBall(APosition& at) override
    {
        if (!m_flying)
            return false;
        at = m_ball;
        return true;
    }
    CachableTextureC* GetPicture() override
    {
        return m_picture ? m_picture : OverheadViewShell::GetPicture();
    }
    // The view's own answer, from the engine.
    bool EngineFlyingBall(APosition& at) { return OverheadViewShell::GetFlyingBall(at); }

    bool m_flying = false;
    APosition m_ball;
    CachableTextureC* m_picture = nullptr;
};

POINT Where(const Animate* animation)
{
    const RECT bounds = animation->CurrentFrame()->GetBounds();
    return POINT{bounds.left, bounds.top};
}

class OverheadViewTest : public ControlsTest
{
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        if (HasFatalFailure())
            return;
        OverheadPicture::Reset();
        Machine().ShowOverhead(true);
    }
    void TearDown() override
    {
        OverheadPicture::Reset();
        Machine().ShowOverhead(false);
        ControlsTest::TearDown();
        CCourseManager::Instance().CleanUp();
        CCourseManager::Instance().SetCourseFolder("");
    }
    CMachineSettings& Machine() { return *CSystemCommand().GetMachineSettings(); }

    // Group 0's game with some golfers, on its first hole, and the view on a screen of the level.
    TestOverheadView* MakeView(int golfers)
    {
        for (int i = 0; i < golfers; ++i)
            AddHuman(("Golfer " + std::to_string(i)).c_str());
        // The round is played on our default course.
        CCourseManager::Instance().SetCourseFolder(std::string(PARVELLA_SOURCE_DATA) + "/Courses");
        EXPECT_NE(CCourseManager::Instance().UseCourse(Settings()), nullptr);
        StartGame();
        m_screen = new CAnimatedDisplayShell(RECT{0, 0, 1024, 768});
        m_level->AddShell(m_screen);
        auto* view = new TestOverheadView(m_screen, POINT{20, 30});
        m_screen->AddShell(view);
        view->SelectGame(0);
        view->SelectPlayer(0);
        return view;
    }
    // A command reaches the view as in the program: queued, then taken with the screen's tick of it.
    void Send(OverheadViewShell* view, int command)
    {
        view->PostCommand(command);
        m_screen->TickShell(view);
    }
    // The screen point of a course point on the shown picture.
    POINT ScreenPoint(OverheadViewShell* view, const APosition& at)
    {
        const POINT map = view->MapPoint(at);
        return POINT{view->GetMapOrigin().x + map.x, view->GetMapOrigin().y + map.y};
    }
    CHole* Hole() { return CGameCommand(0).GetHole(); }
    // Mouse events come in the screen's own coordinates.
    POINT Local(POINT at) const
    {
        return POINT{at.x - m_screen->GetRect()->left, at.y - m_screen->GetRect()->top};
    }

    CAnimatedDisplayShell* m_screen = nullptr;
};

TEST_F(OverheadViewTest, EachGolferGetsAMarkerPictureInTurnAndTheMarkersStartOnTheirTees)
{
    TestOverheadView* view = MakeView(5);
    ASSERT_EQ(view->GetMarkers().size(), 5u);
    const int pictures[] = {12995, 12996, 12997, 12998, 12995};
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ(view->GetMarkers()[i].animation->CurrentFrame()->GetBitmapId(), pictures[i]) << i;
        EXPECT_FALSE(view->GetMarkers()[i].shown);
    }

    Send(view, OverheadViewShell::OVERHEAD_NEW_HOLE);
    EXPECT_EQ(view->GetShownHole(), 1);
    const int c = view->GetMarkerOffset();
    for (int i = 0; i < 5; ++i)
    {
        const OverheadMarker& marker = view->GetMarkers()[i];
        const POINT tee = view->MapPoint(Hole()->GetTeePosition(CGameCommand(0).GetPlayer(i)->GetTee()));
        EXPECT_EQ(marker.x, tee.x);
        EXPECT_EQ(marker.y, tee.y);
        EXPECT_FALSE(marker.shown);
        const POINT drawn = Where(marker.animation);
        EXPECT_EQ(drawn.x, view->GetMapOrigin().x + tee.x - c);
        EXPECT_EQ(drawn.y, view->GetMapOrigin().y + tee.y - c);
    }
}

TEST_F(OverheadViewTest, TheHalfSecondUpdateFollowsBallsInPlayButNotBallsOnTheTee)
{
    TestOverheadView* view = MakeView(2);
    Send(view, OverheadViewShell::OVERHEAD_NEW_HOLE);
    const OverheadMarker before = view->GetMarkers()[1];

    const APosition fairway(0.0f, 0.0f, 250 * 36.0f);
    PlayerCommand(0, 0).MoveBall(Hole()->PositionAt(fairway));
    Advance(400);
    m_screen->TickShell(view);
    EXPECT_NE(view->GetMarkers()[0].y, view->MapPoint(fairway).y) << "not before 500 ms";

    Advance(200);
    m_screen->TickShell(view);
    const POINT expected = view->MapPoint(fairway);
    EXPECT_EQ(view->GetMarkers()[0].x, expected.x);
    EXPECT_EQ(view->GetMarkers()[0].y, expected.y);
    EXPECT_FALSE(view->GetMarkers()[0].shown) << "placing does not show";
    EXPECT_EQ(view->GetMarkers()[1].x, before.x) << "the ball on the tee is not marked";
    EXPECT_EQ(view->GetMarkers()[1].y, before.y);
}

TEST_F(OverheadViewTest, TheFlightMarkerFollowsTheBallAndTheRestingBallIsMarkedWhereItLanded)
{
    TestOverheadView* view = MakeView(2);
    Send(view, OverheadViewShell::OVERHEAD_NEW_HOLE);
    const int c = view->GetMarkerOffset();
    const OverheadMarker tee = view->GetMarkers()[0];
    EXPECT_EQ(view->GetFlightOffset().x, tee.x - c) << "the flight starts on the viewed golfer's marker";
    EXPECT_EQ(view->GetFlightOffset().y, tee.y - c);

    view->m_flying = true;
    view->m_ball = APosition(5 * 36.0f, 20 * 36.0f, 180 * 36.0f);
    m_screen->TickShell(view);
    const POINT flying = view->MapPoint(view->m_ball);
    EXPECT_EQ(view->GetFlightOffset().x, flying.x - c);
    EXPECT_EQ(Where(view->GetFlightMarker()).y, view->GetMapOrigin().y + flying.y - c);

    view->m_flying = false;
    Send(view, OverheadViewShell::OVERHEAD_REFRESH);
    EXPECT_TRUE(view->GetMarkers()[0].shown);
    EXPECT_EQ(view->GetMarkers()[0].x, flying.x);
    EXPECT_EQ(view->GetMarkers()[0].y, flying.y);
    EXPECT_GT(view->GetMarkers()[0].animation->GetFade(), 0.0f) << "shown in the lit half of the blink";

    // The next turn on the same hole: nothing is painted or cut again, but the viewed golfer's
    // marker is hidden and the flight marker waits on it.
    const AnimFrame* frame = view->GetMapAnimation()->GetFrame(0);
    Send(view, OverheadViewShell::OVERHEAD_NEW_HOLE);
    EXPECT_EQ(view->GetMapAnimation()->GetFrame(0), frame);
    EXPECT_FALSE(view->GetMarkers()[0].shown);
    EXPECT_EQ(view->GetFlightOffset().x, flying.x - c);
    EXPECT_EQ(view->GetFlightOffset().y, flying.y - c);
}

// What the player sees: each marker's picture stands centred on its ball's place on the map, after
// a new hole, a ball moved, a landing and a move of the whole view alike; so does the flight marker.
TEST_F(OverheadViewTest, EveryMarkerIsDrawnCentredOnItsBallWhereverTheViewStands)
{
    TestOverheadView* view = MakeView(3);
    auto expectCentredOn = [&](const Animate* marker, POINT map, const char* what)
    {
        const RECT drawn = marker->CurrentFrame()->GetBounds();
        ASSERT_GT(drawn.right - drawn.left, 2) << what;
        const POINT at{view->GetMapOrigin().x + map.x, view->GetMapOrigin().y + map.y};
        EXPECT_NEAR((drawn.left + drawn.right) / 2.0, at.x, 1.0) << what;
        EXPECT_NEAR((drawn.top + drawn.bottom) / 2.0, at.y, 1.0) << what;
        // The scene draws a shown marker where its frame stands.
        SceneObject seen;
        if (AnimatorScene::Instance().Find(marker, &seen) && seen.visible)
        {
            EXPECT_EQ(seen.bounds.left, drawn.left) << what;
            EXPECT_EQ(seen.bounds.top, drawn.top) << what;
        }
    };
    auto expectAllCentred = [&](const char* when)
    {
        SCOPED_TRACE(when);
        for (const OverheadMarker& marker : view->GetMarkers())
            expectCentredOn(marker.animation, POINT{marker.x, marker.y}, "golfer marker");
    };

    Send(view, OverheadViewShell::OVERHEAD_NEW_HOLE);
    expectAllCentred("on the tees");

    // Golfer 1's ball out on the fairway, placed by the half-second update.
    const APosition fairway(0.0f, 0.0f, 250 * 36.0f);
    PlayerCommand(0, 1).MoveBall(Hole()->PositionAt(fairway));
    Advance(600);
    m_screen->TickShell(view);
    ASSERT_EQ(view->GetMarkers()[1].y, view->MapPoint(fairway).y);
    expectAllCentred("a ball moved");

    // Golfer 0's ball in flight, then landed and shown.
    view->m_flying = true;
    view->m_ball = APosition(5 * 36.0f, 20 * 36.0f, 180 * 36.0f);
    m_screen->TickShell(view);
    const POINT flying = view->MapPoint(view->m_ball);
    expectCentredOn(view->GetFlightMarker(), flying, "flight marker");
    view->m_flying = false;
    Send(view, OverheadViewShell::OVERHEAD_REFRESH);
    ASSERT_TRUE(view->GetMarkers()[0].shown);
    expectAllCentred("landed");

    // The whole view moved: the map and every marker go with it.
    POINT to{140, 95};
    view->Move(&to, nullptr);
    ASSERT_EQ(view->GetMapOrigin().y, 95);
    expectAllCentred("the view moved");
    expectCentredOn(view->GetFlightMarker(), flying, "flight marker after the move");
}

TEST_F(OverheadViewTest, TheEngineGivesTheFlyingBallWhereItIsAlongItsPathUntilItLands)
{
    TestOverheadView* view = MakeView(1);
    Send(view, OverheadViewShell::OVERHEAD_NEW_HOLE);
    CPlayer* golfer = m_game->Player(0);
    const APosition tee = golfer->GetBallPosition().m_point;
    SWINGINFO_MSG swing{};
    swing.m_club = 0;
    swing.m_power = 1.0f;
    golfer->SetSwing(swing);
    ASSERT_TRUE(m_game->Swing(0));
    const APosition rest = golfer->GetBallPosition().m_point;
    const DWORD flight = FlightTime(0);
    ASSERT_GT(rest.FlatDistance(tee), 150 * 36.0f);
    APosition at;
    Advance(flight / 4);
    ASSERT_TRUE(view->EngineFlyingBall(at));
    EXPECT_GT(at.FlatDistance(tee), 20 * 36.0f) << "on its way";
    EXPECT_GT(at.FlatDistance(rest), 20 * 36.0f) << "not yet where it comes to rest";
    EXPECT_GT(at.y, tee.y + 36.0f) << "in the air";
    LandBall(0);
    EXPECT_FALSE(view->EngineFlyingBall(at));
}

TEST_F(OverheadViewTest, AHoledBallLosesItsMarkerOnTheRefresh)
{
    Settings().GimmieDistance(36);
    TestOverheadView* view = MakeView(1);
    Send(view, OverheadViewShell::OVERHEAD_NEW_HOLE);
    Send(view, OverheadViewShell::OVERHEAD_REFRESH);
    ASSERT_TRUE(view->GetMarkers()[0].shown);

    APosition pin = Hole()->GetPinPosition();
    pin.x += 10.0f;
    PlayerCommand golfer(0, 0);
    golfer.MoveBall(Hole()->PositionAt(pin));
    ASSERT_TRUE(golfer.TakeGimmie());
    Send(view, OverheadViewShell::OVERHEAD_REFRESH);
    EXPECT_FALSE(view->GetMarkers()[0].shown);
}

TEST_F(OverheadViewTest, ThePictureIsCutToTheCorridorAndOnlyItsVisiblePixelsTakeThePress)
{
    TestOverheadView* view = MakeView(1);
    Send(view, OverheadViewShell::OVERHEAD_NEW_HOLE);
    CachableTextureC* picture = RenderCommand().GetTexture();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->GetFormat(), OverheadPicture::kFormat);
    EXPECT_LT(view->GetLeftEdge(), 10000);
    EXPECT_EQ(RenderCommand().GetOverheadLeftBuffer(), view->GetLeftEdge());
    EXPECT_EQ(view->GetMapOrigin().x, 20 - view->GetLeftEdge());

    // Along the hole line the picture shows; its corners are cut away.
    for (int i = 0; i < Hole()->TotalHoleLinePoints(); ++i)
    {
        const POINT at = view->MapPoint(Hole()->HoleLine(i));
        const POINT screen = ScreenPoint(view, Hole()->HoleLine(i));
        uint32_t argb = 0;
        ASSERT_TRUE(picture->ReadPixel(static_cast<int>(at.x / view->GetXScale()),
                                       static_cast<int>(at.y / view->GetXScale()), &argb));
        EXPECT_EQ(argb >> 24, 0xFFu) << "hole line point " << i;
        EXPECT_TRUE(view->HitTestMove(screen.x, screen.y)) << i;
    }
    uint32_t corner = 0xFFFFFFFF;
    picture->ReadPixel(0, 0, &corner);
    EXPECT_EQ(corner >> 24, 0u);

    // A press on a cut-away pixel neither grabs the panel nor starts the preview.
    const POINT outside{view->GetMapOrigin().x + 1, view->GetMapOrigin().y + 1};
    EXPECT_FALSE(view->HitTestMove(outside.x, outside.y));
    ShellEvent press = ShellEvent::Mouse(WM_LBUTTONDOWN, MK_LBUTTON, Local(outside));
    view->OnMouse(&press);
    EXPECT_FALSE(view->IsDraggingPicture());
    EXPECT_FALSE(OverheadPicture::IsPreviewing());
    EXPECT_FALSE(view->GetInfoPanel()->IsOpen());

    // A press on the fairway shows the course from there with the info panel open; leaving the
    // panel ends it.
    const APosition fairway(0.0f, 0.0f, 250 * 36.0f);
    const POINT on = ScreenPoint(view, fairway);
    press = ShellEvent::Mouse(WM_LBUTTONDOWN, MK_LBUTTON, Local(on));
    view->OnMouse(&press);
    EXPECT_TRUE(view->IsDraggingPicture());
    EXPECT_TRUE(OverheadPicture::IsPreviewing());
    EXPECT_NEAR(OverheadPicture::PreviewPoint().z, fairway.z, 36.0f * 4);
    EXPECT_TRUE(view->GetInfoPanel()->IsOpen());
    EXPECT_STREQ(view->GetInfoPanel()->GetText(OverheadInfoShell::TEXT_LIE),
                 Hole()->PositionAt(OverheadPicture::PreviewPoint()).GetLieText());
    EXPECT_EQ(Hole()->PositionAt(OverheadPicture::PreviewPoint()).GetLie(),
              Hole()->PositionAt(fairway).GetLie());

    ShellEvent away = ShellEvent::Mouse(WM_MOUSEMOVE, MK_LBUTTON, POINT{1000, 700});
    view->OnMouse(&away);
    EXPECT_FALSE(view->IsDraggingPicture());
    EXPECT_FALSE(OverheadPicture::IsPreviewing());
    EXPECT_FALSE(view->GetInfoPanel()->IsOpen());

    // The picture of the hole as a person sees it.
    std::filesystem::create_directories(PARVELLA_TEST_OUTPUT);
    const std::shared_ptr<const Picture> shown = picture->SharePicture();
    EXPECT_TRUE(WritePng(std::string(PARVELLA_TEST_OUTPUT) + "/overhead-hole1.png", shown->width,
                         shown->height, shown->rgba.data()));
}

TEST_F(OverheadViewTest, TheHitTestReadsThePictureThroughItsFormatAndOnlyInsideIt)
{
    TestOverheadView* view = MakeView(1);
    // A 4 x 2 picture of 16-bit pixels with one visible pixel, its last.
    CachableTextureC picture;
    ASSERT_TRUE(picture.Create(4, 2, TEXFMT_A1R5G5B5));
    TextureLock lock;
    ASSERT_TRUE(picture.Lock(lock));
    lock.bits[lock.pitch + 3 * 2 + 1] = 0x80;
    picture.Unlock();
    view->m_picture = &picture;
    const float s = view->GetXScale();
    auto screen = [&](int x, int y)
    {
        return POINT{view->GetMapOrigin().x + static_cast<LONG>(std::lround((x + 0.5f) * s)),
                     view->GetMapOrigin().y + static_cast<LONG>(std::lround((y + 0.5f) * s))};
    };
    struct Case
    {
        int x, y;
        bool hit;
    };
    const Case cases[] = {{3, 1, true},  {1, 0, false}, {2, 1, false},
                          {4, 1, false}, {3, 2, false}, {-1, 1, false}};
    for (const Case& c : cases)
    {
        const POINT at = screen(c.x, c.y);
        EXPECT_EQ(view->HitTestMove(at.x, at.y), c.hit) << c.x << "," << c.y;
    }
    view->m_picture = nullptr;
    const POINT at = screen(3, 1);
    EXPECT_FALSE(view->HitTestMove(at.x, at.y)) << "no picture from the engine yet";
}

TEST_F(OverheadViewTest, AHoleLineOfFewerThanTwoPointsLeavesThePictureWhole)
{
    TestOverheadView* view = MakeView(1);
    CachableTextureC picture;
    ASSERT_TRUE(picture.Create(8, 8, TEXFMT_A1R5G5B5));
    TextureLock lock;
    ASSERT_TRUE(picture.Lock(lock));
    for (int i = 0; i < lock.pitch * lock.height; i += 2)
        lock.bits[i + 1] = 0x80;
    picture.Unlock();
    view->m_picture = &picture;

    CourseData::HoleData pinOnly;
    pinOnly.number = 5;
    pinOnly.pins = {{0, 120}};
    for (const CourseData::HoleData& data : {CourseData::HoleData{}, pinOnly})
    {
        CHole hole(data, data.number);
        ASSERT_LT(hole.TotalHoleLinePoints(), 2);
        view->BuildHoleMask(&hole);
        uint32_t argb = 0;
        ASSERT_TRUE(picture.ReadPixel(7, 7, &argb));
        EXPECT_EQ(argb >> 24, 0xFFu);
        EXPECT_EQ(view->GetLeftEdge(), 0);
    }
}

TEST_F(OverheadViewTest, ThePlayersSettingOpensAndClosesTheView)
{
    Machine().ShowOverhead(false);
    TestOverheadView* view = MakeView(1);
    EXPECT_FALSE(view->IsOpen()) << "activated with the setting off";

    // Hidden heads-up panels come back only while the player wants the view.
    view->FadeOutAll(0);
    view->FadeInAll(0);
    EXPECT_EQ(view->GetMapAnimation()->GetFade(), 0.0f);
    ShellEvent changed{};
    changed.message = MSG_OPTIONS_CHANGED;
    view->OnMessage(&changed);
    EXPECT_FALSE(view->IsOpen());

    Machine().ShowOverhead(true);
    view->OnMessage(&changed);
    EXPECT_TRUE(view->IsOpen());
    EXPECT_TRUE(view->GetBlinkPhase());
    view->FadeInAll(0);
    EXPECT_EQ(view->GetMapAnimation()->GetFade(), 1.0f);

    Machine().ShowOverhead(false);
    view->OnMessage(&changed);
    EXPECT_FALSE(view->IsOpen());
    POINT inside{view->GetPosition().x + 5, view->GetPosition().y + 5};
    EXPECT_FALSE(view->HitTest(&inside)) << "a closed view takes no mouse";
}

// The options screen tells the game as an application message ({0, id}): the view hears it so.
TEST_F(OverheadViewTest, TheOptionsScreensMessageOpensAndClosesTheView)
{
    Machine().ShowOverhead(false);
    TestOverheadView* view = MakeView(1);
    ShellEvent changed{0, MSG_OPTIONS_CHANGED, 0, {0}};
    Machine().ShowOverhead(true);
    view->OnMessage(&changed);
    EXPECT_TRUE(view->IsOpen());
    Machine().ShowOverhead(false);
    view->OnMessage(&changed);
    EXPECT_FALSE(view->IsOpen());
}

TEST_F(OverheadViewTest, ShownMarkersBlinkWhileTheViewIsOpen)
{
    TestOverheadView* view = MakeView(1);
    ASSERT_TRUE(view->IsOpen());
    Send(view, OverheadViewShell::OVERHEAD_NEW_HOLE);
    Send(view, OverheadViewShell::OVERHEAD_REFRESH);
    ASSERT_TRUE(view->GetMarkers()[0].shown);
    view->GetClock().Stamp(1);
    Advance(1001);
    m_screen->TickShell(view);
    EXPECT_FALSE(view->GetBlinkPhase());
    Advance(301);
    m_screen->TickShell(view);
    EXPECT_TRUE(view->GetBlinkPhase());
}
} // namespace
