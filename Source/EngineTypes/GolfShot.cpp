#include "EngineTypes/GolfShot.h"
#include "EngineTypes/Player.h"

#include <cmath>

namespace
{
// Where each kind of set-up puts the ball in the stance when the golfer leaves it there (the middle
// of the set-up's slider): the punch plays it back, the flop a little forward.
const float kUsualBallPosition[] = {0.0f, 0.0f, -0.368628f, 0.1f, 0.0f, 0.0f};
// The middle of a chip's power (its slider runs from softer to firmer).
const float kUsualChipPower = 0.5f;
// A step of the ball's position from its usual place to the end of the slider (0.25) moves the
// launch half of its range and the spin a third.
const float kLoftPerBallPosition = 2.0f;
const float kSpinPerBallPosition = -1.3f;

float Unit(float value)
{
    if (!std::isfinite(value))
        return 0.0f;
    return value < -1.0f ? -1.0f : (value > 1.0f ? 1.0f : value);
}
} // namespace

void GolfShotC::FillSwing(SWINGINFO_MSG& swing) const
{
    swing.m_shotType = static_cast<uint32_t>(m_type);
    float loft = 0.0f, spin = 0.0f;
    switch (m_type)
    {
    case SHOTTYPE_PUTT:
        break;
    case SHOTTYPE_CHIP:
    {
        const float softer = kUsualChipPower - m_parameters[SHOTSETUP_POWER];
        loft = softer;
        spin = softer;
        break;
    }
    default:
    {
        const float forward = m_parameters[SHOTSETUP_BALLPOSITION] - kUsualBallPosition[m_type];
        loft = kLoftPerBallPosition * forward;
        spin = kSpinPerBallPosition * forward;
        break;
    }
    }
    swing.m_loft = Unit(loft);
    swing.m_spin = Unit(spin);
}

bool GolfShotC::Adjust(int parameter, float value, bool relative)
{
    if (parameter < 0 || parameter >= SHOTSETUP_COUNT)
        return false;
    m_parameters[parameter] = relative ? m_parameters[parameter] + value : value;
    ++m_changes;
    return true;
}

float GolfShotC::GetParameter(int parameter) const
{
    if (parameter < 0 || parameter >= SHOTSETUP_COUNT)
        return 0.0f;
    return m_parameters[parameter];
}

void GolfShotC::Reset()
{
    for (float& value : m_parameters)
        value = 0.0f;
    m_type = 0;
    ++m_changes;
}
