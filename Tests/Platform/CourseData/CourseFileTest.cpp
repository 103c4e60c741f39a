/*
 * Tests the reading of course files, the answers a hole gives once read, and the records kept
 * beside a course. Parser tests mostly start from one well-formed text built by Course(), which is
 * either turned into a course by ParseOrFail or spoiled in one place and expected to be refused.
 * Two tests load the real course files from kDataFolder instead. The record tests need no course
 * text: they set fields directly and check flags, byte offsets and pointer arithmetic, so a change
 * to a record's layout can show up here.
 */
#include "Platform/CourseData/CourseFile.h"
#include "Platform/CourseData/CourseInfo.h"
#include "Platform/CourseData/CourseRecords.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

using CourseData::CourseFile;
using CourseData::Lie;

namespace
{
const std::string kDataFolder = PARVELLA_SOURCE_DATA;

// A small hole with every kind of area, used for lies at chosen points.
const char* kHole = "hole %d par 4\n"
                    "  tee back 0 0\n"
                    "  tee front 0 30\n"
                    "  pin 0 400\n"
                    "  teebox rect -5 -5 5 35\n"
                    "  fairway rect -20 60 20 380\n"
                    "  green circle 0 400 15\n"
                    "  bunker circle 25 400 5\n"
                    "  bunker circle 0 200 6\n"
                    "  water rect 30 100 60 300\n"
                    "  weeds rect -60 100 -45 300\n"
                    "  bounds rect -80 -20 80 450\n"
                    "end\n";

// The extra text goes between the guid line and the first hole, where a line about the whole
// course belongs. Lines for a single hole have to be edited into the result instead.
std::string Course(int holes = 18, const std::string& extra = "")
{
    std::string text = "course Test Links\nguid 00000000-0000-4000-8000-000000000001\n" + extra;
    char buffer[1024];
    for (int i = 1; i <= holes; ++i)
    {
        // The hole's number is the only value filled in. A hole text grown past 1023 characters
        // would be cut short here without warning and lose its "end" line.
        std::snprintf(buffer, sizeof(buffer), kHole, i);
        text += buffer;
    }
    return text;
}

// Uses EXPECT because gtest's ASSERT macros cannot be used in a function that returns a value. A
// refused text marks the test as failed, but the caller still carries on with the course as Parse
// left it.
CourseFile ParseOrFail(const std::string& text)
{
    CourseFile course;
    std::string error;
    EXPECT_TRUE(CourseFile::Parse(text, course, error)) << error;
    return course;
}
} // namespace

TEST(CourseFile, OurCoursesParseWithEighteenHoles)
{
    for (const char* name : {"LakesideLinks.crs", "CedarRidge.crs"})
    {
        SCOPED_TRACE(name);
        CourseFile course;
        std::string error;
        // ASSERT rather than EXPECT: the checks below look into the holes, which mean nothing if
        // the file did not load.
        ASSERT_TRUE(CourseFile::Load(kDataFolder + "/Courses/" + name, course, error)) << error;
        EXPECT_EQ(72, course.Par());
        for (int hole = 1; hole <= 18; ++hole)
        {
            const CourseData::HoleData* data = course.Hole(hole);
            ASSERT_NE(nullptr, data);
            EXPECT_EQ(hole, data->number);
            EXPECT_EQ(4u, data->pins.size());
            // The first tee's marker has to stand inside a teebox area of its own hole, since the
            // lie comes from the areas and not from the tee lines.
            EXPECT_EQ(Lie::TeeBox, data->LieAt(data->tees[0].at)) << hole;
            EXPECT_GT(data->Yards(0, 0), 100) << hole;
        }
    }
}

// Each hole of our courses says which way it points on the course (its heading line, written by
// the course maker from the course's layout) rather than being laid round the compass; the holes
// of a nine point every way, as a nine that goes out and comes back does.
TEST(CourseFile, OurCoursesGiveEveryHoleItsHeading)
{
    for (const char* name : {"LakesideLinks.crs", "CedarRidge.crs"})
    {
        SCOPED_TRACE(name);
        CourseFile course;
        std::string error;
        ASSERT_TRUE(CourseFile::Load(kDataFolder + "/Courses/" + name, course, error)) << error;
        for (const int first : {1, 10})
        {
            // Starts afresh for each nine, so the front nine cannot make up for a direction the
            // back nine lacks.
            bool quarters[4] = {false, false, false, false};
            for (int hole = first; hole < first + 9; ++hole)
            {
                const CourseData::HoleData* data = course.Hole(hole);
                ASSERT_NE(nullptr, data);
                // The stored heading is negative when the file gave none. Heading() would hide
                // that, as it also answers for a hole without a heading line.
                EXPECT_GE(data->heading, 0.0f) << "hole " << hole << " has no heading line";
                EXPECT_EQ(data->heading, data->Heading()) << hole;
                // Sorts the heading into quarter turns: 247.5 / 90 = 2.75, so quarter 2. The
                // remainder keeps a heading of exactly 360 inside the array.
                quarters[static_cast<int>(data->Heading() / 90.0f) % 4] = true;
            }
            EXPECT_TRUE(quarters[0] && quarters[1] && quarters[2] && quarters[3]) << "holes " << first << " on";
        }
    }
}

TEST(CourseFile, LiesAtChosenPoints)
{
    const CourseFile course = ParseOrFail(Course());
    // The vector counts from 0, so this is hole 1; Hole() takes the number written in the file.
    const CourseData::HoleData& hole = course.holes[0];
    // Several points lie in more than one area and fix which wins: (0, 200) is on both fairway and
    // bunker and must be bunker. The green ends at z = 415, so 416, one yard out, is fringe, and
    // 418, three yards out, is already rough. (-30, 200) lies between the weeds and the fairway,
    // in no area but the bounds, and falls back to rough.
    struct Case
    {
        float x, z;
        Lie lie;
    } cases[] = {
        {0, 0, Lie::TeeBox},        {0, 100, Lie::Fairway},      {0, 200, Lie::Bunker},
        {0, 400, Lie::Green},       {0, 416, Lie::Fringe},       {0, 418, Lie::Rough},
        {25, 400, Lie::Bunker},     {40, 200, Lie::Water},       {-50, 200, Lie::Weeds},
        {-30, 200, Lie::Rough},     {90, 200, Lie::OutOfBounds}, {0, 460, Lie::OutOfBounds},
        {0, -30, Lie::OutOfBounds},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.lie, hole.LieAt({c.x, c.z}))
            << c.x << "," << c.z << " is " << CourseData::LieName(hole.LieAt({c.x, c.z}));
}

TEST(CourseFile, PolygonAreasUseTheirCorners)
{
    CourseData::Shape triangle;
    triangle.kind = CourseData::Shape::Polygon;
    triangle.points = {{0, 0}, {10, 0}, {0, 10}};
    EXPECT_TRUE(triangle.Contains({2, 2}));
    // This point is inside the triangle's bounding box but beyond its slanted edge, where x + z =
    // 10, so a test on the box alone would get it wrong.
    EXPECT_FALSE(triangle.Contains({8, 8}));
    EXPECT_NEAR(0.0f, triangle.DistanceOutside({2, 2}), 1e-5f);
    // The nearest edge is the one along x = 0, two yards away; a point inside, as above, is at
    // distance 0.
    EXPECT_NEAR(2.0f, triangle.DistanceOutside({-2, 5}), 1e-5f);
}

// A hole may say which way it points on the course; the holes that do not are laid round the
// compass, no two of a round the same way.
TEST(CourseFile, HolesPointTheWayTheySayOrRoundTheCompass)
{
    std::string text = Course();
    // Only the first match is changed, so hole 1 alone gets a heading and the loop below starts at
    // the second hole.
    text.insert(text.find("  pin 0 400"), "  heading 247.5\n");
    const CourseFile course = ParseOrFail(text);
    EXPECT_FLOAT_EQ(course.holes[0].Heading(), 247.5f);
    std::vector<float> headings;
    for (int i = 1; i < CourseFile::kRoundHoles; ++i)
    {
        const float heading = course.holes[i].Heading();
        EXPECT_GE(heading, 0.0f);
        EXPECT_LT(heading, 360.0f);
        // The remainder measures the shorter way round: 359.8 and 0.3 differ by 359.5 as plain
        // numbers, but by only 0.5 on the compass.
        for (float other : headings)
            EXPECT_GT(std::fabs(std::remainder(heading - other, 360.0f)), 1.0f) << "hole " << i + 1;
        headings.push_back(heading);
    }
}

TEST(CourseFile, MalformedFilesAreRefusedWithALine)
{
    // Most texts are the good course with one place changed. The count given to replace() must
    // equal the length of the text taken out ("pin 0 400" is 9 characters), or the leftovers would
    // spoil the line in another way; a count of 0 inserts a line before the match. The matches are
    // in hole 1, as find() stops at the first.
    struct Case
    {
        const char* what;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"seventeen holes", Course(17)},
        {"no guid", "course X\n" + Course().substr(Course().find("hole"))},
        {"bad guid", Course(18, "").replace(Course().find("guid"), 9, "guid 12-34")},
        {"unknown keyword", Course(18, "colour green\n")},
        {"hole twice", Course(18) + "hole 3 par 4\nend\n"},
        {"par out of range", "course X\nguid 00000000-0000-4000-8000-000000000001\nhole 1 par 9\n"},
        {"hole without end", Course(18).substr(0, Course(18).rfind("end"))},
        {"bad number", Course(18, "").replace(Course().find("pin 0 400"), 9, "pin 0 4x0")},
        {"pin off the green", Course(18, "").replace(Course().find("pin 0 400"), 9, "pin 0 300")},
        {"circle without radius",
         Course(18, "").replace(Course().find("green circle 0 400 15"), 21, "green circle 0 400")},
        {"two points for a polygon",
         Course(18, "").replace(Course().find("bunker circle 25 400 5"), 22, "bunker poly 0 0 1 1")},
        {"infinite number", Course(18, "").replace(Course().find("pin 0 400"), 9, "pin 0 inf")},
        {"huge coordinate", Course(18, "").replace(Course().find("pin 0 400"), 9, "pin 0 9e9")},
        {"control character", Course(18, "picture a\x01.bmp\n")},
        {"heading of a full turn",
         Course(18, "").replace(Course().find("  pin 0 400"), 0, "  heading 360\n")},
        {"negative heading", Course(18, "").replace(Course().find("  pin 0 400"), 0, "  heading -90\n")},
        {"heading without degrees", Course(18, "").replace(Course().find("  pin 0 400"), 0, "  heading\n")},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CourseFile course;
        // A marker value: if a refused text had been partly copied into the course, this name
        // would be gone.
        course.name = "untouched";
        std::string error;
        EXPECT_FALSE(CourseFile::Parse(c.text, course, error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ("untouched", course.name);
    }
}

TEST(CourseFile, OnlyRegularFilesAreReadAsCourses)
{
    // A device that never ends, a directory and a missing file. Reading /dev/zero to its end would
    // never finish, so it has to be turned away before its contents are read.
    for (const char* path : {"/dev/zero", "/proc/self", "/nonexistent/Course.crs"})
    {
        CourseFile course;
        course.name = "untouched";
        std::string error;
        EXPECT_FALSE(CourseFile::Load(path, course, error)) << path;
        EXPECT_NE(std::string::npos, error.find(path)) << error;
        EXPECT_EQ("untouched", course.name);
    }
}

TEST(CourseFile, GuidTextRoundTrips)
{
    GUID guid;
    ASSERT_TRUE(CourseData::ParseGuid("6F1C2A30-9B4E-4C1D-8A77-1E2F3A4B5C01", guid));
    EXPECT_EQ(0x6F1C2A30u, guid.Data1);
    EXPECT_EQ(0x01, guid.Data4[7]);
    EXPECT_EQ("6F1C2A30-9B4E-4C1D-8A77-1E2F3A4B5C01", CourseData::FormatGuid(guid));
    // Right length and dashes, but G is no hexadecimal digit; the next text has good digits but no
    // dashes.
    EXPECT_FALSE(CourseData::ParseGuid("6F1C2A30-9B4E-4C1D-8A77-1E2F3A4B5C0G", guid));
    EXPECT_FALSE(CourseData::ParseGuid("6F1C2A309B4E4C1D8A771E2F3A4B5C01", guid));
}

TEST(CourseInfo, NamesAndStatisticsFile)
{
    const CourseFile course = ParseOrFail(Course());
    CourseInfoC info;
    info.Init(course, "/x/Test.crs");
    EXPECT_STREQ("Test Links", info.GetName());
    EXPECT_STREQ("/x/Test.crs", info.GetFileName());
    CString file;
    // The name is built from the guid and the given extension, not from the course's name or the
    // path passed to Init.
    info.GetGUIDFile(file, "sta");
    EXPECT_STREQ("Courses\\00000000-0000-4000-8000-000000000001.sta", file);
}

TEST(CourseRecords, DescriptorLeavesTheDiskOnlyWhenTheSumIsNotBelowN)
{
    // The rule is: add n to the disk location in 32 bits, wrapping, and leave the disk unless the
    // sum is below n. For 100 and 5, 105 is not below 5, so it leaves; for -5 and 10, 5 is below
    // 10, so it stays. Without wrapping this equals asking whether the location is negative, but
    // the two rows at the ends of the range answer the other way, so that shortcut would fail
    // here.
    struct Case
    {
        int32_t hdLocation;
        int32_t n;
        bool onHardDisk;
    } cases[] = {
        {0, 0, false},          {-1, 0, true},
        {100, 5, false},        {INT32_MAX, 1, true}, // the sum wraps below n: stays on the disk
        {INT32_MIN, -1, false},                       // wraps to INT32_MAX, not below -1
        {-5, 10, true},
    };
    for (const Case& c : cases)
    {
        tagDescriptor descriptor;
        descriptor.SetHDLocation(c.hdLocation);
        // The two low bits are the memory and disk flags; the six above them must come through
        // SetToCD unchanged.
        descriptor.m_location = 0xFC | 0x3; // in memory and on disk, with other bits set
        descriptor.SetToCD(c.n);
        EXPECT_FALSE(descriptor.IsInRam()) << c.hdLocation;
        EXPECT_EQ(c.onHardDisk, descriptor.IsOnHD()) << c.hdLocation << " + " << c.n;
        EXPECT_EQ(0xFC, descriptor.m_location & 0xFC) << "the other bits stay";
    }
    tagDescriptor onCd;
    onCd.SetToCD(0);
    EXPECT_TRUE(onCd.IsOnCD());
}

TEST(CourseRecords, DescriptorLocationsAndBits)
{
    tagDescriptor descriptor;
    EXPECT_TRUE(descriptor.IsNull());
    descriptor.SetLocations(42);
    EXPECT_EQ(42, descriptor.GetCDLocation());
    EXPECT_FALSE(descriptor.IsNull());
    descriptor.SetLocToRam();
    descriptor.SetLocToHD();
    // Memory and disk can hold at once, and a descriptor with either copy does not count as being
    // on the CD.
    EXPECT_TRUE(descriptor.IsInRam() && descriptor.IsOnHD() && !descriptor.IsOnCD());
    descriptor.RemoveFromRam();
    descriptor.SetLocToCD();
    // The CD has no flag of its own: SetLocToCD leaves every bit clear.
    EXPECT_EQ(0, descriptor.m_location);
}

TEST(CourseRecords, DescriptorNumbersCountFromTheFirst)
{
    // Lays the descriptors straight after the course record, because GetDescNum works from
    // addresses relative to the record itself.
    struct Block
    {
        tagCourse course;
        tagDescriptor descriptors[3];
    } block;
    // An offset in bytes from the start of the course record to its first descriptor.
    block.course.m_firstDesc = sizeof(tagCourse);
    EXPECT_EQ(0, block.course.GetDescNum(&block.descriptors[0]));
    EXPECT_EQ(1, block.course.GetDescNum(&block.descriptors[1]));
    // An address 10 bytes into the second descriptor still belongs to number 1: the division by
    // the descriptor's size rounds down.
    const tagDescriptor* halfway =
        reinterpret_cast<const tagDescriptor*>(reinterpret_cast<const uint8_t*>(&block.descriptors[1]) + 10);
    EXPECT_EQ(1, block.course.GetDescNum(halfway));
}

TEST(CourseRecords, ObjectExtentsAndName)
{
    tagPolyObject object;
    EXPECT_EQ(0.0f, object.Width());
    object.UpdateExtents(-1, 0, 0);
    object.UpdateExtents(5, 0, 0);
    EXPECT_EQ(-1.0f, object.m_minX);
    EXPECT_EQ(5.0f, object.m_maxX);
    // 2 lies between -1 and 5, so neither limit may move; the width stays 5 - (-1) = 6.
    object.UpdateExtents(2, 0, 0);
    EXPECT_EQ(-1.0f, object.m_minX);
    EXPECT_EQ(5.0f, object.m_maxX);
    EXPECT_EQ(6.0f, object.Width());
    // Unlike UpdateExtents, this drops the old limits and shrinks the box to one point, hence no
    // depth.
    object.SetExtents(1, 2, 3);
    EXPECT_EQ(0.0f, object.Depth());
    // Thirty characters go in and the first 24 are kept.
    object.SetName("abcdefghijklmnopqrstuvwxyz1234");
    EXPECT_STREQ("abcdefghijklmnopqrstuvwx", object.Name());
    EXPECT_EQ(0, reinterpret_cast<const uint8_t*>(&object)[60]);
}

TEST(CourseRecords, PatchesAndLibrarySlots)
{
    tagPatch patch;
    // The larger count sits at index 2, so returning the first entry would give 12; 300 also does
    // not fit in one byte.
    patch.m_numPoints[2] = 300;
    patch.m_numPoints[0] = 12;
    EXPECT_EQ(300, patch.GetNumPoints());
    patch.MakeInView(true);
    // Ties the in-view flag to the top bit of byte 149, so moving the patch's fields breaks this
    // check.
    EXPECT_EQ(0x80, reinterpret_cast<const uint8_t*>(&patch)[149]);
    patch.MakeInView(false);
    EXPECT_FALSE(patch.IsInView());

    CourseManager manager;
    CourseInfoC library;
    // Slot 31 must be usable, while 32 and -1 must give null. The manager hands back the very
    // pointer it was given.
    manager.SetLibrary(31, &library);
    EXPECT_EQ(&library, manager.GetLibrary(31));
    EXPECT_EQ(nullptr, manager.GetLibrary(32));
    EXPECT_EQ(nullptr, manager.GetLibrary(-1));
    EXPECT_NE(manager.GetSmallObject(), manager.GetLargeObject());
}
