// What one shot of the golf simulation costs: a tour drive's flight, bounces and roll on a flat
// fairway, a 7-iron onto a green, and a long putt.
//
//   cmake --build BUILD --target parvella_bench && BUILD/Tests/parvella_bench --benchmark_filter=Golf

#include "Engine/Golf/GolfPhysics.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

namespace
{
// Flat ground of one lie, with a tee behind the start unless the lie is a green.
class FlatHole : public CourseData::ITerrain
{
public:
    explicit FlatHole(CourseData::Lie lie) : m_lie(lie) {}
    float HeightAt(float, float) const override { return 0.0f; }
    CourseData::Vec3 NormalAt(float, float) const override { return {0.0f, 1.0f, 0.0f}; }
    CourseData::Lie LieAt(float, float z) const override
    {
        return z < 3.0f && m_lie != CourseData::Lie::Green ? CourseData::Lie::TeeBox : m_lie;
    }
    bool FirstObstacleHit(const CourseData::Vec3&, const CourseData::Vec3&,
                          CourseData::ObstacleHit&) const override
    {
        return false;
    }

private:
    CourseData::Lie m_lie;
};

void Shot(benchmark::State& state, int club, float power, CourseData::Lie lie, bool cup)
{
    Golf::ClubTable clubs;
    std::string error;
    if (!clubs.Load(PARVELLA_SOURCE_DATA, error))
    {
        state.SkipWithError(error.c_str());
        return;
    }
    FlatHole hole(lie);
    SWINGINFO_MSG swing;
    std::memset(&swing, 0, sizeof(swing));
    swing.m_club = static_cast<uint32_t>(club);
    swing.m_power = power;
    Golf::ShotSetup setup;
    setup.hasCup = cup;
    setup.cup = {0.3f, 0.0f, 30.0f};
    Golf::ShotResult result;
    for (auto _ : state)
    {
        Golf::PlayShot(clubs, swing, Golf::Golfer(), setup, hole, result);
        benchmark::DoNotOptimize(result.rest);
    }
    state.counters["yards"] = result.totalDistance;
    state.counters["path points"] = static_cast<double>(result.path.size());
}

void BM_GolfDrive(benchmark::State& state)
{
    Shot(state, Golf::CLUB_DRIVER, 1.0f, CourseData::Lie::Fairway, false);
}
void BM_GolfSevenIronOntoGreen(benchmark::State& state)
{
    Shot(state, Golf::CLUB_7IRON, 1.0f, CourseData::Lie::Green, true);
}
void BM_GolfLongPutt(benchmark::State& state)
{
    Shot(state, Golf::CLUB_PUTTER, 0.6f, CourseData::Lie::Green, true);
}
} // namespace

BENCHMARK(BM_GolfDrive)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GolfSevenIronOntoGreen)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GolfLongPutt)->Unit(benchmark::kMicrosecond);
