#pragma once
// The level in play under a real top shell, with doubles where the level meets its neighbours:
// groups and controls whose queues the test sets (the real ones are built elsewhere), a session
// that records the packets it is handed and applies them to the level as the session does, and a
// camera and an interface panel (owning a real tool bar) made through the round-view maker.

#include "Game/Round/GameShell.h"

#include "EngineTypes/GameSettings.h"
#include "EngineTypes/NetworkPacket.h"
#include "EngineTypes/Player.h"
#include "Game/App/AppShell.h"
#include "Game/App/SessionShell.h"
#include "Game/Round/GameLevelShell.h"
#include "Game/Round/PlayerControlShell.h"
#include "Game/Round/RoundView.h"
#include "Game/Framework/DisplayableShell.h"
#include "Game/Framework/ToolBar.h"
#include "Engine/EngineCalls.h"
#include "Engine/GolfKernel.h"
#include "Engine/Interfaces.h"
#include "Engine/Round/RoundGame.h"
#include "Engine/SystemCommand.h"
#include "Platform/Utils/Random.h"
#include "Platform/Win/Clock.h"
#include "Support/DisplayedProgramFixture.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// A golfer's controller whose type and state the test sets.
class ControlDouble : public PlayerControlShell
{
public:
    ControlDouble(int game, int index, int type) : PlayerControlShell(game, index), m_type(type) {}
    int GetControlType() override { return m_type; }
    // As the remote control does: another machine's continues are kept, one a stroke.
    bool TakeOwnersContinue() override
    {
        if (m_type != CONTROL_REMOTE)
            return false;
        ++m_ownersContinues;
        return true;
    }
    int m_ownersContinues = 0;
    // The real activation queues an empty first step; the tests set the queue themselves.
    void Activate() override
    {
        PlayerControlShell::Activate();
        ClearCommands();
    }
    bool Tick() override
    {
        ++m_ticks;
        return true;
    }
    bool SendCommand(int id) override
    {
        m_sent.push_back(id);
        return PlayerControlShell::SendCommand(id);
    }
    // As the controls do: the player-action kinds go to the control's packet handler, which
    // counts the packets addressed to it.
    bool OnMessage(ShellEvent* event) override
    {
        if (event->message == 0 &&
            (event->param == PACKET_PLAYER_ACTION || event->param == PACKET_PLAYER_INFO))
            return OnPacket(event);
        return PlayerControlShell::OnMessage(event);
    }
    bool OnPacket(ShellEvent* event) override
    {
        auto* packet = event->GetData<PacketCore>();
        if (!packet || static_cast<int>(packet->GetGameID()) != GetGameId() ||
            static_cast<int>(packet->GetPlayerID()) != GetPlayerIndex())
            return false;
        ++m_packets;
        return true;
    }
    void OnPlayerInfo(const PlayerInformation&) override { ++m_infos; }
    void SetCurrent(int command) { m_command = command; }
    void SetAddressed(bool addressed) { m_ballAddressed = addressed; }
    std::vector<int> Queue()
    {
        std::vector<int> ids;
        for (int i = 0; i < m_queue.GetSize(); ++i)
            ids.push_back(static_cast<int>(m_queue[i]));
        return ids;
    }

    int m_type;
    int m_ticks = 0;
    int m_packets = 0;
    int m_infos = 0;
    std::vector<int> m_sent;
};

// A group that plays whole holes on the engine game's hole number: 101 starts the next hole (from
// the first of the round on; it does not stop at the last, so the level has to), 103 finishes it
// and queues 104 after the last. A stuck group's hole number never moves.
class GroupDouble : public GameShell
{
public:
    GroupDouble(int group, std::vector<int> types) : GameShell(group), m_types(std::move(types)) {}

    int StartGame(LoadStatus*, bool) override
    {
        m_gameId = m_game.Create(m_group);
        if (m_gameId < 0)
        {
            m_gameId = m_group;
            m_game.Select(m_group);
        }
        m_game.StartGame(nullptr);
        for (size_t i = 0; i < m_types.size(); ++i)
        {
            auto* control = new ControlDouble(m_gameId, static_cast<int>(i), m_types[i]);
            m_controls.push_back(control);
            AddShell(control);
        }
        return m_startResult;
    }

    bool Tick() override
    {
        ++m_ticks;
        if (m_onStep)
            m_onStep();
        // A test that plants an endless loop back gets out of it here: a group played far past
        // any round stays at the end of its round whatever it is sent.
        if (m_holesFinished > 500)
        {
            m_command = GAME_END_OF_ROUND;
            return true;
        }
        CGameSettings* settings = CSystemCommand().GetGameSettings();
        int hole = m_game.GetHoleNumber();
        switch (GetCommand())
        {
        case GAME_START_HOLE:
            if (!m_stuck)
                hole = hole < settings->FirstHoleNumber() ? settings->FirstHoleNumber() : hole + 1;
            m_game.SetHoleNumber(hole);
            ++m_holesStarted;
            PostCommand(GAME_PLAY_HOLE);
            break;
        case GAME_FINISH_HOLE:
            ++m_holesFinished;
            PostCommand(hole >= settings->LastHoleNumber() && !m_stuck ? GAME_END_OF_ROUND : GAME_START_HOLE);
            break;
        default:
            break;
        }
        return true;
    }

    bool IsAttendedDouble() const { return m_attended; }
    ControlDouble* Control(int index) { return static_cast<ControlDouble*>(FindPlayerControl(index)); }
    void SetCurrent(int command) { m_command = command; }
    int Hole() { return m_game.GetHoleNumber(); }
    void SetHole(int hole) { m_game.SetHoleNumber(hole); }

    std::vector<int> m_types;
    int m_startResult = 0;
    int m_ticks = 0;
    int m_holesFinished = 0;
    bool m_stuck = false;
    bool m_attended = false;
    std::function<void()> m_onStep;
};

class CameraDouble : public CameraShell
{
public:
    explicit CameraDouble(const RECT& rect) : CameraShell(rect) {}
    void SelectGamePlayer(int game, int player) override
    {
        m_game = game;
        m_player = player;
        ++m_selections;
    }
    bool CanInteract() override { return true; }
    bool HitTestGolfer(POINT*) override { return false; }
    bool HitTestBall(POINT*) override { return false; }
    void PostCommand(int id) override
    {
        m_posted.push_back(id);
        CameraShell::PostCommand(id);
    }
    bool Tick() override
    {
        ++m_ticks;
        return true;
    }
    int Count(int id) const { return static_cast<int>(std::count(m_posted.begin(), m_posted.end(), id)); }

    int m_game = -1;
    int m_player = -1;
    int m_selections = 0;
    int m_ticks = 0;
    std::vector<int> m_posted;
};

class PanelDouble : public InterfaceControlShell
{
public:
    PanelDouble(const RECT& rect, CAnimatedDisplayShell* screen)
        : InterfaceControlShell(rect), m_bar(screen, this)
    {
    }
    int GetGameID() override { return m_game; }
    int GetActivePlayer() override { return m_player; }
    void SelectGame(int game) override { m_game = game; }
    void SetActivePlayer(int player) override { m_player = player; }
    void SetFocusPlayer(int player) override { m_focus = player; }
    void SetShotClock(int seconds, int player) override { m_shotClocks.push_back(seconds); }
    void StopShotClock() override { ++m_clockStops; }
    GolfToolBar* GetToolBar() override { return &m_bar; }
    bool SendCommand(int id) override
    {
        m_sent.push_back(id);
        return true;
    }
    bool Tick() override
    {
        ++m_ticks;
        if (m_onTick)
            m_onTick();
        return true;
    }
    std::vector<int> Column(int column)
    {
        std::vector<int> ids;
        for (int i = 0; i < m_bar.GetButtonCount(column); ++i)
            ids.push_back(m_bar.GetButton(column, i)->GetId());
        return ids;
    }

    int m_game = 0;
    int m_player = 0;
    int m_focus = -1;
    int m_ticks = 0;
    int m_clockStops = 0;
    std::vector<int> m_shotClocks;
    std::vector<int> m_sent;
    std::function<void()> m_onTick;
    GolfToolBar m_bar;
};

class ViewMakerDouble : public IRoundViewMaker
{
public:
    explicit ViewMakerDouble(CAnimatedDisplayShell* screen) : m_screen(screen) {}
    CameraShell* CreateSwingCamera(bool dynamic, const RECT& rect) override
    {
        m_dynamic = dynamic;
        m_camera = new CameraDouble(rect);
        return m_camera;
    }
    InterfaceControlShell* CreateInterfaceControl(CameraShell*, GameLevelShell*) override
    {
        m_panel = new PanelDouble(RECT{0, 0, 800, 600}, m_screen);
        return m_panel;
    }
    CAnimatedDisplayShell* m_screen;
    bool m_dynamic = false;
    CameraDouble* m_camera = nullptr;
    PanelDouble* m_panel = nullptr;
};

// The level with its groups made to order.
class TestLevel : public GameLevelShell
{
public:
    using GameLevelShell::GameLevelShell;
    GameShell* CreateGroupShell(int group) override
    {
        if (m_types.empty())
            return GameLevelShell::CreateGroupShell(group);
        size_t index = static_cast<size_t>(group) < m_types.size() ? group : m_types.size() - 1;
        auto* shell = new GroupDouble(group, m_types[index]);
        m_made.push_back(shell);
        return shell;
    }
    GroupDouble* Group(int index) { return m_made.at(index); }
    // What the mode says leaving the round does to it (a text id; 0, the plain level's, for none).
    int GetQuitNote() override { return m_quitNote; }

    std::vector<std::vector<int>> m_types;
    std::vector<GroupDouble*> m_made;
    int m_quitNote = 0;
};

// One packet as the session saw it.
struct SeenPacket
{
    uint32_t kind;
    uint32_t subType;
    uint32_t flags;
    int game;
    int player;
    std::vector<uint8_t> payload;
    int32_t Int() const
    {
        int32_t value = 0;
        if (payload.size() >= sizeof(value))
            std::memcpy(&value, payload.data(), sizeof(value));
        return value;
    }
};

// The session: records every packet and applies it to the level by kind, as the session does.
class LevelSession : public SessionShell
{
public:
    Kind GetSessionKind() override { return KIND_LOCAL; }
    void PostStartEvent(CAppShell*, bool) override {}
    void OnAppEvent129(CAppShell*) override {}
    void OnEndLevel() override {}
    int GetWatchedGroup() override { return m_level ? m_level->GetWatchedGroup() : -1; }
    int NotifyQuit() override { return 102; }
    bool IsGameFinished() override { return false; }
    bool HasLevel() override { return m_level != nullptr; }
    bool OnMessage(ShellEvent* event) override
    {
        if (event->message != 0 || event->param != MSG_NETWORK_PACKET || !event->data)
            return CGolfShell::OnMessage(event);
        auto* packet = event->GetData<PacketCore>();
        SeenPacket seen{packet->GetType(),
                        packet->GetSubType(),
                        packet->GetFlags(),
                        static_cast<int>(packet->GetGameID()),
                        static_cast<int>(packet->GetPlayerID()),
                        {}};
        if (packet->GetDataSize())
            seen.payload.assign(packet->GetData(), packet->GetData() + packet->GetDataSize());
        m_packets.push_back(seen);
        if (!m_level || !m_apply)
            return true;
        switch (packet->GetType())
        {
        case PACKET_SITUATION:
            m_level->OnSituationPacket(packet);
            break;
        case PACKET_TOOLBAR:
            m_level->OnToolbarPacket(packet);
            break;
        case PACKET_STATE_CHANGE:
            m_level->OnSetHolePacket(packet);
            break;
        case PACKET_PLAYER_ACTION:
        case PACKET_PLAYER_INFO:
            m_level->OnControlPacket(packet);
            break;
        case PACKET_WIND:
            m_level->OnWindPacket(packet);
            break;
        case PACKET_FINISH_TURN:
            m_level->OnShotSelectionPacket(packet);
            break;
        default:
            break;
        }
        return true;
    }
    int Count(uint32_t kind, int32_t id) const
    {
        int n = 0;
        for (const SeenPacket& p : m_packets)
            if (p.kind == kind && p.Int() == id)
                ++n;
        return n;
    }

    GameLevelShell* m_level = nullptr;
    bool m_apply = true;
    std::vector<SeenPacket> m_packets;
};

class LevelFactory : public RecordingScreenFactory
{
public:
    using RecordingScreenFactory::RecordingScreenFactory;
    SessionShell* CreateSession(SessionShell::Kind) override
    {
        m_session = new LevelSession();
        return m_session;
    }
    LevelSession* m_session = nullptr;
};

// Boxes answered from a script (IDOK when it is empty); each box may step the tree as the modal
// loop does while it waits.
class LevelMessages : public CMessageManager
{
public:
    int Show(const char* text, const char*, UINT) override { return Answer(text); }
    int Show(const char* text, int, UINT) override { return Answer(text); }
    int Show(int, const char*, UINT) override { return Answer(); }
    int Show(int, int, UINT) override { return Answer(); }
    int ShowRemote(const char*, int, UINT) override { return Answer(); }

    int m_boxes = 0;
    // The texts of the boxes asked for with a text of their own, in order.
    std::vector<std::string> m_texts;
    std::deque<int> m_answers;
    std::function<void()> m_whileOpen;

private:
    int Answer(const char* text = nullptr)
    {
        ++m_boxes;
        if (text)
            m_texts.push_back(text);
        if (m_whileOpen)
            m_whileOpen();
        if (m_answers.empty())
            return IDOK;
        int answer = m_answers.front();
        m_answers.pop_front();
        return answer;
    }
};

class LevelTest : public DisplayedProgramTest
{
protected:
    LevelTest()
    {
        m_kernel.BootStrap(&m_display, &m_messages);
        m_top = new CAppShell(nullptr);
        m_top->SetScreenFactory(&m_levelFactory);
        POINT origin{0, 0};
        SIZE size{800, 600};
        m_top->Move(&origin, &size);
        m_screen = new CAnimatedDisplayShell(RECT{0, 0, 800, 600});
        m_top->AddShell(m_screen);
        m_settings = CSystemCommand().GetGameSettings();
        m_settings->FlushSelectedPlayers();
        m_settings->GameType(PLAYGOLF_STANDARD);
        m_settings->TypeOfPlay(TYPEOFPLAY_STROKE);
        m_settings->FirstHoleNumber(1);
        m_settings->LastHoleNumber(18);
        m_settings->WatchGroup(0);
        m_settings->ShotClockTime(0);
        m_wasPinned = GolfToolBar::IsPinned();
        GolfToolBar::SetPinned(false);
        SeedRandom(20261214);
        m_top->CreateSession();
        m_session = m_levelFactory.m_session;
        m_level = new TestLevel(m_session);
        m_session->m_level = m_level;
        m_session->AddShell(m_level);
        SetRoundViewMaker(nullptr);
        EngineCalls::Clear();
    }

    ~LevelTest() override
    {
        SetRoundViewMaker(nullptr);
        delete m_top;
        GolfToolBar::SetPinned(m_wasPinned);
        m_settings->FlushSelectedPlayers();
    }

    // Golfers of a group: 0 a local human, 1 a computer golfer, 3 a remote human.
    void AddGolfers(int pairing, const std::vector<int>& types)
    {
        for (int type : types)
        {
            CPlayer* player = type == 0   ? static_cast<CPlayer*>(new HumanPlayer())
                              : type == 1 ? static_cast<CPlayer*>(new AIGolfer())
                                          : static_cast<CPlayer*>(new RemoteHumanPlayer());
            player->SetName(("G" + std::to_string(pairing) + "_" + std::to_string(type)).c_str());
            player->Pairing(pairing);
            m_settings->GetSelectedPlayers().Add(new PlayerReference(player));
        }
    }

    // Groups made of golfers of those types, loaded with or without the view.
    int Load(const std::vector<std::vector<int>>& groups, bool withView = true)
    {
        for (size_t g = 0; g < groups.size(); ++g)
            AddGolfers(static_cast<int>(g), groups[g]);
        m_level->m_types = groups;
        SetRoundViewMaker(withView ? &m_maker : nullptr);
        int result = m_level->LoadLevel(nullptr, false);
        EngineCalls::Clear();
        return result;
    }

    GroupDouble* Group(int index) { return m_level->Group(index); }
    CameraDouble* Camera() { return m_maker.m_camera; }
    PanelDouble* Panel() { return m_maker.m_panel; }

    // A packet handed to the session as the program hands it.
    void Send(uint32_t kind, uint32_t subType, int game, int player, const void* payload, uint32_t size)
    {
        auto* packet = new NetworkPacket(kind, DefaultPacketFlags(kind), size, payload);
        packet->SetSubType(subType);
        packet->SetGameID(static_cast<uint32_t>(game));
        packet->SetPlayerID(static_cast<uint32_t>(player));
        m_top->SendSessionMessage(MSG_NETWORK_PACKET, reinterpret_cast<intptr_t>(packet));
    }
    void SendToolbar(int id, int game = 0, int player = 0)
    {
        int32_t value = id;
        Send(PACKET_TOOLBAR, 0, game, player, &value, sizeof(value));
    }
    std::vector<int> TopQueue()
    {
        std::vector<int> ids;
        while (true)
        {
            int id = m_top->PeekCommand();
            if (id == 0)
                break;
            ids.push_back(m_top->PopCommand());
        }
        return ids;
    }

    LevelMessages m_messages;
    CGolfKernel m_kernel;
    LevelFactory m_levelFactory{&m_log};
    CAppShell* m_top = nullptr;
    CAnimatedDisplayShell* m_screen = nullptr;
    LevelSession* m_session = nullptr;
    TestLevel* m_level = nullptr;
    CGameSettings* m_settings = nullptr;
    ViewMakerDouble m_maker{nullptr};
    bool m_wasPinned = false;

    void SetUp() override { m_maker.m_screen = m_screen; }
};
