// Every screen and dialog the program opens, as a player reads it at each display mode it is shown
// at: the front end's screens at the front end's own size, the round's panels and dialogs at every
// display mode. On each, every label reads on what is under it, no text is smaller than the front
// end's smallest, no control or text reaches past its panel (the display for a whole screen), no
// two lines run into each other, and every picture shown has its drawing.

#include "EngineTypes/GameSettings.h"
#include "EngineTypes/Player.h"
#include "EngineTypes/RenderSettings.h"
#include "Engine/CourseManager.h"
#include "Engine/GolfKernel.h"
#include "Engine/SystemCommand.h"
#include "Game/App/ScreenFactory.h"
#include "Game/Framework/DialogScreen.h"
#include "Game/Framework/MessageBox.h"
#include "Game/Framework/TextSizes.h"
#include "Game/Framework/ToolBar.h"
#include "Game/OnCourse/ClickMeterShell.h"
#include "Game/OnCourse/InterfaceControlShell.h"
#include "Game/Round/GameLevelShell.h"
#include "Game/Screens/FrontEnd/CourseSettingsShell.h"
#include "Game/Screens/GameSetup/GameSetupShell.h"
#include "Game/Screens/GolferEditor/PlayerSettingsShell.h"
#include "Game/Screens/Options/OptionShell.h"
#include "Game/Screens/Records/RecordBookShell.h"
#include "Game/Screens/Records/SaveRestoreShell.h"
#include "Game/Shells/ShellMessages.h"
#include "Platform/Animator/Png.h"
#include "Platform/Animator/Scene.h"
#include "Platform/DXWrap/Display.h"
#include "Platform/Image/Image.h"
#include "Support/NetworkServiceDouble.h"
#include "Support/ReadableScreen.h"
#include "Support/StartedProgramFixture.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{
struct Screen
{
    std::string name;
    std::function<CShell*(CAppShell*)> open;
    // The picture the screen's controls stand on; 0 for a screen that covers the display.
    int panel;
    // A panel of the round is shown at every display mode; the front end at its own.
    bool inRound;
    // Brings the open screen to the page or state to be read (nothing when null).
    std::function<void(CShell*)> show;
    // A screen that runs its own loop (a box asking a question): opens it, runs what is given
    // inside its loop and closes it. Used in place of open when set.
    std::function<void(const std::function<void()>&)> modal = nullptr;
};

IScreenFactory& Factory()
{
    return *GetProgramScreenFactory();
}

// The lobby service in memory the network screens show, while the test runs.
NetworkServiceDouble* g_net = nullptr;

// A lobby of a kind, on a service with a room of two games and their players, the player in one.
CShell* OpenLobby(NetworkService::Kind kind)
{
    g_net->m_kind = kind;
    g_net->ownId = 1;
    g_net->rooms = {{"Clubhouse", 3, ""}, {"Back Nine", 0, "pw"}};
    g_net->currentRoom = "Clubhouse";
    g_net->games = {{"Evening Round", 7, false, 0, {"Bob"}, ""}, {"Early Birds", 8, true, 0, {"Cy"}, ""}};
    g_net->players = {{"Me", 1, "", false},
                      {"Bob", 7, "Evening Round", false},
                      {"Cy", 8, "Early Birds", false},
                      {"Di", 9, "", false}};
    return Factory().CreateLobbyShell(kind == NetworkService::KIND_LAN ? SessionShell::KIND_LAN
                                                                       : SessionShell::KIND_INTERNET);
}

// A message box that is read while it is open, then closed unanswered.
class ReadBox : public CMessageBox
{
public:
    explicit ReadBox(const std::function<void()>& whileOpen) : m_whileOpen(whileOpen) {}
    bool RunModal() override
    {
        m_whileOpen();
        return false;
    }

private:
    std::function<void()> m_whileOpen;
};

Screen MessageBoxRow(const char* name, const char* text, UINT type)
{
    Screen row{name, nullptr, CMessageBox::BoxPicture, true, nullptr};
    row.modal = [text, type](const std::function<void()>& whileOpen)
    {
        // On the heap, as the program's boxes are; deleted by whoever made it once it is closed.
        auto* box = new ReadBox(whileOpen);
        std::shared_ptr<const bool> alive = box->GetAliveFlag();
        box->Open(text, 24000, type);
        if (*alive)
            delete box;
    };
    return row;
}

// The round's menu as the menu button at the bottom left opens it: the bar of the round's menus
// with the game's menu open beside it.
class RoundMenu : public CAnimatedDisplayShell
{
public:
    explicit RoundMenu(const RECT& display) : CAnimatedDisplayShell(display)
    {
        // Where the round's panels put it on this display (or where the player left it).
        auto* menu = new MenuIndicatorShell(
            this, HudDefaultPoint(HUD_PANEL_MENU, display.right - display.left, display.bottom - display.top));
        AddShell(menu);
        GolfToolBar* bar = menu->GetToolBar();
        for (int id : {TOOLBAR_BALL_OPTIONS, TOOLBAR_VIEW_MENU, TOOLBAR_GAME_MENU, TOOLBAR_CADDIE_BOOK,
                       TOOLBAR_SCORECARD, TOOLBAR_QUIT})
            bar->AddButton(id, 0);
        for (int id : {TOOLBAR_SAVE_SHOT, TOOLBAR_SAVE_GAME, TOOLBAR_QUIT})
            bar->AddButton(id, 1);
        bar->ShowButtons();
        m_bar = bar;
    }
    // Lights a menu's button, as the pointer over it does.
    void Light(int id)
    {
        if (ToolBarButton* button = m_bar->FindButton(id))
            button->OnFocus(true);
    }

private:
    GolfToolBar* m_bar = nullptr;
};

CShell* OpenRoundMenu(CAppShell* top)
{
    return new RoundMenu(*top->GetRect());
}

// The scorecard of a round on the default course: a group of two, the one shown (with the longest
// name) on the 14th, the other a hole behind.
CShell* OpenScorecard()
{
    CGameSettings* settings = CSystemCommand().GetGameSettings();
    if (!CCourseManager::Instance().GetCourse())
    {
        CCourseManager::Instance().FindAllCourses();
        const GUID course = CCourseManager::DefaultCourseGuid();
        settings->CourseGuid(&course);
        if (!CCourseManager::Instance().CreateCourse(course, *settings))
            return nullptr;
    }
    settings->FlushSelectedPlayers();
    CPlayer* shown = nullptr;
    for (const auto& [name, holes] : {std::pair<const char*, int>{"Maximilian Oberhollenzer", 14}, {"Ann", 13}})
    {
        CPlayer* player = shown ? static_cast<CPlayer*>(new AIGolfer()) : new HumanPlayer();
        player->SetName(name);
        player->Pairing(0);
        for (int hole = 1; hole <= holes; ++hole)
            player->SetStrokesEntry(hole, hole % 3 + 3);
        player->AddToTotalScore(holes * 4);
        player->SetRunningHoleNumber(holes);
        player->SetCurrentHoleNumber(holes);
        settings->GetSelectedPlayers().Add(new PlayerReference(player));
        if (!shown)
            shown = player;
    }
    return Factory().CreateScoreShell(nullptr, shown);
}

// Each page of a screen that has pages, as a row of its own.
void AddPages(std::vector<Screen>& screens, const Screen& screen, int pages,
              const std::function<void(CShell*, int)>& turnTo)
{
    for (int page = 0; page < pages; ++page)
    {
        Screen row = screen;
        row.name += " page " + std::to_string(page);
        row.show = [turnTo, page](CShell* shell) { turnTo(shell, page); };
        screens.push_back(row);
    }
}

const std::vector<Screen>& Screens()
{
    static const std::vector<Screen> screens = []
    {
        std::vector<Screen> all = {
            {"main menu", [](CAppShell* top) { return Factory().CreateMainMenuShell(top); }, 0, false, nullptr},
            {"who's playing", [](CAppShell* top) { return Factory().CreateWhosPlayingShell(top); }, 0, false,
             nullptr},
            {"course settings", [](CAppShell* top) { return Factory().CreateCourseSettingsShell(top); }, 0, false,
             nullptr},
            {"course settings, custom conditions",
             [](CAppShell* top) { return Factory().CreateCourseSettingsShell(top); }, 0, false,
             [](CShell* shell) { shell->SendCommand(CourseSettingsShell::PresetCustom); }},
            {"play now", [](CAppShell* top) { return Factory().CreatePlayNowShell(top); }, 0, false, nullptr},
            {"season schedule", [](CAppShell* top) { return Factory().CreateSeasonScheduleShell(top, 3); }, 0,
             false, nullptr},
            {"tournament editor", [](CAppShell* top) { return Factory().CreateEventRoundShell(top); }, 0, false,
             nullptr},
            {"find a LAN game", [](CAppShell* top) { return Factory().CreateFindLANGameShell(top); }, 0, false,
             nullptr},
            {"log in", [](CAppShell*) { return Factory().CreateLoginShell(); }, 0, false, nullptr},
            {"create a game", [](CAppShell*) { return Factory().CreateCreateGameShell(); }, 0, false, nullptr},
            {"credits", [](CAppShell* top) { return Factory().CreateCreditShell(top); }, 0, false, nullptr},
            {"save game", [](CAppShell* top) { return Factory().CreateSaveGameShell(top); }, 2001, true, nullptr},
            {"save replay", [](CAppShell* top) { return Factory().CreateSaveShotShell(top); }, 2001, true, nullptr},
            {"camera editor", [](CAppShell*) { return Factory().CreateCameraEditShell(); }, 0, true, nullptr},
            {"caddie book", [](CAppShell* top) { return Factory().CreateCaddieBookShell(top, 0); }, 0, true,
             nullptr},
            {"LAN lobby", [](CAppShell*) { return OpenLobby(NetworkService::KIND_LAN); }, 0, false, nullptr},
            {"Internet lobby", [](CAppShell*) { return OpenLobby(NetworkService::KIND_INTERNET); }, 0, false,
             nullptr},
            {"waiting for the game setup", [](CAppShell*) { return Factory().CreateWaitForGameSetupShell(); }, 0,
             false, nullptr},
            {"waiting for the course", [](CAppShell*) { return Factory().CreateWaitForCourseSetupShell(); }, 0,
             false, nullptr},
            {"scorecard", [](CAppShell*) { return OpenScorecard(); }, 0, true, nullptr},
            {"round menu", [](CAppShell* top) { return OpenRoundMenu(top); }, 0, true, nullptr},
            {"round menu, the pointer on Game", [](CAppShell* top) { return OpenRoundMenu(top); }, 0, true,
             [](CShell* shell) { static_cast<RoundMenu*>(shell)->Light(TOOLBAR_GAME_MENU); }},
            MessageBoxRow("message box", "This game was set up for network play and cannot be started here.",
                          MB_OK),
            MessageBoxRow("message box, three answers",
                          "The replay file could not be written: the disk is full or the folder cannot be "
                          "written to. Try again, leave the replay unsaved, or go on without it.",
                          MB_ABORTRETRYIGNORE),
        };
        AddPages(all, {"game setup", [](CAppShell* top) { return Factory().CreateGameSetupShell(top); }, 0, false,
                        nullptr},
                 GameSetupShell::PageCount,
                 [](CShell* shell, int page)
                 {
                     auto* setup = dynamic_cast<GameSetupShell*>(shell);
                     TabShell* wanted = setup->GetPage(static_cast<GameSetupShell::Page>(page));
                     if (wanted && setup->GetCurrentPage() != wanted)
                     {
                         setup->GetCurrentPage()->Close();
                         wanted->Open();
                     }
                 });
        AddPages(all, {"record book", [](CAppShell* top) { return Factory().CreateRecordBookShell(top, 0); }, 0,
                       false, nullptr},
                 CRecordBookShell::PageCount, [](CShell* shell, int page)
                 { shell->PostCommand(CRecordBookShell::FirstTabText + page); });
        AddPages(all, {"golfer editor", [](CAppShell* top) { return Factory().CreatePlayerSettingsShell(top); }, 0,
                       false, nullptr},
                 3, [](CShell* shell, int page)
                 {
                     const int buttons[] = {CPlayerSettingsShell::AppearanceButton,
                                            CPlayerSettingsShell::EquipmentButton,
                                            CPlayerSettingsShell::AbilityButton};
                     shell->PostCommand(buttons[page]);
                 });
        for (bool inRound : {false, true})
            AddPages(all, {inRound ? "options in the round" : "options",
                           [inRound](CAppShell*) { return Factory().CreateOptionShell(!inRound); }, 0, inRound,
                            nullptr},
                     OptionShell::PageCount,
                     [](CShell* shell, int page) { shell->PostCommand(OptionShell::kTabCommands[page]); });
        return all;
    }();
    return screens;
}

// The problems of the scene as it stands: one line each, empty when it reads.
std::string Problems(const RECT& panel, const std::set<const Animate*>& before)
{
    std::vector<std::string> problems = ReadableScreen::UnreadableTexts();
    for (const std::string& line : ReadableScreen::OutsidePanel(panel, before))
        problems.push_back(line);
    for (const std::string& line : ReadableScreen::OverlappingTexts())
        problems.push_back(line);
    for (const std::string& line : ReadableScreen::CutListRows())
        problems.push_back(line);
    for (const std::string& line : ReadableScreen::CutTexts())
        problems.push_back(line);
    for (const SceneObject& object : AnimatorScene::Instance().VisibleObjects())
    {
        const std::string& words = object.text.empty() ? object.label : object.text;
        if (!words.empty() && object.textSize > 0 && object.textSize < TextSizes::Smallest &&
            !before.count(object.object))
            problems.push_back("\"" + words + "\" is " + std::to_string(object.textSize) +
                               " px, smaller than the front end's smallest text");
    }
    for (const SceneObject& object : AnimatorScene::Instance().VisibleObjects())
        if (object.bitmapId > 0 && !Bitmaps::HasArt(object.bitmapId))
            problems.push_back(object.kind + " picture " + std::to_string(object.bitmapId) + " has no drawing");
    return ReadableScreen::Lines(problems);
}

class EveryScreenReadsTest : public StartedProgramTest
{
protected:
    EveryScreenReadsTest() : m_net(NetworkServiceDouble::Install(NetworkService::KIND_LAN)) { g_net = m_net.service; }
    ~EveryScreenReadsTest() override { g_net = nullptr; }

    void TearDown() override
    {
        // The scorecard's golfers and course.
        if (CGolfKernel* kernel = CGolfKernel::GetKernel())
            kernel->GameManager()->RemoveAllGames();
        CSystemCommand().GetGameSettings()->FlushSelectedPlayers();
        CCourseManager::Instance().CleanUp();
    }

    NetworkServiceDouble::Guard m_net;

    // "Continue", shown on the help line.
    static constexpr int HelpText = 28205;

    // Opens the screen at the display mode, checks it and closes it again.
    std::string Check(const Screen& screen, int mode)
    {
        EXPECT_TRUE(GetDisplay()->SetMode(mode, 1, 0));
        // The window takes the mode's size, and the top shell the window's, as the frame's sizing
        // gives it.
        POINT origin{0, 0};
        SIZE size{};
        ScreenshotSize(&size.cx, &size.cy);
        m_top->Move(&origin, &size);
        m_top->RunTick();
        const std::set<const Animate*> before = ReadableScreen::SceneNow();
        if (screen.modal)
        {
            std::string problems = "not shown";
            screen.modal(
                [&]
                {
                    for (int i = 0; i < 3; ++i)
                        m_top->RunTick();
                    problems = Read(screen, nullptr, before);
                });
            m_top->RunTick();
            return problems;
        }
        CShell* shell = screen.open(m_top);
        if (!shell)
            return "not made";
        m_top->AddShell(shell);
        for (int i = 0; i < 3; ++i)
            m_top->RunTick();
        if (screen.show)
        {
            screen.show(shell);
            for (int i = 0; i < 3; ++i)
                m_top->RunTick();
        }
        const std::string problems = Read(screen, shell, before);
        // A save dialog goes by its Cancel, as the player closes it (its name field would take a
        // removal for the end of the typing).
        if (dynamic_cast<SaveRestoreShell*>(shell))
        {
            shell->SendCommand(SaveRestoreShell::CMD_CANCEL);
            m_top->RunTick();
        }
        if (m_top->HasShell(shell))
            m_top->RemoveShell(shell);
        m_top->RunTick();
        return problems;
    }

    // The problems of the open screen as it stands (the shell when it is one of the tree's), and
    // its picture kept at the two common sizes.
    std::string Read(const Screen& screen, CShell* shell, const std::set<const Animate*>& before)
    {
        // A help text on the help line of the screens that have one.
        ShellEvent help = ShellEvent::AppMessage(MSG_HELP_TEXT_SHOW, HelpText);
        m_top->OnMessage(&help);
        m_top->RunTick();
        int width = 0;
        int height = 0;
        ScreenshotSize(&width, &height);
        RECT panel{0, 0, width, height};
        SceneObject picture;
        if (screen.panel && AnimatorScene::Instance().FindBitmap(screen.panel, &picture))
            panel = picture.bounds;
        // The help line runs along the bottom of the display, under a dialog's panel too.
        std::set<const Animate*> notOfThePanel = before;
        std::string problems;
        if (auto* dialog = dynamic_cast<CDialogScreen*>(shell); dialog && dialog->GetHelpLine())
        {
            notOfThePanel.insert(dialog->GetHelpLine());
            for (const SceneObject& line : AnimatorScene::Instance().VisibleObjects())
                if (line.object == dialog->GetHelpLine() &&
                    !ReadableScreen::Inside(line.textBounds, RECT{0, 0, width, height}))
                    problems += "the help line \"" + line.text + "\" at (" + std::to_string(line.textBounds.left) +
                                ", " + std::to_string(line.textBounds.top) + ")-(" +
                                std::to_string(line.textBounds.right) + ", " +
                                std::to_string(line.textBounds.bottom) + ") in " + std::to_string(line.bounds.top) + "-" + std::to_string(line.bounds.bottom) + " is off the display\n";
        }
        problems += Problems(panel, notOfThePanel);
        // The screen as the player sees it at the two common sizes, kept to be looked at.
        if (width == 800 || width == 1024)
        {
            std::string file = "readable-" + screen.name + "-" + std::to_string(width) + ".png";
            for (char& c : file)
                if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-')
                    c = '-';
            std::filesystem::create_directories(PARVELLA_TEST_OUTPUT);
            std::string error;
            EXPECT_TRUE(WriteScreenshotPng((std::string(PARVELLA_TEST_OUTPUT) + "/" + file).c_str(), &error))
                << error;
        }
        return problems;
    }
};

TEST_F(EveryScreenReadsTest, EveryScreenAndDialogReadsInsideItsPanelAtEveryDisplayMode)
{
    ASSERT_TRUE(m_ok);
    int checked = 0;
    for (const Screen& screen : Screens())
    {
        if (!screen.inRound)
        {
            EXPECT_EQ("", Check(screen, CDisplay::FrontEndMode)) << screen.name;
            ++checked;
            continue;
        }
        for (int mode = SCREENMODE_640X480; mode <= static_cast<int>(SCREENMODE_1600X1200); ++mode)
        {
            EXPECT_EQ("", Check(screen, mode)) << screen.name << " at mode " << mode;
            ++checked;
        }
    }
    EXPECT_EQ(checked, 135) << "every screen of the table, at each of its modes";
}

} // namespace
