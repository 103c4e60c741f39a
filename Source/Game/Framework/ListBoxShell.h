#pragma once
// List boxes: a list of text rows with a vertical scroll bar beside it, selection by the mouse,
// scrolling by the arrow keys while the mouse is over the list, copying of the selected row, and
// a group rule that lets one list of several hold the selection. The graphic list adds a column of
// pictures that show a per-row flag, which a click on the picture can toggle.

#include "Game/Framework/ControlShell.h"
#include "Platform/Animator/Widgets.h"

#include <vector>

class CScrollBarShell;
class ShowAnimate;

class CListBoxShell : public CAnimatedControlShell, public AnimatedList
{
public:
    enum : int
    {
        ListLayer = 4,
        ListClickSound = 1,
    };

    // The widget takes the layout (it deletes it). trackPicture: the scroll bar's track picture.
    // groupCell (may be null): lists sharing it hold one selection between them.
    CListBoxShell(CAnimatedDisplayShell* screen, ListBoxInfo* info, int commandId, int trackPicture,
                  ControlCell* groupCell, float scale);
    ~CListBoxShell() override;

    // Both bases know these names; the control's answers count.
    using AnimatedList::Select;
    using CAnimatedControlShell::IsDisabled;
    using CAnimatedControlShell::IsShown;

    // Overrides of the shell slots.
    int Deactivate() override;
    bool Tick() override;
    bool OnKey(ShellEvent* event) override;
    bool OnMouse(ShellEvent* event) override;
    void Move(POINT* position, SIZE* size = nullptr) override;
    void OnFocus(bool gained) override;
    // The rectangle of the list's layout (the shell's own one is used for hit tests).
    RECT* GetRect() override;

    // Overrides of the control slots.
    void Disable() override;
    void Enable() override;
    void AddToDisplay() override { Show(); }
    void ShowWidget(int how) override { Show(); }
    void HideWidget(int how) override { Hide(); }
    Animate* GetWidget() override { return this; }

    // Widget side.
    void Show() override;
    void Hide() override;

    // Operations of the list family, in slot order.
    virtual void SetSortOrder(int order);
    virtual void ScrollUp();
    virtual void ScrollDown();
    // Selects the row under a point (screen-local); the owner hears the command id when the
    // selection changed. Answers whether it changed.
    virtual bool Select(POINT* point, UINT keyFlags);
    virtual bool SetMouseOver(bool over);

    // The bar follows the list's scroll position (hidden while every row fits).
    void SyncScrollBar();
    // The selected row's text without its tab characters (empty without a selection).
    CString GetSelectedText(CString& text, int which = 0);

    CScrollBarShell* GetScrollBar() const { return m_scrollBar; }
    bool IsMouseOver() const { return m_mouseOver; }
    int GetCommandId() const { return m_commandId; }
    // A double click reports this id instead of selecting (0: none).
    void SetDoubleClickId(int id) { m_doubleClickId = id; }
    int GetDoubleClickId() const { return m_doubleClickId; }
    ControlCell* GetGroupCell() const { return m_groupCell; }

protected:
    // Where the bar should stand: the list's scroll position (-1 while every row fits).
    virtual float BarPosition() { return ScrollPos(); }
    // What a list that shows more than its text redraws once the bar's thumb moved the list
    // (OnScrolled), and on a step without a scroll command before the bar follows the list
    // (OnQuietStep).
    virtual void OnScrolled() {}
    virtual void OnQuietStep() {}
    // The mouse handling after the hover help and the bar have had their turn.
    bool HandleListMouse(ShellEvent* event);
    // The hover help and the bar: whether one of them took the event.
    bool OfferToHelpAndBar(ShellEvent* event);

    CScrollBarShell* m_scrollBar = nullptr;
    bool m_mouseOver = false;
    int m_commandId;
    int m_doubleClickId = 0;
    ControlCell* m_groupCell;

private:
    RECT m_infoRect{0, 0, 0, 0};
};

class CGraphicListBoxShell : public CListBoxShell
{
public:
    enum : int
    {
        FlagCapacityStep = 100,
    };
    enum PictureSide : int
    {
        PicturesLeft = 0,
        PicturesRight = 1,
    };

    // flagOnPicture / flagOffPicture: the pictures of a row whose flag is set / clear;
    // columnWidth: the width of the picture column (the text starts after it on the left side);
    // rowHeight: the height of a row.
    CGraphicListBoxShell(CAnimatedDisplayShell* screen, ListBoxInfo* info, int commandId, int flagOnPicture,
                         int flagOffPicture, int columnWidth, int rowHeight, int side, int trackPicture,
                         ControlCell* groupCell, float scale);
    ~CGraphicListBoxShell() override;

    bool OnMouse(ShellEvent* event) override;
    void ScrollUp() override;
    void ScrollDown() override;
    void Show() override;
    void Hide() override;

    // Adds a row whose flag is set.
    void AddRow(const char* text);
    // With an empty text: removes every row and its pictures (the flags stay as they are).
    void ClearRows(const char* text = "");
    // Rows outside the list change nothing; set and clear then answer false.
    bool SetRowFlag(int row);
    bool ClearRowFlag(int row);
    void ToggleRowFlag(int row);
    // -1 outside the list, else 0 or 1.
    int GetRowFlag(int row) const;
    // A click on the picture column flips the selected row's flag.
    void SetFlagToggling(bool on) { m_toggling = on; }
    // Whether the last click flipped a flag; the mark is cleared.
    bool TakeFlagToggled();
    // Each visible slot shows the picture that matches the flag of the row now in it.
    void UpdatePictures();

    int GetRowsAdded() const { return m_rowsAdded; }
    int GetVisibleRows() const { return m_visibleRows; }
    int GetFlagCapacity() const { return static_cast<int>(m_flags.size()); }
    // -1 nothing shown, 0 the on picture, 1 the off picture.
    int GetSlotState(int slot) const;
    ShowAnimate* GetOnPicture(int slot) const;
    ShowAnimate* GetOffPicture(int slot) const;

protected:
    void OnScrolled() override;
    void OnQuietStep() override;

private:
    void ShowSlot(int slot, bool on);
    void HideSlot(int slot);
    void DeletePictures();
    bool IsToggleClick(const ShellEvent* event) const;

    int m_side;
    int m_rowsAdded = 0;
    int m_visibleRows;
    int m_flagOnPicture;
    int m_flagOffPicture;
    int m_toggleCommandId;
    POINT m_nextPicture{0, 0};
    POINT m_columnOrigin{0, 0};
    std::vector<ShowAnimate*> m_offPictures;
    std::vector<ShowAnimate*> m_onPictures;
    std::vector<int> m_slotStates;
    std::vector<unsigned char> m_flags;
    bool m_toggling = false;
    bool m_toggled = false;
    int m_pictureScale;
};
