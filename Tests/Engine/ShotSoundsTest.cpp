// The sounds of a stroke: the swing and strike by club, the landing by what the ball lands on (or
// a tree in its way), the cup and the crowd by the result, each at its moment along the path; a
// mulligan heard as it is taken, and nothing at all for a golfer nobody watches.

#include "EngineTypes/Player.h"
#include "Engine/GolfKernel.h"
#include "Engine/ShotSounds.h"
#include "Engine/Round/RoundGame.h"
#include "Engine/SystemCommand.h"
#include "EngineTypes/GameSettings.h"
#include "Platform/Sound/Sound.h"
#include "Platform/Utils/InstallDir.h"
#include "Platform/Win/Clock.h"
#include "Platform/Win/Files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace shot_sounds_test
{
using Cue = ShotSounds::Cue;
constexpr float kYard = 36.0f;

// A shot's path: up from the ball, down at 3 s at 150 yards, rolling on to rest at 4 s.
std::vector<Round::FlightPoint> Flight()
{
    std::vector<Round::FlightPoint> path;
    for (int k = 0; k <= 30; ++k)
    {
        const float t = k * 0.1f;
        const float height = 30.0f * (t / 3.0f) * (1.0f - t / 3.0f) * 4.0f; // yards
        path.push_back({APosition(0.0f, height * kYard, 50.0f * t * kYard), t});
    }
    path.push_back({APosition(0.0f, 0.0f, 160.0f * kYard), 4.0f});
    return path;
}

int MomentOf(const std::vector<Cue>& cues, int sound)
{
    for (const Cue& cue : cues)
        if (cue.sound == sound)
            return cue.atMs;
    return -1;
}

// Level ground of one lie with a tree whose canopy stands across the line of play at 60 yards,
// up to 30 yards high.
class GroundWithATree : public CourseData::FlatGround
{
public:
    using FlatGround::FlatGround;
    bool FirstObstacleHit(const CourseData::Vec3& from, const CourseData::Vec3& to,
                          CourseData::ObstacleHit& hit) const override
    {
        if (!(from.z < 60.0f && to.z >= 60.0f) || std::min(from.y, to.y) > 30.0f)
            return false;
        hit.at = to;
        hit.canopy = true;
        return true;
    }
};

TEST(ShotSoundsTest, TheBallLandsWithTheSoundOfWhatItLandsOnAtTheMomentItComesDown)
{
    struct Case
    {
        CourseData::Lie lie;
        int sound; // 0: none
    } cases[] = {
        {CourseData::Lie::Fairway, SoundLibrary::SoundLandFairway},
        {CourseData::Lie::Fringe, SoundLibrary::SoundLandFairway},
        {CourseData::Lie::Rough, SoundLibrary::SoundLandRough},
        {CourseData::Lie::Green, SoundLibrary::SoundLandGreen},
        {CourseData::Lie::Bunker, SoundLibrary::SoundLandSand},
        {CourseData::Lie::Water, SoundLibrary::SoundLandWater},
        {CourseData::Lie::OutOfBounds, 0},
    };
    for (const Case& c : cases)
    {
        const CourseData::FlatGround ground(c.lie);
        Round::ShotRequest request;
        request.terrain = &ground;
        request.lie = CourseData::Lie::Fairway;
        const std::vector<Cue> cues = ShotSounds::CuesOf(10, request, Round::ShotOutcome(), Flight());
        // An iron: its swing and strike at the moment of the strike.
        EXPECT_EQ(MomentOf(cues, SoundLibrary::SoundSwing), 0);
        EXPECT_EQ(MomentOf(cues, SoundLibrary::SoundImpact), 0);
        for (int landing : {SoundLibrary::SoundLandFairway, SoundLibrary::SoundLandRough,
                            SoundLibrary::SoundLandGreen, SoundLibrary::SoundLandSand, SoundLibrary::SoundLandWater})
            EXPECT_EQ(MomentOf(cues, landing), landing == c.sound ? 3000 : -1)
                << "lie " << int(c.lie) << ", sound " << landing;
    }
}

TEST(ShotSoundsTest, TheClubAndTheResultChooseTheSoundsAndTheCrowd)
{
    const CourseData::FlatGround fairway(CourseData::Lie::Fairway);
    const GroundWithATree trees(CourseData::Lie::Fairway);
    const CourseData::FlatGround pond(CourseData::Lie::Water);
    struct Case
    {
        const char* what;
        int club;
        CourseData::Lie from;
        const CourseData::ITerrain* ground;
        bool holed, water;
        std::vector<Cue> expected; // every cue, in any order
    } cases[] = {
        {"a drive", 0, CourseData::Lie::TeeBox, &fairway, false, false,
         {{SoundLibrary::SoundSwingWood, 0}, {SoundLibrary::SoundImpactWood, 0}, {SoundLibrary::SoundLandFairway, 3000}}},
        {"a wedge into the trees", 18, CourseData::Lie::Fairway, &trees, false, false,
         {{SoundLibrary::SoundSwingWedge, 0},
          {SoundLibrary::SoundImpactWedge, 0},
          {SoundLibrary::SoundLandTrees, 1200},
          {SoundLibrary::SoundLandFairway, 3000}}},
        {"holed from the fairway", 10, CourseData::Lie::Fairway, &fairway, true, false,
         {{SoundLibrary::SoundSwing, 0},
          {SoundLibrary::SoundImpact, 0},
          {SoundLibrary::SoundLandFairway, 3000},
          {SoundLibrary::SoundBallInCup, 4000},
          {SoundLibrary::SoundCrowdCheer, 4300}}},
        {"run into the water", 10, CourseData::Lie::Fairway, &fairway, false, true,
         {{SoundLibrary::SoundSwing, 0},
          {SoundLibrary::SoundImpact, 0},
          {SoundLibrary::SoundLandFairway, 3000},
          {SoundLibrary::SoundLandWater, 4000},
          {SoundLibrary::SoundCrowdGroan, 4000}}},
        {"carried into the water", 10, CourseData::Lie::Fairway, &pond, false, true,
         {{SoundLibrary::SoundSwing, 0},
          {SoundLibrary::SoundImpact, 0},
          {SoundLibrary::SoundLandWater, 3000},
          {SoundLibrary::SoundCrowdGroan, 4000}}},
    };
    for (const Case& c : cases)
    {
        Round::ShotRequest request;
        request.terrain = c.ground;
        request.lie = c.from;
        Round::ShotOutcome outcome;
        outcome.holed = c.holed;
        outcome.inWater = c.water;
        std::vector<Cue> cues = ShotSounds::CuesOf(c.club, request, outcome, Flight());
        auto order = [](const Cue& a, const Cue& b) { return a.sound != b.sound ? a.sound < b.sound : a.atMs < b.atMs; };
        std::vector<Cue> expected = c.expected;
        std::sort(cues.begin(), cues.end(), order);
        std::sort(expected.begin(), expected.end(), order);
        ASSERT_EQ(cues.size(), expected.size()) << c.what;
        for (size_t i = 0; i < cues.size(); ++i)
        {
            EXPECT_EQ(cues[i].sound, expected[i].sound) << c.what;
            EXPECT_EQ(cues[i].atMs, expected[i].atMs) << c.what << ", sound " << cues[i].sound;
        }
    }

    // A holed putt: the tap, the cup at the end of its roll and applause; no landing.
    std::vector<Round::FlightPoint> roll = {{APosition(0.0f, 0.0f, 0.0f), 0.0f}, {APosition(0.0f, 0.0f, 360.0f), 2.5f}};
    Round::ShotRequest putt;
    putt.terrain = &fairway;
    putt.lie = CourseData::Lie::Green;
    Round::ShotOutcome holed;
    holed.holed = true;
    const std::vector<Cue> cues = ShotSounds::CuesOf(20, putt, holed, roll);
    ASSERT_EQ(cues.size(), 3u);
    EXPECT_EQ(MomentOf(cues, SoundLibrary::SoundPutt), 0);
    EXPECT_EQ(MomentOf(cues, SoundLibrary::SoundBallInCup), 2500);
    EXPECT_EQ(MomentOf(cues, SoundLibrary::SoundCrowdApplause), 2800);
}

TEST(ShotSoundsTest, OnlyAGolferSomeoneWatchesIsHeard)
{
    SoundLibrary::ResetForTest();
    SetInstallDirCandidates({PARVELLA_SOURCE_DATA});
    SetInstallDir();
    CGolfKernel kernel;
    HumanPlayer golfer;
    Round::ShotRequest request;
    for (bool watched : {false, true})
    {
        SoundLibrary::StopAllSamples();
        golfer.SetViewed(watched);
        ShotSounds::Struck(golfer, 10, request, Round::ShotOutcome(), Flight());
        EXPECT_EQ(SoundLibrary::SoundingSamples().size(), watched ? 3u : 0u) << "swing, strike and landing";
        EXPECT_EQ(ShotSounds::LastResult(golfer), "fairway") << "the result is kept either way";
        SoundLibrary::StopAllSamples();
        ShotSounds::TakenBack(golfer);
        EXPECT_EQ(SoundLibrary::SoundingSamples(),
                  watched ? std::vector<std::string>{std::to_string(SoundLibrary::SoundCrowdGroan)}
                          : std::vector<std::string>{})
            << "the mulligan";
        EXPECT_EQ(ShotSounds::LastResult(golfer), "mulligan");
    }
    golfer.SetViewed(false);
    SoundLibrary::ResetForTest();
}
// The splash of a ball that comes down on the bank and runs into the pond, heard through the audio
// layer's capture at the moment the ball goes in (its path's end), under the crowd's groan: the
// splash's own samples match the output there, and not a second earlier, when the ball was still
// running on the bank.
TEST(ShotSoundsTest, ABallThatRunsIntoTheWaterIsHeardSplashingAsItGoesIn)
{
    struct Scope
    {
        Scope()
        {
            ProcessClock::UseManual(true);
            SoundLibrary::ResetForTest();
            SetInstallDirCandidates({PARVELLA_SOURCE_DATA});
            SetInstallDir();
        }
        ~Scope()
        {
            SoundLibrary::ResetForTest();
            ProcessClock::UseManual(false);
        }
    } scope;
    CGolfKernel kernel;
    HumanPlayer golfer;
    golfer.SetViewed(true);
    const CourseData::FlatGround fairway(CourseData::Lie::Fairway);
    Round::ShotRequest request;
    request.terrain = &fairway;
    Round::ShotOutcome outcome;
    outcome.inWater = true;
    SoundLibrary::StartCapture();
    ShotSounds::Struck(golfer, 10, request, outcome, Flight());
    ProcessClock::Advance(5000);
    const std::vector<int16_t>& capture = SoundLibrary::Captured();
    ASSERT_GE(capture.size() / 2, size_t(5000 * SoundLibrary::kOutputRate / 1000));

    std::string bytes;
    SoundLibrary::Wave splash;
    std::string error;
    ASSERT_TRUE(Files::ReadWholeFile(
        Files::MapPath((Files::InstallFolder() + "\\" + SoundLibrary::SampleFile(SoundLibrary::SoundLandWater)).c_str()),
        bytes));
    ASSERT_TRUE(SoundLibrary::ParseWave(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), splash, error))
        << error;
    // How well the splash's first 150 ms (left channel) match the output from a moment on, the best
    // within 10 ms of it.
    auto matchAt = [&](int ms)
    {
        const size_t frames = std::min<size_t>(splash.Frames(), SoundLibrary::kOutputRate * 150 / 1000);
        double best = -1.0;
        for (int shift = -10; shift <= 10; ++shift)
        {
            const size_t first = size_t(ms + shift) * SoundLibrary::kOutputRate / 1000;
            double product = 0.0, heard = 0.0, own = 0.0;
            for (size_t i = 0; i < frames && 2 * (first + i) < capture.size(); ++i)
            {
                const double h = capture[2 * (first + i)], o = splash.Sample(i, 0);
                product += h * o;
                heard += h * h;
                own += o * o;
            }
            if (heard > 0.0 && own > 0.0)
                best = std::max(best, product / std::sqrt(heard * own));
        }
        return best;
    };
    EXPECT_GT(matchAt(4000), 0.5) << "the splash as the ball goes in";
    EXPECT_LT(matchAt(3000), 0.2) << "nothing like it as the ball lands on the bank";
    golfer.SetViewed(false);
}

// A golfer's last stroke belongs to its round: a round begun, or one that is over, leaves none
// (a golfer made later in the same place in memory must not inherit it).
TEST(ShotSoundsTest, AGolfersLastStrokeGoesWithItsRound)
{
    CGolfKernel kernel;
    HumanPlayer golfer;
    CGameSettings& settings = *CSystemCommand().GetGameSettings();
    ShotSounds::Struck(golfer, 10, Round::ShotRequest(), Round::ShotOutcome(), Flight());
    {
        Round::RoundGame round(0, settings, {&golfer}, nullptr);
        EXPECT_EQ(ShotSounds::LastResult(golfer), "") << "a new round";
        ShotSounds::Struck(golfer, 10, Round::ShotRequest(), Round::ShotOutcome(), Flight());
        EXPECT_EQ(ShotSounds::LastResult(golfer), "fairway");
    }
    EXPECT_EQ(ShotSounds::LastResult(golfer), "") << "the round is over";
}
} // namespace shot_sounds_test
