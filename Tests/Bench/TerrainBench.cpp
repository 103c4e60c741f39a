// What the golf simulation's questions to a hole's ground cost: height, normal, lie and the
// first obstacle on a short piece of a ball's path, on our busiest hole (Lakeside Links' eighth,
// a double dogleg lined with over a hundred trees). A shot asks a few thousand of them.
//
//   cmake --build BUILD --target parvella_bench && BUILD/Tests/parvella_bench --benchmark_filter=Terrain

#include "Platform/CourseData/CourseFile.h"
#include "Platform/CourseData/HoleTerrain.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace
{
const CourseData::HoleData& BusyHoleData()
{
    static CourseData::CourseFile course;
    if (!course.Hole(8))
    {
        std::string error;
        CourseData::CourseFile::Load(std::string(PARVELLA_SOURCE_DATA) + "/Courses/LakesideLinks.crs", course,
                                     error);
    }
    return *course.Hole(8);
}

const CourseData::HoleTerrain& BusyHole()
{
    static const CourseData::HoleTerrain terrain(BusyHoleData());
    return terrain;
}

// Points spread over the hole, visited in turn.
float Along(int i, float span)
{
    return static_cast<float>((i * 7919) % 1000) / 1000.0f * span;
}

void TerrainHeightAndNormal(benchmark::State& state)
{
    const CourseData::HoleTerrain& terrain = BusyHole();
    int i = 0;
    for (auto _ : state)
    {
        const float x = Along(i, 160.0f) - 80.0f, z = Along(i + 1, 600.0f);
        benchmark::DoNotOptimize(terrain.HeightAt(x, z));
        benchmark::DoNotOptimize(terrain.NormalAt(x, z));
        ++i;
    }
}
BENCHMARK(TerrainHeightAndNormal);

void TerrainLie(benchmark::State& state)
{
    const CourseData::HoleTerrain& terrain = BusyHole();
    int i = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(terrain.LieAt(Along(i, 160.0f) - 80.0f, Along(i + 1, 600.0f)));
        ++i;
    }
}
BENCHMARK(TerrainLie);

void TerrainObstacleOnAFlightStep(benchmark::State& state)
{
    // A piece of flight a few yards long, low enough to be among the trees.
    const CourseData::HoleTerrain& terrain = BusyHole();
    int i = 0;
    for (auto _ : state)
    {
        const float x = Along(i, 160.0f) - 80.0f, z = Along(i + 1, 600.0f);
        CourseData::ObstacleHit hit;
        benchmark::DoNotOptimize(terrain.FirstObstacleHit({x, 8.0f, z}, {x + 1.0f, 7.5f, z + 4.0f}, hit));
        ++i;
    }
}
BENCHMARK(TerrainObstacleOnAFlightStep);

// What the work done once per hole costs (the boxes, the trees' order, the grid of cells).
void TerrainBuild(benchmark::State& state)
{
    const CourseData::HoleData& hole = BusyHoleData();
    for (auto _ : state)
    {
        const CourseData::HoleTerrain terrain(hole);
        benchmark::DoNotOptimize(&terrain);
    }
}
BENCHMARK(TerrainBuild);
} // namespace
