#pragma once
// A kernel of its own over a temporary user folder, with seasons made the way the tournament
// editor makes them, and the season files read and written raw.

#include "../EngineDataFixture.h"
#include "EngineTypes/GameSettings.h"
#include "EngineTypes/Player.h"
#include "Engine/Commands.h"
#include "Engine/GolfKernel.h"
#include "Engine/Round/Season.h"
#include "Engine/SeasonCommand.h"
#include "Platform/CourseData/CourseInfo.h"
#include "Platform/Win/Files.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class SeasonTest : public EngineDataTest
{
protected:
    void SetUp() override
    {
        EngineDataTest::SetUp();
        m_kernel = std::make_unique<CGolfKernel>();
    }
    void TearDown() override
    {
        if (m_kernel)
            m_kernel->GameManager()->RemoveAllGames();
        Settings().FlushSelectedPlayers();
        m_kernel.reset();
        EngineDataTest::TearDown();
    }
    static CGameSettings& Settings() { return *CSystemCommand().GetGameSettings(); }

    // An installed course by its place in the course list.
    static CourseInfoC* Course(int row) { return CCourseManager::Instance().GetCourseInfo(row); }

    struct TournamentPlan
    {
        const char* name;
        int rounds;
        int purse;
        int courseRow;
        // The cut made before the third round (percentage, golfers, strokes).
        int cut[3];
        int numHoles; // 1 front nine, 3 eighteen holes
    };
    // Adds a tournament to the selected season with its rounds; answers its index.
    static int AddTournament(SeasonCommand& s, const TournamentPlan& plan)
    {
        const int t = s.TournamentAdd();
        EXPECT_GE(t, 0);
        s.TournamentName(plan.name);
        s.TournamentEventType(plan.rounds == 4 ? 1 : 7);
        s.TournamentPrizesPurse(plan.purse);
        s.TournamentDateMonth(4);
        s.TournamentDateDay(1 + t);
        s.TournamentDateYear(26);
        CourseInfoC* course = Course(plan.courseRow);
        for (int n = 1; n <= plan.rounds; ++n)
        {
            const int r = s.RoundAdd();
            EXPECT_GE(r, 0);
            EXPECT_NE(s.TournamentAddRoundReference(r), 0);
            if (course)
            {
                s.RoundCourseName(course->GetName().GetString());
                s.RoundCourseGUID(course->GetGuid());
            }
            s.RoundRulesTypeOfPlay(1);
            s.RoundRulesNumHoles(plan.numHoles ? plan.numHoles : 3);
            s.RoundRulesOfPlay(0x20CE);
            s.RoundConditionsRoughLength(2);
            s.RoundConditionsGreenSpeedFactor(0.08f);
            s.RoundConditionsGreenSpeed(3);
            s.RoundConditionsWindFactor(1);
            s.RoundConditionsSkyType(2);
            if (n == 3)
            {
                s.RoundCutPercentage(plan.cut[0]);
                s.RoundCutNumPlayers(plan.cut[1]);
                s.RoundCutNumStrokes(plan.cut[2]);
            }
        }
        s.SelectTournament(t);
        return t;
    }
    // A new season of the given name with the tournaments; answers the season's index.
    static int MakeSeason(SeasonCommand& s, const char* name, const std::vector<TournamentPlan>& tournaments)
    {
        const int index = s.Create();
        EXPECT_GE(index, 0);
        EXPECT_NE(s.Name(name), 0);
        for (const TournamentPlan& t : tournaments)
            AddTournament(s, t);
        return index;
    }

    static std::string SeasonPath(const char* name)
    {
        return Files::MapPath((std::string(SeasonCommand().InstallDir()) + "/" + name + ".gsf").c_str());
    }
    static std::string ReadSeasonFile(const char* name)
    {
        std::string bytes;
        Files::ReadWholeFile(SeasonPath(name), bytes);
        return bytes;
    }
    static void WriteSeasonFile(const char* name, const std::string& bytes)
    {
        SeasonCommand().InstallDir();
        ASSERT_TRUE(Files::WriteFileAtomic(SeasonPath(name), bytes.data(), bytes.size()));
    }
    // The file's checksum made good again after a change, so that the change itself is judged.
    static std::string Resealed(std::string bytes)
    {
        if (bytes.size() < 4)
            return bytes;
        const uint32_t sum = Round::SeasonFile::Checksum(bytes, bytes.size() - 4);
        for (int i = 0; i < 4; ++i)
            bytes[bytes.size() - 4 + i] = static_cast<char>((sum >> (8 * i)) & 0xFF);
        return bytes;
    }

    std::unique_ptr<CGolfKernel> m_kernel;
};
