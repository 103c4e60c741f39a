// What one frame of the 3D view of the hole costs: an 800 x 600 and a 1024 x 768 view from the first
// tee of Lakeside Links (a hole lined with about a hundred trees), with a golfer, the ball, the pin,
// an aiming arrow and the slope grid, the sun's shadows and the sky's clouds, drawn off-screen and
// finished (glFinish), on whatever EGL gives: Mesa's software driver on a machine without a
// graphics card. The hole's meshes are built before the timing starts, as they are once per hole in
// play. In the first the view stands while the golfer moves every frame (a turn at the tee: what
// stands still is drawn once and kept, each frame draws what moves over a copy of it); in the
// second (Turning) the view turns a little every frame, so every frame draws the whole view. The
// last, turning, looks from the sixteenth tee over its pond to the green: water in a sixth of the
// view, mirroring the sky.
//
//   cmake --build BUILD --target parvella_bench && BUILD/Tests/parvella_bench --benchmark_filter=CourseRender

#include "Platform/CourseData/CourseFile.h"
#include "Platform/CourseData/HoleTerrain.h"
#include "Platform/DXWrap/Render3D.h"
#include "Engine/CourseView.h"
#include "Platform/Gl/CourseRenderer.h"
#include "Platform/Gl/Offscreen.h"
#include "EngineTypes/RenderSettings.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <memory>
#include <string>

namespace
{
class BenchScene : public Gl::ICourseScene
{
public:
    std::shared_ptr<const Gl::CourseHole> hole;
    Gl::CourseFrame frame;
    std::shared_ptr<const Gl::CourseHole> Hole() override { return hole; }
    void Frame(Gl::CourseFrame& out) override { out = frame; }
};

// An off-screen view of width x height with a renderer ready to draw on it and Lakeside Links
// loaded; false, with the benchmark skipped and told why, where any of it fails.
bool OpenLakeside(benchmark::State& state, Gl::OffscreenContext& context,
                  std::unique_ptr<Gl::CourseRenderer>& renderer, CourseData::CourseFile& course, int width,
                  int height)
{
    std::string error;
    if (!context.Create(width, height, error))
    {
        state.SkipWithError(("no off-screen OpenGL: " + error).c_str());
        return false;
    }
    renderer = std::make_unique<Gl::CourseRenderer>(context.GetApi());
    if (!renderer->Init(error) ||
        !CourseData::CourseFile::Load(std::string(PARVELLA_SOURCE_DATA) + "/Courses/LakesideLinks.crs",
                                      course, error))
    {
        state.SkipWithError(error.c_str());
        return false;
    }
    return true;
}

void CourseRenderTeeView(benchmark::State& state)
{
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    const bool turning = state.range(2) != 0;
    const int holeNumber = static_cast<int>(state.range(3));
    Gl::OffscreenContext context;
    std::unique_ptr<Gl::CourseRenderer> renderer;
    CourseData::CourseFile course;
    if (!OpenLakeside(state, context, renderer, course, width, height))
        return;
    auto terrain = std::make_shared<CourseData::HoleTerrain>(*course.Hole(holeNumber));
    BenchScene scene;
    scene.hole = MakeCourseHole(terrain);
    const float yard = 36.0f;
    // The first hole's back tee and pin, or the hole's own.
    const CourseData::HoleData& plan = *course.Hole(holeNumber);
    const bool first = holeNumber == 1;
    const float teeX = first ? 0.0f : plan.tees[1].at.x, teeZ = first ? 18.0f : plan.tees[1].at.z;
    const float pinX = first ? -52.7f : plan.pins[0].x, pinZ = first ? 393.2f : plan.pins[0].z;
    const Gl::Vec3f tee{teeX * yard, terrain->HeightAt(teeX, teeZ) * yard, teeZ * yard};
    const Gl::Vec3f pin{pinX * yard, terrain->HeightAt(pinX, pinZ) * yard, pinZ * yard};
    const DXVector3 ahead = first ? DXVector3{0.0f, -3.0f * yard, 150.0f * yard}
                                  : DXVector3{pin.x - tee.x, pin.y - tee.y - 3.0f * yard, pin.z - tee.z + 8.0f * yard};
    Render3D view;
    view.SetWidth(width);
    view.SetHeight(height);
    view.SetPlanes(6.0f, 60000.0f, 0.785398f);
    view.SetView(ahead, DXVector3{tee.x, tee.y + 3.0f * yard, tee.z - 8.0f * yard});
    std::copy(&view.GetViewMatrix().m[0][0], &view.GetViewMatrix().m[0][0] + 16, &scene.frame.view[0][0]);
    std::copy(&view.GetProjectionMatrix().m[0][0], &view.GetProjectionMatrix().m[0][0] + 16,
              &scene.frame.projection[0][0]);
    scene.frame.viewer = {tee.x, tee.y + 3.0f * yard, tee.z - 8.0f * yard};
    scene.frame.hasPin = true;
    scene.frame.pin = pin;
    scene.frame.balls = {tee};
    scene.frame.golfers = {{{tee.x - 30.0f, tee.y, tee.z}, 0.0f, true}};
    scene.frame.arrows = {{tee, -0.1f, 12.0f * yard}};
    scene.frame.grid = true;
    scene.frame.gridCentre = tee;
    const Gl::Api& gl = context.GetApi();
    renderer->Draw(scene, 0, 0, width, height);
    gl.Finish();
    int step = 0;
    for (auto _ : state)
    {
        ++step;
        if (turning)
        {
            // A fiftieth of a yard along, at the distance of the far green: a turn of the view too
            // small to see, which every frame draws whole.
            view.SetView(DXVector3{ahead.x + (step % 2) * 0.02f * yard, ahead.y, ahead.z},
                         DXVector3{tee.x, tee.y + 3.0f * yard, tee.z - 8.0f * yard});
            std::copy(&view.GetViewMatrix().m[0][0], &view.GetViewMatrix().m[0][0] + 16, &scene.frame.view[0][0]);
        }
        else
            scene.frame.golfers[0].heading = (step % 2) * 0.05f;
        renderer->Draw(scene, 0, 0, width, height);
        gl.Finish();
    }
    state.counters["whole_views"] = renderer->StillDraws();
    state.SetLabel(context.Description());
}
BENCHMARK(CourseRenderTeeView)
    ->ArgNames({"w", "h", "turning", "hole"})
    ->Args({800, 600, 0, 1})
    ->Args({1024, 768, 0, 1})
    ->Args({800, 600, 1, 1})
    ->Args({1024, 768, 1, 1})
    ->Args({800, 600, 1, 16})
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The tee view of the first hole as the player's options and the round's sky draw it, the view
// standing while the golfer moves (a turn at the tee): each row one choice at its most costly
// against the defaults (a fresh player's: a sunny day, the render settings' animated trees, no
// gallery outside a tournament, the medium ball, high golfer detail), and every choice at its
// highest at once. "swaying" and "moving_spectators" say how many moved in the last frame.
//   sky: 1 sunny .. 7 rainy; trees: swaying trees (-1 the defaults'); gallery: 0 none, 1 standing,
//   2 moving and cheering; ball: ball size 0 .. 4; detail: golfer detail 0 .. 2.
void CourseRenderOptions(benchmark::State& state)
{
    const int width = 800, height = 600;
    const int sky = static_cast<int>(state.range(0)), trees = static_cast<int>(state.range(1));
    const int gallery = static_cast<int>(state.range(2)), ball = static_cast<int>(state.range(3));
    const int detail = static_cast<int>(state.range(4));
    Gl::OffscreenContext context;
    std::unique_ptr<Gl::CourseRenderer> renderer;
    CourseData::CourseFile course;
    if (!OpenLakeside(state, context, renderer, course, width, height))
        return;
    auto terrain = std::make_shared<CourseData::HoleTerrain>(*course.Hole(1));
    BenchScene scene;
    scene.hole = MakeCourseHole(terrain);
    const float yard = 36.0f;
    const Gl::Vec3f tee{0.0f, terrain->HeightAt(0.0f, 18.0f) * yard, 18.0f * yard};
    const Gl::Vec3f pin{-52.7f * yard, terrain->HeightAt(-52.7f, 393.2f) * yard, 393.2f * yard};
    Render3D view;
    view.SetWidth(width);
    view.SetHeight(height);
    view.SetPlanes(6.0f, 60000.0f, 0.785398f);
    view.SetView(DXVector3{0.0f, -3.0f * yard, 150.0f * yard}, DXVector3{tee.x, tee.y + 3.0f * yard, tee.z - 8.0f * yard});
    std::copy(&view.GetViewMatrix().m[0][0], &view.GetViewMatrix().m[0][0] + 16, &scene.frame.view[0][0]);
    std::copy(&view.GetProjectionMatrix().m[0][0], &view.GetProjectionMatrix().m[0][0] + 16,
              &scene.frame.projection[0][0]);
    scene.frame.viewer = {tee.x, tee.y + 3.0f * yard, tee.z - 8.0f * yard};
    scene.frame.hasPin = true;
    scene.frame.pin = pin;
    scene.frame.balls = {tee};
    scene.frame.golfers = {{{tee.x - 30.0f, tee.y, tee.z}, 0.0f, true}};
    scene.frame.sky = static_cast<Gl::Sky>(sky);
    scene.frame.windX = 4.0f;
    CRenderSettings defaults;
    scene.frame.swayingTrees = trees >= 0 ? trees : static_cast<int>(defaults.NumberAnimatedTrees());
    scene.frame.gallery = gallery > 0;
    scene.frame.livelySpectators = gallery > 1 ? static_cast<int>(defaults.NumberAnimatedGallery()) : 0;
    scene.frame.cheer = gallery > 1 ? 1.0f : 0.0f;
    scene.frame.ballScale = BallScaleOf(ball);
    scene.frame.golferDetail = detail;
    const Gl::Api& gl = context.GetApi();
    renderer->Draw(scene, 0, 0, width, height);
    gl.Finish();
    int step = 0;
    for (auto _ : state)
    {
        ++step;
        scene.frame.golfers[0].heading = (step % 2) * 0.05f;
        scene.frame.seconds = static_cast<float>(step) / 30.0f;
        renderer->Draw(scene, 0, 0, width, height);
        gl.Finish();
    }
    state.counters["swaying"] = renderer->SwayingTrees();
    state.counters["moving_spectators"] = renderer->MovingSpectators();
}
BENCHMARK(CourseRenderOptions)
    ->ArgNames({"sky", "trees", "gallery", "ball", "detail"})
    ->Args({1, -1, 0, 2, 2}) // the defaults
    ->Args({7, -1, 0, 2, 2}) // rain
    ->Args({5, -1, 0, 2, 2}) // a storm: the heaviest rain
    ->Args({6, -1, 0, 2, 2}) // fog
    ->Args({1, 10, 0, 2, 2}) // the animated trees slider at its end
    ->Args({1, -1, 2, 2, 2}) // a tournament's gallery, moving and cheering
    ->Args({1, -1, 0, 4, 2}) // the largest ball
    ->Args({1, -1, 0, 2, 0}) // low golfer detail
    ->Args({5, 10, 2, 4, 2}) // everything at its most costly
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The processor time of the whole process (the driver's threads included), in milliseconds: a
// part's own cost, whatever else the machine runs meanwhile.
double ProcessCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Making a hole of Lakeside Links ready to draw, as a window does at a hole change: a part at a
// time (one part a call). The time is the whole hole's; "longest_part_ms" is the processor time of
// the longest single part, the least a frame that does any of the work adds to its own (a frame
// works on the hole for a budget of real time, past which it finishes the part in hand), and
// "parts" how many there are.
void CourseRenderHoleReady(benchmark::State& state)
{
    const int holeNumber = static_cast<int>(state.range(0));
    Gl::OffscreenContext context;
    std::unique_ptr<Gl::CourseRenderer> renderer;
    CourseData::CourseFile course;
    if (!OpenLakeside(state, context, renderer, course, 800, 600))
        return;
    const Gl::Api& gl = context.GetApi();
    double longest = 0.0;
    int parts = 0;
    for (auto _ : state)
    {
        // A hole of its own each time (the renderer keeps a hole it has).
        BenchScene scene;
        scene.hole = MakeCourseHole(std::make_shared<CourseData::HoleTerrain>(*course.Hole(holeNumber)));
        bool ready = false;
        parts = 0;
        while (!ready)
        {
            const double start = ProcessCpuMs();
            ready = renderer->PrepareHole(scene, [] { return false; });
            gl.Finish();
            longest = std::max(longest, ProcessCpuMs() - start);
            ++parts;
        }
    }
    state.counters["longest_part_ms"] = longest;
    state.counters["parts"] = parts;
}
BENCHMARK(CourseRenderHoleReady)
    ->ArgNames({"hole"})
    ->Arg(1)
    ->Arg(9)
    ->Arg(16)
    ->Arg(18)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
} // namespace
