#pragma once
// The course, ball and effect objects of the animation library that the program handles: 3D
// frames with their changed and visible flags, the flag and swing-meter frames, the rotating
// picture of the swing feedback, flying debris and particles, and the ball's flight record.

#include "Platform/Animator/Animate.h"
#include "Platform/DXWrap/DXObjects.h"
#include "Platform/DXWrap/Texture.h"
#include "Platform/Mfc/Types.h"

#include <memory>
#include <vector>

// A frame standing on the course. Any change marks it changed until the renderer takes it.
class TextureFrame3D : public AnimFrame
{
public:
    TextureFrame3D() = default;
    bool HasChanged() const { return m_changed; }
    void ClearChanged() { m_changed = false; }
    bool Visible() const { return m_visible; }
    void SetVisible(bool visible);
    // Keeps the frame at least a height above the ground when the flag is set.
    void InsureAboveGround(bool on, float height);
    bool IsKeptAboveGround() const { return m_aboveGround; }
    float GetGroundHeight() const { return m_groundHeight; }
    const std::vector<DXVector3>& GetPoints() const { return m_points; }
    DXVector3 CPos() const override { return m_position; }
    void SetPosition(const DXVector3& position);
    bool LoadFrame(int id) override { return false; }
    bool SelectFrame(int index) override { return false; }
    const char* KindName() const override { return "TextureFrame3D"; }

protected:
    std::vector<DXVector3> m_points;
    DXVector3 m_position;
    bool m_changed = true;
    bool m_visible = true;
    bool m_aboveGround = false;
    float m_groundHeight = 0.0f;
};

// The aiming arrow on the ground.
class ArrowFrame : public TextureFrame3D
{
public:
    ArrowFrame();
    const char* KindName() const override { return "ArrowFrame"; }
};

// The marker of a hole while its flag is away.
class TempHoleFrame : public TextureFrame3D
{
public:
    TempHoleFrame();
    const char* KindName() const override { return "TempHoleFrame"; }
};

// The ball's shadow; while the ball flies the shadow follows it on the ground.
class GolfBallShadowFrame : public TextureFrame3D
{
public:
    GolfBallShadowFrame();
    void BallFlight(bool flying);
    bool IsBallFlying() const { return m_flying; }
    const char* KindName() const override { return "GolfBallShadowFrame"; }

private:
    bool m_flying = false;
};

// Projects a frame's points from the course to the screen.
class TransformGlobalToScreen
{
public:
    void SetPoints(const std::vector<DXVector3>& points);
    const std::vector<DXVector3>& GetCurrentPoints() const { return m_current; }
    const std::vector<POINT>& GetScreenPoints() const { return m_screen; }
    // Projects every point with a renderer; a point behind the viewer lands on (-1, -1).
    void Transform(const class Render3D* renderer);

private:
    std::vector<DXVector3> m_current;
    std::vector<POINT> m_screen;
};

class SortedSurfaceFrame : public ImageFrame
{
public:
    TransformGlobalToScreen& GetTransform() { return m_transform; }
    const char* KindName() const override { return "SortedSurfaceFrame"; }

private:
    TransformGlobalToScreen m_transform;
};

// The flag on the green: pictures per wind angle.
class FlagFrame : public SortedSurfaceFrame
{
public:
    void SetNumFramesPerAngle(int count) { m_framesPerAngle = count > 0 ? count : 1; }
    int GetNumFramesPerAngle() const { return m_framesPerAngle; }
    const char* KindName() const override { return "FlagFrame"; }

private:
    int m_framesPerAngle = 1;
};

// The swing meter: its scale and its marker pictures.
class SwingMeterFrame : public AnimFrame
{
public:
    CachableTextureC& GetScaleTexture() { return m_scale; }
    CachableTextureC& GetMarkerTexture() { return m_marker; }
    bool LoadFrame(int id) override { return false; }
    bool SelectFrame(int index) override { return false; }
    const char* KindName() const override { return "SwingMeterFrame"; }

private:
    CachableTextureC m_scale;
    CachableTextureC m_marker;
};

// A picture that turns, moves, scales and flips about a pivot (the club head of the swing
// feedback). It owns the vertex buffer its quad is drawn from.
class RotateScaleAnimate : public Animate
{
public:
    explicit RotateScaleAnimate(int sortOrder = DefaultSortOrder);
    ~RotateScaleAnimate() override;

    // Answers whether the angle changed.
    bool Rotate(float angle);
    void Move(float x, float y);
    void Pivot(int x, int y);
    void Scale(float x, float y);
    void Flip(bool flipped);
    // Shows a picture of the bitmap library.
    bool SetTexture(int bitmapId);

    float GetAngle() const { return m_angle; }
    float GetX() const { return m_x; }
    float GetY() const { return m_y; }
    POINT GetPivot() const { return m_pivot; }
    float GetScaleX() const { return m_scaleX; }
    float GetScaleY() const { return m_scaleY; }
    bool IsFlipped() const { return m_flipped; }
    CVertexBuffer8* GetVertexBuffer() const { return m_vertices; }
    bool NextFrame(float progress) override { return false; }
    void Describe(SceneObject& out) const override;
    const char* KindName() const override { return "RotateScaleAnimate"; }

private:
    float m_angle = 0.0f;
    float m_x = 0.0f;
    float m_y = 0.0f;
    POINT m_pivot{0, 0};
    float m_scaleX = 1.0f;
    float m_scaleY = 1.0f;
    bool m_flipped = false;
    CVertexBuffer8* m_vertices;
};

// Debris thrown up by a shot; busy while it flies.
class FlyingDebris : public Animation
{
public:
    FlyingDebris();
    void Launch(const DXVector3& from, const DXVector3& velocity, DWORD flightTime);
    bool Done() const override { return m_busy == 0; }
    bool NextFrame(float progress) override;
    DXVector3 GetPosition() const { return m_position; }
    const char* KindName() const override { return "FlyingDebris"; }

protected:
    uint8_t m_busy = 0;
    DXVector3 m_from;
    DXVector3 m_velocity;
    DXVector3 m_position;
    float m_flightSeconds = 0.0f;
};

class Divot : public FlyingDebris
{
public:
    const char* KindName() const override { return "Divot"; }
};

class Tee : public FlyingDebris
{
public:
    const char* KindName() const override { return "Tee"; }
};

// Particles thrown from a point; the engine owns their array.
struct Particle
{
    DXVector3 position;
    DXVector3 velocity;
    float life = 0.0f;
};

class ParticleEngine : public Animation
{
public:
    explicit ParticleEngine(int count);
    int GetParticleCount() const { return static_cast<int>(m_particles.size()); }
    const Particle& GetParticle(int index) const { return m_particles.at(static_cast<size_t>(index)); }
    bool NextFrame(float progress) override;
    const char* KindName() const override { return "ParticleEngine"; }

protected:
    std::vector<Particle> m_particles;
};

// A splash of sand from a bunker shot. Its seven values: where (x, y, z), the shot's direction
// (x, z), its strength and the number of grains. It runs for one second.
class SandSplash : public ParticleEngine
{
public:
    SandSplash(float x, float y, float z, float directionX, float directionZ, float strength, int grains);
    float GetStrength() const { return m_strength; }
    const char* KindName() const override { return "SandSplash"; }

private:
    float m_strength;
};

// One sample of a ball's flight.
#pragma pack(push, 1)
struct BallFIFOEntry
{
    float x;
    float y;
    float z;
    float time; // seconds from the strike
};
static_assert(sizeof(BallFIFOEntry) == 16, "a flight sample is 16 bytes");

// The launch values of a flight, copied whole.
struct BallFlightData
{
    float speed;
    float launchAngle;
    float direction;
    float backSpin;
    float sideSpin;
    float windX;
    float windZ;
};
static_assert(sizeof(BallFlightData) == 28, "the launch record is 28 bytes");
#pragma pack(pop)

class CBallFlight
{
public:
    typedef bool (*CollideRoutine)(const BallFIFOEntry& from, const BallFIFOEntry& to, void* context);

    CArray<BallFIFOEntry>& BallFlightPath() { return m_path; }
    const CArray<BallFIFOEntry>& BallFlightPath() const { return m_path; }
    // The index of the last sample, -1 for an empty path.
    int GetLastValidIndex() const { return m_path.GetSize() - 1; }
    void AllowCollisions(bool allow) { m_allowCollisions = allow; }
    bool CollisionsAllowed() const { return m_allowCollisions; }
    bool BallHadCollision() const { return m_hadCollision; }
    void SetBallCoeffs(float drag, float lift, float spinDecay);
    void GetBallCoeffs(float* drag, float* lift, float* spinDecay) const;
    void SetCollideRoutine(CollideRoutine routine, void* context);
    BallFlightData& FlightData() { return m_data; }
    // Adds a sample; with collisions allowed the collide routine checks the step from the last
    // sample and a collision is remembered.
    void AddSample(const BallFIFOEntry& entry);

private:
    CArray<BallFIFOEntry> m_path;
    bool m_allowCollisions = false;
    bool m_hadCollision = false;
    float m_coeffs[3] = {0.0f, 0.0f, 0.0f};
    CollideRoutine m_collide = nullptr;
    void* m_collideContext = nullptr;
    BallFlightData m_data{};
};

// The shadow's animation; passes the flying flag to its frame.
class GolfBallShadowAnimate : public Animation
{
public:
    GolfBallShadowAnimate();
    void BallFlight(bool flying);
    GolfBallShadowFrame* GetShadowFrame() const;
    const char* KindName() const override { return "GolfBallShadowAnimate"; }
};

// The ball's animation with its shadow (owned); in use only while both are.
class BallAnimate : public Animation
{
public:
    BallAnimate();
    ~BallAnimate() override;
    GolfBallShadowAnimate* GetShadow() const { return m_shadow; }
    bool InUse() const override;
    bool Done() const override { return m_done; }
    const char* KindName() const override { return "BallAnimate"; }

private:
    GolfBallShadowAnimate* m_shadow;
};
