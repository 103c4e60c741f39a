#include "Game/Round/RemotePlayerControl.h"

#include "Engine/SystemCommand.h"
#include "EngineTypes/GameSettings.h"
#include "EngineTypes/NetworkPacket.h"
#include "EngineTypes/Refusal.h"
#include "Platform/Utils/Debug.h"
#include "Platform/Win/Clock.h"

#include <algorithm>
#include <cstdio>
#include <string>

bool RemotePlayerControl::s_firstTurn = false;

namespace
{
// How the trace names this part.
const char* const kPart = "Remote control";
// Clock channel of the wait for the golfer's machine.
const int kOwnerChannel = 10;
// The wait for another machine's report before a hole's end is applied with these parts of it.
const int kEndOfHoleInfoParts = 95;
// A ball a report puts farther than this (inches) from where this machine's play of the same
// stroke left it is not where that stroke came to rest. Every machine flies a swing alike, to the
// same place to the last bit; less than the ball's own width is room enough, and nothing to gain.
const float kRestingPlaceTolerance = 1.0f;
// The parts of a report (CPlayer::SetCurrentInformation) its machine chooses for a golfer this
// machine plays the swings of: where the golfer stands, where it waits, and its flags.
const int kPartsItsMachineChooses = 0x1 | 0x8 | 0x80;
const int kGameTotalPart = 0x40;
// Mulligans allowed without number.
const int kUnlimitedMulligans = 255;

const char* LieName(int lie)
{
    static const char* const kNames[] = {"no lie", "tee",    "fairway", "rough",         "green",
                                         "fringe", "bunker", "water",   "out of bounds", "the hole"};
    return lie >= 0 && lie < static_cast<int>(sizeof(kNames) / sizeof(kNames[0])) ? kNames[lie]
                                                                                  : "an unknown lie";
}
} // namespace

RemotePlayerControl::RemotePlayerControl(int gameId, int playerIndex)
    : PlayerControlShell(gameId, playerIndex)
{
    s_firstTurn = true;
    if (CPlayer* golfer = Golfer())
        m_strokesBeforeSwings = golfer->GetStrokesThisHole();
}

CPlayer* RemotePlayerControl::Golfer()
{
    return m_player.GetPlayer();
}

bool RemotePlayerControl::Tick()
{
    CPlayer* golfer = Golfer();
    if (m_suspended || (golfer && golfer->GoneFromGame()))
    {
        // Nothing more is played for a golfer who has left: the round goes on without it.
        if (!m_suspended)
        {
            m_suspended = true;
            ClearQueues();
        }
        ClearCommands();
        return CGolfShell::Tick();
    }
    switch (GetCommand())
    {
    case PLAYERCMD_PRESHOT:
    case PLAYERCMD_START_TURN:
    case PLAYERCMD_SEND_INFO:
        // The game waits for the golfer's machine: for its swing, or its report.
        if (!m_waitingForOwner)
        {
            m_waitingForOwner = true;
            m_clock.Stamp(kOwnerChannel);
        }
        else if (m_clock.PeerWaitOver(kOwnerChannel, kSilenceLimit) && golfer)
        {
            DbgDebugMsg(1, "Remote control: machine %d did not answer for golfer %d; suspended\n",
                        golfer->GetRemoteID(), m_playerIndex);
            Suspend(true);
            return CGolfShell::Tick();
        }
        break;
    case PLAYERCMD_SWING:
    case PLAYERCMD_BALL_IN_FLIGHT:
    case PLAYERCMD_BALL_AT_REST:
    case PLAYERCMD_POSTSHOT:
    case PLAYERCMD_FINISH_TURN:
    case PLAYERCMD_WAIT_TURN:
    case PLAYERCMD_ADJUST_POSITION:
        m_waitingForOwner = false;
        break;
    default:
        break;
    }
    return PlayerControlShell::Tick();
}

void RemotePlayerControl::HeardFromOwner()
{
    m_clock.Stamp(kOwnerChannel);
}

void RemotePlayerControl::Suspend(bool wholeMachine)
{
    // The queues go first: clearing applies the last report received, flag word and all, and the
    // golfer's suspension must not be undone by it.
    m_suspended = true;
    ClearQueues();
    CPlayer* golfer = Golfer();
    if (golfer && wholeMachine)
        CSystemCommand().SuspendRemotePlayer(golfer->GetRemoteID());
    // Whatever the engine made of the remote id, this golfer is out of the game now; it steps
    // clear of the place it may have addressed its ball from (its machine, gone or silent, moves
    // it no more), on every machine alike, or that place would hold up the swings played from it.
    if (golfer)
    {
        golfer->SetGoneFromGame(true);
        m_player.StepClear();
    }
}

void RemotePlayerControl::OnOwnerLeft()
{
    if (m_ownerLeft || m_suspended)
        return;
    m_ownerLeft = true;
    DbgDebugMsg(1, "Remote control: golfer %d plays out the %d swings its machine sent before it left\n",
                m_playerIndex, static_cast<int>(m_swings.size()));
}

bool RemotePlayerControl::TurnSentToPlay()
{
    return !m_swings.empty() || FindCommand(PLAYERCMD_GIMME, false) >= 0;
}

bool RemotePlayerControl::LeftOwnerSentNothingMore()
{
    if (!m_ownerLeft)
        return false;
    DbgDebugMsg(1, "Remote control: golfer %d is suspended: its machine has left the game\n", m_playerIndex);
    Suspend(false);
    return true;
}

// ----- Messages -----

NetworkPacket* RemotePlayerControl::AddressedPacket(ShellEvent* event) const
{
    NetworkPacket* packet = event ? event->GetData<NetworkPacket>() : nullptr;
    if (!packet || packet->GetGameID() != static_cast<uint32_t>(m_gameId) ||
        packet->GetPlayerID() != static_cast<uint32_t>(m_playerIndex))
        return nullptr;
    return packet;
}

bool RemotePlayerControl::FromOwner(const NetworkPacket& packet)
{
    CPlayer* golfer = Golfer();
    if (golfer && packet.GetSender() == golfer->GetRemoteID())
        return true;
    TraceRefusal(kPart, static_cast<int>(packet.GetType()), packet.GetSender(),
                 "it is for golfer %d, whom machine %d plays", m_playerIndex,
                 golfer ? golfer->GetRemoteID() : -1);
    return false;
}

bool RemotePlayerControl::OnMessage(ShellEvent* event)
{
    if (event && event->message == 0)
    {
        switch (event->param)
        {
        case PACKET_STATE_CHANGE:
            if (OnInfoMessage(event))
                return true;
            break;
        case PACKET_SWING:
            return OnSwingMessage(event) || CGolfShell::OnMessage(event);
        case PACKET_DROP:
            return OnDropMessage(event) || CGolfShell::OnMessage(event);
        default:
            break;
        }
    }
    return PlayerControlShell::OnMessage(event);
}

bool RemotePlayerControl::OnSwingMessage(ShellEvent* event)
{
    NetworkPacket* packet = AddressedPacket(event);
    if (!packet)
        return false;
    // Addressed to this golfer: taken here either way, applied only from its own machine.
    SWINGINFO_MSG swing;
    if (!FromOwner(*packet))
        return true;
    if (!packet->ReadPayload(swing))
    {
        TraceRefusal(kPart, PACKET_SWING, packet->GetSender(), "a swing of golfer %d of %u bytes, not %d",
                     m_playerIndex, packet->GetDataSize(), static_cast<int>(sizeof(swing)));
        return true;
    }
    HeardFromOwner();
    ++m_swingsSinceReport;
    QueueSwing(swing);
    return true;
}

bool RemotePlayerControl::OnInfoMessage(ShellEvent* event)
{
    NetworkPacket* packet = AddressedPacket(event);
    if (!packet || packet->GetSubType() != PACKETCODE_INFO)
        return false;
    PlayerInformation information;
    if (!FromOwner(*packet))
        return true;
    if (!packet->ReadPayload(information))
    {
        TraceRefusal(kPart, PACKET_STATE_CHANGE, packet->GetSender(),
                     "a report of golfer %d of %u bytes, not %d", m_playerIndex, packet->GetDataSize(),
                     static_cast<int>(sizeof(information)));
        return true;
    }
    HeardFromOwner();
    const char* why = nullptr;
    if (!HasSoundCounts(information))
        why = "counts beyond a hole's";
    else if (!HasSoundState(information))
        why = "flags or places no golfer has";
    else if (!FollowsFromSwings(information))
        why = "not what the swings its machine sent for the hole can have made";
    const int swings = m_swingsSinceReport;
    // The next hole's swings follow this report.
    m_swingsSinceReport = 0;
    m_strokesBeforeSwings = 0;
    m_mulligansSinceReport = 0;
    if (why)
    {
        TraceRefusal(kPart, PACKET_STATE_CHANGE, packet->GetSender(),
                     "it reported %d strokes for golfer %d on hole %d after %d swings: %s", information.m_strokes,
                     m_playerIndex, information.m_runningHole, swings, why);
        // Nothing of it is applied; the hole it names ends here on the strokes played here.
        if (information.m_runningHole >= 0 && information.m_runningHole < kStrokeEntries)
            m_refusedReportHoles.push_back(information.m_runningHole);
        return true;
    }
    QueuePlayerInfo(information);
    return true;
}

bool RemotePlayerControl::FollowsFromSwings(const PlayerInformation& report)
{
    CPlayer* golfer = Golfer();
    if (golfer && golfer->GetTeam())
        return true;
    const int fewest = std::max(0, m_strokesBeforeSwings + m_swingsSinceReport - m_mulligansSinceReport);
    return report.m_strokes >= fewest && report.m_strokes <= m_strokesBeforeSwings + 2 * m_swingsSinceReport + 1;
}

bool RemotePlayerControl::TakeReport(const PlayerInformation& report, int kind, int parts)
{
    CPlayer* golfer = Golfer();
    if (!golfer)
        return false;
    if (IsViewed())
    {
        if (RefusedAgainstPlayHere(report, kind, *golfer))
            return false;
        // What this machine plays itself stays as it played it; the report tells where the golfer
        // stands and waits (its machine walks it there) and its flags.
        parts &= kPartsItsMachineChooses;
    }
    // The game's total is this machine's for every golfer: each hole's score goes on it here as
    // the hole ends, whoever's golfer played it.
    parts &= ~kGameTotalPart;
    golfer->SetCurrentInformation(report, parts);
    return true;
}

bool RemotePlayerControl::RefusedAgainstPlayHere(const PlayerInformation& report, int kind, CPlayer& golfer)
{
    const int machine = golfer.GetRemoteID();
    const int hole = report.m_runningHole;
    if (hole != golfer.RunningHoleNumber() || report.m_strokes != golfer.GetStrokesThisHole() ||
        report.m_putts != golfer.GetPuttsThisHole())
    {
        TraceRefusal(kPart, kind, machine,
                     "it reported %d strokes (%d putts) for golfer %d on hole %d, who played %d (%d putts) on "
                     "hole %d here",
                     report.m_strokes, report.m_putts, m_playerIndex, hole, golfer.GetStrokesThisHole(),
                     golfer.GetPuttsThisHole(), golfer.RunningHoleNumber());
        return true;
    }
    if (report.m_state != static_cast<uint32_t>(golfer.TotalScore()))
    {
        TraceRefusal(kPart, kind, machine,
                     "it reported a game total of %u for golfer %d on hole %d, whose card here reads %d",
                     report.m_state, m_playerIndex, hole, golfer.TotalScore());
        return true;
    }
    const Position& here = golfer.GetBallPosition();
    const Position& there = report.m_positions[1];
    const float off = here.m_point.Distance(there.m_point);
    if (off > kRestingPlaceTolerance || here.GetLie() != there.GetLie() ||
        here.InTheHole() != there.InTheHole())
    {
        TraceRefusal(kPart, kind, machine,
                     "it reported golfer %d's ball at %.1f %.1f yards, %s, where its %d strokes here left it %.2f "
                     "yards from there, %s",
                     m_playerIndex, there.GetX() / 36.0f, there.GetZ() / 36.0f,
                     there.InTheHole() ? "in the hole" : LieName(there.GetLie()), golfer.GetStrokesThisHole(),
                     off / 36.0f, here.InTheHole() ? "in the hole" : LieName(here.GetLie()));
        return true;
    }
    return false;
}

bool RemotePlayerControl::OnDropMessage(ShellEvent* event)
{
    NetworkPacket* packet = AddressedPacket(event);
    if (!packet)
        return false;
    switch (packet->GetSubType())
    {
    case PACKETCODE_DROP:
    {
        Position position;
        if (!FromOwner(*packet))
            return true;
        if (!packet->ReadPayload(position))
        {
            TraceRefusal(kPart, PACKET_DROP, packet->GetSender(), "a drop of golfer %d of %u bytes, not %d",
                         m_playerIndex, packet->GetDataSize(), static_cast<int>(sizeof(position)));
            return true;
        }
        HeardFromOwner();
        QueueDropPosition(position);
        return true;
    }
    case PACKETCODE_CANCEL_DROP:
        if (FromOwner(*packet))
        {
            HeardFromOwner();
            PostCancelDrop();
        }
        return true;
    default:
        return false;
    }
}

bool RemotePlayerControl::OnPacket(ShellEvent* event)
{
    NetworkPacket* packet = AddressedPacket(event);
    if (packet && !IsSentToOtherMachines(packet->GetType(), packet->GetSubType()))
    {
        TraceRefusal(kPart, static_cast<int>(packet->GetType()), packet->GetSender(),
                     "sub-code %u for golfer %d, which no machine's program sends", packet->GetSubType(),
                     m_playerIndex);
        return true;
    }
    return PlayerControlShell::OnPacket(event);
}

void RemotePlayerControl::OnGimmeRefused()
{
    CPlayer* golfer = Golfer();
    TraceRefusal(kPart, PACKET_TOOLBAR, golfer ? golfer->GetRemoteID() : -1,
                 "it conceded golfer %d's putt, whose ball is not within the game's gimme distance here, or "
                 "is holed",
                 m_playerIndex);
}

void RemotePlayerControl::OnPlayerInfo(const PlayerInformation& information)
{
    CPlayer* golfer = Golfer();
    const int owner = golfer ? golfer->GetRemoteID() : -1;
    if (!HasSoundCounts(information))
    {
        TraceRefusal(kPart, PACKET_PLAYER_INFO, owner, "a report of golfer %d with counts beyond a hole's",
                     m_playerIndex);
        return;
    }
    if (!HasSoundState(information))
    {
        TraceRefusal(kPart, PACKET_PLAYER_INFO, owner,
                     "a report of golfer %d with flags or places no golfer has", m_playerIndex);
        return;
    }
    HeardFromOwner();
    m_receivedInfo.push_back(information);
}

void RemotePlayerControl::MoveTo(const Position&, bool, bool) {}

bool RemotePlayerControl::TakeOwnersContinue()
{
    ++m_ownersContinues;
    return true;
}

void RemotePlayerControl::ClearQueues()
{
    m_ownersContinues = 0;
    m_refusedStep = 0;
    m_swings.clear();
    m_swingPlanned = false;
    m_dropPositions.clear();
    if (!m_receivedInfo.empty())
    {
        const PlayerInformation last = m_receivedInfo.back();
        m_receivedInfo.clear();
        // The last report catches the golfer up with its machine. A golfer this machine plays the
        // strokes of takes it only for the stroke it has here (one of a later stroke, not played
        // here, tells nothing of it), and as every report is taken.
        CPlayer* golfer = Golfer();
        if (golfer && (!IsViewed() || (last.m_runningHole == golfer->RunningHoleNumber() &&
                                       last.m_strokes == golfer->GetStrokesThisHole())))
            TakeReport(last, PACKET_PLAYER_INFO, -1);
    }
    PlayerControlShell::ClearQueues();
}

void RemotePlayerControl::OnSetShotZone()
{
    // Reports wait for the steps of the turn they are of (ApplyQueuedInfo); none is applied
    // wholesale here.
    std::vector<PlayerInformation> waiting;
    waiting.swap(m_receivedInfo);
    PlayerControlShell::OnSetShotZone();
    m_receivedInfo.swap(waiting);
}

// ----- Received information -----

bool RemotePlayerControl::ApplyQueuedInfo()
{
    return ApplyQueuedInfoAt(GetCommand());
}

bool RemotePlayerControl::ApplyQueuedInfoAt(int command)
{
    CPlayer* golfer = Golfer();
    if (!golfer)
        return false;
    const int hole = golfer->RunningHoleNumber();
    const int strokes = golfer->GetStrokesThisHole();
    for (auto it = m_receivedInfo.begin(); it != m_receivedInfo.end(); ++it)
    {
        const PlayerInformation& record = *it;
        if (golfer->IsQuitter() || record.m_runningHole < hole ||
            (record.m_runningHole == hole && record.m_strokes < strokes))
        {
            // Stale: one is dropped per call.
            m_receivedInfo.erase(it);
            return false;
        }
        if (record.m_runningHole > hole)
            continue;
        const bool fits =
            (!IsViewed() && record.m_pendingCommand != PLAYERCMD_START_TURN) ||
            ((record.m_pendingCommand == 0 || static_cast<int>(record.m_pendingCommand) == command) &&
             record.m_strokes == strokes);
        if (!fits)
            continue;
        const PlayerInformation applied = record;
        m_receivedInfo.erase(it);
        if (applied.m_pendingCommand == PLAYERCMD_START_TURN)
        {
            m_startReportHole = applied.m_runningHole;
            m_startReportStrokes = applied.m_strokes;
        }
        if (!TakeReport(applied, PACKET_PLAYER_INFO, -1))
        {
            // The report of this step came and was refused: the step does not wait for another.
            m_refusedStep = static_cast<int>(applied.m_pendingCommand);
            return false;
        }
        m_player.SetShotZone();
        return true;
    }
    return false;
}

bool RemotePlayerControl::StepReportRefused(int command)
{
    if (m_refusedStep == 0 || m_refusedStep != command)
        return false;
    m_refusedStep = 0;
    return true;
}

bool RemotePlayerControl::ApplyWhatCame()
{
    for (;;)
    {
        const size_t before = m_receivedInfo.size();
        if (ApplyQueuedInfo())
            return true;
        if (m_receivedInfo.size() >= before)
            return false;
    }
}

// ----- Handlers -----

void RemotePlayerControl::OnAdjustPositionLater()
{
    PlayerControlShell::OnAdjustPositionLater();
    ApplyQueuedInfo();
}

void RemotePlayerControl::OnSendInfo()
{
    CPlayer* golfer = Golfer();
    // The machine's report of this hole's end came and was refused: the hole ends on what was
    // played here.
    if (golfer)
    {
        auto refused =
            std::find(m_refusedReportHoles.begin(), m_refusedReportHoles.end(), golfer->RunningHoleNumber());
        if (refused != m_refusedReportHoles.end())
        {
            m_refusedReportHoles.erase(refused);
            PlayerControlShell::OnSendInfo();
            return;
        }
    }
    // A report of an earlier hole's end that came after that hole was over here ends no hole.
    while (golfer && !m_queuedInfo.empty() &&
           m_queuedInfo.front().m_runningHole < golfer->RunningHoleNumber())
        m_queuedInfo.erase(m_queuedInfo.begin());
    if (m_queuedInfo.empty())
    {
        // The report of the hole's end can no longer come.
        if (LeftOwnerSentNothingMore())
            return;
        // The hole's end waits for the other machine's report.
        if (golfer)
            golfer->SetFinishedTurn(false);
        PostCommandFirst(PLAYERCMD_SEND_INFO);
        return;
    }
    const PlayerInformation record = m_queuedInfo.front();
    m_queuedInfo.erase(m_queuedInfo.begin());
    if (golfer && record.m_runningHole == golfer->RunningHoleNumber())
    {
        // Every stroke of the hole a watched golfer played was played here, and what this
        // machine took back (a mulligan) is off its count already: a report of the hole's end
        // that says otherwise is refused, and the hole ends on what was played here.
        if (!TakeReport(record, PACKET_STATE_CHANGE, kEndOfHoleInfoParts))
        {
            PlayerControlShell::OnSendInfo();
            return;
        }
        golfer->Flags().SetFlags(record.m_flags);
        if (CTeam* team = golfer->GetTeam())
            team->SetTurnOver(true);
    }
    PlayerControlShell::OnSendInfo();
}

void RemotePlayerControl::OnMulligan()
{
    DropCommand(PLAYERCMD_PICKUP_BALL);
    if (m_mulliganTaken)
    {
        // The turn starts over: the wait for its start's report counts from now.
        PostCommandFirst(PLAYERCMD_START_TURN);
        m_clock.Stamp(6);
    }
    m_mulliganTaken = m_player.TakeMulligan();
    // Only a mulligan the game grants retakes a stroke, and lets the report of the hole's end
    // leave that stroke out. Nothing of a golfer nobody watches is played here to take back: its
    // machine's mulligans count as long as the game allows one more.
    const CGameSettings* settings = Settings();
    const int allowed = settings ? settings->MulligansAllowed() : 0;
    const bool granted = m_mulliganTaken || (!IsViewed() && allowed > 0 &&
                                             (allowed == kUnlimitedMulligans || m_mulligansUnseen < allowed));
    if (!granted)
    {
        CPlayer* golfer = Golfer();
        TraceRefusal(kPart, PACKET_TOOLBAR, golfer ? golfer->GetRemoteID() : -1,
                     "it took a mulligan for golfer %d, which the game does not grant here", m_playerIndex);
        return;
    }
    if (!m_mulliganTaken)
        ++m_mulligansUnseen;
    ++m_mulligansSinceReport;
}

void RemotePlayerControl::OnFinishTurn()
{
    PlayerControlShell::OnFinishTurn();
}

void RemotePlayerControl::OnPostShot()
{
    PlayerControlShell::OnPostShot();
    // The golfer's machine has moved on from this stroke (its continue came, however far ahead it
    // is), or has left and can send no continue any more: the turn is finished here too.
    if (m_ownersContinues == 0 && !m_ownerLeft)
        return;
    if (m_ownersContinues > 0)
        --m_ownersContinues;
    DropCommand(PLAYERCMD_FINISH_TURN);
    PostCommandFirst(PLAYERCMD_FINISH_TURN);
}

void RemotePlayerControl::OnStartTurn()
{
    if (m_ownerLeft)
    {
        // Whatever came for this turn is applied; a turn whose swing (or gimme) never came is not
        // begun.
        ApplyWhatCame();
        if (!TurnSentToPlay() && LeftOwnerSentNothingMore())
            return;
        PlayerControlShell::OnStartTurn();
        s_firstTurn = false;
        return;
    }
    CPlayer* golfer = Golfer();
    // A turn this machine starts over (pulled back to the wait before its stroke, which its
    // golfer's machine need not have done) already has the report of its start.
    const bool applied = ApplyQueuedInfo() || StepReportRefused(PLAYERCMD_START_TURN) ||
                         (golfer && golfer->RunningHoleNumber() == m_startReportHole &&
                          golfer->GetStrokesThisHole() == m_startReportStrokes);
    if (!applied && !s_firstTurn)
    {
        const bool waitedEnough =
            IsViewed() && m_player.IsNextToPlay() && m_clock.PeerWaitOver(6, kStartTurnWait + 1);
        if (!waitedEnough && !(golfer && golfer->GoneFromGame()))
        {
            PostCommandFirst(PLAYERCMD_START_TURN);
            return;
        }
        if (golfer && waitedEnough)
        {
            // Which reports were there instead (hole/strokes/step), so that a missing one can be
            // told from one that did not fit.
            std::string waiting;
            for (const PlayerInformation& record : m_receivedInfo)
                waiting += " " + std::to_string(record.m_runningHole) + "/" +
                           std::to_string(record.m_strokes) + "/" + std::to_string(record.m_pendingCommand);
            DbgDebugMsg(1,
                        "Remote control: golfer %d starts its turn without its machine's report (hole %d, "
                        "%d strokes; waiting:%s)\n",
                        m_playerIndex, golfer->RunningHoleNumber(), golfer->GetStrokesThisHole(),
                        waiting.empty() ? " none" : waiting.c_str());
        }
    }
    PlayerControlShell::OnStartTurn();
    s_firstTurn = false;
}

void RemotePlayerControl::OnPreShot()
{
    PlayerControlShell::OnPreShot();
    // The pre-shot step also runs inside the start of turn, whose command is still current then:
    // it takes the reports of its own step only, never the report of a turn that starts later
    // (the golfer's machine may be ahead, its next start of turn's report already here).
    ApplyQueuedInfoAt(PLAYERCMD_PRESHOT);
    // The swing this waits for can no longer come.
    if (!TurnSentToPlay())
        LeftOwnerSentNothingMore();
}

void RemotePlayerControl::OnSwing()
{
    if (m_swings.empty() || !IsViewed())
        return; // the swing stays queued until the golfer is seen, or the queues are cleared
    if (!IsTurnShown() && m_clock.Since(8) <= kShownWait)
    {
        // The golfer stands at address until the views have come round to it (the last shot seen
        // to its end), then plays the swing its machine sent.
        PostCommandFirst(PLAYERCMD_SWING);
        return;
    }
    CPlayer* golfer = Golfer();
    if (!golfer)
        return;
    const SWINGINFO_MSG swing = m_swings.front();
    if (!m_swingPlanned)
    {
        golfer->SetSwing(swing);
        if (m_player.IsPlayerLocation(swing.m_fromX, swing.m_fromY, swing.m_fromZ) &&
            !(IsViewed() && m_player.IsNextToPlay() && m_clock.PeerWaitOver(8, kSwingPlaceWait + 1)))
        {
            PostCommandFirst(PLAYERCMD_SWING);
            return;
        }
        // The golfer addresses the ball on the aim its machine sent and swings through to it.
        golfer->AimAngle(swing.m_aimAngle, 0);
        golfer->UpdateBodyPosition(Position(swing.m_fromX, swing.m_fromY, swing.m_fromZ));
        OnAddressBall();
        m_swingPlanned = true;
        m_swingDueAt = GetTickCount() + kBackswingLead;
        m_player.PlanSwing(m_swingDueAt);
    }
    if (static_cast<int32_t>(GetTickCount() - m_swingDueAt) < 0)
    {
        PostCommandFirst(PLAYERCMD_SWING);
        return;
    }
    m_swingPlanned = false;
    golfer->SetSwing(swing);
    if (BodyC* body = golfer->GetBody())
        body->WaitForIdle();
    // The other machine has sent the swing already: no callback sends it again.
    if (m_player.Swing(nullptr))
        PlayerControlShell::OnSwing();
    else
        PostCommandFirst(PLAYERCMD_MISSED_BALL);
    m_swings.erase(m_swings.begin());
}

void RemotePlayerControl::OnMissedBall()
{
    if (!BodyIdle())
    {
        PostCommandFirst(PLAYERCMD_MISSED_BALL);
        return;
    }
    PlayerControlShell::OnMissedBall();
}

void RemotePlayerControl::OnBallAtRest()
{
    // Once the machine has left, its report of where the ball came to rest is taken if it came,
    // and not waited for otherwise: the ball lies where this machine's play of the swing put it.
    bool applied = m_ownerLeft ? ApplyWhatCame() : ApplyQueuedInfo();
    // A report of another resting place was refused: the ball lies where the stroke put it here.
    if (StepReportRefused(PLAYERCMD_BALL_AT_REST))
        applied = true;
    if (!applied && !m_ownerLeft &&
        !(IsViewed() && m_player.IsNextToPlay() && m_clock.PeerWaitOver(9, kBallAtRestWait + 1)))
    {
        PostCommandFirst(PLAYERCMD_BALL_AT_REST);
        return;
    }
    PlayerControlShell::OnBallAtRest();
}

void RemotePlayerControl::OnDropBall()
{
    const bool positioned = !m_dropPositions.empty();
    // The golfer's machine chose where to drop within the relief the rules give: that place is
    // taken when the rules allow it here. Otherwise the ball is dropped where this machine's
    // play of the drop's steps put the golfer.
    if (positioned && DropPlaceAllowed(m_dropPositions.front()))
        m_player.MoveBody(m_dropPositions.front(), false);
    else if (positioned)
    {
        CPlayer* golfer = Golfer();
        const Position& place = m_dropPositions.front();
        TraceRefusal(kPart, PACKET_DROP, golfer ? golfer->GetRemoteID() : -1,
                     "it dropped golfer %d's ball at %.1f %.1f yards, where the rules give it no relief",
                     m_playerIndex, place.GetX() / 36.0f, place.GetZ() / 36.0f);
    }
    PlayerControlShell::OnDropBall();
    if (positioned)
        m_dropPositions.erase(m_dropPositions.begin());
}

bool RemotePlayerControl::DropPlaceAllowed(const Position& place)
{
    return m_player.AllowsDropAt(place);
}

void RemotePlayerControl::OnWaitTurn()
{
    // A golfer's machine walks it clear of the ball's place after each stroke and reports where
    // it went; once that machine has left, each machine walks the golfer there itself, alike
    // everywhere, or it would stand on the place the next golfer plays from and hold that swing
    // up for the bound.
    if (m_ownerLeft)
        m_player.AdjustPosition();
    PlayerControlShell::OnWaitTurn();
    // Every fitting record is applied.
    while (ApplyQueuedInfo())
    {
    }
    // A golfer nobody watches is moved on by its machine's reports alone: with its machine gone
    // and no report of a hole's end left to apply, nothing more moves it.
    if (!IsViewed() && m_queuedInfo.empty() && FindCommand(PLAYERCMD_SEND_INFO, false) < 0)
        LeftOwnerSentNothingMore();
}

void RemotePlayerControl::OnTeamTurn()
{
    PlayerControlShell::OnTeamTurn();
    ApplyQueuedInfo();
}
