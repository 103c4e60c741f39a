// One hole of a quick-started round, played in the program itself as a person plays it: the program
// started headless on the manual clock, the round started by the quick start with the swing camera
// and the on-course panel, and one human golfer who swings with the click meter, the clicks timed
// on the program's clock, until the ball is in the cup; then the next tee and the scorecard from
// the menu. Nothing is drawn in 3D (no screenshot is asked for), so the hole takes well under a
// second.

#include "Support/StartedProgramFixture.h"
#include "NearestPower.h"

#include "EngineTypes/Player.h"
#include "Game/App/ScreenFactory.h"
#include "Game/OnCourse/CameraShell.h"
#include "Game/OnCourse/RoundViewMaker.h"
#include "Game/OnCourse/ScoreShell.h"
#include "Game/Round/CommentaryShell.h"
#include "Game/Round/GameLevelShell.h"
#include "Game/Round/GameShell.h"
#include "Game/Round/PlayerControlShell.h"
#include "Game/Round/RoundView.h"
#include "Platform/CourseData/HoleTerrain.h"
#include "Engine/Commands.h"
#include "Engine/EngineCalls.h"
#include "Engine/GolfKernel.h"
#include "Engine/Round/PhysicsShots.h"
#include "Engine/Round/RoundGame.h"
#include "Engine/ShotSounds.h"
#include "Engine/SpokenLines.h"
#include "Engine/SystemCommand.h"
#include "EngineTypes/GameSettings.h"
#include "Engine/TriClickMeter.h"
#include "Platform/DXWrap/Render3D.h"
#include "Platform/Sound/Sound.h"
#include "Platform/Win/Files.h"
#include "Platform/Win/Clock.h"
#include "Platform/Win/Host.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace
{
constexpr float kYard = 36.0f;
constexpr DWORD kRise = TriClickMeter::kRiseTime;
// The program's clock a hole may take at the most (the walk to each shot, the flights, the views).
constexpr DWORD kMostHoleTime = 10 * 60 * 1000;
constexpr int kMostStrokes = 10;

template <class T> T* FindShell(CShell* shell)
{
    if (!shell)
        return nullptr;
    if (T* found = dynamic_cast<T*>(shell))
        return found;
    auto* golf = dynamic_cast<CGolfShell*>(shell);
    for (int i = 0; golf && i < golf->GetShellCount(); ++i)
        if (T* found = FindShell<T>(golf->GetShellAt(i)))
            return found;
    return nullptr;
}

// What the golfer saw of one stroke.
struct Stroke
{
    int club = 0;
    float power = 0.0f;
    APosition from;
    APosition rest;
    DWORD flight = 0;         // ms from the strike to rest
    bool stayedAtTee = true;  // the golfer stood where it swung from while the ball flew
    bool ballView = false;    // the camera followed the ball in the air
    bool landingView = false; // and showed where it came down
};

class HolePlayedTest : public StartedProgramTest
{
protected:
    void SetUp() override
    {
        StartedProgramTest::SetUp();
        if (HasFatalFailure())
            return;
        m_top->SetScreenFactory(GetProgramScreenFactory());
        InstallRoundViewMaker();
    }
    void TearDown() override { SetRoundViewMaker(nullptr); }

    GameLevelShell* Level() { return FindShell<GameLevelShell>(m_top); }
    Round::RoundGame* Game()
    {
        CGolfKernel* kernel = CGolfKernel::GetKernel();
        return kernel ? kernel->GameManager()->GetGame(0) : nullptr;
    }
    CPlayer* Golfer()
    {
        Round::RoundGame* game = Game();
        return game && game->NumPlayers() > 0 ? game->Player(0) : nullptr;
    }
    PlayerControlShell* Control()
    {
        GameLevelShell* level = Level();
        return level && !level->GetGroups().empty() ? level->GetGroups().front()->FindPlayerControl(0)
                                                    : nullptr;
    }
    // The golfer waits for its swing, standing at its ball, and the view has come round to it.
    bool ReadyToSwing()
    {
        PlayerControlShell* control = Control();
        CameraShell* camera = Level() ? Level()->GetCamera() : nullptr;
        return control && camera && control->GetCommand() == PLAYERCMD_PRESHOT &&
               PlayerCommand(0, 0).AtBallPosition() && !camera->GetCameraCommand().IsTransition() &&
               camera->FindCommand(CAMERA_VIEW_SWING, false) < 0 && camera->GetCommand() != CAMERA_VIEW_SWING;
    }

    // Where the golfer is on the screen, as a player sees it: its middle, waist high, where it
    // stands at address a little to the left of the ball, facing along the line to the pin.
    bool GolferOnScreen(POINT& at)
    {
        CPlayer* golfer = Golfer();
        Render3D* renderer = GetGlobalRenderer();
        if (!golfer || !renderer)
            return false;
        const APosition ball = golfer->GetBallPosition().m_point;
        const APosition pin = golfer->GetHolePin();
        const float dx = pin.x - ball.x, dz = pin.z - ball.z;
        const float length = std::sqrt(dx * dx + dz * dz);
        if (length <= 0.0f)
            return false;
        const APosition body(ball.x - dz / length * 26.0f, ball.y + 36.0f, ball.z + dx / length * 26.0f);
        float x = 0.0f, y = 0.0f;
        if (!renderer->GlobalToScreen(body.x, body.y, body.z, &x, &y, true))
            return false;
        at = POINT{static_cast<LONG>(x), static_cast<LONG>(y)};
        return x >= 0.0f && y >= 0.0f && x < renderer->Width() && y < renderer->Height();
    }

    static void Press(POINT at)
    {
        HostInput::MouseButton(WM_LBUTTONDOWN, at.x, at.y);
        HostInput::MouseButton(WM_LBUTTONUP, at.x, at.y);
    }

    // The power of the meter that brings the ball nearest the pin with the club the caddie gave,
    // worked out the way a player learns it: from the golf physics on the hole's ground.
    float ChoosePower() { return HoleTests::PowerNearestThePin(*Game(), *Golfer(), m_physics); }

    // One stroke: the cursor on the golfer, a press to start the meter, the second click when the
    // marker has risen to the power, the third when it is back at the zero mark. Then the flight is
    // watched until the ball is at rest.
    bool Swing(Stroke& stroke)
    {
        CPlayer* golfer = Golfer();
        POINT at{};
        if (!GolferOnScreen(at))
        {
            ADD_FAILURE() << "the golfer is nowhere on the screen";
            return false;
        }
        stroke.club = static_cast<int>(golfer->GetSwing().m_club);
        stroke.power = ChoosePower();
        stroke.from = golfer->GetBallPosition().m_point;
        const APosition body = golfer->GetBodyPosition().m_point;
        const int strokes = golfer->GetStrokesThisHole();
        TriClickMeter* meter = golfer->ClickMeter();
        if (!meter)
        {
            ADD_FAILURE() << "no click meter";
            return false;
        }
        HostInput::MouseMove(at.x, at.y);
        Run(100);
        // The marker leaves the zero mark at the press, whichever frame takes it.
        const DWORD first = GetTickCount();
        Press(at);
        if (!RunUntil([&] { return meter->IsRunning(); }, 2000, 10))
        {
            ADD_FAILURE() << "the meter did not start"
                          << " at " << at.x << "," << at.y << " cmd "
                          << (Control() ? Control()->GetCommand() : -1) << " strokes " << strokes;
            return false;
        }
        const DWORD rise = static_cast<DWORD>(std::lround(stroke.power * kRise));
        Run(first + rise - GetTickCount());
        Press(at);
        Run(rise);
        Press(at);
        EngineCalls::Clear();
        if (!RunUntil([&] { return golfer->GetStrokesThisHole() > strokes; }, 1000, 10))
        {
            ADD_FAILURE() << "the swing was not played";
            return false;
        }
        const Round::RoundGame::Flight& flight = Game()->LastFlight(0);
        stroke.flight = flight.path.empty() ? 0 : static_cast<DWORD>(flight.path.back().time * 1000.0f);
        stroke.rest = golfer->GetBallPosition().m_point;
        // While the ball is in the air (and rolling) along its path the golfer stays where it
        // swung.
        while (GetTickCount() - flight.struckAt < stroke.flight)
        {
            if (golfer->GetBodyPosition().m_point.FlatDistance(body) > kYard)
                stroke.stayedAtTee = false;
            Run(100);
        }
        stroke.ballView = EngineCalls::Count("ScriptCommand::ViewBall") > 0;
        stroke.landingView = EngineCalls::Count("ScriptCommand::ViewLanding") > 0;
        return true;
    }

    Round::PhysicsShots m_physics;
};

// The sound the audio layer captured, searched for a sound of ours: where, near a moment, the
// sound's own samples match the output best. A sound that is there matches well above kHeard even
// under the others of the round (the course, a bird, a voice); a sound that is not matches the
// output by chance only, far below it.
constexpr double kHeard = 0.3;
class HeardHole
{
public:
    // The capture started at the process clock's time start.
    HeardHole(const std::vector<int16_t>& capture, DWORD start) : m_capture(capture), m_start(start) {}

    // A sound file of ours as the mixer plays it: a numbered sound, or a file by path.
    static std::vector<int16_t> Sound(int number)
    {
        return Sound(
            Files::MapPath((Files::InstallFolder() + "\\" + SoundLibrary::SampleFile(number)).c_str()));
    }
    static std::vector<int16_t> Sound(const std::string& path)
    {
        std::string bytes;
        SoundLibrary::Wave wave;
        std::string error;
        if (!Files::ReadWholeFile(path, bytes) ||
            !SoundLibrary::ParseWave(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), wave,
                                     error))
            ADD_FAILURE() << path << ": " << error;
        // Interleaved stereo, as the output is captured.
        std::vector<int16_t> stereo;
        for (size_t frame = 0; frame < wave.Frames(); ++frame)
            for (int c = 0; c < SoundLibrary::kOutputChannels; ++c)
                stereo.push_back(wave.Sample(frame, c));
        return stereo;
    }

    // The moment (process clock) within `around` ms of `at` where the sound matches the capture best,
    // and how well it matches there (the normalised correlation of the left channel, over the
    // sound's first 150 ms, or all of it when it is shorter).
    void Find(const std::vector<int16_t>& sound, DWORD at, DWORD around, DWORD& best, double& match) const
    {
        const size_t frames = std::min<size_t>(sound.size() / 2, SoundLibrary::kOutputRate * 150 / 1000);
        double soundEnergy = 0.0;
        for (size_t i = 0; i < frames; ++i)
            soundEnergy += double(sound[2 * i]) * sound[2 * i];
        match = -1.0;
        best = 0;
        for (DWORD t = at - around; t != at + around + 1; ++t)
        {
            if (DWORD(t - m_start) > 0x7fffffffu)
                continue;
            const size_t first = size_t(t - m_start) * SoundLibrary::kOutputRate / 1000;
            if ((first + frames) * 2 > m_capture.size())
                break;
            double product = 0.0, energy = 0.0;
            for (size_t i = 0; i < frames; ++i)
            {
                const double heard = m_capture[2 * (first + i)];
                product += heard * sound[2 * i];
                energy += heard * heard;
            }
            const double c =
                energy > 0.0 && soundEnergy > 0.0 ? product / std::sqrt(energy * soundEnergy) : 0.0;
            if (c > match)
            {
                match = c;
                best = t;
            }
        }
    }

private:
    const std::vector<int16_t>& m_capture;
    DWORD m_start;
};

// The hole played above, heard through the audio layer's capture driver: at each strike the swing
// and the strike of the club in the golfer's hands (a wood's, an iron's, a wedge's, or the
// putter's tap), and the ball dropping into the cup when the last putt's path ends.
TEST_F(HolePlayedTest, TheHoleIsHeardTheSwingAndTheStrikeOfEachClubAndTheCupAtTheirMoments)
{
    // The capture ends with the test, however it ends (the sound library is the process's).
    struct CaptureScope
    {
        CaptureScope()
        {
            SoundLibrary::ResetForTest();
            SoundLibrary::StartCapture();
        }
        ~CaptureScope() { SoundLibrary::ResetForTest(); }
    } capturing;
    const DWORD captureStart = GetTickCount();
    m_top->HandleCommandLine("/QUICKSTART");
    ASSERT_TRUE(RunUntil([&] { return Control() != nullptr; }, 20000)) << "the round did not start";
    struct Heard
    {
        int club;
        DWORD struckAt;
        DWORD restAt;
    };
    std::vector<Heard> strokes;
    while (!Game()->IsHoled(0) && static_cast<int>(strokes.size()) < kMostStrokes)
    {
        ASSERT_TRUE(RunUntil([&] { return ReadyToSwing() || Game()->IsHoled(0); }, 60000));
        if (Game()->IsHoled(0))
            break;
        Stroke stroke;
        ASSERT_TRUE(Swing(stroke));
        const Round::RoundGame::Flight& flight = Game()->LastFlight(0);
        strokes.push_back(
            {PlainClub(Golfer()->GetLastClub()), flight.struckAt, flight.struckAt + stroke.flight});
    }
    ASSERT_TRUE(Game()->IsHoled(0));
    Run(1000);
    const std::vector<int16_t> capture = SoundLibrary::Captured();
    ASSERT_GE(capture.size() / 2, size_t(strokes.back().restAt - captureStart) * 44);

    // The sounds of a club: driver and woods 0-7, irons 8-16, wedges 17-19, the putter 20.
    auto soundsOf = [](int club) -> std::vector<int>
    {
        if (club == 20)
            return {SoundLibrary::SoundPutt};
        if (club >= 0 && club <= 7)
            return {SoundLibrary::SoundSwingWood, SoundLibrary::SoundImpactWood};
        if (club >= 17 && club <= 19)
            return {SoundLibrary::SoundSwingWedge, SoundLibrary::SoundImpactWedge};
        return {SoundLibrary::SoundSwing, SoundLibrary::SoundImpact};
    };
    const HeardHole heard(capture, captureStart);
    std::set<int> kinds;
    for (const Heard& stroke : strokes)
    {
        for (int sound : soundsOf(stroke.club))
        {
            kinds.insert(sound);
            DWORD at = 0;
            double match = 0.0;
            heard.Find(HeardHole::Sound(sound), stroke.struckAt, 1500, at, match);
            EXPECT_GT(match, kHeard) << "sound " << sound << " of club " << stroke.club;
            EXPECT_NEAR(double(at), double(stroke.struckAt), 20.0)
                << "sound " << sound << " of club " << stroke.club << " is heard away from the strike";
        }
    }
    EXPECT_TRUE(kinds.count(SoundLibrary::SoundImpactWood)) << "the drive";
    // The round's seed chooses the wind, so the hole is not always finished with a putt.
    const bool puttedOut = strokes.back().club == 20;
    EXPECT_EQ(kinds.count(SoundLibrary::SoundPutt) > 0,
              puttedOut ||
                  std::any_of(strokes.begin(), strokes.end(), [](const Heard& h) { return h.club == 20; }));
    DWORD at = 0;
    double match = 0.0;
    heard.Find(HeardHole::Sound(SoundLibrary::SoundBallInCup), strokes.back().restAt, 1500, at, match);
    EXPECT_GT(match, kHeard) << "the cup";
    EXPECT_NEAR(double(at), double(strokes.back().restAt), 20.0)
        << "the cup is heard away from the ball's end";

    // The caddie hands over the driver on the tee and the putter for the last putt, and says so
    // before the stroke.
    const std::string speech = SpokenLines::Folder() + "/caddie-TurnStart-";
    heard.Find(HeardHole::Sound(speech + "driver-1.wav"), (captureStart + strokes.front().struckAt) / 2,
               (strokes.front().struckAt - captureStart) / 2, at, match);
    EXPECT_GT(match, kHeard) << "the caddie's driver";
    EXPECT_LT(at, strokes.front().struckAt);
    if (puttedOut && strokes.size() >= 2)
    {
        const DWORD putt = strokes.back().struckAt, before = strokes[strokes.size() - 2].restAt;
        heard.Find(HeardHole::Sound(speech + "putter-1.wav"), before + (putt - before) / 2,
                   (putt - before) / 2, at, match);
        EXPECT_GT(match, kHeard) << "the caddie's putter";
    }
}

TEST_F(HolePlayedTest, AHumanGolferPlaysTheFirstHoleWithTheMeterToTheCupAndTheScorecardShowsIt)
{
    // The quick start, as the command line gives it.
    m_top->HandleCommandLine("/QUICKSTART");
    ASSERT_TRUE(RunUntil([&] { return Control() != nullptr; }, 20000)) << "the round did not start";
    CPlayer* golfer = Golfer();
    ASSERT_NE(golfer, nullptr);
    ASSERT_EQ(Game()->NumPlayers(), 1);
    ASSERT_TRUE(golfer->IsLocalHuman());
    ASSERT_EQ(Game()->HoleNumber(), 1);
    const int par = Game()->Hole().par;

    std::vector<Stroke> strokes;
    const DWORD started = GetTickCount();
    while (!Game()->IsHoled(0) && static_cast<int>(strokes.size()) < kMostStrokes)
    {
        ASSERT_TRUE(RunUntil([&] { return ReadyToSwing() || Game()->IsHoled(0); }, 60000))
            << "the golfer never got to stroke " << strokes.size() + 1;
        if (Game()->IsHoled(0))
            break;
        ASSERT_LT(GetTickCount() - started, kMostHoleTime);
        Stroke stroke;
        ASSERT_TRUE(Swing(stroke));
        strokes.push_back(stroke);
    }
    ASSERT_TRUE(Game()->IsHoled(0)) << strokes.size() << " strokes and the ball is not in the cup";
    ASSERT_GE(strokes.size(), 2u);
    EXPECT_LE(static_cast<int>(strokes.size()), par + 3);

    // The drive: a long flight that the golfer watches from the tee and the camera follows.
    const Stroke& drive = strokes.front();
    EXPECT_GT(drive.rest.FlatDistance(drive.from), 150.0f * kYard);
    EXPECT_GT(drive.flight, 3000u);
    EXPECT_TRUE(drive.stayedAtTee) << "the golfer walked to the ball while it flew";
    EXPECT_TRUE(drive.ballView);
    EXPECT_TRUE(drive.landingView);
    for (const Stroke& stroke : strokes)
        EXPECT_TRUE(stroke.stayedAtTee) << "club " << stroke.club;
    // After each landing the golfer walked to the ball for the next stroke (each stroke was played
    // from where the last one came to rest).
    for (size_t i = 1; i < strokes.size(); ++i)
        EXPECT_LT(strokes[i].from.FlatDistance(strokes[i - 1].rest), 1.0f) << i;

    // The hole's end: the view of the hole's end, then the next hole's tee, with the hole on the
    // card.
    ASSERT_TRUE(RunUntil([&] { return Game()->HoleNumber() == 2 && ReadyToSwing(); }, 60000))
        << "the next hole did not come";
    EXPECT_EQ(EngineCalls::Count("ScriptCommand::ViewEndOfHole"), 1);
    const Round::Card& card = Game()->GetCard(0);
    EXPECT_EQ(card.holes[0].strokes, static_cast<int>(strokes.size()));
    EXPECT_EQ(card.holes[0].par, par);

    // The menu button, then the scorecard button: the card comes up.
    ASSERT_EQ(CScoreShell::GetCurrent(), nullptr);
    HostInput::MouseMove(30, 746);
    Run(100);
    Press(POINT{30, 746});
    Run(900);
    HostInput::MouseMove(70, 677);
    Run(100);
    Press(POINT{70, 677});
    ASSERT_TRUE(RunUntil([&] { return CScoreShell::GetCurrent() != nullptr; }, 3000)) << "no scorecard";
    Run(500);
    // The golfer's row: name, score, the front nine's holes, the nine's total, ...
    const std::vector<CString>& rows = CScoreShell::GetCurrent()->GetRowTexts();
    ASSERT_EQ(rows.size(), 1u);
    std::vector<std::string> cells;
    std::string row = static_cast<const char*>(rows[0]);
    for (size_t start = 0;;)
    {
        const size_t tab = row.find('\t', start);
        cells.push_back(row.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos)
            break;
        start = tab + 1;
    }
    ASSERT_GE(cells.size(), 12u) << row;
    const std::string played = std::to_string(strokes.size());
    EXPECT_EQ(cells[0], std::string(golfer->GetName())) << row;
    EXPECT_EQ(cells[2], played) << "hole 1: " << row;
    for (int hole = 2; hole <= 9; ++hole)
        EXPECT_EQ(cells[1 + hole], "") << "hole " << hole << " is not played: " << row;
    EXPECT_EQ(cells[11], played) << "the nine's total: " << row;
}
} // namespace

namespace
{
// A click meant for a stroke that comes after the meter has finished with it (the third click
// after the marker's end of travel, and impatient clicks while the ball flies) never starts the
// golfer's next swing: the next turn's meter waits for a click of its own.
TEST_F(HolePlayedTest, ClicksMeantForTheLastStrokeNeverStartTheNextSwing)
{
    m_top->HandleCommandLine("/QUICKSTART");
    ASSERT_TRUE(RunUntil([&] { return Control() != nullptr; }, 20000)) << "the round did not start";
    ASSERT_TRUE(RunUntil([&] { return ReadyToSwing(); }, 60000));
    CPlayer* golfer = Golfer();
    TriClickMeter* meter = golfer->ClickMeter();
    ASSERT_NE(meter, nullptr);
    POINT at{};
    ASSERT_TRUE(GolferOnScreen(at));
    HostInput::MouseMove(at.x, at.y);
    Run(100);
    Press(at);
    ASSERT_TRUE(RunUntil([&] { return meter->IsRunning(); }, 2000, 10));
    Run(kRise * 8 / 10);
    Press(at);
    // The marker comes back and runs out at the end of its travel: the swing is the worst miss.
    Run(kRise * 8 / 10 + TriClickMeter::kMissTime + 100);
    HostInput::MouseMove(at.x + 1, at.y);
    Press(at); // too late for this swing
    ASSERT_TRUE(RunUntil([&] { return golfer->GetStrokesThisHole() == 1; }, 2000, 10)) << "no swing";
    // Clicks while the ball flies.
    for (int i = 0; i < 5; ++i)
    {
        Run(300);
        HostInput::MouseMove(at.x + (i % 2), at.y);
        Run(20);
        Press(at);
    }
    ASSERT_TRUE(RunUntil([&] { return ReadyToSwing() || Game()->IsHoled(0); }, 60000));
    // The next turn waits: no meter runs and no stroke is played without a click of its own.
    for (int i = 0; i < 30; ++i)
    {
        Run(100);
        ASSERT_FALSE(meter->IsRunning()) << i;
    }
    EXPECT_EQ(golfer->GetStrokesThisHole(), 1);
}

// On a busy machine a frame can take a tenth of a second or more, and a click made meanwhile is
// read only when the frame ends. Each of the three clicks counts at the moment it was made: the
// first starts the marker then, whichever later step starts the swing, and the swing is the one
// the player clicked (half power, straight), not one skewed by how late each frame read a click.
TEST_F(HolePlayedTest, EachClickCountsWhenItWasMadeHoweverLateItIsRead)
{
    m_top->HandleCommandLine("/QUICKSTART");
    ASSERT_TRUE(RunUntil([&] { return Control() != nullptr; }, 20000)) << "the round did not start";
    ASSERT_TRUE(RunUntil([&] { return ReadyToSwing(); }, 60000));
    CPlayer* golfer = Golfer();
    TriClickMeter* meter = golfer->ClickMeter();
    ASSERT_NE(meter, nullptr);
    POINT at{};
    ASSERT_TRUE(GolferOnScreen(at));
    HostInput::MouseMove(at.x, at.y);
    Run(100);
    // Each press is read well after it was made (150, 120 and 100 ms), the way a long frame
    // delays it.
    const DWORD first = GetTickCount() - 150;
    auto pressMadeAt = [&](DWORD made)
    {
        HostInput::EventTime time(made);
        Press(at);
    };
    pressMadeAt(first);
    ASSERT_TRUE(RunUntil([&] { return meter->IsRunning(); }, 2000, 10));
    const DWORD second = first + kRise / 2;
    Run(second + 120 - GetTickCount());
    pressMadeAt(second);
    const DWORD third = second + kRise / 2;
    Run(third + 100 - GetTickCount());
    pressMadeAt(third);
    ASSERT_TRUE(RunUntil([&] { return golfer->GetStrokesThisHole() == 1; }, 2000, 10)) << "no swing";
    EXPECT_FLOAT_EQ(golfer->GetSwing().m_power, 0.5f);
    EXPECT_FLOAT_EQ(golfer->GetSwing().m_accuracy, 0.0f);
}
} // namespace

namespace
{
// With the tournament's atmosphere the commentators are heard: the round's opening, the hole and
// the shots are spoken in their lines.
TEST_F(HolePlayedTest, WithTheTournamentAtmosphereTheCommentatorsAreHeard)
{
    struct Reset
    {
        ~Reset() { SoundLibrary::ResetForTest(); }
    } reset;
    SoundLibrary::ResetForTest();
    SoundLibrary::StartCapture();
    const DWORD captureStart = GetTickCount();
    // The quick start's default settings, with the atmosphere ticked as the game setup ticks it.
    m_top->HandleCommandLine("/QUICKSTART");
    CSystemCommand().GetGameSettings()->TournamentAmbience(true);
    std::vector<std::string> spoken;
    auto listen = [&]
    {
        for (const std::string& call : EngineCalls::All())
            if (call.compare(0, 21, "CSoundCommand::Speak ") == 0)
            {
                const std::string path = call.substr(21);
                EXPECT_EQ(_access(path.c_str(), 0), 0) << path << " is not there";
                spoken.push_back(path.substr(path.rfind('/') + 1));
            }
        EngineCalls::Clear();
    };
    EngineCalls::Clear();
    ASSERT_TRUE(RunUntil([&] { return Control() != nullptr; }, 20000)) << "the round did not start";
    ASSERT_TRUE(RunUntil([&] { return ReadyToSwing(); }, 60000));
    Run(20000);
    listen();
    // The opening of the round, then the hole.
    ASSERT_GE(spoken.size(), 4u);
    EXPECT_EQ(spoken[0], "announcer-BeginTournament-any-1.wav");
    EXPECT_EQ(spoken[1], "analyst-BeginTournament-any-1.wav");
    const std::string par = "par" + std::to_string(Game()->Hole().par);
    EXPECT_NE(std::find(spoken.begin(), spoken.end(), "announcer-BeginHole-" + par + "-1.wav"), spoken.end());
    for (const std::string& line : spoken)
        EXPECT_NE(line.compare(0, 7, "caddie-"), 0) << "the caddie keeps quiet under the commentators";

    // A stroke: when its ball is at rest the analyst says where it ended. It is played once the
    // commentators have said all they had to say on the turn's start (how long that takes depends
    // on the lines the round's seed chose), so that the swing finds them silent.
    spoken.clear();
    ASSERT_TRUE(RunUntil([&] { return ReadyToSwing(); }, 60000));
    auto* commentary = dynamic_cast<CommentaryShell*>(GetCommentCallBack());
    ASSERT_NE(commentary, nullptr);
    auto silent = [&] { return !commentary->IsSpeaking() && commentary->GetQueueLength() == 0; };
    ASSERT_TRUE(RunUntil(silent, 60000));
    Stroke stroke;
    ASSERT_TRUE(Swing(stroke));
    Run(10000);
    listen();
    const std::string result = ShotSounds::LastResult(*Golfer());
    ASSERT_FALSE(result.empty());
    EXPECT_TRUE(
        std::any_of(spoken.begin(), spoken.end(),
                    [&](const std::string& line)
                    { return line.compare(0, 17 + result.size(), "analyst-EndShot-" + result + "-") == 0; }))
        << "no line for a shot to the " << result;

    // The shot was remarked on as it was struck and while the ball was in the air, and both are
    // heard: the analyst's line at the strike, the announcer's during the flight.
    auto said = [&](const std::string& start)
    {
        auto line =
            std::find_if(spoken.begin(), spoken.end(),
                         [&](const std::string& l) { return l.compare(0, start.size(), start) == 0; });
        return line == spoken.end() ? std::string() : SpokenLines::Folder() + "/" + *line;
    };
    const std::string swingLine = said("analyst-Swing-any-");
    const std::string flightLine = said("announcer-CommentatorInFlight-any-");
    ASSERT_FALSE(swingLine.empty()) << "no remark on the swing";
    ASSERT_FALSE(flightLine.empty()) << "no remark on the ball in the air";
    const HeardHole heard(SoundLibrary::Captured(), captureStart);
    const DWORD struck = Game()->LastFlight(0).struckAt;
    DWORD at = 0;
    double match = 0.0;
    heard.Find(HeardHole::Sound(swingLine), struck, 100, at, match);
    EXPECT_GT(match, kHeard) << "the swing's remark";
    heard.Find(HeardHole::Sound(flightLine), struck + stroke.flight / 2, stroke.flight / 2, at, match);
    EXPECT_GT(match, kHeard) << "the remark on the ball in the air";
    EXPECT_GT(at, struck);
}
} // namespace
