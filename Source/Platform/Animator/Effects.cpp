/*
 * Holds the state and motion of 3D markers, rotating pictures, debris, particles and the ball's
 * recorded path. The moving effects set an interval and call Restart, after which the base class
 * feeds progress from 0 to 1 into their NextFrame. The 3D frames' setters store a value and raise
 * m_changed.
 */
#include "Platform/Animator/Effects.h"

#include "Platform/Animator/Scene.h"
#include "Platform/DXWrap/Render3D.h"

#include <cmath>

// 3D frames

void TextureFrame3D::SetVisible(bool visible)
{
    m_visible = visible;
    m_changed = true;
}

void TextureFrame3D::InsureAboveGround(bool on, float height)
{
    m_aboveGround = on;
    m_groundHeight = height;
    m_changed = true;
}

void TextureFrame3D::SetPosition(const DXVector3& position)
{
    m_position = position;
    m_changed = true;
}

ArrowFrame::ArrowFrame()
{
    // A flat arrow one unit long, pointing along +z: shaft and head.
    m_points = {{-0.05f, 0.0f, 0.0f}, {0.05f, 0.0f, 0.0f},  {0.05f, 0.0f, 0.7f}, {0.15f, 0.0f, 0.7f},
                {0.0f, 0.0f, 1.0f},   {-0.15f, 0.0f, 0.7f}, {-0.05f, 0.0f, 0.7f}};
}

TempHoleFrame::TempHoleFrame()
{
    // A ring of eight points around the hole.
    for (int i = 0; i < 8; ++i)
    {
        // The factor is an eighth of a full turn in radians, so point 2 lies at 90 degrees, at
        // about (0, 0, 0.054).
        float a = static_cast<float>(i) * 0.785398f;
        m_points.push_back(DXVector3{0.054f * std::cos(a), 0.0f, 0.054f * std::sin(a)});
    }
}

GolfBallShadowFrame::GolfBallShadowFrame()
{
    m_points = {{-0.03f, 0.0f, -0.03f}, {0.03f, 0.0f, -0.03f}, {0.03f, 0.0f, 0.03f}, {-0.03f, 0.0f, 0.03f}};
}

void GolfBallShadowFrame::BallFlight(bool flying)
{
    m_flying = flying;
    m_changed = true;
}

void TransformGlobalToScreen::SetPoints(const std::vector<DXVector3>& points)
{
    m_current = points;
    m_screen.assign(points.size(), POINT{-1, -1});
}

void TransformGlobalToScreen::Transform(const Render3D* renderer)
{
    // Screen points match the world points by index. Those that cannot be projected, or all of
    // them without a renderer, stay at (-1, -1).
    m_screen.assign(m_current.size(), POINT{-1, -1});
    if (!renderer)
        return;
    for (size_t i = 0; i < m_current.size(); ++i)
    {
        float sx = 0.0f;
        float sy = 0.0f;
        if (renderer->GlobalToScreen(m_current[i].x, m_current[i].y, m_current[i].z, &sx, &sy, false))
            m_screen[i] = POINT{static_cast<LONG>(sx), static_cast<LONG>(sy)};
    }
}

// Rotating pictures

RotateScaleAnimate::RotateScaleAnimate(int sortOrder)
    : Animate(nullptr, sortOrder), m_vertices(new CVertexBuffer8())
{
}

RotateScaleAnimate::~RotateScaleAnimate()
{
    delete m_vertices;
}

bool RotateScaleAnimate::Rotate(float angle)
{
    // Only stores the angle; the answer tells the caller whether it differs from the last one.
    if (angle == m_angle)
        return false;
    m_angle = angle;
    return true;
}

void RotateScaleAnimate::Move(float x, float y)
{
    m_x = x;
    m_y = y;
    // The frames are placed by their corner, so the pivot is taken off: x 100.7 with a pivot of 16
    // puts them at 84, while m_x keeps the fraction.
    for (AnimFrame* frame : m_frames)
        frame->Move(static_cast<int>(x) - m_pivot.x, static_cast<int>(y) - m_pivot.y);
}

void RotateScaleAnimate::Pivot(int x, int y)
{
    // Frames already placed stay where they are until the next Move.
    m_pivot = POINT{x, y};
    TouchAnim();
}

void RotateScaleAnimate::Scale(float x, float y)
{
    m_scaleX = x;
    m_scaleY = y;
    for (AnimFrame* frame : m_frames)
        frame->Scale(x);
    TouchAnim();
}

void RotateScaleAnimate::Flip(bool flipped)
{
    m_flipped = flipped;
    TouchAnim();
}

bool RotateScaleAnimate::SetTexture(int bitmapId)
{
    SurfaceFrame* frame = new SurfaceFrame(
        bitmapId, POINT{static_cast<LONG>(m_x) - m_pivot.x, static_cast<LONG>(m_y) - m_pivot.y}, m_scaleX,
        GetBmpInstance());
    bool loaded = frame->GetImageData() != nullptr;
    // The frame is handed over even if its picture did not load, and the former first frame is
    // deleted. The result only reports the loading.
    SetFirstFrame(frame);
    return loaded;
}

void RotateScaleAnimate::Describe(SceneObject& out) const
{
    // The base goes first because it fills in the frame's corner and scale, which are then
    // replaced by the object's own position, before the pivot is taken off, and its x scale.
    Animate::Describe(out);
    out.x = static_cast<int>(m_x);
    out.y = static_cast<int>(m_y);
    out.scale = m_scaleX;
}

// Debris and particles

FlyingDebris::FlyingDebris()
{
    m_loops = 1;
}

void FlyingDebris::Launch(const DXVector3& from, const DXVector3& velocity, DWORD flightTime)
{
    m_from = from;
    m_position = from;
    m_velocity = velocity;
    m_flightSeconds = static_cast<float>(flightTime) / 1000.0f;
    // The interval equals the flight time, so progress 1 is the moment the flight ends.
    ChangeInterval(flightTime);
    Restart(1);
    m_busy = 1;
}

bool FlyingDebris::NextFrame(float progress)
{
    if (!m_busy)
        return false;
    // Progress becomes seconds of flight, and height loses half of 9.8 times t squared. With a
    // flight time of 2000, progress 0.5 is t = 1; an upward speed of 9.8 then puts the piece 4.9
    // above its start.
    float t = progress * m_flightSeconds;
    m_position.x = m_from.x + m_velocity.x * t;
    m_position.y = m_from.y + m_velocity.y * t - 4.9f * t * t;
    m_position.z = m_from.z + m_velocity.z * t;
    if (progress >= 1.0f)
        m_busy = 0;
    return true;
}

ParticleEngine::ParticleEngine(int count)
{
    // Limited to 0 to 4096 before the cast, since a negative count would turn into a huge size.
    if (count < 0)
        count = 0;
    if (count > 4096)
        count = 4096;
    m_particles.resize(static_cast<size_t>(count));
}

bool ParticleEngine::NextFrame(float progress)
{
    for (Particle& p : m_particles)
    {
        // Life is worked out afresh from progress, while the position builds up from step to step.
        p.life = 1.0f - progress;
        float t = progress;
        p.position.x += p.velocity.x * t * 0.016f;
        p.position.y += (p.velocity.y - 9.8f * t) * t * 0.016f;
        p.position.z += p.velocity.z * t * 0.016f;
    }
    return !m_particles.empty();
}

SandSplash::SandSplash(float x, float y, float z, float directionX, float directionZ, float strength,
                       int grains)
    : ParticleEngine(grains), m_strength(strength)
{
    for (size_t i = 0; i < m_particles.size(); ++i)
    {
        // Grains fan out around the shot's direction, evenly spread and deterministic.
        float spread = (static_cast<float>(i) / static_cast<float>(m_particles.size()) - 0.5f) * 1.2f;
        m_particles[i].position = DXVector3{x, y, z};
        m_particles[i].velocity = DXVector3{(directionX + spread * directionZ) * strength, strength * 1.5f,
                                            (directionZ - spread * directionX) * strength};
        m_particles[i].life = 1.0f;
    }
    ChangeInterval(1000);
    Restart(1);
}

// Ball flight

void CBallFlight::SetBallCoeffs(float drag, float lift, float spinDecay)
{
    m_coeffs[0] = drag;
    m_coeffs[1] = lift;
    m_coeffs[2] = spinDecay;
}

void CBallFlight::GetBallCoeffs(float* drag, float* lift, float* spinDecay) const
{
    if (drag)
        *drag = m_coeffs[0];
    if (lift)
        *lift = m_coeffs[1];
    if (spinDecay)
        *spinDecay = m_coeffs[2];
}

void CBallFlight::SetCollideRoutine(CollideRoutine routine, void* context)
{
    m_collide = routine;
    m_collideContext = context;
}

void CBallFlight::AddSample(const BallFIFOEntry& entry)
{
    // The test runs before the new sample is added, while the last entry is still the previous
    // one; the first sample has nothing to be tested against. A hit sets the flag, and the sample
    // is stored either way.
    if (m_allowCollisions && m_collide && m_path.GetSize() > 0 &&
        m_collide(m_path[m_path.GetSize() - 1], entry, m_collideContext))
        m_hadCollision = true;
    m_path.Add(entry);
}

GolfBallShadowAnimate::GolfBallShadowAnimate() : Animation(new GolfBallShadowFrame()) {}

void GolfBallShadowAnimate::BallFlight(bool flying)
{
    if (GolfBallShadowFrame* frame = GetShadowFrame())
        frame->BallFlight(flying);
}

GolfBallShadowFrame* GolfBallShadowAnimate::GetShadowFrame() const
{
    // Gives null when there is no first frame or it is of another type, which BallFlight checks
    // for.
    return dynamic_cast<GolfBallShadowFrame*>(GetFrame(0));
}

BallAnimate::BallAnimate() : m_shadow(new GolfBallShadowAnimate()) {}

BallAnimate::~BallAnimate()
{
    // The shadow's own destructor takes it out of its animator.
    delete m_shadow;
}

bool BallAnimate::InUse() const
{
    // The ball counts as in use only while both it and its shadow are held by an animator.
    return Animate::InUse() && m_shadow && m_shadow->InUse();
}
