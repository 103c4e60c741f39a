#pragma once
// The level of each game mode: recreational, practice, tournament (with the television
// commentary), season and Play Now.

#include "Game/Round/GameLevelShell.h"
#include "Engine/SeasonCommand.h"

#include <array>
#include <map>

class CommentaryShell;
class CGameSettings;
class CPlayer;
class CPlayNowGameSettings;
class GolfToolBar;

class RecreationalLevelShell : public GameLevelShell
{
public:
    // Side bets run over the bet types 0 to 12 (texts 24450 to 24462 name them).
    static constexpr int kBetTypes = 13;
    static constexpr int kBetText = 24450;

    explicit RecreationalLevelShell(SessionShell* session);

    bool Tick() override;
    int LoadLevel(LoadStatus* load, bool resume) override;
    // Tells what each golfer of the watched group won or lost on each side bet on the hole just
    // finished.
    virtual void ShowSideBets();

protected:
    // Loads the golfers' remarks for a group: scripts chosen by how many male and female golfers
    // it has.
    void LoadGolferScripts(int gameId);
    void ShowSideBetsFor(int gameId);

private:
    // What each golfer's bets stood at when last told (a resumed round starts from where it was
    // saved), so that a hole tells only what changed on it.
    std::map<const CPlayer*, std::array<int, kBetTypes>> m_toldBets;
    void RememberSideBets(int gameId);
};

class PracticeLevelShell : public GameLevelShell
{
public:
    // Practice holes that never give the ball the tee.
    static constexpr int kNoTeeHoleA = 20;
    static constexpr int kNoTeeHoleB = 21;
    // The practice hole without the view buttons.
    static constexpr int kPuttingHole = 19;

    explicit PracticeLevelShell(SessionShell* session);

    bool OnMouse(ShellEvent* event) override;
    int LoadLevel(LoadStatus* load, bool resume) override;
    bool OnSwingPacket(PacketCore* packet) override;
    void UpdateInterface() override;
    void UpdateTurnToolBar(PlayerControlShell* control) override;
    void ShowPreShotToolBar() override;
    void ShowPostShotToolBar() override;
    void ResetToolBar() override;

protected:
    GolfToolBar* ToolBar();
    // Clears the bar into a state (unless it is in it already) with the practice buttons.
    void ShowPracticeToolBar(int state, bool replay);
};

class TournamentLevelShell : public GameLevelShell
{
public:
    explicit TournamentLevelShell(SessionShell* session);
    CommentaryShell* GetCommentary() const { return m_commentary; }

    bool Tick() override;
    int LoadLevel(LoadStatus* load, bool resume) override;
    int FinishUnwatchedGroups() override;
    bool OnControlPacket(PacketCore* packet) override;
    bool OnSwingPacket(PacketCore* packet) override;
    bool UpdateCameras() override;
    bool LoadScripts() override;
    // Posts the round's events into the commentary and ticks it once.
    virtual void UpdateCommentary();
    // What the commentators say on a control packet (game, player, sub-code) of the local active
    // golfer: shot set-up, aim and club changes.
    void CommentOnControl(int game, int player, int subCode);

protected:
    // The game and player of the interface panel's golfer (-1, -1 without a panel).
    bool GetActive(int& game, int& player);
    void PostComment(int command);

    CommentaryShell* m_commentary = nullptr;
};

class SeasonLevelShell : public TournamentLevelShell
{
public:
    explicit SeasonLevelShell(SessionShell* session);

    int Deactivate() override;
    int LoadLevel(LoadStatus* load, bool resume) override;
    int FinishUnwatchedGroups() override;
    // Leaving a round under way gives it up for the golfers of this machine's player, who withdraw;
    // with computer golfers only, it is played out and counts.
    int GetQuitNote() override;

    SeasonCommand& GetSeason() { return m_season; }
    bool IsPlayoff() const { return m_playoff; }

protected:
    // The base level's load under the season (the tournament load); a seam for tests.
    virtual int LoadTournamentLevel(LoadStatus* load, bool resume);
    // Every local human of the selected golfers leaves the round at its last hole.
    void GiveUp();

    SeasonCommand m_season;
    // A round of the season was begun by this level: its results are saved when the level closes.
    bool m_roundBegun = false;
    // This level plays the play-off of a tournament whose last round ended tied for first: no round
    // of the season is begun; the play-off's places are saved when the level closes.
    bool m_playoff = false;
};

class PlayNowLevelShell : public TournamentLevelShell
{
public:
    explicit PlayNowLevelShell(SessionShell* session);

    bool Tick() override;
    int LoadLevel(LoadStatus* load, bool resume) override;

    // A group about to start a hole moves on to the next hole of the wanted par, or ends its round.
    void SkipToWantedPar(GameShell* group);
    // Decides once whether the player beat the scenario, and records it.
    void JudgeGoal();
    // The goal is not judged at this level's end: the play-off a tie for the lead goes on to
    // decides it, or it was judged at the end of the round the play-off follows.
    bool IsDecidedLater();
    bool IsWon();
    int GetWantedPar() const { return m_wantedPar; }
    bool IsJudged() const { return m_judged; }

protected:
    // The base level's load under the scenario (the tournament load); a seam for tests.
    virtual int LoadTournamentLevel(LoadStatus* load, bool resume);
    GameShell* ActiveGroup();
    CPlayer* LocalGolfer();

    CPlayNowGameSettings* m_scenario = nullptr;
    int m_wantedPar = 0;
    bool m_judged = false;
};
