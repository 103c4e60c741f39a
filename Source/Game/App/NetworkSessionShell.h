#pragma once
// The session of a game played with other machines. It keeps every level step of the session and
// adds the connection: it logs in, opens the lobby, reports the game's progress to the network
// service, delivers everything the network brings to the shell tree, and sends the local game's
// packets to the other machines. The Internet and LAN sessions differ only in their connection
// kind and their lobby.

#include "Engine/NetworkCommand.h"
#include "Game/App/SessionShell.h"
#include "Platform/Utils/StampClock.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

class CPlayer;
class CShellKeepAlive;
class NetworkPacket;
class PacketCore;
class RemotePlayerControl;

// Connection commands of a network session's queue.
enum NetworkSessionCommand : int
{
    NET_CONNECT = 401,
    NET_DISCONNECT = 402,
    NET_LOGIN = 403,
    NET_WAIT_LOGIN = 404,
    NET_OPEN_LOBBY = 405,
    NET_CREATE_GAME = 406,
    NET_SEND_GAME_JOIN = 407,
    NET_SEND_GAME_VALIDATE = 408,
    NET_SEND_GAME_UPDATE = 409,
    NET_SEND_GAME_FINAL = 410,
    NET_FAILED = 411,
    // The player stopped waiting for the login (the wait screen's result).
    NET_LOGIN_CANCELLED = 412,
};

class NetworkSessionShell : public SessionShell
{
public:
    // How long the login may take before the session gives up (milliseconds).
    static constexpr DWORD kLoginWait = 20000;
    // How often, while a level runs, the session asks the service who is still in the game.
    static constexpr DWORD kMemberCheckInterval = 1000;
    // Between the rounds of an event: how long a client's player may stay on the last round's
    // card once the host has begun the next round (the other machines wait for his golfers
    // meanwhile). A player who has not gone on by then is told, and this machine leaves the game:
    // every machine then takes his golfers out of the rest of the event alike.
    static constexpr DWORD kNextRoundJoinBound = 60000;
    // Texts.
    static constexpr int kLoginTimeoutText = 2800;
    // Why a login did not get through, by the service's LoginFailure ("%s" takes the server's
    // address).
    static constexpr int kLoginRefusedText = 41260;
    static constexpr int kLoginNoServerText = 41261;
    static constexpr int kLoginUntrustedText = 41262;
    static constexpr int kLoginEndedText = 41263;
    static constexpr int kLoginBadNameText = 41264;
    static constexpr int kLoginFailedText = 41267;
    static constexpr int kCreateGameFailedText = 2807;
    static constexpr int kNetworkCaptionText = 27402;
    static constexpr int kListDuringValidateText = 27441;
    static constexpr int kOwnGolfersMissingText = 27510;
    static constexpr int kLateForRoundText = 41253;
    static constexpr int kRoundBegunText = 41254;

    NetworkSessionShell();
    ~NetworkSessionShell() override;

    void Activate() override;
    int Deactivate() override;
    bool Tick() override;
    bool OnMessage(ShellEvent* event) override;

    // Delivers every waiting received record to the root shell, one at a time: each is taken out
    // of the service's queue before it is delivered and deleted after. A delivery that runs a
    // modal loop which steps the tree cannot start a second delivery inside the first: the pump is
    // never more than one level deep, and what waits is delivered by the next step.
    virtual void PumpMessages();
    virtual void Connect();
    virtual void Disconnect();
    virtual void Login();
    virtual void WaitForLogin();
    virtual void OpenLobby();
    virtual void OpenCreateGame();
    virtual void SendGameJoin();
    virtual void SendGameValidate();
    virtual void SendGameUpdate();
    virtual void SendGameFinal();
    virtual void OnFailed();
    // The player stopped waiting for the login.
    void OnLoginCancelled();
    // The text that tells why the login did not get through (a service that cannot tell gets
    // the general one).
    static int LoginFailureText(int failure);

    Kind GetSessionKind() override { return KIND_LOCAL; }
    // The session runs its own commands from its activation: nothing to post into the top shell
    // but 105 (no pairing before the lobby has started the game).
    void PostStartEvent(CAppShell* top, bool startNow) override;

    int GetConnectionType() const { return m_connectionType; }
    NetworkCommand& GetNetwork() { return m_network; }
    StampClock& GetClock() { return m_clock; }
    // Whether this machine hosts the current game.
    bool IsHost();
    // The golfer selection screen that told the session it is open (null when none is).
    CShell* GetPlayerSelectScreen() const { return m_playerSelect; }
    // The lobby the session opened while it is open (null otherwise).
    CShell* GetLobby() const { return m_lobby; }
    // The screen shown while the login is awaited (null otherwise).
    CShell* GetLoginWait() const { return m_loginWait; }
    int RemoveShell(CShell* child) override;
    void RemoveAllShells() override;
    // The longest chat line shown over the course (bytes).
    static constexpr size_t kChatLineMax = 255;
    // Whether PumpMessages is delivering a record right now.
    bool IsPumping() const { return m_pumping; }
    // Whether a round of this session is played, or its cards are still shown: its golfers are in
    // use, and nothing another machine sends rebuilds them (or the settings the round runs on).
    bool RoundInPlay() const;
    // Whether a received record would rebuild what a running round uses (the game settings, the
    // golfer list, the golfer selection that the start opens); such a record is refused then.
    static bool RebuildsRoundState(int id);
    // Whether a record that rebuilds the round's state is the host's for the next round: the last
    // round is over here (its final scores were asked for), and the record comes from the game's
    // host to this machine, which does not host it.
    bool IsNextRoundRecord(const NetworkPacket* record);
    // Whether a record is the host's settings for a later round of the event this machine plays
    // (the host may be done with a round before this machine is).
    bool IsLaterRoundSettings(int id, const NetworkPacket* record);
    // The most records of the host for the next round that wait for the last round to be let go;
    // more are refused.
    static constexpr size_t kMaxHeldRecords = 8;
    size_t HeldRecordCount() const { return m_held.size(); }
    // Whether a received record is a game packet: a kind the machines send each other while they
    // play a round.
    static bool IsGamePacket(int id);
    // Whether a game packet that comes now is one of the next round, which this machine has not
    // begun: the host's settings for it came after this machine's last level began (the last round
    // may still be played or shown here, or the next one awaited or loaded). Every machine's
    // stream comes through the host after its settings, so what follows them is the round they
    // start.
    bool IsNextLevelPacket(int id);
    // The most game packets of the next round kept for its level, and the most bytes they hold;
    // more are refused.
    static constexpr size_t kMaxHeldPackets = 4096;
    static constexpr size_t kMaxHeldPacketBytes = 4 * 1024 * 1024;

    // Sends a game packet (message 1032) to the other machines as its kind allows; answers whether
    // it was sent. The packet itself is not changed but for the forwarding flags its kind adds: the
    // mark of this machine (applied here) never leaves it.
    bool SendPacket(PacketCore& packet);
    // Rebuilds the selected golfers from a received player list.
    void OnPlayerList(const NetworkPacket& packet);
    // Whether the host has begun the next round of the event while this client's player still
    // reads the last round's card: the bound for going on runs.
    bool IsNextRoundAwaitingPlayer() const { return m_joinBoundRunning; }
    // Suspends every remote golfer whose machine the service no longer counts in the game; a golfer
    // the running round plays through a remote control is handed to it instead, which plays out
    // what the machine sent before it is suspended.
    void SuspendGoneMembers();

protected:
    // The lobby of this session's kind from the program's screen factory; null when the build has
    // none.
    virtual CShell* CreateLobby();
    // A box the session shows is shown from its step, never from inside a delivery.
    void ShowLater(int textId, int captionId);
    void ShowLater(const char* text);
    void ShowPendingBoxes();
    void CreateNetworkGame();
    // The remote control that plays the golfer in the running level; null when there is none.
    RemotePlayerControl* RemoteControlOf(CPlayer* golfer) const;
    // The login did not get through: the session ends and the login screen opens again with what
    // was typed and the reason (0: none, the player stopped waiting).
    void ReturnToLogin(int reasonText, bool passwordRefused);
    void EndLoginWait();
    // A chat line of another machine while no lobby shows it: a floating line over the course.
    void ShowChatLine(const NetworkPacket& record);

    int m_connectionType = 0;
    NetworkCommand m_network;
    StampClock m_clock;
    bool m_pumping = false;
    CShell* m_playerSelect = nullptr;
    CShell* m_lobby = nullptr;
    CShell* m_loginWait = nullptr;
    // Set when the session ends back at the login screen rather than the main menu.
    bool m_backToLogin = false;

    struct PendingBox
    {
        int textId;
        int captionId;
        std::string text;
    };
    std::vector<PendingBox> m_pendingBoxes;

    // The host's settings, golfer lists and starts for the next round, kept while the last round's
    // card still shows it; delivered, in order, once nothing of that round is in use. Behind them,
    // the game packets of the next round that came before its level began here, delivered to that
    // level once it runs.
    struct HeldRecord
    {
        int id;
        std::unique_ptr<NetworkPacket> record;
        // The level during (or after) which it came.
        int level;
        // A game packet of the level after that one.
        bool forNextLevel = false;
    };
    std::deque<HeldRecord> m_held;
    // The number of levels begun when the host's settings for the next level last came (-1: none
    // since the session began).
    int m_nextLevelAnnouncedAt = -1;
    // The game packets held for the next level, and their bytes.
    size_t m_heldPackets = 0;
    size_t m_heldPacketBytes = 0;
    // Holds a game packet for the next level; false (and nothing kept) past the bounds.
    bool HoldForNextLevel(int id, std::unique_ptr<NetworkPacket>& record);
    // Drops the game packets held for a next level (the session went back to its lobby).
    void DropHeldPackets();
    // Hands one received record to the tree; false when the session was closed by it.
    bool Deliver(int id, NetworkPacket* record, CShellKeepAlive& keep);
    // The host's settings for the next round wait while the last round's card shows here (set when
    // they are held, cleared when they are taken); the bound for going on from the card runs from
    // the moment both hold, and the card shows how long is left.
    bool m_nextRoundHeld = false;
    int m_nextRound = 0;
    bool m_joinBoundRunning = false;
    int m_joinSecondsShown = -1;
    void WatchNextRoundJoin();
    // Each round's golfers, in the trace once its level runs: who plays it and who is out of it.
    int m_golfersTracedAt = 0;
    void TraceRoundGolfers();
    // The player did not go on to the next round within the bound: he is told, and this machine
    // leaves the game (its golfers are out of the rest of the event on every machine).
    void LeaveEventAsLate();
};

class InternetSessionShell : public NetworkSessionShell
{
public:
    InternetSessionShell() { m_connectionType = 2; }
    Kind GetSessionKind() override { return KIND_INTERNET; }
};

class LANSessionShell : public NetworkSessionShell
{
public:
    LANSessionShell() { m_connectionType = 1; }
    Kind GetSessionKind() override { return KIND_LAN; }
};
