/*
 * Turns a golfer into a flat list of coloured triangles with normals. BuildGolferFigure takes the
 * posed limbs, or the plain standing ones from PlainLimbs when there are none, and sends each
 * through Tube or Round, which append to the caller's vector through Vertex. Both shapes lay a
 * frame about the limb's axis with Unit and Across and step round it. Nothing is kept between
 * calls and no GL call is made.
 */
#include "Platform/Gl/GolferFigure.h"

#include <algorithm>
#include <cmath>

namespace Gl
{
namespace
{
constexpr float kFigurePi = 3.14159265f;

// How finely each detail level draws: a tube's sides, a round part's slices about its axis and
// stacks along it.
struct FigureDetail
{
    int tubeSides;
    int roundSlices;
    int roundStacks;
};
// Indexed by detail level. A tube costs 2 * sides triangles and a round part 2 * slices * (stacks
// - 1), so 6 and 16 at the low level, 16 and 48 at the high one.
constexpr FigureDetail kDetails[] = {{3, 4, 3}, {5, 6, 4}, {8, 8, 4}};

const FigureDetail& DetailOf(int detail)
{
    // A level out of range takes the nearest row: -1 draws as 0, 7 as 2.
    return kDetails[std::clamp(detail, kLowGolferDetail, kHighGolferDetail)];
}

Vec3f Add(const Vec3f& a, const Vec3f& b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
Vec3f Sub(const Vec3f& a, const Vec3f& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
Vec3f Scale(const Vec3f& a, float s)
{
    return {a.x * s, a.y * s, a.z * s};
}
Vec3f Cross(const Vec3f& a, const Vec3f& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
float Length(const Vec3f& a)
{
    return std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z);
}
// A vector too short to have a direction gives the fallback, so a limb whose ends coincide gets an
// upright axis instead of a division by zero.
Vec3f Unit(const Vec3f& a, const Vec3f& fallback = {0.0f, 1.0f, 0.0f})
{
    const float l = Length(a);
    return l > 1e-6f ? Scale(a, 1.0f / l) : fallback;
}

struct Colour
{
    float r, g, b;
};

// Red is in the high byte: 0xFF8000 gives 1, about 0.5, and 0.
Colour ColourOf(uint32_t rgb)
{
    return {static_cast<float>(rgb >> 16 & 0xFF) / 255.0f, static_cast<float>(rgb >> 8 & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f};
}

void Vertex(std::vector<float>& out, const Vec3f& p, const Vec3f& n, const Colour& c)
{
    out.insert(out.end(), {p.x, p.y, p.z, n.x, n.y, n.z, c.r, c.g, c.b});
}

// Two directions across a segment's axis.
void Across(const Vec3f& axis, Vec3f& u, Vec3f& v)
{
    // The helper must not be near parallel to the axis, or the cross product shrinks to nothing; a
    // steep axis therefore takes x instead of y. The second product needs no Unit, its factors
    // being perpendicular and of length one.
    const Vec3f helper = std::fabs(axis.y) < 0.9f ? Vec3f{0.0f, 1.0f, 0.0f} : Vec3f{1.0f, 0.0f, 0.0f};
    u = Unit(Cross(axis, helper));
    v = Cross(axis, u);
}

// The ends are left open, and the normals point straight out from the axis, ignoring any taper.
void Tube(std::vector<float>& out, const CourseLimb& limb, int sides)
{
    const Vec3f axis = Unit(Sub(limb.to, limb.from));
    Vec3f u, v;
    Across(axis, u, v);
    const Colour c = ColourOf(limb.colour);
    auto ring = [&](int i)
    {
        const float a = 2.0f * kFigurePi * static_cast<float>(i) / sides;
        return Add(Scale(u, std::cos(a)), Scale(v, std::sin(a)));
    };
    for (int i = 0; i < sides; ++i)
    {
        const Vec3f n0 = ring(i), n1 = ring(i + 1);
        const Vec3f a0 = Add(limb.from, Scale(n0, limb.radiusFrom)),
                    a1 = Add(limb.from, Scale(n1, limb.radiusFrom));
        const Vec3f b0 = Add(limb.to, Scale(n0, limb.radiusTo)), b1 = Add(limb.to, Scale(n1, limb.radiusTo));
        // u, v and the axis form a right-handed frame, so both triangles of a side run
        // counter-clockwise seen from outside.
        Vertex(out, a0, n0, c);
        Vertex(out, a1, n1, c);
        Vertex(out, b1, n1, c);
        Vertex(out, a0, n0, c);
        Vertex(out, b1, n1, c);
        Vertex(out, b0, n0, c);
    }
}

void Round(std::vector<float>& out, const CourseLimb& limb, int slices, int stacks)
{
    const Vec3f centre = Scale(Add(limb.from, limb.to), 0.5f);
    const Vec3f axis = Unit(Sub(limb.to, limb.from));
    // Half the length and the radius are kept from zero because the normals below divide by them.
    // Only radiusFrom counts for a round part.
    const float half = std::max(Length(Sub(limb.to, limb.from)) / 2.0f, 0.1f);
    const float radius = std::max(limb.radiusFrom, 0.1f);
    Vec3f u, v;
    Across(axis, u, v);
    const Colour c = ColourOf(limb.colour);
    auto point = [&](int i, int j, Vec3f& n)
    {
        const float theta = 2.0f * kFigurePi * static_cast<float>(i) / slices;
        // Runs from -90 degrees at limb.from (j = 0) to +90 at limb.to (j = stacks).
        const float phi = kFigurePi * static_cast<float>(j) / stacks - kFigurePi / 2.0f;
        const float across = std::cos(phi), along = std::sin(phi);
        const Vec3f side = Add(Scale(u, std::cos(theta)), Scale(v, std::sin(theta)));
        // An ellipsoid's normal is not the direction from its centre: each part is divided by its
        // own half-axis, which tilts it towards the shorter one.
        n = Unit(Add(Scale(side, across / radius), Scale(axis, along / half)));
        return Add(centre, Add(Scale(side, across * radius), Scale(axis, along * half)));
    };
    for (int j = 0; j < stacks; ++j)
        for (int i = 0; i < slices; ++i)
        {
            Vec3f n00, n10, n11, n01;
            const Vec3f p00 = point(i, j, n00), p10 = point(i + 1, j, n10), p11 = point(i + 1, j + 1, n11),
                        p01 = point(i, j + 1, n01);
            // At either pole two corners of the cell meet, so the triangle holding both would have
            // no area and is left out.
            if (j > 0)
            {
                Vertex(out, p00, n00, c);
                Vertex(out, p10, n10, c);
                Vertex(out, p11, n11, c);
            }
            if (j < stacks - 1)
            {
                Vertex(out, p00, n00, c);
                Vertex(out, p11, n11, c);
                Vertex(out, p01, n01, c);
            }
        }
}

// The plain figure of a golfer with no posed body: standing, arms down, facing its heading.
std::vector<CourseLimb> PlainLimbs(const CourseGolfer& golfer)
{
    auto brighter = [](uint32_t rgb, float towardsWhite)
    {
        uint32_t out = 0;
        for (int shift : {16, 8, 0})
        {
            const float value = static_cast<float>(rgb >> shift & 0xFF);
            // Each channel moves the given share of its way to 255: 100 at 0.3 becomes 146.
            out |= static_cast<uint32_t>(value + (255.0f - value) * towardsWhite) << shift;
        }
        return out;
    };
    const uint32_t shirt = brighter(golfer.shirt, golfer.playing ? 0.3f : 0.0f);
    const float c = std::cos(golfer.heading), s = std::sin(golfer.heading);
    // Turns a sideways offset by the heading about the vertical: at heading 0 it lies along +x, at
    // a quarter turn along -z.
    auto at = [&](float side, float up) {
        return Vec3f{golfer.at.x + side * c, golfer.at.y + up, golfer.at.z - side * s};
    };
    return {
        {at(-4.5f, 0.0f), at(-4.5f, 34.0f), 3.0f, 3.5f, golfer.trousers, false},
        {at(4.5f, 0.0f), at(4.5f, 34.0f), 3.0f, 3.5f, golfer.trousers, false},
        {at(0.0f, 34.0f), at(0.0f, 60.0f), 7.5f, 8.5f, shirt, false},
        {at(-10.5f, 58.0f), at(-10.5f, 36.0f), 2.5f, 2.0f, shirt, false},
        {at(10.5f, 58.0f), at(10.5f, 36.0f), 2.5f, 2.0f, shirt, false},
        {at(0.0f, 60.5f), at(0.0f, 71.5f), 4.5f, 4.5f, golfer.skin, true},
        {at(0.0f, 67.0f), at(0.0f, 72.0f), 4.9f, 4.9f, golfer.cap, true},
    };
}
} // namespace

void BuildGolferFigure(const CourseGolfer& golfer, std::vector<float>& vertices, int detail)
{
    const FigureDetail& fine = DetailOf(detail);
    const std::vector<CourseLimb> plain =
        golfer.limbs.empty() ? PlainLimbs(golfer) : std::vector<CourseLimb>();
    for (const CourseLimb& limb : golfer.limbs.empty() ? plain : golfer.limbs)
        limb.round ? Round(vertices, limb, fine.roundSlices, fine.roundStacks) : Tube(vertices, limb, fine.tubeSides);
}

// Builds the whole figure just to count it, at 27 floats a triangle (three vertices of nine). The
// plain figure at high detail is 5 tubes of 16 and 2 round parts of 48, so 176.
int GolferFigureTriangles(const CourseGolfer& golfer, int detail)
{
    std::vector<float> vertices;
    BuildGolferFigure(golfer, vertices, detail);
    return static_cast<int>(vertices.size() / 27);
}
} // namespace Gl
