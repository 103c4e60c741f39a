/*
 * Pages through two chapters of tutorial items and offers a page that plays a spoken tip. Activate
 * loads both chapters into animation objects, and ShowPage puts one page's items on the screen.
 * Button ids arrive through GetCommand in Tick; a chapter's Next or Previous either turns a page
 * or returns true, and the tutorials page then moves to the other chapter or asks the book for the
 * neighbouring section. Pages and chapter files count from 1, while m_current counts from 0.
 */
#include "Game/Screens/CaddieBook/TutorialsShell.h"
#include "Game/Framework/TextSizes.h"

#include "Engine/Commands.h"
#include "Game/Framework/Buttons.h"
#include "Game/Framework/DisplayableShell.h"
#include "Game/Screens/CaddieBook/CourseNotesShell.h"
#include "Platform/Animator/AnimFrame.h"
#include "Platform/Animator/Animate.h"
#include "Platform/Animator/TextInfo.h"
#include "Platform/Animator/Widgets.h"
#include "Platform/Image/Image.h"
#include "Platform/Win/Files.h"

#include <sys/stat.h>

namespace
{
// COLORREF keeps blue above green and red, so this is red 0, green 0x33 and blue 0x97, a dark
// blue.
constexpr COLORREF kInk = 0x973300;
} // namespace

// ----- A chapter -----

TutorialChapter::~TutorialChapter()
{
    Clear();
}

// The animations are stopped through the current owner's screen before they are deleted, so Load
// must call this before it replaces m_owner.
void TutorialChapter::Clear()
{
    HideAll();
    for (PageItem& item : m_pictures)
        delete item.animation;
    for (PageItem& item : m_texts)
        delete item.animation;
    m_pictures.clear();
    m_texts.clear();
    m_pageCount = 0;
    m_currentPage = 0;
}

// A failed read leaves the chapter cleared, with m_pageCount at 0 and the path still recorded.
// Items are made here but not shown until ShowPage.
bool TutorialChapter::Load(TutorialsShell* owner, const std::string& path, float scale)
{
    Clear();
    m_owner = owner;
    m_path = path;
    TutorialFile::Chapter chapter;
    if (!TutorialFile::Load(path, chapter))
        return false;
    for (const TutorialFile::Item& item : chapter.items)
    {
        // Scaled edges are cut to whole pixels: a left of 101 at scale 1.5 is 151.5 and becomes
        // 151.
        const RECT rect{static_cast<LONG>(item.left * scale), static_cast<LONG>(item.top * scale),
                        static_cast<LONG>(item.right * scale), static_cast<LONG>(item.bottom * scale)};
        if (item.IsText())
        {
            auto* text = new AnimatedText(
                new TextInfo(item.id, rect, TextSizes::Scaled(static_cast<float>(item.fontSize), scale), item.format, 0));
            text->AutoDelete(false);
            text->SetSortOrder(CaddieBookShell::SortOrder);
            m_texts.push_back(PageItem{item.page, text});
        }
        else
        {
            auto* picture = new ShowAnimate(
                new SurfaceFrame(item.Picture(), POINT{rect.left, rect.top}, scale, GetBmpInstance()),
                CaddieBookShell::SortOrder);
            picture->AutoDelete(false);
            m_pictures.push_back(PageItem{item.page, picture});
        }
    }
    m_pageCount = chapter.PageCount();
    return true;
}

// Goes through the whole chapter, showing the items of the given page and stopping the rest, so
// turning a page needs no separate hide. Without a screen only the page number changes.
void TutorialChapter::ShowPage(int page)
{
    CAnimatedDisplayShell* screen = m_owner ? m_owner->GetScreen() : nullptr;
    for (std::vector<PageItem>* items : {&m_pictures, &m_texts})
        for (PageItem& item : *items)
        {
            if (!screen)
                continue;
            if (item.page == page)
                screen->ShowAnimation(item.animation);
            else
                screen->StopAnimation(item.animation);
        }
    m_currentPage = page;
}

void TutorialChapter::HideAll()
{
    CAnimatedDisplayShell* screen = m_owner ? m_owner->GetScreen() : nullptr;
    if (!screen)
        return;
    for (std::vector<PageItem>* items : {&m_pictures, &m_texts})
        for (PageItem& item : *items)
            screen->StopAnimation(item.animation);
}

// With 3 pages, a call on page 2 shows page 3 and returns false; the next call finds 3 >= 3,
// changes nothing and returns true.
bool TutorialChapter::Next()
{
    // A chapter without pages has nothing to page through: the section moves on at once.
    if (m_currentPage >= m_pageCount)
        return true;
    ShowPage(m_currentPage + 1);
    return false;
}

// The test is <= 1 because LastPage on an empty chapter sets the page to 0, which must count as
// the beginning too.
bool TutorialChapter::Previous()
{
    if (m_currentPage <= 1)
        return true;
    ShowPage(m_currentPage - 1);
    return false;
}

// ----- The tutorials page -----

TutorialsShell::TutorialsShell(CaddieBookShell* book, const RECT& rect)
    : TabShell(book, rect), m_book(book), m_layout(book->Layout())
{
    m_done = MakeBookButton(book, m_layout, DoneButton, 559, 463);
    m_previous = MakeBookArrow(book, m_layout, PreviousArrow, 41, 456, CourseNotesShell::PreviousArrowPicture,
                               CourseNotesShell::PreviousArrowLitPicture);
    m_next = MakeBookArrow(book, m_layout, NextArrow, 683, 456, CourseNotesShell::NextArrowPicture,
                           CourseNotesShell::NextArrowLitPicture);
}

TutorialsShell::~TutorialsShell()
{
    DeleteUnplacedControls({m_done, m_previous, m_next});
}

void TutorialsShell::Activate()
{
    TabShell::Activate();
    // A chapter whose file cannot be read ends up without pages, and the next arrow click then
    // leaves it.
    for (int i = 0; i < Chapters; ++i)
        m_chapters[i].Load(this, TutorialFile::PathFor(i + 1), m_layout.scale);
    m_current = 0;
}

int TutorialsShell::Deactivate()
{
    Close();
    DropPageControl(this, m_done);
    DropPageControl(this, m_previous);
    DropPageControl(this, m_next);
    return TabShell::Deactivate();
}

void TutorialsShell::OpenAt(bool fromStart)
{
    if (!IsOpen())
        Open();
    // The old chapter is hidden while m_current still names it, because ShowPage only touches the
    // items of its own chapter.
    m_chapters[m_current].HideAll();
    if (fromStart)
    {
        m_current = 0;
        m_chapters[0].FirstPage();
    }
    else
    {
        m_current = 1;
        m_chapters[1].LastPage();
    }
    AddControl(m_previous);
    AddControl(m_next);
    AddControl(m_done);
}

bool TutorialsShell::Close()
{
    if (!TabShell::Close())
        return false;
    m_chapters[m_current].HideAll();
    for (CAnimatedControlShell* control :
         std::initializer_list<CAnimatedControlShell*>{m_previous, m_next, m_done})
        if (control)
            HideControl(control);
    return true;
}

// Chapters are numbered from 1 here, so 2 selects m_chapters[1]; numbers outside 1 to Chapters
// change nothing.
void TutorialsShell::ShowChapter(int chapter)
{
    if (chapter < 1 || chapter > Chapters)
        return;
    m_chapters[m_current].HideAll();
    m_current = chapter - 1;
    m_chapters[m_current].FirstPage();
}

void TutorialsShell::NextPage()
{
    if (!m_chapters[m_current].Next())
        return;
    if (m_current == 1)
    {
        m_book->ShowTips();
        return;
    }
    m_chapters[0].HideAll();
    m_current = 1;
    m_chapters[1].FirstPage();
}

void TutorialsShell::PreviousPage()
{
    if (!m_chapters[m_current].Previous())
        return;
    if (m_current == 0)
    {
        m_book->ShowCourseNotes(false);
        return;
    }
    m_chapters[1].HideAll();
    m_current = 0;
    // Going back enters the first chapter at its last page, so the arrow retraces the pages in
    // reverse.
    m_chapters[0].LastPage();
}

bool TutorialsShell::Tick()
{
    switch (GetCommand())
    {
    case NextArrow:
        NextPage();
        break;
    case PreviousArrow:
        PreviousPage();
        break;
    case DoneButton:
        m_book->CloseBook();
        break;
    default:
        break;
    }
    return CGolfShell::Tick();
}

// ----- The tips page -----

TipsShell::TipsShell(CaddieBookShell* book, const RECT& rect)
    : TabShell(book, rect), m_book(book), m_layout(book->Layout())
{
    m_done = MakeBookButton(book, m_layout, DoneButton, 559, 463);
    m_previous = MakeBookArrow(book, m_layout, PreviousArrow, 41, 456, CourseNotesShell::PreviousArrowPicture,
                               CourseNotesShell::PreviousArrowLitPicture);
    const RECT at = m_layout.Rect(50, 80, 316, 102);
    // The label starts 22 to the right of the button's left edge, the same 22 that the button is
    // given after its icon picture.
    auto* label = new TextInfo(FlowTip, RECT{at.left + 22, at.top, at.right, at.bottom}, 16,
                               TextFormat::VCenter | TextFormat::SingleLine, kInk);
    label->SetTextColorOn(kInk, COLOUR_NONE);
    // The button carries the tip's own id, so the command that Tick reads can go straight to
    // PlayTip.
    m_tip = new LeftIconBtnShell(book, FlowTip, at, TipIconPicture, 22, 22, BUTTON_OFF, label, nullptr,
                                 m_layout.scale);
    m_tip->SetIgnoreClicks(false);
    m_tip->SetDrawOrder(CaddieBookShell::SortOrder);
}

TipsShell::~TipsShell()
{
    DeleteUnplacedControls({m_done, m_previous, m_tip});
}

int TipsShell::Deactivate()
{
    Close();
    DropPageControl(this, m_done);
    DropPageControl(this, m_previous);
    DropPageControl(this, m_tip);
    return TabShell::Deactivate();
}

bool TipsShell::Open()
{
    if (!TabShell::Open())
        return false;
    AddControl(m_done);
    AddControl(m_previous);
    AddControl(m_tip);
    return true;
}

bool TipsShell::Close()
{
    if (!TabShell::Close())
        return false;
    for (CAnimatedControlShell* control :
         std::initializer_list<CAnimatedControlShell*>{m_done, m_previous, m_tip})
        if (control)
            HideControl(control);
    return true;
}

// The result is also empty when the install folder is not known. For FlowTip the path is the
// install folder followed by \CaddieBook\Tips\theflow.wav, passed through MapPath.
std::string TipsShell::TipPath(int id)
{
    const char* file = id == GoHomeTip ? "gohome.wav" : id == FlowTip ? "theflow.wav" : nullptr;
    const std::string install = Files::InstallFolder();
    if (!file || install.empty())
        return std::string();
    return Files::MapPath((install + "\\CaddieBook\\Tips\\" + file).c_str());
}

// The empty check keeps an id without a sound, or an unknown install folder, from reaching the
// sound command.
bool TipsShell::PlayTip(int id)
{
    const std::string path = TipPath(id);
    if (path.empty())
        return false;
    return CSoundCommand().Play(path.c_str(), true);
}

bool TipsShell::Tick()
{
    switch (GetCommand())
    {
    case PreviousArrow:
        m_book->ShowTutorials(false);
        break;
    case DoneButton:
        m_book->CloseBook();
        break;
    case GoHomeTip:
    case FlowTip:
        PlayTip(GetCommand());
        break;
    default:
        break;
    }
    return CGolfShell::Tick();
}
