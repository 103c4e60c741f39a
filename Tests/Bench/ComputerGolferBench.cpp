// What a round of computer golfers costs when the engine plays it alone: four golfers of the four
// ability levels over the eighteen holes of a course, every shot planned, missed and simulated.
// ComputerGolferStatistics prints each level's statistics over seeded rounds on both courses,
// calm and in the default wind from eight directions, with random pins, against the figures the
// level is made to play to (Source/Engine/AI/Abilities.md); its seeds are the calibration's, the
// tests check the same figures on others.
//
//   cmake --build BUILD --target parvella_bench && BUILD/Tests/parvella_bench
//   --benchmark_filter=ComputerGolfer
//   ./build.sh bench --benchmark_filter=ComputerGolferStatistics/rounds:1000   (or rounds:240)
// PARVELLA_BENCH_THREADS sets how many threads play the rounds (half the processors otherwise).

#include "Engine/AI/ComputerGolfer.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{
// The game's club table, or the benchmark skipped with the reason it could not be read.
bool LoadClubs(benchmark::State& state, Golf::ClubTable& clubs)
{
    std::string error;
    if (clubs.Load(PARVELLA_SOURCE_DATA, error))
        return true;
    state.SkipWithError(error.c_str());
    return false;
}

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
        golfers.push_back(std::make_unique<AI::ComputerGolfer>(clubs, AICalcAbility::ForLevel(level)));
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

// Making a computer golfer: measuring the reach of its clubs from three lies, at twelve powers, on a
// fairway and a green and in six winds (once per golfer and game).
void BM_ComputerGolferMeasuresItsClubs(benchmark::State& state)
{
    Golf::ClubTable clubs;
    if (!LoadClubs(state, clubs))
        return;
    // A tour professional's physique (the one a golfer's cache would measure once).
    const AI::ComputerGolfer tour(clubs, AICalcAbility::ForLevel(3));
    for (auto _ : state)
    {
        auto reach = std::make_unique<AI::ClubReach>();
        if (!reach->Measure(clubs, tour.Ability().physique))
            state.SkipWithError("the clubs could not be measured");
        benchmark::DoNotOptimize(reach.get());
    }
}
BENCHMARK(BM_ComputerGolferMeasuresItsClubs)->Unit(benchmark::kMillisecond);

// One level's figures, calm or windy, in a table with the published ranges they are made to fit.
void PrintLevel(int level, const char* weather, const AI::RoundFigures& f)
{
    const AIAbilityVal values = AICalcAbility::ForLevel(level);
    std::printf("\nLevel %d, %s: %d rounds on both courses, random pins\n", level, weather, f.Rounds());
    std::printf("  %-34s %8s   %s\n", "statistic", "played", "made to play / published");
    std::printf("  %-34s %8.2f   %.0f +- 2 (its average score)\n", "score (par 72)", f.Average(),
                static_cast<double>(values.m_averageScore));
    std::printf("  %-34s %8.2f\n", "spread of the scores", f.Spread());
    std::printf("  %-34s %7.1f%%   %.0f%% +- 10 (its greens in regulation)%s\n", "greens in regulation",
                100.0 * f.GreenShare(), 100.0 * values.m_greensInRegulation,
                level == 3 ? "; tour 62-68%" : (level == 1 ? "; 20-handicap 15-25%" : ""));
    static const char* const kFairways[] = {"30-handicap 35-40%", "20-handicap 40-45%", "between",
                                            "tour 59-61%"};
    std::printf("  %-34s %7.1f%%   %s\n", "fairways hit", 100.0 * f.FairwayShare(), kFairways[level]);
    std::printf("  %-34s %8.2f   %s\n", "putts a round", f.Putts(),
                level == 3 ? "tour 28.5-30" : (level == 1 ? "20-handicap 33-35" : ""));
    std::printf("  %-34s %8.2f   %s\n", "three-putts a round", f.ThreePutts(),
                level == 3 ? "tour 0.4-0.8" : (level == 1 ? "20-handicap 2-3.5" : ""));
    std::printf("  %-34s %7.1f%%   %s\n", "putts of 3-5 ft holed", 100.0 * f.ShortPuttShare(),
                level == 3 ? "tour 85-92%" : (level == 1 ? "20-handicap about 55%" : ""));
    static const char* const kNear[] = {"farther than level 1", "20-handicap 35-40", "between",
                                        "tour 15-16"};
    std::printf("  %-34s %8.1f   %s\n", "proximity from 50-75 yd, ft", f.NearProximity(), kNear[level]);
    std::printf("  %-34s %8.1f   %s\n", "proximity from 100-125 yd, ft", f.MidProximity(),
                level == 3 ? "tour 17-23" : (level == 1 ? "20-handicap 40+" : ""));
    std::printf("  %-34s %7.1f%%   %s\n", "sand saves", 100.0 * f.SandSaveShare(),
                level == 3 ? "tour 45-60%" : (level == 1 ? "20-handicap 8-20%" : ""));
    std::printf("  %-34s %7.1f%%   %s\n", "greenside bunker shots in or past", 100.0 * f.BunkerLeftOrPastShare(),
                level == 1 ? "20-handicap 20-33%" : "");
    std::printf("  %-34s %8.2f\n", "fat strikes a round", f.Fat());
    std::printf("  %-34s %8.2f\n", "thin strikes a round", f.Thin());
    std::printf("  %-34s %8.2f   %s\n", "penalty strokes a round", f.Penalties(),
                level == 0 ? "30-handicap 2-3"
                           : (level == 1 ? "20-handicap 1.5-2.5" : (level == 2 ? "between" : "tour 0.2-0.4")));
    static const char* const kUpAndDowns[] = {"fewer than level 1", "20-handicap 18-28%", "between",
                                              "tour 55-62%"};
    std::printf("  %-34s %7.1f%%   %s\n", "up and downs after a missed green",
                100.0 * f.UpAndDownShare(), kUpAndDowns[level]);
}

// The holes that play hardest for a level over its calm and windy rounds together: water off the
// tee and strokes over its average for the par (at most 35% and 1.5).
void PrintHoles(const AI::RoundFigures& f)
{
    double worstWater = 0.0, worstOver = -10.0;
    int waterCourse = 0, waterHole = 0, overCourse = 0, overHole = 0;
    for (size_t course = 0; course < f.Holes().size(); ++course)
    {
        for (size_t i = 0; i < f.Holes()[course].size(); ++i)
        {
            const AI::RoundFigures::Hole& hole = f.Holes()[course][i];
            if (hole.plays == 0)
                continue;
            const double water = static_cast<double>(hole.teeShotsInWater) / hole.plays;
            const double over = static_cast<double>(hole.strokes) / hole.plays - f.AverageForPar(hole.par);
            if (water > worstWater)
            {
                worstWater = water;
                waterCourse = static_cast<int>(course);
                waterHole = static_cast<int>(i) + 1;
            }
            if (over > worstOver)
            {
                worstOver = over;
                overCourse = static_cast<int>(course);
                overHole = static_cast<int>(i) + 1;
            }
        }
    }
    static const char* const kCourses[] = {"Cedar Ridge", "Lakeside Links"};
    std::printf("  calm and windy together:\n");
    std::printf("  %-34s %7.1f%%   at most 35%% (%s %d)\n", "most tee shots in water on a hole",
                100.0 * worstWater, kCourses[waterCourse % 2], waterHole);
    std::printf("  %-34s %8.2f   at most 1.5 (%s %d)\n", "hardest hole over its par's average", worstOver,
                kCourses[overCourse % 2], overHole);
}

void BM_ComputerGolferStatistics(benchmark::State& state)
{
    Golf::ClubTable clubs;
    if (!LoadClubs(state, clubs))
        return;
    std::vector<std::unique_ptr<AI::RoundSimulator>> simulators;
    std::vector<const AI::RoundSimulator*> courses;
    for (const char* name : {"CedarRidge", "LakesideLinks"})
    {
        CourseData::CourseFile course;
        std::string error;
        if (!CourseData::CourseFile::Load(std::string(PARVELLA_SOURCE_DATA) + "/Courses/" + name + ".crs", course,
                                          error))
        {
            state.SkipWithError(error.c_str());
            return;
        }
        simulators.push_back(std::make_unique<AI::RoundSimulator>(course, clubs));
        courses.push_back(simulators.back().get());
    }
    const int rounds = static_cast<int>(state.range(0));
    // PARVELLA_BENCH_THREADS keeps the batch to that many threads on a shared machine.
    int threads = std::max(1, static_cast<int>(std::thread::hardware_concurrency()) / 2);
    if (const char* wanted = std::getenv("PARVELLA_BENCH_THREADS"))
        threads = std::max(1, std::atoi(wanted));
    // PARVELLA_BENCH_LEVELS (digits, such as "31") plays only those levels, for calibrating one.
    const char* levels = std::getenv("PARVELLA_BENCH_LEVELS");
    for (auto _ : state)
    {
        for (int level = AICalcAbility::kLevels - 1; level >= 0; --level)
        {
            if (levels != nullptr && std::strchr(levels, '0' + level) == nullptr)
                continue;
            const AI::ComputerGolfer golfer(clubs, AICalcAbility::ForLevel(level));
            // The calibration's seeds: 1 000 000 and up (the tests play others).
            const uint64_t first = 1000000 + 100000 * static_cast<uint64_t>(level);
            AI::RoundFigures both =
                AI::PlaySeededRounds(golfer, courses, AI::StandardConditions(true), first, rounds, threads);
            PrintLevel(level, "calm", both);
            const AI::RoundFigures windy = AI::PlaySeededRounds(golfer, courses, AI::StandardConditions(false),
                                                                first + 50000, rounds, threads);
            PrintLevel(level, "wind 5 m/s from eight directions", windy);
            std::printf("  %-34s %8.2f   %s\n", "the wind's cost, strokes", windy.Average() - both.Average(),
                        level == 3 ? "tour 0.5-2, more for each weaker level" : "more than the stronger levels'");
            both.Add(windy);
            PrintHoles(both);
        }
        std::fflush(stdout);
    }
}
BENCHMARK(BM_ComputerGolferStatistics)->Arg(240)->Arg(1000)->ArgName("rounds")->Unit(benchmark::kSecond)->Iterations(1);
} // namespace
