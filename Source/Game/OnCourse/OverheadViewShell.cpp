/*
 * Shows a picture of the hole in play with a blinking marker for each golfer's ball and one more
 * marker for the ball in flight, and lets the player drag over the picture to look at course
 * points. Tick drives it: it follows the flying ball, blinks and updates the markers, and handles
 * the new-hole and refresh commands. A new hole fetches the picture, cuts it down to a corridor
 * along the hole line and finds the corridor's left edge. Marker places are kept relative to
 * m_mapOrigin, which Move derives from the panel's position and that edge, so Move must run after
 * the edge changes.
 */
#include "Game/OnCourse/OverheadViewShell.h"

#include "EngineTypes/Camera.h"
#include "EngineTypes/Course.h"
#include "EngineTypes/MachineSettings.h"
#include "EngineTypes/Player.h"
#include "Game/Shells/ShellMessages.h"
#include "Game/OnCourse/OverheadInfoShell.h"
#include "Game/Framework/DisplayableShell.h"
#include "Platform/Animator/AnimFrame.h"
#include "Platform/Animator/Animate.h"
#include "Engine/GolfKernel.h"
#include "Engine/Round/RoundGame.h"
#include "Engine/SystemCommand.h"
#include "Platform/Image/Image.h"
#include "Platform/Win/Cursor.h"

#include <algorithm>
#include <cmath>

namespace
{
// Puts the lowest byte first: the bytes 0x34, 0x12 read as 0x1234. At most four bytes fit the
// result.
uint32_t ReadRaw(const uint8_t* at, int bytes)
{
    uint32_t value = 0;
    for (int i = 0; i < bytes; ++i)
        value |= static_cast<uint32_t>(at[i]) << (8 * i);
    return value;
}

// The reverse of ReadRaw; bits above the given number of bytes are dropped.
void WriteRaw(uint8_t* at, int bytes, uint32_t value)
{
    for (int i = 0; i < bytes; ++i)
        at[i] = static_cast<uint8_t>(value >> (8 * i));
}

// One pixel of a locked texture, read and written through the texture's format as 0xAARRGGBB.
class LockedPixels
{
public:
    LockedPixels(const TextureLock& lock, int format)
        : m_lock(lock), m_format(format), m_bytes(TextureFormatBytes(format))
    {
    }
    // Read and Write both rely on this test. It also turns down every pixel when the format has no
    // byte size or the rows are too short: 256 pixels of 2 bytes need a pitch of at least 512.
    bool Contains(int x, int y) const
    {
        return m_bytes > 0 && x >= 0 && y >= 0 && x < m_lock.width && y < m_lock.height &&
               m_lock.pitch >= m_lock.width * m_bytes;
    }
    // Black (0) for a pixel the texture does not have.
    uint32_t Read(int x, int y) const
    {
        if (!Contains(x, y))
            return 0;
        return TexturePixelToArgb(m_format, ReadRaw(At(x, y), m_bytes));
    }
    void Write(int x, int y, uint32_t argb)
    {
        if (Contains(x, y))
            WriteRaw(At(x, y), m_bytes, TextureArgbToPixel(m_format, argb));
    }
    // Replaces the alpha alone and keeps the colour, so a hidden pixel can be made visible again
    // later.
    void SetVisible(int x, int y, bool visible)
    {
        if (Contains(x, y))
            Write(x, y, (Read(x, y) & 0x00FFFFFFu) | (visible ? 0xFF000000u : 0u));
    }

private:
    // Does no range check; call Contains first.
    uint8_t* At(int x, int y) const
    {
        return m_lock.bits + static_cast<size_t>(y) * m_lock.pitch + static_cast<size_t>(x) * m_bytes;
    }
    TextureLock m_lock;
    int m_format;
    int m_bytes;
};

// The curve code works on course positions, so a picture point travels as x and z with a height of
// 0. DrawBand reads x and z back.
APosition Plane(int x, int y)
{
    return APosition(static_cast<float>(x), 0.0f, static_cast<float>(y));
}
} // namespace

OverheadViewShell::OverheadViewShell(CAnimatedDisplayShell* owner, POINT point)
    : IndicatorShell(owner, point, INDICATOR_OVERHEAD_VIEW)
{
    SetClosed(false);
    // The scale has to grow before the size is worked out and the frames are made, since all of
    // them use it.
    m_xScale *= 1.5f;
    m_width = m_height = static_cast<int>(OverheadPicture::kSide * m_xScale);
    m_map = new ShowAnimate(new SurfaceFrame(0, m_position, m_xScale, GetBmpInstance()), SortOrder, 1, 0);
    // The shell holds on to the map and markers for its whole life or until DeleteMarkers, and
    // deletes them itself, so automatic deletion is switched off.
    m_map->AutoDelete(false);
    m_flightMarker = new ShowAnimate(
        new SurfaceFrame(FlightMarkerPicture, m_position, m_xScale, GetBmpInstance()), SortOrder, 1, 0);
    m_flightMarker->AutoDelete(false);
    // Stamp 0 paces UpdateMarkers and stamp 1 the blinking. Both are set here so that Tick has a
    // time to measure from.
    m_clock.Stamp(0);
    m_clock.Stamp(1);
    // Sits 5 pixels below the picture; Move uses the same gap, so change both together.
    m_info = new OverheadInfoShell(owner, POINT{m_position.x, m_position.y + m_height + 5});
    if (owner)
        owner->AddShell(m_info);
}

OverheadViewShell::~OverheadViewShell()
{
    DeleteMarkers();
    CAnimatedDisplayShell* display = GetOwnerDisplay();
    if (display)
    {
        display->StopAnimation(m_map);
        display->StopAnimation(m_flightMarker);
    }
    delete m_map;
    delete m_flightMarker;
}

bool OverheadViewShell::ShowOverheadSetting() const
{
    CMachineSettings* machine = CSystemCommand().GetMachineSettings();
    return machine && machine->ShowOverhead();
}

// Each animation is stopped on the display before it is deleted, and the list is emptied so that
// no later loop meets a dead pointer.
void OverheadViewShell::DeleteMarkers()
{
    CAnimatedDisplayShell* display = GetOwnerDisplay();
    for (OverheadMarker& marker : m_markers)
    {
        if (display)
            display->StopAnimation(marker.animation);
        delete marker.animation;
    }
    m_markers.clear();
}

// Makes one marker per golfer, in golfer order, so a marker's index doubles as the player's index.
// The pictures repeat once there are more golfers than MarkerPictures.
void OverheadViewShell::BuildMarkers()
{
    DeleteMarkers();
    const int players = m_gameCommand.GetNumPlayers();
    for (int i = 0; i < players; ++i)
    {
        OverheadMarker marker;
        marker.animation = new ShowAnimate(
            new SurfaceFrame(FirstMarkerPicture + i % MarkerPictures, m_position, m_xScale, GetBmpInstance()),
            SortOrder, 1, 0);
        marker.animation->AutoDelete(false);
        m_markers.push_back(marker);
    }
}

void OverheadViewShell::Activate()
{
    IndicatorShell::Activate();
    BuildMarkers();
    // The new markers need placing, so this follows BuildMarkers and comes before the panel is
    // opened.
    Move(&m_position);
    if (ShowOverheadSetting())
        Open();
}

void OverheadViewShell::SelectGame(int gameId)
{
    // The old markers belong to the old game's golfers. They go before the switch, and the new
    // ones are built after it, when m_gameCommand counts the new game's players.
    DeleteMarkers();
    IndicatorShell::SelectGame(gameId);
    // The info panel measures from the same game's hole and golfers.
    if (m_info)
        m_info->SelectGame(gameId);
    BuildMarkers();
}

bool OverheadViewShell::Open()
{
    if (!IndicatorShell::Open())
        return false;
    CAnimatedDisplayShell* display = GetOwnerDisplay();
    if (display)
    {
        display->AddBackgroundAnimation(m_map);
        display->StartAnimation(m_flightMarker, 0);
    }
    // Only markers flagged as shown come back; the flag outlives a Close, so the same ones return.
    // They start visible, which is why the blink phase is set to true below.
    for (OverheadMarker& marker : m_markers)
        if (marker.shown)
        {
            if (display)
                display->StartAnimation(marker.animation, 0);
            marker.animation->FadeIn(0);
        }
    m_blinkPhase = true;
    return true;
}

bool OverheadViewShell::Close()
{
    if (!IndicatorShell::Close())
        return false;
    CAnimatedDisplayShell* display = GetOwnerDisplay();
    if (display)
    {
        display->StopAnimation(m_map);
        display->StopAnimation(m_flightMarker);
    }
    for (OverheadMarker& marker : m_markers)
        if (marker.shown)
            marker.animation->FadeOut(0);
    // While closed the phase stays at hidden, so a marker that ShowMarker turns on in the meantime
    // is faded out until the next Open.
    m_blinkPhase = false;
    return true;
}

bool OverheadViewShell::HitTest(POINT* point)
{
    if (!m_open)
        return false;
    return CShell::HitTest(point);
}

// Turns a screen point into a picture pixel by undoing the origin and the scale. With the origin
// at 100 and a scale of 1.5, x = 103 gives 2 and x = 99 gives -1.
POINT OverheadViewShell::PicturePoint(int x, int y) const
{
    // Rounded down, so that a point left of or above the picture is not taken for its first pixel.
    return POINT{static_cast<LONG>(std::floor((x - m_mapOrigin.x) / m_xScale)),
                 static_cast<LONG>(std::floor((y - m_mapOrigin.y) / m_xScale))};
}

// Hits only where the picture can be seen: pixels cut away by MergeBandIntoPicture have alpha 0
// and miss, as does a point whose pixel cannot be read.
bool OverheadViewShell::HitTestMove(int x, int y)
{
    CachableTextureC* picture = GetPicture();
    if (!picture)
        return false;
    const POINT at = PicturePoint(x, y);
    uint32_t argb = 0;
    if (!picture->ReadPixel(at.x, at.y, &argb))
        return false;
    return (argb >> 24) > VisibleAlpha;
}

bool OverheadViewShell::OnSetCursor(ShellEvent* event)
{
    POINT point = event->GetPoint();
    if (m_screen)
        m_screen->ToParentPoint(&point);
    if (!HitTestMove(point.x, point.y))
        return false;
    SetCursor(LoadCursor(nullptr, PictureCursor));
    return true;
}

bool OverheadViewShell::OnMessage(ShellEvent* event)
{
    // The options screen sends the change as an application message ({0, id}).
    if (event && (event->message == MSG_OPTIONS_CHANGED ||
                  (event->message == 0 && event->param == MSG_OPTIONS_CHANGED)))
    {
        // Acts only when the setting and the open state differ, so a change of some other option
        // leaves the panel alone. The message still goes on to the base class.
        const bool wanted = ShowOverheadSetting();
        if (m_open && !wanted)
            Close();
        else if (!m_open && wanted)
            Open();
    }
    return CShell::OnMessage(event);
}

// A press on a visible pixel starts a drag, moves update the camera and the info panel, and a
// release or leaving the panel ends it. Both endings close the info panel and reset the camera.
// The base class receives every event as well.
bool OverheadViewShell::OnMouse(ShellEvent* event)
{
    POINT point = event->GetPoint();
    if (m_screen)
        m_screen->ToParentPoint(&point);
    switch (event->message)
    {
    case WM_LBUTTONDOWN:
        if (HitTestMove(point.x, point.y))
        {
            m_pictureDrag = true;
            const POINT at = PicturePoint(point.x, point.y);
            // SetCamera takes picture pixels, not screen points, and gives back the course point
            // that the info panel describes.
            const APosition course = m_render.SetCamera(at.x, at.y, m_gameCommand.GetHoleNumber());
            if (m_info)
            {
                m_info->Open();
                m_info->ShowInfoAt(course);
            }
        }
        break;
    case WM_MOUSEMOVE:
        if (m_pictureDrag)
        {
            // Uses the shell's own hit test rather than the picture's alpha, so a drag may cross
            // the cut-away parts without ending. A closed panel fails the test, which ends the
            // drag on the next move.
            if (HitTest(&point))
            {
                const POINT at = PicturePoint(point.x, point.y);
                const APosition course = m_render.SetCamera(at.x, at.y, m_gameCommand.GetHoleNumber());
                if (m_info)
                    m_info->ShowInfoAt(course);
            }
            else
            {
                m_pictureDrag = false;
                if (m_info)
                    m_info->Close();
                m_render.ResetCamera();
            }
        }
        break;
    case WM_LBUTTONUP:
        if (m_pictureDrag)
        {
            m_pictureDrag = false;
            if (m_info)
                m_info->Close();
            m_render.ResetCamera();
        }
        break;
    default:
        break;
    }
    return IndicatorShell::OnMouse(event);
}

// Places the picture, all markers and the info panel from one position; null means the current
// one. The size argument is ignored, because the panel is always m_width by m_height.
void OverheadViewShell::Move(POINT* position, SIZE* size)
{
    POINT to = position ? *position : m_position;
    SIZE side{m_width, m_height};
    IndicatorShell::Move(&to, &side);
    m_position = to;
    // Shifts the picture left so that the corridor, not the blank margin beside it, starts at the
    // panel's position. At position 20 with a left edge of 30 the picture is drawn from -10, and
    // the corridor begins at 20.
    m_mapOrigin = POINT{to.x - m_leftEdge, to.y};
    m_map->MoveAnim(m_mapOrigin.x, m_mapOrigin.y);
    m_flightMarker->MoveAnim(m_mapOrigin.x + m_flightOffset.x, m_mapOrigin.y + m_flightOffset.y);
    // Golfer markers store the ball's point and have the offset taken off here. m_flightOffset
    // already had it taken off in PlaceFlightMarker, so it must not be subtracted twice.
    const int c = GetMarkerOffset();
    for (OverheadMarker& marker : m_markers)
        marker.animation->MoveAnim(m_mapOrigin.x + marker.x - c, m_mapOrigin.y + marker.y - c);
    if (m_info)
    {
        POINT below{to.x, to.y + m_height + 5};
        m_info->Move(&below);
    }
}

void OverheadViewShell::FadeOutAll(int ms)
{
    m_map->FadeOut(ms);
    m_flightMarker->FadeOut(ms);
    for (OverheadMarker& marker : m_markers)
        marker.animation->FadeOut(ms);
}

void OverheadViewShell::FadeInAll(int ms)
{
    // With the overhead view switched off in the settings, everything stays faded.
    if (!ShowOverheadSetting())
        return;
    m_map->FadeIn(ms);
    m_flightMarker->FadeIn(ms);
    for (OverheadMarker& marker : m_markers)
        marker.animation->FadeIn(ms);
}

// The result is scaled for the screen but relative to m_mapOrigin. BuildHoleMask calls the same
// function with a scale of 1 because it needs picture pixels.
POINT OverheadViewShell::MapPoint(const APosition& position)
{
    int x = 0, y = 0;
    m_render.GetXYCoordinate(position, m_xScale, x, y);
    return POINT{x, y};
}

void OverheadViewShell::PlaceMarker(int index, POINT point)
{
    // OnRefresh passes the viewed player's id without checking it and relies on this test, as it
    // does in ShowMarker and HideMarker.
    if (index < 0 || index >= static_cast<int>(m_markers.size()))
        return;
    OverheadMarker& marker = m_markers[static_cast<size_t>(index)];
    marker.x = point.x;
    marker.y = point.y;
    const int c = GetMarkerOffset();
    marker.animation->MoveAnim(m_mapOrigin.x + point.x - c, m_mapOrigin.y + point.y - c);
}

void OverheadViewShell::ShowMarker(int index)
{
    if (index < 0 || index >= static_cast<int>(m_markers.size()))
        return;
    OverheadMarker& marker = m_markers[static_cast<size_t>(index)];
    if (marker.shown)
        return;
    marker.shown = true;
    CAnimatedDisplayShell* display = GetOwnerDisplay();
    if (display)
        display->StartAnimation(marker.animation, 0);
    // A marker joins the current blink phase, so that all markers go on and off together.
    if (m_blinkPhase)
        marker.animation->FadeIn(0);
    else
        marker.animation->FadeOut(0);
}

void OverheadViewShell::HideMarker(int index)
{
    if (index < 0 || index >= static_cast<int>(m_markers.size()))
        return;
    OverheadMarker& marker = m_markers[static_cast<size_t>(index)];
    if (!marker.shown)
        return;
    // The animation is only faded, not stopped. Clearing the flag is what keeps the blinking and
    // Open from bringing it back.
    marker.animation->FadeOut(0);
    marker.shown = false;
}

void OverheadViewShell::PlaceFlightMarker(POINT point)
{
    const int c = GetMarkerOffset();
    // Stored with the marker offset already taken off; OnRefresh adds it again. With an offset of
    // 4, a point at 50 is kept as 46 and comes back as 50.
    m_flightOffset = POINT{point.x - c, point.y - c};
    m_flightMarker->MoveAnim(m_mapOrigin.x + m_flightOffset.x, m_mapOrigin.y + m_flightOffset.y);
}

// Returns false when there is no player, no ball or no flight, and the flight marker then stays
// where it was.
bool OverheadViewShell::GetFlyingBall(APosition& at)
{
    CPlayer* player = m_playerCommand.GetPlayer();
    if (!player || !player->GetGolfBall() || !m_playerCommand.IsBallInFlight())
        return false;
    // The ball where it is seen along its path; one the round does not fly is marked where it ends.
    CGolfKernel* kernel = CGolfKernel::GetKernel();
    Round::RoundGame* game = kernel ? kernel->GameManager()->GetGame(m_playerCommand.GetGameId()) : nullptr;
    if (game && game->BallInFlightAt(m_playerCommand.GetPlayerId(), at))
        return true;
    at = player->GetGolfBall()->EndPosition().GetPoint();
    return true;
}

void OverheadViewShell::UpdateMarkers()
{
    for (int i = 0; i < static_cast<int>(m_markers.size()); ++i)
    {
        PlayerCommand golfer(m_gameCommand.GetGameId(), i);
        CPlayer* player = golfer.GetPlayer();
        // A ball in the cup or still on the tee gets no marker. The others are only moved here;
        // turning a marker on is left to ShowMarker.
        if (golfer.IsBallInCup() || (player && player->GetBallPosition().OnTheTee()))
        {
            HideMarker(i);
            continue;
        }
        Position ball;
        if (golfer.GetBallPosition(ball))
            PlaceMarker(i, MapPoint(ball.GetPoint()));
    }
}

void OverheadViewShell::OnNewHole()
{
    const int hole = m_gameCommand.GetHoleNumber();
    // The picture work is done once per hole. A repeated command for the same hole skips to the
    // viewed golfer's marker below.
    if (hole != m_shownHole)
    {
        // Set before BuildHoleMask, which looks up the hole by this number. The picture must be
        // fetched before that call too, since the mask is cut into it.
        m_shownHole = hole;
        m_render.GetOverheadView(hole);
        BuildHoleMask();
        if (CachableTextureC* picture = GetPicture())
            m_map->SetFirstFrame(new PassedSurfaceFrame(picture, m_position, m_xScale, nullptr), 0);
        CHole* inPlay = m_gameCommand.GetHole();
        for (int i = 0; i < static_cast<int>(m_markers.size()); ++i)
        {
            HideMarker(i);
            CPlayer* player = m_gameCommand.GetPlayer(i);
            if (inPlay)
                PlaceMarker(i, MapPoint(inPlay->GetTeePosition(player ? player->GetTee() : 0)));
        }
        // The mask may have changed m_leftEdge, so the origin and everything placed from it are
        // worked out again.
        Move(&m_position);
    }
    const int viewed = m_playerCommand.GetPlayerId();
    if (viewed >= 0 && viewed < static_cast<int>(m_markers.size()))
    {
        // The viewed golfer's blinking marker gives way to the flight marker, which starts from
        // the same point. OnRefresh makes the opposite exchange.
        HideMarker(viewed);
        const OverheadMarker& marker = m_markers[static_cast<size_t>(viewed)];
        PlaceFlightMarker(POINT{marker.x, marker.y});
    }
}

void OverheadViewShell::OnRefresh()
{
    const int viewed = m_playerCommand.GetPlayerId();
    if (m_playerCommand.IsBallInCup())
    {
        HideMarker(viewed);
        return;
    }
    const int c = GetMarkerOffset();
    // Leaves the golfer's marker where the flight marker last was, adding back the offset that
    // PlaceFlightMarker took off.
    PlaceMarker(viewed, POINT{m_flightOffset.x + c, m_flightOffset.y + c});
    ShowMarker(viewed);
}

bool OverheadViewShell::Tick()
{
    APosition ball;
    if (GetFlyingBall(ball))
        PlaceFlightMarker(MapPoint(ball));

    if (m_open)
    {
        // The shown and hidden phases have separate lengths, both timed by stamp 1. Markers that
        // are not flagged as shown take no part, and a closed panel does not blink.
        if (m_blinkPhase && m_clock.Since(1) > BlinkShownMs)
        {
            for (OverheadMarker& marker : m_markers)
                if (marker.shown)
                    marker.animation->FadeOut(1);
            m_blinkPhase = false;
            m_clock.Stamp(1);
        }
        else if (!m_blinkPhase && m_clock.Since(1) > BlinkHiddenMs)
        {
            for (OverheadMarker& marker : m_markers)
                if (marker.shown)
                    marker.animation->FadeIn(1);
            m_blinkPhase = true;
            m_clock.Stamp(1);
        }
    }

    // Runs whether or not the panel is open, so the markers are already in place when it opens.
    if (m_clock.Since(0) > MarkerUpdateMs)
    {
        UpdateMarkers();
        m_clock.Stamp(0);
    }

    // The command was taken off the queue by the owner's tick, just before this one.
    switch (GetCommand())
    {
    case OVERHEAD_NEW_HOLE:
        OnNewHole();
        break;
    case OVERHEAD_REFRESH:
        OnRefresh();
        break;
    default:
        break;
    }
    return CShell::Tick();
}

void OverheadViewShell::BuildHoleMask()
{
    BuildHoleMask(m_gameCommand.GetHole(m_shownHole));
}

void OverheadViewShell::BuildHoleMask(CHole* hole)
{
    if (!hole)
        return;
    // The bands run from a tee through the hole line's points after its first two; a line of
    // fewer than two points has no corridor to cut, and the picture is left whole.
    const int n = hole->TotalHoleLinePoints();
    if (n < 2)
        return;
    auto map = [this](const APosition& at)
    {
        int x = 0, y = 0;
        m_render.GetXYCoordinate(at, 1.0f, x, y);
        return POINT{x, y};
    };
    // Slot 0 is kept for the tee and the rest hold the line from index 2 on. With n = 4 there are
    // three slots: the tee, HoleLine(2) and HoleLine(3). With n = 2 the tee stands alone.
    std::vector<POINT> line(static_cast<size_t>(n - 1));
    for (int i = 1; i <= n - 2; ++i)
        line[static_cast<size_t>(i)] = map(hole->HoleLine(i + 1));

    // Starts high so that the first sample in DrawBand replaces it. It is reset once for all
    // bands, so it ends as the leftmost edge among them.
    m_leftEdge = 10000;
    CachableTextureC* band = nullptr;
    for (int tee = 0; tee < Tees; ++tee)
    {
        // Only the first point differs from tee to tee. Every call is given the same band pointer,
        // which is merged into the picture once at the end.
        line[0] = map(hole->GetTeePosition(tee));
        DrawBand(line.data(), n - 1, BandHalfWidth, BandBulge, BandStartHalfWidth, band);
    }
    // One more band joins the tees themselves, taken from the last tee to the first.
    POINT tees[Tees];
    for (int i = 0; i < Tees; ++i)
        tees[i] = map(hole->GetTeePosition(Tees - 1 - i));
    DrawBand(tees, Tees, TeeBandHalfWidth, BandBulge, BandStartHalfWidth, band);

    MergeBandIntoPicture(GetPicture(), band);
    delete band;
}

// Draws a closed outline round a line of points, from Bezier pieces laid end to end: up the left
// side, round the far end, down the right side and round the near end. Smaller y is further up the
// picture. A line of count points takes 2 * count + 2 pieces, so a single point still gives a
// closed shape of four.
void OverheadViewShell::DrawBand(const POINT* points, int count, int halfWidth, int bulge, int startHalfWidth,
                                 CachableTextureC*& band)
{
    if (!points || count < 1)
        return;
    const int a = halfWidth, b = bulge, s = startHalfWidth;
    const POINT p0 = points[0];
    const POINT last = points[count - 1];
    const int nearBulge = static_cast<int>(1.5f * b);
    BezierPath path;
    int index = 0;
    // Holds where the last piece ended. Each new piece starts there, so the outline has no gaps,
    // and the final one returns to this first point.
    POINT end{p0.x - s, p0.y};
    auto piece = [&](POINT p1, POINT p2, POINT to)
    {
        path.SetControlPoints(Plane(end.x, end.y), Plane(p1.x, p1.y), Plane(p2.x, p2.y), Plane(to.x, to.y),
                              index++);
        end = to;
    };
    // Up the left side.
    for (int k = 1; k <= count - 1; ++k)
    {
        const POINT pk = points[k];
        piece(POINT{end.x, end.y - b}, POINT{pk.x - a, pk.y + b}, POINT{pk.x - a, pk.y});
    }
    // Round the far end.
    piece(POINT{end.x, end.y - b}, POINT{last.x - a / 2, last.y - 2 * b}, POINT{last.x, last.y - 2 * b});
    piece(POINT{last.x + a / 2, last.y - 2 * b}, POINT{last.x + a, last.y - b}, POINT{last.x + a, last.y});
    // Down the right side.
    for (int k = count - 2; k >= 0; --k)
    {
        const POINT pk = points[k];
        // The near end uses the start half width on this side too, to match the left side, which
        // began at p0.x - s.
        const LONG x = k == 0 ? p0.x + s : pk.x + a;
        piece(POINT{end.x, end.y + b}, POINT{x, pk.y - b}, POINT{x, pk.y});
    }
    // Round the near end.
    piece(POINT{end.x, end.y + b}, POINT{p0.x + a / 2, p0.y + nearBulge}, POINT{p0.x, p0.y + nearBulge});
    piece(POINT{p0.x - a / 2, p0.y + nearBulge}, POINT{p0.x - s, p0.y + b}, POINT{p0.x - s, p0.y});

    QuillVertex vertices[BandSamples + 1];
    int samples = 0;
    // Steps of 0.005 give about 200 samples. The cap at BandSamples keeps the last array slot free
    // for the closing vertex.
    for (float t = 0.0f; t <= 1.0f && samples < BandSamples; t += 0.005f)
    {
        const APosition at = path.PointInPath(t);
        vertices[samples] = QuillVertex{static_cast<float>(static_cast<int>(at.x)),
                                        static_cast<float>(static_cast<int>(at.z)), 0.0f, 1.0f, kBandColour};
        // Scaled to screen pixels, because Move subtracts the edge from a screen position, while
        // the vertices stay in picture pixels.
        m_leftEdge = std::min(m_leftEdge, static_cast<int>(at.x * m_xScale));
        ++samples;
    }
    // Repeats the first vertex to close the outline; the count passed on does not include it.
    vertices[samples] = vertices[0];
    m_render.SetOverheadLeftBuffer(m_leftEdge);
    QuillRenderTexture(band, vertices, samples);
}

// Leaves each row of the picture visible only between the band's first and last coloured pixels,
// and hides the rest by clearing its alpha. If either texture is absent or cannot be locked, the
// picture is left whole.
void OverheadViewShell::MergeBandIntoPicture(CachableTextureC* picture, CachableTextureC* band)
{
    if (!picture || !band)
        return;
    TextureLock pictureLock, bandLock;
    if (!picture->Lock(pictureLock))
        return;
    if (!band->Lock(bandLock))
    {
        // The picture is already locked here and has to be released before giving up.
        picture->Unlock();
        return;
    }
    LockedPixels pixels(pictureLock, picture->GetFormat());
    // Where the band texture has no pixel, the band is black: that part of the picture lies
    // outside the corridor.
    const LockedPixels bands(bandLock, band->GetFormat());
    // EdgePixel is written in the 1-5-5-5 format, while Write expects 0xAARRGGBB and converts to
    // the picture's own format.
    const uint32_t edge = TexturePixelToArgb(TEXFMT_A1R5G5B5, EdgePixel);
    for (int row = 0; row < pictureLock.height; ++row)
    {
        bool visible = false;
        int right = 0;
        for (int column = 0; column < pictureLock.width; ++column)
        {
            // Comes before the band test, so the first band pixel itself stays hidden. With band
            // pixels from 3 to 9, columns 0 to 3 are hidden and the picture shows from 4.
            pixels.SetVisible(column, row, visible);
            if ((bands.Read(column, row) & 0x00FFFFFFu) != 0)
            {
                visible = true;
                right = std::max(right, column);
            }
        }
        // No band pixel was found beyond column 0, so the row lies outside the corridor. The whole
        // row is hidden again, since a pixel in column 0 would have made the rest visible.
        if (right == 0)
        {
            for (int column = 0; column < pictureLock.width; ++column)
                pixels.SetVisible(column, row, false);
            continue;
        }
        // In the same example right is 9: column 8 becomes the edge line and everything from 9 on
        // is hidden. Since right is at least 1 here, the column is never negative.
        pixels.Write(right - 1, row, edge);
        for (int column = right; column < pictureLock.width; ++column)
            pixels.SetVisible(column, row, false);
    }
    band->Unlock();
    picture->Unlock();
}
