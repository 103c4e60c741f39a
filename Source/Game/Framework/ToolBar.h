#pragma once
// The in-game tool bar: the player's commands as text buttons stacked in up to three columns
// that rise from a bottom-left point set by the owning panel. Column 0 is the main column; the
// columns to its right open from it like sub-menus. A button's command id is also its text id.
//
// The bar is no shell: it is a plain object owned by the panel that creates it, and each button
// is a control added to the owner display (to which it then belongs). Every change of the bar
// ends by hiding it; while the bar is pinned (tool-bar auto-hide off in the window options) it
// never hides.

#include "Game/Framework/TextSizes.h"
#include "Game/Framework/Buttons.h"
#include "Platform/Mfc/Types.h"

class CAnimatedDisplayShell;
class GolfToolBar;

// One command button of the bar. It keeps its place as an x and a distance from the bottom edge of
// its display, so that the bar follows a display that changes size.
class ToolBarButton : public CHighlightBtnShell
{
public:
    ToolBarButton(CAnimatedDisplayShell* screen, const ButtonInfo* info, ControlCell* groupCell,
                  TextInfo* label, float scale);
    ~ToolBarButton() override;

    void Activate() override;
    void Move(POINT* position, SIZE* size = nullptr) override;
    void OnParentMoved(POINT* position, SIZE* size) override;
    bool GetToolTipText(POINT* point, CString& text) override { return false; }

    int GetPlaceX() const { return m_x; }
    int GetBottomDistance() const { return m_bottomDistance; }

private:
    friend class GolfToolBar;
    void Place(int x, int y);
    void RecordPlace();
    int ParentHeight() const;

    int m_x = 0;
    int m_bottomDistance = 0;
    // The bar that lists the button, while it does.
    GolfToolBar* m_bar = nullptr;
};

class GolfToolBar
{
public:
    enum : int
    {
        ColumnCount = 3,
        // Pictures of the buttons.
        NormalPicture = 12027,
        LitPicture = 12026,
        // The size of a button and of its label on a 1024-pixel-wide screen.
        DesignWidth = 130,
        DesignHeight = 33,
        DesignTextSize = 13,
        // No label is smaller than the front end's smallest text, at any display mode.
        SmallestTextSize = TextSizes::Smallest,
        // Room below the lowest button and between two columns.
        BottomMargin = 2,
        ColumnGap = 5,
    };

    // Bar states, as the level sets them.
    enum : int
    {
        STATE_NONE = 0,
        STATE_AT_BALL = 1,
        STATE_PRACTICE_AFTER_SHOT = 2,
        STATE_CLEARED = 3,
        STATE_DROP = 4,
        STATE_AWAY_FROM_BALL = 5,
        // SetBarState with this value only asks.
        STATE_QUERY = 6,
    };

    // The buttons go on the owner display and report to the command target.
    GolfToolBar(CAnimatedDisplayShell* owner, CShell* commandTarget);
    virtual ~GolfToolBar();
    GolfToolBar(const GolfToolBar&) = delete;
    GolfToolBar& operator=(const GolfToolBar&) = delete;

    // Adds a button for an id to a column (0 to 2) at a position (below 0: after the last), then
    // hides the bar. False, and nothing added, when any column already holds the id.
    virtual bool AddButton(int id, int column, int position = -1);

    // Places the buttons of a column from an index up to the top: the last button lowest, each
    // right above the next, the column standing on the bottom margin.
    void LayoutColumn(int column, int lastIndex);
    // Moves the bar's bottom-left point and lays every column out again.
    void SetOrigin(int left, int bottom);
    // With an id: removes that button from the column and clears the columns to its right (an id
    // not found clears the column and those after it). With -1: clears the column and those after
    // it. Clearing column 0 also resets the bar state. Ends by hiding the bar.
    void RemoveButton(int column, int id);
    // Hides every column (nothing while pinned).
    void HideButtons();
    // Shows every column that holds buttons.
    void ShowButtons();
    bool IsShowing() const;
    bool IsColumnShown(int column) const;
    // Whether the bar is showing and one of its shown buttons contains the point (owner
    // coordinates).
    bool ContainsPoint(POINT* point) const;
    ToolBarButton* FindButton(int id) const;
    int GetButtonCount(int column) const;
    // The button at an index of a column (0 at the top), or null.
    ToolBarButton* GetButton(int column, int index) const;
    // Stores a state (6 only asks) and answers the state now in force.
    int SetBarState(int state);
    int GetBarState() const { return m_state; }
    // Who receives the button ids; answers the previous receiver.
    CShell* SetCommandTarget(CShell* target);
    CShell* GetCommandTarget() const { return m_target; }

    // Takes every button off the display, or puts them all back on and hides the bar.
    void DetachButtons();
    void AttachButtons();

    CAnimatedDisplayShell* GetOwner() const { return m_owner; }
    int GetLeft() const { return m_left; }
    int GetBottom() const { return m_bottom; }
    int GetButtonWidth() const { return m_width; }
    int GetButtonHeight() const { return m_height; }
    float GetScale() const { return m_scale; }

    // The bar the main frame serves (its accelerators and menu items find buttons on it). The
    // menu panel names the bar it creates; a bar that goes away while named clears the name.
    static GolfToolBar* GetCurrent() { return s_current; }
    static void SetCurrent(GolfToolBar* bar) { s_current = bar; }

    // Pinned: the tool bar stays shown instead of hiding itself (the opposite of auto-hide).
    static void SetPinned(bool pinned) { s_pinned = pinned; }
    static bool IsPinned() { return s_pinned; }

protected:
    // Builds a button for an id with the given pictures (normal, lit) for a column.
    ToolBarButton* CreateButton(int id, int column, int normalPicture, int litPicture);
    // Puts a new button into a column at a position and lays the column out from there up.
    void InsertButton(ToolBarButton* button, int column, int position);
    // Deletes a button the bar has already taken off its lists and the display.
    void DestroyButton(ToolBarButton* button);
    static bool IsValidColumn(int column) { return column >= 0 && column < ColumnCount; }

    CTypedPtrArray<CPtrArray, ToolBarButton*> m_columns[ColumnCount];
    bool m_shown[ColumnCount] = {false, false, false};
    ControlCell m_cells[ColumnCount] = {nullptr, nullptr, nullptr};
    CAnimatedDisplayShell* m_owner;
    CShell* m_target;
    int m_state = STATE_NONE;
    int m_left = 0;
    int m_bottom = 0;
    int m_width = 0;
    int m_height = 0;
    float m_scale = 1.0f;

private:
    friend class ToolBarButton;
    // A button that is deleted by someone else (its display) leaves the bar's lists.
    void ForgetButton(ToolBarButton* button);

    static inline GolfToolBar* s_current = nullptr;
    static inline bool s_pinned = false;
};

// The shot-setup panel's bar: the same bar with other pictures. Its buttons go onto the display
// when the panel attaches them; adding one leaves the others where they are.
class ShotSetupButtonBar : public GolfToolBar
{
public:
    enum : int
    {
        NormalPicture = 12025,
        LitPicture = 12024,
    };

    ShotSetupButtonBar(CAnimatedDisplayShell* owner, CShell* commandTarget);

    bool AddButton(int id, int column, int position = -1) override;
};
