#pragma once
// Our course files (Data/Courses/*.crs): a small text format that describes a course and the
// shape of each of its 18 holes, so that the engine can tell on what a ball lies.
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
//   end
//
// with <lie> one of teebox, fairway, green (exactly one per hole), bunker, water, weeds and
// bounds (the area in bounds; without it the whole plane is in bounds). A point lies in rough
// when no area claims it, and on the fringe within two yards outside the green.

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

struct HoleData
{
    static constexpr float kFringeWidth = 2.0f;

    int number = 0;
    int par = 0;
    int handicap = 0;
    std::vector<Tee> tees;
    std::vector<Point2> pins;
    std::vector<Area> areas;

    Lie LieAt(Point2 p) const;
    const Shape* Green() const;
    // Yards from a tee to a pin in a straight line; 0 for an index outside.
    int Yards(int tee, int pin) const;
};

struct CourseFile
{
    static constexpr int kHoles = 18;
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

    int Par() const;
    const HoleData* Hole(int number) const;

    // Parses a whole file; a malformed or incomplete one fails with a message naming the line
    // and leaves out untouched.
    static bool Parse(const std::string& text, CourseFile& out, std::string& error);
    static bool Load(const std::string& nativePath, CourseFile& out, std::string& error);
};

bool ParseGuid(const std::string& text, GUID& out);
std::string FormatGuid(const GUID& guid);
} // namespace CourseData
