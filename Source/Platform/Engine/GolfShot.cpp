/*
 * Holds a shot's setup values by parameter number and counts accepted adjustments and resets; a
 * number outside the range changes nothing and reads as 0.
 */
#include "Platform/Engine/GolfShot.h"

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
    ++m_changes;
}
