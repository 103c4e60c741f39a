#pragma once
// The media framework the movie screen plays through: a filter graph made by CoCreateInstance
// that answers for four interfaces (building the graph from a file, running it, its events, and
// its video window). The pictures are decoded with FFmpeg's libraries (VideoDecoder). The video
// window is a child of the main window: its pictures are a drawn object of the live scene, above
// everything else, so they are part of the picture the host presents.
//
// The video runs on the process clock from the moment the graph runs. The graph is polled from
// the window thread: waiting for completion shows the pictures that fall due while it waits,
// presenting each through the host, as the framework's own threads would.

#include "Platform/DXWrap/DXTypes.h"
#include "Platform/Win/WinTypes.h"

#include <cstdint>
#include <string>
#include <vector>

class Animate;

typedef intptr_t LONG_PTR;

namespace Media
{
constexpr HRESULT kOk = 0;
constexpr HRESULT kFalse = 1;
constexpr HRESULT kFail = HRESULT(int32_t(0x80004005u));
constexpr HRESULT kAbort = HRESULT(int32_t(0x80004004u));
constexpr HRESULT kNoInterface = HRESULT(int32_t(0x80004002u));
constexpr HRESULT kPointer = HRESULT(int32_t(0x80004003u));
constexpr HRESULT kInvalidArgument = HRESULT(int32_t(0x80070057u));
constexpr HRESULT kNotFound = HRESULT(int32_t(0x80040216u));
constexpr HRESULT kUnsupported = HRESULT(int32_t(0x80040265u));
constexpr HRESULT kWrongState = HRESULT(int32_t(0x80040227u));
} // namespace Media

// Class and interface ids.
enum MediaClassId : int
{
    CLSID_FilterGraph = 1,
};
enum MediaInterfaceId : int
{
    IID_IGraphBuilder = 1,
    IID_IMediaControl,
    IID_IMediaEvent,
    IID_IVideoWindow,
};
constexpr DWORD CLSCTX_INPROC_SERVER = 1;

// Event codes.
constexpr long EC_COMPLETE = 1;
constexpr long EC_USERABORT = 2;
constexpr long EC_ERRORABORT = 3;

// Window styles of the video window (WS_VISIBLE is the window system's).
constexpr long WS_CHILD = 0x40000000L;
constexpr long WS_CLIPSIBLINGS = 0x04000000L;

class IMediaUnknown
{
public:
    virtual HRESULT QueryInterface(int iid, void** out) = 0;
    virtual unsigned long AddRef() = 0;
    virtual unsigned long Release() = 0;

protected:
    virtual ~IMediaUnknown() = default;
};

class IGraphBuilder : public virtual IMediaUnknown
{
public:
    // Builds the graph that plays a file (a program path, mapped like every other).
    virtual HRESULT RenderFile(const char* file, const char* playList) = 0;
};

class IMediaControl : public virtual IMediaUnknown
{
public:
    virtual HRESULT Run() = 0;
    virtual HRESULT Stop() = 0;
};

class IMediaEvent : public virtual IMediaUnknown
{
public:
    // Waits up to the time (milliseconds) for the end of the video: kOk with EC_COMPLETE when it
    // ended, kAbort with 0 when the time ran out.
    virtual HRESULT WaitForCompletion(long timeout, long* eventCode) = 0;
    // Takes the next event, waiting up to the time for one: kAbort when there is none. An event
    // that was got must be freed with FreeEventParams on the same interface.
    virtual HRESULT GetEvent(long* eventCode, LONG_PTR* param1, LONG_PTR* param2, long timeout) = 0;
    virtual HRESULT FreeEventParams(long eventCode, LONG_PTR param1, LONG_PTR param2) = 0;
};

class IVideoWindow : public virtual IMediaUnknown
{
public:
    virtual HRESULT put_Owner(HWND owner) = 0;
    virtual HRESULT put_WindowStyle(long style) = 0;
    virtual HRESULT put_MessageDrain(HWND drain) = 0;
    virtual HRESULT SetWindowPosition(long left, long top, long width, long height) = 0;
    virtual HRESULT put_Visible(long visible) = 0;
};

HRESULT CoInitialize(void* reserved);
void CoUninitialize();
HRESULT CoCreateInstance(int classId, IMediaUnknown* outer, DWORD context, int iid, void** out);

// What tests see of the framework.
namespace MediaTest
{
enum Failure : unsigned
{
    FailCreate = 1,
    FailMediaControl = 2,
    FailMediaEvent = 4,
    FailVideoWindow = 8,
};
// The next graphs fail in these ways (until changed).
void SetFailures(unsigned failures);
// Forgets the log and the counts and clears the failures.
void Reset();
// The calls made on the framework, in order ("RenderFile <path>", "Run", "SetWindowPosition 80 60
// 640 480", "put_Visible 1", "GetEvent 1", "FreeEventParams 1", "CoInitialize", ...).
const std::vector<std::string>& Calls();
int Count(const std::string& call);
// Graphs alive now, initialisations not yet undone, events got but not freed, and misuses:
// a free of an event the interface never gave out, a call on a graph that has no file.
int LiveGraphs();
int Initialised();
int OutstandingEvents();
int Misuses();
// The video window's drawn object while a graph is alive (null otherwise).
Animate* VideoWindowObject();
} // namespace MediaTest
