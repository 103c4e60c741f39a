#include "Game/FrameworkScreens/ScreenFixture.h"
#include "Game/Screens/FrontEnd/ClosingShells.h"
#include "Game/Screens/FrontEnd/CreditShell.h"
#include "Game/Screens/FrontEnd/LegalShell.h"
#include "Game/Screens/FrontEnd/MovieShell.h"
#include "Platform/Utils/Debug.h"
#include "Game/Screens/FrontEnd/TitleShell.h"
#include "Platform/Animator/Animate.h"
#include "Platform/Animator/Widgets.h"
#include "Platform/Language/Language.h"
#include "Game/App/ScreenFactory.h"
#include "EngineTypes/GameSettings.h"
#include "Engine/SystemCommand.h"
#include "Platform/Media/Media.h"
#include "Platform/Sound/Sound.h"
#include "Platform/Win/Clock.h"
#include "Platform/Win/Files.h"

#include <fstream>
#include <sys/stat.h>

namespace
{
// The start screens under a recording parent (standing in for the top shell), which logs the
// commands it is given: the movie screen's 167 and 168, and each screen's result as it closes.
class StartScreenTest : public ScreenTest
{
protected:
    StartScreenTest()
    {
        MediaTest::Reset();
        m_parent = new RecordingShell("parent", &m_log, RECT{0, 0, 800, 600});
        m_top->AddShell(m_parent);
        m_log.Clear();
        // The texts stay those of the source tree while a test moves the install folder.
        Language::LoadTexts(std::string(PARVELLA_SOURCE_DATA) + "/Text/Strings.txt");
    }
    ~StartScreenTest() override { MediaTest::Reset(); }

    template <class Screen> Screen* Open(Screen* screen)
    {
        m_parent->AddShell(screen);
        m_screen = screen;
        return screen;
    }
    MovieShell* OpenMovie(int movie, int next = 174) { return Open(new MovieShell(m_parent, movie, next)); }

    // One step of the program after the clock moved on.
    void Step(DWORD milliseconds = 0)
    {
        ProcessClock::Advance(milliseconds);
        m_top->RunTick();
    }
    // The closing screen's result ends its parent too: then the screen is gone with it.
    bool ScreenOpen() const { return m_top->HasShell(m_parent) && m_parent->HasShell(m_screen); }
    // The parent reads what it was posted (a closing screen's result too), one command a step.
    void Settle()
    {
        for (int i = 0; i < 10 && m_parent->GetQueueLength() > 0; ++i)
            Step(0);
    }
    int ParentGot(int command) const { return m_log.Count("parent.tick " + std::to_string(command)); }
    // Steps until the screen closes (at most a number of steps); answers the steps taken.
    int StepUntilClosed(int most, DWORD milliseconds = 100)
    {
        int steps = 0;
        while (ScreenOpen() && steps < most)
        {
            Step(milliseconds);
            ++steps;
        }
        return steps;
    }

    RecordingShell* m_parent = nullptr;
    CShell* m_screen = nullptr;
};

// The title stays for more than 4000 ms (a step at exactly 4000 keeps it), takes no input, and
// closes with 154; the cursor stays hidden.
TEST_F(StartScreenTest, TheTitleStaysALittleOverFourSecondsWhateverIsPressed)
{
    auto* title = Open(new TitleShell(m_parent));
    EXPECT_LT(ShowCursor(TRUE), 1) << "the screen hid the cursor";
    ShowCursor(FALSE);
    SceneObject corner;
    ASSERT_TRUE(AnimatorScene::Instance().Find(title->GetCornerText(), &corner));
    EXPECT_EQ(corner.x, 700);
    EXPECT_EQ(corner.y, 580);
    EXPECT_TRUE(AnimatorScene::Instance().FindBitmap(TitleShell::Background));

    Step(0);
    Key(WM_KEYDOWN, VK_RETURN);
    Mouse(WM_LBUTTONDOWN, 400, 300);
    Step(2000);
    Step(2000); // exactly 4000 ms
    EXPECT_TRUE(ScreenOpen());
    EXPECT_EQ(ParentGot(154), 0);
    Step(1);
    Step(0);
    EXPECT_FALSE(ScreenOpen());
    EXPECT_EQ(ParentGot(154), 1);
}

// The legal notice: 1500 ms blank, the notice for 4000 ms, 500 ms blank, then 183.
TEST_F(StartScreenTest, TheLegalNoticeShowsBetweenTwoBlankPauses)
{
    auto* legal = Open(new LegalShell(m_parent));
    auto noticeShown = [&]
    {
        // The notice goes with the screen.
        SceneObject seen;
        return ScreenOpen() && AnimatorScene::Instance().Find(legal->GetNotice(), &seen) && seen.visible;
    };
    struct Phase
    {
        DWORD advance;
        bool notice;
        bool open;
    } phases[] = {
        {0, false, true},  {1500, false, true}, // at 1500 ms the first pause goes on
        {1, true, true},   {4000, true, true},  // the notice, for 4000 ms and a step
        {1, false, true},  {500, false, true},  // the last pause
        {1, false, false},                      // 183 is the result, and the screen closes
    };
    int i = 0;
    for (const Phase& phase : phases)
    {
        Key(WM_KEYDOWN, VK_ESCAPE);
        Step(phase.advance);
        EXPECT_EQ(noticeShown(), phase.notice) << "phase " << i;
        EXPECT_EQ(ScreenOpen(), phase.open) << "phase " << i;
        ++i;
    }
    Settle();
    EXPECT_EQ(ParentGot(183), 1);
}

TEST_F(StartScreenTest, TheIntroWaitsThreeSecondsCannotBeSkippedAndIsFollowedByTheCourseMovie)
{
    MovieShell* movie = OpenMovie(MovieShell::IntroMovie);
    EXPECT_NE(movie->GetMoviePath().find("intro.webm"), std::string::npos);
    Step(0);
    Step(3000);
    EXPECT_FALSE(movie->HasStarted()) << "exactly 3000 ms still waits";
    Key(WM_KEYDOWN, VK_SPACE);
    Mouse(WM_LBUTTONDOWN, 400, 300);
    Step(1);
    ASSERT_TRUE(movie->HasStarted());
    EXPECT_TRUE(movie->IsPlaying());
    EXPECT_EQ(MediaTest::Count("SetWindowPosition 80 60 640 480"), 1);
    SceneObject video;
    ASSERT_TRUE(AnimatorScene::Instance().Find(MediaTest::VideoWindowObject(), &video));
    EXPECT_TRUE(video.visible);
    EXPECT_EQ(video.x, 80);
    EXPECT_EQ(video.y, 60);
    EXPECT_EQ(video.bounds.right - video.bounds.left, 640);

    // Keys and clicks while the intro plays change nothing; when it ends the course movie plays.
    while (ScreenOpen() && movie->IsIntro())
    {
        Key(WM_KEYDOWN, VK_SPACE);
        Step(0);
    }
    ASSERT_TRUE(ScreenOpen());
    EXPECT_TRUE(movie->IsSkippable());
    EXPECT_NE(movie->GetMoviePath().find("course-plan.webm"), std::string::npos);
    EXPECT_EQ(MediaTest::Count("RenderFile " + movie->GetMoviePath()), 1);
    Key(WM_KEYDOWN, VK_SPACE);
    Step(0);
    EXPECT_FALSE(ScreenOpen());
    Settle();
    EXPECT_EQ(ParentGot(167), 1);
    EXPECT_EQ(ParentGot(168), 1);
    EXPECT_EQ(ParentGot(174), 1);
    EXPECT_EQ(MediaTest::LiveGraphs(), 0);
    EXPECT_EQ(MediaTest::Initialised(), 0);
    EXPECT_EQ(MediaTest::OutstandingEvents(), 0);
    EXPECT_EQ(MediaTest::Misuses(), 0);
    EXPECT_EQ(EngineCalls::Count("CSoundCommand::StartMusic 9"), 0) << "the intro brings no music back";
}

TEST_F(StartScreenTest, AnIntroThatRunsOnIsEndedAfterAMinuteAndSaysSo)
{
    // An install whose intro runs seventy seconds.
    const std::string install = m_userFolder.File("install");
    for (const char* folder : {"", "/Text", "/Movies"})
        ASSERT_EQ(mkdir((install + folder).c_str(), 0755), 0);
    std::string bytes;
    ASSERT_TRUE(Files::ReadWholeFile(std::string(PARVELLA_SOURCE_DATA) + "/Text/Strings.txt", bytes));
    std::ofstream(install + "/Text/Strings.txt", std::ios::binary) << bytes;
    ASSERT_TRUE(Files::ReadWholeFile(
        std::string(PARVELLA_SOURCE_DATA) + "/../Tests/Game/StartScreens/seventy-seconds.webm", bytes));
    std::ofstream(install + "/Movies/intro.webm", std::ios::binary) << bytes;
    const std::string installed = Files::InstallFolder();
    Files::SetInstallFolder(install);
    ForgetReportedProblems();
    MovieShell* movie = OpenMovie(MovieShell::IntroMovie);
    Step(0);
    Step(3001);
    ASSERT_TRUE(movie->HasStarted());
    const DWORD started = GetTickCount();
    while (ScreenOpen() && movie->IsIntro() && GetTickCount() - started < 100000)
    {
        Key(WM_KEYDOWN, VK_SPACE);
        Step(100);
    }
    const DWORD ran = GetTickCount() - started;
    Files::SetInstallFolder(installed);
    EXPECT_FALSE(movie->IsIntro());
    EXPECT_GE(ran, DWORD(MovieShell::IntroLongest));
    EXPECT_LT(ran, DWORD(MovieShell::IntroLongest + 2000));
    ASSERT_EQ(ReportedProblems().size(), 1u);
    EXPECT_NE(ReportedProblems()[0].find("intro.webm runs longer than 60 seconds"), std::string::npos)
        << ReportedProblems()[0];
    // The player is shown it too, once, in the menus.
    const std::vector<std::string> shown = TakeProblemsToShow();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("intro.webm runs longer than 60 seconds"), std::string::npos) << shown[0];
    ForgetReportedProblems();
}

TEST_F(StartScreenTest, AMovieThatEndsClosesTheScreenAndTheMenuMusicComesBackWhenItWasStopped)
{
    CSoundCommand().StartMusic(9);
    auto* movie = new MovieShell(m_parent, 1251, 159);
    movie->StopMenuMusic();
    EXPECT_EQ(SoundLibrary::CurrentMusic(), 0);
    Open(movie);
    EXPECT_LT(StepUntilClosed(40, 0), 40);
    Settle();
    EXPECT_EQ(ParentGot(159), 1);
    EXPECT_EQ(EngineCalls::Count("CSoundCommand::StartMusic 9"), 2);
    EXPECT_EQ(MediaTest::OutstandingEvents(), 0);
    EXPECT_EQ(MediaTest::Misuses(), 0);
}

// A key pressed before the movie starts ends the screen in the step in which it starts.
TEST_F(StartScreenTest, AnEarlyKeyEndsASkippableMovieAsItStarts)
{
    MovieShell* movie = OpenMovie(1250, 174);
    EXPECT_FALSE(movie->HasStarted());
    Key(WM_KEYDOWN, 'A');
    Step(0);
    EXPECT_EQ(MediaTest::Count("Run"), 1) << "the movie started";
    EXPECT_FALSE(ScreenOpen());
    Settle();
    EXPECT_EQ(ParentGot(167), 1);
    EXPECT_EQ(ParentGot(168), 1);
    EXPECT_EQ(ParentGot(174), 1);
}

// A looping movie starts again at its end, freeing each event on the graph that gave it, and
// never closes by itself; a click ends it.
TEST_F(StartScreenTest, ALoopingMovieRestartsUntilAClickEndsIt)
{
    MovieShell* movie = OpenMovie(1254, 103);
    movie->SetLooping(true);
    for (int i = 0; i < 30; ++i)
        Step(0);
    EXPECT_TRUE(ScreenOpen());
    EXPECT_GE(MediaTest::Count("Run"), 3) << "each 500 ms poll moves the clock on; the movie is 3 s long";
    EXPECT_EQ(MediaTest::Misuses(), 0) << "an event freed on a graph that did not give it";
    EXPECT_EQ(MediaTest::OutstandingEvents(), 0);
    Mouse(WM_LBUTTONDOWN, 100, 100);
    Step(0);
    EXPECT_FALSE(ScreenOpen());
    Settle();
    EXPECT_EQ(ParentGot(103), 1);
    EXPECT_EQ(MediaTest::LiveGraphs(), 0);
}

// A movie that cannot be had ends the screen at once, without a video window shown or run.
TEST_F(StartScreenTest, AMissingUnplayableOrUnmadeMovieEndsTheScreen)
{
    const std::string empty = m_userFolder.File("empty");
    const std::string damaged = m_userFolder.File("damaged");
    mkdir(empty.c_str(), 0755);
    mkdir(damaged.c_str(), 0755);
    mkdir((damaged + "/Movies").c_str(), 0755);
    std::ofstream(damaged + "/Movies/course-plan.webm") << "this is not a video at all";
    const std::string installed = Files::InstallFolder();
    struct Case
    {
        const char* why;
        std::string folder;
        unsigned failures;
    } cases[] = {
        {"missing file", empty, 0},
        {"damaged file", damaged, 0},
        {"no filter graph", installed, MediaTest::FailCreate},
        {"no media control", installed, MediaTest::FailMediaControl},
        {"no media event", installed, MediaTest::FailMediaEvent},
        {"no video window", installed, MediaTest::FailVideoWindow},
    };
    for (const Case& c : cases)
    {
        MediaTest::Reset();
        m_log.Clear();
        MediaTest::SetFailures(c.failures);
        Files::SetInstallFolder(c.folder);
        MovieShell* movie = OpenMovie(1250, 174);
        Files::SetInstallFolder(installed);
        Step(0);
        EXPECT_TRUE(movie->HasStarted()) << c.why;
        EXPECT_EQ(MediaTest::Count("Run"), 0) << c.why;
        EXPECT_EQ(MediaTest::Count("put_Visible 1"), 0) << c.why;
        EXPECT_EQ(MediaTest::Count("SetWindowPosition 80 60 640 480"), 0) << c.why;
        Step(0);
        EXPECT_FALSE(ScreenOpen()) << c.why;
        Settle();
        EXPECT_EQ(ParentGot(174), 1) << c.why;
        EXPECT_EQ(MediaTest::LiveGraphs(), 0) << c.why;
        EXPECT_EQ(MediaTest::Initialised(), 0) << c.why;
        EXPECT_EQ(MediaTest::Misuses(), 0) << c.why;
    }
}

// The movie's path is a string of any length; a movie whose path cannot be formed is no movie.
TEST_F(StartScreenTest, TheMoviePathIsNeverCutAndAMovieWithoutAPathClosesAtOnce)
{
    // An install folder far longer than 256 characters, holding the movie itself.
    std::string folder = m_userFolder.Path();
    while (folder.size() < 400)
    {
        folder += "/a-long-folder-name-for-the-movies";
        mkdir(folder.c_str(), 0755);
    }
    std::string bytes;
    ASSERT_TRUE(Files::ReadWholeFile(std::string(PARVELLA_SOURCE_DATA) + "/Movies/promo-one.webm", bytes));
    std::ofstream(folder + "/promo-one.webm", std::ios::binary) << bytes;
    const std::string installed = Files::InstallFolder();
    Files::SetInstallFolder(folder);
    MovieShell* movie = OpenMovie(1251, 159);
    Files::SetInstallFolder(installed);
    EXPECT_EQ(movie->GetMoviePath(), folder + "\\promo-one.webm");
    Step(0);
    EXPECT_TRUE(movie->IsPlaying()) << "the whole path was played";
    EXPECT_EQ(MediaTest::Count("Run"), 1);

    // No text for the movie, and a movie id of 0: no path, no playing, closed at activation.
    for (int id : {0, 4242})
    {
        MediaTest::Reset();
        MovieShell* none = OpenMovie(id, 174);
        EXPECT_TRUE(none->GetMoviePath().empty()) << id;
        Step(0);
        Step(0);
        EXPECT_FALSE(ScreenOpen()) << id;
        EXPECT_EQ(MediaTest::Count("CoCreateInstance"), 0) << id;
    }
}
} // namespace

namespace
{
// With no options the program plays the intro and the course movie, runs the hardware test (none
// is made yet: the top shell goes on to the title), shows the title and the legal notice, and
// sets up the demonstration round on holes 16 to 18.
TEST_F(ScreenTest, TheProgramGoesFromTheIntroMoviesThroughTheStartScreensToTheDemonstrationRound)
{
    MediaTest::Reset();
    m_top->SetScreenFactory(GetProgramScreenFactory());
    m_top->PostCommand(101);
    std::vector<std::string> seen;
    for (int step = 0; step < 600 && CSystemCommand().GetGameSettings()->FirstHoleNumber() != 16; ++step)
    {
        ProcessClock::Advance(100);
        m_top->RunTick();
        for (int i = 0; i < m_top->GetShellCount(); ++i)
        {
            const std::string name = typeid(*m_top->GetShellAt(i)).name();
            if (name.find("Movie") == std::string::npos && name.find("Title") == std::string::npos &&
                name.find("Legal") == std::string::npos)
                continue;
            if (seen.empty() || seen.back() != name)
                seen.push_back(name);
        }
    }
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_NE(seen[0].find("MovieShell"), std::string::npos);
    EXPECT_NE(seen[1].find("TitleShell"), std::string::npos);
    EXPECT_NE(seen[2].find("LegalShell"), std::string::npos);
    EXPECT_EQ(CSystemCommand().GetGameSettings()->FirstHoleNumber(), 16);
    EXPECT_EQ(CSystemCommand().GetGameSettings()->LastHoleNumber(), 18);
    // Both movies played, each once, and everything of them was let go.
    EXPECT_EQ(MediaTest::Count("Run"), 2);
    EXPECT_EQ(MediaTest::LiveGraphs(), 0);
    EXPECT_EQ(MediaTest::Misuses(), 0);
}
} // namespace

namespace
{
std::string TextOf(int id)
{
    CString text;
    GetString(id, text);
    return text.GetString();
}

// The credits: five pages of 6500 ms and a step each, the headings the pages keep, and the
// promotional screen after them whatever ended them.
TEST_F(StartScreenTest, TheCreditsTurnTheirPagesAndEndWithThePromotionalScreen)
{
    auto* credits = Open(new CCreditShell(m_parent));
    auto heading = [&] { return std::string(credits->GetHeading()->GetText().GetString()); };
    Step(0);
    EXPECT_EQ(credits->GetPage(), 1);
    EXPECT_EQ(heading(), TextOf(31115));
    EXPECT_EQ(credits->GetLineKind(false, 0), CCreditShell::Line::Role);
    EXPECT_EQ(credits->GetLineKind(false, 1), CCreditShell::Line::Name);
    EXPECT_EQ(credits->GetLineKind(false, 2), CCreditShell::Line::Blank);
    EXPECT_EQ(std::string(credits->GetLine(false, 1)->GetText().GetString()), TextOf(31119));
    // Moving the mouse or letting a key go does not end them.
    Key(WM_KEYUP, VK_RETURN);
    Mouse(WM_MOUSEMOVE, 300, 300);
    const int expected[] = {2, 3, 4, 5};
    for (int page : expected)
    {
        Step(6500);
        Step(0);
        EXPECT_EQ(credits->GetPage(), page - 1) << "a page stays 6500 ms";
        Step(1);
        Step(0);
        EXPECT_EQ(credits->GetPage(), page);
        EXPECT_EQ(heading(), TextOf(page == 5 ? 31162 : 31180)) << page;
    }
    SceneObject seen;
    EXPECT_TRUE(AnimatorScene::Instance().Find(credits->GetClosingPicture(), &seen) && seen.visible);
    EXPECT_FALSE(AnimatorScene::Instance().Find(credits->GetLine(true, 1), &seen) && seen.visible);
    Step(6501);
    StepUntilClosed(5, 0);
    EXPECT_FALSE(ScreenOpen());
    Settle();
    EXPECT_EQ(ParentGot(CCreditShell::Result), 1);
}

// The closing words stand whole, line by line, inside their place on the closing picture.
TEST_F(StartScreenTest, TheCreditsClosingTextIsShownWhole)
{
    auto* credits = Open(new CCreditShell(m_parent));
    Step(0);
    for (int page = 2; page <= 5; ++page)
    {
        Step(6500);
        Step(1);
        Step(0);
    }
    ASSERT_EQ(credits->GetPage(), 5);
    const TextInfo* info = credits->GetClosingText()->GetTextInfo();
    TextLayout layout;
    info->Layout(layout);
    const RECT& place = info->GetRect();
    // One laid-out line for each line of the text (the empty one included), none cut.
    EXPECT_EQ(layout.lines.size(), 4u);
    EXPECT_GE(layout.bounds.left, place.left);
    EXPECT_LE(layout.bounds.right, place.right);
    EXPECT_GE(layout.bounds.top, place.top);
    EXPECT_LE(layout.bounds.bottom, place.bottom);
    // And the place lies on the picture's navy corner, which is 310 square.
    EXPECT_GE(place.left, 0);
    EXPECT_GE(place.top, 0);
    EXPECT_LE(place.right, 310);
    EXPECT_LE(place.bottom, 310);
}

TEST_F(StartScreenTest, AKeyOrAClickEndsTheCreditsAtOnce)
{
    for (UINT message : {UINT(WM_KEYDOWN), UINT(WM_LBUTTONDOWN)})
    {
        m_log.Clear();
        Open(new CCreditShell(m_parent));
        Step(0);
        Step(1000);
        if (message == WM_KEYDOWN)
            Key(WM_KEYDOWN, VK_SPACE);
        else
            Mouse(WM_LBUTTONDOWN, 400, 300);
        EXPECT_LE(StepUntilClosed(3, 0), 3);
        EXPECT_FALSE(ScreenOpen());
        Settle();
        EXPECT_EQ(ParentGot(CCreditShell::Result), 1) << message;
    }
}

// The promotional screen: the movie and the credits close it with their commands; the choice this
// edition lacks shows its message and the screen stays, every time; back goes to the main menu.
TEST_F(StartScreenTest, ThePromotionalScreenLeadsToTheMovieTheCreditsOrBack)
{
    struct Case
    {
        int command;
        int result; // 0: the screen stays
    };
    const Case cases[] = {{CInsideNvShell::MovieChoice, 170},
                          {CInsideNvShell::CreditsChoice, 173},
                          {CInsideNvShell::BackCommand, 102},
                          {CInsideNvShell::UnavailableChoice, 0}};
    for (const Case& c : cases)
    {
        m_log.Clear();
        EngineCalls::Clear();
        auto* promo = Open(new CInsideNvShell(m_parent));
        Step(0);
        EXPECT_TRUE(AnimatorScene::Instance().FindBitmap(CInsideNvShell::Background));
        promo->PostCommand(c.command);
        Step(0);
        Step(0);
        if (c.result == 0)
        {
            promo->PostCommand(c.command);
            Step(0);
            EXPECT_TRUE(ScreenOpen());
            EXPECT_EQ(EngineCalls::Count("CErrorCommand::Show"), 2);
            promo->PostCommand(CInsideNvShell::BackCommand);
            StepUntilClosed(3, 0);
            continue;
        }
        EXPECT_FALSE(ScreenOpen()) << c.command;
        Settle();
        EXPECT_EQ(ParentGot(c.result), 1) << c.command;
        EXPECT_EQ(EngineCalls::Count("CErrorCommand::Show"), 0);
    }
}

// The closing screen takes no input for five seconds (a click is remembered) and closes by itself
// after twenty. Its result (-1) closes its parent too, as it ends the program under the top shell.
TEST_F(StartScreenTest, TheClosingScreenTakesAClickOnlyAfterFiveSeconds)
{
    Open(new CZideExitShell(m_parent));
    Step(0);
    Step(1000);
    Mouse(WM_LBUTTONDOWN, 400, 300);
    Step(3999); // 4999 ms
    Step(0);
    EXPECT_TRUE(ScreenOpen());
    Step(2);
    StepUntilClosed(3, 0);
    EXPECT_FALSE(ScreenOpen());
}

TEST_F(StartScreenTest, WithoutInputTheClosingScreenClosesAfterTwentySeconds)
{
    Open(new CZideExitShell(m_parent));
    Step(0);
    Mouse(WM_MOUSEMOVE, 10, 10);
    Key(WM_KEYUP, VK_SPACE);
    Step(20000);
    Step(0);
    EXPECT_TRUE(ScreenOpen());
    Step(1);
    StepUntilClosed(3, 0);
    EXPECT_FALSE(ScreenOpen());
}
} // namespace
