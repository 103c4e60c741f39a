#pragma once
// Programs started by benchmarks are ended by the benchmarks' main, after the last benchmark and
// before the process's static objects go.

#include <functional>

namespace BenchPrograms
{
void AtEnd(std::function<void()> end);

// The one program of type P in the process, started on first use and ended by main.
template <class P> P& Started()
{
    static P* program = [] {
        P* started = new P;
        AtEnd([started] { delete started; });
        return started;
    }();
    return *program;
}
} // namespace BenchPrograms
