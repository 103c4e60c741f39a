/*
 * Reads the text description of a golf course into a CourseFile and answers questions about it:
 * what a ball lies on at a point, which way a hole points, how long it plays. Load fetches the
 * text and hands it to Parse, which goes line by line with one piece of state, the currently open
 * hole: null means course-level lines are expected, otherwise the lines describe that hole until
 * "end". Parse fills a local course and copies it to the caller only after the last check. At each
 * "end" it uses HoleData::LieAt, the same query offered to callers, to check pins and tees, and
 * LieAt rests on the geometry in Shape.
 */
#include "Platform/CourseData/CourseFile.h"

#include "Platform/Win/Files.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <sstream>

namespace CourseData
{
namespace
{
const size_t kMaxLineLength = 4096;
const size_t kMaxPolygonCorners = 64;
// Counts the areas of a hole of every lie together, "bounds" areas included.
const size_t kMaxAreas = 64;
const size_t kMaxTees = 4;
const size_t kMaxPins = 4;
// ParseFloat applies this bound to each number it reads, so it caps radii, spacings and heights as
// well as positions. Tighter limits are checked where the value is used.
const float kMaxCoordinate = 5000.0f;
const size_t kMaxGroundShapes = 64; // mounds and ridges together
const size_t kMaxTrees = 400;
const size_t kMaxWalls = 32;
const float kMaxHeight = 100.0f;
const float kMaxSlopePercent = 10.0f;

// Accepts a token only if strtof consumes all of it: "12.5x" fails because end stops at the x. The
// isfinite test is needed because strtof also reads "nan" and "inf". On failure out keeps its old
// value.
bool ParseFloat(const std::string& token, float& out)
{
    if (token.empty())
        return false;
    char* end = nullptr;
    errno = 0;
    const float value = std::strtof(token.c_str(), &end);
    if (errno != 0 || !end || *end != '\0' || !std::isfinite(value) || std::fabs(value) > kMaxCoordinate)
        return false;
    out = value;
    return true;
}

// Both limits are inclusive, and they are compared while the value is still a long, so the cast to
// int cannot lose digits. "3.5" fails because strtol stops at the point. On failure out is
// unchanged.
bool ParseInt(const std::string& token, int low, int high, int& out)
{
    if (token.empty())
        return false;
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(token.c_str(), &end, 10);
    if (errno != 0 || !end || *end != '\0' || value < low || value > high)
        return false;
    out = static_cast<int>(value);
    return true;
}

// Rough and fringe have no keyword because LieAt derives them. "bounds" maps to Lie::OutOfBounds
// although its shape marks the area in bounds; LieAt does the inversion. The match is
// case-sensitive.
bool LieFromKeyword(const std::string& word, Lie& lie)
{
    static const struct
    {
        const char* word;
        Lie lie;
    } table[] = {
        {"teebox", Lie::TeeBox},      {"fairway", Lie::Fairway}, {"green", Lie::Green},
        {"bunker", Lie::Bunker},      {"water", Lie::Water},     {"weeds", Lie::Weeds},
        {"bounds", Lie::OutOfBounds},
    };
    for (const auto& entry : table)
        if (word == entry.word)
        {
            lie = entry.lie;
            return true;
        }
    return false;
}

// Projects p onto the line through a and b and clamps the result to the segment. With a (0,0) and
// b (0,10), p (3,4) gives t 0.4 and distance 3, while p (3,14) gives t 1.4, clamped to 1, and
// distance 5. If a equals b, t stays 0 and the distance is to that point.
float SegmentDistance(Point2 p, Point2 a, Point2 b)
{
    const float dx = b.x - a.x;
    const float dz = b.z - a.z;
    const float length2 = dx * dx + dz * dz;
    float t = length2 > 0.0f ? ((p.x - a.x) * dx + (p.z - a.z) * dz) / length2 : 0.0f;
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    const float ex = a.x + t * dx - p.x;
    const float ez = a.z + t * dz - p.z;
    return std::sqrt(ex * ex + ez * ez);
}

// A well-mixed 32-bit number from another (a fixed hash, the same on every machine).
uint32_t Scatter(uint32_t x)
{
    // Each step is reversible (shifted xors and multiplications by odd numbers), so different
    // inputs never collide. Changing a constant here moves the trees of the rows in existing
    // course files.
    x ^= x >> 16;
    x *= 0x7FEB352Du;
    x ^= x >> 15;
    x *= 0x846CA68Bu;
    x ^= x >> 16;
    return x;
}

// Gives -1 for anything that is not a hex digit, which ParseGuid tests by sign.
int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}
} // namespace

// Display words, not a way back to the file format: out of bounds reads "out of bounds" here but
// is written "bounds" in a file. The default covers Lie::None.
const char* LieName(Lie lie)
{
    switch (lie)
    {
    case Lie::TeeBox:
        return "teebox";
    case Lie::Fairway:
        return "fairway";
    case Lie::Rough:
        return "rough";
    case Lie::Weeds:
        return "weeds";
    case Lie::Fringe:
        return "fringe";
    case Lie::Green:
        return "green";
    case Lie::Bunker:
        return "bunker";
    case Lie::Water:
        return "water";
    case Lie::OutOfBounds:
        return "out of bounds";
    default:
        return "none";
    }
}

// Expects points to match kind: the centre for a circle, two corners for a rect, the corners in
// order for a polygon. The edge itself counts as inside for circles and rects; for a polygon it
// depends on which side the edge is.
bool Shape::Contains(Point2 p) const
{
    switch (kind)
    {
    case Circle:
    {
        const float dx = p.x - points[0].x;
        const float dz = p.z - points[0].z;
        return dx * dx + dz * dz <= radius * radius;
    }
    case Rect:
    {
        // The two corners may be given in any order, so they are sorted on each axis first.
        const float x1 = std::fmin(points[0].x, points[1].x), x2 = std::fmax(points[0].x, points[1].x);
        const float z1 = std::fmin(points[0].z, points[1].z), z2 = std::fmax(points[0].z, points[1].z);
        return p.x >= x1 && p.x <= x2 && p.z >= z1 && p.z <= z2;
    }
    case Polygon:
    {
        // Even-odd rule.
        bool inside = false;
        const size_t n = points.size();
        for (size_t i = 0, j = n - 1; i < n; j = i++)
        {
            const Point2& a = points[i];
            const Point2& b = points[j];
            // An edge counts only if exactly one of its ends is strictly above p.z. A corner
            // shared by two edges is therefore not counted twice on the way through, and a level
            // edge is skipped, which also keeps the division below from being by zero.
            if ((a.z > p.z) != (b.z > p.z))
            {
                // The x at which the edge crosses the level of p. Only crossings to the right of p
                // flip the result, so an odd number of them means inside.
                const float x = a.x + (p.z - a.z) * (b.x - a.x) / (b.z - a.z);
                if (p.x < x)
                    inside = !inside;
            }
        }
        return inside;
    }
    }
    return false;
}

float Shape::DistanceOutside(Point2 p) const
{
    // Must come first: the formulas below hold only for outside points, and the circle's would
    // turn negative inside.
    if (Contains(p))
        return 0.0f;
    if (kind == Circle)
    {
        const float dx = p.x - points[0].x;
        const float dz = p.z - points[0].z;
        return std::sqrt(dx * dx + dz * dz) - radius;
    }
    if (kind == Rect)
    {
        // Outside a box the distance is the length of the overshoot on each axis.
        const float x1 = std::fmin(points[0].x, points[1].x), x2 = std::fmax(points[0].x, points[1].x);
        const float z1 = std::fmin(points[0].z, points[1].z), z2 = std::fmax(points[0].z, points[1].z);
        // For a box from 0 to 10 on both axes, the point (13,14) overshoots by 3 and 4, giving a
        // distance of 5. An axis on which the point is within the box adds 0.
        const float dx = p.x < x1 ? x1 - p.x : (p.x > x2 ? p.x - x2 : 0.0f);
        const float dz = p.z < z1 ? z1 - p.z : (p.z > z2 ? p.z - z2 : 0.0f);
        return std::sqrt(dx * dx + dz * dz);
    }
    // A negative best means no edge has been measured yet. A polygon without points skips the loop
    // and ends up as 0.
    float best = -1.0f;
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++)
    {
        const float d = SegmentDistance(p, points[j], points[i]);
        if (best < 0.0f || d < best)
            best = d;
    }
    return best < 0.0f ? 0.0f : best;
}

// The pointer leads into areas, so adding areas or destroying the hole can leave it dangling.
// Parse admits only holes with exactly one green, but on a hole built otherwise this gives the
// first one or null.
const Shape* HoleData::Green() const
{
    for (const Area& area : areas)
        if (area.lie == Lie::Green)
            return &area.shape;
    return nullptr;
}

// Bounds are settled before any other area: with at least one "bounds" area, a point outside all
// of them is out of bounds even if a fairway or water covers it. Several such areas work as a
// union.
Lie HoleData::LieAt(Point2 p) const
{
    bool hasBounds = false;
    bool inBounds = false;
    for (const Area& area : areas)
        if (area.lie == Lie::OutOfBounds)
        {
            hasBounds = true;
            inBounds = inBounds || area.shape.Contains(p);
        }
    if (hasBounds && !inBounds)
        return Lie::OutOfBounds;
    // The first claim in this order wins: a bunker cut into a fairway is sand, a green beside a
    // pond is green up to its edge.
    static const Lie order[] = {Lie::Water, Lie::Bunker, Lie::Green, Lie::TeeBox, Lie::Fairway, Lie::Weeds};
    for (Lie lie : order)
    {
        // TeeBox serves as the marker for the step after Green, so changing the order array also
        // moves the fringe test. One yard off the green, sand or water still wins, but fairway
        // becomes fringe.
        if (lie == Lie::TeeBox)
        {
            // The fringe comes between the green and everything else.
            if (const Shape* green = Green())
                if (green->DistanceOutside(p) <= kFringeWidth)
                    return Lie::Fringe;
        }
        for (const Area& area : areas)
            if (area.lie == lie && area.shape.Contains(p))
                return lie;
    }
    return Lie::Rough;
}

// A heading from the file wins, and 0 is a valid one, hence the test for negative. Otherwise hole
// 4 gives 3 * 137.50776 = 412.52, which wraps to about 52.5 degrees. A hole with number 0 is
// treated like hole 1 and gets 0.
float HoleData::Heading() const
{
    if (heading >= 0.0f)
        return heading;
    // The golden angle: no two holes of a round point the same way, and the directions of any
    // run of holes spread evenly round the compass.
    return std::fmod(static_cast<float>(number > 0 ? number - 1 : 0) * 137.50776f, 360.0f);
}

// Measured in the plane, without regard to ground height, and rounded to the nearest yard: from a
// tee at (0,0) to a pin at (30,400) is 401.12, so 401.
int HoleData::Yards(int tee, int pin) const
{
    if (tee < 0 || tee >= static_cast<int>(tees.size()) || pin < 0 || pin >= static_cast<int>(pins.size()))
        return 0;
    const float dx = pins[pin].x - tees[tee].at.x;
    const float dz = pins[pin].z - tees[tee].at.z;
    return static_cast<int>(std::lround(std::sqrt(dx * dx + dz * dz)));
}

int CourseFile::Par() const
{
    int par = 0;
    for (int i = 0; i < kRoundHoles; ++i)
        par += holes[i].par;
    return par;
}

int CourseFile::Yards(int tee) const
{
    int yards = 0;
    // A hole with fewer tees than asked for is measured from its first tee. A negative index is
    // passed on and makes each hole count 0. Rounding happens per hole, so the total equals the
    // sum of the single hole lengths.
    for (int i = 0; i < kRoundHoles; ++i)
        yards += holes[i].Yards(tee < static_cast<int>(holes[i].tees.size()) ? tee : 0, 0);
    return yards;
}

// Numbers start at 1 while the array starts at 0. The range test has to precede the array access,
// and the pointer stays valid only as long as this CourseFile does.
const HoleData* CourseFile::Hole(int number) const
{
    if (number < 1 || number > kHoles || !holes[number - 1].Present())
        return nullptr;
    return &holes[number - 1];
}

bool CourseFile::Parse(const std::string& text, CourseFile& out, std::string& error)
{
    CourseFile course;
    bool haveName = false;
    bool haveGuid = false;
    bool seen[kHoles] = {};
    // Points into the fixed array of the local course, so it stays valid while other holes are
    // filled.
    HoleData* hole = nullptr;
    bool seenSlope = false;
    int lineNumber = 0;
    // Captures lineNumber by reference, so the message names the line being read at the time of
    // the call. It returns false so that callers can report and leave in one statement.
    auto fail = [&](const std::string& message)
    {
        error = "line " + std::to_string(lineNumber) + ": " + message;
        return false;
    };
    if (text.size() > kMaxFileSize)
    {
        error = "file too large";
        return false;
    }

    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line))
    {
        ++lineNumber;
        if (line.size() > kMaxLineLength)
            return fail("line too long");
        // Lets files with Windows line ends through; a carriage return left anywhere else in the
        // line fails the test below.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        for (char c : line)
            if (static_cast<unsigned char>(c) < 0x20 && c != '\t')
                return fail("control character");
        std::istringstream words(line);
        std::vector<std::string> tokens;
        std::string token;
        while (words >> token)
            tokens.push_back(token);
        // The empty test guards tokens[0]. A "#" counts only at the start of a line: "pin 1 2 #
        // front" has too many tokens and fails.
        if (tokens.empty() || tokens[0][0] == '#')
            continue;
        const std::string& key = tokens[0];

        if (!hole)
        {
            // These keywords are accepted whenever no hole is open, so also between holes, and a
            // repeated one replaces the earlier value.
            if (key == "course")
            {
                if (tokens.size() < 2)
                    return fail("course needs a name");
                // Takes the name from the raw line rather than from the tokens, so spaces inside
                // it survive as written. The 6 is the length of "course", and the second token
                // checked above guarantees there is something to find.
                const size_t start = line.find_first_not_of(" \t", line.find("course") + 6);
                course.name = line.substr(start);
                while (!course.name.empty() && (course.name.back() == ' ' || course.name.back() == '\t'))
                    course.name.pop_back();
                // Counts bytes, so a name with UTF-8 letters may hold fewer than 63 characters.
                if (course.name.size() > 63)
                    return fail("course name too long");
                haveName = true;
            }
            else if (key == "guid")
            {
                if (tokens.size() != 2 || !ParseGuid(tokens[1], course.guid))
                    return fail("bad guid");
                haveGuid = true;
            }
            else if (key == "picture" || key == "text" || key == "music" || key == "flag" || key == "movie" ||
                     key == "audio")
            {
                // Tokens split at blanks, so a file name with a space fails here.
                if (tokens.size() != 2 || tokens[1].size() > 200)
                    return fail(key + " needs one file name");
                std::string& target = key == "picture" ? course.picture
                                      : key == "text"  ? course.text
                                      : key == "music" ? course.music
                                      : key == "flag"  ? course.flag
                                      : key == "movie" ? course.movie
                                                       : course.audio;
                target = tokens[1];
            }
            else if (key == "hole")
            {
                int number = 0;
                int par = 0;
                if (tokens.size() != 4 && tokens.size() != 6)
                    return fail("hole needs a number and a par");
                if (!ParseInt(tokens[1], 1, kHoles, number))
                    return fail("bad hole number");
                // A practice ground may be a putting green of par 2.
                if (tokens[2] != "par" || !ParseInt(tokens[3], number > kRoundHoles ? 2 : 3, 6, par))
                    return fail("bad par");
                if (seen[number - 1])
                    return fail("hole " + tokens[1] + " given twice");
                seen[number - 1] = true;
                hole = &course.holes[number - 1];
                // The one-greenslope rule holds per hole, so the flag starts afresh with each.
                seenSlope = false;
                hole->number = number;
                hole->par = par;
                if (tokens.size() == 6 &&
                    (tokens[4] != "handicap" || !ParseInt(tokens[5], 1, 18, hole->handicap)))
                    return fail("bad handicap");
            }
            else
                return fail("unknown keyword '" + key + "'");
            continue;
        }

        // Pins and tees may be listed before the areas they stand on, so their positions can be
        // judged only here, once the hole is complete.
        if (key == "end")
        {
            if (tokens.size() != 1)
                return fail("end takes nothing");
            if (hole->tees.empty())
                return fail("hole without a tee");
            if (hole->pins.empty())
                return fail("hole without a pin");
            int greens = 0;
            for (const Area& area : hole->areas)
                greens += area.lie == Lie::Green ? 1 : 0;
            if (greens != 1)
                return fail("a hole needs exactly one green");
            // Uses LieAt rather than the green's shape, so a pin in a bunker or pond that overlaps
            // the green is refused too.
            for (const Point2& pin : hole->pins)
                if (hole->LieAt(pin) != Lie::Green)
                    return fail("pin off the green");
            for (const Tee& tee : hole->tees)
            {
                const Lie lie = hole->LieAt(tee.at);
                if (lie == Lie::OutOfBounds || lie == Lie::Water)
                    return fail("tee '" + tee.name + "' out of play");
            }
            // Back to course-level lines. A hole still open when the text ends is reported after
            // the loop.
            hole = nullptr;
        }
        else if (key == "tee")
        {
            Tee tee;
            if (tokens.size() != 4 || tokens[1].size() > 15 || !ParseFloat(tokens[2], tee.at.x) ||
                !ParseFloat(tokens[3], tee.at.z))
                return fail("tee needs a name, x and z");
            if (hole->tees.size() >= kMaxTees)
                return fail("too many tees");
            tee.name = tokens[1];
            // Order matters: the index in this list is the tee number that Yards takes, with 0 as
            // the first one listed.
            hole->tees.push_back(tee);
        }
        else if (key == "heading")
        {
            float degrees = 0.0f;
            if (tokens.size() != 2 || !ParseFloat(tokens[1], degrees) ||
                !(degrees >= 0.0f && degrees < 360.0f))
                return fail("heading needs degrees from 0 to under 360");
            hole->heading = degrees;
        }
        else if (key == "pin")
        {
            Point2 pin;
            if (tokens.size() != 3 || !ParseFloat(tokens[1], pin.x) || !ParseFloat(tokens[2], pin.z))
                return fail("pin needs x and z");
            if (hole->pins.size() >= kMaxPins)
                return fail("too many pins");
            hole->pins.push_back(pin);
        }
        else if (key == "mound" || key == "ridge" || key == "greenslope" || key == "tree" || key == "trees" ||
                 key == "wall")
        {
            // All arguments are converted before they are counted, so a word among them is
            // reported as a bad number rather than as a wrong count.
            std::vector<float> values;
            for (size_t i = 1; i < tokens.size(); ++i)
            {
                float v;
                if (!ParseFloat(tokens[i], v))
                    return fail("bad number '" + tokens[i] + "'");
                values.push_back(v);
            }
            auto heightOk = [](float h) { return std::fabs(h) <= kMaxHeight; };
            if (key == "mound")
            {
                Mound mound;
                if (values.size() != 4 && values.size() != 5)
                    return fail("mound needs x, z, a radius, a height and maybe a top radius");
                mound.at = {values[0], values[1]};
                mound.radius = values[2];
                mound.height = values[3];
                mound.top = values.size() == 5 ? values[4] : 0.0f;
                // The top radius must stay strictly below the radius, so that some width is left
                // for the slope: radius 10 with top 10 fails, with top 9 passes.
                if (mound.radius <= 0.0f || !heightOk(mound.height) || mound.top < 0.0f ||
                    mound.top >= mound.radius)
                    return fail("mound needs a radius above its top radius and a height within 100");
                // Mounds and ridges share one allowance: 40 mounds leave room for 24 ridges.
                if (hole->mounds.size() + hole->ridges.size() >= kMaxGroundShapes)
                    return fail("too many mounds and ridges");
                hole->mounds.push_back(mound);
            }
            else if (key == "ridge")
            {
                Ridge ridge;
                if (values.size() != 6)
                    return fail("ridge needs two points, a half width and a height");
                ridge.from = {values[0], values[1]};
                ridge.to = {values[2], values[3]};
                ridge.halfWidth = values[4];
                ridge.height = values[5];
                if (ridge.halfWidth <= 0.0f || !heightOk(ridge.height))
                    return fail("ridge needs a half width above 0 and a height within 100");
                if (hole->mounds.size() + hole->ridges.size() >= kMaxGroundShapes)
                    return fail("too many mounds and ridges");
                hole->ridges.push_back(ridge);
            }
            else if (key == "greenslope")
            {
                if (values.size() != 2 || std::fabs(values[0]) > kMaxSlopePercent ||
                    std::fabs(values[1]) > kMaxSlopePercent)
                    return fail("greenslope needs two rises of at most 10 percent");
                // A flag is needed because "greenslope 0 0" is valid and leaves the same values as
                // no line at all.
                if (seenSlope)
                    return fail("greenslope given twice");
                seenSlope = true;
                // Percent becomes rise per yard: 2 is stored as 0.02.
                hole->greenSlopeX = values[0] / 100.0f;
                hole->greenSlopeZ = values[1] / 100.0f;
            }
            else if (key == "tree" || key == "trees")
            {
                const bool row = key == "trees";
                if (values.size() != (row ? 7u : 4u))
                    return fail(row ? "trees needs two points, a spacing, a canopy radius and a height"
                                    : "tree needs x, z, a canopy radius and a height");
                const float radius = values[row ? 5 : 2];
                const float height = values[row ? 6 : 3];
                if (radius <= 0.0f || radius > 30.0f || height < 1.0f || height > 80.0f)
                    return fail("a tree needs a canopy radius up to 30 and a height from 1 to 80");
                Point2 from = {values[0], values[1]};
                Point2 to = row ? Point2{values[2], values[3]} : from;
                size_t count = 1;
                if (row)
                {
                    const float spacing = values[4];
                    const float length = std::hypot(to.x - from.x, to.z - from.z);
                    // Also keeps the division below away from zero and negative spacings.
                    if (spacing < 1.0f)
                        return fail("trees need a spacing of at least one yard");
                    // One tree at the start plus one for each full spacing: 100 yards at a spacing
                    // of 30 gives 3 + 1 = 4 trees. They are then spread evenly from end to end, so
                    // the real gap is 33.3 yards, never less than the spacing before the trees are
                    // shifted.
                    const float n = std::floor(length / spacing) + 1.0f;
                    if (n > static_cast<float>(kMaxTrees))
                        return fail("too many trees");
                    count = static_cast<size_t>(n);
                }
                if (hole->trees.size() + count > kMaxTrees)
                    return fail("too many trees");
                for (size_t i = 0; i < count; ++i)
                {
                    Tree tree;
                    // A row shorter than its spacing has a single tree, which stands at the first
                    // point; the test avoids dividing by zero.
                    const float t = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.0f;
                    tree.at = {from.x + (to.x - from.x) * t, from.z + (to.z - from.z) * t};
                    tree.radius = radius;
                    tree.height = height;
                    if (row)
                    {
                        // A row planted by hand is never a ruled line: each tree is moved and sized a
                        // little, the same way every time the file is read.
                        const uint32_t h = Scatter(static_cast<uint32_t>(hole->trees.size()) * 2654435761u ^
                                                   static_cast<uint32_t>(lineNumber) * 40503u);
                        // Each byte of the hash drives one property. This one becomes -0.5 to 0.5
                        // times the canopy radius, so a radius of 10 shifts a tree by up to 5
                        // yards on each axis. The hash depends on the line number and on the trees
                        // already in the hole, so inserting a line above a row rearranges it.
                        tree.at.x += (static_cast<float>(h & 0xFF) / 255.0f - 0.5f) * radius;
                        tree.at.z += (static_cast<float>((h >> 8) & 0xFF) / 255.0f - 0.5f) * radius;
                        // Scales the radius by 0.8 to 1.2 and, below, the height by 0.85 to 1.15.
                        // The limits checked earlier apply to the written values, so a finished
                        // tree can reach a radius of 36 and a height of 92.
                        tree.radius *= 0.8f + 0.4f * static_cast<float>((h >> 16) & 0xFF) / 255.0f;
                        tree.height *= 0.85f + 0.3f * static_cast<float>((h >> 24) & 0xFF) / 255.0f;
                    }
                    hole->trees.push_back(tree);
                }
            }
            else
            {
                Wall wall;
                if (values.size() != 5 || values[4] <= 0.0f || values[4] > 20.0f ||
                    (values[0] == values[2] && values[1] == values[3]))
                    return fail("wall needs two different points and a height up to 20");
                if (hole->walls.size() >= kMaxWalls)
                    return fail("too many walls");
                wall.from = {values[0], values[1]};
                wall.to = {values[2], values[3]};
                wall.height = values[4];
                hole->walls.push_back(wall);
            }
        }
        else
        {
            Area area;
            // Any word not matched above is tried as a lie, so this is also where misspelt
            // keywords inside a hole are caught.
            if (!LieFromKeyword(key, area.lie))
                return fail("unknown keyword '" + key + "'");
            if (tokens.size() < 2)
                return fail("area without a shape");
            if (hole->areas.size() >= kMaxAreas)
                return fail("too many areas");
            const std::string& kind = tokens[1];
            std::vector<float> values;
            for (size_t i = 2; i < tokens.size(); ++i)
            {
                float v;
                if (!ParseFloat(tokens[i], v))
                    return fail("bad number '" + tokens[i] + "'");
                values.push_back(v);
            }
            if (kind == "circle")
            {
                if (values.size() != 3 || values[2] <= 0.0f)
                    return fail("circle needs x, z and a radius");
                area.shape.kind = Shape::Circle;
                area.shape.points = {{values[0], values[1]}};
                area.shape.radius = values[2];
            }
            else if (kind == "rect")
            {
                // Corners that agree on even one axis are refused, since the box would have no
                // area.
                if (values.size() != 4 || values[0] == values[2] || values[1] == values[3])
                    return fail("rect needs two different corners");
                area.shape.kind = Shape::Rect;
                area.shape.points = {{values[0], values[1]}, {values[2], values[3]}};
            }
            else if (kind == "poly")
            {
                // The values come in pairs, so 6 is three corners. The last corner joins the first
                // by itself and the first need not be repeated.
                if (values.size() % 2 != 0 || values.size() < 6 || values.size() > 2 * kMaxPolygonCorners)
                    return fail("poly needs three to 64 corners");
                area.shape.kind = Shape::Polygon;
                for (size_t i = 0; i < values.size(); i += 2)
                    area.shape.points.push_back({values[i], values[i + 1]});
            }
            else
                return fail("unknown shape '" + kind + "'");
            hole->areas.push_back(area);
        }
    }
    // Steps past the last line, so the errors below, which concern the whole text, name the line
    // after its end.
    ++lineNumber;
    if (hole)
        return fail("hole " + std::to_string(hole->number) + " has no end");
    if (!haveName)
        return fail("no course name");
    if (!haveGuid)
        return fail("no guid");
    for (int i = 0; i < kRoundHoles; ++i)
        if (!seen[i])
            return fail("hole " + std::to_string(i + 1) + " missing");
    // The only write to out, so every failure above leaves the caller's course as it was.
    out = course;
    return true;
}

// Parse still applies its own, smaller kMaxFileSize to the text that was read. The error comes
// from whichever step failed.
bool CourseFile::Load(const std::string& nativePath, CourseFile& out, std::string& error)
{
    std::string text;
    // A course description is a few kilobytes of text.
    if (!Files::ReadSmallFile(nativePath, 4 * 1024 * 1024, text, error))
        return false;
    return Parse(text, out, error);
}

// Takes only the plain 36-character form without braces, with hex digits in either case. On
// failure out is unchanged.
bool ParseGuid(const std::string& text, GUID& out)
{
    // XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX
    if (text.size() != 36 || text[8] != '-' || text[13] != '-' || text[18] != '-' || text[23] != '-')
        return false;
    uint8_t bytes[16];
    int count = 0;
    for (size_t i = 0; i < text.size();)
    {
        if (text[i] == '-')
        {
            ++i;
            continue;
        }
        const int hi = HexValue(text[i]);
        const int lo = i + 1 < text.size() ? HexValue(text[i + 1]) : -1;
        // The count test precedes the write below, so the array of 16 cannot be overrun.
        if (hi < 0 || lo < 0 || count >= 16)
            return false;
        bytes[count++] = static_cast<uint8_t>(hi * 16 + lo);
        i += 2;
    }
    // The four fixed dashes leave 32 digits, exactly 16 bytes. A further dash elsewhere is skipped
    // above but costs a digit, so it ends in a broken pair or a short count.
    if (count != 16)
        return false;
    GUID guid;
    // The first three fields are numbers, put together with the leftmost digits highest:
    // "12345678" gives 0x12345678 on any byte order. The first byte is widened before the shift
    // because shifting an int by 24 could reach its sign bit.
    guid.Data1 = (static_cast<uint32_t>(bytes[0]) << 24) | (bytes[1] << 16) | (bytes[2] << 8) | bytes[3];
    guid.Data2 = static_cast<uint16_t>((bytes[4] << 8) | bytes[5]);
    guid.Data3 = static_cast<uint16_t>((bytes[6] << 8) | bytes[7]);
    for (int i = 0; i < 8; ++i)
        guid.Data4[i] = bytes[8 + i];
    out = guid;
    return true;
}

// Writes upper-case digits in the form ParseGuid reads, so a GUID survives the round trip, though
// lower-case text comes back in capitals. The 36 characters and the terminator fit in the buffer.
std::string FormatGuid(const GUID& g)
{
    char text[40];
    std::snprintf(text, sizeof(text), "%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X", g.Data1, g.Data2,
                  g.Data3, g.Data4[0], g.Data4[1], g.Data4[2], g.Data4[3], g.Data4[4], g.Data4[5], g.Data4[6],
                  g.Data4[7]);
    return text;
}
} // namespace CourseData
