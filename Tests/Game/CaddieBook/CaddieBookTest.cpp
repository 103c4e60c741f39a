// The caddie book over a real engine game: opened by the top shell on the hole in play, its
// sections and tabs, its notes saved and read back, the overhead view of the hole with its
// markers and readout, the fly-over, the tutorials' pages and the tips, and pictures of its pages.

#include "EngineTypes/Course.h"
#include "Platform/CourseData/CourseInfo.h"
#include "Engine/CourseManager.h"
#include "Engine/OverheadPicture.h"
#include "Game/App/AppShell.h"
#include "Game/App/ScreenFactory.h"
#include "Game/Controls/ControlsFixture.h"
#include "Game/Framework/Buttons.h"
#include "Game/Framework/EditTextShell.h"
#include "Game/Screens/CaddieBook/CaddieBookShell.h"
#include "Game/Screens/CaddieBook/CourseNotesShell.h"
#include "Game/Screens/CaddieBook/NotesOverheadViewShell.h"
#include "Game/Screens/CaddieBook/TutorialsShell.h"
#include "Game/Shells/ShellMessages.h"
#include "Platform/Animator/AnimFrame.h"
#include "Platform/Animator/Animate.h"
#include "Platform/Animator/Png.h"
#include "Platform/Animator/Rasteriser.h"
#include "Platform/Animator/Scene.h"
#include "Platform/Animator/Widgets.h"
#include "Platform/DXWrap/Texture.h"
#include "Platform/Image/Image.h"
#include "Platform/Win/Files.h"
#include "Support/PixelCount.h"
#include "Support/RecordingMessages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace
{
std::string Words(int id)
{
    return RecordingMessages::Text(id);
}

std::string Formatted(int id, int value)
{
    CString text;
    text.Format(Words(id).c_str(), value);
    return text.GetString();
}

class CaddieBookTest : public ControlsTest
{
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        if (HasFatalFailure())
            return;
        OverheadPicture::Reset();
        // The book's questions are answered from the test's script.
        CGolfKernel* kernel = CGolfKernel::GetKernel();
        m_previousMessages = kernel->MessageManager();
        ASSERT_TRUE(kernel->BootStrap(kernel->Display(), &m_messages));
    }
    void TearDown() override
    {
        if (m_book && m_top->HasShell(m_book))
            m_top->RemoveShell(m_book);
        m_book = nullptr;
        m_top->SetScreenFactory(&m_packetFactory);
        CGolfKernel* kernel = CGolfKernel::GetKernel();
        if (kernel && m_previousMessages)
            kernel->BootStrap(kernel->Display(), m_previousMessages);
        OverheadPicture::Reset();
        ControlsTest::TearDown();
        CCourseManager::Instance().CleanUp();
        CCourseManager::Instance().SetCourseFolder("");
    }

    // Group 0's game on the default course's first hole with some golfers.
    void StartRound(int golfers)
    {
        for (int i = 0; i < golfers; ++i)
            AddHuman(("Golfer " + std::to_string(i)).c_str());
        CCourseManager::Instance().SetCourseFolder(std::string(PARVELLA_SOURCE_DATA) + "/Courses");
        ASSERT_NE(CCourseManager::Instance().UseCourse(Settings()), nullptr);
        StartGame();
    }
    // The book of group 0 as the top shell opens it.
    CaddieBookShell* OpenBook()
    {
        auto* book =
            dynamic_cast<CaddieBookShell*>(GetProgramScreenFactory()->CreateCaddieBookShell(m_top, 0));
        EXPECT_NE(book, nullptr);
        m_top->AddShell(book);
        m_top->RunTick();
        m_book = book;
        return book;
    }
    void Tick(int steps = 1)
    {
        for (int i = 0; i < steps; ++i)
            m_top->RunTick();
    }
    CourseNotesShell& Notes() { return *m_book->GetNotesPage(); }
    CHole* Hole(int n) { return CCourseManager::Instance().GetCourse()->GetHole(n); }
    std::string Cell(int cell) { return Notes().GetCell(cell)->GetText().GetString(); }
    static std::string ReadAll(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Dark pixels where the notes page writes the hole, par and handicap lines.
    int NotesInk()
    {
        int width = 0, height = 0;
        ScreenshotSize(&width, &height);
        Canvas canvas(width, height);
        RasteriseScene(canvas);
        return TestPixels::CountNear(canvas, m_book->Layout().Rect(186, 45, 345, 95), 0x000000, 70);
    }

    RecordingMessages m_messages;
    CMessageManager* m_previousMessages = nullptr;
    CaddieBookShell* m_book = nullptr;
};

TEST_F(CaddieBookTest, TheTopShellOpensTheBookOfTheWatchedGroupOnTheHoleInPlay)
{
    StartRound(2);
    CGameCommand(0).SetHoleNumber(3);
    m_top->SetScreenFactory(GetProgramScreenFactory());
    m_top->PostCommand(APP_CADDIE_BOOK);
    Tick(2);
    CLockingShellList& children = m_top->GetShellList();
    for (POSITION at = children.GetHeadPosition(); at;)
        if (auto* book = dynamic_cast<CaddieBookShell*>(children.GetNext(at)))
            m_book = book;
    ASSERT_NE(m_book, nullptr) << "the book opens, with no 'Not available' message";
    EXPECT_TRUE(m_messages.m_boxes.empty());
    EXPECT_EQ(m_book->GetGame(), 0);
    EXPECT_EQ(m_book->GetCurrentPage(), m_book->GetNotesPage());
    EXPECT_EQ(m_book->GetBookPicture()->CurrentFrame()->GetBitmapId(), CaddieBookShell::NotesPicture);
    EXPECT_EQ(Notes().GetHoleInPlay(), 3);
    EXPECT_EQ(Notes().GetShownHole(), 3);

    // The hole's figures: number, par, handicap and the tees from the forward one down.
    CHole* hole = Hole(3);
    EXPECT_EQ(Notes().GetHoleLine()->GetText(), Formatted(25174, 3));
    EXPECT_EQ(Notes().GetParLine()->GetText(), Formatted(25175, hole->GetPar()));
    EXPECT_EQ(Notes().GetHandicapLine()->GetText(), Formatted(25176, hole->GetHandicap()));
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Notes().GetTeeLine(i)->GetText(), Formatted(25177 + i, hole->GetYards(4 - i))) << i;
    EXPECT_TRUE(Notes().GetOverheadView()->IsViewShown());
    EXPECT_FALSE(Notes().GetFlyOverButton()->IsDisabled());
    // The hole text is the course's own, from the file beside the course.
    const CCourse* loaded = CCourseManager::Instance().GetCourse();
    const std::string course =
        CCourseManager::Instance().GetCourseInfo(loaded->GetGuid())->GetFileName().GetString();
    CourseNotesFile::Notes texts;
    ASSERT_TRUE(CourseNotesFile::Parse(ReadAll(CourseNotesFile::CourseTextsPathFor(course)), texts));
    EXPECT_FALSE(texts.texts[2].empty());
    EXPECT_EQ(std::string(Notes().GetHoleText()->GetText().GetString()), texts.texts[2]);
    EXPECT_EQ(Notes().GetNarrationButton(), nullptr) << "the course has no narration";

    // Done with unchanged notes closes the book without a question; play goes on.
    Notes().PostCommand(CourseNotesShell::DoneButton);
    Tick(3);
    EXPECT_FALSE(m_top->HasShell(m_book));
    m_book = nullptr;
    EXPECT_TRUE(m_messages.m_boxes.empty());
}

TEST_F(CaddieBookTest, EachSectionHasItsPictureAndItsTabsAndTheRightTabsGoOffEachStep)
{
    StartRound(1);
    OpenBook();
    struct Case
    {
        const char* section;
        void (*show)(CaddieBookShell*);
        int picture;
        bool tutorialsLeft, tipsLeft, tutorialsRight, tipsRight;
        TabShell* (*page)(CaddieBookShell*);
    };
    const Case cases[] = {
        {"tutorials", [](CaddieBookShell* b) { b->ShowTutorials(true); }, 12351, true, false, false, true,
         [](CaddieBookShell* b) -> TabShell* { return b->GetTutorialsPage(); }},
        {"tips", [](CaddieBookShell* b) { b->ShowTips(); }, 12352, true, true, false, false,
         [](CaddieBookShell* b) -> TabShell* { return b->GetTipsPage(); }},
        {"notes", [](CaddieBookShell* b) { b->ShowCourseNotes(false); }, 12350, false, false, true, true,
         [](CaddieBookShell* b) -> TabShell* { return b->GetNotesPage(); }},
    };
    for (const Case& c : cases)
    {
        c.show(m_book);
        EXPECT_EQ(m_book->GetCurrentPage(), c.page(m_book)) << c.section;
        EXPECT_TRUE(c.page(m_book)->IsOpen()) << c.section;
        EXPECT_EQ(m_book->GetBookPicture()->CurrentFrame()->GetBitmapId(), c.picture) << c.section;
        const bool enabled[] = {c.tutorialsLeft, c.tipsLeft, c.tutorialsRight, c.tipsRight};
        for (int tab = CaddieBookShell::TAB_TUTORIALS_LEFT; tab < CaddieBookShell::TAB_COUNT; ++tab)
            EXPECT_EQ(!m_book->GetTab(tab)->IsDisabled(), enabled[tab - 1]) << c.section << " tab " << tab;
        int open = 0;
        for (TabShell* page : std::initializer_list<TabShell*>{
                 m_book->GetNotesPage(), m_book->GetTutorialsPage(), m_book->GetTipsPage()})
            open += page->IsOpen();
        EXPECT_EQ(open, 1) << c.section;
        Tick();
        for (int tab : {CaddieBookShell::TAB_NOTES, CaddieBookShell::TAB_TUTORIALS_RIGHT,
                        CaddieBookShell::TAB_TIPS_RIGHT})
            EXPECT_TRUE(m_book->GetTab(tab)->IsDisabled()) << c.section << " tab " << tab;
    }
    // Asking for the notes while they show moves them to hole 1 (from the start) or 18.
    m_book->ShowCourseNotes(true);
    EXPECT_EQ(Notes().GetShownHole(), 1);
    EXPECT_TRUE(Notes().GetOverheadView()->IsViewShown()) << "hole 1 is the hole in play";
    m_book->ShowCourseNotes(false);
    EXPECT_EQ(Notes().GetShownHole(), 18);
    EXPECT_FALSE(Notes().GetOverheadView()->IsViewShown()) << "only the hole in play has the view";
    EXPECT_TRUE(Notes().GetFlyOverButton()->IsDisabled());
}

// Paging runs from the notes through both chapters to the tips and back again.
TEST_F(CaddieBookTest, ThePagesLeadFromTheNotesThroughTheChaptersToTheTipsAndBack)
{
    StartRound(1);
    OpenBook();
    TutorialsShell& tutorials = *m_book->GetTutorialsPage();
    const int pages1 = tutorials.GetChapter(0).GetPageCount();
    const int pages2 = tutorials.GetChapter(1).GetPageCount();
    ASSERT_GE(pages1, 3) << "the shipped chapters are read";
    ASSERT_GE(pages2, 3);

    m_book->ShowCourseNotes(false);
    Notes().NextHole();
    ASSERT_EQ(m_book->GetCurrentPage(), &tutorials);
    EXPECT_EQ(tutorials.GetCurrentChapter(), 0);
    EXPECT_EQ(tutorials.GetChapter(0).GetCurrentPage(), 1);
    for (int i = 1; i < pages1 + pages2; ++i)
        tutorials.NextPage();
    EXPECT_EQ(tutorials.GetCurrentChapter(), 1);
    EXPECT_EQ(tutorials.GetChapter(1).GetCurrentPage(), pages2);
    tutorials.NextPage();
    ASSERT_EQ(m_book->GetCurrentPage(), m_book->GetTipsPage());
    EXPECT_FALSE(tutorials.IsOpen());

    m_book->GetTipsPage()->PostCommand(TipsShell::PreviousArrow);
    Tick();
    ASSERT_EQ(m_book->GetCurrentPage(), &tutorials);
    EXPECT_EQ(tutorials.GetCurrentChapter(), 1);
    EXPECT_EQ(tutorials.GetChapter(1).GetCurrentPage(), pages2);
    for (int i = 1; i < pages1 + pages2; ++i)
        tutorials.PreviousPage();
    EXPECT_EQ(tutorials.GetCurrentChapter(), 0);
    EXPECT_EQ(tutorials.GetChapter(0).GetCurrentPage(), 1);
    tutorials.PreviousPage();
    ASSERT_EQ(m_book->GetCurrentPage(), m_book->GetNotesPage());
    EXPECT_EQ(Notes().GetShownHole(), 18);
    // Only the items of the page shown are on the screen.
    const auto shown = [](const TutorialChapter& chapter)
    {
        int n = 0;
        for (const auto& item : chapter.GetTexts())
            n += item.animation->IsShown() && item.animation->InUse();
        return n;
    };
    m_book->ShowTutorials(true);
    tutorials.NextPage();
    EXPECT_EQ(shown(tutorials.GetChapter(0)), 3) << "the second page's title and two texts";
    EXPECT_EQ(shown(tutorials.GetChapter(1)), 0);
}

// A chapter without pages is passed over both ways instead of holding the player.
TEST_F(CaddieBookTest, AnEmptyChapterDoesNotTrapNextAndPrevious)
{
    StartRound(1);
    OpenBook();
    TutorialsShell& tutorials = *m_book->GetTutorialsPage();
    const float s = m_book->Layout().scale;
    for (int i = 0; i < 2; ++i)
        EXPECT_FALSE(tutorials.GetChapter(i).Load(&tutorials, Files::UserFolder() + "/none.tnd", s));
    m_book->ShowTutorials(true);
    EXPECT_EQ(tutorials.GetChapter(0).GetPageCount(), 0);
    tutorials.NextPage();
    EXPECT_EQ(tutorials.GetCurrentChapter(), 1);
    tutorials.NextPage();
    EXPECT_EQ(m_book->GetCurrentPage(), m_book->GetTipsPage());
    m_book->ShowTutorials(false);
    tutorials.PreviousPage();
    EXPECT_EQ(tutorials.GetCurrentChapter(), 0);
    tutorials.PreviousPage();
    EXPECT_EQ(m_book->GetCurrentPage(), m_book->GetNotesPage());
}

TEST_F(CaddieBookTest, NotesAreSavedInTheUserFolderAndComeBackInTheNextBook)
{
    StartRound(1);
    OpenBook();
    const std::string path = Notes().GetNotesFileName();
    const CCourse* loaded = CCourseManager::Instance().GetCourse();
    const std::string course =
        CCourseManager::Instance().GetCourseInfo(loaded->GetGuid())->GetFileName().GetString();
    EXPECT_EQ(path, Files::UserFolder() + "/Notes/" + std::filesystem::path(course).stem().string() + ".tcn");
    const std::string courseBefore = ReadAll(course);

    Notes().GetNotesField()->SetText("Lay up short of the creek.");
    Notes().PostCommand(CourseNotesShell::NotesField); // the field's editing ended
    Tick();
    ASSERT_TRUE(Notes().IsChanged());
    m_messages.m_answers = {IDYES};
    Notes().PostCommand(CourseNotesShell::DoneButton);
    Tick(3);
    ASSERT_EQ(m_messages.m_boxes.size(), 1u);
    EXPECT_EQ(m_messages.m_boxes[0].text, Words(25190));
    EXPECT_FALSE(m_top->HasShell(m_book));
    m_book = nullptr;
    CourseNotesFile::Notes saved;
    ASSERT_TRUE(CourseNotesFile::Parse(ReadAll(path), saved));
    EXPECT_EQ(saved.notes[0], "Lay up short of the creek.");
    EXPECT_EQ(ReadAll(course), courseBefore) << "the course file is never touched";

    OpenBook();
    EXPECT_EQ(std::string(Notes().GetNotesField()->GetText().GetString()), "Lay up short of the creek.");
    EXPECT_FALSE(Notes().IsChanged());

    // A "no" closes without saving.
    Notes().GetNotesField()->SetText("Forget this.");
    Notes().PostCommand(CourseNotesShell::NotesField);
    Tick();
    m_messages.m_answers = {IDNO};
    Notes().PostCommand(CourseNotesShell::DoneButton);
    Tick(3);
    EXPECT_FALSE(m_top->HasShell(m_book));
    m_book = nullptr;
    ASSERT_TRUE(CourseNotesFile::Parse(ReadAll(path), saved));
    EXPECT_EQ(saved.notes[0], "Lay up short of the creek.");
}

// A save that fails keeps the book open with the notes and says so; nothing is lost.
TEST_F(CaddieBookTest, NotesThatCannotBeSavedKeepTheBookOpen)
{
    StartRound(1);
    // The notes' folder cannot be made: a file stands in its place.
    std::ofstream(Files::UserFolder() + "/Notes") << "in the way";
    OpenBook();
    Notes().GetNotesField()->SetText("Aim at the big oak.");
    Notes().PostCommand(CourseNotesShell::NotesField);
    Tick();
    m_messages.m_answers = {IDYES};
    Notes().PostCommand(CourseNotesShell::DoneButton);
    Tick(3);
    ASSERT_TRUE(m_top->HasShell(m_book)) << "the book stays open";
    ASSERT_EQ(m_messages.m_boxes.size(), 2u);
    EXPECT_EQ(m_messages.m_boxes[1].text, Words(CaddieBookShell::SaveFailedText));
    EXPECT_TRUE(Notes().IsChanged());
    EXPECT_EQ(std::string(Notes().GetNotesField()->GetText().GetString()), "Aim at the big oak.");

    // Save Notes says so as well, and the notes stay.
    Notes().PostCommand(CourseNotesShell::SaveButton);
    Tick(3);
    ASSERT_EQ(m_messages.m_boxes.size(), 3u);
    EXPECT_EQ(m_messages.m_boxes[2].text, Words(CaddieBookShell::SaveFailedText));
    EXPECT_TRUE(Notes().IsChanged());

    const std::string path = Notes().GetNotesFileName();
    // The way is cleared, and the next try writes the notes and closes.
    std::filesystem::remove(Files::UserFolder() + "/Notes");
    m_messages.m_answers = {IDYES};
    Notes().PostCommand(CourseNotesShell::DoneButton);
    Tick(3);
    EXPECT_FALSE(m_top->HasShell(m_book));
    m_book = nullptr;
    CourseNotesFile::Notes saved;
    ASSERT_TRUE(CourseNotesFile::Parse(ReadAll(path), saved));
    EXPECT_EQ(saved.notes[0], "Aim at the big oak.");
}

TEST_F(CaddieBookTest, TheFlyOverHidesTheBookUntilTheCameraArrivesAndNeverLongerThanItsBound)
{
    StartRound(2);
    OpenBook();
    CCameraCommand camera;
    camera.Select(0);
    camera.SelectGame(0);
    camera.SelectPlayer(0);
    camera.DefaultView(1);
    ProcessClock::Advance(3000); // the camera settles at the golfer's view
    int attach = 0, target = 0;
    APosition before;
    float pan = 0, pitch = 0;
    camera.GetLastCameraData(attach, target, before, pan, pitch);

    Notes().PostCommand(CourseNotesShell::FlyOverButton);
    Tick();
    ASSERT_TRUE(Notes().IsFlyingOver());
    EXPECT_FALSE(Notes().IsOpen());
    EXPECT_FALSE(m_book->IsPictureShown());
    EXPECT_TRUE(camera.IsTransition());
    int steps = 0;
    while (Notes().IsFlyingOver() && steps < 200)
    {
        ProcessClock::Advance(100);
        Tick();
        ++steps;
    }
    EXPECT_FALSE(Notes().IsFlyingOver());
    EXPECT_LE(steps, 125) << "the flight is over in at most 12 s";
    EXPECT_GT(steps, 15) << "and takes at least 2 s";
    EXPECT_TRUE(Notes().IsOpen());
    EXPECT_TRUE(m_book->IsPictureShown());
    APosition after;
    camera.GetLastCameraData(attach, target, after, pan, pitch);
    EXPECT_NEAR(after.x, before.x, 1.0f);
    EXPECT_NEAR(after.z, before.z, 1.0f);

    // A camera that never arrives (its view restarted on every step) is waited for no longer than
    // the bound.
    Notes().PostCommand(CourseNotesShell::FlyOverButton);
    Tick();
    ASSERT_TRUE(Notes().IsFlyingOver());
    steps = 0;
    while (Notes().IsFlyingOver() && steps < 400)
    {
        camera.FlyOverHole(2.0f);
        ProcessClock::Advance(100);
        Tick();
        ++steps;
    }
    EXPECT_FALSE(Notes().IsFlyingOver());
    EXPECT_GE(steps * 100, CourseNotesShell::FlyOverLimitMs);
    EXPECT_LE(steps * 100, CourseNotesShell::FlyOverLimitMs + 200);
    EXPECT_TRUE(Notes().IsOpen());
}

// The view on the page: a marker for each golfer, the next player's on its ball, the picture cut
// to the hole, the readout of the point under the mouse and the blinking of the markers.
TEST_F(CaddieBookTest, TheOverheadViewMarksTheGolfersAndReadsThePointUnderTheMouse)
{
    StartRound(6);
    OpenBook();
    NotesOverheadViewShell& view = *Notes().GetOverheadView();
    ASSERT_TRUE(view.IsViewShown());
    ASSERT_EQ(view.GetMarkers().size(), 6u);
    const int pictures[] = {12995, 12996, 12997, 12998, 12995, 12996};
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_EQ(view.GetMarkers()[i].picture->CurrentFrame()->GetBitmapId(), pictures[i]) << i;
        EXPECT_FALSE(view.GetMarkers()[i].shown) << "balls on the tee are not marked";
    }
    const float s = m_book->Layout().scale;
    EXPECT_FLOAT_EQ(view.GetViewScale(), 1.5f * s);
    EXPECT_EQ(view.GetWidth(), static_cast<int>(256 * 1.5f * s));

    // The next player's marker sits on its ball, on the tee.
    const int next = CGameCommand(0).GetNextToPlay();
    ASSERT_GE(next, 0);
    CPlayer* player = CGameCommand(0).GetPlayer(next);
    int mx = 0, my = 0;
    OverheadPicture::Layout layout;
    ASSERT_TRUE(OverheadPicture::LayoutOfHole(1, layout));
    OverheadPicture::ToMap(layout, player->GetBallPosition().GetPoint(), view.GetViewScale(), mx, my);
    const int d = static_cast<int>(3.5f * view.GetViewScale());
    const RECT drawn = view.GetNextPlayerMarker()->CurrentFrame()->GetBounds();
    EXPECT_EQ(drawn.left, view.GetX() + mx - d);
    EXPECT_EQ(drawn.top, view.GetY() + my - d);

    // The pin's point is on the picture; the mouse there fills the readout, off it clears it.
    APosition pin = Hole(1)->GetPinPosition();
    OverheadPicture::ToMap(layout, pin, view.GetViewScale(), mx, my);
    POINT onPin{view.GetX() + mx, view.GetY() + my};
    ASSERT_TRUE(view.HitTest(&onPin));
    ShellEvent move = ShellEvent::Mouse(WM_MOUSEMOVE, 0, onPin);
    view.OnMouse(&move);
    EXPECT_TRUE(view.IsHovering());
    EXPECT_FALSE(Cell(CourseNotesShell::CELL_LIE).empty());
    EXPECT_FALSE(Cell(CourseNotesShell::CELL_PIN_DISTANCE).empty());
    EXPECT_FALSE(Cell(CourseNotesShell::CELL_BALL_DISTANCE).empty());
    // Far right of the picture lies outside the hole's corridor: transparent, no part of the view.
    POINT aside{view.GetX() + view.GetWidth() - 3, view.GetY() + 3};
    EXPECT_FALSE(view.HitTest(&aside));
    ShellEvent off = ShellEvent::Mouse(WM_MOUSEMOVE, 0, aside);
    view.OnMouse(&off);
    EXPECT_FALSE(view.IsHovering());
    EXPECT_EQ(Cell(CourseNotesShell::CELL_LIE), "");

    // A ball off the tee is marked, and its marker blinks: shown over 1000 ms, hidden over 300 ms.
    const int other = (next + 1) % 6;
    Position fairway = Hole(1)->PositionAt(Hole(1)->HoleLine(Hole(1)->TotalHoleLinePoints() / 2));
    PlayerCommand(0, other).MoveBall(fairway);
    view.UpdateBallMarkers();
    ASSERT_TRUE(view.GetMarkers()[static_cast<size_t>(other)].shown);
    Animate* marker = view.GetMarkers()[static_cast<size_t>(other)].picture;
    view.GetClock().Stamp(1);
    ProcessClock::Advance(1000);
    view.Blink();
    EXPECT_TRUE(view.GetBlinkPhase());
    ProcessClock::Advance(1);
    view.Blink();
    EXPECT_FALSE(view.GetBlinkPhase());
    EXPECT_FALSE(marker->InUse());
    ProcessClock::Advance(301);
    view.Blink();
    EXPECT_TRUE(view.GetBlinkPhase());
    EXPECT_TRUE(marker->InUse());
}

// A view whose picture is smaller than the view: the points past it are no part of it.
class SmallPictureView : public NotesOverheadViewShell
{
public:
    using NotesOverheadViewShell::NotesOverheadViewShell;
    const CachableTextureC* GetTexture() const override { return m_small; }
    CachableTextureC* m_small = nullptr;
};

TEST_F(CaddieBookTest, TheHitTestReadsOnlyTexelsThePictureHas)
{
    StartRound(1);
    OpenBook();
    CachableTextureC small;
    ASSERT_TRUE(small.Create(16, 16, TEXFMT_A8R8G8B8));
    TextureLock lock;
    ASSERT_TRUE(small.Lock(lock));
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            for (int b = 0; b < 4; ++b)
                lock.bits[y * lock.pitch + x * 4 + b] = 0xFF; // opaque white
    small.Unlock();
    auto view = std::make_unique<SmallPictureView>(m_book, &Notes(), POINT{100, 50}, 1.0f);
    view->m_small = &small;
    view->Show();
    const struct
    {
        POINT at;
        bool hit;
    } cases[] = {
        {{100, 50}, true},        // the first texel
        {{123, 73}, true},        // the last (16 texels at 1.5)
        {{124, 50}, false},       // past the picture's right edge, inside the view
        {{100, 74}, false},       // below it
        {{99, 50}, false},        // left of the view
        {{100, 49}, false},       // above it
        {{100 + 383, 50}, false}, // the view's far corner
        {{-5000, -5000}, false},
    };
    for (const auto& c : cases)
    {
        POINT at = c.at;
        EXPECT_EQ(view->HitTest(&at), c.hit) << c.at.x << "," << c.at.y;
    }
    view->Hide();
}

// Without the hole or the golfer the page asks for, it shows what it can and nothing breaks.
TEST_F(CaddieBookTest, AMissingHoleOrGolferLeavesTheReadoutAndFiguresEmpty)
{
    StartRound(1);
    OpenBook();
    for (int cell = 0; cell < CourseNotesShell::CELL_COUNT; ++cell)
        Notes().GetCell(cell)->SetText("x");
    const APosition pin = Hole(1)->GetPinPosition();
    // The game between holes (no hole in play): the readout stays as it was.
    CGameCommand(0).SetHoleNumber(0);
    Notes().ShowPointInfo(pin);
    for (int cell = 0; cell < CourseNotesShell::CELL_COUNT; ++cell)
        EXPECT_EQ(Cell(cell), "x") << cell;
    CGameCommand(0).SetHoleNumber(1);
    // A game the book does not find: nothing is read of it.
    CourseNotesShell* page = &Notes();
    page->SetGame(7);
    page->ShowPointInfo(pin);
    EXPECT_EQ(Cell(CourseNotesShell::CELL_PIN_DISTANCE), "x");
    page->SetGame(0);
    page->ShowPointInfo(pin);
    EXPECT_NE(Cell(CourseNotesShell::CELL_PIN_DISTANCE), "x");
    // The course unloaded: the figures of a hole are left empty.
    CCourseManager::Instance().CleanUp();
    Notes().ShowHole(2);
    EXPECT_EQ(Notes().GetHoleLine()->GetText(), Formatted(25174, 2));
    EXPECT_EQ(Notes().GetParLine()->GetText(), "");
    EXPECT_EQ(Notes().GetTeeLine(0)->GetText(), "");
    Notes().GetOverheadView()->UpdateBallMarkers();
}

// A book asked for without a round (no watched group, no course loaded) opens empty and closes.
TEST_F(CaddieBookTest, ABookWithoutARoundOpensEmptyAndCloses)
{
    auto* book = dynamic_cast<CaddieBookShell*>(GetProgramScreenFactory()->CreateCaddieBookShell(m_top, -1));
    ASSERT_NE(book, nullptr);
    m_top->AddShell(book);
    m_book = book;
    Tick(2);
    EXPECT_EQ(Notes().GetShownHole(), 1);
    EXPECT_EQ(Notes().GetParLine()->GetText(), "");
    EXPECT_EQ(Notes().GetNotesFileName(), "") << "no course, no notes file";
    EXPECT_TRUE(Notes().GetOverheadView()->GetMarkers().empty());
    Notes().GetOverheadView()->UpdateBallMarkers();
    Notes().ShowPointInfo(APosition(0.0f, 0.0f, 0.0f));
    // Notes that have nowhere to go are said so, and the book stays open with them.
    Notes().GetNotesField()->SetText("No course today.");
    Notes().PostCommand(CourseNotesShell::NotesField);
    Tick();
    m_messages.m_answers = {IDYES};
    Notes().PostCommand(CourseNotesShell::DoneButton);
    Tick(2);
    EXPECT_TRUE(m_top->HasShell(m_book));
    m_messages.m_answers = {IDNO};
    Notes().PostCommand(CourseNotesShell::DoneButton);
    Tick(2);
    EXPECT_FALSE(m_top->HasShell(m_book));
    m_book = nullptr;
}

TEST_F(CaddieBookTest, TheTipButtonPlaysTheSpokenTipFromTheInstallFolder)
{
    StartRound(1);
    OpenBook();
    m_book->ShowTips();
    const std::string flow = TipsShell::TipPath(TipsShell::FlowTip);
    const std::string home = TipsShell::TipPath(TipsShell::GoHomeTip);
    EXPECT_TRUE(std::filesystem::is_regular_file(flow)) << flow;
    EXPECT_TRUE(std::filesystem::is_regular_file(home)) << home;
    EXPECT_EQ(std::filesystem::path(flow).filename(), "theflow.wav");
    EXPECT_EQ(std::filesystem::path(home).filename(), "gohome.wav");
    EXPECT_EQ(TipsShell::TipPath(12345), "");
    EXPECT_TRUE(m_book->GetTipsPage()->GetTipButton()->IsShown());
    EXPECT_FALSE(m_book->GetTipsPage()->PlayTip(12345));
}

// Pictures of the book as a player sees it, with every picture on screen drawn from its own art.
TEST_F(CaddieBookTest, EachPageOfTheBookIsDrawnWithItsOwnArtAndWords)
{
    StartRound(3);
    OpenBook();
    TutorialsShell& tutorials = *m_book->GetTutorialsPage();
    int width = 0, height = 0;
    ScreenshotSize(&width, &height);
    std::filesystem::create_directories(PARVELLA_TEST_OUTPUT);
    const struct
    {
        const char* file;
        void (*go)(CaddieBookShell*);
    } pages[] = {
        {"caddie-book-notes.png", [](CaddieBookShell* b) { b->ShowCourseNotes(true); }},
        {"caddie-book-tutorial-1-1.png", [](CaddieBookShell* b) { b->ShowTutorials(true); }},
        {"caddie-book-tutorial-1-3.png",
         [](CaddieBookShell* b)
         {
             b->GetTutorialsPage()->NextPage();
             b->GetTutorialsPage()->NextPage();
         }},
        {"caddie-book-tutorial-2-2.png",
         [](CaddieBookShell* b)
         {
             b->GetTutorialsPage()->ShowChapter(2);
             b->GetTutorialsPage()->NextPage();
         }},
        {"caddie-book-tips.png", [](CaddieBookShell* b) { b->ShowTips(); }},
        // Back to the notes: the page is drawn over the book again.
        {"caddie-book-notes-again.png", [](CaddieBookShell* b) { b->ShowCourseNotes(true); }},
    };
    (void)tutorials;
    for (const auto& page : pages)
    {
        page.go(m_book);
        if (m_book->GetCurrentPage() == m_book->GetNotesPage())
        {
            // The mouse over the middle of the hole fills the readout.
            NotesOverheadViewShell& view = *Notes().GetOverheadView();
            OverheadPicture::Layout layout;
            ASSERT_TRUE(OverheadPicture::LayoutOfHole(1, layout));
            int mx = 0, my = 0;
            OverheadPicture::ToMap(layout, Hole(1)->HoleLine(Hole(1)->TotalHoleLinePoints() / 2),
                                   view.GetViewScale(), mx, my);
            ShellEvent move = ShellEvent::Mouse(WM_MOUSEMOVE, 0, POINT{view.GetX() + mx, view.GetY() + my});
            view.OnMouse(&move);
            Notes().GetNotesField()->SetText("Driver is fine here; the creek is out of reach.");
        }
        Tick(2);
        Canvas canvas(width, height);
        RasteriseScene(canvas);
        const std::string path = std::string(PARVELLA_TEST_OUTPUT) + "/" + page.file;
        std::string error;
        EXPECT_TRUE(WriteScreenshotPng(path.c_str(), &error)) << error;
        for (const SceneObject& object : AnimatorScene::Instance().VisibleObjects())
        {
            EXPECT_TRUE(object.bitmapId <= 0 || Bitmaps::HasArt(object.bitmapId))
                << page.file << " " << object.bitmapId;
        }
        // The cream pages of the book fill much of the screen.
        const BookLayout& l = m_book->Layout();
        const RECT right = l.Rect(400, 240, 700, 260);
        EXPECT_GT(TestPixels::CountNear(canvas, right, 0xF6F0DE, 20), 100) << page.file;
        if (m_book->GetCurrentPage() == m_book->GetNotesPage())
        {
            EXPECT_GT(NotesInk(), 40) << page.file << ": the hole's figures are drawn over the book";
        }
    }

    // After a fly-over the page is drawn over the book again.
    Notes().PostCommand(CourseNotesShell::FlyOverButton);
    Tick();
    ASSERT_TRUE(Notes().IsFlyingOver());
    for (int i = 0; i < 200 && Notes().IsFlyingOver(); ++i)
    {
        ProcessClock::Advance(100);
        Tick();
    }
    ASSERT_FALSE(Notes().IsFlyingOver());
    Tick();
    EXPECT_GT(NotesInk(), 40) << "after the fly-over";
}
} // namespace
