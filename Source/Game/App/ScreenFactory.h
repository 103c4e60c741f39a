#pragma once
// Builds the screens, sessions and helper shells that the top shell opens by command id. The top
// shell asks the factory for each of them; a shell that cannot be made (null) is not opened, and
// the top shell then does nothing for that id. A command whose screen the factory says it does not
// make (HasScreenFor) is answered with a message instead, and the screen that asked for it stays.
// Tests install a factory of their own.

#include "Game/App/SessionShell.h"

class CAppShell;
class CPlayer;
class CShell;

class IScreenFactory
{
public:
    virtual ~IScreenFactory() = default;

    // Whether this build has the screen that the top shell opens for the command (an APP id).
    // Commands that open no screen answer true.
    virtual bool HasScreenFor(int command) { return true; }

    // Front end and game setup.
    virtual CShell* CreateMovieShell(CAppShell* top, int movie, int next, bool looping,
                                     bool stopMenuMusic) = 0;
    virtual CShell* CreateTitleShell(CAppShell* top) = 0;
    virtual CShell* CreateLegalShell(CAppShell* top) = 0;
    virtual CShell* CreateMainMenuShell(CAppShell* top) = 0;
    virtual CShell* CreateWhosPlayingShell(CAppShell* top) = 0;
    virtual CShell* CreateNetworkGolferSetupScreen() = 0;
    virtual CShell* CreateGameSetupShell(CAppShell* top) = 0;
    virtual CShell* CreateCourseSettingsShell(CAppShell* top) = 0;
    virtual CShell* CreateWaitForGameSetupShell() = 0;
    virtual CShell* CreateWaitForCourseSetupShell() = 0;
    // A client's wait for the host's settings of the next round of an event.
    virtual CShell* CreateWaitForNextRoundShell() = 0;
    virtual CShell* CreateEventRoundShell(CAppShell* top) = 0;
    // The season schedule editor, opened with the season edit origin (2 or 3).
    virtual CShell* CreateSeasonScheduleShell(CAppShell* top, int origin) = 0;
    virtual CShell* CreatePlayNowShell(CAppShell* top) = 0;
    virtual CShell* CreatePlayNowFinishShell(CAppShell* top) = 0;
    virtual CShell* CreateCreditShell(CAppShell* top) = 0;
    virtual CShell* CreateInsideNvShell(CAppShell* top) = 0;
    virtual CShell* CreateZideExitShell(CAppShell* top) = 0;
    // Clears the process-wide flag that says the default settings were randomized.
    virtual void ClearDefaultsRandomized() = 0;

    // Golfers, records and options.
    virtual CShell* CreateRenderSettingsShell() = 0;
    virtual CShell* CreateCaddieBookShell(CAppShell* top, int game) = 0;
    virtual CShell* CreateOptionShell(bool inFrontEnd) = 0;
    virtual CShell* CreatePlayerSettingsShell(CAppShell* top) = 0;
    virtual CShell* CreateRecordBookShell(CAppShell* top, int mode) = 0;
    virtual CShell* CreateSaveGameShell(CAppShell* top) = 0;
    virtual CShell* CreateSaveShotShell(CAppShell* top) = 0;
    // Writes the current shot as a replay at the path without showing the save dialog.
    virtual bool WriteShotReplay(CAppShell* top, const char* path) = 0;

    // Online and LAN play.
    virtual CShell* CreateLoginShell() = 0;
    virtual CShell* CreateCreateGameShell() = 0;
    virtual CShell* CreateFindLANGameShell(CAppShell* top) = 0;
    // The lobby a network session opens: the Internet lobby or the LAN lobby by the session's
    // kind; null when this build has none.
    virtual CShell* CreateLobbyShell(SessionShell::Kind) { return nullptr; }

    // Round flow and the on-course interface.
    virtual SessionShell* CreateSession(SessionShell::Kind kind) = 0;
    virtual CShell* CreatePairingShell(CAppShell* top) = 0;
    virtual CShell* CreateLeaderBoardShell(int autoContinueSeconds) = 0;
    virtual CShell* CreateCameraEditShell() = 0;
    // The scorecard keeps one instance; null when there is none.
    virtual CShell* GetScoreCardInstance() = 0;
    virtual CShell* CreateScoreShell(CPlayer* firstSelected, CPlayer* shown) = 0;
    virtual void SetScoreCardEndOfRound(CShell* scoreCard) = 0;
    virtual void SetScoreCardAutoContinue(CShell* scoreCard, int seconds) = 0;

    // The framework's own helper shells.
    virtual CShell* CreateImagePreCacheShell() = 0;
    virtual CShell* CreateToolTipShell(const RECT& rect) = 0;
};

// The factory of the program: it makes the shells that this build has.
IScreenFactory* GetProgramScreenFactory();
