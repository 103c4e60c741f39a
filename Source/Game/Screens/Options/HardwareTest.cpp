/*
 * Measures how long the test scene takes to draw and lowers render settings until it is fast
 * enough. Run repeats RunPass, which times the frames, changes the shared working state through
 * Reduce or ApplyStop, copies it into the settings with WriteBack and then tells the scene. The
 * next pass draws with those lowered values. State, settings and clock are held by reference, so
 * they must outlive the test object.
 */
#include "Game/Screens/Options/HardwareTest.h"

#include "EngineTypes/RenderSettings.h"
#include "Engine/Interfaces.h"
#include "Platform/Win/Clock.h"

#include <chrono>

namespace
{
class MonotonicFrameClock : public IFrameClock
{
public:
    uint64_t NowMicroseconds() override
    {
        // The 64-bit factor keeps the product from wrapping: 5,000,000 ms becomes 5,000,000,000
        // microseconds, too much for 32 bits.
        if (ProcessClock::IsManual())
            return 1000ull * timeGetTime();
        return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(
                                         std::chrono::steady_clock::now().time_since_epoch())
                                         .count());
    }
};

std::string Numbered(const char* label, long long value)
{
    return std::string(label) + std::to_string(value);
}
} // namespace

IFrameClock* GetMonotonicFrameClock()
{
    // One shared object, made at the first call; the caller must not delete it.
    static MonotonicFrameClock s_clock;
    return &s_clock;
}

HardwareSpeedTest::HardwareSpeedTest(HardwareTestState& state, CRenderSettings& settings, IFrameClock& clock,
                                     LoadStatus* progress, bool hardwareTransform)
    : m_state(state), m_settings(settings), m_clock(clock), m_progress(progress),
      m_hardwareTransform(hardwareTransform)
{
}

int HardwareSpeedTest::Run(ISpeedTestScene& scene)
{
    const uint64_t budget = 1000ull * kRenderBudgetMs;
    int passes = 0;
    for (;;)
    {
        const uint64_t mean = RunPass(scene);
        ++passes;
        // Every step lowers something that has a floor, and the last one sets the stop mark, so
        // the passes always come to an end.
        if (mean <= budget || m_state.stop)
            return passes;
    }
}

uint64_t HardwareSpeedTest::RunPass(ISpeedTestScene& scene)
{
    // The marks describe one pass only. Left set, they would end the test early or make the scene
    // repeat a reload or a detail change.
    m_state.stop = false;
    m_state.reloadHole = false;
    m_state.detailChanged = false;

    uint64_t sum = 0;
    // Each frame's end is the next one's start, so time spent between two draws is counted too.
    uint64_t t0 = m_clock.NowMicroseconds();
    for (int frame = 0; frame < kFramesPerPass; ++frame)
    {
        scene.DrawFrame(frame, m_state);
        const uint64_t t1 = m_clock.NowMicroseconds();
        const uint64_t elapsed = t1 - t0;
        t0 = t1;
        // The first frames warm the caches up and are not counted.
        if (frame < kWarmUpFrames)
            continue;
        // Judged from frame 5 on, so a slow warm-up frame does not stop the test. The slow frame's
        // time replaces the sum: 2,500,000 microseconds give a mean of 250,000, far over the
        // budget.
        if (elapsed > kSlowFrameMicroseconds)
        {
            m_state.stop = true;
            sum = elapsed;
            break;
        }
        sum += elapsed;
    }
    const uint64_t mean = sum / (kFramesPerPass - kWarmUpFrames);
    const double meanMs = static_cast<double>(mean) / 1000.0;

    // The first pass sets the scale for the progress. If it took 82 ms, the excess is 40; a later
    // pass of 52 ms gives 1 - 10/40 = 0.75. Only the best value is shown, so a slower pass does
    // not move the bar back. A first pass within the budget leaves no positive excess, and the
    // division is skipped.
    if (m_passes++ == 0)
        m_firstExcess = meanMs - kRenderBudgetMs;
    else if (m_firstExcess > 0.0)
    {
        const float part = static_cast<float>(1.0 - (meanMs - kRenderBudgetMs) / m_firstExcess);
        if (part > m_bestProgress)
            m_bestProgress = part;
        if (m_progress)
            m_progress->Update(m_bestProgress);
    }
    m_log.push_back(Numbered("Elapsed Time: ", static_cast<long long>(mean / 1000)));

    const bool slowFrame = m_state.stop;
    if (slowFrame)
        ApplyStop(m_state, m_settings, m_hardwareTransform);
    // Reduce may set the stop mark itself, so the check after this one covers both a slow frame
    // and a list of steps that has run out.
    if (mean > 1000ull * kRenderBudgetMs && !m_state.stop)
        m_log.push_back(Reduce(m_state, m_settings, m_hardwareTransform));
    // 1.2 times the budget: 50.4 ms.
    if (m_state.stop && mean * 10 > 12ull * 1000 * kRenderBudgetMs && m_settings.UseStaticMode())
    {
        // Reached only with static mode on and a mean above 50,400 microseconds. The distances go
        // back to step 3 and reflections return, undoing part of what ApplyStop or Reduce has just
        // lowered.
        m_state.dynamicCameras = false;
        m_state.treeLODStep = kStepFloor;
        m_state.secondTreeLODStep = kStepFloor;
        m_state.clipStep = kStepFloor;
        m_state.holeLoadStep = kStepFloor;
        m_state.reflections = true;
        m_settings.TreeGrassEffects(true);
        m_log.push_back("Turning on Permanent Static Mode.");
    }
    // Must follow all changes to the state, and come before AfterPass, which is called once the
    // settings hold the new values.
    WriteBack(m_state, m_settings);
    scene.AfterPass(m_state);
    return mean;
}

// Takes the distance steps straight to 0 instead of one per pass. The stop mark is left to the
// caller, which has already set it.
void HardwareSpeedTest::ApplyStop(HardwareTestState& s, CRenderSettings& settings, bool hardwareTransform)
{
    s.animatedSky = false;
    s.reflections = false;
    s.animatedTreeCount = 0;
    s.holeLoadStep = 0;
    s.treeLODStep = 0;
    s.secondTreeLODStep = 0;
    s.clipStep = 0;
    s.animatedTrees = false;
    s.movingGolfers = 1;
    s.visibleGolfers = 1;
    if (!hardwareTransform)
        settings.UseStaticMode(true);
}

// Makes one reduction per call and returns, so the order of the tests is the order of the steps. A
// setting comes up several times with a lower floor each time: tree detail goes from 5 to 3, later
// to 1 and at last to 0, with other savings tried in between.
std::string HardwareSpeedTest::Reduce(HardwareTestState& s, CRenderSettings& settings, bool hardwareTransform)
{
    auto lowerTrees = [&s]()
    {
        // Both tree steps fall together but only the first is tested against the floors, so they
        // must start equal; a smaller second step would go below 0.
        --s.treeLODStep;
        --s.secondTreeLODStep;
        return Numbered("Reducing Tree LOD to: ", s.treeLODStep);
    };
    auto trees = [&s](uint32_t count)
    {
        s.animatedTreeCount = count;
        return Numbered("Reducing animated trees to: ", count);
    };
    if (s.treeLODStep > kStepFloor)
        return lowerTrees();
    if (s.movingGolfers > 1)
        return Numbered("Reducing Moving Golfers to: ", --s.movingGolfers);
    if (s.reflections)
    {
        s.reflections = false;
        return "Turning off reflections.";
    }
    // From 8 the count goes to 4 here, to 2 and then 0 further down; a count already at or below a
    // target skips that step.
    if (s.animatedTreeCount > kMaxAnimatedTrees / 2)
        return trees(kMaxAnimatedTrees / 2);
    if (s.visibleGolfers > kVisibleGolferFloor)
        return Numbered("Reducing visible golfers to: ", --s.visibleGolfers);
    if (s.golferDetail > 1)
    {
        --s.golferDetail;
        s.detailChanged = true;
        return "Reducing golfers to Medium LOD.";
    }
    if (s.visibleGolfers > 1)
        return Numbered("Reducing visible golfers to: ", --s.visibleGolfers);
    if (s.treeLODStep > kSecondTreeFloor)
        return lowerTrees();
    if (s.animatedTreeCount > kMaxAnimatedTrees / 4)
        return trees(kMaxAnimatedTrees / 4);
    if (s.holeLoadStep == 5)
    {
        s.holeLoadStep = 4;
        // The size counts only when a hole is loaded, so the scene is asked to load it again.
        s.reloadHole = true;
        return Numbered("Reducing Hole Load Size to: ", 4);
    }
    if (s.animatedTreeCount > 0)
        return trees(0);
    if (s.treeLODStep > 0)
        return lowerTrees();
    if (s.clipStep > kStepFloor)
        return Numbered("Reducing Clipping Plane Distance to: ", --s.clipStep);
    if (s.holeLoadStep > kStepFloor)
    {
        s.reloadHole = true;
        return Numbered("Reducing Hole Load Size to: ", --s.holeLoadStep);
    }
    if (s.clipStep > 0)
        return Numbered("Reducing Clipping Plane Distance to: ", --s.clipStep);
    if (s.holeLoadStep > 0)
    {
        s.reloadHole = true;
        return Numbered("Reducing Hole Load Size to: ", --s.holeLoadStep);
    }
    // Nothing is left to lower: the scene is drawn still.
    s.animatedSky = false;
    s.animatedTrees = false;
    if (!hardwareTransform)
        settings.UseStaticMode(true);
    // Ends Run after this pass even if the mean is still over the budget.
    s.stop = true;
    s.animatedGallery = false;
    // The step is normally 0 by now and becomes 1, so WriteBack stores 3600 instead of 1800,
    // unless permanent static mode then raises it to 3.
    ++s.holeLoadStep;
    // Set directly because the working state has no field for the surf and WriteBack does not
    // touch it.
    settings.AnimatedSurf(false);
    return "Turning on Temporary Static Mode.";
}

void HardwareSpeedTest::WriteBack(const HardwareTestState& s, CRenderSettings& settings)
{
    settings.AnimatedSky(s.animatedSky);
    settings.AnimatedTrees(s.animatedTrees);
    settings.ShowReflections(s.reflections);
    settings.NumberAnimatedTrees(s.animatedTreeCount);
    settings.DynamicCameras(s.dynamicCameras);
    settings.WavingFlag(true);
    settings.AnimatedGallery(s.animatedGallery);
    // Step 5 gives a clip distance of 27000, tree transitions of 3600 and 7200 and a load size of
    // 10800; step 0 gives 14400, 0, 1080 and 1800. Steps must not be negative: the casts to
    // unsigned would turn a negative result into a huge distance.
    settings.PatchClipDistance(static_cast<uint32_t>(s.clipStep * 2520 + 14400));
    settings.TreeLODTransition1(static_cast<uint32_t>(s.treeLODStep * 720));
    settings.TreeLODTransition2(static_cast<uint32_t>(s.secondTreeLODStep * 1224 + 1080));
    settings.HoleLoadSize(static_cast<uint32_t>(s.holeLoadStep * 1800 + 1800));
    settings.NumberMovingGolfers(s.movingGolfers);
    settings.NumberVisibleGolfers(s.visibleGolfers);
    settings.GolferDetail(s.golferDetail);
    settings.GolferRenderMethod(s.golferRenderMethod);
}
