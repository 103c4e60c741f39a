#include "Game/Round/GameLevelShell.h"

#include "Game/Round/GameShell.h"

#include "EngineTypes/Course.h"
#include "EngineTypes/GameSettings.h"
#include "EngineTypes/MachineSettings.h"
#include "EngineTypes/NetworkPacket.h"
#include "EngineTypes/Refusal.h"
#include "EngineTypes/Player.h"
#include "EngineTypes/Refusal.h"
#include "EngineTypes/RenderSettings.h"
#include "Game/Shells/ShellMessages.h"
#include "Game/Shells/TopShell.h"
#include "Game/App/SessionShell.h"
#include "Game/Round/AmbientSoundShell.h"
#include "Game/Round/GameShells.h"
#include "Game/Round/PlayerControlShell.h"
#include "Game/Round/RoundView.h"
#include "Game/Round/ShotShell.h"
#include "Game/Framework/LoadStatusShell.h"
#include "Game/Shells/ModalLoop.h"
#include "Game/Framework/ToolBar.h"
#include "Platform/DXWrap/Display.h"
#include "Engine/ShotSounds.h"
#include "Engine/Commands.h"
#include "Platform/Utils/Debug.h"
#include "Engine/CourseManager.h"
#include "Engine/NetworkCommand.h"
#include "Engine/Round/Rules.h"
#include "Engine/SystemCommand.h"
#include "Platform/Language/Language.h"
#include "Platform/Utils/Random.h"
#include "Platform/Win/Cursor.h"
#include "Platform/Win/Window.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

namespace
{
// Clock stamps of the level.
const int kStampBallAtRest = 4;
const int kStampAmbientMotion = 6;
const int kStampFlight = 13;

const DWORD kAutoContinueDelay = 300;
// A stroke that cost a penalty (into the water, out of bounds) is looked at longer where it ended,
// with the name panel saying so, before the turn goes on from where the ball is played next.
const DWORD kPenaltyContinueDelay = 3000;

// Whether a golfer's last stroke ended in the water or out of bounds.
bool EndedInPenalty(CPlayer* golfer)
{
    if (!golfer)
        return false;
    const std::string result = ShotSounds::LastResult(*golfer);
    return result == "water" || result == "out";
}
const DWORD kAmbientMotionInterval = 1000;
const DWORD kBallViewAfter = 500;
const DWORD kLandingViewAfter = 3000;

const int kBestShotName = 26544;
const int kBestPuttName = 26545;
const int kWaitCursor = 32514;

// Finishing the groups nobody watches plays whole holes; a game whose hole number stops moving
// must not keep the player waiting for ever, so the holes of the round plus this many is the most
// a group is played on.
const int kExtraHolesToFinish = 2;

CGameSettings* Settings()
{
    return CSystemCommand().GetGameSettings();
}

ITopShell* Top()
{
    return ITopShell::Of(CShell::GetAppShell());
}

int HoleOf(GameShell* group)
{
    return group ? group->GetGame().GetHoleNumber() : 0;
}

bool AllComputers(GameShell* group)
{
    const std::vector<PlayerControlShell*>& controls = group->GetControls();
    if (controls.empty())
        return false;
    for (PlayerControlShell* control : controls)
        if (control->GetControlType() != PlayerControlShell::CONTROL_COMPUTER)
            return false;
    return true;
}

void SendToEveryControl(GameShell* group, int command)
{
    // A copy: a control's step may change the group's list.
    std::vector<PlayerControlShell*> controls = group->GetControls();
    for (PlayerControlShell* control : controls)
        control->SendCommand(command);
}

bool IsClosingOrOver(GameShell* group)
{
    CGameCommand& game = group->GetGame();
    return group->GetCommand() == GAME_CANCELLED || game.IsCanceled() || game.IsSuspended();
}

bool HasEndOfRound(GameShell* group)
{
    return group->GetCommand() == GAME_END_OF_ROUND || group->FindCommand(GAME_END_OF_ROUND, false) >= 0;
}

NetworkPacket* MakeToolbarPacket(int id, int game, int player)
{
    int32_t payload = id;
    auto* packet = new NetworkPacket(PACKET_TOOLBAR, PACKETFLAG_GAME, sizeof(payload), &payload);
    packet->SetGameID(static_cast<uint32_t>(game));
    packet->SetPlayerID(static_cast<uint32_t>(player));
    return packet;
}

// What the level does with a tool-bar id.
struct ToolbarRow
{
    int first;
    int last;
    bool clearSubBars; // columns 1-2 emptied first for the local active golfer
    bool hasEvent;     // a controller event (0: an empty step)
    int event;         // the event of the first id; shot types count up from it
    bool flagView;     // the camera's flag view for the local active golfer
    bool keepBar;      // the bar stays as the command left it
};

const ToolbarRow kToolbarRows[] = {
    {TOOLBAR_CMD_00, TOOLBAR_CMD_00, false, false, 0, false, false},
    {TOOLBAR_BEGIN_DROP, TOOLBAR_BEGIN_DROP, true, true, PLAYERCMD_BEGIN_DROP, false, false},
    {TOOLBAR_FLAG_VIEW, TOOLBAR_FLAG_VIEW, true, false, 0, true, false},
    {TOOLBAR_SLOPE_GRID, TOOLBAR_SLOPE_GRID, true, false, 0, false, false},
    {TOOLBAR_CONTINUE, TOOLBAR_CONTINUE, false, true, PLAYERCMD_FINISH_TURN, false, false},
    {TOOLBAR_FINISH_TURN, TOOLBAR_FINISH_TURN, false, true, PLAYERCMD_FINISH_TURN, false, false},
    {TOOLBAR_MULLIGAN, TOOLBAR_MULLIGAN, true, true, PLAYERCMD_MULLIGAN, false, false},
    {TOOLBAR_GIMME, TOOLBAR_GIMME, true, true, PLAYERCMD_GIMME, false, false},
    {TOOLBAR_REPLAY, TOOLBAR_REPLAY, true, false, 0, false, true},
    {TOOLBAR_SAVE_SHOT, TOOLBAR_SAVE_SHOT, true, false, 0, false, true},
    {TOOLBAR_DROP_BALL, TOOLBAR_DROP_BALL, false, true, PLAYERCMD_DROP_BALL, false, false},
    {TOOLBAR_MOVE_FORWARD, TOOLBAR_MOVE_FORWARD, false, true, PLAYERCMD_MOVE_BODY_FORWARD, false, false},
    {TOOLBAR_MOVE_BACK, TOOLBAR_MOVE_BACK, false, true, PLAYERCMD_MOVE_BODY_BACK, false, false},
    {TOOLBAR_PICKUP, TOOLBAR_PICKUP, true, true, PLAYERCMD_GIMME, false, false},
    {TOOLBAR_CMD_17, TOOLBAR_CMD_17, false, false, 0, false, false},
    {TOOLBAR_DONE, TOOLBAR_DONE, false, true, PLAYERCMD_FINISH_TURN, false, false},
    {TOOLBAR_MOVE_TO_BALL, TOOLBAR_MOVE_TO_BALL, true, true, PLAYERCMD_ALLOW_MOVE_TO_BALL, false, false},
    {TOOLBAR_CMD_20, TOOLBAR_CMD_20, false, false, 0, false, false},
    {TOOLBAR_REPLAY_1, TOOLBAR_REPLAY_4, true, true, PLAYERCMD_REPLAY_SHOT, false, false},
    {TOOLBAR_LAYOUT_A, TOOLBAR_LAYOUT_B, false, false, 0, false, true},
    {TOOLBAR_CHOICE_29, TOOLBAR_CHOICE_30, false, true, 0, false, true},
    {TOOLBAR_OPTION_31, TOOLBAR_OPTION_34, false, true, 0, false, false},
    {TOOLBAR_SHOT_TYPE_0, TOOLBAR_SHOT_TYPE_7, false, true, PLAYERCMD_SHOT_TYPE_0, false, false},
    {TOOLBAR_CANCEL, TOOLBAR_CANCEL, false, true, 0, false, false},
    {TOOLBAR_SUGGEST_SWING, TOOLBAR_SUGGEST_SWING, false, true, PLAYERCMD_SUGGEST_SWING, false, false},
    {TOOLBAR_LEAVE_REPLAY, TOOLBAR_LEAVE_REPLAY, false, true, PLAYERCMD_LEAVE_REPLAY, false, true},
    {TOOLBAR_CADDIE_BOOK, TOOLBAR_CADDIE_BOOK, true, false, 0, false, false},
    {TOOLBAR_BALL_OPTIONS, TOOLBAR_BALL_OPTIONS, true, false, 0, false, true},
    {TOOLBAR_VIEW_MENU, TOOLBAR_VIEW_MENU, true, false, 0, false, true},
    {TOOLBAR_OPTIONS, TOOLBAR_OPTIONS, true, false, 0, false, false},
    {TOOLBAR_QUIT, TOOLBAR_QUIT, true, false, 0, false, false},
    {TOOLBAR_SCORECARD, TOOLBAR_SCORECARD, true, false, 0, false, false},
    {TOOLBAR_LEADERBOARD, TOOLBAR_LEADERBOARD, true, false, 0, false, false},
    {TOOLBAR_CAMERA_EDIT, TOOLBAR_CAMERA_EDIT, true, false, 0, false, false},
    {TOOLBAR_SAVE_GAME, TOOLBAR_SAVE_GAME, true, false, 0, false, false},
    {TOOLBAR_GAME_MENU, TOOLBAR_GAME_MENU, true, false, 0, false, true},
    {TOOLBAR_FLAG_VIEW2, TOOLBAR_FLAG_VIEW2, true, false, 0, true, false},
};

// Ids outside the table only reset the auto-continue delay and hide the bar.
const ToolbarRow kOtherToolbarId = {0, 0, false, false, 0, false, false};

const ToolbarRow& FindToolbarRow(int id)
{
    for (const ToolbarRow& row : kToolbarRows)
        if (id >= row.first && id <= row.last)
            return row;
    return kOtherToolbarId;
}

// Replay file of a best value: its best shot or best putt, 0 when it cannot be read.
float BestValueFromReplay(int nameId, bool putt)
{
    CString name;
    if (!GetString(nameId, name))
        return 0.0f;
    CString path;
    path.Format("Save\\%s.rpl", name.GetString());
    CGameSettings scratch;
    if (!scratch.LoadFromFile(path.GetString(), true))
        return 0.0f;
    return putt ? scratch.GetBestPuttVal() : scratch.GetBestShotVal();
}
} // namespace

GameLevelShell::GameLevelShell(SessionShell* session) : m_session(session)
{
    if (session)
        m_rect = *session->GetRect();
    CGameSettings* settings = Settings();
    CRenderSettings* render = CSystemCommand().GetRenderSettings();
    if (settings && render)
        render->Gallery(settings->RulesFlags().GetFlag(RULES_TOURNAMENTAMBIENCE) &&
                        !settings->IsPracticeGame());
}

GameLevelShell::~GameLevelShell()
{
    // The cameras and groups still listed are children: the tree deletes them with the level.
    m_cameras.clear();
    m_groups.clear();
    m_interface = nullptr;
    m_ambientSound = nullptr;
}

int GameLevelShell::Deactivate()
{
    std::vector<CameraShell*> cameras = m_cameras;
    for (CameraShell* camera : cameras)
        RemoveShell(camera);
    m_cameras.clear();
    std::vector<GameShell*> groups = m_groups;
    for (GameShell* group : groups)
        RemoveShell(group);
    m_groups.clear();
    int result = CGolfShell::Deactivate();
    m_interface = nullptr;
    m_ambientSound = nullptr;
    return result;
}

int GameLevelShell::RemoveShell(CShell* child)
{
    ForgetShell(child);
    return CGolfShell::RemoveShell(child);
}

void GameLevelShell::ForgetShell(CShell* child)
{
    m_cameras.erase(std::remove(m_cameras.begin(), m_cameras.end(), child), m_cameras.end());
    m_groups.erase(std::remove(m_groups.begin(), m_groups.end(), child), m_groups.end());
    if (child == m_interface)
        m_interface = nullptr;
    if (child == m_ambientSound)
        m_ambientSound = nullptr;
}

bool GameLevelShell::Tick()
{
    // The level is on the call stack for the whole step: a box opened from inside it (the quit
    // question, a match result) steps the tree while it waits, and must not step the level again.
    CRunningShell running(this);

    if (m_interface)
        RemoteMessage::UpdateMessages(m_rect.right - m_rect.left, false);

    CGameCommand game(GetWatchedGroup());
    if (game.UpdateWind())
    {
        float wind[2] = {0.0f, 0.0f};
        game.GetWind(wind[0], wind[1]);
        if (ITopShell* top = Top())
        {
            auto* packet = new NetworkPacket(PACKET_WIND, 0, sizeof(wind), wind);
            packet->SetGameID(static_cast<uint32_t>(game.GetGameId()));
            top->NotifySession(MSG_NETWORK_PACKET, reinterpret_cast<intptr_t>(packet));
        }
    }

    if (AdvanceGroups())
    {
        UpdateInterface();
        UpdateCameras();
        if (m_ambientSound)
            TickShell(m_ambientSound);
        return true;
    }
    PostCommand(-1);
    return CShell::Tick();
}

bool GameLevelShell::OnMessage(ShellEvent* event)
{
    if (event->message == 0)
    {
        auto* packet = event->GetData<PacketCore>();
        // Packets received from another machine arrive here under their kind; one that its sender
        // may not send acts neither on the level nor on the controls below it.
        if (packet && (event->param == PACKET_TOOLBAR || event->param == PACKET_STATE_CHANGE ||
                       event->param == PACKET_PLAYER_ACTION || event->param == PACKET_PLAYER_INFO ||
                       event->param == PACKET_SWING || event->param == PACKET_DROP))
        {
            if (!IsFromRightfulSender(*packet))
                return false;
            if (const char* fault = ReceivedPacketFault(*packet))
            {
                TraceRefusal("Level", static_cast<int>(packet->GetType()), packet->GetSender(),
                             "sub-code %u for golfer %u of game %u: %s", packet->GetSubType(),
                             packet->GetPlayerID(), packet->GetGameID(), fault);
                return false;
            }
        }
        switch (event->param)
        {
        case PACKET_TOOLBAR:
            if (packet)
                OnToolbarPacket(packet);
            break;
        case PACKET_STATE_CHANGE:
            if (packet)
                OnSetHolePacket(packet);
            break;
        case PACKET_PLAYER_ACTION:
        case PACKET_PLAYER_INFO:
            // A player action is applied once. The level applies every player-action packet,
            // made here (through the session) or received, to the addressed control itself, and
            // hands the control the packet only where the control does the work (the club change);
            // so a received packet is consumed here and not offered to the controls below, whose
            // own packet handler would apply it a second time.
            if (packet)
                OnControlPacket(packet);
            return true;
        case MSG_SHOT_TAKEN:
            if (m_interface)
                m_interface->StopShotClock();
            break;
        default:
            break;
        }
    }
    return CGolfShell::OnMessage(event);
}

bool GameLevelShell::OnKey(ShellEvent* event)
{
    if (event->message == WM_KEYDOWN)
    {
        GolfToolBar* bar = m_interface ? m_interface->GetToolBar() : nullptr;
        switch (event->x)
        {
        case VK_RETURN:
            if (bar && bar->FindButton(TOOLBAR_DROP_BALL))
            {
                SendToolbarPacket(TOOLBAR_DROP_BALL, true);
                return true;
            }
            break;
        case VK_ESCAPE:
            if (bar && bar->FindButton(TOOLBAR_CANCEL))
            {
                SendToolbarPacket(TOOLBAR_CANCEL, true);
                return true;
            }
            // Otherwise Escape closes the round's menu when it is open, with any sub-menu.
            if (bar && bar->IsShowing() && !GolfToolBar::IsPinned())
            {
                if (bar->GetButtonCount(1) > 0)
                    bar->RemoveButton(1, -1);
                bar->HideButtons();
                return true;
            }
            // Then the slope grid, as its own key turns it off.
            if (ColoredGrid::IsShown())
            {
                SendToolbarPacket(TOOLBAR_SLOPE_GRID, true);
                return true;
            }
            break;
        case 'B':
            if (GetAsyncKeyState(VK_SHIFT) & 0x8000)
            {
                ScriptCommand script;
                script.Select(0);
                script.Unload();
                LoadScripts();
            }
            break;
        default:
            break;
        }
    }
    return CGolfShell::OnKey(event);
}

bool GameLevelShell::OnMouse(ShellEvent* event)
{
    return CGolfShell::OnMouse(event);
}

void GameLevelShell::OnParentMoved(POINT* position, SIZE* size)
{
    POINT origin{0, 0};
    Move(&origin, size);
    CShell::OnParentMoved(position, size);
}

bool GameLevelShell::TickShell(CShell* child)
{
    if (!child || !HasShell(child))
        return false;
    // A child that ends in its step is removed through RemoveShell, which forgets it.
    return CGolfShell::TickShell(child);
}

// ----- Loading -----

int GameLevelShell::LoadLevel(LoadStatus* load, bool resume)
{
    CGameSettings* settings = Settings();
    PlayerReferenceArray& selected = settings->GetSelectedPlayers();

    // One group for each pairing number a golfer has, in order. A number nobody has (pairings 0
    // and 2 only) makes no group: its game would have no golfer and could not start.
    std::vector<int> numbers;
    for (int i = 0; i < selected.GetSize(); ++i)
    {
        CPlayer* player = selected.GetAt(i) ? selected.GetAt(i)->GetPlayer() : nullptr;
        if (player && player->Pairing() >= 0)
            numbers.push_back(player->Pairing());
    }
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    if (numbers.empty())
        numbers.push_back(0);
    // A watched group nobody plays in (a game that kept its pairings when a group emptied) would
    // leave the level watching no game: the first group that has golfers is watched instead.
    if (settings->WatchGroup() >= 0 &&
        std::find(numbers.begin(), numbers.end(), settings->WatchGroup()) == numbers.end())
        settings->WatchGroup(numbers.front());

    CTeam::ResetTeamNumbers();
    LoadScripts();

    // The groups' games are played on the settings' course, which the engine loads now unless it
    // is loaded already. A course that cannot be loaded starts no game.
    if (!CCourseManager::Instance().UseCourse(*settings))
    {
        DbgDebugMsg(1, "Level: the course could not be loaded: %s\n",
                    CCourseManager::Instance().LastError().c_str());
        return 102;
    }

    for (int number : numbers)
    {
        GameShell* group = CreateGroupShell(number);
        AddShell(group);
        int result = group->StartGame(load, resume);
        if (result != 0)
        {
            m_groups.clear();
            RemoveAllShells();
            return result;
        }
        m_groups.push_back(group);
    }

    bool going = true;
    if (auto* box = dynamic_cast<LoadStatusShell*>(load))
        going = box->Begin();
    else if (load)
        going = !load->IsCancelled();
    if (!going)
    {
        m_groups.clear();
        RemoveAllShells();
        return 103;
    }

    if (settings->WatchGroup() < 0)
        return LEVEL_WATCH_NONE;

    // The view comes from the round-view maker. The program installs none until the on-course
    // interface exists: the level then has no camera and no panel, and plays on without them (the
    // groups still advance, and the watched group is chosen as before loading).
    IRoundViewMaker* maker = GetRoundViewMaker();
    CameraShell* camera = nullptr;
    if (maker)
    {
        CDisplay* display = GetDisplay();
        CRenderSettings* render = CSystemCommand().GetRenderSettings();
        bool dynamic = display && display->IsHardware() && render && render->DynamicCameras();
        camera = maker->CreateSwingCamera(dynamic, m_rect);
    }
    if (camera)
    {
        m_cameras.insert(m_cameras.begin(), camera);

        // The first local human of the list is watched; without one, golfer 0 of the group the
        // settings watch (the pairing's choice: the group of the player's own golfers).
        int watched[2] = {settings->WatchGroup(), 0};
        for (int i = selected.GetSize() - 1; i >= 0; --i)
        {
            CPlayer* player = selected.GetAt(i) ? selected.GetAt(i)->GetPlayer() : nullptr;
            if (!player || !player->IsLocalHuman())
                continue;
            watched[0] = player->Pairing();
            CGameCommand game(watched[0]);
            watched[1] = std::max(0, game.GetPlayerId(player));
        }

        camera->SelectGamePlayer(watched[0], watched[1]);
        m_shownPlayer = watched[1];
        if (CShell* root = CShell::GetAppShell())
        {
            ShellEvent event = ShellEvent::AppMessage(MSG_WATCHED_PLAYER, watched);
            root->OnMessage(&event);
        }
        CAnimationCommand().SelectGame(watched[0]);
        AddShell(camera);

        m_interface = maker->CreateInterfaceControl(camera, this);
        if (m_interface)
        {
            m_interface->SelectGame(watched[0]);
            m_interface->SetActivePlayer(watched[1]);
            AddShell(m_interface);
        }
        UpdateCameras();
    }

    m_ambientSound = new AmbientSoundShell(GetWatchedGroup());
    AddShell(m_ambientSound);

    settings->SetBestShotVal(0.0f);
    settings->SetBestPuttVal(0.0f);
    float best = BestValueFromReplay(kBestShotName, false);
    if (best > settings->GetBestShotVal())
        settings->SetBestShotVal(best);
    best = BestValueFromReplay(kBestPuttName, true);
    if (best > settings->GetBestPuttVal())
        settings->SetBestPuttVal(best);
    return 0;
}

bool GameLevelShell::LoadScripts()
{
    ScriptCommand script;
    script.Select(0);
    script.LoadFromFile("basic", nullptr);
    script.LoadFromFile("animation", nullptr);
    return true;
}

int GameLevelShell::GetWatchedGroup()
{
    if (m_interface && !m_cameras.empty())
        return m_interface->GetGameID();
    CGameSettings* settings = Settings();
    PlayerReferenceArray& selected = settings->GetSelectedPlayers();
    for (int i = selected.GetSize() - 1; i >= 0; --i)
    {
        CPlayer* player = selected.GetAt(i) ? selected.GetAt(i)->GetPlayer() : nullptr;
        if (player && player->IsLocalHuman())
            return player->Pairing();
    }
    if (settings->WatchGroup() >= 0)
        return settings->WatchGroup();
    CPlayer* last = selected.GetSize() > 0 && selected.GetAt(selected.GetSize() - 1)
                        ? selected.GetAt(selected.GetSize() - 1)->GetPlayer()
                        : nullptr;
    return last ? last->Pairing() : settings->WatchGroup();
}

GameShell* GameLevelShell::GetGroupShell(int gameId)
{
    for (GameShell* group : m_groups)
        if (group->GetGameId() == gameId)
            return group;
    return nullptr;
}

GameShell* GameLevelShell::CreateGroupShell(int group)
{
    switch (Settings()->TypeOfPlay())
    {
    case TYPEOFPLAY_SHOOTOUT:
        return new ShootoutShell(group);
    case TYPEOFPLAY_SKILLS:
        return new SkillsCompetitionShell(group);
    default:
        break;
    }
    return new GameShell(group);
}

// ----- Moving the groups -----

bool GameLevelShell::AdvanceGroups()
{
    if (m_groups.empty())
        return false;
    GameShell* watched = GetGroupShell(GetWatchedGroup());
    if (!watched)
        return false;
    GameShell* first = m_groups.front();
    if (first->GetCommand() == GAME_CANCELLED || first->FindCommand(GAME_CANCELLED, false) >= 0)
        return false;

    if (!m_fieldSpread && HoleOf(watched) < 1)
    {
        m_fieldSpread = true;
        SpreadField();
    }

    TickGroup(watched, false, false);

    // A copy: a group's step may change the list (one that ends leaves it).
    std::vector<GameShell*> groups = m_groups;
    auto at = std::find(groups.begin(), groups.end(), watched);
    if (at == groups.end())
        return true;
    size_t index = static_cast<size_t>(at - groups.begin());
    for (size_t i = index; i-- > 0;)
    {
        GameShell* group = groups[i];
        if (HasShell(group))
            TickGroup(group, false, !group->IsAttended());
    }
    for (size_t i = index + 1; i < groups.size(); ++i)
    {
        GameShell* group = groups[i];
        if (HasShell(group))
            TickGroup(group, !group->IsAttended(), false);
    }
    return true;
}

void GameLevelShell::TickGroup(GameShell* group, bool behindPrevious, bool notAheadOfNext)
{
    if (!group || group->GetCommand() == GAME_END_OF_ROUND)
        return;
    auto at = std::find(m_groups.begin(), m_groups.end(), group);
    if (at == m_groups.end())
        return;
    int own = HoleOf(group);
    if (behindPrevious)
    {
        GameShell* previous = at != m_groups.begin() ? *(at - 1) : nullptr;
        if (previous && previous->GetCommand() == GAME_END_OF_ROUND)
            previous = nullptr;
        int ahead = previous ? HoleOf(previous) : own + 1;
        if (ahead - own <= 1)
            return;
    }
    if (notAheadOfNext)
    {
        GameShell* next = at + 1 != m_groups.end() ? *(at + 1) : nullptr;
        int behind = next ? HoleOf(next) : own - 1;
        if (own - behind >= 1)
            return;
    }
    TickShell(group);
}

void GameLevelShell::SpreadField()
{
    // The course's holes of the round (a later round of a four-round event numbers its own on).
    const Round::RoundHoles round = Round::RoundHoles::FromSettings(*Settings());
    const int last = round.last;
    const int holes = std::max(1, round.Count());
    GameShell* watched = GetGroupShell(GetWatchedGroup());
    auto at = std::find(m_groups.begin(), m_groups.end(), watched);
    if (at == m_groups.end())
        return;
    std::vector<GameShell*> ahead(m_groups.begin(), at);
    int k = 0;
    for (auto it = ahead.rbegin(); it != ahead.rend(); ++it)
    {
        GameShell* group = *it;
        ++k;
        if (AllComputers(group))
        {
            // The k-th group ahead is played k holes on at once, but never past the last hole.
            for (int played = 0; played < std::min(k, holes); ++played)
            {
                if (HasEndOfRound(group) || IsClosingOrOver(group))
                    break;
                if (played > 0 && HoleOf(group) >= last)
                    break;
                group->SendCommand(GAME_START_HOLE);
                SendToEveryControl(group, PLAYERCMD_SEND_INFO);
                group->SendCommand(GAME_FINISH_HOLE);
            }
        }
        while (group->FindCommand(GAME_PLAY_HOLE, true) >= 0)
        {
        }
        if (group->FindCommand(GAME_END_OF_ROUND, false) < 0 && !IsClosingOrOver(group))
        {
            group->ClearCommands();
            group->SendCommand(GAME_START_HOLE);
        }
    }
}

int GameLevelShell::FinishUnwatchedGroups()
{
    SetCursor(LoadCursor(nullptr, kWaitCursor));
    const Round::RoundHoles round = Round::RoundHoles::FromSettings(*Settings());
    const int first = round.first;
    const int last = round.last;
    const int mostHoles = std::max(1, round.Count()) + kExtraHolesToFinish;

    std::vector<GameShell*> groups = m_groups;
    for (GameShell* group : groups)
    {
        if (!HasShell(group) || !AllComputers(group))
            continue;
        if (IsClosingOrOver(group) || group->GetGame().IsEndOfRound())
            continue;
        if (HoleOf(group) < first)
            group->SendCommand(GAME_START_HOLE);
        for (int played = 0; group->GetCommand() != GAME_END_OF_ROUND; ++played)
        {
            if (played >= mostHoles || IsClosingOrOver(group))
                break;
            SendToEveryControl(group, PLAYERCMD_SEND_INFO);
            group->SendCommand(GAME_FINISH_HOLE);
            if (HoleOf(group) >= last || group->GetGame().IsEndOfRound())
            {
                group->ClearCommands();
                group->PostCommandFirst(GAME_END_OF_ROUND);
                break;
            }
            if (IsClosingOrOver(group))
                break;
            group->SendCommand(GAME_START_HOLE);
        }
    }
    return 0;
}

bool GameLevelShell::OnWindPacket(PacketCore* packet)
{
    float wind[2];
    if (!packet || packet->GetDataSize() != sizeof(wind))
        return false;
    std::memcpy(wind, packet->GetData(), sizeof(wind));
    float speed = static_cast<float>(
        std::sqrt(static_cast<double>(wind[0]) * wind[0] + static_cast<double>(wind[1]) * wind[1]) * 1125.0 /
        330.0);
    CGameCommand game(static_cast<int>(packet->GetGameID()));
    game.SetWind(wind[0], wind[1], speed);
    return true;
}

// ----- Packets -----

PlayerControlShell* GameLevelShell::GetActiveControl()
{
    if (!m_interface)
        return nullptr;
    GameShell* group = GetGroupShell(m_interface->GetGameID());
    return group ? group->FindPlayerControl(m_interface->GetActivePlayer()) : nullptr;
}

PlayerControlShell* GameLevelShell::GetPacketControl(PacketCore* packet)
{
    if (!packet)
        return nullptr;
    GameShell* group = GetGroupShell(static_cast<int>(packet->GetGameID()));
    return group ? group->FindPlayerControl(static_cast<int>(packet->GetPlayerID())) : nullptr;
}

namespace
{
// Whether a machine plays a golfer of a game from there (the golfer is another machine's here).
bool PlaysGolfer(int sender, CPlayer* golfer)
{
    return golfer && golfer->IsRemote() && golfer->GetRemoteID() == sender;
}
} // namespace

bool GameLevelShell::IsFromRightfulSender(const PacketCore& packet)
{
    const int sender = packet.GetSender();
    const int game = static_cast<int>(packet.GetGameID());
    const int index = static_cast<int>(packet.GetPlayerID());
    CGameCommand command(game);
    CPlayer* golfer = command.GetPlayer(index);
    bool rightful = false;
    if (packet.GetType() == PACKET_STATE_CHANGE && packet.GetSubType() == PACKETCODE_SET_HOLE)
    {
        // The host moves the group to another hole.
        NetworkCommand network;
        rightful = network.GetClientId(-1) != NetworkCommand::NoSession && sender == network.GetHostId();
    }
    else if (packet.GetType() == PACKET_PLAYER_ACTION && packet.GetSubType() == PACKETCODE_SHOT_CHOICE)
    {
        // The side's ball is chosen on a machine that plays one of the side's golfers.
        rightful = PlaysGolfer(sender, golfer);
        CTeam* side = golfer ? golfer->GetTeam() : nullptr;
        for (int i = 0; side && !rightful && i < command.GetNumPlayers(); ++i)
        {
            CPlayer* other = command.GetPlayer(i);
            rightful = other && other->GetTeam() == side && PlaysGolfer(sender, other);
        }
    }
    else
        rightful = PlaysGolfer(sender, golfer);
    if (!rightful)
        TraceRefusal("Level", static_cast<int>(packet.GetType()), sender,
                     "sub-code %u for golfer %d of game %d, which that machine may not send",
                     packet.GetSubType(), index, game);
    return rightful;
}

const char* GameLevelShell::ReceivedPacketFault(const PacketCore& packet)
{
    const int game = static_cast<int>(packet.GetGameID());
    const uint32_t size = packet.GetDataSize();
    // A golfer's action or report that no machine's program sends (a move of its ball or body, a
    // motion, a drop or report under another kind than its own) has no place in the game.
    if (!IsSentToOtherMachines(packet.GetType(), packet.GetSubType()))
        return "no machine's program sends that sub-code of that kind";
    switch (packet.GetType())
    {
    case PACKET_SWING:
    case PACKET_DROP:
        // The golfer's own control reads these (and says what it cannot take).
        return nullptr;
    case PACKET_TOOLBAR:
        return size == sizeof(int32_t) ? nullptr : "a tool-bar id is 4 bytes";
    case PACKET_STATE_CHANGE:
        // Only the change of hole reaches the level: the report of a golfer's state (7227) is taken
        // by the golfer's own control on its way down.
        if (packet.GetSubType() != PACKETCODE_SET_HOLE)
            return nullptr;
        if (!GetGroupShell(game))
            return "no group of this round has that game id";
        return size == sizeof(int32_t) ? nullptr : "a hole number is 4 bytes";
    default:
        break;
    }
    if (!GetPacketControl(const_cast<PacketCore*>(&packet)))
        return "no golfer of this round is addressed";
    switch (packet.GetSubType())
    {
    case PACKETCODE_AIM_RIGHT:
    case PACKETCODE_AIM_LEFT:
        return size == sizeof(float) ? nullptr : "an aim is 4 bytes";
    case PACKETCODE_AMBIENT_MOTION:
    case PACKETCODE_CHANGE_CLUB:
        return size == sizeof(int32_t) ? nullptr : "its value is 4 bytes";
    case PACKETCODE_MOVE_BODY:
    case PACKETCODE_MOVE_BALL:
    case PACKETCODE_DROP:
        return size == sizeof(Position) ? nullptr : "a place is 21 bytes";
    case PACKETCODE_PLAYER_INFO:
        return size == sizeof(PlayerInformation) ? nullptr : "a golfer's state is 102 bytes";
    case PACKETCODE_230:
    case PACKETCODE_ROTATE_TO_FLAG:
    case PACKETCODE_SHOT_CHOICE:
        return nullptr;
    default:
        return packet.GetType() == PACKET_PLAYER_ACTION ? "no player action has that sub-code" : nullptr;
    }
}

void GameLevelShell::PostAppEvent(int id)
{
    CShell* top = CShell::GetAppShell();
    if (top && top->FindCommand(id, false) < 0)
        top->PostCommand(id);
}

void GameLevelShell::SendToolbarPacket(int id, bool sendNow)
{
    ITopShell* top = Top();
    if (!top || !m_interface)
        return;
    NetworkPacket* packet = MakeToolbarPacket(id, m_interface->GetGameID(), m_interface->GetActivePlayer());
    if (sendNow)
        top->SendSessionMessage(MSG_NETWORK_PACKET, reinterpret_cast<intptr_t>(packet));
    else
        top->NotifySession(MSG_NETWORK_PACKET, reinterpret_cast<intptr_t>(packet));
}

int GameLevelShell::CommandToEvent(int toolBarId)
{
    const ToolbarRow& row = FindToolbarRow(toolBarId);
    if (!row.hasEvent)
        return 0;
    if (row.event == PLAYERCMD_SHOT_TYPE_0)
        return row.event + (toolBarId - row.first);
    return row.event;
}

int GameLevelShell::ApplicationEventOf(int toolBarId)
{
    switch (toolBarId)
    {
    case TOOLBAR_SAVE_SHOT:
        return APP_SAVE_SHOT;
    case TOOLBAR_CADDIE_BOOK:
        return APP_CADDIE_BOOK;
    case TOOLBAR_OPTIONS:
        return APP_OPTIONS;
    case TOOLBAR_SCORECARD:
        return APP_SCORECARD;
    case TOOLBAR_LEADERBOARD:
        return APP_LEADERBOARD;
    case TOOLBAR_CAMERA_EDIT:
        return APP_CAMERA_EDIT;
    case TOOLBAR_SAVE_GAME:
        return APP_SAVE_GAME;
    default:
        return 0;
    }
}

bool GameLevelShell::OnToolbarPacket(PacketCore* packet)
{
    int32_t id = 0;
    if (!packet || !packet->ReadInt32Payload(id))
        return false;

    const ToolbarRow& row = FindToolbarRow(id);
    PlayerControlShell* golfer = GetPacketControl(packet);
    const bool isActive = m_interface && static_cast<int>(packet->GetGameID()) == m_interface->GetGameID() &&
                          static_cast<int>(packet->GetPlayerID()) == m_interface->GetActivePlayer();
    const bool forLocalActive =
        isActive && golfer && golfer->GetControlType() == PlayerControlShell::CONTROL_HUMAN;
    // The round's screens (the scorecard, the options, saving the game) are the player's whoever
    // plays: in a round without a human golfer here they open for the watched computer golfer.
    const bool opensScreens =
        forLocalActive ||
        (isActive && golfer && golfer->GetControlType() == PlayerControlShell::CONTROL_COMPUTER &&
         !HasLocalHuman());
    GolfToolBar* bar = m_interface ? m_interface->GetToolBar() : nullptr;
    // A press of the player's own stands for the automatic continue; a packet for a golfer of
    // another machine (its continue after each of its strokes) leaves it armed.
    if (forLocalActive)
        m_autoContinueDelay = 0;

    if (forLocalActive && row.clearSubBars && bar)
        bar->RemoveButton(1, -1);

    if (forLocalActive)
    {
        switch (id)
        {
        case TOOLBAR_SLOPE_GRID:
            ColoredGrid::Toggle();
            break;
        case TOOLBAR_CONTINUE:
        case TOOLBAR_MULLIGAN:
        case TOOLBAR_DROP_BALL:
        case TOOLBAR_DONE:
        case TOOLBAR_MOVE_TO_BALL:
        case TOOLBAR_CANCEL:
            ResetToolBar();
            break;
        case TOOLBAR_REPLAY:
            ShowReplayToolBar();
            break;
        case TOOLBAR_SAVE_SHOT:
        case TOOLBAR_CADDIE_BOOK:
        case TOOLBAR_OPTIONS:
        case TOOLBAR_SCORECARD:
        case TOOLBAR_LEADERBOARD:
        case TOOLBAR_CAMERA_EDIT:
        case TOOLBAR_SAVE_GAME:
            PostAppEvent(ApplicationEventOf(id));
            break;
        case TOOLBAR_BALL_OPTIONS:
            ShowBallOptionsToolBar();
            break;
        case TOOLBAR_VIEW_MENU:
            ShowViewToolBar();
            break;
        case TOOLBAR_QUIT:
            QuitRound();
            break;
        case TOOLBAR_GAME_MENU:
            ShowGameMenuToolBar();
            break;
        default:
            break;
        }
    }
    else if (opensScreens && ApplicationEventOf(id) != 0)
        PostAppEvent(ApplicationEventOf(id));

    // The quit question may have ended the round and the level with it; the golfer is looked up
    // again rather than trusted from before.
    golfer = GetPacketControl(packet);
    if (row.hasEvent && golfer)
    {
        int event = CommandToEvent(id);
        if (id == TOOLBAR_CONTINUE && golfer->TakeOwnersContinue())
        {
            // Another machine's golfer: its machine sends a continue at the end of each stroke
            // and may be strokes ahead of this one; each finishes the turn of its own stroke.
        }
        else if (event != 0 && golfer->FindCommand(event, false) < 0)
            golfer->PostCommand(event);
        else if (id == TOOLBAR_CONTINUE || id == TOOLBAR_DONE)
        {
            // A second continue before the turn has finished finishes it again only when a swing
            // was queued after the last finish.
            if (golfer->FindLastCommand(PLAYERCMD_FINISH_TURN, false) <
                golfer->FindLastCommand(PLAYERCMD_SWING, false))
                golfer->PostCommand(PLAYERCMD_FINISH_TURN);
        }
        else
            golfer->PostCommand(event);
    }

    if (row.flagView && forLocalActive)
        for (CameraShell* camera : m_cameras)
            if (camera->FindCommand(CAMERA_FLAG_VIEW, false) < 0)
                camera->PostCommand(CAMERA_FLAG_VIEW);

    bar = m_interface ? m_interface->GetToolBar() : nullptr;
    if (!row.keepBar && !m_cameras.empty() && isActive && bar)
        bar->HideButtons();
    return true;
}

bool GameLevelShell::OnControlPacket(PacketCore* packet)
{
    PlayerControlShell* golfer = GetPacketControl(packet);
    if (!golfer)
        return false;
    PlayerCommand player(static_cast<int>(packet->GetGameID()), static_cast<int>(packet->GetPlayerID()));
    switch (packet->GetSubType())
    {
    case PACKETCODE_AIM_RIGHT:
    case PACKETCODE_AIM_LEFT:
    {
        float aim = 0.0f;
        if (packet->ReadFloatPayload(aim))
            golfer->AddAim(aim);
        break;
    }
    case PACKETCODE_230:
        if (!m_cameras.empty() && m_interface)
            m_interface->PostCommand(HUD_COMMAND_122);
        break;
    case PACKETCODE_ROTATE_TO_FLAG:
        player.RotateToFlag();
        break;
    case PACKETCODE_AMBIENT_MOTION:
    {
        int32_t motion = 0;
        if (packet->ReadInt32Payload(motion))
            golfer->QueueMotion(static_cast<unsigned int>(motion), 0);
        break;
    }
    case PACKETCODE_MOVE_BODY:
    {
        Position position{};
        if (packet->ReadPayload(position))
            player.MoveBody(position, true);
        break;
    }
    case PACKETCODE_MOVE_BALL:
    {
        Position position{};
        if (packet->ReadPayload(position))
            player.MoveBall(position);
        break;
    }
    case PACKETCODE_PLAYER_INFO:
    {
        PlayerInformation information{};
        if (packet->ReadPayload(information))
            golfer->OnPlayerInfo(information);
        break;
    }
    case PACKETCODE_DROP:
    {
        Position position{};
        if (packet->ReadPayload(position))
        {
            player.MoveBody(position, true);
            player.DropBall();
        }
        break;
    }
    case PACKETCODE_SHOT_CHOICE:
        player.SelectShot(static_cast<int>(packet->GetPlayerID()));
        break;
    case PACKETCODE_CHANGE_CLUB:
    {
        ShellEvent event = ShellEvent::AppMessage(packet->GetType(), packet);
        golfer->OnMessage(&event);
        break;
    }
    default:
        break;
    }
    return true;
}

bool GameLevelShell::OnSwingPacket(PacketCore*)
{
    return false;
}

bool GameLevelShell::OnSituationPacket(PacketCore* packet)
{
    PlayerControlShell* golfer = GetPacketControl(packet);
    if (!golfer)
        return false;
    // The answers are written into a copy: the received packet stays as it came, and a record of
    // the wrong size or with situation numbers out of range is refused before anything happens.
    SituationRecord record{};
    if (!packet->ReadPayload(record))
        return false;
    if (record.m_firstSituation < 0 || record.m_secondSituation < 0 ||
        record.m_secondSituation > INT16_MAX - 12)
        return false;

    golfer->SendCommand(PLAYERCMD_UNADDRESS_BALL);
    if (packet->GetSubType() != PACKETCODE_USER_SITUATION)
        return true;

    const int game = static_cast<int>(packet->GetGameID());
    const int index = static_cast<int>(packet->GetPlayerID());
    CPlayer* player = PlayerCommand(game, index).GetPlayer();
    BodyC* body = player ? player->GetBody() : nullptr;
    ScriptCommand script;
    script.SelectByName(body && body->GetSex() != 0 ? "fuser" : "muser");
    auto raise = [&](int number) -> int16_t
    {
        script.SelectSituation(number - 1);
        script.SelectGame(game);
        script.SelectPlayer(index);
        script.UserSituationOccurs();
        return static_cast<int16_t>(script.GetLastResponse());
    };
    if (record.m_firstSituation > 0)
        record.m_firstAnswer = raise(record.m_firstSituation);
    if (record.m_secondSituation > 0)
    {
        record.m_secondSituation = static_cast<int16_t>(record.m_secondSituation + 12);
        record.m_secondAnswer = raise(record.m_secondSituation);
    }

    if (ITopShell* top = Top())
    {
        auto* answer = new NetworkPacket(PACKET_SITUATION, 0, sizeof(record), &record);
        answer->SetSubType(PACKETCODE_SITUATION_RESULT);
        answer->SetGameID(packet->GetGameID());
        answer->SetPlayerID(packet->GetPlayerID());
        top->NotifySession(MSG_NETWORK_PACKET, reinterpret_cast<intptr_t>(answer));
    }
    return true;
}

bool GameLevelShell::OnShotSelectionPacket(PacketCore*)
{
    // The panels open on the program's top shell, not on another kind of root.
    auto* top = dynamic_cast<CGolfShell*>(CShell::GetAppShell());
    if (!m_interface || !top || !Top())
        return false;
    // One ball choice at a time: a panel still open (this turn's, or a late packet's) is kept and
    // no second one opens over it.
    for (int i = 0; i < top->GetShellCount(); ++i)
        if (dynamic_cast<ShotShell*>(top->GetShellAt(i)))
            return true;
    const int game = m_interface->GetGameID();
    const int player = m_interface->GetActivePlayer();
    CGameCommand command(game);
    if (command.IsShotSelection(player))
        top->AddShell(new ShotShell(this, game));
    else if (command.IsWaitShotSelection(player))
        top->AddShell(new ShotWaitShell(this, game));
    return true;
}

bool GameLevelShell::OnSetHolePacket(PacketCore* packet)
{
    if (!packet || packet->GetSubType() != PACKETCODE_SET_HOLE)
        return false;
    GameShell* group = GetGroupShell(static_cast<int>(packet->GetGameID()));
    int32_t hole = 0;
    if (!group || !packet->ReadInt32Payload(hole))
        return false;
    CGameSettings* settings = Settings();
    // A practice game moves between the course's holes and the practice areas; a round, between
    // its own holes.
    const Round::RoundHoles holes = Round::RoundHoles::FromSettings(*settings);
    const bool known = settings->IsPracticeGame()
                           ? hole >= PRACTICEHOLE_COURSE && hole <= PRACTICEHOLE_PUTTING
                           : holes.Contains(hole);
    if (!known)
    {
        TraceRefusal("Level", static_cast<int>(packet->GetType()), packet->GetSender(),
                     "a move of group %d to hole %d, not one of the game's",
                     static_cast<int>(packet->GetGameID()), hole);
        return false;
    }
    if (settings->IsPracticeGame())
        settings->PracticeHole(hole);
    group->GetGame().SetHoleNumber(hole - 1);
    group->ClearCommands();
    group->SendCommand(GAME_START_HOLE);
    return true;
}

bool GameLevelShell::OnWatchPlayerPacket(PacketCore* packet)
{
    if (!packet || packet->GetSubType() != PACKETCODE_WATCH_PLAYER || m_cameras.empty() || !m_interface)
        return false;
    m_interface->SelectGame(static_cast<int>(packet->GetGameID()));
    m_interface->SetActivePlayer(static_cast<int>(packet->GetPlayerID()));
    m_interface->SetFocusPlayer(static_cast<int>(packet->GetPlayerID()));
    if (PlayerControlShell* golfer = GetPacketControl(packet))
        UpdateTurnToolBar(golfer);
    return true;
}

bool GameLevelShell::HasLocalHuman()
{
    PlayerReferenceArray& selected = Settings()->GetSelectedPlayers();
    for (int i = 0; i < selected.GetSize(); ++i)
    {
        CPlayer* player = selected.GetAt(i) ? selected.GetAt(i)->GetPlayer() : nullptr;
        if (player && player->IsLocalHuman())
            return true;
    }
    return false;
}

void GameLevelShell::QuitRound()
{
    CShell* top = CShell::GetAppShell();
    if (!top)
        return;
    CGameSettings* settings = Settings();
    if (!settings->GameOver())
    {
        // The question's box steps the tree while it waits; the level stays as it is meanwhile.
        CRunningShell running(this);
        if (!CErrorCommand().ReallyQuit(settings->WarnCalculatingHandicap(), false, false, GetQuitNote()))
            return;
    }
    settings->RemoveBackup();
    if (top->FindCommand(APP_LEAVE_REMOTE_GAME, false) < 0)
        PostAppEvent(APP_ZIDE_EXIT);
}

// ----- Cameras and interface -----

bool GameLevelShell::UpdateCameras()
{
    if (m_cameras.empty())
        return false;
    CameraShell* camera = m_cameras.front();
    GameShell* watched = GetGroupShell(GetWatchedGroup());
    PlayerControlShell* control = GetShownControl();
    const int game = m_interface ? m_interface->GetGameID() : GetWatchedGroup();
    const int player = control ? control->GetPlayerIndex() : m_interface ? m_interface->GetActivePlayer() : 0;
    const int command = control ? control->GetCommand() : 0;
    // The views are of the golfer shown: a computer golfer's turn is followed as a human's is.
    if (control && player != m_shownPlayer)
    {
        camera->SelectGamePlayer(game, player);
        m_shownPlayer = player;
    }
    // A golfer's state asks for its view when the golfer enters it, once however many steps the
    // state lasts: views queued twice are flown to in turn, and the camera falls behind the round.
    const bool entered = command != m_viewedCommand || player != m_viewedPlayer;
    m_viewedCommand = command;
    m_viewedPlayer = player;

    if (watched && watched->GetCommand() == GAME_START_HOLE)
        PostView(CAMERA_VIEW_TEE);
    else if (watched && watched->GetCommand() == GAME_FINISH_HOLE)
        PostView(CAMERA_VIEW_END_OF_HOLE);
    else if (control && (command == PLAYERCMD_START_TURN || command == PLAYERCMD_SET_SHOT_ZONE))
    {
        m_flightStamps = 0;
        if (entered)
        {
            camera->PostCommand(0);
            camera->PostCommand(CAMERA_VIEW_SWING);
        }
    }
    else if (control && command == PLAYERCMD_BALL_AT_REST)
    {
        // A ball gone into the water or out of bounds is watched where it went (the landing view
        // of the flight's end), not beside the ball where it is played next.
        if (entered)
            PostView(EndedInPenalty(CGameCommand(game).GetPlayer(player)) ? CAMERA_VIEW_LANDING
                                                                            : CAMERA_VIEW_POSTSHOT);
    }
    else if (control && control->PeekCommand() == PLAYERCMD_WAIT_TURN && command != PLAYERCMD_WAIT_TURN)
    {
        if (CGameCommand(game).GetNextToPlay() != player)
            PostView(CAMERA_VIEW_OTHER_PLAYER);
    }
    else if (control && command == PLAYERCMD_BALL_IN_FLIGHT)
    {
        // The flight's stamps: the first when the ball left, the second with the ball view, the
        // third with the landing view; so each view comes once per flight, the landing view only
        // after the ball view. A golfer still clicking the meter has not struck the ball yet.
        CPlayer* golfer = CGameCommand(game).GetPlayer(player);
        if (m_flightStamps == 0 && !(golfer && golfer->IsMeterSwingPending()))
            StampFlight();
        if (m_flightStamps == 1 && m_clock.Since(kStampFlight) > kBallViewAfter)
        {
            camera->PostCommand(CAMERA_VIEW_BALL);
            StampFlight();
        }
        else if (m_flightStamps == 2 && m_clock.Since(kStampFlight) > kLandingViewAfter)
        {
            camera->PostCommand(CAMERA_VIEW_LANDING);
            StampFlight();
        }
    }

    if (m_clock.Since(kStampAmbientMotion) > kAmbientMotionInterval)
    {
        m_clock.Stamp(kStampAmbientMotion);
        GameShell* group = GetGroupShell(game);
        CGameCommand command(game);
        const int count = command.GetNumPlayers();
        CMachineSettings* machine = CSystemCommand().GetMachineSettings();
        m_motionTarget = count;
        for (int i = 0; i < count; ++i)
            if (machine && machine->GolferAreaTable(0, i))
            {
                m_motionTarget = i;
                break;
            }
        if (group && count > 0)
        {
            int busy = 0;
            for (int i = 0; i < count; ++i)
            {
                PlayerControlShell* c = group->FindPlayerControl(i);
                if (c && c->IsBusy())
                    ++busy;
            }
            for (int tries = 0; busy < m_motionTarget && tries < count + 1; ++tries)
            {
                PlayerControlShell* c = group->FindPlayerControl(random(count));
                if (c && c->FindCommand(PLAYERCMD_AMBIENT_MOTION, false) < 0 && c->IsBodyVisible())
                {
                    c->PostCommand(PLAYERCMD_AMBIENT_MOTION);
                    ++busy;
                }
            }
        }
    }

    if (HasShell(camera))
        TickShell(camera);

    // In a group without a human golfer of this machine, the panel names whoever plays, from the
    // moment the views show the golfer (not while the last shot is still being shown).
    if (control && m_interface && player != m_interface->GetActivePlayer() && IsTurnShown(game, player))
    {
        CGameCommand group(game);
        bool human = false;
        for (int i = 0; i < group.GetNumPlayers() && !human; ++i)
            if (CPlayer* golfer = group.GetPlayer(i))
                human = golfer->IsLocalHuman();
        if (!human)
            m_interface->SetActivePlayer(player);
    }
    return true;
}

void GameLevelShell::StampFlight()
{
    m_clock.Stamp(kStampFlight);
    ++m_flightStamps;
}

void GameLevelShell::PostView(int view)
{
    // A state that lasts several steps asks for its view once: views queued twice would each be
    // flown to in turn, and the camera would fall behind the round.
    CameraShell* camera = GetCamera();
    if (camera && camera->GetCommand() != view && camera->FindCommand(view, false) < 0)
        camera->PostCommand(view);
}

PlayerControlShell* GameLevelShell::GetShownControl()
{
    PlayerControlShell* active = GetActiveControl();
    GameShell* group = m_interface ? GetGroupShell(m_interface->GetGameID()) : nullptr;
    if (!group)
        return active;
    // The panel stays with the local human, but the views show whoever plays: a computer golfer or
    // a golfer of another machine whose turn it is (or who is next to play) is shown from its
    // turn's start to its ball at rest.
    const int next = CGameCommand(m_interface->GetGameID()).GetNextToPlay();
    if (next < 0 || next == m_interface->GetActivePlayer())
        return active;
    PlayerControlShell* turn = group->FindPlayerControl(next);
    if (!turn || (turn->GetControlType() != PlayerControlShell::CONTROL_COMPUTER &&
                  turn->GetControlType() != PlayerControlShell::CONTROL_REMOTE))
        return active;
    return turn;
}

bool GameLevelShell::IsTurnShown(int gameId, int playerIndex)
{
    CameraShell* camera = GetCamera();
    if (!camera || !m_interface || gameId != m_interface->GetGameID())
        return true;
    if (playerIndex != m_shownPlayer)
        return false;
    static const int kViews[] = {CAMERA_VIEW_TEE,     CAMERA_VIEW_SWING,      CAMERA_VIEW_BALL,
                                 CAMERA_VIEW_LANDING, CAMERA_VIEW_POSTSHOT,   CAMERA_VIEW_END_OF_HOLE,
                                 CAMERA_HOLD,         CAMERA_WAIT_TRANSITION, CAMERA_VIEW_OTHER_PLAYER};
    for (int view : kViews)
        if (camera->GetCommand() == view || camera->FindCommand(view, false) >= 0)
            return false;
    return !camera->GetCameraCommand().IsTransition();
}

void GameLevelShell::UpdateInterface()
{
    if (m_cameras.empty() || !m_interface)
        return;
    CameraShell* camera = m_cameras.front();
    const int game = m_interface->GetGameID();
    int player = m_interface->GetActivePlayer();

    // The panel follows the turn only from one local human to the next.
    CGameCommand command(game);
    const int toPlay = command.GetNextToPlay();
    if (toPlay >= 0 && toPlay != player)
    {
        CPlayer* next = command.GetPlayer(toPlay);
        if (next && next->IsLocalHuman())
            player = toPlay;
        m_interface->SetActivePlayer(player);
        // The views show a computer golfer's turn (UpdateCameras); they come back with the panel.
        if (player == toPlay || m_shownPlayer < 0)
        {
            camera->SelectGamePlayer(game, player);
            m_shownPlayer = player;
        }
    }

    // The group holds its hole's finish for one step: the panel's total takes the hole in then.
    if (GameShell* group = GetGroupShell(game))
        if (group->GetCommand() == GAME_FINISH_HOLE)
            m_interface->SendCommand(HUD_HOLE_FINISHED);

    PlayerControlShell* control = GetActiveControl();
    if (!control)
    {
        TickShell(m_interface);
        return;
    }
    const bool human = control->GetControlType() == PlayerControlShell::CONTROL_HUMAN;
    switch (control->GetCommand())
    {
    case PLAYERCMD_START_TURN:
        m_interface->SendCommand(HUD_TURN_START);
        ShowPreShotToolBar();
        break;
    case PLAYERCMD_FINISH_TURN:
    case PLAYERCMD_GIMME:
        ResetToolBar();
        if (m_interface)
            m_interface->SendCommand(HUD_REFRESH_NAME);
        break;
    case PLAYERCMD_MOVE_BODY_FORWARD:
    case PLAYERCMD_MOVE_BODY_BACK:
    case PLAYERCMD_BEGIN_DROP:
    case PLAYERCMD_PICKUP_FOR_DROP:
        m_interface->SendCommand(HUD_REFRESH_PLAYER);
        break;
    case PLAYERCMD_PICKUP_BALL:
    {
        // A golfer of this machine who lifted the ball to drop it holds it until the player says
        // where it goes. The drop bar is laid out whenever the golfer holds the ball with no
        // choice of the player's still on its way (a drop, a move or a cancel queued), so that it
        // comes back after a move and never offers a second drop. Its cancel is left out: the
        // bar's Cancel only resets the bar and would leave the golfer holding the ball.
        GolfToolBar* bar = m_interface->GetToolBar();
        bool chosen = false;
        for (int pending : {PLAYERCMD_DROP_BALL, PLAYERCMD_MOVE_BODY_FORWARD, PLAYERCMD_MOVE_BODY_BACK,
                            PLAYERCMD_CANCEL_DROP})
            chosen = chosen || control->FindCommand(pending, false) >= 0;
        if (human && bar && !chosen && (bar->GetBarState() != GolfToolBar::STATE_DROP || !bar->IsShowing()))
            ShowDropToolBar(true, false);
        // Holding the ball is no step of the panel's own: its queue goes on as in any other.
        TickShell(m_interface);
        break;
    }
    case PLAYERCMD_BALL_AT_REST:
    case PLAYERCMD_REPLAY_FINISH:
    {
        CGameSettings* settings = Settings();
        if (control->GetCommand() == PLAYERCMD_REPLAY_FINISH && settings->IsReplay())
        {
            if (GolfToolBar* bar = m_interface->GetToolBar())
            {
                bar->RemoveButton(0, -1);
                bar->AddButton(TOOLBAR_REPLAY, 0);
                bar->AddButton(TOOLBAR_LEAVE_REPLAY, 0);
                bar->ShowButtons();
            }
            break;
        }
        if (control->GetCommand() == PLAYERCMD_BALL_AT_REST)
            m_interface->SendCommand(HUD_BALL_AT_REST);
        PlayerCommand golfer(game, player);
        if (CPlayer* record = golfer.GetPlayer())
            record->CalculateIdealPosition(record->GetBallPosition());
        ShowPostShotToolBar();
        if (human)
        {
            m_autoContinueDelay =
                EndedInPenalty(golfer.GetPlayer()) ? kPenaltyContinueDelay : kAutoContinueDelay;
            m_clock.Stamp(kStampBallAtRest);
        }
        break;
    }
    case PLAYERCMD_ADDRESS_BALL:
        if (control->IsBallAddressed())
            m_interface->SendCommand(HUD_SHOW_SLOPE_GRID);
        break;
    case PLAYERCMD_UNADDRESS_BALL:
        if (!control->IsBallAddressed())
            m_interface->SendCommand(HUD_HIDE_SLOPE_GRID);
        break;
    case PLAYERCMD_MISSED_BALL:
        m_interface->SendCommand(HUD_TURN_START);
        break;
    case PLAYERCMD_SWING:
        // A computer golfer has found its swing: the panel shows the club it swings with.
        if (control->GetControlType() == PlayerControlShell::CONTROL_COMPUTER)
            m_interface->FollowClubInHand();
        TickShell(m_interface);
        break;
    default:
        TickShell(m_interface);
        break;
    }

    // The continue goes by itself once the ball has rested a moment and nothing moves; a continue
    // of the player's own resets the delay first.
    if (m_autoContinueDelay > 0 && m_clock.Since(kStampBallAtRest) > m_autoContinueDelay && m_interface)
    {
        control = GetActiveControl();
        CCameraCommand cameraCommand;
        cameraCommand.Select(0);
        if (control && control->GetControlType() == PlayerControlShell::CONTROL_HUMAN &&
            !PlayerCommand(game, player).IsBodyMoving() && !cameraCommand.IsTransition())
        {
            m_autoContinueDelay = 0;
            if (ITopShell* top = Top())
            {
                NetworkPacket* packet = MakeToolbarPacket(TOOLBAR_CONTINUE, game, player);
                top->NotifySession(MSG_NETWORK_PACKET, reinterpret_cast<intptr_t>(packet));
            }
        }
    }
}

// ----- Tool-bar layouts -----

void GameLevelShell::UpdateTurnToolBar(PlayerControlShell* control)
{
    if (!control)
        return;
    if (control->FindCommand(PLAYERCMD_PRESHOT, false) >= 0)
        ShowPreShotToolBar();
    else if (control->FindCommand(PLAYERCMD_POSTSHOT, false) >= 0)
        ShowPostShotToolBar();
}

void GameLevelShell::ShowPreShotToolBar()
{
    if (!m_interface || m_cameras.empty())
        return;
    GolfToolBar* bar = m_interface->GetToolBar();
    CGameSettings* settings = Settings();
    const int game = m_interface->GetGameID();
    const int player = m_interface->GetActivePlayer();

    const int seconds = static_cast<int16_t>(settings->ShotClockTime());
    if (settings->GameType() != PLAYGOLF_PRACTICE && seconds >= 1 && seconds <= 60)
        m_interface->SetShotClock(seconds, player);

    PlayerCommand golfer(game, player);
    const int state =
        golfer.AtBallPosition() ? GolfToolBar::STATE_AT_BALL : GolfToolBar::STATE_AWAY_FROM_BALL;
    if (!bar)
        return;
    if (bar->SetBarState(GolfToolBar::STATE_QUERY) != state && !settings->IsReplay())
    {
        bar->RemoveButton(0, -1);
        bar->SetBarState(state);
        // The menus that open beside the bar come first: the ball's options (gimme, mulligan,
        // drop...), the views (flag view, camera editor, leaderboard...) and the game's menu.
        bar->AddButton(TOOLBAR_BALL_OPTIONS, 0);
        bar->AddButton(TOOLBAR_VIEW_MENU, 0);
        bar->AddButton(TOOLBAR_GAME_MENU, 0);
        bar->AddButton(TOOLBAR_CADDIE_BOOK, 0);
        bar->AddButton(TOOLBAR_SCORECARD, 0);
        bar->AddButton(TOOLBAR_QUIT, 0);
    }
    else if (settings->IsReplay())
    {
        if (ITopShell* top = Top())
        {
            NetworkPacket* packet = MakeToolbarPacket(TOOLBAR_REPLAY, game, player);
            top->NotifySession(MSG_NETWORK_PACKET, reinterpret_cast<intptr_t>(packet));
        }
    }
    CPlayer* record = golfer.GetPlayer();
    bar = m_interface ? m_interface->GetToolBar() : nullptr;
    if (bar && GolfToolBar::IsPinned() && record && record->IsLocalHuman())
        bar->ShowButtons();
}

void GameLevelShell::ShowPostShotToolBar() {}

void GameLevelShell::ResetToolBar()
{
    GolfToolBar* bar = m_interface ? m_interface->GetToolBar() : nullptr;
    if (!bar)
        return;
    if (bar->GetBarState() != GolfToolBar::STATE_CLEARED)
    {
        bar->RemoveButton(0, -1);
        bar->SetBarState(GolfToolBar::STATE_CLEARED);
    }
    if (GolfToolBar::IsPinned())
        bar->ShowButtons();
}

void GameLevelShell::ShowDropToolBar(bool backDrop, bool cancel)
{
    (void)backDrop;
    GolfToolBar* bar = m_interface ? m_interface->GetToolBar() : nullptr;
    if (!bar)
        return;
    bar->RemoveButton(0, -1);
    bar->SetBarState(GolfToolBar::STATE_DROP);
    bar->AddButton(cancel ? TOOLBAR_CANCEL : TOOLBAR_DROP_BALL, 0);
    PlayerControlShell* control = GetActiveControl();
    if (control && control->FindBackDrop())
        bar->AddButton(TOOLBAR_MOVE_BACK, 0);
    if (control && control->GetDropSteps() > 0)
        bar->AddButton(TOOLBAR_MOVE_FORWARD, 0);
    if (control && control->GetControlType() == PlayerControlShell::CONTROL_HUMAN)
        bar->ShowButtons();
}

namespace
{
void AddAndShow(GolfToolBar* bar, std::initializer_list<std::pair<int, int>> buttons)
{
    if (!bar)
        return;
    for (const auto& button : buttons)
        bar->AddButton(button.first, button.second);
    bar->ShowButtons();
}
} // namespace

void GameLevelShell::ShowLayoutChoice()
{
    AddAndShow(m_interface ? m_interface->GetToolBar() : nullptr,
               {{TOOLBAR_LAYOUT_A, 1}, {TOOLBAR_LAYOUT_B, 1}});
}

void GameLevelShell::ShowLayoutA()
{
    AddAndShow(m_interface ? m_interface->GetToolBar() : nullptr,
               {{TOOLBAR_OPTION_34, 2}, {TOOLBAR_OPTION_31, 2}, {TOOLBAR_OPTION_32, 2}});
}

void GameLevelShell::ShowLayoutB()
{
    AddAndShow(
        m_interface ? m_interface->GetToolBar() : nullptr,
        {{TOOLBAR_OPTION_33, 2}, {TOOLBAR_OPTION_32, 1}, {TOOLBAR_OPTION_31, 2}, {TOOLBAR_OPTION_34, 2}});
}

void GameLevelShell::ShowLayoutChoice2()
{
    AddAndShow(m_interface ? m_interface->GetToolBar() : nullptr,
               {{TOOLBAR_CHOICE_29, 1}, {TOOLBAR_CHOICE_30, 1}});
}

void GameLevelShell::ShowLayoutC()
{
    AddAndShow(
        m_interface ? m_interface->GetToolBar() : nullptr,
        {{TOOLBAR_OPTION_34, 2}, {TOOLBAR_OPTION_31, 2}, {TOOLBAR_OPTION_32, 2}, {TOOLBAR_OPTION_33, 2}});
}

void GameLevelShell::ShowLayoutD()
{
    AddAndShow(
        m_interface ? m_interface->GetToolBar() : nullptr,
        {{TOOLBAR_OPTION_33, 2}, {TOOLBAR_OPTION_32, 2}, {TOOLBAR_OPTION_31, 2}, {TOOLBAR_OPTION_34, 2}});
}

void GameLevelShell::ShowBallOptionsToolBar()
{
    if (!m_interface || m_cameras.empty())
        return;
    GolfToolBar* bar = m_interface->GetToolBar();
    PlayerCommand golfer(m_interface->GetGameID(), m_interface->GetActivePlayer());
    CPlayer* record = golfer.GetPlayer();
    if (!bar || !record)
        return;
    CGameSettings* settings = Settings();
    if (settings->GimmieDistance() > 200 || settings->GimmieDistance() >= record->GetDistanceFromHole(false))
        bar->AddButton(TOOLBAR_GIMME, 1);
    if (record->ShouldPickup())
        bar->AddButton(TOOLBAR_PICKUP, 1);
    // The last stroke played again, while the game's mulligans allow it.
    if (golfer.CanTakeMulligan())
        bar->AddButton(TOOLBAR_MULLIGAN, 1);
    const Position& position = record->GetPosition();
    if (!position.OnTheTee() && !position.OnGreen())
        bar->AddButton(TOOLBAR_BEGIN_DROP, 1);
    if (!golfer.AtBallPosition())
        bar->AddButton(TOOLBAR_MOVE_TO_BALL, 1);
    bar->ShowButtons();
}

void GameLevelShell::ShowViewToolBar()
{
    if (!m_interface || m_cameras.empty())
        return;
    GolfToolBar* bar = m_interface->GetToolBar();
    if (!bar)
        return;
    if (Settings()->Tournament())
        bar->AddButton(TOOLBAR_LEADERBOARD, 1);
    bar->AddButton(TOOLBAR_FLAG_VIEW, 1);
    bar->AddButton(TOOLBAR_CADDIE_BOOK, 1);
    bar->AddButton(TOOLBAR_CAMERA_EDIT, 1);
    bar->AddButton(TOOLBAR_OPTIONS, 1);
    bar->ShowButtons();
}

void GameLevelShell::ShowGameMenuToolBar()
{
    if (!m_interface || m_cameras.empty())
        return;
    GolfToolBar* bar = m_interface->GetToolBar();
    if (!bar)
        return;
    CPlayer* record = PlayerCommand(m_interface->GetGameID(), m_interface->GetActivePlayer()).GetPlayer();
    // The strokes of the hole in play come from the golfer's running count, never from the
    // per-hole statistics, which hold only the course's holes 1-18 (practice holes are 19-21).
    if (record && record->GetStrokesThisHole() > 0 && !Settings()->IsRemoteGame())
        bar->AddButton(TOOLBAR_SAVE_SHOT, 1);
    bar->AddButton(TOOLBAR_SAVE_GAME, 1);
    bar->AddButton(TOOLBAR_QUIT, 1);
    bar->ShowButtons();
}

void GameLevelShell::ShowReplayToolBar()
{
    if (!m_interface || m_cameras.empty())
        return;
    GolfToolBar* bar = m_interface->GetToolBar();
    if (!bar)
        return;
    if (!bar->FindButton(TOOLBAR_REPLAY_1))
    {
        bar->AddButton(TOOLBAR_REPLAY_1, 1);
        bar->AddButton(TOOLBAR_REPLAY_2, 1);
        bar->AddButton(TOOLBAR_REPLAY_3, 1);
        bar->AddButton(TOOLBAR_REPLAY_4, 1);
    }
    bar->ShowButtons();
}
