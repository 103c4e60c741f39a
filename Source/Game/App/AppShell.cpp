#include "Game/App/AppShell.h"

#include "Game/App/GolfApp.h"
#include "Game/App/MainFrame.h"
#include "EngineTypes/GameSettings.h"
#include "EngineTypes/MachineSettings.h"
#include "EngineTypes/RenderSettings.h"
#include "Game/Shells/AnimationShell.h"
#include "Game/Framework/DialogScreen.h"
#include "Game/Framework/MessageBox.h"
#include "Game/Shells/ModalLoop.h"
#include "Platform/Win/EndSignals.h"
#include "Platform/DXWrap/Display.h"
#include "Platform/DXWrap/Texture.h"
#include "EngineTypes/NetworkPacket.h"
#include "EngineTypes/Player.h"
#include "Platform/Win/Clock.h"
#include "Engine/Commands.h"
#include "Engine/GolfKernel.h"
#include "Engine/Network/NetworkService.h"
#include "Engine/NetworkCommand.h"
#include "Engine/SeasonCommand.h"
#include "Engine/SystemCommand.h"
#include "Platform/Language/Language.h"
#include "Platform/Utils/Debug.h"
#include "Platform/Utils/RegEntry.h"
#include "Platform/Win/Files.h"
#include "Platform/Win/Host.h"
#include "Platform/Win/Window.h"

#include <cstring>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <string>
#include <vector>

bool CAppShell::s_reflections = false;
bool CAppShell::s_endingPictureShown = false;

namespace
{
CAppShell* s_top = nullptr;

void TopSetModalState(bool modal)
{
    if (s_top)
        s_top->SetModalState(modal);
}

bool TopIsInFrontEnd()
{
    return s_top && s_top->IsInFrontEnd();
}

CGameSettings* GameSettings()
{
    return CSystemCommand().GetGameSettings();
}

// Keys of the reserved replays, whose names come from the text library.
const int kBestShotName = 26544;
const int kBestPuttName = 26545;
// The caption of the program's own boxes.
const int kProblemCaption = 24000;

// The data of a delivered packet message belongs to the deliverer, which deletes it.
void DeleteOwnedMessageData(int id, intptr_t data)
{
    delete reinterpret_cast<NetworkPacket*>(data);
}
} // namespace

CAppShell::CAppShell(CMainFrame* mainWindow)
    : CDisplayableShell(RECT{0, 0, 640, 480}, 0), m_mainWindow(mainWindow),
      m_factory(GetProgramScreenFactory())
{
    SetAppShell(this);
    s_top = this;
    SetTopShellHooks(TopSetModalState, TopIsInFrontEnd);
}

CAppShell::~CAppShell()
{
    // Children go first, while this shell can still answer their questions.
    RemoveAllShells();
    if (s_top == this)
    {
        s_top = nullptr;
        SetTopShellHooks(nullptr, nullptr);
    }
    if (GetAppShell() == this)
        SetAppShell(nullptr);
}

void CAppShell::ResetProcessFlagsForTest()
{
    s_reflections = false;
    s_endingPictureShown = false;
}

void CAppShell::Activate()
{
    CDisplayableShell::Activate();
    NewAnimationShell();
}

void CAppShell::NewAnimationShell()
{
    m_animationShell = new AnimationShell();
    AddShell(m_animationShell);
    m_animationShell->PostCommandFirst(AnimationShell::MODE_RUN);
}

int CAppShell::RemoveShell(CShell* child)
{
    // Whatever way a remembered child leaves, its record goes with it.
    if (child == m_preCacheShell)
        m_preCacheShell = nullptr;
    if (child == m_session)
        m_session = nullptr;
    if (child == m_animationShell)
        m_animationShell = nullptr;
    if (child == m_hardwareTestShell)
        m_hardwareTestShell = nullptr;
    if (child == m_toolTipShell)
        m_toolTipShell = nullptr;
    return CGolfShell::RemoveShell(child);
}

void CAppShell::HandleCommandLine(const char* line)
{
    std::string text = line ? line : "";
    CGameSettings* settings = GameSettings();
    if (text.find("/QUICKSTART") != std::string::npos)
    {
        settings->LoadDefaultSettings();
        settings->LoadAvailablePlayers();
        settings->RemoveBackup();
        PostCommand(APP_START_GAME);
    }
    else if (text.find("/NOINTRO") != std::string::npos || text.find("/NETWORK") != std::string::npos)
    {
        PostCommand(APP_MAIN_MENU);
    }
    else if (text.find(".glf") != std::string::npos || text.find(".rpl") != std::string::npos)
    {
        // Only the path argument becomes the save file, without its quotes or other options.
        settings->SaveFile(SaveFileArgument(text).c_str());
        PostCommand(APP_LOAD_GAME);
    }
    else if (text == "-startnet")
    {
        settings->LoadDefaultSettings();
        settings->GameType(PLAYGOLF_INTERNET);
        PostCommand(APP_START_GAME);
    }
    else if (text == "-speedtest")
    {
        PostCommand(APP_SPEED_TEST);
    }
    else
    {
        EnterFrontEnd();
        settings->GenerateGameGUID();
        PostCommand(APP_INTRO_MOVIE);
    }
}

std::string CAppShell::SaveFileArgument(const std::string& line)
{
    // Split the line into arguments the way a shell would: quotes group, and are dropped.
    std::vector<std::string> args;
    std::string current;
    bool quoted = false, any = false;
    for (char c : line)
    {
        if (c == '"')
        {
            quoted = !quoted;
            any = true;
        }
        else if ((c == ' ' || c == '\t') && !quoted)
        {
            if (any)
                args.push_back(current);
            current.clear();
            any = false;
        }
        else
        {
            current += c;
            any = true;
        }
    }
    if (any)
        args.push_back(current);
    for (const std::string& a : args)
        if (a.find(".glf") != std::string::npos || a.find(".rpl") != std::string::npos)
            return a;
    return std::string();
}

void CAppShell::EnterFrontEnd()
{
    if (!m_inFrontEnd)
    {
        CRenderSettings* render = CSystemCommand().GetRenderSettings();
        if (CDisplay* display = GetDisplay())
            display->SetMode(1, 0, render->SoftwareMode() ? 1 : 0);
        m_inFrontEnd = true;
        CSoundCommand().FlushAllSounds();
        CGameSettings* settings = GameSettings();
        settings->LoadDefaultSettings();
        settings->LoadAvailablePlayers();
        settings->RemoveBackup();
        SetModalState(true);
    }
    m_menuBarLock = true;
}

void CAppShell::LeaveFrontEnd()
{
    if (m_inFrontEnd)
    {
        m_inFrontEnd = false;
        CGameSettings* settings = GameSettings();
        settings->FlushAvailablePlayers();
        settings->FlushTourChallengePlayers();
        CSoundCommand().StopMusic();
    }
}

bool CAppShell::RunTick()
{
    if (m_pauseCount != 0)
        return CShell::Tick();
    ShowWaitingProblems();
    PopCommand();
    return Tick();
}

void CAppShell::ShowWaitingProblems()
{
    // Problems the player has not seen (one an earlier run met on its way out) are shown in the
    // menus, where the player can read them, never in the middle of a round; one box at a time.
    if (!m_inFrontEnd || m_session || CMessageBox::GetOpenBox() || !HasProblemsToShow())
        return;
    for (const std::string& problem : TakeProblemsToShow())
    {
        DbgDebugMsg(1, "Shown: %s\n", problem.c_str());
        CErrorCommand().Show(problem.c_str(), kProblemCaption, MB_OK);
    }
}

void CAppShell::RemoveQueuedCopies(int id)
{
    while (FindCommand(id, true) >= 0)
    {
    }
}

void CAppShell::RemoveImagePreCache()
{
    if (m_preCacheShell)
    {
        CShell* shell = m_preCacheShell;
        m_preCacheShell = nullptr;
        RemoveShell(shell);
    }
}

void CAppShell::RemoveScreens()
{
    std::vector<CShell*> screens;
    for (POSITION pos = m_children.GetHeadPosition(); pos;)
    {
        CShell* child = m_children.GetNext(pos);
        // A screen whose step is still running further up the stack cannot be deleted under it.
        if (dynamic_cast<CDialogScreen*>(child) && !CRunningShell::IsRunning(child))
            screens.push_back(child);
    }
    for (CShell* screen : screens)
        if (HasShell(screen))
            RemoveShell(screen);
}

void CAppShell::ReturnToFrontEnd()
{
    EndSession();
    EnterFrontEnd();
    CGameSettings* settings = GameSettings();
    // Every network kind goes back to a standard game, the second LAN kind as well.
    if (settings->IsRemoteGame())
        settings->GameType(PLAYGOLF_STANDARD);
    CSoundCommand().StartMusic(9);
}

bool CAppShell::Tick()
{
    if (m_pauseCount != 0)
        return CShell::Tick();
    const int id = GetCommand();
    CShell* screen = Dispatch(id);
    if (screen)
    {
        // A screen knows the command that opened it, so that the command's key closes it again;
        // the Save Game dialog is the Save Game command's, reached through its save-as step.
        if (auto* dialog = dynamic_cast<CDialogScreen*>(screen))
            dialog->SetOpeningCommand(id == APP_SAVE_GAME_AS ? APP_SAVE_GAME : id);
        AddShell(screen);
    }
    return CGolfShell::Tick();
}

CShell* CAppShell::Dispatch(int id)
{
    CGameSettings* settings = GameSettings();
    // Unsigned comparison: -1 and every id outside the table do nothing.
    if (static_cast<unsigned>(id) < APP_INTRO_MOVIE || static_cast<unsigned>(id) > APP_ZIDE_ROUND)
        return nullptr;
    if (!ScreenAvailable(id))
        return nullptr;
    switch (id)
    {
    case APP_INTRO_MOVIE:
        return m_factory->CreateMovieShell(this, 1253, APP_HARDWARE_CHECK, false, false);
    case APP_MAIN_MENU:
        if (m_mainWindow)
            m_mainWindow->ActivateWindow();
        ReturnToFrontEnd();
        RemoveImagePreCache();
        return m_factory->CreateMainMenuShell(this);
    case APP_LEAVE_REMOTE_GAME:
        CSoundCommand().FlushAllSounds();
        if (settings->GameType() == PLAYGOLF_INTERNET)
            NotifySession(MSG_LEAVE_INTERNET_GAME);
        else
        {
            if (settings->GameType() == PLAYGOLF_LAN || settings->GameType() == PLAYGOLF_LAN2)
                m_factory->ClearDefaultsRandomized();
            PostCommand(APP_MAIN_MENU);
        }
        return nullptr;
    case APP_WHOS_PLAYING:
        if (settings->IsRemoteGame())
            return m_factory->CreateNetworkGolferSetupScreen();
        return m_factory->CreateWhosPlayingShell(this);
    case APP_PAIRING:
        LeaveFrontEnd();
        return m_factory->CreatePairingShell(this);
    case APP_PLAYER_SETTINGS:
        return m_factory->CreatePlayerSettingsShell(this);
    case APP_LOAD_GAME:
    {
        std::string path = settings->SaveFile();
        // The file is read whole before the running game is given up for it: one that cannot be
        // loaded leaves a round in play (and its backup) as they were.
        CGameSettings check;
        if (m_session && !check.LoadFromFile(path.c_str(), true))
        {
            CErrorCommand().LoadError(path.c_str());
            return nullptr;
        }
        EndSession();
        if (settings->LoadFromFile(path.c_str(), true) && !settings->IsRemoteGame())
        {
            // An event kept at the start of a later round (saved at the card before it) goes on
            // as the card's Done goes on: the round is paired by the scores so far, then starts.
            const bool roundToBegin = settings->Holes72() > 1 && settings->RoundStates().empty();
            PostCommand(roundToBegin ? APP_PAIRING : APP_START_LEVEL_RESUMED);
        }
        else
        {
            CErrorCommand().LoadError(path.c_str());
            PostCommand(APP_MAIN_MENU);
        }
        return nullptr;
    }
    case APP_SAVE_GAME:
    {
        std::string path = settings->SaveFile();
        // A game that has its file is saved over it without asking; one that cannot be written
        // says so, as the save dialog does, rather than leave the player trusting a file that is
        // not there.
        if (path.empty())
            PostCommand(APP_SAVE_GAME_AS);
        else if (!settings->SaveToFile(path.c_str(), true))
            CErrorCommand().SaveError(path.c_str());
        return nullptr;
    }
    case APP_SAVE_GAME_AS:
        return m_factory->CreateSaveGameShell(this);
    case APP_BACK_TO_MAIN_MENU:
        PostCommand(APP_MAIN_MENU);
        return nullptr;
    case APP_OPTIONS:
    {
        CShell* options = m_factory->CreateOptionShell(m_inFrontEnd);
        if (options && m_inFrontEnd)
            options->SetResult(APP_MAIN_MENU);
        return options;
    }
    case APP_SCORECARD:
        RemoveQueuedCopies(id);
        return ShowScoreCard();
    case APP_RECORD_BOOK_AFTER_GAME:
        CSoundCommand().FlushAllSounds();
        ReturnToFrontEnd();
        return m_factory->CreateRecordBookShell(this, 1);
    case APP_RECORD_BOOK:
        RemoveQueuedCopies(id);
        return m_factory->CreateRecordBookShell(this, 0);
    case APP_NEW_GAME:
    case APP_NEW_GAME_2:
        PostCommand(APP_GAME_SETUP);
        return nullptr;
    case APP_FIND_LAN_GAME:
        return m_factory->CreateFindLANGameShell(this);
    case APP_SESSION_NOTICE_A:
        NotifySession(MSG_SESSION_NOTICE_A);
        return nullptr;
    case APP_SESSION_NOTICE_B:
        NotifySession(MSG_SESSION_NOTICE_B);
        return nullptr;
    case APP_SESSION_CALLBACK:
        if (m_session)
            m_session->OnAppEvent129(this);
        return nullptr;
    case APP_START_LEVEL_RESUMED:
    case APP_START_LEVEL:
        // A game begun afresh (from the pairing: a new game, Play Now, the demonstration round, a
        // season's round) has no file of its own yet: Ctrl+S asks for one, rather than write it
        // over the file of the game saved or restored before it. A resumed game, the next round of
        // an event and a play-off keep theirs.
        if (id == APP_START_LEVEL && settings->Holes72() <= 1)
            settings->SaveFile("");
        // The later rounds of an event (from their pairing) play under the game id drawn for them.
        StartLevel(id == APP_START_LEVEL_RESUMED, settings->Holes72() > 1);
        return nullptr;
    case APP_FINAL_SCORES:
        return ShowFinalScore();
    case APP_START_GAME:
    case APP_START_GAME_2:
    {
        CRenderSettings* render = CSystemCommand().GetRenderSettings();
        if (CDisplay* display = GetDisplay())
        {
            // The network front end (the lobby, its dialogs, the game setup, the golfer choice and
            // the waiting screens) is a front-end screen like any menu, laid out for the front
            // end's display: it stays there, and the round takes the chosen mode as its level
            // starts (StartLevel goes to the selected mode).
            const int software = render->SoftwareMode() ? 1 : 0;
            if (settings->IsRemoteGame())
                display->SelectMode(render->VideoMode(), render->BitDepth(), software);
            else
                display->SetMode(render->VideoMode(), render->BitDepth(), software);
        }
        if (settings->IsRemoteGame())
        {
            // A network game starts its session of its kind (after the login screen, or from
            // "-startnet"), which connects, logs in and opens the lobby; the game itself starts
            // from the lobby. Only a second start while that session runs is refused.
            if (!StartNetworkSession())
            {
                CErrorCommand().Show(24501, 24000, MB_OK);
                PostCommand(APP_REMOTE_START_FAILED);
            }
            return nullptr;
        }
        CreateSession();
        if (m_session)
            m_session->PostStartEvent(this, id == APP_START_GAME);
        return nullptr;
    }
    case APP_REPLAY_LEVEL:
        if (m_session)
            m_session->OnEndLevel();
        StartLevel(false);
        return nullptr;
    case APP_SAVE_SHOT:
        return m_factory->CreateSaveShotShell(this);
    case APP_NEW_PIN_PLACEMENTS:
    {
        // An event's next round drew its pins and game id from the event's own as the card of
        // the round before closed (CGameSettings::NextEventRound); a round of its own draws new
        // pins here.
        const bool eventRound = settings->Holes72() >= 2;
        if (!settings->IsRemoteGame())
        {
            if (!eventRound)
                settings->RandomizePinPlacements();
            // A later round of an event is paired afresh, by the golfers' scores so far; its
            // pairing goes on to the level.
            if (settings->Holes72() > 1 && settings->Holes72() <= 4)
                return m_factory->CreatePairingShell(this);
        }
        else if (CShell* wait = BeginNextNetworkRound())
            return wait;
        // Every round of an event starts here, the last one (4) included.
        if (settings->Holes72() <= 4)
            StartLevel(false, eventRound);
        return nullptr;
    }
    case APP_SEASON_SCHEDULE:
    case APP_SEASON_SCHEDULE_3:
        return m_factory->CreateSeasonScheduleShell(this, 2);
    case APP_SEASON_SCHEDULE_2:
    case APP_SEASON_SCHEDULE_4:
        return m_factory->CreateSeasonScheduleShell(this, 3);
    case APP_EVENT_EDITOR:
        return m_factory->CreateEventRoundShell(this);
    case APP_LOBBY_CLOSED:
        NotifySession(MSG_LOBBY_CLOSED);
        return nullptr;
    case APP_TITLE:
        if (CShell* preCache = m_factory->CreateImagePreCacheShell())
        {
            m_preCacheShell = preCache;
            preCache->PostCommand(100);
            AddShell(preCache);
        }
        return m_factory->CreateTitleShell(this);
    case APP_LEGAL:
        return m_factory->CreateLegalShell(this);
    case APP_COURSE_SETTINGS:
        if (settings->IsSeasonGame())
        {
            ShellEvent event = ShellEvent::AppMessage(MSG_COURSE_ACCEPTED, intptr_t(0));
            CAppShell::OnMessage(&event);
            return nullptr;
        }
        return m_factory->CreateCourseSettingsShell(this);
    case APP_GAME_SETUP:
        return m_factory->CreateGameSetupShell(this);
    case APP_LOGIN:
        // A network session whose login did not get through ends here: the login screen opens
        // again in the front end.
        if (m_session)
            ReturnToFrontEnd();
        return m_factory->CreateLoginShell();
    case APP_PROMO_SCREEN:
        return m_factory->CreateInsideNvShell(this);
    case APP_WAIT_GAME_SETUP:
        return m_factory->CreateWaitForGameSetupShell();
    case APP_WAIT_COURSE_SETUP:
        return m_factory->CreateWaitForCourseSetupShell();
    case APP_SAVE_BEST_SHOT:
    case APP_SAVE_BEST_PUTT:
    {
        CString name;
        GetString(id == APP_SAVE_BEST_SHOT ? kBestShotName : kBestPuttName, name);
        CString path;
        path.Format("Save\\%s.rpl", name.GetString());
        m_factory->WriteShotReplay(this, path);
        return nullptr;
    }
    case APP_LEADERBOARD:
        if (settings->RulesFlags().GetFlag(RULES_TOURNAMENT) && !settings->IsPracticeGame())
            return m_factory->CreateLeaderBoardShell(0);
        return nullptr;
    case APP_CADDIE_BOOK:
        return m_factory->CreateCaddieBookShell(this, m_session ? m_session->GetWatchedGroup() : -1);
    case APP_CAMERA_EDIT:
        return m_factory->CreateCameraEditShell();
    case APP_ANIMATIONS_IDLE:
        if (m_animationShell)
            m_animationShell->Idle();
        return nullptr;
    case APP_ANIMATIONS_RUN:
        if (m_animationShell)
            m_animationShell->Run();
        return nullptr;
    case APP_MOVIE_1251:
        return m_factory->CreateMovieShell(this, 1251, APP_PROMO_SCREEN, false, true);
    case APP_MOVIE_1252:
        return m_factory->CreateMovieShell(this, 1252, APP_PROMO_SCREEN, false, true);
    case APP_PLAY_NOW_PLAYERS:
        settings->GameType(PLAYGOLF_PLAYNOW);
        // Play Now sets up its game without the setup screen: the side bets that screen left on
        // (and saved with the defaults) belong to another game, and would keep every golfer
        // without winnings out of this one.
        settings->SideBets(false);
        return m_factory->CreateWhosPlayingShell(this);
    case APP_PLAY_NOW:
        return m_factory->CreatePlayNowShell(this);
    case APP_CREDITS:
        return m_factory->CreateCreditShell(this);
    case APP_HARDWARE_CHECK:
        if (CShell* test = m_factory->CreateRenderSettingsShell())
        {
            m_hardwareTestShell = test;
            AddShell(test);
            test->PostCommand(101);
        }
        PostCommand(APP_TITLE);
        return nullptr;
    case APP_CREATE_GAME:
        return m_factory->CreateCreateGameShell();
    case APP_SESSION_405:
        if (m_session)
            m_session->PostCommand(405);
        return nullptr;
    case APP_RECORD_BOOK_SEASON:
        RemoveQueuedCopies(id);
        return m_factory->CreateRecordBookShell(this, 2);
    case APP_PLAY_NOW_FINISH:
        return m_factory->CreatePlayNowFinishShell(this);
    case APP_ZIDE_EXIT:
    {
        CSoundCommand().FlushAllSounds();
        if (m_mainWindow)
            m_mainWindow->ActivateWindow();
        EndSession();
        EnterFrontEnd();
        RemoveImagePreCache();
        // Whatever screen was open when the player left (the main menu, the game setup) goes
        // first: the closing screen is the only one left.
        RemoveScreens();
        CShell* exitScreen = m_factory->CreateZideExitShell(this);
        // Leaving must never be lost: without the closing screen the program ends at once.
        if (!exitScreen)
            PostCommand(-1);
        return exitScreen;
    }
    case APP_MOVIE_1250:
        return m_factory->CreateMovieShell(this, 1250, APP_HARDWARE_CHECK, false, false);
    case APP_MOVIE_1254:
        return m_factory->CreateMovieShell(this, 1254, APP_LEAVE_REMOTE_GAME, true, false);
    case APP_TOURNAMENT_SCORES:
    {
        RemoveQueuedCopies(id);
        if (settings->RulesFlags().GetFlag(RULES_TOURNAMENT) && !settings->IsPracticeGame())
            return m_factory->CreateLeaderBoardShell(5);
        CShell* card = ShowScoreCard();
        if (card)
            m_factory->SetScoreCardAutoContinue(card, 5);
        return card;
    }
    case APP_ZIDE_ROUND:
        StartZideRound();
        return nullptr;
    default:
        return nullptr;
    }
}

bool CAppShell::ScreenAvailable(int id)
{
    if (m_factory->HasScreenFor(id))
        return true;
    CErrorCommand().Show(kNotAvailableText, "", 0);
    return false;
}

bool CAppShell::KeepsEndedChild(CShell* child)
{
    // A screen that ends with a command whose screen this build lacks must not leave the player
    // in front of nothing: it stays as it was before it ended, and the player is told.
    const int next = child->GetResult();
    if (next < APP_INTRO_MOVIE || next > APP_ZIDE_ROUND || m_factory->HasScreenFor(next))
        return false;
    while (child->FindCommand(-1, true) >= 0)
    {
    }
    // The message box steps the tree while it waits; the screen is not stepped meanwhile.
    CRunningShell running(child);
    ScreenAvailable(next);
    return true;
}

CShell* CAppShell::ShowScoreCard()
{
    if (CShell* card = m_factory->GetScoreCardInstance())
    {
        DetachShell(card);
        return card;
    }
    CGameSettings* settings = GameSettings();
    PlayerReferenceArray& selected = settings->GetSelectedPlayers();
    if (selected.GetSize() == 0)
        return nullptr;
    int watched = m_session ? m_session->GetWatchedGroup() : -1;
    CPlayer* first = selected[0] ? selected[0]->GetPlayer() : nullptr;
    CPlayer* shown = nullptr;
    for (int i = selected.GetSize() - 1; i >= 0 && !shown; --i)
    {
        CPlayer* player = selected[i] ? selected[i]->GetPlayer() : nullptr;
        if (player && player->Pairing() == watched)
            shown = player;
    }
    if (!shown)
        shown = first;
    return m_factory->CreateScoreShell(first, shown);
}

CShell* CAppShell::ShowFinalScore()
{
    CGameSettings* settings = GameSettings();
    int rounds = settings->Holes72();
    if (rounds == 0 || rounds == 4)
    {
        settings->RemoveBackup();
        settings->RulesFlags().SetFlag(RULES_GAMEOVER, true);
    }
    else if (rounds >= 1 && rounds <= 3)
    {
        // The event waits at its card for the next round: from now on it is kept (by Ctrl+S, and
        // in its backup, which a kill or a crash leaves) as it stands at that round's start.
        settings->BetweenRounds(true);
        settings->SaveBackUp();
    }
    ClearCommands();
    CSoundCommand sound;
    sound.FlushAllSounds();
    sound.StopMusic();
    sound.StartMusic(20);
    CShell* card = ShowScoreCard();
    if (card)
        m_factory->SetScoreCardEndOfRound(card);
    return card;
}

void CAppShell::PauseAnimations(bool pause)
{
    if (pause)
    {
        if (++m_pauseCount == 1)
            CAnimationCommand().Pause();
    }
    else if (m_pauseCount > 0)
    {
        if (--m_pauseCount == 0)
            CAnimationCommand().Play();
    }
}

void CAppShell::SetModalState(bool modal)
{
    if (!m_mainWindow)
        return;
    m_mainWindow->SetModalState(modal);
    m_mainWindow->SetFocus();
}

void CAppShell::CreateSession()
{
    CMachineSettings* machine = CSystemCommand().GetMachineSettings();
    machine->OnlineScoring(false);
    CGameSettings* settings = GameSettings();
    int type = settings->GameType();
    SessionShell::Kind wanted = type == PLAYGOLF_INTERNET ? SessionShell::KIND_INTERNET
                                : (type == PLAYGOLF_LAN || type == PLAYGOLF_LAN2) ? SessionShell::KIND_LAN
                                                                                  : SessionShell::KIND_LOCAL;
    if (m_session)
    {
        SessionShell::Kind kind = m_session->GetSessionKind();
        bool wrong = (kind == SessionShell::KIND_INTERNET && type != PLAYGOLF_INTERNET) ||
                     (kind == SessionShell::KIND_LAN && type != PLAYGOLF_LAN && type != PLAYGOLF_LAN2) ||
                     (kind == SessionShell::KIND_LOCAL && settings->IsRemoteGame());
        if (wrong)
        {
            CSoundManager* sound =
                CGolfKernel::GetKernel() ? CGolfKernel::GetKernel()->SoundManager() : nullptr;
            if (sound)
                sound->m_soundSwitch = 0;
            EndSession();
            settings->LoadAvailablePlayers();
            if (sound)
                sound->m_soundSwitch = 1;
        }
    }
    SessionShell* session = m_factory->CreateSession(wanted);
    if (!session)
        return;
    m_session = session;
    POINT position{0, 0};
    SIZE size{m_rect.right - m_rect.left, m_rect.bottom - m_rect.top};
    session->Move(&position, &size);
    AddShell(session);
}

bool CAppShell::StartNetworkSession()
{
    CGameSettings* settings = GameSettings();
    const SessionShell::Kind wanted =
        settings->IsInternetGame() ? SessionShell::KIND_INTERNET : SessionShell::KIND_LAN;
    if (m_session && m_session->GetSessionKind() == wanted)
        return false;
    CreateSession();
    if (!m_session || m_session->GetSessionKind() != wanted)
    {
        // This build makes no session of the kind: back to the menu, never a black screen.
        CErrorCommand().Show(kNotAvailableText, "", 0);
        PostCommand(APP_MAIN_MENU);
        return true;
    }
    m_session->PostStartEvent(this, false);
    return true;
}

CShell* CAppShell::BeginNextNetworkRound()
{
    CGameSettings* settings = GameSettings();
    NetworkCommand network;
    if (network.GetClientId(-1) == network.GetHostId())
    {
        // The host sends the next round's pins and its game id (which seeds the round's play and
        // wind), drawn from the event's as its card closed, and every machine plays the round on
        // them.
        network.SendGameSettings(NetworkCommand::TargetEverybody);
        DbgDebugMsg(1, "Network round: round %d sent to the other machines\n", settings->Holes72());
        return nullptr;
    }
    // A client lets the last round go (its card has closed), so that the host's settings for the
    // next round are taken, and waits for them before its level starts.
    if (m_session)
        m_session->RemoveAllShells();
    if (CGolfKernel* kernel = CGolfKernel::GetKernel())
        kernel->CleanUpSession();
    // Only settings that come from now on are the next round's.
    if (NetworkService* service = NetworkService::Current())
        service->ForgetGameSettingsArrival();
    DbgDebugMsg(1, "Network round: waiting for the host's round %d\n", settings->Holes72());
    return m_factory->CreateWaitForNextRoundShell();
}

void CAppShell::StartLevel(bool resume, bool keepGameId)
{
    LeaveFrontEnd();
    CGameSettings* settings = GameSettings();
    // Every round begun here (a new game, a play-off) draws its own game id, which seeds the
    // round's random play and its wind; the saved game keeps it, so a resumed game plays on under
    // the same one. An event's next round has the id drawn from the event's, and a network game
    // keeps the id the host gave it.
    if (!resume && !keepGameId && !settings->IsRemoteGame())
        settings->GenerateGameGUID();
    if (CGolfKernel* kernel = CGolfKernel::GetKernel())
        kernel->AnimationManager()->CleanUp();
    if (m_animationShell)
        m_animationShell->PostCommandFirst(AnimationShell::MODE_IDLE);
    if (m_session)
    {
        m_session->RemoveAllShells();
        if (CGolfKernel* kernel = CGolfKernel::GetKernel())
            kernel->CleanUpSession();
        ScriptCommand().LoadFromFile("music", nullptr);
    }
    else
        CreateSession();
    // Once the last level's games are gone: the backup is the round about to start, with nothing
    // of the round before it.
    settings->SaveBackUp();
    if (!m_session)
        return;
    m_session->PostCommand(resume ? 203 : 201);
    if (CDisplay* display = GetDisplay())
    {
        // Every road into a round (the menus, a quick start, a loaded game, a network game) plays
        // in the mode the Video page stored, whatever mode was selected before in this process.
        CRenderSettings* render = CSystemCommand().GetRenderSettings();
        const int storedMode = render ? static_cast<int>(render->VideoMode()) : CDisplay::FrontEndMode;
        if (render)
            display->SelectMode(storedMode, render->BitDepth(), render->SoftwareMode() ? 1 : 0);
        display->RestoreSelectedMode(m_mainWindow ? m_mainWindow->m_hWnd : nullptr);
        // The front end's mode is never a selected one: a stored front-end mode is set itself.
        if (render && storedMode == CDisplay::FrontEndMode && display->GetMode() != CDisplay::FrontEndMode)
            display->SetMode(CDisplay::FrontEndMode, render->BitDepth(), render->SoftwareMode() ? 1 : 0);
        if (display->IsFullScreen())
        {
            RECT full;
            display->FullScreenRect(&full);
            POINT position{full.left, full.top};
            SIZE size{full.right - full.left, full.bottom - full.top};
            Move(&position, &size);
        }
    }
    // A replayed or following level keeps the tool tips it has (a new one each time would pile up
    // under the top shell until the program ends).
    bool haveTips = false;
    for (int i = 0; m_toolTipShell && i < GetShellCount() && !haveTips; ++i)
        haveTips = GetShellAt(i) == m_toolTipShell;
    if (!haveTips)
    {
        m_toolTipShell = m_factory->CreateToolTipShell(RECT{0, 0, 10, 10});
        if (m_toolTipShell)
            AddShell(m_toolTipShell);
    }
}

void CAppShell::EndSession()
{
    // The demonstration round's settings were for it alone: the player's come back, as they are
    // still stored.
    if (m_machineBeforeDemo)
        *CSystemCommand().GetMachineSettings() = *m_machineBeforeDemo;
    if (m_renderBeforeDemo)
        *CSystemCommand().GetRenderSettings() = *m_renderBeforeDemo;
    m_machineBeforeDemo.reset();
    m_renderBeforeDemo.reset();
    if (m_session)
    {
        m_session = nullptr;
        // The children are forgotten before they go: a level that ends its groups as it goes
        // (a season round played out) still reaches the top shell, which must not then touch a
        // child already deleted.
        m_preCacheShell = nullptr;
        m_animationShell = nullptr;
        m_toolTipShell = nullptr;
        // The render settings shell governs the render settings for the whole program run, so it
        // outlives every session: all other children go.
        KeepOnlyShell(m_hardwareTestShell);
        if (CGolfKernel* kernel = CGolfKernel::GetKernel())
            kernel->CleanUpSession();
        NewAnimationShell();
        RemoteMessage::Flush();
        DeleteTextureCache();
#if defined(__GLIBC__)
        // A round frees tens of megabytes of pictures, panels and course data in pieces the C
        // allocator keeps for reuse: the end of the session is a quiet point to give them back,
        // so that rounds one after the other do not grow the program's resident memory.
        malloc_trim(0);
#endif
    }
    ScriptCommand().LoadFromFile("music", nullptr);
}

void CAppShell::ShowHoleMap(bool show)
{
    CMachineSettings* machine = CSystemCommand().GetMachineSettings();
    if (!machine)
        return;
    machine->ShowOverhead(show);
    CMachineSettings* own = m_machineBeforeDemo ? m_machineBeforeDemo.get() : machine;
    own->ShowOverhead(show);
    own->SaveToRegistry();
    // The round's hole map opens or closes as it does when the options change.
    SendSessionMessage(MSG_OPTIONS_CHANGED, 0);
}

bool CAppShell::SendSessionMessage(int id, intptr_t data)
{
    bool answer = false;
    if (m_session)
    {
        ShellEvent event = ShellEvent::AppMessage(static_cast<UINT>(id), data);
        answer = m_session->OnMessage(&event);
    }
    // The LAN finder's Back leaves nothing on the screen when no session takes it: the main menu.
    if (id == MSG_LAN_SEARCH_CANCELLED && !m_session)
        PostCommand(APP_MAIN_MENU);
    // Packets belong to whoever delivers them: delete them once delivered, or when nobody took them.
    if ((id == MSG_NETWORK_PACKET || id == MSG_NETWORK_PACKET_2) && data != 0)
        DeleteOwnedMessageData(id, data);
    return answer;
}

void CAppShell::NotifySession(int id, intptr_t data, bool flag)
{
    SendSessionMessage(id, data);
}

void CAppShell::NotifySessionQuit()
{
    if (m_session)
        m_session->NotifyQuit();
}

bool CAppShell::OnMessage(ShellEvent* event)
{
    if (event->message == 0)
    {
        switch (event->param)
        {
        case MSG_NETWORK_GAME_START:
            PostCommand(APP_WHOS_PLAYING);
            break;
        case MSG_COURSE_ACCEPTED:
            if (!GameSettings()->IsRemoteGame())
                PostCommand(APP_PAIRING);
            break;
        case MSG_HOLE_STARTED:
            if (m_animationShell)
                while (m_animationShell->FindCommand(AnimationShell::MODE_IDLE, true) >= 0)
                {
                }
            break;
        default:
            break;
        }
    }
    return CGolfShell::OnMessage(event);
}

bool CAppShell::OnKey(ShellEvent* event)
{
    bool ctrl = (GetAsyncKeyState(VK_CONTROL) & 0x8000) != 0;
    if (event->message == WM_KEYDOWN && ctrl)
    {
        if (event->x == 'H')
        {
            s_reflections = !s_reflections;
            RenderCommand().EnableReflections(s_reflections);
        }
        else if (event->x == 'J')
        {
            WavingFlag2::ToggleWind();
            return true;
        }
    }
    return CGolfShell::OnKey(event);
}

void CAppShell::StartZideRound()
{
    CSoundCommand sound;
    sound.FlushAllSounds();
    sound.TurnOn();
    if (m_mainWindow)
        m_mainWindow->ActivateWindow();
    EndSession();
    EnterFrontEnd();
    RemoveImagePreCache();

    CGameSettings* settings = GameSettings();
    // The round plays the defaults, which the game setup saved, a season game among them; but a
    // season's rounds are its own, played from its screens in order: this one is a game of its
    // own, which neither plays a season's round nor shows a season loaded earlier on its card.
    if (settings->IsSeasonGame())
        settings->GameType(PLAYGOLF_STANDARD);
    SeasonCommand().RemoveAll();
    settings->FirstHoleNumber(16);
    settings->LastHoleNumber(18);
    // Three holes of their own, whatever event was played before.
    settings->FourRounds(false);
    settings->Holes72(0);
    settings->RulesFlags().SetFlag(RULES_TOURNAMENTAMBIENCE, true);
    settings->SaveBackUp();
    settings->RandomizePinPlacements();

    // The round shows itself with settings of its own, in memory only: the player's stored ones
    // are neither changed nor lost (EndSession puts them back).
    CRenderSettings* render = CSystemCommand().GetRenderSettings();
    m_renderBeforeDemo = std::make_unique<CRenderSettings>(*render);
    render->ShowReflections(true);
    render->AnimatedGallery(false);

    CMachineSettings* machine = CSystemCommand().GetMachineSettings();
    m_machineBeforeDemo = std::make_unique<CMachineSettings>(*machine);
    machine->ShadowDistance(21600);
    machine->ShowGrid(1);
    machine->BallSize(2);
    machine->ChippingDistance(1080);
    machine->ShowSwingFeedback(true);
    // The hole map stays as the player keeps it (shown for a new player).
    machine->MotionFrequency(8, 0);
    machine->MotionFrequency(2, 3);
    machine->MotionFrequency(10, 0);
    machine->AmbientVolume(100);
    machine->SoundIsEnabled(true);
    machine->GolferVolume(100);
    machine->CaddieVolume(100);
    machine->MusicVolume(100);
    machine->TVAnnounceVolume(100);
    machine->CrowdVolume(100);
    machine->UsrInitVolume(100);
    machine->CrowdSounds(true);

    // After the backup: the backup keeps the conditions from before the demonstration round.
    settings->GreenCond(3);
    settings->RoughLength(2);
    settings->WindSpeed(2);

    while (ShowCursor(TRUE) < 0)
    {
    }
    PostCommand(APP_PAIRING);
}

int CAppShell::Deactivate()
{
    EndSession();
    WaitForEndingPicture();
    CDisplayableShell::Deactivate();
    if (m_mainWindow)
        m_mainWindow->ShutDown();
    return -1;
}

void CAppShell::WaitForEndingPicture()
{
    RegEntry entry(HKEY_LOCAL_MACHINE, RegEntry::ProductPath().c_str());
    char path[300] = {};
    // Ended by a signal: nobody is there to press a key.
    if (EndSignals::Requested())
        return;
    if (s_endingPictureShown || !entry.IsOpen() || !entry.GetString("EndingBMP", path, sizeof(path)) ||
        path[0] == '\0')
        return;
    if (_access(path, 0) != 0)
        return;
    s_endingPictureShown = true;
    // Wait for a key or a button, but never for ever: the program must always end.
    CGolfApp::FlushInputMessages();
    DWORD start = GetTickCount();
    while (!CGolfApp::FlushInputMessages())
    {
        if (GetTickCount() - start > kEndingPictureMaxWait)
            break;
        if (IHostBackend* host = GetHostBackend())
            host->WaitForInput();
        else
            Sleep(10);
    }
}
