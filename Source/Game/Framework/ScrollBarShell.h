#pragma once
// The scroll bar and slider. Vertical bars (arrows, track, square thumb) belong to the list boxes
// and scroll them line by line; horizontal bars (track and a narrow thumb) are value sliders.
// The bar keeps a position between 0 and 1 and reports every action of the player to its owner as
// a command id; the owner moves its content and, for lists, sets the bar's position back.
// The bar has no widget of its own: its parts are separate drawn objects of the screen.

#include "Game/Framework/ControlShell.h"

class AnimatedButton;
class ShowAnimate;

// What a bar sends its owner. The same numbers name the pictures of the parts.
enum : int
{
    SCROLL_LINE_UP = 1030,
    SCROLL_LINE_DOWN = 1032,
    SCROLL_PAGE_UP = 1034,
    SCROLL_PAGE_DOWN = 1036,
    SCROLL_THUMB_MOVED = 1038,
    SCROLL_THUMB_RELEASED = 1039,
};

class CScrollBarShell : public CAnimatedControlShell
{
public:
    // Where the bar stands against the rectangle it is laid out by.
    enum Style : int
    {
        StyleVerticalLeft = 0,     // vertical, at the left edge of the rectangle
        StyleHorizontalTop = 1,    // horizontal, along the top (sliders)
        StyleVerticalRight = 2,    // vertical, the gap to the right of the rectangle (lists)
        StyleHorizontalBottom = 3, // horizontal, along the bottom
    };
    enum : int
    {
        ScrollBarLayer = 2,
        ScrollBarClickSound = 1,
        HorizontalThumbPicture = 2132,
        HorizontalThumbLitPicture = 2131,
    };

    // group: the sliders (this one among them) of which only one is lit at a time; may be null.
    CScrollBarShell(CAnimatedDisplayShell* screen, CShell* owner, const RECT& rect, int style,
                    int trackPicture, CScrollBarShell** group, int groupCount, float scale);
    ~CScrollBarShell() override;

    // Overrides of the shell and control slots.
    int Deactivate() override;
    void Move(POINT* position, SIZE* size = nullptr) override;
    bool OnMouse(ShellEvent* event) override;
    void AddToDisplay() override;
    void ShowWidget(int how) override { ShowParts(); }
    void HideWidget(int how) override { HideParts(); }

    // Operations of its own, in slot order.
    virtual void HideParts();
    virtual void ShowParts();

    // Moves the thumb to a position 0..1; a negative position hides the bar, and the first
    // non-negative one after that shows it again.
    void SetPosition(float position);
    float GetPosition() const { return m_position; }
    // The drawing order of every part.
    void SetSortOrder(int order);
    // Places the bar beside or along a rectangle, by its style.
    void Layout(const RECT& rect);
    // The screen the parts are drawn on.
    void SetScreen(CAnimatedDisplayShell* screen);
    // Lights (0) or restores (1) the thumb and, on a vertical bar, the arrows.
    void SetPartsState(int state);
    // Distance of a list's bar from the right edge of its list.
    void SetGap(int gap) { m_gap = gap; }
    int GetGap() const { return m_gap; }

    // The position a point (screen-local) stands for; not clamped.
    float ValueAt(const POINT& point) const;
    float ClampedValueAt(const POINT& point) const;

    bool IsDragging() const { return m_dragging; }
    bool IsVertical() const { return m_vertical; }
    int GetStyle() const { return m_style; }
    int GetTrackLength() const { return m_trackLength; }
    const RECT& GetThumbRect() const { return m_thumbRect; }
    AnimatedButton* GetUpArrow() const { return m_upArrow; }
    AnimatedButton* GetDownArrow() const { return m_downArrow; }
    AnimatedButton* GetThumb() const { return m_thumb; }
    ShowAnimate* GetTrack() const { return m_track; }

protected:
    void SetThumb(float position);
    // The command of a press at a point: towards the start when the point stands at or before
    // the position, else towards the end.
    int CommandAt(const POINT& point) const;
    // A slider pressed on its track: the thumb moves a page (a tenth of the track) towards the
    // pressed point, centred on it once within a page, and the owner hears of the move as it
    // hears of a drag. False when the thumb stands there already.
    bool StepTowards(const POINT& point);
    static constexpr float kSliderPage = 0.1f;
    // Every other slider of the group gets the state.
    void SetGroupState(int state);
    // Whether the player still holds a mouse button (the hold-to-repeat loop asks the system).
    static bool IsButtonHeld();

    int m_arrowWidth;
    int m_arrowHeight;
    int m_thumbSize;
    int m_barWidth;
    int m_horizontalHeight;
    int m_horizontalThumbWidth;
    int m_horizontalThumbLift;
    AnimatedButton* m_upArrow = nullptr;
    AnimatedButton* m_downArrow = nullptr;
    AnimatedButton* m_thumb = nullptr;
    POINT m_upArrowPosition{0, 0};
    POINT m_downArrowPosition{0, 0};
    POINT m_trackPosition{0, 0};
    RECT m_thumbRect{0, 0, 0, 0};
    int m_trackLength = 0;
    int m_dragOffset = 0;
    int m_groupCount = 0;
    float m_position = -1.0f;
    bool m_dragging = false;
    bool m_vertical = false;
    int m_style = StyleVerticalRight;
    ShowAnimate* m_track = nullptr;
    CScrollBarShell** m_group = nullptr;
    int m_gap;
};
