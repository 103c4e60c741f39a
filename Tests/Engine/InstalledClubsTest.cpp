// The install's club table is read once: a damaged or missing table refuses every shot with the
// same error, and is not read again on every frame the round asks for a shot.

#include "Engine/Golf/GolfPhysics.h"
#include "Engine/Round/PhysicsShots.h"
#include "Platform/Win/Files.h"
#include "Support/TempUserFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/stat.h>

namespace
{
class InstalledClubsTest : public ::testing::Test
{
protected:
    InstalledClubsTest() : m_previousInstall(Files::InstallFolder())
    {
        ::mkdir(m_folder.File("Clubs").c_str(), 0700);
    }
    ~InstalledClubsTest() override { Files::SetInstallFolder(m_previousInstall); }

    std::string TablePath() const { return m_folder.File("Clubs/Clubs.txt"); }
    void WriteTable(const std::string& text) const { std::ofstream(TablePath()) << text; }
    static std::string GoodTable()
    {
        std::ifstream in(std::string(PARVELLA_SOURCE_DATA) + "/Clubs/Clubs.txt");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    TempUserFolder m_folder;
    std::string m_previousInstall;
};

TEST_F(InstalledClubsTest, ADamagedTableRefusesEveryShotWithItsErrorAndIsNotReadAgain)
{
    WriteTable("club Driver loft 10.5 speed fast\n");
    Files::SetInstallFolder(m_folder.Path());
    Round::PhysicsShots shots;
    Round::ShotRequest request;
    Round::ShotOutcome outcome;
    ASSERT_FALSE(shots.Play(request, outcome));
    const std::string first = shots.LastError();
    EXPECT_NE(first.find("Clubs.txt"), std::string::npos) << first;
    EXPECT_NE(first.find("speed"), std::string::npos) << first;

    // The file goes away: a table read again on the next shot would now answer "no such file".
    ASSERT_EQ(std::remove(TablePath().c_str()), 0);
    for (int frame = 0; frame < 300; ++frame)
        ASSERT_FALSE(shots.Play(request, outcome));
    EXPECT_EQ(shots.LastError(), first);
}

TEST_F(InstalledClubsTest, AGoodTableIsKeptAndAnotherInstallReadsItsOwn)
{
    WriteTable(GoodTable());
    Files::SetInstallFolder(m_folder.Path());
    std::string error;
    const Golf::ClubTable* clubs = Golf::InstalledClubs(&error);
    ASSERT_NE(clubs, nullptr) << error;
    const std::string driver = clubs->Club(Golf::CLUB_DRIVER).name;

    WriteTable("garbage\n");
    EXPECT_EQ(Golf::InstalledClubs(&error), clubs);
    EXPECT_EQ(clubs->Club(Golf::CLUB_DRIVER).name, driver);

    TempUserFolder other;
    Files::SetInstallFolder(other.Path());
    error.clear();
    EXPECT_EQ(Golf::InstalledClubs(&error), nullptr);
    EXPECT_NE(error.find(other.Path() + "/Clubs/Clubs.txt"), std::string::npos) << error;
}
} // namespace
