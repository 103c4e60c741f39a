// Course notes (".tcn"): the file as read from the user folder (and a course's own hole texts
// beside it). A file that reads must write back to the same bytes; one that does not is kept
// aside whole and the notes start empty.

#include "FuzzSupport.h"

#include "Game/Screens/CaddieBook/CaddieBookFiles.h"

#include <sys/stat.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::UserFolder();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    CourseNotesFile::Notes notes;
    const bool parsed = CourseNotesFile::Parse(bytes, notes);
    if (parsed)
        Fuzz::Check(CourseNotesFile::Serialize(notes) == bytes, "notes that read write back byte for byte");

    // Through a file, as the book reads it.
    const std::string path = Fuzz::WriteFile("notes.tcn", data, size);
    ::remove((path + ".damaged").c_str());
    CourseNotesFile::Notes loaded;
    const CourseNotesFile::ReadResult result = CourseNotesFile::Load(path, loaded);
    Fuzz::Check((result == CourseNotesFile::ReadResult::Ok) == parsed, "the file reads as its bytes parse");
    if (!parsed)
    {
        struct stat st;
        Fuzz::Check(::stat((path + ".damaged").c_str(), &st) == 0 && static_cast<size_t>(st.st_size) == size,
                    "a damaged file is kept aside whole");
        Fuzz::Check(loaded.notes[0].empty() && loaded.texts[17].empty(), "damaged notes start empty");
    }
    std::array<std::string, CourseNotesFile::kHoles> texts;
    const std::string course = Fuzz::WriteFile("course.tcn", data, size);
    Fuzz::Check(CourseNotesFile::LoadCourseTexts(course, texts) == parsed,
                "a course's texts read as notes do");
    return 0;
}
