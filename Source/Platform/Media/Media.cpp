/*
 * Plays a movie through COM-style interfaces and shows its pictures as an object drawn in the
 * scene. CoCreateInstance makes a FilterGraph; RenderFile must open a file before Run will start
 * the clock. Nothing moves on a thread of its own: WaitForCompletion and GetEvent call Catch,
 * which decodes up to the clock's position, hands the newest picture to the frame and queues the
 * completion event at the end. The log, counters and failure switches are shared by all graphs
 * without a lock, so calls belong on one thread.
 */
#include "Platform/Media/Media.h"

#include "Platform/Animator/Animate.h"
#include "Platform/Animator/Animator.h"
#include "Platform/Media/VideoDecoder.h"
#include "Platform/Utils/Debug.h"
#include "Platform/Win/Clock.h"
#include "Platform/Win/Files.h"
#include "Platform/Win/Host.h"

#include <algorithm>
#include <deque>
#include <memory>
#include <set>

namespace
{
// The video window stands above everything the screens draw, as a child window does.
const int kVideoSortOrder = 1000000;

// Bits of MediaTest::Failure, tested at the moment of each call, so a change also affects
// interface queries on graphs already alive.
unsigned s_failures = 0;
std::vector<std::string> s_calls;
int s_liveGraphs = 0;
int s_initialised = 0;
int s_outstanding = 0;
int s_misuses = 0;
// Belongs to the graph made last; a graph that dies clears it only if it still points to its own
// window.
Animate* s_videoObject = nullptr;

void Log(const std::string& call)
{
    s_calls.push_back(call);
}

// The frame of the video window: the picture decoded last, drawn at the window's place and
// scaled to its width.
class VideoFrame : public ImageFrame
{
public:
    const char* KindName() const override { return "VideoFrame"; }
};

// One object behind four interfaces. They inherit IMediaUnknown virtually, so they share a single
// reference count, and the graph lives until the last reference through any of them is released.
class FilterGraph : public IGraphBuilder, public IMediaControl, public IMediaEvent, public IVideoWindow
{
public:
    FilterGraph()
    {
        ++s_liveGraphs;
        m_frame = new VideoFrame();
        m_window = new ShowAnimate(m_frame, kVideoSortOrder, 1);
        // The graph deletes the window itself in its destructor.
        m_window->AutoDelete(false);
        s_videoObject = m_window;
    }

    ~FilterGraph() override
    {
        --s_liveGraphs;
        // Events that were got but not freed go with the graph, so its share is taken off the
        // common count.
        s_outstanding -= int(m_outstanding.size());
        // The window must let go of m_animator, a member of this graph, before either is
        // destroyed.
        m_window->SetAnimator(nullptr);
        if (s_videoObject == m_window)
            s_videoObject = nullptr;
        delete m_window;
    }

    // Each interface has its own address inside the object, so out must hold the result of the
    // cast to exactly the one asked for. Success adds a reference that the caller must release; on
    // failure out is null and the count is unchanged.
    HRESULT QueryInterface(int iid, void** out) override
    {
        if (!out)
            return Media::kPointer;
        *out = nullptr;
        switch (iid)
        {
        case IID_IGraphBuilder:
            *out = static_cast<IGraphBuilder*>(this);
            break;
        case IID_IMediaControl:
            if (!(s_failures & MediaTest::FailMediaControl))
                *out = static_cast<IMediaControl*>(this);
            break;
        case IID_IMediaEvent:
            if (!(s_failures & MediaTest::FailMediaEvent))
                *out = static_cast<IMediaEvent*>(this);
            break;
        case IID_IVideoWindow:
            if (!(s_failures & MediaTest::FailVideoWindow))
                *out = static_cast<IVideoWindow*>(this);
            break;
        default:
            break;
        }
        if (!*out)
            return Media::kNoInterface;
        AddRef();
        return Media::kOk;
    }

    unsigned long AddRef() override { return ++m_references; }

    unsigned long Release() override
    {
        // The count is kept in a local because the members are gone after the delete.
        const unsigned long left = --m_references;
        if (left == 0)
            delete this;
        return left;
    }

    HRESULT RenderFile(const char* file, const char* playList) override
    {
        const std::string path = file ? file : "";
        Log("RenderFile " + path);
        if (path.empty())
            return Media::kPointer;
        std::string error;
        const std::string native = Files::MapPath(path.c_str());
        if (_access(path.c_str(), 0) != 0)
        {
            DbgDebugMsg(1, "Movie %s is missing.\n", path.c_str());
            return Media::kNotFound;
        }
        if (!m_decoder.Open(native, error))
        {
            DbgDebugMsg(1, "Movie %s cannot be played: %s\n", path.c_str(), error.c_str());
            return Media::kUnsupported;
        }
        // The first picture is in the frame before Run, so a window shown early is not blank.
        ShowPicture();
        return Media::kOk;
    }

    HRESULT Run() override
    {
        Log("Run");
        if (!m_decoder.IsOpen())
        {
            ++s_misuses;
            return Media::kWrongState;
        }
        if (!m_running)
        {
            m_running = true;
            // The start is set back by the time of the current picture, so a stopped video goes on
            // from there: at tick 10000 with the picture of 400 ms, the start is 9600 and the
            // position 400. A second Run while running leaves the clock alone.
            m_start = GetTickCount() - DWORD(m_decoder.CurrentTime());
        }
        return Media::kOk;
    }

    HRESULT Stop() override
    {
        Log("Stop");
        m_running = false;
        return Media::kOk;
    }

    // Alternates between catching up and sleeping on the caller's thread. A timeout of 0 catches
    // up once and answers at once; a negative one sets no limit.
    HRESULT WaitForCompletion(long timeout, long* eventCode) override
    {
        Log("WaitForCompletion " + std::to_string(timeout));
        if (!eventCode)
            return Media::kPointer;
        *eventCode = 0;
        if (!m_running)
        {
            if (!m_decoder.IsOpen())
                ++s_misuses;
            return Media::kWrongState;
        }
        const DWORD begun = GetTickCount();
        for (;;)
        {
            Catch();
            if (m_complete)
            {
                *eventCode = EC_COMPLETE;
                return Media::kOk;
            }
            const DWORD waited = GetTickCount() - begun;
            if (timeout >= 0 && waited >= DWORD(timeout))
                return Media::kAbort;
            // Until the next picture is due (or the wait is over), the host shows what there is.
            DWORD until = DWORD(timeout >= 0 ? timeout : 0x7FFFFFFF) - waited;
            // With the next picture due at 440, the position at 400 and 900 ms of the wait left,
            // the pause is 40 ms. The minimum of 1 keeps an overdue picture from becoming a huge
            // unsigned wait.
            const int64_t due =
                (m_decoder.HasNext() ? m_decoder.NextTime() : m_decoder.EndTime()) - Position();
            until = std::min<DWORD>(until, DWORD(std::max<int64_t>(1, due)));
            const DWORD before = GetTickCount();
            if (IHostBackend* host = GetHostBackend())
                host->PresentFrame();
            // Time spent presenting counts towards the pause: 15 ms of a 40 ms pause leaves 25 to
            // sleep.
            const DWORD presented = GetTickCount() - before;
            if (presented < until)
                Sleep(until - presented);
        }
    }

    HRESULT GetEvent(long* eventCode, LONG_PTR* param1, LONG_PTR* param2, long timeout) override
    {
        Log("GetEvent");
        if (!eventCode || !param1 || !param2)
            return Media::kPointer;
        // Catching up here lets a caller that only polls for events still see the video move and
        // end.
        Catch();
        if (m_events.empty())
            return Media::kAbort;
        const Event event = m_events.front();
        m_events.pop_front();
        *eventCode = event.code;
        *param1 = event.token;
        *param2 = 0;
        m_outstanding.insert(event.token);
        ++s_outstanding;
        // The second entry, with the code, is logged only when an event was really handed out.
        Log("GetEvent " + std::to_string(event.code));
        return Media::kOk;
    }

    HRESULT FreeEventParams(long eventCode, LONG_PTR param1, LONG_PTR param2) override
    {
        Log("FreeEventParams " + std::to_string(eventCode));
        // The token in param1 identifies the event, so freeing the same one twice counts as a
        // misuse.
        if (m_outstanding.erase(param1) == 0)
        {
            // Parameters this interface never gave out: freeing them would free someone else's.
            ++s_misuses;
            return Media::kInvalidArgument;
        }
        --s_outstanding;
        return Media::kOk;
    }

    HRESULT put_Owner(HWND owner) override
    {
        Log("put_Owner");
        return Media::kOk;
    }

    HRESULT put_WindowStyle(long style) override
    {
        Log("put_WindowStyle " + std::to_string(style));
        // A window made with the visible style shows at once.
        if (style & long(WS_VISIBLE))
            return put_Visible(1);
        return Media::kOk;
    }

    HRESULT put_MessageDrain(HWND drain) override
    {
        Log("put_MessageDrain");
        return Media::kOk;
    }

    HRESULT SetWindowPosition(long left, long top, long width, long height) override
    {
        Log("SetWindowPosition " + std::to_string(left) + " " + std::to_string(top) + " " +
            std::to_string(width) + " " + std::to_string(height));
        if (!m_decoder.IsOpen())
            ++s_misuses;
        // Kept because ShowPicture derives the scale from it; the height does not affect the
        // drawing.
        m_windowWidth = width;
        m_frame->Move(int(left), int(top));
        ShowPicture();
        return Media::kOk;
    }

    HRESULT put_Visible(long visible) override
    {
        Log("put_Visible " + std::to_string(visible ? 1 : 0));
        if (visible)
        {
            if (!m_decoder.IsOpen())
                ++s_misuses;
            m_window->SetAnimator(&m_animator);
            m_window->Show();
        }
        else
        {
            m_window->Hide();
            m_window->SetAnimator(nullptr);
        }
        return Media::kOk;
    }

private:
    struct Event
    {
        long code;
        LONG_PTR token;
    };

    // Where the video is, in milliseconds from its start.
    int64_t Position() const
    {
        // The unsigned difference stays right when the tick count wraps round to 0.
        return m_running ? int64_t(DWORD(GetTickCount() - m_start)) : m_decoder.CurrentTime();
    }

    // Brings the picture up to the video's position; at the end, the completion event is queued.
    void Catch()
    {
        if (!m_running || m_complete || !m_decoder.IsOpen())
            return;
        const int64_t position = Position();
        bool changed = false;
        while (m_decoder.HasNext() && m_decoder.NextTime() <= position)
            changed = m_decoder.Advance() || changed;
        if (changed)
            ShowPicture();
        // The end time is -1 until the decoder finds no further picture. A last picture at 960 ms
        // with a frame length of 40 ends the video at 1000. Setting m_complete keeps the event
        // from being queued twice.
        if (!m_decoder.HasNext() && m_decoder.EndTime() >= 0 && position >= m_decoder.EndTime())
        {
            m_complete = true;
            m_events.push_back(Event{EC_COMPLETE, ++m_nextToken});
        }
    }

    void ShowPicture()
    {
        if (!m_decoder.IsOpen() || m_decoder.CurrentPicture().IsEmpty())
            return;
        // The frame gets a copy, since the decoder replaces its own picture on the next Advance.
        m_frame->SetImageData(std::make_shared<Picture>(m_decoder.CurrentPicture()));
        // A window 640 wide showing a video 320 wide gives a scale of 2; until a width is set the
        // scale is left alone.
        if (m_windowWidth > 0)
            m_frame->Scale(float(m_windowWidth) / float(m_decoder.Width()));
    }

    // Starts at the creator's own reference, which CoCreateInstance gives back.
    unsigned long m_references = 1;
    VideoDecoder m_decoder;
    Animator m_animator;
    VideoFrame* m_frame;
    ShowAnimate* m_window;
    long m_windowWidth = 0;
    bool m_running = false;
    bool m_complete = false;
    DWORD m_start = 0;
    std::deque<Event> m_events;
    std::set<LONG_PTR> m_outstanding;
    LONG_PTR m_nextToken = 0x1000;
};
} // namespace

HRESULT CoInitialize(void* reserved)
{
    Log("CoInitialize");
    ++s_initialised;
    return Media::kOk;
}

void CoUninitialize()
{
    Log("CoUninitialize");
    --s_initialised;
}

HRESULT CoCreateInstance(int classId, IMediaUnknown* outer, DWORD context, int iid, void** out)
{
    Log("CoCreateInstance");
    if (!out)
        return Media::kPointer;
    *out = nullptr;
    if (s_initialised <= 0)
        ++s_misuses;
    if (classId != CLSID_FilterGraph || outer || (s_failures & MediaTest::FailCreate))
        return Media::kFail;
    FilterGraph* graph = new FilterGraph();
    const HRESULT result = graph->QueryInterface(iid, out);
    // After a successful query the count falls from 2 to 1 and the caller owns the graph; after a
    // failed one it falls to 0 and the graph is destroyed here.
    graph->Release();
    return result;
}

namespace MediaTest
{
void SetFailures(unsigned failures)
{
    s_failures = failures;
}

// The counts of live graphs and outstanding events stay, because graphs still alive subtract their
// share when they are destroyed.
void Reset()
{
    s_failures = 0;
    s_calls.clear();
    s_initialised = 0;
    s_misuses = 0;
}

const std::vector<std::string>& Calls()
{
    return s_calls;
}

// Counts entries equal to the whole text, arguments included: "RenderFile" alone does not match an
// entry that carries a path.
int Count(const std::string& call)
{
    return int(std::count(s_calls.begin(), s_calls.end(), call));
}

int LiveGraphs()
{
    return s_liveGraphs;
}

int Initialised()
{
    return s_initialised;
}

int OutstandingEvents()
{
    return s_outstanding;
}

int Misuses()
{
    return s_misuses;
}

Animate* VideoWindowObject()
{
    return s_videoObject;
}
} // namespace MediaTest
