#pragma once
// The level in play: one round on one course for every group of the game. It creates a game shell
// per group, builds the on-course view, decides which groups move on each tick (the watched group
// always, the others under spacing rules), applies the game packets, and keeps the camera, the
// interface panel and the tool bar in step with the watched golfer.

#include "Game/Shells/GolfShell.h"
#include "Game/Round/TurnView.h"
#include "Platform/Utils/StampClock.h"

#include <vector>

class AmbientSoundShell;
class CameraShell;
class GameShell;
class InterfaceControlShell;
class LoadStatus;
class PlayerControlShell;
class SessionShell;
struct PacketCore;

// Level-load results besides 0 (loaded), 102 (a group's game did not start) and 103 (cancelled).
enum : int
{
    LEVEL_WATCH_NONE = 150,
};

// Tool-bar command ids; they are also the text ids of the button labels.
enum ToolBarCommand : int
{
    TOOLBAR_CMD_00 = 28200,
    TOOLBAR_BEGIN_DROP = 28201,
    TOOLBAR_FLAG_VIEW = 28202,
    TOOLBAR_SLOPE_GRID = 28203,
    TOOLBAR_CONTINUE = 28205,
    TOOLBAR_FINISH_TURN = 28206,
    TOOLBAR_MULLIGAN = 28207,
    TOOLBAR_GIMME = 28208,
    TOOLBAR_REPLAY = 28209,
    TOOLBAR_SAVE_SHOT = 28210,
    TOOLBAR_DROP_BALL = 28211,
    TOOLBAR_MOVE_FORWARD = 28212,
    TOOLBAR_MOVE_BACK = 28213,
    TOOLBAR_PICKUP = 28216,
    TOOLBAR_CMD_17 = 28217,
    TOOLBAR_DONE = 28218,
    TOOLBAR_MOVE_TO_BALL = 28219,
    TOOLBAR_CMD_20 = 28220,
    TOOLBAR_REPLAY_1 = 28223,
    TOOLBAR_REPLAY_2 = 28224,
    TOOLBAR_REPLAY_3 = 28225,
    TOOLBAR_REPLAY_4 = 28226,
    TOOLBAR_LAYOUT_A = 28227,
    TOOLBAR_LAYOUT_B = 28228,
    TOOLBAR_CHOICE_29 = 28229,
    TOOLBAR_CHOICE_30 = 28230,
    TOOLBAR_OPTION_31 = 28231,
    TOOLBAR_OPTION_32 = 28232,
    TOOLBAR_OPTION_33 = 28233,
    TOOLBAR_OPTION_34 = 28234,
    TOOLBAR_SHOT_TYPE_0 = 28235,
    TOOLBAR_SHOT_TYPE_7 = 28241,
    TOOLBAR_CANCEL = 28245,
    TOOLBAR_SUGGEST_SWING = 28246,
    TOOLBAR_LEAVE_REPLAY = 28247,
    TOOLBAR_CADDIE_BOOK = 28248,
    TOOLBAR_BALL_OPTIONS = 28249,
    TOOLBAR_VIEW_MENU = 28250,
    TOOLBAR_OPTIONS = 28252,
    TOOLBAR_QUIT = 28254,
    TOOLBAR_SCORECARD = 28255,
    TOOLBAR_LEADERBOARD = 28256,
    TOOLBAR_CAMERA_EDIT = 28257,
    TOOLBAR_SAVE_GAME = 28258,
    TOOLBAR_GAME_MENU = 28259,
    TOOLBAR_FLAG_VIEW2 = 28260,
};

// MSG_WATCHED_PLAYER (AppShell.h) is broadcast when the level chose the golfer the player watches;
// its data points to {game, player}.

class GameLevelShell : public CGolfShell, public ITurnView
{
public:
    explicit GameLevelShell(SessionShell* session);
    ~GameLevelShell() override;

    int Deactivate() override;
    bool Tick() override;
    bool OnMessage(ShellEvent* event) override;
    bool OnKey(ShellEvent* event) override;
    bool OnMouse(ShellEvent* event) override;
    void OnParentMoved(POINT* position, SIZE* size) override;
    // A child that leaves the level (removed, or ended in its step) also leaves the level's lists.
    int RemoveShell(CShell* child) override;

    virtual bool TickShell(CShell* child);
    virtual int LoadLevel(LoadStatus* load, bool resume);
    virtual int FinishUnwatchedGroups();
    virtual bool OnControlPacket(PacketCore* packet);
    virtual bool OnSwingPacket(PacketCore* packet);
    virtual bool UpdateCameras();
    virtual void UpdateInterface();
    virtual bool LoadScripts();
    virtual void UpdateTurnToolBar(PlayerControlShell* control);
    virtual void ShowPreShotToolBar();
    virtual void ShowPostShotToolBar();
    virtual void ShowDropToolBar(bool backDrop, bool cancel);
    virtual void ResetToolBar();
    virtual void ShowLayoutChoice();
    virtual void ShowLayoutA();
    virtual void ShowLayoutB();
    virtual void ShowLayoutChoice2();
    virtual void ShowLayoutC();
    virtual void ShowLayoutD();
    virtual void ShowBallOptionsToolBar();
    virtual void ShowViewToolBar();
    virtual void ShowGameMenuToolBar();
    virtual void ShowReplayToolBar();

    int GetWatchedGroup();
    GameShell* GetGroupShell(int gameId);
    InterfaceControlShell* GetInterfaceControl() const { return m_interface; }
    CameraShell* GetCamera() const { return m_cameras.empty() ? nullptr : m_cameras.front(); }
    SessionShell* GetSession() const { return m_session; }
    const std::vector<GameShell*>& GetGroups() const { return m_groups; }
    // Makes the shell of a group (the shoot-out and skills games have their own).
    virtual GameShell* CreateGroupShell(int group);
    bool AdvanceGroups();
    // One command of a group, under the spacing rules: behindPrevious lets it move only while the
    // group in front is more than one hole ahead, notAheadOfNext only while it is not ahead of the
    // group behind.
    void TickGroup(GameShell* group, bool behindPrevious, bool notAheadOfNext);

    bool OnToolbarPacket(PacketCore* packet);
    // Whether a packet received from another machine may act here: a packet for a golfer (its
    // tool bar, its actions, its reports, its swing, its drop) only when its sender is the machine
    // that plays that golfer (a team's ball choice: a machine that
    // plays a golfer of that side), a change of hole only from the game's host. What may not is
    // dropped with a trace line naming its sender and kind.
    bool IsFromRightfulSender(const PacketCore& packet);
    // Why a packet received from another machine cannot act here although its sender may send it
    // (it addresses no golfer or group of the round, or its payload is not its sub-code's record);
    // null when it can.
    const char* ReceivedPacketFault(const PacketCore& packet);
    bool OnSituationPacket(PacketCore* packet);
    bool OnShotSelectionPacket(PacketCore* packet);
    bool OnSetHolePacket(PacketCore* packet);
    bool OnWatchPlayerPacket(PacketCore* packet);
    bool OnWindPacket(PacketCore* packet);
    static int CommandToEvent(int toolBarId);
    // The top shell's command that a tool-bar id posts for the local active golfer (a screen or
    // board it opens), 0 for ids that post none.
    static int ApplicationEventOf(int toolBarId);
    void QuitRound();
    // Whether a golfer of the game is a human of this machine. In a round without one (computer
    // golfers the player chose) the player still opens the round's screens for the watched golfer.
    bool HasLocalHuman();
    // A line the quit question adds to say what leaving the round does to it (a text id), 0 when
    // leaving changes nothing beyond ending the game.
    virtual int GetQuitNote() { return 0; }

    DWORD GetAutoContinueDelay() const { return m_autoContinueDelay; }
    StampClock& GetClock() { return m_clock; }
    AmbientSoundShell* GetAmbientSound() const { return m_ambientSound; }
    int GetMotionTarget() const { return m_motionTarget; }
    bool IsFieldSpread() const { return m_fieldSpread; }

    // The controller of the golfer the interface panel shows (null without a panel, or when that
    // golfer has no controller); the packet's golfer (null when no group or golfer has its ids).
    PlayerControlShell* GetActiveControl();
    PlayerControlShell* GetPacketControl(PacketCore* packet);
    // The controller of the golfer the views show: the active one, or a computer golfer or a
    // golfer of another machine of the panel's group whose turn it is.
    PlayerControlShell* GetShownControl();
    // Whether the views have come round to the golfer's turn (no view still to come or under way):
    // a computer golfer takes its time to swing from then. True for a group nobody watches.
    bool IsTurnShown(int gameId, int playerIndex) override;

protected:
    // Plays the groups ahead of the watched one on before its first hole.
    void SpreadField();
    // Stamps the ball-flight channel and counts the stamp.
    void StampFlight();
    // Queues a view on the camera unless it is queued or under way already.
    void PostView(int view);
    // Forgets a child that is going away.
    void ForgetShell(CShell* child);
    // Hands a tool-bar packet for the active golfer to the session (sendNow: as a key does).
    void SendToolbarPacket(int id, bool sendNow);
    // Posts an application event into the top shell's queue, once.
    static void PostAppEvent(int id);

    std::vector<CameraShell*> m_cameras;
    DWORD m_autoContinueDelay = 0;
    StampClock m_clock;
    AmbientSoundShell* m_ambientSound = nullptr;
    SessionShell* m_session;
    std::vector<GameShell*> m_groups;
    int m_motionTarget = 0;
    InterfaceControlShell* m_interface = nullptr;
    // The groups ahead are played on only once, however long the watched group takes to start.
    bool m_fieldSpread = false;
    // How often the ball-flight channel (stamp 13) has been stamped since it was last cleared.
    int m_flightStamps = 0;
    // The golfer the camera's views were last given (-1 before the first).
    int m_shownPlayer = -1;
    // The shown golfer's state at the last camera step, and that golfer.
    int m_viewedCommand = 0;
    int m_viewedPlayer = -1;
};
