// The benchmarks' main: the programs that benchmarks start are ended after the last benchmark and
// before the process's static objects go, newest first, so no program walks a scene or a host
// that is already gone.

#include "BenchPrograms.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

namespace
{
std::vector<std::function<void()>>& Ends()
{
    static std::vector<std::function<void()>> ends;
    return ends;
}
} // namespace

namespace BenchPrograms
{
void AtEnd(std::function<void()> end)
{
    Ends().push_back(std::move(end));
}
} // namespace BenchPrograms

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (auto end = Ends().rbegin(); end != Ends().rend(); ++end)
        (*end)();
    Ends().clear();
    return 0;
}
