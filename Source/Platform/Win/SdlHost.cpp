#include "Platform/Win/SdlHost.h"

#include "Platform/Gl/CourseRenderer.h"
#include "Platform/Gl/GlApi.h"
#include "Platform/Gl/PngFile.h"
#include "Platform/Gl/Presenter.h"
#include "Platform/Win/Clock.h"
#include "Platform/Win/Cursor.h"
#include "Platform/Win/DesktopWindow.h"
#include "Platform/Win/KeyMap.h"
#include "Platform/Win/Window.h"
#include "Platform/Utils/Debug.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include <dlfcn.h>
#include <unistd.h>

namespace
{
int s_glMajor = 3;
int s_glMinor = 3;

void* LookUpGl(const char* name)
{
    return SDL_GL_GetProcAddress(name);
}

std::string SdlError()
{
    const char* e = SDL_GetError();
    return e && *e ? e : "no reason given";
}

SDL_SystemCursor SystemCursorOf(int id)
{
    switch (id)
    {
    case IDC_HAND_RESOURCE:
        return SDL_SYSTEM_CURSOR_HAND;
    case IDC_SIZENWSE:
        return SDL_SYSTEM_CURSOR_SIZENWSE;
    case IDC_SIZENESW:
        return SDL_SYSTEM_CURSOR_SIZENESW;
    case IDC_SIZEWE:
        return SDL_SYSTEM_CURSOR_SIZEWE;
    case IDC_SIZENS:
        return SDL_SYSTEM_CURSOR_SIZENS;
    default:
        return SDL_SYSTEM_CURSOR_ARROW;
    }
}

// The buttons of a message box type, each with the answer it gives.
std::vector<std::pair<int, const char*>> ButtonsOf(UINT type)
{
    switch (type & MB_TYPEMASK)
    {
    case MB_OKCANCEL:
        return {{IDOK, "OK"}, {IDCANCEL, "Cancel"}};
    case MB_ABORTRETRYIGNORE:
        return {{IDABORT, "Abort"}, {IDRETRY, "Retry"}, {IDIGNORE, "Ignore"}};
    case MB_YESNOCANCEL:
        return {{IDYES, "Yes"}, {IDNO, "No"}, {IDCANCEL, "Cancel"}};
    case MB_YESNO:
        return {{IDYES, "Yes"}, {IDNO, "No"}};
    case MB_RETRYCANCEL:
        return {{IDRETRY, "Retry"}, {IDCANCEL, "Cancel"}};
    default:
        return {{IDOK, "OK"}};
    }
}
} // namespace

namespace
{
void (*s_displayLost)() = nullptr;

// The X library's handler for a lost connection: it must not return (the library then ends the
// program itself), and nothing of the display may be used in it.
int DisplayLost(void*)
{
    static bool s_ending = false;
    if (!s_ending)
    {
        s_ending = true;
        std::fprintf(stderr, "parvella: the connection to the display was lost; the program ends, "
                             "keeping its settings\n");
        std::fflush(stderr);
        if (s_displayLost)
            s_displayLost();
    }
    std::fflush(nullptr);
    ::_exit(1);
}

// SDL loads the X library itself; its handler for a lost connection is set on the library SDL
// loaded, found by name without loading another copy.
void WatchForLostDisplay()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "x11") != 0)
        return;
    void* x11 = ::dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
    if (!x11)
        return;
    using IOErrorHandler = int (*)(void*);
    using SetIOErrorHandler = IOErrorHandler (*)(IOErrorHandler);
    if (auto set = reinterpret_cast<SetIOErrorHandler>(::dlsym(x11, "XSetIOErrorHandler")))
        set(&DisplayLost);
    ::dlclose(x11);
}
} // namespace

void SdlHost::SetDisplayLostAction(void (*action)())
{
    s_displayLost = action;
}

SdlHost::SdlHost() = default;

void SdlHost::SetOpenGlVersion(int major, int minor)
{
    s_glMajor = major;
    s_glMinor = minor;
}

SdlHost::~SdlHost()
{
    Close();
}

bool SdlHost::Open(const std::string& title, int width, int height, std::string& error, bool softwareOnly)
{
    Close();
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384)
    {
        error = "the window must be from 1 x 1 to 16384 x 16384 pixels";
        return false;
    }
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!x11 || !*x11) && (!wayland || !*wayland))
    {
        error = "no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set)";
        return false;
    }
    // With only an X display there is no use asking Wayland first (a setting of SDL_VIDEODRIVER
    // still wins).
    if (!wayland || !*wayland)
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11", SDL_HINT_DEFAULT);
    // Closing the window is the program's decision (it may ask first), not SDL's.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // Only the video part: the sound library starts SDL's audio on its own.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    {
        error = "no display to open a window on (" + SdlError() + ")";
        return false;
    }
    m_videoStarted = true;
    WatchForLostDisplay();
    // The display server's own events come too, for the time each input was made.
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0)
    {
        error =
            std::string("SDL's video driver \"") + (driver ? driver : "") + "\" shows nothing on a display";
        Close();
        return false;
    }

    const Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI;
    const std::string utf8Title = Utf8FromLatin1(title);
    std::string glError = "OpenGL was not asked for";
    if (!softwareOnly)
    {
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, s_glMajor);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, s_glMinor);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        // The window only shows pictures: the 3D view is drawn with a depth of its own and copied
        // in, so the window's framebuffer needs no depth or stencil (each would be a buffer of the
        // window's size held by the driver).
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
        m_window = SDL_CreateWindow(utf8Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                    height, flags | SDL_WINDOW_OPENGL);
        if (!m_window)
            glError = "no OpenGL window (" + SdlError() + ")";
        else if (!OpenGlContext(glError))
        {
            SDL_DestroyWindow(m_window);
            m_window = nullptr;
        }
    }
    if (!m_window)
    {
        // The software path: the picture goes through the window's own surface.
        m_window = SDL_CreateWindow(utf8Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                    height, flags);
        if (!m_window)
        {
            error = "no window could be opened (" + SdlError() + ")";
            Close();
            return false;
        }
        m_drawing = Drawing::Software;
        m_drawingDescription = "software drawing through the window surface (" + glError + ")";
    }
    m_title = title;

    SDL_DisplayMode mode;
    int display = SDL_GetWindowDisplayIndex(m_window);
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate >= 24 &&
        mode.refresh_rate <= 500)
        m_period = std::chrono::nanoseconds(1000000000LL / mode.refresh_rate);
    SDL_StartTextInput();
    SetClipboardStore(this);
    m_needsDraw = true;
    m_lastPresent = std::chrono::steady_clock::now();
    return true;
}

bool SdlHost::OpenGlContext(std::string& error)
{
    Gl::Flavour flavour = Gl::Flavour::Core33;
    SDL_GLContext context = SDL_GL_CreateContext(m_window);
    if (!context)
    {
        std::string coreError = SdlError();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, s_glMajor);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        context = SDL_GL_CreateContext(m_window);
        flavour = Gl::Flavour::Es3;
        if (!context)
        {
            error = "neither an OpenGL 3.3 core context (" + coreError + ") nor a GLES 3 one (" + SdlError() +
                    ")";
            return false;
        }
    }
    auto gl = std::make_unique<Gl::Api>();
    auto presenter = std::make_unique<Gl::Presenter>(*gl);
    if (!gl->Load(LookUpGl, flavour, error) || !presenter->Init(error))
    {
        presenter.reset();
        SDL_GL_DeleteContext(context);
        return false;
    }
    m_context = context;
    m_gl = std::move(gl);
    m_presenter = std::move(presenter);
    if (m_underlay)
        SetUnderlay(m_underlay);
    m_drawing = Drawing::OpenGl;
    m_drawingDescription =
        std::string(flavour == Gl::Flavour::Core33 ? "OpenGL 3.3 core" : "GLES 3") + ": " + m_gl->Describe();
    // Frames wait for the display's refresh; where the driver cannot, the frame limiter does.
    if (SDL_GL_SetSwapInterval(1) != 0)
        m_drawingDescription += " (no vertical sync: frames are limited to the refresh rate)";
    return true;
}

bool SdlHost::DescribeDevice(std::string& renderer, unsigned long long& videoMemoryBytes,
                             unsigned int& maxTextureSize, bool& hardware) const
{
    if (!m_window)
        return false;
    if (m_drawing == Drawing::OpenGl && m_gl)
    {
        const Gl::Api::Device device = m_gl->DescribeDevice();
        renderer = device.renderer;
        videoMemoryBytes = device.videoMemoryBytes;
        maxTextureSize = device.maxTextureSize;
        hardware = device.hardware;
        return true;
    }
    renderer = "SDL window surface";
    videoMemoryBytes = 0;
    maxTextureSize = 4096;
    hardware = false;
    return true;
}

bool SdlHost::ShowableSize(bool inWindow, int& width, int& height) const
{
    if (!m_window)
        return false;
    const int display = SDL_GetWindowDisplayIndex(m_window);
    if (display < 0)
        return false;
    if (!inWindow)
    {
        SDL_DisplayMode desktop{};
        if (SDL_GetDesktopDisplayMode(display, &desktop) != 0 || desktop.w <= 0 || desktop.h <= 0)
            return false;
        width = desktop.w;
        height = desktop.h;
        return true;
    }
    SDL_Rect area{};
    if (SDL_GetDisplayUsableBounds(display, &area) != 0 || area.w <= 0 || area.h <= 0)
        return false;
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(m_window, &top, &left, &bottom, &right) != 0)
        top = left = bottom = right = 0;
    width = area.w - left - right;
    height = area.h - top - bottom;
    return width > 0 && height > 0;
}

void SdlHost::Close()
{
    if (m_window && !m_shots.empty() && m_shownWidth > 0)
    {
        // The program ended before its next frame: the last picture is drawn once more for it.
        m_needsDraw = true;
        HostPicture last;
        last.rgba = m_shown.empty() ? nullptr : m_shown.data();
        last.layers = m_layered ? &m_layers : nullptr;
        last.width = m_shownWidth;
        last.height = m_shownHeight;
        last.fullScreen = m_fullScreen;
        Draw(last);
    }
    m_layers.clear();
    m_layered = false;
    for (auto& c : m_cursors)
        SDL_FreeCursor(c.second);
    m_cursors.clear();
    if (m_context)
    {
        SDL_GL_MakeCurrent(m_window, static_cast<SDL_GLContext>(m_context));
        m_courseRenderer.reset();
        m_courseRendererFailed = false;
        m_presenter.reset();
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(m_context));
        m_context = nullptr;
    }
    m_gl.reset();
    if (m_window)
    {
        SetClipboardStore(nullptr);
        SDL_StopTextInput();
        SDL_DestroyWindow(m_window);
        m_window = nullptr;
    }
    if (m_videoStarted)
    {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        m_videoStarted = false;
    }
    m_drawing = Drawing::None;
    m_drawnWidth = m_drawnHeight = 0;
    m_windowWidth = m_windowHeight = 0;
    m_cursorShown = -1;
    m_cursorId = -1;
    m_fullScreen = false;
}

void SdlHost::SetUnderlay(std::function<void(int, int, int, int)> underlay)
{
    m_underlay = std::move(underlay);
    if (!m_presenter)
        return;
    if (!m_underlay)
    {
        m_presenter->SetUnderlay(nullptr);
        return;
    }
    auto draw = m_underlay;
    m_presenter->SetUnderlay([draw](const Gl::Rect& place)
                             { draw(place.x, place.y, place.width, place.height); });
}

bool SdlHost::QueueScreenshot(const std::string& path)
{
    if (path.empty())
        return false;
    m_shots.push_back(path);
    return true;
}

void SdlHost::Pump()
{
    HeadlessHost::Pump();
    if (!m_window)
        return;
    SDL_Event event;
    while (SDL_PollEvent(&event))
        HandleEvent(event);
}

void SdlHost::WaitForInput()
{
    if (!m_window || ProcessClock::IsManual())
    {
        HeadlessHost::WaitForInput();
        return;
    }
    // Wakes for the desktop's next event or the script's, whichever comes first; never for long,
    // so window timers keep firing.
    DWORD wait = MillisecondsToNextEvent(10);
    if (wait > 0)
        SDL_WaitEventTimeout(nullptr, static_cast<int>(wait));
}

bool SdlHost::PicturePlace(int& width, int& height, Gl::Rect& place) const
{
    width = m_shownWidth > 0 ? m_shownWidth : GetSystemMetrics(SM_CXSCREEN);
    height = m_shownHeight > 0 ? m_shownHeight : GetSystemMetrics(SM_CYSCREEN);
    if (!m_window || width <= 0 || height <= 0)
        return false;
    int windowWidth = m_windowWidth, windowHeight = m_windowHeight;
    if (windowWidth <= 0 || windowHeight <= 0)
        SDL_GetWindowSize(m_window, &windowWidth, &windowHeight);
    place = Gl::FitPicture(width, height, windowWidth, windowHeight);
    return true;
}

bool SdlHost::WindowPixels(int& width, int& height) const
{
    width = height = 0;
    if (!m_window)
        return false;
    // On X the server's figure; an OpenGL window's pixels are its size there.
    if (!DesktopWindow::X11Size(m_window, width, height))
    {
        if (m_drawing == Drawing::OpenGl)
            SDL_GL_GetDrawableSize(m_window, &width, &height);
        else
            SDL_GetWindowSize(m_window, &width, &height);
    }
    return width > 0 && height > 0;
}

void SdlHost::UpdateWindowPixels()
{
    int width = 0, height = 0;
    if (!WindowPixels(width, height))
        return;
    if (width != m_windowWidth || height != m_windowHeight)
    {
        m_windowWidth = width;
        m_windowHeight = height;
        m_needsDraw = true;
    }
}

POINT SdlHost::WindowToScreen(int windowX, int windowY) const
{
    POINT p{windowX, windowY};
    int width = 0, height = 0;
    Gl::Rect place;
    if (!PicturePlace(width, height, place) || place.width <= 0 || place.height <= 0)
        return p;
    // A point on the bars around the picture is held to the picture's nearest edge.
    long long x = (static_cast<long long>(windowX) - place.x) * width / place.width;
    long long y = (static_cast<long long>(windowY) - place.y) * height / place.height;
    p.x = static_cast<int>(std::clamp<long long>(x, 0, width - 1));
    p.y = static_cast<int>(std::clamp<long long>(y, 0, height - 1));
    return p;
}

POINT SdlHost::ScreenToWindow(int screenX, int screenY) const
{
    POINT p{screenX, screenY};
    int width = 0, height = 0;
    Gl::Rect place;
    if (!PicturePlace(width, height, place))
        return p;
    // The middle of the screen pixel, so that the way back lands on the same pixel.
    p.x = place.x + static_cast<int>((2LL * screenX + 1) * place.width / (2LL * width));
    p.y = place.y + static_cast<int>((2LL * screenY + 1) * place.height / (2LL * height));
    return p;
}

void SdlHost::HandleEvent(const SDL_Event& event)
{
    if (event.type == SDL_SYSWMEVENT)
    {
        // The server's event comes just before SDL's event made of it.
        m_serverTimeKnown = DesktopWindow::X11InputTime(event.syswm.msg, m_serverTime);
        return;
    }
    m_inputSeen = true;
    // Input counts when it was made, not when the program got round to reading it (after a long
    // frame, a click waits for the frame to end). The tests' manual clock and a steady run's are
    // no real time: their input counts when it is read.
    const bool input = event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP ||
                       event.type == SDL_KEYDOWN || event.type == SDL_KEYUP;
    std::unique_ptr<HostInput::EventTime> made;
    if (input && m_serverTimeKnown && !ProcessClock::IsManual())
    {
        const auto real = std::chrono::steady_clock::now().time_since_epoch();
        const uint32_t realNow =
            static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(real).count());
        made = std::make_unique<HostInput::EventTime>(
            m_eventClock.ProcessTime(m_serverTime, realNow, GetTickCount()));
    }
    m_serverTimeKnown = false;
    switch (event.type)
    {
    case SDL_QUIT:
        HostInput::Close();
        break;
    case SDL_WINDOWEVENT:
        switch (event.window.event)
        {
        case SDL_WINDOWEVENT_CLOSE:
            HostInput::Close();
            break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESTORED:
            m_needsDraw = true;
            UpdateWindowPixels();
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            HostInput::Activate(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            HostInput::Activate(false);
            break;
        default:
            break;
        }
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    {
        KeyTranslation key;
        bool down = event.type == SDL_KEYDOWN;
        if (!TranslateSdlKey(event.key.keysym.sym, event.key.keysym.scancode, event.key.keysym.mod, down,
                             key))
            break;
        HostInput::Key(key.message, key.virtualKey);
        if (key.character)
            HostInput::Char(key.character);
        break;
    }
    case SDL_TEXTINPUT:
        if (IsTextTakenByKeys(static_cast<Uint16>(SDL_GetModState())))
            break;
        for (int c : CharactersOfText(event.text.text))
            HostInput::Char(c);
        break;
    case SDL_MOUSEMOTION:
    {
        POINT p = WindowToScreen(event.motion.x, event.motion.y);
        m_cursorKnown = p;
        HostInput::MouseMove(p.x, p.y);
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    {
        UINT message = 0;
        if (!TranslateSdlButton(event.button.button, event.type == SDL_MOUSEBUTTONDOWN, event.button.clicks,
                                message))
            break;
        POINT p = WindowToScreen(event.button.x, event.button.y);
        m_cursorKnown = p;
        HostInput::MouseButton(message, p.x, p.y);
        break;
    }
    case SDL_MOUSEWHEEL:
    {
        int delta = WheelDelta(event.wheel.y, event.wheel.direction);
        if (delta == 0)
            break;
        POINT p;
        GetCursorPos(&p);
        HostInput::Wheel(delta, p.x, p.y);
        break;
    }
    default:
        break;
    }
}

int SdlHost::AnswerMessageBox(const char* text, const char* caption, UINT type)
{
    int answer = 0;
    if (!m_boxesOnDesktop || !m_window || TakeAnswer(answer))
        return answer ? answer : HeadlessHost::AnswerMessageBox(text, caption, type);
    std::vector<std::pair<int, const char*>> buttons = ButtonsOf(type);
    std::vector<SDL_MessageBoxButtonData> data;
    for (size_t i = 0; i < buttons.size(); ++i)
    {
        SDL_MessageBoxButtonData b{};
        b.buttonid = buttons[i].first;
        b.text = buttons[i].second;
        if (i == 0)
            b.flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
        if (buttons[i].first == IDCANCEL || (buttons.size() == 1))
            b.flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
        data.push_back(b);
    }
    const std::string utf8Text = Utf8FromLatin1(text ? text : "");
    const std::string utf8Caption = Utf8FromLatin1(caption ? caption : "");
    SDL_MessageBoxData box{};
    box.flags = SDL_MESSAGEBOX_INFORMATION;
    box.window = m_window;
    box.title = utf8Caption.c_str();
    box.message = utf8Text.c_str();
    box.numbuttons = static_cast<int>(data.size());
    box.buttons = data.data();
    int pressed = -1;
    if (SDL_ShowMessageBox(&box, &pressed) != 0 || pressed <= 0)
        return DefaultMessageBoxAnswer(type);
    return pressed;
}

void SdlHost::PresentFrame()
{
    if (!m_window)
    {
        HeadlessHost::PresentFrame();
        return;
    }
    using FrameClock = std::chrono::steady_clock;
    auto msBetween = [](FrameClock::time_point from, FrameClock::time_point to)
    { return std::chrono::duration<double, std::milli>(to - from).count(); };
    const FrameClock::time_point frameStart = FrameClock::now();
    const double stepMs =
        m_lastFrameEnd == FrameClock::time_point{} ? 0.0 : msBetween(m_lastFrameEnd, frameStart);
    ShowPicture(stepMs);
    Pace();
    StepSteadyClock();
    m_lastFrameEnd = FrameClock::now();
}

void SdlHost::ShowPicture(double stepMs)
{
    using FrameClock = std::chrono::steady_clock;
    auto msBetween = [](FrameClock::time_point from, FrameClock::time_point to)
    { return std::chrono::duration<double, std::milli>(to - from).count(); };
    const FrameClock::time_point frameStart = FrameClock::now();
    HostPicture picture;
    ++m_presents;
    const bool resting = m_stillFrames >= kStillFramesBeforeResting && !m_inputSeen && m_shots.empty() &&
                         m_presents % kRestingSampleEvery != 0;
    picture.composeAnyway =
        m_presents % kComposeAnywayEvery == 0 || !m_shots.empty() || (m_shown.empty() && !m_layered);
    picture.layersWelcome = m_drawing == Drawing::OpenGl;
    m_inputSeen = false;
    // A source that knows whether anything changed is asked every frame (knowing costs little);
    // one that does not is sampled less often once its picture has stood still a while.
    const bool asked = m_source && (!resting || m_sourceKnowsChanges) && m_source(picture);
    const FrameClock::time_point composed = FrameClock::now();
    if (asked && picture.layers && picture.layersWelcome && picture.width > 0 && picture.height > 0)
    {
        // Layers tell by their keys whether anything changed.
        m_sourceKnowsChanges = true;
        const std::vector<Gl::Layer>& layers = *picture.layers;
        const bool same = m_layered && picture.width == m_shownWidth && picture.height == m_shownHeight &&
                          layers.size() == m_layers.size() &&
                          std::equal(layers.begin(), layers.end(), m_layers.begin(),
                                     [](const Gl::Layer& a, const Gl::Layer& b) { return a.key == b.key; });
        m_layers = layers;
        if (!same)
        {
            m_layered = true;
            std::vector<uint8_t>().swap(m_shown);
            m_shownWidth = picture.width;
            m_shownHeight = picture.height;
            m_needsDraw = true;
            m_stillFrames = 0;
        }
        else
            ++m_stillFrames;
    }
    else if (asked && picture.unchanged && !m_shown.empty() && !m_layered)
    {
        m_sourceKnowsChanges = true;
        ++m_stillFrames;
        picture.width = m_shownWidth;
        picture.height = m_shownHeight;
    }
    else if (asked && !picture.unchanged && picture.rgba && picture.width > 0 && picture.height > 0)
    {
        const size_t bytes = static_cast<size_t>(picture.width) * picture.height * 4;
        if (m_layered || picture.width != m_shownWidth || picture.height != m_shownHeight ||
            std::memcmp(m_shown.data(), picture.rgba, bytes) != 0)
        {
            m_layered = false;
            m_layers.clear();
            m_shown.assign(picture.rgba, picture.rgba + bytes);
            m_shownWidth = picture.width;
            m_shownHeight = picture.height;
            m_needsDraw = true;
            m_stillFrames = 0;
        }
        else
            ++m_stillFrames;
    }
    else
    {
        picture.width = m_shownWidth;
        picture.height = m_shownHeight;
        picture.fullScreen = m_fullScreen;
    }
    picture.rgba = m_shown.empty() ? nullptr : m_shown.data();
    picture.layers = m_layered ? &m_layers : nullptr;
    SyncWindow(picture);
    // The picture is fitted to the window as it stands after any change of size or mode.
    UpdateWindowPixels();
    SyncCursor();
    // An unchanged picture in an undisturbed window is not drawn again: the idle screen costs
    // nothing but the wait.
    bool hidden = (SDL_GetWindowFlags(m_window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
    // The hole under the picture is drawn again when what it shows changed (the camera, a golfer,
    // the ball), whether the picture over it changed or not.
    Gl::ICourseScene* scene = m_drawing == Drawing::OpenGl ? Gl::ActiveScene() : nullptr;
    // So is a hole being made ready, until it is drawn.
    if (scene && (m_underlay || m_courseUndrawn))
        m_needsDraw = true;
    else if (scene)
    {
        Gl::CourseFrame frame;
        scene->Frame(frame);
        const uint64_t key = Gl::CourseFrameKey(scene->Hole().get(), frame, m_windowWidth, m_windowHeight);
        if (!m_courseKeyKnown || key != m_courseKey)
        {
            m_needsDraw = true;
            m_courseStillFrames = 0;
        }
        else
            ++m_courseStillFrames;
        m_courseKey = key;
        m_courseKeyKnown = true;
    }
    else
        m_courseKeyKnown = false;
    const unsigned long long uploadsBefore = PictureUploads();
    const FrameClock::time_point drawStart = FrameClock::now();
    m_lastSwapMs = 0.0;
    m_courseDrawn = false;
    if ((m_needsDraw && !hidden) || !m_shots.empty())
        Draw(picture);
    const FrameClock::time_point drawn = FrameClock::now();
    const double composeMs = msBetween(frameStart, composed);
    const double drawMs = msBetween(drawStart, drawn);
    if (stepMs + composeMs + drawMs > kLongFrameMs)
        TraceLongFrame(stepMs, composeMs, drawMs, m_lastSwapMs, PictureUploads() - uploadsBefore,
                       m_courseDrawn);
}

void SdlHost::TraceLongFrame(double stepMs, double composeMs, double drawMs, double swapMs,
                             unsigned long long uploads, bool courseDrawn) const
{
    char hole[256] = "no hole drawn";
    if (courseDrawn && m_courseRenderer)
    {
        const Gl::CourseRenderer::DrawReport& r = m_courseRenderer->LastDraw();
        std::snprintf(hole, sizeof(hole),
                      "the hole %.0f ms (%s%s%.0f ms to build, %s %.0f ms, what moves %.0f ms)", r.totalMs,
                      r.holeBuilt ? "its meshes built, " : "", r.liesBaked ? "its lies baked, " : "",
                      r.buildMs, r.stillDrawn ? "the still view drawn to keep" : "what stands", r.standingMs,
                      r.movingMs);
    }
    DbgDebugMsg(1,
                "Frame: %.0f ms: the program's step %.0f ms, the picture %.0f ms, the drawing %.0f ms (%s; "
                "%llu pictures handed to the driver; the swap %.0f ms)\n",
                stepMs + composeMs + drawMs, stepMs, composeMs, drawMs, hole, uploads, swapMs);
}

void SdlHost::SyncWindow(const HostPicture& picture)
{
    std::string title = GetWindowTextString(GetHostMainWindow());
    if (!title.empty() && title != m_title)
    {
        m_title = title;
        SDL_SetWindowTitle(m_window, Utf8FromLatin1(title).c_str());
    }
    if (picture.fullScreen != m_fullScreen)
    {
        if (SDL_SetWindowFullscreen(m_window, picture.fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0)
            m_fullScreen = picture.fullScreen;
        m_needsDraw = true;
    }
    if (!m_fullScreen && picture.width > 0 && picture.height > 0)
    {
        int width = 0, height = 0;
        SDL_GetWindowSize(m_window, &width, &height);
        if (width != picture.width || height != picture.height)
        {
            SDL_SetWindowSize(m_window, picture.width, picture.height);
            KeepOnDesktop(picture.width, picture.height);
            m_needsDraw = true;
        }
    }
}

void SdlHost::KeepOnDesktop(int width, int height)
{
    // A window grown in place (a larger display mode in a window) would reach past the desktop's
    // edge, with the bottom of the game's screen out of sight: it moves back onto the desktop.
    const int display = SDL_GetWindowDisplayIndex(m_window);
    SDL_Rect area{};
    if (display < 0 || SDL_GetDisplayUsableBounds(display, &area) != 0 || area.w <= 0 || area.h <= 0)
        return;
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(m_window, &top, &left, &bottom, &right) != 0)
        top = left = bottom = right = 0;
    int x = 0, y = 0;
    SDL_GetWindowPosition(m_window, &x, &y);
    if (DesktopWindow::KeepOnDesktop(area.x, area.y, area.w, area.h, width, height, top, left, bottom, right,
                                     x, y))
        SDL_SetWindowPosition(m_window, x, y);
}

void SdlHost::SyncCursor()
{
    int shown = GetCursorShowCount() >= 0 ? 1 : 0;
    if (shown != m_cursorShown)
    {
        SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
        m_cursorShown = shown;
    }
    int id = GetCursorId();
    if (id != m_cursorId)
    {
        SDL_Cursor*& cursor = m_cursors[id];
        if (!cursor)
        {
            if (const CursorPicture* picture = FindCursorPicture(id))
            {
                SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
                    const_cast<uint8_t*>(picture->rgba.data()), picture->width, picture->height, 32,
                    picture->width * 4, SDL_PIXELFORMAT_RGBA32);
                if (surface)
                {
                    cursor = SDL_CreateColorCursor(surface, picture->hotX, picture->hotY);
                    SDL_FreeSurface(surface);
                }
            }
            if (!cursor)
                cursor = SDL_CreateSystemCursor(SystemCursorOf(id));
        }
        if (cursor)
            SDL_SetCursor(cursor);
        m_cursorId = id;
    }
    // The program moved the pointer itself: the desktop's pointer follows, while it is over the
    // window or the window has the keyboard.
    POINT p;
    GetCursorPos(&p);
    if (p.x != m_cursorKnown.x || p.y != m_cursorKnown.y)
    {
        m_cursorKnown = p;
        if (SDL_GetMouseFocus() == m_window || SDL_GetKeyboardFocus() == m_window)
        {
            POINT w = ScreenToWindow(p.x, p.y);
            SDL_WarpMouseInWindow(m_window, w.x, w.y);
        }
    }
}

void SdlHost::Draw(const HostPicture& picture)
{
    if (m_drawing == Drawing::OpenGl)
    {
        SDL_GL_MakeCurrent(m_window, static_cast<SDL_GLContext>(m_context));
        if (m_windowWidth <= 0 || m_windowHeight <= 0)
            UpdateWindowPixels();
        const int width = m_windowWidth, height = m_windowHeight;
        if (width != m_drawnWidth || height != m_drawnHeight)
        {
            // A software driver takes a window's new size on at a swap: one black frame lets it,
            // so the frame drawn next (and read back) covers the whole window.
            m_presenter->Draw(nullptr, 0, 0, width, height);
            SDL_GL_SwapWindow(m_window);
            m_drawnWidth = width;
            m_drawnHeight = height;
        }
        DrawCourseUnder();
        if (picture.layers)
            m_presenter->DrawLayers(*picture.layers, picture.width, picture.height, width, height);
        else
            m_presenter->Draw(picture.rgba, picture.width, picture.height, width, height);
        TakeScreenshots();
        const auto swapStart = std::chrono::steady_clock::now();
        SDL_GL_SwapWindow(m_window);
        m_lastSwapMs =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - swapStart).count();
    }
    else
        DrawSoftware(picture);
    m_needsDraw = false;
    ++m_framesDrawn;
}

unsigned long long SdlHost::PictureUploads() const
{
    return m_presenter ? m_presenter->Uploads() : 0;
}

void SdlHost::DrawCourseUnder()
{
    // An underlay of the host's owner wins; otherwise the course view's hole is drawn while one is on.
    if (m_underlay)
        return;
    Gl::ICourseScene* scene = Gl::ActiveScene();
    Gl::CourseRenderer* renderer = scene ? CourseRenderer() : nullptr;
    if (!renderer)
    {
        m_presenter->SetUnderlay(nullptr);
        return;
    }
    // A hole not made ready before (the round's next hole) is made ready a few milliseconds of
    // work a frame, while the window goes on showing the view it drew last: the picture never
    // stands still for the whole of it. The frame that finishes the work shows that view once
    // more, and the next draws the new hole (its first view, drawn whole, is a frame's work of
    // its own).
    const bool wasPreparing = renderer->Preparing();
    if (!renderer->PrepareHole(*scene, PreparationBudget()) || wasPreparing)
    {
        m_courseUndrawn = true;
        m_presenter->SetUnderlay([renderer](const Gl::Rect& place)
                                 { renderer->DrawKept(place.x, place.y, place.width, place.height); });
        return;
    }
    m_courseUndrawn = false;
    m_presenter->SetUnderlay(
        [this, renderer, scene](const Gl::Rect& place)
        {
            renderer->Draw(*scene, place.x, place.y, place.width, place.height);
            m_courseDrawn = true;
        });
}

Gl::CourseRenderer* SdlHost::CourseRenderer()
{
    if (!m_courseRenderer && !m_courseRendererFailed && m_gl)
    {
        auto renderer = std::make_unique<Gl::CourseRenderer>(*m_gl);
        std::string error;
        if (renderer->Init(error))
            m_courseRenderer = std::move(renderer);
        else
        {
            SDL_Log("the hole cannot be drawn: %s", error.c_str());
            m_courseRendererFailed = true;
        }
    }
    return m_courseRenderer.get();
}

int SdlHost::CourseHoleBuilds() const
{
    return m_courseRenderer ? m_courseRenderer->MeshBuilds() : 0;
}

std::function<bool()> SdlHost::PreparationBudget() const
{
    if (m_preparationBudget)
        return m_preparationBudget;
    const auto until = std::chrono::steady_clock::now() + kPreparationSlice;
    return [until] { return std::chrono::steady_clock::now() < until; };
}

void SdlHost::PrepareCourseDrawing(Gl::ICourseScene* scene, const std::function<void(float)>& between)
{
    if (!m_window || m_drawing != Drawing::OpenGl || !scene || m_underlay)
        return;
    const auto started = std::chrono::steady_clock::now();
    SDL_GL_MakeCurrent(m_window, static_cast<SDL_GLContext>(m_context));
    Gl::CourseRenderer* renderer = CourseRenderer();
    if (!renderer)
        return;
    // The hole is drawn where the window shows the picture (or at the front end's size before
    // the window has one), into the back buffer, which the next frame clears before it draws.
    int width = 0, height = 0;
    Gl::Rect place;
    if (!PicturePlace(width, height, place) || place.width <= 0 || place.height <= 0)
        place = Gl::Rect{0, 0, 800, 600};
    // The hole is built a part at a time; between the parts the caller's own work runs (the
    // waiting screen's progress, the network) and the window shows the program's picture again,
    // so the waiting screen keeps moving. Then a first draw draws the whole view, and the second,
    // of the same view, what stands still to be kept and what moves over it: every way a frame
    // draws has been used once, and the driver has made what each needs (its first use of a way
    // to draw takes a good part of the whole: the progress counts each of the two draws as a
    // tenth of the work).
    constexpr float kPartsShare = 0.8f;
    while (!renderer->PrepareHole(*scene, PreparationBudget()))
    {
        if (between)
            between(kPartsShare * renderer->PreparedShare());
        ShowPicture(0.0);
        SDL_GL_MakeCurrent(m_window, static_cast<SDL_GLContext>(m_context));
    }
    for (int i = 0; i < 2; ++i)
    {
        m_gl->BindFramebuffer(GL_FRAMEBUFFER, 0);
        renderer->Draw(*scene, place.x, place.y, place.width, place.height);
        m_gl->Finish();
        if (between)
            between(i == 0 ? (1.0f + kPartsShare) / 2.0f : 1.0f);
        ShowPicture(0.0);
        SDL_GL_MakeCurrent(m_window, static_cast<SDL_GLContext>(m_context));
    }
    m_needsDraw = true;
    DbgDebugMsg(
        1, "Frame: the hole's drawing was prepared in %.0f ms\n",
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
}

void SdlHost::DrawSoftware(const HostPicture& picture)
{
    SDL_Surface* target = SDL_GetWindowSurface(m_window);
    if (!target)
        return;
    SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0, 0, 0));
    // The part of the surface the window shows (SDL may hold it larger than the window is).
    const int areaWidth = m_windowWidth > 0 ? std::min(m_windowWidth, target->w) : target->w;
    const int areaHeight = m_windowHeight > 0 ? std::min(m_windowHeight, target->h) : target->h;
    if (picture.rgba && picture.width > 0 && picture.height > 0)
    {
        SDL_Surface* source =
            SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(picture.rgba), picture.width,
                                               picture.height, 32, picture.width * 4, SDL_PIXELFORMAT_RGBA32);
        if (source)
        {
            Gl::Rect place = Gl::FitPicture(picture.width, picture.height, areaWidth, areaHeight);
            SDL_Rect to{place.x, place.y, place.width, place.height};
            SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
            if (place.width == picture.width && place.height == picture.height)
                SDL_BlitSurface(source, nullptr, target, &to);
            else
                SDL_BlitScaled(source, nullptr, target, &to);
            SDL_FreeSurface(source);
        }
    }
    TakeScreenshots();
    SDL_UpdateWindowSurface(m_window);
}

bool SdlHost::ReadBack(std::vector<uint8_t>& rgba, int& width, int& height)
{
    if (m_drawing == Drawing::OpenGl)
    {
        width = m_drawnWidth;
        height = m_drawnHeight;
        return width > 0 && height > 0 && m_presenter->ReadPixels(width, height, rgba);
    }
    SDL_Surface* target = SDL_GetWindowSurface(m_window);
    if (!target)
        return false;
    SDL_Surface* copy = SDL_ConvertSurfaceFormat(target, SDL_PIXELFORMAT_RGBA32, 0);
    if (!copy)
        return false;
    // What the window shows of the surface.
    width = m_windowWidth > 0 ? std::min(m_windowWidth, copy->w) : copy->w;
    height = m_windowHeight > 0 ? std::min(m_windowHeight, copy->h) : copy->h;
    rgba.resize(static_cast<size_t>(width) * height * 4);
    SDL_LockSurface(copy);
    for (int y = 0; y < height; ++y)
        std::memcpy(rgba.data() + static_cast<size_t>(y) * width * 4,
                    static_cast<const uint8_t*>(copy->pixels) + static_cast<size_t>(y) * copy->pitch,
                    static_cast<size_t>(width) * 4);
    SDL_UnlockSurface(copy);
    SDL_FreeSurface(copy);
    // The surface has no alpha worth keeping: the window shows every pixel whole.
    for (size_t i = 3; i < rgba.size(); i += 4)
        rgba[i] = 255;
    return true;
}

void SdlHost::TakeScreenshots()
{
    if (m_shots.empty())
        return;
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
    bool read = ReadBack(rgba, width, height);
    for (const std::string& path : m_shots)
    {
        if (!read)
        {
            m_screenshotError = "the window's picture could not be read back";
            continue;
        }
        if (Gl::WriteRgbaPng(path, width, height, rgba.data(), m_screenshotError))
        {
            m_screenshotError.clear();
            ++m_screenshotsWritten;
        }
    }
    if (!m_screenshotError.empty())
        SDL_Log("screenshot: %s", m_screenshotError.c_str());
    m_shots.clear();
}

void SdlHost::Pace()
{
    if (!WaitsForRefresh())
        return;
    // With vertical sync the swap itself waited for the refresh and this finds the time passed;
    // without it (or with nothing drawn) the frame waits here. A little short of a whole period,
    // so that it never makes a synchronised swap miss its refresh.
    auto now = std::chrono::steady_clock::now();
    // A screen that has stood still a while, with no hole drawn under it, is looked at less
    // often; any input wakes the loop at once.
    const bool holeStill = !(m_drawing == Drawing::OpenGl && Gl::ActiveScene()) ||
                           (m_courseKeyKnown && m_courseStillFrames >= kStillFramesBeforeResting && !m_underlay);
    // On the steady clock every frame is one refresh of the program's time, so none rests
    // longer: the program's time keeps up with the display's.
    const bool idle = !IsSteadyClock() && m_sourceKnowsChanges &&
                      m_stillFrames >= kStillFramesBeforeResting && m_shots.empty() && holeStill;
    auto due = m_lastPresent + (idle ? m_period * kIdlePeriods : m_period) - m_period / 16;
    if (now < due)
    {
        if (idle)
        {
            auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(due - now).count();
            SDL_WaitEventTimeout(nullptr, static_cast<int>(std::max<long long>(1, wait)));
        }
        else
            std::this_thread::sleep_until(due);
        now = std::chrono::steady_clock::now();
    }
    m_lastPresent = now;
}

bool SdlHost::HasText()
{
    return SDL_HasClipboardText() == SDL_TRUE;
}

bool SdlHost::GetText(std::string& text)
{
    char* utf8 = SDL_GetClipboardText();
    if (!utf8)
        return false;
    text = Latin1FromUtf8(utf8);
    SDL_free(utf8);
    return true;
}

bool SdlHost::SetText(const std::string& text)
{
    return SDL_SetClipboardText(Utf8FromLatin1(text).c_str()) == 0;
}
