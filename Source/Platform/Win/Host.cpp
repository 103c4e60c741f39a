#include "Platform/Win/Host.h"

#include "Platform/Utils/Debug.h"
#include "Platform/Utils/TracePath.h"
#include "Platform/Win/Clock.h"
#include "Platform/Win/EndSignals.h"
#include "Platform/Win/Files.h"
#include "Platform/Win/Window.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace HostInputState
{
void SetKey(int virtualKey, bool down);
void SetEventTime(bool known, DWORD time);
} // namespace HostInputState

namespace
{
IHostBackend* s_backend = nullptr;

WPARAM ButtonFlags()
{
    WPARAM flags = 0;
    if (GetAsyncKeyState(VK_LBUTTON) & 0x8000)
        flags |= MK_LBUTTON;
    if (GetAsyncKeyState(VK_RBUTTON) & 0x8000)
        flags |= MK_RBUTTON;
    if (GetAsyncKeyState(VK_MBUTTON) & 0x8000)
        flags |= MK_MBUTTON;
    if (GetAsyncKeyState(VK_SHIFT) & 0x8000)
        flags |= MK_SHIFT;
    if (GetAsyncKeyState(VK_CONTROL) & 0x8000)
        flags |= MK_CONTROL;
    return flags;
}

LPARAM ClientPoint(HWND hwnd, int screenX, int screenY)
{
    POINT p{screenX, screenY};
    ScreenToClient(hwnd, &p);
    return MAKELPARAM(p.x, p.y);
}

} // namespace

bool ParseKeyName(const std::string& word, int& key)
{
    static const std::map<std::string, int> s_names = {
        {"RETURN", VK_RETURN}, {"ENTER", VK_RETURN},    {"ESCAPE", VK_ESCAPE}, {"ESC", VK_ESCAPE},
        {"SPACE", VK_SPACE},   {"TAB", VK_TAB},         {"BACK", VK_BACK},     {"BACKSPACE", VK_BACK},
        {"LEFT", VK_LEFT},     {"UP", VK_UP},           {"RIGHT", VK_RIGHT},   {"DOWN", VK_DOWN},
        {"SHIFT", VK_SHIFT},   {"CONTROL", VK_CONTROL}, {"CTRL", VK_CONTROL},  {"ALT", VK_MENU},
        {"HOME", VK_HOME},     {"END", VK_END},         {"DELETE", VK_DELETE}, {"INSERT", VK_INSERT},
        {"PRIOR", VK_PRIOR},   {"NEXT", VK_NEXT},
    };
    std::string upper = word;
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    auto it = s_names.find(upper);
    if (it != s_names.end())
    {
        key = it->second;
        return true;
    }
    if (upper.size() >= 2 && upper[0] == 'F' && std::isdigit(static_cast<unsigned char>(upper[1])))
    {
        int n = std::atoi(upper.c_str() + 1);
        if (n >= 1 && n <= 24)
        {
            key = VK_F1 + n - 1;
            return true;
        }
        return false;
    }
    if (upper.size() == 1 && std::isalnum(static_cast<unsigned char>(upper[0])))
    {
        key = upper[0];
        return true;
    }
    char* end = nullptr;
    long n = std::strtol(word.c_str(), &end, 0);
    if (end && *end == '\0' && n >= 0 && n < 256)
    {
        key = static_cast<int>(n);
        return true;
    }
    return false;
}

namespace
{
bool ParseAnswer(const std::string& word, int& answer)
{
    static const std::map<std::string, int> s_names = {
        {"ok", IDOK},         {"cancel", IDCANCEL}, {"abort", IDABORT}, {"retry", IDRETRY},
        {"ignore", IDIGNORE}, {"yes", IDYES},       {"no", IDNO},
    };
    std::string lower = word;
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    auto it = s_names.find(lower);
    if (it != s_names.end())
    {
        answer = it->second;
        return true;
    }
    char* end = nullptr;
    long n = std::strtol(word.c_str(), &end, 10);
    if (end && *end == '\0' && n > 0 && n < 100)
    {
        answer = static_cast<int>(n);
        return true;
    }
    return false;
}

// A script time: milliseconds from 0 to kMostScriptTime.
bool ParseTime(const std::string& word, DWORD& value)
{
    if (word.empty() || !std::isdigit(static_cast<unsigned char>(word[0])))
        return false;
    char* end = nullptr;
    errno = 0;
    unsigned long long n = std::strtoull(word.c_str(), &end, 10);
    if (!end || *end != '\0' || errno == ERANGE || n > kMostScriptTime)
        return false;
    value = static_cast<DWORD>(n);
    return true;
}

bool ParseInt(const std::string& word, int& value)
{
    char* end = nullptr;
    long n = std::strtol(word.c_str(), &end, 10);
    if (word.empty() || !end || *end != '\0' || n < -100000 || n > 100000)
        return false;
    value = static_cast<int>(n);
    return true;
}
} // namespace

void SetHostBackend(IHostBackend* backend)
{
    s_backend = backend;
}

IHostBackend* GetHostBackend()
{
    return s_backend;
}

int DefaultMessageBoxAnswer(UINT type)
{
    switch (type & MB_TYPEMASK)
    {
    case MB_ABORTRETRYIGNORE:
        return IDABORT;
    case MB_YESNO:
    case MB_YESNOCANCEL:
        return IDYES;
    case MB_RETRYCANCEL:
        return IDRETRY;
    default:
        return IDOK;
    }
}

bool ParseHostScript(const std::string& text, std::vector<HostEvent>& events, std::string& error)
{
    std::istringstream lines(text);
    std::string line;
    int lineNumber = 0;
    std::vector<HostEvent> parsed;
    while (std::getline(lines, line))
    {
        ++lineNumber;
        size_t hash = line.find('#');
        if (hash != std::string::npos)
            line.erase(hash);
        std::istringstream words(line);
        std::vector<std::string> w;
        std::string word;
        while (words >> word)
            w.push_back(word);
        if (w.empty())
            continue;
        auto fail = [&](const char* why)
        {
            error = "line " + std::to_string(lineNumber) + ": " + why;
            return false;
        };
        HostEvent e;
        if (!ParseTime(w[0], e.time))
            return fail("the time must be a number of milliseconds from 0 to 2147483646");
        if (w.size() < 2)
            return fail("an event is missing");
        const std::string& what = w[1];
        if (what == "mouse")
        {
            if (w.size() < 3)
                return fail("mouse needs move, down, up or dblclick");
            size_t at = 3;
            if (w[2] == "move")
            {
                e.kind = HostEvent::MouseMove;
                at = 3;
            }
            else
            {
                if (w[2] == "down")
                    e.kind = HostEvent::MouseDown;
                else if (w[2] == "up")
                    e.kind = HostEvent::MouseUp;
                else if (w[2] == "dblclick")
                    e.kind = HostEvent::MouseDoubleClick;
                else
                    return fail("mouse needs move, down, up or dblclick");
                if (w.size() < 4)
                    return fail("a mouse button is missing");
                if (w[3] == "left")
                    e.button = 0;
                else if (w[3] == "right")
                    e.button = 1;
                else if (w[3] == "middle")
                    e.button = 2;
                else
                    return fail("the button must be left, right or middle");
                at = 4;
            }
            if (w.size() != at + 2 || !ParseInt(w[at], e.x) || !ParseInt(w[at + 1], e.y))
                return fail("a mouse event needs x and y");
            parsed.push_back(e);
        }
        else if (what == "key")
        {
            if (w.size() != 4)
                return fail("key needs down, up or press and a key");
            if (!ParseKeyName(w[3], e.x))
                return fail("unknown key");
            if (w[2] == "down")
                e.kind = HostEvent::KeyDown;
            else if (w[2] == "up")
                e.kind = HostEvent::KeyUp;
            else if (w[2] == "press")
            {
                e.kind = HostEvent::KeyDown;
                parsed.push_back(e);
                e.kind = HostEvent::KeyUp;
                e.time += 1;
            }
            else
                return fail("key needs down, up or press");
            parsed.push_back(e);
        }
        else if (what == "char")
        {
            // A space cannot stand on the line by itself (words are split at spaces): SPACE names it.
            if (w.size() != 3 || (w[2].size() != 1 && w[2] != "SPACE"))
                return fail("char needs one character (or SPACE)");
            e.kind = HostEvent::Char;
            e.x = w[2] == "SPACE" ? ' ' : static_cast<unsigned char>(w[2][0]);
            parsed.push_back(e);
        }
        else if (what == "answer")
        {
            if (w.size() != 3 || !ParseAnswer(w[2], e.x))
                return fail("answer needs a button (ok, cancel, yes, no or a number)");
            e.kind = HostEvent::Answer;
            parsed.push_back(e);
        }
        else if (what == "screenshot")
        {
            if (w.size() != 3)
                return fail("screenshot needs a file name");
            e.kind = HostEvent::Screenshot;
            e.path = w[2];
            parsed.push_back(e);
        }
        else if (what == "close" || what == "quit")
        {
            if (w.size() != 2)
                return fail("close and quit take no arguments");
            e.kind = what == "close" ? HostEvent::Close : HostEvent::Quit;
            parsed.push_back(e);
        }
        else if (what == "wait")
        {
            // The text is the rest of the line, as written (single spaces between its words).
            if (w.size() < 4 || !ParseInt(w[2], e.x) || e.x < 1 || e.x > 3600)
                return fail("wait needs a bound of 1 to 3600 seconds and a text");
            e.kind = HostEvent::WaitForTrace;
            for (size_t i = 3; i < w.size(); ++i)
                e.path += (i > 3 ? " " : "") + w[i];
            parsed.push_back(e);
        }
        else if (what == "endon")
        {
            if (w.size() < 3)
                return fail("endon needs a text");
            e.kind = HostEvent::EndOnTrace;
            for (size_t i = 2; i < w.size(); ++i)
                e.path += (i > 2 ? " " : "") + w[i];
            parsed.push_back(e);
        }
        else
            return fail("unknown event");
    }
    std::stable_sort(parsed.begin(), parsed.end(),
                     [](const HostEvent& a, const HostEvent& b) { return a.time < b.time; });
    events = std::move(parsed);
    return true;
}

HeadlessHost::HeadlessHost()
{
    m_start = GetTickCount();
}

void HeadlessHost::SetScript(std::vector<HostEvent> events)
{
    m_events = std::move(events);
    m_scripted = true;
    m_next = 0;
    m_start = GetTickCount();
    // Answers are not timed: they wait for the message boxes in the order they are written.
    for (const HostEvent& e : m_events)
        if (e.kind == HostEvent::Answer)
            m_answers.push_back(e.x);
}

bool HeadlessHost::LoadScriptFile(const std::string& path, std::string& error)
{
    // Only a regular file is a script: a folder would read as an empty script, and a pipe or a
    // device could keep the start waiting for ever.
    struct stat info;
    if (::stat(path.c_str(), &info) != 0)
    {
        error = "cannot open " + path;
        return false;
    }
    if (S_ISDIR(info.st_mode))
    {
        error = path + " is a folder, not a script file";
        return false;
    }
    if (!S_ISREG(info.st_mode))
    {
        error = path + " is not a regular file";
        return false;
    }
    if (static_cast<unsigned long long>(info.st_size) > kMostScriptBytes)
    {
        error = path + " is too large for a script";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        error = "cannot open " + path;
        return false;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    std::vector<HostEvent> events;
    if (!ParseHostScript(buffer.str(), events, error))
    {
        error = path + ": " + error;
        return false;
    }
    SetScript(std::move(events));
    return true;
}

void HeadlessHost::SetScreenshotHandler(std::function<bool(const std::string&)> handler)
{
    m_screenshot = std::move(handler);
}

void HeadlessHost::QueueAnswer(int answer)
{
    m_answers.push_back(answer);
}

void HeadlessHost::Pump()
{
    // A signal asked the program to end: it ends as the quit message ends it, whatever screen or
    // box is open, and asks nobody.
    if (EndSignals::TakeRequest())
    {
        const int signal = EndSignals::Requested();
        std::fprintf(stderr, "parvella: ended by signal %d (%s)\n", signal, strsignal(signal));
        DbgDebugMsg(1, "Ended by signal %d (%s)\n", signal, strsignal(signal));
        PostQuitMessage(0);
    }
    // Called on every look at the queue: without a scripted event left there is nothing to time.
    if (m_next >= m_events.size())
        return;
    DWORD now = GetTickCount();
    // The end the script named ends the run whenever its line comes, not only while a wait holds
    // (a wait looks for it itself).
    if (!m_endText.empty() && !m_waiting)
    {
        const auto real = RealNow();
        if (real - m_lastEndLook >= std::chrono::milliseconds(20))
        {
            m_lastEndLook = real;
            TraceHolds(std::string());
            if (m_ended)
            {
                m_next = m_events.size();
                PostQuitMessage(0);
                return;
            }
        }
    }
    while (m_next < m_events.size() && static_cast<int32_t>(now - m_start - m_events[m_next].time) >= 0)
    {
        const HostEvent& event = m_events[m_next];
        if (event.kind == HostEvent::WaitForTrace && !WaitDone(event, now))
            return;
        Deliver(m_events[m_next++]);
    }
}

std::chrono::steady_clock::time_point HeadlessHost::RealNow() const
{
    return m_realClock ? m_realClock() : std::chrono::steady_clock::now();
}

bool HeadlessHost::WaitDone(const HostEvent& event, DWORD now)
{
    const auto real = RealNow();
    if (!m_waiting)
    {
        m_waiting = true;
        m_waitSince = real;
        m_waitSinceProgram = now;
        m_lastLook = real - std::chrono::seconds(1);
    }
    // The trace is looked at every 20 ms of real time at most, not on every look at the queue.
    if (real - m_lastLook >= std::chrono::milliseconds(20))
    {
        m_lastLook = real;
        const bool holds = TraceHolds(event.path);
        if (m_ended)
        {
            // The end the script named came first: the run is over, whatever else it waited for.
            m_waiting = false;
            m_next = m_events.size();
            PostQuitMessage(0);
            return false;
        }
        if (holds)
        {
            m_waiting = false;
            // The events after the wait are timed from now: the script's start moves on by the
            // time the wait held.
            m_start = now - event.time;
            return true;
        }
    }
    // The text is awaited for its bound on the wall's clock and on the program's own: a steady run
    // moves its clock on by its frames, so a program drawn slowly (a window on a busy machine)
    // waits as long as its script's times say and no less, for another program drawn as slowly;
    // a fast one that steps ahead of the wall still waits the bound in real time.
    if (real - m_waitSince >= std::chrono::seconds(event.x) &&
        now - m_waitSinceProgram >= static_cast<DWORD>(event.x) * 1000u)
    {
        std::fprintf(stderr, "script: waited %d s for \"%s\" in the trace, in vain: the run ends\n", event.x,
                     event.path.c_str());
        DbgDebugMsg(1, "Script: a wait of %d s for a line of the trace was in vain: the run ends\n", event.x);
        m_waiting = false;
        m_waitFailed = true;
        m_next = m_events.size();
        PostQuitMessage(3);
    }
    return false;
}

bool HeadlessHost::TraceHolds(const std::string& text)
{
    const std::string path = m_traceFile.empty() ? DbgDebugFilePath() : m_traceFile;
    if (path.empty())
        return false;
    // The trace is in the user folder: only a regular file is read (a pipe put in its place would
    // hold the program at the open).
    unsigned long long size = 0;
    std::string error;
    const int fd = Files::OpenRegularFile(path, ~0ULL, size, error);
    if (fd < 0)
        return false;
    if (size < m_traceRead)
    {
        // A fresh trace file: read it from its start.
        m_traceRead = 0;
        m_traceTail.clear();
    }
    std::string fresh;
    char chunk[65536];
    for (off_t at = static_cast<off_t>(m_traceRead);;)
    {
        const ssize_t n = ::pread(fd, chunk, sizeof chunk, at);
        if (n <= 0)
            break;
        fresh.append(chunk, static_cast<size_t>(n));
        at += n;
    }
    ::close(fd);
    m_traceRead += fresh.size();
    // Whole lines are looked at; the text a wait found is not found again by the next wait.
    m_traceTail += fresh;
    size_t end = m_traceTail.rfind('\n');
    if (end == std::string::npos)
        return false;
    const std::string lines = m_traceTail.substr(0, end + 1);
    // Without a text of its own the look is for the end text only.
    size_t found = text.empty() ? std::string::npos : lines.find(text);
    if (!m_endText.empty())
    {
        const size_t ending = lines.find(m_endText);
        if (ending != std::string::npos && (found == std::string::npos || ending <= found))
        {
            m_ended = true;
            m_traceTail.clear();
            return false;
        }
    }
    if (found == std::string::npos)
    {
        // A look for the end text alone leaves the lines to the next wait.
        if (!text.empty())
            m_traceTail.erase(0, end + 1);
        return false;
    }
    size_t lineEnd = lines.find('\n', found);
    m_traceTail.erase(0, lineEnd + 1);
    return true;
}

void HeadlessHost::Deliver(const HostEvent& event)
{
    static const UINT s_down[3] = {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN};
    static const UINT s_up[3] = {WM_LBUTTONUP, WM_RBUTTONUP, WM_MBUTTONUP};
    static const UINT s_double[3] = {WM_LBUTTONDBLCLK, WM_RBUTTONDBLCLK, WM_MBUTTONDBLCLK};
    switch (event.kind)
    {
    case HostEvent::MouseMove:
        HostInput::MouseMove(event.x, event.y);
        break;
    case HostEvent::MouseDown:
        HostInput::MouseButton(s_down[event.button], event.x, event.y);
        break;
    case HostEvent::MouseUp:
        HostInput::MouseButton(s_up[event.button], event.x, event.y);
        break;
    case HostEvent::MouseDoubleClick:
        HostInput::MouseButton(s_double[event.button], event.x, event.y);
        break;
    case HostEvent::KeyDown:
        HostInput::Key(WM_KEYDOWN, event.x);
        break;
    case HostEvent::KeyUp:
        HostInput::Key(WM_KEYUP, event.x);
        break;
    case HostEvent::Char:
        HostInput::Char(event.x);
        break;
    case HostEvent::Close:
        HostInput::Close();
        break;
    case HostEvent::Quit:
        PostQuitMessage(0);
        break;
    case HostEvent::Screenshot:
        if (m_screenshot)
            m_screenshot(event.path);
        break;
    case HostEvent::EndOnTrace:
        m_endText = event.path;
        break;
    case HostEvent::Answer:
    case HostEvent::WaitForTrace:
        break;
    }
}

DWORD HeadlessHost::MillisecondsToNextEvent(DWORD most) const
{
    if (m_next >= m_events.size())
        return most;
    // A wait looks at the trace again soon.
    if (m_waiting)
        return std::min<DWORD>(most, 10);
    DWORD due = m_start + m_events[m_next].time;
    DWORD now = GetTickCount();
    if (static_cast<int32_t>(due - now) > 0)
        return std::min<DWORD>(most, due - now);
    return 0;
}

void HeadlessHost::WaitForInput()
{
    // Nothing is waiting: let time pass up to the next scripted event, a little at a time so
    // that window timers keep firing.
    DWORD step = MillisecondsToNextEvent(10);
    if (step > 0)
        Sleep(step);
}

int HeadlessHost::AnswerMessageBox(const char* text, const char* caption, UINT type)
{
    m_boxesShown.push_back(std::string(caption ? caption : "") + ": " + (text ? text : ""));
    if (!m_answers.empty())
    {
        int answer = m_answers.front();
        m_answers.pop_front();
        return answer;
    }
    return DefaultMessageBoxAnswer(type);
}

bool HeadlessHost::TakeAnswer(int& answer)
{
    if (m_answers.empty())
        return false;
    answer = m_answers.front();
    m_answers.pop_front();
    return true;
}

std::chrono::steady_clock::time_point HeadlessHost::NextRefresh(std::chrono::steady_clock::time_point now)
{
    // Refresh k comes at k / kRefreshRate seconds, rounded up to the nanosecond.
    using std::chrono::nanoseconds;
    const long long second = 1000000000;
    long long at = std::chrono::duration_cast<nanoseconds>(now.time_since_epoch()).count();
    long long k = (at >= 0 ? at * kRefreshRate / second : -((-at * kRefreshRate + second - 1) / second)) + 1;
    long long refresh = (k * second + kRefreshRate - 1) / kRefreshRate;
    return std::chrono::steady_clock::time_point(nanoseconds(refresh));
}

void HeadlessHost::StepSteadyClock()
{
    if (!m_steady || !ProcessClock::IsManual())
        return;
    const unsigned long long next = m_steadyFrames + 1;
    ProcessClock::Advance(
        static_cast<DWORD>(next * 1000 / kRefreshRate - m_steadyFrames * 1000 / kRefreshRate));
    m_steadyFrames = next;
}

void HeadlessHost::PresentFrame()
{
    ++m_framesPresented;
    StepSteadyClock();
    if (!WaitsForRefresh())
        return;
    WaitForRefresh(NextRefresh(std::chrono::steady_clock::now()));
}

bool HeadlessHost::WaitsForRefresh() const
{
    // A steady run is paced as any other: its clock moves a refresh a frame, and the frame waits
    // for that refresh. The tests' manual clock only moves when they move it: nothing there waits
    // for real time.
    return m_paced && (m_steady || !ProcessClock::IsManual());
}

void HeadlessHost::WaitForRefresh(std::chrono::steady_clock::time_point refresh)
{
    std::this_thread::sleep_until(refresh);
}

namespace HostInput
{
EventTime::EventTime(DWORD time)
{
    HostInputState::SetEventTime(true, time);
}

EventTime::~EventTime()
{
    HostInputState::SetEventTime(false, 0);
}

void MouseMove(int screenX, int screenY)
{
    SetCursorPos(screenX, screenY);
    HWND hwnd = GetHostMainWindow();
    if (hwnd)
        PostMessage(hwnd, WM_MOUSEMOVE, ButtonFlags(), ClientPoint(hwnd, screenX, screenY));
}

void MouseButton(UINT message, int screenX, int screenY)
{
    SetCursorPos(screenX, screenY);
    switch (message)
    {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        HostInputState::SetKey(VK_LBUTTON, true);
        break;
    case WM_LBUTTONUP:
        HostInputState::SetKey(VK_LBUTTON, false);
        break;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
        HostInputState::SetKey(VK_RBUTTON, true);
        break;
    case WM_RBUTTONUP:
        HostInputState::SetKey(VK_RBUTTON, false);
        break;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
        HostInputState::SetKey(VK_MBUTTON, true);
        break;
    case WM_MBUTTONUP:
        HostInputState::SetKey(VK_MBUTTON, false);
        break;
    default:
        break;
    }
    HWND hwnd = GetHostMainWindow();
    if (hwnd)
        PostMessage(hwnd, message, ButtonFlags(), ClientPoint(hwnd, screenX, screenY));
}

void Key(UINT message, int virtualKey)
{
    bool down = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
    bool wasDown = (GetAsyncKeyState(virtualKey) & 0x8000) != 0;
    HostInputState::SetKey(virtualKey, down);
    // The flags word in the high half of lParam: previous state 0x4000, transition 0x8000.
    uint32_t flags = 0;
    if (wasDown)
        flags |= 0x4000;
    if (!down)
        flags |= 0xC000;
    HWND hwnd = GetHostMainWindow();
    if (hwnd)
        PostMessage(hwnd, message, static_cast<WPARAM>(virtualKey),
                    static_cast<LPARAM>(static_cast<uint32_t>(1 | (flags << 16))));
}

void Char(int character)
{
    HWND hwnd = GetHostMainWindow();
    if (hwnd)
        PostMessage(hwnd, WM_CHAR, static_cast<WPARAM>(character & 0xFF), 1);
}

void Close()
{
    HWND hwnd = GetHostMainWindow();
    if (hwnd)
        PostMessage(hwnd, WM_CLOSE, 0, 0);
}

void Wheel(int delta, int screenX, int screenY)
{
    SetCursorPos(screenX, screenY);
    HWND hwnd = GetHostMainWindow();
    if (!hwnd)
        return;
    // The turn is a signed word in the high half; the point stays a screen point, as the
    // system gives it for the wheel.
    WPARAM wParam = (ButtonFlags() & 0xFFFF) | (static_cast<WPARAM>(static_cast<uint16_t>(delta)) << 16);
    PostMessage(hwnd, WM_MOUSEWHEEL, wParam, MAKELPARAM(screenX, screenY));
}

void Activate(bool active)
{
    HWND hwnd = GetHostMainWindow();
    if (hwnd)
        PostMessage(hwnd, WM_ACTIVATEAPP, active ? 1 : 0, 0);
}
} // namespace HostInput
