/*
 * Makes a GL context with no window and a framebuffer for it to draw into. Create walks the
 * displays from CandidateDisplays, asks MakeContext for each flavour in turn, loads the entry
 * points while the context is current and attaches a colour renderbuffer; the first combination to
 * pass every step is kept, and otherwise the error holds the latest reason. MakeCurrent is needed
 * again once another context has been current on the thread. Displays are shared across the
 * process through DisplayUsers and are not terminated here.
 */
#include "Platform/Gl/Offscreen.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstring>
#include <map>
#include <vector>

namespace Gl
{
namespace
{
void* LookUp(const char* name)
{
    return reinterpret_cast<void*>(eglGetProcAddress(name));
}

// Matches whole names only: EGL_KHR_image is also the start of EGL_KHR_image_base, so a hit counts
// only between spaces or the ends of the list, and the search goes on past a partial one. A null
// list holds nothing.
bool HasExtension(const char* list, const char* name)
{
    if (!list)
        return false;
    size_t length = std::strlen(name);
    for (const char* p = list; (p = std::strstr(p, name)) != nullptr; p += length)
        if ((p == list || p[-1] == ' ') && (p[length] == ' ' || p[length] == '\0'))
            return true;
    return false;
}

// The displays to try, best first, each with its name for messages.
std::vector<std::pair<EGLDisplay, std::string>> CandidateDisplays()
{
    std::vector<std::pair<EGLDisplay, std::string>> displays;
    // Asked without a display, EGL lists its client extensions, or returns null where it does not
    // support the question; HasExtension takes null as an empty list.
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay)
        return displays;
    // eglGetProcAddress may return an address for a function that is not supported, so the
    // extension is checked as well as the pointer.
    if (HasExtension(clientExtensions, "EGL_MESA_platform_surfaceless"))
    {
        EGLDisplay d = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (d != EGL_NO_DISPLAY)
            displays.emplace_back(d, "EGL surfaceless");
    }
    auto queryDevices = reinterpret_cast<PFNEGLQUERYDEVICESEXTPROC>(eglGetProcAddress("eglQueryDevicesEXT"));
    if (queryDevices && HasExtension(clientExtensions, "EGL_EXT_platform_device"))
    {
        // At most eight devices are considered; count comes back as the number actually written.
        EGLDeviceEXT devices[8];
        EGLint count = 0;
        if (queryDevices(8, devices, &count))
            for (EGLint i = 0; i < count; ++i)
            {
                EGLDisplay d = getPlatformDisplay(EGL_PLATFORM_DEVICE_EXT, devices[i], nullptr);
                if (d != EGL_NO_DISPLAY)
                    displays.emplace_back(d, "EGL device " + std::to_string(i));
            }
    }
    return displays;
}

// A context of a flavour on an initialised display, or none.
EGLContext MakeContext(EGLDisplay display, Flavour flavour)
{
    // The bound API is state of the thread and decides which kind of context eglCreateContext
    // makes, so this has to come first.
    if (!eglBindAPI(flavour == Flavour::Core33 ? EGL_OPENGL_API : EGL_OPENGL_ES_API))
        return EGL_NO_CONTEXT;
    // Without a window only off-screen surfaces are offered (the default asks for window ones).
    const EGLint configAttributes[] = {
        EGL_SURFACE_TYPE,
        EGL_PBUFFER_BIT,
        EGL_RENDERABLE_TYPE,
        flavour == Flavour::Core33 ? EGL_OPENGL_BIT : EGL_OPENGL_ES3_BIT,
        EGL_RED_SIZE,
        8,
        EGL_GREEN_SIZE,
        8,
        EGL_BLUE_SIZE,
        8,
        EGL_NONE,
    };
    EGLConfig config = nullptr;
    EGLint configs = 0;
    // eglChooseConfig succeeds even when nothing matches, hence the check of the count.
    if (!eglChooseConfig(display, configAttributes, &config, 1, &configs) || configs < 1)
        return EGL_NO_CONTEXT;
    std::vector<EGLint> attributes;
    if (flavour == Flavour::Core33)
        attributes = {EGL_CONTEXT_MAJOR_VERSION,
                      3,
                      EGL_CONTEXT_MINOR_VERSION,
                      3,
                      EGL_CONTEXT_OPENGL_PROFILE_MASK,
                      EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                      EGL_NONE};
    else
        attributes = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_NONE};
    return eglCreateContext(display, config, EGL_NO_CONTEXT, attributes.data());
}
} // namespace

namespace
{
// EGL gives every context of a process the same display for a platform, and terminating a display
// ends every context on it: a display, once initialised, stays for the process.
std::map<EGLDisplay, int>& DisplayUsers()
{
    // Never destroyed: contexts held by other objects of static lifetime (the screenshot view)
    // are released at exit, after the statics made before them are gone.
    static auto* users = new std::map<EGLDisplay, int>();
    return *users;
}

void RetainDisplay(EGLDisplay display)
{
    // A display seen for the first time starts from zero, as the map makes its entry here.
    ++DisplayUsers()[display];
}

void ReleaseDisplay(EGLDisplay display)
{
    // Kept for the process once initialised: terminating it would end the other contexts on it
    // and unload the driver (whose own allocations could then no longer be told from ours).
    auto& users = DisplayUsers();
    auto found = users.find(display);
    // The count stops at 1, so a display that has been initialised keeps its entry.
    if (found != users.end() && found->second > 1)
        --found->second;
}
} // namespace

OffscreenContext::~OffscreenContext()
{
    Destroy();
}

bool OffscreenContext::Create(int width, int height, std::string& error)
{
    // An earlier context goes first, so a failed Create leaves the object empty even if it held a
    // working one before.
    Destroy();
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384)
    {
        error = "an off-screen picture must be from 1 x 1 to 16384 x 16384 pixels";
        return false;
    }
    std::vector<std::pair<EGLDisplay, std::string>> displays = CandidateDisplays();
    if (displays.empty())
    {
        error = "EGL offers no display without a window (no surfaceless platform and no device)";
        return false;
    }
    // Stands only if every eglInitialize fails; later failures overwrite it with something more
    // exact.
    error = "no EGL display without a window could be initialised";
    for (auto& candidate : displays)
    {
        EGLDisplay display = candidate.first;
        EGLint major = 0, minor = 0;
        if (!eglInitialize(display, &major, &minor))
            continue;
        // From here on each failure of this candidate must be matched by one ReleaseDisplay; on
        // success Destroy does it.
        RetainDisplay(display);
        const char* extensions = eglQueryString(display, EGL_EXTENSIONS);
        // The context is made current with EGL_NO_SURFACE below, which EGL allows only with this
        // extension.
        if (!HasExtension(extensions, "EGL_KHR_surfaceless_context"))
        {
            error = candidate.second + " cannot draw without a surface";
            ReleaseDisplay(display);
            continue;
        }
        for (Flavour flavour : {Flavour::Core33, Flavour::Es3})
        {
            EGLContext context = MakeContext(display, flavour);
            if (context == EGL_NO_CONTEXT)
                continue;
            if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context))
            {
                eglDestroyContext(display, context);
                continue;
            }
            std::string loadError;
            if (!m_api.Load(LookUp, flavour, loadError))
            {
                error = candidate.second + ": " + loadError;
                // A context that is still current is only marked for destruction, so it is let go
                // of before eglDestroyContext.
                eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
                eglDestroyContext(display, context);
                continue;
            }
            m_display = display;
            m_context = context;
            m_width = width;
            m_height = height;
            m_api.GenRenderbuffers(1, &m_colour);
            m_api.BindRenderbuffer(GL_RENDERBUFFER, m_colour);
            m_api.RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
            m_api.GenFramebuffers(1, &m_framebuffer);
            m_api.BindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
            m_api.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_colour);
            if (m_api.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            {
                error = candidate.second + ": the off-screen framebuffer is not complete";
                // The display is let go of once, below, with the other failures of this candidate.
                m_api.DeleteFramebuffers(1, &m_framebuffer);
                m_api.DeleteRenderbuffers(1, &m_colour);
                eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
                eglDestroyContext(display, context);
                // The fields are cleared here rather than through Destroy, which would release the
                // display as well and so do it twice.
                m_context = nullptr;
                m_display = nullptr;
                m_framebuffer = 0;
                m_colour = 0;
                m_width = m_height = 0;
                m_api = Api();
                // Ends the flavour loop: after an incomplete framebuffer GLES 3 is not tried on
                // this display, and the search moves to the next one.
                break;
            }
            m_description = candidate.second + " (" +
                            (flavour == Flavour::Core33 ? "OpenGL 3.3 core" : "GLES 3") +
                            "): " + m_api.Describe();
            error.clear();
            return true;
        }
        if (!m_context)
        {
            // A reason that already names this candidate, such as a failed load, says more and is
            // kept; one left by an earlier candidate is replaced.
            if (error.empty() || error.find(candidate.second) == std::string::npos)
                error = candidate.second + " gives neither an OpenGL 3.3 core nor a GLES 3 context";
            ReleaseDisplay(display);
        }
    }
    return false;
}

bool OffscreenContext::MakeCurrent()
{
    if (!m_context)
        return false;
    if (!eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, m_context))
        return false;
    // The binding belongs to the context and drawing may have changed it, so it is set again each
    // time. The viewport is left alone.
    m_api.BindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    return true;
}

// Does nothing but reset the fields when there is no context, so Create and the destructor can
// call it in any state.
void OffscreenContext::Destroy()
{
    if (m_context)
    {
        // The deletions act on whichever context is current, so they run only once this one is;
        // otherwise they could hit another context's objects.
        if (eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, m_context))
        {
            if (m_framebuffer)
                m_api.DeleteFramebuffers(1, &m_framebuffer);
            if (m_colour)
                m_api.DeleteRenderbuffers(1, &m_colour);
        }
        // Leaves the thread with no current context, even if a different one was current before
        // the call.
        eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(m_display, m_context);
        ReleaseDisplay(m_display);
    }
    m_context = nullptr;
    m_display = nullptr;
    m_framebuffer = 0;
    m_colour = 0;
    m_width = m_height = 0;
    m_api = Api();
    m_description.clear();
}
} // namespace Gl
