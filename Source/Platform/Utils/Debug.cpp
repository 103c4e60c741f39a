#include "Platform/Utils/Debug.h"
#include "Platform/Utils/TracePath.h"

#include "Platform/Win/Files.h"

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
std::mutex s_traceLock;
bool s_on = false;
int s_mask = 0;
std::string s_file;
} // namespace

void DbgDebugOutput(int on)
{
    std::lock_guard<std::mutex> lock(s_traceLock);
    s_on = on != 0;
}

void DbgDebugMask(int mask)
{
    std::lock_guard<std::mutex> lock(s_traceLock);
    s_mask = mask;
}

void DbgDebugSetFile(const char* path)
{
    std::lock_guard<std::mutex> lock(s_traceLock);
    s_file = path ? path : "";
}

std::string DbgDebugFilePath()
{
    std::lock_guard<std::mutex> lock(s_traceLock);
    return s_file.empty() ? std::string() : Files::MapPath(s_file.c_str());
}

void DbgDebugDeleteFile()
{
    std::lock_guard<std::mutex> lock(s_traceLock);
    if (!s_file.empty())
    {
        ::unlink(Files::MapPath(s_file.c_str()).c_str());
    }
}

void DbgDebugMsg(int mask, const char* format, ...)
{
    if (!format)
    {
        return;
    }
    std::lock_guard<std::mutex> lock(s_traceLock);
    if (!s_on || (mask & s_mask) == 0 || s_file.empty())
    {
        return;
    }
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (length < 0)
    {
        va_end(args);
        return;
    }
    std::vector<char> text(static_cast<size_t>(length) + 1);
    std::vsnprintf(text.data(), text.size(), format, args);
    va_end(args);

    // Opened and closed for every message so that the trace survives a crash up to its last line.
    // Only a regular file is written: a pipe or a device in the trace's place would hold the
    // program at the open or take its lines.
    const int fd = ::open(Files::MapPath(s_file.c_str()).c_str(),
                          O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd < 0)
    {
        return;
    }
    struct stat info;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode))
    {
        size_t put = 0;
        while (put < static_cast<size_t>(length))
        {
            const ssize_t n = ::write(fd, text.data() + put, static_cast<size_t>(length) - put);
            if (n <= 0)
                break;
            put += static_cast<size_t>(n);
        }
    }
    ::close(fd);
}

namespace
{
std::mutex s_problemLock;
std::vector<std::string> s_problems;
std::vector<std::string> s_toShow;
// Enough for the failures of one ending, or of one round; more are only said.
const size_t kMostProblemsToShow = 20;
// Set once the program has taken back what an earlier run kept: from then on what waits to be
// shown is kept on disk as well, so that a run ended by a kill does not lose it.
bool s_keepOnDisk = false;

// Writes what waits to be shown into the user folder (the file goes when nothing waits). Called
// with the lock held, after each change while the program keeps it on disk.
void MirrorOnDisk();
} // namespace

void ReportProblemOnce(const std::string& message)
{
    {
        std::lock_guard<std::mutex> lock(s_problemLock);
        for (const std::string& said : s_problems)
            if (said == message)
                return;
        s_problems.push_back(message);
    }
    std::fprintf(stderr, "parvella: %s\n", message.c_str());
    DbgDebugMsg(1, "%s\n", message.c_str());
}

void ReportProblemToPlayer(const std::string& message)
{
    {
        std::lock_guard<std::mutex> lock(s_problemLock);
        for (const std::string& said : s_problems)
            if (said == message)
                return;
    }
    ReportProblemOnce(message);
    std::string shown = message;
    for (char& c : shown)
        if (c == '\n' || c == '\r')
            c = ' ';
    if (!shown.empty() && shown[0] >= 'a' && shown[0] <= 'z')
        shown[0] = static_cast<char>(shown[0] - 'a' + 'A');
    std::lock_guard<std::mutex> lock(s_problemLock);
    if (s_toShow.size() < kMostProblemsToShow)
    {
        s_toShow.push_back(shown);
        MirrorOnDisk();
    }
}

std::vector<std::string> ReportedProblems()
{
    std::lock_guard<std::mutex> lock(s_problemLock);
    return s_problems;
}

void ForgetReportedProblems()
{
    std::lock_guard<std::mutex> lock(s_problemLock);
    s_problems.clear();
    s_toShow.clear();
    s_keepOnDisk = false;
}

const char* const kKeptProblemsFile = "parvella-unseen.txt";

namespace
{
// A run that keeps failing does not grow the file.
const size_t kMostKeptProblems = kMostProblemsToShow;
const size_t kMostKeptBytes = 64 * 1024;

std::string OneLine(const std::string& message)
{
    std::string line = message;
    for (char& c : line)
        if (c == '\n' || c == '\r')
            c = ' ';
    return line;
}

std::string KeptProblemsPath()
{
    return Files::UserFolder() + "/" + kKeptProblemsFile;
}

void MirrorOnDisk()
{
    if (!s_keepOnDisk)
        return;
    if (s_toShow.empty())
    {
        // Only a file: whatever else stands in its place is not the program's to take away.
        ::unlink(KeptProblemsPath().c_str());
        return;
    }
    std::string kept;
    for (const std::string& line : s_toShow)
        if (kept.size() + line.size() + 1 <= kMostKeptBytes)
            kept += line + "\n";
    // Should it fail, the lines are still kept as the program ends (SaveUnshownProblems says so).
    Files::WriteFileAtomic(KeptProblemsPath(), kept.data(), kept.size(), 0600);
}
} // namespace

void KeepProblemForPlayer(const std::string& message)
{
    const std::string line = OneLine(message);
    std::fprintf(stderr, "parvella: %s\n", line.c_str());
    DbgDebugMsg(1, "%s\n", line.c_str());
    std::lock_guard<std::mutex> lock(s_problemLock);
    for (const std::string& waiting : s_toShow)
        if (waiting == line)
            return;
    if (s_toShow.size() < kMostProblemsToShow)
    {
        s_toShow.push_back(line);
        MirrorOnDisk();
    }
}

std::vector<std::string> TakeProblemsToShow()
{
    std::lock_guard<std::mutex> lock(s_problemLock);
    std::vector<std::string> taken;
    taken.swap(s_toShow);
    // Taken to be shown: the file has done its work.
    MirrorOnDisk();
    return taken;
}

bool HasProblemsToShow()
{
    std::lock_guard<std::mutex> lock(s_problemLock);
    return !s_toShow.empty();
}

bool SaveUnshownProblems(std::vector<std::string>* unkept)
{
    std::vector<std::string> left;
    {
        std::lock_guard<std::mutex> lock(s_problemLock);
        left.swap(s_toShow);
    }
    if (left.empty())
        return true;
    // Added to what an earlier run left, if the program ended again before showing it.
    std::string kept, error;
    Files::ReadSmallFile(KeptProblemsPath(), kMostKeptBytes, kept, error);
    size_t lines = 0;
    for (char c : kept)
        lines += c == '\n';
    for (const std::string& line : left)
    {
        if (lines >= kMostKeptProblems || kept.size() + line.size() + 1 > kMostKeptBytes)
            break;
        if (kept.find(line + "\n") != std::string::npos)
            continue;
        kept += line + "\n";
        ++lines;
    }
    if (Files::WriteFileAtomic(KeptProblemsPath(), kept.data(), kept.size(), 0600))
        return true;
    std::fprintf(stderr, "parvella: %s cannot be written: %s\n", KeptProblemsPath().c_str(),
                 std::strerror(errno));
    if (unkept)
        *unkept = left;
    return false;
}

void LoadKeptProblems()
{
    std::string kept, error;
    const bool read = Files::ReadSmallFile(KeptProblemsPath(), kMostKeptBytes, kept, error);
    std::lock_guard<std::mutex> lock(s_problemLock);
    // The file stays until what it holds is shown: a run ended before that keeps it for the next.
    s_keepOnDisk = true;
    if (!read)
        return;
    size_t start = 0;
    while (start < kept.size() && s_toShow.size() < kMostKeptProblems)
    {
        size_t end = kept.find('\n', start);
        if (end == std::string::npos)
            end = kept.size();
        std::string line = kept.substr(start, end - start);
        if (!line.empty() && std::find(s_toShow.begin(), s_toShow.end(), line) == s_toShow.end())
            s_toShow.push_back(line);
        start = end + 1;
    }
    MirrorOnDisk();
}
