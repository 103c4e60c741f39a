// The crash report: written from a made-up fault record, and by child processes that fault on
// purpose with the handler installed.

#include "Platform/Win/ExceptionReport.h"

#include "Support/ScratchFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

int Occurrences(const std::string& text, const std::string& part)
{
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

std::string Hex16(uint64_t value)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%016llx", static_cast<unsigned long long>(value));
    return text;
}

// A page nothing may touch: a fault there is one the sanitisers do not catch first.
volatile int* ForbiddenPage()
{
    void* page = mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return static_cast<volatile int*>(page);
}

__attribute__((noinline)) int Deeper(int depth)
{
    volatile char frame[512];
    frame[depth % 512] = static_cast<char>(depth);
    return Deeper(depth + 1) + frame[0];
}

__attribute__((noinline)) int FaultingFunction(int x)
{
    return x * 3 + 1;
}

class CrashReportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_path = ScratchFile("errorlog.txt");
        std::remove(m_path.c_str());
        ResetWriter();
    }
    void TearDown() override
    {
        std::remove(m_path.c_str());
        ResetWriter();
    }
    static void ResetWriter()
    {
        ::ExceptionReportTest::Reset();
        ::ExceptionReportTest::SetFaultHook(nullptr);
    }

    // Runs body in a child process with the handler installed; answers its wait status.
    int InChild(const std::function<void()>& body)
    {
        std::fflush(nullptr);
        pid_t child = fork();
        if (child == 0)
        {
            alarm(60); // a writer that loops is ended, and the test says so below
            if (!InstallExceptionReport(m_path.c_str()))
                _exit(3);
            body();
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        return status;
    }

    std::string m_path;
};
} // namespace

TEST_F(CrashReportTest, NamesAndTimesReadAsTheReportWritesThem)
{
    EXPECT_STREQ(GetExceptionName(0xC0000005), "an Access Violation");
    EXPECT_STREQ(GetExceptionName(0xC00000FD), "a Stack Overflow");
    EXPECT_STREQ(GetExceptionName(0xE06D7363), "a C++ Exception");
    EXPECT_STREQ(GetExceptionName(0x40000015), "Unknown exception type");
    EXPECT_STREQ(GetFileNamePart("/usr/lib/libc.so.6"), "libc.so.6");
    EXPECT_STREQ(GetFileNamePart("C:\\Games\\parvella.exe"), "parvella.exe");
    EXPECT_STREQ(GetFileNamePart("plain"), "plain");
    struct Case
    {
        int64_t seconds;
        const char* text;
    };
    const Case cases[] = {
        {0, "1/1/1970 00:00:00"},
        {951782399, "2/28/2000 23:59:58"}, // seconds in steps of two
        {951782400 + 86400, "3/1/2000 00:00:00"},
        {951782400, "2/29/2000 00:00:00"},
        {1797292800, "12/15/2026 00:00:00"},
        {-1, "12/31/1969 23:59:58"},
    };
    for (const Case& c : cases)
    {
        char text[40];
        FormatFileTime(text, sizeof(text), c.seconds);
        EXPECT_STREQ(text, c.text) << c.seconds;
    }
    // The formatting helper's own printf: widths, zero padding, long values, signs.
    const std::string printed = ScratchFile("printf.txt");
    FILE* file = std::fopen(printed.c_str(), "w");
    ASSERT_NE(file, nullptr);
    ReportPrintf(fileno(file), "%s|%04x|%016lx|%d|%ld|%u|%c|%5s|%%|%02x", "a", 0x33u, 0x1234abcdULL, -42,
                 -9000000000LL, 7u, 'z', "ab", 0xfu);
    std::fclose(file);
    EXPECT_EQ(ReadAll(printed), "a|0033|000000001234abcd|-42|-9000000000|7|z|   ab|%|0f");
    std::remove(printed.c_str());
}

TEST_F(CrashReportTest, AMadeUpFaultIsReportedWithItsPlaceRegistersCodeStackAndModulesOnce)
{
    ::ExceptionReportTest::SetReportPath(m_path.c_str());
    // A stack of known words, and the instruction at the start of a function of this program.
    volatile uint64_t stack[64];
    for (int i = 0; i < 64; ++i)
        stack[i] = 0x1122334455660000ULL + static_cast<uint64_t>(i);
    ExceptionPointersInfo fault;
    fault.record.code = EXCEPTION_CODE_ACCESS_VIOLATION;
    fault.record.parameterCount = 2;
    fault.record.parameters[0] = 1;
    fault.record.parameters[1] = 0x10;
    fault.context.rip = reinterpret_cast<uint64_t>(&FaultingFunction);
    fault.context.gp[0] = 0xA0A0A0A0A0A0A0A0ULL;
    fault.context.gp[7] = reinterpret_cast<uint64_t>(&stack[0]);
    fault.context.cs = 0x33;
    fault.record.address = fault.context.rip;
    EXPECT_EQ(WriteExceptionReport(&fault, "a unit test"), 0);

    const std::string report = ReadAll(m_path);
    char self[4096] = {};
    ASSERT_GT(readlink("/proc/self/exe", self, sizeof(self) - 1), 0);
    const std::string program = GetFileNamePart(self);
    EXPECT_EQ(report.rfind("\r\n\r\n\r\n\r\n", 0), 0u);
    EXPECT_NE(report.find(program + " caused an Access Violation in module " + program + " at 0033:" +
                          Hex16(fault.context.rip) + ".\r\n"),
              std::string::npos)
        << report.substr(0, 400);
    EXPECT_NE(report.find("Exception handler called in a unit test.\r\n"), std::string::npos);
    EXPECT_NE(report.find("Error occurred at "), std::string::npos);
    EXPECT_NE(report.find(std::string(self) + ", run by "), std::string::npos);
    EXPECT_NE(report.find("processor(s), type 8664.\r\n"), std::string::npos);
    EXPECT_NE(report.find("Write to location 0000000000000010 caused an access violation.\r\n"), std::string::npos);
    EXPECT_NE(report.find("RAX=a0a0a0a0a0a0a0a0 CS=0033 RIP=" + Hex16(fault.context.rip)), std::string::npos);
    // The code bytes are the function's own.
    const auto* code = reinterpret_cast<const unsigned char*>(&FaultingFunction);
    char bytes[64];
    std::snprintf(bytes, sizeof(bytes), "Bytes at CS:RIP:\r\n%02x %02x %02x ", code[0], code[1], code[2]);
    EXPECT_NE(report.find(bytes), std::string::npos);
    // The stack dump starts at the stack pointer with the words put there, eight a line.
    const std::string firstLine = Hex16(fault.context.gp[7]) + ": 1122334455660000 1122334455660001 ";
    EXPECT_NE(report.find("\r\nStack dump:\r\n" + firstLine), std::string::npos);
    EXPECT_NE(report.find("1122334455660007\r\n"), std::string::npos);
    // The modules: this program and the C library, each once.
    EXPECT_NE(report.find("\tModule list: names, addresses, sizes, time stamps and file times:\r\n"),
              std::string::npos);
    EXPECT_EQ(Occurrences(report, std::string(self) + ", loaded at 0x"), 1);
    EXPECT_NE(report.find("libc.so.6, loaded at 0x"), std::string::npos);
    EXPECT_NE(report.find(" - file date is "), std::string::npos);

    // Once a process: a second fault adds nothing.
    EXPECT_EQ(WriteExceptionReport(&fault, "a unit test"), 0);
    EXPECT_EQ(ReadAll(m_path), report);
}

TEST_F(CrashReportTest, WhatCannotBeReadIsSaidSoInsteadOfFaultingAgain)
{
    ::ExceptionReportTest::SetReportPath(m_path.c_str());
    ExceptionPointersInfo fault;
    fault.record.code = EXCEPTION_CODE_ILLEGAL_INSTRUCTION;
    fault.context.rip = 8;   // nothing is mapped there
    fault.context.gp[7] = 8; // nor is the stack
    WriteExceptionReport(&fault, "a unit test");
    const std::string report = ReadAll(m_path);
    EXPECT_NE(report.find("caused an Illegal Instruction in module Unknown at"), std::string::npos);
    EXPECT_NE(report.find("Bytes at CS:RIP:\r\n?? ?? ?? ?? ?? ?? ?? ?? ?? ?? ?? ?? ?? ?? ?? ?? \r\n"),
              std::string::npos);
    EXPECT_NE(report.find("Stack dump:\r\nException encountered during stack dump.\r\n"), std::string::npos);
    EXPECT_EQ(report.find("access violation"), std::string::npos);
    EXPECT_NE(report.find("Module list"), std::string::npos);
}

TEST_F(CrashReportTest, AProgramThatFaultsLeavesAReportAndStillEndsByItsSignal)
{
    struct Case
    {
        const char* what;
        std::function<void()> fault;
        int signal;
        const char* text;
        bool stackReadable = true; // false: may or may not be
    };
    const Case cases[] = {
        {"a write to a forbidden page", [] { *ForbiddenPage() = 1; }, SIGSEGV,
         "caused an Access Violation in module"},
        {"an integer division by zero",
         []
         {
             int zero = 0, result = 0;
             asm volatile("movl $7, %%eax\n\tcltd\n\tidivl %1" : "=a"(result) : "c"(zero) : "edx");
             (void)result;
         },
         SIGFPE, "caused an Integer Divide by Zero in module"},
        {"an abort", [] { abort(); }, SIGABRT, "caused Unknown exception type in module"},
        // The stack pointer may have left the stack: the dump may say it cannot be read.
        {"a stack that runs out", [] { Deeper(0); }, SIGSEGV, "caused a Stack Overflow in module", false},
    };
    for (const Case& c : cases)
    {
        std::remove(m_path.c_str());
        const int status = InChild(c.fault);
        ASSERT_TRUE(WIFSIGNALED(status)) << c.what << ": status " << status;
        EXPECT_EQ(WTERMSIG(status), c.signal) << c.what;
        const std::string report = ReadAll(m_path);
        EXPECT_NE(report.find(c.text), std::string::npos) << c.what << ":\n" << report.substr(0, 600);
        EXPECT_NE(report.find("Exception handler called in the fatal-signal handler.\r\n"), std::string::npos);
        EXPECT_NE(report.find("Stack dump:\r\n"), std::string::npos) << c.what;
        if (c.stackReadable)
            EXPECT_EQ(report.find("Exception encountered during stack dump"), std::string::npos) << c.what;
        EXPECT_NE(report.find("libc.so.6, loaded at"), std::string::npos) << c.what;
    }
    // The write's own page and its direction are named.
    std::remove(m_path.c_str());
    volatile int* page = ForbiddenPage();
    InChild([page] { *page = 1; });
    EXPECT_NE(ReadAll(m_path).find("Write to location " + Hex16(reinterpret_cast<uint64_t>(page))),
              std::string::npos);
}

TEST_F(CrashReportTest, AFaultInsideTheWriterEndsTheProgramInsteadOfLooping)
{
    const int status = InChild(
        []
        {
            ::ExceptionReportTest::SetFaultHook([] { *ForbiddenPage() = 2; });
            *ForbiddenPage() = 1;
        });
    // Ended by the writer's own exit, not by the alarm of a loop.
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    EXPECT_EQ(WEXITSTATUS(status), 128 + SIGSEGV);
    // What was written before the second fault stays.
    EXPECT_NE(ReadAll(m_path).find("caused an Access Violation"), std::string::npos);
}
