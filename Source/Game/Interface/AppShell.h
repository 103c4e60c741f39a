#pragma once
// The root of the shell tree: reads the command line, turns the APP ids (101-183) into the next
// screen, movie, session or game, starts and ends game sessions, carries application messages,
// pauses the engine's animations while the frame's menu is open, and ends the program.

#include "Game/Screens/Framework/DisplayableShell.h"
#include "Game/Interface/ScreenFactory.h"

#include <string>

class AnimationShell;
class CMainFrame;
class SessionShell;

// The APP ids: the top shell's commands.
enum AppCommand
{
    APP_INTRO_MOVIE = 101,
    APP_MAIN_MENU = 102,
    APP_LEAVE_REMOTE_GAME = 103,
    APP_REMOTE_START_FAILED = 104,
    APP_105 = 105,
    APP_WHOS_PLAYING = 106,
    APP_PAIRING = 107,
    APP_PLAYER_SETTINGS = 108,
    APP_LOAD_GAME = 113,
    APP_SAVE_GAME = 114,
    APP_SAVE_GAME_AS = 115,
    APP_BACK_TO_MAIN_MENU = 117,
    APP_OPTIONS = 118,
    APP_SCORECARD = 119,
    APP_RECORD_BOOK_AFTER_GAME = 120,
    APP_RECORD_BOOK = 121,
    APP_NEW_GAME = 123,
    APP_FIND_LAN_GAME = 124,
    APP_NEW_GAME_2 = 125,
    APP_SESSION_NOTICE_A = 126,
    APP_SESSION_NOTICE_B = 127,
    APP_SESSION_CALLBACK = 129,
    APP_START_LEVEL_RESUMED = 130,
    APP_START_LEVEL = 131,
    APP_FINAL_SCORES = 132,
    APP_START_GAME = 133,
    APP_START_GAME_2 = 134,
    APP_REPLAY_LEVEL = 136,
    APP_SAVE_SHOT = 137,
    APP_NEW_PIN_PLACEMENTS = 138,
    APP_SEASON_SCHEDULE = 140,
    APP_SEASON_SCHEDULE_2 = 141,
    APP_SEASON_SCHEDULE_3 = 143,
    APP_SEASON_SCHEDULE_4 = 144,
    APP_EVENT_EDITOR = 145,
    APP_LOBBY_CLOSED = 152,
    APP_TITLE = 153,
    APP_LEGAL = 154,
    APP_COURSE_SETTINGS = 155,
    APP_GAME_SETUP = 156,
    APP_LOGIN = 157,
    APP_SPEED_TEST = 158,
    APP_PROMO_SCREEN = 159,
    APP_WAIT_GAME_SETUP = 160,
    APP_WAIT_COURSE_SETUP = 161,
    APP_SAVE_BEST_SHOT = 162,
    APP_SAVE_BEST_PUTT = 163,
    APP_LEADERBOARD = 164,
    APP_CADDIE_BOOK = 165,
    APP_CAMERA_EDIT = 166,
    APP_ANIMATIONS_IDLE = 167,
    APP_ANIMATIONS_RUN = 168,
    APP_MOVIE_1251 = 169,
    APP_MOVIE_1252 = 170,
    APP_PLAY_NOW_PLAYERS = 171,
    APP_PLAY_NOW = 172,
    APP_CREDITS = 173,
    APP_HARDWARE_CHECK = 174,
    APP_CREATE_GAME = 175,
    APP_SESSION_405 = 176,
    APP_RECORD_BOOK_SEASON = 177,
    APP_PLAY_NOW_FINISH = 178,
    APP_ZIDE_EXIT = 179,
    APP_MOVIE_1250 = 180,
    APP_MOVIE_1254 = 181,
    APP_TOURNAMENT_SCORES = 182,
    APP_ZIDE_ROUND = 183,
};

// Application message ids (the data travels in the event's data field).
enum ShellMessageId
{
    MSG_NETWORK_GAME_START = 1029,
    MSG_COURSE_ACCEPTED = 1030,
    MSG_NETWORK_PACKET = 1032,
    MSG_NETWORK_PACKET_2 = 1033,
    MSG_PLAYER_SELECT_OPENED = 1040,
    MSG_LAN_SEARCH_CANCELLED = 1044,
    MSG_SESSION_NOTICE_A = 1049,
    MSG_SESSION_NOTICE_B = 1050,
    MSG_FIRST_ROUND_STARTED = 1053,
    MSG_LEAVE_INTERNET_GAME = 1055,
    MSG_LEAVE_NETWORK_GAME = 1057,
    MSG_HIGH_LATENCY_CHANGED = 1059,
    MSG_HOTKEY_L = 1064,
    MSG_CHAT_LINE = 1065,
    MSG_PLAYERS_CHANGED = 1066,
    MSG_GAMES_CHANGED = 1067,
    MSG_ROOMS_CHANGED = 1068,
    MSG_JOINED_GAME = 1070,
    MSG_INVITATION = 1074,
    MSG_SERVER_ERROR = 1076,
    MSG_LOBBY_CLOSED = 1079,
    MSG_LOBBY_NOTICE_2917 = 1080,
    MSG_SHOT_TAKEN = 1081,
    MSG_SEARCH_RESULT = 1082,
    MSG_HELP_TEXT_SHOW = 1084,
    MSG_HELP_TEXT_CLEAR = 1085,
    MSG_HUD_SHOW = 1086,
    MSG_HUD_HIDE = 1087,
    MSG_HUD_HIDE_FOR_SWING = 1088,
    MSG_SETTINGS_APPLIED = 1089,
    MSG_HOLE_STARTED = 1090,
    MSG_HOLE_FINISHED = 1091,
    MSG_ROUND_FINISHED = 1092,
    MSG_OPTIONS_CHANGED = 1093,
    MSG_WATCHED_PLAYER = 1094,
    MSG_TOOLTIP_SHOW = 1095,
    MSG_TOOLTIP_HIDE = 1096,
    MSG_HELP = 57669,
};

// The window message that carries an application message (wParam = id, lParam = data).
enum : UINT
{
    WM_SHELL_MESSAGE = WM_USER + 1,
};

class CAppShell : public CDisplayableShell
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
    bool IsInFrontEnd() const { return m_inFrontEnd; }
    bool IsMenuBarLocked() const { return m_menuBarLock; }
    // Nothing in the program clears the lock; a test clears it to reach the frame's menu slide.
    void SetMenuBarLockForTest(bool locked) { m_menuBarLock = locked; }

    void PauseAnimations(bool pause);
    bool IsPaused() const { return m_pauseCount != 0; }
    void SetModalState(bool modal);

    void CreateSession();
    void StartLevel(bool resume);
    void EndSession();
    bool SendSessionMessage(int id, intptr_t data);
    void NotifySession(int id, intptr_t data = 0, bool flag = false);
    void StartZideRound();

    CShell* ShowScoreCard();
    CShell* ShowFinalScore();

    SessionShell* GetSession() const { return m_session; }
    AnimationShell* GetAnimationShell() const { return m_animationShell; }
    CShell* GetImagePreCacheShell() const { return m_preCacheShell; }
    CMainFrame* GetMainWindow() const { return m_mainWindow; }
    // The render settings shell, kept for the whole program run once the hardware check made it.
    CShell* GetRenderSettingsShell() const { return m_hardwareTestShell; }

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
    // Takes every screen off (the top shell's helper shells stay).
    void RemoveScreens();
    void NewAnimationShell();
    void ReturnToFrontEnd();
    void WaitForEndingPicture();

    SessionShell* m_session = nullptr;
    bool m_inFrontEnd = false;
    bool m_menuBarLock = true;
    int m_pauseCount = 0;
    CMainFrame* m_mainWindow;
    CShell* m_preCacheShell = nullptr;
    AnimationShell* m_animationShell = nullptr;
    CShell* m_hardwareTestShell = nullptr;
    IScreenFactory* m_factory;

    static bool s_reflections;
    static bool s_endingPictureShown;
};
