// What a round of computer golfers costs when the engine plays it alone: four golfers of the four
// ability levels over the eighteen holes of a course, every shot planned, missed and simulated.
//
//   cmake --build BUILD --target parvella_bench && BUILD/Tests/parvella_bench
//   --benchmark_filter=ComputerGolfer

#include "Engine/AI/ComputerGolfer.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
void GroupRound(benchmark::State& state, const char* courseName)
{
    Golf::ClubTable clubs;
    std::string error;
    CourseData::CourseFile course;
    if (!clubs.Load(PARVELLA_SOURCE_DATA, error) ||
        !CourseData::CourseFile::Load(std::string(PARVELLA_SOURCE_DATA) + "/Courses/" + courseName + ".crs",
                                      course, error))
    {
        state.SkipWithError(error.c_str());
        return;
    }
    // Making a golfer measures its clubs once; that is not part of a round.
    std::vector<std::unique_ptr<AI::ComputerGolfer>> golfers;
    std::vector<const AI::ComputerGolfer*> group;
    for (int level = 3; level >= 0; --level)
    {
        golfers.push_back(std::make_unique<AI::ComputerGolfer>(clubs, AI::AbilityPreset(level)));
        group.push_back(golfers.back().get());
    }
    const AI::RoundSimulator round(course, clubs);
    uint64_t seed = 1;
    int64_t shots = 0;
    for (auto _ : state)
    {
        Golf::GolfRandom random(seed++);
        const std::vector<AI::RoundStats> scores = round.PlayGroupRound(group, random);
        for (const AI::RoundStats& score : scores)
            shots += score.shots;
        benchmark::DoNotOptimize(scores.data());
    }
    state.counters["shots"] =
        benchmark::Counter(static_cast<double>(shots), benchmark::Counter::kAvgIterations);
    state.counters["per_shot"] = benchmark::Counter(
        static_cast<double>(shots), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_ComputerGolferRoundCedarRidge(benchmark::State& state)
{
    GroupRound(state, "CedarRidge");
}
void BM_ComputerGolferRoundLakesideLinks(benchmark::State& state)
{
    GroupRound(state, "LakesideLinks");
}
BENCHMARK(BM_ComputerGolferRoundCedarRidge)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_ComputerGolferRoundLakesideLinks)->Unit(benchmark::kMillisecond)->Iterations(10);
} // namespace
