// The main frame's commands of the running round: keys that become tool-bar commands or player
// actions of the watched golfer, the go-to-hole and leaderboard menu commands, and quitting.

#include "Game/App/MainFrame.h"

#include "EngineTypes/Course.h"
#include "EngineTypes/GameSettings.h"
#include "EngineTypes/MachineSettings.h"
#include "EngineTypes/NetworkPacket.h"
#include "EngineTypes/Player.h"
#include "Game/App/AppShell.h"
#include "Game/App/SessionShell.h"
#include "Game/Framework/DialogScreen.h"
#include "Game/OnCourse/InterfaceControlShell.h"
#include "Game/OnCourse/ScoreShell.h"
#include "Game/Round/GameLevelShell.h"
#include "Game/Framework/ToolBar.h"
#include "Engine/Commands.h"
#include "Engine/CourseManager.h"
#include "Engine/NetworkCommand.h"
#include "Engine/SystemCommand.h"
#include "Platform/Win/Window.h"

namespace
{
// The interface sound the tool-bar and replay keys play.
constexpr int kToolBarKeySound = 5;
// The putter and the club ranges the club keys step between.
constexpr int kPutter = 20;
// Commands 7076-7078 count up from this number to reach holes 19-21, and the command 78 and
// rotate-to-flag rules are closed while the golfer plays this hole.
constexpr int kHoleNineteen = 19;

// Both ends count as inside, so InRange(22, 22, 33) and InRange(33, 22, 33) are both true.
bool InRange(int value, int first, int last)
{
    return value >= first && value <= last;
}

// These ids match the cases MapAcceleratorToToolBarId translates one by one. An id added here
// without a case there would go to the session as its own number.
bool IsToolBarKey(int id)
{
    switch (id)
    {
    case ID_KEY_CMD_17:
    case ID_KEY_PICKUP:
    case ID_KEY_CONTINUE:
    case ID_KEY_MULLIGAN:
    case ID_KEY_GIMME:
    case ID_KEY_DONE:
    case ID_KEY_SLOPE_GRID:
    case ID_KEY_CMD_20:
    case ID_KEY_FLAG_VIEW:
    case ID_KEY_BEGIN_DROP:
        return true;
    default:
        return false;
    }
}

// These ids are not translated on their way out: the same number is looked up as a button on the
// bar and sent as the command.
bool IsReplayKey(int id)
{
    return id == ID_REPLAY_18 || id == ID_REPLAY_119 || id == ID_REPLAY_816 || id == ID_REPLAY_917 ||
           id == ID_REPLAY_1018;
}

// The tool-bar ids a key may send by themselves: views, boards and menus of the round, which ask
// nothing of the golfer's turn. Any other id is sent only while its button is on the bar.
bool IsStandingToolBarId(int id)
{
    switch (id)
    {
    case TOOLBAR_FLAG_VIEW:
    case TOOLBAR_FLAG_VIEW2:
    case TOOLBAR_SLOPE_GRID:
    case TOOLBAR_CADDIE_BOOK:
    case TOOLBAR_OPTIONS:
    case TOOLBAR_QUIT:
    case TOOLBAR_SCORECARD:
    case TOOLBAR_LEADERBOARD:
    case TOOLBAR_CAMERA_EDIT:
    case TOOLBAR_SAVE_GAME:
        return true;
    default:
        return false;
    }
}

// The two club ids travel as a change-club packet with the new club in it; the other three travel
// as their own number with no payload.
bool IsPlayerActionKey(int id)
{
    return id == ID_ACTION_230 || id == ID_ACTION_SHOT_SETUP || id == ID_ACTION_ROTATE_TO_FLAG ||
           id == ID_ACTION_CLUB_533 || id == ID_ACTION_CLUB_653;
}

// Whether every golfer of the game has its ball on the green.
bool AllPlayersOnGreen(CGameCommand& game)
{
    const int count = game.GetNumPlayers();
    for (int i = 0; i < count; ++i)
    {
        // An empty player slot is passed over, so it neither counts as on the green nor holds the
        // answer back.
        CPlayer* player = game.GetPlayer(i);
        if (player && !player->GetBallPosition().IsThis(POSATTR_GREEN))
            return false;
    }
    // A game with no player slots answers false rather than counting as finished on the green.
    return count > 0;
}

// Callers use the answer without a null test, so the game settings must exist before a frame
// command runs.
CGameSettings* Settings()
{
    return CSystemCommand().GetGameSettings();
}
} // namespace

// Any missing link in the chain from top shell to session to level gives null, so callers need
// only the one test to know whether a round is running.
GameLevelShell* CMainFrame::GetLevelShell()
{
    if (!m_topShell || !m_topShell->GetSession())
        return nullptr;
    return m_topShell->GetSession()->GetLevel();
}

InterfaceControlShell* CMainFrame::GetInterfaceControl()
{
    GameLevelShell* level = GetLevelShell();
    return level ? level->GetInterfaceControl() : nullptr;
}

// The panel holds only ids. The golfer is found by selecting the panel's game first and then
// asking it for the active id; without the selection the id would not be tied to that game.
CPlayer* CMainFrame::GetActivePlayer()
{
    InterfaceControlShell* panel = GetInterfaceControl();
    if (!panel)
        return nullptr;
    CGameCommand game;
    game.Select(panel->GetGameID());
    return game.GetPlayer(panel->GetActivePlayer());
}

// The same lookup as for the active golfer, but by the panel's focus id. The packets and enable
// rules below go by the active golfer instead.
CPlayer* CMainFrame::GetFocusPlayer()
{
    InterfaceControlShell* panel = GetInterfaceControl();
    if (!panel)
        return nullptr;
    CGameCommand game;
    game.Select(panel->GetGameID());
    return game.GetPlayer(panel->GetFocusPlayer());
}

bool CMainFrame::IsLocalHumanActive()
{
    CPlayer* player = GetActivePlayer();
    return player && player->IsLocalHuman();
}

// With no tool bar up the answer is false, which turns off the commands that depend on a button
// being offered.
bool CMainFrame::ToolBarHas(int id) const
{
    GolfToolBar* bar = GolfToolBar::GetCurrent();
    return bar && bar->FindButton(id) != nullptr;
}

int CMainFrame::MapAcceleratorToToolBarId(int id)
{
    switch (id)
    {
    case ID_KEY_CMD_17:
        return TOOLBAR_CMD_17;
    case ID_KEY_PICKUP:
        return TOOLBAR_PICKUP;
    case ID_KEY_CONTINUE:
        return TOOLBAR_CONTINUE;
    case ID_KEY_MULLIGAN:
        return TOOLBAR_MULLIGAN;
    case ID_KEY_GIMME:
        return TOOLBAR_GIMME;
    case ID_KEY_DONE:
        // One key serves two buttons: it means "done" while that button is on the bar and "move to
        // ball" otherwise. The enable rule tests the id returned here, so the key works when
        // either button is offered.
        return ToolBarHas(TOOLBAR_DONE) ? TOOLBAR_DONE : TOOLBAR_MOVE_TO_BALL;
    case ID_KEY_SLOPE_GRID:
        return TOOLBAR_SLOPE_GRID;
    case ID_KEY_CMD_20:
        return TOOLBAR_CMD_20;
    case ID_KEY_FLAG_VIEW:
        return TOOLBAR_FLAG_VIEW;
    case ID_KEY_BEGIN_DROP:
        return TOOLBAR_BEGIN_DROP;
    default:
        break;
    }
    // 7160-7164 are shot types 0-4 and 7166-7167 shot types 6-7 (the ids that follow type 4);
    // 7165 has no tool-bar id.
    if (InRange(id, ID_TOOLBAR_CMD_7160, ID_TOOLBAR_CMD_7160 + 4))
        return TOOLBAR_SHOT_TYPE_0 + (id - ID_TOOLBAR_CMD_7160);
    // Shot type 6 directly follows type 4 among the tool-bar ids, so 7166 gives
    // TOOLBAR_SHOT_TYPE_0 + 5 and 7167 gives TOOLBAR_SHOT_TYPE_0 + 6.
    if (InRange(id, ID_TOOLBAR_CMD_7160 + 6, ID_TOOLBAR_CMD_7167))
        return TOOLBAR_SHOT_TYPE_0 + 5 + (id - ID_TOOLBAR_CMD_7160 - 6);
    // An id without a translation comes back unchanged. ScreenCommandOf relies on this for keys
    // that send a tool-bar id directly.
    return id;
}

// Clubs fall into three groups: the plain ones, 22-33 and 34-45. Command 533 switches between
// plain and 22-33, and 653 between plain and 34-45, so a second press undoes the first: 10 becomes
// 23 and then 10 again with 533, or 35 and then 10 with 653. From the other key's group the club
// moves straight across: 35 becomes 23 with 533, and 23 becomes 35 with 653.
int CMainFrame::NextClub(int command, int club)
{
    if (command == ID_ACTION_CLUB_533)
    {
        if (InRange(club, 22, 33))
            return club - 13;
        if (InRange(club, 34, 45))
            return club - 12;
        // The two upper groups have returned already, so only 8-21 without the putter are raised
        // here. The putter and numbers outside 8-45 come back unchanged.
        return InRange(club, 8, 45) && club != kPutter ? club + 13 : club;
    }
    if (InRange(club, 22, 33))
        return club + 12;
    if (InRange(club, 34, 45))
        return club - 25;
    return InRange(club, 8, 45) && club != kPutter ? club + 25 : club;
}

// The leaderboard menu command has no tool-bar id to go through, so it is answered directly. Every
// other command is first turned into its tool-bar id and then into the event that button raises.
int CMainFrame::ScreenCommandOf(int command)
{
    if (command == ID_LEADERBOARD)
        return APP_LEADERBOARD;
    return GameLevelShell::ApplicationEventOf(MapAcceleratorToToolBarId(command));
}

bool CMainFrame::CloseScreenByItsKey(UINT message, UINT keyCode)
{
    auto* screen = dynamic_cast<CDialogScreen*>(CShell::GetCaptureShell());
    // A screen whose opening command is 0 must be turned away here: ScreenCommandOf also answers 0
    // for commands that open nothing, and the two zeros would otherwise match and let an unrelated
    // key close the screen.
    if (!screen || screen->GetOpeningCommand() == 0)
        return false;
    const int command = FindAcceleratorCommand(message, keyCode);
    if (command == 0 || ScreenCommandOf(command) != screen->GetOpeningCommand())
        return false;
    // The key counts as used only if the screen's own cancel says so.
    return screen->Cancel();
}

bool CMainFrame::SaveEventAtItsCard(UINT message, UINT keyCode)
{
    // The card of an event's round holds the keys, and no round is in play to save: the event
    // waiting there for its next round is saved (the first save asks for a name) to restore into
    // that round.
    if (!Settings()->BetweenRounds() || FindAcceleratorCommand(message, keyCode) != TOOLBAR_SAVE_GAME)
        return false;
    // The cast gives null both when no shell holds the capture and when another kind of screen
    // does, and the key is then left for others to handle.
    auto* card = dynamic_cast<CScoreShell*>(CShell::GetCaptureShell());
    if (!card || !card->IsEndOfRound())
        return false;
    m_topShell->PostCommand(APP_SAVE_GAME);
    return true;
}

// The command id is the packet's whole payload, and the packet names the panel's game and active
// golfer. The packet leaves as a raw pointer inside the message and is neither used nor freed here
// after the send. Outside a round nothing is sent.
void CMainFrame::OnToolBarCommand(int id)
{
    InterfaceControlShell* panel = GetInterfaceControl();
    if (!panel || !m_topShell)
        return;
    int32_t payload = id;
    auto* packet = new NetworkPacket(PACKET_TOOLBAR, PACKETFLAG_GAME, sizeof(payload), &payload);
    packet->SetGameID(static_cast<uint32_t>(panel->GetGameID()));
    packet->SetPlayerID(static_cast<uint32_t>(panel->GetActivePlayer()));
    m_topShell->SendSessionMessage(MSG_NETWORK_PACKET, reinterpret_cast<intptr_t>(packet));
}

// The sound belongs to the key press, not to the command; OnToolBarCommandRange sends its
// translated id silently.
void CMainFrame::OnToolBarKey(int id)
{
    CSoundCommand().Play(kToolBarKeySound);
    OnToolBarCommand(MapAcceleratorToToolBarId(id));
}

void CMainFrame::OnReplayKey(int id)
{
    // Either the replay button or the key's own button must be on the bar; with neither, the key
    // makes no sound and sends nothing.
    if (!ToolBarHas(TOOLBAR_REPLAY) && !ToolBarHas(id))
        return;
    CSoundCommand().Play(kToolBarKeySound);
    OnToolBarCommand(id);
}

void CMainFrame::OnToolBarCommandRange(int id)
{
    OnToolBarCommand(MapAcceleratorToToolBarId(id));
}

void CMainFrame::OnPlayerActionKey(int id)
{
    InterfaceControlShell* panel = GetInterfaceControl();
    if (!panel || !m_topShell)
        return;
    int32_t club = 0;
    bool withClub = id == ID_ACTION_CLUB_533 || id == ID_ACTION_CLUB_653;
    if (withClub)
    {
        CPlayer* player = GetActivePlayer();
        if (!player)
            return;
        // The new club is worked out here from the golfer's last club, so the packet carries the
        // resulting club and not the key that was pressed.
        club = NextClub(id, player->GetLastClub());
    }
    auto* packet =
        new NetworkPacket(PACKET_PLAYER_ACTION, 0, withClub ? sizeof(club) : 0, withClub ? &club : nullptr);
    // For a key other than the club keys the command id itself is the packet's subtype: 331 goes
    // out as subtype 331. Renumbering those enum entries would change what is sent.
    packet->SetSubType(withClub ? static_cast<uint32_t>(PACKETCODE_CHANGE_CLUB) : static_cast<uint32_t>(id));
    packet->SetGameID(static_cast<uint32_t>(panel->GetGameID()));
    packet->SetPlayerID(static_cast<uint32_t>(panel->GetActivePlayer()));
    m_topShell->SendSessionMessage(MSG_NETWORK_PACKET, reinterpret_cast<intptr_t>(packet));
    // The packet may have ended the round; the panel is asked for again.
    if (withClub)
        if (InterfaceControlShell* now = GetInterfaceControl())
            now->PostCommand(HUD_UPDATE_CLUB);
}

void CMainFrame::OnGotoHole(int hole)
{
    InterfaceControlShell* panel = GetInterfaceControl();
    if (!panel || !m_topShell)
        return;
    // In a network game the host alone moves the group to another hole: the other machines take
    // a change of hole from nobody else.
    if (Settings()->IsRemoteGame() && !NetworkCommand().IsGameHost())
        return;
    // This comes after the guards, so a network client that may not move the group leaves its pin
    // placements and tool bar untouched.
    Settings()->RandomizePinPlacements();
    if (CCourse* course = CCourseManager::Instance().GetCourse())
        course->ApplyPinPlacements();
    if (GolfToolBar* bar = panel->GetToolBar())
        bar->SetBarState(0);
    int32_t payload = hole;
    auto* packet = new NetworkPacket(PACKET_STATE_CHANGE, PACKETFLAG_GAME, sizeof(payload), &payload);
    packet->SetSubType(PACKETCODE_SET_HOLE);
    // No golfer is named: the change of hole applies to the game as a whole.
    packet->SetGameID(static_cast<uint32_t>(panel->GetGameID()));
    m_topShell->SendSessionMessage(MSG_NETWORK_PACKET, reinterpret_cast<intptr_t>(packet));
}

void CMainFrame::OnQuitGame()
{
    if (!m_topShell)
        return;
    CGameSettings* settings = Settings();
    GameLevelShell* level = GetLevelShell();
    // A game that is already over is left without asking. Otherwise a refusal returns here, before
    // the backup is removed, so a player who stays keeps it. Without a level the quit note is 0.
    if (!settings->RulesFlags().GetFlag(RULES_GAMEOVER) &&
        !CErrorCommand().ReallyQuit(settings->WarnCalculatingHandicap(), false, false,
                                    level ? level->GetQuitNote() : 0))
        return;
    settings->RemoveBackup();
    // The search only looks and removes nothing. If leaving a network game is already queued, that
    // command stands and no program exit is posted beside it.
    if (m_topShell->FindCommand(APP_LEAVE_REMOTE_GAME, false) < 0)
        m_topShell->PostCommand(APP_ZIDE_EXIT);
}

// The return value says whether the command has a rule here, and the rule's result goes into
// enabled. When the answer is false, enabled has not been written and the caller must not read it.
bool CMainFrame::RoundCommandEnabled(int id, bool& enabled)
{
    const bool hasTop = m_topShell != nullptr;
    if (IsToolBarKey(id))
    {
        // This key does not depend on a button or on a local golfer. It is open before a shot
        // while at least one ball is off the green: with three balls on the green and one on the
        // fairway it is enabled, with all four on the green it is not.
        if (id == ID_KEY_CMD_17)
        {
            InterfaceControlShell* panel = GetInterfaceControl();
            CPlayer* player = GetActivePlayer();
            enabled = false;
            if (panel && player && player->Preshot() && player->CurrentHoleNumber() != kHoleNineteen)
            {
                CGameCommand game(panel->GetGameID());
                enabled = !AllPlayersOnGreen(game);
            }
        }
        else if (id == ID_KEY_SLOPE_GRID)
            enabled = ToolBarHas(TOOLBAR_SLOPE_GRID) && IsLocalHumanActive();
        else
            enabled = ToolBarHas(MapAcceleratorToToolBarId(id)) && IsLocalHumanActive();
        return true;
    }
    if (IsReplayKey(id))
    {
        enabled = (ToolBarHas(TOOLBAR_REPLAY) || ToolBarHas(id)) && IsLocalHumanActive();
        return true;
    }
    if (IsPlayerActionKey(id) || InRange(id, ID_TOOLBAR_CMD_7160, ID_TOOLBAR_CMD_7167))
    {
        CPlayer* player = GetActivePlayer();
        const bool local = player && player->IsLocalHuman();
        // preshot is true only when there is a local golfer, and clubKey only when preshot is. The
        // cases below test one of these first, which is what lets them use player without a null
        // test.
        const bool preshot = local && player->Preshot();
        const int club = player ? player->GetLastClub() : 0;
        // This is the same range NextClub changes, so an enabled club key always leads to a
        // different club.
        const bool clubKey = preshot && InRange(club, 8, 45) && club != kPutter;
        switch (id)
        {
        case ID_ACTION_230:
            enabled = preshot;
            break;
        case ID_ACTION_ROTATE_TO_FLAG:
            enabled = preshot && player->CurrentHoleNumber() != kHoleNineteen;
            break;
        case ID_ACTION_CLUB_533:
            enabled = clubKey;
            break;
        case ID_ACTION_CLUB_653:
            // The 34-45 group can be reached only while the ball lies in a bunker.
            enabled = clubKey && player->GetBallPosition().IsThis(POSATTR_BUNKER);
            break;
        default: // 331 and the tool-bar command keys
        {
            InterfaceControlShell* panel = GetInterfaceControl();
            // These commands follow the panel's input flag rather than the state before the shot.
            enabled = panel && panel->GetInputFlag() && local;
            break;
        }
        }
        return true;
    }
    if (InRange(id, TOOLBAR_CMD_00, TOOLBAR_FLAG_VIEW2))
    {
        // A tool-bar id sent by a key: for the watched golfer of this machine, and, unless it only
        // opens a view or a board, while the bar offers it (a mulligan the round does not offer
        // is never taken by a key).
        enabled = IsLocalHumanActive() && (IsStandingToolBarId(id) || ToolBarHas(id));
        // In a round without a human golfer here, the keys that open the round's screens (the
        // scorecard, the options, saving the game) open them for the watched golfer.
        if (!enabled && IsStandingToolBarId(id) && GameLevelShell::ApplicationEventOf(id) != 0)
        {
            GameLevelShell* level = GetLevelShell();
            // A machine that has a human golfer waiting for his turn stays refused here, because
            // HasLocalHuman is true even though the active golfer is someone else.
            enabled = level && level->GetInterfaceControl() && GetActivePlayer() && !level->HasLocalHuman();
        }
        return true;
    }
    if (id == ID_SELECT_LOCAL_PLAYER || InRange(id, ID_SELECT_LOCAL_PLAYER_1, ID_SELECT_LOCAL_PLAYER_LAST))
    {
        // Only while the local players' popup is in the menu bar, which the program never inserts.
        enabled = false;
        // The loop stops at the first selected golfer who is a local human; empty references are
        // passed over.
        if (m_insertedPopup == 7050)
        {
            PlayerReferenceArray& selected = Settings()->GetSelectedPlayers();
            for (int i = 0; i < selected.GetSize() && !enabled; ++i)
            {
                CPlayer* player = selected.GetAt(i) ? selected.GetAt(i)->GetPlayer() : nullptr;
                enabled = player && player->IsLocalHuman();
            }
        }
        return true;
    }
    switch (id)
    {
    case ID_UPDATE_REMOTE_MESSAGES:
    case ID_GOTO_HOLE_21:
    case ID_MENU_7101:
    case ID_MENU_7102:
    case ID_MENU_7106:
    case ID_LEADERBOARD:
        enabled = hasTop;
        return true;
    // These two stay enabled even without a top shell, so OnRoundCommand tests for one itself
    // before it tells the session about a latency change.
    case ID_HIGH_LATENCY:
    case ID_HOTKEY_L:
        enabled = true;
        return true;
    case ID_HOLE_MAP:
        enabled = hasTop;
        return true;
    case ID_ROUND_MENU:
        enabled = GolfToolBar::GetCurrent() != nullptr && IsLocalHumanActive();
        return true;
    // OnRoundCommand can turn these ids into holes 19 and 20, but this rule keeps them disabled;
    // 7078, hole 21, follows the top shell rule above.
    case ID_GOTO_HOLE_19:
    case ID_GOTO_HOLE_20:
        enabled = false;
        return true;
    case ID_MENU_7103:
    case ID_MENU_7104:
        // Needs a running round that is neither a network game nor a practice game.
        enabled = GetInterfaceControl() && !Settings()->IsRemoteGame() && !Settings()->IsPracticeGame();
        return true;
    default:
        break;
    }
    if (InRange(id, ID_GOTO_HOLE_1, ID_GOTO_HOLE_18))
    {
        enabled = hasTop;
        return true;
    }
    // ID_QUIT_GAME is one that ends here: OnRoundCommand carries it out, but it has no enable rule
    // of its own in this method.
    return false;
}

bool CMainFrame::RoundCommandChecked(int id, bool& checked)
{
    switch (id)
    {
    case ID_KEY_CMD_17:
    {
        checked = false;
        InterfaceControlShell* panel = GetInterfaceControl();
        if (panel && GetActivePlayer())
        {
            CGameCommand game(panel->GetGameID());
            CHole* hole = game.GetHole();
            // The mark means the pin is out of the hole. With no round, golfer or hole the command
            // shows unchecked.
            checked = hole && !hole->PinInHole();
        }
        return true;
    }
    case ID_ACTION_CLUB_533:
    case ID_ACTION_CLUB_653:
    {
        CPlayer* player = GetActivePlayer();
        const int club = player ? player->GetLastClub() : 0;
        // Each club key is marked while the last club lies in its own group, the group NextClub
        // would leave on the next press. Without a golfer the club is 0 and neither is marked.
        checked = id == ID_ACTION_CLUB_533 ? InRange(club, 22, 33) : InRange(club, 34, 45);
        return true;
    }
    case ID_HIGH_LATENCY:
    {
        CMachineSettings* machine = CSystemCommand().GetMachineSettings();
        checked = machine && machine->HighLatency();
        return true;
    }
    case ID_HOLE_MAP:
    {
        CMachineSettings* machine = CSystemCommand().GetMachineSettings();
        checked = machine && machine->ShowOverhead();
        return true;
    }
    default:
        return false;
    }
}

// Carries a command out without testing its enable rule, so that test has to come before this
// call. True means the id belongs to the round's commands, even if nothing could be done because
// no round is running.
bool CMainFrame::OnRoundCommand(int id)
{
    if (IsToolBarKey(id))
    {
        OnToolBarKey(id);
        return true;
    }
    if (IsReplayKey(id))
    {
        OnReplayKey(id);
        return true;
    }
    if (IsPlayerActionKey(id))
    {
        OnPlayerActionKey(id);
        return true;
    }
    if (InRange(id, ID_TOOLBAR_CMD_7160, ID_TOOLBAR_CMD_7167))
    {
        OnToolBarCommandRange(id);
        return true;
    }
    if (InRange(id, TOOLBAR_CMD_00, TOOLBAR_FLAG_VIEW2))
    {
        OnToolBarCommand(id);
        return true;
    }
    if (InRange(id, ID_GOTO_HOLE_19, ID_GOTO_HOLE_18))
    {
        // The 19-21 ids come before the 1-18 ids, so two sums are needed: 7076 gives 19 and 7078
        // gives 21, while 7079 gives 7079 - 7078 = 1 and 7096 gives 18.
        OnGotoHole(id < ID_GOTO_HOLE_1 ? kHoleNineteen + (id - ID_GOTO_HOLE_19) : id - ID_GOTO_HOLE_21);
        return true;
    }
    switch (id)
    {
    case ID_UPDATE_REMOTE_MESSAGES:
        if (InterfaceControlShell* panel = GetInterfaceControl())
        {
            CShell* parent = panel->GetParent();
            // The messages are laid out to the width of the panel's parent, or of the panel itself
            // when it has no parent.
            const RECT* rect = parent ? parent->GetRect() : panel->GetRect();
            RemoteMessage::UpdateMessages(rect->right - rect->left, true);
        }
        return true;
    case ID_HIGH_LATENCY:
    {
        CMachineSettings* machine = CSystemCommand().GetMachineSettings();
        if (machine)
        {
            // The setting is switched and stored before the session is told, so whoever handles
            // the message already finds the new value.
            machine->HighLatency(!machine->HighLatency());
            machine->SaveToRegistry();
        }
        if (m_topShell)
            m_topShell->SendSessionMessage(MSG_HIGH_LATENCY_CHANGED, 0);
        return true;
    }
    case ID_HOLE_MAP:
        if (m_topShell)
        {
            CMachineSettings* machine = CSystemCommand().GetMachineSettings();
            // Missing machine settings count as a hidden map, so the command then shows it.
            m_topShell->ShowHoleMap(!(machine && machine->ShowOverhead()));
        }
        return true;
    case ID_ROUND_MENU:
        if (GolfToolBar* bar = GolfToolBar::GetCurrent())
        {
            if (bar->IsShowing())
                bar->HideButtons();
            else
                bar->ShowButtons();
        }
        return true;
    // Posted to the window's queue rather than called, so it is handled after this command has
    // returned.
    case ID_HOTKEY_L:
        ::PostMessage(m_hWnd, WM_SHELL_MESSAGE, static_cast<WPARAM>(MSG_HOTKEY_L), static_cast<LPARAM>(-1));
        return true;
    case ID_QUIT_GAME:
        OnQuitGame();
        return true;
    case ID_LEADERBOARD:
        // A second press while the first command is still queued is dropped, so the board is not
        // opened twice.
        if (m_topShell && m_topShell->FindCommand(APP_LEADERBOARD, false) < 0)
            m_topShell->PostCommand(APP_LEADERBOARD);
        return true;
    // These ids are accepted and do nothing; answering true stops them from being treated as
    // unknown commands.
    case ID_SELECT_LOCAL_PLAYER:
    case ID_MENU_7101:
    case ID_MENU_7102:
    case ID_MENU_7103:
    case ID_MENU_7104:
    case ID_MENU_7106:
        return true;
    default:
        break;
    }
    // The ids for single local players are likewise accepted without action. Any other id answers
    // false, which leaves it to the caller.
    return InRange(id, ID_SELECT_LOCAL_PLAYER_1, ID_SELECT_LOCAL_PLAYER_LAST);
}
