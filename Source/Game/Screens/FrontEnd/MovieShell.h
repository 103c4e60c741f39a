#pragma once
// The movie screen: plays one video file in a 640 x 480 window at (80, 60) of the main window,
// then closes with the command id its creator chose. The intro waits three seconds, cannot be
// skipped, and is followed on the same screen by the course movie, which can. A looping movie
// starts again each time it ends, until a key or a click ends it.
//
// The video plays on the media framework's own time; the screen polls it once a step from the
// window thread, each poll waiting up to half a second for the end of the movie.

#include "Game/Framework/DialogScreen.h"
#include "Platform/Utils/StampClock.h"

#include <string>

class IGraphBuilder;
class IMediaControl;
class IMediaEvent;
class IVideoWindow;

class MovieShell : public CDialogScreen
{
public:
    enum : int
    {
        Background = 1008,
        IntroMovie = 1253,
        CourseMovie = 1250,
        // The intro starts when more than this has passed since the screen appeared.
        IntroDelay = 3000,
        PollTime = 500,
        // The intro cannot be skipped: however long its file says it runs, it ends after this.
        IntroLongest = 60000,
        EndCommand = 101,
        MenuMusic = 9,
        VideoLeft = 80,
        VideoTop = 60,
        VideoWidth = 640,
        VideoHeight = 480,
    };

    // A movie id of 0 (or one whose path cannot be formed) gives a screen without a movie, which
    // closes as soon as it appears.
    MovieShell(CShell* parent, int movieId, int next);
    ~MovieShell() override;

    // Stops the music now, and starts the menu music again when the screen ends.
    void StopMenuMusic();
    void SetLooping(bool looping) { m_looping = looping; }

    void Activate() override;
    bool Tick() override;
    bool OnKey(ShellEvent* event) override;
    bool OnMouse(ShellEvent* event) override;

    const std::string& GetMoviePath() const { return m_moviePath; }
    bool IsIntro() const { return m_intro; }
    bool IsSkippable() const { return m_skippable; }
    bool IsLooping() const { return m_looping; }
    bool HasStarted() const { return m_started; }
    // Whether a movie is playing now (the framework's interfaces are held).
    bool IsPlaying() const { return m_mediaEvent != nullptr; }

    // The folder of the movies that ship with the program (the install folder's "Movies").
    static std::string GetMovieInstallDir();

protected:
    // The path of a movie: the install folder and the movie's file name when that file exists,
    // else the movie folder and the name. Empty (no movie) when no path can be formed.
    void OpenMovie(int movieId);
    // Builds the graph for the movie and runs it; on any failure what was made is released and
    // the screen is told to end (false).
    bool PlayMovie();
    // Hides the video and releases the framework's interfaces (only those that were made).
    void StopMovie();

private:
    // Ends the screen: the movie stops, the parent's animations run again, the menu music comes
    // back when it was stopped for the movie.
    void EndScreen();
    // One poll of the playing movie.
    void Poll();

    IGraphBuilder* m_graphBuilder = nullptr;
    IMediaControl* m_mediaControl = nullptr;
    IMediaEvent* m_mediaEvent = nullptr;
    IVideoWindow* m_videoWindow = nullptr;
    bool m_mediaInitialised = false;

    std::string m_moviePath;
    bool m_musicRestart = false;
    bool m_skippable = false;
    bool m_looping = false;
    bool m_intro = false;
    bool m_started = false;
    StampClock m_clock;
};
