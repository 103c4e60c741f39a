/*
 * Gathers the folders where the program's data may lie and takes the first whose text table passes
 * HoldsTable. The winner goes through Canonical to Files::SetInstallFolder. Each folder that fails
 * leaves a reason instead, and these are joined into the text that MissingInstallDescription
 * returns. Candidates count only if they are handed in before SetInstallDir runs; one lock guards
 * both them and that text.
 */
#include "Platform/Utils/InstallDir.h"

#include "Platform/Win/Files.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include <sys/stat.h>
#include <unistd.h>

namespace
{
std::mutex s_candidateLock;
std::vector<std::string> s_candidates;
std::string s_missing;

std::string ProgramFolder()
{
    char buffer[PATH_MAX];
    // readlink writes no terminating zero, so the string below is built from the length it
    // returns.
    ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
    if (length <= 0)
    {
        return std::string();
    }
    std::string path(buffer, static_cast<size_t>(length));
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string Canonical(const std::string& folder)
{
    char buffer[PATH_MAX];
    // Resolves links and "..", so that "/usr/bin/../share/parvella" becomes "/usr/share/parvella"
    // where no links are involved. If that fails, the folder is kept as it was given.
    if (::realpath(folder.c_str(), buffer))
    {
        return buffer;
    }
    return folder;
}

// True when the folder holds a readable text table; otherwise why describes what is wrong.
bool HoldsTable(const std::string& folder, std::string& why)
{
    // Without this check an empty name would look for "/Text/Strings.txt" at the root of the file
    // system.
    if (folder.empty())
    {
        why = "no folder";
        return false;
    }
    struct stat st;
    std::string table = folder + "/Text/Strings.txt";
    if (::stat(table.c_str(), &st) != 0)
    {
        why = table + ": " + std::strerror(errno);
        return false;
    }
    if (!S_ISREG(st.st_mode))
    {
        why = table + ": not a regular file";
        return false;
    }
    if (::access(table.c_str(), R_OK) != 0)
    {
        why = table + ": " + std::strerror(errno);
        return false;
    }
    return true;
}
} // namespace

bool IsInstallFolder(const std::string& folder)
{
    std::string why;
    return HoldsTable(folder, why);
}

std::string MissingInstallDescription()
{
    std::lock_guard<std::mutex> lock(s_candidateLock);
    return s_missing;
}

void SetInstallDirCandidates(std::vector<std::string> folders)
{
    std::lock_guard<std::mutex> lock(s_candidateLock);
    s_candidates = std::move(folders);
}

bool SetInstallDir()
{
    std::vector<std::string> folders;
    // A variable that is set but empty counts as not set.
    const char* data = std::getenv("PARVELLA_DATA");
    if (data && *data)
    {
        // A folder named on purpose is the only one tried: quietly running with other data
        // would hide the mistake.
        folders.emplace_back(data);
    }
    else
    {
        std::string program = ProgramFolder();
        if (!program.empty())
        {
            folders.push_back(program + "/../share/parvella");
        }
        // Held only while the candidates are copied, so the file checks below run without the
        // lock.
        std::lock_guard<std::mutex> lock(s_candidateLock);
        folders.insert(folders.end(), s_candidates.begin(), s_candidates.end());
    }
    std::string tried;
    for (const std::string& folder : folders)
    {
        std::string why;
        if (HoldsTable(folder, why))
        {
            Files::SetInstallFolder(Canonical(folder));
            return true;
        }
        tried += "\n  " + why;
    }
    std::string missing;
    if (data && *data)
        missing = "the game's data folder named by PARVELLA_DATA (" + std::string(data) +
                  ") has no readable text table:" + tried;
    else if (folders.empty())
        missing = "the game's data folder was not found: there was nowhere to look";
    else
        missing = "the game's data folder (the one with Text/Strings.txt) was not found; looked for:" + tried;
    // Reached only on failure: a later success leaves the earlier text in place.
    std::lock_guard<std::mutex> lock(s_candidateLock);
    s_missing = missing;
    return false;
}
