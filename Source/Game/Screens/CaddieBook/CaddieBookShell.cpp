/*
 * Runs the caddie book screen: it places the book on the display, owns its picture, creates three
 * pages and five tab buttons, and keeps one page current. Activate builds these and opens the
 * notes page; Tick then turns one command per step into a page change or a close. A change of
 * section goes through SwitchTo and SetTabs before the new page is opened, so picture, tabs and
 * page stay in step. The button makers and the layout arithmetic also serve the notes page, which
 * copies the layout when it is constructed.
 */
#include "Game/Screens/CaddieBook/CaddieBookShell.h"

#include "Engine/Commands.h"
#include "Game/Framework/Buttons.h"
#include "Game/Screens/CaddieBook/CourseNotesShell.h"
#include "Game/Screens/CaddieBook/TutorialsShell.h"
#include "Platform/Animator/AnimFrame.h"
#include "Platform/Animator/Animate.h"
#include "Platform/Animator/TextInfo.h"
#include "Platform/DXWrap/FullScreen.h"
#include "Platform/Image/Image.h"

namespace
{
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kDeepNavy = 0x4E2400;

// A yes-or-no question (yes answers 6).
bool AskYesNo(int textId, int captionId)
{
    return CErrorCommand().Show(textId, captionId, 36) == 6;
}

RECT Display()
{
    return FullScreenRectOr(1024, 768);
}
} // namespace

// At 1280 wide the scale is 1.25 and the corner (171, 163). A 640 x 480 display gives 0.625, which
// is below 800 / 1024 = 0.78125, so the larger scale is used: the book takes 601 x 390 pixels and
// its corner moves to (19, 45).
BookLayout BookLayout::ForWidth(int displayWidth, int displayHeight)
{
    BookLayout layout;
    layout.scale = static_cast<float>(displayWidth) / 1024.0f;
    layout.originX = static_cast<int>(CaddieBookShell::OriginX * layout.scale);
    layout.originY = static_cast<int>(CaddieBookShell::OriginY * layout.scale);
    const float smallest = 800.0f / 1024.0f;
    // A width of zero is not corrected: the scale and the corner then stay 0.
    if (displayWidth > 0 && layout.scale < smallest)
    {
        layout.scale = smallest;
        layout.originX = (displayWidth - static_cast<int>(CaddieBookShell::BookWidth * smallest)) / 2;
        layout.originY = (displayHeight - static_cast<int>(CaddieBookShell::BookHeight * smallest)) / 2;
    }
    return layout;
}

POINT BookLayout::Point(int x, int y) const
{
    return POINT{static_cast<LONG>(originX + static_cast<int>(x * scale)),
                 static_cast<LONG>(originY + static_cast<int>(y * scale))};
}

RECT BookLayout::Rect(int left, int top, int right, int bottom) const
{
    // Both corners are converted on their own, so rectangles that share a design edge also share
    // it on screen. The width may differ by a pixel from the scaled width: 238 to 292 at 0.78125
    // becomes 185 to 228, 43 pixels, where 54 alone would give 42.
    const POINT a = Point(left, top);
    const POINT b = Point(right, bottom);
    return RECT{a.x, a.y, b.x, b.y};
}

// The button is returned unplaced: it belongs to the caller until a screen takes it, which is why
// the pages have DropPageControl and DeleteUnplacedControls.
CPushButtonShell* MakeBookButton(CAnimatedDisplayShell* screen, const BookLayout& layout, int id, int x,
                                 int y)
{
    const RECT at = layout.Box(x, y, 102, 19);
    // The position goes in as a point and the size as a rectangle starting at (0, 0), both already
    // scaled.
    ButtonInfo info(nullptr, id, POINT{at.left, at.top}, RECT{0, 0, at.right - at.left, at.bottom - at.top},
                    CourseNotesShell::ButtonPicture, CourseNotesShell::ButtonLitPicture, 0, 1);
    auto* label = new TextInfo(id, at, layout.Size(12),
                               TextFormat::Center | TextFormat::VCenter | TextFormat::SingleLine, kWhite);
    label->SetTextColorOff(kWhite, COLOUR_NONE);
    label->SetTextColorOn(kDeepNavy, COLOUR_NONE);
    auto* button = new CPushButtonShell(screen, &info, nullptr, label, false, layout.scale);
    button->SetDrawOrder(CaddieBookShell::SortOrder);
    return button;
}

CHighlightBtnShell* MakeBookArrow(CAnimatedDisplayShell* screen, const BookLayout& layout, int id, int x,
                                  int y, int picture, int litPicture)
{
    const RECT at = layout.Box(x, y, 32, 32);
    ButtonInfo info(nullptr, id, POINT{at.left, at.top}, RECT{0, 0, at.right - at.left, at.bottom - at.top},
                    picture, litPicture, 0, 1);
    auto* arrow = new CHighlightBtnShell(screen, &info, nullptr, nullptr, layout.scale);
    arrow->SetDrawOrder(CaddieBookShell::SortOrder);
    return arrow;
}

// Having a parent is the sign that a screen holds the control. Null entries are skipped, so a page
// may list controls it never made.
void DeleteUnplacedControls(std::initializer_list<CAnimatedControlShell*> controls)
{
    for (CAnimatedControlShell* control : controls)
        if (control && !control->GetParent())
            delete control;
}

CaddieBookShell::CaddieBookShell(CShell* owner) : CGameScreen(owner, Display())
{
    // The layout is worked out once here, before Activate places the picture and the tabs with it.
    const RECT display = Display();
    m_layout = BookLayout::ForWidth(display.right - display.left, display.bottom - display.top);
}

CaddieBookShell::~CaddieBookShell()
{
    delete m_picture;
}

// SetGame has to come first: the game id is handed to the notes page here, and a later SetGame on
// the book does not reach that page.
void CaddieBookShell::Activate()
{
    Init(true, 0);
    SetCancelCommand(CloseCommand);
    m_picture = new ShowAnimate(new SurfaceFrame(NotesPicture, POINT{m_layout.originX, m_layout.originY},
                                                 m_layout.scale, GetBmpInstance()),
                                BookSortOrder);
    // The picture is stopped and shown again around a fly-over, so it must outlive its animation;
    // the destructor deletes it.
    m_picture->AutoDelete(false);
    ShowAnimation(m_picture);
    m_pictureShown = true;

    const RECT display = Display();
    m_notes = new CourseNotesShell(this, display);
    // The page reads its game id in its own Activate to find the hole in play, so the id is set
    // before the page is added.
    m_notes->SetGame(m_gameId);
    AddShell(m_notes);
    m_tutorials = new TutorialsShell(this, display);
    AddShell(m_tutorials);
    m_tips = new TipsShell(this, display);
    AddShell(m_tips);

    // The page is opened directly because ShowCourseNotes would turn it to hole 1 or the last hole
    // instead of the hole in play.
    m_notes->Open();
    m_currentPage = m_notes;

    struct Tab
    {
        int command;
        int x, y, width, height;
        int state;
        bool enabled;
    };
    // The rows must follow TabIndex, since the row number becomes the index into m_tabs. Tutorials
    // and tips each have a left and a right tab that send the same command.
    const Tab tabs[TAB_COUNT] = {{NotesTab, 0, 34, 24, 192, BUTTON_ON, true},
                                 {TutorialsTab, 9, 245, 22, 89, BUTTON_OFF, false},
                                 {TipsTab, 10, 346, 22, 84, BUTTON_OFF, false},
                                 {TutorialsTab, 730, 256, 24, 95, BUTTON_OFF, true},
                                 {TipsTab, 734, 362, 26, 107, BUTTON_OFF, true}};
    for (int i = 0; i < TAB_COUNT; ++i)
    {
        const Tab& tab = tabs[i];
        const RECT at = m_layout.Box(tab.x, tab.y, tab.width, tab.height);
        ButtonInfo info(nullptr, tab.command, POINT{at.left, at.top},
                        RECT{0, 0, at.right - at.left, at.bottom - at.top}, 0, 0, 0, tab.state);
        m_tabs[i] = new CButtonShell(this, &info, nullptr, nullptr, false, m_layout.scale);
        m_tabs[i]->SetDrawOrder(SortOrder);
        m_tabs[i]->SetOwner(this);
        ActivateControl(m_tabs[i]);
        if (!tab.enabled)
            m_tabs[i]->DisableButton(BUTTON_OFF);
    }
    PlayAnimations();
}

int CaddieBookShell::Deactivate()
{
    // This only takes the picture off the screen; the object itself lives on until the destructor.
    if (m_picture)
        StopAnimation(m_picture);
    return CGameScreen::Deactivate();
}

// The loop starts after the notes tab, whose entry is just a placeholder to keep the indexes
// aligned. A right-edge tab enabled here stays so only until the next Tick switches it off.
void CaddieBookShell::SetTabs(bool tutorialsLeft, bool tipsLeft, bool tutorialsRight, bool tipsRight)
{
    const bool enabled[TAB_COUNT] = {false, tutorialsLeft, tipsLeft, tutorialsRight, tipsRight};
    for (int i = TAB_TUTORIALS_LEFT; i < TAB_COUNT; ++i)
    {
        if (!m_tabs[i])
            continue;
        if (enabled[i])
            m_tabs[i]->EnableButton(BUTTON_OFF);
        else
            m_tabs[i]->DisableButton(BUTTON_OFF);
    }
}

bool CaddieBookShell::Tick()
{
    // The notes tab and the right-edge tabs are off on every step before the commands are read.
    for (int i : {TAB_TIPS_RIGHT, TAB_TUTORIALS_RIGHT, TAB_NOTES})
        if (m_tabs[i])
            m_tabs[i]->DisableButton(BUTTON_OFF);
    switch (GetCommand())
    {
    case NotesTab:
        ShowCourseNotes(true);
        break;
    case TutorialsTab:
        ShowTutorials(true);
        break;
    case TipsTab:
        ShowTips();
        break;
    case CloseCommand:
        CloseBook();
        break;
    default:
        break;
    }
    return CDialogScreen::Tick();
}

// The old page is closed while it is still the current one. The new page is not opened here,
// because the callers open it in different ways: the tutorials take a starting end through OpenAt.
void CaddieBookShell::SwitchTo(TabShell* page, int picture)
{
    if (m_currentPage)
        m_currentPage->Close();
    if (m_picture)
        m_picture->SwapAnim(picture);
    m_currentPage = page;
}

void CaddieBookShell::ShowCourseNotes(bool fromStart)
{
    if (!m_notes)
        return;
    if (m_currentPage != m_notes)
    {
        SwitchTo(m_notes, NotesPicture);
        SetTabs(false, false, true, true);
        // The page is opened before ShowHole below, which shows the overhead view only on an open
        // page.
        m_notes->Open();
    }
    m_notes->ShowHole(fromStart ? 1 : CourseNotesFile::kHoles);
}

void CaddieBookShell::ShowTutorials(bool fromStart)
{
    if (!m_tutorials)
        return;
    // When the tutorials are already current they go back to chapter 1, whatever fromStart says.
    if (m_currentPage == m_tutorials)
    {
        m_tutorials->ShowChapter(1);
        return;
    }
    SwitchTo(m_tutorials, TutorialsPicture);
    SetTabs(true, false, false, true);
    m_tutorials->OpenAt(fromStart);
}

void CaddieBookShell::ShowTips()
{
    if (!m_tips || m_currentPage == m_tips)
        return;
    SwitchTo(m_tips, TipsPicture);
    SetTabs(true, true, false, false);
    m_tips->Open();
}

// Answering no closes the book without writing the notes. The result is true even when a failed
// save keeps the book open, so callers cannot tell the two apart by it.
bool CaddieBookShell::CloseBook()
{
    if (m_notes && m_notes->IsChanged() && AskYesNo(SaveQuestionText, CaptionText))
    {
        if (!m_notes->SaveNotes())
        {
            // The notes were not written: the book stays open with them, and the player is told.
            CErrorCommand().Show(SaveFailedText, CaptionText, 0);
            return true;
        }
    }
    OnDone();
    return true;
}

// m_pictureShown makes repeated calls harmless: a second hide or a second show does nothing.
void CaddieBookShell::ShowBackground(bool show)
{
    if (m_pictureShown && !show)
        StopAnimation(m_picture);
    else if (!m_pictureShown && show)
        ShowAnimation(m_picture);
    m_pictureShown = show;
}
