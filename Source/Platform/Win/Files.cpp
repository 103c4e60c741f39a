#include "Platform/Win/Files.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
std::mutex s_folderLock;
std::string s_userFolder;
bool s_userFolderSet = false;
std::string s_installFolder;

std::string DefaultUserFolder()
{
    const char* home = std::getenv("PARVELLA_HOME");
    if (home && *home)
    {
        return home;
    }
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && *dataHome == '/')
    {
        return std::string(dataHome) + "/parvella";
    }
    const char* userHome = std::getenv("HOME");
    if (userHome && *userHome)
    {
        return std::string(userHome) + "/.local/share/parvella";
    }
    // Without any home the program still needs somewhere to keep its files.
    return "parvella-data";
}

bool Exists(const std::string& path)
{
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

bool IsFolder(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string Join(const std::string& base, const std::string& name)
{
    if (base.empty())
    {
        return name;
    }
    if (base.back() == '/')
    {
        return base + name;
    }
    return base + "/" + name;
}

// Finds the entry of a folder whose name matches regardless of case. Several matches can only
// come from a case-sensitive file system; the smallest name wins so the answer is stable.
bool FindNoCase(const std::string& folder, const std::string& name, std::string& found)
{
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir)
    {
        return false;
    }
    std::vector<std::string> matches;
    while (struct dirent* entry = ::readdir(dir))
    {
        if (::strcasecmp(entry->d_name, name.c_str()) == 0)
        {
            matches.emplace_back(entry->d_name);
        }
    }
    ::closedir(dir);
    if (matches.empty())
    {
        return false;
    }
    found = *std::min_element(matches.begin(), matches.end());
    return true;
}

bool WriteAll(int fd, const char* data, size_t size)
{
    while (size > 0)
    {
        ssize_t written = ::write(fd, data, size);
        if (written < 0)
        {
            if (errno == EINTR)
            {
                continue;
            }
            return false;
        }
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}
} // namespace

namespace Files
{
std::string UserFolder()
{
    std::lock_guard<std::mutex> lock(s_folderLock);
    if (!s_userFolderSet)
    {
        s_userFolder = DefaultUserFolder();
        s_userFolderSet = true;
    }
    return s_userFolder;
}

void SetUserFolder(const std::string& path)
{
    std::lock_guard<std::mutex> lock(s_folderLock);
    s_userFolder = path;
    s_userFolderSet = !path.empty();
}

bool EnsureUserFolder()
{
    std::string folder = UserFolder();
    if (!CreateFolders(folder))
    {
        return false;
    }
    return ::chdir(folder.c_str()) == 0;
}

std::string InstallFolder()
{
    std::lock_guard<std::mutex> lock(s_folderLock);
    return s_installFolder;
}

void SetInstallFolder(const std::string& path)
{
    std::lock_guard<std::mutex> lock(s_folderLock);
    s_installFolder = path;
}

std::string MapPath(const char* windowsPath)
{
    if (!windowsPath || !*windowsPath)
    {
        return std::string();
    }
    std::string path(windowsPath);
    std::replace(path.begin(), path.end(), '\\', '/');

    std::string result = path[0] == '/' ? "/" : "";
    bool searching = true;
    size_t pos = 0;
    while (pos <= path.size())
    {
        size_t end = path.find('/', pos);
        if (end == std::string::npos)
        {
            end = path.size();
        }
        std::string part = path.substr(pos, end - pos);
        pos = end + 1;
        if (part.empty())
        {
            continue;
        }
        std::string candidate = Join(result, part);
        if (part == "." || part == ".." || !searching || Exists(candidate))
        {
            result = candidate;
            continue;
        }
        std::string found;
        if (FindNoCase(result, part, found))
        {
            result = Join(result, found);
        }
        else
        {
            // Nothing below a missing name can exist, so the rest is taken as given.
            result = candidate;
            searching = false;
        }
    }
    return result;
}

bool IsSafeName(const char* name, size_t maxLength)
{
    if (!name || !*name)
    {
        return false;
    }
    size_t length = std::strlen(name);
    if (length > maxLength)
    {
        return false;
    }
    if (std::strstr(name, "..") || std::strcmp(name, ".") == 0)
    {
        return false;
    }
    for (const char* c = name; *c; ++c)
    {
        unsigned char byte = static_cast<unsigned char>(*c);
        if (byte < 0x20 || byte == 0x7F || byte == '/' || byte == '\\')
        {
            return false;
        }
    }
    return true;
}

bool CreateFolders(const std::string& path)
{
    if (path.empty())
    {
        return false;
    }
    if (IsFolder(path))
    {
        return true;
    }
    size_t pos = 0;
    while (pos != std::string::npos)
    {
        pos = path.find('/', pos + 1);
        std::string prefix = path.substr(0, pos);
        if (prefix.empty() || IsFolder(prefix))
        {
            continue;
        }
        if (::mkdir(prefix.c_str(), 0755) != 0 && errno != EEXIST)
        {
            return false;
        }
    }
    return IsFolder(path);
}

bool WriteFileAtomic(const std::string& path, const void* data, size_t size, unsigned mode)
{
    static std::atomic<unsigned> s_counter{0};
    if (path.empty() || (size > 0 && !data))
    {
        return false;
    }
    std::string temp = path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++s_counter);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, static_cast<mode_t>(mode));
    if (fd < 0)
    {
        return false;
    }
    bool ok = WriteAll(fd, static_cast<const char*>(data), size) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (!ok || ::rename(temp.c_str(), path.c_str()) != 0)
    {
        ::unlink(temp.c_str());
        return false;
    }
    // The rename itself is only durable once the folder is flushed as well.
    size_t slash = path.rfind('/');
    std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0)
    {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

bool ReadWholeFile(const std::string& path, std::string& out)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
    {
        return false;
    }
    std::string content;
    char buffer[16384];
    for (;;)
    {
        ssize_t got = ::read(fd, buffer, sizeof(buffer));
        if (got < 0)
        {
            if (errno == EINTR)
            {
                continue;
            }
            ::close(fd);
            return false;
        }
        if (got == 0)
        {
            break;
        }
        content.append(buffer, static_cast<size_t>(got));
    }
    ::close(fd);
    out.swap(content);
    return true;
}
} // namespace Files

int _access(const char* path, int mode)
{
    std::string native = Files::MapPath(path);
    if (native.empty())
    {
        return -1;
    }
    int flags = F_OK;
    if (mode & 2)
    {
        flags |= W_OK;
    }
    if (mode & 4)
    {
        flags |= R_OK;
    }
    return ::access(native.c_str(), flags) == 0 ? 0 : -1;
}

int _mkdir(const char* path)
{
    std::string native = Files::MapPath(path);
    if (native.empty())
    {
        return -1;
    }
    return ::mkdir(native.c_str(), 0755) == 0 ? 0 : -1;
}
