/*
 * Models each tree as an ellipsoid crown over an upright cylinder trunk and tests line segments
 * against both. InsideTree uses zero-length segments to test a point, while SightBlocked uses the
 * segment from eye to subject. ClearEye joins the two with a ground check, tries moved viewpoints
 * in order of cost and returns the first that passes. Nothing is kept between calls.
 */
#include "Engine/CameraClearance.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float kInchesPerYard = 36.0f;

struct P
{
    float x, y, z;
};

P Of(const APosition& a)
{
    return {a.x, a.y, a.z};
}

// Whether the segment a..b (the part from 0 to `until` of it) enters an ellipsoid about a centre
// with a horizontal radius and a vertical half height, grown by a margin.
bool SegmentInCrown(const P& a, const P& b, float until, const Gl::CourseTree& tree, float margin)
{
    const float r = tree.canopyRadius + margin, h = tree.canopyHalf + margin;
    // Also keeps the divisions by r and h below from dividing by zero.
    if (r <= 0.0f || h <= 0.0f)
        return false;
    const P c{tree.foot.x, tree.foot.y + tree.canopyMiddle, tree.foot.z};
    // In the ellipsoid's unit-sphere space.
    const P p{(a.x - c.x) / r, (a.y - c.y) / h, (a.z - c.z) / r};
    // Scaling the axes leaves t along the segment unchanged, so `until` still applies in this
    // space.
    const P d{(b.x - a.x) / r, (b.y - a.y) / h, (b.z - a.z) / r};
    const float dd = d.x * d.x + d.y * d.y + d.z * d.z;
    const float pd = p.x * d.x + p.y * d.y + p.z * d.z;
    const float pp = p.x * p.x + p.y * p.y + p.z * p.z - 1.0f;
    // A zero-length segment is a point test: pp is below 0 only inside the surface.
    if (dd <= 0.0f)
        return pp < 0.0f;
    // Discriminant of dd*t^2 + 2*pd*t + pp = 0, with the factors of 2 cancelled.
    const float disc = pd * pd - dd * pp;
    if (disc < 0.0f)
        return false;
    const float root = std::sqrt(disc);
    const float t0 = (-pd - root) / dd, t1 = (-pd + root) / dd;
    // The line is inside from t0 to t1, which must overlap 0 to `until`. From 3 radii before the
    // centre to 1 beyond it, t0 is 0.5 and t1 is 1, so an `until` of 0.4 misses.
    return t1 >= 0.0f && t0 <= until;
}

// The same for the trunk, an upright cylinder from the foot to its top.
bool SegmentInTrunk(const P& a, const P& b, float until, const Gl::CourseTree& tree, float margin)
{
    const float r = tree.trunkRadius + margin;
    if (r <= 0.0f || tree.trunkTop <= 0.0f)
        return false;
    const float px = a.x - tree.foot.x, pz = a.z - tree.foot.z;
    const float dx = b.x - a.x, dz = b.z - a.z;
    const float dd = dx * dx + dz * dz, pd = px * dx + pz * dz, pp = px * px + pz * pz - r * r;
    float t0 = 0.0f, t1 = until;
    // A point or an upright segment keeps one horizontal place, so it is within the circle for its
    // whole length or not at all.
    if (dd <= 1e-6f)
    {
        if (pp > 0.0f)
            return false;
    }
    else
    {
        const float disc = pd * pd - dd * pp;
        if (disc < 0.0f)
            return false;
        const float root = std::sqrt(disc);
        // Clips the stretch to where the line is inside the circle; an empty stretch means a miss.
        t0 = std::max(t0, (-pd - root) / dd);
        t1 = std::min(t1, (-pd + root) / dd);
        if (t0 > t1)
            return false;
    }
    // Within the trunk's height somewhere over [t0, t1]?
    const float y0 = a.y + (b.y - a.y) * t0, y1 = a.y + (b.y - a.y) * t1;
    const float low = tree.foot.y - margin, high = tree.foot.y + tree.trunkTop + margin;
    // Height is linear in t, so the two ends of the stretch bound it.
    return std::max(y0, y1) >= low && std::min(y0, y1) <= high;
}
} // namespace

namespace CameraClearance
{
bool InsideTree(const APosition& point, const std::vector<Gl::CourseTree>& trees, float margin)
{
    const P p = Of(point);
    for (const Gl::CourseTree& tree : trees)
        if (SegmentInCrown(p, p, 0.0f, tree, margin) || SegmentInTrunk(p, p, 0.0f, tree, margin))
            return true;
    return false;
}

bool SightBlocked(const APosition& eye, const APosition& subject, const std::vector<Gl::CourseTree>& trees)
{
    const P a = Of(eye), b = Of(subject);
    const float length =
        std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y) + (b.z - a.z) * (b.z - a.z));
    // Nothing remains to check within the last yard, and a zero length never reaches the division.
    if (length <= kInchesPerYard)
        return false;
    // At 360 inches `until` is 0.9, which leaves out the last 36.
    const float until = 1.0f - kInchesPerYard / length;
    for (const Gl::CourseTree& tree : trees)
    {
        // A subject inside a crown is seen through that crown's leaves or not at all.
        if (SegmentInCrown(b, b, 0.0f, tree, 0.0f))
            continue;
        if (SegmentInCrown(a, b, until, tree, 0.0f) || SegmentInTrunk(a, b, until, tree, 0.0f))
            return true;
    }
    return false;
}

APosition ClearEye(const APosition& eye, const std::vector<APosition>& subjects,
                   const std::vector<Gl::CourseTree>& trees, const GroundHeight& ground)
{
    // The ground test is skipped when no height function is given; otherwise the eye needs 18
    // inches above the ground.
    auto clear = [&](const APosition& at)
    {
        if (ground && at.y < ground(at.x, at.z) + 0.5f * kInchesPerYard)
            return false;
        if (InsideTree(at, trees, 0.5f * kInchesPerYard))
            return false;
        for (const APosition& subject : subjects)
            if (SightBlocked(at, subject, trees))
                return false;
        return true;
    };
    // Returning here when there are no subjects also makes subjects.front() below valid.
    if (trees.empty() || subjects.empty() || clear(eye))
        return eye;
    // Nearer the subject along the same line, higher above it, or both: the least change first.
    struct Candidate
    {
        float cost;
        APosition at;
    };
    std::vector<Candidate> candidates;
    const APosition& first = subjects.front();
    const APosition away(eye.x - first.x, eye.y - first.y, eye.z - first.z);
    const float distance = std::sqrt(away.x * away.x + away.y * away.y + away.z * away.z) / kInchesPerYard;
    // Last, from round to one side or the other.
    for (float turn : {0.0f, 0.4f, -0.4f, 0.8f, -0.8f, 1.3f, -1.3f, 2.0f, -2.0f, 3.1416f})
    {
        const float c = std::cos(turn), s = std::sin(turn);
        // Turns the offset about the vertical through the first subject, keeping its height and
        // horizontal distance.
        const APosition side(away.x * c - away.z * s, away.y, away.x * s + away.z * c);
        for (float share : {1.0f, 0.85f, 0.7f, 0.55f, 0.4f, 0.3f, 0.2f})
            for (float lift : {0.0f, 2.0f, 4.0f, 7.0f, 11.0f, 16.0f, 24.0f})
            {
                const APosition at(first.x + side.x * share, first.y + side.y * share + lift * kInchesPerYard,
                                   first.z + side.z * share);
                // Costs are in yards. From 10 yards away, a share of 0.7 costs 3, a lift of 4
                // costs 3.2 and a turn of 0.4 costs 5.6.
                candidates.push_back(
                    {(1.0f - share) * distance + lift * 0.8f + std::fabs(turn) * (4.0f + distance), at});
            }
    }
    // Stability settles ties by the order of the loops, so a turn of 0.4 is tried before -0.4.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.cost < b.cost; });
    for (const Candidate& candidate : candidates)
        if (clear(candidate.at))
            return candidate.at;
    return eye;
}
} // namespace CameraClearance
