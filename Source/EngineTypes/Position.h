#pragma once
// Course positions: a point with the surface it lies on. The surface byte and the two words
// are filled by the engine from the course; the tests below read them.

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
// A point in course space (x east, y up, z north), in inches.
struct APosition
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    APosition() = default;
    APosition(float x0, float y0, float z0) : x(x0), y(y0), z(z0) {}
    float GetX() const { return x; }
    float GetY() const { return y; }
    float GetZ() const { return z; }
    void Set(float x0, float y0, float z0)
    {
        x = x0;
        y = y0;
        z = z0;
    }
    // Distance in the ground plane (x and z).
    float FlatDistance(const APosition& other) const;
    float Distance(const APosition& other) const;
    // How far this point lies from another over the ground, and how far above it (below: < 0).
    float DistanceFrom(const APosition& other) const { return FlatDistance(other); }
    float DistanceAbove(const APosition& other) const { return y - other.y; }
};
typedef APosition DebrisVelocity;

// Surface attribute bits of a position.
enum PositionAttribute : uint32_t
{
    POSATTR_FAIRWAY = 0x1,
    POSATTR_ROUGH = 0x2,
    POSATTR_GREEN = 0x4,
    POSATTR_BUNKER = 0x8,
    POSATTR_FRINGE = 0x10,
    POSATTR_UNPLAYABLE = 0x20,
    POSATTR_WATER = 0x40,
    POSATTR_OUTOFBOUNDS = 0x80,
    POSATTR_HAZARD = 0x100,
    POSATTR_ALLOWSDROP = 0x200,
    POSATTR_FREEDROP = 0x400,
    POSATTR_LOST = 0x800, // the ball was not found (a lost ball disappears like one in water)
    POSATTR_TEEBOX = 0x1000,
    POSATTR_INTHEHOLE = 0x4000,
    POSATTR_ONTHETEE = 0x8000,
    POSATTR_TOUCHEDTHEHOLE = 0x10000,
    POSATTR_VALID = 0x20000, // set once the engine has placed the position on the course
    POSATTR_WEEDROUGH = 0x80000000u,
};

// Lie kinds kept in the surface byte.
enum LieType : uint8_t
{
    LIE_NONE = 0,
    LIE_TEE = 1,
    LIE_FAIRWAY = 2,
    LIE_ROUGH = 3,
    LIE_GREEN = 4,
    LIE_FRINGE = 5,
    LIE_BUNKER = 6,
    LIE_WATER = 7,
    LIE_OUTOFBOUNDS = 8,
    LIE_HOLE = 9,
};

// A position as it is passed between the program, the engine and other machines (21 bytes):
// the point, the attribute word, the elevation (hundredths of an inch above the ground) and
// the lie byte.
struct Position
{
    APosition m_point;     // 0
    uint32_t m_attributes; // 12
    int32_t m_elevation;   // 16
    uint8_t m_lie;         // 20

    Position() : m_attributes(0), m_elevation(0), m_lie(LIE_NONE) {}
    Position(float x, float y, float z) : m_point(x, y, z), m_attributes(0), m_elevation(0), m_lie(LIE_NONE)
    {
    }

    float GetX() const { return m_point.x; }
    float GetY() const { return m_point.y; }
    float GetZ() const { return m_point.z; }
    const APosition& GetPoint() const { return m_point; }
    void SetPoint(const APosition& point) { m_point = point; }

    // True when any bit of the mask is set.
    bool IsThis(uint32_t mask) const { return (m_attributes & mask) != 0; }
    uint32_t GetAttributes() const { return m_attributes; }
    void SetAttribute(uint32_t mask, bool on)
    {
        if (on)
            m_attributes |= mask;
        else
            m_attributes &= ~mask;
    }
    void SetAttributes(uint32_t attributes) { m_attributes = attributes; }
    int GetElevation() const { return m_elevation; }
    void SetElevation(int elevation) { m_elevation = elevation; }
    LieType GetLie() const { return static_cast<LieType>(m_lie); }
    int GetLieId() const { return m_lie; }
    void SetLie(LieType lie) { m_lie = lie; }
    // Moves the point and sets its surface in one step.
    void UpdatePosition(const APosition& point, uint32_t attributes, LieType lie)
    {
        m_point = point;
        m_attributes = attributes | POSATTR_VALID;
        m_lie = lie;
    }

    bool IsValid() const { return IsThis(POSATTR_VALID); }
    bool InFairway() const { return IsThis(POSATTR_FAIRWAY); }
    bool InRough() const { return IsThis(POSATTR_ROUGH); }
    bool OnGreen() const { return IsThis(POSATTR_GREEN); }
    bool InBunker() const { return IsThis(POSATTR_BUNKER); }
    bool OnFringe() const { return IsThis(POSATTR_FRINGE); }
    bool Unplayable() const { return IsThis(POSATTR_UNPLAYABLE); }
    bool InWater() const { return IsThis(POSATTR_WATER); }
    bool OutOfBounds() const { return IsThis(POSATTR_OUTOFBOUNDS); }
    bool InHazard() const { return IsThis(POSATTR_HAZARD); }
    bool AllowsDrop() const { return IsThis(POSATTR_ALLOWSDROP); }
    bool FreeDrop() const { return IsThis(POSATTR_FREEDROP); }
    bool OnTeeBox() const { return IsThis(POSATTR_TEEBOX); }
    bool InTheHole() const { return IsThis(POSATTR_INTHEHOLE); }
    bool OnTheTee() const { return IsThis(POSATTR_ONTHETEE); }
    bool TouchedTheHole() const { return IsThis(POSATTR_TOUCHEDTHEHOLE); }
    bool InWeedRough() const { return IsThis(POSATTR_WEEDROUGH); }
    bool BallDisappears() const
    {
        return IsThis(POSATTR_LOST) || IsThis(POSATTR_INTHEHOLE) || IsThis(POSATTR_WATER);
    }
    bool Playable() const
    {
        return IsValid() && !Unplayable() && !OutOfBounds() && !InWater() && !InHazard();
    }

    // --- Team shot selection (session) ---
    // The name of the lie, from the text library (texts 24280 to 24289 by lie byte).
    const char* GetLieText() const;
};
#pragma pack(pop)

static_assert(sizeof(APosition) == 12, "a point is 12 bytes");
static_assert(sizeof(Position) == 21, "a position is 21 bytes");
static_assert(offsetof(Position, m_attributes) == 12, "layout");
static_assert(offsetof(Position, m_lie) == 20, "layout");
