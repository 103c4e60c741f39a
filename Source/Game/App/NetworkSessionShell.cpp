#include "Game/App/NetworkSessionShell.h"

#include "Engine/GolfKernel.h"
#include "Engine/Network/NetworkService.h"
#include "Engine/Network/PlayerListRecord.h"
#include "Engine/SystemCommand.h"
#include "EngineTypes/GameSettings.h"
#include "EngineTypes/NetworkPacket.h"
#include "EngineTypes/RecordChecks.h"
#include "EngineTypes/Refusal.h"
#include "Game/App/AppShell.h"
#include "Game/App/ScreenFactory.h"
#include "Game/OnCourse/ScoreShell.h"
#include "Game/Round/GameLevelShell.h"
#include "Game/Round/GameShell.h"
#include "Game/Round/PlayerControlShell.h"
#include "Game/Round/RemotePlayerControl.h"
#include "Game/Screens/Network/LoginReturn.h"
#include "Game/Screens/Network/LoginWaitScreen.h"
#include "Game/Shells/ModalLoop.h"
#include "Platform/Language/Language.h"
#include "Platform/Utils/Debug.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace
{
CGameSettings* NetSessionSettings()
{
    return CSystemCommand().GetGameSettings();
}

// Clock channels of the session.
enum : int
{
    kLoginChannel = 0,
    kMemberCheckChannel = 1,
    // When the host's next round was known here while the last round's card showed.
    kNextRoundJoinChannel = 2,
};

// Deletes every reference of a list and empties it.
void DeleteNetSessionReferences(PlayerReferenceArray& list)
{
    for (int i = 0; i < list.GetSize(); ++i)
        delete list.GetAt(i);
    list.RemoveAll();
}
} // namespace

NetworkSessionShell::NetworkSessionShell() = default;

NetworkSessionShell::~NetworkSessionShell() = default;

void NetworkSessionShell::Activate()
{
    SessionShell::Activate();
    const bool made = m_network.CreateConnection(m_connectionType) != 0;
    DbgDebugMsg(1, "Network session: %s connection %s\n",
                m_connectionType == NetworkService::KIND_LAN ? "LAN" : "Internet", made ? "made" : "refused");
    if (!made)
    {
        ReturnToLogin(LoginFailureText(m_network.GetLoginFailure()), false);
        return;
    }
    PostCommand(NET_CONNECT);
}

int NetworkSessionShell::Deactivate()
{
    m_network.DestroyConnection();
    return SessionShell::Deactivate();
}

void NetworkSessionShell::PostStartEvent(CAppShell* top, bool)
{
    if (top)
        top->PostCommand(APP_105);
}

bool NetworkSessionShell::RoundInPlay() const
{
    if (m_level)
        return true;
    // The games outlive the level while the final scores are shown; their golfers are the
    // selection's.
    CGolfKernel* kernel = CGolfKernel::GetKernel();
    return kernel && !kernel->GameManager()->GameIds().empty();
}

bool NetworkSessionShell::RebuildsRoundState(int id)
{
    return id == PACKET_GAME_SETTINGS || id == PACKET_PLAYER_LIST || id == MSG_NETWORK_GAME_START;
}

bool NetworkSessionShell::IsHost()
{
    return m_network.IsGameHost();
}

bool NetworkSessionShell::Tick()
{
    switch (GetCommand())
    {
    case NET_CONNECT:
        Connect();
        break;
    case NET_DISCONNECT:
        Disconnect();
        break;
    case NET_LOGIN:
        Login();
        break;
    case NET_WAIT_LOGIN:
        WaitForLogin();
        break;
    case NET_OPEN_LOBBY:
        OpenLobby();
        break;
    case NET_CREATE_GAME:
        OpenCreateGame();
        break;
    case NET_SEND_GAME_JOIN:
        SendGameJoin();
        break;
    case NET_SEND_GAME_VALIDATE:
        SendGameValidate();
        break;
    case NET_SEND_GAME_UPDATE:
        SendGameUpdate();
        break;
    case NET_SEND_GAME_FINAL:
        SendGameFinal();
        break;
    case NET_FAILED:
        OnFailed();
        break;
    case NET_LOGIN_CANCELLED:
        OnLoginCancelled();
        break;
    default:
        PumpMessages();
        if (m_level && m_clock.Since(kMemberCheckChannel) >= kMemberCheckInterval)
        {
            m_clock.Stamp(kMemberCheckChannel);
            SuspendGoneMembers();
        }
        WatchNextRoundJoin();
        if (m_level && m_golfersTracedAt != m_levelsBegun)
        {
            // A machine that left before the round's level ran is out of it from its start.
            SuspendGoneMembers();
            TraceRoundGolfers();
        }
        break;
    }
    // Boxes are shown here, from the step, after every delivery of this step has returned.
    ShowPendingBoxes();
    return SessionShell::Tick();
}

bool NetworkSessionShell::IsNextRoundRecord(const NetworkPacket* record)
{
    return m_levelOver && record && !IsHost() && record->GetSender() == m_network.GetHostId();
}

bool NetworkSessionShell::IsLaterRoundSettings(int id, const NetworkPacket* record)
{
    if (id != PACKET_GAME_SETTINGS || !record || IsHost() || record->GetSender() != m_network.GetHostId() ||
        record->GetDataSize() != sizeof(CBaseGameSettings) || !record->GetData())
        return false;
    CBaseGameSettings base;
    std::memcpy(static_cast<void*>(&base), record->GetData(), sizeof(base));
    const int round = NetSessionSettings()->Holes72();
    return round >= 1 && base.m_round > round && base.m_round <= 4;
}

bool NetworkSessionShell::Deliver(int id, NetworkPacket* record, CShellKeepAlive& keep)
{
    ShellEvent event = ShellEvent::AppMessage(static_cast<UINT>(id), reinterpret_cast<intptr_t>(record));
    if (CShell* root = GetAppShell())
        root->OnMessage(&event);
    return !keep.WasClosed();
}

bool NetworkSessionShell::IsGamePacket(int id)
{
    return id >= 0 && IsForwardedKind(static_cast<uint32_t>(id));
}

bool NetworkSessionShell::IsNextLevelPacket(int id)
{
    return m_nextLevelAnnouncedAt == m_levelsBegun && IsGamePacket(id) && !m_network.IsGameHost();
}

bool NetworkSessionShell::HoldForNextLevel(int id, std::unique_ptr<NetworkPacket>& record)
{
    const size_t bytes = record ? record->GetTransmitSize() : 0;
    if (m_heldPackets >= kMaxHeldPackets || m_heldPacketBytes + bytes > kMaxHeldPacketBytes)
    {
        TraceRefusal("Network session", id, record ? record->GetSender() : -1,
                     "%d packets of the next round wait for its level already",
                     static_cast<int>(m_heldPackets));
        return false;
    }
    if (m_heldPackets == 0)
        DbgDebugMsg(1, "Network session: the next round's packets wait for its level here\n");
    ++m_heldPackets;
    m_heldPacketBytes += bytes;
    HeldRecord held{id, std::move(record), m_levelsBegun};
    held.forNextLevel = true;
    m_held.push_back(std::move(held));
    return true;
}

void NetworkSessionShell::WatchNextRoundJoin()
{
    if (!m_nextRoundHeld || !m_levelOver || IsHost())
    {
        m_joinBoundRunning = false;
        return;
    }
    CScoreShell* card = CScoreShell::GetCurrent();
    if (!m_joinBoundRunning)
    {
        // The last round is over here and the host has begun the next: the player's time on the
        // card runs from now.
        m_joinBoundRunning = true;
        m_joinSecondsShown = -1;
        m_clock.Stamp(kNextRoundJoinChannel);
        DbgDebugMsg(
            1,
            "Network session: round %d has begun at the host; the player has %u s to go on from the card\n",
            m_nextRound, static_cast<unsigned>(kNextRoundJoinBound / 1000));
    }
    const DWORD since = m_clock.Since(kNextRoundJoinChannel);
    if (since >= kNextRoundJoinBound)
    {
        LeaveEventAsLate();
        return;
    }
    // The card tells the player, second by second, how long he has.
    const int left = static_cast<int>((kNextRoundJoinBound - since + 999) / 1000);
    if (card && left != m_joinSecondsShown)
    {
        m_joinSecondsShown = left;
        CString format;
        GetString(kRoundBegunText, format);
        CString notice;
        notice.Format(format.GetString(), m_nextRound, left);
        card->SetNotice(notice);
    }
}

void NetworkSessionShell::TraceRoundGolfers()
{
    m_golfersTracedAt = m_levelsBegun;
    std::string playing;
    std::string out;
    PlayerReferenceArray& selected = NetSessionSettings()->GetSelectedPlayers();
    for (int i = 0; i < selected.GetSize(); ++i)
    {
        const CPlayer* player = selected.GetAt(i) ? selected.GetAt(i)->GetPlayer() : nullptr;
        if (!player)
            continue;
        std::string& list = player->GoneFromGame() || player->IsQuitter() ? out : playing;
        list += (list.empty() ? "" : ", ") + std::string(player->GetName());
    }
    DbgDebugMsg(1, "Network session: round %d is played by %s; out of it: %s\n",
                std::max(1, NetSessionSettings()->Holes72()), playing.empty() ? "nobody" : playing.c_str(),
                out.empty() ? "nobody" : out.c_str());
}

void NetworkSessionShell::LeaveEventAsLate()
{
    const int round = m_nextRound;
    DbgDebugMsg(
        1,
        "Network session: round %d began at the host %u s ago and the player did not go on from the card; "
        "this machine leaves the game, its golfers out of the rest of the event\n",
        round, static_cast<unsigned>(kNextRoundJoinBound / 1000));
    m_nextRoundHeld = false;
    m_joinBoundRunning = false;
    // Nothing of the round it will not play is kept.
    m_held.clear();
    DropHeldPackets();
    m_network.LeaveGame();
    CString format;
    GetString(kLateForRoundText, format);
    CString told;
    told.Format(format.GetString(), round, static_cast<int>(kNextRoundJoinBound / 1000));
    ShowLater(told.GetString());
    // The card closes as leaving a network game from the round does.
    if (CScoreShell* card = CScoreShell::GetCurrent())
    {
        card->SetResult(APP_LEAVE_REMOTE_GAME);
        card->PostCommand(-1);
    }
    else if (CShell* top = GetAppShell())
        top->PostCommand(APP_LEAVE_REMOTE_GAME);
}

void NetworkSessionShell::DropHeldPackets()
{
    m_held.erase(std::remove_if(m_held.begin(), m_held.end(),
                                [](const HeldRecord& held) { return held.forNextLevel; }),
                 m_held.end());
    m_heldPackets = 0;
    m_heldPacketBytes = 0;
    m_nextLevelAnnouncedAt = -1;
}

void NetworkSessionShell::PumpMessages()
{
    // A modal loop run from inside a delivery must not deliver again: what waits is delivered by
    // the next step, in order.
    if (m_pumping)
        return;
    m_pumping = true;
    CShellKeepAlive keep(this);
    // The host's records for the next round, once the last round is over and let go; what was held
    // for a round that another level has followed meanwhile is too late. The next round's game
    // packets behind them wait until its level runs.
    while (!m_held.empty())
    {
        const HeldRecord& front = m_held.front();
        const bool due = front.forNextLevel ? m_level && !m_levelOver : m_levelOver && !RoundInPlay();
        if (!due)
            break;
        HeldRecord held = std::move(m_held.front());
        m_held.pop_front();
        if (held.forNextLevel)
        {
            --m_heldPackets;
            m_heldPacketBytes -= held.record ? held.record->GetTransmitSize() : 0;
        }
        if (held.level + (held.forNextLevel ? 1 : 0) != m_levelsBegun)
        {
            TraceRefusal("Network session", held.id, held.record ? held.record->GetSender() : -1,
                         "kept for the next round, it came too late (another round began meanwhile)");
            continue;
        }
        if (held.id == PACKET_GAME_SETTINGS && !held.forNextLevel)
        {
            // The player went on from the card: the next round is his too.
            m_nextRoundHeld = false;
            m_joinBoundRunning = false;
        }
        if (!Deliver(held.id, held.record.get(), keep))
        {
            m_pumping = false;
            return;
        }
    }
    // A peer that keeps the queue full cannot keep the step here for ever.
    size_t delivered = 0;
    while (delivered < NetworkService::kMaxQueuedRecords && m_network.HasMsg())
    {
        int id = 0;
        NetworkPacket* data = nullptr;
        // The record leaves the queue before anyone sees it.
        if (!m_network.GetMsg(&id, &data))
            break;
        std::unique_ptr<NetworkPacket> record(data);
        ++delivered;
        // What the machines send for the next round once the host's settings for it came belongs to
        // that round: kept, behind anything kept before it, until its level runs here.
        if (record && IsGamePacket(id) && (m_heldPackets > 0 || IsNextLevelPacket(id)))
        {
            HoldForNextLevel(id, record);
            continue;
        }
        if (RebuildsRoundState(id) && RoundInPlay())
        {
            if (IsNextRoundRecord(record.get()) || IsLaterRoundSettings(id, record.get()))
            {
                // The host's settings, list and start for the next round wait until this round is
                // over here and let go (its card still reads its settings and golfers), then they
                // are taken in order.
                if (m_held.size() - m_heldPackets < kMaxHeldRecords)
                {
                    DbgDebugMsg(1, "Network session: a record of kind %d of the host for the next round\n",
                                id);
                    if (id == PACKET_GAME_SETTINGS)
                    {
                        m_nextLevelAnnouncedAt = m_levelsBegun;
                        m_nextRoundHeld = true;
                        if (record->GetDataSize() == sizeof(CBaseGameSettings))
                        {
                            CBaseGameSettings next;
                            std::memcpy(static_cast<void*>(&next), record->GetData(), sizeof(next));
                            m_nextRound = next.m_round;
                        }
                    }
                    m_held.push_back(HeldRecord{id, std::move(record), m_levelsBegun});
                }
                else
                    TraceRefusal("Network session", id, record->GetSender(),
                                 "%d records of the host for the next round wait already",
                                 static_cast<int>(m_held.size() - m_heldPackets));
                continue;
            }
            // The round plays its golfers and settings through to its end: a list, settings or a
            // start from another machine changes nothing of it.
            TraceRefusal("Network session", id, record ? record->GetSender() : -1,
                         "it came while the round is played");
            continue;
        }
        // A game packet with no round here to play it in (the last one let go, the next not begun
        // and not announced) acts on nothing.
        if (record && IsGamePacket(id) && !m_level)
        {
            TraceRefusal("Network session", id, record->GetSender(), "no round is played here");
            continue;
        }
        // The host's settings, taken while no round is in play, start the next level.
        if (id == PACKET_GAME_SETTINGS && record && !IsHost() && record->GetSender() == m_network.GetHostId())
            m_nextLevelAnnouncedAt = m_levelsBegun;
        if (!Deliver(id, record.get(), keep))
            break;
    }
    m_pumping = false;
}

// ----- Connection commands -----

void NetworkSessionShell::Connect()
{
    const bool connected = m_network.Connect() != 0;
    DbgDebugMsg(1, "Network session: %s\n", connected ? "connected" : "the connection failed");
    if (!connected)
    {
        ReturnToLogin(LoginFailureText(m_network.GetLoginFailure()), false);
        return;
    }
    PostCommand(NET_LOGIN);
}

void NetworkSessionShell::Disconnect()
{
    m_network.Disconnect();
    if (CShell* top = GetAppShell())
        top->PostCommand(m_backToLogin ? APP_LOGIN : APP_MAIN_MENU);
}

void NetworkSessionShell::Login()
{
    CGameSettings* settings = NetSessionSettings();
    const std::string user = settings->Login();
    // A LAN game has no accounts: no password is handed to a LAN connection, whatever the
    // settings hold from an Internet login.
    const std::string password =
        m_connectionType == NetworkService::KIND_LAN ? std::string() : std::string(settings->Password());
    // A new player's account is made on the way in where the login screen asked for it (only an
    // Internet server keeps accounts).
    const bool creating = settings->CreatingAccount() && m_connectionType != NetworkService::KIND_LAN;
    const bool sent = (creating ? m_network.LoginCreatingAccount(user.c_str(), password.c_str())
                                : m_network.Login(user.c_str(), password.c_str())) != 0;
    // The password is not kept in the settings once it was handed to the network layer, and not
    // after a refused call either; an account is asked for once.
    settings->Password("");
    settings->CreatingAccount(false);
    DbgDebugMsg(1, "Network session: logging in%s\n", creating ? ", creating the account" : "");
    if (sent)
    {
        settings->Login("");
        m_clock.Stamp(kLoginChannel);
    }
    // The server may take its time: the player sees what is awaited, and may stop waiting.
    if (m_connectionType == NetworkService::KIND_INTERNET && !m_loginWait)
    {
        m_loginWait = new LoginWaitScreen(m_network.GetServerAddress(), NET_LOGIN_CANCELLED);
        AddShell(m_loginWait);
    }
    PostCommand(NET_WAIT_LOGIN);
}

void NetworkSessionShell::WaitForLogin()
{
    // The login's answer comes through the connection: it is run while the answer is awaited
    // (nothing received is delivered before the lobby).
    m_network.HasMsg();
    if (m_network.IsFailedValidation())
    {
        const int failure = m_network.GetLoginFailure();
        DbgDebugMsg(1, "Network session: the login was refused (failure %d)\n", failure);
        ReturnToLogin(LoginFailureText(failure), failure == NetworkService::LOGIN_FAILURE_REFUSED);
    }
    else if (m_network.IsAuthenticated())
    {
        DbgDebugMsg(1, "Network session: logged in\n");
        EndLoginWait();
        // Only an accepted login remembers its password (a wrong one never replaces a right one).
        LoginReturnSlot::Accepted();
        PostCommand(NET_OPEN_LOBBY);
    }
    else if (m_clock.PeerWaitOver(kLoginChannel, kLoginWait))
    {
        DbgDebugMsg(1, "Network session: no answer to the login\n");
        ReturnToLogin(kLoginTimeoutText, false);
    }
    else
        PostCommand(NET_WAIT_LOGIN);
}

int NetworkSessionShell::LoginFailureText(int failure)
{
    switch (failure)
    {
    case NetworkService::LOGIN_FAILURE_REFUSED:
        return kLoginRefusedText;
    case NetworkService::LOGIN_FAILURE_NO_SERVER:
        return kLoginNoServerText;
    case NetworkService::LOGIN_FAILURE_UNTRUSTED:
        return kLoginUntrustedText;
    case NetworkService::LOGIN_FAILURE_ENDED:
        return kLoginEndedText;
    case NetworkService::LOGIN_FAILURE_BAD_NAME:
        return kLoginBadNameText;
    default:
        return kLoginFailedText;
    }
}

void NetworkSessionShell::ReturnToLogin(int reasonText, bool passwordRefused)
{
    EndLoginWait();
    LoginReturnSlot::Return(reasonText, m_network.GetServerAddress(), passwordRefused);
    m_backToLogin = true;
    PostCommand(NET_FAILED);
}

void NetworkSessionShell::EndLoginWait()
{
    if (m_loginWait)
        RemoveShell(m_loginWait);
}

void NetworkSessionShell::OnLoginCancelled()
{
    // Only a wait still running is given up (the answer may have come in the same step).
    if (FindCommand(NET_WAIT_LOGIN, false) < 0)
        return;
    while (FindCommand(NET_WAIT_LOGIN, true) >= 0)
    {
    }
    DbgDebugMsg(1, "Network session: the player stopped waiting for the login\n");
    ReturnToLogin(0, false);
}

CShell* NetworkSessionShell::CreateLobby()
{
    auto* top = dynamic_cast<CAppShell*>(GetAppShell());
    IScreenFactory* factory = top ? top->GetScreenFactory() : nullptr;
    return factory ? factory->CreateLobbyShell(GetSessionKind()) : nullptr;
}

void NetworkSessionShell::OpenLobby()
{
    // A round this machine goes back to the lobby from is not begun: what was kept for it goes.
    DropHeldPackets();
    CShell* lobby = CreateLobby();
    if (!lobby)
    {
        // No lobby in this build: say so and leave, never a screen without anything on it.
        ShowLater(CAppShell::kNotAvailableText);
        PostCommand(NET_DISCONNECT);
        return;
    }
    m_lobby = lobby;
    AddShell(lobby);
}

int NetworkSessionShell::RemoveShell(CShell* child)
{
    if (child && child == m_lobby)
        m_lobby = nullptr;
    if (child && child == m_loginWait)
        m_loginWait = nullptr;
    return SessionShell::RemoveShell(child);
}

void NetworkSessionShell::RemoveAllShells()
{
    m_lobby = nullptr;
    m_loginWait = nullptr;
    SessionShell::RemoveAllShells();
}

void NetworkSessionShell::ShowChatLine(const NetworkPacket& record)
{
    // The record: an int32 mark, then the text; the text is read only inside the record, cut to a
    // line and kept to one line.
    const uint32_t size = record.GetDataSize();
    if (size <= 4 || !record.GetData())
        return;
    const char* text = reinterpret_cast<const char*>(record.GetData() + 4);
    std::string line(text, strnlen(text, std::min<size_t>(size - 4, kChatLineMax)));
    for (char& c : line)
        if (static_cast<unsigned char>(c) < 0x20)
            c = ' ';
    if (!line.empty())
        RemoteMessage message(line.c_str());
}

void NetworkSessionShell::OpenCreateGame()
{
    if (CShell* top = GetAppShell())
        top->PostCommand(APP_CREATE_GAME);
}

void NetworkSessionShell::SendGameJoin()
{
    m_network.SendGameJoin();
}

void NetworkSessionShell::SendGameValidate()
{
    m_network.SendGameValidate();
}

void NetworkSessionShell::SendGameUpdate()
{
    m_network.SendGameUpdate();
}

void NetworkSessionShell::SendGameFinal()
{
    m_network.SendGameFinal();
}

void NetworkSessionShell::OnFailed()
{
    PostCommand(NET_DISCONNECT);
}

// ----- Boxes -----

void NetworkSessionShell::ShowLater(int textId, int captionId)
{
    m_pendingBoxes.push_back(PendingBox{textId, captionId, std::string()});
}

void NetworkSessionShell::ShowLater(const char* text)
{
    m_pendingBoxes.push_back(PendingBox{0, 0, text ? text : ""});
}

void NetworkSessionShell::ShowPendingBoxes()
{
    if (m_pumping)
        return;
    // Taken out first: a box's loop may step the tree, and nothing it does may show these twice.
    std::vector<PendingBox> boxes;
    boxes.swap(m_pendingBoxes);
    for (const PendingBox& box : boxes)
    {
        if (!box.text.empty())
            CErrorCommand().Show(box.text.c_str(), "", 0);
        else if (box.captionId)
            CErrorCommand().Show(box.textId, box.captionId, 0);
        else
            CErrorCommand().Show(box.textId, "", 0);
    }
}

// ----- Messages -----

bool NetworkSessionShell::OnMessage(ShellEvent* event)
{
    if (event->message == 0)
    {
        auto* record = event->GetData<NetworkPacket>();
        switch (event->param)
        {
        case PACKET_GAME_SETTINGS:
            if (record && !IsHost() && record->GetDataSize() == sizeof(CBaseGameSettings))
            {
                CBaseGameSettings base;
                std::memcpy(static_cast<void*>(&base), record->GetData(), sizeof(base));
                // Held to what a saved game's settings are held to, before anything of them is kept.
                if (!NetSessionSettings()->CopyBase(base))
                {
                    std::string why;
                    RecordChecks::SettingsFit(base, &why);
                    TraceRefusal("Network session", PACKET_GAME_SETTINGS, record->GetSender(),
                                 "game settings a saved game could not hold (%s)", why.c_str());
                    break;
                }
                m_network.SetGameSettings();
                DbgDebugMsg(1, "Network session: the host's game settings came\n");
            }
            break;
        case PACKET_PLAYER_LIST:
            if (record)
                OnPlayerList(*record);
            break;
        case PACKET_WIND:
        case PACKET_FINISH_TURN:
            // Received from another machine (a packet made here comes as 1032): the level's
            // message slot does not take these kinds, so they are applied here as the packets of
            // this machine are.
            if (record)
                ApplyToLevel(HandlerOfKind(event->param, nullptr), record);
            break;
        case MSG_NETWORK_GAME_START:
            DbgDebugMsg(1, "Network session: the game starts%s\n",
                        IsHost() ? " (this machine hosts it)" : "");
            // The settings the host sent with the start are not the ones a client's waiting
            // screen waits for after the golfer selection (those the host sends once it has
            // paired the golfers of every machine): forgotten, or the client would go on at once
            // to a round of its own golfers.
            if (NetworkService* service = NetworkService::Current(); service && !IsHost())
                service->ForgetGameSettingsArrival();
            if (IsHost())
                m_network.Send(NetworkCommand::TargetEverybody, MSG_NETWORK_GAME_START, 0, nullptr);
            break;
        case MSG_PLAYER_SELECT_OPENED:
            // The screen gives itself when it opens and nothing when it closes.
            m_playerSelect = event->GetData<CShell>();
            if (m_playerSelect)
                DbgDebugMsg(1, "Network session: the golfers are chosen\n");
            break;
        case MSG_COURSE_ACCEPTED:
            CreateNetworkGame();
            break;
        case MSG_NETWORK_PACKET:
            // A swing is the one packet the others cannot do without once its machine is gone:
            // the trace says when it has left this machine.
            if (record && SendPacket(*record) && record->GetType() == PACKET_SWING)
                DbgDebugMsg(1, "Network session: the swing of golfer %u went to the other machines\n",
                            record->GetPlayerID());
            break;

        case MSG_LEAVE_NETWORK_GAME:
            // Back from the golfer selection of a network game: the player leaves the game and
            // returns to the lobby.
            m_network.LeaveGame();
            PostCommand(NET_OPEN_LOBBY);
            break;
        case MSG_LAN_SEARCH_CANCELLED:
            PostCommand(NET_DISCONNECT);
            break;
        case MSG_LEAVE_INTERNET_GAME:
            m_network.LeaveGame();
            PostCommand(NET_DISCONNECT);
            break;
        case MSG_CHAT_LINE:
            // While the lobby is open its chat shows the line.
            if (record && !m_lobby)
                ShowChatLine(*record);
            break;
        case MSG_PLAYERS_CHANGED:
            if (m_level)
                SuspendGoneMembers();
            break;
        case MSG_SETTINGS_APPLIED:
            PostCommand(NET_SEND_GAME_JOIN);
            break;
        case MSG_HOLE_STARTED:
            PostCommand(NET_SEND_GAME_VALIDATE);
            break;
        case MSG_HOLE_FINISHED:
            if (event->data == m_network.GetLocalGameId())
                SendGameUpdate();
            break;
        case MSG_ROUND_FINISHED:
            PostCommand(NET_SEND_GAME_FINAL);
            break;
        default:
            break;
        }
    }
    // The packet has gone to the other machines; now it is applied here.
    return SessionShell::OnMessage(event);
}

bool NetworkSessionShell::SendPacket(PacketCore& packet)
{
    // The forwarding flags of its kind go on the packet (the local copy carries them as well);
    // kinds that stay on this machine stop here.
    if (!PrepareForwarding(packet, IsHost()))
        return false;
    // The wire copy is a copy of its own: the mark of this machine comes off it, and only off it.
    std::unique_ptr<NetworkPacket> wire(
        NetworkPacket::FromTransmitData(packet.GetTransmitData(), packet.GetTransmitSize()));
    if (!wire)
        return false;
    wire->RemoveFlag(PACKETFLAG_APPLIED_HERE);
    wire->SetSender(m_network.GetClientId(-1));
    return m_network.Send(NetworkCommand::TargetEverybody, *wire) != 0;
}

void NetworkSessionShell::CreateNetworkGame()
{
    // The name the game creation screen kept in memory for this program alone.
    const std::string name = NetSessionSettings()->NetworkGameName();
    if (name.empty() || !m_network.CreateGame(name.c_str(), "", 0))
        ShowLater(kCreateGameFailedText, kNetworkCaptionText);
    PostCommand(NET_OPEN_LOBBY);
}

void NetworkSessionShell::OnPlayerList(const NetworkPacket& packet)
{
    const bool host = IsHost();
    // A client rebuilds its golfers from the host's list only.
    if (!host && packet.GetSender() != m_network.GetHostId())
    {
        TraceRefusal("Network session", PACKET_PLAYER_LIST, packet.GetSender(),
                     "a client takes the game's player list from the host alone");
        return;
    }
    if (!host && (GetCommand() == NET_SEND_GAME_VALIDATE || FindCommand(NET_SEND_GAME_VALIDATE, false) >= 0))
    {
        TraceRefusal("Network session", PACKET_PLAYER_LIST, packet.GetSender(),
                     "it came while this machine reports its first hole");
        ShowLater(kListDuringValidateText, kNetworkCaptionText);
        return;
    }
    std::vector<PlayerListRecord::Entry> entries;
    const PlayerListRecord::ReadError error = PlayerListRecord::Read(
        packet.GetData(), packet.GetDataSize(), packet.GetSender(), m_network.GetHostId(), entries);
    if (error != PlayerListRecord::ReadError::None)
    {
        TraceRefusal("Network session", PACKET_PLAYER_LIST, packet.GetSender(),
                     "a player list whose records cannot be taken (%s)", PlayerListRecord::ErrorText(error));
        return;
    }
    DbgDebugMsg(1, "Network session: a player list of %d golfers from %s\n", static_cast<int>(entries.size()),
                packet.GetSender() == m_network.GetHostId() ? "the host" : "a client");

    // The new players, made from the records.
    PlayerReferenceArray fresh;
    for (const PlayerListRecord::Entry& entry : entries)
    {
        const int kind = PlayerReference::GetRemoteEquivalent(entry.kind);
        auto* reference = new PlayerReference();
        if (kind < 0 || !reference->CreatePlayer(kind))
        {
            delete reference;
            continue;
        }
        CPlayer* player = reference->GetPlayer();
        player->CopyGameBase(entry.base);
        player->SetCurrentInformation(entry.info, -1);
        player->SetRemoteID(entry.clientId);
        player->MarkQuitter(entry.quitter);
        player->SetAlias(entry.alias.c_str());
        if (player->IsAIGolfer() || player->IsRemoteAIGolfer())
            static_cast<AIGolfer*>(player)->SetGroup(entry.group.c_str());
        player->SetHandicap(player->GetCalHandicap());
        fresh.Add(reference);
    }

    DbgDebugMsg(1, "Network session: %d golfers came from %s\n", fresh.GetSize(),
                host ? "a player" : "the host");
    CGameSettings* settings = NetSessionSettings();
    PlayerReferenceArray& selected = settings->GetSelectedPlayers();
    const int own = m_network.GetClientId(-1);
    if (host)
    {
        PlayerReference::CloseGroupReferences(fresh);
        // A client's new list takes the place of the one it sent before.
        for (int i = selected.GetSize(); i-- > 0;)
        {
            PlayerReference* reference = selected.GetAt(i);
            CPlayer* player = reference ? reference->GetPlayer() : nullptr;
            if (player && player->IsRemote() && player->GetRemoteID() == packet.GetSender())
            {
                delete reference;
                selected.RemoveAt(i);
            }
        }
    }
    else
    {
        char alias[NetworkService::kPlayerNameSize] = {0};
        m_network.GetPlayerAlias(alias, sizeof(alias), own);
        for (int i = 0; i < selected.GetSize(); ++i)
            if (PlayerReference* reference = selected.GetAt(i); reference && reference->GetPlayer())
                reference->GetPlayer()->SetAlias(alias);
        bool matched = false;
        for (int n = 0; n < fresh.GetSize(); ++n)
        {
            CPlayer* copy = fresh.GetAt(n)->GetPlayer();
            for (int s = 0; s < selected.GetSize(); ++s)
            {
                PlayerReference* mine = selected.GetAt(s);
                if (!mine || !PlayerReference::IsRemoteEquivalent(mine->GetPlayer(), copy, own))
                    continue;
                // This machine's own golfer keeps its object and takes the game's data.
                CPlayer* local = mine->GetPlayer();
                local->CopyGameBase(*copy->GetBase());
                local->SetRemoteID(own);
                local->SetAlias(alias);
                delete fresh.GetAt(n);
                fresh.SetAt(n, mine);
                selected.RemoveAt(s);
                matched = true;
                break;
            }
        }
        DeleteNetSessionReferences(selected);
        if (!matched)
        {
            ShowLater(kOwnGolfersMissingText, kNetworkCaptionText);
            DeleteNetSessionReferences(fresh);
            return;
        }
    }
    for (int i = 0; i < fresh.GetSize(); ++i)
    {
        if (host && fresh.GetAt(i)->GetPlayer())
            DbgDebugMsg(1, "Network session: %s plays for machine %d\n",
                        fresh.GetAt(i)->GetPlayer()->GetName(), packet.GetSender());
        selected.Add(fresh.GetAt(i));
    }
    fresh.RemoveAll();

    if (host && m_network.IsGameInProgress())
        m_network.SendPlayerList(NetworkCommand::TargetEverybody);
    for (int i = selected.GetSize(); i-- > 0;)
    {
        PlayerReference* reference = selected.GetAt(i);
        CPlayer* player = reference ? reference->GetPlayer() : nullptr;
        if (player && player->IsQuitter())
            CSystemCommand().SuspendRemotePlayer(player->GetRemoteID());
    }
}

RemotePlayerControl* NetworkSessionShell::RemoteControlOf(CPlayer* golfer) const
{
    if (!m_level || !golfer)
        return nullptr;
    for (GameShell* group : m_level->GetGroups())
    {
        if (!group)
            continue;
        for (PlayerControlShell* control : group->GetControls())
        {
            auto* remote = dynamic_cast<RemotePlayerControl*>(control);
            if (remote && remote->Golfer() == golfer)
                return remote;
        }
    }
    return nullptr;
}

void NetworkSessionShell::SuspendGoneMembers()
{
    CGameSettings* settings = NetSessionSettings();
    PlayerReferenceArray& selected = settings->GetSelectedPlayers();
    const int own = m_network.GetClientId(-1);
    std::vector<int> gone;
    for (int i = selected.GetSize(); i-- > 0;)
    {
        PlayerReference* reference = selected.GetAt(i);
        CPlayer* player = reference ? reference->GetPlayer() : nullptr;
        if (!player || !player->IsRemote() || player->GoneFromGame())
            continue;
        const int owner = player->GetRemoteID();
        if (owner == own || m_network.IsGameMember(owner))
            continue;
        // A golfer the round plays from what its machine sent first plays out all of it (the
        // machine may have finished its round and left while this one still shows its last
        // strokes); its control suspends it where it would wait for the machine again.
        if (RemotePlayerControl* control = RemoteControlOf(player))
        {
            if (!control->HasOwnerLeft())
                DbgDebugMsg(
                    1, "Network session: machine %d left the game; its golfer %s plays out what it sent\n",
                    owner, player->GetName());
            control->OnOwnerLeft();
            continue;
        }
        if (std::find(gone.begin(), gone.end(), owner) == gone.end())
            gone.push_back(owner);
    }
    for (int owner : gone)
    {
        DbgDebugMsg(1, "Network session: machine %d left the game; its golfers are suspended\n", owner);
        CSystemCommand().SuspendRemotePlayer(owner);
    }
}
