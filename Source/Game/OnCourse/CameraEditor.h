#pragma once
// The camera editor. Its stored values: ten golfer-camera presets and the ball-camera mode, raw
// bytes under the interface key's "Camera" subkey. A preset is the engine's 50-byte view record;
// the editor reads and writes only some of its fields (the rest stay as the engine made them).
//
// The registry is outside data: a value of the wrong size, or one whose fields lie outside what
// the editor can show, is refused (a missing-looking answer), never taken as it stands.

#include <cstdint>
#include <string>

namespace CameraPresets
{
constexpr int kRecordSize = 50;
constexpr int kPresetCount = 10;
constexpr int kBallCamModes = 10;
constexpr int kOptionACount = 6;
constexpr int kOptionBCount = 4;
constexpr int kMaxSpeed = 300;
constexpr const char* kBallCamValue = "BallCam";

// Offsets of the fields the editor uses.
enum : int
{
    OFFSET_OPTION_A = 0, // float: option-A index / 10
    OFFSET_TILT = 4,     // float radians
    OFFSET_TURN = 8,     // float radians
    OFFSET_OPTION_B = 20, // int16
    OFFSET_SPEED = 30,    // int32, 0..300
    OFFSET_ATTACH_KIND = 34, // int16
    OFFSET_TARGET_KIND = 36, // int16
    OFFSET_POSITION = 38,    // three floats
};

struct Record
{
    uint8_t bytes[kRecordSize] = {};

    float GetFloat(int offset) const;
    void SetFloat(int offset, float value);
    int32_t GetInt32(int offset) const;
    void SetInt32(int offset, int32_t value);
    int16_t GetInt16(int offset) const;
    void SetInt16(int offset, int16_t value);

    // The box entries and the slider the record stands for, brought into their ranges.
    int OptionAIndex() const;
    void SetOptionAIndex(int index);
    int OptionBIndex() const;
    void SetOptionBIndex(int index);
    // The slider's position 0..1 (speed / 300).
    float SpeedPosition() const;
    void SetSpeedPosition(float position);
    // Whether every float of the fields the editor or the camera reads is a number.
    bool IsSound() const;
};

// "Software\...\Interface\Camera".
const std::string& RegistryPath();
// The value of a preset index: "1" .. "9" for 0 .. 8, "0" for 9 (indexes outside are clamped).
std::string ValueName(int index);
int ClampPreset(int index);

// How a read went.
enum ReadResult : int
{
    READ_OK = 0,
    READ_MISSING = 1,
    READ_DAMAGED = 2, // there, but of another size or not a sound record: left alone
};
ReadResult ReadPreset(int index, Record& record);
bool WritePreset(int index, const Record& record);

// The ball-camera mode 0..9 (a stored value outside is brought to the nearest mode).
ReadResult ReadBallCam(int& mode);
bool WriteBallCam(int mode);
} // namespace CameraPresets
