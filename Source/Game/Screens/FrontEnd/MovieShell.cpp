/*
 * Plays a movie file through DirectShow in the main window and closes with the result given to the
 * constructor. The constructor works out the path, Activate leaves at once if there is none, and
 * Tick later builds the filter graph, runs it and polls it for its end. The intro is followed by a
 * second movie in the same screen, and from then on a key or click can end it. Skips and failures
 * to play post EndCommand, so that the teardown is done from Tick.
 */
#include "Game/Screens/FrontEnd/MovieShell.h"

#include "Game/Screens/FrontEnd/TitleShell.h"
#include "Engine/Commands.h"
#include "Platform/Language/Language.h"
#include "Platform/Media/Media.h"
#include "Platform/Mfc/WinApp.h"
#include "Platform/Mfc/Wnd.h"
#include "Platform/Utils/Debug.h"
#include "Platform/Win/Files.h"

namespace
{
const RECT kScreen = {0, 0, 800, 600};
// What the top shell is told while a movie plays: its own step stops updating the animations,
// and starts again after.
const int kAnimationsIdle = 167;
const int kAnimationsRun = 168;
const int kKeyDown = 256;
const int kLeftButtonDown = 513;
const int kLeftButtonDoubleClick = 515;

HWND MainWindow()
{
    CWinApp* app = AfxGetApp();
    return app && app->m_pMainWnd ? app->m_pMainWnd->m_hWnd : nullptr;
}

// Releases an interface of the framework once, if it was made.
template <class T> void ReleaseInterface(T*& object)
{
    if (object)
    {
        object->Release();
        object = nullptr;
    }
}
} // namespace

MovieShell::MovieShell(CShell* parent, int movieId, int next) : CDialogScreen(parent, kScreen)
{
    m_intro = movieId == IntroMovie;
    m_skippable = !m_intro;
    // Set up front, so each way out of the screen only has to call OnForward.
    SetResult(next);
    HideStartScreenCursor();
    if (movieId != 0)
        OpenMovie(movieId);
}

MovieShell::~MovieShell()
{
    StopMovie();
}

std::string MovieShell::GetMovieInstallDir()
{
    const std::string folder = Files::InstallFolder();
    return folder.empty() ? std::string() : folder + "\\Movies";
}

void MovieShell::OpenMovie(int movieId)
{
    // An empty path means there is no movie: Activate, PlayMovie and Tick all test for it, so each
    // early return below leaves it empty.
    m_moviePath.clear();
    CString name;
    if (!GetString(movieId, name) || name.IsEmpty())
        return;
    const std::string installFolder = Files::InstallFolder();
    if (installFolder.empty())
        return;
    const std::string path = installFolder + "\\" + name.GetString();
    // Mode 0 asks only whether the file exists, not whether it can be read.
    if (_access(path.c_str(), 0) == 0)
    {
        m_moviePath = path;
        return;
    }
    const std::string movieFolder = GetMovieInstallDir();
    // This second place is not checked; if the file is missing there too, RenderFile fails in
    // PlayMovie and the screen ends.
    if (!movieFolder.empty())
        m_moviePath = movieFolder + "\\" + name.GetString();
}

void MovieShell::StopMenuMusic()
{
    // Remembered so that EndScreen starts the menu music again only if it was stopped here.
    m_musicRestart = true;
    CSoundCommand().StopMusic();
}

void MovieShell::Activate()
{
    InitScreen(Background, true);
    if (m_moviePath.empty())
    {
        OnForward();
        return;
    }
    m_started = false;
    // Stamp 0 starts the delay before the intro; stamp 1, set in PlayMovie, times the movie
    // itself.
    m_clock.Stamp(0);
}

bool MovieShell::PlayMovie()
{
    // Releases the graph of an earlier movie first, as the calls below overwrite the interface
    // pointers.
    StopMovie();
    bool made = !m_moviePath.empty();
    if (made)
    {
        // A repeated CoInitialize on the thread returns S_FALSE, which still counts as success and
        // still needs its own CoUninitialize; the flag keeps the two paired.
        m_mediaInitialised = SUCCEEDED(CoInitialize(nullptr));
        // The chain stops at the first failure, and StopMovie below releases whatever had been
        // made by then.
        made = m_mediaInitialised &&
               SUCCEEDED(CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IGraphBuilder,
                                          reinterpret_cast<void**>(&m_graphBuilder))) &&
               m_graphBuilder &&
               SUCCEEDED(m_graphBuilder->QueryInterface(IID_IMediaControl,
                                                        reinterpret_cast<void**>(&m_mediaControl))) &&
               SUCCEEDED(m_graphBuilder->QueryInterface(IID_IMediaEvent,
                                                        reinterpret_cast<void**>(&m_mediaEvent))) &&
               SUCCEEDED(m_graphBuilder->QueryInterface(IID_IVideoWindow,
                                                        reinterpret_cast<void**>(&m_videoWindow))) &&
               m_mediaControl && m_mediaEvent && m_videoWindow;
    }
    // A file that cannot be played ends the screen before any video is shown or run.
    if (made)
        made = SUCCEEDED(m_graphBuilder->RenderFile(m_moviePath.c_str(), nullptr));
    if (made)
    {
        const HWND window = MainWindow();
        m_videoWindow->put_Owner(window);
        m_videoWindow->put_WindowStyle(WS_CHILD | WS_CLIPSIBLINGS | long(WS_VISIBLE));
        m_videoWindow->put_MessageDrain(window);
        m_videoWindow->SetWindowPosition(VideoLeft, VideoTop, VideoWidth, VideoHeight);
        made = SUCCEEDED(m_mediaControl->Run());
        m_clock.Stamp(1);
    }
    if (!made)
    {
        StopMovie();
        PostCommand(EndCommand);
    }
    return made;
}

void MovieShell::StopMovie()
{
    // The video is hidden while its interface is still held, since the pointer is null after the
    // releases below.
    if (m_videoWindow)
        m_videoWindow->put_Visible(0);
    ReleaseInterface(m_mediaControl);
    ReleaseInterface(m_videoWindow);
    ReleaseInterface(m_mediaEvent);
    ReleaseInterface(m_graphBuilder);
    // COM is closed only after the interfaces are released, and the flag makes a second StopMovie
    // harmless.
    if (m_mediaInitialised)
    {
        CoUninitialize();
        m_mediaInitialised = false;
    }
}

void MovieShell::EndScreen()
{
    StopMovie();
    if (GetParent())
        GetParent()->PostCommand(kAnimationsRun);
    if (m_musicRestart)
        CSoundCommand().StartMusic(MenuMusic);
    OnForward();
}

// Needs a live m_mediaEvent, which Tick checks before calling.
void MovieShell::Poll()
{
    // Our renderer never draws to the front buffer: the screen under the video is drawn once a step.
    CAnimationCommand().UpdateAnimations();
    long completion = 0;
    // Waits at most PollTime milliseconds, so a step can take that long while a movie plays; if
    // the time runs out, completion is 0 and the movie goes on.
    m_mediaEvent->WaitForCompletion(PollTime, &completion);
    long code = 0;
    LONG_PTR first = 0, second = 0;
    // A timeout of 0 takes an event only if one is already queued, and at most one per step.
    const bool got = SUCCEEDED(m_mediaEvent->GetEvent(&code, &first, &second, 0));
    bool ended = completion == EC_COMPLETE || (got && code == EC_COMPLETE);
    if (!ended && m_intro && m_clock.Since(1) > DWORD(IntroLongest))
    {
        ReportProblemToPlayer("the intro movie " + m_moviePath + " runs longer than " +
                              std::to_string(IntroLongest / 1000) + " seconds; it was ended there");
        ended = true;
    }
    // The event belongs to the graph that gave it: it is freed before that graph is stopped or
    // replaced.
    if (got)
        m_mediaEvent->FreeEventParams(code, first, second);
    if (!ended)
        return;
    if (m_intro)
    {
        StopMovie();
        // If this movie has no path, PlayMovie below fails and posts EndCommand, so the screen
        // still closes.
        OpenMovie(CourseMovie);
        m_skippable = true;
        // Cleared before the new movie starts, so its end takes the branches below and the intro's
        // time limit no longer applies.
        m_intro = false;
        PlayMovie();
    }
    else if (m_looping)
    {
        StopMovie();
        PlayMovie();
    }
    else
        PostCommand(EndCommand);
}

bool MovieShell::Tick()
{
    if (!m_started && !m_moviePath.empty())
    {
        // Only the intro waits; other movies start on the first step.
        if (m_intro && m_clock.Since(0) <= DWORD(IntroDelay))
            return CDialogScreen::Tick();
        m_started = true;
        CAnimationCommand().UpdateAnimations();
        PlayMovie();
        // Sent even if the movie failed to start; EndScreen sends the matching kAnimationsRun
        // afterwards.
        if (GetParent())
            GetParent()->PostCommand(kAnimationsIdle);
    }
    if (GetCommand() == EndCommand)
        EndScreen();
    else if (m_mediaEvent)
        Poll();
    return CDialogScreen::Tick();
}

bool MovieShell::OnKey(ShellEvent* event)
{
    // While the intro plays, keys go to the base class instead of ending the movie.
    if (m_skippable && event->message == UINT(kKeyDown))
    {
        PostCommand(EndCommand);
        return true;
    }
    return CDialogScreen::OnKey(event);
}

bool MovieShell::OnMouse(ShellEvent* event)
{
    if (m_skippable &&
        (event->message == UINT(kLeftButtonDown) || event->message == UINT(kLeftButtonDoubleClick)))
    {
        PostCommand(EndCommand);
        return true;
    }
    return CDialogScreen::OnMouse(event);
}
