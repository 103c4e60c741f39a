// The engine's cameras: where each view of a round puts the camera, the moves and turns the
// camera shells ask for, the transitions between views on the process clock, and the viewer the
// renderer draws from.

#include "EngineTypes/Camera.h"
#include "EngineTypes/Course.h"
#include "EngineTypes/Player.h"
#include "Platform/DXWrap/Render3D.h"
#include "Engine/CameraClearance.h"
#include "Engine/Commands.h"
#include "Engine/CourseView.h"
#include "Engine/EngineCalls.h"
#include "Engine/GolfKernel.h"
#include "Engine/GolferMotions.h"
#include "Engine/Round/RoundGame.h"
#include "Engine/SystemCommand.h"
#include "Engine/OverheadPicture.h"
#include "Platform/Win/Clock.h"
#include "Platform/Win/Cursor.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>

namespace
{
constexpr float kYard = 36.0f;
// How long the camera takes from one view to the next.
constexpr DWORD kTransitionTime = 1500;
// The renderer's planes: a hole is seen whole from its tee (holes run to some 600 yards).
constexpr float kNearPlane = 6.0f;
constexpr float kFarPlane = 1500.0f * kYard;
constexpr float kFieldOfView = 0.785398f;
// The look never quite reaches straight up or down.
constexpr float kMaxElevation = 1.45f;

APosition Add(const APosition& a, const APosition& b)
{
    return APosition(a.x + b.x, a.y + b.y, a.z + b.z);
}
APosition Sub(const APosition& a, const APosition& b)
{
    return APosition(a.x - b.x, a.y - b.y, a.z - b.z);
}
APosition Scale(const APosition& a, float s)
{
    return APosition(a.x * s, a.y * s, a.z * s);
}
APosition Lerp(const APosition& a, const APosition& b, float t)
{
    return Add(a, Scale(Sub(b, a), t));
}
// The ground direction of a vector, unit length; fallback when it has none.
APosition FlatDirection(const APosition& v, const APosition& fallback)
{
    const float length = std::sqrt(v.x * v.x + v.z * v.z);
    if (length < 1e-3f)
        return fallback;
    return APosition(v.x / length, 0.0f, v.z / length);
}
// The ground direction to the right of a direction (x east, z north, y up).
APosition RightOf(const APosition& forward)
{
    return APosition(forward.z, 0.0f, -forward.x);
}

// A vector turned about the vertical by an angle (positive turns to the left) and raised by an
// elevation (positive looks up), keeping its length.
APosition Turn(const APosition& v, float yaw, float raise, float lowest = -kMaxElevation)
{
    const float flat = std::sqrt(v.x * v.x + v.z * v.z);
    const float length = std::sqrt(flat * flat + v.y * v.y);
    if (length < 1e-3f)
        return v;
    float heading = flat > 1e-3f ? std::atan2(v.z, v.x) : 0.0f;
    float elevation = std::atan2(v.y, flat);
    heading += yaw;
    elevation =
        std::clamp(elevation + raise, std::max(-kMaxElevation, std::min(lowest, elevation)), kMaxElevation);
    return APosition(length * std::cos(elevation) * std::cos(heading), length * std::sin(elevation),
                     length * std::cos(elevation) * std::sin(heading));
}

struct Viewer
{
    APosition eye;
    APosition target;
};

struct CameraRig
{
    std::unique_ptr<Camera> camera;
    BackgroundFrame* frame = nullptr;
    // The view as it was set, before the player's turns and moves.
    Viewer view;
    bool placed = false;
    float pan = 0.0f;
    float pitch = 0.0f;
    float orbitX = 0.0f;
    float orbitY = 0.0f;
    APosition moved;
    // The transition from the viewer of the time to the new view.
    Viewer from;
    DWORD start = 0;
    // How long the transition takes: the usual time, or a fly-over's own.
    DWORD duration = kTransitionTime;
    bool moving = false;
    int attachType = 0;
    int targetType = 0;
    // The lowest the orbit takes the eye: a yard over the ball of a golfer's view.
    float floor = -1.0e30f;
    // The ball view follows the ball of a golfer's last stroke while it flies.
    bool followBall = false;
    int followGame = 0;
    int followPlayer = 0;
    // The landing view keeps that ball in the middle of the picture as it comes down and rolls to
    // rest: from where the view of the ball at rest stands, or nearer the ball while it is far.
    bool followLanding = false;
    Viewer landing;
    // The hole (its ground as the views see it) of the last golfer's view: a view of another hole
    // is cut to, never flown to over the new hole's ground from the last one's place.
    const void* hole = nullptr;
};

// Moves a rig that follows a ball in flight to the ball's place now.
void FollowBall(CameraRig& rig);
// Turns a rig that waits for a ball where it lands to the ball's place now.
void FollowLanding(CameraRig& rig);

std::map<int, CameraRig>& Rigs()
{
    static std::map<int, CameraRig> rigs;
    return rigs;
}

CameraRig* FindRig(int camera)
{
    auto found = Rigs().find(camera);
    return found == Rigs().end() ? nullptr : &found->second;
}

// Whether views fly the camera (a dynamic display) or cut to it.
bool g_dynamic = true;

// The renderer draws from this camera, or from the overhead preview while one is shown.
int g_renderCamera = 0;
bool g_preview = false;
Viewer g_previewViewer;

// The viewer the rig's view, turns and moves give, without the transition.
Viewer Settled(const CameraRig& rig)
{
    Viewer v;
    // Orbiting never takes the eye down below the view's floor (nor lower than the view put it):
    // the camera stays over the ground and the picture upright.
    const APosition away = Sub(rig.view.eye, rig.view.target);
    const float length = std::sqrt(away.x * away.x + away.y * away.y + away.z * away.z);
    const float lowest = length > 1.0f
                             ? std::asin(std::clamp((rig.floor - rig.view.target.y) / length, -1.0f, 1.0f))
                             : -kMaxElevation;
    APosition offset = Turn(away, rig.orbitY, rig.orbitX, lowest);
    v.eye = Add(Add(rig.view.target, offset), rig.moved);
    v.target = Add(rig.view.target, rig.moved);
    APosition look = Turn(Sub(v.target, v.eye), rig.pan, rig.pitch);
    v.target = Add(v.eye, look);
    return v;
}

float TransitionPart(const CameraRig& rig, DWORD now)
{
    if (!rig.moving)
        return 1.0f;
    const DWORD elapsed = now - rig.start;
    if (elapsed >= rig.duration)
        return 1.0f;
    const float t = static_cast<float>(elapsed) / static_cast<float>(rig.duration);
    return t * t * (3.0f - 2.0f * t);
}

Viewer Current(CameraRig& rig)
{
    if (rig.followBall)
        FollowBall(rig);
    if (rig.followLanding)
        FollowLanding(rig);
    const Viewer settled = Settled(rig);
    const DWORD now = GetTickCount();
    const float part = TransitionPart(rig, now);
    if (part >= 1.0f)
    {
        rig.moving = false;
        return settled;
    }
    return Viewer{Lerp(rig.from.eye, settled.eye, part), Lerp(rig.from.target, settled.target, part)};
}

// Puts a rig at a new view: over a transition from where it is now, or at once.
void SetView(CameraRig& rig, const Viewer& view, bool transition)
{
    const bool wasPlaced = rig.placed;
    if (wasPlaced)
        rig.from = Current(rig);
    rig.view = view;
    rig.placed = true;
    rig.pan = rig.pitch = rig.orbitX = rig.orbitY = 0.0f;
    rig.moved = APosition();
    rig.moving = transition && wasPlaced && g_dynamic;
    rig.start = GetTickCount();
    rig.duration = kTransitionTime;
    rig.floor = -1.0e30f;
    rig.followBall = false;
    rig.followLanding = false;
}

void PushToRenderer(int camera, CameraRig& rig)
{
    const Viewer v = Current(rig);
    if (rig.camera)
    {
        *rig.camera->GetPosition() = point_4(v.eye.x, v.eye.y, v.eye.z);
        APosition d = Sub(v.target, v.eye);
        *rig.camera->GetOrientation() = vector_4(d.x, d.y, d.z);
    }
    if (camera != g_renderCamera || g_preview)
        return;
    Render3D* renderer = GetGlobalRenderer();
    if (!renderer)
        return;
    APosition d = Sub(v.target, v.eye);
    if (std::fabs(d.x) + std::fabs(d.y) + std::fabs(d.z) < 1e-3f)
        d = APosition(0.0f, 0.0f, 1.0f);
    renderer->SetPlanes(kNearPlane, kFarPlane, kFieldOfView);
    renderer->SetView(DXVector3{d.x, d.y, d.z}, DXVector3{v.eye.x, v.eye.y, v.eye.z});
}

// What a golfer's views are built from: its ball, its body, the pin and the line of play.
struct GolferScene
{
    bool valid = false;
    APosition ball;
    APosition body;
    APosition pin;
    APosition tee;
    APosition forward{0.0f, 0.0f, 1.0f};
    APosition right{1.0f, 0.0f, 0.0f};
    // The hole's trees, which the views keep out of, and its ground.
    std::shared_ptr<const Gl::CourseHole> hole;
    CameraClearance::GroundHeight ground;
};

std::shared_ptr<const Gl::CourseHole> HoleOfGame(int gameId);

// The ball view in flight: behind the ball along its line and above it, looking at it, so that the
// ball stays in the middle of the picture with the ground below it; where it comes to rest, the
// same view of the ball at rest.
void FollowBall(CameraRig& rig)
{
    CGolfKernel* kernel = CGolfKernel::GetKernel();
    Round::RoundGame* game = kernel ? kernel->GameManager()->GetGame(rig.followGame) : nullptr;
    if (!game || rig.followPlayer < 0 || rig.followPlayer >= game->NumPlayers())
        return;
    const Round::RoundGame::Flight& flight = game->LastFlight(rig.followPlayer);
    if (flight.path.size() < 2)
        return;
    Gl::Vec3f ball;
    std::vector<Gl::Vec3f> trace;
    const float seconds =
        static_cast<float>(static_cast<int32_t>(GetTickCount() - flight.struckAt)) / 1000.0f;
    BallInFlight(flight.path, std::max(seconds, 0.0f), ball, trace);
    const APosition at(ball.x, ball.y, ball.z);
    const APosition forward =
        FlatDirection(Sub(flight.path.back().at, flight.path.front().at), APosition(0.0f, 0.0f, 1.0f));
    APosition eye = Add(Sub(at, Scale(forward, 14.0f * kYard)), APosition(0.0f, 5.0f * kYard, 0.0f));
    std::shared_ptr<const Gl::CourseHole> hole = HoleOfGame(rig.followGame);
    const float below = hole ? hole->HeightAt(eye.x, eye.z) : flight.path.front().at.y;
    eye.y = std::max(eye.y, below + 2.0f * kYard);
    rig.view = Viewer{eye, at};
}

// The landing view while the ball of the golfer's last stroke is still on its way: looking at the
// ball, from where the view of the ball at rest stands once the ball is near it, and from no farther
// than kLandingReach while it is far (the eye on the line from the ball to that place, as high over
// the ground there), so that a ball that lands short and rolls on is followed, not watched from
// afar. At rest, the view of the ball at rest.
constexpr float kLandingReach = 20.0f * kYard;
// The steepest the landing view looks up (rise over run, about 11 degrees).
constexpr float kLandingRise = 0.2f;

void FollowLanding(CameraRig& rig)
{
    CGolfKernel* kernel = CGolfKernel::GetKernel();
    Round::RoundGame* game = kernel ? kernel->GameManager()->GetGame(rig.followGame) : nullptr;
    if (!game || rig.followPlayer < 0 || rig.followPlayer >= game->NumPlayers())
        return;
    APosition at;
    if (!game->BallInFlightAt(rig.followPlayer, at))
    {
        rig.view = rig.landing;
        return;
    }
    APosition eye = rig.landing.eye;
    if (at.FlatDistance(eye) > kLandingReach)
    {
        const APosition toward = FlatDirection(Sub(eye, at), APosition(0.0f, 0.0f, 1.0f));
        eye = Add(APosition(at.x, rig.landing.eye.y, at.z), Scale(toward, kLandingReach));
        if (std::shared_ptr<const Gl::CourseHole> hole = HoleOfGame(rig.followGame))
            eye.y += hole->HeightAt(eye.x, eye.z) - hole->HeightAt(rig.landing.eye.x, rig.landing.eye.z);
    }
    // A ball still high in the air is let into the top of the picture rather than looked up at:
    // the view keeps the ground it comes down to.
    APosition look = at;
    look.y = std::min(at.y, eye.y + kLandingRise * at.FlatDistance(eye));
    rig.view = Viewer{eye, look};
}

// A golfer's view: its orbit keeps a yard over the golfer's ball.
void SetGolferView(CameraRig& rig, const GolferScene& scene, const Viewer& view, bool transition)
{
    const void* hole = scene.hole.get();
    if (hole && rig.hole && hole != rig.hole)
        transition = false;
    if (hole)
        rig.hole = hole;
    SetView(rig, view, transition);
    rig.floor = scene.ball.y + kYard;
}

// The trees of the hole a game plays (made once per hole's ground).
std::shared_ptr<const Gl::CourseHole> HoleOfGame(int gameId)
{
    CGolfKernel* kernel = CGolfKernel::GetKernel();
    Round::RoundGame* game = kernel ? kernel->GameManager()->GetGame(gameId) : nullptr;
    if (!game || !game->Hole().terrain)
        return nullptr;
    static const void* s_terrain = nullptr;
    static std::shared_ptr<const Gl::CourseHole> s_hole;
    if (game->Hole().terrain.get() != s_terrain || !s_hole)
    {
        s_hole = MakeCourseHole(game->Hole().terrain);
        s_terrain = game->Hole().terrain.get();
    }
    return s_hole;
}

// A ball in the cup has no line to the pin of its own: its views keep the line it came in along
// (its last path), else the golfer's line to the pin, else the hole's line from the tee, so that
// they look across the green at the cup and not out over whatever lies to the course's north.
APosition LineIntoTheCup(int gameId, int playerIndex, const GolferScene& scene)
{
    const APosition none(0.0f, 0.0f, 0.0f);
    CGolfKernel* kernel = CGolfKernel::GetKernel();
    Round::RoundGame* game = kernel ? kernel->GameManager()->GetGame(gameId) : nullptr;
    if (game && playerIndex >= 0 && playerIndex < game->NumPlayers())
    {
        const std::vector<Round::FlightPoint>& path = game->LastFlight(playerIndex).path;
        if (path.size() >= 2 && path.front().at.FlatDistance(path.back().at) > 12.0f)
            return FlatDirection(Sub(path.back().at, path.front().at), none);
    }
    if (scene.body.FlatDistance(scene.pin) > 12.0f)
        return FlatDirection(Sub(scene.pin, scene.body), none);
    return FlatDirection(Sub(scene.pin, scene.tee), APosition(0.0f, 0.0f, 1.0f));
}

GolferScene SceneOf(int gameId, int playerIndex)
{
    GolferScene scene;
    CGameCommand game(gameId);
    CPlayer* player = game.GetPlayer(playerIndex);
    if (!player)
        return scene;
    scene.valid = true;
    scene.ball = player->GetBallPosition().m_point;
    scene.body = player->GetBodyPosition().m_point;
    CHole* hole = game.GetHole();
    scene.pin = hole ? hole->GetPinPosition() : player->GetHolePin();
    scene.tee = hole ? hole->GetTeePosition(player->GetTee()) : scene.ball;
    // The course data places the pin and the tees on the plan; they stand on the ground.
    if (hole)
    {
        scene.pin.y = OverheadPicture::GroundHeight(*hole, scene.pin);
        scene.tee.y = OverheadPicture::GroundHeight(*hole, scene.tee);
    }
    scene.forward = FlatDirection(Sub(scene.pin, scene.ball), APosition(0.0f, 0.0f, 1.0f));
    if (scene.ball.FlatDistance(scene.pin) < 0.5f * kYard)
        scene.forward = LineIntoTheCup(gameId, playerIndex, scene);
    scene.right = RightOf(scene.forward);
    scene.hole = HoleOfGame(gameId);
    if (scene.hole)
    {
        std::shared_ptr<const Gl::CourseHole> hole = scene.hole;
        scene.ground = [hole](float x, float z) { return hole->HeightAt(x, z); };
    }
    return scene;
}

// A point at an offset from an origin in the frame of the line of play.
APosition Along(const GolferScene& scene, const APosition& origin, float right, float up, float ahead)
{
    return Add(origin,
               Add(Add(Scale(scene.right, right), APosition(0.0f, up, 0.0f)), Scale(scene.forward, ahead)));
}

// A point of the line of play ahead of the ball, at most a distance away and never past the pin.
APosition AheadOnLine(const GolferScene& scene, float most)
{
    const float toPin = scene.ball.FlatDistance(scene.pin);
    return Along(scene, scene.ball, 0.0f, 0.0f, std::min(toPin, most));
}

// The golfer-camera presets relative to the golfer's ball: right, up and ahead (yards), and how
// far ahead along the line the camera looks.
struct Preset
{
    float right, up, ahead, lookAhead;
};
constexpr Preset kPresets[10] = {
    {0.0f, 12.0f, -14.0f, 80.0f}, // 0: high behind
    {0.0f, 2.0f, -5.0f, 60.0f},   // 1: behind the golfer (the swing view)
    {-4.0f, 1.5f, 0.0f, 0.0f},    // 2: face on from the left
    {4.0f, 1.5f, 0.0f, 0.0f},     // 3: face on from the right
    {0.0f, 1.2f, -2.5f, 30.0f},   // 4: close behind
    {-2.0f, 3.0f, -4.0f, 60.0f},  // 5: behind, left shoulder
    {2.0f, 3.0f, -4.0f, 60.0f},   // 6: behind, right shoulder
    {0.0f, 25.0f, -20.0f, 50.0f}, // 7: crane
    {0.0f, 1.0f, 6.0f, -10.0f},   // 8: down the line, looking back
    {-6.0f, 6.0f, -6.0f, 40.0f},  // 9: wide from the left
};

APosition Normalised(const APosition& v)
{
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return length < 1e-6f ? APosition(0.0f, 0.0f, 1.0f) : Scale(v, 1.0f / length);
}

// A viewer at an eye that frames a near point (the ball) below the middle of the picture and a far
// one (down the hole) above it: it looks between them, a share of the way toward the far one.
Viewer Framed(const APosition& eye, const APosition& nearPoint, const APosition& farPoint, float farShare)
{
    const APosition toNear = Normalised(Sub(nearPoint, eye));
    const APosition toFar = Normalised(Sub(farPoint, eye));
    const APosition look = Normalised(Add(Scale(toNear, 1.0f - farShare), Scale(toFar, farShare)));
    return Viewer{eye, Add(eye, Scale(look, eye.Distance(farPoint)))};
}

// A view moved out of the trees, so that it sees its subjects: the ball and the golfer's head, or
// the pin and its flag.
Viewer Cleared(const GolferScene& scene, const Viewer& view, bool onPin)
{
    if (!scene.hole || scene.hole->trees.empty())
        return view;
    const APosition& at = onPin ? scene.pin : scene.ball;
    const std::vector<APosition> subjects = {at,
                                             Add(at, APosition(0.0f, (onPin ? 2.0f : 1.7f) * kYard, 0.0f))};
    Viewer cleared = view;
    cleared.eye = CameraClearance::ClearEye(view.eye, subjects, scene.hole->trees, scene.ground);
    if (cleared.eye.x != view.eye.x || cleared.eye.y != view.eye.y || cleared.eye.z != view.eye.z)
    {
        // Looking half way between what the view looked at and the subject, so both stay in
        // the picture.
        const float along = std::max(view.eye.Distance(view.target), 1.0f);
        const APosition look =
            Normalised(Add(Normalised(Sub(view.target, cleared.eye)), Normalised(Sub(at, cleared.eye))));
        cleared.target = Add(cleared.eye, Scale(look, along));
    }
    return cleared;
}

Viewer UnclearedPreset(const GolferScene& scene, int preset)
{
    const Preset& p = kPresets[preset >= 0 && preset <= 9 ? preset : 1];
    const APosition eye = Along(scene, scene.ball, p.right * kYard, p.up * kYard, p.ahead * kYard);
    if (p.lookAhead > 0.0f)
        return Framed(eye, scene.ball, AheadOnLine(scene, p.lookAhead * kYard), 0.55f);
    if (p.lookAhead == 0.0f)
        return Viewer{eye, Along(scene, scene.ball, 0.0f, 1.0f * kYard, 0.0f)};
    return Viewer{eye, Along(scene, scene.ball, 0.0f, 0.0f, p.lookAhead * kYard)};
}

Viewer PresetViewer(const GolferScene& scene, int preset)
{
    return Cleared(scene, UnclearedPreset(scene, preset), false);
}

// The position of an object of a golfer's scene.
APosition ObjectPosition(const GolferScene& scene, int type, const APosition& given)
{
    switch (type)
    {
    case CCameraCommand::OBJECT_BALL:
        return scene.ball;
    case CCameraCommand::OBJECT_PIN:
        return scene.pin;
    case CCameraCommand::OBJECT_TEE:
        return scene.tee;
    case CCameraCommand::OBJECT_GOLFER:
        return scene.body;
    default:
        return given;
    }
}

// The golfer a command selects; without one, the game and golfer the camera's views took (the
// shells and the caddie book select the game camera only).
GolferScene SceneOfCamera(int camera, int gameId, int playerIndex)
{
    GolferScene scene = SceneOf(gameId, playerIndex);
    if (!scene.valid)
    {
        CameraRig* rig = FindRig(camera);
        if (rig && rig->camera)
            scene = SceneOf(rig->camera->GetFollowingGame(), rig->camera->GetFollowingPlayer());
    }
    return scene;
}

CameraRig& RigForView(int camera)
{
    CameraRig& rig = Rigs()[camera];
    if (!rig.camera)
        rig.camera = std::make_unique<Camera>();
    return rig;
}

// Puts the game camera at a view of a golfer and starts the transition there.
void ScriptView(int gameId, int playerIndex, Viewer (*make)(const GolferScene&), const char* name,
                bool onPin = false, bool atFlightsEnd = false)
{
    EngineCalls::Record(std::string("ScriptCommand::") + name);
    GolferScene scene = SceneOf(gameId, playerIndex);
    if (!scene.valid)
        return;
    if (atFlightsEnd)
    {
        // Where the last stroke's flight ends: where the ball comes to rest, or where it went into
        // the water or out of bounds (the engine has already put the ball where it is played
        // from next, at the drop or back where it was struck).
        CGolfKernel* kernel = CGolfKernel::GetKernel();
        if (Round::RoundGame* game = kernel ? kernel->GameManager()->GetGame(gameId) : nullptr)
        {
            const Round::RoundGame::Flight& flight = game->LastFlight(playerIndex);
            if (!flight.path.empty() && flight.path.back().at.FlatDistance(scene.ball) > 0.5f * kYard)
            {
                scene.ball = flight.path.back().at;
                scene.forward = FlatDirection(Sub(scene.pin, scene.ball), APosition(0.0f, 0.0f, 1.0f));
                scene.right = RightOf(scene.forward);
            }
        }
    }
    CameraRig& rig = RigForView(0);
    rig.camera->SetFollowingGame(gameId);
    rig.camera->SetFollowingPlayer(playerIndex);
    rig.camera->SetViewChanged(true);
    SetGolferView(rig, scene, Cleared(scene, make(scene), onPin), true);
    PushToRenderer(0, rig);
}
} // namespace

void CAnimationCommand::SetStatic()
{
    g_dynamic = false;
}

void CAnimationCommand::SetDynamic()
{
    g_dynamic = true;
}

bool CAnimationCommand::IsDynamic() const
{
    return g_dynamic;
}

HCURSOR Camera::GetRenderCursor()
{
    return LoadCursor(nullptr, IDC_SIZENWSE);
}

// ----- CCameraCommand -----

bool CCameraCommand::Create(BackgroundFrame* frame, CameraPos* position)
{
    const int number = position ? position->GetViewNumber() : 0;
    CameraRig& rig = Rigs()[number];
    rig = CameraRig();
    rig.camera = std::make_unique<Camera>();
    rig.camera->SetCameraPos(position);
    rig.frame = frame;
    m_camera = number;
    return true;
}

Camera* CCameraCommand::GetCamera()
{
    CameraRig* rig = FindRig(m_camera);
    return rig ? rig->camera.get() : nullptr;
}

void CCameraCommand::DestroyAll()
{
    Rigs().clear();
    g_dynamic = true;
    g_renderCamera = 0;
    g_preview = false;
}

void CCameraCommand::Attach(int objectType, float distance, const APosition& offset, int, int start)
{
    EngineCalls::Record("CCameraCommand::Attach " + std::to_string(objectType) + " " +
                        std::to_string(m_gameId) + " " + std::to_string(m_player));
    GolferScene scene = SceneOf(m_gameId, m_player);
    CameraRig& rig = RigForView(m_camera);
    const APosition origin = ObjectPosition(scene, objectType, offset);
    Viewer view = rig.placed ? Settled(rig) : Viewer{};
    view.eye =
        objectType == OBJECT_FREE ? offset : Along(scene, origin, offset.x, offset.y, offset.z - distance);
    if (!rig.placed)
        view.target = Along(scene, view.eye, 0.0f, 0.0f, 10.0f * kYard);
    rig.attachType = objectType;
    SetView(rig, view, start != 0);
    PushToRenderer(m_camera, rig);
}

void CCameraCommand::Target(int objectType, float distance, int, int start)
{
    EngineCalls::Record("CCameraCommand::Target " + std::to_string(objectType) + " " +
                        std::to_string(m_gameId) + " " + std::to_string(m_player));
    GolferScene scene = SceneOf(m_gameId, m_player);
    CameraRig& rig = RigForView(m_camera);
    Viewer view = rig.placed ? Settled(rig) : Viewer{};
    const APosition at = ObjectPosition(scene, objectType, view.target);
    view.target = Along(scene, at, 0.0f, 0.0f, distance);
    rig.targetType = objectType;
    SetView(rig, view, start != 0);
    PushToRenderer(m_camera, rig);
}

bool CCameraCommand::IsTransition()
{
    CameraRig* rig = FindRig(m_camera);
    if (!rig || !rig->moving)
        return false;
    return TransitionPart(*rig, GetTickCount()) < 1.0f;
}

void CCameraCommand::FlyOverHole(float speed)
{
    EngineCalls::Record("CCameraCommand::FlyOverHole");
    const GolferScene scene = SceneOfCamera(m_camera, m_gameId, m_player);
    if (!scene.valid)
        return;
    CameraRig& rig = RigForView(m_camera);
    // High behind the tee looking down the line of play, then over the hole to the green.
    const APosition forward = FlatDirection(Sub(scene.pin, scene.tee), APosition(0.0f, 0.0f, 1.0f));
    const APosition up(0.0f, 1.0f, 0.0f);
    // High enough to pass over the trees at the corner of a dogleg.
    const Viewer start{Add(Add(scene.tee, Scale(forward, -20.0f * kYard)), Scale(up, 45.0f * kYard)),
                       Add(scene.tee, Scale(forward, 150.0f * kYard))};
    const Viewer end{Add(Add(scene.pin, Scale(forward, -60.0f * kYard)), Scale(up, 32.0f * kYard)), scene.pin};
    SetView(rig, start, false);
    SetView(rig, end, true);
    // speed: yards of the hole a second for each unit (2.0: 80 yards a second), kept to 2 to 12 s.
    const float yards = scene.tee.FlatDistance(scene.pin) / kYard;
    const float seconds = yards / (40.0f * std::max(speed, 0.1f));
    rig.duration = static_cast<DWORD>(std::min(12000.0f, std::max(2000.0f, seconds * 1000.0f)));
    rig.attachType = OBJECT_FREE;
    rig.targetType = OBJECT_PIN;
    PushToRenderer(m_camera, rig);
}

void CCameraCommand::DefaultView(int preset)
{
    const GolferScene scene = SceneOfCamera(m_camera, m_gameId, m_player);
    if (!scene.valid)
        return;
    CameraRig& rig = RigForView(m_camera);
    SetGolferView(rig, scene, PresetViewer(scene, preset), true);
    rig.attachType = OBJECT_BALL;
    rig.targetType = OBJECT_PIN;
    PushToRenderer(m_camera, rig);
}

void CCameraCommand::GetDefaultViewSettings(int preset, ViewSettings& record)
{
    // The preset as it stands for the selected golfer (a golfer 400 yards from the pin without one),
    // kept relative to the ball in the frame of the line of play.
    GolferScene scene = SceneOf(m_gameId, m_player);
    if (!scene.valid)
    {
        scene.ball = APosition();
        scene.pin = APosition(0.0f, 0.0f, 400.0f * kYard);
        scene.forward = APosition(0.0f, 0.0f, 1.0f);
        scene.right = RightOf(scene.forward);
    }
    const Viewer v = PresetViewer(scene, preset);
    const APosition eye = Sub(v.eye, scene.ball);
    const APosition look = Sub(v.target, v.eye);
    const float lookRight = look.x * scene.right.x + look.z * scene.right.z;
    const float lookAhead = look.x * scene.forward.x + look.z * scene.forward.z;
    record = ViewSettings();
    record.m_speed = 150;
    record.m_attachType = OBJECT_BALL;
    record.m_targetType = OBJECT_PIN;
    record.m_position = APosition(eye.x * scene.right.x + eye.z * scene.right.z, eye.y,
                                  eye.x * scene.forward.x + eye.z * scene.forward.z);
    // A turn to the left is positive.
    record.m_turn = std::atan2(-lookRight, lookAhead);
    record.m_tilt = std::atan2(look.y, std::sqrt(lookRight * lookRight + lookAhead * lookAhead));
}

void CCameraCommand::MoveToView(const ViewSettings& record)
{
    GolferScene scene = SceneOf(m_gameId, m_player);
    CameraRig& rig = RigForView(m_camera);
    if (!scene.valid && rig.camera)
        scene = SceneOf(rig.camera->GetFollowingGame(), rig.camera->GetFollowingPlayer());
    Viewer view;
    view.eye = Along(scene, scene.ball, record.m_position.x, record.m_position.y, record.m_position.z);
    view.target = Along(scene, view.eye, 0.0f, 0.0f, 10.0f * kYard);
    SetView(rig, view, true);
    rig.attachType = record.m_attachType;
    rig.targetType = record.m_targetType;
    rig.pan = record.m_turn;
    rig.pitch = record.m_tilt;
    PushToRenderer(m_camera, rig);
}

void CCameraCommand::GetLastCameraData(int& attachType, int& targetType, APosition& position, float& pan,
                                       float& pitch)
{
    CameraRig* rig = FindRig(m_camera);
    if (!rig)
    {
        attachType = targetType = 0;
        position = APosition();
        pan = pitch = 0.0f;
        return;
    }
    attachType = rig->attachType;
    targetType = rig->targetType;
    position = Current(*rig).eye;
    pan = rig->pan;
    pitch = rig->pitch;
}

void CCameraCommand::Pan(float angle, int, int)
{
    if (CameraRig* rig = FindRig(m_camera))
    {
        rig->pan = angle;
        PushToRenderer(m_camera, *rig);
    }
}

void CCameraCommand::Pitch(float angle, int, int)
{
    if (CameraRig* rig = FindRig(m_camera))
    {
        rig->pitch = angle;
        PushToRenderer(m_camera, *rig);
    }
}

void CCameraCommand::RotateX(float angle, int, int)
{
    if (CameraRig* rig = FindRig(m_camera))
    {
        rig->orbitX = angle;
        PushToRenderer(m_camera, *rig);
    }
}

void CCameraCommand::RotateY(float angle, int, int)
{
    if (CameraRig* rig = FindRig(m_camera))
    {
        rig->orbitY = angle;
        PushToRenderer(m_camera, *rig);
    }
}

namespace
{
void MoveRig(int camera, float forward, float right, float up)
{
    CameraRig* rig = FindRig(camera);
    if (!rig)
        return;
    const Viewer v = Settled(*rig);
    const APosition ahead = FlatDirection(Sub(v.target, v.eye), APosition(0.0f, 0.0f, 1.0f));
    const APosition side = RightOf(ahead);
    rig->moved =
        Add(rig->moved, Add(Add(Scale(ahead, forward), Scale(side, right)), APosition(0.0f, up, 0.0f)));
    PushToRenderer(camera, *rig);
}
} // namespace

void CCameraCommand::MoveForward(float distance, int)
{
    MoveRig(m_camera, distance, 0.0f, 0.0f);
}

void CCameraCommand::MoveBackward(float distance, int)
{
    MoveRig(m_camera, -distance, 0.0f, 0.0f);
}

void CCameraCommand::MoveLeft(float distance, int)
{
    MoveRig(m_camera, 0.0f, -distance, 0.0f);
}

void CCameraCommand::MoveRight(float distance, int)
{
    MoveRig(m_camera, 0.0f, distance, 0.0f);
}

void CCameraCommand::MoveUp(float distance, int)
{
    MoveRig(m_camera, 0.0f, 0.0f, distance);
}

void CCameraCommand::MoveDown(float distance, int)
{
    MoveRig(m_camera, 0.0f, 0.0f, -distance);
}

namespace
{
// The flag view shows the flag and its green from near them, wherever the ball lies: from afar, from
// short of the green on the line of play and above it, looking at the pin; from close by (on or
// round the green), from past the hole and to one side (so that the way there passes beside the
// flag) looking back half way to the ball, the flag and the ball both in the picture.
constexpr float kFlagViewNear = 30.0f * kYard;

Viewer FlagViewer(const GolferScene& scene)
{
    if (scene.ball.FlatDistance(scene.pin) > kFlagViewNear)
        return Cleared(scene, Viewer{Along(scene, scene.pin, 0.0f, 6.0f * kYard, -20.0f * kYard), scene.pin},
                       true);
    const APosition between = Add(scene.pin, Scale(Sub(scene.ball, scene.pin), 0.5f));
    return Cleared(scene, Viewer{Along(scene, scene.pin, 5.0f * kYard, 3.0f * kYard, 8.0f * kYard), between},
                   true);
}
} // namespace

void CCameraCommand::ViewFlagDynamic()
{
    EngineCalls::Record("CCameraCommand::ViewFlagDynamic");
    CameraRig& rig = RigForView(m_camera);
    GolferScene scene = SceneOf(rig.camera->GetFollowingGame(), rig.camera->GetFollowingPlayer());
    if (!scene.valid)
        return;
    SetGolferView(rig, scene, FlagViewer(scene), true);
    PushToRenderer(m_camera, rig);
}

void CCameraCommand::ViewFlagSoftware()
{
    EngineCalls::Record("CCameraCommand::ViewFlagSoftware");
    CameraRig& rig = RigForView(m_camera);
    GolferScene scene = SceneOf(rig.camera->GetFollowingGame(), rig.camera->GetFollowingPlayer());
    if (!scene.valid)
        return;
    SetGolferView(rig, scene, FlagViewer(scene), false);
    PushToRenderer(m_camera, rig);
}

void CCameraCommand::Update()
{
    if (CameraRig* rig = FindRig(m_camera))
        PushToRenderer(m_camera, *rig);
}

bool CCameraCommand::GetViewer(APosition& eye, APosition& target)
{
    CameraRig* rig = FindRig(m_camera);
    if (!rig || !rig->placed)
        return false;
    const Viewer v = Current(*rig);
    eye = v.eye;
    target = v.target;
    return true;
}

// ----- The camera scripts' views -----

namespace
{
Viewer TeeViewer(const GolferScene& s)
{
    // Behind the golfer on the tee, high enough to see down the hole to the pin.
    return Framed(Along(s, s.ball, 0.0f, 4.0f * kYard, -10.0f * kYard), s.ball, s.pin, 0.5f);
}

Viewer SwingViewer(const GolferScene& s)
{
    return PresetViewer(s, 1);
}

Viewer BallViewer(const GolferScene& s)
{
    // Following the ball from behind and above it.
    return Viewer{Along(s, s.ball, 0.0f, 5.0f * kYard, -12.0f * kYard), s.ball};
}

Viewer LandingViewer(const GolferScene& s)
{
    // Past the landing area, looking back at the ball (and the golfer beyond it).
    return Viewer{Along(s, s.ball, 3.0f * kYard, 4.0f * kYard, 15.0f * kYard), s.ball};
}

Viewer PostshotViewer(const GolferScene& s)
{
    // Beside the ball where it came to rest, the pin beyond it.
    return Framed(Along(s, s.ball, -6.0f * kYard, 3.0f * kYard, -6.0f * kYard), s.ball,
                  AheadOnLine(s, 40.0f * kYard), 0.5f);
}

Viewer EndOfHoleViewer(const GolferScene& s)
{
    // The green from its front, the pin in the middle.
    return Viewer{Along(s, s.pin, 0.0f, 6.0f * kYard, -18.0f * kYard), s.pin};
}
} // namespace

void ScriptCommand::ViewTee()
{
    ScriptView(m_gameId, m_player, TeeViewer, "ViewTee");
}

namespace
{
// The views turn to a golfer's address: the trails of the strokes before it end.
void EndTrailsOfGame(int gameId)
{
    CGolfKernel* kernel = CGolfKernel::GetKernel();
    if (Round::RoundGame* game = kernel ? kernel->GameManager()->GetGame(gameId) : nullptr)
        game->EndTrails();
}
} // namespace

void ScriptCommand::ViewSwing()
{
    ScriptView(m_gameId, m_player, SwingViewer, "ViewSwing");
    EndTrailsOfGame(m_gameId);
}

void ScriptCommand::ViewBall()
{
    ScriptView(m_gameId, m_player, BallViewer, "ViewBall");
    if (CameraRig* rig = FindRig(0))
    {
        rig->followBall = true;
        rig->followGame = m_gameId;
        rig->followPlayer = m_player;
    }
}

void ScriptCommand::ViewLanding()
{
    ScriptView(m_gameId, m_player, LandingViewer, "ViewLanding", false, true);
    CameraRig* rig = FindRig(0);
    if (rig && rig->placed && rig->camera && rig->camera->GetFollowingGame() == m_gameId &&
        rig->camera->GetFollowingPlayer() == m_player)
    {
        rig->followLanding = true;
        rig->landing = rig->view;
        rig->followGame = m_gameId;
        rig->followPlayer = m_player;
    }
}

void ScriptCommand::ViewPostshot()
{
    ScriptView(m_gameId, m_player, PostshotViewer, "ViewPostshot");
}

void ScriptCommand::ViewEndOfHole()
{
    ScriptView(m_gameId, m_player, EndOfHoleViewer, "ViewEndOfHole", true);
}

void ScriptCommand::ViewOtherPlayer()
{
    // The golfer next to play, seen as at its swing; the selected one when nobody is next.
    const int next = CGameCommand(m_gameId).GetNextToPlay();
    ScriptView(m_gameId, next >= 0 ? next : m_player, SwingViewer, "ViewOtherPlayer");
    EndTrailsOfGame(m_gameId);
}

void PlaceCameraOnNewHole(int gameId)
{
    CameraRig* rig = FindRig(0);
    if (!rig || !rig->camera || rig->camera->GetFollowingGame() != gameId)
        return;
    // A camera never placed yet (the round's first frame) is placed as on a new hole; one that a
    // view of its own placed before any golfer's is left where that view put it.
    if (rig->placed && !rig->hole)
        return;
    std::shared_ptr<const Gl::CourseHole> hole = HoleOfGame(gameId);
    if (!hole || hole.get() == rig->hole)
        return;
    // The golfer next to play (the one the camera follows when nobody is next yet), at its swing.
    const int next = CGameCommand(gameId).GetNextToPlay();
    GolferScene scene = SceneOf(gameId, next >= 0 ? next : rig->camera->GetFollowingPlayer());
    if (!scene.valid)
        return;
    SetGolferView(*rig, scene, Cleared(scene, SwingViewer(scene), false), false);
    PushToRenderer(0, *rig);
}

// ----- The renderer's cameras -----

APosition RenderCommand::SetCamera(int mapX, int mapY, int hole)
{
    CCameraCommand camera;
    Camera* game = camera.GetCamera();
    CGameCommand command(game ? game->GetFollowingGame() : 0);
    CHole* shown = command.GetHole(hole);
    // The map pixel is read through the overhead picture's own layout, so that the preview shows
    // the point the player sees under the cursor.
    OverheadPicture::Layout layout;
    if (!shown || !OverheadPicture::LayoutOfHole(hole, layout))
        return APosition();
    APosition ground = OverheadPicture::ToWorld(layout, mapX, mapY);
    ground.y = OverheadPicture::GroundHeight(*shown, ground);
    OverheadPicture::NotePreview(ground);
    // The preview looks from above the point toward the pin of the hole.
    const APosition pin = shown->GetPinPosition();
    const APosition ahead = FlatDirection(Sub(pin, ground), APosition(0.0f, 0.0f, 1.0f));
    g_previewViewer.eye = Add(Sub(ground, Scale(ahead, 20.0f * kYard)), APosition(0.0f, 15.0f * kYard, 0.0f));
    g_previewViewer.target = Add(ground, Scale(ahead, 30.0f * kYard));
    g_preview = true;
    if (Render3D* renderer = GetGlobalRenderer())
    {
        const APosition d = Sub(g_previewViewer.target, g_previewViewer.eye);
        renderer->SetPlanes(kNearPlane, kFarPlane, kFieldOfView);
        renderer->SetView(DXVector3{d.x, d.y, d.z},
                          DXVector3{g_previewViewer.eye.x, g_previewViewer.eye.y, g_previewViewer.eye.z});
    }
    return ground;
}

void RenderCommand::ResetCamera()
{
    g_preview = false;
    CCameraCommand camera;
    camera.Select(g_renderCamera);
    camera.Update();
}

bool RenderCommand::IsPreviewCamera()
{
    return g_preview;
}

bool GolferCameraView(int view, const APosition& ball, const APosition& pin,
                      const std::vector<Gl::CourseTree>& trees, const CameraClearance::GroundHeight& ground,
                      APosition& eye, APosition& target)
{
    if (view < 0 || view >= kGolferCameraViews)
        return false;
    GolferScene scene;
    scene.valid = true;
    scene.ball = scene.body = scene.tee = ball;
    scene.pin = pin;
    scene.forward = FlatDirection(Sub(pin, ball), APosition(0.0f, 0.0f, 1.0f));
    scene.right = RightOf(scene.forward);
    // Only the trees are looked at.
    struct Trees : Gl::CourseHole
    {
        float HeightAt(float, float) const override { return 0.0f; }
        Gl::Ground GroundAt(float, float) const override { return Gl::Ground::Rough; }
    };
    auto hole = std::make_shared<Trees>();
    hole->trees = trees;
    scene.hole = hole;
    scene.ground = ground;
    static Viewer (*const kScripts[])(const GolferScene&) = {TeeViewer,     SwingViewer,    BallViewer,
                                                             LandingViewer, PostshotViewer, EndOfHoleViewer};
    Viewer v;
    if (view < 10)
        v = PresetViewer(scene, view);
    else if (view < 16)
        v = Cleared(scene, kScripts[view - 10](scene), view == 15);
    else
        v = FlagViewer(scene);
    eye = v.eye;
    target = v.target;
    return true;
}

void CCameraCommand::AdjustGolfers(int gameId)
{
    EngineCalls::Record("CCameraCommand::AdjustGolfers " + std::to_string(gameId));
    CGolfKernel* kernel = CGolfKernel::GetKernel();
    Round::RoundGame* game = kernel ? kernel->GameManager()->GetGame(gameId) : nullptr;
    if (!game)
        return;
    const CMachineSettings* machine = CSystemCommand().GetMachineSettings();
    for (int i = 0; i < game->NumPlayers(); ++i)
        if (CPlayer* golfer = game->Player(i))
            GolferMotions::Adjust(*golfer, machine);
}
