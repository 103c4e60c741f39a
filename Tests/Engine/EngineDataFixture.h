#pragma once
// A temporary user folder with the install folder pointing at the source tree's data, and fresh
// live settings records; everything is put back afterwards.

#include "Engine/CourseManager.h"
#include "Engine/SystemCommand.h"
#include "Platform/Utils/Random.h"
#include "Platform/Win/Files.h"
#include "Support/TempUserFolder.h"

#include <gtest/gtest.h>

class EngineDataTest : public TempUserFolderTest
{
protected:
    void SetUp() override
    {
        m_previousInstall = Files::InstallFolder();
        Files::SetInstallFolder(PARVELLA_SOURCE_DATA);
        CCourseManager::Instance().SetCourseFolder("");
        CCourseManager::Instance().FindAllCourses();
        CSystemCommand::ResetLiveSettings();
        SeedRandom(1234);
    }
    void TearDown() override
    {
        CCourseManager::Instance().CleanUp();
        CSystemCommand::ResetLiveSettings();
        Files::SetInstallFolder(m_previousInstall);
        CCourseManager::Instance().FindAllCourses();
    }

    std::string m_previousInstall;
};
