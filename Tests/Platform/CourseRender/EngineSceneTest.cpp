// The engine's scene of the course view: a group's game on our default course gives the renderer
// its hole (kept while the hole is the same), the pin, the golfers and their balls; the ball of a
// stroke flies its path on the process clock, leaving its trace a while after it comes to rest.

#include "EngineTypes/GameSettings.h"
#include "EngineTypes/GolferBody.h"
#include "EngineTypes/Player.h"
#include "EngineTypes/MachineSettings.h"
#include "EngineTypes/RenderSettings.h"
#include "Engine/SystemCommand.h"
#include "Engine/Commands.h"
#include "Engine/CourseView.h"
#include "Engine/GolferMotions.h"
#include "Platform/Gl/WaterSplash.h"
#include "EngineTypes/Camera.h"
#include "Engine/GolfKernel.h"
#include "Engine/Round/RoundGame.h"
#include "Engine/EngineDataFixture.h"
#include "Platform/Win/Clock.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>

namespace
{
constexpr float kYard = 36.0f;

// Every shot flies straight down the hole 100 yards in two seconds.
class FlyingShots : public Round::IShotSource
{
public:
    bool Play(const Round::ShotRequest& request, Round::ShotOutcome& outcome) override
    {
        outcome.path.clear();
        for (int k = 0; k <= 4; ++k)
        {
            const float t = static_cast<float>(k) / 4.0f;
            outcome.path.push_back({APosition(request.from.x, request.from.y + 600.0f * t * (1.0f - t),
                                              request.from.z + 100.0f * kYard * t),
                                    2.0f * t});
        }
        outcome.rest = outcome.path.back().at;
        outcome.lie = CourseData::Lie::Fairway;
        outcome.yards = 100.0f;
        return true;
    }
};

// Every shot flies 100 yards straight down the hole and out of bounds: the engine puts the ball
// back where it was struck at once, to be played again from there.
class OutOfBoundsShots : public FlyingShots
{
public:
    bool Play(const Round::ShotRequest& request, Round::ShotOutcome& outcome) override
    {
        FlyingShots::Play(request, outcome);
        outcome.outOfBounds = true;
        outcome.entry = outcome.path.back().at;
        outcome.lie = CourseData::Lie::OutOfBounds;
        return true;
    }
};

// Every shot flies 100 yards straight down the hole and into the water there, or out of bounds:
// the engine puts the ball where it is played on from at once.
class PenaltyShots : public FlyingShots
{
public:
    bool water = true;
    bool Play(const Round::ShotRequest& request, Round::ShotOutcome& outcome) override
    {
        FlyingShots::Play(request, outcome);
        outcome.inWater = water;
        outcome.outOfBounds = !water;
        outcome.entry = outcome.path.back().at;
        outcome.lie = water ? CourseData::Lie::Water : CourseData::Lie::OutOfBounds;
        return true;
    }
};

class EngineSceneTest : public EngineDataTest
{
protected:
    void SetUp() override
    {
        EngineDataTest::SetUp();
        ProcessClock::UseManual(true);
        m_kernel = std::make_unique<CGolfKernel>();
        m_kernel->GameManager()->SetShotSource(&m_shots);
        Settings().FirstHoleNumber(1);
        Settings().LastHoleNumber(18);
    }
    void TearDown() override
    {
        m_kernel->GameManager()->RemoveAllGames();
        Settings().FlushSelectedPlayers();
        m_kernel.reset();
        ProcessClock::UseManual(false);
        EngineDataTest::TearDown();
    }
    CGameSettings& Settings() { return *CSystemCommand().GetGameSettings(); }
    void AddGolfer(const char* name)
    {
        auto* ref = new PlayerReference();
        ref->CreatePlayer(PLAYERKIND_HUMAN);
        ref->GetPlayer()->SetName(name);
        ref->GetPlayer()->Pairing(0);
        Settings().GetSelectedPlayers().Add(ref);
    }

    // The selected golfers' game 0 on the default course, started on its first hole.
    void StartFirstHole(Round::RoundGame*& round)
    {
        ASSERT_NE(CCourseManager::Instance().UseCourse(Settings()), nullptr)
            << CCourseManager::Instance().LastError();
        CGameCommand game;
        ASSERT_EQ(game.Create(0), 0);
        ASSERT_TRUE(game.StartGame(nullptr));
        game.StartHole();
        round = m_kernel->GameManager()->GetGame(0);
        ASSERT_NE(round, nullptr);
    }

    FlyingShots m_shots;
    std::unique_ptr<CGolfKernel> m_kernel;
};

TEST_F(EngineSceneTest, TheGameInViewGivesItsHolePinGolfersBallsAndTheFlightOfAStroke)
{
    AddGolfer("Ann");
    AddGolfer("Bea");
    Round::RoundGame* round = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartFirstHole(round));

    EngineCourseScene scene;
    scene.SelectGame(0);
    std::shared_ptr<const Gl::CourseHole> hole = scene.Hole();
    ASSERT_NE(hole, nullptr);
    EXPECT_EQ(scene.Hole(), hole) << "the same hole is not made again";
    EXPECT_GT(hole->trees.size(), 50u);

    Gl::CourseFrame frame;
    scene.Frame(frame);
    ASSERT_TRUE(frame.hasPin);
    EXPECT_FLOAT_EQ(frame.pin.x, round->Hole().pin.x);
    EXPECT_FLOAT_EQ(frame.pin.z, round->Hole().pin.z);
    EXPECT_FLOAT_EQ(frame.pin.y, hole->HeightAt(frame.pin.x, frame.pin.z));
    ASSERT_EQ(frame.golfers.size(), 2u);
    ASSERT_EQ(frame.balls.size(), 2u);
    EXPECT_TRUE(frame.trace.empty());
    const Gl::Vec3f tee = frame.balls[0];

    const int first = round->NextToPlay();
    PlayerCommand player(0, first);
    player.StartTurn();
    ASSERT_TRUE(player.Swing(nullptr));
    player.FinishTurn();

    // A second after the strike the ball is half way, with the trace behind it.
    ProcessClock::Advance(1000);
    scene.Frame(frame);
    ASSERT_EQ(frame.balls.size(), 2u);
    ASSERT_GE(frame.trace.size(), 3u);
    const Gl::Vec3f& flying = frame.trace.back();
    EXPECT_NEAR(flying.z - tee.z, 50.0f * kYard, 1.0f);
    EXPECT_NEAR(flying.y - tee.y, 150.0f, 1.0f) << "the top of the double's arc, above the tee";
    int atFlyingBall = 0;
    for (const Gl::Vec3f& ball : frame.balls)
        atFlyingBall += ball.z == flying.z ? 1 : 0;
    EXPECT_EQ(atFlyingBall, 1) << "the ball in flight is drawn there, and not also at rest";

    // At rest the trace stays a while, then goes.
    ProcessClock::Advance(2000);
    scene.Frame(frame);
    EXPECT_EQ(frame.trace.size(), 5u);
    ProcessClock::Advance(10000);
    scene.Frame(frame);
    EXPECT_TRUE(frame.trace.empty());
    ASSERT_EQ(frame.balls.size(), 2u);
}

// A ball out of bounds (or into the water) is followed there: the landing view looks at where it
// went out, not at the tee (or the drop) where the engine has already put the ball to be played
// next.
TEST_F(EngineSceneTest, TheLandingViewOfABallOutOfBoundsLooksWhereItWentOut)
{
    OutOfBoundsShots out;
    m_kernel->GameManager()->SetShotSource(&out);
    AddGolfer("Ann");
    Round::RoundGame* round = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartFirstHole(round));
    EngineCourseScene scene;
    scene.SelectGame(0);
    CAnimationCommand().SetStatic();
    ScriptCommand views;
    views.SelectGame(0);
    views.SelectPlayer(0);
    views.ViewSwing();
    PlayerCommand player(0, 0);
    player.StartTurn();
    ASSERT_TRUE(player.Swing(nullptr));
    const APosition in = round->LastFlight(0).path.back().at;
    const APosition ball = round->Player(0)->GetBallPosition().m_point;
    ASSERT_GT(in.FlatDistance(ball), 10.0f * kYard) << "the ball is played on from elsewhere";

    ProcessClock::Advance(1000);
    views.ViewLanding();
    Gl::CourseFrame frame;
    scene.Frame(frame);
    auto flat = [](const Gl::Vec3f& a, const APosition& b)
    { return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.z - b.z) * (a.z - b.z)) / kYard; };
    EXPECT_LT(flat(frame.viewer, in), 30.0f) << "the landing view stands by where the ball went out";
    EXPECT_GT(flat(frame.viewer, ball), 30.0f) << "not by the tee";
    ProcessClock::Advance(3000);
    CCameraCommand().Update();
    scene.Frame(frame);
    EXPECT_LT(flat(frame.viewer, in), 30.0f) << "and stays there once the flight has ended";
    CAnimationCommand().SetDynamic();
    m_kernel->GameManager()->SetShotSource(&m_shots);
}

// What a ball gone into the water or out of bounds leaves in the picture while it is watched where
// it went: in the water a splash at the end of its flight, from the moment it goes in until the
// water settles, and no ball; out of bounds the ball lying where it went out. Not at the tee (or
// the drop) where the engine has put it to be played on from, until the views turn to the golfer
// who plays next.
TEST_F(EngineSceneTest, ABallIntoTheWaterSplashesAndABallOutOfBoundsLiesWhereItWent)
{
    PenaltyShots shots;
    m_kernel->GameManager()->SetShotSource(&shots);
    AddGolfer("Ann");
    Round::RoundGame* round = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartFirstHole(round));
    EngineCourseScene scene;
    scene.SelectGame(0);
    auto flat = [](const Gl::Vec3f& a, const APosition& b)
    { return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.z - b.z) * (a.z - b.z)); };
    for (bool inWater : {true, false})
    {
        SCOPED_TRACE(inWater ? "into the water" : "out of bounds");
        shots.water = inWater;
        ScriptCommand views;
        views.SelectGame(0);
        views.SelectPlayer(0);
        views.ViewSwing();
        PlayerCommand player(0, 0);
        player.StartTurn();
        ASSERT_TRUE(player.Swing(nullptr));
        const APosition went = round->LastFlight(0).path.back().at;
        const APosition next = round->Player(0)->GetBallPosition().m_point;
        // Out of bounds it is played again from the tee; this hole has no water to drop beside, so
        // the water's drop is where the ball went in.
        if (!inWater)
            ASSERT_GT(flat(Gl::Vec3f{next.x, next.y, next.z}, went), 10.0f * kYard);

        Gl::CourseFrame frame;
        ProcessClock::Advance(1500);
        scene.Frame(frame);
        EXPECT_TRUE(frame.splashes.empty()) << "still flying";
        ASSERT_EQ(frame.balls.size(), 1u);
        EXPECT_GT(flat(frame.balls[0], went), 10.0f * kYard) << "the ball in the air";

        // Half a second after the flight's end (2 s).
        ProcessClock::Advance(1000);
        scene.Frame(frame);
        if (inWater)
        {
            ASSERT_EQ(frame.splashes.size(), 1u);
            EXPECT_LT(flat(frame.splashes[0].at, went), 1.0f);
            EXPECT_NEAR(frame.splashes[0].age, 0.5f / Gl::kWaterSplashSeconds, 0.01f);
            EXPECT_TRUE(frame.balls.empty()) << "the ball has gone into the water";
        }
        else
        {
            EXPECT_TRUE(frame.splashes.empty());
            ASSERT_EQ(frame.balls.size(), 1u);
            EXPECT_LT(flat(frame.balls[0], went), 1.0f) << "the ball lies where it went out";
        }
        // The water has settled; the ball is still watched where it went.
        ProcessClock::Advance(1500);
        scene.Frame(frame);
        EXPECT_TRUE(frame.splashes.empty());
        EXPECT_EQ(frame.balls.size(), inWater ? 0u : 1u);

        // The views turn to the golfer's next stroke: the ball is where it is played from.
        player.FinishTurn();
        views.ViewSwing();
        scene.Frame(frame);
        EXPECT_TRUE(frame.splashes.empty());
        ASSERT_EQ(frame.balls.size(), 1u);
        EXPECT_LT(flat(frame.balls[0], next), 1.0f);
    }
    m_kernel->GameManager()->SetShotSource(&m_shots);
}

// The trail of a stroke lingers after its ball comes to rest only until the views turn to the
// address of the golfer who plays next (the striker's own swing view, begun before the stroke,
// leaves it be).
TEST_F(EngineSceneTest, TheTrailEndsWhenTheViewsTurnToTheNextGolfersAddress)
{
    AddGolfer("Ann");
    AddGolfer("Bea");
    Round::RoundGame* round = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartFirstHole(round));
    EngineCourseScene scene;
    scene.SelectGame(0);
    const int first = round->NextToPlay();
    ScriptCommand views;
    views.SelectGame(0);
    views.SelectPlayer(first);
    views.ViewSwing();
    PlayerCommand player(0, first);
    player.StartTurn();
    ASSERT_TRUE(player.Swing(nullptr));
    ProcessClock::Advance(3000);
    Gl::CourseFrame frame;
    scene.Frame(frame);
    EXPECT_EQ(frame.trace.size(), 5u) << "a second after the ball came to rest";

    player.FinishTurn();
    views.SelectPlayer(1 - first);
    views.ViewSwing();
    scene.Frame(frame);
    EXPECT_TRUE(frame.trace.empty());
}

// A golfer that swings at a planned time (a computer golfer) is drawn taking the club back before
// the stroke, not standing still at address until the ball leaves.
TEST_F(EngineSceneTest, AGolferWithAPlannedSwingIsDrawnInItsBackswing)
{
    AddGolfer("Ann");
    Round::RoundGame* round = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartFirstHole(round));
    EngineCourseScene scene;
    scene.SelectGame(0);
    ASSERT_TRUE(PlayerCommand(0, 0).StartTurn());
    const DWORD due = GetTickCount() + 3500;
    PlayerCommand(0, 0).PlanSwing(due);
    auto limbs = [&]
    {
        Gl::CourseFrame frame;
        scene.Frame(frame);
        EXPECT_EQ(frame.golfers.size(), 1u);
        return frame.golfers.empty() ? std::vector<Gl::CourseLimb>() : frame.golfers[0].limbs;
    };
    const std::vector<Gl::CourseLimb> address = limbs();
    ASSERT_FALSE(address.empty());
    ProcessClock::Advance(3500 - kPlannedDownswing - kPlannedTopPause);
    const std::vector<Gl::CourseLimb> top = limbs();
    ASSERT_EQ(top.size(), address.size());
    float moved = 0.0f;
    for (size_t i = 0; i < top.size(); ++i)
        moved = std::max({moved, std::fabs(top[i].to.x - address[i].to.x), std::fabs(top[i].to.y - address[i].to.y),
                          std::fabs(top[i].to.z - address[i].to.z)});
    EXPECT_GT(moved, 30.0f) << "the club is not taken back";
    // A new turn forgets a plan its golfer never played.
    PlayerCommand(0, 0).FinishTurn();
    ASSERT_TRUE(PlayerCommand(0, 0).StartTurn());
    const std::vector<Gl::CourseLimb> again = limbs();
    ASSERT_EQ(again.size(), address.size());
    for (size_t i = 0; i < again.size(); ++i)
        EXPECT_FLOAT_EQ(again[i].to.y, address[i].to.y) << i;
}

// The first frame of a round already shows its first hole from the golfer next to play, before
// any view was asked for: not the renderer's unplaced camera (a grey plane, the golfer and the
// markers small on its horizon).
TEST_F(EngineSceneTest, TheFirstFrameOfARoundLooksFromItsFirstTee)
{
    AddGolfer("Ann");
    Round::RoundGame* round = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartFirstHole(round));
    EngineCourseScene scene;
    scene.SelectGame(0);
    // The round's view makes its camera, which follows the first group, and asks for nothing yet.
    CCameraCommand camera;
    camera.DestroyAll();
    ASSERT_TRUE(camera.Create(nullptr, nullptr));
    ASSERT_EQ(camera.GetCamera()->GetFollowingGame(), 0);
    Gl::CourseFrame frame;
    scene.Frame(frame);
    camera.DestroyAll();
    const APosition ball = round->Player(0)->GetBallPosition().m_point;
    const float fromBall = std::sqrt((frame.viewer.x - ball.x) * (frame.viewer.x - ball.x) +
                                     (frame.viewer.z - ball.z) * (frame.viewer.z - ball.z)) / kYard;
    EXPECT_LT(fromBall, 40.0f);
    EXPECT_GT(frame.viewer.y, ball.y) << "looking from above the ground";
}

// At a new hole the first frame already looks from the new tee: the camera is cut there from the
// last hole's place (it does not fly over the new ground from where it was, nor wait for the turn's
// view), and the next view of the new hole flies again.
TEST_F(EngineSceneTest, TheFirstFrameOfANewHoleLooksFromItsTee)
{
    AddGolfer("Ann");
    Round::RoundGame* round = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartFirstHole(round));
    EngineCourseScene scene;
    scene.SelectGame(0);
    CAnimationCommand().SetDynamic();
    ScriptCommand script;
    script.SelectGame(0);
    script.SelectPlayer(0);
    script.ViewSwing();
    ProcessClock::Advance(5000);
    CCameraCommand().Update();
    Gl::CourseFrame frame;
    scene.Frame(frame);
    auto fromBall = [&](const Gl::CourseFrame& shown)
    {
        const APosition ball = round->Player(0)->GetBallPosition().m_point;
        return std::sqrt((shown.viewer.x - ball.x) * (shown.viewer.x - ball.x) +
                         (shown.viewer.z - ball.z) * (shown.viewer.z - ball.z)) / kYard;
    };
    ASSERT_LT(fromBall(frame), 40.0f) << "the swing view of the first tee";
    // The hole ends with the view of its green.
    script.ViewEndOfHole();
    ProcessClock::Advance(5000);
    CCameraCommand().Update();
    scene.Frame(frame);
    ASSERT_GT(fromBall(frame), 100.0f) << "the first green lies away from the tee";

    // The group moves on to the second hole; nothing has asked for a view of it yet.
    round->FinishHole();
    round->SetHoleNumber(2);
    round->StartHole();
    ASSERT_FALSE(scene.Hole()->trees.empty());
    scene.Frame(frame);
    EXPECT_LT(fromBall(frame), 40.0f) << "the first frame of the new hole";
    EXPECT_FALSE(CCameraCommand().IsTransition()) << "cut, not flown";

    // Views on the same hole fly as before.
    script.ViewTee();
    EXPECT_TRUE(CCameraCommand().IsTransition());
    // A view of the next hole asked for before any frame of it is cut to as well.
    ProcessClock::Advance(5000);
    round->FinishHole();
    round->SetHoleNumber(3);
    round->StartHole();
    script.ViewSwing();
    EXPECT_FALSE(CCameraCommand().IsTransition());
}

// On every green of both our courses the swing view of a golfer putting shows the whole golfer:
// the top of its head and its feet are inside the picture, for putts from the cup's edge to the
// fringe.
TEST_F(EngineSceneTest, OnEveryGreenTheSwingViewShowsTheGolfersHeadAndFeet)
{
    constexpr float kEdge = 0.97f;
    AddGolfer("Ann");
    CCourseManager::Instance().FindAllCourses();
    ASSERT_GE(CCourseManager::Instance().GetCount(), 2) << "both courses";
    CAnimationCommand().SetStatic();
    int looked = 0;
    int faults = 0;
    std::ostringstream first;
    for (int row = 0; row < 2; ++row)
    {
        CourseInfoC* info = CCourseManager::Instance().GetCourseInfo(row);
        ASSERT_NE(info, nullptr);
        Settings().CourseGuid(&info->GetGuid());
        m_kernel->GameManager()->RemoveAllGames();
        Round::RoundGame* round = nullptr;
        ASSERT_NO_FATAL_FAILURE(StartFirstHole(round));
        EngineCourseScene scene;
        scene.SelectGame(0);
        ScriptCommand script;
        script.SelectGame(0);
        script.SelectPlayer(0);
        CPlayer* golfer = round->Player(0);
        for (int hole = 1; hole <= 18; ++hole)
        {
            round->FinishHole();
            round->SetHoleNumber(hole);
            round->StartHole();
            const APosition tee = golfer->GetBallPosition().m_point;
            const APosition pin = round->Hole().pin;
            const float length = std::hypot(pin.x - tee.x, pin.z - tee.z);
            for (float yards : {1.0f, 4.0f, 10.0f})
            {
                const float x = pin.x - (pin.x - tee.x) * yards * kYard / length;
                const float z = pin.z - (pin.z - tee.z) * yards * kYard / length;
                Position at;
                at.UpdatePosition(APosition(x, round->Hole().terrain->HeightAt(x / kYard, z / kYard) * kYard, z),
                                  POSATTR_GREEN, LIE_GREEN);
                golfer->UpdateBallPosition(at, 0);
                golfer->SetFinishedTurn(true);
                ASSERT_TRUE(PlayerCommand(0, 0).StartTurn());
                golfer->SetLastClub(kPutterClub);
                script.ViewSwing();
                // The golfer walks up to its ball from where it was drawn; the view is looked at
                // once it is there.
                Gl::CourseFrame frame;
                scene.Frame(frame);
                ProcessClock::Advance(5000);
                CCameraCommand().Update();
                scene.Frame(frame);
                ASSERT_EQ(frame.golfers.size(), 1u);
                ++looked;
                // The figure's top (with the head's radius) and its lowest point, through the
                // renderer's view and projection (row vectors).
                Gl::Vec3f top = frame.golfers[0].limbs.front().to, low = top;
                for (const Gl::CourseLimb& limb : frame.golfers[0].limbs)
                    for (const auto& [point, radius] :
                         {std::make_pair(limb.from, limb.radiusFrom), std::make_pair(limb.to, limb.radiusTo)})
                    {
                        if (point.y + radius > top.y)
                            top = {point.x, point.y + radius, point.z};
                        if (point.y < low.y)
                            low = point;
                    }
                for (const auto& [point, what] : {std::make_pair(top, "head"), std::make_pair(low, "feet")})
                {
                    float v[4] = {0, 0, 0, 0}, c[4] = {0, 0, 0, 0};
                    const float p[4] = {point.x, point.y, point.z, 1.0f};
                    for (int j = 0; j < 4; ++j)
                        for (int i = 0; i < 4; ++i)
                            v[j] += p[i] * frame.view[i][j];
                    for (int j = 0; j < 4; ++j)
                        for (int i = 0; i < 4; ++i)
                            c[j] += v[i] * frame.projection[i][j];
                    const bool inside = c[3] > 0.0f && std::fabs(c[0] / c[3]) < kEdge && std::fabs(c[1] / c[3]) < kEdge;
                    if (!inside && faults++ < 6)
                        first << "course " << row << " hole " << hole << ", " << yards << " yds: the " << what
                              << " at " << c[0] / c[3] << "," << c[1] / c[3] << "\n";
                }
            }
        }
    }
    EXPECT_EQ(looked, 2 * 18 * 3);
    EXPECT_EQ(faults, 0) << first.str();
}

// The renderer draws trees in detail as far as the player's render settings say, and the golfers'
// shadows when the machine settings let them (the options' course and golfer pages write them).
TEST_F(EngineSceneTest, ThePlayersDetailSettingsReachTheRenderer)
{
    AddGolfer("Ann");
    Round::RoundGame* round = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartFirstHole(round));
    EngineCourseScene scene;
    scene.SelectGame(0);
    Gl::CourseFrame frame;
    for (uint32_t distance : {0u, 3375u, 6750u})
    {
        CSystemCommand().GetRenderSettings()->TreeLODTransition1(distance);
        scene.Frame(frame);
        EXPECT_EQ(frame.treeDetailDistance, static_cast<float>(distance));
    }
    // The golfers' shadows: both the shadow distance and the golfer shadow choice must let them.
    CMachineSettings* machine = CSystemCommand().GetMachineSettings();
    const struct
    {
        int distance;
        bool golferShadow;
        bool cast;
    } shadows[] = {{21600, true, true}, {0, true, false}, {21600, false, false}};
    for (const auto& c : shadows)
    {
        machine->ShadowDistance(c.distance);
        machine->GolferShadow(c.golferShadow);
        scene.Frame(frame);
        EXPECT_EQ(frame.movingShadows, c.cast) << c.distance << " " << c.golferShadow;
    }
    // The water's reflections (a render setting) and the grass effects (a machine setting), each
    // followed both ways and neither moved by the other.
    CRenderSettings* render = CSystemCommand().GetRenderSettings();
    for (const bool reflections : {true, false})
        for (const bool grass : {false, true})
        {
            render->ShowReflections(reflections);
            machine->GrassEffects(grass);
            scene.Frame(frame);
            EXPECT_EQ(frame.reflections, reflections) << reflections << " " << grass;
            EXPECT_EQ(frame.grassEffects, grass) << reflections << " " << grass;
        }
}

// Each golfer stands on the course in the clothes chosen in the golfer editor, in the same colours
// the editor showed.
TEST_F(EngineSceneTest, TheGolfersWearTheirOwnClothes)
{
    AddGolfer("Ann");
    AddGolfer("Bea");
    const struct
    {
        uint16_t shirt, pants, cap;
        const char* model;
    } dressed[] = {{5, 1, 2, "golfer_f1"}, {40, 7, 3, "golfer_m2"}};
    for (int i = 0; i < 2; ++i)
    {
        CPlayer* player = Settings().GetSelectedPlayers().GetAt(i)->GetPlayer();
        tagGolferBody* body = GolferBodyRecord(player);
        body->m_shirtTexture = dressed[i].shirt;
        body->m_pantsTexture = dressed[i].pants;
        body->m_capTexture = dressed[i].cap;
        player->SetModelName(dressed[i].model);
    }
    Round::RoundGame* round = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartFirstHole(round));

    EngineCourseScene scene;
    scene.SelectGame(0);
    Gl::CourseFrame frame;
    scene.Frame(frame);
    ASSERT_EQ(frame.golfers.size(), 2u);
    for (int i = 0; i < 2; ++i)
    {
        // The round's golfers in the order of the game; find each by its shirt.
        const Gl::CourseGolfer* golfer = nullptr;
        for (const Gl::CourseGolfer& g : frame.golfers)
            if (g.shirt == GolferColours::Shirt(dressed[i].shirt))
                golfer = &g;
        ASSERT_NE(golfer, nullptr) << i;
        EXPECT_EQ(golfer->trousers, GolferColours::Pants(dressed[i].pants)) << i;
        EXPECT_EQ(golfer->cap, GolferColours::Cap(dressed[i].cap)) << i;
        EXPECT_EQ(golfer->skin, GolferColours::Skin(dressed[i].model)) << i;
    }
}
} // namespace

namespace
{
// The display shows one game: its golfers count as viewed (so their turns are played in view) and
// the golfers of the game shown before no longer are. The tee and the pin stand on the ground of
// the hole, where the renderer draws them and the cameras look.
TEST_F(EngineSceneTest, TheShownGamesGolfersAreViewedAndTheirHoleStandsOnTheGround)
{
    AddGolfer("Ann");
    AddGolfer("Bea");
    Round::RoundGame* round = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartFirstHole(round));
    PlayerCommand ann(0, 0), bea(0, 1);

    CGameCommand game(0);
    EXPECT_FALSE(game.IsViewed());
    CAnimationCommand display;
    display.SelectGame(0);
    EXPECT_TRUE(ann.IsViewed());
    EXPECT_TRUE(bea.IsViewed());
    EXPECT_TRUE(game.IsViewed());
    // Selecting the same game again, or a golfer's own request to be seen, adds no second viewer.
    display.SelectGame(0);
    ann.ViewPlayer(true);
    display.SelectGame(-1);
    EXPECT_FALSE(ann.IsViewed());
    EXPECT_FALSE(bea.IsViewed());
    EXPECT_FALSE(game.IsViewed());

    EngineCourseScene scene;
    scene.SelectGame(0);
    std::shared_ptr<const Gl::CourseHole> hole = scene.Hole();
    ASSERT_NE(hole, nullptr);
    const APosition& pin = round->Hole().pin;
    EXPECT_NEAR(pin.y, hole->HeightAt(pin.x, pin.z), 0.01f);
    EXPECT_NE(pin.y, 0.0f) << "the default course's first green lies above the plan's zero";
    const APosition ball = ann.GetPlayer()->GetBallPosition().m_point;
    EXPECT_NEAR(ball.y, hole->HeightAt(ball.x, ball.z), 0.01f);
    EXPECT_EQ(ann.GetPlayer()->GetHolePin().y, pin.y);

    // After a stroke the golfer walks to its ball when its turn is adjusted, once, and waits beside
    // it; it steps up to the ball when its next turn starts.
    const int first = round->NextToPlay();
    PlayerCommand striker(0, first);
    striker.StartTurn();
    // The caddie's club is in hand, and the record names it as the interface does.
    CPlayer* golfer = striker.GetPlayer();
    EXPECT_EQ(static_cast<int>(golfer->GetSwing().m_club), 0) << "the driver from the tee";
    EXPECT_EQ(golfer->GetLastClub(), 0);
    striker.ChangeClub(20);
    EXPECT_EQ(static_cast<int>(golfer->GetSwing().m_club), 13) << "the putter's place in the bag";
    striker.ChangeClub(0);
    ASSERT_TRUE(striker.Swing(nullptr));
    EXPECT_EQ(golfer->GetLastClub(), 0);
    striker.FinishTurn();
    EXPECT_FALSE(striker.AtBallPosition());
    const APosition struckFrom = golfer->GetBodyPosition().m_point;
    EXPECT_TRUE(striker.AdjustPosition());
    const float beside = golfer->GetBodyPosition().m_point.FlatDistance(golfer->GetBallPosition().m_point);
    EXPECT_GT(beside, 36.0f) << "the ball's place is left free";
    EXPECT_LT(beside, 10.0f * 36.0f) << "the golfer waits at its ball";
    EXPECT_GT(golfer->GetBodyPosition().m_point.FlatDistance(struckFrom), 50.0f * 36.0f) << "it walked";
    EXPECT_FALSE(striker.AdjustPosition()) << "already there";
    ASSERT_TRUE(striker.StartTurn());
    EXPECT_TRUE(striker.AtBallPosition());
}
} // namespace

namespace
{
// Every shot rolls into the cup in two seconds.
class HoledShots : public Round::IShotSource
{
public:
    APosition pin;
    bool Play(const Round::ShotRequest& request, Round::ShotOutcome& outcome) override
    {
        outcome.path = {{request.from, 0.0f}, {pin, 2.0f}};
        outcome.rest = pin;
        outcome.lie = CourseData::Lie::Green;
        outcome.holed = true;
        return true;
    }
};

// The golfer who holes out is still there in its follow-through while the putt drops and until its
// turn ends; then it leaves the view as every golfer who has finished the hole does, once the
// celebration of its hole in one (the ball dropped 2 s after the strike) is over where it celebrates.
TEST_F(EngineSceneTest, AGolferWhoHolesOutStaysInViewUntilItsTurnEnds)
{
    const struct
    {
        bool celebrates;
        std::vector<size_t> afterTheTurn; // golfers in view at the turn's end and after 1 and 3 s
    } cases[] = {{false, {1, 1, 1}}, {true, {2, 2, 1}}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.celebrates ? "celebrations on" : "celebrations off");
        m_kernel->GameManager()->RemoveAllGames();
        Settings().FlushSelectedPlayers();
        AddGolfer("Ann");
        AddGolfer("Bea");
        CSystemCommand().GetMachineSettings()->MotionFrequency(GolferMotions::kCelebrations, c.celebrates ? 3 : 0);
        CSystemCommand().GetMachineSettings()->OtherMotionFrequency(GolferMotions::kCelebrations,
                                                                   c.celebrates ? 3 : 0);
        HoledShots holed;
        m_kernel->GameManager()->SetShotSource(&holed);
        Round::RoundGame* round = nullptr;
        ASSERT_NO_FATAL_FAILURE(StartFirstHole(round));
        holed.pin = round->Hole().pin;
        EngineCourseScene scene;
        scene.SelectGame(0);
        const int first = round->NextToPlay();
        PlayerCommand player(0, first);
        player.StartTurn();
        ASSERT_TRUE(player.Swing(nullptr));
        ASSERT_TRUE(round->IsHoled(first));

        Gl::CourseFrame frame;
        for (DWORD after : {500u, 2000u})
        {
            ProcessClock::Advance(after);
            scene.Frame(frame);
            EXPECT_EQ(frame.golfers.size(), 2u) << after << " ms after the strike";
        }
        player.FinishTurn();
        std::vector<size_t> seen;
        for (DWORD after : {0u, 1000u, 2000u})
        {
            ProcessClock::Advance(after);
            scene.Frame(frame);
            seen.push_back(frame.golfers.size());
        }
        EXPECT_EQ(seen, c.afterTheTurn);
        m_kernel->GameManager()->SetShotSource(&m_shots);
    }
}
} // namespace

namespace
{
// The options' golfer page's three motions, on or off.
void SetMotions(bool idle, bool walk, bool celebrate)
{
    CMachineSettings* machine = CSystemCommand().GetMachineSettings();
    machine->MotionFrequency(GolferMotions::kIdleMotions, idle ? 2 : 0);
    machine->MotionFrequency(GolferMotions::kWalking, walk ? 2 : 0);
    machine->MotionFrequency(GolferMotions::kCelebrations, celebrate ? 3 : 0);
    machine->OtherMotionFrequency(GolferMotions::kCelebrations, celebrate ? 3 : 0);
}

// The highest point of a golfer's figure.
float Top(const Gl::CourseGolfer& golfer)
{
    float top = -1.0e9f;
    for (const Gl::CourseLimb& limb : golfer.limbs)
        top = std::max({top, limb.from.y + limb.radiusFrom, limb.to.y + limb.radiusTo});
    return top - golfer.at.y;
}

// The lowest point of a golfer's figure (its soles), over the place it stands.
float Bottom(const Gl::CourseGolfer& golfer)
{
    float bottom = 1.0e9f;
    for (const Gl::CourseLimb& limb : golfer.limbs)
        bottom = std::min({bottom, limb.from.y - limb.radiusFrom, limb.to.y - limb.radiusTo});
    return bottom - golfer.at.y;
}

bool SameFigure(const Gl::CourseGolfer& a, const Gl::CourseGolfer& b)
{
    if (a.limbs.size() != b.limbs.size())
        return false;
    for (size_t k = 0; k < a.limbs.size(); ++k)
        if (a.limbs[k].from.x != b.limbs[k].from.x || a.limbs[k].from.y != b.limbs[k].from.y ||
            a.limbs[k].from.z != b.limbs[k].from.z || a.limbs[k].to.x != b.limbs[k].to.x ||
            a.limbs[k].to.y != b.limbs[k].to.y || a.limbs[k].to.z != b.limbs[k].to.z)
            return false;
    return true;
}

float Flat(const Gl::Vec3f& a, const APosition& b)
{
    return std::hypot(a.x - b.x, a.z - b.z);
}
} // namespace

// After its stroke a golfer walks to the place by its ball where it waits: drawn on its way there
// over the next seconds with walking golfers on, there at once without them.
TEST_F(EngineSceneTest, WithWalkingGolfersTheGolferWalksToItsBallElseItIsThereAtOnce)
{
    for (bool walk : {true, false})
    {
        SCOPED_TRACE(walk ? "walking golfers" : "no walking");
        m_kernel->GameManager()->RemoveAllGames();
        Settings().FlushSelectedPlayers();
        AddGolfer("Ann");
        AddGolfer("Bea");
        SetMotions(false, walk, false);
        Round::RoundGame* round = nullptr;
        ASSERT_NO_FATAL_FAILURE(StartFirstHole(round));
        EngineCourseScene scene;
        scene.SelectGame(0);
        Gl::CourseFrame frame;
        scene.Frame(frame);
        const int first = round->NextToPlay();
        PlayerCommand player(0, first);
        ASSERT_TRUE(player.StartTurn());
        ProcessClock::Advance(5000);
        scene.Frame(frame);
        const Gl::Vec3f tee = frame.golfers[size_t(first)].at;
        ASSERT_TRUE(player.Swing(nullptr));
        ProcessClock::Advance(3000);
        player.FinishTurn();
        ASSERT_TRUE(player.AdjustPosition()) << "the golfer goes to its ball";
        const APosition place = round->Player(first)->GetBodyPosition().m_point;
        std::vector<float> left; // to go, at the turn's end and each second after
        Gl::CourseGolfer last;
        int strides = 0;
        for (int second = 0; second <= 6; ++second)
        {
            scene.Frame(frame);
            ASSERT_EQ(frame.golfers.size(), 2u);
            left.push_back(Flat(frame.golfers[size_t(first)].at, place));
            strides += second > 0 && !SameFigure(frame.golfers[size_t(first)], last);
            last = frame.golfers[size_t(first)];
            ProcessClock::Advance(1000);
        }
        const float walked = Flat(tee, place);
        ASSERT_GT(walked, 90.0f * kYard);
        if (walk)
        {
            EXPECT_NEAR(left[0], walked, 3.0f * kYard) << "it sets off from where it swung";
            for (size_t k = 1; k < 5; ++k)
                EXPECT_LT(left[k], left[k - 1] - 10.0f * kYard) << k << " s on its way";
            EXPECT_LT(left[5], 1.0f) << "there within the longest walk";
            EXPECT_GE(strides, 4) << "its legs move";
        }
        else
            for (float to : left)
                EXPECT_LT(to, 1.0f);
    }
}

// A golfer waiting its turn moves with idle motions on (its weight, its look, a practice swing that
// lifts the club high), staying at its place; without them it stands still.
TEST_F(EngineSceneTest, WithIdleMotionsAWaitingGolferMovesWhereItWaitsElseItStandsStill)
{
    for (bool idle : {true, false})
    {
        SCOPED_TRACE(idle ? "idle motions" : "no idle motions");
        m_kernel->GameManager()->RemoveAllGames();
        Settings().FlushSelectedPlayers();
        AddGolfer("Ann");
        AddGolfer("Bea");
        SetMotions(idle, true, false);
        Round::RoundGame* round = nullptr;
        ASSERT_NO_FATAL_FAILURE(StartFirstHole(round));
        EngineCourseScene scene;
        scene.SelectGame(0);
        ASSERT_TRUE(PlayerCommand(0, 0).StartTurn());
        Gl::CourseFrame frame;
        scene.Frame(frame);
        ProcessClock::Advance(5000);
        std::vector<Gl::CourseGolfer> figures;
        float lowest = 1.0e9f, highest = -1.0e9f;
        for (int k = 0; k < 200; ++k)
        {
            scene.Frame(frame);
            ASSERT_EQ(frame.golfers.size(), 2u);
            const Gl::CourseGolfer& bea = frame.golfers[1];
            EXPECT_LT(Flat(bea.at, round->Player(1)->GetBodyPosition().m_point), 1.0f) << "she stays at her place";
            lowest = std::min(lowest, Top(bea));
            highest = std::max(highest, Top(bea));
            if (std::none_of(figures.begin(), figures.end(), [&](const Gl::CourseGolfer& g) { return SameFigure(g, bea); }))
                figures.push_back(bea);
            ProcessClock::Advance(100);
        }
        if (idle)
        {
            EXPECT_GT(figures.size(), 50u);
            EXPECT_GT(highest - lowest, 8.0f) << "a practice swing lifts the club over her head";
        }
        else
            EXPECT_EQ(figures.size(), 1u);
    }
}

// A fine shot is celebrated where it was played from once the ball has dropped: a hole in one with
// a leap, arms and club high over the golfer's head; without celebrations the golfer stands in its
// finish.
TEST_F(EngineSceneTest, WithCelebrationsAHoleInOneIsCelebratedWithArmsAndClubHigh)
{
    for (bool celebrate : {true, false})
    {
        SCOPED_TRACE(celebrate ? "celebrations" : "no celebrations");
        m_kernel->GameManager()->RemoveAllGames();
        Settings().FlushSelectedPlayers();
        AddGolfer("Ann");
        AddGolfer("Bea");
        SetMotions(false, false, celebrate);
        HoledShots holed;
        m_kernel->GameManager()->SetShotSource(&holed);
        Round::RoundGame* round = nullptr;
        ASSERT_NO_FATAL_FAILURE(StartFirstHole(round));
        holed.pin = round->Hole().pin;
        EngineCourseScene scene;
        scene.SelectGame(0);
        PlayerCommand player(0, 0);
        ASSERT_TRUE(player.StartTurn());
        ASSERT_TRUE(player.Swing(nullptr));
        Gl::CourseFrame frame;
        // The ball drops 2 s after the strike; the finish is held from 0.7 s.
        ProcessClock::Advance(1500);
        scene.Frame(frame);
        const float finish = Top(frame.golfers[0]), standing = Bottom(frame.golfers[0]);
        float highest = finish, lifted = standing;
        for (int k = 0; k < 20; ++k)
        {
            ProcessClock::Advance(100);
            scene.Frame(frame);
            ASSERT_EQ(frame.golfers.size(), 2u) << "in view until its turn ends";
            highest = std::max(highest, Top(frame.golfers[0]));
            lifted = std::max(lifted, Bottom(frame.golfers[0]));
        }
        if (celebrate)
        {
            EXPECT_GT(highest, finish + 15.0f) << "the club thrown up high";
            EXPECT_GT(lifted, standing + 5.0f) << "a leap";
        }
        else
        {
            EXPECT_FLOAT_EQ(highest, finish);
            EXPECT_FLOAT_EQ(lifted, standing);
        }
        m_kernel->GameManager()->SetShotSource(&m_shots);
    }
}

// The motions are drawn only: a hole played by the same swings rests every ball at the same place,
// to the card's strokes, whichever motions are on, while the golfers are drawn otherwise.
TEST_F(EngineSceneTest, TheMotionsNeverChangeWhereABallComesToRest)
{
    struct Played
    {
        std::vector<APosition> rests;
        std::vector<int> order;
        std::vector<Gl::CourseGolfer> figures;
    };
    auto play = [&](bool on, Played& played)
    {
        m_kernel->GameManager()->RemoveAllGames();
        Settings().FlushSelectedPlayers();
        AddGolfer("Ann");
        AddGolfer("Bea");
        SetMotions(on, on, on);
        m_kernel->GameManager()->SetShotSource(nullptr);
        Round::RoundGame* round = nullptr;
        ASSERT_NO_FATAL_FAILURE(StartFirstHole(round));
        // Watched: each swing is found by the engine's computer player and flown by the physics.
        for (int g = 0; g < 2; ++g)
            round->Player(g)->SetViewed(true);
        EngineCourseScene scene;
        scene.SelectGame(0);
        Gl::CourseFrame frame;
        auto draw = [&](int frames)
        {
            for (int k = 0; k < frames; ++k)
            {
                scene.Frame(frame);
                for (const Gl::CourseGolfer& golfer : frame.golfers)
                    played.figures.push_back(golfer);
                ProcessClock::Advance(100);
            }
        };
        for (int stroke = 0; stroke < 16 && round->PlayHole(); ++stroke)
        {
            const int next = round->NextToPlay();
            PlayerCommand player(0, next);
            ASSERT_TRUE(player.StartTurn());
            draw(20);
            ASSERT_TRUE(round->FindSwing(next));
            ASSERT_TRUE(round->Swing(next));
            draw(80);
            player.FinishTurn();
            for (int g = 0; g < 2; ++g)
                PlayerCommand(0, g).AdjustPosition();
            draw(30);
            played.order.push_back(next);
            played.rests.push_back(round->Player(next)->GetBallPosition().m_point);
        }
        EXPECT_FALSE(round->PlayHole()) << "the hole was played out";
        for (int g = 0; g < 2; ++g)
            round->Player(g)->SetViewed(false);
        m_kernel->GameManager()->SetShotSource(&m_shots);
    };
    Played on, off;
    ASSERT_NO_FATAL_FAILURE(play(true, on));
    ASSERT_NO_FATAL_FAILURE(play(false, off));
    ASSERT_EQ(on.order, off.order);
    ASSERT_EQ(on.rests.size(), off.rests.size());
    for (size_t k = 0; k < on.rests.size(); ++k)
    {
        EXPECT_EQ(on.rests[k].x, off.rests[k].x) << "stroke " << k;
        EXPECT_EQ(on.rests[k].z, off.rests[k].z) << "stroke " << k;
    }
    size_t differ = 0;
    for (size_t k = 0; k < std::min(on.figures.size(), off.figures.size()); ++k)
        differ += !SameFigure(on.figures[k], off.figures[k]);
    EXPECT_GT(differ, on.figures.size() / 10) << "the motions were drawn";
}
