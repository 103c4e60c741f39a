// The render settings shell in the program: the hardware test run from the top shell's hardware
// check with the engine's test scene, its failure paths, the hardware record, the watched golfer
// and the run-time governor, and its place under the top shell.

#include "EngineTypes/GameSettings.h"
#include "EngineTypes/Player.h"
#include "Game/App/AppShell.h"
#include "Engine/CourseManager.h"
#include "Engine/EngineCalls.h"
#include "Engine/SituationCommand.h"
#include "Game/Hardware/HardwareFixture.h"

#include <filesystem>

namespace
{
class RenderSettingsShellTest : public HardwareTestBase
{
protected:
    ~RenderSettingsShellTest() override
    {
        CGameManager* games = m_kernel.GameManager();
        games->RemoveAllGames();
        Settings().FlushSelectedPlayers();
        CCourseManager::Instance().SetCourseFolder("");
        CCourseManager::Instance().FindAllCourses();
    }
    CGameSettings& Settings() { return *CSystemCommand().GetGameSettings(); }
    // Game 0 with two golfers.
    void MakeGame()
    {
        for (const char* name : {"Ann", "Bea"})
        {
            auto* ref = new PlayerReference();
            ref->CreatePlayer(PLAYERKIND_HUMAN);
            ref->GetPlayer()->SetName(name);
            ref->GetPlayer()->Pairing(0);
            Settings().GetSelectedPlayers().Add(ref);
        }
        ASSERT_EQ(CGameCommand().Create(0), 0);
    }
    static bool SendWatched(RenderSettingsShell& shell, const int32_t* ids)
    {
        ShellEvent event = ShellEvent::AppMessage(RenderSettingsShell::MSG_WATCHED_PLAYER, ids);
        return shell.OnMessage(&event);
    }
    // The animator's frame rate: frames spread evenly over a span.
    static void SetFrameRate(int intervals, DWORD spanMs)
    {
        FrameRateStatistics::Reset();
        for (int i = 0; i <= intervals; ++i)
            FrameRateStatistics::AddFrame(1000 + static_cast<DWORD>(1ll * spanMs * i / intervals));
    }
    // The render record stored in the registry.
    static CRenderSettings StoredRender()
    {
        CRenderSettings stored;
        stored.PatchClipDistance(1);
        EXPECT_TRUE(stored.LoadFromRegistry());
        return stored;
    }
    static bool ScriptLoaded()
    {
        return CGolfKernel::GetKernel()->ScriptManager()->IsLoaded("Golfer\\Tolvo");
    }
};
} // namespace

TEST_F(RenderSettingsShellTest, AFinishedTestSavesTheSettingsAndStoresTheRecord)
{
    RenderSettingsShell shell(false);
    shell.RunHardwareTest();

    // One pass fitted the budget (frames take no time on the tests' clock).
    EXPECT_TRUE(shell.HasLogLine("Elapsed Time: 0"));
    EXPECT_TRUE(shell.HasLogLine("\n\nHARDWARE TEST COMPLETE.\n\n"));
    const CRenderSettings stored = StoredRender();
    EXPECT_EQ(stored.PatchClipDistance(), 27000u);
    EXPECT_EQ(stored.HoleLoadSize(), 10800u);
    EXPECT_EQ(static_cast<int>(stored.VideoMode()), 5);
    EXPECT_FALSE(stored.SoftwareMode());

    const HardwareInfoRecord expected = CurrentRecord();
    EXPECT_EQ(StoredRecord(), std::string(reinterpret_cast<const char*>(&expected), sizeof(expected)));

    // The scene is gone and the engine session cleaned.
    EXPECT_EQ(shell.GetProgressBox(), nullptr);
    EXPECT_EQ(CModelManager::Get()->GetBodyCount(), 0);
    EXPECT_FALSE(HasCourseRender());
    EXPECT_EQ(CCourseManager::Instance().GetCourse(), nullptr);
    EXPECT_FALSE(CGolferData::Get()->IsHeld());
    EXPECT_FALSE(ScriptLoaded());
    EXPECT_GE(EngineCalls::IndexOf("CGolfKernel::CleanUpSession"), 0);

    // The next start finds the same hardware.
    RenderSettingsShell next(false);
    EXPECT_FALSE(next.NeedsHardwareTest());
}

// A test that never finishes (the program is ended or crashes while it runs) has saved no
// settings, so it must run again at the next start.
TEST_F(RenderSettingsShellTest, AnInterruptedTestRunsAgainAtTheNextStart)
{
    {
        RenderSettingsShell shell(false);
        ASSERT_TRUE(shell.NeedsHardwareTest());
        // The program ends here, before the timed test is over.
    }
    EXPECT_EQ(StoredRecord(), std::string());
    RenderSettingsShell next(false);
    EXPECT_TRUE(next.NeedsHardwareTest());
}

TEST_F(RenderSettingsShellTest, AChangedMachineIsStoredOnlyAfterTheTest)
{
    HardwareInfoRecord old = CurrentRecord();
    old.cpuSpeed += 500;
    StoreRecord(&old, sizeof(old));
    RenderSettingsShell shell(false);
    shell.RunHardwareTest();
    EXPECT_TRUE(shell.HasLogLine("CPU speed has changed since last test."));
    const HardwareInfoRecord expected = CurrentRecord();
    EXPECT_EQ(StoredRecord(), std::string(reinterpret_cast<const char*>(&expected), sizeof(expected)));
}

TEST_F(RenderSettingsShellTest, ATestGolferWithoutABodyIsNotTimed)
{
    struct Case
    {
        const char* name;
        const char* script;
        bool failBody;
    };
    const Case cases[] = {
        {"the engine makes no body", "Golfer\\Tolvo", true},
        {"the script names no golfer", "Golfer\\Nobody", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CModelManager::Get()->FailCreateGolfer(c.failBody);
        RenderSettingsShell shell(true);
        shell.SetTestScene(c.script, RenderSettingsShell::kTestCourseGuid);
        shell.RunHardwareTest();

        // No passes: the defaults adjusted to the memory stand, and the mode is chosen and saved.
        EXPECT_FALSE(shell.HasLogLine("Elapsed Time: 0"));
        EXPECT_TRUE(shell.HasLogLine("A test golfer has no body: the scene cannot be timed."));
        EXPECT_EQ(StoredRender().PatchClipDistance(), 30000u);
        EXPECT_EQ(static_cast<int>(StoredRender().VideoMode()), 5);
        // The script is let go and only what was made is released.
        EXPECT_FALSE(CGolfKernel::GetKernel()->ScriptManager()->IsLoaded(c.script));
        EXPECT_EQ(CModelManager::Get()->GetBodyCount(), 0);
        EXPECT_FALSE(CGolferData::Get()->IsHeld());
        EXPECT_EQ(EngineCalls::Count("CGolferData::Release"), c.failBody ? 1 : 0);
        EXPECT_EQ(EngineCalls::Count("CModelManager::DeleteBody"), 0);
        EXPECT_EQ(CCourseManager::Instance().GetCourse(), nullptr);
        EXPECT_FALSE(HasCourseRender());
        EngineCalls::Clear();
    }
}

TEST_F(RenderSettingsShellTest, ACourseThatFailsToLoadIsNotTimed)
{
    TempUserFolder empty;
    CCourseManager::Instance().SetCourseFolder(empty.Path());
    CCourseManager::Instance().FindAllCourses();
    RenderSettingsShell shell(false);
    shell.RunHardwareTest();

    EXPECT_TRUE(shell.HasLogLine("The test course has no hole: the scene cannot be timed."));
    EXPECT_FALSE(shell.HasLogLine("Elapsed Time: 0"));
    EXPECT_EQ(StoredRender().PatchClipDistance(), 30000u);
    // The golfer that was made is released, once.
    EXPECT_EQ(EngineCalls::Count("CModelManager::CreateGolfer"), 1);
    EXPECT_EQ(EngineCalls::Count("CModelManager::DeleteBody"), 1);
    EXPECT_EQ(CModelManager::Get()->GetBodyCount(), 0);
    EXPECT_EQ(EngineCalls::Count("CGolferData::Release"), 1);
    EXPECT_FALSE(ScriptLoaded());
    EXPECT_FALSE(HasCourseRender());
    // The test still ends as a test: the record of this hardware is stored.
    EXPECT_EQ(StoredRecord().size(), sizeof(HardwareInfoRecord));
}

TEST_F(RenderSettingsShellTest, TheWatchedPlayerMessageIsCheckedAgainstTheGames)
{
    RenderSettingsShell shell(false);
    EXPECT_EQ(shell.GetWatchedGame(), -1);
    // No data: nobody watched, and the message is never claimed.
    EXPECT_FALSE(SendWatched(shell, nullptr));
    EXPECT_EQ(shell.GetWatchedGame(), -1);

    const int32_t noGame[2] = {0, 0};
    SendWatched(shell, noGame);
    EXPECT_EQ(shell.GetWatchedGame(), -1);

    MakeGame();
    const int32_t second[2] = {0, 1};
    EXPECT_FALSE(SendWatched(shell, second));
    EXPECT_EQ(shell.GetWatchedGame(), 0);
    EXPECT_EQ(shell.GetWatchedPlayer(), 1);
    const int32_t beyond[2] = {0, 2};
    SendWatched(shell, beyond);
    EXPECT_EQ(shell.GetWatchedGame(), -1);
    EXPECT_EQ(shell.GetWatchedPlayer(), -1);
    const int32_t otherGame[2] = {3, 0};
    SendWatched(shell, otherGame);
    EXPECT_EQ(shell.GetWatchedGame(), -1);
}

TEST_F(RenderSettingsShellTest, TheWatchedIdsAreDroppedWhenTheFrontEndReturns)
{
    CAppShell top(nullptr);
    top.SetScreenFactory(&m_factory);
    top.Activate();
    auto* shell = new RenderSettingsShell(false);
    top.AddShell(shell);
    MakeGame();
    const int32_t ids[2] = {0, 0};
    SendWatched(*shell, ids);
    ASSERT_EQ(shell->GetWatchedGame(), 0);

    top.LeaveFrontEnd();
    shell->Tick();
    EXPECT_EQ(shell->GetWatchedGame(), 0);
    top.EnterFrontEnd();
    shell->Tick();
    EXPECT_EQ(shell->GetWatchedGame(), -1);
    EXPECT_EQ(shell->GetWatchedPlayer(), -1);
}

TEST_F(RenderSettingsShellTest, TheGovernorFollowsTheFrameRate)
{
    struct Case
    {
        const char* name;
        int intervals;
        DWORD span;
        bool dynamicCameras;
        bool hardware;
        bool wavingBefore;
        bool wavingAfter;
    };
    const Case cases[] = {
        {"fast: on", 20, 1000, true, true, false, true},
        {"exactly 16: not turned on", 16, 1000, true, true, false, false},
        {"between: kept off", 13, 1000, true, true, false, false},
        {"between: kept on", 13, 1000, true, true, true, true},
        {"exactly 11: not turned off", 11, 1000, true, true, true, true},
        {"slow: off", 10, 1000, true, true, true, false},
        {"no dynamic cameras: off", 20, 1000, false, true, true, false},
        {"software display: off", 20, 1000, true, false, true, false},
    };
    MakeGame();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        FakeGraphicsDevice device("Card", 64 * kMiB, 4096, c.hardware);
        m_display.SetGraphicsDevice(&device);
        RenderSettingsShell shell(false);
        const int32_t ids[2] = {0, 0};
        SendWatched(shell, ids);
        Render()->DynamicCameras(c.dynamicCameras);
        Render()->WavingFlag(c.wavingBefore);
        SetFrameRate(c.intervals, c.span);
        shell.Tick();
        EXPECT_EQ(Render()->WavingFlag(), c.wavingAfter);
        m_display.SetGraphicsDevice(&m_device);
    }
}

TEST_F(RenderSettingsShellTest, TheGovernorDrawsAndMovesTheWatchedGroupsGolferBySettings)
{
    MakeGame();
    BodyC* body = CGameCommand(0).GetPlayer(0)->GetBody();
    RenderSettingsShell shell(false);

    // Nobody watched yet: nothing is touched.
    Render()->NumberVisibleGolfers(0);
    shell.Tick();
    EXPECT_EQ(body->m_visible, 1);

    const int32_t ids[2] = {0, 1};
    SendWatched(shell, ids);
    Render()->NumberMovingGolfers(0);
    shell.Tick();
    EXPECT_EQ(body->m_visible, 0);
    EXPECT_FALSE(body->CanMove());
    // Only the group's first golfer is governed.
    EXPECT_EQ(CGameCommand(0).GetPlayer(1)->GetBody()->m_visible, 1);

    Render()->NumberVisibleGolfers(1);
    Render()->NumberMovingGolfers(1);
    shell.Tick();
    EXPECT_EQ(body->m_visible, 1);
    EXPECT_TRUE(body->CanMove());

    // The step that runs the test governs nothing.
    Render()->NumberVisibleGolfers(0);
    shell.PostCommand(RenderSettingsShell::CMD_RUN_HARDWARE_TEST);
    shell.PopCommand();
    Render()->SetSoftware(true);
    shell.Tick();
    EXPECT_EQ(body->m_visible, 1);
}

TEST_F(RenderSettingsShellTest, TheVideoOptionsDefaultsPickTheDisplayModeAgain)
{
    RenderSettingsShell shell(false);
    Render()->SetVideoMode(0);
    ShellEvent event = ShellEvent::AppMessage(RenderSettingsShell::MSG_SETTINGS_APPLIED, intptr_t(0));
    EXPECT_FALSE(shell.OnMessage(&event));
    EXPECT_EQ(static_cast<int>(Render()->VideoMode()), 5);
}

// The hardware check of the start-up: the top shell makes the shell, starts its test and goes on
// to the title; the shell stays for the whole program run.
TEST_F(RenderSettingsShellTest, TheHardwareCheckRunsTheTestAndTheShellOutlivesSessions)
{
    auto* top = new CAppShell(nullptr);
    top->SetScreenFactory(GetProgramScreenFactory());
    top->Activate();
    top->PostCommand(APP_HARDWARE_CHECK);
    top->RunTick();
    auto* shell = dynamic_cast<RenderSettingsShell*>(top->GetRenderSettingsShell());
    ASSERT_NE(shell, nullptr);
    EXPECT_EQ(top->PeekCommand(), APP_TITLE);
    top->SetScreenFactory(&m_factory);
    top->RunTick();
    EXPECT_TRUE(shell->HasLogLine("STARTING TEST"));
    EXPECT_EQ(StoredRecord().size(), sizeof(HardwareInfoRecord));

    // A session comes and goes: the shell stays, everything else of the session goes.
    top->PostCommand(APP_START_GAME);
    top->RunTick();
    ASSERT_NE(top->GetSession(), nullptr);
    top->EndSession();
    EXPECT_EQ(top->GetSession(), nullptr);
    EXPECT_EQ(top->GetRenderSettingsShell(), shell);
    EXPECT_TRUE(top->HasShell(shell));
    EXPECT_TRUE(m_log.Contains("session.deleted"));
    delete top;
}
