#pragma once
// One group's game: its golfers, the hole in play, who plays next and the scores. The engine's game
// and player commands answer from here. Holes run StartHole -> (turns) -> FinishHole; a hole is over
// when every golfer has holed out, picked up or left the game.

#include "Engine/AI/ComputerGolfer.h"
#include "Engine/Golf/GolfPhysics.h"
#include "Engine/Round/Rules.h"
#include "Engine/Round/Scoring.h"
#include "Engine/Round/Shot.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CGameSettings;
class CPlayer;
class CCourse;
class CTeam;

namespace CourseData
{
class HoleTerrain;
}

namespace Round
{
// What the round knows of the hole in play.
struct HoleSetup
{
    int number = 0;
    int par = 4;
    int strokeIndex = 1;
    APosition tee;
    APosition pin;
    std::shared_ptr<const CourseData::ITerrain> terrain; // null without a course
    // Which way the line of play points on the course (degrees clockwise from the course's north).
    float heading = 0.0f;
};

// Chooses a swing for a golfer whose turn is played without anyone at the controls (a computer
// golfer, or a group nobody watches). Without one set, the engine's computer golfers choose.
using SwingChooser = std::function<bool(CPlayer& golfer, const HoleSetup& hole, SWINGINFO_MSG& swing)>;

class RoundGame
{
public:
    // The golfers are the settings' (not owned); their order is the player index.
    RoundGame(int gameId, CGameSettings& settings, std::vector<CPlayer*> players, CCourse* course);
    ~RoundGame();

    int GameId() const { return m_gameId; }
    CGameSettings& Settings() { return m_settings; }
    const RoundHoles& Holes() const { return m_holes; }
    int NumPlayers() const { return static_cast<int>(m_players.size()); }
    CPlayer* Player(int index) const;
    int PlayerIndex(const CPlayer* player) const;

    void SetShotSource(IShotSource* source) { m_shots = source; }
    void SetSwingChooser(SwingChooser chooser) { m_chooser = std::move(chooser); }
    // Chooses the golfer's swing (the chooser set, else the golfer's computer player, who plans the
    // shot and misses it by its ability) and plays it.
    bool PlayChosenSwing(int player);

    // The game: start clears every golfer's round; end removes the settings' backup.
    bool Start();
    // Starts the game of a saved game: the golfers keep what the file gave them (balls, strokes,
    // scores) and the game takes the state SaveState wrote. A state that does not fit the game (or
    // none) starts it afresh.
    bool Resume(const std::string& state);
    // The game's own state as a saved game keeps it; false when it cannot be written.
    // withFlight: a replay keeps the flight of the last stroke played (by whichever golfer).
    bool SaveState(std::string& out, bool withFlight = false) const;
    // The golfer whose stroke the loaded replay holds (-1 when none).
    int ReplayPlayer() const { return m_replayPlayer; }
    // Plays the golfer's recorded stroke again on the process clock: the ball flies its path once
    // more. A golfer without one replays the loaded replay's stroke. False when there is nothing
    // to replay.
    bool ReplayShot(int player);
    // Takes a state SaveState wrote; a damaged one, or one of another number of golfers, is refused
    // and changes nothing.
    bool RestoreState(const std::string& state);
    // Whether the bytes are a whole, well-formed state (the saved-game reader's check).
    static bool CheckState(const std::string& state);
    // Whether a well-formed state fits the round its saved game describes: the hole in play is
    // one of the round's holes (or none yet), and the cards of the group's golfers (in the order
    // the game takes them) are numbered one way, by the holes' numbers or, as older games kept
    // them, by the holes played, never both, and hold nothing past the hole in play. A play-off
    // plays the round's holes again over their cards, which are then not checked (playoff).
    static bool StateFitsRound(const std::string& state, const RoundHoles& holes, int firstHoleNumber,
                               bool playoff, const std::vector<const CPlayer*>& golfers);
    // Ends the game. Its backup goes with it, unless keepBackup: a game cut short by the program's
    // end leaves its backup for the next start, as a program killed during it would. A round 1 to 3
    // of an event that has ended leaves it too: the event goes on, and the backup on disk is its
    // card's or its next round's.
    void End(bool keepBackup = false);
    bool IsEnded() const { return m_ended; }
    void Cancel() { m_cancelled = true; }
    bool IsCanceled() const { return m_cancelled; }
    void Suspend(bool on) { m_suspended = on; }
    bool IsSuspended() const { return m_suspended; }

    // The wind (m/s in the hole's frame: x to the right of the line of play, z along it). The
    // round's wind is chosen in the course's frame from the settings' wind strength when the game
    // starts and blows over the whole course, varying a little at each hole; each hole feels it by
    // the way it points, so a round plays into, across and down the wind. All under the game's seed.
    // UpdateWind answers whether it changed since it was last asked.
    bool UpdateWind();
    void GetWind(float& x, float& z) const
    {
        x = m_windX;
        z = m_windZ;
    }
    void SetWind(float x, float z);
    // The greens' speed and firmness and the fairways' firmness of the settings' conditions, as
    // every shot of the round feels them.
    Golf::Conditions Conditions() const;
    // The game's one random source (seeded from the game's id and the settings' game GUID).
    Golf::GolfRandom& Random() { return m_random; }

    // Shoot-out (one golfer out per hole: the highest score; a tie is settled by a chip-off, each
    // tied golfer chipping once from short of the green, the farthest from the hole going out).
    bool IsShootout() const;
    bool IsChipOffRequired() const;
    void SetupChipOff();
    bool IsChipOffActive() const { return m_chipOff; }
    // Whether the golfer is in the chip-off under way and has not chipped yet.
    bool ChipToPlay(int player) const;
    bool IsEliminated(int player) const;
    // The golfer put out on the last finished hole, and the last one left (-1 while undecided).
    int EliminatedPlayer() const { return m_eliminated; }
    int ShootoutWinner() const;
    // A shoot-out golfer's total: the hole it went out on, or one of these.
    static constexpr int kShootoutStillIn = 99;
    static constexpr int kShootoutWinner = 100;

    // Skills: each hole is one contest: closest to the pin with the first stroke, the longest
    // first stroke, or the fewest strokes. SetOneSkillType plays every hole as one contest.
    static constexpr int kSkillTypes = 3;
    int SkillType() const;
    void SetOneSkillType(int type) { m_oneSkill = type; }
    // The winner of the last finished hole's contest (-1 when nobody won it).
    int SkillWinner() const { return m_skillWinner; }

    // Side bets: what a golfer has won (or, below 0, lost) on a bet type so far.
    int BetWinnings(int player, int betType) const;
    // The sum of a golfer's side bets so far (0 when side bets are off).
    int SideBetTotal(int player) const;
    // The golfer whose side has the honour (the first golfer of the tee order still playing).
    int HonourPlayer() const;

    // Holes.
    int HoleNumber() const { return m_hole; }
    // How many holes the game has finished since it started.
    int HolesFinished() const
    {
        return m_holeFinished ? m_holesStarted : (m_holesStarted > 0 ? m_holesStarted - 1 : 0);
    }
    void SetHoleNumber(int hole) { m_hole = hole; }
    const HoleSetup& Hole() const { return m_setup; }
    // Puts another hole in play in place of the course's (a hole of one's own for practice, and tests).
    void SetHole(const HoleSetup& setup) { m_setup = setup; }
    // The number a hole of the round has on the golfers' cards (their running hole number): its
    // own number in a round of its own, whichever hole the round began on (16-18 from hole 16,
    // 10-18 on the back nine), 19-36 in the second round of a four-round event and so on. A
    // practice game's hole is the settings' first.
    int RunningHoleNumber(int hole) const;
    // Starts the hole after HoleNumber() (the first when it lies before the round's holes).
    void StartHole();
    // Resumes the hole of a saved game: the golfers keep their balls and strokes.
    void ResumeHole();
    // True while some golfer still has to finish the hole. Hole-outs the golfers asked for outside
    // their turns (CPlayer::RequestHoleOut) are taken up first.
    bool PlayHole();
    // Plays out whoever has not finished (by the swing chooser, bounded by the pick-up rule), then
    // writes the hole's scores and statistics and works out the next tee's order.
    void FinishHole();
    bool HoleFinished() const { return m_holeFinished; }
    // A hole has been started and is not finished yet: its strokes are being played.
    bool HoleInPlay() const { return m_hole >= m_holes.first && !m_holeFinished; }
    bool IsLastHole() const { return m_holes.IsLast(m_hole); }
    bool IsEndOfRound() const;
    // A play-off (sudden death): each hole puts out the golfers (or sides) who scored worse than
    // its best, and the play-off is decided once one is left. Whether the game is a play-off,
    // whether the golfer is still in (not put out, nor gone from the game), and whether the hole
    // just finished has decided the play-off.
    bool IsPlayoff() const;
    bool StillIn(int player) const;
    bool PlayoffDecided() const;

    // Turns.
    // Who plays next: the golfer whose turn is under way; else by the order of play, farthest from
    // the hole first or, with the settings' ready play, the ready order (Rules.h). A team game
    // keeps its sides' order and skills and practice games the farthest-first order whatever the
    // settings hold: their setup pages do not offer ready play.
    int NextToPlay() const;
    bool PlaysReady() const;
    // The golfer who struck the last stroke of the hole in play (-1 before the first).
    int LastToPlay() const { return m_lastToPlay; }
    // The golfer the order of play gives the next turn to, once the turn under way (if any) is
    // over; what a saved game keeps as the turn to take up.
    int OrderOfPlay() const;
    // Whether the golfer has the honour: the turn is the golfer's by the order of play.
    bool HasHonours(int player) const;
    // Where the golfer stands while others play: beside its ball, clear of it (a place of its own
    // for each golfer of the group).
    Position WaitingPlace(int player) const;
    const std::vector<int>& TeeOrder() const { return m_teeOrder; }
    void ClearNextToPlay() { m_turnPlayer = -1; }
    // The golfer's turn starts: the settings' backup is written, so a game broken off here resumes.
    // The heading a human golfer's caddie lines the golfer up on for a club of a carry.
    float AimFor(int player, int carryYards) const;
    bool StartTurn(int player);
    // Plays the golfer's swing record. False (nothing counted) when it is not the golfer's hole to
    // play or the shot cannot be played. The record of another machine's computer golfer is that
    // machine's swing: the random source draws the miss this machine did not, so it stands where it
    // would had the golfer been played here.
    bool Swing(int player);
    // Whether a swing of the golfer would be played now (Swing refuses it otherwise).
    bool CanSwing(int player) const;
    // Plays a swing record: with the strength it carries (a swing the computer planned), or the
    // golfer's own.
    bool Swing(int player, const SWINGINFO_MSG& swing);
    // Ends the turn. The backup stays until the round is over (End): a game broken off between
    // turns must still resume.
    void FinishTurn(int player);
    bool TakeGimme(int player);
    bool PickUp(int player);
    // Takes the last stroke back: the ball returns to where it was played from. False without a
    // stroke to take back or a mulligan left (the settings' allowance; 255 is unlimited).
    bool TakeMulligan(int player);
    // Whether TakeMulligan would take a stroke back now (it changes nothing).
    bool CanTakeMulligan(int player) const;
    // Drops: the ball is lifted, the golfer steps back from where it was lifted (away from the
    // hole), drops at its feet and the drop is finished; a cancelled drop puts the ball back.
    bool LiftBall(int player);
    bool MoveBack(int player, float inches);
    bool DropBall(int player);
    bool FinishDrop(int player);
    bool CancelDrop(int player);
    bool IsBallLifted(int player) const;
    // Whether the rules let a lifted ball be dropped at a place (the drop's one rule, asked of a
    // place another machine chose as well): where MoveBack can put the golfer, on the line from
    // the hole back through where the ball was lifted, never nearer the hole.
    bool AllowsDropAt(int player, const APosition& place) const;
    // Team play from one ball: the side's golfers play on from the chosen golfer's ball.
    void SelectShot(int player);
    bool IsShotSelected() const { return m_shotSelected; }
    // Team play. The sides are made when the game starts: runs of the settings' team size in the
    // order of the game's golfers, the last side shorter when the golfers do not fill it. A golfer's
    // side (CPlayer::GetTeam) is the game's while the game lasts.
    bool IsTeamFormat() const;
    // The formats in which a side plays on from one ball chosen after every shot of the side.
    bool PlaysFromChosenBall() const;
    // The side whose golfers have all played its shot and that has still to choose the ball it
    // plays on from (null when no side waits for a choice).
    CTeam* SideAwaitingChoice() const;
    // The side whose shot is being played or chosen; else the side of the golfer with the honour.
    CTeam* SideInPlay() const;
    // A ball in the water, out of bounds or otherwise not playable where it lies.
    bool IsUnplayable(int player) const;
    void SetGone(int player);
    bool IsDone(int player) const;
    // Whether the golfer has started a turn on this hole that it has not finished.
    bool InUnfinishedTurn(int player) const;
    bool IsHoled(int player) const;
    bool IsPickedUp(int player) const;
    bool IsTurnFinished(int player) const;
    int PenaltiesThisHole(int player) const;
    // Where the golfer's last stroke on the hole was played from.
    const Position& StrokeFrom(int player) const;
    // The golfer's distance from the pin (inches).
    float DistanceFromHole(int player) const;
    // Yards the golfer's last stroke went.
    float DistanceHit(int player) const;
    // The path of the golfer's last stroke on this hole and when it was struck (process clock,
    // milliseconds), for the view of the hole; an empty path before the first stroke.
    struct Flight
    {
        std::vector<FlightPoint> path;
        DWORD struckAt = 0;
        // The stroke ended in the water or out of bounds where its path ends (the ball is played
        // on from elsewhere).
        bool inWater = false;
        bool outOfBounds = false;
        // A golfer without a meter (a computer golfer) swings at a time it plans: its figure takes
        // the club back and brings it down to the ball by then. Cleared by its stroke and by the
        // start of its next turn.
        bool swingPlanned = false;
        DWORD swingDueAt = 0;
        // The views have turned from this stroke to the address of the golfer who plays next: its
        // trail is no longer drawn. Cleared by the golfer's next stroke.
        bool trailEnded = false;
        // The commentators have been told once that this stroke's ball passed the top of its
        // flight. Cleared by the golfer's next stroke.
        bool topTold = false;
        // The crowd cheers or applauds the stroke as its ball comes to rest.
        bool cheered = false;
    };
    // The views turn to the address of the golfer who plays next (its swing view): the trails of
    // the strokes struck so far end.
    void EndTrails();
    // The golfer will strike its ball at a time (process clock, milliseconds).
    void PlanSwing(int player, DWORD dueAt);
    const Flight& LastFlight(int player) const;
    // Whether the ball of the golfer's last stroke is still on its way along that path on the
    // process clock. The stroke is settled when it is played; the golfer, the cameras and the next
    // turn wait for the ball to come to rest where it is shown.
    bool IsBallInFlight(int player) const;
    // Where that ball is along its path now, while it is in flight (false once it has come to rest).
    bool BallInFlightAt(int player, APosition& at) const;
    // Where the ball of a stroke struck into the air (its path climbs a yard or more; not a putt
    // or a ball run along the ground) is now, until it comes to rest, and whether it has passed the
    // top of its path.
    bool BallInAirAt(int player, APosition& at, bool& pastTop) const;
    // True once per stroke: the first time it is asked after the ball passed the top of its path.
    bool TakeFlightTop(int player);

    // ----- Player controls -----
    // The engine's computer golfer at the controls of a golfer: chooses the golfer's swing into its
    // swing record (which carries the strength it was planned by); false when the golfer has no
    // swing to play: its hole is over, it should pick up, or its ball lies within the gimme
    // distance on the green. A golfer nobody watches has the shot settled at once.
    bool FindSwing(int player);
    // The engine's swing finder (CPlayer::FindSwing): the golfer's game found through the kernel.
    static bool FindSwingOf(CPlayer& golfer);

    // Cards and results.
    const Card& GetCard(int player) const;
    // The round of a four-round event the game plays (1 to 4; 1 for a round of its own), and
    // whether it plays one.
    int EventRound() const;
    bool IsEvent() const;
    // A golfer's card over the event's 72 holes: the rounds before this one from the golfer's
    // running holes, then this round's own card.
    Card EventCard(int player) const;
    // The match of an event, one match over its 72 holes.
    MatchStanding EventMatch() const;
    bool UseHandicap() const;
    MatchStanding Match() const;
    SkinsResult Skins() const;
    int StablefordPoints(int player) const;
    std::vector<int> Standings() const;

private:
    struct Golfer
    {
        bool holed = false;
        bool pickedUp = false;
        bool turnStarted = false;
        bool turnFinished = false;
        // The turn under way has played its stroke: the turn is over for the order of play, though
        // its control has still to finish it.
        bool struck = false;
        int penalties = 0;
        float lastYards = 0.0f;
        Card card;
        bool lifted = false;
        Position liftedFrom;   // where the ball was when it was lifted for a drop
        Position strokeFrom;   // where the last stroke was played from
        int strokesBefore = 0; // strokes, putts and penalties before the last stroke
        int puttsBefore = 0;
        int penaltiesBefore = 0;
        bool eliminated = false;
        bool chipPending = false;
        float chipDistance = 0.0f;
        float firstToPin = -1.0f; // inches from the pin after the first stroke (-1 none)
        float firstYards = 0.0f;
        // The side bets' record of the hole in play (strokes, par and stroke index are written
        // when the hole is finished), and as it was before the last stroke, for a mulligan.
        CardHole bets;
        CardHole betsBefore;
        // Bingo Bango Bongo: who held the bingo, the bango and the bongo of the hole in play
        // before the golfer's last stroke, for a mulligan.
        int pointsBefore[3] = {-1, -1, -1};
        Flight flight;
        // Team play from one ball: the golfer has played its stroke of the side's shot.
        bool sideShotPlayed = false;
        // A later round of a four-round event: the golfer's total of the rounds before it, which
        // the formats that score a round in their own terms (points, a match, skins) add theirs to.
        int carried = 0;
        // The set-up of a human golfer's turn that was under way when the game was saved: the
        // club in hand (its place in the bag) and the swing record's aim, spin and loft. The turn
        // started again on restoring takes it up instead of the caddie's choice.
        struct TurnSetup
        {
            bool kept = false;
            uint32_t club = 0;
            float aim = 0.0f, spin = 0.0f, loft = 0.0f;
        };
        TurnSetup resumedTurn;
    };

    struct SavedState;
    static bool ReadState(const std::string& data, SavedState& state);
    HoleSetup LoadHole(int number) const;
    // The par and stroke index of the course's hole.
    void HoleRating(int number, int& par, int& strokeIndex) const;
    std::vector<Card> Cards() const;
    // Each golfer's result of the round alone, in the golfer's record of the event's rounds.
    void RecordRoundResults();
    void PlaceOnTee(int player);
    void ApplyOutcome(int player, const ShotOutcome& outcome, bool fromGreen);
    void TakeUpRequests();
    bool EveryoneDone() const;
    void JudgeShootoutHole();
    // A play-off hole's scores (those of golfers out of it aside) put out the golfers beaten on it.
    void JudgePlayoffHole(const std::vector<int>& scores);
    // Whether the golfers still in belong to one side (or none is left).
    bool OneSideLeft() const;
    void JudgeChipOff();
    // A skins game's money after a finished hole, and its record at the round's end.
    void SettleSkins();
    // A side-bet round's money after a finished hole, and its record at the round's end.
    void SettleSideBets(bool roundEnds);
    // At the round's end: a match's, or a featured-golfer challenge's, result in the records.
    void RecordHeadToHead();
    // The total of a point format or a match after a finished hole (scores: the hole's strokes
    // added to each total), and the bingo, bango and bongo of the hole in play.
    void SettleFormat(const std::vector<int>& scores);
    // Whether a golfer's total in this game is its strokes (the formats of points, money, matches
    // and standings make their totals of their own).
    bool TotalCountsStrokes() const;
    void NoteBingoBangoBongo(int player, bool holed);
    void SettleShootout();
    void JudgeSkills();
    void HoleOut(int player);
    APosition DropFromWater(const APosition& entry) const;
    int HoleScore(int player) const;
    // Team play (TeamPlay.cpp).
    void FormSides();
    bool SideNextToPlay(int& player) const;
    void AfterSideStroke(int player);
    void HoleOutSide(int player);
    int SideHoleScore(int player, int own) const;
    bool ValidPlayer(int player) const { return player >= 0 && player < NumPlayers(); }
    // A saved game's golfers as a game restored on its hole keeps them (Resume).
    void RenumberRestoredCards();
    // Each golfer's score to par worked out from its card.
    void ScoreToParFromCards();

    int m_gameId;
    CGameSettings& m_settings;
    // The round of an event the game plays (0: a round of its own), as the settings had it when
    // the game was made.
    int m_eventRound = 0;
    std::vector<CPlayer*> m_players;
    std::vector<Golfer> m_golfers;
    CCourse* m_course;
    RoundHoles m_holes;
    HoleSetup m_setup;
    std::vector<int> m_teeOrder;
    IShotSource* m_shots = nullptr;
    // Bingo Bango Bongo: who was first on the green, nearest once all were on, first in the hole
    // (-1 while nobody, kNobody when nobody takes it).
    static constexpr int kNobody = -2;
    int m_bingo = -1;
    int m_bango = -1;
    int m_bongo = -1;
    SwingChooser m_chooser;
    // The computer players who choose swings, one per golfer, made when first needed (each measures
    // its clubs with the physics once); they keep a reference to the install's club table.
    std::vector<std::unique_ptr<AI::ComputerGolfer>> m_computers;
    const AI::ComputerGolfer* ComputerOf(int player);
    int m_hole = 0;
    int m_holesStarted = 0;
    int m_turnPlayer = -1;
    int m_lastToPlay = -1;
    bool m_holeFinished = false;
    bool m_ended = false;
    bool m_cancelled = false;
    bool m_suspended = false;
    bool m_shotSelected = false;
    Golf::GolfRandom m_random;
    // The seed the game started from (the holes' wind is drawn from it).
    uint64_t m_seed = 0;
    float m_windX = 0.0f;
    float m_windZ = 0.0f;
    // The round's wind in the course's frame (x east, z north).
    float m_courseWindX = 0.0f;
    float m_courseWindZ = 0.0f;
    bool m_windChanged = false;
    bool m_chipOff = false;
    bool m_shootoutJudged = false;
    std::vector<int> m_chipOffSet; // golfers tied for the highest score, still to be settled
    int m_eliminated = -1;
    int m_oneSkill = -1;
    int m_skillWinner = -1;
    int m_replayPlayer = -1;
    // The random source as it stood before a watched golfer's swing was found, while that swing
    // waits to be played: a game saved meanwhile starts the turn again, and must find the same swing.
    bool m_swingPending = false;
    uint64_t m_randomBeforeSwing[4] = {};
    // The sides of a team game, made when it starts.
    std::vector<std::unique_ptr<CTeam>> m_sides;
    // The computer's swing for the golfer, carrying the strength it was planned by.
    bool ChooseComputerSwing(int player, SWINGINFO_MSG& swing);
    // Draws from the random source what a computer golfer's miss of this swing drew on its own machine.
    void DrawMissPlayedElsewhere(const SWINGINFO_MSG& swing);
};
} // namespace Round
