/*
 * Chooses the wave file for a speaker, event and case and plays it through the kernel's sound
 * manager. The commentary text serves only to count the lines of each case; its words are not
 * kept. Say asks Next for a file, Next asks Count, and Count has Read load the text when needed.
 * They share one static record of line counts and turns, which lasts until Reset or a change of
 * install folder.
 */
#include "Engine/SpokenLines.h"

#include "Engine/GolfKernel.h"
#include "Platform/Sound/Sound.h"
#include "Platform/Utils/Debug.h"
#include "Platform/Win/Files.h"

#include <map>
#include <sstream>
#include <sys/stat.h>

namespace SpokenLines
{
namespace
{
// The text is small: anything larger is not ours.
constexpr size_t kMostTextBytes = 256u * 1024u;

struct Lines
{
    std::string installFolder; // the folder the text was read from
    bool read = false;
    std::map<std::string, int> counts; // speaker-event-case -> lines
    std::map<std::string, int> said;   // speaker-event-case -> lines said so far
};

Lines& State()
{
    static Lines s_lines;
    return s_lines;
}

std::string Key(const std::string& speaker, const std::string& event, const std::string& kase)
{
    return speaker + "-" + event + "-" + kase;
}

bool IsFolder(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Reads Text/Commentary.txt of the install folder once (again when the install folder changes).
Lines& Read()
{
    Lines& lines = State();
    const std::string install = Files::InstallFolder();
    if (lines.read && lines.installFolder == install)
        return lines;
    // A fresh record also clears the turns in said, so each case starts again at its first line.
    lines = Lines();
    // This is set before the file is opened, so a missing text is reported once and not tried
    // again at each line.
    lines.read = true;
    lines.installFolder = install;
    if (install.empty())
        return lines;
    std::string text, error;
    const std::string path = Files::MapPath((install + "\\Text\\Commentary.txt").c_str());
    if (!Files::ReadSmallFile(path, kMostTextBytes, text, error))
    {
        DbgDebugMsg(1, "The round's spoken lines are silent: %s: %s\n", path.c_str(), error.c_str());
        return lines;
    }
    std::istringstream rows(text);
    std::string row;
    while (std::getline(rows, row))
    {
        if (row.empty() || row[0] == '#')
            continue;
        std::string field[4];
        std::istringstream columns(row);
        int n = 0;
        // A fourth column must hold something: a row that ends right after its third tab gives n =
        // 3 and is skipped.
        while (n < 4 && std::getline(columns, field[n], '\t'))
            ++n;
        if (n < 4 || field[0].empty() || field[1].empty() || field[2].empty())
            continue;
        // Rows with the same three columns add up, so three such rows make a count of 3.
        ++lines.counts[Key(field[0], field[1], field[2])];
    }
    return lines;
}
} // namespace

std::string Folder()
{
    const std::string install = Files::InstallFolder();
    if (!install.empty())
    {
        const std::string installed = Files::MapPath((install + "\\Speech").c_str());
        if (IsFolder(installed))
            return installed;
    }
#ifdef PARVELLA_SPEECH_DIR
    return PARVELLA_SPEECH_DIR;
#else
    return std::string();
#endif
}

int Count(const std::string& speaker, const std::string& event, const std::string& kase)
{
    const Lines& lines = Read();
    auto found = lines.counts.find(Key(speaker, event, kase));
    return found == lines.counts.end() ? 0 : found->second;
}

std::string Next(const std::string& speaker, const std::string& event, const std::string& kase)
{
    const int count = Count(speaker, event, kase);
    const std::string folder = Folder();
    if (count == 0 || folder.empty())
        return std::string();
    const std::string key = Key(speaker, event, kase);
    // Count has already run Read, which may replace the whole record, so this reference is taken
    // only afterwards. A new key starts at 0.
    int& said = State().said[key];
    const int line = said % count + 1;
    // The turn moves on even if the file then fails to play.
    ++said;
    return folder + "/" + key + "-" + std::to_string(line) + ".wav";
}

int Say(const std::string& speaker, const std::string& event, const std::string& kase)
{
    const std::string file = Next(speaker, event, kase);
    CGolfKernel* kernel = CGolfKernel::GetKernel();
    if (file.empty() || !kernel || !kernel->SoundManager()->Speak(file))
        return 0;
    return SoundLibrary::SampleMilliseconds(file);
}

void Reset()
{
    State() = Lines();
}
} // namespace SpokenLines
