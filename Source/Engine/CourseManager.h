#pragma once
// The engine's course manager: the installed courses (our course files in the install folder's
// "Courses" folder) and the course loaded for play.

#include "EngineTypes/Course.h"
#include "Platform/CourseData/CourseInfo.h"
#include "Platform/Mfc/Types.h"

#include <memory>
#include <string>

class CGameSettings;

class CCourseManager
{
public:
    CCourseManager() = default;
    ~CCourseManager();
    CCourseManager(const CCourseManager&) = delete;
    CCourseManager& operator=(const CCourseManager&) = delete;

    // The process's course manager (the kernel's CourseManager answers it).
    static CCourseManager& Instance();

    // Rebuilds the list of installed courses, sorted by name; a course file that does not parse
    // is left out. Answers the number of courses.
    int FindAllCourses();
    // The list of CourseInfoC pointers; the manager owns them until the next rebuild.
    CPtrList& GetCourseInfoList();
    int GetCount();
    // The course of a row (0 first); null outside the list.
    CourseInfoC* GetCourseInfo(int row);
    // The installed course with an id; null when there is none.
    CourseInfoC* GetCourseInfo(const GUID& guid);

    // Loads the course with an id for a game; null (and the course loaded before kept) when it
    // is not installed or its file no longer parses.
    CCourse* CreateCourse(const GUID& guid, CGameSettings& settings);
    CCourse* GetCourse() const { return m_course.get(); }
    // The course a round of these settings is played on: the loaded course when it is the
    // settings' own (or the default course when the settings name none that is installed),
    // else that course loaded now. Null, with the reason in LastError, when it cannot be loaded.
    CCourse* UseCourse(CGameSettings& settings);
    void CleanUp();

    // The course a new game starts on (the demonstration round's course).
    static const GUID& DefaultCourseGuid();
    // Why the last load failed.
    const std::string& LastError() const { return m_lastError; }
    // The folder searched; empty means "Courses" in the install folder.
    void SetCourseFolder(const std::string& nativeFolder) { m_folder = nativeFolder; }

private:
    void Clear();
    std::string CourseFolder() const;

    CPtrList m_courses;
    bool m_scanned = false;
    std::unique_ptr<CCourse> m_course;
    std::string m_folder;
    std::string m_lastError;
};
