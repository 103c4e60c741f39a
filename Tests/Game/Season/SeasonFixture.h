#pragma once
// The season screens under a real top shell, with the game's texts and courses, a season folder in
// the test's own user folder, and helpers that make seasons through the engine's season service.

#include "Engine/CourseManager.h"
#include "Engine/SeasonCommand.h"
#include "Game/FrameworkScreens/ScreenFixture.h"
#include "Game/Screens/Season/SeasonEditState.h"
#include "Platform/CourseData/CourseInfo.h"
#include "Platform/Language/Language.h"
#include "Platform/Utils/Random.h"

#include <filesystem>
#include <string>
#include <vector>

class SeasonScreenTest : public ScreenTest
{
protected:
    SeasonScreenTest()
    {
        Language::LoadTexts(std::string(PARVELLA_SOURCE_DATA) + "/Text/Strings.txt");
        CCourseManager::Instance().SetCourseFolder(std::string());
        CCourseManager::Instance().FindAllCourses();
        SeasonEditState::ResetForTests();
        SeedRandom(11);
        // The season folder starts empty: the seasons that come with the game are put there when
        // it is made, and a test lists only its own.
        const std::string folder = SeasonCommand().InstallDir();
        EXPECT_EQ(folder.rfind(m_userFolder.Path(), 0), 0u)
            << "the season folder is the test's own: " << folder;
        std::error_code error;
        if (folder.rfind(m_userFolder.Path(), 0) == 0)
            for (const auto& entry : std::filesystem::directory_iterator(folder, error))
                std::filesystem::remove(entry.path(), error);
    }
    ~SeasonScreenTest() override { SeasonEditState::ResetForTests(); }

    static std::string CourseName(int index)
    {
        CourseInfoC* info = CCourseManager::Instance().GetCourseInfo(index);
        return info ? info->GetName().GetString() : std::string();
    }
    static GUID CourseGuid(int index)
    {
        CourseInfoC* info = CCourseManager::Instance().GetCourseInfo(index);
        return info ? info->GetGuid() : GUID{};
    }
    std::string SeasonFile(const std::string& name)
    {
        return SeasonCommand().InstallDir() + std::string("/") + name + ".gsf";
    }
    bool FileThere(const std::string& name)
    {
        std::error_code error;
        return std::filesystem::exists(SeasonFile(name), error);
    }

    // A season in memory with tournaments of these names, each of one round on the first course;
    // saved to its file when asked. Answers its index.
    int MakeSeason(const char* name, const std::vector<std::string>& tournaments, bool save = true)
    {
        SeasonCommand season;
        const int index = season.Create();
        season.Select(index);
        season.Name(name);
        for (const std::string& tournament : tournaments)
        {
            season.Select(index);
            const int t = season.TournamentAdd();
            season.SelectTournament(t);
            season.TournamentName(tournament.c_str());
            season.TournamentDateMonth(4);
            season.TournamentDateDay(t + 1);
            season.TournamentDateYear(7);
            const int round = season.RoundAdd();
            season.SelectTournament(t);
            season.TournamentAddRoundReference(round);
            season.SelectRound(round);
            season.RoundCourseName(CourseName(0).c_str());
            season.RoundCourseGUID(CourseGuid(0));
        }
        season.Select(index);
        if (save)
            EXPECT_TRUE(season.SaveToFile());
        return index;
    }
    static std::vector<std::string> TournamentNames(int seasonIndex)
    {
        SeasonCommand season;
        season.Select(seasonIndex);
        std::vector<std::string> names;
        for (int t = 0; t < season.NumTournaments(); ++t)
        {
            season.SelectTournament(t);
            names.push_back(season.TournamentName() ? season.TournamentName() : "");
        }
        return names;
    }

    void Step(int steps = 1)
    {
        for (int i = 0; i < steps; ++i)
            m_top->RunTick();
    }
    static int Boxes(int textId)
    {
        return EngineCalls::Count("CErrorCommand::Show " + std::to_string(textId));
    }
};
