#pragma once
// Fixtures for tests that drive the program: a manual clock, a fresh window system, a temporary
// user folder, the headless host, fresh engine settings, and a screen factory that records what the
// top shell asks it for and hands out recording shells in place of the screens.

#include "Game/App/AppShell.h"
#include "Game/App/ScreenFactory.h"
#include "Game/App/SessionShell.h"
#include "Platform/Win/Host.h"
#include "Support/RecordingShell.h"
#include "Support/TempUserFolder.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

// A session double: records what the top shell asks of it.
class FakeSession : public SessionShell
{
public:
    FakeSession(Kind kind, ShellCallLog* log) : m_kind(kind), m_log(log) {}
    ~FakeSession() override;
    Kind GetSessionKind() override { return m_kind; }
    void PostStartEvent(CAppShell* top, bool startGame) override;
    void OnAppEvent129(CAppShell* top) override;
    void OnEndLevel() override;
    int GetWatchedGroup() override { return m_watchedGroup; }
    int NotifyQuit() override;
    bool IsGameFinished() override { return m_gameFinished; }
    bool HasLevel() override { return m_hasLevel; }
    bool OnMessage(ShellEvent* event) override;
    bool Tick() override;

    Kind m_kind;
    ShellCallLog* m_log;
    int m_watchedGroup = 0;
    bool m_gameFinished = false;
    bool m_hasLevel = false;
    bool m_answerMessages = true;
};

// A factory double: every screen is a RecordingShell named after the class the top shell wants,
// and each request is written into the log as "factory.<Class>[ <arguments>]".
class RecordingScreenFactory : public IScreenFactory
{
public:
    explicit RecordingScreenFactory(ShellCallLog* log) : m_log(log) {}

    // Screens by class name that the factory fails to make.
    std::set<std::string> m_refuse;
    // The last shell made for each class name.
    std::map<std::string, CShell*> m_made;
    CShell* m_scoreCardInstance = nullptr;
    bool m_replayWritten = false;

    CShell* CreateMovieShell(CAppShell*, int movie, int next, bool looping, bool stopMenuMusic) override;
    CShell* CreateTitleShell(CAppShell*) override { return Make("TitleShell"); }
    CShell* CreateLegalShell(CAppShell*) override { return Make("LegalShell"); }
    CShell* CreateMainMenuShell(CAppShell*) override { return Make("CMainMenuShell"); }
    CShell* CreateWhosPlayingShell(CAppShell*) override { return Make("CWhosPlayingShell"); }
    CShell* CreateNetworkGolferSetupScreen() override { return Make("NetworkGolferSetupScreen"); }
    CShell* CreateGameSetupShell(CAppShell*) override { return Make("GameSetupShell"); }
    CShell* CreateCourseSettingsShell(CAppShell*) override { return Make("CourseSettingsShell"); }
    CShell* CreateWaitForGameSetupShell() override { return Make("WaitForGameSetupShell"); }
    CShell* CreateWaitForCourseSetupShell() override { return Make("WaitForCourseSetupShell"); }
    CShell* CreateWaitForNextRoundShell() override { return Make("WaitForNextRoundShell"); }
    CShell* CreateEventRoundShell(CAppShell*) override { return Make("CEventRoundShell"); }
    CShell* CreateSeasonScheduleShell(CAppShell*, int origin) override
    {
        return Make("CSeasonScheduleShell", std::to_string(origin));
    }
    CShell* CreatePlayNowShell(CAppShell*) override { return Make("CPlayNowShell"); }
    CShell* CreatePlayNowFinishShell(CAppShell*) override { return Make("PlayNowFinishShell"); }
    CShell* CreateCreditShell(CAppShell*) override { return Make("CCreditShell"); }
    CShell* CreateInsideNvShell(CAppShell*) override { return Make("CInsideNvShell"); }
    CShell* CreateZideExitShell(CAppShell*) override { return Make("CZideExitShell"); }
    void ClearDefaultsRandomized() override { m_log->Add("factory.DefaultsRandomizedFlag clear"); }

    CShell* CreateRenderSettingsShell() override { return Make("RenderSettingsShell"); }
    CShell* CreateCaddieBookShell(CAppShell*, int game) override
    {
        return Make("CaddieBookShell", std::to_string(game));
    }
    CShell* CreateOptionShell(bool inFrontEnd) override
    {
        return Make("OptionShell", inFrontEnd ? "1" : "0");
    }
    CShell* CreatePlayerSettingsShell(CAppShell*) override { return Make("CPlayerSettingsShell"); }
    CShell* CreateRecordBookShell(CAppShell*, int mode) override
    {
        return Make("CRecordBookShell", std::to_string(mode));
    }
    CShell* CreateSaveGameShell(CAppShell*) override { return Make("SaveGameShell"); }
    CShell* CreateSaveShotShell(CAppShell*) override { return Make("SaveShotShell"); }
    bool WriteShotReplay(CAppShell*, const char* path) override;

    CShell* CreateLoginShell() override { return Make("CLoginShell"); }
    CShell* CreateCreateGameShell() override { return Make("CCreateGameShell"); }
    CShell* CreateFindLANGameShell(CAppShell*) override { return Make("CFindLANGameShell"); }

    SessionShell* CreateSession(SessionShell::Kind kind) override;
    CShell* CreatePairingShell(CAppShell*) override { return Make("CPairingShell"); }
    CShell* CreateLeaderBoardShell(int autoContinue) override
    {
        return Make("CLeaderBoardShell", std::to_string(autoContinue));
    }
    CShell* CreateCameraEditShell() override { return Make("CameraEditShell"); }
    CShell* GetScoreCardInstance() override { return m_scoreCardInstance; }
    // Logged with the two golfers' names: "factory.CScoreShell <first selected> <shown>".
    CShell* CreateScoreShell(CPlayer* firstSelected, CPlayer* shown) override;
    void SetScoreCardEndOfRound(CShell*) override { m_log->Add("factory.CScoreShell::SetEndOfRound"); }
    void SetScoreCardAutoContinue(CShell*, int seconds) override
    {
        m_log->Add("factory.CScoreShell::SetAutoContinue " + std::to_string(seconds));
    }

    CShell* CreateImagePreCacheShell() override { return Make("ImagePreCacheShell"); }
    CShell* CreateToolTipShell(const RECT&) override { return Make("ToolTipShell"); }

    FakeSession* m_lastSession = nullptr;

private:
    CShell* Make(const std::string& name, const std::string& arguments = std::string());
    ShellCallLog* m_log;
};

// A test with the program's platform in a known state: manual clock, empty window system and
// queue, temporary user folder, the source tree's data as install folder, the headless host, and
// fresh engine settings and call records.
class ProgramTest : public ::testing::Test
{
protected:
    ProgramTest();
    ~ProgramTest() override;

    // The names of the top shell's children, first to last.
    static std::vector<std::string> ChildNames(CGolfShell* shell);

    TempUserFolder m_userFolder;
    HeadlessHost m_host;
    ShellCallLog m_log;
    RecordingScreenFactory m_factory{&m_log};
};
