/*
 * Fills a course's information record, from a parsed course file or from an id alone, and names
 * the course's own file after that id.
 */
#include "Platform/CourseData/CourseInfo.h"

#include "Platform/Win/Files.h"

namespace
{
// Files named in a course file are relative to the install folder.
CString InstallPath(const std::string& file)
{
    // An unnamed file stays empty; joining it would give the bare install folder, which a caller
    // could take for a real path.
    if (file.empty())
        return CString();
    const std::string folder = Files::InstallFolder();
    return CString(folder.empty() ? file : folder + "/" + file);
}
} // namespace

void CourseInfoC::Init(const CourseData::CourseFile& course, const std::string& nativePath)
{
    m_name = course.name.c_str();
    m_fileName = nativePath.c_str();
    m_pictureFile = InstallPath(course.picture);
    m_flagFile = InstallPath(course.flag);
    m_musicFile = course.music.c_str();
    m_aviFile = InstallPath(course.movie);
    m_textFile = InstallPath(course.text);
    m_audioPath = InstallPath(course.audio);
    m_guid = course.guid;
    m_fullSwap = false;
    m_swapSize = 0;
}

// The fresh record is assigned first so that no name or path of an earlier course survives beside
// the new id.
void CourseInfoC::Init(const GUID& guid)
{
    *this = CourseInfoC();
    m_guid = guid;
}

void CourseInfoC::GetGUIDFile(CString& out, const char* extension) const
{
    out.Format("Courses\\%s.%s", CourseData::FormatGuid(m_guid).c_str(), extension ? extension : "dat");
}
