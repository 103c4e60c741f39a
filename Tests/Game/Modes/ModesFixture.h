#pragma once
// Levels of the game modes with their surroundings stood in for: a session double, a camera and an
// interface panel double (with a recording tool bar), group and control doubles, the engine's real
// games and a table of shots.

#include "EngineTypes/GameSettings.h"
#include "EngineTypes/Player.h"
#include "Game/App/SessionShell.h"
#include "Game/Round/CommentaryShell.h"
#include "Game/Round/GameShell.h"
#include "Game/Round/LevelModes.h"
#include "Game/Round/PlayerControlShell.h"
#include "Game/Round/RoundView.h"
#include "Game/Framework/ToolBar.h"
#include "Engine/EngineCalls.h"
#include "Engine/GolfKernel.h"
#include "Engine/Round/RoundGame.h"
#include "Engine/SystemCommand.h"
#include "Platform/Utils/Random.h"
#include "Platform/Win/Clock.h"
#include "Platform/DXWrap/Display.h"
#include "Platform/Utils/InstallDir.h"
#include "Support/TempUserFolder.h"

#include <gtest/gtest.h>
#include "Engine/Interfaces.h"
#include "Platform/Language/Language.h"

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

// Every box the engine is asked to show, answered with IDOK.
class ModesMessages : public CMessageManager
{
public:
    struct Box
    {
        std::string text;
        std::string caption;
        UINT type;
    };
    int Show(const char* text, const char* caption, UINT type) override
    {
        m_boxes.push_back(Box{text ? text : "", caption ? caption : "", type});
        return IDOK;
    }
    int Show(const char* text, int captionId, UINT type) override
    {
        return Show(text, Text(captionId).c_str(), type);
    }
    int Show(int textId, const char* caption, UINT type) override
    {
        return Show(Text(textId).c_str(), caption, type);
    }
    int Show(int textId, int captionId, UINT type) override
    {
        return Show(Text(textId).c_str(), Text(captionId).c_str(), type);
    }
    int ShowRemote(const char* text, int captionId, UINT type) override
    {
        return Show(text, captionId, type);
    }
    static std::string Text(int id)
    {
        CString text;
        GetString(id, text);
        return text.GetString();
    }
    std::vector<Box> m_boxes;
};

class ModesSession : public SessionShell
{
public:
    Kind GetSessionKind() override { return KIND_LOCAL; }
    void PostStartEvent(CAppShell*, bool) override {}
    void OnAppEvent129(CAppShell*) override {}
    void OnEndLevel() override {}
    int GetWatchedGroup() override { return 0; }
    int NotifyQuit() override { return 102; }
    bool IsGameFinished() override { return false; }
    bool HasLevel() override { return true; }
    bool Tick() override { return true; }
};

class CameraDouble : public CameraShell
{
public:
    CameraDouble() : CameraShell(RECT{0, 0, 800, 600}) {}
    void SelectGamePlayer(int, int) override {}
    bool CanInteract() override { return m_interact; }
    bool HitTestGolfer(POINT*) override { return m_hitGolfer; }
    bool HitTestBall(POINT*) override { return m_hitBall; }
    bool Tick() override { return true; }
    bool m_interact = true;
    bool m_hitGolfer = false;
    bool m_hitBall = true;
};

// Keeps the ids added per column instead of making buttons.
class ToolBarDouble : public GolfToolBar
{
public:
    ToolBarDouble() : GolfToolBar(nullptr, nullptr) {}
    bool AddButton(int id, int column, int = -1) override
    {
        m_added[column].push_back(id);
        return true;
    }
    std::vector<int> m_added[ColumnCount];
};

class InterfaceDouble : public InterfaceControlShell
{
public:
    InterfaceDouble() : InterfaceControlShell(RECT{0, 0, 800, 600}) {}
    int GetGameID() override { return m_game; }
    int GetActivePlayer() override { return m_player; }
    void SelectGame(int game) override { m_game = game; }
    void SetActivePlayer(int player) override { m_player = player; }
    void SetFocusPlayer(int) override {}
    void SetShotClock(int, int) override {}
    void StopShotClock() override {}
    GolfToolBar* GetToolBar() override { return &m_bar; }
    bool SendCommand(int id) override
    {
        m_sent.push_back(id);
        return true;
    }
    bool Tick() override { return true; }
    int m_game = 0;
    int m_player = 0;
    std::vector<int> m_sent;
    ToolBarDouble m_bar;
};

class ControlDouble : public PlayerControlShell
{
public:
    ControlDouble(int game, int player, int type = CONTROL_HUMAN)
        : PlayerControlShell(game, player), m_type(type)
    {
    }
    int GetControlType() override { return m_type; }
    bool Tick() override { return true; }
    int m_type;
};

class GroupDouble : public GameShell
{
public:
    explicit GroupDouble(int game) : GameShell(game)
    {
        m_gameId = game;
        m_game.Select(game);
    }
    ~GroupDouble() override
    {
        for (PlayerControlShell* control : m_controls)
            delete control;
        m_controls.clear();
    }
    ControlDouble* AddControl(int player, int type = PlayerControlShell::CONTROL_HUMAN)
    {
        auto* control = new ControlDouble(m_gameId, player, type);
        m_controls.push_back(control);
        return control;
    }
    bool Tick() override { return true; }
};

// A level of a mode with its view and groups filled in by the test; it hands them back before the
// level itself goes, so that the level never deletes what the test made.
template <class Level> class LevelUnderTest : public Level
{
public:
    explicit LevelUnderTest(SessionShell* session) : Level(session) {}
    ~LevelUnderTest() override
    {
        this->m_cameras.clear();
        this->m_groups.clear();
        this->m_interface = nullptr;
    }
    void SetView(CameraShell* camera, InterfaceControlShell* panel)
    {
        this->m_cameras.clear();
        if (camera)
            this->m_cameras.push_back(camera);
        this->m_interface = panel;
    }
    void AddGroup(GameShell* group) { this->m_groups.push_back(group); }
    using Level::m_autoContinueDelay;
};

// Shots from a table; once it is empty every shot is holed.
class ModesShots : public Round::IShotSource
{
public:
    bool Play(const Round::ShotRequest& request, Round::ShotOutcome& outcome) override
    {
        if (m_table.empty())
        {
            outcome.holed = true;
            outcome.rest = request.cup;
            return true;
        }
        outcome = m_table.front();
        m_table.pop_front();
        return true;
    }
    void Rest(float zYards)
    {
        Round::ShotOutcome o;
        o.rest = APosition(0.0f, 0.0f, zYards * 36.0f);
        m_table.push_back(o);
    }
    std::deque<Round::ShotOutcome> m_table;
};

// The manual clock, a temporary user folder, the source tree's data installed, fresh settings and a
// booted kernel on a display of its own. (The program fixtures are not used: they bring the top
// shell's header, whose message ids the round's headers declare too.)
class ModesTest : public ::testing::Test
{
protected:
    ModesTest()
    {
        ProcessClock::UseManual(true);
        EngineCalls::Clear();
        CSystemCommand::ResetLiveSettings();
        Language::Reset();
        SetInstallDirCandidates({PARVELLA_SOURCE_DATA});
        SetInstallDir();
        m_previousDisplay = GetDisplay();
        SetDisplay(&m_display);
        m_kernel.BootStrap(&m_display, &m_messages);
        m_kernel.GameManager()->SetShotSource(&m_shots);
        m_settings = CSystemCommand().GetGameSettings();
        m_settings->FlushSelectedPlayers();
        m_settings->GameType(PLAYGOLF_STANDARD);
        m_settings->TypeOfPlay(TYPEOFPLAY_STROKE);
        m_settings->FirstHoleNumber(1);
        m_settings->LastHoleNumber(18);
        SeedRandom(20260101);
        EngineCalls::Clear();
        RemoteMessage::ClearMessages();
        CommentaryShell::ResetBusyCount();
    }
    ~ModesTest() override
    {
        m_kernel.GameManager()->RemoveAllGames();
        m_settings->FlushSelectedPlayers();
        RemoteMessage::ClearMessages();
        SetDisplay(m_previousDisplay);
        ProcessClock::UseManual(false);
    }

    CPlayer* AddGolfer(const char* name, int pairing, bool human = true, bool male = true)
    {
        auto* ref = new PlayerReference();
        ref->CreatePlayer(human ? PLAYERKIND_HUMAN : PLAYERKIND_AI);
        CPlayer* player = ref->GetPlayer();
        player->SetName(name);
        player->Pairing(pairing);
        player->GetPlayerTraits()->m_male = male ? 1 : 0;
        m_settings->GetSelectedPlayers().Add(ref);
        return player;
    }

    // Makes and starts the game of group 0 on its first hole.
    CGameCommand StartGame(int group = 0)
    {
        CGameCommand game;
        EXPECT_EQ(game.Create(group), group);
        EXPECT_TRUE(game.StartGame(nullptr));
        game.StartHole();
        return game;
    }

    // A season of two tournaments of one round each ("Tie Cup" with the purse, then "Next Cup"),
    // saved under "Tie Tour", with no game left and the settings of its round on holes 1-3 as the
    // game setup leaves them (sudden death on, no play-off running).
    void SetUpTieTour(int purse)
    {
        {
            SeasonCommand season;
            season.RemoveAll();
            season.Create();
            season.Name("Tie Tour");
            season.TournamentAdd();
            season.TournamentName("Tie Cup");
            season.TournamentPrizesPurse(purse);
            season.TournamentAddRoundReference(season.RoundAdd());
            // The season goes on after it: a play-off is no round of the next tournament.
            season.TournamentAdd();
            season.TournamentName("Next Cup");
            season.TournamentAddRoundReference(season.RoundAdd());
            ASSERT_NE(season.SaveToFile(), 0) << season.GetLastError();
            season.RemoveAll();
        }
        m_settings->GameType(PLAYGOLF_SEASON);
        m_settings->TourName("Tie Tour");
        m_settings->FirstHoleNumber(1);
        m_settings->LastHoleNumber(3);
        m_settings->WatchGroup(0);
        m_kernel.GameManager()->RemoveAllGames();
        m_settings->FlushSelectedPlayers();
        m_settings->SuddenDeath(true);
        m_settings->InSuddenDeath(false);
    }

    // The scorecard's play-off start: the tied golfers play on from the first hole.
    void StartPlayoff(const std::vector<CPlayer*>& golfers)
    {
        m_kernel.GameManager()->RemoveAllGames();
        m_settings->InSuddenDeath(true);
        for (CPlayer* golfer : golfers)
        {
            golfer->ResetStrokes();
            golfer->SetRunningHoleNumber(1);
        }
    }

    // Lays out one play-off hole: each golfer still in plays its strokes (strokes[i] for
    // golfers[i]) in the game's order, the last one holed.
    void LayOutPlayoffHole(CGameCommand& game, const std::vector<CPlayer*>& golfers, const std::vector<int>& strokes)
    {
        m_shots.m_table.clear();
        for (int i = 0; i < game.GetNumPlayers(); ++i)
        {
            CPlayer* player = game.GetPlayer(i);
            if (game.IsOutOfPlayoff(player))
                continue;
            const size_t at = static_cast<size_t>(std::find(golfers.begin(), golfers.end(), player) - golfers.begin());
            ASSERT_LT(at, golfers.size());
            for (int s = 1; s < strokes.at(at); ++s)
                m_shots.Rest(10.0f);
            Round::ShotOutcome holed;
            holed.holed = true;
            holed.rest = game.Game()->Hole().pin;
            m_shots.m_table.push_back(holed);
        }
    }

    static std::vector<std::string> CallsStartingWith(const std::string& prefix)
    {
        std::vector<std::string> found;
        for (const std::string& call : EngineCalls::All())
            if (call.compare(0, prefix.size(), prefix) == 0)
                found.push_back(call);
        return found;
    }

    TempUserFolder m_userFolder;
    CDisplay m_display;
    CDisplay* m_previousDisplay = nullptr;
    ModesMessages m_messages;
    CGolfKernel m_kernel;
    ModesShots m_shots;
    CGameSettings* m_settings = nullptr;
    ModesSession m_session;
};
