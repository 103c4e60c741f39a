// The program's entry: picks the host backend, prepares the user and install folders, and runs the
// application object. Options for the host come first and are taken off the command line:
//   --script FILE   a script of timed input events for the headless backend
//   --fast          step without waiting for the display's refresh (as fast as the machine can)
// Everything else is the program's own command line and passes through unchanged.

#include "Game/App/CommandLine.h"
#include "Game/App/GolfApp.h"
#include "Platform/Animator/Rasteriser.h"
#include "Platform/Utils/InstallDir.h"
#include "Platform/Win/Files.h"
#include "Platform/Win/Host.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
std::string ExecutableFolder()
{
    char path[4096];
    ssize_t n = readlink("/proc/self/exe", path, sizeof(path) - 1);
    if (n <= 0)
        return std::string();
    path[n] = '\0';
    std::string p(path);
    size_t slash = p.rfind('/');
    return slash == std::string::npos ? std::string() : p.substr(0, slash);
}
} // namespace

int main(int argc, char** argv)
{
    std::string script;
    bool fast = false;
    std::vector<std::string> rest;
    for (int i = 1; i < argc; ++i)
    {
        std::string arg = argv[i];
        if (arg == "--script" && i + 1 < argc)
            script = argv[++i];
        else if (arg == "--fast")
            fast = true;
        else if (arg == "--help")
        {
            std::printf("usage: parvella [--script FILE] [--fast] [/NOINTRO | /QUICKSTART | /NETWORK | -startnet | FILE.glf]\n");
            return 0;
        }
        else
            rest.push_back(arg);
    }

    // Paths given on the command line are the caller's: resolve them before the program moves to
    // its user folder. The user folder and a data folder named by a relative path are the caller's
    // as well.
    const std::string callerFolder = Files::AbsolutePath(".");
    auto callers = [callerFolder](const std::string& path)
    { return Files::AbsolutePath(path, callerFolder); };
    script = callers(script);
    const std::string commandLine = MakeProgramCommandLine(rest, callerFolder);
    const char* dataFolder = std::getenv("PARVELLA_DATA");
    if (dataFolder && *dataFolder && *dataFolder != '/')
        setenv("PARVELLA_DATA", callers(dataFolder).c_str(), 1);

    std::string folderError;
    if (!Files::EnsureUserFolder(folderError))
    {
        std::fprintf(stderr, "parvella: %s\n", folderError.c_str());
        return 1;
    }
    std::vector<std::string> candidates;
    std::string exeFolder = ExecutableFolder();
    if (!exeFolder.empty())
        candidates.push_back(exeFolder + "/../share/parvella");
#ifdef PARVELLA_SOURCE_DATA
    candidates.push_back(PARVELLA_SOURCE_DATA);
#endif
    SetInstallDirCandidates(candidates);

    // Only the headless backend exists so far; a window backend can take its place later.
    HeadlessHost host;
    host.SetPaced(!fast);
    SetHostBackend(&host);
    host.SetScreenshotHandler([callers](const std::string& path) {
        std::string error;
        if (WriteScreenshotPng(callers(path).c_str(), &error))
            return true;
        std::fprintf(stderr, "parvella: screenshot %s: %s\n", path.c_str(), error.c_str());
        return false;
    });
    if (!script.empty())
    {
        std::string error;
        if (!host.LoadScriptFile(script, error))
        {
            std::fprintf(stderr, "parvella: %s\n", error.c_str());
            return 2;
        }
    }

    int code = 0;
    bool started = false;
    {
        CGolfApp app;
        code = AfxWinMain(&app, commandLine.c_str(), &started);
    }
    SetHostBackend(nullptr);
    return started ? code : 1;
}
