#pragma once
// Shared pieces of the fuzz targets. Readers that only take a path are fed through a file in a
// private temporary user folder, made once per process and removed when the process ends.

#include "Platform/Win/Files.h"
#include "Platform/Win/Registry.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <ftw.h>
#include <unistd.h>

namespace Fuzz
{
inline int RemoveEntry(const char* path, const struct stat*, int, struct FTW*)
{
    return ::remove(path);
}

// The process's temporary user folder; it is also the current folder.
inline const std::string& UserFolder()
{
    static const std::string folder = []
    {
        // In memory where the system has such a folder: the targets that save files many times
        // an input would otherwise wait on the disk's syncs.
        const char* tmp = std::getenv("TMPDIR");
        const char* base = tmp && *tmp ? tmp : ::access("/dev/shm", W_OK | X_OK) == 0 ? "/dev/shm" : "/tmp";
        std::string pattern = std::string(base) + "/parvella-fuzz-XXXXXX";
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        if (!::mkdtemp(buffer.data()))
        {
            std::perror("parvella fuzz: mkdtemp");
            std::abort();
        }
        std::string path = buffer.data();
        Files::SetUserFolder(path);
        if (!Files::EnsureUserFolder())
            std::abort();
        Registry::Reload();
        static std::string s_removeAtExit;
        s_removeAtExit = path;
        std::atexit([] { ::nftw(s_removeAtExit.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS); });
        return path;
    }();
    return folder;
}

// Writes bytes to a file in the temporary user folder and answers its native path.
inline std::string WriteFile(const std::string& name, const uint8_t* data, size_t size)
{
    const std::string path = UserFolder() + "/" + name;
    const size_t slash = path.rfind('/');
    Files::CreateFolders(path.substr(0, slash));
    if (!Files::WriteFileAtomic(path, data, size))
        std::abort();
    return path;
}

// Stops with a message when a property the reader promises does not hold, so libFuzzer keeps
// the input as a crash.
inline void Check(bool condition, const char* what)
{
    if (!condition)
    {
        std::fprintf(stderr, "parvella fuzz: check failed: %s\n", what);
        std::abort();
    }
}
} // namespace Fuzz
