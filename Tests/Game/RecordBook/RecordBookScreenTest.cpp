// The record book screen: the page each mode opens on, the tab strip, and what its one button
// hands the top shell, opened from the menus and during a round.

#include "RecordBookFixture.h"

#include "Game/Framework/Buttons.h"
#include "Game/Screens/Records/StatsTabs.h"
#include "Platform/Animator/Animate.h"

namespace
{
TEST_F(RecordBookTest, EachModeOpensItsPageAndTheButtonClosesWithTheScreenToGoBackTo)
{
    ASSERT_TRUE(m_ok);
    struct Case
    {
        int mode;
        bool menus;
        int page;
        int result;
    };
    const Case cases[] = {
        {0, true, CRecordBookShell::PageSaved, 102},   {1, true, CRecordBookShell::PageReplays, 102},
        {2, true, CRecordBookShell::PageOverall, 106}, {0, false, CRecordBookShell::PageSaved, 0},
        {2, false, CRecordBookShell::PageOverall, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + (c.menus ? " from the menus" : " in a round"));
        if (c.menus)
            m_top->EnterFrontEnd();
        else
            m_top->LeaveFrontEnd();
        CRecordBookShell* book = OpenBook(c.mode);
        EXPECT_EQ(book->GetOpenIndex(), c.page);
        EXPECT_EQ(book->GetOpenPage(), book->GetPage(c.page));
        for (int i = 0; i < CRecordBookShell::PageCount; ++i)
        {
            EXPECT_EQ(book->GetPage(i)->IsOpen(), i == c.page) << "page " << i;
            EXPECT_EQ(book->GetTabButton(i)->GetButtonState() == BUTTON_ON, i == c.page) << "tab " << i;
        }
        EXPECT_EQ(book->GetStrip()->CurrentFrame()->GetBitmapId(), CRecordBookShell::StripPicture(c.page));
        // The one bar button, at the right; there is no back button.
        m_log.Clear();
        Click(POINT{730, 582});
        EXPECT_FALSE(m_top->HasShell(book));
        const bool menu = m_log.Contains("factory.CMainMenuShell");
        const bool whosPlaying = m_log.Contains("factory.CWhosPlayingShell");
        EXPECT_EQ(menu, c.result == 102);
        EXPECT_EQ(whosPlaying, c.result == 106);
        for (int i = m_top->GetShellCount() - 1; i >= 0; --i)
            if (dynamic_cast<RecordingShell*>(m_top->GetShellAt(i)))
                m_top->RemoveShell(m_top->GetShellAt(i));
    }
}

// A tab opens its page and lights its part of the strip; the open page's tab changes nothing.
TEST_F(RecordBookTest, TabsOpenTheirPagesAndTheOpenTabChangesNothing)
{
    ASSERT_TRUE(m_ok);
    CRecordBookShell* book = OpenBook(0);
    const int order[] = {CRecordBookShell::PageCourse,  CRecordBookShell::PageCourse,
                         CRecordBookShell::PageGame,    CRecordBookShell::PageSeason,
                         CRecordBookShell::PageOverall, CRecordBookShell::PageSaved};
    for (int page : order)
    {
        SCOPED_TRACE("tab " + std::to_string(page));
        ClickTab(page);
        EXPECT_EQ(book->GetOpenIndex(), page);
        EXPECT_EQ(book->GetStrip()->CurrentFrame()->GetBitmapId(), CRecordBookShell::StripPicture(page));
        int open = 0;
        for (int i = 0; i < CRecordBookShell::PageCount; ++i)
            open += book->GetPage(i)->IsOpen();
        EXPECT_EQ(open, 1);
        EXPECT_TRUE(book->GetPage(page)->IsOpen());
    }
    m_top->RemoveShell(book);
}
} // namespace
