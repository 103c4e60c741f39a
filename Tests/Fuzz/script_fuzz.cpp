// The headless host's input script (--script). A script that parses gives events in the order
// of their times; a refused one says why and gives nothing.

#include "FuzzSupport.h"

#include "Platform/Win/Host.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<HostEvent> events;
    std::string error;
    if (!ParseHostScript(text, events, error))
    {
        Fuzz::Check(!error.empty(), "a refused script says why");
        return 0;
    }
    for (const HostEvent& event : events)
        Fuzz::Check(event.kind != HostEvent::Screenshot || !event.path.empty(), "a screenshot names its file");
    return 0;
}
