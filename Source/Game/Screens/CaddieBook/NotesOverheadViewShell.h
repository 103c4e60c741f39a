#pragma once
// The overhead picture of the hole in play on the caddie book's notes page: the engine's picture
// of the hole at 1.5 times the book's scale, a marker on the ball of the golfer who plays next and
// blinking markers on the other golfers' balls on the course. Moving the mouse over the picture
// fills the notes page's readout with the point under it.

#include "Engine/Commands.h"
#include "Engine/OverheadPicture.h"
#include "Game/Framework/ControlShell.h"
#include "Platform/Utils/StampClock.h"

#include <vector>

class CachableTextureC;
class CourseNotesShell;
class ShowAnimate;

struct NotesBallMarker
{
    ShowAnimate* picture = nullptr;
    bool shown = false;
};

class NotesOverheadViewShell : public CAnimatedControlShell
{
public:
    enum : int
    {
        // The season page's push button has 1494, so the waiting picture has a number of its own.
        PlaceholderPicture = 40603,
        NextPlayerPicture = 12994,
        FirstMarkerPicture = 12995,
        MarkerPictures = 4,
        HelpId = 53,
        SortOrder = 10,
        VisibleAlpha = 8,
        BlinkShownMs = 1000,
        BlinkHiddenMs = 300,
        RestampMs = 500,
    };

    // position: the view's corner on the book's screen; bookScale: the book's scale s.
    NotesOverheadViewShell(CAnimatedDisplayShell* screen, CourseNotesShell* page, POINT position,
                           float bookScale);
    ~NotesOverheadViewShell() override;

    void Activate() override;
    bool Tick() override;
    bool OnMouse(ShellEvent* event) override;
    bool HitTest(POINT* point) override;
    void Move(POINT* position, SIZE* size = nullptr) override;
    int GetHelpIdAtPoint(POINT* point, int defaultId) override { return HelpId; }

    void SetGame(int gameId);
    bool Show();
    bool Hide();
    // Paints the engine's picture of a hole and shows it (the hole in play).
    void SetHole(int hole);
    void CreateBallMarkers();
    void DeleteBallMarkers();
    void UpdateBallMarkers();
    void MoveNextPlayerMarker(int x, int y);
    void MoveBallMarker(int index, int x, int y);
    void ShowBallMarker(int index);
    void HideBallMarker(int index);
    void Blink();

    bool IsViewShown() const { return m_shown; }
    bool IsHovering() const { return m_hovering; }
    bool GetBlinkPhase() const { return m_blinkPhase; }
    float GetViewScale() const { return m_scale; }
    int GetX() const { return m_x; }
    int GetY() const { return m_y; }
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    const std::vector<NotesBallMarker>& GetMarkers() const { return m_markers; }
    ShowAnimate* GetPicture() const { return m_picture; }
    ShowAnimate* GetNextPlayerMarker() const { return m_nextPlayer; }
    StampClock& GetClock() { return m_clock; }
    int GetHole() const { return m_hole; }
    int GetLeftBuffer() const { return m_leftBuffer; }
    // The texel of the picture under a point of the screen; false outside the picture.
    bool TexelAt(POINT point, int& tx, int& ty) const;

protected:
    // The view's own picture of the hole (null before SetHole); tests may give their own.
    virtual const CachableTextureC* GetTexture() const { return m_texture; }
    // A course point on the picture at the view's scale, from its corner; false without a picture.
    bool MapPoint(const APosition& at, int& x, int& y) const;

private:
    bool m_hovering = false;
    std::vector<NotesBallMarker> m_markers;
    float m_scale;
    StampClock m_clock;
    // The hole painted by the engine's overhead painter, cut to the corridor of its line of play.
    CachableTextureC* m_texture = nullptr;
    OverheadPicture::Layout m_layout;
    int m_leftBuffer = 0;
    ShowAnimate* m_picture = nullptr;
    ShowAnimate* m_nextPlayer = nullptr;
    bool m_blinkPhase = false;
    int m_gameId = -1;
    bool m_shown = false;
    int m_width;
    int m_height;
    int m_x;
    int m_y;
    POINT m_position;
    int m_hole = 0;
    CourseNotesShell* m_page;
};
