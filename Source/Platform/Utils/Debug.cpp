#include "Platform/Utils/Debug.h"
#include "Platform/Utils/TracePath.h"

#include "Platform/Win/Files.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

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
    FILE* file = std::fopen(Files::MapPath(s_file.c_str()).c_str(), "ab");
    if (!file)
    {
        return;
    }
    std::fwrite(text.data(), 1, static_cast<size_t>(length), file);
    std::fclose(file);
}

namespace
{
std::mutex s_problemLock;
std::vector<std::string> s_problems;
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

std::vector<std::string> ReportedProblems()
{
    std::lock_guard<std::mutex> lock(s_problemLock);
    return s_problems;
}

void ForgetReportedProblems()
{
    std::lock_guard<std::mutex> lock(s_problemLock);
    s_problems.clear();
}
