/*
 * Measures the computer to choose the render settings, and adjusts a few of them during a round. A
 * test command compares the stored hardware record with the present machine, sets options from the
 * texture memory found, and loads golfers and a course that HardwareSpeedTest draws through
 * DrawFrame and AfterPass. The video mode is then chosen, the settings are saved, and just after a
 * successful save is the new hardware record stored. On other ticks the watched game's golfers are
 * ranked to decide who is visible and who moves. All results go into the shared render settings
 * record.
 */
#include "Game/Screens/Options/RenderSettingsShell.h"

#include "EngineTypes/Course.h"
#include "EngineTypes/GameSettings.h"
#include "EngineTypes/MachineSettings.h"
#include "EngineTypes/Player.h"
#include "EngineTypes/RenderSettings.h"
#include "Game/Shells/ShellMessages.h"
#include "Game/Shells/TopShell.h"
#include "Game/Framework/LoadStatusShell.h"
#include "Platform/CourseData/CourseFile.h"
#include "Platform/DXWrap/Display.h"
#include "Platform/DXWrap/Render3D.h"
#include "Engine/Commands.h"
#include "Engine/CourseManager.h"
#include "Engine/EngineCalls.h"
#include "Engine/GolfKernel.h"
#include "Engine/SituationCommand.h"
#include "Engine/SystemCommand.h"
#include "Platform/Utils/Debug.h"
#include "Platform/Utils/RegEntry.h"
#include "Platform/Win/Clock.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace
{
const char kHardwareInfoValue[] = "Hardware Info";
// The closing wait of the timed test, so the full bar is seen.
const DWORD kClosingWaitMs = 300;
// Golfers stand this high above the ground for the camera (inches).
const float kCameraHeight = 72.0f;
// A golfer is in view when the camera's direction and the direction to it are this close.
const float kInViewDot = 0.8f;
// The waving flag follows the frame rate between these marks.
const float kFlagOnFrameRate = 16.0f;
// The gap between the two marks stops the flag from flickering on and off: at 14 frames a second
// it stays as it was.
const float kFlagOffFrameRate = 11.0f;

std::string InterfaceKey()
{
    return RegEntry::ProductPath("Interface");
}

// Gives a vector of length 1, so (3, 0, 4) becomes (0.6, 0, 0.8). A zero vector returns a default
// position instead of dividing by zero.
APosition Normalised(float x, float y, float z)
{
    const float length = std::sqrt(x * x + y * y + z * z);
    if (length <= 0.0f)
        return APosition();
    return APosition(x / length, y / length, z / length);
}

// The game settings the test course is loaded with: the course keeps them for as long as it is
// loaded, so they live until the course is cleaned up.
std::unique_ptr<CGameSettings> s_testCourseSettings;
} // namespace

// Both records are fetched once and used later without a null check, so they must exist before
// this shell is made.
RenderSettingsShell::RenderSettingsShell(bool forceTest)
    : m_forceTest(forceTest), m_render(CSystemCommand().GetRenderSettings()),
      m_machine(CSystemCommand().GetMachineSettings()), m_clock(GetMonotonicFrameClock())
{
}

RenderSettingsShell::~RenderSettingsShell()
{
    delete m_progressBox;
}

// Has to be called before the test command, since the loaders read these two strings when the test
// runs.
void RenderSettingsShell::SetTestScene(const std::string& golferScript, const std::string& courseGuid)
{
    m_golferScript = golferScript;
    m_courseGuid = courseGuid;
}

void RenderSettingsShell::Log(int level, const std::string& line)
{
    // Stored without the prefix added to the debug output, so HasLogLine needs the exact bare
    // line.
    m_log.push_back(line);
    DbgDebugMsg(level, "RenderSettings: %s\n", line.c_str());
}

bool RenderSettingsShell::HasLogLine(const std::string& line) const
{
    return std::find(m_log.begin(), m_log.end(), line) != m_log.end();
}

// The whole hardware test runs inside a single tick, and that tick leaves out the golfer update.
bool RenderSettingsShell::Tick()
{
    switch (GetCommand())
    {
    case CMD_RUN_HARDWARE_TEST:
        RunHardwareTest();
        break;
    case CMD_CHOOSE_DISPLAY_MODE:
        ChooseDisplayMode();
        UpdateGolferVisibility();
        break;
    default:
        UpdateGolferVisibility();
        break;
    }
    return CGolfShell::Tick();
}

// Negative ids are refused before a game command is made from them. The player is an index, so
// with four players 3 passes and 4 does not.
bool RenderSettingsShell::WatchedIdsValid(int game, int player) const
{
    if (game < 0 || player < 0)
        return false;
    CGameCommand command(game);
    return command.Game() != nullptr && player < command.GetNumPlayers();
}

bool RenderSettingsShell::OnMessage(ShellEvent* event)
{
    if (event && event->message == 0)
    {
        // Settings applied elsewhere may have changed the mode, so it is worked out again from the
        // device.
        if (event->param == MSG_SETTINGS_APPLIED)
            ChooseDisplayMode();
        else if (event->param == MSG_WATCHED_PLAYER)
        {
            // The level sends {game id, player index}; a message without data, or with ids of no
            // game in play, leaves nobody watched rather than governing the wrong golfer.
            const int32_t* ids = event->GetData<const int32_t>();
            int32_t game = -1, player = -1;
            if (ids)
            {
                std::memcpy(&game, &ids[0], sizeof(game));
                std::memcpy(&player, &ids[1], sizeof(player));
            }
            if (ids && WatchedIdsValid(game, player))
            {
                m_watchedGame = game;
                m_watchedPlayer = player;
            }
            else
            {
                m_watchedGame = -1;
                m_watchedPlayer = -1;
            }
        }
    }
    return CGolfShell::OnMessage(event);
}

// Answers whether the machine differs from the one last tested, and as a side effect prepares the
// record to store. Software mode or a display without hardware never needs the test. Every
// comparison is made even after one fails, so the log names each difference.
bool RenderSettingsShell::NeedsHardwareTest()
{
    CDisplay* display = GetDisplay();
    if (m_render->SoftwareMode() || !display || !display->IsHardware())
    {
        Log(1, "Software Mode - Skipping Hardware Test.");
        return false;
    }

    HardwareInfoRecord stored{};
    RegEntry entry(HKEY_LOCAL_MACHINE, InterfaceKey().c_str());
    const int read = entry.IsOpen() ? entry.GetValue(kHardwareInfoValue, &stored, sizeof(stored)) : 0;
    // A missing value or one of another size counts as no record, so a change to the structure's
    // size leads to a new test.
    const bool valid = read == static_cast<int>(sizeof(stored));
    if (!valid)
        Log(2, "Hardware Info registry section does not exist, or is the wrong size.");

    // Widened to 64 bits so that the subtractions below cannot overflow, whatever the stored value
    // is.
    const long long ram = m_machine->AvailableRAM();
    const long long speed = m_machine->CPUSpeed();
    Log(2, "Detected RAM: " + std::to_string(ram));
    const bool ramMatches = std::llabs(static_cast<long long>(stored.availableRAM) - ram) < 2;
    if (!ramMatches)
        Log(2, "RAM has changed since last test.");
    Log(2, "CPU Speed: " + std::to_string(speed));
    // Measured speed varies a little between runs, so a difference of up to 10 is accepted: a
    // stored 800 matches 810 but not 811. For memory the tolerance is 1.
    const bool speedMatches = std::llabs(static_cast<long long>(stored.cpuSpeed) - speed) < 11;
    if (!speedMatches)
        Log(2, "CPU speed has changed since last test.");
    const DeviceCaps& caps = display->GetCaps();
    // The whole structure is compared byte by byte, so one changed capability is enough to count
    // as a different card.
    const bool deviceMatches = std::memcmp(&stored.caps, &caps, sizeof(caps)) == 0;
    if (!deviceMatches)
        Log(2, "3D Card has changed since last test.");

    if (valid && ramMatches && speedMatches && deviceMatches)
    {
        Log(1, "SKIPPING TEST");
        return false;
    }
    Log(1, "STARTING TEST");
    // Stored only once the test has saved its settings: a test cut short runs again next time.
    std::memset(&m_pendingRecord, 0, sizeof(m_pendingRecord));
    m_pendingRecord.cpuSpeed = static_cast<int32_t>(speed);
    m_pendingRecord.availableRAM = static_cast<int32_t>(ram);
    std::memcpy(&m_pendingRecord.caps, &caps, sizeof(caps));
    // Tells RunHardwareTest that a record waits to be written; it is cleared once that has
    // happened.
    m_recordPending = true;
    return true;
}

void RenderSettingsShell::RunHardwareTest()
{
    // The check comes first even for a forced test, because it also prepares the record. A forced
    // run on an unchanged machine has nothing pending and leaves the stored record alone.
    if (!NeedsHardwareTest() && !m_forceTest)
        return;
    delete m_progressBox;
    m_progressBox = new LoadStatusShell(kProgressText, 0);
    m_progressBox->Begin();
    m_progressBox->SetText(kProgressText);
    RunSpeedTest();
    // Has to come before FinishHardwareTest, which saves the settings, so that the chosen mode is
    // saved with them.
    ChooseDisplayMode();
    const bool saved = FinishHardwareTest();
    if (saved && m_recordPending)
    {
        CreateRegEntry entry(HKEY_LOCAL_MACHINE, InterfaceKey().c_str());
        entry.SetValue(kHardwareInfoValue, &m_pendingRecord, sizeof(m_pendingRecord), REG_BINARY);
        m_recordPending = false;
    }
}

// Picks the highest mode the device's capabilities allow, then steps down until the display offers
// it. A pure device starts at 5; if 5 and 4 are refused and 3 is available, it gets 3. Mode 1 is
// the floor and is taken without asking. Software rendering is chosen just when the device has
// none of the three capabilities, which includes having no display at all.
void RenderSettingsShell::ChooseDisplayMode()
{
    CDisplay* display = GetDisplay();
    const uint32_t devCaps = display ? display->GetCaps().DevCaps : 0;
    int mode = 1;
    bool software = false;
    if (devCaps & DEVCAPS_PUREDEVICE)
        mode = 5;
    else if (devCaps & DEVCAPS_HWTRANSFORMANDLIGHT)
        mode = 3;
    else
        software = (devCaps & DEVCAPS_HWRASTERIZATION) == 0;
    while (mode > 1 && !(display && display->IsModeAvailable(mode, 0, false)))
        --mode;
    m_render->SetSoftware(software);
    m_render->SetVideoMode(static_cast<uint32_t>(mode));
    m_render->SetBitDepth(BITDEPTH_16);
}

// Measures texture memory by creating 256 x 256 textures until one is refused or the limit is
// reached. They are all held until the end, since releasing one early would let the same memory be
// counted twice.
uint32_t RenderSettingsShell::DetectVideoMemory()
{
    CDisplay* display = GetDisplay();
    std::vector<intptr_t> textures;
    uint32_t total = 0;
    int attempts = 0;
    HRESULT last = S_OK;
    while (attempts < kProbeTextures)
    {
        ++attempts;
        intptr_t texture = 0;
        // With no display the first attempt fails, so the list stays empty and the release loop
        // never touches the null pointer.
        last = display ? display->CreateVideoTexture(256, 256, DXFMT_A8R8G8B8, DXPOOL_DEFAULT, &texture)
                       : DXERR_NOTAVAILABLE;
        if (FAILED(last))
            break;
        textures.push_back(texture);
        total += kProbeTextureBytes;
    }
    for (intptr_t texture : textures)
        display->ReleaseVideoTexture(texture);
    // A device that refuses textures for another reason than full memory cannot be measured.
    if (attempts < kProbeTextures && FAILED(last) && last != DXERR_OUTOFVIDEOMEMORY)
        total = kAssumedVideoMemory;
    Log(2, "VRAM + AGP Detected: " + std::to_string(total));
    return total;
}

// Sets the starting options for the speed test. The test state is read straight after the defaults
// are restored and before the memory bands change the record, so it holds the default values and
// not the reduced ones.
void RenderSettingsShell::SetDefaultsForMemory()
{
    CDisplay* display = GetDisplay();
    m_render->RestoreDefaults();
    m_state.animatedSky = m_render->AnimatedSky();
    m_state.reflections = true;
    m_state.animatedTrees = m_render->AnimatedTrees();
    m_state.animatedTreeCount = m_render->NumberAnimatedTrees();
    m_state.dynamicCameras =
        m_render->Flags().GetFlag(RENDER_DYNAMICCAMERAS) && display && display->IsHardware();
    m_state.animatedGallery = m_render->AnimatedGallery();

    const uint32_t memory = DetectVideoMemory();
    m_render->CompressGallery(false);
    m_render->AnimatedGallery(true);
    m_render->CompressTerrain(false);
    // These values stand for the largest bands; the empty branch for 96 MiB relies on them.
    m_render->NumberAnimatedGallery(10);
    const uint32_t MiB = 1u << 20;
    // Shared by the three small bands, which differ just in the gallery count.
    auto compressed = [this](uint32_t gallery)
    {
        m_render->CompressTerrain(true);
        m_render->CompressGallery(true);
        m_render->AnimatedGallery(false);
        m_render->NumberAnimatedGallery(gallery);
    };
    // The bands are tried from the top, so the first that fits wins: 100 MiB keeps 10 gallery
    // figures, 60 MiB compresses the terrain and keeps 6 animated ones, and 40 MiB compresses
    // terrain and gallery and sets 4 without animation. Below 8 MiB software mode is set, and
    // RunSpeedTest then stops before loading anything.
    if (memory >= 128 * MiB)
        m_render->NumberAnimatedGallery(10);
    else if (memory >= 96 * MiB)
    {
    }
    else if (memory >= 80 * MiB)
        m_render->NumberAnimatedGallery(8);
    else if (memory >= 56 * MiB)
    {
        m_render->CompressTerrain(true);
        m_render->AnimatedGallery(true);
        m_render->NumberAnimatedGallery(6);
    }
    else if (memory >= 32 * MiB)
        compressed(4);
    else if (memory >= 16 * MiB)
        compressed(2);
    else if (memory >= 8 * MiB)
        compressed(0);
    else
        m_render->SetSoftware(true);

    const bool hardwareTransform = DeviceHasHardwareTransform();
    // The skirt reaches three times as far when the device transforms vertices itself.
    m_render->SkirtDistance(hardwareTransform ? 10800 : 3600);
    m_render->GrassEffects(hardwareTransform);
    m_render->TreeGrassEffects(hardwareTransform);
}

bool RenderSettingsShell::DeviceHasHardwareTransform() const
{
    // Asks the renderer, not the display as ChooseDisplayMode does, so the global renderer must
    // exist by now.
    return (GetGlobalRenderer()->GetCaps().DevCaps & DEVCAPS_HWTRANSFORMANDLIGHT) != 0;
}

bool RenderSettingsShell::FinishHardwareTest()
{
    CAnimationCommand().FlushAll();
    delete m_progressBox;
    m_progressBox = nullptr;
    // The result is kept and returned because RunHardwareTest stores the hardware record just when
    // this save worked.
    const bool saved = m_render->SaveToRegistry();
    if (CGolfKernel* kernel = CGolfKernel::GetKernel())
        kernel->CleanUpSession();
    return saved;
}

// Loads the scene, times it and takes it down again. The progress bar is shared out in parts:
// golfers 0 to 0.1, course 0.1 to 0.2 and the timed passes 0.2 to 1. A scene that cannot be timed
// still goes through the release steps at the end.
void RenderSettingsShell::RunSpeedTest()
{
    SetDefaultsForMemory();
    if (m_render->SoftwareMode())
    {
        Log(1, "Not enough VRAM to run.  Switching to Software Mode.");
        // Nothing has been loaded at this point, so there is nothing to release.
        return;
    }
    LoadStatus* progress = m_progressBox;
    const bool golfersLoaded = LoadTestGolfers();
    Render3D* renderer = GetGlobalRenderer();
    renderer->SetView(DXVector3{0.0f, 0.0f, 1.0f}, DXVector3{0.0f, 0.0f, 0.0f});
    CCourse* course = LoadTestCourse();
    m_testHole = course ? course->GetHole(1) : nullptr;
    CourseRender* courseRender = GetCourseRender();
    // Starts the motion from the beginning for each test; DrawFrame advances it.
    m_animationClock = 0.0f;
    Log(1, "\n\nRender Budget: " + std::to_string(HardwareSpeedTest::kRenderBudgetMs));
    Log(1, "");
    DbgDebugMsg(1, "Ready to begin speed test\n");

    // The passes need the hole and a body for every golfer they draw; without either the scene
    // cannot be timed and the settings keep the defaults adjusted to the memory.
    if (m_testHole && golfersLoaded && courseRender)
    {
        DbgDebugMsg(1, "Have a hole\n");
        EngineCalls::Record("CHole::LoadCourseHoleData");
        if (progress)
            progress->Update(0.5f);
        const APosition tee = m_testHole->GetTeePosition(TEE_BACK);
        const APosition pin = m_testHole->GetPinPosition();
        m_camera = APosition(tee.x, tee.y + kCameraHeight, tee.z);
        // The height is left out, so the camera looks level from the tee towards the pin.
        m_direction = Normalised(pin.x - m_camera.x, 0.0f, pin.z - m_camera.z);
        for (TestGolfer& golfer : m_testGolfers)
        {
            const APosition p = golfer.body->GetGlobalPosition();
            const APosition& d = m_direction;
            // Turns the golfer's place from the plain axes into those of the camera, with d as
            // forward. For d = (1, 0, 0) and p = (20, 0, 480) the values come to camera x + 480
            // and camera z - 20: 480 ahead and 20 to the side.
            golfer.body->OffsetGlobal(m_camera.x + p.z * d.x + p.x * d.z, m_camera.y + p.y,
                                      m_camera.z + p.z * d.z - p.x * d.x);
            golfer.body->SetUpdatable(golfer.firstMotion, false);
        }
        if (progress)
        {
            progress->Update(1.0f);
            progress->SetRange(0.2f, 1.0f);
        }
        // The test works on the shared state and settings, so what it decides is already in the
        // record when Run returns.
        HardwareSpeedTest test(m_state, *m_render, *m_clock, progress, DeviceHasHardwareTransform());
        test.Run(*this);
        // The test's lines are copied to the log after the run, outside the timed passes.
        for (const std::string& line : test.GetLog())
            Log(2, line);
        if (progress)
            progress->Update(1.0f);
        // Sleep, not a spin: the wait gives the processor up (and moves the tests' manual clock).
        const DWORD start = timeGetTime();
        // The unsigned difference stays right when the millisecond counter wraps: from 0xFFFFFFF0
        // to 0x10 is 32.
        while (timeGetTime() - start < kClosingWaitMs)
            Sleep(10);
    }
    else
        Log(1, m_testHole ? "A test golfer has no body: the scene cannot be timed."
                          : "The test course has no hole: the scene cannot be timed.");

    // The order matters: the bodies and the course renderer go first, then the course, and last
    // the settings the course was loaded with, which it uses for as long as it is loaded.
    ReleaseTestGolfers();
    DeleteCourseRender();
    m_testHole = nullptr;
    if (course)
        CCourseManager::Instance().CleanUp();
    s_testCourseSettings.reset();
    Log(1, "\n\nHARDWARE TEST COMPLETE.\n\n");
}

// Creates the bodies for the timed scene. If one fails it stops and returns false; those already
// made stay in the list for ReleaseTestGolfers to free.
bool RenderSettingsShell::LoadTestGolfers()
{
    LoadStatus* progress = m_progressBox;
    if (progress)
        progress->SetRange(0.0f, 0.1f);
    ScriptCommand script;
    bool complete = true;
    for (int i = 0; i < HardwareSpeedTest::kGolferCap; ++i)
    {
        script.LoadFromFile(m_golferScript.c_str(), nullptr);
        const int id = CGolferData::Get()->GetGolferId(m_golferScript.c_str());
        BodyC* body = id >= 0 ? CModelManager::Get()->CreateGolfer() : nullptr;
        if (!body)
        {
            complete = false;
            break;
        }
        body->SetDetailLevel(2, true);
        TestGolfer golfer;
        golfer.body = body;
        golfer.firstMotion = CGolferData::Get()->FindFirstMotion(id);
        m_testGolfers.push_back(golfer);
        if (progress)
            progress->Update(static_cast<float>(i + 1));
        // Golfers alternate sides and spread outwards, all 480 ahead: the sideways places run 0,
        // 20, -40, 60 and so on.
        const float side = (i % 2) ? 1.0f : -1.0f;
        body->OffsetGlobal(20.0f * static_cast<float>(i) * side, 0.0f, 480.0f);
    }
    if (complete && progress)
        progress->Update(1.0f);
    // The script is let go on every path, a golfer that could not be loaded included.
    script.Unload(m_golferScript.c_str());
    return complete;
}

CCourse* RenderSettingsShell::LoadTestCourse()
{
    // Held outside the function because the course goes on using the settings after it returns.
    // RunSpeedTest drops them after the course is cleaned up.
    s_testCourseSettings = std::make_unique<CGameSettings>();
    CGameSettings& settings = *s_testCourseSettings;
    settings.LoadDefaultSettings();
    settings.FlushAvailablePlayers();
    settings.FlushTourChallengePlayers();
    LoadStatus* progress = m_progressBox;
    if (progress)
        progress->SetRange(0.1f, 0.2f);

    std::string text = m_courseGuid;
    // Accepts the id with or without surrounding braces; the length check keeps a lone brace from
    // being cut.
    if (text.size() >= 2 && text.front() == '{' && text.back() == '}')
        text = text.substr(1, text.size() - 2);
    GUID guid{};
    CCourseManager& courses = CCourseManager::Instance();
    // Text that is not a valid id gives null here, just like a course that cannot be created, and
    // both lead to the default course.
    CCourse* course = CourseData::ParseGuid(text, guid) ? courses.CreateCourse(guid, settings) : nullptr;
    // The engine's own course stands in when the test course is not installed.
    if (!course)
        course = courses.CreateCourse(CCourseManager::DefaultCourseGuid(), settings);
    if (progress)
        progress->Update(0.3f);
    // No course holds the settings, so they can go at once.
    if (!course)
        s_testCourseSettings.reset();
    return course;
}

// Also serves a partly filled or empty list. The bodies are deleted before the golfer data is
// released, and the data is released just if it is held.
void RenderSettingsShell::ReleaseTestGolfers()
{
    for (TestGolfer& golfer : m_testGolfers)
        if (golfer.body)
            CModelManager::Get()->DeleteBody(golfer.body);
    m_testGolfers.clear();
    if (CGolferData::Get()->IsHeld())
        CGolferData::Get()->Release();
}

// Draws one frame of a timed pass: the course, then the golfers the state asks for. The two nudges
// cancel out, so from the third frame on the camera is back where the pass began.
void RenderSettingsShell::DrawFrame(int frame, const HardwareTestState& state)
{
    // The first two frames nudge the camera, so the renderer cannot keep a finished picture.
    if (frame == 0)
        m_camera.z += 1.0f;
    else if (frame == 1)
        m_camera.z -= 1.0f;
    Render3D* renderer = GetGlobalRenderer();
    renderer->BeginScene();
    renderer->Clear(nullptr, 3);
    GetCourseRender()->Draw(m_direction, m_camera, 0);
    // Advances by a fixed step per frame and not by elapsed time, so the motion does not depend on
    // the speed of the machine. It runs on from pass to pass.
    m_animationClock += 0.01f;
    // The state may ask for more golfers than were loaded, so the count is held to the list's
    // size.
    const int drawn = std::min<int>(state.visibleGolfers, static_cast<int>(m_testGolfers.size()));
    for (int k = 0; k < drawn; ++k)
    {
        BodyC* body = m_testGolfers[k].body;
        // The first golfers in the list are the moving ones. With 3 visible and 1 moving, body 0
        // is advanced and bodies 1 and 2 are drawn as they stand.
        if (k < state.movingGolfers)
            body->GetNext(static_cast<int>(m_animationClock));
        body->Render();
    }
    renderer->EndScene();
}

void RenderSettingsShell::AfterPass(const HardwareTestState& state)
{
    // Starts at the first golfer that no longer moves and runs to the end of the list, hidden
    // golfers included.
    for (int k = state.movingGolfers; k < static_cast<int>(m_testGolfers.size()); ++k)
        m_testGolfers[k].body->FlushUpdatable();
    if (state.reloadHole && m_testHole)
        EngineCalls::Record("CHole::LoadCourseHoleData");
    if (state.detailChanged)
    {
        // A new detail level goes just to the golfers being shown; the others keep the level they
        // had.
        const int shown = std::min<int>(state.visibleGolfers, static_cast<int>(m_testGolfers.size()));
        for (int k = 0; k < shown; ++k)
            m_testGolfers[k].body->SetDetailLevel(state.golferDetail, true);
    }
}

// Runs on ticks during a round and does nothing until a valid watched player has been announced.
// It first sets the waving flag from the frame rate, then ranks the golfers of the watched game
// and gives the visible and moving places to the front of that ranking.
void RenderSettingsShell::UpdateGolferVisibility()
{
    ITopShell* top = ITopShell::Of(GetAppShell());
    if (top && top->IsInFrontEnd())
    {
        // The round is over: its ids would name another round's golfers next time.
        m_watchedGame = -1;
        m_watchedPlayer = -1;
        return;
    }
    if (m_watchedGame < 0 || m_watchedPlayer < 0)
        return;
    // The ids were valid when the message came, but the game may have ended or lost players since,
    // so they are checked again.
    if (!WatchedIdsValid(m_watchedGame, m_watchedPlayer))
        return;

    const float frameRate = CAnimationCommand().GetAverageFrameRate();
    CDisplay* display = GetDisplay();
    if (m_render->Flags().GetFlag(RENDER_DYNAMICCAMERAS) && display && display->IsHardware())
    {
        // Above 16 frames a second the flag is switched on and below 11 off; the setting is
        // written just when it changes. Without dynamic cameras or a hardware display it is kept
        // off.
        if (frameRate > kFlagOnFrameRate && !m_render->WavingFlag())
            m_render->WavingFlag(true);
        else if (frameRate < kFlagOffFrameRate && m_render->WavingFlag())
            m_render->WavingFlag(false);
    }
    else
        m_render->WavingFlag(false);

    CGameCommand game(m_watchedGame);
    Render3D* renderer = GetGlobalRenderer();
    const DXVector3 c = renderer->GetPosition();
    const DXVector3 d = renderer->GetDirection();

    // One golfer with the values the ranking needs, worked out once so the exchange passes do not
    // repeat the arithmetic.
    struct Listed
    {
        CPlayer* player;
        BodyC* body;
        float distance;
        bool inView;
        bool current;
    };
    // Players beyond the cap are not listed, so their bodies keep whatever visibility and movement
    // they had.
    const int count = std::min(game.GetNumPlayers(), HardwareSpeedTest::kGolferCap);
    CPlayer* current = game.GetPlayer(game.GetNextToPlay());
    std::vector<Listed> list;
    for (int i = 0; i < count; ++i)
    {
        CPlayer* player = game.GetPlayer(i);
        if (!player)
            continue;
        const APosition& at = player->GetBodyPosition().m_point;
        const APosition toBody = Normalised(at.x - c.x, at.y - c.y, at.z - c.z);
        Listed entry;
        entry.player = player;
        entry.body = player->GetBody();
        // Measured on the ground plane, so the camera's height does not affect who counts as
        // nearer.
        entry.distance = at.FlatDistance(APosition(c.x, 0.0f, c.z));
        // The product of two unit vectors is the cosine of the angle between them, so 0.8 admits
        // golfers within about 37 degrees of the view direction.
        entry.inView = d.x * toBody.x + d.y * toBody.y + d.z * toBody.z > kInViewDot;
        entry.current = player == current;
        list.push_back(entry);
    }
    // Exchange passes over neighbours: the player whose turn it is first, then golfers in view,
    // nearer ones first; golfers out of view keep their order.
    for (bool swapped = true; swapped;)
    {
        swapped = false;
        for (size_t i = 0; i + 1 < list.size(); ++i)
        {
            const Listed& a = list[i];
            const Listed& b = list[i + 1];
            // Take A out of view, B in view at 300, C whose turn it is and D in view at 100: the
            // passes end with C, D, B, A. The distance test is strict, so two golfers equally far
            // away are never exchanged and the loop comes to an end.
            const bool ahead = (b.current && !a.current) ||
                               (!a.current && ((b.inView && !a.inView) ||
                                               (a.inView && b.inView && b.distance < a.distance)));
            if (ahead)
            {
                std::swap(list[i], list[i + 1]);
                swapped = true;
            }
        }
    }
    for (size_t i = 0; i < list.size(); ++i)
    {
        const int position = static_cast<int>(i);
        // Rank alone decides. With 3 visible and 1 moving, the order C, D, B, A shows the first
        // three, hides A and lets just C move.
        list[i].body->m_visible = position < m_render->NumberVisibleGolfers() ? 1 : 0;
        list[i].body->CanMove(position < m_render->NumberMovingGolfers());
    }
}
