#include "Game/OnCourse/InterfaceControlShell.h"

#include "EngineTypes/NetworkPacket.h"
#include "EngineTypes/Player.h"
#include "Game/Shells/ShellMessages.h"
#include "Game/Shells/TopShell.h"
#include "Game/OnCourse/ClickMeterShell.h"
#include "Game/OnCourse/ClubIndicatorShell.h"
#include "Game/OnCourse/OverheadViewShell.h"
#include "Game/OnCourse/DistanceIndicators.h"
#include "Game/OnCourse/MQRFeedbackShell.h"
#include "Game/OnCourse/ShotClockShell.h"
#include "Game/OnCourse/IndicatorShell.h"
#include "Game/OnCourse/NameDisplayShell.h"
#include "Game/OnCourse/ShotSetupIndicatorShell.h"
#include "EngineTypes/Course.h"
#include "EngineTypes/MachineSettings.h"
#include "Engine/SystemCommand.h"
#include "Engine/CourseManager.h"
#include "Engine/ShotSounds.h"
#include "Platform/DXWrap/Display.h"
#include "Engine/TerrainSlope.h"
#include "Platform/Image/Image.h"
#include "Platform/Language/Language.h"
#include "Platform/Utils/RegEntry.h"
#include "Platform/Win/Window.h"

#include <algorithm>
#include <cmath>

namespace
{
// The default top-left corners on a 1024 x 768 screen, in the order of HudPanel.
const POINT kDefaultPoints[HUD_PANEL_COUNT] = {
    {10, 10}, {0, 170}, {6, 729}, {574, 729}, {907, 729}, {797, 729}, {45, 729}, {135, 729}, {683, 511},
};

// The arrow keys' aim steps (degrees).
constexpr float kAimStep = 0.5f;
constexpr float kAimStepShift = 10.0f;
constexpr float kPi = 3.141593f;

constexpr int kKeyLeft = 37;
constexpr int kKeyRight = 39;
constexpr int kKeyX = 'X';

constexpr int kNineteenthHole = 19;
constexpr int kPutterShotSetup = 4;
constexpr int kBunkerShotSetup = 5;
// A bunker shot from at least 35 yards (position units: 36 a yard) is a long one.
constexpr float kFarBunkerShot = 1260.0f;

// The full-screen size of the display (1024 x 768 without one).
SIZE ScreenSize()
{
    SIZE size{1024, 768};
    if (CDisplay* display = GetDisplay())
    {
        RECT full{0, 0, 0, 0};
        display->FullScreenRect(&full);
        if (full.right > full.left && full.bottom > full.top)
            size = SIZE{full.right - full.left, full.bottom - full.top};
    }
    return size;
}
} // namespace

POINT HudDefaultPoint(HudPanel panel, int screenWidth, int screenHeight)
{
    const POINT& point = kDefaultPoints[panel];
    return POINT{static_cast<LONG>(point.x * (screenWidth / 1024.0f)),
                 static_cast<LONG>(point.y * (screenHeight / 768.0f))};
}

InterfaceControlShell::InterfaceControlShell(const RECT& rect) : CAnimatedDisplayShell(rect, 0) {}

InterfaceControlShell::InterfaceControlShell(CShell* parent)
    : CAnimatedDisplayShell(parent ? *parent->GetRect() : RECT{0, 0, 0, 0}, 0)
{
    m_constructing = true;
    m_parentShell = parent;

    RECT parentRect = parent ? *parent->GetRect() : RECT{0, 0, 0, 0};
    POINT position{parentRect.left, parentRect.top};
    SIZE size{parentRect.right - parentRect.left, parentRect.bottom - parentRect.top};
    OnParentMoved(&position, &size);

    m_constructing = false;
    m_inputFlag = false;
    m_activePlayer = -1;
    m_focusPlayer = -1;

    const SIZE screen = ScreenSize();
    for (int i = 0; i < HUD_PANEL_COUNT; ++i)
        m_defaultPoints[i] = HudDefaultPoint(static_cast<HudPanel>(i), screen.cx, screen.cy);

    CreatePanels();
    CheckScreenSize();
    OnParentMoved(&position, &size);
}

InterfaceControlShell::~InterfaceControlShell()
{
    // Panels that never became children (the panel went before it was activated) are still ours;
    // once adopted, the shell tree deletes them.
    if (m_panelsAdopted)
        return;
    for (int i = 0; i < HUD_PANEL_COUNT; ++i)
    {
        CShell* panel = GetIndicator(static_cast<HudPanel>(i));
        if (panel && !HasShell(panel))
            delete panel;
    }
    delete m_shotClock;
    delete m_rotateButton;
}

void InterfaceControlShell::CreatePanels()
{
    ButtonInfo info(GetBmpInstance(), RotateBtnShell::CommandId, POINT{-50, 0}, RECT{0, 0, 49, 36}, 0xFFFF,
                    0xFFFF, 0, 1);
    m_rotateButton = new RotateBtnShell(this, &info);
    m_rotateButton->SetOwner(this);
    m_rotateButton->SetTextId(kRotateButtonTextId);

    m_namePanel = new NameDisplayShell(this, m_defaultPoints[HUD_PANEL_NAME]);
    m_overheadView = new OverheadViewShell(this, m_defaultPoints[HUD_PANEL_OVERHEAD]);
    m_menuPanel = new MenuIndicatorShell(this, m_defaultPoints[HUD_PANEL_MENU]);
    m_distancePanel = new DistanceIndicatorShell(this, m_defaultPoints[HUD_PANEL_DISTANCE]);
    m_liePanel = new LieIndicatorShell(this, m_defaultPoints[HUD_PANEL_LIE]);
    m_windPanel = new WindIndicatorShell(this, m_defaultPoints[HUD_PANEL_WIND]);
    m_clubPanel = new ClubIndicatorShell(this, m_defaultPoints[HUD_PANEL_CLUB]);
    m_shotSetupPanel = new ShotSetupIndicatorShell(this, m_defaultPoints[HUD_PANEL_SHOT_SETUP]);
    m_feedbackPanel = new MQRFeedbackShell(this, m_defaultPoints[HUD_PANEL_FEEDBACK]);
    m_shotClock = new CShotClockShell(this, this, kShotClockMaxSeconds, m_namePanel);
}

IndicatorShell* InterfaceControlShell::GetIndicator(HudPanel panel) const
{
    switch (panel)
    {
    case HUD_PANEL_NAME:
        return m_namePanel;
    case HUD_PANEL_OVERHEAD:
        return m_overheadView;
    case HUD_PANEL_MENU:
        return m_menuPanel;
    case HUD_PANEL_DISTANCE:
        return m_distancePanel;
    case HUD_PANEL_LIE:
        return m_liePanel;
    case HUD_PANEL_WIND:
        return m_windPanel;
    case HUD_PANEL_SHOT_SETUP:
        return m_shotSetupPanel;
    case HUD_PANEL_CLUB:
        return m_clubPanel;
    case HUD_PANEL_FEEDBACK:
        return m_feedbackPanel;
    default:
        return nullptr;
    }
}

void InterfaceControlShell::CheckScreenSize()
{
    const SIZE screen = ScreenSize();
    int32_t width = 0;
    int32_t height = 0;
    {
        RegEntry entry(HKEY_CURRENT_USER, InterfaceRegistryPath());
        if (entry.GetValue(kScreenWidthValue, &width, sizeof(width)) != static_cast<int>(sizeof(width)))
            width = 0;
        if (entry.GetValue(kScreenHeightValue, &height, sizeof(height)) != static_cast<int>(sizeof(height)))
            height = 0;
    }
    if (width == screen.cx && height == screen.cy)
        return;

    {
        CreateRegEntry entry(HKEY_CURRENT_USER, InterfaceRegistryPath());
        int32_t value = screen.cx;
        entry.SetValue(kScreenWidthValue, &value, sizeof(value), REG_BINARY);
        value = screen.cy;
        entry.SetValue(kScreenHeightValue, &value, sizeof(value), REG_BINARY);
    }
    // Every stored position belongs to the old screen: each panel goes back to its default point,
    // which its move stores as its new position.
    static const HudPanel kResetOrder[] = {HUD_PANEL_NAME,       HUD_PANEL_MENU,     HUD_PANEL_DISTANCE,
                                           HUD_PANEL_LIE,        HUD_PANEL_WIND,     HUD_PANEL_CLUB,
                                           HUD_PANEL_SHOT_SETUP, HUD_PANEL_OVERHEAD, HUD_PANEL_FEEDBACK};
    for (HudPanel panel : kResetOrder)
    {
        if (IndicatorShell* indicator = GetIndicator(panel))
        {
            POINT point = m_defaultPoints[panel];
            indicator->Move(&point);
        }
    }
}

void InterfaceControlShell::Activate()
{
    CGolfShell::Activate();
    m_panelsAdopted = true;
    ShowControl(m_rotateButton, true);
    ShowControl(m_namePanel, true);
    ShowControl(m_shotSetupPanel, true);
    for (CShell* child : {static_cast<CShell*>(m_overheadView), static_cast<CShell*>(m_menuPanel),
                          static_cast<CShell*>(m_distancePanel), static_cast<CShell*>(m_liePanel),
                          static_cast<CShell*>(m_windPanel), static_cast<CShell*>(m_clubPanel),
                          static_cast<CShell*>(m_shotClock), static_cast<CShell*>(m_feedbackPanel)})
        if (child && !HasShell(child))
            AddShell(child);
    if (m_liePanel)
        m_liePanel->Open();
    if (m_windPanel)
        m_windPanel->Open();
    if (m_shotSetupPanel)
        m_shotSetupPanel->SetType(0);
}

bool InterfaceControlShell::Tick()
{
    const int command = GetCommand();
    if (command != 0 && m_activePlayer >= 0)
        DoCommand(command);
    return CGolfShell::Tick();
}

bool InterfaceControlShell::OnSetCursor(ShellEvent* event)
{
    return CGolfShell::OnSetCursor(event);
}

void InterfaceControlShell::OnParentMoved(POINT* position, SIZE* size)
{
    // The panel always covers the whole level, whose children see it from its own origin.
    POINT origin{0, 0};
    Move(&origin, size);
    CShell::OnParentMoved(position, size);
}

int InterfaceControlShell::GetHelpIdAtPoint(POINT* point, int defaultId)
{
    // The first child under the point answers, else the panel's own topic.
    return CGolfShell::GetHelpIdAtPoint(point, kHudHelpTopic);
}

void InterfaceControlShell::SelectGame(int game)
{
    m_gameCommand.Select(game);
    if (m_overheadView)
        m_overheadView->SelectGame(game);
    if (m_feedbackPanel)
        m_feedbackPanel->SelectGame(game);
}

void InterfaceControlShell::SetActivePlayer(int player)
{
    if (player == m_activePlayer)
        return;
    m_activePlayer = player;
    if (m_overheadView)
        m_overheadView->SelectPlayer(player);
    if (m_feedbackPanel)
        m_feedbackPanel->SelectPlayer(player);
    PostCommand(HUD_REFRESH_PLAYER);
}

void InterfaceControlShell::FollowClubInHand()
{
    CPlayer* player = GetPlayer();
    if (player && m_clubPanel &&
        (m_clubPanel->GetPlayer() != player || m_clubPanel->GetShownClub() != player->GetLastClub()))
        RefreshClub(player);
}

void InterfaceControlShell::SetFocusPlayer(int player)
{
    if (player == m_focusPlayer)
        return;
    m_focusPlayer = player;
    PostCommand(HUD_FOCUS_CHANGED);
}

void InterfaceControlShell::SetShotClock(int seconds, int player)
{
    seconds = std::clamp(seconds, 0, kShotClockMaxSeconds);
    if (!m_shotClock)
        return;
    m_shotClock->SetTimeLimit(seconds);
    CGameCommand game(GetGameID());
    m_shotClock->StartClock(game.GetPlayer(player));
}

void InterfaceControlShell::StopShotClock()
{
    if (m_shotClock)
        m_shotClock->StopClock();
}

GolfToolBar* InterfaceControlShell::GetToolBar()
{
    return m_menuPanel ? m_menuPanel->GetToolBar() : nullptr;
}

CPlayer* InterfaceControlShell::GetPlayer()
{
    return m_activePlayer >= 0 ? m_gameCommand.GetPlayer(m_activePlayer) : nullptr;
}

void InterfaceControlShell::SendPacket(uint32_t kind, uint32_t flags, uint32_t subType, uint32_t size,
                                       const void* data)
{
    auto* packet = new NetworkPacket(kind, flags, size, data);
    packet->SetSubType(subType);
    packet->SetGameID(static_cast<uint32_t>(GetGameID()));
    packet->SetPlayerID(static_cast<uint32_t>(m_activePlayer));
    // The session owns the packet from here, also when it cannot take it.
    if (ITopShell* top = ITopShell::Of(CShell::GetAppShell()))
        top->SendSessionMessage(MSG_NETWORK_PACKET, reinterpret_cast<intptr_t>(packet));
    else
        delete packet;
}

void InterfaceControlShell::DoCommand(int command)
{
    if (command >= kHudToolBarFirst && command <= kHudToolBarLast)
    {
        int32_t id = command;
        SendPacket(PACKET_TOOLBAR, PACKETFLAG_GAME, 0, sizeof(id), &id);
        return;
    }
    if (command >= HUD_SHOT_SETUP_0 && command <= HUD_SHOT_SETUP_4)
    {
        ChooseShotSetup(command - HUD_SHOT_SETUP_0);
        return;
    }
    CPlayer* player = GetPlayer();
    if (!player)
        return;
    switch (command)
    {
    case HUD_REFRESH_PLAYER:
    case HUD_TURN_START:
        if (m_namePanel)
        {
            m_namePanel->ShowPlayer(player);
            // The notice of the last shot's end is not the new turn's; a turn played again
            // after a mulligan says so. A refresh meanwhile keeps the last shot's.
            CString notice;
            if (command == HUD_TURN_START)
            {
                m_shotEndNotice = "";
                m_shotEndPlayer = nullptr;
                if (ShotSounds::LastResult(*player) == "mulligan")
                    GetString(kNoticeMulligan, notice);
            }
            else if (!(notice = KeptNotice(player)).IsEmpty())
                m_namePanel->ClearDistance(); // the shot's end is told instead of its length
            m_namePanel->SetNotice(notice);
        }
        RefreshDistance(player);
        RefreshLie(player);
        RefreshClub(player);
        RefreshShotSetup(player);
        RefreshAim(player);
        if (command == HUD_TURN_START)
        {
            ShowGridForTurn(player);
            if (m_overheadView)
                m_overheadView->PostCommand(OverheadViewShell::OVERHEAD_NEW_HOLE);
        }
        break;
    case HUD_REFRESH_NAME:
        if (m_namePanel)
        {
            m_namePanel->SetLastDistance(0.0f);
            m_namePanel->SetNotice(KeptNotice(player));
        }
        break;
    case HUD_BALL_AT_REST:
        if (m_namePanel)
        {
            // The lines of the golfer as the shot left them (the stroke and the score, with any
            // penalty), then the shot's length, or instead how it ended when it ended in the cup
            // or cost a penalty (until the next turn starts).
            m_namePanel->ShowPlayer(player);
            m_namePanel->SetLastDistance(
                player->GetPosition().m_point.FlatDistance(player->GetBallPosition().m_point));
            const CString notice = ShotEndNotice(player, m_gameCommand.GetHolePar());
            if (!notice.IsEmpty())
                m_namePanel->ClearDistance();
            m_namePanel->SetNotice(notice);
            m_shotEndNotice = notice;
            m_shotEndPlayer = player;
        }
        RefreshDistance(player);
        RefreshLie(player);
        if (m_overheadView)
            m_overheadView->PostCommand(OverheadViewShell::OVERHEAD_REFRESH);
        break;
    case HUD_HOLE_FINISHED:
        // The hole's strokes are in the total only once the hole is over: after the last hole
        // the panel reads what the final card does.
        if (m_namePanel)
            m_namePanel->ShowStanding(player);
        break;
    case HUD_FOCUS_CHANGED:
        if (m_namePanel)
            m_namePanel->SetNotice(KeptNotice(player));
        break;
    case HUD_SHOW_DISTANCE_PANEL:
        if (m_distancePanel)
        {
            m_distancePanel->SetClosed(false);
            m_distancePanel->Open();
        }
        break;
    case HUD_SHOW_LIE_PANEL:
        if (m_liePanel)
        {
            m_liePanel->SetClosed(false);
            m_liePanel->Open();
        }
        break;
    case HUD_SHOW_WIND_PANEL:
        if (m_windPanel)
            m_windPanel->Open();
        break;
    case HUD_UPDATE_CLUB:
        RefreshClub(player);
        break;
    case HUD_SET_SHOT:
        // The golfer's body takes the set-up the shot-setup panel holds, for the club in hand.
        if (m_shotSetupPanel)
            player->GetBody()->GetSkeleton()->SetShot(m_shotSetupPanel->GetShot(), player->GetLastClub());
        break;
    case HUD_SHOT_SETUP_NOTICE:
        if (player->IsLocalHuman())
            SendPacket(PACKET_PLAYER_ACTION, 0, PACKETCODE_SHOT_SETUP, 0, nullptr);
        break;
    case HUD_ROTATE_AIM:
        RotateAim(player);
        break;
    case HUD_HIDE_SLOPE_GRID:
    case HUD_SHOW_SLOPE_GRID:
        if (m_rotateButton && m_rotateButton->GetArrow())
            m_rotateButton->GetArrow()->SetVisible(command == HUD_SHOW_SLOPE_GRID);
        break;
    default:
        break;
    }
}

CString InterfaceControlShell::KeptNotice(const CPlayer* player) const
{
    return player && player == m_shotEndPlayer ? m_shotEndNotice : CString();
}

CString InterfaceControlShell::ShotEndNotice(CPlayer* player, int par)
{
    CString text;
    const std::string result = ShotSounds::LastResult(*player);
    if (player->GetBallPosition().InTheHole())
    {
        // The end of the hole: its score against the par (the practice holes have none).
        const int strokes = player->GetStrokesThisHole();
        const int toPar = strokes - par;
        if (par < 3 || strokes < 1)
            GetString(kNoticeHoled, text);
        else if (strokes == 1)
            GetString(kNoticeHoleInOne, text);
        else if (toPar <= -3)
            GetString(kNoticeAlbatross, text);
        else if (toPar <= 2)
            GetString(kNoticeAlbatross + 3 + toPar, text);
        else
        {
            CString format;
            GetString(kNoticeOverPar, format);
            text.Format(format.GetString(), toPar);
        }
    }
    else if (result == "water")
        GetString(kNoticeWater, text);
    else if (result == "out")
        GetString(kNoticeOutOfBounds, text);
    return text;
}

void InterfaceControlShell::ShowGridForTurn(CPlayer* player)
{
    const CMachineSettings* machine = CSystemCommand().GetMachineSettings();
    if (!player || !machine)
        return;
    const Position& ball = player->GetBallPosition();
    const float yards = ball.GetPoint().FlatDistance(PinOf(player)) / CHole::kInchesPerYard;
    m_gridSetting = machine->ShowGrid();
    ColoredGrid::SetShown(ColoredGrid::ShownAtTurn(m_gridSetting, ball.GetLie(), yards));
    // What the last swing hid is not brought back over the new turn's choice.
    m_gridWasVisible = false;
}

APosition InterfaceControlShell::PinOf(CPlayer* player)
{
    CHole* hole = m_gameCommand.GetHole();
    return hole ? hole->GetPinPosition() : player->GetHolePin();
}

void InterfaceControlShell::RefreshDistance(CPlayer* player)
{
    if (!m_distancePanel)
        return;
    // Between rounds (the nineteenth hole) there is no pin to measure to.
    if (player->CurrentHoleNumber() == kNineteenthHole)
    {
        m_distancePanel->Close();
        return;
    }
    m_distancePanel->Open();
    m_distancePanel->ShowDistance(player->GetBallPosition(), PinOf(player));
}

void InterfaceControlShell::RefreshLie(CPlayer* player)
{
    if (m_liePanel)
        m_liePanel->ShowLie(CCourseManager::Instance().GetCourse(), player->GetBallPosition());
}

int InterfaceControlShell::RefreshClub(CPlayer* player)
{
    if (m_clubPanel)
        m_clubPanel->UpdateForPlayer(player, GetGameID(), m_activePlayer);
    const int club = player->GetLastClub();
    if (m_shotSetupPanel)
    {
        // The putter has its own set-up without a slider; any other club leaves it.
        const int type = m_shotSetupPanel->GetType();
        if (club != kPutterClub && type == kPutterShotSetup)
            m_shotSetupPanel->SetType(0);
        else if (club == kPutterClub && type != kPutterShotSetup)
            m_shotSetupPanel->SetType(kPutterShotSetup);
    }
    return club;
}

int InterfaceControlShell::ChooseShotSetupType(int club, bool inBunker, int chosen)
{
    // A knock-down, punch or flop the golfer chose on the bar stays chosen, as the putt does.
    int type = chosen >= SHOTTYPE_KNOCKDOWN && chosen <= SHOTTYPE_FLOP ? chosen : 0;
    if (club == kPutterClub)
        type = kPutterShotSetup;
    if (inBunker)
        type = kBunkerShotSetup;
    if (club >= 22 && club <= 33)
        type = 1;
    return type;
}

void InterfaceControlShell::RefreshShotSetup(CPlayer* player)
{
    if (!m_shotSetupPanel)
        return;
    const Position& ball = player->GetBallPosition();
    const int type =
        ChooseShotSetupType(player->GetLastClub(), ball.IsThis(POSATTR_BUNKER), player->GetShotType());
    bool far = true;
    if (type == kBunkerShotSetup)
        far = ball.m_point.FlatDistance(PinOf(player)) >= kFarBunkerShot;
    if (type != m_shotSetupPanel->GetType())
        m_shotSetupPanel->SetType(type);
    float slider = 0.5f;
    if (type == kBunkerShotSetup)
        slider = far ? 1.0f : 0.0f;
    else if (type == 3)
        slider = 1.0f;
    m_shotSetupPanel->ApplySlider(slider);
}

void InterfaceControlShell::RefreshAim(CPlayer* player)
{
    if (m_rotateButton)
        m_rotateButton->UpdateArrow(player->GetBallPosition(), player->AimAngle());
}

void InterfaceControlShell::RotateAim(CPlayer* player)
{
    if (!player->IsLocalHuman() || !m_rotateButton)
        return;
    // The golfer's aim stands in for its skeleton's, which the stand-in does not keep apart.
    player->GetBody()->EnableAimControl(true);
    if (m_rotateButton->IsDragging())
    {
        // Each move of the drag turns the aim at once by the move's rotation.
        player->AimAngle(player->AimAngle() + m_rotateButton->GetRotation(), 0);
        RefreshAim(player);
        return;
    }
    // The drag is over: the aim it left is sent as it stands (its last move is already in it).
    const float aim = player->AimAngle();
    SendPacket(PACKET_PLAYER_ACTION, 0, aim < 0.0f ? PACKETCODE_AIM_LEFT : PACKETCODE_AIM_RIGHT, sizeof(aim),
               &aim);
}

void InterfaceControlShell::ChooseShotSetup(int index)
{
    CPlayer* player = GetPlayer();
    if (!player)
        return;
    // The panel shows the chosen set-up (its slider back in the middle); index 0-4 are the shot
    // types of the same number.
    if (m_shotSetupPanel)
        m_shotSetupPanel->SetType(index);
    player->SetShotType(static_cast<ShotTypeE>(index));
    // The caddie hands over the club for the shot (a place of the bag); the golfer's record
    // names it as the interface does. No stroke is played with it yet, so no use is counted.
    Caddy caddie;
    caddie.SetPlayer(player);
    const int club = player->ClubInPlace(caddie.ChooseShotClub(index));
    if (club >= 0)
        player->CPlayer::SetLastClub(club);
    RefreshClub(player);
    const int32_t inHand = player->GetLastClub();
    SendPacket(PACKET_PLAYER_ACTION, 0, PACKETCODE_CHANGE_CLUB, sizeof(inHand), &inHand);
}

bool InterfaceControlShell::StepAim(bool right)
{
    const bool shift = GetAsyncKeyState(VK_SHIFT) < 0;
    float step = (shift ? kAimStepShift : kAimStep) * kPi / 180.0f;
    if (!right)
        step = -step;
    CPlayer* player = GetPlayer();
    if (!player || !player->IsLocalHuman())
        return true;
    // The packet carries the new aim, which the session sets as it stands: every press turns by
    // one step, however long the key is held and however often it repeats.
    const float aim = player->AimAngle() + step;
    SendPacket(PACKET_PLAYER_ACTION, 0, right ? PACKETCODE_AIM_RIGHT : PACKETCODE_AIM_LEFT, sizeof(aim),
               &aim);
    RefreshAim(player);
    return true;
}

void InterfaceControlShell::HideAimingArrow()
{
    if (m_rotateButton && m_rotateButton->GetArrow())
        m_rotateButton->GetArrow()->SetVisible(false);
}

void InterfaceControlShell::FadePanels(bool in, int time)
{
    if (m_menuPanel)
        in ? m_menuPanel->FadeIn(time) : m_menuPanel->FadeOut(time);
    if (m_namePanel)
        in ? m_namePanel->FadeIn(time) : m_namePanel->FadeOut(time);
    if (m_distancePanel)
        in ? m_distancePanel->FadeIn(time) : m_distancePanel->FadeOut(time);
    if (m_liePanel)
        in ? m_liePanel->FadeIn(time) : m_liePanel->FadeOut(time);
    if (m_windPanel)
        in ? m_windPanel->FadeIn(time) : m_windPanel->FadeOut(time);
    if (m_shotSetupPanel)
        in ? m_shotSetupPanel->FadeIn(time) : m_shotSetupPanel->FadeOut(time);
    if (m_clubPanel)
        in ? m_clubPanel->FadeIn(time) : m_clubPanel->FadeOut(time);
}

bool InterfaceControlShell::OnMessage(ShellEvent* event)
{
    const int time = static_cast<int>(event->data);
    switch (event->param)
    {
    case MSG_HUD_SHOW:
        FadePanels(true, time);
        if (m_overheadView)
            m_overheadView->FadeInAll(time);
        if (m_gridWasVisible)
            CAnimationCommand().SetGridVisible(true);
        break;
    case MSG_HUD_HIDE:
        FadePanels(false, time);
        HideAimingArrow();
        m_gridWasVisible = false;
        if (m_overheadView)
            m_overheadView->FadeOutAll(time);
        break;
    case MSG_HUD_HIDE_FOR_SWING:
    {
        FadePanels(false, time);
        HideAimingArrow();
        CAnimationCommand animation;
        m_gridWasVisible = animation.GetGridVisible();
        if (m_gridWasVisible)
            animation.SetGridVisible(false);
        break;
    }
    default:
        break;
    }
    // A new aiming grid setting is seen at once, for the turn in play.
    if (event->message == 0 && event->param == MSG_OPTIONS_CHANGED && m_gridSetting >= 0)
        if (const CMachineSettings* machine = CSystemCommand().GetMachineSettings())
            if (machine->ShowGrid() != m_gridSetting)
                ShowGridForTurn(GetPlayer());
    return CGolfShell::OnMessage(event);
}

bool InterfaceControlShell::OnKey(ShellEvent* event)
{
    if (event->message == WM_KEYDOWN)
    {
        const int key = event->x;
        // While the rotate button is disabled the arrow keys belong to the children.
        if ((key == kKeyLeft || key == kKeyRight) && m_rotateButton && !m_rotateButton->IsDisabled() &&
            StepAim(key == kKeyRight))
            return true;
        if (key == kKeyX && GetAsyncKeyState(VK_SHIFT) < 0 && m_feedbackPanel)
        {
            if (m_feedbackPanel->IsOpen())
                m_feedbackPanel->Close();
            else
                m_feedbackPanel->Open();
        }
    }
    return CGolfShell::OnKey(event);
}

bool InterfaceControlShell::OnMouse(ShellEvent* event)
{
    if (event->message == WM_LBUTTONDOWN || event->message == WM_LBUTTONDBLCLK)
    {
        // A press anywhere else closes an open button bar.
        POINT point = event->GetPoint();
        ToLocalPoint(&point);
        if (m_menuPanel && !m_menuPanel->IsPointOnBar(point) && !m_menuPanel->HitTest(&point))
            m_menuPanel->HideBar();
        if (m_shotSetupPanel && !m_shotSetupPanel->IsPointOnBar(point))
            m_shotSetupPanel->HideBar();
    }
    return CGolfShell::OnMouse(event);
}
