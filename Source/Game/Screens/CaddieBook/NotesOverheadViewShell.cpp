/*
 * Draws the overhead picture of a hole with ball markers over it and turns mouse positions on it
 * into course points. SetHole cuts the texture and stores the layout that markers and mouse
 * readout both convert through, so the golfers' markers stay hidden until it has succeeded once.
 * SetGame makes a marker for each player, and UpdateBallMarkers decides which are wanted. A
 * marker's shown flag means wanted; whether it is on screen also depends on m_shown and the blink
 * phase, which Show, Hide and Blink, driven by Tick, control.
 */
#include "Game/Screens/CaddieBook/NotesOverheadViewShell.h"

#include "Engine/CourseManager.h"
#include "Engine/OverheadPicture.h"
#include "EngineTypes/Course.h"
#include "EngineTypes/Player.h"
#include "Game/Framework/DisplayableShell.h"
#include "Game/Screens/CaddieBook/CaddieBookShell.h"
#include "Game/Screens/CaddieBook/CourseNotesShell.h"
#include "Platform/Animator/AnimFrame.h"
#include "Platform/Animator/Animate.h"
#include "Platform/DXWrap/Texture.h"
#include "Platform/Image/Image.h"

#include <algorithm>
#include <cmath>

namespace
{
// How far from the line of play the picture keeps the course (pixels at scale 1).
constexpr float kCorridor = 34.0f;

// Projects the point onto the line through a and b as a fraction t, then clamps t to 0..1 so that
// the nearest point stays on the segment. For a (0,0), b (4,0) and the point (5,3), t is 20/16 =
// 1.25, clamped to 1, and the result is sqrt(1 + 9), about 3.16. Equal end points give t = 0,
// which avoids dividing by zero.
float SegmentDistance(float px, float py, float ax, float ay, float bx, float by)
{
    const float dx = bx - ax, dy = by - ay;
    const float length = dx * dx + dy * dy;
    float t = length > 0.0f ? ((px - ax) * dx + (py - ay) * dy) / length : 0.0f;
    t = std::max(0.0f, std::min(1.0f, t));
    const float cx = ax + t * dx - px, cy = ay + t * dy - py;
    return std::sqrt(cx * cx + cy * cy);
}

CHole* HoleOfCourse(int hole)
{
    CCourse* course = CCourseManager::Instance().GetCourse();
    return course ? course->GetHole(hole) : nullptr;
}
} // namespace

// m_width is computed from m_scale and m_height from m_width, so the members must stay declared in
// that order. m_position keeps the corner as given, while SetHole moves m_x to the left of it.
NotesOverheadViewShell::NotesOverheadViewShell(CAnimatedDisplayShell* screen, CourseNotesShell* page,
                                               POINT position, float bookScale)
    : CAnimatedControlShell(screen), m_scale(1.5f * bookScale),
      m_width(static_cast<int>(OverheadPicture::kSide * m_scale)), m_height(m_width), m_x(position.x),
      m_y(position.y), m_position(position), m_page(page)
{
    m_picture = new ShowAnimate(
        new SurfaceFrame(PlaceholderPicture, POINT{m_x, m_y}, m_scale, GetBmpInstance()), SortOrder);
    m_picture->AutoDelete(false);
    m_nextPlayer = new ShowAnimate(
        new SurfaceFrame(NextPlayerPicture, POINT{m_x, m_y}, m_scale, GetBmpInstance()), SortOrder + 1);
    m_nextPlayer->AutoDelete(false);
    m_owner = page;
    m_clock.Stamp(0);
    m_clock.Stamp(1);
}

// The animations are taken off the screen before they are deleted, and the texture goes last
// because the picture's frame was built on it.
NotesOverheadViewShell::~NotesOverheadViewShell()
{
    Hide();
    DeleteBallMarkers();
    if (m_screen)
    {
        m_screen->StopAnimation(m_picture);
        m_screen->StopAnimation(m_nextPlayer);
    }
    delete m_picture;
    delete m_nextPlayer;
    delete m_texture;
}

void NotesOverheadViewShell::Activate()
{
    CAnimatedControlShell::Activate();
    POINT at{m_x, m_y};
    Move(&at);
}

void NotesOverheadViewShell::Move(POINT* position, SIZE* size)
{
    if (position)
    {
        m_x = position->x;
        m_y = position->y;
    }
    SIZE own{m_width, m_height};
    CShell::Move(position, &own);
}

bool NotesOverheadViewShell::Tick()
{
    Blink();
    if (m_clock.Since(0) > static_cast<DWORD>(RestampMs))
        m_clock.Stamp(0);
    return CShell::Tick();
}

void NotesOverheadViewShell::SetGame(int gameId)
{
    m_gameId = gameId;
    CreateBallMarkers();
    UpdateBallMarkers();
}

// The new texture is finished before any member changes, so a missing hole or a failed layout or
// paint leaves the earlier picture in place.
void NotesOverheadViewShell::SetHole(int hole)
{
    CHole* courseHole = HoleOfCourse(hole);
    OverheadPicture::Layout layout;
    if (!courseHole || !OverheadPicture::LayoutOfHole(hole, layout))
        return;
    auto* texture = new CachableTextureC();
    if (!OverheadPicture::Paint(courseHole->Data(), courseHole->PinNumber(), *texture))
    {
        delete texture;
        return;
    }
    // Only the corridor along the line of play stays: the rest of the page shows through.
    std::vector<std::pair<float, float>> line;
    auto add = [&](const APosition& at)
    {
        int x = 0, y = 0;
        OverheadPicture::ToMap(layout, at, 1.0f, x, y);
        line.emplace_back(static_cast<float>(x), static_cast<float>(y));
    };
    // The order of the points matters, since neighbours in the list become segments: the tees,
    // then the hole line, then the pin. With two hole line points there are 8 points and 7
    // segments.
    for (int tee = 0; tee < 5; ++tee)
        add(courseHole->GetTeePosition(tee));
    for (int i = 0; i < courseHole->TotalHoleLinePoints(); ++i)
        add(courseHole->HoleLine(i));
    add(courseHole->GetPinPosition());
    TextureLock lock;
    int left = OverheadPicture::kSide;
    if (texture->Lock(lock))
    {
        const int bytes = TextureFormatBytes(texture->GetFormat());
        for (int y = 0; y < lock.height; ++y)
            for (int x = 0; x < lock.width; ++x)
            {
                float nearest = 1.0e9f;
                for (size_t i = 0; i + 1 < line.size(); ++i)
                    nearest =
                        std::min(nearest, SegmentDistance(x + 0.5f, y + 0.5f, line[i].first, line[i].second,
                                                          line[i + 1].first, line[i + 1].second));
                if (nearest <= kCorridor)
                {
                    left = std::min(left, x);
                    continue;
                }
                uint8_t* at =
                    lock.bits + static_cast<size_t>(y) * lock.pitch + static_cast<size_t>(x) * bytes;
                // In a format with alpha, a cleared texel reads back with alpha 0, below HitTest's
                // threshold, so the mouse does not hit it. The pixel is written lowest byte first.
                const uint32_t clear = TextureArgbToPixel(texture->GetFormat(), 0);
                for (int b = 0; b < bytes; ++b)
                    at[b] = static_cast<uint8_t>(clear >> (8 * b));
            }
        texture->Unlock();
    }
    delete m_texture;
    m_texture = texture;
    m_hole = hole;
    m_layout = layout;
    // The corridor's left edge stands at the view's corner, so the hole keeps to the page's side.
    m_leftBuffer = left < OverheadPicture::kSide ? static_cast<int>(left * m_scale) : 0;
    m_x = m_position.x - m_leftBuffer;
    m_picture->SetFirstFrame(new PassedSurfaceFrame(m_texture, POINT{m_x, m_y}, m_scale), 0);
    m_picture->MoveAnim(m_x, m_y);
    POINT at{m_x, m_y};
    Move(&at);
    // Marker places depend on m_layout, m_texture and m_x, so they are worked out again once all
    // three are set.
    UpdateBallMarkers();
}

// Marker i belongs to player i, which UpdateBallMarkers relies on. The pictures repeat after
// MarkerPictures: index 4 gives 12995 + 4 % 4 = 12995, the same as index 0.
void NotesOverheadViewShell::CreateBallMarkers()
{
    DeleteBallMarkers();
    const int players = std::max(0, CGameCommand(m_gameId).GetNumPlayers());
    for (int i = 0; i < players; ++i)
    {
        NotesBallMarker marker;
        marker.picture = new ShowAnimate(new SurfaceFrame(FirstMarkerPicture + i % MarkerPictures,
                                                          POINT{m_x, m_y}, m_scale, GetBmpInstance()),
                                         SortOrder + 1);
        marker.picture->AutoDelete(false);
        m_markers.push_back(marker);
    }
}

void NotesOverheadViewShell::DeleteBallMarkers()
{
    for (NotesBallMarker& marker : m_markers)
    {
        if (m_screen && marker.shown)
            m_screen->StopAnimation(marker.picture);
        delete marker.picture;
    }
    m_markers.clear();
}

bool NotesOverheadViewShell::MapPoint(const APosition& at, int& x, int& y) const
{
    if (!m_texture)
        return false;
    OverheadPicture::ToMap(m_layout, at, m_scale, x, y);
    return true;
}

void NotesOverheadViewShell::UpdateBallMarkers()
{
    for (int i = 0; i < static_cast<int>(m_markers.size()); ++i)
    {
        PlayerCommand golfer(m_gameId, i);
        CPlayer* player = golfer.GetPlayer();
        Position ball;
        int x = 0, y = 0;
        // A golfer the game no longer has, or a ball without a place, is not marked.
        const bool placed = player && golfer.GetBallPosition(ball) && MapPoint(ball.GetPoint(), x, y);
        // The next golfer's ball gets the steady marker in place of its own, even on the tee or in
        // the cup; the others are marked only when off the tee and not holed. Since placed is
        // false for a null player, the next branch can use the pointer.
        if (placed && golfer.IsNextToPlay())
        {
            HideBallMarker(i);
            MoveNextPlayerMarker(x, y);
        }
        else if (placed && !golfer.IsBallInCup() && !player->GetBallPosition().OnTheTee())
        {
            MoveBallMarker(i, x, y);
            ShowBallMarker(i);
        }
        else
            HideBallMarker(i);
    }
}

void NotesOverheadViewShell::MoveNextPlayerMarker(int x, int y)
{
    // Moves the marker's corner up and left by 3.5 picture pixels at the view's scale; at 1.5 that
    // is 5.25, cut to 5.
    const int d = static_cast<int>(3.5f * m_scale);
    m_nextPlayer->MoveAnim(m_x + x - d, m_y + y - d);
}

void NotesOverheadViewShell::MoveBallMarker(int index, int x, int y)
{
    if (index < 0 || index >= static_cast<int>(m_markers.size()))
        return;
    const int d = static_cast<int>(3.5f * m_scale);
    m_markers[static_cast<size_t>(index)].picture->MoveAnim(m_x + x - d, m_y + y - d);
}

void NotesOverheadViewShell::ShowBallMarker(int index)
{
    if (index < 0 || index >= static_cast<int>(m_markers.size()))
        return;
    NotesBallMarker& marker = m_markers[static_cast<size_t>(index)];
    if (!marker.shown && m_shown && m_blinkPhase && m_screen)
        m_screen->ShowAnimation(marker.picture);
    marker.shown = true;
}

void NotesOverheadViewShell::HideBallMarker(int index)
{
    if (index < 0 || index >= static_cast<int>(m_markers.size()))
        return;
    NotesBallMarker& marker = m_markers[static_cast<size_t>(index)];
    if (marker.shown && m_screen)
        m_screen->StopAnimation(marker.picture);
    marker.shown = false;
}

bool NotesOverheadViewShell::Show()
{
    if (m_shown)
        return false;
    m_shown = true;
    m_blinkPhase = true;
    if (m_screen)
    {
        m_screen->ShowAnimation(m_picture);
        m_screen->ShowAnimation(m_nextPlayer);
    }
    // Runs after m_shown and m_blinkPhase are set, so that newly wanted markers are drawn.
    // ShowBallMarker skips those still flagged from before a Hide, which is why the loop below
    // shows them.
    UpdateBallMarkers();
    for (NotesBallMarker& marker : m_markers)
        if (marker.shown && m_screen)
            m_screen->ShowAnimation(marker.picture);
    m_clock.Stamp(1);
    return true;
}

// The markers' shown flags are left as they are, so the next Show can bring the same ones back.
bool NotesOverheadViewShell::Hide()
{
    if (!m_shown)
        return false;
    if (m_screen)
    {
        m_screen->StopAnimation(m_picture);
        m_screen->StopAnimation(m_nextPlayer);
        for (NotesBallMarker& marker : m_markers)
            if (marker.shown)
                m_screen->StopAnimation(marker.picture);
    }
    m_blinkPhase = false;
    m_shown = false;
    m_hovering = false;
    return true;
}

void NotesOverheadViewShell::Blink()
{
    if (!m_shown)
        return;
    const DWORD since = m_clock.Since(1);
    if (m_blinkPhase && since > static_cast<DWORD>(BlinkShownMs))
    {
        for (NotesBallMarker& marker : m_markers)
            if (marker.shown && m_screen)
                m_screen->StopAnimation(marker.picture);
        m_blinkPhase = false;
        m_clock.Stamp(1);
    }
    else if (!m_blinkPhase && since > static_cast<DWORD>(BlinkHiddenMs))
    {
        for (NotesBallMarker& marker : m_markers)
            if (marker.shown && m_screen)
                m_screen->ShowAnimation(marker.picture);
        m_blinkPhase = true;
        m_clock.Stamp(1);
    }
}

// The bounds start at m_position.x but texels count from m_x, which skips the cleared columns left
// of the corridor: with m_x at 40, the corner at 100 and a scale of 1.5, the point x = 100 gives
// texel 40.
bool NotesOverheadViewShell::TexelAt(POINT point, int& tx, int& ty) const
{
    if (point.x < m_position.x || point.y < m_y || point.x >= m_position.x + m_width ||
        point.y >= m_y + m_height)
        return false;
    // Rounded down, so that nothing left of or above the picture is taken for its first texel.
    tx = static_cast<int>(std::floor((point.x - m_x) / m_scale));
    ty = static_cast<int>(std::floor((point.y - m_y) / m_scale));
    return true;
}

bool NotesOverheadViewShell::HitTest(POINT* point)
{
    if (!point || !m_shown)
        return false;
    int tx = 0, ty = 0;
    if (!TexelAt(*point, tx, ty))
        return false;
    const CachableTextureC* texture = GetTexture();
    uint32_t argb = 0;
    // A texel the texture does not have (a smaller texture, a point past its edge) is no hit.
    if (!texture || !texture->ReadPixel(tx, ty, &argb))
        return false;
    return (argb >> 24) > static_cast<uint32_t>(VisibleAlpha);
}

bool NotesOverheadViewShell::OnMouse(ShellEvent* event)
{
    if (m_shown && event)
    {
        POINT point = event->GetPoint();
        if (HitTest(&point))
        {
            if (event->message == WM_MOUSEMOVE)
            {
                m_hovering = true;
                int tx = 0, ty = 0;
                TexelAt(point, tx, ty);
                if (m_page && m_texture)
                    m_page->ShowPointInfo(OverheadPicture::ToWorld(m_layout, tx, ty));
            }
        }
        else if (m_hovering)
        {
            // The flag makes the readout clear once on leaving; later events outside the picture
            // do not clear it again.
            m_hovering = false;
            if (m_page)
                m_page->ClearPointInfo();
        }
    }
    return CAnimatedControlShell::OnMouse(event);
}
