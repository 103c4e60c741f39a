#include "Platform/Win/Files.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

#include <climits>
#include <csignal>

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

std::string CurrentFolder()
{
    char buffer[PATH_MAX];
    return ::getcwd(buffer, sizeof(buffer)) ? std::string(buffer) : std::string();
}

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

std::string Absolute(const std::string& path, const std::string& base)
{
    if (path.empty() || path[0] == '/')
    {
        return path;
    }
    std::string folder = base.empty() ? CurrentFolder() : base;
    if (folder.empty())
    {
        return path;
    }
    std::string rest = path;
    while (rest.size() >= 2 && rest[0] == '.' && rest[1] == '/')
    {
        rest.erase(0, 2);
    }
    if (rest.empty() || rest == ".")
    {
        return folder;
    }
    return folder.back() == '/' ? folder + rest : folder + "/" + rest;
}

std::string ParentFolder(const std::string& path)
{
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
}

// How many times this program has waited for the disk (a flush of a file or of a folder).
std::atomic<unsigned long> s_flushes{0};

int Flush(int fd)
{
    s_flushes.fetch_add(1, std::memory_order_relaxed);
    return ::fsync(fd);
}

// Flushes a folder's entries, so that a name made or renamed in it survives a crash.
void SyncFolder(const std::string& folder)
{
    int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0)
    {
        Flush(dirFd);
        ::close(dirFd);
    }
}

// A folder can be written when a file can be made and removed in it. The mode bits alone do not
// tell (they do not bind the superuser, nor show a read-only mount), so a probe file is made.
bool CanWriteIn(const std::string& folder, std::string& error)
{
    static std::atomic<unsigned> s_probe{0};
    std::string probe =
        folder + "/.parvella-probe-" + std::to_string(::getpid()) + "-" + std::to_string(++s_probe);
    int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
    {
        error = std::strerror(errno);
        return false;
    }
    ::close(fd);
    if (::unlink(probe.c_str()) != 0)
    {
        error = std::strerror(errno);
        return false;
    }
    return true;
}

// The process id of a temporary file's name "<file>.tmp-<process>-<n>"; 0 for any other name.
pid_t TemporaryOwner(const char* name)
{
    const char* mark = std::strstr(name, ".tmp-");
    if (!mark)
    {
        return 0;
    }
    for (const char* next = mark; (next = std::strstr(next + 1, ".tmp-"));)
    {
        mark = next;
    }
    const char* p = mark + 5;
    long pid = 0;
    const char* digits = p;
    while (*p >= '0' && *p <= '9' && pid <= INT_MAX)
    {
        pid = pid * 10 + (*p++ - '0');
    }
    if (p == digits || *p != '-' || pid <= 0 || pid > INT_MAX)
    {
        return 0;
    }
    const char* count = ++p;
    while (*p >= '0' && *p <= '9')
    {
        ++p;
    }
    return p != count && *p == '\0' ? static_cast<pid_t>(pid) : 0;
}

bool ProcessIsGone(pid_t pid)
{
    return pid != ::getpid() && ::kill(pid, 0) != 0 && errno == ESRCH;
}

int RemoveStaleIn(const std::string& folder)
{
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
    {
        return 0;
    }
    std::vector<std::string> stale;
    while (struct dirent* entry = ::readdir(dir))
    {
        const char* name = entry->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
        {
            continue;
        }
        std::string path = folder + "/" + name;
        struct stat st;
        if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode))
        {
            pid_t owner = TemporaryOwner(name);
            if (owner > 0 && ProcessIsGone(owner))
            {
                stale.push_back(path);
            }
        }
    }
    ::closedir(dir);
    int removed = 0;
    for (const std::string& path : stale)
    {
        if (::unlink(path.c_str()) == 0)
        {
            ++removed;
        }
    }
    return removed;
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
        s_userFolder = Absolute(DefaultUserFolder(), std::string());
        s_userFolderSet = true;
    }
    return s_userFolder;
}

void SetUserFolder(const std::string& path)
{
    std::lock_guard<std::mutex> lock(s_folderLock);
    s_userFolder = Absolute(path, std::string());
    s_userFolderSet = !path.empty();
}

bool EnsureUserFolder(std::string& error)
{
    std::string folder = UserFolder();
    if (!CreateFolders(folder))
    {
        error = "cannot create the user folder " + folder;
        return false;
    }
    // Without this check the program would run and quietly save nothing.
    std::string reason;
    if (!CanWriteIn(folder, reason))
    {
        error = "cannot write in the user folder " + folder + " (" + reason + ")";
        return false;
    }
    if (::chdir(folder.c_str()) != 0)
    {
        error = "cannot enter the user folder " + folder + " (" + std::strerror(errno) + ")";
        return false;
    }
    // Only the folders the program saves in are cleaned, each of them, and in them only the
    // temporary names of its own writes: a user folder may be shared with other programs, whose
    // files are none of its business.
    for (const char* written : kWrittenFolders)
        RemoveStaleTemporaries(*written ? MapPath((folder + "/" + written).c_str()) : folder);
    return true;
}

bool EnsureUserFolder()
{
    std::string error;
    return EnsureUserFolder(error);
}

std::string AbsolutePath(const std::string& path, const std::string& base)
{
    return Absolute(path, base);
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
        if (::mkdir(prefix.c_str(), 0755) == 0)
        {
            SyncFolder(ParentFolder(prefix));
        }
        else if (errno != EEXIST)
        {
            return false;
        }
    }
    return IsFolder(path);
}

namespace
{
// The file a path stands for once its symbolic links are followed (the last link may point at a
// file that does not exist yet); the path itself when it is no link. Empty when the links go
// round in a circle or cannot be read.
std::string FollowLinks(const std::string& path)
{
    std::string current = path;
    for (int hops = 0; hops < 40; ++hops)
    {
        struct stat st;
        if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
        {
            return current;
        }
        char buffer[PATH_MAX];
        ssize_t length = ::readlink(current.c_str(), buffer, sizeof(buffer) - 1);
        if (length <= 0)
        {
            return std::string();
        }
        std::string target(buffer, static_cast<size_t>(length));
        current = target[0] == '/' ? target : ParentFolder(current) + "/" + target;
    }
    errno = ELOOP;
    return std::string();
}
} // namespace

unsigned long DiskFlushes()
{
    return s_flushes.load(std::memory_order_relaxed);
}

std::string TemporaryNameBeside(const std::string& path)
{
    static std::atomic<unsigned> s_counter{0};
    return path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++s_counter);
}

bool WriteFileAtomic(const std::string& named, const void* data, size_t size, unsigned mode, WriteSafety safety)
{
    if (named.empty() || (size > 0 && !data))
    {
        errno = EINVAL;
        return false;
    }
    // A file the player keeps elsewhere behind a link stays there: the link is kept and the
    // file it points at is replaced (a rename onto the link would put a plain file in its place).
    const std::string path = FollowLinks(named);
    if (path.empty())
    {
        return false;
    }
    std::string temp = TemporaryNameBeside(path);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, static_cast<mode_t>(mode));
    if (fd < 0)
    {
        return false;
    }
    const bool durable = safety == WriteSafety::Durable;
    bool ok = WriteAll(fd, static_cast<const char*>(data), size) && (!durable || Flush(fd) == 0);
    int failure = ok ? 0 : errno;
    if (::close(fd) != 0 && ok)
    {
        ok = false;
        failure = errno;
    }
    if (ok && !durable)
    {
        // Replacing a file by a rename makes some file systems (ext4) write the new data out at
        // once, which costs many times the write itself; swapping the two names does not. The old
        // content, now under the temporary name, goes after (a kill in between leaves it to
        // RemoveStaleTemporaries). Only a regular file is swapped; anything else takes the rename.
        struct stat st;
        if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
            ::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, path.c_str(), RENAME_EXCHANGE) == 0)
        {
            ::unlink(temp.c_str());
            return true;
        }
    }
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0)
    {
        ok = false;
        failure = errno;
    }
    if (!ok)
    {
        ::unlink(temp.c_str());
        // The caller may say why: the write's own failure, not the clean-up's.
        errno = failure;
        return false;
    }
    // The rename itself is only durable once the folder is flushed as well.
    if (durable)
        SyncFolder(ParentFolder(path));
    return true;
}

std::string SetAsideDamaged(const std::string& path)
{
    auto nameOf = [&path](int n)
    { return path + ".damaged" + (n > 1 ? "-" + std::to_string(n) : std::string()); };
    std::string oldest;
    struct timespec oldestTime
    {
    };
    for (int n = 1; n <= kMostSetAside; ++n)
    {
        const std::string aside = nameOf(n);
        struct stat st;
        if (::lstat(aside.c_str(), &st) != 0)
        {
            if (errno != ENOENT)
                return std::string();
            return ::rename(path.c_str(), aside.c_str()) == 0 ? aside : std::string();
        }
        if (oldest.empty() || st.st_mtim.tv_sec < oldestTime.tv_sec ||
            (st.st_mtim.tv_sec == oldestTime.tv_sec && st.st_mtim.tv_nsec < oldestTime.tv_nsec))
        {
            oldest = aside;
            oldestTime = st.st_mtim;
        }
    }
    // Every name is taken: the oldest file set aside makes room for this one.
    if (::unlink(oldest.c_str()) != 0)
        return std::string();
    return ::rename(path.c_str(), oldest.c_str()) == 0 ? oldest : std::string();
}

int RemoveStaleTemporaries(const std::string& folder)
{
    return folder.empty() ? 0 : RemoveStaleIn(folder);
}

int OpenRegularFile(const std::string& path, unsigned long long maxBytes, unsigned long long& size,
                    std::string& error, bool followLinks)
{
    if (path.empty())
    {
        error = "no file name";
        return -1;
    }
    // The kind is checked before the open as well as after it: opening a pipe for reading waits
    // for a writer, and opening some devices does something by itself.
    struct stat st;
    if ((followLinks ? ::stat(path.c_str(), &st) : ::lstat(path.c_str(), &st)) != 0)
    {
        error = path + ": " + std::strerror(errno);
        return -1;
    }
    if (!S_ISREG(st.st_mode))
    {
        error = path + ": not a regular file";
        return -1;
    }
    int fd =
        ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | (followLinks ? 0 : O_NOFOLLOW));
    if (fd < 0)
    {
        error = path + ": " + std::strerror(errno);
        return -1;
    }
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
    {
        ::close(fd);
        error = path + ": not a regular file";
        return -1;
    }
    if (static_cast<unsigned long long>(st.st_size) > maxBytes)
    {
        ::close(fd);
        error = path + ": larger than " + std::to_string(maxBytes) + " bytes";
        return -1;
    }
    size = static_cast<unsigned long long>(st.st_size);
    return fd;
}

bool ReadSmallFile(const std::string& path, size_t maxBytes, std::string& out, std::string& error)
{
    unsigned long long size = 0;
    const int fd = OpenRegularFile(path, maxBytes, size, error);
    if (fd < 0)
    {
        return false;
    }
    const std::string tooLarge = path + ": larger than " + std::to_string(maxBytes) + " bytes";
    std::string content;
    content.reserve(static_cast<size_t>(size));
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
            error = path + ": " + std::strerror(errno);
            ::close(fd);
            return false;
        }
        if (got == 0)
        {
            break;
        }
        // A file that grows while it is read is held to the same limit.
        if (static_cast<size_t>(got) > maxBytes - content.size())
        {
            ::close(fd);
            error = tooLarge;
            return false;
        }
        content.append(buffer, static_cast<size_t>(got));
    }
    ::close(fd);
    out.swap(content);
    return true;
}

bool ReadWholeFile(const std::string& path, std::string& out)
{
    std::string error;
    return ReadSmallFile(path, kDefaultReadLimit, out, error);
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
    if (::mkdir(native.c_str(), 0755) != 0)
    {
        return -1;
    }
    SyncFolder(ParentFolder(native));
    return 0;
}
