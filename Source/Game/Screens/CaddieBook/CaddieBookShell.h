#pragma once
// The caddie book: a picture of an open book over the round with three sections, the course
// notes of each hole, the tutorial chapters and the spoken tips. It is laid out on a design 1024
// pixels wide, scaled by the display's width / 1024 from the book's corner at (137, 131).
//
// Each step the course notes tab and both right-edge tabs are switched off before the commands
// are read, so that the book shows the notes of the hole in play; the other sections are reached
// through the left-edge tabs and the pages' own requests.

#include "Game/Framework/GameScreen.h"
#include "Game/Framework/TextSizes.h"
#include "Game/Framework/TabShell.h"

#include <initializer_list>

class CAnimatedControlShell;
class CButtonShell;
class CourseNotesShell;
class ShowAnimate;
class TabShell;
class TipsShell;
class TutorialsShell;

// Places of the book's 1024-wide design on the screen.
struct BookLayout
{
    float scale = 1.0f;
    int originX = 0;
    int originY = 0;

    // The scale and corner for a display. Below the front end's size the book keeps that size's
    // scale, so that its labels stay on its buttons, and stands in the middle of the display.
    static BookLayout ForWidth(int displayWidth, int displayHeight);
    // A design point or rectangle relative to the book's corner, scaled, cut to whole pixels.
    POINT Point(int x, int y) const;
    RECT Rect(int left, int top, int right, int bottom) const;
    RECT Box(int x, int y, int width, int height) const { return Rect(x, y, x + width, y + height); }
    // A text size of the design, never below the smallest text.
    int Size(int designSize) const { return TextSizes::Scaled(static_cast<float>(designSize), scale); }
};

class CAnimatedDisplayShell;
class CHighlightBtnShell;
class CPushButtonShell;

// The book's pushbuttons (102 x 19, a white label of size 12 centred, 0x973300 and lit 0x0069D2)
// and its page arrows (32 x 32), at design points relative to the book's corner.
CPushButtonShell* MakeBookButton(CAnimatedDisplayShell* screen, const BookLayout& layout, int id, int x,
                                 int y);
CHighlightBtnShell* MakeBookArrow(CAnimatedDisplayShell* screen, const BookLayout& layout, int id, int x,
                                  int y, int picture, int litPicture);

// A page's own control at its end: taken off the screen when the screen has it, deleted, and the
// pointer cleared. A control the screen holds is the screen's child until then.
template <class Control> void DropPageControl(TabShell* page, Control*& control)
{
    if (control && control->GetParent())
        page->RemoveControl(control);
    delete control;
    control = nullptr;
}

// A page's own controls at the page's end: those the screen never took are deleted (the screen
// deletes those it holds).
void DeleteUnplacedControls(std::initializer_list<CAnimatedControlShell*> controls);

class CaddieBookShell : public CGameScreen
{
public:
    enum : int
    {
        NotesTab = 101,
        TutorialsTab = 102,
        TipsTab = 103,
        // Escape and the book's key close it as its Done does.
        CloseCommand = 104,
        NotesPicture = 12350,
        TutorialsPicture = 12351,
        TipsPicture = 12352,
        OriginX = 137,
        OriginY = 131,
        // The book's picture at the design's size.
        BookWidth = 770,
        BookHeight = 500,
        SortOrder = 10,
        // The book lies under its pages' texts, pictures and controls, also when it comes back
        // after a fly-over.
        BookSortOrder = 9,
        // The question on closing with changed notes, its caption, and what is said when the
        // notes cannot be saved.
        SaveQuestionText = 25190,
        CaptionText = 40500,
        SaveFailedText = 40501,
    };
    // The five tab areas in their order of creation.
    enum TabIndex : int
    {
        TAB_NOTES = 0,
        TAB_TUTORIALS_LEFT = 1,
        TAB_TIPS_LEFT = 2,
        TAB_TUTORIALS_RIGHT = 3,
        TAB_TIPS_RIGHT = 4,
        TAB_COUNT = 5,
    };

    explicit CaddieBookShell(CShell* owner);
    ~CaddieBookShell() override;

    void SetGame(int gameId) { m_gameId = gameId; }
    int GetGame() const { return m_gameId; }

    void Activate() override;
    int Deactivate() override;
    bool Tick() override;

    void ShowCourseNotes(bool fromStart);
    void ShowTutorials(bool fromStart);
    void ShowTips();
    // The pages' done button: asks whether changed notes are to be saved, saves them on yes, and
    // closes. When the save fails the player is told and the book stays open with its notes.
    bool CloseBook();
    void ShowBackground(bool show);

    const BookLayout& Layout() const { return m_layout; }
    TabShell* GetCurrentPage() const { return m_currentPage; }
    CourseNotesShell* GetNotesPage() const { return m_notes; }
    TutorialsShell* GetTutorialsPage() const { return m_tutorials; }
    TipsShell* GetTipsPage() const { return m_tips; }
    CButtonShell* GetTab(int index) const
    {
        return index >= 0 && index < TAB_COUNT ? m_tabs[index] : nullptr;
    }
    ShowAnimate* GetBookPicture() const { return m_picture; }
    bool IsPictureShown() const { return m_pictureShown; }

private:
    // Closes the current page and swaps the book's picture for a section.
    void SwitchTo(TabShell* page, int picture);
    void SetTabs(bool tutorialsLeft, bool tipsLeft, bool tutorialsRight, bool tipsRight);

    TabShell* m_currentPage = nullptr;
    bool m_pictureShown = false;
    int m_gameId = -1;
    CourseNotesShell* m_notes = nullptr;
    TutorialsShell* m_tutorials = nullptr;
    TipsShell* m_tips = nullptr;
    BookLayout m_layout;
    ShowAnimate* m_picture = nullptr;
    CButtonShell* m_tabs[TAB_COUNT] = {};
};
