/*
 * Opens libstrophe at run time and fills a table of function pointers. Load and Loaded share one
 * once_flag, so whichever is called first does the work, and a failure is not tried again while
 * the program runs. Load reports the outcome; Loaded returns the table either way, with null
 * pointers after a failure.
 */
#include "Engine/Network/StropheLibrary.h"

#include <dlfcn.h>

#include <mutex>

namespace Strophe
{
namespace
{
Functions s_functions;
bool s_loaded = false;
std::string s_error;
std::once_flag s_once;

void LoadOnce()
{
    // By its major version, as the program was linked before it was loaded on demand.
    void* library = dlopen("libstrophe.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!library)
    {
        const char* reason = dlerror();
        s_error = std::string("the XMPP library (libstrophe.so.0) could not be loaded: ") +
                  (reason ? reason : "not found");
        return;
    }
    // Looked up into a local table, which reaches the shared one only when no name is missing. The
    // `complete` flag makes the first missing name the one reported.
    Functions functions;
    bool complete = true;
#define PARVELLA_STROPHE_LOOK_UP(name)                                                                 \
    functions.name = reinterpret_cast<decltype(functions.name)>(dlsym(library, #name));                \
    if (!functions.name && complete)                                                                   \
    {                                                                                                  \
        complete = false;                                                                              \
        s_error = "the XMPP library (libstrophe.so.0) has no " #name;                                  \
    }
    PARVELLA_STROPHE_FUNCTIONS(PARVELLA_STROPHE_LOOK_UP)
#undef PARVELLA_STROPHE_LOOK_UP
    if (!complete)
        return; // kept loaded: unloading a library that may have started threads is not safe
    s_functions = functions;
    s_loaded = true;
}
} // namespace

bool Load(std::string& error)
{
    std::call_once(s_once, LoadOnce);
    if (!s_loaded)
        error = s_error;
    return s_loaded;
}

const Functions& Loaded()
{
    std::call_once(s_once, LoadOnce);
    return s_functions;
}
} // namespace Strophe
