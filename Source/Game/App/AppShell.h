#pragma once
// The root of the shell tree: reads the command line, turns the APP ids (101-183) into the next
// screen, movie, session or game, starts and ends game sessions, carries application messages,
// pauses the engine's animations while the frame's menu is open, and ends the program.

#include "Game/App/ScreenFactory.h"
#include "Game/Framework/DisplayableShell.h"
#include "Game/Shells/ShellMessages.h"
#include "Game/Shells/TopShell.h"

#include "EngineTypes/MachineSettings.h"
#include "EngineTypes/RenderSettings.h"

#include <memory>
#include <string>

class AnimationShell;
class CMainFrame;
class SessionShell;

class CAppShell : public CDisplayableShell, public ITopShell
{
public:
    explicit CAppShell(CMainFrame* mainWindow);
    ~CAppShell() override;

    void Activate() override;
    int Deactivate() override;
    bool Tick() override;
    bool OnMessage(ShellEvent* event) override;
    bool OnKey(ShellEvent* event) override;
    int RemoveShell(CShell* child) override;
    RECT* ToLocalRect(RECT* rect) override { return rect; }
    POINT* ToLocalPoint(POINT* point) override { return point; }
    RECT* ToParentRect(RECT* rect) override { return rect; }
    POINT* ToParentPoint(POINT* point) override { return point; }

    void HandleCommandLine(const char* line);
    // One step of the main loop.
    bool RunTick();
    bool OnCommandRange() { return false; }

    void EnterFrontEnd();
    void LeaveFrontEnd();
    bool IsInFrontEnd() const override { return m_inFrontEnd; }
    bool IsMenuBarLocked() const { return m_menuBarLock; }
    // Nothing in the program clears the lock; a test clears it to reach the frame's menu slide.
    void SetMenuBarLockForTest(bool locked) { m_menuBarLock = locked; }

    void PauseAnimations(bool pause);
    bool IsPaused() const { return m_pauseCount != 0; }
    void SetModalState(bool modal);

    void CreateSession();
    // Starts the level of the round the settings describe: resumed from a saved game, or begun
    // afresh under a game id of its own, or under the one the settings hold (an event's next
    // round, whose id was drawn from the event's).
    void StartLevel(bool resume, bool keepGameId = false);
    // The next round of an event in a network game: the host sends it on (null: the level
    // starts); a client gets the screen on which it waits for the host's settings.
    CShell* BeginNextNetworkRound();
    void EndSession();
    // Shows or hides the hole map of the round and stores the choice as the player's (during the
    // demonstration round in the player's own settings that come back when it ends).
    void ShowHoleMap(bool show);
    bool SendSessionMessage(int id, intptr_t data) override;
    void NotifySession(int id, intptr_t data = 0, bool flag = false) override;
    void NotifySessionQuit() override;
    void StartZideRound();

    CShell* ShowScoreCard();
    CShell* ShowFinalScore();

    SessionShell* GetSession() const { return m_session; }
    AnimationShell* GetAnimationShell() const { return m_animationShell; }
    CShell* GetImagePreCacheShell() const { return m_preCacheShell; }
    CMainFrame* GetMainWindow() const { return m_mainWindow; }
    // The render settings shell, kept for the whole program run once the hardware check made it.
    CShell* GetRenderSettingsShell() const { return m_hardwareTestShell; }

    // Starts the network session of the game type's kind (commands 133 and 134 in a network
    // game); false when one of that kind runs already.
    bool StartNetworkSession();
    void SetScreenFactory(IScreenFactory* factory) { m_factory = factory; }
    IScreenFactory* GetScreenFactory() const { return m_factory; }

    static bool ReflectionsOn() { return s_reflections; }
    static bool EndingPictureShown() { return s_endingPictureShown; }
    static void ResetProcessFlagsForTest();

    // The path argument of a command line that names a saved game or replay, without quotes.
    static std::string SaveFileArgument(const std::string& line);
    // The longest the ending picture waits for a key or a button.
    static constexpr DWORD kEndingPictureMaxWait = 30000;
    // The answer to a command whose screen this build does not have.
    static constexpr const char* kNotAvailableText = "Not available in this version.";

protected:
    bool KeepsEndedChild(CShell* child) override;

private:
    // Builds the screen for one APP id; null when it has no screen (or it could not be made).
    CShell* Dispatch(int id);
    // Whether the factory makes the screen for the command; when it does not, the player is told.
    bool ScreenAvailable(int id);
    void RemoveQueuedCopies(int id);
    void RemoveImagePreCache();
    void ShowWaitingProblems();
    // Takes every screen off (the top shell's helper shells stay).
    void RemoveScreens();
    void NewAnimationShell();
    void ReturnToFrontEnd();
    void WaitForEndingPicture();

    SessionShell* m_session = nullptr;
    // The player's own machine and render settings while the demonstration round plays with its
    // own; they are put back when its session ends.
    std::unique_ptr<CMachineSettings> m_machineBeforeDemo;
    std::unique_ptr<CRenderSettings> m_renderBeforeDemo;
    bool m_inFrontEnd = false;
    bool m_menuBarLock = true;
    int m_pauseCount = 0;
    CMainFrame* m_mainWindow;
    CShell* m_preCacheShell = nullptr;
    AnimationShell* m_animationShell = nullptr;
    CShell* m_hardwareTestShell = nullptr;
    // The tool tips of the rounds: one for the session, however many levels it starts.
    CShell* m_toolTipShell = nullptr;
    IScreenFactory* m_factory;

    static bool s_reflections;
    static bool s_endingPictureShown;
};
