#include "Game/OnCourse/CameraEditor.h"

#include "Game/OnCourse/IndicatorShell.h"
#include "Platform/Utils/RegEntry.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace CameraPresets
{
namespace
{
// The record is little-endian on disk, as this machine is.
template <class T> T Load(const uint8_t* bytes, int offset)
{
    T value;
    std::memcpy(&value, bytes + offset, sizeof(T));
    return value;
}
template <class T> void Store(uint8_t* bytes, int offset, T value)
{
    std::memcpy(bytes + offset, &value, sizeof(T));
}
} // namespace

float Record::GetFloat(int offset) const
{
    return Load<float>(bytes, offset);
}
void Record::SetFloat(int offset, float value)
{
    Store(bytes, offset, value);
}
int32_t Record::GetInt32(int offset) const
{
    return Load<int32_t>(bytes, offset);
}
void Record::SetInt32(int offset, int32_t value)
{
    Store(bytes, offset, value);
}
int16_t Record::GetInt16(int offset) const
{
    return Load<int16_t>(bytes, offset);
}
void Record::SetInt16(int offset, int16_t value)
{
    Store(bytes, offset, value);
}

int Record::OptionAIndex() const
{
    const float value = GetFloat(OFFSET_OPTION_A);
    if (!std::isfinite(value))
        return 0;
    // Tenths: 0.3 is entry 3, which a float keeps as 0.29999...; the rounding keeps it entry 3.
    const float tenths = std::clamp(value * 10.0f + 1e-3f, 0.0f, static_cast<float>(kOptionACount - 1));
    return static_cast<int>(tenths);
}

void Record::SetOptionAIndex(int index)
{
    SetFloat(OFFSET_OPTION_A, static_cast<float>(std::clamp(index, 0, kOptionACount - 1)) / 10.0f);
}

int Record::OptionBIndex() const
{
    return std::clamp<int>(GetInt16(OFFSET_OPTION_B), 0, kOptionBCount - 1);
}

void Record::SetOptionBIndex(int index)
{
    SetInt16(OFFSET_OPTION_B, static_cast<int16_t>(std::clamp(index, 0, kOptionBCount - 1)));
}

float Record::SpeedPosition() const
{
    return static_cast<float>(std::clamp<int32_t>(GetInt32(OFFSET_SPEED), 0, kMaxSpeed)) / kMaxSpeed;
}

void Record::SetSpeedPosition(float position)
{
    const float clamped = std::isfinite(position) ? std::clamp(position, 0.0f, 1.0f) : 0.0f;
    SetInt32(OFFSET_SPEED, static_cast<int32_t>(clamped * kMaxSpeed));
}

bool Record::IsSound() const
{
    for (int offset : {int(OFFSET_OPTION_A), int(OFFSET_TILT), int(OFFSET_TURN), int(OFFSET_POSITION),
                       int(OFFSET_POSITION) + 4,
                       int(OFFSET_POSITION) + 8})
        if (!std::isfinite(GetFloat(offset)))
            return false;
    return true;
}

const std::string& RegistryPath()
{
    static const std::string path = std::string(InterfaceRegistryPath()) + "\\Camera";
    return path;
}

int ClampPreset(int index)
{
    return std::clamp(index, 0, kPresetCount - 1);
}

std::string ValueName(int index)
{
    const int number = ClampPreset(index) + 1;
    return std::to_string(number == kPresetCount ? 0 : number);
}

ReadResult ReadPreset(int index, Record& record)
{
    RegEntry entry(HKEY_CURRENT_USER, RegistryPath().c_str());
    const std::string name = ValueName(index);
    const int size = entry.GetValueSize(name.c_str());
    if (size < 0)
        return READ_MISSING;
    if (size != kRecordSize)
        return READ_DAMAGED;
    Record read;
    if (entry.GetValue(name.c_str(), read.bytes, kRecordSize) != kRecordSize || !read.IsSound())
        return READ_DAMAGED;
    record = read;
    return READ_OK;
}

bool WritePreset(int index, const Record& record)
{
    CreateRegEntry entry(HKEY_CURRENT_USER, RegistryPath().c_str());
    return entry.SetValue(ValueName(index).c_str(), record.bytes, kRecordSize, REG_BINARY);
}

ReadResult ReadBallCam(int& mode)
{
    RegEntry entry(HKEY_CURRENT_USER, RegistryPath().c_str());
    const int size = entry.GetValueSize(kBallCamValue);
    if (size < 0)
        return READ_MISSING;
    uint8_t bytes[2] = {0, 0};
    if (size != 2 || entry.GetValue(kBallCamValue, bytes, 2) != 2)
        return READ_DAMAGED;
    const int stored = static_cast<int16_t>(bytes[0] | (bytes[1] << 8));
    mode = std::clamp(stored, 0, kBallCamModes - 1);
    return READ_OK;
}

bool WriteBallCam(int mode)
{
    const int clamped = std::clamp(mode, 0, kBallCamModes - 1);
    const uint8_t bytes[2] = {static_cast<uint8_t>(clamped & 0xFF), static_cast<uint8_t>(clamped >> 8)};
    CreateRegEntry entry(HKEY_CURRENT_USER, RegistryPath().c_str());
    return entry.SetValue(kBallCamValue, bytes, 2, REG_BINARY);
}
} // namespace CameraPresets
