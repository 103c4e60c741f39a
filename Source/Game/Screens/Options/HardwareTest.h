#pragma once
// The timed passes of the graphics hardware test: the test scene is drawn in passes of 15 frames;
// while a pass's mean frame time is over the render budget of 42 ms, one render setting is
// lowered (in a fixed order of 17 steps) and the scene is measured again. The test ends when a
// pass fits the budget, when a frame takes more than two seconds, or when nothing is left to
// lower. After every pass the working values are written into the render settings.
//
// Frames are timed with the monotonic high-resolution clock: the system tick moves in steps of
// 10 to 16 ms on some machines, too coarse to judge a 42 ms budget.

#include <cstdint>
#include <string>
#include <vector>

class CRenderSettings;
class LoadStatus;

// The clock the frames are timed with.
class IFrameClock
{
public:
    virtual ~IFrameClock() = default;
    virtual uint64_t NowMicroseconds() = 0;
};

// The program's monotonic high-resolution clock. While the process clock is the manual one of
// the tests, it follows that clock instead, so that no test depends on the speed of the machine.
IFrameClock* GetMonotonicFrameClock();

// The working values of the test.
struct HardwareTestState
{
    // Steps of the distances: each setting is a fixed function of its step.
    int treeLODStep = 5;
    int secondTreeLODStep = 5;
    int clipStep = 5;
    int holeLoadStep = 5;
    int visibleGolfers = 1;
    int golferDetail = 2;
    int movingGolfers = 1;
    int golferRenderMethod = 0;
    // Taken from the restored defaults at the start of the test.
    uint32_t animatedTreeCount = 8;
    bool animatedSky = true;
    bool animatedTrees = true;
    bool reflections = true;
    bool dynamicCameras = true;
    bool animatedGallery = true;
    // Marks of one pass.
    bool stop = false;
    bool reloadHole = false;
    bool detailChanged = false;
};

// What the passes draw and change: the shell's test scene in the program, a double in tests.
class ISpeedTestScene
{
public:
    virtual ~ISpeedTestScene() = default;
    // Draws frame 0 to 14 of a pass with the golfers the state lets be seen and move.
    virtual void DrawFrame(int frame, const HardwareTestState& state) = 0;
    // After a pass's write-back: golfers beyond the moving ones stop, the hole is loaded again
    // (reload mark), the golfers take their new detail (detail mark).
    virtual void AfterPass(const HardwareTestState& state) = 0;
};

class HardwareSpeedTest
{
public:
    static constexpr int kRenderBudgetMs = 42;
    static constexpr int kFramesPerPass = 15;
    static constexpr int kWarmUpFrames = 5;
    static constexpr uint64_t kSlowFrameMicroseconds = 2000000;
    static constexpr int kStepFloor = 3;
    static constexpr int kSecondTreeFloor = 1;
    static constexpr int kVisibleGolferFloor = 2;
    static constexpr uint32_t kMaxAnimatedTrees = 8;
    static constexpr int kGolferCap = 1;

    // hardwareTransform: the device transforms and lights vertices (the static mode of the
    // renderer is switched on only without it). The progress box may be null.
    HardwareSpeedTest(HardwareTestState& state, CRenderSettings& settings, IFrameClock& clock,
                      LoadStatus* progress, bool hardwareTransform);

    // Passes until one fits the budget or the stop mark is set; answers the number of passes.
    int Run(ISpeedTestScene& scene);
    // One pass: frames, mean, reductions, write-back. Answers the mean frame time in
    // microseconds (frames 5 to 14 over 10; after a stop, the stopping frame's time over 10).
    uint64_t RunPass(ISpeedTestScene& scene);

    // Applies the first step of the reduction order whose condition holds; answers its message.
    static std::string Reduce(HardwareTestState& state, CRenderSettings& settings, bool hardwareTransform);
    // The values a frame over two seconds leaves.
    static void ApplyStop(HardwareTestState& state, CRenderSettings& settings, bool hardwareTransform);
    // Writes the working values into the render settings.
    static void WriteBack(const HardwareTestState& state, CRenderSettings& settings);

    // The diagnostic lines written so far ("Elapsed Time: 40", "Reducing Tree LOD to: 4", ...).
    const std::vector<std::string>& GetLog() const { return m_log; }
    float GetBestProgress() const { return m_bestProgress; }

private:
    HardwareTestState& m_state;
    CRenderSettings& m_settings;
    IFrameClock& m_clock;
    LoadStatus* m_progress;
    bool m_hardwareTransform;
    int m_passes = 0;
    double m_firstExcess = 0.0;
    float m_bestProgress = 0.0f;
    std::vector<std::string> m_log;
};
