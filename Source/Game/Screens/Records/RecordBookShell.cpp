/*
 * Shows the six pages of records behind a row of tab buttons. Activate builds the pages and
 * buttons and opens the page asked for at construction. After that Tick turns a tab button's
 * command into a page index for SelectTab, which moves the open index, the strip picture, the lit
 * button and the open page together. The pages go in Deactivate or the destructor, while the two
 * pictures and the title last until the destructor.
 */
#include "Game/Screens/Records/RecordBookShell.h"

#include "Game/Framework/Buttons.h"
#include "Game/Framework/TabShell.h"
#include "Game/Screens/Records/RecordParts.h"
#include "Game/Screens/Records/SavedTab.h"
#include "Game/Screens/Records/SeasonTab.h"
#include "Game/Screens/Records/StatsTabs.h"
#include "Game/Shells/TopShell.h"
#include "Platform/Animator/Animate.h"
#include "Platform/Animator/AnimFrame.h"
#include "Platform/Animator/TextInfo.h"
#include "Platform/Animator/Widgets.h"
#include "Platform/Image/Image.h"
#include "Platform/Win/Window.h"

namespace
{
const RECT kCanvas = {0, 0, 800, 600};
// Indexed by page and not in rising order, so a strip can't be worked out as FirstStrip + i: page
// 2 shows 12155 and page 4 shows 12154.
const int kStrips[CRecordBookShell::PageCount] = {12152, 12153, 12155, 12156, 12154, 12157};
const int kTabHelp[CRecordBookShell::PageCount] = {20130, 20131, 20132, 20133, 20134, 20135};

// With AutoDelete off the display doesn't free the picture, so the caller must keep the pointer
// and delete it.
ShowAnimate* MakePicture(int id, int x, int y)
{
    auto* picture = new ShowAnimate(
        new SurfaceFrame(static_cast<uint16_t>(id), POINT{x, y}, 1.0f, GetBmpInstance()), 9, 1, 5);
    picture->AutoDelete(false);
    return picture;
}
} // namespace

// A mode outside 0-5 opens page 0. m_mode copies m_openIndex, which works because the class
// declares m_openIndex first and so initialises it first.
CRecordBookShell::CRecordBookShell(CShell* owner, int mode)
    : CFwdBkScreen(owner, TitlePicture, CaptionText, kCanvas),
      m_openIndex(mode >= 0 && mode < PageCount ? mode : 0), m_mode(m_openIndex)
{
    // ShowCursor moves a counter and the cursor shows while it is 0 or more, so this counts down
    // to -1. The loop that ends Activate counts back up to 0.
    while (ShowCursor(FALSE) >= 0)
    {
    }
    ITopShell* top = ITopShell::Of(GetAppShell());
    if (top && top->IsInFrontEnd())
        SetResult(m_mode == 2 ? APP_WHOS_PLAYING : APP_MAIN_MENU);
}

CRecordBookShell::~CRecordBookShell()
{
    // This may follow a Deactivate that already destroyed the pages, so DestroyPages has to stand
    // a second call.
    DestroyPages();
    RemoveAllShells();
    delete m_picture;
    delete m_strip;
    delete m_title;
}

int CRecordBookShell::StripPicture(int index)
{
    return index >= 0 && index < PageCount ? kStrips[index] : kStrips[0];
}

// Virtual, and called from Activate rather than the constructor so that an override takes effect.
// A null page is allowed: the callers test for it.
TabShell* CRecordBookShell::CreatePage(Page page, const RECT& rect, bool inFrontEnd)
{
    switch (page)
    {
    case PageSaved:
        return new SavedTab(this, rect, inFrontEnd);
    case PageReplays:
        return new ReplaysTab(this, rect, inFrontEnd);
    case PageOverall:
        return new OverallTab(this, rect);
    case PageCourse:
        return new CourseTab(this, rect);
    case PageSeason:
        return new SeasonTab(this, rect);
    case PageGame:
        return new GameTab(this, rect);
    default:
        return nullptr;
    }
}

void CRecordBookShell::Activate()
{
    CFwdBkScreen::Activate();
    Init(Background);

    m_picture = MakePicture(Picture, 99, 168);
    AddBackgroundAnimation(m_picture);
    m_title = RecordParts::MakeText(TitleText, RECT{140, 173, 758, 204}, 20, 36);
    ShowAnimation(m_title);

    ITopShell* top = ITopShell::Of(GetAppShell());
    const bool inFrontEnd = top && top->IsInFrontEnd();
    for (int i = 0; i < PageCount; ++i)
    {
        m_pages[i] = CreatePage(static_cast<Page>(i), kCanvas, inFrontEnd);
        if (m_pages[i])
            AddShell(m_pages[i]);
    }
    // The screen starts as if page 0 were open, whatever the mode. With mode 2, SelectTab(2)
    // closes page 0 and opens page 2; with mode 0 it returns at once, which is why page 0 is
    // opened directly below.
    m_openPage = m_pages[PageSaved];
    const int first = m_mode;
    m_openIndex = 0;

    m_strip = MakePicture(FirstStrip, 110, 210);
    ShowAnimation(m_strip);

    m_buttonGroup = nullptr;
    for (int i = 0; i < PageCount; ++i)
    {
        // Tabs are 93 wide at steps of 100, leaving gaps of 7: tab 0 covers 139 to 232 and tab 5
        // covers 639 to 732.
        const RECT r = {139 + 100 * i, 210, 232 + 100 * i, 233};
        // The label's text id doubles as the button's command, which Tick relies on. The picture
        // ids are 0 because the strip behind the buttons carries the art.
        ButtonInfo info(nullptr, FirstTabText + i, POINT{r.left, r.top},
                        RECT{0, 0, r.right - r.left, r.bottom - r.top}, 0, 0, 0, BUTTON_OFF);
        auto* label = new TextInfo(FirstTabText + i, r, 14, 37, RecordParts::kRowColour);
        label->SetFont(14, "Arial", false, false);
        label->SetTextColorOff(RecordParts::kRowColour, COLOUR_NONE);
        label->SetTextColorOn(RecordParts::kSelectedColour, COLOUR_NONE);
        m_tabButtons[i] = new CRadioButtonShell(this, &info, &m_buttonGroup, label, 1.0f);
        m_tabButtons[i]->SetOwner(this);
        ActivateControl(m_tabButtons[i]);
    }
    for (int i = 0; i < PageCount; ++i)
        m_tabButtons[i]->SetHelpTextId(kTabHelp[i]);

    // The first page's button shows selected while the saved-games page opens; selecting the
    // mode's page then moves both along.
    m_tabButtons[first]->SetButtonState(BUTTON_ON);
    if (m_openPage)
        m_openPage->Open();
    SelectTab(first);
    PlayAnimations();
    while (ShowCursor(TRUE) < 0)
    {
    }
}

int CRecordBookShell::Deactivate()
{
    DestroyPages();
    return CFwdBkScreen::Deactivate();
}

void CRecordBookShell::DestroyPages()
{
    // m_openPage only points at one of m_pages, so it is cleared before the pages go.
    m_openPage = nullptr;
    TabShell::DestroyPages(this, m_pages);
}

bool CRecordBookShell::Tick()
{
    // Command 26525, for example, gives 26525 - 26522 = 3, the course page.
    const int command = GetCommand();
    if (command >= FirstTabText && command < FirstTabText + PageCount)
        SelectTab(command - FirstTabText);
    return CFwdBkScreen::Tick();
}

void CRecordBookShell::SelectTab(int index)
{
    if (index == m_openIndex || index < 0 || index >= PageCount)
        return;
    // The index moves before anything else, so a further command for the same tab stops at the
    // check above.
    m_openIndex = index;
    if (m_openPage)
        m_openPage->Close();
    if (m_strip)
        m_strip->SwapAnim(StripPicture(index));
    m_openPage = m_pages[index];
    // A clicked button may be lit already; a call from Activate or other code needs it lit here.
    if (m_tabButtons[index] && m_tabButtons[index]->GetButtonState() != BUTTON_ON)
        m_tabButtons[index]->SetButtonState(BUTTON_ON);
    if (m_openPage)
        m_openPage->Open();
}

bool CRecordBookShell::OnBack()
{
    return CFwdBkScreen::OnBack();
}

// The requested picture id is ignored: this button always uses the book's own art, and the back
// sound because it leaves the screen.
CHighlightBtnShell* CRecordBookShell::CreateForwardButton(int)
{
    CHighlightBtnShell* button = CreateBarButton(3, DoneArt, BackSound);
    if (button)
        button->SetButtonState(BUTTON_ON);
    return button;
}

CHighlightBtnShell* CRecordBookShell::CreateBackButton(int)
{
    // The record book has no back button.
    return nullptr;
}
