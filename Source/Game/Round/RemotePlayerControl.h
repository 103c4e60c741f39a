#pragma once
// The control of a golfer who is played on another machine of a network game. It takes no
// decision of its own: it replays what the golfer's machine reports (its swings, its state and
// its drops), in the turn sequence every control runs, and waits a bounded time where a report
// has not yet come. Reports for the golfer are taken only from the machine that owns it, and a
// golfer whose machine stays silent while the game waits for it is suspended, so that the others
// play on. A golfer whose machine has left the game first plays out everything that machine sent
// before it left (as the machine itself played it), and is suspended only where the game would
// wait for that machine again: every machine's card then reads the same for the holes played.
// A golfer whose swings this machine plays (one it watches) has its strokes, its game total, its
// ball's place and lie, its hole's end and its gimmes played here: a report or a packet of its
// machine that says otherwise is refused and traced, and the report tells only what its machine
// chooses (where the golfer stands and waits, a drop's place within the rules).

#include "Engine/CourseView.h"
#include "Game/Round/PlayerControlShell.h"

#include <vector>

class RemotePlayerControl : public PlayerControlShell
{
public:
    // The bounded waits (milliseconds): the start of a turn without a fitting report, a swing
    // whose place is taken, the ball at rest without a fitting report.
    static constexpr DWORD kStartTurnWait = 15000;
    static constexpr DWORD kSwingPlaceWait = 30000;
    static constexpr DWORD kBallAtRestWait = 20000;
    // A swing that has come waits for the views to come round to the golfer at the most this long
    // (from its arrival).
    static constexpr DWORD kShownWait = 15000;
    // How long the game waits for the golfer's machine (for its swing at the start of its turn,
    // or for its report at the end of a hole) before the golfer is suspended.
    static constexpr DWORD kSilenceLimit = 120000;
    // The received swing is played this long after the golfer addresses it here, so that the figure
    // takes the club back, pauses at the top and comes down to the ball as the golfer's own machine
    // showed it (the swing arrives only once that machine's meter has been clicked through).
    static constexpr DWORD kBackswingLead = kPlannedBackswing + kPlannedTopPause + kPlannedDownswing;
    // Every wait above is a wait for the other machine, which keeps real time: each ends once its
    // bound has passed both on the program's clock and on real time (PeerClock). A steady run's
    // clock, a refresh a frame, runs ahead of a machine that is only slower.

    RemotePlayerControl(int gameId, int playerIndex);

    int GetControlType() override { return CONTROL_REMOTE; }
    bool Tick() override;
    bool OnMessage(ShellEvent* event) override;
    void OnPlayerInfo(const PlayerInformation& information) override;
    void MoveTo(const Position& position, bool teeZone, bool toBall) override;
    void ClearQueues() override;
    bool TakeOwnersContinue() override;

    void OnAdjustPositionLater() override;
    void OnSendInfo() override;
    void OnMulligan() override;
    void OnFinishTurn() override;
    void OnStartTurn() override;
    void OnPostShot() override;
    void OnPreShot() override;
    void OnSwing() override;
    void OnMissedBall() override;
    void OnBallAtRest() override;
    void OnDropBall() override;
    void OnWaitTurn() override;
    void OnTeamTurn() override;
    void OnSetShotZone() override;
    bool ApplyQueuedInfo() override;
    // A player action or report of the golfer's machine reaching the control through the shell
    // tree: one the program never sends is refused.
    bool OnPacket(ShellEvent* event) override;
    void OnGimmeRefused() override;

    virtual bool OnSwingMessage(ShellEvent* event);
    virtual bool OnInfoMessage(ShellEvent* event);
    virtual bool OnDropMessage(ShellEvent* event);

    // The golfer's machine has left the game: from here on nothing is waited for that could only
    // come from it, and the golfer is suspended once what it sent has been played.
    void OnOwnerLeft();
    bool HasOwnerLeft() const { return m_ownerLeft; }
    CPlayer* Golfer();

    size_t GetQueuedSwingCount() const { return m_swings.size(); }
    size_t GetReceivedInfoCount() const { return m_receivedInfo.size(); }
    size_t GetQueuedInfoCount() const { return m_queuedInfo.size(); }
    size_t GetQueuedDropCount() const { return m_dropPositions.size(); }
    int GetOwnersContinueCount() const { return m_ownersContinues; }
    bool IsSuspended() const { return m_suspended; }

    // The flag every remote control shares: set when one is made, cleared once any has passed its
    // start of turn.
    static bool IsFirstTurn() { return s_firstTurn; }

private:
    // The packet of the event when it is addressed to this golfer; null otherwise.
    NetworkPacket* AddressedPacket(ShellEvent* event) const;
    // Whether the packet comes from the machine that owns the golfer.
    bool FromOwner(const NetworkPacket& packet);
    void HeardFromOwner();
    // ApplyQueuedInfo for the step of a command (a handler run inside another's step names its
    // own).
    bool ApplyQueuedInfoAt(int command);
    // Applies a fitting received report as ApplyQueuedInfo does, but works through every stale
    // one at once: the machine that left sends nothing more to wait for.
    bool ApplyWhatCame();
    // Takes the golfer out of the round: the engine's suspension of the machine (wholeMachine),
    // or of this golfer alone (its machine has left while another of its golfers still plays out
    // what it sent).
    void Suspend(bool wholeMachine);
    // Whether a report of the end of a hole claims the strokes the swings its machine sent for the
    // hole can have made: no more than each a stroke and a penalty, and a conceded putt; no fewer
    // than a stroke each, but for the mulligans this machine saw. A side's strokes follow from its
    // partners' swings as well, and are held to the bounds alone.
    bool FollowsFromSwings(const PlayerInformation& report);
    // Applies the parts of a report (that came as a packet of kind) this machine takes
    // (CPlayer::SetCurrentInformation's parts): of a golfer played here only where it stands and
    // waits and its flags, and only once the report agrees with the play here; never the game's
    // total. False when it is refused.
    bool TakeReport(const PlayerInformation& report, int kind, int parts);
    // Whether a report of a golfer played here says other than this machine's play of it (the
    // hole, the strokes and putts on it, the game's total, the ball's place and lie): traced as
    // refused when it does.
    bool RefusedAgainstPlayHere(const PlayerInformation& report, int kind, CPlayer& golfer);
    // Whether the report of a step of the turn (its command) came and was refused: the step then
    // waits for no other (answered once).
    bool StepReportRefused(int command);
    // Whether the golfer's machine may drop the lifted ball at a place it chose.
    bool DropPlaceAllowed(const Position& place);
    // Where the game would wait for the golfer's machine next: when that machine has left, the
    // golfer is suspended here (true); otherwise nothing is done (false).
    bool LeftOwnerSentNothingMore();
    // Whether the golfer's turn has what its machine sent for it still to play: a swing, or the
    // putt it conceded or the ball it picked up (a gimme, queued as a command when its tool-bar
    // press came). A machine that has finished its round and left sent its last turn whole.
    bool TurnSentToPlay();

    // Whether the game waits for the golfer's machine right now, and since when (clock 10).
    bool m_waitingForOwner = false;
    // The received swing at the front of the queue has been addressed and the figure is swinging
    // towards it: it is played when the program's clock reaches m_swingDueAt.
    bool m_swingPlanned = false;
    DWORD m_swingDueAt = 0;
    bool m_suspended = false;
    bool m_ownerLeft = false;
    // Continues the golfer's machine sent for strokes not yet finished here, oldest first: each
    // ends the post-shot wait of one stroke.
    int m_ownersContinues = 0;
    // The hole and strokes of the last report of a start of turn applied (-1: none yet).
    int m_startReportHole = -1;
    int m_startReportStrokes = -1;
    // The golfer's machine reports the end of each hole after the swings of that hole: the swings it
    // sent since its last such report, and the strokes the golfer had when they began, bound the
    // strokes its next report may claim.
    int m_swingsSinceReport = 0;
    int m_strokesBeforeSwings = 0;
    // Mulligans the golfer's machine took since that report: each retakes a stroke with one more
    // swing.
    int m_mulligansSinceReport = 0;
    // The step (its command) whose report came and was refused: the ball stays where the stroke
    // put it here, the turn starts as it stands, and nothing more is waited for.
    int m_refusedStep = 0;
    // Mulligans of a golfer nobody watches here that were counted against the game's allowance.
    int m_mulligansUnseen = 0;
    // Holes whose end the golfer's machine reported with counts that were refused: each such hole
    // ends here on the strokes played here.
    std::vector<int> m_refusedReportHoles;

    static bool s_firstTurn;
};
