// The program's entry: picks the host backend, prepares the user and install folders, and runs the
// application object. The program opens a window on the desktop when there is a display, and runs
// on the headless host when there is none (saying so) or when asked. Options for the host come
// first and are taken off the command line:
//   --script FILE   a script of timed input events (either backend)
//   --fast          step without waiting for the display's refresh (as fast as the machine can)
//   --steady        the program's clock moves on one refresh (1/60 s) a frame instead of with
//                   real time, and its random numbers are always the same, so a script plays the
//                   same on any machine (with --fast: at once)
//   --headless      no window, even where there is a display
//   --windowed      the game's full-screen modes stay in a window of the mode's size
//   --software      draw the window without OpenGL (through SDL's window surface)
//   --golfers NAMES the golfers of the next game, comma-separated (stored profiles or the game's
//                   computer golfers), kept as the golfers chosen last time
//   --unwatched     rounds play without the on-course view: nobody watches, so every shot is
//                   settled at once and a round of computer golfers is over in seconds
//   --crash-report  a fatal signal (a fault, an abort) appends a report to errorlog.txt in the
//                   user folder
// Everything else is the program's own command line and passes through unchanged.

#include "Game/App/CommandLine.h"
#include "Game/App/GolfApp.h"
#include "Game/OnCourse/RoundViewMaker.h"
#include "Platform/Animator/Rasteriser.h"
#include "Platform/Animator/ScenePanels.h"
#include "Platform/DXWrap/Display.h"
#include "Platform/DXWrap/GraphicsDevice.h"
#include "Engine/CourseView.h"
#include "Engine/GolferStore.h"
#include "Platform/Utils/Allocator.h"
#include "Platform/Utils/InstallDir.h"
#include "Platform/Utils/Random.h"
#include "Platform/Win/Clock.h"
#include "Platform/Win/EndSignals.h"
#include "Platform/Win/ExceptionReport.h"
#include "Platform/Win/Files.h"
#include "Platform/Win/Host.h"
#include "Platform/Win/Registry.h"
#include "Platform/Win/SdlHost.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
// The random numbers of a run on the steady clock start from this seed (the scripts of Tools/Scripts
// were timed with the rounds it gives).
constexpr uint32_t kSteadySeed = 9;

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
// When the display goes away under the program: the settings changed last are written.
void KeepWhatIsOpen()
{
    Registry::WriteChanges();
}
} // namespace

// The window's drawing device, as the display's capabilities and the hardware test see it.
class WindowDevice : public IGraphicsDevice
{
public:
    WindowDevice(const SdlHost& window, bool windowed) : m_window(window), m_windowed(windowed) {}
    bool Describe(GraphicsDeviceInfo* info) override
    {
        if (!info)
            return false;
        unsigned long long memory = 0;
        unsigned int texture = 0;
        bool hardware = false;
        if (!m_window.DescribeDevice(info->rendererName, memory, texture, hardware))
            return false;
        info->videoMemoryBytes = memory;
        info->maxTextureSize = texture;
        info->hardware = hardware;
        // Only the modes the desktop shows whole are offered: with --windowed, a window larger
        // than the desktop's usable area would have its bottom (the swing meter, the tool bar)
        // out of sight.
        int width = 0, height = 0;
        if (m_window.ShowableSize(m_windowed, width, height))
        {
            info->showableWidth = width;
            info->showableHeight = height;
        }
        return true;
    }

private:
    const SdlHost& m_window;
    bool m_windowed;
};

int main(int argc, char** argv)
{
    SetUpAllocator();
    std::string script;
    bool fast = false;
    bool steady = false;
    bool headless = false;
    bool windowed = false;
    bool software = false;
    bool unwatched = false;
    bool crashReport = false;
    std::string golfers;
    bool golfersGiven = false;
    std::vector<std::string> rest;
    for (int i = 1; i < argc; ++i)
    {
        std::string arg = argv[i];
        if (arg == "--script" && i + 1 < argc)
            script = argv[++i];
        else if (arg == "--script")
        {
            std::fprintf(stderr, "parvella: --script needs a file name\n");
            return 2;
        }
        else if (arg == "--fast")
            fast = true;
        else if (arg == "--steady")
            steady = true;
        else if (arg == "--golfers" && i + 1 < argc)
        {
            golfers = argv[++i];
            golfersGiven = true;
        }
        else if (arg == "--golfers")
        {
            std::fprintf(stderr, "parvella: --golfers needs the golfers' names\n");
            return 2;
        }
        else if (arg == "--headless")
            headless = true;
        else if (arg == "--windowed")
            windowed = true;
        else if (arg == "--software")
            software = true;
        else if (arg == "--unwatched")
            unwatched = true;
        else if (arg == "--crash-report")
            crashReport = true;
        else if (arg == "--help")
        {
            std::printf(
                "usage: parvella [--script FILE] [--fast] [--steady] [--headless] [--windowed] [--software]\n"
                "                [--golfers NAME,NAME,...] [--unwatched] [--crash-report]\n"
                "                [/NOINTRO | /QUICKSTART | /NETWORK "
                "| "
                "-startnet | FILE.glf]\n");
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

    // Ctrl+C, kill and a closed terminal end the program without asking, as a close would after
    // the player said Yes; a second one ends it at once.
    if (!EndSignals::Install())
        std::fprintf(stderr,
                     "parvella: the handlers of the signals that end the program could not be installed\n");

    std::string folderError;
    if (!Files::EnsureUserFolder(folderError))
    {
        std::fprintf(stderr, "parvella: %s\n", folderError.c_str());
        return 1;
    }
    // A fatal signal appends a report to errorlog.txt in the user folder.
    if (crashReport && !InstallExceptionReport(Files::AbsolutePath("errorlog.txt").c_str()))
        std::fprintf(stderr, "parvella: --crash-report: the report's handler could not be installed\n");
    std::vector<std::string> candidates;
    std::string exeFolder = ExecutableFolder();
    if (!exeFolder.empty())
        candidates.push_back(exeFolder + "/../share/parvella");
#ifdef PARVELLA_SOURCE_DATA
    candidates.push_back(PARVELLA_SOURCE_DATA);
#endif
    SetInstallDirCandidates(candidates);

    if (golfersGiven)
    {
        std::vector<std::string> names;
        size_t start = 0;
        while (start <= golfers.size())
        {
            size_t comma = golfers.find(',', start);
            if (comma == std::string::npos)
                comma = golfers.size();
            std::string name = golfers.substr(start, comma - start);
            while (!name.empty() && name.front() == ' ')
                name.erase(name.begin());
            while (!name.empty() && name.back() == ' ')
                name.pop_back();
            if (!name.empty())
                names.push_back(name);
            start = comma + 1;
        }
        std::string error;
        if (!SetInstallDir())
            error = "the program's data folder was not found";
        else if (!GolferStore::ChooseGolfers(names, error))
            error = error.empty() ? "the golfers could not be chosen" : error;
        if (!error.empty())
        {
            std::fprintf(stderr, "parvella: --golfers: %s\n", error.c_str());
            return 2;
        }
    }

    // The window when there is a display to open it on; the headless host otherwise.
    SdlHost window;
    SdlHost::SetDisplayLostAction(&KeepWhatIsOpen);
    HeadlessHost headlessHost;
    HeadlessHost* host = &headlessHost;
    if (!headless)
    {
        std::string error;
        int width = 0, height = 0;
        ScreenshotSize(&width, &height);
        if (window.Open("Parvella Zide", width, height, error, software))
        {
            host = &window;
            if (window.GetDrawing() == SdlHost::Drawing::Software)
                std::fprintf(stderr, "parvella: %s\n", window.DrawingDescription().c_str());
        }
        else
            std::fprintf(stderr, "parvella: %s: running without a window\n", error.c_str());
    }
    host->SetPaced(!fast);
    if (steady)
    {
        // Before the script is read: its times count from the clock's start.
        ProcessClock::UseManual(true);
        host->SetSteadyClock(true);
        // And the same random numbers: each game's seed is drawn from them.
        FixRandom(kSteadySeed);
    }
    SetHostBackend(host);
    // The display the main frame makes takes its capabilities from the window's device.
    WindowDevice device(window, windowed);
    if (host == &window)
        CDisplay::SetProgramGraphicsDevice(&device);

    // Each frame the window shows the scene as the rasteriser draws it, at the display's size.
    // The picture is composed only when what the scene would draw changed (its key moved). Over
    // the hole the interface goes as its panels, each drawn again only when it changed and laid
    // over the hole by the graphics device.
    std::unique_ptr<Canvas> canvas;
    uint64_t composedKey = 0;
    ScenePanelPictures panels;
    window.SetPictureSource(
        [&canvas, &composedKey, &panels, windowed](HostPicture& picture)
        {
            int width = 0, height = 0;
            ScreenshotSize(&width, &height);
            if (width <= 0 || height <= 0)
                return false;
            CDisplay* display = GetDisplay();
            picture.fullScreen = !windowed && display && display->IsFullScreen();
            if (picture.layersWelcome && Gl::ActiveScene() && panels.Compose(width, height, picture.composeAnyway))
            {
                picture.layers = &panels.Layers();
                picture.width = width;
                picture.height = height;
                // The one picture is composed afresh when the screen leaves the hole.
                canvas.reset();
                return true;
            }
            panels.Clear();
            const uint64_t key = SceneKey(width, height);
            if (canvas && canvas->Width() == width && canvas->Height() == height && key == composedKey &&
                !picture.composeAnyway)
            {
                picture.unchanged = true;
                return true;
            }
            if (!canvas || canvas->Width() != width || canvas->Height() != height)
                canvas = std::make_unique<Canvas>(width, height);
            RasteriseScene(*canvas);
            composedKey = key;
            picture.rgba = canvas->Pixels().data();
            picture.width = width;
            picture.height = height;
            return true;
        });
    if (host == &window)
        window.SetBoxesOnDesktop(script.empty());

    host->SetScreenshotHandler(
        [callers, host, &window](const std::string& path)
        {
            // In the window the picture is the window's own, read back once the next frame is drawn.
            if (host == &window)
                return window.QueueScreenshot(callers(path));
            std::string error;
            if (WriteScreenPicture(callers(path).c_str(), &error))
                return true;
            std::fprintf(stderr, "parvella: screenshot %s: %s\n", path.c_str(), error.c_str());
            return false;
        });
    if (!script.empty())
    {
        std::string error;
        if (!host->LoadScriptFile(script, error))
        {
            std::fprintf(stderr, "parvella: %s\n", error.c_str());
            SetHostBackend(nullptr);
            return 2;
        }
    }

    // Every level of the program shows the hole through the swing camera with the interface panel.
    if (!unwatched)
        InstallRoundViewMaker();

    int code = 0;
    bool started = false;
    {
        CGolfApp app;
        code = AfxWinMain(&app, commandLine.c_str(), &started);
    }
    SetRoundViewMaker(nullptr);
    CDisplay::SetProgramGraphicsDevice(nullptr);
    // A screenshot asked for just before the end is still taken, from the last frame.
    window.Close();
    if (!window.ScreenshotError().empty())
        std::fprintf(stderr, "parvella: screenshot: %s\n", window.ScreenshotError().c_str());
    SetHostBackend(nullptr);
    return started ? code : 1;
}
