#include "Engine/TriClickMeter.h"

#include "Platform/Animator/Rasteriser.h"
#include "Platform/Win/Clock.h"
#include "Platform/Win/Window.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
std::vector<const TriClickMeter*>& LiveMeters()
{
    static std::vector<const TriClickMeter*> meters;
    return meters;
}

// Milliseconds from one clock time to a later one; negative when the second is earlier.
long long Since(DWORD from, DWORD to)
{
    return static_cast<long long>(to) - static_cast<long long>(from);
}

// The dial: the zero mark at the bottom, the power scale running clockwise from it round to full
// power, and the miss zone just past the zero mark on the other side.
constexpr float kPi = 3.14159265f;
constexpr float kScaleSweep = 5.0f * kPi / 3.0f;
float DialAngle(float marker)
{
    return kPi / 2.0f + marker * kScaleSweep;
}

constexpr COLORREF kPowerColour = 0x40A0C8;  // gold (0x00BBGGRR)
constexpr COLORREF kMarkerColour = 0x4E2400; // deep navy
} // namespace

TriClickMeter::TriClickMeter(const RECT& area, float size, POINT point) : m_area(area), m_size(size)
{
    const float scale = m_size > 0.0f ? m_size / static_cast<float>(kFaceSize) : 1.0f;
    SetFirstFrame(new SurfaceFrame(kFacePicture, POINT{0, 0}, scale, nullptr));
    // The animator steps the meter every frame of the view; it is never done by itself.
    Restart(-1);
    LiveMeters().push_back(this);
    MoveInRect(point);
}

TriClickMeter::~TriClickMeter()
{
    auto& meters = LiveMeters();
    meters.erase(std::remove(meters.begin(), meters.end(), this), meters.end());
}

bool TriClickMeter::IsLive(const TriClickMeter* meter)
{
    if (!meter)
        return false;
    const auto& meters = LiveMeters();
    return std::find(meters.begin(), meters.end(), meter) != meters.end();
}

void TriClickMeter::ResetMeter()
{
    m_state = STATE_IDLE;
    m_start = m_turn = m_last = 0;
    m_power = 0.0f;
    m_accuracy = 0.0f;
    m_marker = 0.0f;
    m_firstClickNoted = false;
    TouchAnim();
}

void TriClickMeter::NoteFirstClick(DWORD time)
{
    m_firstClickNoted = true;
    m_firstClick = time;
}

DWORD TriClickMeter::InputTime(DWORD made, DWORD now)
{
    const long long age = Since(made, now);
    return age >= 0 && age <= static_cast<long long>(kMostInputAge) ? made : now;
}

DWORD TriClickMeter::TakeFirstClick(DWORD now)
{
    const DWORD clicked = m_firstClickNoted ? InputTime(m_firstClick, now) : now;
    m_firstClickNoted = false;
    return clicked;
}

void TriClickMeter::MoveInRect(POINT point)
{
    const int side = static_cast<int>(m_size);
    const int width = m_area.right - m_area.left;
    const int height = m_area.bottom - m_area.top;
    m_point.x = std::max(0, std::min<int>(point.x, width - side));
    m_point.y = std::max(0, std::min<int>(point.y, height - side));
    MoveAnim(m_area.left + m_point.x, m_area.top + m_point.y);
}

RECT TriClickMeter::GetMeterRect() const
{
    const int side = static_cast<int>(m_size);
    return RECT{m_point.x, m_point.y, m_point.x + side, m_point.y + side};
}

bool TriClickMeter::PtInRect(POINT point) const
{
    const RECT rect = GetMeterRect();
    return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}

bool TriClickMeter::Start(DWORD now)
{
    if (m_state != STATE_IDLE)
        return false;
    m_state = STATE_POWER;
    m_start = m_last = now;
    m_power = m_accuracy = m_marker = 0.0f;
    // The press that started the swing, and any before it, belong to no later click; a press the
    // host has delivered already but made after the start (a quick click read in the same long
    // frame) is the next click. A press stamped later than the clock stands is no press of this
    // swing.
    unsigned taken = GetButtonPressCount(VK_LBUTTON);
    const DWORD clock = GetTickCount();
    DWORD pressed = 0;
    while (taken > 0 && GetButtonPressTime(VK_LBUTTON, taken, &pressed) && Since(now, pressed) > 0 &&
           Since(pressed, clock) >= 0)
        --taken;
    m_pressesTaken = taken;
    TouchAnim();
    return true;
}

float TriClickMeter::PowerOf(DWORD start, DWORD second)
{
    const long long held = Since(start, second);
    if (held <= 0)
        return 0.0f;
    if (held >= static_cast<long long>(kRiseTime))
        return 1.0f;
    return static_cast<float>(held) / static_cast<float>(kRiseTime);
}

float TriClickMeter::AccuracyOf(DWORD start, DWORD second, DWORD third)
{
    // The marker turns where the second click caught it (at the top at the latest) and comes back
    // at the speed it rose, so it passes the zero mark as long after the turn as the turn was
    // after the start.
    const long long rise = std::clamp<long long>(Since(start, second), 0, kRiseTime);
    const long long miss = Since(start, third) - 2 * rise;
    if (std::llabs(miss) <= static_cast<long long>(kStraightTime))
        return 0.0f;
    const float accuracy = static_cast<float>(miss) / static_cast<float>(kMissTime);
    return std::clamp(accuracy, -1.0f, 1.0f);
}

void TriClickMeter::ApplyEnds(DWORD now)
{
    if (m_state == STATE_POWER && Since(m_start, now) > static_cast<long long>(kRiseTime))
    {
        // No second click by the top: full power, and the marker turns there.
        m_turn = m_start + kRiseTime;
        m_power = 1.0f;
        m_state = STATE_ACCURACY;
    }
    if (m_state == STATE_ACCURACY)
    {
        const DWORD end = m_turn + static_cast<DWORD>(Since(m_start, m_turn)) + kMissTime;
        if (Since(end, now) > 0)
        {
            // No third click by the end of travel: the worst miss (late, a slice).
            m_last = end;
            m_accuracy = 1.0f;
            m_state = STATE_COMPLETE;
        }
    }
}

bool TriClickMeter::Click(DWORD now)
{
    if (!IsRunning() || Since(m_last, now) < 0)
        return false;
    ApplyEnds(now);
    if (m_state == STATE_POWER)
    {
        m_turn = m_last = now;
        m_power = PowerOf(m_start, now);
        m_state = STATE_ACCURACY;
    }
    else if (m_state == STATE_ACCURACY)
    {
        m_last = now;
        m_accuracy = AccuracyOf(m_start, m_turn, now);
        m_state = STATE_COMPLETE;
    }
    else
        return false;
    m_marker = MarkerAt(now);
    TouchAnim();
    return true;
}

void TriClickMeter::TakeHostPresses(DWORD now)
{
    const unsigned count = GetButtonPressCount(VK_LBUTTON);
    while (IsRunning() && m_pressesTaken < count)
    {
        DWORD pressed = 0;
        if (!GetButtonPressTime(VK_LBUTTON, m_pressesTaken + 1, &pressed))
        {
            // Too old to be known any more: passed over.
            ++m_pressesTaken;
            continue;
        }
        if (Since(now, pressed) > 0)
            break;
        ++m_pressesTaken;
        Click(pressed);
    }
}

void TriClickMeter::Update(DWORD now)
{
    if (!IsRunning())
        return;
    TakeHostPresses(now);
    ApplyEnds(now);
    m_marker = MarkerAt(now);
    TouchAnim();
}

bool TriClickMeter::FillSwing(SWINGINFO_MSG& swing) const
{
    if (!IsComplete())
        return false;
    swing.m_power = m_power;
    swing.m_accuracy = m_accuracy;
    return true;
}

float TriClickMeter::MarkerAt(DWORD now) const
{
    const float rise = static_cast<float>(kRiseTime);
    const float bottom = -static_cast<float>(kMissTime) / rise;
    DWORD at = now;
    switch (m_state)
    {
    case STATE_IDLE:
        return 0.0f;
    case STATE_COMPLETE:
        at = m_last;
        break;
    default:
        break;
    }
    if (m_state == STATE_POWER && Since(m_start, at) <= static_cast<long long>(kRiseTime))
        return std::max(0.0f, static_cast<float>(Since(m_start, at)) / rise);
    const DWORD turn = m_state == STATE_POWER ? m_start + kRiseTime : m_turn;
    const float top = static_cast<float>(Since(m_start, turn)) / rise;
    const float marker = top - static_cast<float>(Since(turn, at)) / rise;
    return std::max(bottom, marker);
}

bool TriClickMeter::NextFrame(float)
{
    if (!IsRunning())
        return false;
    Update(GetTickCount());
    return true;
}

void TriClickMeter::Draw(Canvas& canvas) const
{
    Animate::Draw(canvas);
    const float alpha = GetFade();
    if (alpha <= 0.0f || m_size <= 0.0f)
        return;
    const float half = m_size / 2.0f;
    const float cx = static_cast<float>(m_area.left + m_point.x) + half;
    const float cy = static_cast<float>(m_area.top + m_point.y) + half;
    const float ring = half * 0.78f;
    const int dot = std::max(2, static_cast<int>(m_size / 40.0f));
    auto plot = [&](float marker, int radius, COLORREF colour)
    {
        const float angle = DialAngle(marker);
        const int x = static_cast<int>(std::lround(cx + std::cos(angle) * ring));
        const int y = static_cast<int>(std::lround(cy + std::sin(angle) * ring));
        canvas.FillRect(RECT{x - radius, y - radius, x + radius + 1, y + radius + 1}, colour, alpha);
    };
    // The power chosen (or reached so far) as a band along the scale, then the marker.
    const float band = m_state == STATE_POWER ? m_marker : (m_state == STATE_IDLE ? 0.0f : m_power);
    for (float m = 0.0f; m < band; m += 0.01f)
        plot(m, dot, kPowerColour);
    plot(m_marker, dot * 2, kMarkerColour);
}
