/*
 * Scans a folder for course files, keeps a name-sorted list of what it could load, and holds at
 * most one course loaded for play. The list is built on first use and then kept, so files or a
 * folder changed later show up only after another FindAllCourses. Lookups by row or id go through
 * that list, and loading a course reads its file again from the path stored there. List entries
 * and the loaded course are owned here, so a rebuild or a new load invalidates pointers handed out
 * earlier.
 */
#include "Engine/CourseManager.h"

#include "EngineTypes/GameSettings.h"
#include "Platform/Utils/Debug.h"
#include "Platform/Win/Files.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <strings.h>
#include <vector>

CCourseManager::~CCourseManager()
{
    Clear();
}

CCourseManager& CCourseManager::Instance()
{
    static CCourseManager manager;
    return manager;
}

const GUID& CCourseManager::DefaultCourseGuid()
{
    // Lakeside Links.
    static const GUID guid = {0x6F1C2A30, 0x9B4E, 0x4C1D, {0x8A, 0x77, 0x1E, 0x2F, 0x3A, 0x4B, 0x5C, 0x01}};
    return guid;
}

std::string CCourseManager::CourseFolder() const
{
    if (!m_folder.empty())
        return m_folder;
    return Files::InstallFolder() + "/Courses";
}

void CCourseManager::Clear()
{
    POSITION pos = m_courses.GetHeadPosition();
    // GetNext moves pos on before the entry is deleted. RemoveAll then drops the pointers, which
    // the list itself does not free.
    while (pos)
        delete static_cast<CourseInfoC*>(m_courses.GetNext(pos));
    m_courses.RemoveAll();
}

int CCourseManager::FindAllCourses()
{
    Clear();
    // Set even if the scan finds nothing, so an empty or missing folder is not searched again on
    // each lookup.
    m_scanned = true;
    std::vector<CourseInfoC*> found;
    std::error_code error;
    const std::filesystem::path folder(CourseFolder());
    // The error code form does not throw: a missing folder gives no courses, and a failure midway
    // ends the loop with those found so far.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
    {
        const std::filesystem::path path = it->path();
        std::string extension = path.extension().string();
        if (strcasecmp(extension.c_str(), ".crs") != 0)
            continue;
        CourseData::CourseFile course;
        std::string message;
        if (!CourseData::CourseFile::Load(path.string(), course, message))
        {
            m_lastError = message;
            ReportProblemOnce("the course file " + path.string() + " cannot be played: " + message);
            continue;
        }
        auto* info = new CourseInfoC();
        info->Init(course, path.string());
        found.push_back(info);
    }
    std::sort(found.begin(), found.end(),
              [](CourseInfoC* a, CourseInfoC* b) { return strcasecmp(a->GetName(), b->GetName()) < 0; });
    for (CourseInfoC* info : found)
        m_courses.AddTail(info);
    return m_courses.GetCount();
}

CPtrList& CCourseManager::GetCourseInfoList()
{
    if (!m_scanned)
        FindAllCourses();
    return m_courses;
}

int CCourseManager::GetCount()
{
    return GetCourseInfoList().GetCount();
}

CourseInfoC* CCourseManager::GetCourseInfo(int row)
{
    // GetCount runs the first scan if needed, so m_courses can be read directly below. With 3
    // courses, rows 0 to 2 pass.
    if (row < 0 || row >= GetCount())
        return nullptr;
    POSITION pos = m_courses.FindIndex(row);
    return pos ? static_cast<CourseInfoC*>(m_courses.GetAt(pos)) : nullptr;
}

CourseInfoC* CCourseManager::GetCourseInfo(const GUID& guid)
{
    CPtrList& list = GetCourseInfoList();
    POSITION pos = list.GetHeadPosition();
    while (pos)
    {
        CourseInfoC* info = static_cast<CourseInfoC*>(list.GetNext(pos));
        if (IsEqualGUID(info->GetGuid(), guid))
            return info;
    }
    return nullptr;
}

CCourse* CCourseManager::CreateCourse(const GUID& guid, CGameSettings& settings)
{
    CourseInfoC* info = GetCourseInfo(guid);
    if (!info)
    {
        m_lastError = "course not installed";
        return nullptr;
    }
    CourseData::CourseFile file;
    if (!CourseData::CourseFile::Load(info->GetFileName().Str(), file, m_lastError))
        return nullptr;
    // The new course is built before the old one is destroyed, and a failed load returns earlier,
    // leaving the old one in place.
    m_course = std::make_unique<CCourse>(file, settings, this);
    return m_course.get();
}

CCourse* CCourseManager::UseCourse(CGameSettings& settings)
{
    GUID wanted;
    std::memcpy(&wanted, settings.CourseGuid(), sizeof(wanted));
    if (!GetCourseInfo(wanted))
        wanted = DefaultCourseGuid();
    // Settings are compared by address, so another settings object naming the same course still
    // causes a fresh load.
    if (m_course && &m_course->GetSettings() == &settings && IsEqualGUID(m_course->GetGuid(), wanted))
    {
        // The course kept from the last level plays the pins the settings hold now: they may have
        // come another way than a draw on this course (the host's settings for a network game's
        // next round), and the holes would otherwise keep the last round's pins.
        m_course->ApplyPinPlacements();
        return m_course.get();
    }
    return CreateCourse(wanted, settings);
}

void CCourseManager::CleanUp()
{
    m_course.reset();
}
