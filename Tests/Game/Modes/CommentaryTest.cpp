// The television commentary: its events and their steps, the busy wait on speaking commentators
// with its bound, the engine's callbacks, and the course's background noise.

#include "ModesFixture.h"

#include "Game/Round/AmbientSoundShell.h"
#include "Engine/SituationCommand.h"
#include "EngineTypes/MachineSettings.h"
#include "Engine/SpokenLines.h"
#include "Platform/Sound/Sound.h"

namespace
{
class CommentaryTest : public ModesTest
{
protected:
    CommentaryTest()
    {
        m_settings->TournamentAmbience(true);
        m_root.AddShell(m_commentary);
        EngineCalls::Clear();
    }
    ~CommentaryTest() override { m_kernel.ScriptManager()->SetSpeakingTime(1500); }

    // Steps the commentary as its level does.
    void Step(int times = 1)
    {
        for (int i = 0; i < times; ++i)
            m_root.TickShell(m_commentary);
    }
    // The comments said so far, each "<comment> <script>".
    static std::vector<std::string> Said()
    {
        std::vector<std::string> said;
        for (const std::string& call : EngineCalls::All())
            if (call.compare(0, 15, "ScriptCommand::") == 0 &&
                call.find("LoadFromFile") == std::string::npos &&
                call.find("QueueBeginShotComment") == std::string::npos)
                said.push_back(call.substr(15));
        return said;
    }
    // Waits until both commentators are silent (a spoken line speaks as long as it is, a few
    // seconds at most).
    void Silence()
    {
        for (int i = 0; i < 10 && (i == 0 || m_commentary->IsSpeaking()); ++i)
            ProcessClock::Advance(2000);
    }

    CGolfShell m_root{RECT{0, 0, 800, 600}};
    CommentaryShell* m_commentary = new CommentaryShell();
};
} // namespace

TEST_F(CommentaryTest, WithoutTournamentAtmosphereEventsAreConsumedSilently)
{
    for (bool practice : {false, true})
    {
        m_settings->TournamentAmbience(!practice ? false : true);
        m_settings->GameType(practice ? PLAYGOLF_PRACTICE : PLAYGOLF_STANDARD);
        for (int id : {101, 102, 103, 105, 106, 109, 110})
            m_commentary->PostCommand(id);
        Step(10);
        EXPECT_EQ(m_commentary->GetQueueLength(), 0);
        EXPECT_TRUE(Said().empty());
    }
}

TEST_F(CommentaryTest, EventStepsSayTheirComments)
{
    struct Case
    {
        int event;
        std::vector<std::string> said;
    } cases[] = {
        {102, {"BeginHole announcer", "BeginHole analyst"}},
        {103, {"BeginShot announcer", "DoQueuedBeginShotComment analyst"}},
        {105, {"EndHole announcer"}},
        {106, {"EndShot analyst"}},
        {109, {"OnClubSelectionComment announcer"}},
        {110, {"OnShotSetupComment analyst"}},
        {111, {}},
        {104, {}},
        {108, {}},
    };
    for (const Case& c : cases)
    {
        EngineCalls::Clear();
        m_commentary->PostCommand(c.event);
        for (int i = 0; i < 6; ++i)
        {
            Step();
            Silence();
        }
        EXPECT_EQ(Said(), c.said) << c.event;
        EXPECT_EQ(m_commentary->GetQueueLength(), 0) << c.event;
        EXPECT_EQ(m_commentary->GetStep(), 0) << c.event;
    }
}

TEST_F(CommentaryTest, OpeningIsMadeOncePerLevel)
{
    m_commentary->PostCommand(101);
    m_commentary->PostCommand(101);
    for (int i = 0; i < 12; ++i)
    {
        Step();
        Silence();
    }
    const std::vector<std::string> said = Said();
    ASSERT_EQ(said.size(), 5u);
    EXPECT_EQ(said[0], "BeginTournament announcer");
    EXPECT_EQ(said[1], "BeginTournament analyst");
    EXPECT_EQ(said[4].substr(0, 12), "RoughComment");
    EXPECT_TRUE(m_commentary->IsOpeningDone());

    EngineCalls::Clear();
    m_commentary->PostCommand(101);
    Step(10);
    EXPECT_TRUE(Said().empty());
    EXPECT_EQ(m_commentary->GetQueueLength(), 0);
}

TEST_F(CommentaryTest, TurnStartWithBallAtRestQueuedBehindDropsBoth)
{
    m_commentary->PostCommand(103);
    m_commentary->PostCommand(106);
    Step(4);
    EXPECT_TRUE(Said().empty());
    EXPECT_EQ(m_commentary->GetQueueLength(), 0);
}

TEST_F(CommentaryTest, ASpeakerThatNeverStopsHoldsEventsForAThousandTicksThenIsCutOff)
{
    m_kernel.ScriptManager()->SetSpeakingTime(0xFFFFFFFFu);
    m_commentary->PostCommand(102);
    Step();
    EXPECT_EQ(Said(), std::vector<std::string>{"BeginHole announcer"});
    Step(CommentaryShell::kMostBusyTicks);
    // Still speaking after a thousand ticks; the next busy tick tells both scripts to stop.
    EXPECT_EQ(Said().size(), 1u);
    EXPECT_EQ(CommentaryShell::GetBusyCount(), CommentaryShell::kMostBusyTicks);
    Step();
    EXPECT_EQ(CommentaryShell::GetBusyCount(), 0);
    EXPECT_EQ(m_commentary->GetAnnouncer().GetLastResponse(), -1);
    EXPECT_EQ(Said().size(), 1u);
    Step();
    EXPECT_EQ(Said(), (std::vector<std::string>{"BeginHole announcer", "BeginHole analyst"}));
    // The event went on with one copy in the queue at a time.
    EXPECT_LE(m_commentary->GetQueueLength(), 1);
}

TEST_F(CommentaryTest, CallbacksWhileSpeakingNeitherCountNorRequeue)
{
    m_commentary->PostCommand(109);
    Step();
    ASSERT_TRUE(m_commentary->IsSpeaking());
    const int queued = m_commentary->GetQueueLength();
    Position ball(0.0f, 0.0f, 100.0f);
    m_commentary->BallInFlight(ball);
    m_commentary->BallInFlightOnce(ball);
    m_commentary->Swing();
    EXPECT_EQ(m_commentary->GetQueueLength(), queued);
    EXPECT_EQ(CommentaryShell::GetBusyCount(), 0);
    EXPECT_EQ(Said().size(), 1u);

    // Silent again: the in-flight comment is made once per turn.
    Silence();
    m_commentary->BallInFlight(ball);
    Silence();
    m_commentary->BallInFlight(ball);
    m_commentary->BallInFlightOnce(ball);
    EXPECT_EQ(EngineCalls::Count("ScriptCommand::CommentatorInFlight announcer"), 1);
}

TEST_F(CommentaryTest, ActivationRegistersTheCallbackUntilDeactivation)
{
    EXPECT_EQ(GetCommentCallBack(), m_commentary);
    EXPECT_EQ(m_commentary->GetAnnouncer().GetSelected(), ScriptCommand::FindScript("announcer"));
    EXPECT_EQ(m_commentary->GetAnalyst().GetSelected(), ScriptCommand::FindScript("analyst"));
    EXPECT_NE(m_commentary->GetAnnouncer().GetSelected(), m_commentary->GetAnalyst().GetSelected());
    m_root.RemoveShell(m_commentary);
    EXPECT_EQ(GetCommentCallBack(), nullptr);
}

// The lines the commentators are heard saying: the spoken files of the commentary's text, by
// speaker and event, and the commentator speaks as long as the line (the next event waits).
TEST_F(CommentaryTest, CommentsAreHeardInTheSpeakersLinesAndLastAsLongAsTheirLines)
{
    SoundLibrary::ResetForTest();
    SpokenLines::Reset();
    struct Case
    {
        int event;
        std::vector<std::string> heard; // files of the spoken folder, in the order they sound
    } cases[] = {
        {102, {"announcer-BeginHole-par4-1.wav", "analyst-BeginHole-par4-1.wav"}},
        // Without a golfer to look at, the shot to come is "any" shot.
        {103, {"announcer-BeginShot-any-1.wav", "analyst-BeginShot-any-1.wav"}},
        {109, {"announcer-OnClubSelectionComment-any-1.wav"}},
        // The end of a shot or a hole nobody has played says nothing.
        {106, {}},
        {105, {}},
    };
    for (const Case& c : cases)
    {
        SoundLibrary::StopAllSamples();
        m_commentary->PostCommand(c.event);
        std::vector<std::string> heard;
        for (int i = 0; i < 4; ++i)
        {
            const size_t before = SoundLibrary::SoundingSamples().size();
            Step();
            const std::vector<std::string>& sounding = SoundLibrary::SoundingSamples();
            if (sounding.size() == before)
                continue;
            const std::string file = sounding.back();
            heard.push_back(file.substr(file.rfind('/') + 1));
            EXPECT_EQ(file.substr(0, file.rfind('/')), SpokenLines::Folder());
            // The speaker is still speaking just before the line's end and silent after it.
            const int length = SoundLibrary::SampleMilliseconds(file);
            EXPECT_GT(length, 300) << file;
            ProcessClock::Advance(DWORD(std::max(length, 1500)) - 1);
            EXPECT_TRUE(m_commentary->IsSpeaking()) << file;
            ProcessClock::Advance(1000);
            EXPECT_FALSE(m_commentary->IsSpeaking()) << file;
        }
        EXPECT_EQ(heard, c.heard) << c.event;
    }
    SoundLibrary::ResetForTest();
}

// The course under the round: its ambience loops from the first noise step, and a bird calls now
// and then.
TEST_F(ModesTest, TheCourseIsHeardUnderTheRound)
{
    SoundLibrary::ResetForTest();
    CGolfShell root(RECT{0, 0, 800, 600});
    auto* noise = new AmbientSoundShell(0);
    root.AddShell(noise);
    int birds = 0;
    for (int second = 0; second < 30; ++second)
    {
        ProcessClock::Advance(1001);
        const size_t before = SoundLibrary::SoundingSamples().size();
        root.TickShell(noise);
        root.TickShell(noise);
        if (SoundLibrary::SoundingSamples().size() > before &&
            SoundLibrary::SoundingSamples().back() == std::to_string(SoundLibrary::SoundBirds))
            ++birds;
        EXPECT_EQ(SoundLibrary::CurrentAmbience(), 1) << second;
        EXPECT_EQ(SoundLibrary::CurrentMusic(), 0) << "the course is no music" << second;
    }
    EXPECT_GE(birds, 2);
    EXPECT_LE(birds, 5);
    SoundLibrary::ResetForTest();
}

// The course under each sky of the course page: under the wet ones (stormy, rainy) the ambience is
// the rain's loop and no bird sings, and the mix is the rain's hiss (much of its sound in quick
// changes), not the dry day's low wind; every other sky keeps the dry course.
TEST_F(ModesTest, UnderAWetSkyTheRainIsHeardAndNoBirdSings)
{
    struct CaptureScope
    {
        CaptureScope()
        {
            SoundLibrary::ResetForTest();
            SoundLibrary::StartCapture();
        }
        ~CaptureScope() { SoundLibrary::ResetForTest(); }
    } capturing;
    AddGolfer("Ann", 0);
    StartGame(0);
    CMachineSettings* machine = CSystemCommand().GetMachineSettings();
    machine->AmbientVolume(100);
    CSoundCommand().TurnOn();
    for (int sky = 1; sky <= 7; ++sky)
    {
        SCOPED_TRACE("sky " + std::to_string(sky));
        const bool wet = sky == 5 || sky == 7;
        m_settings->SkyType(sky);
        SoundLibrary::StopAmbience();
        CGolfShell root(RECT{0, 0, 800, 600});
        auto* noise = new AmbientSoundShell(0);
        root.AddShell(noise);
        const size_t from = SoundLibrary::Captured().size();
        int birds = 0;
        for (int second = 0; second < 12; ++second)
        {
            ProcessClock::Advance(1001);
            const size_t before = SoundLibrary::SoundingSamples().size();
            root.TickShell(noise);
            root.TickShell(noise);
            if (SoundLibrary::SoundingSamples().size() > before &&
                SoundLibrary::SoundingSamples().back() == std::to_string(SoundLibrary::SoundBirds))
                ++birds;
        }
        EXPECT_EQ(SoundLibrary::CurrentAmbience(), wet ? 2 : 1);
        if (wet)
            EXPECT_EQ(birds, 0);
        else
            EXPECT_GE(birds, 1);
        // Rain hisses all the time: in every twentieth of a second a good share of the sound's
        // strength is in the change from one sample to the next. The dry course's wind is low, and
        // its birds sing only now and then.
        const std::vector<int16_t>& capture = SoundLibrary::Captured();
        const size_t window = SoundLibrary::kOutputRate / 20 * 2;
        int windows = 0, hissing = 0;
        for (size_t start = from + 2; start + window <= capture.size(); start += window, ++windows)
        {
            double level = 0.0, quick = 0.0;
            for (size_t i = start; i < start + window; i += 2)
            {
                level += double(capture[i]) * double(capture[i]);
                const double change = double(capture[i]) - double(capture[i - 2]);
                quick += change * change;
            }
            hissing += level > 0.0 && quick > 0.15 * level ? 1 : 0;
        }
        ASSERT_GT(windows, 100);
        if (wet)
            EXPECT_GT(hissing, windows * 9 / 10);
        else
            EXPECT_LT(hissing, windows / 4);
    }
}

TEST_F(ModesTest, AmbientNoiseStepsOncePerSecondAndWrapsAfter151)
{
    CGolfShell root(RECT{0, 0, 800, 600});
    auto* noise = new AmbientSoundShell(3);
    root.AddShell(noise);
    ProcessClock::Advance(1001);
    std::vector<int> steps;
    for (int second = 0; second < 155; ++second)
    {
        root.TickShell(noise); // asks for a step
        root.TickShell(noise); // makes it
        ProcessClock::Advance(1001);
    }
    const std::vector<std::string> calls = CallsStartingWith("SituationCommand::BackgroundNoise 3 ");
    ASSERT_EQ(calls.size(), 155u);
    EXPECT_EQ(calls[0], "SituationCommand::BackgroundNoise 3 0");
    EXPECT_EQ(calls[151], "SituationCommand::BackgroundNoise 3 151");
    EXPECT_EQ(calls[152], "SituationCommand::BackgroundNoise 3 0");
    // Within the second no further step comes.
    EngineCalls::Clear();
    root.TickShell(noise);
    root.TickShell(noise);
    ProcessClock::Advance(500);
    root.TickShell(noise);
    root.TickShell(noise);
    EXPECT_EQ(CallsStartingWith("SituationCommand::BackgroundNoise").size(), 1u);
}
