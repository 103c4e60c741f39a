#include "Engine/EngineCalls.h"

#include <algorithm>

namespace
{
std::vector<std::string>& Calls()
{
    static std::vector<std::string> s_calls;
    return s_calls;
}
} // namespace

namespace EngineCalls
{
void Record(const std::string& call)
{
    // Bounded so that a long-running program does not grow without end: a watched round of four
    // golfers records about 3,000 calls, so the record holds the last round or two and no more.
    if (Calls().size() >= kMostKept)
        Calls().erase(Calls().begin(), Calls().begin() + kMostKept / 2);
    Calls().push_back(call);
}

const std::vector<std::string>& All()
{
    return Calls();
}

int Count(const std::string& call)
{
    return static_cast<int>(std::count(Calls().begin(), Calls().end(), call));
}

int IndexOf(const std::string& call, int start)
{
    for (size_t i = static_cast<size_t>(std::max(start, 0)); i < Calls().size(); ++i)
        if (Calls()[i] == call)
            return static_cast<int>(i);
    return -1;
}

void Clear()
{
    Calls().clear();
}
} // namespace EngineCalls
