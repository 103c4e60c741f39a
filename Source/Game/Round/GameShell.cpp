#include "Game/Round/GameShell.h"

#include "EngineTypes/GameSettings.h"
#include "EngineTypes/Player.h"
#include "Game/Shells/ShellMessages.h"
#include "Game/Round/GameShells.h"
#include "Game/Round/PlayerControls.h"
#include "Game/Round/RemotePlayerControl.h"
#include "Engine/Round/Rules.h"
#include "Engine/SystemCommand.h"
#include "Game/Framework/MessageBox.h"
#include "Game/Shells/ModalLoop.h"
#include "Platform/Language/Language.h"
#include "Platform/Utils/Debug.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace
{
IPlayerControlMaker* s_controlMaker = nullptr;

// Texts of the end-of-match question and the skins notice.
constexpr int kTextMatchWins = 24253;   // "wins"
constexpr int kTextMatchUpWith = 24255; // "up with ... holes to play"
constexpr int kTextMatchUp = 24250;     // "up"
constexpr int kTextMatchCaption = 24254;
constexpr int kTextContinue = 28205;
constexpr int kTextSkinsCarry = 24263;
constexpr int kTextSkinsCaption = 24262;

std::string Text(int id)
{
    CString text;
    GetString(id, text);
    return text.GetString();
}

// A score to par as a card shows it: "E", "+1", "-2".
std::string ToPar(int score)
{
    if (score == 0)
        return "E";
    return (score > 0 ? "+" : "") + std::to_string(score);
}
} // namespace

void SetPlayerControlMaker(IPlayerControlMaker* maker)
{
    s_controlMaker = maker;
}

IPlayerControlMaker* GetPlayerControlMaker()
{
    return s_controlMaker;
}

GameShell::GameShell(int group) : m_group(group) {}

GameShell::~GameShell() = default;

int GameShell::Deactivate()
{
    // A game that never got going (its start was refused) is left as it was: ending it would throw
    // away the backup of a saved game that is still to be resumed.
    // A game the program's end cuts short keeps its backup for the next start.
    if (m_gameStarted)
        m_game.EndGame(CMessageBox::IsProgramEnding());
    m_gameStarted = false;
    // The controls go with the children.
    m_controls.clear();
    return CGolfShell::Deactivate();
}

bool GameShell::Tick()
{
    return RunStep([this] { StepCommand(); });
}

bool GameShell::RunStep(const std::function<void()>& body)
{
    // A box opened from the step (the match question, the chip-off notice) runs its own loop, and
    // that loop steps the tree. However this group was reached, it must not be stepped again
    // before the step that opened the box has returned: the mark keeps the tree's walks away, and
    // the flag refuses whoever calls in directly.
    if (m_stepRunning)
        return true;
    CRunningShell running(this);
    m_stepRunning = true;
    body();
    m_stepRunning = false;
    return true;
}

bool GameShell::SendCommand(int id)
{
    if (m_stepRunning)
        return true;
    return CGolfShell::SendCommand(id);
}

int GameShell::PopCommand()
{
    if (m_stepRunning)
        return m_command;
    return CGolfShell::PopCommand();
}

void GameShell::StepCommand()
{
    switch (GetCommand())
    {
    case GAME_START_HOLE:
        StartHole();
        break;
    case GAME_PLAY_HOLE:
        PlayHole();
        break;
    case GAME_FINISH_HOLE:
        // A hole ends once: a finish that comes for a hole already finished (the level playing out
        // a group that stands between two holes) is dropped. The first finish posted the step
        // after the hole (or a banner posts it when it ends), and the level that sent this one
        // starts the next hole itself.
        if (m_game.IsHoleFinished())
            RemoveQueued(GAME_FINISH_HOLE);
        else
            FinishHole();
        break;
    case GAME_END_OF_ROUND:
        EndOfRound();
        break;
    case GAME_RESUME_HOLE:
        ResumeHole();
        break;
    case GAME_RESET_TURNS:
        ResetTurns();
        break;
    case GAME_WAIT_VIEW:
        WaitForView();
        break;
    default:
        break;
    }
}

void GameShell::OnParentMoved(POINT* position, SIZE* size)
{
    POINT origin{0, 0};
    Move(&origin, size);
    CShell::OnParentMoved(position, size);
}

PlayerControlShell* GameShell::CreateRemoteControl(int gameId, int playerIndex)
{
    if (s_controlMaker)
        return s_controlMaker->CreatePlayerControl(PlayerControlShell::CONTROL_REMOTE, gameId, playerIndex);
    // A golfer of another machine is played by its machine, in a network game only.
    CGameSettings* settings = CSystemCommand().GetGameSettings();
    if (settings && settings->IsRemoteGame())
        return new RemotePlayerControl(gameId, playerIndex);
    return nullptr;
}

PlayerControlShell* GameShell::CreatePlayerControl(int controlType, int gameId, int playerIndex)
{
    if (controlType == PlayerControlShell::CONTROL_REMOTE)
        return CreateRemoteControl(gameId, playerIndex);
    if (s_controlMaker)
        return s_controlMaker->CreatePlayerControl(controlType, gameId, playerIndex);
    if (controlType == PlayerControlShell::CONTROL_COMPUTER)
        return new ComputerPlayerControl(gameId, playerIndex);
    return new HumanPlayerControl(gameId, playerIndex);
}

int GameShell::StartGame(LoadStatus* load, bool resume)
{
    m_gameId = m_game.Create(m_group);
    m_humans = m_computers = m_remotes = 0;
    m_holesStarted = 0;

    // Every golfer's control is made before the engine game starts: a golfer whose control
    // cannot be made (a remote golfer without network play) refuses the whole group, and the
    // engine game is then left untouched.
    std::vector<PlayerControlShell*> made;
    std::vector<int> types;
    bool complete = m_gameId >= 0;
    const int players = complete ? m_game.GetNumPlayers() : 0;
    for (int i = 0; i < players && complete; ++i)
    {
        CPlayer* player = m_game.GetPlayer(i);
        int type = PlayerControlShell::CONTROL_HUMAN;
        if (player && player->IsAIGolfer())
            type = PlayerControlShell::CONTROL_COMPUTER;
        else if (player && player->IsRemote())
            type = PlayerControlShell::CONTROL_REMOTE;
        PlayerControlShell* control = player ? CreatePlayerControl(type, m_gameId, i) : nullptr;
        if (!control)
        {
            complete = false;
            break;
        }
        made.push_back(control);
        types.push_back(type);
    }
    if (!complete || !m_game.StartGame(load, resume))
    {
        for (PlayerControlShell* control : made)
            delete control;
        return 102;
    }
    m_gameStarted = true;

    for (size_t i = 0; i < made.size(); ++i)
    {
        if (types[i] == PlayerControlShell::CONTROL_COMPUTER)
            ++m_computers;
        else if (types[i] == PlayerControlShell::CONTROL_REMOTE)
            ++m_remotes;
        else
            ++m_humans;
        m_controls.push_back(made[i]);
        AddShell(made[i]);
    }
    AddShell(new GameSyncShell(this));
    m_clock = StampClock();
    TraceLineUp();
    PostCommand(resume ? GAME_RESUME_HOLE : GAME_START_HOLE);
    return 0;
}

bool GameShell::TickShell(CShell* child)
{
    const bool alive = CGolfShell::TickShell(child);
    if (!alive && !HasShell(child))
    {
        // A control that ended in its step has been removed (and deleted) by the tree: it must not
        // stay in the list of the group's controls.
        auto it = std::find(m_controls.begin(), m_controls.end(), child);
        if (it != m_controls.end())
            m_controls.erase(it);
    }
    return alive;
}

void GameShell::RemoveQueued(int id)
{
    while (FindCommand(id, true) >= 0)
    {
    }
}

void GameShell::SendAppMessage(int id, intptr_t data)
{
    CShell* root = CShell::GetAppShell();
    if (!root)
        return;
    ShellEvent event = ShellEvent::AppMessage(static_cast<UINT>(id), data);
    root->OnMessage(&event);
}

void GameShell::StartHole()
{
    RemoveQueued(GAME_START_HOLE);
    for (PlayerControlShell* control : m_controls)
        control->PostCommandFirst(PLAYERCMD_ADJUST_POSITION);
    m_game.StartHole();
    if (++m_holesStarted == 1)
        SendAppMessage(MSG_HOLE_STARTED, 0);
    PostCommand(GAME_PLAY_HOLE);
}

void GameShell::TickControlsOfType(int controlType)
{
    // The list is copied: a control that ends in its step leaves the list while it is walked.
    const std::vector<PlayerControlShell*> controls = m_controls;
    for (PlayerControlShell* control : controls)
        if (HasShell(control) && control->GetControlType() == controlType)
            TickShell(control);
}

void GameShell::StepComputers()
{
    if (m_computers == 0)
        return;
    const bool allComputers = std::all_of(
        m_controls.begin(), m_controls.end(),
        [](PlayerControlShell* c) { return c->GetControlType() == PlayerControlShell::CONTROL_COMPUTER; });
    if (!m_controls.empty() && allComputers && !m_controls.front()->IsViewed())
    {
        // Nobody watches this group: every golfer settles its shot at once, nobody is animated.
        const std::vector<PlayerControlShell*> controls = m_controls;
        for (PlayerControlShell* control : controls)
            if (HasShell(control))
                control->SendCommand(PLAYERCMD_SEND_INFO);
        return;
    }
    // One computer golfer per step: the one that has waited longest since its last tick.
    PlayerControlShell* chosen = nullptr;
    DWORD longest = 0;
    for (PlayerControlShell* control : m_controls)
    {
        if (control->GetControlType() != PlayerControlShell::CONTROL_COMPUTER)
            continue;
        const DWORD waited = control->TimeSinceTurnStart();
        if (waited > longest)
        {
            longest = waited;
            chosen = control;
        }
    }
    if (chosen)
        TickShell(chosen);
}

void GameShell::PlayHole()
{
    RemoveQueued(GAME_PLAY_HOLE);
    if (m_humans > 0)
        TickControlsOfType(PlayerControlShell::CONTROL_HUMAN);
    if (m_remotes > 0)
        TickControlsOfType(PlayerControlShell::CONTROL_REMOTE);
    StepComputers();
    PostCommand(m_game.PlayHole() ? GAME_PLAY_HOLE : GAME_FINISH_HOLE);
}

void GameShell::TraceLineUp()
{
    static const char* const kKinds[] = {"human", "computer", "tour swing", "remote"};
    std::string line = "Group " + std::to_string(m_group) + " (game " + std::to_string(m_gameId) + "):";
    for (size_t i = 0; i < m_controls.size(); ++i)
    {
        CPlayer* player = m_game.GetPlayer(static_cast<int>(i));
        const int type = m_controls[i]->GetControlType();
        line += i == 0 ? " " : ", ";
        line += player ? player->GetName() : "?";
        line += std::string(" (") + (type >= 0 && type <= 3 ? kKinds[type] : "?") + ")";
    }
    DbgDebugMsg(1, "%s\n", line.c_str());
}

void GameShell::TraceHoleScores()
{
    const int hole = m_game.GetHoleNumber();
    // Practice holes (past 18) and a hole before the first keep no card.
    if (hole < 1 || hole > 18)
        return;
    std::string line = "Hole " + std::to_string(hole) + " (par " + std::to_string(m_game.GetHolePar()) +
                       ") group " + std::to_string(m_group) + ":";
    const int players = m_game.GetNumPlayers();
    for (int i = 0; i < players; ++i)
    {
        CPlayer* player = m_game.GetPlayer(i);
        line += i == 0 ? " " : ", ";
        line += player ? player->GetName() : "?";
        // A golfer taken out of the round: the strokes it played on the hole, and that it is out.
        if (player && m_game.GetPlacesBehind(player) == CGameCommand::kOutOfRound)
            line += " " + std::to_string(player->GetStrokesEntry(player->RunningHoleNumber())) + " (out)";
        else
            line += " " + std::to_string(m_game.GetPlayerHoleStrokes(i, hole)) + " (" +
                    ToPar(m_game.GetPlayerScoreToPar(i)) + ")";
    }
    DbgDebugMsg(1, "%s\n", line.c_str());
}

void GameShell::TraceResumed()
{
    // Where a saved game takes up its round, and the card it brings: "Resumed on hole 17 group 0:
    // Player One stroke 1, card 16:4 (+1)". Between two holes it names the hole last finished.
    const int hole = m_game.GetHoleNumber();
    // A saved game that kept no play of this group starts it at its first hole.
    std::string line =
        hole < 1 ? std::string("Resumed before the first hole")
                 : "Resumed on hole " + std::to_string(hole) + (m_game.IsHoleFinished() ? " (finished)" : "");
    line += " group " + std::to_string(m_group) + ":";
    const int players = m_game.GetNumPlayers();
    for (int i = 0; i < players; ++i)
    {
        CPlayer* player = m_game.GetPlayer(i);
        line += i == 0 ? " " : ", ";
        line += player ? player->GetName() : "?";
        line += " stroke " + std::to_string((player ? player->GetStrokesThisHole() : 0) + 1) + ", card";
        // The golfer's card as the scorecard shows it: strokes filed under each hole's number.
        bool any = false;
        for (int entry = 1; player && entry < kStrokeEntries; ++entry)
            if (const int strokes = player->GetStrokesEntry(entry))
            {
                line += " " + std::to_string(entry) + ":" + std::to_string(strokes);
                any = true;
            }
        line += std::string(any ? "" : " empty") + " (" + ToPar(m_game.GetPlayerScoreToPar(i)) + ")";
    }
    DbgDebugMsg(1, "%s\n", line.c_str());
}

void GameShell::PostNextStep()
{
    if (m_game.IsCanceled())
        PostCommand(GAME_CANCELLED);
    else if (m_game.IsSuspended())
        PostCommand(GAME_SUSPENDED);
    else if (m_game.IsEndOfRound())
        PostCommand(GAME_END_OF_ROUND);
    else
        PostCommand(GAME_START_HOLE);
}

void GameShell::FinishHole()
{
    RemoveQueued(GAME_FINISH_HOLE);
    CGameSettings* settings = m_game.GetSettings();
    const bool matchPlay = settings && settings->TypeOfPlay() == TYPEOFPLAY_MATCH;
    const bool decidedBefore = matchPlay && m_game.IsMatchFinished();
    m_game.FinishHole();
    TraceHoleScores();
    // The engine calls only the round's last hole the last; a match is also over at the hole that
    // decides it, and the player is asked there whether to play the holes left.
    const bool decidedHere = matchPlay && !decidedBefore && m_game.IsMatchFinished();
    if (m_game.IsLastHole() || decidedHere)
        ShowMatchResult();
    SendAppMessage(MSG_HOLE_FINISHED, m_gameId);
    PostNextStep();
}

void GameShell::EndOfRound()
{
    SendAppMessage(MSG_ROUND_FINISHED, m_gameId);
}

void GameShell::ResumeHole()
{
    for (PlayerControlShell* control : m_controls)
    {
        control->ClearCommands();
        control->PostCommand(PLAYERCMD_SET_SHOT_ZONE);
    }
    TraceResumed();
    const int hole = m_game.GetHoleNumber();
    CGameSettings* settings = m_game.GetSettings();
    // The hole is the course's; a later round of a four-round event numbers the round's on.
    if (settings && Round::RoundHoles::FromSettings(*settings).Contains(hole) && !m_game.IsHoleFinished())
    {
        m_game.ResumeHole();
        PostCommand(GAME_PLAY_HOLE);
        SendAppMessage(MSG_HOLE_STARTED, 0);
    }
    else
    {
        // The saved game stood between two holes.
        PostCommand(GAME_START_HOLE);
    }
}

void GameShell::WaitForView()
{
    if (m_remotes > 0)
        TickControlsOfType(PlayerControlShell::CONTROL_REMOTE);
    StepComputers();
    if (!m_game.IsViewed())
    {
        PostCommand(GAME_WAIT_VIEW);
        return;
    }
    m_game.ClearNextToPlay();
    // The hole's step runs at once, within this step, as if 102 had been sent.
    m_command = GAME_PLAY_HOLE;
    PlayHole();
}

void GameShell::ResetTurns()
{
    for (PlayerControlShell* control : m_controls)
    {
        control->ClearQueues();
        control->PostCommand(PLAYERCMD_SET_SHOT_ZONE);
    }
    m_game.ClearNextToPlay();
}

PlayerControlShell* GameShell::FindPlayerControl(int playerIndex)
{
    for (PlayerControlShell* control : m_controls)
        if (control->GetPlayerIndex() == playerIndex)
            return control;
    return nullptr;
}

bool GameShell::IsAttended()
{
    if (m_humans > 0)
        return true;
    if (m_remotes == static_cast<int>(m_controls.size()))
        return true;
    if (m_remotes == 0)
        return false;
    for (PlayerControlShell* control : m_controls)
    {
        if (control->GetControlType() != PlayerControlShell::CONTROL_REMOTE)
            continue;
        CPlayer* player = m_game.GetPlayer(control->GetPlayerIndex());
        if (player && !player->IsRemoteAIGolfer())
            return true;
    }
    return false;
}

bool GameShell::IsWatchedByLocalHuman()
{
    if (!m_game.IsViewed())
        return false;
    const int players = m_game.GetNumPlayers();
    for (int i = 0; i < players; ++i)
    {
        CPlayer* player = m_game.GetPlayer(i);
        if (player && player->IsLocalHuman())
            return true;
    }
    return false;
}

void GameShell::ShowMatchResult()
{
    // Only the player at this machine who watches the group is asked; a group played out of view
    // (or by computers and remote golfers alone) plays its remaining holes without a box.
    if (!IsWatchedByLocalHuman())
        return;
    CGameSettings* settings = m_game.GetSettings();
    if (!settings)
        return;
    const int typeOfPlay = settings->TypeOfPlay();
    if (typeOfPlay == TYPEOFPLAY_MATCH && m_game.IsMatchFinished())
    {
        const int last = Round::RoundHoles::FromSettings(*settings).last;
        const int holesLeft = last - m_game.GetHoleNumber();
        const char* name = m_game.GetMatchWinnerName();
        const int score = m_game.GetMatchWinnerScore();
        char result[512];
        if (holesLeft > 0)
            std::snprintf(result, sizeof(result), "%s %s %d %s %d.", name, Text(kTextMatchWins).c_str(),
                          score, Text(kTextMatchUpWith).c_str(), holesLeft);
        else
            std::snprintf(result, sizeof(result), "%s %s %d %s.", name, Text(kTextMatchWins).c_str(), score,
                          Text(kTextMatchUp).c_str());
        char question[1024];
        std::snprintf(question, sizeof(question), "%s\n%s?", result, Text(kTextContinue).c_str());
        if (CErrorCommand().Show(question, kTextMatchCaption, MB_YESNO) != IDYES)
            m_game.SetHoleNumber(last);
    }
    else if (typeOfPlay == TYPEOFPLAY_SKINS && m_game.IsLastHoleSkinsCarry())
    {
        CErrorCommand().Show(kTextSkinsCarry, kTextSkinsCaption, MB_OK);
    }
}
