#include "Platform/Utils/InstallDir.h"

#include "Platform/Win/Files.h"

#include <climits>
#include <cstdlib>
#include <mutex>

#include <sys/stat.h>
#include <unistd.h>

namespace
{
std::mutex s_candidateLock;
std::vector<std::string> s_candidates;

std::string ProgramFolder()
{
    char buffer[PATH_MAX];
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
    if (::realpath(folder.c_str(), buffer))
    {
        return buffer;
    }
    return folder;
}
} // namespace

bool IsInstallFolder(const std::string& folder)
{
    if (folder.empty())
    {
        return false;
    }
    struct stat st;
    std::string table = folder + "/Text/Strings.txt";
    return ::stat(table.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

void SetInstallDirCandidates(std::vector<std::string> folders)
{
    std::lock_guard<std::mutex> lock(s_candidateLock);
    s_candidates = std::move(folders);
}

bool SetInstallDir()
{
    std::vector<std::string> folders;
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
        std::lock_guard<std::mutex> lock(s_candidateLock);
        folders.insert(folders.end(), s_candidates.begin(), s_candidates.end());
    }
    for (const std::string& folder : folders)
    {
        if (IsInstallFolder(folder))
        {
            Files::SetInstallFolder(Canonical(folder));
            return true;
        }
    }
    return false;
}
