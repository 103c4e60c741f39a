/*
 * Handles dragging an on-course panel with the right mouse button, snapping it to a row grid on
 * release, and keeping its position and closed flag in the registry. CMoveShell turns mouse events
 * into BeginMove, MoveBy and EndMove, which share m_dragging and an anchor point. IndicatorShell
 * overrides Move and EndMove, so the drag code of the base reaches the storing and snapping
 * versions through virtual calls. The constructor reads back what Move and SetClosed write, under
 * the same value names and panel id.
 */
#include "Game/OnCourse/IndicatorShell.h"

#include "Game/Framework/DisplayableShell.h"
#include "Platform/DXWrap/Display.h"
#include "Platform/DXWrap/FullScreen.h"
#include "Platform/Utils/RegEntry.h"
#include "Platform/Win/Cursor.h"

#include <algorithm>
#include <string>

const char* InterfaceRegistryPath()
{
    // The string is static so that the returned pointer stays valid after the call.
    static const std::string path = RegEntry::ProductPath("Interface");
    return path.c_str();
}

CMoveShell::CMoveShell(CAnimatedDisplayShell* moveTarget)
    : CAnimatedControlShell(moveTarget), m_moveTarget(moveTarget)
{
}

bool CMoveShell::OnSetCursor(ShellEvent* event)
{
    SetCursor(LoadCursor(nullptr, kPanelCursor));
    return true;
}

bool CMoveShell::OnMouse(ShellEvent* event)
{
    POINT point = event->GetPoint();
    // The drag works in parent coordinates, because the panel's own origin shifts with each move.
    if (m_screen)
        m_screen->ToParentPoint(&point);
    switch (event->message)
    {
    case WM_MOUSEMOVE:
        if (!m_dragging)
            return CAnimatedControlShell::OnMouse(event);
        // The test is for equality, so a move with the button already up, or with another button
        // or Shift held too, ends the drag.
        if (event->param == MK_RBUTTON)
            MoveBy(point.x, point.y);
        else
            EndMove();
        return true;
    case WM_RBUTTONDOWN:
        if (!HitTestMove(point.x, point.y))
            return CAnimatedControlShell::OnMouse(event);
        BeginMove(point);
        return true;
    case WM_RBUTTONUP:
        EndMove();
        return true;
    default:
        return CAnimatedControlShell::OnMouse(event);
    }
}

void CMoveShell::BeginMove(POINT point)
{
    CDisplay* display = GetDisplay();
    // Without a hardware display the press is still consumed, but m_dragging stays false and
    // MoveBy does nothing.
    m_dragging = display && display->IsHardware();
    m_anchorX = point.x;
    m_anchorY = point.y;
}

void CMoveShell::MoveBy(int x, int y)
{
    if (!m_dragging)
        return;
    RECT rect = *GetRect();
    POINT to{rect.left + x - m_anchorX, rect.top + y - m_anchorY};
    SIZE size{rect.right - rect.left, rect.bottom - rect.top};
    Move(&to, &size);
    // The anchor follows the mouse, so each call adds only the latest step: with left 100 and
    // anchor 130, x 135 gives left 105 and anchor 135.
    m_anchorX = x;
    m_anchorY = y;
}

void CMoveShell::MoveOwnerBy(int x, int y)
{
    if (!m_dragging || !m_moveTarget)
        return;
    RECT rect = *m_moveTarget->GetRect();
    POINT to{rect.left + x - m_anchorX, rect.top + y - m_anchorY};
    SIZE size{rect.right - rect.left, rect.bottom - rect.top};
    m_moveTarget->Move(&to, &size);
    m_anchorX = x;
    m_anchorY = y;
}

void CMoveShell::EndMove()
{
    m_dragging = false;
}

IndicatorShell::IndicatorShell(CAnimatedDisplayShell* owner, POINT defaultPoint, int id)
    : CMoveShell(owner), m_position(defaultPoint), m_ownerDisplay(owner), m_id(id)
{
    CDisplay* display = GetDisplay();
    const RECT screen = FullScreenRectOr(1024, 768);
    m_screenWidth = screen.right;
    m_screenHeight = screen.bottom;
    m_xScale = m_screenWidth / 1024.0f;
    m_yScale = m_screenHeight / 768.0f;

    RegEntry entry(HKEY_CURRENT_USER, InterfaceRegistryPath());
    uint8_t closed = 0;
    // A missing record or one of another length counts as not closed.
    m_closed = entry.GetValue(kIndicatorValue, m_id, &closed, 1) == 1 && closed != 0;

    m_owner = owner;
    SetClickSound(1);

    if (display && display->IsHardware())
    {
        // A stored position is only taken when the record is whole, and it is kept on the screen:
        // a damaged record, or one from a larger screen, must not put the panel out of reach.
        int32_t stored[2] = {0, 0};
        if (entry.GetValue(kIndicatorPosValue, m_id, stored, sizeof(stored)) ==
            static_cast<int>(sizeof(stored)))
            m_position = POINT{std::clamp<int32_t>(stored[0], 0, m_screenWidth - 1),
                               std::clamp<int32_t>(stored[1], 0, m_screenHeight - 1)};
    }
}

bool IndicatorShell::Open()
{
    if (m_closed || m_open)
        return false;
    m_open = true;
    return true;
}

bool IndicatorShell::Close()
{
    if (!m_open)
        return false;
    m_open = false;
    return true;
}

void IndicatorShell::SelectGame(int gameId)
{
    m_gameCommand.Select(gameId);
}

void IndicatorShell::SelectPlayer(int player)
{
    // The player is looked up in the game held by m_gameCommand, so SelectGame has to come first.
    m_playerCommand.Select(m_gameCommand.GetGameId(), player);
}

void IndicatorShell::Activate()
{
    CAnimatedControlShell::Activate();
}

bool IndicatorShell::Tick()
{
    return CShell::Tick();
}

bool IndicatorShell::OnSetCursor(ShellEvent* event)
{
    POINT point = event->GetPoint();
    if (HitTest(&point))
    {
        SetCursor(LoadCursor(nullptr, kPanelCursor));
        return true;
    }
    // Goes past CMoveShell's version, which would set the panel cursor at any point.
    return CShell::OnSetCursor(event);
}

bool IndicatorShell::OnMouse(ShellEvent* event)
{
    return CMoveShell::OnMouse(event);
}

void IndicatorShell::Move(POINT* position, SIZE* size)
{
    if (position)
        m_position = *position;
    // Panels with id 0 keep no stored position, and a null position changes only the size.
    if (m_id != 0 && position)
    {
        CreateRegEntry entry(HKEY_CURRENT_USER, InterfaceRegistryPath());
        int32_t record[2] = {static_cast<int32_t>(position->x), static_cast<int32_t>(position->y)};
        entry.SetValue(kIndicatorPosValue, m_id, record, sizeof(record), REG_BINARY);
    }
    CShell::Move(position, size);
}

// Rows are counted from a base line near the bottom of the screen. At 1024 x 768 the row is 18 and
// the base 729, so m is 9: y 100 gives g 1 and goes up to 99, y 110 gives g 11 and goes down to
// 117. An odd x goes up by one, 101 to 102.
POINT IndicatorShell::SnapPoint(POINT position, int screenHeight, float xScale, float yScale)
{
    int x = position.x;
    if (x % 2 != 0)
        x += 1;
    int row = static_cast<int>(18 * xScale);
    int y = position.y;
    // A tiny scale cuts the row to 0, which the remainders below cannot divide by.
    if (row > 0)
    {
        int base = static_cast<int>(screenHeight - 36 * yScale - 3 * yScale);
        int m = base % row;
        int g = (position.y + m) % row;
        if (g != 0)
            y = g < 9 ? position.y - g : position.y + (row - g);
    }
    return POINT{x, y};
}

void IndicatorShell::EndMove()
{
    m_dragging = false;
    POINT to = SnapPoint(m_position, m_screenHeight, m_xScale, m_yScale);
    SIZE size{m_width, m_height};
    // Going through Move also stores the snapped point, replacing the one from the last drag step.
    Move(&to, &size);
}

void IndicatorShell::SetClosed(bool closed)
{
    // Only the flag and its record change here; an open panel stays open until Close, and the next
    // Open reads the flag.
    m_closed = closed;
    CreateRegEntry entry(HKEY_CURRENT_USER, InterfaceRegistryPath());
    uint8_t value = closed ? 1 : 0;
    entry.SetValue(kIndicatorValue, m_id, &value, 1, REG_BINARY);
}
