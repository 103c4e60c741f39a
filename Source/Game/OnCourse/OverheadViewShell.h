#pragma once
// The overhead view: a square picture of the hole in play seen from above, cut to the shape of
// the hole's corridor, with a marker for each golfer's resting ball and one that follows the
// viewed golfer's ball in flight. Holding the left button on the picture shows the course from
// the point under the cursor while the info panel below tells its distances, heights and lie.
//
// The engine paints the picture (RenderCommand::GetOverheadView); the panel cuts it once per hole:
// it fills the corridor (a band from each tee along the hole line and one through the tees) into
// a second texture and keeps only the picture's pixels that fall inside it, row by row.

#include "Game/OnCourse/IndicatorShell.h"
#include "Engine/OverheadPicture.h"
#include "Platform/Utils/StampClock.h"

#include <vector>

class CHole;
class OverheadInfoShell;
class ShowAnimate;

// One golfer's ball marker: its point in scaled map pixels.
struct OverheadMarker
{
    ShowAnimate* animation = nullptr;
    bool shown = false;
    int x = 0;
    int y = 0;
};

class OverheadViewShell : public IndicatorShell
{
public:
    enum : int
    {
        // Commands the heads-up owner sends: a turn starts, the viewed ball has come to rest.
        OVERHEAD_NEW_HOLE = 140,
        OVERHEAD_REFRESH = 141,
        FlightMarkerPicture = 12994,
        FirstMarkerPicture = 12995,
        MarkerPictures = 4,
        HelpId = 53,
        PictureCursor = 11007,
        SortOrder = 9,
        // A picture pixel counts as visible above this alpha.
        VisibleAlpha = 8,
        // The markers blink: shown this long, then hidden that long (ms).
        BlinkShownMs = 1000,
        BlinkHiddenMs = 300,
        MarkerUpdateMs = 500,
        // The corridor of the hole (map pixels at scale 1).
        BandHalfWidth = 35,
        BandBulge = 15,
        BandStartHalfWidth = 21,
        TeeBandHalfWidth = 21,
        Tees = 5,
        // The band outline's samples, and the colour the bands are filled with.
        BandSamples = 201,
        // The dark pixel that closes each visible row on the right (1-5-5-5).
        EdgePixel = 0x9084,
    };
    static constexpr uint32_t kBandColour = 0xFFFF0000u;

    OverheadViewShell(CAnimatedDisplayShell* owner, POINT point);
    ~OverheadViewShell() override;

    void Activate() override;
    bool Tick() override;
    bool OnSetCursor(ShellEvent* event) override;
    bool OnMessage(ShellEvent* event) override;
    bool OnMouse(ShellEvent* event) override;
    void Move(POINT* position, SIZE* size = nullptr) override;
    int GetHelpIdAtPoint(POINT* point, int defaultId) override { return HelpId; }
    bool HitTest(POINT* point) override;
    // A press counts only on a visible pixel of the picture.
    bool HitTestMove(int x, int y) override;
    bool Open() override;
    bool Close() override;
    void SelectGame(int gameId) override;

    // The heads-up owner hides and shows its panels; fading in only while the player wants the view.
    void FadeOutAll(int ms);
    void FadeInAll(int ms);

    // Cuts the picture to the corridor of the shown hole, or of a hole given.
    void BuildHoleMask();
    void BuildHoleMask(CHole* hole);
    // Fills the closed outline of a band along points (scaled map pixels at scale 1) into the band
    // texture (made on the first band).
    void DrawBand(const POINT* points, int count, int halfWidth, int bulge, int startHalfWidth,
                  CachableTextureC*& band);
    // Keeps the picture's pixels that lie inside the bands, row by row; the rest become transparent.
    // Both textures are read through their own formats and only where both have pixels.
    static void MergeBandIntoPicture(CachableTextureC* picture, CachableTextureC* band);

    // The map point (scaled pixels) of a course point.
    POINT MapPoint(const APosition& position);
    void PlaceMarker(int index, POINT point);
    void ShowMarker(int index);
    void HideMarker(int index);
    void PlaceFlightMarker(POINT point);

    const std::vector<OverheadMarker>& GetMarkers() const { return m_markers; }
    POINT GetMapOrigin() const { return m_mapOrigin; }
    int GetLeftEdge() const { return m_leftEdge; }
    POINT GetFlightOffset() const { return m_flightOffset; }
    int GetMarkerOffset() const { return static_cast<int>(m_xScale * 3.5f); }
    bool GetBlinkPhase() const { return m_blinkPhase; }
    int GetShownHole() const { return m_shownHole; }
    bool IsDraggingPicture() const { return m_pictureDrag; }
    ShowAnimate* GetMapAnimation() const { return m_map; }
    ShowAnimate* GetFlightMarker() const { return m_flightMarker; }
    OverheadInfoShell* GetInfoPanel() const { return m_info; }
    StampClock& GetClock() { return m_clock; }

protected:
    // The picture of the hole the engine painted (null before the first).
    virtual CachableTextureC* GetPicture() { return m_render.GetTexture(); }
    // The viewed golfer's ball while it flies; false while it does not.
    virtual bool GetFlyingBall(APosition& at);
    void DeleteMarkers();
    void BuildMarkers();
    void UpdateMarkers();
    void OnNewHole();
    void OnRefresh();
    bool ShowOverheadSetting() const;
    // The picture pixel under a screen point, at scale 1.
    POINT PicturePoint(int x, int y) const;

    std::vector<OverheadMarker> m_markers;
    POINT m_mapOrigin{0, 0};
    int m_leftEdge = 0;
    StampClock m_clock;
    RenderCommand m_render;
    ShowAnimate* m_map = nullptr;
    ShowAnimate* m_flightMarker = nullptr;
    POINT m_flightOffset{50, 250};
    bool m_blinkPhase = false;
    int m_shownHole = -1;
    bool m_pictureDrag = false;
    OverheadInfoShell* m_info = nullptr;
};
