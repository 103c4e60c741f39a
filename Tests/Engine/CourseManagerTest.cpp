/*
 * Checks the course manager in two ways: on the courses of the source tree's data, and on a folder
 * of course files built inside the temporary user folder. The base fixture lists the courses of
 * the shared instance before each test and cleans it up afterwards, so a test may load a course
 * there and leave it loaded. Tests of a loaded course hand the manager a settings record, then
 * read holes, lies and pins from the course it returns.
 */
#include "EngineDataFixture.h"

#include "EngineTypes/GameSettings.h"

#include <cmath>

class CourseManagerTest : public EngineDataTest
{
};

TEST_F(CourseManagerTest, FindsOurCoursesSortedByName)
{
    CCourseManager& manager = CCourseManager::Instance();
    // Stops here if there are fewer than two courses, because rows 0 and 1 are dereferenced next.
    ASSERT_GE(manager.FindAllCourses(), 2);
    EXPECT_STREQ("Cedar Ridge", manager.GetCourseInfo(0)->GetName());
    EXPECT_STREQ("Lakeside Links", manager.GetCourseInfo(1)->GetName());
    // The count is the first row past the end and -1 the one before the start; both must give
    // null.
    EXPECT_EQ(nullptr, manager.GetCourseInfo(manager.GetCount()));
    EXPECT_EQ(nullptr, manager.GetCourseInfo(-1));
    // Looking up by GUID must lead to the very entry the row holds, hence the pointer comparison.
    // The default course sits in row 1, so being the default does not move it ahead of the name
    // order.
    EXPECT_EQ(manager.GetCourseInfo(1), manager.GetCourseInfo(CCourseManager::DefaultCourseGuid()));
    EXPECT_EQ(manager.GetCount(), manager.GetCourseInfoList().GetCount());
}

TEST_F(CourseManagerTest, ACourseThatDoesNotParseIsLeftOut)
{
    const std::string folder = m_userFolder.File("Courses");
    Files::CreateFolders(folder);
    const std::string broken = "course Broken\nguid 00000000-0000-4000-8000-00000000000F\nhole 1 par 4\n";
    Files::WriteFileAtomic(folder + "/Broken.crs", broken.data(), broken.size());
    std::string good;
    ASSERT_TRUE(Files::ReadWholeFile(std::string(PARVELLA_SOURCE_DATA) + "/Courses/CedarRidge.crs", good));
    // The upper-case extension matters: a search for ".crs" alone would miss this file and the
    // count below would be 0.
    Files::WriteFileAtomic(folder + "/Cedar.CRS", good.data(), good.size());
    // A manager of its own, so the shared instance keeps its folder and list.
    CCourseManager manager;
    manager.SetCourseFolder(folder);
    EXPECT_EQ(1, manager.FindAllCourses());
    // The error stays readable although a course was found, so a count above zero does not mean
    // that each file parsed.
    EXPECT_FALSE(manager.LastError().empty());
}

TEST_F(CourseManagerTest, DemonstrationHolesAnswerLiesAtChosenPoints)
{
    CGameSettings settings;
    settings.CourseGuid(&CCourseManager::DefaultCourseGuid());
    CCourse* course = CCourseManager::Instance().CreateCourse(CCourseManager::DefaultCourseGuid(), settings);
    ASSERT_NE(nullptr, course);
    EXPECT_EQ(72, course->GetPar());
    ASSERT_NE(nullptr, course->GetHole(16));
    // Holes 19 to 21 are the practice grounds; nothing lies beyond them.
    ASSERT_NE(nullptr, course->GetHole(21));
    EXPECT_EQ(21, course->GetHole(21)->GetHoleNumber());
    EXPECT_EQ(nullptr, course->GetHole(22));
    EXPECT_EQ(3, course->GetHole(16)->GetPar());
    EXPECT_EQ(4, course->GetHole(17)->GetPar());
    EXPECT_EQ(5, course->GetHole(18)->GetPar());

    CHole* sixteen = course->GetHole(16);
    const Position tee = sixteen->PositionAt(sixteen->GetTeePosition(TEE_BACK));
    EXPECT_TRUE(tee.OnTeeBox());
    EXPECT_TRUE(tee.IsValid());
    EXPECT_TRUE(tee.Playable());
    // Hole 16 plays over water: halfway to the green is wet.
    const APosition pin = sixteen->GetPinPosition();
    // Coordinates are in inches, 36 to the yard; z runs along the hole and x across it.
    const Position pond = sixteen->PositionAt(APosition(0.0f, 0.0f, pin.z * 0.55f));
    EXPECT_TRUE(pond.InWater());
    EXPECT_TRUE(pond.InHazard());
    EXPECT_FALSE(pond.Playable());
    EXPECT_TRUE(pond.BallDisappears());
    const Position cup = sixteen->PositionAt(pin);
    EXPECT_TRUE(cup.OnGreen());
    EXPECT_TRUE(cup.InTheHole());
    // Ten inches beside the pin is still green but no longer holed.
    const Position nearCup = sixteen->PositionAt(APosition(pin.x + 10.0f, 0.0f, pin.z));
    EXPECT_TRUE(nearCup.OnGreen());
    EXPECT_FALSE(nearCup.InTheHole());
    // 200 * 36 = 7200 inches to the side, level with the pin.
    const Position wide = sixteen->PositionAt(APosition(200.0f * 36.0f, 0.0f, pin.z));
    EXPECT_TRUE(wide.OutOfBounds());
    EXPECT_FALSE(wide.Playable());

    CHole* seventeen = course->GetHole(17);
    const Position landing = seventeen->PositionAt(APosition(0.0f, 0.0f, 150.0f * 36.0f));
    EXPECT_TRUE(landing.InFairway());
    // As far along as the landing point, 5400 inches, but 30 * 36 = 1080 inches to the side, so
    // only the sideways offset turns fairway into rough.
    const Position rough = seventeen->PositionAt(APosition(30.0f * 36.0f, 0.0f, 150.0f * 36.0f));
    EXPECT_TRUE(rough.InRough());
    EXPECT_GT(seventeen->GetYards(TEE_BACK), seventeen->GetYards(TEE_FRONT));
}

TEST_F(CourseManagerTest, PinsFollowTheSettingsPlacements)
{
    CGameSettings settings;
    settings.PinPlacement(16, 2);
    CCourse* course = CCourseManager::Instance().CreateCourse(CCourseManager::DefaultCourseGuid(), settings);
    ASSERT_NE(nullptr, course);
    EXPECT_EQ(2, course->GetHole(16)->PinNumber());
    // The draw has to reach the course that is already loaded, as it is not created again. It may
    // draw placement 2 once more, so the pin is compared with the settings and not with the old
    // number.
    settings.RandomizePinPlacements();
    EXPECT_EQ(settings.PinPlacement(16), course->GetHole(16)->PinNumber());
    EXPECT_TRUE(course->GetHole(16)->PositionAt(course->GetHole(16)->GetPinPosition()).OnGreen());
}

TEST_F(CourseManagerTest, TheCourseKeptForTheNextLevelTakesThePinsTheSettingsHoldNow)
{
    CGameSettings settings;
    settings.CourseGuid(&CCourseManager::DefaultCourseGuid());
    CCourse* course = CCourseManager::Instance().UseCourse(settings);
    ASSERT_NE(nullptr, course);
    for (int hole = 1; hole <= 18; ++hole)
        ASSERT_EQ(settings.PinPlacement(hole), course->GetHole(hole)->PinNumber()) << hole;
    // The placements change without a draw on this course, as a record copied over the settings
    // changes them (the host's settings for a network game's next round).
    CGameSettings drawn;
    drawn.CopyBase(*settings.GetBase());
    // The shift is 1, 2 or 3 and never a multiple of 4, so a placement from 0 to 3 always changes.
    // Hole 1 at placement 2 gets (2 + 1 + 1) % 4 = 0.
    for (int hole = 1; hole <= 18; ++hole)
        drawn.PinPlacement(hole, (settings.PinPlacement(hole) + 1 + hole % 3) % 4);
    settings.CopyBase(*drawn.GetBase());
    const APosition before = course->GetHole(1)->GetPinPosition();
    // The same pointer shows that the course was kept and not loaded anew, which is the case where
    // old pins could linger.
    ASSERT_EQ(course, CCourseManager::Instance().UseCourse(settings));
    for (int hole = 1; hole <= 18; ++hole)
        EXPECT_EQ(drawn.PinPlacement(hole), course->GetHole(hole)->PinNumber()) << hole;
    // A new pin number alone would not prove that the pin moved, so its coordinates are compared
    // too.
    const APosition after = course->GetHole(1)->GetPinPosition();
    EXPECT_FALSE(before.x == after.x && before.z == after.z);
}

TEST_F(CourseManagerTest, UnknownCourseKeepsTheLoadedOne)
{
    CGameSettings settings;
    CCourse* loaded = CCourseManager::Instance().CreateCourse(CCourseManager::DefaultCourseGuid(), settings);
    ASSERT_NE(nullptr, loaded);
    const GUID unknown = {1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};
    // A failed request returns null and must leave the course loaded before it in place.
    EXPECT_EQ(nullptr, CCourseManager::Instance().CreateCourse(unknown, settings));
    EXPECT_EQ(loaded, CCourseManager::Instance().GetCourse());
    settings.CourseGuid(&unknown);
    // The settings accept a GUID that no course has; the miss shows only as a null here, so
    // callers have to check for it.
    EXPECT_EQ(nullptr, settings.GetCourseInfo());
}
