#pragma once
// The interface control panel: the heads-up display of a level. It creates and places every
// on-course panel, knows which game the local player watches and which golfer of it is active, and
// turns the level's commands into panel refreshes and into packets that carry the local golfer's
// choices (aim, club, shot set-up, tool-bar commands) to the session.

#include "Game/Framework/DisplayableShell.h"
#include "EngineTypes/Position.h"
#include "Engine/Commands.h"

#include <cstdint>

class CPlayer;
class GolfToolBar;
class GameLevelShell;
class NetworkPacket;
class RotateBtnShell;
class MenuIndicatorShell;
class NameDisplayShell;
class DistanceIndicatorShell;
class LieIndicatorShell;
class WindIndicatorShell;
class ClubIndicatorShell;
class ShotSetupIndicatorShell;
class OverheadViewShell;
class CShotClockShell;
class MQRFeedbackShell;
class IndicatorShell;

// Commands of the interface control panel's queue (122 has no step of the panel's: the level posts it
// for the player-action sub-code 230 and the panel drops it).
enum InterfaceCommand : int
{
    HUD_REFRESH_PLAYER = 101,
    HUD_REFRESH_NAME = 102,
    HUD_TURN_START = 103,
    HUD_BALL_AT_REST = 104,
    HUD_UPDATE_CLUB = 105,
    HUD_FOCUS_CHANGED = 106,
    HUD_PLAYER_PANELS = 107,
    HUD_SET_SHOT = 108,
    // The watched group's hole is over: the golfer's total (and winnings) now count it.
    HUD_HOLE_FINISHED = 109,
    HUD_COMMAND_122 = 122,
    HUD_SHOT_SETUP_NOTICE = 123,
    HUD_ROTATE_AIM = 124,
    HUD_SHOW_DISTANCE_PANEL = 125,
    HUD_SHOW_LIE_PANEL = 126,
    HUD_SHOW_WIND_PANEL = 127,
    HUD_HIDE_SLOPE_GRID = 128,
    HUD_SHOW_SLOPE_GRID = 129,
    HUD_SHOT_SETUP_0 = 25000,
    HUD_SHOT_SETUP_4 = 25004,
};

// The tool-bar ids the panel's children send; the panel forwards them to the session.
constexpr int kHudToolBarFirst = 28200;
constexpr int kHudToolBarLast = 28260;

// The help topic of the panel itself, and the text id of the rotate button.
constexpr int kHudHelpTopic = 53;
constexpr int kRotateButtonTextId = 24046;

// The clamp of the shot clock's limit (seconds).
constexpr int kShotClockMaxSeconds = 60;

// The panels the interface control panel places, with their default top-left corner on a
// 1024 x 768 screen.
enum HudPanel : int
{
    HUD_PANEL_NAME,
    HUD_PANEL_OVERHEAD,
    HUD_PANEL_MENU,
    HUD_PANEL_DISTANCE,
    HUD_PANEL_LIE,
    HUD_PANEL_WIND,
    HUD_PANEL_CLUB,
    HUD_PANEL_SHOT_SETUP,
    HUD_PANEL_FEEDBACK,
    HUD_PANEL_COUNT,
};

// A panel's default point for a screen of the given size (each coordinate scaled and cut toward zero).
POINT HudDefaultPoint(HudPanel panel, int screenWidth, int screenHeight);

class InterfaceControlShell : public CAnimatedDisplayShell
{
public:
    // The panel of a level: covers the level's rectangle and builds every on-course panel.
    explicit InterfaceControlShell(CShell* parent);
    ~InterfaceControlShell() override;

    void Activate() override;
    bool Tick() override;
    bool OnSetCursor(ShellEvent* event) override;
    bool OnMessage(ShellEvent* event) override;
    bool OnKey(ShellEvent* event) override;
    bool OnMouse(ShellEvent* event) override;
    void OnParentMoved(POINT* position, SIZE* size) override;
    UINT GetLayer() override { return 10; }
    int GetHelpIdAtPoint(POINT* point, int defaultId) override;

    // The operations the level and the frame call. They are virtual so that a level can be tested
    // with a panel double.
    virtual int GetGameID() { return m_gameCommand.GetGameId(); }
    virtual int GetActivePlayer() { return m_activePlayer; }
    virtual int GetFocusPlayer() { return m_focusPlayer; }
    virtual bool GetInputFlag() { return m_inputFlag; }
    virtual void SelectGame(int game);
    virtual void SetActivePlayer(int player);
    // Shows the active golfer's club in hand where the club panel shows another (a computer
    // golfer's club, once its swing is found).
    void FollowClubInHand();
    // The golfer the panels show (the watched golfer of another machine's group, for one).
    virtual void SetFocusPlayer(int player);
    // Starts the shot clock for the golfer at an index of the watched game; the limit is held to
    // 0-60 seconds.
    virtual void SetShotClock(int seconds, int player);
    virtual void StopShotClock();
    // The menu panel's tool bar; null while the panel has none.
    virtual GolfToolBar* GetToolBar();

    // The panels (null where one could not be made).
    RotateBtnShell* GetRotateButton() const { return m_rotateButton; }
    MenuIndicatorShell* GetMenuPanel() const { return m_menuPanel; }
    NameDisplayShell* GetNamePanel() const { return m_namePanel; }
    DistanceIndicatorShell* GetDistancePanel() const { return m_distancePanel; }
    LieIndicatorShell* GetLiePanel() const { return m_liePanel; }
    WindIndicatorShell* GetWindPanel() const { return m_windPanel; }
    ClubIndicatorShell* GetClubPanel() const { return m_clubPanel; }
    ShotSetupIndicatorShell* GetShotSetupPanel() const { return m_shotSetupPanel; }
    OverheadViewShell* GetOverheadView() const { return m_overheadView; }
    CShotClockShell* GetShotClock() const { return m_shotClock; }
    MQRFeedbackShell* GetFeedbackPanel() const { return m_feedbackPanel; }
    bool GetGridWasVisible() const { return m_gridWasVisible; }
    POINT GetDefaultPoint(HudPanel panel) const { return m_defaultPoints[panel]; }

    // The shot-setup type for a club and a ball in a bunker or not: the knock-down, punch or flop
    // the golfer chose (its shot type, 1 to 3) or else 0, the putter's 4 over that, a bunker's 5
    // over the putter's, and 1 for clubs 22-33 over all.
    static int ChooseShotSetupType(int club, bool inBunker, int chosen = 0);

protected:
    // A bare panel over a rectangle, without children: for doubles of the panel in tests of its users.
    explicit InterfaceControlShell(const RECT& rect);

    // The golfer at the active index of the watched game, or null.
    CPlayer* GetPlayer();
    // Sends a packet of the watched game and the active golfer to the session, which owns it.
    void SendPacket(uint32_t kind, uint32_t flags, uint32_t subType, uint32_t size, const void* data);

    // Makes the rotate button, the panels and the shot clock.
    void CreatePanels();
    // The steps of the command table.
    void DoCommand(int command);
    void RefreshDistance(CPlayer* player);
    void RefreshLie(CPlayer* player);
    int RefreshClub(CPlayer* player);
    APosition PinOf(CPlayer* player);
    // The name panel's notice of how the golfer's last shot ended: in the cup (with the hole's
    // score against its par, when the hole has one), in the water or out of bounds (each a penalty
    // stroke); empty otherwise.
    static CString ShotEndNotice(CPlayer* player, int par);
    // The notice of how the shot just played ended stays on the name panel until the next turn
    // starts, whatever refreshes the panel meanwhile (the golfer walking to a drop, the view
    // turning to another golfer): the line to show now for the golfer shown.
    CString KeptNotice(const CPlayer* player) const;
    enum : int
    {
        kNoticeHoleInOne = 24300,
        kNoticeAlbatross = 24301, // eagle, birdie, par, bogey and double bogey follow
        kNoticeOverPar = 24307,
        kNoticeHoled = 24296,
        kNoticeWater = 24297,
        kNoticeOutOfBounds = 24298,
        kNoticeMulligan = 24299,
    };
    void RefreshShotSetup(CPlayer* player);
    void RefreshAim(CPlayer* player);
    void ChooseShotSetup(int index);
    void RotateAim(CPlayer* player);
    // The arrow keys: true when the key was consumed.
    bool StepAim(bool right);

    // Hides or shows the seven panels that follow the camera shells.
    void FadePanels(bool in, int time);
    // Resets the stored panel positions when the screen size changed since the last start.
    void CheckScreenSize();
    void HideAimingArrow();
    // Shows or hides the slope grid for the turn of a golfer as the player's aiming grid setting
    // says (the player switches it at will afterwards).
    void ShowGridForTurn(CPlayer* player);
    // The panels in the order the screen-size check moves them.
    IndicatorShell* GetIndicator(HudPanel panel) const;

    bool m_constructing = false;
    CShell* m_parentShell = nullptr;
    bool m_inputFlag = false;
    RotateBtnShell* m_rotateButton = nullptr;
    MenuIndicatorShell* m_menuPanel = nullptr;
    NameDisplayShell* m_namePanel = nullptr;
    DistanceIndicatorShell* m_distancePanel = nullptr;
    LieIndicatorShell* m_liePanel = nullptr;
    WindIndicatorShell* m_windPanel = nullptr;
    ClubIndicatorShell* m_clubPanel = nullptr;
    ShotSetupIndicatorShell* m_shotSetupPanel = nullptr;
    OverheadViewShell* m_overheadView = nullptr;
    CShotClockShell* m_shotClock = nullptr;
    MQRFeedbackShell* m_feedbackPanel = nullptr;
    POINT m_defaultPoints[HUD_PANEL_COUNT] = {};
    int m_activePlayer = -1;
    // How the last shot ended, and whose it was, until the next turn starts.
    CString m_shotEndNotice;
    const CPlayer* m_shotEndPlayer = nullptr;
    int m_focusPlayer = -1;
    CGameCommand m_gameCommand;
    bool m_gridWasVisible = false;
    // The aiming grid setting the grid was last shown or hidden for (-1 before the first turn): a
    // change of it in the options shows or hides the grid at once.
    int m_gridSetting = -1;
    bool m_panelsAdopted = false;
};
