// The timed passes of the hardware test: the budget, the slow-frame stop, static modes, the
// reduction order and the values written back, driven by a scene whose frames take chosen times
// on a manual frame clock.

#include "Game/Hardware/HardwareFixture.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace
{
// A scene whose frames take the time a function gives for (pass, frame).
class TimedScene : public ISpeedTestScene
{
public:
    TimedScene(ManualFrameClock& clock, std::function<uint64_t(int pass, int frame)> frameTime)
        : m_clock(clock), m_frameTime(std::move(frameTime))
    {
    }
    void DrawFrame(int frame, const HardwareTestState&) override
    {
        const uint64_t micros = m_frameTime(m_pass, frame);
        m_clock.Advance(micros);
        // The process clock moves on too, in whole milliseconds as the system tick shows it.
        ProcessClock::Advance(static_cast<DWORD>(micros / 1000));
        ++m_frames;
    }
    void AfterPass(const HardwareTestState& state) override
    {
        ++m_pass;
        m_reloads += state.reloadHole ? 1 : 0;
        m_detailChanges += state.detailChanged ? 1 : 0;
    }

    ManualFrameClock& m_clock;
    std::function<uint64_t(int, int)> m_frameTime;
    int m_pass = 0;
    int m_frames = 0;
    int m_reloads = 0;
    int m_detailChanges = 0;
};

uint64_t Ms(double ms)
{
    return static_cast<uint64_t>(ms * 1000.0);
}

class TimedPassesTest : public ProgramTest
{
protected:
    TimedPassesTest()
    {
        m_settings.RestoreDefaults();
        m_state.animatedTreeCount = 8;
    }
    // Runs the passes with every frame taking the given time; answers the number of passes.
    int RunAll(std::function<uint64_t(int, int)> frameTime, bool hardwareTransform = true)
    {
        TimedScene scene(m_clock, std::move(frameTime));
        HardwareSpeedTest test(m_state, m_settings, m_clock, nullptr, hardwareTransform);
        const int passes = test.Run(scene);
        m_log = test.GetLog();
        m_reloads = scene.m_reloads;
        m_detailChanges = scene.m_detailChanges;
        return passes;
    }
    std::vector<std::string> Reductions() const
    {
        std::vector<std::string> lines;
        for (const std::string& line : m_log)
            if (line.rfind("Elapsed Time: ", 0) != 0)
                lines.push_back(line);
        return lines;
    }

    CRenderSettings m_settings;
    HardwareTestState m_state;
    ManualFrameClock m_clock;
    std::vector<std::string> m_log;
    int m_reloads = 0;
    int m_detailChanges = 0;
};
} // namespace

TEST_F(TimedPassesTest, AMachineWithinTheBudgetKeepsTheInitialSteps)
{
    EXPECT_EQ(RunAll([](int, int) { return Ms(30); }), 1);
    EXPECT_EQ(m_log, std::vector<std::string>{"Elapsed Time: 30"});
    EXPECT_EQ(m_settings.PatchClipDistance(), 27000u);
    EXPECT_EQ(m_settings.TreeLODTransition1(), 3600u);
    EXPECT_EQ(m_settings.TreeLODTransition2(), 7200u);
    EXPECT_EQ(m_settings.HoleLoadSize(), 10800u);
    EXPECT_EQ(m_settings.NumberMovingGolfers(), 1);
    EXPECT_EQ(m_settings.NumberVisibleGolfers(), 1);
    EXPECT_EQ(m_settings.GolferDetail(), 2);
    EXPECT_EQ(m_settings.GolferRenderMethod(), 0);
    EXPECT_TRUE(m_settings.WavingFlag());
    EXPECT_TRUE(m_settings.ShowReflections());
    EXPECT_EQ(m_settings.NumberAnimatedTrees(), 8u);
}

TEST_F(TimedPassesTest, AMeanOfExactlyTheBudgetEndsTheTestAndOneMoreLowersAStep)
{
    EXPECT_EQ(RunAll([](int, int) { return Ms(42); }), 1);
    EXPECT_TRUE(Reductions().empty());

    m_state = HardwareTestState();
    EXPECT_EQ(RunAll([](int pass, int) { return pass == 0 ? Ms(43) : Ms(40); }), 2);
    EXPECT_EQ(Reductions(), std::vector<std::string>{"Reducing Tree LOD to: 4"});
    EXPECT_EQ(m_settings.TreeLODTransition1(), 2880u);
    EXPECT_EQ(m_settings.TreeLODTransition2(), 5976u);
}

// The system tick of some machines moves in 10 to 16 ms steps, and whole milliseconds cut off
// what a frame takes beyond them: frames of 42.4 ms are over the budget all the same.
TEST_F(TimedPassesTest, FramesJustOverTheBudgetAreMeasuredWithTheFineClock)
{
    EXPECT_EQ(RunAll([](int pass, int) { return pass == 0 ? Ms(42.4) : Ms(41.9); }), 2);
    EXPECT_EQ(Reductions(), std::vector<std::string>{"Reducing Tree LOD to: 4"});
    EXPECT_EQ(m_log.front(), "Elapsed Time: 42");
}

TEST_F(TimedPassesTest, OnlyASlowFrameFromTheSixthOnStopsTheTest)
{
    // A frame over two seconds among the first five is a warm-up frame: not counted.
    EXPECT_EQ(RunAll([](int, int frame) { return frame == 4 ? Ms(2001) : Ms(30); }), 1);
    EXPECT_EQ(m_settings.PatchClipDistance(), 27000u);

    // The same frame at the sixth place stops the test with the stop values.
    m_state = HardwareTestState();
    m_state.animatedTreeCount = 8;
    EXPECT_EQ(RunAll([](int, int frame) { return frame == 5 ? Ms(2001) : Ms(30); }), 1);
    EXPECT_EQ(m_log.front(), "Elapsed Time: 200");
    EXPECT_TRUE(m_state.stop);
    EXPECT_EQ(m_settings.PatchClipDistance(), 14400u);
    EXPECT_EQ(m_settings.TreeLODTransition1(), 0u);
    EXPECT_EQ(m_settings.TreeLODTransition2(), 1080u);
    EXPECT_EQ(m_settings.HoleLoadSize(), 1800u);
    EXPECT_EQ(m_settings.NumberAnimatedTrees(), 0u);
    EXPECT_FALSE(m_settings.AnimatedSky());
    EXPECT_FALSE(m_settings.AnimatedTrees());
    EXPECT_FALSE(m_settings.ShowReflections());
    // A device with hardware transform and lighting keeps the renderer out of static mode.
    EXPECT_FALSE(m_settings.UseStaticMode());
}

TEST_F(TimedPassesTest, PermanentStaticModeNeedsAStopAMeanOverOnePointTwoBudgetsAndStaticMode)
{
    struct Case
    {
        uint64_t slowFrame; // the sixth frame; the others take nothing
        bool hardwareTransform;
        bool permanent;
    };
    const Case cases[] = {
        {Ms(2001), false, true}, // mean 200
        {Ms(2001), true, false}, // the engine reports no static mode
    };
    for (const Case& c : cases)
    {
        m_settings.RestoreDefaults();
        m_state = HardwareTestState();
        RunAll([&c](int, int frame) { return frame == 5 ? c.slowFrame : 0; }, c.hardwareTransform);
        const bool permanent =
            std::find(m_log.begin(), m_log.end(), "Turning on Permanent Static Mode.") != m_log.end();
        EXPECT_EQ(permanent, c.permanent);
        if (permanent)
        {
            EXPECT_FALSE(m_settings.DynamicCameras());
            EXPECT_EQ(m_settings.PatchClipDistance(), 21960u);
            EXPECT_EQ(m_settings.TreeLODTransition1(), 2160u);
            EXPECT_EQ(m_settings.TreeLODTransition2(), 4752u);
            EXPECT_EQ(m_settings.HoleLoadSize(), 7200u);
            EXPECT_TRUE(m_settings.ShowReflections());
            EXPECT_TRUE(m_settings.TreeGrassEffects());
        }
    }

    // After a stop, a mean of 50 ms is not enough; 51 ms is. Static mode is in force from the
    // stop without hardware transform and lighting. Step 17 sets the stop with a mean over the
    // budget, so a machine that never fits shows the mark.
    for (double mean : {50.0, 51.0})
    {
        m_settings.RestoreDefaults();
        m_state = HardwareTestState();
        m_state.treeLODStep = 0;
        m_state.secondTreeLODStep = 0;
        m_state.clipStep = 0;
        m_state.holeLoadStep = 0;
        m_state.reflections = false;
        m_state.animatedTreeCount = 0;
        m_state.golferDetail = 1;
        RunAll([mean](int, int) { return Ms(mean); }, false);
        const bool permanent =
            std::find(m_log.begin(), m_log.end(), "Turning on Permanent Static Mode.") != m_log.end();
        EXPECT_EQ(permanent, mean > 50.4) << mean;
        EXPECT_TRUE(m_settings.UseStaticMode());
    }
}

TEST_F(TimedPassesTest, TheReductionOrderOfAMachineThatNeverFits)
{
    const int passes = RunAll([](int, int) { return Ms(45); });
    const std::vector<std::string> expected = {
        "Reducing Tree LOD to: 4",
        "Reducing Tree LOD to: 3",
        "Turning off reflections.",
        "Reducing animated trees to: 4",
        "Reducing golfers to Medium LOD.",
        "Reducing Tree LOD to: 2",
        "Reducing Tree LOD to: 1",
        "Reducing animated trees to: 2",
        "Reducing Hole Load Size to: 4",
        "Reducing animated trees to: 0",
        "Reducing Tree LOD to: 0",
        "Reducing Clipping Plane Distance to: 4",
        "Reducing Clipping Plane Distance to: 3",
        "Reducing Hole Load Size to: 3",
        "Reducing Clipping Plane Distance to: 2",
        "Reducing Clipping Plane Distance to: 1",
        "Reducing Clipping Plane Distance to: 0",
        "Reducing Hole Load Size to: 2",
        "Reducing Hole Load Size to: 1",
        "Reducing Hole Load Size to: 0",
        "Turning on Temporary Static Mode.",
    };
    EXPECT_EQ(Reductions(), expected);
    EXPECT_EQ(passes, static_cast<int>(expected.size()));
    EXPECT_EQ(m_settings.HoleLoadSize(), 3600u);
    EXPECT_EQ(m_settings.PatchClipDistance(), 14400u);
    EXPECT_EQ(m_settings.TreeLODTransition1(), 0u);
    EXPECT_EQ(m_settings.TreeLODTransition2(), 1080u);
    EXPECT_EQ(m_settings.NumberAnimatedTrees(), 0u);
    EXPECT_EQ(m_settings.GolferDetail(), 1);
    EXPECT_FALSE(m_settings.AnimatedSky());
    EXPECT_FALSE(m_settings.AnimatedTrees());
    EXPECT_FALSE(m_settings.AnimatedGallery());
    EXPECT_FALSE(m_settings.AnimatedSurf());
    EXPECT_FALSE(m_settings.UseStaticMode());
    EXPECT_EQ(m_reloads, 5);
    EXPECT_EQ(m_detailChanges, 1);
}

TEST_F(TimedPassesTest, GolferStepsApplyOnlyAboveTheirFloors)
{
    // More golfers than the initial values: moving and visible golfers are lowered in their turn.
    m_state.treeLODStep = 3;
    m_state.secondTreeLODStep = 3;
    m_state.movingGolfers = 2;
    m_state.visibleGolfers = 3;
    RunAll([](int pass, int) { return pass < 6 ? Ms(60) : Ms(10); });
    const std::vector<std::string> expected = {
        "Reducing Moving Golfers to: 1",  "Turning off reflections.",        "Reducing animated trees to: 4",
        "Reducing visible golfers to: 2", "Reducing golfers to Medium LOD.", "Reducing visible golfers to: 1",
    };
    EXPECT_EQ(Reductions(), expected);
    EXPECT_EQ(m_settings.NumberMovingGolfers(), 1);
    EXPECT_EQ(m_settings.NumberVisibleGolfers(), 1);
}
