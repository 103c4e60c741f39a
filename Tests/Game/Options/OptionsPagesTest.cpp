// The options screen's pages: what each control writes, what opening a page leaves alone, what
// Cancel puts back and what OK keeps.

#include "OptionsFixture.h"

#include "Engine/CourseView.h"
#include "Engine/GolfKernel.h"
#include "Engine/GolferStore.h"
#include "Engine/Round/RoundGame.h"
#include "EngineTypes/Player.h"
#include "Game/App/MainFrame.h"
#include "Game/OnCourse/RoundViewMaker.h"
#include "Game/Round/RoundView.h"
#include "Game/Shells/ShellMessages.h"
#include "Platform/DXWrap/Display.h"
#include "Platform/Animator/Scene.h"
#include "Support/RecordingShell.h"

#include "Platform/Win/Clock.h"

#include <algorithm>
#include <cmath>

namespace
{
// Opening the screen and every page, and going round the tabs twice, changes no setting, also for
// stored values the lists cannot show (a cache of 35 MB, trees that do not sway, a mode of the
// second row).
TEST_F(OptionsTest, OpeningTheScreenAndEveryPageChangesNoSetting)
{
    m_machine->SwapFileSizeMB(35);
    m_render->AnimatedTrees(false);
    m_render->SetVideoMode(SCREENMODE_1152X864);
    m_render->SetBitDepth(BITDEPTH_16);
    m_render->UseStaticMode(true);
    m_machine->MusicVolume(63);
    const SettingsBytes before = SettingsBytes::Now();
    OpenScreen();
    EXPECT_EQ(m_screen->GetCurrentIndex(), OptionShell::PageCourse);
    EXPECT_TRUE(SettingsBytes::Now() == before) << "opening on the course page";
    for (int round = 0; round < 2; ++round)
        for (int page : {0, 2, 3, 4, 1})
        {
            Switch(page);
            EXPECT_TRUE(SettingsBytes::Now() == before) << "opening page " << page;
        }
    EXPECT_EQ(m_machine->SwapFileSizeMB(), 35);
    EXPECT_FALSE(m_render->AnimatedTrees());
}

// Every page's controls change the setting they stand for, and Cancel puts every one back.
TEST_F(OptionsTest, CancelPutsBackEverythingThePagesChanged)
{
    OpenScreen();
    const SettingsBytes before = SettingsBytes::Now();
    auto* course = PageAt<CourseOptions>(OptionShell::PageCourse);
    Choose(course, course->GetCacheList(), 4);
    Tick(course, course->GetBox(0), CourseOptions::GalleryBox, !m_render->AnimatedGallery());
    Slide(course, course->GetSlider(0), 0.5f, true);
    Switch(OptionShell::PageVideo);
    auto* video = PageAt<VideoOptions>(OptionShell::PageVideo);
    Choose(video, video->GetList(1), 0);
    Switch(OptionShell::PageGame);
    auto* game = PageAt<GameOptions>(OptionShell::PageGame);
    Choose(game, game->GetList(2), 7);
    Tick(game, game->GetBox(1), GameOptions::OverheadBox, !m_machine->ShowOverhead());
    Switch(OptionShell::PageGolfer);
    auto* golfer = PageAt<GolferOptions>(OptionShell::PageGolfer);
    Choose(golfer, golfer->GetList(0), 0);
    Switch(OptionShell::PageSound);
    auto* sound = PageAt<SoundOptions>(OptionShell::PageSound);
    Slide(sound, sound->GetSlider(3), 0.1f, true);
    ASSERT_FALSE(SettingsBytes::Now() == before) << "the pages changed nothing";
    EXPECT_EQ(m_machine->CrowdVolume(), 10);
    EXPECT_EQ(m_render->TreeLODTransition1(), 3375u);

    m_screen->OnDone();
    Steps(3);
    EXPECT_FALSE(m_top->HasShell(m_screen));
    EXPECT_TRUE(SettingsBytes::Now() == before) << "Cancel left a change behind";
}

// OK keeps the changes and stores both records: a later start reads them back.
TEST_F(OptionsTest, OkKeepsAndStoresTheChanges)
{
    OpenScreen();
    auto* course = PageAt<CourseOptions>(OptionShell::PageCourse);
    Slide(course, course->GetSlider(1), 0.1f, true);
    Switch(OptionShell::PageGolfer);
    auto* golfer = PageAt<GolferOptions>(OptionShell::PageGolfer);
    Choose(golfer, golfer->GetList(0), 0);
    EXPECT_TRUE(m_screen->GolfersChanged());
    Switch(OptionShell::PageVideo);
    auto* video = PageAt<VideoOptions>(OptionShell::PageVideo);
    Choose(video, video->GetList(1), 1);
    const int mode = video->ModeOfRow(1);
    m_screen->PostCommand(BAR_FORWARD);
    Steps(3);
    EXPECT_FALSE(m_top->HasShell(m_screen));
    CMachineSettings storedMachine;
    CRenderSettings storedRender;
    ASSERT_TRUE(storedMachine.LoadFromRegistry());
    ASSERT_TRUE(storedRender.LoadFromRegistry());
    EXPECT_EQ(storedMachine.GolferDetail(), 0);
    EXPECT_EQ(storedRender.GolferDetail(), 0);
    EXPECT_EQ(storedRender.HoleLoadSize(), 2160u) << "a tenth of the slider is raised to the least load";
    EXPECT_EQ(static_cast<int>(storedRender.VideoMode()), mode);
    EXPECT_EQ(static_cast<int>(m_render->VideoMode()), mode);
}

// What each list row and box of the game and golfer pages writes.
TEST_F(OptionsTest, GameAndGolferPageControlsWriteTheirSettings)
{
    OpenScreen();
    Switch(OptionShell::PageGame);
    auto* game = PageAt<GameOptions>(OptionShell::PageGame);
    struct ListCase
    {
        int list;
        int row;
        int (*read)(const CMachineSettings&);
        int expected;
    };
    const ListCase gameCases[] = {
        {0, 2, [](const CMachineSettings& m) { return static_cast<int>(m.ShowGrid()); }, 2},
        {1, 4, [](const CMachineSettings& m) { return m.BallSize(); }, 4},
        {2, 0, [](const CMachineSettings& m) { return m.ChippingDistance(); }, 180},
        {2, 3, [](const CMachineSettings& m) { return m.ChippingDistance(); }, 720},
        {2, 11, [](const CMachineSettings& m) { return m.ChippingDistance(); }, 2160},
    };
    for (const ListCase& c : gameCases)
    {
        Choose(game, game->GetList(c.list), c.row);
        EXPECT_EQ(c.read(*m_machine), c.expected) << "game list " << c.list << " row " << c.row;
    }
    EXPECT_EQ(GameOptions::ChippingRowText(2), "Within 45 feet.");
    EXPECT_EQ(GameOptions::ChippingRowText(3), "Within 20 yards.");
    Choose(game, game->GetList(3), 0);
    EXPECT_FALSE(m_render->Flags().GetFlag(RENDER_DYNAMICCAMERAS));
    Choose(game, game->GetList(3), 1);
    EXPECT_TRUE(m_render->Flags().GetFlag(RENDER_DYNAMICCAMERAS));
    Tick(game, game->GetBox(0), GameOptions::FeedbackBox, false);
    EXPECT_FALSE(m_machine->ShowSwingFeedback());
    Tick(game, game->GetBox(1), GameOptions::OverheadBox, false);
    EXPECT_FALSE(m_machine->ShowOverhead());

    Switch(OptionShell::PageGolfer);
    auto* golfer = PageAt<GolferOptions>(OptionShell::PageGolfer);
    Choose(golfer, golfer->GetList(1), 0);
    EXPECT_FALSE(m_machine->GolferShadow());
    Choose(golfer, golfer->GetList(1), 1);
    EXPECT_TRUE(m_machine->GolferShadow());
    const struct
    {
        int box;
        int id;
        int index;
        int on;
    } boxes[] = {{0, GolferOptions::IdleBox, 8, 2},
                 {1, GolferOptions::WalkBox, 2, 2},
                 {2, GolferOptions::CelebrateBox, 10, 3}};
    for (const auto& b : boxes)
    {
        Tick(golfer, golfer->GetBox(b.box), b.id, false);
        EXPECT_EQ(m_machine->MotionFrequency(b.index), 0) << b.id;
        Tick(golfer, golfer->GetBox(b.box), b.id, true);
        EXPECT_EQ(m_machine->MotionFrequency(b.index), b.on) << b.id;
    }
    EXPECT_EQ(m_machine->OtherMotionFrequency(10), 3);
}

// The course page: the sliders' values, the cache rows, the shadow box; the sliders' values reach
// the render settings when the page is left, with the trees' swaying.
TEST_F(OptionsTest, CoursePageControlsWriteTheirSettings)
{
    OpenScreen();
    auto* course = PageAt<CourseOptions>(OptionShell::PageCourse);
    Slide(course, course->GetSlider(0), 0.5f);
    EXPECT_EQ(course->TreeDistance(), 3375);
    EXPECT_EQ(course->SecondTreeDistance(), 4455);
    Slide(course, course->GetSlider(1), 1.0f);
    EXPECT_EQ(course->HoleLoad(), 13500);
    Slide(course, course->GetSlider(2), 0.0f, true);
    EXPECT_EQ(course->TreeCount(), 0);
    Choose(course, course->GetCacheList(), 0);
    EXPECT_EQ(m_machine->SwapFileSizeMB(), 0);
    Choose(course, course->GetCacheList(), 12);
    EXPECT_EQ(m_machine->SwapFileSizeMB(), 300);
    Tick(course, course->GetBox(1), CourseOptions::ShadowBox, false);
    EXPECT_EQ(m_machine->ShadowDistance(), 0);
    Tick(course, course->GetBox(1), CourseOptions::ShadowBox, true);
    EXPECT_EQ(m_machine->ShadowDistance(), 21600);
    Switch(OptionShell::PageGame);
    EXPECT_EQ(m_render->TreeLODTransition1(), 3375u);
    EXPECT_EQ(m_render->TreeLODTransition2(), 4455u);
    EXPECT_EQ(m_render->HoleLoadSize(), 13500u);
    EXPECT_EQ(m_render->NumberAnimatedTrees(), 0u);
    EXPECT_FALSE(m_render->AnimatedTrees()) << "no tree sways when none is to";
}

// Stored values the controls cannot show (bytes written by another version, or by hand) show the
// nearest row or the slider's end, and are left as they are.
TEST_F(OptionsTest, StoredValuesOutsideTheRowsShowTheNearestRow)
{
    m_machine->ShowGrid(200);
    m_machine->BallSize(9);
    m_machine->ChippingDistance(0);
    m_machine->GolferDetail(7);
    m_machine->SwapFileSizeMB(1275);
    m_machine->AmbientVolume(150);
    m_machine->CrowdVolume(-10);
    m_render->TreeLODTransition1(100000);
    OpenScreen();
    auto* course = PageAt<CourseOptions>(OptionShell::PageCourse);
    EXPECT_EQ(course->GetCacheList()->GetSelection(), CourseOptions::CacheRows - 1);
    EXPECT_FLOAT_EQ(course->GetSlider(0)->GetPosition(), 1.0f);
    Switch(OptionShell::PageGame);
    auto* game = PageAt<GameOptions>(OptionShell::PageGame);
    EXPECT_EQ(game->GetList(0)->GetSelection(), 3);
    EXPECT_EQ(game->GetList(1)->GetSelection(), 4);
    EXPECT_EQ(game->GetList(2)->GetSelection(), 0);
    m_machine->ChippingDistance(100 * 36);
    game->RefreshControls();
    EXPECT_EQ(game->GetList(2)->GetSelection(), GameOptions::ChippingRows - 1);
    Switch(OptionShell::PageGolfer);
    EXPECT_EQ(PageAt<GolferOptions>(OptionShell::PageGolfer)->GetList(0)->GetSelection(), 2);
    Switch(OptionShell::PageSound);
    auto* sound = PageAt<SoundOptions>(OptionShell::PageSound);
    EXPECT_EQ(SoundOptions::Percent(sound->GetSlider(0)), 100);
    EXPECT_EQ(SoundOptions::Percent(sound->GetSlider(3)), 0);
    EXPECT_EQ(m_machine->AmbientVolume(), 150) << "shown, not written";
    EXPECT_EQ(m_machine->ShowGrid(), 200);
    // A slider moved writes the value it shows.
    Slide(sound, sound->GetSlider(2), 0.5f);
    EXPECT_EQ(m_machine->AmbientVolume(), 100);
    EXPECT_EQ(m_machine->CrowdVolume(), 0);
}

// The video page offers the display's modes; a software-only display offers the modes it has at
// both depths, and the choice of a row writes that row's mode.
TEST_F(OptionsTest, VideoPageOffersTheDisplaysModes)
{
    CDisplay* display = GetDisplay();
    ASSERT_NE(display, nullptr);
    display->SetHardwareAvailable(false);
    display->SetAvailableModes((1u << 1) | (1u << 2) | (1u << 4));
    OpenScreen();
    Switch(OptionShell::PageVideo);
    auto* video = PageAt<VideoOptions>(OptionShell::PageVideo);
    EXPECT_FALSE(video->HardwareAvailable());
    EXPECT_EQ(video->GetList(0)->GetRowCount(), 1);
    ASSERT_EQ(video->GetList(1)->GetRowCount(), 3);
    Choose(video, video->GetList(1), 1);
    EXPECT_EQ(m_render->VideoMode(), SCREENMODE_1024X768);
    EXPECT_TRUE(m_render->SoftwareMode());
    Choose(video, video->GetList(2), 1);
    EXPECT_EQ(m_render->BitDepth(), BITDEPTH_32);
    EXPECT_EQ(m_render->VideoMode(), SCREENMODE_1024X768);
    display->SetHardwareAvailable(true);
    display->SetAvailableModes(0x7F);
}

// A graphics device that says how large a picture its desktop shows whole.
class DesktopDevice : public IGraphicsDevice
{
public:
    DesktopDevice(int width, int height) : m_width(width), m_height(height) {}
    bool Describe(GraphicsDeviceInfo* info) override
    {
        info->rendererName = "desktop";
        info->maxTextureSize = 4096;
        info->hardware = true;
        info->showableWidth = m_width;
        info->showableHeight = m_height;
        return true;
    }

private:
    int m_width;
    int m_height;
};

// Only the modes the desktop shows whole are offered (a window larger than the desktop would
// have the swing meter and the tool bar out of sight): a 1024 x 768 desktop less its panel and a
// window's frame takes 640 x 480 and 800 x 600; a 1280 x 1024 desktop full screen every mode up
// to its own size; a device that does not tell, every mode.
TEST_F(OptionsTest, VideoPageOffersOnlyTheModesTheDesktopShowsWhole)
{
    CDisplay* display = GetDisplay();
    ASSERT_NE(display, nullptr);
    const struct
    {
        int width, height;
        std::vector<int> modes;
    } cases[] = {
        {1020, 710, {SCREENMODE_640X480, SCREENMODE_800X600}},
        {1024, 768, {SCREENMODE_640X480, SCREENMODE_800X600, SCREENMODE_1024X768}},
        {1280, 1024, {0, 1, 2, 3, 4, 5}},
        {0, 0, {0, 1, 2, 3, 4, 5, 6}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        DesktopDevice device(c.width, c.height);
        display->SetGraphicsDevice(&device);
        std::vector<int> offered;
        for (int mode = 0; mode < CDisplay::ModeCount; ++mode)
            if (display->IsModeAvailable(mode, 1, false))
                offered.push_back(mode);
        EXPECT_EQ(offered, c.modes);
        display->SetGraphicsDevice(nullptr);
    }
    // The page lists what the display offers: on the small desktop, two modes.
    DesktopDevice small(cases[0].width, cases[0].height);
    display->SetGraphicsDevice(&small);
    OpenScreen();
    auto* video = PageAt<VideoOptions>(OptionShell::PageVideo);
    ASSERT_NE(video, nullptr);
    std::vector<int> rows;
    for (int row = 0; row < video->GetList(1)->GetRowCount(); ++row)
        rows.push_back(video->ModeOfRow(row));
    EXPECT_EQ(rows, cases[0].modes);
    display->SetGraphicsDevice(nullptr);
}
} // namespace

namespace
{
// The screen over a running game: the top shell is not in the front end.
class OptionsInGameTest : public StartedProgramTest
{
};

// During a game the display mode cannot change (the video tab and the camera list are greyed), the
// screen has its own OK and Cancel, a course page left unchanged says nothing, and OK tells the
// running game that the options changed and closes without a result.
TEST_F(OptionsInGameTest, OverAGameTheVideoTabIsOffAndOkTellsTheGame)
{
    ASSERT_FALSE(m_top->IsInFrontEnd());
    ShellCallLog log;
    auto* listener = new RecordingShell("game", &log);
    m_top->AddShell(listener);
    auto* screen = dynamic_cast<OptionShell*>(GetProgramScreenFactory()->CreateOptionShell(false));
    ASSERT_NE(screen, nullptr);
    m_top->AddShell(screen);
    for (int i = 0; i < 4; ++i)
        m_top->RunTick();
    EXPECT_GE(screen->GetTab(OptionShell::PageVideo)->GetButtonState(), 2) << "the video tab is not greyed";
    screen->PostCommand(OptionShell::kTabCommands[OptionShell::PageGame]);
    m_top->RunTick();
    m_top->RunTick();
    ASSERT_EQ(screen->GetCurrentIndex(), OptionShell::PageGame);
    auto* game = dynamic_cast<GameOptions*>(screen->GetPage(OptionShell::PageGame));
    EXPECT_TRUE(game->GetList(3)->IsDisabled()) << "cameras can be changed during a game";
    log.Clear();
    screen->PostCommand(OptionShell::OkButton);
    for (int i = 0; i < 3; ++i)
        m_top->RunTick();
    EXPECT_FALSE(m_top->HasShell(screen));
    EXPECT_TRUE(log.Contains("game.message " + std::to_string(MSG_OPTIONS_CHANGED)))
        << ::testing::PrintToString(log.Entries());
    // The listener goes while its log is still there.
    m_top->RemoveShell(listener);
}
} // namespace

namespace
{
// A watched round: its turns take their time on the manual clock, which the test holds.
class OptionsOverARoundTest : public OptionsTest
{
protected:
    void SetUp() override
    {
        OptionsTest::SetUp();
        InstallRoundViewMaker();
    }
    void TearDown() override { SetRoundViewMaker(nullptr); }
};

// Ctrl+O's OK over a round re-places the golfers in play with the golfer options chosen: they
// take the motions the page now gives (walking and idle motions off, celebrations kept), and a
// golfer on its way to its place stands there at once. Cancel leaves them as they were.
TEST_F(OptionsOverARoundTest, OkReplacesTheGolfersInPlayWithTheChangedGolferOptions)
{
    m_top->SetScreenFactory(GetProgramScreenFactory());
    std::string error;
    ASSERT_TRUE(GolferStore::ChooseGolfers({"Mara Kettle", "Oskar Brandt"}, error)) << error;
    m_top->HandleCommandLine("/QUICKSTART");
    Round::RoundGame* game = nullptr;
    ASSERT_TRUE(RunUntil(
        [&]
        {
            game = CGolfKernel::GetKernel()->GameManager()->GetGame(0);
            return game && game->NumPlayers() == 2 && game->HoleInPlay();
        },
        20000));
    ASSERT_FALSE(m_top->IsInFrontEnd());
    for (int g = 0; g < 2; ++g)
    {
        const GolferMotionSet& set = game->Player(g)->GetBody()->Motions().set;
        EXPECT_TRUE(set.idle && set.walk && set.celebrate) << "golfer " << g << " with the fresh options";
    }
    // The golfer who waits is sent thirty yards on and sets off; half a second later it is on its way.
    const int waiting = game->NextToPlay() == 0 ? 1 : 0;
    CPlayer* walker = game->Player(waiting);
    Gl::CourseFrame frame;
    EngineCourseScene& scene = EngineCourseScene::Instance();
    scene.SelectGame(0);
    scene.Frame(frame);
    Position place = walker->GetBodyPosition();
    place.m_point.z += 30.0f * 36.0f;
    walker->UpdateBodyPosition(place);
    scene.Frame(frame);
    ProcessClock::Advance(500);
    scene.Frame(frame);
    // How far from its place the walker is drawn (the view draws the group's golfers in order).
    auto feet = [&]
    {
        EXPECT_EQ(frame.golfers.size(), 2u);
        const Gl::Vec3f at = frame.golfers.at(size_t(waiting)).at;
        return std::hypot(at.x - place.m_point.x, at.z - place.m_point.z);
    };
    ASSERT_GT(feet(), 20.0f * 36.0f) << "the golfer is on its way";

    for (bool ok : {false, true})
    {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        auto* screen = dynamic_cast<OptionShell*>(GetProgramScreenFactory()->CreateOptionShell(false));
        ASSERT_NE(screen, nullptr);
        m_top->AddShell(screen);
        for (int i = 0; i < 4; ++i)
            m_top->RunTick();
        screen->PostCommand(OptionShell::kTabCommands[OptionShell::PageGolfer]);
        m_top->RunTick();
        m_top->RunTick();
        auto* page = dynamic_cast<GolferOptions*>(screen->GetPage(OptionShell::PageGolfer));
        ASSERT_NE(page, nullptr);
        Tick(page, page->GetBox(0), GolferOptions::IdleBox, false);
        Tick(page, page->GetBox(1), GolferOptions::WalkBox, false);
        screen->PostCommand(ok ? OptionShell::OkButton : OptionShell::CancelButton);
        for (int i = 0; i < 3; ++i)
            m_top->RunTick();
        ASSERT_FALSE(m_top->HasShell(screen));
        for (int g = 0; g < 2; ++g)
        {
            const GolferMotionSet& set = game->Player(g)->GetBody()->Motions().set;
            EXPECT_EQ(set.walk, !ok) << "golfer " << g;
            EXPECT_EQ(set.idle, !ok) << "golfer " << g;
            EXPECT_TRUE(set.celebrate) << "golfer " << g;
        }
        scene.Frame(frame);
        if (ok)
            EXPECT_LT(feet(), 1.0f) << "the golfer stands at its place at once";
        else
            EXPECT_GT(feet(), 5.0f * 36.0f) << "still on its way";
    }
}

OptionShell* FindOptions(CAppShell* top)
{
    for (int i = 0; i < top->GetShellCount(); ++i)
        if (auto* screen = dynamic_cast<OptionShell*>(top->GetShellAt(i)))
            return screen;
    return nullptr;
}

// The options command of the main menu, the tool bar and the menus opens the real screen, which
// goes back to the main menu from the front end; the mode chosen on its video page is the one the
// display takes when the next game starts.
TEST_F(OptionsTest, TheOptionsCommandOpensTheScreenAndTheChosenModeIsTheGamesDisplayMode)
{
    m_top->SetScreenFactory(GetProgramScreenFactory());
    m_top->PostCommand(APP_OPTIONS);
    Steps(4);
    m_screen = FindOptions(m_top);
    ASSERT_NE(m_screen, nullptr) << "the options command opened no options screen";
    EXPECT_TRUE(m_screen->IsFromFrontEnd());
    EXPECT_EQ(m_screen->GetResult(), APP_MAIN_MENU)
        << "closing the screen does not lead back to the main menu";
    Switch(OptionShell::PageVideo);
    auto* video = PageAt<VideoOptions>(OptionShell::PageVideo);
    ASSERT_TRUE(video->HardwareAvailable());
    int row = -1;
    for (int r = 0; r < video->GetList(1)->GetRowCount(); ++r)
        if (video->ModeOfRow(r) == SCREENMODE_1280X1024)
            row = r;
    ASSERT_GE(row, 0);
    Choose(video, video->GetList(1), row);
    m_screen->PostCommand(BAR_FORWARD);
    Steps(3);
    EXPECT_EQ(FindOptions(m_top), nullptr);
    m_top->SetScreenFactory(&m_factory);

    m_top->PostCommand(APP_START_GAME);
    Steps(3);
    EXPECT_EQ(GetDisplay()->GetMode(), SCREENMODE_1280X1024);
    EXPECT_EQ(GetDisplay()->GetWidth(), 1280);
}
} // namespace

namespace
{
// The suggested-settings button shows the page's suggestions; a page left showing them marks no
// change of its options, while a control that leaves the suggestions behind does. The grass box
// and the game page's two boxes keep the suggestions showing.
TEST_F(OptionsTest, SuggestedSettingsMarkNoChangeUntilThePlayerLeavesThem)
{
    OpenScreen();
    auto* course = PageAt<CourseOptions>(OptionShell::PageCourse);
    struct Case
    {
        const char* what;
        void (*change)(CourseOptions*);
        bool marked;
    } cases[] = {
        {"nothing", [](CourseOptions*) {}, false},
        {"grass", [](CourseOptions* p) { Tick(p, p->GetBox(2), CourseOptions::GrassBox, false); }, false},
        {"reflections", [](CourseOptions* p) { Tick(p, p->GetBox(3), CourseOptions::ReflectionsBox, true); },
         true},
    };
    for (const Case& c : cases)
    {
        m_machine->CourseOptionChanges(false);
        m_screen->PostCommand(OptionShell::DefaultsButton);
        Steps(1);
        EXPECT_TRUE(course->IsShowingDefaults()) << c.what;
        c.change(course);
        Switch(OptionShell::PageGame);
        EXPECT_EQ(m_machine->CourseOptionChanges(), c.marked) << c.what;
        Switch(OptionShell::PageCourse);
    }

    Switch(OptionShell::PageGame);
    auto* game = PageAt<GameOptions>(OptionShell::PageGame);
    m_machine->GeneralOptionChanges(false);
    m_screen->PostCommand(OptionShell::DefaultsButton);
    Steps(1);
    Tick(game, game->GetBox(0), GameOptions::FeedbackBox, false);
    Switch(OptionShell::PageGolfer);
    EXPECT_FALSE(m_machine->GeneralOptionChanges()) << "the swing-feedback box left the suggestions";
    Switch(OptionShell::PageGame);
    Choose(game, game->GetList(0), 0);
    Switch(OptionShell::PageGolfer);
    EXPECT_TRUE(m_machine->GeneralOptionChanges());
    EXPECT_FALSE(m_machine->GolferOptionChanges()) << "the golfer page never marks its options";
}
} // namespace

namespace
{
// A slider's thumb is pressed and dragged with the mouse where it is drawn: the points go through
// the shell tree as the frame delivers the window's mouse messages (the top shell stands at the
// window's position, left of and above the display), and the page hears the moved volume.
TEST_F(OptionsTest, ASlidersThumbIsDraggedWithTheMouseWhereItIsDrawn)
{
    OpenScreen();
    Switch(OptionShell::PageSound);
    auto* sound = PageAt<SoundOptions>(OptionShell::PageSound);
    CScrollBarShell* slider = sound->GetSlider(0);
    ASSERT_LT(m_top->GetRect()->left, 0) << "the top shell stands where the frame puts it";
    const float before = slider->GetPosition();
    ASSERT_GT(before, 0.5f);
    // Where the thumb is drawn (its picture is moved to its rectangle) on the display, which is the
    // window's client area.
    const RECT thumb = slider->GetThumbRect();
    const int x = thumb.left + 2; // the thumb is 8 pixels wide
    const int y = (thumb.top + thumb.bottom) / 2;
    auto mouse = [this](UINT message, int px, int py, UINT flags)
    {
        ShellEvent event = ShellEvent::Mouse(message, flags, POINT{px, py});
        CMainFrame::DeliverMouse(m_top, &event);
    };
    mouse(WM_MOUSEMOVE, x, y, 0);
    mouse(WM_LBUTTONDOWN, x, y, MK_LBUTTON);
    ASSERT_TRUE(slider->IsDragging());
    mouse(WM_MOUSEMOVE, x - 20, y, MK_LBUTTON);
    mouse(WM_MOUSEMOVE, x - 40, y, MK_LBUTTON);
    mouse(WM_LBUTTONUP, x - 40, y, 0);
    mouse(WM_MOUSEMOVE, x - 40, y, 0);
    Steps(2);
    EXPECT_FALSE(slider->IsDragging());
    EXPECT_NEAR(before - 40.0f / static_cast<float>(slider->GetTrackLength()), slider->GetPosition(), 0.02f);
    EXPECT_EQ(SoundOptions::Percent(slider), m_machine->AmbientVolume());
}
} // namespace

namespace
{
// A click on a slider's track, beside its 8-pixel thumb, moves it a tenth towards the click, and
// the setting follows, as after a drag: the tree detail on the Course page, a volume on the Sound
// page.
TEST_F(OptionsTest, AClickOnASlidersTrackMovesItAndItsSettingFollows)
{
    OpenScreen();
    auto click = [this](CScrollBarShell* slider, int dx)
    {
        const RECT thumb = slider->GetThumbRect();
        const POINT at{dx > 0 ? thumb.right + dx : thumb.left + dx, (thumb.top + thumb.bottom) / 2};
        for (UINT message : {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP})
        {
            ShellEvent event = ShellEvent::Mouse(message, message == WM_LBUTTONDOWN ? MK_LBUTTON : 0, at);
            CMainFrame::DeliverMouse(m_top, &event);
        }
        Steps(2);
    };
    auto* course = PageAt<CourseOptions>(OptionShell::PageCourse);
    CScrollBarShell* trees = course->GetSlider(0);
    Slide(course, trees, 0.5f, true);
    click(trees, 30);
    EXPECT_NEAR(trees->GetPosition(), 0.6f, 1e-5f);
    EXPECT_EQ(course->TreeDistance(), static_cast<int>(trees->GetPosition() * 6750.0f));
    click(trees, -30);
    click(trees, -30);
    EXPECT_NEAR(trees->GetPosition(), 0.4f, 1e-5f);
    Switch(OptionShell::PageSound);
    EXPECT_EQ(m_render->TreeLODTransition1(), static_cast<unsigned>(trees->GetPosition() * 6750.0f));

    auto* sound = PageAt<SoundOptions>(OptionShell::PageSound);
    CScrollBarShell* crowd = sound->GetSlider(3);
    const int before = SoundOptions::Percent(crowd);
    click(crowd, before > 50 ? -30 : 30);
    EXPECT_EQ(std::abs(SoundOptions::Percent(crowd) - before), 10);
    EXPECT_EQ(m_machine->CrowdVolume(), SoundOptions::Percent(crowd));
}

// A new music volume let go of restarts the music of where the player is: the menus' music in
// the front end, the game's over a running game, whatever played before.
TEST_F(OptionsTest, ANewMusicVolumeRestartsTheMusicOfWhereThePlayerIs)
{
    struct Case
    {
        bool inGame;
        int music;
    } cases[] = {{false, SoundOptions::FrontEndMusic}, {true, SoundOptions::GameMusic}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.inGame);
        if (c.inGame)
            m_top->LeaveFrontEnd();
        else
            m_top->EnterFrontEnd();
        m_machine->MusicVolume(80);
        CSoundCommand sound;
        sound.TurnOn();
        sound.StartMusic(5);
        OpenScreen();
        Switch(OptionShell::PageSound);
        auto* page = PageAt<SoundOptions>(OptionShell::PageSound);
        Slide(page, page->GetSlider(1), 0.5f, true);
        EXPECT_EQ(m_machine->MusicVolume(), 50);
        EXPECT_EQ(sound.CurrentMusic(), c.music);
        m_screen->PostCommand(OptionShell::OkButton);
        Steps(3);
        EXPECT_FALSE(m_top->HasShell(m_screen));
    }
}

// Every slider of the Course and Sound pages, the tree detail's among them, is grabbed where its
// thumb is drawn and dragged past each end, off the bar: it stops at that end (the music at the
// far left is off), and its thumb stays on its track, clear of the words beside it.
TEST_F(OptionsTest, EverySliderIsDraggedToEachEndWithItsThumbOnItsTrack)
{
    OpenScreen();
    auto mouse = [this](UINT message, int px, int py, UINT flags)
    {
        ShellEvent event = ShellEvent::Mouse(message, flags, POINT{px, py});
        CMainFrame::DeliverMouse(m_top, &event);
    };
    struct Case
    {
        int page;
        int slider;
    };
    const Case cases[] = {{OptionShell::PageCourse, 0}, {OptionShell::PageCourse, 1}, {OptionShell::PageCourse, 2},
                          {OptionShell::PageSound, 0},  {OptionShell::PageSound, 1},  {OptionShell::PageSound, 2},
                          {OptionShell::PageSound, 3}};
    for (const Case& c : cases)
        for (float end : {1.0f, 0.0f})
        {
            SCOPED_TRACE(c.page * 100 + c.slider * 10 + static_cast<int>(end));
            if (m_screen->GetCurrentIndex() != c.page)
                Switch(c.page);
            CScrollBarShell* slider = c.page == OptionShell::PageCourse
                                          ? PageAt<CourseOptions>(c.page)->GetSlider(c.slider)
                                          : PageAt<SoundOptions>(c.page)->GetSlider(c.slider);
            const RECT bar = *slider->GetRect();
            const RECT thumb = slider->GetThumbRect();
            const int x = thumb.left + 2;
            const int y = (thumb.top + thumb.bottom) / 2;
            mouse(WM_MOUSEMOVE, x, y, 0);
            mouse(WM_LBUTTONDOWN, x, y, MK_LBUTTON);
            ASSERT_TRUE(slider->IsDragging());
            // Over the bar near the end, then well past it and below the bar.
            const int nearEnd = end > 0.5f ? bar.right - 3 : bar.left + 3;
            const int past = end > 0.5f ? std::min(bar.right + 150, 790) : std::max(bar.left - 150, 10);
            mouse(WM_MOUSEMOVE, nearEnd, y, MK_LBUTTON);
            mouse(WM_MOUSEMOVE, past, y + 40, MK_LBUTTON);
            // Let go off the bar: the pointer's next move ends the drag.
            mouse(WM_LBUTTONUP, past, y + 40, 0);
            mouse(WM_MOUSEMOVE, past, y + 41, 0);
            Steps(2);
            EXPECT_FALSE(slider->IsDragging());
            EXPECT_FLOAT_EQ(slider->GetPosition(), end);

            SceneObject track, drawn;
            ASSERT_TRUE(AnimatorScene::Instance().Find(slider->GetTrack(), &track));
            ASSERT_TRUE(AnimatorScene::Instance().Find(slider->GetThumb(), &drawn));
            EXPECT_GE(drawn.bounds.left, track.bounds.left);
            EXPECT_LE(drawn.bounds.right, track.bounds.right);
            for (const SceneObject& object : AnimatorScene::Instance().VisibleObjects())
                if (object.kind == "AnimatedText" && !object.text.empty())
                {
                    const RECT& t = object.textBounds;
                    const bool overlaps = t.left < drawn.bounds.right && drawn.bounds.left < t.right &&
                                          t.top < drawn.bounds.bottom && drawn.bounds.top < t.bottom;
                    EXPECT_FALSE(overlaps) << "the thumb covers \"" << object.text << "\"";
                }
        }
    // The music dragged to the far left is off.
    EXPECT_EQ(m_machine->MusicVolume(), 0);
    EXPECT_EQ(CSoundCommand().CurrentMusic(), 0);
}
} // namespace
