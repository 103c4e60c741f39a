#pragma once
// The course information record of an installed course: its names and files and its id.

#include "Platform/CourseData/CourseFile.h"
#include "Platform/Mfc/Types.h"
#include "Platform/Win/Guid.h"

class CourseInfoC
{
public:
    CourseInfoC() = default;
    virtual ~CourseInfoC() = default;

    // Fills the record from a parsed course file found at a native path.
    void Init(const CourseData::CourseFile& course, const std::string& nativePath);
    // Fills only the id (a course named by a saved game that is not installed here).
    void Init(const GUID& guid);

    CString GetName() const { return m_name; }
    CString GetFileName() const { return m_fileName; }
    CString GetPictureFile() const { return m_pictureFile; }
    CString GetFlagFile() const { return m_flagFile; }
    CString GetMusicFile() const { return m_musicFile; }
    CString GetAVIFile() const { return m_aviFile; }
    CString GetTextFile() const { return m_textFile; }
    CString GetAudioPath() const { return m_audioPath; }
    const GUID& GetGuid() const { return m_guid; }
    bool IsFullSwap() const { return m_fullSwap; }
    int SwapSize() const { return m_swapSize; }
    // A file of the course's own in the user folder, named after its id with the extension
    // given ("sta" for its statistics): "Courses\<id>.<ext>".
    void GetGUIDFile(CString& out, const char* extension) const;

protected:
    CString m_name;
    CString m_fileName;
    CString m_pictureFile;
    CString m_flagFile;
    CString m_musicFile;
    CString m_aviFile;
    CString m_textFile;
    CString m_audioPath;
    GUID m_guid{};
    bool m_fullSwap = false;
    int m_swapSize = 0;
};

// A library of shared course objects: described like a course.
class LibraryInfoC : public CourseInfoC
{
public:
    ~LibraryInfoC() override = default;
};
