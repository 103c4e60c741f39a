// The touches of each game mode: the recreational golfers' scripts and side bets, practice clicks,
// tool bars and the quick continue, the tournament's commentary events, the season's load and
// give-up, and Play Now's par filter and goal.

#include "ModesFixture.h"

#include "EngineTypes/Course.h"
#include "EngineTypes/PlayNowSettings.h"
#include "EngineTypes/Stats.h"
#include "Engine/CourseManager.h"
#include "Engine/Round/Season.h"
#include "Engine/SeasonCommand.h"
#include "Platform/Win/Files.h"

#include <algorithm>
#include <fstream>

namespace
{
class RecreationalUnderTest : public LevelUnderTest<RecreationalLevelShell>
{
public:
    using LevelUnderTest::LevelUnderTest;
    using RecreationalLevelShell::LoadGolferScripts;
    using RecreationalLevelShell::ShowSideBetsFor;
};

// Season and Play Now levels whose tournament load answers what the test says.
class SeasonUnderTest : public LevelUnderTest<SeasonLevelShell>
{
public:
    using LevelUnderTest::LevelUnderTest;
    using SeasonLevelShell::GiveUp;
    int m_loadResult = 0;
    int m_loads = 0;

protected:
    int LoadTournamentLevel(LoadStatus*, bool) override
    {
        ++m_loads;
        return m_loadResult;
    }
};

class TournamentUnderTest : public LevelUnderTest<TournamentLevelShell>
{
public:
    using LevelUnderTest::LevelUnderTest;
    // Gives the level a commentary as its load does.
    CommentaryShell* AddCommentary()
    {
        m_commentary = new CommentaryShell();
        AddShell(m_commentary);
        return m_commentary;
    }
};

class PlayNowUnderTest : public LevelUnderTest<PlayNowLevelShell>
{
public:
    using LevelUnderTest::LevelUnderTest;

protected:
    int LoadTournamentLevel(LoadStatus*, bool) override { return 0; }
};
} // namespace

// ----- Recreational -----

TEST_F(ModesTest, GolferScriptsFollowTheMaleAndFemaleGolfersOfTheGroup)
{
    struct Case
    {
        int males, females;
        std::vector<std::string> loaded;
    } cases[] = {
        {1, 0, {"cm1"}},
        {0, 1, {"cf1"}},
        {0, 2, {"cf1", "cf2"}},
        {2, 0, {"cm1", "cm2"}},
        {1, 1, {"cm1", "cf1", "cm2", "cf2"}},
    };
    for (const Case& c : cases)
    {
        m_settings->FlushSelectedPlayers();
        for (int i = 0; i < c.males; ++i)
            AddGolfer(("M" + std::to_string(i)).c_str(), 0, true, true);
        for (int i = 0; i < c.females; ++i)
            AddGolfer(("F" + std::to_string(i)).c_str(), 0, true, false);
        CGameCommand game;
        ASSERT_EQ(game.Create(0), 0);
        EngineCalls::Clear();
        RecreationalUnderTest level(&m_session);
        level.LoadGolferScripts(0);
        std::vector<std::string> expected;
        for (const std::string& name : c.loaded)
            expected.push_back("ScriptCommand::LoadFromFile " + name);
        EXPECT_EQ(CallsStartingWith("ScriptCommand::LoadFromFile"), expected) << c.males << " " << c.females;
    }
}

TEST_F(ModesTest, SideBetsShowOnlyTheAmountsWonOrLost)
{
    AddGolfer("Ann", 0);
    AddGolfer("Bea", 0);
    m_settings->SideBets(true);
    m_settings->BetAmount(BET_ACE, 10);
    m_settings->UseAce(true);
    CGameCommand game = StartGame();
    // Ann holes her tee shot; Bea needs two.
    for (int guard = 0; guard < 10 && game.PlayHole(); ++guard)
    {
        const int player = game.GetNextToPlay();
        if (player == 1 && game.GetPlayer(1)->GetStrokesThisHole() == 0)
            m_shots.Rest(150.0f);
        PlayerCommand golfer(0, player);
        golfer.StartTurn();
        golfer.Swing(nullptr);
        golfer.FinishTurn();
    }
    game.FinishHole();
    ASSERT_NE(game.PlayerWinBetAmount(0, BET_ACE), 0);

    RecreationalUnderTest level(&m_session);
    level.ShowSideBetsFor(0);
    // Of 13 bets for each golfer only the ace has an amount other than 0.
    ASSERT_EQ(RemoteMessage::Messages().size(), 2u);
    for (const std::string& text : RemoteMessage::Messages())
        EXPECT_NE(text.find("Ace"), std::string::npos) << text;

    RemoteMessage::ClearMessages();
    m_settings->SideBets(false);
    level.ShowSideBetsFor(0);
    EXPECT_TRUE(RemoteMessage::Messages().empty());
}

// The bets are running totals; after each hole the level tells only what changed on it.
TEST_F(ModesTest, EachHoleTellsOnlyTheBetsThatChangedOnIt)
{
    AddGolfer("Ann", 0);
    AddGolfer("Bea", 0);
    m_settings->SideBets(true);
    m_settings->BetAmount(BET_ACE, 10);
    m_settings->UseAce(true);
    RecreationalUnderTest level(&m_session);
    CGameCommand game = StartGame();
    // A hole where the golfer given needs two strokes and the other holes its tee shot (-1: both
    // hole their tee shots); the level then tells the hole.
    auto playHole = [&](int slow)
    {
        RemoteMessage::ClearMessages();
        for (int guard = 0; guard < 10 && game.PlayHole(); ++guard)
        {
            const int player = game.GetNextToPlay();
            if (player == slow && game.GetPlayer(player)->GetStrokesThisHole() == 0)
                m_shots.Rest(150.0f);
            PlayerCommand golfer(0, player);
            golfer.StartTurn();
            golfer.Swing(nullptr);
            golfer.FinishTurn();
        }
        game.FinishHole();
        level.ShowSideBetsFor(0);
        return RemoteMessage::Messages();
    };
    struct Case
    {
        const char* what;
        int slow;
        std::vector<std::string> told;
    };
    const Case holes[] = {
        {"Ann's ace", 1, {"Ann won $10 on Ace.", "Bea lost $10 on Ace."}},
        {"two aces pay each other: nothing changed", -1, {}},
        {"Bea's ace brings both back to even", 0, {"Ann lost $10 on Ace.", "Bea won $10 on Ace."}},
    };
    for (const Case& c : holes)
    {
        SCOPED_TRACE(c.what);
        if (&c != holes)
            game.StartHole();
        EXPECT_EQ(playHole(c.slow), c.told);
    }
    EXPECT_EQ(game.PlayerWinBetAmount(0, BET_ACE), 0);
}

// ----- Practice -----

namespace
{
struct PracticeScene
{
    CameraDouble camera;
    InterfaceDouble panel;
    GroupDouble group{0};
    ControlDouble* control = nullptr;
};
} // namespace

TEST_F(ModesTest, PracticeClickTakesAnotherShotAndTeesUpExceptOnHoles20And21)
{
    struct Case
    {
        int hole;
        bool atBall;
        bool hit;
        UINT message;
        bool backToTee; // the ball went back to the tee box
        bool teed;      // and was given the tee
    } cases[] = {
        {5, false, true, 513, true, true},    {5, false, true, 515, true, true},
        {20, false, true, 513, true, false},  {21, false, true, 513, true, false},
        {19, false, true, 513, true, true},   {5, true, true, 513, false, false},
        {5, false, false, 513, false, false}, {5, false, true, 516, false, false},
    };
    for (const Case& c : cases)
    {
        m_settings->FlushSelectedPlayers();
        m_kernel.GameManager()->RemoveAllGames();
        m_settings->GameType(PLAYGOLF_PRACTICE);
        m_settings->PracticeHole(c.hole);
        CPlayer* golfer = AddGolfer("Ann", 0);
        StartGame();
        // The last stroke was played from the tee box (not teed up); the ball lies 150 yards on.
        Position tee(0.0f, 0.0f, 0.0f);
        tee.SetAttributes(POSATTR_TEEBOX);
        Position far(0.0f, 0.0f, 150.0f * 36.0f);
        golfer->UpdateBallPosition(tee, 0);
        golfer->UpdateBallPosition(far, 0);
        golfer->UpdateBodyPosition(c.atBall ? far : tee);

        PracticeScene scene;
        scene.camera.m_hitBall = c.hit;
        LevelUnderTest<PracticeLevelShell> level(&m_session);
        level.SetView(&scene.camera, &scene.panel);
        ShellEvent click = ShellEvent::Mouse(c.message, 1, POINT{400, 300});
        level.OnMouse(&click);

        const Position& ball = golfer->GetBallPosition();
        EXPECT_EQ(ball.OnTeeBox(), c.backToTee) << c.hole << " " << c.atBall << " " << c.message;
        EXPECT_EQ(ball.OnTheTee(), c.teed) << c.hole << " " << c.atBall << " " << c.message;
    }
}

TEST_F(ModesTest, PracticeToolBarsAddTheirButtonsOnceAndNoViewButtonsOnHole19)
{
    AddGolfer("Ann", 0);
    CGameCommand game = StartGame();
    struct Case
    {
        int hole;
        bool post;
        int state;
        std::vector<int> buttons;
    } cases[] = {
        {5, false, 1, {28202, 28203, 28246}},
        {5, true, 2, {28209, 28202, 28203, 28246}},
        {19, false, 1, {}},
        {19, true, 2, {28209}},
    };
    for (const Case& c : cases)
    {
        game.SetHoleNumber(c.hole);
        PracticeScene scene;
        LevelUnderTest<PracticeLevelShell> level(&m_session);
        level.SetView(&scene.camera, &scene.panel);
        c.post ? level.ShowPostShotToolBar() : level.ShowPreShotToolBar();
        c.post ? level.ShowPostShotToolBar() : level.ShowPreShotToolBar();
        EXPECT_EQ(scene.panel.m_bar.GetBarState(), c.state);
        EXPECT_EQ(scene.panel.m_bar.m_added[0], c.buttons) << c.hole << " " << c.post;
    }
}

TEST_F(ModesTest, PracticeBallAtRestReturnsToPreShotAfterOneMillisecond)
{
    AddGolfer("Ann", 0);
    StartGame();
    PracticeScene scene;
    scene.control = scene.group.AddControl(0);
    LevelUnderTest<PracticeLevelShell> level(&m_session);
    level.SetView(&scene.camera, &scene.panel);
    level.AddGroup(&scene.group);

    scene.control->SendCommand(PLAYERCMD_BALL_AT_REST);
    level.UpdateInterface();
    EXPECT_EQ(scene.panel.m_sent, std::vector<int>{HUD_BALL_AT_REST});
    EXPECT_EQ(scene.panel.m_bar.GetBarState(), GolfToolBar::STATE_PRACTICE_AFTER_SHOT);
    EXPECT_EQ(level.m_autoContinueDelay, 1u);

    scene.control->SendCommand(0);
    ProcessClock::Advance(1);
    level.UpdateInterface();
    EXPECT_EQ(scene.control->FindCommand(PLAYERCMD_PRESHOT, false), -1);
    ProcessClock::Advance(1);
    level.UpdateInterface();
    level.UpdateInterface();
    EXPECT_EQ(scene.control->GetQueueLength(), 1);
    EXPECT_EQ(scene.control->PeekCommand(), PLAYERCMD_PRESHOT);
    EXPECT_EQ(scene.panel.m_sent, (std::vector<int>{HUD_BALL_AT_REST, HUD_TURN_START}));
    EXPECT_EQ(level.m_autoContinueDelay, 0u);
}

// ----- Tournament -----

TEST_F(ModesTest, TournamentTurnStartIsNotCommentedWhileTheGolferMustDrop)
{
    CPlayer* golfer = AddGolfer("Ann", 0);
    StartGame();
    for (bool mustDrop : {false, true})
    {
        golfer->SetMustDrop(mustDrop);
        PracticeScene scene;
        scene.control = scene.group.AddControl(0);
        TournamentUnderTest level(&m_session);
        level.SetView(&scene.camera, &scene.panel);
        level.AddGroup(&scene.group);
        CommentaryShell* commentary = level.AddCommentary();

        scene.control->SendCommand(PLAYERCMD_START_TURN);
        scene.group.SendCommand(GAME_PLAY_HOLE);
        // The commentary is ticked once (popping the first event), so look at what reached it.
        EngineCalls::Clear();
        m_settings->TournamentAmbience(false);
        level.UpdateCommentary();
        EXPECT_EQ(commentary->GetCommand(), mustDrop ? 0 : COMMENT_TURN_START) << mustDrop;
        EXPECT_EQ(commentary->GetGameId(), 0);
    }
}

TEST_F(ModesTest, TournamentCommentsOnlyOnTheLocalActiveGolfersControlPackets)
{
    AddGolfer("Ann", 0);
    StartGame();
    struct Case
    {
        int player, subCode, control;
        int comment;
        bool gallery;
    } cases[] = {
        {0, 331, PlayerControlShell::CONTROL_HUMAN, COMMENT_SHOT_SETUP, false},
        {0, 28, PlayerControlShell::CONTROL_HUMAN, COMMENT_AIM, true},
        {0, 129, PlayerControlShell::CONTROL_HUMAN, COMMENT_AIM, true},
        {0, 28347, PlayerControlShell::CONTROL_HUMAN, COMMENT_CLUB_CHANGE, false},
        {0, 28347, PlayerControlShell::CONTROL_COMPUTER, 0, false},
        {1, 28347, PlayerControlShell::CONTROL_HUMAN, 0, false},
    };
    for (const Case& c : cases)
    {
        PracticeScene scene;
        scene.group.AddControl(0, c.control);
        TournamentUnderTest level(&m_session);
        level.SetView(&scene.camera, &scene.panel);
        level.AddGroup(&scene.group);
        CommentaryShell* commentary = level.AddCommentary();
        EngineCalls::Clear();
        level.CommentOnControl(0, c.player, c.subCode);
        EXPECT_EQ(commentary->PeekCommand(), c.comment) << c.subCode;
        EXPECT_EQ(EngineCalls::Count("CGameCommand::ClearOutGallery 0"), c.gallery ? 1 : 0) << c.subCode;
    }
}

// ----- Season -----

TEST_F(ModesTest, SeasonLoadStopsWithABoxWhenTheSeasonCannotBeLoaded)
{
    m_settings->TourName("No Such Tour");
    SeasonUnderTest level(&m_session);
    EXPECT_EQ(level.LoadLevel(nullptr, false), 103);
    EXPECT_EQ(level.m_loads, 0);
    ASSERT_EQ(m_messages.m_boxes.size(), 1u);
    EXPECT_EQ(m_messages.m_boxes[0].text, ModesMessages::Text(24419));
    EXPECT_EQ(m_messages.m_boxes[0].caption, ModesMessages::Text(24400));
}

// A season whose file is there but damaged is not "could not be loaded": the box says that its
// file is damaged, and which file.
TEST_F(ModesTest, SeasonLoadNamesADamagedSeasonFile)
{
    const std::string file = std::string(SeasonCommand().InstallDir()) + "/Broken Tour.gsf";
    std::ofstream(file, std::ios::binary) << "not a season";
    m_settings->TourName("Broken Tour");
    SeasonUnderTest level(&m_session);
    EXPECT_EQ(level.LoadLevel(nullptr, false), 103);
    EXPECT_EQ(level.m_loads, 0);
    ASSERT_EQ(m_messages.m_boxes.size(), 1u);
    const std::string& text = m_messages.m_boxes[0].text;
    EXPECT_NE(text.find("damaged"), std::string::npos) << text;
    EXPECT_NE(text.find(file), std::string::npos) << text;
    EXPECT_EQ(m_messages.m_boxes[0].caption, ModesMessages::Text(24400));
}

// The player who gives a season round up leaves it; the computer golfers of his group play every
// hole of it to the last (a group sent straight to its last hole left them short, and the round
// could never be finished), and no hole beyond the last is started.
TEST_F(ModesTest, SeasonGiveUpNeverStartsAHoleBeyondTheLast)
{
    m_settings->FirstHoleNumber(1);
    m_settings->LastHoleNumber(3);
    struct Case
    {
        int playedHoles; // holes finished before the player gives up
        bool partner;    // a computer golfer plays in the player's group
    } cases[] = {{1, false}, {3, false}, {1, true}, {0, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.playedHoles << " played, partner " << c.partner);
        m_settings->FlushSelectedPlayers();
        m_kernel.GameManager()->RemoveAllGames();
        CPlayer* golfer = AddGolfer("Ann", 0);
        CPlayer* partner = c.partner ? AddGolfer("Cy", 0, false) : nullptr;
        CGameCommand game = StartGame();
        for (int h = 0; h < c.playedHoles; ++h)
        {
            if (h > 0)
                game.StartHole();
            game.FinishHole();
        }
        ASSERT_EQ(game.IsEndOfRound(), c.playedHoles == 3);
        SeasonUnderTest level(&m_session);
        level.GiveUp();
        EXPECT_EQ(game.GetHoleNumber(), 3);
        EXPECT_TRUE(game.IsEndOfRound());
        EXPECT_TRUE(golfer->IsQuitter());
        if (partner)
        {
            EXPECT_FALSE(partner->IsQuitter());
            EXPECT_EQ(partner->GetBase()->m_holesPlayed, 3);
        }
    }
}

// A season round played out has its results taken when its last group finishes, and is saved
// when the level closes: the next run of the program finds it played.
TEST_F(ModesTest, ASeasonRoundPlayedOutIsSavedWhenTheLevelCloses)
{
    {
        SeasonCommand season;
        season.RemoveAll();
        season.Create();
        season.Name("Level Tour");
        season.TournamentAdd();
        season.TournamentName("Level Cup");
        for (int n = 0; n < 2; ++n)
            season.TournamentAddRoundReference(season.RoundAdd());
        ASSERT_NE(season.SaveToFile(), 0) << season.GetLastError();
        season.RemoveAll();
    }
    m_settings->GameType(PLAYGOLF_SEASON);
    m_settings->TourName("Level Tour");
    m_settings->LastHoleNumber(3);
    AddGolfer("Ann", 0);
    {
        SeasonUnderTest level(&m_session);
        ASSERT_EQ(level.LoadLevel(nullptr, false), 0);
        EXPECT_TRUE(level.GetSeason().IsRoundInProgress());
        CGameCommand game = StartGame();
        for (int hole = 0; hole < 5 && !game.IsEndOfRound(); ++hole)
        {
            if (hole > 0)
                game.StartHole();
            game.FinishHole(); // every shot of the table holes: one stroke a hole
        }
        ASSERT_TRUE(game.IsEndOfRound());
        level.FinishUnwatchedGroups();
        EXPECT_FALSE(level.GetSeason().IsRoundInProgress());
        level.Deactivate();
    }
    EXPECT_TRUE(m_messages.m_boxes.empty());
    SeasonCommand saved;
    saved.RemoveAll();
    ASSERT_NE(saved.LoadFromFile("Level Tour"), 0);
    EXPECT_EQ(saved.TournamentCurrentRound(), 2);
    ASSERT_EQ(saved.SelectPlayer("Ann"), 0);
    EXPECT_EQ(saved.PlayerResultsStrokes(0), 3);
    EXPECT_EQ(saved.PlayerResultsPosition(), 1);
}

// Leaving a season round under way (Ctrl+Q, the round's Quit or the end of the program, all of
// which close the level) does what the quit question's line says: the player's human golfer
// withdraws and his round counts for nothing; a round of his computer golfer is played out at once
// and counts. A round played out has nothing more to say.
TEST_F(ModesTest, LeavingASeasonRoundDoesWhatTheQuitQuestionSays)
{
    m_settings->GameType(PLAYGOLF_SEASON);
    m_settings->TourName("Leave Tour");
    m_settings->FirstHoleNumber(1);
    m_settings->LastHoleNumber(3);
    m_settings->WatchGroup(0);
    for (bool human : {true, false})
    {
        SCOPED_TRACE(human ? "human golfer" : "computer golfer");
        {
            SeasonCommand season;
            season.RemoveAll();
            season.Create();
            season.Name("Leave Tour");
            season.TournamentAdd();
            season.TournamentName("Leave Cup");
            for (int n = 0; n < 2; ++n)
                season.TournamentAddRoundReference(season.RoundAdd());
            ASSERT_NE(season.SaveToFile(), 0) << season.GetLastError();
            season.RemoveAll();
        }
        m_settings->FlushSelectedPlayers();
        m_kernel.GameManager()->RemoveAllGames();
        CPlayer* golfer = AddGolfer("Ann", 0, human);
        {
            // The real groups of the real load, on the first tee; nobody's view.
            LevelUnderTest<SeasonLevelShell> level(&m_session);
            ASSERT_EQ(level.LoadLevel(nullptr, false), 0);
            EXPECT_EQ(level.GetQuitNote(), human ? 24436 : 24437);
            level.Deactivate();
            EXPECT_EQ(level.GetQuitNote(), 0);
        }
        EXPECT_EQ(golfer->IsQuitter(), human);
        SeasonCommand saved;
        saved.RemoveAll();
        ASSERT_NE(saved.LoadFromFile("Leave Tour"), 0);
        ASSERT_EQ(saved.SelectPlayer("Ann"), 0);
        EXPECT_EQ(saved.PlayerResultsStrokes(0), human ? 0 : 3);
        EXPECT_EQ(saved.PlayerResultsPosition() > 0, !human);
        saved.RemoveAll();
    }
    EXPECT_TRUE(m_messages.m_boxes.empty());
}

// A golfer the tournament no longer admits (here one who joins after its first round, as a golfer
// out by the cut is kept out) stops the round with the who's-playing screen's refusal, before any
// group is made; the golfers it admits play the next round.
TEST_F(ModesTest, ASeasonRoundIsNotPlayedWithAGolferTheTournamentNoLongerAdmits)
{
    {
        SeasonCommand season;
        season.RemoveAll();
        season.Create();
        season.Name("Cut Tour");
        season.TournamentAdd();
        season.TournamentName("Cut Cup");
        for (int n = 0; n < 2; ++n)
            season.TournamentAddRoundReference(season.RoundAdd());
        ASSERT_NE(season.SaveToFile(), 0) << season.GetLastError();
        season.RemoveAll();
    }
    m_settings->GameType(PLAYGOLF_SEASON);
    m_settings->TourName("Cut Tour");
    m_settings->LastHoleNumber(1);
    AddGolfer("Ann", 0);
    {
        SeasonUnderTest level(&m_session);
        ASSERT_EQ(level.LoadLevel(nullptr, false), 0);
        CGameCommand game = StartGame();
        game.FinishHole();
        ASSERT_TRUE(game.IsEndOfRound());
        level.FinishUnwatchedGroups();
        level.Deactivate();
    }
    m_kernel.GameManager()->RemoveAllGames();
    AddGolfer("Zed", 0);
    {
        SeasonUnderTest level(&m_session);
        EXPECT_EQ(level.LoadLevel(nullptr, false), 103);
        EXPECT_EQ(level.m_loads, 0);
        ASSERT_EQ(m_messages.m_boxes.size(), 1u);
        EXPECT_EQ(m_messages.m_boxes[0].text, ModesMessages::Text(29259));
    }
    delete m_settings->GetSelectedPlayers().GetAt(1);
    m_settings->GetSelectedPlayers().RemoveAt(1);
    {
        SeasonUnderTest level(&m_session);
        EXPECT_EQ(level.LoadLevel(nullptr, false), 0);
        EXPECT_EQ(level.m_loads, 1);
        EXPECT_EQ(level.GetSeason().TournamentCurrentRound(), 2);
    }
}

// A season tournament whose last round ends tied for first among three golfers goes on to its
// play-off (the scorecard keeps the golfers tied and asks for the level again): the level plays it
// without beginning a round of the season, and the play-off's places decide the standings, the
// purse and the one tournament won; before it, nobody is credited with the win.
TEST_F(ModesTest, ASeasonTournamentTiedForFirstIsDecidedByItsPlayoff)
{
    const struct
    {
        const char* what;
        std::vector<std::vector<int>> holes; // play-off strokes of Ann (the player), Bob, Cal
        int positions[3];
    } cases[] = {
        {"Cal out on the first hole, Ann on the second", {{1, 1, 2}, {2, 1, 0}}, {2, 1, 3}},
        {"Ann and Cal out together on the first hole", {{2, 1, 2}}, {2, 1, 2}},
    };
    constexpr int kPurse = 900000;
    const char* const names[] = {"Ann", "Bob", "Cal"};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The tournament's last round, with its sudden death (as game setup leaves the settings).
        SetUpTieTour(kPurse);
        std::vector<CPlayer*> golfers;
        for (int i = 0; i < 3; ++i)
            golfers.push_back(AddGolfer(names[i], 0, i == 0));
        std::vector<int> won0;
        for (CPlayer* golfer : golfers)
            won0.push_back(golfer->GetStats().TournamentsWon());
        {
            SeasonUnderTest level(&m_session);
            ASSERT_EQ(level.LoadLevel(nullptr, false), 0);
            EXPECT_FALSE(level.IsPlayoff());
            CGameCommand game = StartGame();
            for (int hole = 1; hole < 3; ++hole)
            {
                game.FinishHole(); // every shot holed: one stroke a hole each, all tied
                game.StartHole();
            }
            game.FinishHole();
            ASSERT_TRUE(game.IsEndOfRound());
            level.FinishUnwatchedGroups();
            level.Deactivate();
        }
        for (size_t i = 0; i < golfers.size(); ++i)
            EXPECT_EQ(golfers[i]->GetStats().TournamentsWon(), won0[i]) << "a win before the play-off";

        StartPlayoff(golfers);
        {
            SeasonUnderTest level(&m_session);
            ASSERT_EQ(level.LoadLevel(nullptr, false), 0);
            EXPECT_TRUE(m_messages.m_boxes.empty());
            EXPECT_TRUE(level.IsPlayoff());
            EXPECT_EQ(level.m_loads, 1);
            EXPECT_FALSE(level.GetSeason().IsRoundInProgress());
            CGameCommand game = StartGame();
            game.Game()->SetSwingChooser([](CPlayer&, const Round::HoleSetup&, SWINGINFO_MSG&) { return true; });
            for (size_t h = 0; h < c.holes.size(); ++h)
            {
                if (h > 0)
                    game.StartHole();
                LayOutPlayoffHole(game, golfers, c.holes[h]);
                game.FinishHole();
            }
            ASSERT_TRUE(game.IsEndOfRound());
            level.FinishUnwatchedGroups();
            level.Deactivate();
        }
        EXPECT_TRUE(m_messages.m_boxes.empty());
        for (size_t i = 0; i < golfers.size(); ++i)
            EXPECT_EQ(golfers[i]->GetStats().TournamentsWon(), won0[i] + (c.positions[i] == 1 ? 1 : 0))
                << names[i];

        SeasonCommand saved;
        saved.RemoveAll();
        ASSERT_NE(saved.LoadFromFile("Tie Tour"), 0);
        saved.SelectTournament(0);
        EXPECT_TRUE(saved.IsTournamentCompleted());
        EXPECT_FALSE(saved.IsPlayoffPending());
        int money[3] = {};
        int64_t paid = 0;
        for (int i = 0; i < 3; ++i)
        {
            ASSERT_GE(saved.SelectPlayer(names[i]), 0);
            EXPECT_EQ(saved.PlayerResultsPosition(), c.positions[i]) << names[i];
            int shared = 0;
            for (int p : c.positions)
                shared += p == c.positions[i] ? 1 : 0;
            EXPECT_EQ(saved.PlayerResultsTie(), shared > 1 ? 1 : 0) << names[i];
            EXPECT_EQ(saved.PlayerResultsStrokes(0), 3) << "the play-off is no round of the tournament";
            money[i] = saved.PlayerResultsMoney();
            paid += money[i];
        }
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                if (c.positions[i] < c.positions[j])
                    EXPECT_GT(money[i], money[j]) << names[i] << " before " << names[j];
                else if (c.positions[i] == c.positions[j])
                    EXPECT_EQ(money[i], money[j]);
        EXPECT_LE(paid, kPurse);
        EXPECT_GT(paid, kPurse - 3);
        saved.SelectTournament(1);
        EXPECT_FALSE(saved.IsTournamentCompleted());
        EXPECT_EQ(saved.TournamentCurrentRound(), 1);
        for (const char* name : names)
        {
            saved.SelectPlayer(name);
            EXPECT_EQ(saved.PlayerResultsPosition(), 0) << name << " has a result in the next tournament";
        }
        saved.RemoveAll();
        m_settings->InSuddenDeath(false);
    }
}

// A tournament tied for first is played off only from the card's Done. When the program ends at
// that card instead, or during the play-off, the play-off is decided when the season's next round
// is loaded, and kept at once: one winner with the first place's money and the tournament won in
// his career, a golfer the play-off had already put out behind the others; then the next
// tournament's round begins.
TEST_F(ModesTest, ASeasonPlayoffNeverPlayedToItsEndIsDecidedBeforeTheSeasonGoesOn)
{
    const struct
    {
        const char* what;
        std::vector<int> firstPlayoffHole; // strokes of Ann, Bob, Cal; none: the play-off never began
    } cases[] = {
        {"the program ended at the card that starts the play-off", {}},
        {"the program ended after the play-off's first hole put Cal out", {1, 1, 2}},
    };
    constexpr int kPurse = 600000;
    const char* const names[] = {"Ann", "Bob", "Cal"};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        SetUpTieTour(kPurse);
        std::vector<CPlayer*> golfers;
        std::vector<int> won0;
        for (int i = 0; i < 3; ++i)
        {
            golfers.push_back(AddGolfer(names[i], 0, i == 0));
            won0.push_back(golfers.back()->GetStats().TournamentsWon());
        }
        {
            SeasonUnderTest level(&m_session);
            ASSERT_EQ(level.LoadLevel(nullptr, false), 0);
            CGameCommand game = StartGame();
            for (int hole = 1; hole < 3; ++hole)
            {
                game.FinishHole(); // every shot holed: all tied
                game.StartHole();
            }
            game.FinishHole();
            level.FinishUnwatchedGroups();
            level.Deactivate();
        }
        if (!c.firstPlayoffHole.empty())
        {
            // The card's Done starts the play-off; the program ends on its second hole.
            StartPlayoff(golfers);
            SeasonUnderTest level(&m_session);
            ASSERT_EQ(level.LoadLevel(nullptr, false), 0);
            ASSERT_TRUE(level.IsPlayoff());
            CGameCommand game = StartGame();
            game.Game()->SetSwingChooser([](CPlayer&, const Round::HoleSetup&, SWINGINFO_MSG&)
                                         { return true; });
            LayOutPlayoffHole(game, golfers, c.firstPlayoffHole);
            game.FinishHole();
            ASSERT_FALSE(game.IsEndOfRound());
            game.StartHole();
            level.Deactivate();
        }

        // The next start: the season's next round, from the game setup (no sudden death).
        m_kernel.GameManager()->RemoveAllGames();
        m_settings->InSuddenDeath(false);
        for (CPlayer* golfer : golfers)
        {
            golfer->ResetStrokes();
            golfer->SetRunningHoleNumber(1);
        }
        SeasonUnderTest level(&m_session);
        ASSERT_EQ(level.LoadLevel(nullptr, false), 0);
        EXPECT_TRUE(m_messages.m_boxes.empty());
        EXPECT_FALSE(level.IsPlayoff());
        EXPECT_EQ(level.GetSeason().GetTournamentId(), 1) << "the season goes on to the next tournament";
        EXPECT_TRUE(level.GetSeason().IsRoundInProgress());

        // The season's file, as the load left it.
        std::string bytes, error;
        ASSERT_TRUE(Files::ReadSmallFile(std::string(SeasonCommand().InstallDir()) + "/Tie Tour.gsf",
                                         Round::SeasonFile::kMaxFileBytes, bytes, error))
            << error;
        Round::SeasonData saved;
        ASSERT_TRUE(Round::SeasonFile::Parse(bytes, saved, error)) << error;
        const Round::SeasonTournament& cup = saved.tournaments.at(0);
        EXPECT_FALSE(saved.IsPlayoffPending(cup));
        const std::vector<Round::Standing> standings = saved.Standings(cup);
        ASSERT_EQ(standings.size(), 3u);
        const int64_t firstMoney = Round::SeasonData::PlaceMoney(kPurse, 3).at(0);
        int winners = 0;
        for (const Round::Standing& s : standings)
        {
            const std::string name = cup.golfers[static_cast<size_t>(s.golfer)].name;
            const size_t at = static_cast<size_t>(std::find(names, names + 3, name) - names);
            ASSERT_LT(at, 3u) << name;
            const bool winner = s.position == 1;
            winners += winner ? 1 : 0;
            EXPECT_EQ(s.money == firstMoney, winner) << name;
            EXPECT_EQ(golfers[at]->GetStats().TournamentsWon(), won0[at] + (winner ? 1 : 0)) << name;
            if (!c.firstPlayoffHole.empty() && name == "Cal")
                EXPECT_EQ(s.position, 3) << "put out of the play-off before it was left";
            else if (!winner)
                EXPECT_EQ(s.position, 2) << name;
        }
        EXPECT_EQ(winners, 1);
        EXPECT_FALSE(standings[0].tie);

        CGameCommand game = StartGame();
        for (int hole = 0; hole < 3 && !game.IsEndOfRound(); ++hole)
        {
            if (hole > 0)
                game.StartHole();
            game.FinishHole();
        }
        level.FinishUnwatchedGroups();
        level.Deactivate();
    }
    m_settings->InSuddenDeath(false);
}

// A play-off left to computer golfers alone watches no group: the level's real load answers that
// nobody watches, and the session's finishing of the unwatched groups plays it out, hole by hole,
// until one golfer is left; its places are the season's.
TEST_F(ModesTest, ASeasonPlayoffOfComputerGolfersIsPlayedOutUnwatched)
{
    {
        SeasonCommand season;
        season.RemoveAll();
        season.Create();
        season.Name("Bot Tour");
        season.TournamentAdd();
        season.TournamentName("Bot Cup");
        season.TournamentPrizesPurse(300000);
        season.TournamentAddRoundReference(season.RoundAdd());
        ASSERT_NE(season.SaveToFile(), 0) << season.GetLastError();
        season.RemoveAll();
    }
    m_settings->GameType(PLAYGOLF_SEASON);
    m_settings->TourName("Bot Tour");
    m_settings->FirstHoleNumber(1);
    m_settings->LastHoleNumber(3);
    m_settings->SuddenDeath(true);
    m_settings->InSuddenDeath(false);
    m_settings->WatchGroup(0);
    for (const char* name : {"Ann", "Bob", "Cal"})
        AddGolfer(name, 0, false);
    {
        SeasonUnderTest level(&m_session);
        ASSERT_EQ(level.LoadLevel(nullptr, false), 0);
        CGameCommand game = StartGame();
        for (int hole = 1; hole < 3; ++hole)
        {
            game.FinishHole(); // every shot holed: all tied
            game.StartHole();
        }
        game.FinishHole();
        level.FinishUnwatchedGroups();
        level.Deactivate();
    }
    // The scorecard's play-off start with no human golfer left: no group is watched.
    m_kernel.GameManager()->RemoveAllGames();
    m_settings->InSuddenDeath(true);
    m_settings->WatchGroup(-1);
    {
        LevelUnderTest<SeasonLevelShell> level(&m_session);
        ASSERT_EQ(level.LoadLevel(nullptr, false), LEVEL_WATCH_NONE);
        EXPECT_TRUE(level.IsPlayoff());
        // The play-off's first hole: Ann holes in one, Bob in two, Cal in three, in whatever order
        // they play; every later shot is holed.
        CGameCommand(0).Game()->SetSwingChooser(
            [this](CPlayer& golfer, const Round::HoleSetup&, SWINGINFO_MSG&)
            {
                const std::string name = golfer.GetName();
                const int strokes = name == "Ann" ? 1 : name == "Bob" ? 2 : 3;
                m_shots.m_table.clear();
                if (CGameCommand(0).GetHoleNumber() == 1 && golfer.GetStrokesThisHole() + 1 < strokes)
                    m_shots.Rest(10.0f);
                return true;
            });
        level.FinishUnwatchedGroups();
        EXPECT_TRUE(CGameCommand(0).IsEndOfRound());
        EXPECT_EQ(CGameCommand(0).GetHoleNumber(), 1) << "the play-off ends with its winner";
        level.Deactivate();
    }
    EXPECT_TRUE(m_messages.m_boxes.empty());
    SeasonCommand saved;
    saved.RemoveAll();
    ASSERT_NE(saved.LoadFromFile("Bot Tour"), 0);
    saved.SelectTournament(0);
    // Beaten on the same hole, Bob and Cal share second place, whatever they scored on it.
    const struct
    {
        const char* name;
        int position;
        int tie;
    } places[] = {{"Ann", 1, 0}, {"Bob", 2, 1}, {"Cal", 2, 1}};
    for (const auto& place : places)
    {
        ASSERT_GE(saved.SelectPlayer(place.name), 0);
        EXPECT_EQ(saved.PlayerResultsPosition(), place.position) << place.name;
        EXPECT_EQ(saved.PlayerResultsTie(), place.tie) << place.name;
    }
    saved.RemoveAll();
    m_settings->InSuddenDeath(false);
}

// ----- Play Now -----

namespace
{
// The first hole of the default course after a hole whose par is not the given one.
int HoleWithParAfter(int from, int par, int last)
{
    CCourse* course = CCourseManager::Instance().GetCourse();
    for (int h = from; h <= last; ++h)
        if (course->GetHole(h)->GetPar() == par)
            return h;
    return 0;
}
} // namespace

TEST_F(ModesTest, PlayNowSkipsToTheWantedParWithinTheRoundAndEndsItWhenNoneIsLeft)
{
    CCourseManager::Instance().FindAllCourses();
    ASSERT_NE(CCourseManager::Instance().CreateCourse(CCourseManager::DefaultCourseGuid(), *m_settings),
              nullptr);
    CCourse* course = CCourseManager::Instance().GetCourse();
    CPlayNowGameSettings* scenario = m_kernel.GameManager()->PlayNowSettings();
    m_settings->GameType(PLAYGOLF_PLAYNOW);
    m_settings->FirstHoleNumber(1);
    // The round ends on the first hole after the opening one that has the other par, so that its
    // par is found on the course beyond the round only.
    const int parOfHole2 = course->GetHole(2)->GetPar();
    int wanted = 0;
    for (int par = 3; par <= 5 && wanted == 0; ++par)
        if (par != parOfHole2 && HoleWithParAfter(3, par, 18) != 0)
            wanted = par;
    ASSERT_NE(wanted, 0);
    const int beyond = HoleWithParAfter(3, wanted, 18);
    m_settings->LastHoleNumber(beyond - 1);
    scenario->SkipAllExceptType(wanted - 2);
    scenario->m_goalType = 1;
    scenario->m_goalLowerThanScore = 1000;
    scenario->BeatScenario(false);

    AddGolfer("Ann", 0);
    StartGame();
    PracticeScene scene;
    PlayNowUnderTest level(&m_session);
    level.SetView(&scene.camera, &scene.panel);
    level.AddGroup(&scene.group);
    EXPECT_EQ(level.GetWantedPar(), wanted);

    // Every hole left in the round has another par: the round ends and the goal is judged.
    scene.group.PostCommand(GAME_START_HOLE);
    scene.group.PostCommand(GAME_PLAY_HOLE);
    level.SkipToWantedPar(&scene.group);
    EXPECT_EQ(scene.group.PeekCommand(), GAME_END_OF_ROUND);
    EXPECT_EQ(scene.group.GetQueueLength(), 1);
    EXPECT_TRUE(level.IsJudged());
    EXPECT_TRUE(scenario->BeatScenario());
    EXPECT_EQ(scene.group.GetGame().GetHoleNumber(), 1);

    // With the round running on, the group goes to the hole of the wanted par.
    m_settings->LastHoleNumber(18);
    scene.group.ClearCommands();
    scene.group.PostCommand(GAME_START_HOLE);
    PlayNowUnderTest second(&m_session);
    second.SetView(&scene.camera, &scene.panel);
    second.SkipToWantedPar(&scene.group);
    EXPECT_EQ(scene.group.PeekCommand(), GAME_START_HOLE);
    EXPECT_EQ(scene.group.GetGame().GetHoleNumber(), beyond - 1);
    EXPECT_FALSE(second.IsJudged());
    CCourseManager::Instance().CleanUp();
}

// The ladder's short game is played on the par 3s only: its level skips to them.
TEST_F(ModesTest, TheShortGameOfTheLadderSkipsToTheParThrees)
{
    CPlayNowGameSettings* scenario = m_kernel.GameManager()->PlayNowSettings();
    for (int n : {2, 1})
    {
        ASSERT_TRUE(scenario->LoadDefaultScenario(n));
        PlayNowUnderTest level(&m_session);
        EXPECT_EQ(level.GetWantedPar(), n == 2 ? 3 : 0) << scenario->ScenarioName();
    }
}

TEST_F(ModesTest, PlayNowGoalIsJudgedOnceOnTheLocalGolfer)
{
    CPlayNowGameSettings* scenario = m_kernel.GameManager()->PlayNowSettings();
    scenario->SkipAllExceptType(0);
    scenario->m_goalType = 1;
    scenario->m_goalLowerThanScore = 70;
    scenario->m_sidePointsPossible = 25;
    CPlayer* computer = AddGolfer("Cid", 0, false);
    CPlayer* local = AddGolfer("Ann", 0, true);
    StartGame();
    // The computer golfer comes first in the game and misses the goal; the player makes it.
    computer->AddToTotalScore(90);
    local->AddToTotalScore(68);
    const int level0 = local->GetStats().CurrentPlayNowLevel();

    PracticeScene scene;
    PlayNowUnderTest level(&m_session);
    level.SetView(&scene.camera, &scene.panel);
    level.AddGroup(&scene.group);
    scene.group.PostCommand(GAME_END_OF_ROUND);
    for (int i = 0; i < 3; ++i)
        level.Tick();
    EXPECT_TRUE(scenario->BeatScenario());
    EXPECT_EQ(local->GetStats().CurrentPlayNowLevel(), level0 + 1);
    EXPECT_EQ(local->GetStats().Winnings(), 25);
    EXPECT_EQ(computer->GetStats().Winnings(), 0);
}

TEST_F(ModesTest, PlayNowMatchIsWonByTheWinnerGolferNotByAName)
{
    m_settings->TypeOfPlay(TYPEOFPLAY_MATCH);
    m_settings->LastHoleNumber(1);
    CPlayNowGameSettings* scenario = m_kernel.GameManager()->PlayNowSettings();
    scenario->SkipAllExceptType(0);
    scenario->m_goalType = 0;
    // Two golfers of the same name: the computer one wins the only hole.
    AddGolfer("Sam", 0, false);
    AddGolfer("Sam", 0, true);
    CGameCommand game = StartGame();
    m_shots.m_table.clear();
    for (int guard = 0; guard < 10 && game.PlayHole(); ++guard)
    {
        const int player = game.GetNextToPlay();
        if (player == 1 && game.GetPlayer(1)->GetStrokesThisHole() == 0)
            m_shots.Rest(100.0f);
        PlayerCommand golfer(0, player);
        golfer.StartTurn();
        golfer.Swing(nullptr);
        golfer.FinishTurn();
    }
    game.FinishHole();
    ASSERT_EQ(game.GetMatchWinner(), game.GetPlayer(0));
    // By name the player would have won too.
    ASSERT_STREQ(game.GetMatchWinnerName(), game.GetPlayer(1)->GetAlias());

    PracticeScene scene;
    PlayNowUnderTest level(&m_session);
    level.SetView(&scene.camera, &scene.panel);
    EXPECT_FALSE(level.IsWon());
}

// A Play Now round against a tour group that ends in a play-off of four: the golfers put out of it
// are beaten whatever their totals (they played fewer holes), and the player put out has lost.
TEST_F(ModesTest, PlayNowPlayoffIsWonByTheGolferLeftInIt)
{
    const struct
    {
        const char* what;
        std::vector<std::vector<int>> holes; // Ann (the player), Bob, Cal, Dan
        bool won;
    } cases[] = {
        {"the player wins on 18; two put out on 16 have fewer strokes",
         {{3, 4, 4, 3}, {4, 0, 0, 4}, {3, 0, 0, 4}},
         true},
        {"the player is put out on 16 with the fewest strokes", {{4, 3, 3, 4}, {0, 3, 4, 0}}, false},
    };
    CPlayNowGameSettings* scenario = m_kernel.GameManager()->PlayNowSettings();
    scenario->SkipAllExceptType(0);
    scenario->m_goalType = 0;
    scenario->m_opponentType = PLAYNOW_TOURGROUP;
    m_settings->FirstHoleNumber(16);
    m_settings->LastHoleNumber(18);
    m_settings->InSuddenDeath(true);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        m_kernel.GameManager()->RemoveAllGames();
        m_settings->FlushSelectedPlayers();
        AddGolfer("Ann", 0, true);
        for (const char* name : {"Bob", "Cal", "Dan"})
            AddGolfer(name, 0, false);
        CGameCommand game = StartGame();
        game.Game()->SetSwingChooser([](CPlayer&, const Round::HoleSetup&, SWINGINFO_MSG&) { return true; });
        for (size_t h = 0; h < c.holes.size(); ++h)
        {
            if (h > 0)
                game.StartHole();
            // Each golfer still in plays its strokes in the game's order, the last one holed.
            m_shots.m_table.clear();
            for (int i = 0; i < 4; ++i)
            {
                if (game.IsOutOfPlayoff(game.GetPlayer(i)))
                    continue;
                for (int s = 1; s < c.holes[h][static_cast<size_t>(i)]; ++s)
                    m_shots.Rest(10.0f);
                Round::ShotOutcome holed;
                holed.holed = true;
                holed.rest = game.Game()->Hole().pin;
                m_shots.m_table.push_back(holed);
            }
            game.FinishHole();
        }
        ASSERT_TRUE(game.IsEndOfRound());
        PracticeScene scene;
        PlayNowUnderTest level(&m_session);
        level.SetView(&scene.camera, &scene.panel);
        EXPECT_EQ(level.IsWon(), c.won);
    }
    m_settings->InSuddenDeath(false);
}

// A Play Now round that ends tied for the lead goes on to a play-off (the scorecard keeps the
// golfers tied and asks for the level again): the goal is judged once for the game, by the
// play-off when it is a win and the player is in it, else by the round; the player's level and
// winnings move once.
TEST_F(ModesTest, PlayNowGoalIsJudgedOnceOverARoundAndItsPlayoff)
{
    const struct
    {
        const char* what;
        int goalType;
        int round[3];   // strokes on the round's one hole: Ann (the player), Bob, Cal
        int playoff[3]; // strokes on the play-off's hole; 0 for a golfer not in it
        bool won;
    } cases[] = {
        {"the player wins the play-off", 0, {1, 1, 2}, {1, 2, 0}, true},
        {"the player loses the play-off", 0, {1, 1, 2}, {2, 1, 0}, false},
        {"a goal of a score is the round's", 1, {1, 1, 2}, {2, 1, 0}, true},
        {"a play-off without the player", 1, {2, 1, 1}, {0, 1, 2}, true},
    };
    CPlayNowGameSettings* scenario = m_kernel.GameManager()->PlayNowSettings();
    scenario->SkipAllExceptType(0);
    scenario->m_opponentType = PLAYNOW_TOURGROUP;
    scenario->m_goalLowerThanScore = 3;
    scenario->m_sidePointsPossible = 25;
    m_settings->FirstHoleNumber(1);
    m_settings->LastHoleNumber(1);
    m_settings->SuddenDeath(true);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        scenario->m_goalType = c.goalType;
        scenario->BeatScenario(!c.won);
        m_kernel.GameManager()->RemoveAllGames();
        m_settings->FlushSelectedPlayers();
        m_settings->InSuddenDeath(false);
        CPlayer* ann = AddGolfer("Ann", 0, true);
        AddGolfer("Bob", 0, false);
        AddGolfer("Cal", 0, false);
        const int level0 = ann->GetStats().CurrentPlayNowLevel();
        const int winnings0 = ann->GetStats().Winnings();
        auto playHole = [&](const int (&strokes)[3])
        {
            CGameCommand game = StartGame();
            game.Game()->SetSwingChooser([](CPlayer&, const Round::HoleSetup&, SWINGINFO_MSG&)
                                         { return true; });
            // Each golfer plays its strokes in the game's order, the last one holed.
            m_shots.m_table.clear();
            for (int i = 0; i < game.GetNumPlayers(); ++i)
            {
                const std::string name = game.GetPlayer(i)->GetName();
                const int n = strokes[name == "Ann" ? 0 : name == "Bob" ? 1 : 2];
                for (int k = 1; k < n; ++k)
                    m_shots.Rest(10.0f);
                Round::ShotOutcome holed;
                holed.holed = true;
                holed.rest = game.Game()->Hole().pin;
                m_shots.m_table.push_back(holed);
            }
            game.FinishHole();
            EXPECT_TRUE(game.IsEndOfRound());
        };
        auto endLevel = [&]
        {
            PracticeScene scene;
            PlayNowUnderTest level(&m_session);
            level.SetView(&scene.camera, &scene.panel);
            level.AddGroup(&scene.group);
            scene.group.PostCommand(GAME_END_OF_ROUND);
            level.Tick();
        };
        playHole(c.round);
        endLevel();
        // The scorecard's play-off start: the tied golfers play on, the others leave the game.
        m_kernel.GameManager()->RemoveAllGames();
        m_settings->InSuddenDeath(true);
        // The player's statistics as they stand when the golfer leaves the game.
        int level = 0, winnings = 0;
        PlayerReferenceArray& selected = m_settings->GetSelectedPlayers();
        for (int i = selected.GetSize() - 1; i >= 0; --i)
        {
            CPlayer* golfer = selected.GetAt(i)->GetPlayer();
            const std::string name = golfer->GetName();
            if (c.playoff[name == "Ann" ? 0 : name == "Bob" ? 1 : 2] == 0)
            {
                if (golfer == ann)
                {
                    level = ann->GetStats().CurrentPlayNowLevel();
                    winnings = ann->GetStats().Winnings();
                    ann = nullptr;
                }
                delete selected.GetAt(i);
                selected.RemoveAt(i);
            }
        }
        playHole(c.playoff);
        endLevel();
        if (ann)
        {
            level = ann->GetStats().CurrentPlayNowLevel();
            winnings = ann->GetStats().Winnings();
        }
        EXPECT_EQ(scenario->BeatScenario(), c.won);
        EXPECT_EQ(level, level0 + (c.won ? 1 : 0));
        EXPECT_EQ(winnings, winnings0 + (c.won ? 25 : 0));
    }
    m_settings->InSuddenDeath(false);
}

// Enabled at merge: the level's GetWatchedGroup answers the panel's game only once the level shell
// has its real behaviour; the minimal one answers -1.
TEST_F(ModesTest, SideBetsAreShownForTheWatchedGroup)
{
    AddGolfer("Ann", 0);
    AddGolfer("Bea", 0);
    m_settings->SideBets(true);
    m_settings->BetAmount(BET_ACE, 10);
    m_settings->UseAce(true);
    CGameCommand game = StartGame();
    for (int guard = 0; guard < 10 && game.PlayHole(); ++guard)
    {
        const int player = game.GetNextToPlay();
        if (player == 1 && game.GetPlayer(1)->GetStrokesThisHole() == 0)
            m_shots.Rest(150.0f);
        PlayerCommand golfer(0, player);
        golfer.StartTurn();
        golfer.Swing(nullptr);
        golfer.FinishTurn();
    }
    game.FinishHole();
    PracticeScene scene;
    RecreationalUnderTest level(&m_session);
    level.SetView(&scene.camera, &scene.panel);
    level.ShowSideBets();
    EXPECT_EQ(RemoteMessage::Messages().size(), 2u);
}

// The partners scenario is a best-ball game of two sides: the player and a partner against two
// computer golfers. The goal is judged on the side's result, which the partner's score can win and
// the other side's best score can lose.
TEST_F(ModesTest, PlayNowPartnersGoalIsTheSidesResult)
{
    const struct
    {
        int ann, partner, opponent1, opponent2;
        bool won;
    } rounds[] = {
        {5, 6, 4, 7, false}, // the other side's best beats both
        {5, 6, 5, 7, false}, // level with the other side is no win
        {6, 3, 5, 4, true},  // the partner's 3 wins the hole for the side
        {4, 7, 5, 6, true},
    };
    m_settings->TypeOfPlay(TYPEOFPLAY_TEAM);
    m_settings->LastHoleNumber(1);
    CPlayNowGameSettings* scenario = m_kernel.GameManager()->PlayNowSettings();
    ASSERT_TRUE(scenario->LoadDefaultScenario(7));
    ASSERT_STREQ(scenario->ScenarioName(), "Partners");
    scenario->SkipAllExceptType(0);
    for (const auto& round : rounds)
    {
        SCOPED_TRACE(testing::Message() << round.ann << " " << round.partner << " against " << round.opponent1
                                        << " " << round.opponent2);
        m_kernel.GameManager()->RemoveAllGames();
        m_settings->FlushSelectedPlayers();
        CPlayer* ann = AddGolfer("Ann", 0, true);
        AddGolfer("Cid", 0, false);
        AddGolfer("Dan", 0, false);
        AddGolfer("Eve", 0, false);
        CGameCommand game = StartGame();
        ASSERT_NE(ann->GetTeam(), nullptr) << "no sides were made";
        const int strokes[] = {round.ann, round.partner, round.opponent1, round.opponent2};
        for (int player = 0; player < 4; ++player)
        {
            // Each golfer's ball rests short of the hole until its last stroke holes it.
            m_shots.m_table.clear();
            for (int s = 1; s < strokes[player]; ++s)
                m_shots.Rest(10.0f * s);
            PlayerCommand golfer(0, player);
            for (int s = 0; s < strokes[player]; ++s)
            {
                golfer.StartTurn();
                ASSERT_TRUE(golfer.Swing(nullptr));
                golfer.FinishTurn();
            }
            ASSERT_TRUE(golfer.IsBallInCup());
        }
        ASSERT_FALSE(game.PlayHole());
        game.FinishHole();

        scenario->BeatScenario(!round.won);
        PracticeScene scene;
        PlayNowUnderTest level(&m_session);
        level.SetView(&scene.camera, &scene.panel);
        level.AddGroup(&scene.group);
        scene.group.PostCommand(GAME_END_OF_ROUND);
        level.Tick();
        EXPECT_TRUE(level.IsJudged());
        EXPECT_EQ(scenario->BeatScenario(), round.won);
    }
}
