/*
 * Turns each request for a screen, a session or a helper shell into a new object of one concrete
 * class, so that callers deal only with CShell, SessionShell and IScreenFactory. The factory keeps
 * no pointer to what it makes, which leaves each new object to its caller; some methods configure
 * the object before they hand it out. The scorecard is the special case: GetScoreCardInstance
 * looks up an existing card instead of making one, and two setters act on a card that the caller
 * passes back in. The one shared factory object is reached through GetProgramScreenFactory.
 */
#include "Game/App/ScreenFactory.h"

#include "Game/App/AppShell.h"
#include "Game/App/LocalSessionShell.h"
#include "Game/App/NetworkSessionShell.h"
#include "Game/App/PairingShell.h"
#include "Game/Shells/Shell.h"
#include "Game/OnCourse/LeaderBoardShell.h"
#include "Game/OnCourse/ScoreShell.h"
#include "Game/Framework/ImagePreCacheShell.h"
#include "Game/OnCourse/CameraEditor.h"
#include "Game/Screens/CaddieBook/CaddieBookShell.h"
#include "Game/Screens/FrontEnd/ClosingShells.h"
#include "Game/Screens/FrontEnd/CourseSettingsShell.h"
#include "Game/Screens/FrontEnd/CreditShell.h"
#include "Game/Screens/FrontEnd/LegalShell.h"
#include "Game/Screens/FrontEnd/MainMenuShell.h"
#include "Game/Screens/FrontEnd/MovieShell.h"
#include "Game/Screens/FrontEnd/PlayNowFinishShell.h"
#include "Game/Screens/FrontEnd/PlayNowShell.h"
#include "Game/Screens/FrontEnd/TitleShell.h"
#include "Game/Screens/GameSetup/GameSetupShell.h"
#include "Game/Screens/Network/FindLANGameShell.h"
#include "Game/Screens/Network/LoginShell.h"
#include "Game/Screens/Network/WaitForGameSetupShell.h"
#include "Game/Screens/Golfers/WhosPlayingShell.h"
#include "Game/Screens/Lobby/InternetLobbyShell.h"
#include "Game/Screens/Lobby/LANLobbyShell.h"
#include "Game/Screens/LobbyDialogs/CreateGameShell.h"
#include "Game/Screens/Season/EventRoundShell.h"
#include "Game/Screens/Season/SeasonEditState.h"
#include "Game/Screens/Season/SeasonScheduleShell.h"
#include "Game/Framework/ToolTipShell.h"
#include "Game/Screens/GolferEditor/PlayerSettingsShell.h"
#include "Game/Screens/Options/OptionShell.h"
#include "Game/Screens/Options/RenderSettingsShell.h"
#include "Game/Screens/Records/RecordBookShell.h"
#include "Game/Screens/Records/SaveRestoreShell.h"
#include "Engine/CourseManager.h"

namespace
{
// The program's factory. It makes the framework's own helper shells, the local session, the
// pairing, the leaderboard and the scorecard; the screens of the front end, the records and
// options, network play and the rest of the on-course interface come with their own subsystems,
// and until one is part of the program the factory makes nothing for it and says so
// (HasScreenFor): the top shell answers that command with a message and the asking screen stays.
class ProgramScreenFactory : public IScreenFactory
{
public:
    // Every command's screen is made below.
    bool HasScreenFor(int) override { return true; }

    CShell* CreateMovieShell(CAppShell* top, int movie, int next, bool looping, bool stopMenuMusic) override
    {
        MovieShell* screen = new MovieShell(top, movie, next);
        // Both flags can only switch something on. When one is false no call is made, and the
        // shell keeps what its constructor set up.
        if (looping)
            screen->SetLooping(true);
        if (stopMenuMusic)
            screen->StopMenuMusic();
        return screen;
    }
    // The one-line creators pass their arguments to the constructor and do nothing more; adding
    // the shell to a parent is left to the caller.
    CShell* CreateTitleShell(CAppShell* top) override { return new TitleShell(top); }
    CShell* CreateLegalShell(CAppShell* top) override { return new LegalShell(top); }
    CShell* CreateMainMenuShell(CAppShell* top) override { return new CMainMenuShell(top); }
    CShell* CreateWhosPlayingShell(CAppShell* top) override { return new CWhosPlayingShell(top); }
    CShell* CreateNetworkGolferSetupScreen() override { return new NetworkGolferSetupScreen(); }
    CShell* CreateGameSetupShell(CAppShell* top) override { return new GameSetupShell(top); }
    CShell* CreateCourseSettingsShell(CAppShell* top) override { return new CourseSettingsShell(top); }
    CShell* CreateWaitForGameSetupShell() override { return new WaitForGameSetupShell(); }
    CShell* CreateWaitForCourseSetupShell() override { return new WaitForCourseSetupShell(); }
    CShell* CreateWaitForNextRoundShell() override { return new WaitForNextRoundShell(); }
    CShell* CreateEventRoundShell(CAppShell* top) override { return new CEventRoundShell(top); }
    CShell* CreateSeasonScheduleShell(CAppShell* top, int origin) override
    {
        // The origin is not a constructor argument. It is stored through SeasonEditState before
        // the shell is built, so it is already in place while the constructor runs.
        SeasonEditState().SetOrigin(origin);
        return new CSeasonScheduleShell(top);
    }
    CShell* CreatePlayNowShell(CAppShell* top) override { return new CPlayNowShell(top); }
    CShell* CreatePlayNowFinishShell(CAppShell* top) override { return new PlayNowFinishShell(top); }
    CShell* CreateCreditShell(CAppShell* top) override { return new CCreditShell(top); }
    CShell* CreateInsideNvShell(CAppShell* top) override { return new CInsideNvShell(top); }
    CShell* CreateZideExitShell(CAppShell* top) override { return new CZideExitShell(top); }
    void ClearDefaultsRandomized() override { DefaultsRandomizedFlag(true, false); }

    CShell* CreateRenderSettingsShell() override { return new RenderSettingsShell(false); }
    CShell* CreateCaddieBookShell(CAppShell* top, int game) override
    {
        auto* book = new CaddieBookShell(top);
        // The constructor receives only the top shell, so the game has to be set here, before the
        // caller gets the book.
        book->SetGame(game);
        return book;
    }
    CShell* CreateOptionShell(bool inFrontEnd) override { return new OptionShell(inFrontEnd); }
    CShell* CreatePlayerSettingsShell(CAppShell* top) override { return new CPlayerSettingsShell(top); }
    CShell* CreateRecordBookShell(CAppShell* top, int mode) override
    {
        // The mode is passed on unchecked; which values are valid is the record book's rule.
        return new CRecordBookShell(top, mode);
    }
    CShell* CreateSaveGameShell(CAppShell* top) override { return new SaveGameShell(top); }
    CShell* CreateSaveShotShell(CAppShell* top) override { return new SaveShotShell(top); }
    bool WriteShotReplay(CAppShell* top, const char* path) override
    {
        // A dialog that is never shown writes the replay and goes.
        SaveShotShell writer(top);
        // The shell is a local object, so it is destroyed on return whether the write succeeded or
        // failed. The caller gets only the result of WriteFile.
        return writer.WriteFile(path);
    }

    CShell* CreateLoginShell() override { return new CLoginShell(); }
    CShell* CreateCreateGameShell() override { return new CCreateGameShell(); }
    CShell* CreateFindLANGameShell(CAppShell* top) override { return new CFindLANGameShell(top); }
    // Chooses the lobby by session kind. Unlike CreateSession, it can return null, so the caller
    // has to test the result.
    CShell* CreateLobbyShell(SessionShell::Kind kind) override
    {
        switch (kind)
        {
        case SessionShell::KIND_INTERNET:
            return new InternetLobbyShell();
        case SessionShell::KIND_LAN:
            return new LANLobbyShell();
        default:
            // KIND_LOCAL ends here too: a session on this machine alone has no lobby.
            return nullptr;
        }
    }

    SessionShell* CreateSession(SessionShell::Kind kind) override
    {
        switch (kind)
        {
        case SessionShell::KIND_INTERNET:
            return new InternetSessionShell();
        case SessionShell::KIND_LAN:
            return new LANSessionShell();
        // The local session doubles as the fallback, so a kind not listed above still yields a
        // usable session and not null.
        case SessionShell::KIND_LOCAL:
        default:
            return new LocalSessionShell();
        }
    }
    CShell* CreatePairingShell(CAppShell* top) override { return new CPairingShell(top); }
    CShell* CreateLeaderBoardShell(int autoContinueSeconds) override
    {
        // The caller supplies no top shell here, so the current one is looked up at the moment of
        // the call. CreateCameraEditShell does the same.
        auto* board = new CLeaderBoardShell(CShell::GetAppShell());
        board->SetAutoContinue(autoContinueSeconds);
        return board;
    }
    CShell* CreateCameraEditShell() override { return new CameraEditShell(CShell::GetAppShell()); }
    // Allocates nothing. The result is the card that CScoreShell already holds, so it must not be
    // treated as a newly made shell.
    CShell* GetScoreCardInstance() override { return CScoreShell::GetCurrent(); }
    // Every golfer plays the loaded course, so the first selected golfer's course is that one.
    CShell* CreateScoreShell(CPlayer*, CPlayer* shown) override
    {
        // The first player is not used. The course is read from the manager at the moment of the
        // call, so the course has to be loaded before the card is made.
        return new CScoreShell(CCourseManager::Instance().GetCourse(), shown);
    }
    void SetScoreCardEndOfRound(CShell* scoreCard) override
    {
        // The caller holds the card as a plain CShell. The checked cast makes the call do nothing
        // for null or for a shell of another class.
        if (auto* card = dynamic_cast<CScoreShell*>(scoreCard))
            card->SetEndOfRound();
    }
    void SetScoreCardAutoContinue(CShell* scoreCard, int seconds) override
    {
        // Same test as in SetScoreCardEndOfRound: a shell that is not a scorecard is left alone.
        // The seconds are passed on unchecked.
        if (auto* card = dynamic_cast<CScoreShell*>(scoreCard))
            card->SetAutoContinue(seconds);
    }

    CShell* CreateImagePreCacheShell() override { return new ImagePreCacheShell(); }
    CShell* CreateToolTipShell(const RECT& rect) override { return new ToolTipShell(rect); }
};
} // namespace

IScreenFactory* GetProgramScreenFactory()
{
    // Built on the first call and kept until the program ends. Each caller gets the same object
    // and must not delete it.
    static ProgramScreenFactory s_factory;
    return &s_factory;
}
