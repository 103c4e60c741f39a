#include "EngineTypes/GameSettings.h"
#include "EngineTypes/MachineSettings.h"
#include "EngineTypes/RenderSettings.h"
#include "Game/Shells/AnimationShell.h"
#include "Game/Framework/ImagePreCacheShell.h"
#include "Game/Framework/ToolTipShell.h"
#include "Game/Screens/FrontEnd/MainMenuShell.h"
#include "Game/Screens/FrontEnd/PlayNowFinishShell.h"
#include "Game/Screens/FrontEnd/PlayNowShell.h"
#include "EngineTypes/NetworkPacket.h"
#include "EngineTypes/Player.h"
#include "Game/App/AppShell.h"
#include "Platform/DXWrap/Display.h"
#include "Engine/EngineCalls.h"
#include "Engine/GolfKernel.h"
#include "Engine/SeasonCommand.h"
#include "Engine/SystemCommand.h"
#include "Platform/Utils/RegEntry.h"
#include "Platform/Win/Clock.h"
#include "Platform/Win/Files.h"
#include "Platform/Win/Window.h"
#include "Support/NetworkServiceDouble.h"
#include "Support/ProgramFixture.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <set>

namespace
{
CGameSettings* Settings()
{
    return CSystemCommand().GetGameSettings();
}

class AppShellTest : public ProgramTest
{
protected:
    AppShellTest()
    {
        m_top = new CAppShell(nullptr);
        m_top->SetScreenFactory(&m_factory);
        m_top->Activate();
        m_log.Clear();
    }
    ~AppShellTest() override
    {
        delete m_top;
        delete m_kernel;
    }

    // Posts one APP id and runs one step of the main loop; answers the factory's requests.
    std::vector<std::string> Run(int id)
    {
        m_log.Clear();
        m_top->PostCommand(id);
        m_top->RunTick();
        return m_log.Calls("");
    }

    std::vector<std::string> FactoryCalls() const
    {
        std::vector<std::string> calls;
        for (const std::string& e : m_log.Entries())
            if (e.rfind("factory.", 0) == 0)
                calls.push_back(e.substr(8));
        return calls;
    }

    bool HasChild(const std::string& name)
    {
        for (const std::string& n : ChildNames(m_top))
            if (n == name)
                return true;
        return false;
    }

    CGolfKernel* m_kernel = new CGolfKernel();
    CAppShell* m_top;
};

struct RowCase
{
    int id;
    std::vector<std::string> factory;
};

// Rows that open one screen (or movie) and do nothing else the factory sees.
TEST_F(AppShellTest, DispatcherRowsOpenTheirScreens)
{
    const RowCase rows[] = {
        {APP_INTRO_MOVIE, {"MovieShell 1253 174"}},
        {APP_PLAYER_SETTINGS, {"CPlayerSettingsShell"}},
        {APP_SAVE_GAME_AS, {"SaveGameShell"}},
        {APP_RECORD_BOOK, {"CRecordBookShell 0"}},
        {APP_FIND_LAN_GAME, {"CFindLANGameShell"}},
        {APP_SAVE_SHOT, {"SaveShotShell"}},
        {APP_SEASON_SCHEDULE, {"CSeasonScheduleShell 2"}},
        {APP_SEASON_SCHEDULE_3, {"CSeasonScheduleShell 2"}},
        {APP_SEASON_SCHEDULE_2, {"CSeasonScheduleShell 3"}},
        {APP_SEASON_SCHEDULE_4, {"CSeasonScheduleShell 3"}},
        {APP_EVENT_EDITOR, {"CEventRoundShell"}},
        {APP_LEGAL, {"LegalShell"}},
        {APP_GAME_SETUP, {"GameSetupShell"}},
        {APP_LOGIN, {"CLoginShell"}},
        {APP_PROMO_SCREEN, {"CInsideNvShell"}},
        {APP_WAIT_GAME_SETUP, {"WaitForGameSetupShell"}},
        {APP_WAIT_COURSE_SETUP, {"WaitForCourseSetupShell"}},
        {APP_CAMERA_EDIT, {"CameraEditShell"}},
        {APP_MOVIE_1251, {"MovieShell 1251 159 stopmusic"}},
        {APP_MOVIE_1252, {"MovieShell 1252 159 stopmusic"}},
        {APP_PLAY_NOW, {"CPlayNowShell"}},
        {APP_CREDITS, {"CCreditShell"}},
        {APP_CREATE_GAME, {"CCreateGameShell"}},
        {APP_RECORD_BOOK_SEASON, {"CRecordBookShell 2"}},
        {APP_PLAY_NOW_FINISH, {"PlayNowFinishShell"}},
        {APP_MOVIE_1250, {"MovieShell 1250 174"}},
        {APP_MOVIE_1254, {"MovieShell 1254 103 looping"}},
        {APP_TITLE, {"ImagePreCacheShell", "TitleShell"}},
    };
    for (const RowCase& row : rows)
    {
        SCOPED_TRACE(row.id);
        Run(row.id);
        EXPECT_EQ(FactoryCalls(), row.factory);
        for (const std::string& made : row.factory)
        {
            std::string name = made.substr(0, made.find(' '));
            EXPECT_TRUE(HasChild(name)) << name;
        }
        // Close what was opened so that the next row starts clean.
        for (auto& made : m_factory.m_made)
            if (m_top->HasShell(made.second))
                m_top->RemoveShell(made.second);
        m_factory.m_made.clear();
    }
}

TEST_F(AppShellTest, IdsWithoutARowAndMinusOneOpenNothing)
{
    for (int id : std::vector<int>{APP_REMOTE_START_FAILED, APP_105, APP_SPEED_TEST, 100, 184, 99999})
    {
        SCOPED_TRACE(id);
        Run(id);
        EXPECT_TRUE(FactoryCalls().empty());
    }
    m_top->PostCommand(-1);
    EXPECT_FALSE(m_top->RunTick());
}

TEST_F(AppShellTest, AScreenThatCannotBeMadeIsNotAdded)
{
    m_factory.m_refuse.insert("GameSetupShell");
    int before = m_top->GetShellCount();
    Run(APP_GAME_SETUP);
    EXPECT_EQ(m_top->GetShellCount(), before);
}

TEST_F(AppShellTest, ClosingScreenResultComesBackAsTheNextCommand)
{
    Run(APP_LEGAL);
    auto* legal = static_cast<RecordingShell*>(m_factory.m_made["LegalShell"]);
    legal->CloseInTick(APP_ZIDE_ROUND);
    m_top->RunTick(); // the legal notice closes and posts 183 into the top shell
    EXPECT_FALSE(m_top->HasShell(legal));
    EXPECT_EQ(m_top->PeekCommand(), APP_ZIDE_ROUND);
}

TEST_F(AppShellTest, MainMenuReturnsToTheFrontEnd)
{
    Settings()->GameType(PLAYGOLF_LAN);
    Run(APP_TITLE);
    ASSERT_NE(m_top->GetImagePreCacheShell(), nullptr);
    Run(APP_MAIN_MENU);
    EXPECT_TRUE(m_top->IsInFrontEnd());
    EXPECT_EQ(Settings()->GameType(), PLAYGOLF_STANDARD);
    EXPECT_EQ(m_kernel->SoundManager()->CurrentMusic(), 9);
    EXPECT_EQ(m_top->GetImagePreCacheShell(), nullptr);
    EXPECT_FALSE(HasChild("ImagePreCacheShell"));
    EXPECT_TRUE(HasChild("CMainMenuShell"));
}

TEST_F(AppShellTest, MainMenuWhileASessionRunsEndsItAndRestartsTheAnimations)
{
    Settings()->GameType(PLAYGOLF_STANDARD);
    Run(APP_START_GAME);
    ASSERT_NE(m_top->GetSession(), nullptr);
    Run(APP_MAIN_MENU);
    EXPECT_EQ(m_top->GetSession(), nullptr);
    EXPECT_TRUE(m_log.Contains("session.deleted"));
    ASSERT_NE(m_top->GetAnimationShell(), nullptr);
    int animationShells = 0;
    for (int i = 0; i < m_top->GetShellCount(); ++i)
        animationShells += dynamic_cast<AnimationShell*>(m_top->GetShellAt(i)) != nullptr;
    EXPECT_EQ(animationShells, 1);
    EXPECT_EQ(m_top->GetAnimationShell()->PeekCommand(), AnimationShell::MODE_RUN);
    EXPECT_EQ(EngineCalls::Count("CGolfKernel::CleanUpSession"), 1);
}

// Ending a session lets every child of the top shell go. A level that ends its groups as it goes
// (a season round played out when the program ends) still tells the top shell that each hole
// starts, while the animation shell it would wake is already gone: the top shell must not touch
// it then (the sanitizer build sees any such touch).
TEST_F(AppShellTest, EndingASessionWhoseLevelStillStartsHolesTouchesNoChildAlreadyGone)
{
    class HoleStarter : public CShell
    {
    public:
        int* m_reports = nullptr;
        int Deactivate() override
        {
            ShellEvent started = ShellEvent::AppMessage(MSG_HOLE_STARTED, intptr_t(0));
            if (CShell* root = GetAppShell())
                root->OnMessage(&started);
            ++*m_reports;
            return CShell::Deactivate();
        }
    };
    Settings()->GameType(PLAYGOLF_STANDARD);
    for (int level = 0; level < 2; ++level)
    {
        SCOPED_TRACE(level);
        Run(APP_START_LEVEL);
        ASSERT_NE(m_top->GetSession(), nullptr);
        int reports = 0;
        auto* starter = new HoleStarter();
        starter->m_reports = &reports;
        m_top->GetSession()->AddShell(starter);
        m_top->EndSession();
        EXPECT_EQ(reports, 1);
        EXPECT_EQ(m_top->GetSession(), nullptr);
        ASSERT_NE(m_top->GetAnimationShell(), nullptr);
        EXPECT_EQ(m_top->GetAnimationShell()->PeekCommand(), AnimationShell::MODE_RUN);
    }
}

TEST_F(AppShellTest, LeavingARemoteGame)
{
    Settings()->GameType(PLAYGOLF_LAN2);
    Run(APP_LEAVE_REMOTE_GAME);
    EXPECT_EQ(FactoryCalls(), std::vector<std::string>{"DefaultsRandomizedFlag clear"});
    EXPECT_EQ(m_top->PeekCommand(), APP_MAIN_MENU);

    m_top->ClearCommands();
    Settings()->GameType(PLAYGOLF_INTERNET);
    Run(APP_START_GAME_2); // a remote game does not start a session
    m_top->ClearCommands();
    Run(APP_LEAVE_REMOTE_GAME);
    EXPECT_EQ(m_top->PeekCommand(), 0);
}

TEST_F(AppShellTest, WhosPlayingDependsOnRemoteGame)
{
    Settings()->GameType(PLAYGOLF_STANDARD);
    Run(APP_WHOS_PLAYING);
    EXPECT_EQ(FactoryCalls(), std::vector<std::string>{"CWhosPlayingShell"});
    Settings()->GameType(PLAYGOLF_LAN);
    Run(APP_WHOS_PLAYING);
    EXPECT_EQ(FactoryCalls(), std::vector<std::string>{"NetworkGolferSetupScreen"});
    Run(APP_PLAY_NOW_PLAYERS);
    EXPECT_EQ(Settings()->GameType(), PLAYGOLF_PLAYNOW);
    EXPECT_EQ(FactoryCalls(), std::vector<std::string>{"CWhosPlayingShell"});
}

TEST_F(AppShellTest, PlayNowLeavesTheLastGamesSideBetsBehind)
{
    // The defaults of a side-bet game hold its bets; Play Now plays none, so its golfer choice
    // asks nobody to cover them.
    Settings()->SideGameFlags().SetFlag(SIDE_USEFRONT9, true);
    Settings()->BetAmount(BET_FRONT9, 100);
    Settings()->SideBets(true);
    Run(APP_PLAY_NOW_PLAYERS);
    EXPECT_FALSE(Settings()->SideBets());
    EXPECT_EQ(Settings()->BetAmountRequired(), 0);
    // The ticks stay for the next game set up with the setup screen.
    EXPECT_TRUE(Settings()->SideGameFlags().GetFlag(SIDE_USEFRONT9));
}

TEST_F(AppShellTest, PairingLeavesTheFrontEnd)
{
    m_top->EnterFrontEnd();
    Run(APP_PAIRING);
    EXPECT_FALSE(m_top->IsInFrontEnd());
    EXPECT_TRUE(HasChild("CPairingShell"));
    EXPECT_GE(EngineCalls::Count("CSoundCommand::StopMusic"), 1);
}

TEST_F(AppShellTest, LoadGameResumesOrReportsTheError)
{
    // A game saved to a file loads and resumes its level.
    std::string path = m_userFolder.File("Save/game.glf");
    _mkdir("Save");
    ASSERT_TRUE(Settings()->SaveToFile(path.c_str(), false));
    Settings()->SaveFile(path.c_str());
    Run(APP_LOAD_GAME);
    EXPECT_EQ(m_top->PeekCommand(), APP_START_LEVEL_RESUMED);

    // A damaged file is refused: the engine's load error, then the main menu.
    {
        std::ofstream damaged(m_userFolder.File("Save/bad.glf"));
        damaged << "not a saved game";
    }
    m_top->ClearCommands();
    Settings()->SaveFile(m_userFolder.File("Save/bad.glf").c_str());
    m_host.QueueAnswer(IDOK);
    Run(APP_LOAD_GAME);
    EXPECT_EQ(m_top->PeekCommand(), APP_MAIN_MENU);
    ASSERT_FALSE(m_host.MessageBoxesShown().empty());
    EXPECT_NE(m_host.MessageBoxesShown().back().find("bad.glf"), std::string::npos);

    // With a round in play, a file that cannot be loaded is refused before the round is given up.
    m_top->ClearCommands();
    Settings()->SaveFile("");
    Run(APP_START_LEVEL);
    ASSERT_NE(m_top->GetSession(), nullptr);
    Settings()->SaveFile(m_userFolder.File("Save/bad.glf").c_str());
    m_host.QueueAnswer(IDOK);
    Run(APP_LOAD_GAME);
    EXPECT_NE(m_top->GetSession(), nullptr);
    EXPECT_NE(m_top->PeekCommand(), APP_MAIN_MENU);
    EXPECT_NE(m_host.MessageBoxesShown().back().find("bad.glf"), std::string::npos);
}

// Each round begun plays under a game id of its own (the seed of its random play and its wind): a
// new level, a replayed one (a play-off) and the next round of an event. The backup keeps the id,
// and a saved game resumes under the id it was saved with; a network game keeps the host's.
TEST_F(AppShellTest, EachLevelBegunDrawsItsOwnGameIdAndAResumedOneKeepsItsSaved)
{
    _mkdir("Save");
    Settings()->GameType(PLAYGOLF_STANDARD);
    std::vector<GUID> ids;
    for (int id : {APP_START_LEVEL, APP_REPLAY_LEVEL, APP_REPLAY_LEVEL, APP_NEW_PIN_PLACEMENTS})
    {
        Run(id);
        ids.push_back(*Settings()->GameGUID());
        CGameSettings backup;
        ASSERT_TRUE(backup.LoadFromFile("Save\\GameBackup.bak", true));
        EXPECT_TRUE(IsEqualGUID(ids.back(), *backup.GameGUID())) << "level " << ids.size();
    }
    for (size_t a = 0; a < ids.size(); ++a)
        for (size_t b = a + 1; b < ids.size(); ++b)
            EXPECT_FALSE(IsEqualGUID(ids[a], ids[b])) << "levels " << a << " and " << b;

    std::string path = m_userFolder.File("Save/game.glf");
    ASSERT_TRUE(Settings()->SaveToFile(path.c_str(), false));
    const GUID saved = *Settings()->GameGUID();
    Settings()->GenerateGameGUID();
    Settings()->SaveFile(path.c_str());
    Run(APP_LOAD_GAME);
    ASSERT_EQ(m_top->PeekCommand(), APP_START_LEVEL_RESUMED);
    m_top->RunTick();
    EXPECT_TRUE(m_log.Contains("session.tick 203"));
    EXPECT_TRUE(IsEqualGUID(saved, *Settings()->GameGUID()));

    Settings()->GameType(PLAYGOLF_LAN);
    const GUID host = *Settings()->GameGUID();
    Run(APP_REPLAY_LEVEL);
    EXPECT_TRUE(IsEqualGUID(host, *Settings()->GameGUID()));
}

// A level replayed again and again (a play-off of computer golfers goes on without anyone's input)
// leaves the top shell with as many shells as the first level had: one set of tool tips.
TEST_F(AppShellTest, ReplayedLevelsLeaveTheShellTreeFlat)
{
    Settings()->GameType(PLAYGOLF_STANDARD);
    Run(APP_START_LEVEL);
    const int shells = m_top->GetShellCount();
    auto tips = [&] {
        const std::vector<std::string> names = ChildNames(m_top);
        return std::count(names.begin(), names.end(), std::string("ToolTipShell"));
    };
    ASSERT_EQ(tips(), 1);
    for (int replay = 1; replay <= 10; ++replay)
    {
        Run(APP_REPLAY_LEVEL);
        EXPECT_EQ(m_top->GetShellCount(), shells) << "replay " << replay;
    }
    EXPECT_EQ(tips(), 1);
    // A session ended takes the tool tips with it; the next game has its own again.
    Run(APP_MAIN_MENU);
    EXPECT_EQ(tips(), 0);
    Run(APP_START_LEVEL);
    EXPECT_EQ(tips(), 1);
}

TEST_F(AppShellTest, SaveGameUsesThePathOrAsks)
{
    Settings()->SaveFile("");
    Run(APP_SAVE_GAME);
    EXPECT_EQ(m_top->PeekCommand(), APP_SAVE_GAME_AS);

    m_top->ClearCommands();
    _mkdir("Save");
    std::string path = m_userFolder.File("Save/mine.glf");
    Settings()->SaveFile(path.c_str());
    Settings()->WindSpeed(3);
    Run(APP_SAVE_GAME);
    EXPECT_EQ(m_top->PeekCommand(), 0);
    CGameSettings saved;
    ASSERT_TRUE(saved.LoadFromFile(path.c_str(), true));
    EXPECT_EQ(saved.WindSpeed(), 3);

    // A game whose file cannot be written is not saved in silence: the save error names the file,
    // and nothing is left in its place.
    const std::string unwritable = m_userFolder.File("Save/no such folder/mine.glf");
    Settings()->SaveFile(unwritable.c_str());
    const size_t boxes = m_host.MessageBoxesShown().size();
    m_host.QueueAnswer(IDOK);
    Run(APP_SAVE_GAME);
    ASSERT_EQ(m_host.MessageBoxesShown().size(), boxes + 1);
    EXPECT_NE(m_host.MessageBoxesShown().back().find("no such folder/mine.glf"), std::string::npos);
    EXPECT_NE(_access(unwritable.c_str(), 0), 0);
}

// The file a game was saved to or restored from is that game's: a game begun afresh afterwards
// asks for a file of its own at Ctrl+S instead of writing over it, while a resumed game and the
// next round of an event save to theirs.
TEST_F(AppShellTest, AGameBegunAfreshNeverSavesOverTheFileOfTheGameBefore)
{
    _mkdir("Save");
    const std::string path = m_userFolder.File("Save/before.glf");
    struct Case
    {
        const char* what;
        int start;
        bool asks;
    } cases[] = {
        {"a new game from the pairing", APP_START_LEVEL, true},
        {"a resumed game", APP_START_LEVEL_RESUMED, false},
        {"the next round of an event", APP_NEW_PIN_PLACEMENTS, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Settings()->SaveFile(path.c_str());
        Settings()->Holes72(c.start == APP_NEW_PIN_PLACEMENTS ? 2 : 0);
        Run(c.start);
        m_top->ClearCommands();
        Run(APP_SAVE_GAME);
        EXPECT_EQ(m_top->PeekCommand(), c.asks ? APP_SAVE_GAME_AS : 0);
        EXPECT_EQ(std::string(Settings()->SaveFile()), c.asks ? std::string() : path);
        std::remove(path.c_str());
    }
    Settings()->Holes72(0);
}

TEST_F(AppShellTest, OptionsCloseBackToTheMainMenuOnlyInTheFrontEnd)
{
    m_top->EnterFrontEnd();
    Run(APP_OPTIONS);
    EXPECT_EQ(FactoryCalls(), std::vector<std::string>{"OptionShell 1"});
    EXPECT_EQ(m_factory.m_made["OptionShell"]->GetResult(), APP_MAIN_MENU);

    m_top->LeaveFrontEnd();
    Run(APP_OPTIONS);
    EXPECT_EQ(FactoryCalls(), std::vector<std::string>{"OptionShell 0"});
    EXPECT_EQ(m_factory.m_made["OptionShell"]->GetResult(), 0);
}

TEST_F(AppShellTest, RepeatedRequestsOpenOneScreen)
{
    for (int id : {APP_RECORD_BOOK, APP_RECORD_BOOK_SEASON})
    {
        SCOPED_TRACE(id);
        m_top->PostCommand(id);
        Run(id);
        EXPECT_EQ(FactoryCalls().size(), 1u);
        EXPECT_EQ(m_top->FindCommand(id, false), -1);
    }
}

TEST_F(AppShellTest, ScoreCardReusesItsOneInstance)
{
    RecordingShell* card = new RecordingShell("CScoreShell", &m_log);
    m_top->AddShell(card);
    m_factory.m_scoreCardInstance = card;
    // Two requests queued together show the one card once.
    m_top->PostCommand(APP_SCORECARD);
    Run(APP_SCORECARD);
    EXPECT_EQ(m_top->FindCommand(APP_SCORECARD, false), -1);
    EXPECT_TRUE(m_top->HasShell(card));
    EXPECT_EQ(m_top->GetShellCount(), 2);
    Run(APP_TOURNAMENT_SCORES);
    EXPECT_EQ(FactoryCalls(), std::vector<std::string>{"CScoreShell::SetAutoContinue 5"});
    EXPECT_TRUE(m_top->HasShell(card));
    EXPECT_EQ(m_top->GetShellCount(), 2); // the animation shell and the one card
}

TEST_F(AppShellTest, LeaderboardOnlyInATournament)
{
    Run(APP_LEADERBOARD);
    EXPECT_TRUE(FactoryCalls().empty());
    Settings()->RulesFlags().SetFlag(RULES_TOURNAMENT, true);
    Run(APP_LEADERBOARD);
    EXPECT_EQ(FactoryCalls(), std::vector<std::string>{"CLeaderBoardShell 0"});
    Run(APP_TOURNAMENT_SCORES);
    EXPECT_EQ(FactoryCalls(), std::vector<std::string>{"CLeaderBoardShell 5"});
}

TEST_F(AppShellTest, ANetworkGameStartsItsSessionOnceAndRefusesASecondStart)
{
    // The first start of a network game (after the login, or "-startnet") makes the session of
    // its kind; the session then runs the login and the lobby itself.
    Settings()->GameType(PLAYGOLF_INTERNET);
    Run(APP_START_GAME);
    ASSERT_NE(m_top->GetSession(), nullptr);
    EXPECT_EQ(m_top->GetSession()->GetSessionKind(), SessionShell::KIND_INTERNET);
    EXPECT_EQ(EngineCalls::Count("CErrorCommand::Show 24501"), 0);
    // Starting it again while it runs is refused with the message, and the session stays.
    SessionShell* running = m_top->GetSession();
    m_host.QueueAnswer(IDOK);
    Run(APP_START_GAME_2);
    EXPECT_EQ(m_top->GetSession(), running);
    EXPECT_EQ(m_top->PeekCommand(), APP_REMOTE_START_FAILED);
    EXPECT_EQ(EngineCalls::Count("CErrorCommand::Show 24501"), 1);
}

TEST_F(AppShellTest, StartingAGameCreatesTheSessionOfItsKind)
{
    struct Case
    {
        int type;
        const char* session;
    };
    for (Case c : {Case{PLAYGOLF_STANDARD, "LocalSessionShell"}, Case{PLAYGOLF_PRACTICE, "LocalSessionShell"}})
    {
        Settings()->GameType(c.type);
        Run(APP_START_GAME);
        EXPECT_EQ(FactoryCalls(), std::vector<std::string>{c.session});
        EXPECT_TRUE(m_log.Contains("session.PostStartEvent 1"));
        ASSERT_NE(m_top->GetSession(), nullptr);
        RECT* r = m_top->GetSession()->GetRect();
        EXPECT_EQ(r->left, 0);
        EXPECT_EQ(r->right, m_top->GetRect()->right - m_top->GetRect()->left);
        m_top->EndSession();
    }
    Run(APP_START_GAME_2);
    EXPECT_TRUE(m_log.Contains("session.PostStartEvent 0"));
}

TEST_F(AppShellTest, StartingAGameSetsTheDisplayModeFromTheRenderSettings)
{
    CDisplay display;
    SetDisplay(&display);
    CRenderSettings* render = CSystemCommand().GetRenderSettings();
    render->SetVideoMode(SCREENMODE_1024X768);
    render->SetBitDepth(BITDEPTH_32);
    render->SetSoftware(false);
    Settings()->GameType(PLAYGOLF_STANDARD);
    Run(APP_START_GAME);
    EXPECT_EQ(display.GetMode(), 2);
    EXPECT_EQ(display.GetBitDepth(), 1);
    EXPECT_TRUE(display.IsFullScreen());
    // The front end switches back to its own mode.
    m_top->EndSession();
    m_top->LeaveFrontEnd();
    m_top->EnterFrontEnd();
    EXPECT_EQ(display.GetMode(), CDisplay::FrontEndMode);
    SetDisplay(nullptr);
}

// The menus' road into a round (the course accepted, the pairing, then the level) plays in the mode
// the Video page stored, not in one selected earlier in this process.
TEST_F(AppShellTest, TheLevelStartsInTheModeTheVideoPageStored)
{
    struct Case
    {
        int earlier; // a game mode selected before in this process, 0 for none
        ScreenModeE stored;
        int played;
    };
    const Case cases[] = {
        {0, SCREENMODE_1152X864, 3},
        {2, SCREENMODE_1152X864, 3},
        {3, SCREENMODE_1024X768, 2},
        {3, SCREENMODE_800X600, CDisplay::FrontEndMode},
    };
    Settings()->GameType(PLAYGOLF_STANDARD);
    CRenderSettings* render = CSystemCommand().GetRenderSettings();
    for (const Case& c : cases)
    {
        CDisplay display;
        SetDisplay(&display);
        if (c.earlier)
            ASSERT_TRUE(display.SetMode(c.earlier, 1, 0));
        ASSERT_TRUE(display.SetMode(CDisplay::FrontEndMode, 1, 0)); // the menus
        render->SetVideoMode(c.stored);
        render->SetBitDepth(BITDEPTH_32);
        render->SetSoftware(false);
        Run(APP_START_LEVEL);
        EXPECT_EQ(display.GetMode(), c.played) << c.earlier << " " << c.stored;
        m_top->EndSession();
        SetDisplay(nullptr);
    }
}

TEST_F(AppShellTest, ASessionOfTheWrongKindIsEndedFirst)
{
    Settings()->GameType(PLAYGOLF_STANDARD);
    m_top->CreateSession();
    FakeSession* local = m_factory.m_lastSession;
    ASSERT_EQ(m_top->GetSession(), local);
    Settings()->GameType(PLAYGOLF_LAN);
    m_log.Clear();
    m_top->CreateSession();
    EXPECT_TRUE(m_log.Contains("session.deleted"));
    EXPECT_EQ(m_top->GetSession()->GetSessionKind(), SessionShell::KIND_LAN);
    EXPECT_EQ(m_kernel->SoundManager()->m_soundSwitch, 1);
    EXPECT_FALSE(CSystemCommand().GetMachineSettings()->OnlineScoring());
}

TEST_F(AppShellTest, StartLevelPutsAnimationsIdleUntilTheHoleStarts)
{
    Settings()->GameType(PLAYGOLF_STANDARD);
    Run(APP_START_LEVEL);
    ASSERT_NE(m_top->GetSession(), nullptr);
    EXPECT_TRUE(m_log.Contains("session.tick 201"));
    EXPECT_TRUE(HasChild("ToolTipShell"));
    AnimationShell* animation = m_top->GetAnimationShell();
    EXPECT_EQ(animation->PeekCommand(), AnimationShell::MODE_IDLE);

    ShellEvent holeStarted = ShellEvent::AppMessage(MSG_HOLE_STARTED, intptr_t(0));
    m_top->OnMessage(&holeStarted);
    EXPECT_EQ(animation->PeekCommand(), AnimationShell::MODE_RUN);
    // Again while running with nothing behind: nothing changes.
    m_top->OnMessage(&holeStarted);
    EXPECT_EQ(animation->PeekCommand(), AnimationShell::MODE_RUN);

    // A second level restarts the same session.
    Run(APP_START_LEVEL_RESUMED);
    EXPECT_TRUE(m_log.Contains("session.tick 203"));
    EXPECT_EQ(EngineCalls::Count("ScriptCommand::LoadFromFile music"), 1);

    // After Idle the hole start leaves the animation shell without a mode.
    Run(APP_ANIMATIONS_IDLE);
    m_top->OnMessage(&holeStarted);
    EXPECT_EQ(animation->PeekCommand(), 0);
    Run(APP_ANIMATIONS_RUN);
    EXPECT_EQ(animation->PeekCommand(), AnimationShell::MODE_RUN);
}

TEST_F(AppShellTest, SessionRowsReachTheSession)
{
    Settings()->GameType(PLAYGOLF_STANDARD);
    Run(APP_START_GAME);
    FakeSession* session = m_factory.m_lastSession;
    session->m_watchedGroup = 3;
    Run(APP_SESSION_CALLBACK);
    EXPECT_TRUE(m_log.Contains("session.OnAppEvent129"));
    Run(APP_SESSION_NOTICE_A);
    EXPECT_TRUE(m_log.Contains("session.message 1049"));
    Run(APP_SESSION_NOTICE_B);
    EXPECT_TRUE(m_log.Contains("session.message 1050"));
    Run(APP_LOBBY_CLOSED);
    EXPECT_TRUE(m_log.Contains("session.message 1079"));
    Run(APP_SESSION_405);
    EXPECT_TRUE(m_log.Contains("session.tick 405"));
    Run(APP_CADDIE_BOOK);
    EXPECT_EQ(FactoryCalls(), std::vector<std::string>{"CaddieBookShell 3"});
    Run(APP_REPLAY_LEVEL);
    EXPECT_TRUE(m_log.Contains("session.OnEndLevel"));
    EXPECT_TRUE(m_log.Contains("session.tick 201"));
}

// The card's Done asks for new pins before each later round of an event; every round's level
// starts then, the third and the last as well as the second.
// New pins start the level of a round; the later rounds of an event (2 to 4) are paired first,
// by the scores so far, and the pairing goes on to the level.
TEST_F(AppShellTest, NewPinPlacementsStartTheLevelOfEveryRound)
{
    Settings()->GameType(PLAYGOLF_STANDARD);
    for (int round = 0; round <= 4; ++round)
    {
        SCOPED_TRACE(round);
        m_top->EndSession();
        m_log.Clear();
        Settings()->Holes72(round);
        Run(APP_NEW_PIN_PLACEMENTS);
        EXPECT_EQ(m_log.Contains("factory.CPairingShell"), round >= 2);
        if (round >= 2)
            Run(APP_START_LEVEL);
        EXPECT_NE(m_top->GetSession(), nullptr);
        EXPECT_TRUE(m_log.Contains("session.tick 201"));
    }
}

// Every pin is set to placement 0; answers how many holes have another one afterwards.
int PinsMovedBy(const std::function<void()>& action)
{
    for (int hole = 1; hole <= 21; ++hole)
        Settings()->PinPlacement(hole, 0);
    action();
    int moved = 0;
    for (int hole = 1; hole <= 21; ++hole)
        moved += Settings()->PinPlacement(hole) != 0;
    return moved;
}

// The pins of holes 1 to 21, one digit each.
std::string Pins()
{
    std::string pins;
    for (int hole = 1; hole <= 21; ++hole)
        pins += static_cast<char>('0' + Settings()->PinPlacement(hole));
    return pins;
}

// An event's next round has its pins and game id from the event's own, drawn as the last round's
// card closed: a local game (after the round's pairing) and a network game's host start it on
// them (the host sends them), a network game's client waits for the host's. A round of its own
// draws new pins.
TEST_F(AppShellTest, AnEventsNextRoundStartsOnThePinsAndIdDrawnAsItsCardClosed)
{
    _mkdir("Save");
    NetworkServiceDouble::Guard net = NetworkServiceDouble::Install(NetworkService::KIND_LAN);
    net->hostId = 1;
    for (PLAYGOLFTYPE type : {PLAYGOLF_STANDARD, PLAYGOLF_INTERNET, PLAYGOLF_LAN, PLAYGOLF_LAN2})
        for (int own : {1, 2})
        {
            SCOPED_TRACE(std::to_string(type) + (own == 1 ? " host" : " client"));
            if (type == PLAYGOLF_STANDARD && own == 2)
                continue;
            net->ownId = own;
            Settings()->GameType(type);
            Settings()->FirstHoleNumber(1);
            Settings()->LastHoleNumber(18);
            Settings()->Holes72(1);
            ASSERT_TRUE(Settings()->NextEventRound());
            const std::string drawn = Pins();
            const GUID id = *Settings()->GameGUID();
            m_log.Clear();
            Run(APP_NEW_PIN_PLACEMENTS);
            if (type == PLAYGOLF_STANDARD)
            {
                EXPECT_TRUE(m_log.Contains("factory.CPairingShell"));
                Run(APP_START_LEVEL);
            }
            EXPECT_EQ(Pins(), drawn);
            EXPECT_TRUE(IsEqualGUID(id, *Settings()->GameGUID()));
            EXPECT_EQ(m_log.Contains("session.tick 201"), own == 1) << "the level starts";
        }
    Settings()->GameType(PLAYGOLF_STANDARD);
    Settings()->Holes72(0);
    EXPECT_GT(PinsMovedBy([this] { Run(APP_NEW_PIN_PLACEMENTS); }), 0) << "a round of its own";
}

// Selected golfers for the scorecard rows: each name with its pairing.
class ScoreCardTest : public AppShellTest
{
protected:
    void Select(const std::vector<std::pair<const char*, int>>& golfers)
    {
        for (const auto& golfer : golfers)
        {
            auto* reference = new PlayerReference();
            ASSERT_TRUE(reference->CreatePlayer(PLAYERKIND_HUMAN));
            reference->GetPlayer()->SetName(golfer.first);
            reference->GetPlayer()->Pairing(golfer.second);
            Settings()->GetSelectedPlayers().Add(reference);
        }
    }
    ~ScoreCardTest() override { Settings()->FlushSelectedPlayers(); }
};

TEST_F(ScoreCardTest, TheCardShowsTheLastGolferOfTheWatchedGroupElseTheFirst)
{
    // Nobody selected: no card.
    Run(APP_SCORECARD);
    EXPECT_TRUE(FactoryCalls().empty());

    Select({{"Ann", 0}, {"Bea", 1}, {"Cal", 1}, {"Dot", 2}});
    Settings()->GameType(PLAYGOLF_STANDARD);
    Run(APP_START_GAME);
    FakeSession* session = m_factory.m_lastSession;
    ASSERT_NE(session, nullptr);
    const std::pair<int, const char*> cases[] = {
        {1, "CScoreShell Ann Cal"}, // the last of the group, not the first
        {2, "CScoreShell Ann Dot"},
        {0, "CScoreShell Ann Ann"},
        {7, "CScoreShell Ann Ann"}, // nobody in the group: the first selected
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.first);
        session->m_watchedGroup = c.first;
        Run(APP_SCORECARD);
        EXPECT_EQ(FactoryCalls(), std::vector<std::string>{c.second});
        EXPECT_TRUE(HasChild("CScoreShell"));
        m_top->RemoveShell(m_factory.m_made["CScoreShell"]);
    }
}

// The final scores of a round of its own or of an event's last round end the game and remove its
// backup; those of an event's first three rounds leave the event between its rounds, its backup
// the start of its next round.
TEST_F(ScoreCardTest, FinalScoresEndTheGameOnlyAfterTheLastRound)
{
    Select({{"Ann", 0}, {"Bea", 1}});
    for (int round = 0; round <= 4; ++round)
    {
        SCOPED_TRACE(round);
        Settings()->FirstHoleNumber(round > 0 ? (round - 1) * 18 + 1 : 1);
        Settings()->LastHoleNumber(round > 0 ? round * 18 : 18);
        Settings()->Holes72(round);
        Settings()->RulesFlags().SetFlag(RULES_GAMEOVER, false);
        ASSERT_TRUE(Settings()->SaveBackUp());
        EngineCalls::Clear();
        m_log.Clear();
        m_top->PostCommand(APP_FINAL_SCORES);
        m_top->PostCommand(APP_MAIN_MENU);
        m_top->RunTick();

        bool last = round == 0 || round == 4;
        EXPECT_EQ(Settings()->RulesFlags().GetFlag(RULES_GAMEOVER), last);
        EXPECT_EQ(_access("Save\\GameBackup.bak", 0) != 0, last);
        EXPECT_EQ(Settings()->BetweenRounds(), !last);
        if (!last)
        {
            CGameSettings backup;
            ASSERT_TRUE(backup.LoadFromFile("Save\\GameBackup.bak", true));
            EXPECT_EQ(backup.Holes72(), round + 1);
            EXPECT_EQ(backup.FirstHoleNumber(), round * 18 + 1);
            EXPECT_TRUE(backup.RoundStates().empty());
            backup.FlushSelectedPlayers();
        }
        Settings()->BetweenRounds(false);
        EXPECT_EQ(m_top->PeekCommand(), 0) << "the queue is cleared";
        // Without a session the first selected golfer's card opens, marked as the round's end.
        EXPECT_EQ(FactoryCalls(), (std::vector<std::string>{"CScoreShell Ann Ann", "CScoreShell::SetEndOfRound"}));
        EXPECT_TRUE(HasChild("CScoreShell"));
        int flush = EngineCalls::IndexOf("CSoundCommand::FlushAllSounds");
        int stop = EngineCalls::IndexOf("CSoundCommand::StopMusic");
        int start = EngineCalls::IndexOf("CSoundCommand::StartMusic 20");
        EXPECT_GE(flush, 0);
        EXPECT_GT(stop, flush);
        EXPECT_GT(start, stop);
        m_top->RemoveShell(m_factory.m_made["CScoreShell"]);
    }
}

// An event's next round begins with a backup of that round alone: written once the last round's
// games have gone, it holds nothing of them to take up.
TEST_F(ScoreCardTest, AnEventsNextRoundBeginsWithABackupOfThatRoundAlone)
{
    _mkdir("Save");
    Select({{"Ann", 0}});
    Settings()->GameType(PLAYGOLF_STANDARD);
    Settings()->FirstHoleNumber(19);
    Settings()->LastHoleNumber(36);
    Settings()->Holes72(2);
    Run(APP_START_LEVEL);
    ASSERT_NE(m_top->GetSession(), nullptr);
    ASSERT_EQ(0, CGameCommand().Create(0)) << "the second round's game";
    Run(APP_FINAL_SCORES);
    ASSERT_TRUE(Settings()->NextEventRound()) << "the card's Done";
    Run(APP_NEW_PIN_PLACEMENTS);
    CGameSettings backup;
    ASSERT_TRUE(backup.LoadFromFile("Save\\GameBackup.bak", true));
    EXPECT_EQ(backup.Holes72(), 3);
    EXPECT_TRUE(backup.RoundStates().empty());
    backup.FlushSelectedPlayers();
}

TEST_F(AppShellTest, TheRecordBookAfterAGameReturnsToTheFrontEnd)
{
    for (PLAYGOLFTYPE type : {PLAYGOLF_STANDARD, PLAYGOLF_INTERNET, PLAYGOLF_LAN, PLAYGOLF_LAN2})
    {
        SCOPED_TRACE(static_cast<int>(type));
        Settings()->GameType(PLAYGOLF_STANDARD);
        Run(APP_START_GAME);
        ASSERT_NE(m_top->GetSession(), nullptr);
        m_top->LeaveFrontEnd();
        Settings()->GameType(type);
        EngineCalls::Clear();
        Run(APP_RECORD_BOOK_AFTER_GAME);
        EXPECT_EQ(m_top->GetSession(), nullptr);
        EXPECT_TRUE(m_log.Contains("session.deleted"));
        EXPECT_TRUE(m_top->IsInFrontEnd());
        // Back in the menus the game is a local one again.
        EXPECT_NE(Settings()->GameType(), PLAYGOLF_INTERNET);
        EXPECT_NE(Settings()->GameType(), PLAYGOLF_LAN);
        int flush = EngineCalls::IndexOf("CSoundCommand::FlushAllSounds");
        EXPECT_GE(flush, 0);
        EXPECT_GT(EngineCalls::IndexOf("CSoundCommand::StartMusic 9"), flush);
        EXPECT_EQ(FactoryCalls(), std::vector<std::string>{"CRecordBookShell 1"});
        EXPECT_TRUE(HasChild("CRecordBookShell"));
        m_top->RemoveShell(m_factory.m_made["CRecordBookShell"]);
    }
}

TEST_F(AppShellTest, TheRecordBookDuringAGameLeavesTheGameAlone)
{
    Settings()->GameType(PLAYGOLF_STANDARD);
    Run(APP_START_GAME);
    ASSERT_NE(m_top->GetSession(), nullptr);
    m_top->LeaveFrontEnd();
    Settings()->GameType(PLAYGOLF_LAN);
    EngineCalls::Clear();
    m_top->PostCommand(APP_RECORD_BOOK);
    Run(APP_RECORD_BOOK);
    EXPECT_EQ(FactoryCalls(), std::vector<std::string>{"CRecordBookShell 0"});
    EXPECT_NE(m_top->GetSession(), nullptr);
    EXPECT_FALSE(m_log.Contains("session.deleted"));
    EXPECT_FALSE(m_top->IsInFrontEnd());
    EXPECT_EQ(Settings()->GameType(), PLAYGOLF_LAN);
    EXPECT_EQ(EngineCalls::IndexOf("CSoundCommand::FlushAllSounds"), -1);
    EXPECT_EQ(EngineCalls::IndexOf("CSoundCommand::StartMusic 9"), -1);
    EXPECT_EQ(m_top->FindCommand(APP_RECORD_BOOK, false), -1);
}

TEST_F(AppShellTest, HardwareCheckStaysAndTheTitleFollows)
{
    Run(APP_HARDWARE_CHECK);
    EXPECT_EQ(FactoryCalls(), std::vector<std::string>{"RenderSettingsShell"});
    EXPECT_EQ(m_top->PeekCommand(), APP_TITLE);
    m_top->RunTick(); // the title: the hardware test got its 101 and stays
    EXPECT_TRUE(m_log.Contains("RenderSettingsShell.tick 101"));
    EXPECT_TRUE(HasChild("RenderSettingsShell"));
    EXPECT_TRUE(HasChild("TitleShell"));
}

TEST_F(AppShellTest, BestShotAndPuttAreWrittenAsReservedReplays)
{
    Run(APP_SAVE_BEST_SHOT);
    EXPECT_EQ(FactoryCalls(), std::vector<std::string>{"SaveShotShell::WriteFile Save\\Best Shot.rpl"});
    Run(APP_SAVE_BEST_PUTT);
    EXPECT_EQ(FactoryCalls(), std::vector<std::string>{"SaveShotShell::WriteFile Save\\Best Putt.rpl"});
}

TEST_F(AppShellTest, CourseSettingsOfASeasonGameAcceptTheCourseAtOnce)
{
    Settings()->GameType(PLAYGOLF_SEASON);
    Run(APP_COURSE_SETTINGS);
    EXPECT_TRUE(FactoryCalls().empty());
    EXPECT_EQ(m_top->PeekCommand(), APP_PAIRING);
    m_top->ClearCommands();
    Settings()->GameType(PLAYGOLF_STANDARD);
    Run(APP_COURSE_SETTINGS);
    EXPECT_EQ(FactoryCalls(), std::vector<std::string>{"CourseSettingsShell"});
}

TEST_F(AppShellTest, RouteRowsPostTheirFollowers)
{
    const std::pair<int, int> rows[] = {
        {APP_BACK_TO_MAIN_MENU, APP_MAIN_MENU},
        {APP_NEW_GAME, APP_GAME_SETUP},
        {APP_NEW_GAME_2, APP_GAME_SETUP},
    };
    for (auto row : rows)
    {
        m_top->ClearCommands();
        Run(row.first);
        EXPECT_EQ(m_top->PeekCommand(), row.second);
    }
}

TEST_F(AppShellTest, ExitShowsTheClosingScreenAfterEndingTheSession)
{
    Settings()->GameType(PLAYGOLF_STANDARD);
    Run(APP_START_GAME);
    Run(APP_ZIDE_EXIT);
    EXPECT_EQ(m_top->GetSession(), nullptr);
    EXPECT_TRUE(m_top->IsInFrontEnd());
    EXPECT_TRUE(HasChild("CZideExitShell"));
    auto* screen = static_cast<RecordingShell*>(m_factory.m_made["CZideExitShell"]);
    screen->CloseInTick(-1);
    m_top->RunTick();
    EXPECT_EQ(m_top->PeekCommand(), -1);
    EXPECT_FALSE(m_top->RunTick());
}

TEST_F(AppShellTest, ExitWithoutAClosingScreenStillEndsTheProgram)
{
    m_factory.m_refuse.insert("CZideExitShell");
    Run(APP_ZIDE_EXIT);
    EXPECT_FALSE(m_top->RunTick());
}

TEST_F(AppShellTest, TheDemonstrationRoundSetsUpHoles16To18)
{
    // Already in the front end, so the round keeps the conditions set here until it changes them.
    m_top->EnterFrontEnd();
    Settings()->GreenCond(1);
    Settings()->RoughLength(1);
    Settings()->WindSpeed(1);
    Run(APP_ZIDE_ROUND);
    CGameSettings* s = Settings();
    EXPECT_EQ(s->FirstHoleNumber(), 16);
    EXPECT_EQ(s->LastHoleNumber(), 18);
    EXPECT_TRUE(s->RulesFlags().GetFlag(RULES_TOURNAMENTAMBIENCE));
    EXPECT_EQ(s->GreenCond(), 3);
    EXPECT_EQ(s->RoughLength(), 2);
    EXPECT_EQ(s->WindSpeed(), 2);
    CMachineSettings* m = CSystemCommand().GetMachineSettings();
    EXPECT_EQ(m->ShadowDistance(), 21600);
    EXPECT_EQ(m->ChippingDistance(), 1080);
    EXPECT_EQ(m->BallSize(), 2);
    EXPECT_TRUE(m->SoundIsEnabled());
    EXPECT_TRUE(m->CrowdSounds());
    EXPECT_EQ(m->MusicVolume(), 100);
    CRenderSettings* r = CSystemCommand().GetRenderSettings();
    EXPECT_TRUE(r->ShowReflections());
    EXPECT_FALSE(r->AnimatedGallery());
    EXPECT_GE(ShowCursor(FALSE) + 1, 0);
    EXPECT_EQ(m_top->PeekCommand(), APP_PAIRING);

    // The backup was written before the conditions changed: it holds the earlier ones.
    CGameSettings backup;
    ASSERT_TRUE(backup.LoadFromFile("Save\\GameBackup.bak", true));
    EXPECT_EQ(backup.GreenCond(), 1);
    EXPECT_EQ(backup.WindSpeed(), 1);
    EXPECT_EQ(backup.FirstHoleNumber(), 16);
}

TEST_F(AppShellTest, TheDemonstrationRoundLeavesThePlayersOwnSettingsAsTheyWere)
{
    // The player's choices: the hole map shown, the music low, no reflections; stored.
    CMachineSettings* machine = CSystemCommand().GetMachineSettings();
    CRenderSettings* render = CSystemCommand().GetRenderSettings();
    machine->ShowOverhead(true);
    machine->MusicVolume(40);
    render->ShowReflections(false);
    ASSERT_TRUE(machine->SaveToRegistry());
    ASSERT_TRUE(render->SaveToRegistry());

    m_top->EnterFrontEnd();
    Run(APP_ZIDE_ROUND);
    // The round plays with its own look (the hole map as the player keeps it)...
    EXPECT_TRUE(machine->ShowOverhead());
    EXPECT_EQ(machine->MusicVolume(), 100);
    EXPECT_TRUE(render->ShowReflections());
    // ...which is never stored over the player's,
    CMachineSettings storedMachine;
    ASSERT_TRUE(storedMachine.LoadFromRegistry());
    EXPECT_TRUE(storedMachine.ShowOverhead());
    EXPECT_EQ(storedMachine.MusicVolume(), 40);
    CRenderSettings storedRender;
    ASSERT_TRUE(storedRender.LoadFromRegistry());
    EXPECT_FALSE(storedRender.ShowReflections());
    // ...and gone once its session ends: the next game has the player's settings.
    m_top->EndSession();
    EXPECT_TRUE(machine->ShowOverhead());
    EXPECT_EQ(machine->MusicVolume(), 40);
    EXPECT_FALSE(render->ShowReflections());
}

// The hole map is the player's choice in the demonstration round as in any other: hidden there, it
// stays hidden in the sessions after it, and it is stored without the round's own settings.
TEST_F(AppShellTest, TheHoleMapTurnedOffInTheDemonstrationRoundStaysOffAfterIt)
{
    CMachineSettings* machine = CSystemCommand().GetMachineSettings();
    machine->ShowOverhead(true);
    machine->MusicVolume(40);
    ASSERT_TRUE(machine->SaveToRegistry());
    m_top->EnterFrontEnd();
    Run(APP_ZIDE_ROUND);
    ASSERT_TRUE(machine->ShowOverhead());
    m_top->ShowHoleMap(false);
    EXPECT_FALSE(machine->ShowOverhead());
    CMachineSettings stored;
    ASSERT_TRUE(stored.LoadFromRegistry());
    EXPECT_FALSE(stored.ShowOverhead());
    EXPECT_EQ(stored.MusicVolume(), 40) << "the round's own settings were stored";
    m_top->EndSession();
    EXPECT_FALSE(machine->ShowOverhead());
    EXPECT_EQ(machine->MusicVolume(), 40);
}

// The game setup saves a season game as the defaults, and the demonstration round (the program's
// start without options, and "Play again? Yes" on a card) plays the defaults: it is a round of its
// own all the same. It never plays the season's next round, and a season loaded by a round before
// it does not make its card a season card; the defaults stay the season game the player chose.
TEST_F(AppShellTest, TheDemonstrationRoundNeverPlaysASeasonRound)
{
    {
        SeasonCommand season;
        season.RemoveAll();
        season.Create();
        season.Name("Harbour Tour");
        season.TournamentAdd();
        season.TournamentAddRoundReference(season.RoundAdd());
        ASSERT_TRUE(season.IsValidSeason());
    }
    Settings()->GameType(PLAYGOLF_SEASON);
    Settings()->TourName("Harbour Tour");
    ASSERT_TRUE(Settings()->SaveDefaultSettings());
    ASSERT_EQ(SessionShell::ChooseLevelKind(*Settings()), SessionShell::LEVEL_SEASON);

    Run(APP_ZIDE_ROUND);
    EXPECT_EQ(m_top->PeekCommand(), APP_PAIRING);
    EXPECT_FALSE(Settings()->IsSeasonGame());
    EXPECT_EQ(SessionShell::ChooseLevelKind(*Settings()), SessionShell::LEVEL_TOURNAMENT);
    EXPECT_FALSE(SeasonCommand().IsValidSeason()) << "the season loaded before is still there for the card";
    CGameSettings stored;
    stored.LoadDefaultSettings();
    EXPECT_TRUE(stored.IsSeasonGame());
    EXPECT_STREQ(stored.TourName(), "Harbour Tour");
}

TEST_F(AppShellTest, CommandLineTable)
{
    struct Case
    {
        const char* line;
        int first;
    };
    const Case cases[] = {
        {"", APP_INTRO_MOVIE},
        {"/QUICKSTART", APP_START_GAME},
        {"/NOINTRO", APP_MAIN_MENU},
        {"/NETWORK", APP_MAIN_MENU},
        {"x/NOINTROy", APP_MAIN_MENU},
        {"Save\\game.glf /NOINTRO", APP_MAIN_MENU},
        {"Save\\game.glf", APP_LOAD_GAME},
        {"replay.rpl", APP_LOAD_GAME},
        {"-startnet", APP_START_GAME},
        {"-startnet now", APP_INTRO_MOVIE},
        {"-speedtest", APP_SPEED_TEST},
        {"/UNKNOWN", APP_INTRO_MOVIE},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.line);
        m_top->ClearCommands();
        m_top->HandleCommandLine(c.line);
        EXPECT_EQ(m_top->PeekCommand(), c.first);
    }
    m_top->ClearCommands();
    m_top->HandleCommandLine("-startnet");
    EXPECT_EQ(Settings()->GameType(), PLAYGOLF_INTERNET);
}

TEST_F(AppShellTest, ASavedGameOnTheCommandLineBecomesOnlyItsPath)
{
    const std::pair<const char*, const char*> cases[] = {
        {"\"C:\\My Games\\Save\\round one.glf\" -x", "C:\\My Games\\Save\\round one.glf"},
        {"-w Save\\game.glf", "Save\\game.glf"},
        {"\"replay.rpl\"", "replay.rpl"},
    };
    for (auto c : cases)
    {
        m_top->HandleCommandLine(c.first);
        EXPECT_STREQ(Settings()->SaveFile(), c.second);
    }
}

TEST_F(AppShellTest, NestedPausesNeedAsManyResumes)
{
    RecordingShell* child = new RecordingShell("child", &m_log);
    m_top->AddShell(child);
    m_top->PauseAnimations(true);
    m_top->PauseAnimations(true);
    EXPECT_EQ(EngineCalls::Count("CAnimationCommand::Pause"), 1);
    m_top->PostCommand(APP_GAME_SETUP);
    m_log.Clear();
    EXPECT_TRUE(m_top->RunTick());
    EXPECT_TRUE(m_log.Entries().empty()); // no command taken, no child stepped
    EXPECT_EQ(m_top->PeekCommand(), APP_GAME_SETUP);
    m_top->PauseAnimations(false);
    EXPECT_TRUE(m_top->IsPaused());
    m_top->PauseAnimations(false);
    EXPECT_FALSE(m_top->IsPaused());
    EXPECT_EQ(EngineCalls::Count("CAnimationCommand::Play"), 1);
    m_top->RunTick();
    EXPECT_TRUE(m_log.Contains("factory.GameSetupShell"));
}

TEST_F(AppShellTest, ApplicationMessagesOfTheTopShell)
{
    RecordingShell* child = new RecordingShell("child", &m_log);
    m_top->AddShell(child);
    ShellEvent start = ShellEvent::AppMessage(MSG_NETWORK_GAME_START, intptr_t(0));
    m_top->OnMessage(&start);
    EXPECT_EQ(m_top->PeekCommand(), APP_WHOS_PLAYING);
    EXPECT_EQ(m_log.Calls("message").size(), 1u); // still offered to the children

    m_top->ClearCommands();
    Settings()->GameType(PLAYGOLF_LAN);
    ShellEvent accepted = ShellEvent::AppMessage(MSG_COURSE_ACCEPTED, intptr_t(0));
    m_top->OnMessage(&accepted);
    EXPECT_EQ(m_top->PeekCommand(), 0);
    Settings()->GameType(PLAYGOLF_STANDARD);
    m_top->OnMessage(&accepted);
    EXPECT_EQ(m_top->PeekCommand(), APP_PAIRING);
}

TEST_F(AppShellTest, SessionMessagesOwnTheirPackets)
{
    int deleted = 0;
    struct Counted : NetworkPacket
    {
        int* counter;
        explicit Counted(int* c) : NetworkPacket(0, 0, 0, nullptr), counter(c) {}
        ~Counted() override { ++*counter; }
    };
    EXPECT_FALSE(m_top->SendSessionMessage(MSG_NETWORK_PACKET, reinterpret_cast<intptr_t>(new Counted(&deleted))));
    EXPECT_EQ(deleted, 1);

    Settings()->GameType(PLAYGOLF_STANDARD);
    Run(APP_START_GAME);
    EXPECT_TRUE(m_top->SendSessionMessage(MSG_NETWORK_PACKET, reinterpret_cast<intptr_t>(new Counted(&deleted))));
    EXPECT_EQ(deleted, 2);
    EXPECT_TRUE(m_log.Contains("session.message 1032"));
    EXPECT_TRUE(m_top->SendSessionMessage(MSG_SHOT_TAKEN, 7));
}

TEST_F(AppShellTest, HiddenKeysOfTheTopShell)
{
    RecordingShell* child = new RecordingShell("child", &m_log);
    m_top->AddShell(child);
    WinTest::SetKeyDown(VK_CONTROL, true);
    ShellEvent h = ShellEvent::Key(WM_KEYDOWN, 0, 'H');
    m_top->OnKey(&h);
    EXPECT_TRUE(CAppShell::ReflectionsOn());
    EXPECT_TRUE(m_kernel->RenderManager()->ReflectionsOn());
    EXPECT_EQ(m_log.Calls("key").size(), 1u); // still offered to the screens

    ShellEvent j = ShellEvent::Key(WM_KEYDOWN, 0, 'J');
    EXPECT_TRUE(m_top->OnKey(&j));
    EXPECT_EQ(EngineCalls::Count("WavingFlag2::ToggleWind"), 1);
    EXPECT_EQ(m_log.Calls("key").size(), 1u); // consumed

    WinTest::SetKeyDown(VK_CONTROL, false);
    m_top->OnKey(&h);
    EXPECT_TRUE(CAppShell::ReflectionsOn());
}

TEST_F(AppShellTest, DeactivationEndsTheSessionAndWaitsOnceForTheEndingPicture)
{
    {
        std::ofstream picture(m_userFolder.File("ending.bmp"));
        picture << "picture";
    }
    CreateRegEntry entry(HKEY_LOCAL_MACHINE, RegEntry::ProductPath().c_str());
    ASSERT_TRUE(entry.SetString("EndingBMP", m_userFolder.File("ending.bmp").c_str()));

    // A key arrives a little later at the program's window: the wait ends on it.
    struct Window : IWindowProc
    {
        LRESULT WindowProc(UINT, WPARAM, LPARAM) override { return 0; }
    } window;
    HWND hwnd = CreateHostWindow(&window, "window", RECT{0, 0, 100, 100}, 0);
    m_host.SetScript({HostEvent{250, HostEvent::KeyDown, 0, 'A', 0, ""}});
    RecordingShell* child = new RecordingShell("child", &m_log);
    m_top->AddShell(child);
    DWORD start = GetTickCount();
    EXPECT_EQ(m_top->Deactivate(), -1);
    EXPECT_TRUE(CAppShell::EndingPictureShown());
    EXPECT_GE(GetTickCount() - start, 250u);
    EXPECT_LT(GetTickCount() - start, CAppShell::kEndingPictureMaxWait);
    EXPECT_EQ(m_top->GetShellCount(), 0);
    EXPECT_EQ(m_top->GetCommand(), -1);

    // Once per process: a second deactivation does not wait.
    start = GetTickCount();
    m_top->Deactivate();
    EXPECT_EQ(GetTickCount() - start, 0u);
    DestroyWindow(hwnd); // before its window procedure goes out of scope
}

TEST_F(AppShellTest, TheEndingPictureWaitIsBounded)
{
    {
        std::ofstream picture(m_userFolder.File("ending.bmp"));
        picture << "picture";
    }
    CreateRegEntry entry(HKEY_LOCAL_MACHINE, RegEntry::ProductPath().c_str());
    entry.SetString("EndingBMP", m_userFolder.File("ending.bmp").c_str());
    DWORD start = GetTickCount();
    m_top->Deactivate();
    EXPECT_GE(GetTickCount() - start, CAppShell::kEndingPictureMaxWait);
}

TEST_F(AppShellTest, NoEndingPictureNoWait)
{
    CreateRegEntry entry(HKEY_LOCAL_MACHINE, RegEntry::ProductPath().c_str());
    entry.SetString("EndingBMP", m_userFolder.File("missing.bmp").c_str());
    DWORD start = GetTickCount();
    m_top->Deactivate();
    EXPECT_EQ(GetTickCount() - start, 0u);
    EXPECT_FALSE(CAppShell::EndingPictureShown());
}
} // namespace

namespace
{
TEST(ProgramScreenFactory, MakesTheFrameworksOwnHelperShells)
{
    IScreenFactory* factory = GetProgramScreenFactory();
    std::unique_ptr<CShell> preCache(factory->CreateImagePreCacheShell());
    std::unique_ptr<CShell> tips(factory->CreateToolTipShell(RECT{0, 0, 10, 10}));
    EXPECT_NE(dynamic_cast<ImagePreCacheShell*>(preCache.get()), nullptr);
    EXPECT_NE(dynamic_cast<ToolTipShell*>(tips.get()), nullptr);
    // The main menu and the Play Now screens are the program's own.
    std::unique_ptr<CShell> menu(factory->CreateMainMenuShell(nullptr));
    EXPECT_NE(dynamic_cast<CMainMenuShell*>(menu.get()), nullptr);
    std::unique_ptr<CShell> playNow(factory->CreatePlayNowShell(nullptr));
    EXPECT_NE(dynamic_cast<CPlayNowShell*>(playNow.get()), nullptr);
    std::unique_ptr<CShell> result(factory->CreatePlayNowFinishShell(nullptr));
    EXPECT_NE(dynamic_cast<PlayNowFinishShell*>(result.get()), nullptr);
}
} // namespace

namespace
{
// A factory that has no screen for some commands, as the program's own has none yet for the
// options, the record book or network play.
class PartialFactory : public RecordingScreenFactory
{
public:
    using RecordingScreenFactory::RecordingScreenFactory;
    bool HasScreenFor(int command) override { return m_missing.count(command) == 0; }
    std::set<int> m_missing;
};

class MissingScreenTest : public AppShellTest
{
protected:
    MissingScreenTest()
    {
        m_partial.m_missing = {APP_OPTIONS, APP_RECORD_BOOK, APP_LOGIN, APP_CADDIE_BOOK};
        m_top->SetScreenFactory(&m_partial);
    }
    std::vector<std::string> Boxes() const { return m_host.MessageBoxesShown(); }

    PartialFactory m_partial{&m_log};
};

// A screen that ends with a command whose screen the build lacks stays open, as it was, and the
// player is told; a command with a screen closes it as before. A later way out still works.
TEST_F(MissingScreenTest, AScreenAskingForAMissingScreenStaysAndThePlayerIsTold)
{
    struct Case
    {
        int command;
        bool stays;
    };
    const Case cases[] = {{APP_OPTIONS, true},  {APP_RECORD_BOOK, true}, {APP_LOGIN, true},
                          {APP_GAME_SETUP, false}, {APP_MAIN_MENU, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.command);
        auto* asker = new RecordingShell("asker", &m_log);
        m_top->AddShell(asker);
        const size_t boxesBefore = Boxes().size();
        m_log.Clear();
        asker->CloseInTick(c.command);
        for (int i = 0; i < 3; ++i)
            m_top->RunTick();
        // (A screen made next may take the asker's address: its log tells whether it went.)
        EXPECT_EQ(m_log.Contains("asker.deleted"), !c.stays);
        EXPECT_EQ(FactoryCalls().empty(), c.stays);
        if (c.stays)
        {
            ASSERT_EQ(Boxes().size(), boxesBefore + 1);
            EXPECT_EQ(Boxes().back(), std::string(": ") + CAppShell::kNotAvailableText);
            EXPECT_TRUE(m_top->HasShell(asker));
            EXPECT_FALSE(m_log.Contains("asker.deactivate"));
            // Still stepped, and a later way out closes it.
            m_log.Clear();
            m_top->RunTick();
            EXPECT_TRUE(m_log.Contains("asker.tick 0"));
            asker->CloseInTick(APP_GAME_SETUP);
            for (int i = 0; i < 3; ++i)
                m_top->RunTick();
            EXPECT_TRUE(m_log.Contains("asker.deleted"));
            EXPECT_TRUE(m_log.Contains("factory.GameSetupShell"));
        }
        else
        {
            EXPECT_EQ(Boxes().size(), boxesBefore);
        }
        m_top->RemoveAllShells();
        m_top->Activate();
    }
}

// A missing screen asked for from inside a round (the tool bar's options or caddie book) is
// answered with the message; nothing is made and nothing else changes.
TEST_F(MissingScreenTest, AMissingScreenAskedForDirectlyIsAnsweredWithTheMessage)
{
    for (int command : {APP_OPTIONS, APP_CADDIE_BOOK})
    {
        SCOPED_TRACE(command);
        const size_t boxesBefore = Boxes().size();
        const int children = m_top->GetShellCount();
        Run(command);
        ASSERT_EQ(Boxes().size(), boxesBefore + 1);
        EXPECT_EQ(Boxes().back(), std::string(": ") + CAppShell::kNotAvailableText);
        EXPECT_TRUE(FactoryCalls().empty());
        EXPECT_EQ(m_top->GetShellCount(), children);
    }
}

// The program's factory says it has a command's screen exactly when it makes that screen, so a
// screen that comes to the program is offered at once, and a missing one is never a dead end.
TEST(ProgramScreenFactory, SaysItHasAScreenExactlyWhenItMakesIt)
{
    IScreenFactory* factory = GetProgramScreenFactory();
    struct Case
    {
        int command;
        std::function<CShell*()> make;
    };
    const Case cases[] = {
        {APP_OPTIONS, [&] { return factory->CreateOptionShell(true); }},
        {APP_RECORD_BOOK, [&] { return factory->CreateRecordBookShell(nullptr, 0); }},
        {APP_RECORD_BOOK_AFTER_GAME, [&] { return factory->CreateRecordBookShell(nullptr, 1); }},
        {APP_RECORD_BOOK_SEASON, [&] { return factory->CreateRecordBookShell(nullptr, 2); }},
        {APP_LOGIN, [&] { return factory->CreateLoginShell(); }},
        {APP_CREATE_GAME, [&] { return factory->CreateCreateGameShell(); }},
        {APP_FIND_LAN_GAME, [&] { return factory->CreateFindLANGameShell(nullptr); }},
        {APP_CADDIE_BOOK, [&] { return factory->CreateCaddieBookShell(nullptr, 0); }},
        {APP_SAVE_GAME_AS, [&] { return factory->CreateSaveGameShell(nullptr); }},
        {APP_SAVE_SHOT, [&] { return factory->CreateSaveShotShell(nullptr); }},
        {APP_SEASON_SCHEDULE, [&] { return factory->CreateSeasonScheduleShell(nullptr, 2); }},
        {APP_SEASON_SCHEDULE_2, [&] { return factory->CreateSeasonScheduleShell(nullptr, 3); }},
        {APP_SEASON_SCHEDULE_3, [&] { return factory->CreateSeasonScheduleShell(nullptr, 2); }},
        {APP_SEASON_SCHEDULE_4, [&] { return factory->CreateSeasonScheduleShell(nullptr, 3); }},
        {APP_EVENT_EDITOR, [&] { return factory->CreateEventRoundShell(nullptr); }},
        {APP_WAIT_GAME_SETUP, [&] { return factory->CreateWaitForGameSetupShell(); }},
        {APP_MAIN_MENU, [&] { return factory->CreateMainMenuShell(nullptr); }},
        {APP_PLAY_NOW, [&] { return factory->CreatePlayNowShell(nullptr); }},
        {APP_PLAY_NOW_FINISH, [&] { return factory->CreatePlayNowFinishShell(nullptr); }},
    };
    for (const Case& c : cases)
    {
        std::unique_ptr<CShell> made(c.make());
        EXPECT_EQ(factory->HasScreenFor(c.command), made != nullptr) << c.command;
    }
}
} // namespace
