#include "Game/OnCourse/CameraShell.h"

#include "Engine/CourseView.h"

#include "EngineTypes/Player.h"
#include "Game/Round/GameLevelShell.h"
#include "Game/Round/GameShell.h"
#include "Game/Round/PlayerControlShell.h"
#include "Platform/Animator/AnimFrame.h"
#include "Platform/DXWrap/Display.h"
#include "Platform/DXWrap/Render3D.h"
#include "Engine/GolfKernel.h"
#include "Platform/Win/Cursor.h"
#include "Platform/Win/Window.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

float CameraShell::s_moveSpeed = 2.0f;

namespace
{
constexpr int kPlusKey = 187;
constexpr int kMinusKey = 189;
// The course view's place in the drawing order: above the screen's background, below everything else.
constexpr int kCourseViewSortOrder = 1;
// How near (pixels) a point must be to the ball's picture to be on the ball.
constexpr float kBallReach = 20.0f;
// The golfer's area is at least this wide and high.
constexpr int kMinimumSide = 30;
// The golfer's area always reaches this near the screen's middle.
constexpr int kMiddleReach = 10;
// The golfer as the camera sees it: a box this tall and wide about the body, which stands this far
// to the left of its ball at address (inches).
constexpr float kGolferHeight = 74.0f;
constexpr float kGolferHalfWidth = 16.0f;
constexpr float kStanceOffset = 26.0f;

bool ShiftDown()
{
    return GetKeyState(VK_SHIFT) < 0;
}

int RectWidth(const RECT& r)
{
    return r.right - r.left;
}
int RectHeight(const RECT& r)
{
    return r.bottom - r.top;
}

// The screen points (the global renderer's view) of the corners of the box about a golfer at
// address beside the ball, facing along (fx, fz) (a unit vector on the ground); the corners behind
// the viewer are left out.
std::vector<std::pair<float, float>> GolferBoxCorners(const APosition& ball, float fx, float fz)
{
    std::vector<std::pair<float, float>> corners;
    Render3D* renderer = GetGlobalRenderer();
    if (!renderer)
        return corners;
    // The golfer stands to the left of the ball, facing it (right is (fz, -fx)).
    const float cx = ball.x - fz * kStanceOffset, cz = ball.z + fx * kStanceOffset;
    for (int corner = 0; corner < 8; ++corner)
    {
        const float side = (corner & 1) ? kGolferHalfWidth : -kGolferHalfWidth;
        const float depth = (corner & 2) ? kGolferHalfWidth : -kGolferHalfWidth;
        const float height = (corner & 4) ? kGolferHeight : 0.0f;
        const float x = cx + fz * side + fx * depth;
        const float z = cz - fx * side + fz * depth;
        float sx = 0, sy = 0;
        if (renderer->GlobalToScreen(x, ball.y + height, z, &sx, &sy, true))
            corners.emplace_back(sx, sy);
    }
    return corners;
}

// The screen rectangle the golfer's body covers in the renderer's view; empty when no part of it
// is in front of the viewer.
RECT GolferScreenRect(CPlayer* player)
{
    if (!player)
        return RECT{0, 0, 0, 0};
    const APosition ball = player->GetBallPosition().m_point;
    const APosition pin = player->GetHolePin();
    float fx = pin.x - ball.x, fz = pin.z - ball.z;
    const float length = std::sqrt(fx * fx + fz * fz);
    if (length > 1e-3f)
    {
        fx /= length;
        fz /= length;
    }
    else
    {
        fx = 0.0f;
        fz = 1.0f;
    }
    RECT r{0, 0, 0, 0};
    const std::vector<std::pair<float, float>> corners = GolferBoxCorners(ball, fx, fz);
    if (corners.empty())
        return r;
    float minX = corners.front().first, maxX = minX, minY = corners.front().second, maxY = minY;
    for (const auto& [sx, sy] : corners)
    {
        minX = std::min(minX, sx);
        maxX = std::max(maxX, sx);
        minY = std::min(minY, sy);
        maxY = std::max(maxY, sy);
    }
    r.left = static_cast<LONG>(std::floor(minX));
    r.top = static_cast<LONG>(std::floor(minY));
    r.right = static_cast<LONG>(std::ceil(maxX));
    r.bottom = static_cast<LONG>(std::ceil(maxY));
    return r;
}
} // namespace

bool GolferCoversOnScreen(const APosition& ball, float aimAngle, float x, float y)
{
    // The box's picture is the convex hull of its corners' (the whole box in front of the viewer).
    std::vector<std::pair<float, float>> points =
        GolferBoxCorners(ball, std::sin(aimAngle), std::cos(aimAngle));
    if (points.size() != 8)
        return false;
    std::sort(points.begin(), points.end());
    const auto turn = [](const std::pair<float, float>& o, const std::pair<float, float>& a,
                         const std::pair<float, float>& b)
    { return (a.first - o.first) * (b.second - o.second) - (a.second - o.second) * (b.first - o.first); };
    std::vector<std::pair<float, float>> hull;
    for (int pass = 0; pass < 2; ++pass)
    {
        const size_t start = hull.size();
        for (const auto& point : points)
        {
            while (hull.size() >= start + 2 && turn(hull[hull.size() - 2], hull.back(), point) <= 0.0f)
                hull.pop_back();
            hull.push_back(point);
        }
        hull.pop_back();
        std::reverse(points.begin(), points.end());
    }
    if (hull.size() < 3)
        return false;
    const std::pair<float, float> at{x, y};
    for (size_t i = 0; i < hull.size(); ++i)
        if (turn(hull[i], hull[(i + 1) % hull.size()], at) < 0.0f)
            return false;
    return true;
}

CameraShell::CameraShell(CameraPos* position)
    : CAnimatedDisplayShell(position ? position->GetRect() : RECT{0, 0, 0, 0},
                            BackgroundFrame::FlagResizable),
      m_position(position)
{
    m_camera.Create(m_backgroundFrame, m_position);
}

CameraShell::CameraShell(const RECT& rect)
    : CAnimatedDisplayShell(rect, BackgroundFrame::FlagResizable),
      m_ownPosition(std::make_unique<CameraPos>(0, rect, 27)), m_position(m_ownPosition.get())
{
    m_camera.Create(m_backgroundFrame, m_position);
}

CameraShell::~CameraShell()
{
    if (m_courseView)
        StopAnimation(m_courseView.get());
    // The engine camera outlives the view: it must not keep the record the view lets go of.
    if (Camera* camera = m_camera.GetCamera())
        if (camera->GetCameraPos() == m_position)
            camera->SetCameraPos(nullptr);
}

GameLevelShell* CameraShell::Level() const
{
    return dynamic_cast<GameLevelShell*>(GetParent());
}

PlayerControlShell* CameraShell::ViewedControl() const
{
    GameLevelShell* level = Level();
    GameShell* group = level ? level->GetGroupShell(m_gameId) : nullptr;
    return group ? group->FindPlayerControl(m_playerIndex) : nullptr;
}

void CameraShell::SelectGamePlayer(int game, int player)
{
    m_gameId = game;
    m_playerIndex = player;
    m_game.Select(game);
    m_player.Select(game, player);
    m_camera.SelectGame(game);
    m_camera.SelectPlayer(player);
    m_script.SelectGame(game);
    m_script.SelectPlayer(player);
    EngineCourseScene::Instance().SelectGame(game);
}

CameraPos* CameraShell::GetCameraPos()
{
    Camera* camera = m_camera.GetCamera();
    return camera ? camera->GetCameraPos() : nullptr;
}

void CameraShell::Activate()
{
    CAnimatedDisplayShell::Activate();
    m_game.Select(m_gameId);
    AttachAnimations();
}

int CameraShell::Deactivate()
{
    HidePlayers(false);
    return CAnimatedDisplayShell::Deactivate();
}

void CameraShell::AttachAnimations()
{
    if (m_animatedBackground && !m_animatedBackground->InUse())
        AddBackgroundAnimation(m_animatedBackground);
    if (!m_courseView)
    {
        m_courseView = std::make_unique<CourseViewAnimate>(m_rect);
        m_courseView->AutoDelete(false);
        // The hole lies under every panel of the interface, on any display: the view clears its
        // rectangle as it is drawn, so whatever came before it would be wiped out (the name
        // panel's background, the club panel). Only the screen's own background (sort order 0)
        // goes under it.
        m_courseView->SetSortOrder(kCourseViewSortOrder);
    }
    m_courseView->SetRect(m_rect);
    if (!m_courseView->InUse())
        AddBackgroundAnimation(m_courseView.get());
    EngineCourseScene::Instance().SelectGame(m_gameId);
    // The lowest-indexed local human among the viewed golfers becomes the viewed one.
    for (int i = m_game.GetNumPlayers() - 1; i >= 0; --i)
    {
        CPlayer* player = m_game.GetPlayer(i);
        if (player && player->IsViewed() && player->IsLocalHuman())
            SelectGamePlayer(m_gameId, i);
    }
}

void CameraShell::HidePlayers(bool)
{
    StopAnimations();
    RemoveAllShells();
}

UINT CameraShell::GetLayer()
{
    CGolfKernel* kernel = CGolfCommand().GetKernel();
    return kernel && kernel->RenderManager()->ViewsOnTop() ? 50 : 100;
}

void CameraShell::CreateBackground()
{
    CAnimatedDisplayShell::CreateBackground();
    if (m_animatedBackground)
        m_animatedBackground->SetAnimator(GetAnimator());
}

void CameraShell::Move(POINT* position, SIZE* size)
{
    if (size && !IsDragging() && (size->cx != RectWidth(m_rect) || size->cy != RectHeight(m_rect)))
        SetCursor(Camera::GetRenderCursor());
    CAnimatedDisplayShell::Move(position, size);
    CameraPos* record = GetCameraPos();
    if (record && record->WasMaximized())
    {
        *record = m_rect;
        record->Save(false);
    }
}

void CameraShell::OnParentMoved(POINT* position, SIZE* size)
{
    if (!position || !size)
        return;
    RECT r = m_rect;
    r.left = std::clamp<LONG>(r.left, position->x, std::max<LONG>(position->x, position->x + size->cx - 50));
    r.top = std::clamp<LONG>(r.top, position->y, std::max<LONG>(position->y, position->y + size->cy - 50));
    POINT at{r.left, r.top};
    SIZE extent{RectWidth(r), RectHeight(r)};
    Move(&at, &extent);
}

bool CameraShell::OnSetCursor(ShellEvent* event)
{
    m_cameraFlags.SetFlag(CAM_CURSOR_MASK, false);
    return CAnimatedDisplayShell::OnSetCursor(event);
}

bool CameraShell::OnMessage(ShellEvent* event)
{
    return CGolfShell::OnMessage(event);
}

bool CameraShell::OnMouse(ShellEvent* event)
{
    return CAnimatedDisplayShell::OnMouse(event);
}

bool CameraShell::OnKey(ShellEvent* event)
{
    if (event && event->message == WM_KEYDOWN && (event->x == kPlusKey || event->x == kMinusKey))
    {
        const float step = ShiftDown() ? 0.1f : 1.0f;
        if (event->x == kPlusKey)
            s_moveSpeed = std::min(s_moveSpeed + step, kMaxMoveSpeed);
        else
            s_moveSpeed = std::max(s_moveSpeed - step, kMinMoveSpeed);
        return true;
    }
    return CAnimatedDisplayShell::OnKey(event);
}

void CameraShell::MoveStep()
{
    const float d = kMoveStep * s_moveSpeed;
    if (m_cameraFlags.GetFlag(CAM_MOVE_FORWARD))
        m_camera.MoveForward(d, 0);
    else if (m_cameraFlags.GetFlag(CAM_MOVE_BACKWARD))
        m_camera.MoveBackward(d, 0);
    if (m_cameraFlags.GetFlag(CAM_MOVE_LEFT))
        m_camera.MoveLeft(d, 0);
    else if (m_cameraFlags.GetFlag(CAM_MOVE_RIGHT))
        m_camera.MoveRight(d, 0);
    if (m_cameraFlags.GetFlag(CAM_MOVE_UP))
        m_camera.MoveUp(d, 0);
    else if (m_cameraFlags.GetFlag(CAM_MOVE_DOWN))
        m_camera.MoveDown(d, 0);
    while (FindCommand(CAMERA_MOVE_STEP, true) >= 0)
    {
    }
    if (m_cameraFlags.GetFlag(CAM_MOVE_MASK))
        PostCommandFirst(CAMERA_MOVE_STEP);
}

bool CameraShell::Tick()
{
    switch (GetCommand())
    {
    case CAMERA_MOVE_STEP:
        MoveStep();
        break;
    case CAMERA_FLAG_VIEW:
        OnFlagView();
        break;
    default:
        break;
    }
    // The renderer draws from this view's camera as it stands after the step.
    m_camera.Update();
    return CGolfShell::Tick();
}

bool CameraShell::HitTestGolferArea(const POINT& local, int reach)
{
    CPlayer* player = m_player.GetPlayer();
    if (!player || !player->IsViewed())
        return false;
    RECT r = GolferScreenRect(player);
    RECT full{0, 0, 0, 0};
    if (CDisplay* display = GetDisplay())
        display->FullScreenRect(&full);
    else if (Render3D* renderer = GetGlobalRenderer())
        full = RECT{0, 0, renderer->Width(), renderer->Height()};
    const int half = RectWidth(full) / 2;
    if (reach >= 0)
    {
        if (r.right < half + reach)
            r.right = half + reach;
        else if (r.left > half - reach)
            r.left = half - reach;
    }
    if (r.right <= r.left || r.bottom <= r.top)
    {
        r.left -= RectWidth(m_rect) / 6;
        r.right += RectWidth(m_rect) / 6;
        r.top -= RectHeight(m_rect) / 3;
        r.bottom += RectHeight(m_rect) / 3;
    }
    if (RectWidth(r) < kMinimumSide)
    {
        r.left += (RectWidth(r) - kMinimumSide) / 2;
        r.right = r.left + kMinimumSide;
    }
    if (RectHeight(r) < kMinimumSide)
    {
        r.top += (RectHeight(r) - kMinimumSide) / 2;
        r.bottom = r.top + kMinimumSide;
    }
    return local.x >= r.left && local.x < r.right && local.y >= r.top && local.y < r.bottom;
}

bool CameraShell::HitTestGolfer(POINT* point)
{
    if (!point)
        return false;
    POINT local = *point;
    ToLocalPoint(&local);
    return HitTestGolferArea(local, kMiddleReach);
}

bool CameraShell::HitTestBall(POINT* point)
{
    CPlayer* player = m_player.GetPlayer();
    Render3D* renderer = GetGlobalRenderer();
    if (!point || !player || !player->GetGolfBall() || !renderer)
        return false;
    const APosition ball = player->GetBallPosition().m_point;
    float sx = 0, sy = 0;
    if (!renderer->GlobalToScreen(ball.x, ball.y, ball.z, &sx, &sy, true))
        return false;
    if (sx < 0.0f || sx > static_cast<float>(renderer->Width()) || sy < 0.0f ||
        sy > static_cast<float>(renderer->Height()))
        return false;
    return std::fabs(static_cast<float>(point->x) - sx) < kBallReach &&
           std::fabs(static_cast<float>(point->y) - sy) < kBallReach;
}

bool CameraShell::CanInteract()
{
    PlayerControlShell* control = ViewedControl();
    return control && control->GetControlType() == PlayerControlShell::CONTROL_HUMAN &&
           control->FindCommand(PLAYERCMD_PRESHOT, false) >= 0 &&
           control->FindCommand(PLAYERCMD_WAIT_IDLE, false) < 0;
}
