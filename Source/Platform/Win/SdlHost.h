#pragma once
// The window backend: a desktop window through SDL2 (its video part only; sound is the sound
// library's business), drawn through OpenGL. It takes everything the headless host does (scripts,
// answers, screenshots) and adds the desktop: keys, typed text, the mouse and its wheel become the
// window messages the program expects (KeyMap.h); the pointer is hidden, shown, moved and given
// the cursor pictures as the program asks; the clipboard is the desktop's; the window's title,
// size and full-screen state follow the main window and the display mode. Once a frame the
// program's picture of the screen is presented as one texture, paced by the display's refresh,
// fitted to the window as the display has it (whatever SDL believes of a full-screen request).
// When no OpenGL context can be made, the picture goes through SDL's window surface instead.

#include "Platform/Gl/Layer.h"
#include "Platform/Win/Clipboard.h"
#include "Platform/Win/DesktopWindow.h"
#include "Platform/Win/Host.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

union SDL_Event;
struct SDL_Window;
struct SDL_Cursor;

namespace Gl
{
struct Api;
struct Rect;
class Presenter;
class CourseRenderer;
} // namespace Gl

// The picture of the screen for one frame, as the program draws it.
struct HostPicture
{
    const uint8_t* rgba = nullptr; // top row first
    int width = 0;
    int height = 0;
    // The display runs one of the game's full-screen modes: the window covers the desktop.
    bool fullScreen = false;
    // Asked of the source: compose the picture whether or not it knows of a change (now and then,
    // and while a screenshot waits), so that a change it cannot see is shown soon all the same.
    bool composeAnyway = false;
    // Answered by a source that knows nothing on screen changed since the picture it gave last:
    // the pixels are not given again and the window keeps showing the last ones.
    bool unchanged = false;
    // Asked of the source: the window can lay the picture over the hole as layers (it draws
    // through OpenGL).
    bool layersWelcome = false;
    // Answered instead of the pixels, where layers are welcome: the picture (of width x height) as
    // layers laid one after the other, each named by its key. The window draws the frame again
    // only when the keys differ from those it shows, and the driver takes only the layers whose
    // keys it does not hold. The pixels must stay valid until the source is asked again.
    const std::vector<Gl::Layer>* layers = nullptr;
};

class SdlHost : public HeadlessHost, private IClipboardStore
{
public:
    // A source that says whether its picture changed is still asked for the whole picture this
    // often (in frames), in case a change escaped it.
    static constexpr int kComposeAnywayEvery = 60;
    enum class Drawing
    {
        None,
        OpenGl,
        Software,
    };

    SdlHost();
    ~SdlHost() override;

    // Starts SDL's video and opens the window at the size. False, with the reason, when there is
    // no display to open it on or no window can be made: the caller runs headless instead.
    // softwareOnly leaves OpenGL out (as when no context can be made).
    bool Open(const std::string& title, int width, int height, std::string& error, bool softwareOnly = false);
    // Closes the window and SDL's video; a screenshot still waiting is taken first.
    void Close();
    // What the program does when the connection to the X display is lost under it (the X server
    // ended, the session closed): the action saves what is open, the program says on standard
    // error that the display was lost, and it ends with exit code 1. The X library would
    // otherwise end the program itself with a message of its own and nothing saved. Nothing may
    // be drawn or asked of the window in the action.
    static void SetDisplayLostAction(void (*action)());
    bool IsOpen() const { return m_window != nullptr; }
    bool HasWindow() const override { return IsOpen(); }

    Drawing GetDrawing() const { return m_drawing; }
    // The device the window draws with, for the display's capabilities: false with no window.
    // The software surface is a device without a graphics card.
    bool DescribeDevice(std::string& renderer, unsigned long long& videoMemoryBytes,
                        unsigned int& maxTextureSize, bool& hardware) const;
    // The largest picture the desktop the window is on shows whole: the desktop's size for a
    // full-screen picture, or, for a picture in a window (inWindow), the usable area (without
    // the desktop's panels) less the window's frame. False with no window or when the desktop
    // does not tell.
    bool ShowableSize(bool inWindow, int& width, int& height) const;
    // How the window draws ("OpenGL 3.3 core: llvmpipe ...", or the software surface and why).
    const std::string& DrawingDescription() const { return m_drawingDescription; }

    // Who gives the picture of the screen each frame. False from it: nothing new to show.
    void SetPictureSource(std::function<bool(HostPicture&)> source) { m_source = std::move(source); }
    // Who draws the 3D view under the picture (OpenGL only); see Gl::Presenter.
    void SetUnderlay(std::function<void(int x, int y, int width, int height)> underlay);

    // Takes a picture of the window's own contents (read back from what it drew) after the next
    // frame is drawn, and writes it as a PNG file.
    bool QueueScreenshot(const std::string& path);
    // The last screenshot's error (empty when it was written).
    const std::string& ScreenshotError() const { return m_screenshotError; }
    int ScreenshotsWritten() const { return m_screenshotsWritten; }

    // The OpenGL version the window asks for (3.3 core, else GLES 3.0; tests ask for one no driver
    // offers, to see the fallback to software drawing).
    static void SetOpenGlVersion(int major, int minor);

    // With no script, a system message box is shown on the desktop and the player answers it.
    void SetBoxesOnDesktop(bool on) { m_boxesOnDesktop = on; }

    void Pump() override;
    void WaitForInput() override;
    int AnswerMessageBox(const char* text, const char* caption, UINT type) override;
    void PresentFrame() override;
    void PrepareCourseDrawing(Gl::ICourseScene* scene, const std::function<void(float)>& between) override;
    // How often the window's renderer built a hole's meshes (0 before it drew any hole).
    int CourseHoleBuilds() const;
    // How much of a new hole's work a frame does: it goes on while `more` answers true (one part at
    // least). Without one, a few milliseconds of real time.
    void SetPreparationBudget(std::function<bool()> more) { m_preparationBudget = std::move(more); }

    // One event from the desktop, as the pump handles it.
    void HandleEvent(const SDL_Event& event);
    // The screen point under a point of the window (through the bars around a scaled picture).
    POINT WindowToScreen(int windowX, int windowY) const;
    POINT ScreenToWindow(int screenX, int screenY) const;
    SDL_Window* GetWindow() const { return m_window; }
    // The size the window shows its picture at, in pixels, as last taken (see WindowPixels).
    int GetWindowPixelWidth() const { return m_windowWidth; }
    int GetWindowPixelHeight() const { return m_windowHeight; }
    unsigned long long FramesDrawn() const { return m_framesDrawn; }
    // How many pictures or layers the window handed to the driver so far.
    unsigned long long PictureUploads() const;
    // The refresh period the frames are paced to.
    std::chrono::nanoseconds RefreshPeriod() const { return m_period; }

private:
    bool OpenGlContext(std::string& error);
    // The size of the picture shown and its place in the window (between bars); false with no
    // window or no picture size.
    bool PicturePlace(int& width, int& height, Gl::Rect& place) const;
    // The window's size in pixels as the display has it, which is what shows. SDL's own figure
    // can be wrong: on an X server without a window manager (Xvfb) a full-screen request is never
    // carried out, yet SDL then takes the window for the desktop's size.
    bool WindowPixels(int& width, int& height) const;
    // Takes the window's size afresh (each frame, and when the desktop says it changed).
    void UpdateWindowPixels();
    void SyncWindow(const HostPicture& picture);
    // Moves the window, of a size, back onto the desktop where it reaches past an edge.
    void KeepOnDesktop(int width, int height);
    void SyncCursor();
    void Draw(const HostPicture& picture);
    // Composes the program's picture and shows it (the part of a frame that is not the program's
    // step, its pacing or its clock): also what a waiting screen shows while a hole is prepared.
    void ShowPicture(double stepMs);
    // What a frame may spend on a new hole's work (see SetPreparationBudget).
    std::function<bool()> PreparationBudget() const;
    void DrawSoftware(const HostPicture& picture);
    // Puts the course view's hole under the picture while a course view is on.
    void DrawCourseUnder();
    // The renderer of the hole, made at its first use (null when it cannot be).
    Gl::CourseRenderer* CourseRenderer();
    bool ReadBack(std::vector<uint8_t>& rgba, int& width, int& height);
    void TakeScreenshots();
    void Pace();

    bool HasText() override;
    bool GetText(std::string& text) override;
    bool SetText(const std::string& text) override;

    SDL_Window* m_window = nullptr;
    void* m_context = nullptr;
    std::unique_ptr<Gl::Api> m_gl;
    std::unique_ptr<Gl::Presenter> m_presenter;
    std::unique_ptr<Gl::CourseRenderer> m_courseRenderer;
    bool m_courseRendererFailed = false;
    Drawing m_drawing = Drawing::None;
    std::string m_drawingDescription;
    bool m_videoStarted = false;

    std::function<bool(HostPicture&)> m_source;
    std::function<bool()> m_preparationBudget;
    // A new hole is being made ready, or was made ready and is not drawn yet.
    bool m_courseUndrawn = false;
    std::function<void(int, int, int, int)> m_underlay;
    // The picture last shown, drawn again when the window needs it and nothing new came.
    std::vector<uint8_t> m_shown;
    int m_shownWidth = 0;
    int m_shownHeight = 0;
    // Or the layers last shown (m_shownWidth x m_shownHeight).
    std::vector<Gl::Layer> m_layers;
    bool m_layered = false;
    bool m_needsDraw = true;
    // A still screen is asked for its picture only every few frames until something changes or
    // the player does something: the idle menu then costs little more than the wait.
    static constexpr int kStillFramesBeforeResting = 30;
    static constexpr int kRestingSampleEvery = 4;
    // An idle screen (a still picture, no hole under it) is presented once every this many
    // periods, or at once when input comes.
    static constexpr int kIdlePeriods = 4;
    int m_stillFrames = 0;
    // The picture's source has said at least once that nothing changed: it is asked every frame.
    bool m_sourceKnowsChanges = false;
    // The key of the hole's frame drawn last (see Gl::CourseFrameKey), and for how many frames it
    // has stood.
    uint64_t m_courseKey = 0;
    bool m_courseKeyKnown = false;
    int m_courseStillFrames = 0;
    bool m_inputSeen = false;
    unsigned long long m_presents = 0;
    int m_drawnWidth = 0;
    int m_drawnHeight = 0;
    // The window's size in pixels as last taken (0 before the first frame).
    int m_windowWidth = 0;
    int m_windowHeight = 0;

    std::string m_title;
    bool m_fullScreen = false;
    int m_cursorShown = -1;
    int m_cursorId = -1;
    POINT m_cursorKnown{-100000, -100000};
    std::map<int, SDL_Cursor*> m_cursors;

    std::vector<std::string> m_shots;
    std::string m_screenshotError;
    int m_screenshotsWritten = 0;
    bool m_boxesOnDesktop = false;

    unsigned long long m_framesDrawn = 0;
    // A frame (from the end of the last one's pacing to this one's drawing) longer than this is
    // named in the trace with where its time went.
    static constexpr double kLongFrameMs = 1000.0;
    // How long a frame works on a new hole at most (past its last part): with the frame's own
    // drawing it stays well under a tenth of a second.
    static constexpr std::chrono::milliseconds kPreparationSlice{8};
    void TraceLongFrame(double stepMs, double composeMs, double drawMs, double swapMs,
                        unsigned long long uploads, bool courseDrawn) const;
    std::chrono::nanoseconds m_period{16666667};
    std::chrono::steady_clock::time_point m_lastPresent{};
    // What the frame being drawn did, for TraceLongFrame.
    std::chrono::steady_clock::time_point m_lastFrameEnd{};
    double m_lastSwapMs = 0.0;
    bool m_courseDrawn = false;
    // The display server's time of the input event SDL hands over next, and the clock that turns
    // such times into the program's.
    bool m_serverTimeKnown = false;
    uint32_t m_serverTime = 0;
    DesktopWindow::EventClock m_eventClock;
};
