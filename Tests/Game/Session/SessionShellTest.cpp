// The session: which level a game gets, how a level start ends (running, cancelled, nobody
// watching), how the watched group ends the level, and where each game packet goes.

#include "EngineTypes/GameSettings.h"
#include "EngineTypes/NetworkPacket.h"
#include "Game/App/AppShell.h"
#include "Game/App/LocalSessionShell.h"
#include "Game/App/NetworkSessionShell.h"
#include "Game/Framework/LoadStatusShell.h"
#include "Game/Round/GameShell.h"
#include "Game/Session/LevelDouble.h"
#include "Engine/CourseView.h"
#include "Engine/SystemCommand.h"
#include "Platform/Win/Host.h"
#include "Support/DisplayedProgramFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// The local session with the level doubled; it records which level kind it was asked for and
// which handler each packet reached.
class TestSession : public LocalSessionShell
{
public:
    explicit TestSession(LevelLog* log) : m_levelLog(log) {}

    GameLevelShell* CreateLevel(LevelKind kind) override
    {
        m_kinds.push_back(kind);
        return MakeLevelDouble(this, m_levelLog);
    }
    void ApplyToLevel(LevelHandler handler, PacketCore* packet) override
    {
        m_handlers.push_back(handler);
        LocalSessionShell::ApplyToLevel(handler, packet);
    }
    GameShell* GetWatchedGroupShell() override { return m_watched; }

    // The program's own choice of level shell, for the table of kinds.
    GameLevelShell* ProgramLevel(LevelKind kind) { return SessionShell::CreateLevel(kind); }

    LevelLog* m_levelLog;
    std::vector<LevelKind> m_kinds;
    std::vector<LevelHandler> m_handlers;
    GameShell* m_watched = nullptr;
};

class SessionFactory : public RecordingScreenFactory
{
public:
    SessionFactory(ShellCallLog* log, LevelLog* levelLog) : RecordingScreenFactory(log), m_levelLog(levelLog)
    {
    }
    SessionShell* CreateSession(SessionShell::Kind) override
    {
        m_session = new TestSession(m_levelLog);
        return m_session;
    }
    LevelLog* m_levelLog;
    TestSession* m_session = nullptr;
};

class SessionShellTest : public DisplayedProgramTest
{
protected:
    SessionShellTest()
    {
        m_kernel.BootStrap(&m_display, nullptr);
        m_top = new CAppShell(nullptr);
        m_top->SetScreenFactory(&m_sessions);
        POINT origin{0, 0};
        SIZE size{800, 600};
        m_top->Move(&origin, &size);
        m_settings = CSystemCommand().GetGameSettings();
        m_settings->GameType(PLAYGOLF_STANDARD);
        m_top->CreateSession();
        m_session = m_sessions.m_session;
        m_top->ClearCommands();
    }
    ~SessionShellTest() override { delete m_top; }

    // The session's step as the top shell runs it.
    void StepSession() { m_top->TickShell(m_session); }

    bool TopHasQueued(int id) { return m_top->FindCommand(id, false) >= 0; }

    static std::unique_ptr<NetworkPacket> Packet(uint32_t kind)
    {
        const int32_t payload = 0;
        return std::make_unique<NetworkPacket>(kind, 0, sizeof(payload), &payload);
    }

    CGolfKernel m_kernel;
    LevelLog m_levelLog;
    SessionFactory m_sessions{&m_log, &m_levelLog};
    CAppShell* m_top = nullptr;
    TestSession* m_session = nullptr;
    CGameSettings* m_settings = nullptr;
};

TEST_F(SessionShellTest, TheLevelOfAGameIsTheFirstRuleThatHolds)
{
    using S = SessionShell;
    struct Case
    {
        int gameType;
        const char* tour;
        bool tournament;
        bool ambience;
        S::LevelKind expected;
    };
    const Case cases[] = {
        {PLAYGOLF_SEASON, "Autumn Tour", false, false, S::LEVEL_SEASON},
        // A season without a tour name falls through to the rules that follow.
        {PLAYGOLF_SEASON, "", false, false, S::LEVEL_RECREATIONAL},
        {PLAYGOLF_SEASON, "", true, false, S::LEVEL_TOURNAMENT},
        // Practice wins over the tournament flags, which do not count in practice.
        {PLAYGOLF_PRACTICE, "", true, true, S::LEVEL_PRACTICE},
        {PLAYGOLF_PLAYNOW, "", true, false, S::LEVEL_PLAYNOW},
        {PLAYGOLF_STANDARD, "", true, false, S::LEVEL_TOURNAMENT},
        {PLAYGOLF_STANDARD, "", false, true, S::LEVEL_TOURNAMENT},
        {PLAYGOLF_STANDARD, "", false, false, S::LEVEL_RECREATIONAL},
    };
    for (const Case& c : cases)
    {
        CGameSettings settings;
        settings.GameType(c.gameType);
        settings.TourName(c.tour);
        settings.Tournament(c.tournament);
        settings.TournamentAmbience(c.ambience);
        EXPECT_EQ(S::ChooseLevelKind(settings), c.expected)
            << "type " << c.gameType << " tour '" << c.tour << "' flags " << c.tournament << c.ambience;
    }

    // Each kind is made as its own level shell, for this session.
    const std::pair<S::LevelKind, const char*> made[] = {{S::LEVEL_SEASON, "SeasonLevelShell"},
                                                         {S::LEVEL_PRACTICE, "PracticeLevelShell"},
                                                         {S::LEVEL_PLAYNOW, "PlayNowLevelShell"},
                                                         {S::LEVEL_TOURNAMENT, "TournamentLevelShell"},
                                                         {S::LEVEL_RECREATIONAL, "RecreationalLevelShell"}};
    for (const auto& m : made)
    {
        GameLevelShell* level = m_session->ProgramLevel(m.first);
        EXPECT_EQ(LevelClassName(level), m.second);
        DeleteLevel(level);
    }
}

TEST_F(SessionShellTest, ALoadedLevelRunsAndTheSessionWatchesIt)
{
    m_settings->Tournament(true);
    m_session->PostCommand(SESSION_START_LEVEL);
    StepSession();

    EXPECT_EQ(m_session->m_kinds, std::vector<SessionShell::LevelKind>{SessionShell::LEVEL_TOURNAMENT});
    EXPECT_EQ(m_levelLog.calls, std::vector<std::string>{"load"});
    ASSERT_NE(m_session->GetLevel(), nullptr);
    EXPECT_EQ(m_session->GetShellCount(), 1);
    // Ticked once after the load, then with the session's children.
    EXPECT_EQ(m_levelLog.ticks, 2);
    EXPECT_EQ(m_session->PeekCommand(), SESSION_LEVEL_RUNNING);

    // Running: the session polls once a step and keeps the level ticking.
    StepSession();
    StepSession();
    EXPECT_EQ(m_session->PeekCommand(), SESSION_LEVEL_RUNNING);
    EXPECT_EQ(m_session->GetQueueLength(), 1);
    EXPECT_EQ(m_levelLog.ticks, 4);
    EXPECT_EQ(m_levelLog.finishCalls, 0);
    EXPECT_FALSE(TopHasQueued(APP_FINAL_SCORES));

    // A resumed start asks the level to resume.
    m_session->RemoveAllShells();
    EXPECT_EQ(m_session->GetLevel(), nullptr);
    EXPECT_EQ(m_session->GetQueueLength(), 0);
    m_session->PostCommand(SESSION_RESUME_LEVEL);
    StepSession();
    EXPECT_EQ(m_levelLog.calls.back(), "load resume");
}

namespace
{
// A host that records when it is asked to make a hole ready to draw, and what the level had been
// asked by then.
class PreparingHost : public HeadlessHost
{
public:
    explicit PreparingHost(const LevelLog* log) : m_log(log) {}
    void PrepareCourseDrawing(Gl::ICourseScene* scene, const std::function<void(float)>& between) override
    {
        scenes.push_back(scene);
        levelCallsThen = m_log->calls;
        servesBetween = static_cast<bool>(between);
        // The share done so far shows on the load box, which holds the capture while it is up.
        if (auto* box = dynamic_cast<LoadStatusShell*>(CShell::GetCaptureShell()); box && between)
        {
            barBefore = box->GetProgress();
            between(0.5f);
            barAfter = box->GetProgress();
        }
    }
    bool servesBetween = false;
    float barBefore = -1.0f, barAfter = -1.0f;
    std::vector<Gl::ICourseScene*> scenes;
    std::vector<std::string> levelCallsThen;

private:
    const LevelLog* m_log;
};
} // namespace

// The round's hole is made ready to draw once its level has loaded, while the load box is still
// up, so that the round's first frame does not build it; a level that did not load asks nothing.
TEST_F(SessionShellTest, ALoadedLevelHasItsHoleMadeReadyToDrawBeforeTheRoundsFirstFrame)
{
    PreparingHost host(&m_levelLog);
    SetHostBackend(&host);
    m_levelLog.loadResult = 102;
    m_session->PostCommand(SESSION_START_LEVEL);
    StepSession();
    EXPECT_TRUE(host.scenes.empty());
    m_session->RemoveAllShells();
    m_top->ClearCommands();
    m_levelLog.loadResult = 0;
    m_session->PostCommand(SESSION_START_LEVEL);
    StepSession();
    SetHostBackend(&m_host);
    ASSERT_EQ(host.scenes.size(), 1u);
    EXPECT_EQ(host.scenes[0], &EngineCourseScene::Instance());
    EXPECT_EQ(host.levelCallsThen, (std::vector<std::string>{"load", "load"}));
    EXPECT_TRUE(host.servesBetween) << "nothing runs the network between the parts";
    // The level's load fills half the load box's bar; half the drawing's work, half the rest.
    EXPECT_FLOAT_EQ(host.barBefore, 0.5f);
    EXPECT_FLOAT_EQ(host.barAfter, 0.75f);
    EXPECT_EQ(m_session->PeekCommand(), SESSION_LEVEL_RUNNING);
}

TEST_F(SessionShellTest, AFailedStartGoesToTheTopShellAndNothingRuns)
{
    struct Case
    {
        int load;
        int posted;
        int finishes;
    };
    // Cancelled in the load box; a group that could not start; nobody watching any group.
    for (Case c : {Case{103, 103, 0}, Case{102, 102, 0}, Case{150, APP_FINAL_SCORES, 1}})
    {
        m_session->RemoveAllShells();
        m_top->ClearCommands();
        m_levelLog = LevelLog();
        m_levelLog.loadResult = c.load;
        m_session->PostCommand(SESSION_START_LEVEL);
        StepSession();

        EXPECT_TRUE(TopHasQueued(c.posted)) << c.load;
        EXPECT_EQ(m_session->FindCommand(SESSION_LEVEL_RUNNING, false), -1) << c.load;
        EXPECT_EQ(m_levelLog.finishCalls, c.finishes) << c.load;
        // No child is ticked in that step, and the session stays.
        EXPECT_EQ(m_levelLog.ticks, 0) << c.load;
        EXPECT_TRUE(m_top->HasShell(m_session));
    }
}

TEST_F(SessionShellTest, TheWatchedGroupsEndFinishesTheOthersAndTheScoresFollowNextStep)
{
    m_session->PostCommand(SESSION_START_LEVEL);
    StepSession();
    GameShell* watched = MakeGroupDouble(0);
    m_session->m_watched = watched;
    StepSession();
    EXPECT_EQ(m_levelLog.finishCalls, 0);

    SetGroupCommand(watched, GroupEndOfRound());
    const int ticksBefore = m_levelLog.ticks;
    StepSession();
    // The other groups are finished at once; the level is not ticked in that step.
    EXPECT_EQ(m_levelLog.finishCalls, 1);
    EXPECT_EQ(m_levelLog.ticks, ticksBefore);
    EXPECT_FALSE(TopHasQueued(APP_FINAL_SCORES));
    EXPECT_EQ(m_session->PeekCommand(), SESSION_LEVEL_DONE);

    StepSession();
    EXPECT_TRUE(TopHasQueued(APP_FINAL_SCORES));
    EXPECT_EQ(m_levelLog.finishCalls, 1);
    delete watched;
}

TEST_F(SessionShellTest, EachPacketKindReachesItsHandlerAndOnlySomeReachTheChildren)
{
    using S = SessionShell;
    m_session->PostCommand(SESSION_START_LEVEL);
    StepSession();
    auto* child = new RecordingShell("child", &m_log);
    child->AnswerMessage(false);
    m_session->AddShell(child);

    struct Case
    {
        uint32_t kind;
        S::LevelHandler handler;
        bool childSees;
    };
    const Case cases[] = {
        {PACKET_SITUATION, S::HANDLER_SITUATION, false},
        {PACKET_TOOLBAR, S::HANDLER_TOOLBAR, false},
        {PACKET_STATE_CHANGE, S::HANDLER_SET_HOLE, true},
        {PACKET_PLAYER_ACTION, S::HANDLER_CONTROL, false},
        {PACKET_PLAYER_INFO, S::HANDLER_CONTROL, false},
        {PACKET_WATCH_PLAYER, S::HANDLER_WATCH_PLAYER, false},
        {PACKET_SWING, S::HANDLER_SWING, false},
        {PACKET_WIND, S::HANDLER_WIND, false},
        {PACKET_FINISH_TURN, S::HANDLER_SHOT_SELECTION, false},
        {12, S::HANDLER_NONE, true},
        {PACKET_GAME_SETTINGS, S::HANDLER_NONE, true},
    };
    for (const Case& c : cases)
    {
        m_session->m_handlers.clear();
        m_log.Clear();
        auto packet = Packet(c.kind);
        ShellEvent event = ShellEvent::AppMessage(MSG_NETWORK_PACKET, packet.get());
        const bool consumed = m_session->OnMessage(&event);

        EXPECT_EQ(m_session->m_handlers, std::vector<S::LevelHandler>{c.handler}) << c.kind;
        EXPECT_EQ(m_log.Contains("child.message 1032"), c.childSees) << c.kind;
        EXPECT_EQ(consumed, !c.childSees) << c.kind;
    }

    // A message that is not 1032 is never read as a packet, even when it carries one (a record
    // received from the network arrives under its kind).
    for (UINT id : {UINT(PACKET_TOOLBAR), UINT(MSG_NETWORK_PACKET_2), UINT(MSG_HOLE_STARTED)})
    {
        m_session->m_handlers.clear();
        m_log.Clear();
        auto packet = Packet(PACKET_TOOLBAR);
        ShellEvent event = ShellEvent::AppMessage(id, packet.get());
        EXPECT_FALSE(m_session->OnMessage(&event)) << id;
        EXPECT_TRUE(m_session->m_handlers.empty()) << id;
        EXPECT_TRUE(m_log.Contains("child.message " + std::to_string(id))) << id;
    }
    // Nor is a 1032 without a packet.
    m_session->m_handlers.clear();
    ShellEvent empty = ShellEvent::AppMessage(MSG_NETWORK_PACKET, intptr_t(0));
    m_session->OnMessage(&empty);
    EXPECT_TRUE(m_session->m_handlers.empty());
}

TEST_F(SessionShellTest, TheTopShellsQuestionsAndHooks)
{
    // The start of a game: the pairing at once, or 105.
    m_session->PostStartEvent(m_top, true);
    m_session->PostStartEvent(m_top, false);
    EXPECT_EQ(m_top->PopCommand(), APP_PAIRING);
    EXPECT_EQ(m_top->PopCommand(), APP_105);

    EXPECT_EQ(m_session->NotifyQuit(), APP_MAIN_MENU);
    m_settings->WindSpeed(3);
    EXPECT_EQ(m_session->GetWindSpeed(), 3);
    EXPECT_EQ(m_session->GetSessionKind(), SessionShell::KIND_LOCAL);

    // Without a level nobody is watched and there is no panel.
    EXPECT_EQ(m_session->GetWatchedGroup(), -1);
    EXPECT_FALSE(m_session->HasLevel());
    // A running level without its interface panel (a headless round) is no level for the menus.
    m_session->PostCommand(SESSION_START_LEVEL);
    StepSession();
    EXPECT_FALSE(m_session->HasLevel());

    // The session follows its parent's size from the corner.
    POINT at{30, 40};
    SIZE size{1024, 768};
    m_session->OnParentMoved(&at, &size);
    RECT* rect = m_session->GetRect();
    EXPECT_EQ(rect->left, 0);
    EXPECT_EQ(rect->top, 0);
    EXPECT_EQ(rect->right, 1024);
    EXPECT_EQ(rect->bottom, 768);
}

TEST_F(SessionShellTest, TheProgramMakesTheSessionOfEachKind)
{
    IScreenFactory* program = GetProgramScreenFactory();
    std::unique_ptr<SessionShell> local(program->CreateSession(SessionShell::KIND_LOCAL));
    ASSERT_NE(dynamic_cast<LocalSessionShell*>(local.get()), nullptr);
    std::unique_ptr<SessionShell> lan(program->CreateSession(SessionShell::KIND_LAN));
    ASSERT_NE(dynamic_cast<LANSessionShell*>(lan.get()), nullptr);
    EXPECT_EQ(lan->GetSessionKind(), SessionShell::KIND_LAN);
    std::unique_ptr<SessionShell> internet(program->CreateSession(SessionShell::KIND_INTERNET));
    ASSERT_NE(dynamic_cast<InternetSessionShell*>(internet.get()), nullptr);
    EXPECT_EQ(internet->GetSessionKind(), SessionShell::KIND_INTERNET);
}
} // namespace
