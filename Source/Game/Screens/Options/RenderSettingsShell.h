#pragma once
// The render settings shell: tunes the renderer's settings to the machine and governs them while
// the program runs. On the first start, and whenever the processor speed, the memory or the 3D
// device has changed since the last test, it loads a test scene and times it (HardwareTest.h);
// it then chooses the display mode and saves the render settings, and only then stores the
// "Hardware Info" record that says the test was done on this hardware: a test that never got
// that far runs again at the next start.
//
// It stays a child of the top shell for the whole program run, across sessions: it picks the
// display mode again when the video options ask for defaults (1089), remembers which golfer the
// player watches (1094), and on every step of a round governs which golfers of the watched game
// are drawn and animated and whether the pin flag waves.

#include "EngineTypes/Position.h"
#include "Game/Shells/GolfShell.h"
#include "Game/Screens/Options/HardwareTest.h"
#include "Platform/DXWrap/DXTypes.h"

#include <cstdint>
#include <string>
#include <vector>

class BodyC;
class CCourse;
class CHole;
class CMachineSettings;
class CRenderSettings;
class LoadStatusShell;

#pragma pack(push, 1)
// The "Hardware Info" record under the machine's product key: the hardware the last test ran on.
struct HardwareInfoRecord
{
    int32_t cpuSpeed;
    int32_t availableRAM;
    // Written empty and never compared.
    char cardName[64];
    DeviceCaps caps;
};
#pragma pack(pop)
static_assert(sizeof(HardwareInfoRecord) == 284, "the hardware record is 284 bytes");
static_assert(offsetof(HardwareInfoRecord, cardName) == 8, "layout");
static_assert(offsetof(HardwareInfoRecord, caps) == 72, "layout");

class RenderSettingsShell : public CGolfShell, private ISpeedTestScene
{
public:
    enum : int
    {
        CMD_RUN_HARDWARE_TEST = 101,
        CMD_CHOOSE_DISPLAY_MODE = 105,
        MSG_SETTINGS_APPLIED = 1089,
        MSG_WATCHED_PLAYER = 1094,
    };
    // Each test texture of the memory probe counts its pixels and its header.
    static constexpr uint32_t kProbeTextureBytes = 256 * 256 * 4 + 124;
    static constexpr int kProbeTextures = 512;
    static constexpr uint32_t kAssumedVideoMemory = 32u << 20;
    static constexpr const char* kTestGolferScript = "Golfer\\Tolvo";
    static constexpr const char* kTestCourseGuid = "{6B1F3A2C-94D0-4E57-A8C3-2F71D05E9B14}";
    static constexpr const char* kProgressText = "Performing Graphics Hardware Test";

    explicit RenderSettingsShell(bool forceTest);
    ~RenderSettingsShell() override;

    bool Tick() override;
    bool OnMessage(ShellEvent* event) override;

    // Whether the hardware changed since the last test (or none was done). A changed machine's
    // new record is kept to be stored once the test has saved its settings.
    bool NeedsHardwareTest();
    // The test with its progress box, then the display mode, the save and the hardware record.
    void RunHardwareTest();
    // VideoMode, BitDepth and SoftwareMode from the device's abilities.
    void ChooseDisplayMode();
    // Bytes of video memory that could be filled with test textures.
    uint32_t DetectVideoMemory();
    // The render defaults, adjusted to the video memory; the test's working copies taken from them.
    void SetDefaultsForMemory();
    // Animations flushed, box deleted, settings saved, engine session cleaned. Answers whether the
    // settings were saved.
    bool FinishHardwareTest();
    // The run-time governor, once per step.
    void UpdateGolferVisibility();

    // The timed test and its scene.
    void RunSpeedTest();
    // Answers whether every test golfer got a body.
    bool LoadTestGolfers();
    // The loaded test course, or null.
    CCourse* LoadTestCourse();
    void ReleaseTestGolfers();

    int GetWatchedGame() const { return m_watchedGame; }
    int GetWatchedPlayer() const { return m_watchedPlayer; }
    const HardwareTestState& GetTestState() const { return m_state; }
    LoadStatusShell* GetProgressBox() const { return m_progressBox; }
    // Every diagnostic line written so far, in order.
    const std::vector<std::string>& GetLog() const { return m_log; }
    bool HasLogLine(const std::string& line) const;

    // Test seams: the frame clock (the monotonic clock by default), and the names of the test
    // scene's golfer script and course.
    void SetFrameClock(IFrameClock* clock) { m_clock = clock ? clock : GetMonotonicFrameClock(); }
    void SetTestScene(const std::string& golferScript, const std::string& courseGuid);

private:
    // The timed passes' view of the scene.
    void DrawFrame(int frame, const HardwareTestState& state) override;
    void AfterPass(const HardwareTestState& state) override;

    void Log(int level, const std::string& line);
    bool WatchedIdsValid(int game, int player) const;
    bool DeviceHasHardwareTransform() const;

    struct TestGolfer
    {
        BodyC* body = nullptr;
        int firstMotion = -1;
    };

    bool m_forceTest;
    int m_watchedGame = -1;
    int m_watchedPlayer = -1;
    LoadStatusShell* m_progressBox = nullptr;
    CRenderSettings* m_render;
    CMachineSettings* m_machine;
    HardwareTestState m_state;
    IFrameClock* m_clock;
    std::string m_golferScript = kTestGolferScript;
    std::string m_courseGuid = kTestCourseGuid;

    // The record to store once the test has saved its settings.
    HardwareInfoRecord m_pendingRecord{};
    bool m_recordPending = false;

    // The test scene, alive only inside RunSpeedTest.
    std::vector<TestGolfer> m_testGolfers;
    CHole* m_testHole = nullptr;
    APosition m_camera;
    APosition m_direction;
    float m_animationClock = 0.0f;

    std::vector<std::string> m_log;
};
