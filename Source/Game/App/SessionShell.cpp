#include "Game/App/SessionShell.h"

#include "EngineTypes/GameSettings.h"
#include "EngineTypes/NetworkPacket.h"
#include "Game/App/GolfApp.h"
#include "Game/App/AppShell.h"
#include "Game/Round/GameLevelShell.h"
#include "Game/Round/GameShell.h"
#include "Game/Round/LevelModes.h"
#include "Game/Round/RoundView.h"
#include "Game/Framework/LoadStatusShell.h"
#include "Platform/CourseData/CourseInfo.h"
#include "Engine/CourseView.h"
#include "Engine/NetworkCommand.h"
#include "Engine/SystemCommand.h"
#include "Platform/Win/Host.h"
#include "Platform/Utils/Debug.h"

namespace
{
// The level's load result of a level that runs.
const int kLoaded = 0;
// The share of the load box's bar the engine's load fills; the hole's drawing fills the rest (on a
// host that draws the hole; the others leave the bar there).
const float kEngineLoadShare = 0.5f;

CGameSettings* Settings()
{
    return CSystemCommand().GetGameSettings();
}
} // namespace

SessionShell::SessionShell() = default;

SessionShell::~SessionShell() = default;

void SessionShell::Activate()
{
    CGolfShell::Activate();
}

int SessionShell::Deactivate()
{
    return CGolfShell::Deactivate();
}

bool SessionShell::OnKey(ShellEvent* event)
{
    return CGolfShell::OnKey(event);
}

void SessionShell::OnParentMoved(POINT* position, SIZE* size)
{
    POINT origin{0, 0};
    CGolfShell::Move(&origin, size);
    if (m_level)
        m_level->OnParentMoved(position, size);
}

int SessionShell::RemoveShell(CShell* child)
{
    // However the level leaves (removed here, or ending itself), the alias must not outlive it.
    if (child && child == m_level)
        m_level = nullptr;
    return CGolfShell::RemoveShell(child);
}

void SessionShell::RemoveAllShells()
{
    CGolfShell::RemoveAllShells();
    m_level = nullptr;
    ClearCommands();
}

bool SessionShell::TickShell(CShell* child)
{
    return CGolfShell::TickShell(child);
}

void SessionShell::Hook49() {}

void SessionShell::OnEndLevel() {}

int SessionShell::GetWindSpeed()
{
    return Settings()->WindSpeed();
}

void SessionShell::Hook52() {}

int SessionShell::GetWatchedGroup()
{
    return m_level ? m_level->GetWatchedGroup() : -1;
}

bool SessionShell::HasLevel()
{
    return m_level && m_level->GetInterfaceControl();
}

SessionShell::LevelKind SessionShell::ChooseLevelKind(const CGameSettings& settings)
{
    const char* tour = settings.TourName();
    if (settings.GameType() == PLAYGOLF_SEASON && tour && tour[0] != '\0')
        return LEVEL_SEASON;
    if (settings.IsPracticeGame())
        return LEVEL_PRACTICE;
    if (settings.GameType() == PLAYGOLF_PLAYNOW)
        return LEVEL_PLAYNOW;
    // Both flags count only outside practice, which the settings' own questions already see to.
    if (settings.Tournament() || settings.TournamentAmbience())
        return LEVEL_TOURNAMENT;
    return LEVEL_RECREATIONAL;
}

GameLevelShell* SessionShell::CreateLevel(LevelKind kind)
{
    switch (kind)
    {
    case LEVEL_SEASON:
        return new SeasonLevelShell(this);
    case LEVEL_PRACTICE:
        return new PracticeLevelShell(this);
    case LEVEL_PLAYNOW:
        return new PlayNowLevelShell(this);
    case LEVEL_TOURNAMENT:
        return new TournamentLevelShell(this);
    case LEVEL_RECREATIONAL:
    default:
        return new RecreationalLevelShell(this);
    }
}

bool SessionShell::StartLevel(bool resume)
{
    CGameSettings* settings = Settings();
    CString title;
    if (CourseInfoC* course = settings->GetCourseInfo())
        title = course->GetName();
    auto* load = new LoadStatusShell(title.GetString());
    load->Begin();

    GameLevelShell* level = CreateLevel(ChooseLevelKind(*settings));
    m_level = level;
    m_levelOver = false;
    ++m_levelsBegun;
    AddShell(level);

    load->SetRange(0.0f, kEngineLoadShare);
    int result = level->LoadLevel(load, resume);
    DbgDebugMsg(1, "Session: level loaded with result %d\n", result);
    {
        // The pin placement of each hole (0 to 3), which every round of an event draws anew.
        std::string pins;
        for (int hole = 1; hole <= 18; ++hole)
            pins += static_cast<char>('0' + settings->PinPlacement(hole));
        DbgDebugMsg(1, "Session: pins %s\n", pins.c_str());
    }
    // The load box pumps the window's messages: should the session have been emptied meanwhile,
    // the level is gone and whoever emptied it decides what follows.
    if (m_level != level)
    {
        delete load;
        return false;
    }
    if (result == kLoaded)
    {
        TickShell(level);
        // The hole's drawing is made ready while the load box is still up, so the round's first
        // frame takes no longer than the next; a network game's connection is run before it and
        // between its parts, so the other machines go on hearing this one meanwhile, and the box's
        // bar moves on with the parts.
        NetworkCommand::Serve();
        load->SetRange(-1.0f, 1.0f);
        if (IHostBackend* host = GetHostBackend())
            host->PrepareCourseDrawing(&EngineCourseScene::Instance(),
                                       [load](float done) { load->ShowProgress(done); });
        delete load;
        PostCommandFirst(SESSION_LEVEL_RUNNING);
        // A single round, or the first of a four-round event, has begun (not a sudden-death play-off).
        if (settings->Holes72() <= 1 && !settings->InSuddenDeath())
            if (CShell* root = GetAppShell())
            {
                ShellEvent started = ShellEvent::AppMessage(MSG_FIRST_ROUND_STARTED, intptr_t(0));
                root->OnMessage(&started);
            }
        // Keys and clicks made while the level loaded must not act on it.
        CGolfApp::FlushInputMessages();
        return true;
    }
    if (result == LEVEL_WATCH_NONE)
    {
        // Nobody watches any group: the round is played out without display at once.
        level->FinishUnwatchedGroups();
        result = APP_FINAL_SCORES;
        m_levelOver = true;
    }
    if (CShell* top = GetAppShell())
        top->PostCommand(result);
    delete load;
    return false;
}

bool SessionShell::Tick()
{
    switch (GetCommand())
    {
    case SESSION_START_LEVEL:
    case SESSION_RESUME_LEVEL:
        if (!StartLevel(GetCommand() == SESSION_RESUME_LEVEL))
            return CShell::Tick();
        return CGolfShell::Tick();
    case SESSION_LEVEL_RUNNING:
    {
        GameShell* watched = GetWatchedGroupShell();
        if (watched && watched->GetCommand() == GAME_END_OF_ROUND)
        {
            // Only the watched group decides; the others are played to the end in one go.
            m_level->FinishUnwatchedGroups();
            PostCommand(SESSION_LEVEL_DONE);
            return true;
        }
        // A level that has gone (the session was emptied) is no longer watched.
        if (m_level)
            PostCommand(SESSION_LEVEL_RUNNING);
        return CGolfShell::Tick();
    }
    case SESSION_LEVEL_DONE:
        DbgDebugMsg(1, "Session: the level is over; final scores\n");
        m_levelOver = true;
        if (CShell* top = GetAppShell())
            top->PostCommand(APP_FINAL_SCORES);
        return CGolfShell::Tick();
    default:
        return CGolfShell::Tick();
    }
}

SessionShell::LevelHandler SessionShell::HandlerOfKind(uint32_t kind, bool* offerToChildren)
{
    LevelHandler handler = HANDLER_NONE;
    switch (kind)
    {
    case PACKET_SITUATION:
        handler = HANDLER_SITUATION;
        break;
    case PACKET_TOOLBAR:
        handler = HANDLER_TOOLBAR;
        break;
    case PACKET_STATE_CHANGE:
        handler = HANDLER_SET_HOLE;
        break;
    case PACKET_PLAYER_ACTION:
    case PACKET_PLAYER_INFO:
        handler = HANDLER_CONTROL;
        break;
    case PACKET_WATCH_PLAYER:
        handler = HANDLER_WATCH_PLAYER;
        break;
    case PACKET_SWING:
        handler = HANDLER_SWING;
        break;
    case PACKET_WIND:
        handler = HANDLER_WIND;
        break;
    case PACKET_FINISH_TURN:
        handler = HANDLER_SHOT_SELECTION;
        break;
    default:
        break;
    }
    // A change of hole concerns the level and the shells beside it alike.
    if (offerToChildren)
        *offerToChildren = handler == HANDLER_NONE || handler == HANDLER_SET_HOLE;
    return handler;
}

void SessionShell::ApplyToLevel(LevelHandler handler, PacketCore* packet)
{
    if (!m_level)
        return;
    switch (handler)
    {
    case HANDLER_SITUATION:
        m_level->OnSituationPacket(packet);
        break;
    case HANDLER_TOOLBAR:
        m_level->OnToolbarPacket(packet);
        break;
    case HANDLER_SET_HOLE:
        m_level->OnSetHolePacket(packet);
        break;
    case HANDLER_CONTROL:
        m_level->OnControlPacket(packet);
        break;
    case HANDLER_WATCH_PLAYER:
        m_level->OnWatchPlayerPacket(packet);
        break;
    case HANDLER_SWING:
        m_level->OnSwingPacket(packet);
        break;
    case HANDLER_WIND:
        m_level->OnWindPacket(packet);
        break;
    case HANDLER_SHOT_SELECTION:
        m_level->OnShotSelectionPacket(packet);
        break;
    case HANDLER_NONE:
    default:
        break;
    }
}

GameShell* SessionShell::GetWatchedGroupShell()
{
    return m_level ? m_level->GetGroupShell(m_level->GetWatchedGroup()) : nullptr;
}

bool SessionShell::OnMessage(ShellEvent* event)
{
    // Only an application message 1032 carries a packet; a received record or any other message
    // with a pointer is never read as one.
    if (event->message == 0 && event->param == MSG_NETWORK_PACKET && event->data != 0)
    {
        auto* packet = event->GetData<PacketCore>();
        bool offer = true;
        LevelHandler handler = HandlerOfKind(packet->GetType(), &offer);
        ApplyToLevel(handler, packet);
        if (!offer)
            return true;
    }
    return CGolfShell::OnMessage(event);
}
