#pragma once
// Our course files (Data/Courses/*.crs): a small text format that describes a course, the shape
// and the ground of each of its 18 holes and of its practice holes, so that the engine can tell on
// what a ball lies, how the ground rises and falls, and what stands in a ball's way.
//
// A file is a list of lines; "#" starts a comment line. Coordinates are in yards in the hole's
// own plane: x to the right of the line of play, z along it from the back tee.
//
//   course <name...>
//   guid XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX
//   picture|text|music|flag|movie|audio <file>      (optional)
//   hole <number> par <3..6> [handicap <1..18>]
//     tee <name> <x> <z>                             (one to four)
//     pin <x> <z>                                    (one to four, on the green)
//     <lie> circle <x> <z> <radius>
//     <lie> rect <x1> <z1> <x2> <z2>
//     <lie> poly <x> <z> <x> <z> <x> <z> ...         (three to 64 corners)
//     mound <x> <z> <radius> <height> [<top radius>] (a smooth rise, or a hollow when negative)
//     ridge <x1> <z1> <x2> <z2> <half width> <height> (a smooth bank along a line, or a valley)
//     greenslope <rise right %> <rise forward %>     (the green's own tilt, at most one)
//     tree <x> <z> <canopy radius> <height>
//     trees <x1> <z1> <x2> <z2> <spacing> <canopy radius> <height>   (a row of trees)
//     wall <x1> <z1> <x2> <z2> <height>
//   end
//
// with <lie> one of teebox, fairway, green (exactly one per hole), bunker, water, weeds and
// bounds (the area in bounds; without it the whole plane is in bounds). A point lies in rough
// when no area claims it, and on the fringe within two yards outside the green.
//
// Holes 1 to 18 make the round and must all be there; holes 19, 20 and 21 are the practice
// grounds (a driving range, a chipping green and a putting green), optional, par 2 to 6, and not
// counted in the course's par. A hole without height lines is flat (height 0 everywhere): the
// ground is the sum of its mounds and ridges, with the green's tilt added over the green and
// faded out around it. Mounds and ridges fall off smoothly (their slope is 0 at their edge), so
// the ground has no creases.

#include "Platform/Win/Guid.h"

#include <string>
#include <vector>

namespace CourseData
{
enum class Lie
{
    None,
    TeeBox,
    Fairway,
    Rough,
    Weeds,
    Fringe,
    Green,
    Bunker,
    Water,
    OutOfBounds,
};

const char* LieName(Lie lie);

struct Point2
{
    float x = 0.0f;
    float z = 0.0f;
};

struct Shape
{
    enum Kind
    {
        Circle,
        Rect,
        Polygon,
    };
    Kind kind = Circle;
    std::vector<Point2> points; // the centre, the two corners or the corners
    float radius = 0.0f;

    bool Contains(Point2 p) const;
    // How far the point lies outside the shape (0 inside).
    float DistanceOutside(Point2 p) const;
};

struct Area
{
    Lie lie = Lie::None; // Lie::OutOfBounds marks the in-bounds area ("bounds")
    Shape shape;
};

struct Tee
{
    std::string name;
    Point2 at;
};

// A smooth rise of the ground around a point: flat on top out to its top radius, then falling to
// nothing at its radius. A negative height makes a hollow.
struct Mound
{
    Point2 at;
    float radius = 0.0f;
    float top = 0.0f;
    float height = 0.0f;
};

// A smooth bank along a line (or a valley when the height is negative), falling to nothing at
// its half width from the line.
struct Ridge
{
    Point2 from;
    Point2 to;
    float halfWidth = 0.0f;
    float height = 0.0f;
};

// A tree standing on the ground: a trunk up to the middle of its canopy, and a canopy that is an
// ellipsoid of the given horizontal radius whose top is at the tree's height.
struct Tree
{
    Point2 at;
    float radius = 0.0f;
    float height = 0.0f;
};

// A thin wall (stone wall, bulkhead) standing on the ground from one point to another.
struct Wall
{
    Point2 from;
    Point2 to;
    float height = 0.0f;
};

struct HoleData
{
    static constexpr float kFringeWidth = 2.0f;

    int number = 0;
    int par = 0;
    int handicap = 0;
    std::vector<Tee> tees;
    std::vector<Point2> pins;
    std::vector<Area> areas;
    std::vector<Mound> mounds;
    std::vector<Ridge> ridges;
    // The green's tilt as a rise per yard to the right (x) and forward (z).
    float greenSlopeX = 0.0f;
    float greenSlopeZ = 0.0f;
    std::vector<Tree> trees;
    std::vector<Wall> walls;
    // Which way the hole's line of play (its z) points on the course: degrees clockwise from the
    // course's north. Below 0 when the file does not say; Heading then lays the holes round the
    // compass, each turned well away from the one before, as a course's routing does.
    float heading = -1.0f;
    float Heading() const;

    // Whether the file gave this hole (practice holes are optional).
    bool Present() const { return number != 0; }
    bool IsPractice() const { return number > 18; }
    Lie LieAt(Point2 p) const;
    const Shape* Green() const;
    // Yards from a tee to a pin in a straight line; 0 for an index outside.
    int Yards(int tee, int pin) const;
};

struct CourseFile
{
    // Holes 1 to 18 make the round; 19 to 21 are the practice grounds.
    static constexpr int kRoundHoles = 18;
    static constexpr int kHoles = 21;
    static constexpr int kDrivingRange = 19;
    static constexpr int kChippingGreen = 20;
    static constexpr int kPuttingGreen = 21;
    static constexpr size_t kMaxFileSize = 1024 * 1024;

    std::string name;
    GUID guid{};
    std::string picture;
    std::string text;
    std::string music;
    std::string flag;
    std::string movie;
    std::string audio;
    HoleData holes[kHoles];

    // The par of the round (holes 1 to 18).
    int Par() const;
    // Yards of the round from the given tee (0 the back tee) to each hole's first pin.
    int Yards(int tee = 0) const;
    // A hole the file gave, 1 to 21; null for any other number and a practice hole not given.
    const HoleData* Hole(int number) const;

    // Parses a whole file; a malformed or incomplete one fails with a message naming the line
    // and leaves out untouched.
    static bool Parse(const std::string& text, CourseFile& out, std::string& error);
    static bool Load(const std::string& nativePath, CourseFile& out, std::string& error);
};

bool ParseGuid(const std::string& text, GUID& out);
std::string FormatGuid(const GUID& guid);
} // namespace CourseData
