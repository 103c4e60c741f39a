// The measuring scripts of Tests/Bench measure, and stop, only the program they started: another
// program of the same name on the machine (a player's game, another run's) is left alone. The
// memory script runs here against a stand-in program and a stand-in virtual X server, beside a
// decoy of the same name that nobody's run started.

#include "Support/ProgramRun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
// A stand-in for the program (named parvella as the program is, and so seen by its name): it says
// who it is, takes a "screenshot" a moment after it starts (as the round reaches its moment) and
// runs until it is stopped, saying so, or at most half a minute (so that a script that never
// stops it does not hold the test).
const char* const kStandIn = R"(#!/bin/bash
echo $$ >>"$STANDIN_LOG.started"
trap 'echo "$$ stopped" >>"$STANDIN_LOG"; exit 0' TERM
sleep 0.3
printf 'PNG' >moment.png
for i in $(seq 1 300); do sleep 0.1; done
)";

// A stand-in for xvfb-run: its options go, the command runs.
const char* const kXvfbRun = R"(#!/usr/bin/env bash
while [ $# -gt 0 ]; do
    case "$1" in
    -s|-n|-e|-f|-p|-w) shift 2 ;;
    -*) shift ;;
    *) break ;;
    esac
done
exec "$@"
)";

bool WriteExecutable(const std::string& path, const char* text)
{
    std::ofstream(path) << text;
    return ::chmod(path.c_str(), 0755) == 0;
}

bool Alive(pid_t process)
{
    return ::kill(process, 0) == 0;
}

class BenchScriptsTest : public ProgramRun::FolderTest
{
protected:
    BenchScriptsTest() : FolderTest("parvella-bench-scripts") {}
};

TEST_F(BenchScriptsTest, TheMemoryScriptMeasuresAndStopsOnlyTheProgramItStarted)
{
    ASSERT_FALSE(m_folder.empty());
    const std::string build = m_folder + "/build";
    const std::string tools = m_folder + "/tools";
    const std::string decoyFolder = m_folder + "/decoy";
    for (const std::string& folder : {build, tools, decoyFolder})
        ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0) << folder;
    ASSERT_TRUE(WriteExecutable(build + "/parvella", kStandIn));
    ASSERT_TRUE(WriteExecutable(decoyFolder + "/parvella", kStandIn));
    ASSERT_TRUE(WriteExecutable(tools + "/xvfb-run", kXvfbRun));
    const std::string log = m_folder + "/stopped.txt";
    const std::string decoyLog = m_folder + "/decoy-stopped.txt";

    // The decoy: a program of the same name that no run of the script started, orphaned as a
    // game started from a desktop's launcher is.
    const pid_t decoyStarter = ::fork();
    ASSERT_GE(decoyStarter, 0);
    if (decoyStarter == 0)
    {
        ::setsid();
        if (::fork() == 0)
        {
            if (::chdir(decoyFolder.c_str()) != 0)
                ::_exit(126);
            ::setenv("STANDIN_LOG", decoyLog.c_str(), 1);
            const std::string program = decoyFolder + "/parvella";
            ::execl(program.c_str(), program.c_str(), "--steady", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::_exit(0);
    }
    ::waitpid(decoyStarter, nullptr, 0);
    pid_t decoy = -1;
    for (int i = 0; i < 200 && decoy <= 0; ++i)
    {
        std::ifstream in(decoyLog + ".started");
        in >> decoy;
        if (decoy <= 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_GT(decoy, 0) << "the decoy did not start";

    const std::string script = std::string(PARVELLA_SOURCE_DIR) + "/Tests/Bench/round-memory.sh";
    const std::string command = "cd '" + m_folder + "' && PATH='" + tools + ":" + std::getenv("PATH") +
                                "' STANDIN_LOG='" + log + "' bash '" + script + "' '" + build + "' 10 >'" +
                                m_folder + "/report.txt' 2>&1";
    const int status = std::system(command.c_str());
    const std::string report = ProgramRun::ReadFile(m_folder + "/report.txt");

    const bool decoyAlive = Alive(decoy);
    const std::string decoyStopped = ProgramRun::ReadFile(decoyLog);
    ::kill(decoy, SIGKILL);

    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << report;
    EXPECT_TRUE(decoyAlive) << "the script ended a program it did not start\n" << report;
    EXPECT_TRUE(decoyStopped.empty()) << decoyStopped;
    // Both windows were measured, each in a program of the script's own, which it stopped.
    EXPECT_NE(report.find("800x600"), std::string::npos) << report;
    EXPECT_NE(report.find("1024x768"), std::string::npos) << report;
    const std::string started = ProgramRun::ReadFile(log + ".started");
    const std::string stopped = ProgramRun::ReadFile(log);
    size_t startedCount = 0, stoppedCount = 0;
    for (char c : started)
        startedCount += c == '\n';
    for (char c : stopped)
        stoppedCount += c == '\n';
    EXPECT_EQ(startedCount, 2u) << started;
    EXPECT_EQ(stoppedCount, 2u) << stopped;
}
} // namespace
