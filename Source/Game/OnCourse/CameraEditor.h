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
    OFFSET_OPTION_A = 0,     // float: option-A index / 10
    OFFSET_TILT = 4,         // float radians
    OFFSET_TURN = 8,         // float radians
    OFFSET_OPTION_B = 20,    // int16
    OFFSET_SPEED = 30,       // int32, 0..300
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

// ----- The editor screen -----

#include "Game/Framework/GameScreen.h"
#include "Game/Framework/TabShell.h"
#include "Engine/Commands.h"
#include "Platform/Utils/StampClock.h"

class AnimatedText;
class CButtonShell;
class CPushButtonShell;
class CRadioButtonShell;
class CScrollBarShell;
class ComboBoxShell;
class ShowAnimate;
class CameraEditShell;

class CBallTab : public TabShell
{
public:
    enum : int
    {
        LabelText = 24195,
        BoxCommand = 24195,
        FirstModeText = 24196,
    };
    CBallTab(CameraEditShell* screen, const RECT& rect);
    ~CBallTab() override;

    // Fills the box and selects the stored mode (a missing value becomes mode 0 and is stored).
    void LoadBallCam();
    // Stores the box's choice.
    void SaveBallCam();
    bool Open() override;
    bool Close() override;
    bool Tick() override;
    int Deactivate() override;

    ComboBoxShell* GetBox() const { return m_box; }

private:
    AnimatedText* m_label = nullptr;
    ComboBoxShell* m_box = nullptr;
};

class CGolferTab : public TabShell
{
public:
    enum : int
    {
        PadCount = 13,
        LabelCount = 11,
        FirstPadPicture = 12203,
        SpeedTrackPicture = 12216,
        // The choice boxes: closed (normal, then lit) and the open list's backdrop.
        BoxPicture = 12218,
        BoxLitPicture = 12217,
        ListBackdrop = 12219,
        PresetBoxCommand = 24156,
        OptionABoxCommand = 24158,
        OptionBBoxCommand = 24159,
        FirstPresetText = 24169,
        FirstOptionAText = 24185,
        FirstOptionBText = 24191,
        // A press shows its pad at least this long; a held pad speeds up by one this often.
        PadStepTime = 100,
        MaxDragSpeed = 100,
    };

    CGolferTab(CameraEditShell* screen, const RECT& rect, CBallTab* ballTab);
    ~CGolferTab() override;

    // Loads a preset (0..9) into the editor and moves the camera to it; a missing one is made from
    // the engine's default and stored, a damaged one is shown from the default and left alone.
    void LoadPreset(int index);
    // Stores the edited preset under the number shown and moves the camera to it.
    void SavePreset();
    // One step of the pressed pad's camera move.
    void ApplyStep();

    bool Open() override;
    bool Close() override;
    bool Tick() override;
    bool OnMouse(ShellEvent* event) override;
    bool OnKey(ShellEvent* event) override;
    int Deactivate() override;

    int GetPresetIndex() const { return m_presetIndex; }
    int GetPressedPad() const { return m_pressedPad; }
    float GetDragSpeed() const { return m_dragSpeed; }
    bool IsDragging() const { return m_dragging; }
    const CameraPresets::Record& GetRecord() const { return m_record; }
    ComboBoxShell* GetPresetBox() const { return m_boxes[0]; }
    ComboBoxShell* GetOptionABox() const { return m_boxes[1]; }
    ComboBoxShell* GetOptionBBox() const { return m_boxes[2]; }
    CScrollBarShell* GetSpeedSlider() const { return m_slider; }
    AnimatedText* GetLabel(int index) const
    {
        return index >= 0 && index < LabelCount ? m_labels[index] : nullptr;
    }
    // The pad under a point of the screen, -1 for none.
    int PadAt(POINT point) const;

private:
    CameraPresets::Record m_record;
    RECT m_padRects[PadCount];
    ShowAnimate* m_padPictures[PadCount] = {};
    int m_pressedPad = -1;
    AnimatedText* m_labels[LabelCount] = {};
    ComboBoxShell* m_boxes[3] = {};
    CScrollBarShell* m_slider = nullptr;
    CameraEditShell* m_editor;
    CBallTab* m_ballTab;
    CCameraCommand m_camera;
    StampClock m_clock;
    bool m_dragging = false;
    bool m_rampFinished = false;
    float m_dragSpeed = 0.0f;
    int m_draggedPad = -1;
    int m_presetIndex = 0;
};

class CameraEditShell : public CGameScreen
{
public:
    enum : int
    {
        TitleText = 24150,
        GolferTabButton = 24151,
        BallTabButton = 24152,
        SaveButton = 24167,
        DoneButton = 24168,
        PanelPicture = 12200,
        SaveButtonPicture = 12221,
        SaveButtonLitPicture = 12220,
        DoneButtonPicture = 12223,
        DoneButtonLitPicture = 12222,
        GolferTabPicture = 12201,
        BallTabPicture = 12202,
        PanelX = 400,
        PanelY = 480,
        PanelWidth = 620,
        PanelHeight = 225,
        HelpTopic = 48,
    };

    explicit CameraEditShell(CShell* owner);
    ~CameraEditShell() override;

    void Activate() override;
    bool Tick() override;
    int Deactivate() override;
    UINT GetLayer() override { return ModalLayer; }
    int GetHelpIdAtPoint(POINT* point, int defaultId) override { return HelpTopic; }
    bool OnBack() override { return true; }
    bool OnForward() override { return OnDone(); }
    // The editor is a panel over the live round: the mouse outside the panel reaches the round
    // below it (a click on the golfer starts the swing), as if the editor were not there.
    bool OnMouse(ShellEvent* event) override;
    // The cursor too: over the golfer it is the round's (the address cursor that readies a swing).
    bool OnSetCursor(ShellEvent* event) override;
    // The panel's rectangle on the screen.
    RECT GetPanelRect() const { return PanelRect(RECT{0, 0, PanelWidth, PanelHeight}); }

    void SelectTab(int index);
    // A rectangle and a point of the 1024 x 768 layout, relative to the panel, on this screen.
    RECT PanelRect(const RECT& rect) const;
    POINT PanelPoint(POINT point) const;
    float GetScale() const { return m_scale; }
    int GetTabIndex() const { return m_tabIndex; }
    CGolferTab* GetGolferTab() const { return m_golferTab; }
    CBallTab* GetBallTab() const { return m_ballTab; }
    CPushButtonShell* GetSaveButton() const { return m_saveButton; }
    CPushButtonShell* GetDoneButton() const { return m_doneButton; }

private:
    float m_scale = 1.0f;
    int m_panelX = PanelX;
    int m_panelY = PanelY;
    ShowAnimate* m_panel = nullptr;
    ShowAnimate* m_tabBackground = nullptr;
    AnimatedText* m_title = nullptr;
    int m_tabIndex = 0;
    TabShell* m_currentTab = nullptr;
    CGolferTab* m_golferTab = nullptr;
    CBallTab* m_ballTab = nullptr;
    CRadioButtonShell* m_tabButtons[2] = {};
    ControlCell m_tabCell = nullptr;
    CPushButtonShell* m_saveButton = nullptr;
    CPushButtonShell* m_doneButton = nullptr;
    // Hands a mouse or cursor event outside the panel to the round below; false when the event
    // stays with the editor (on the panel, or while an event is being handed on).
    bool PassOn(ShellEvent* event, bool cursor, bool& taken);
    // While an event is handed to the round below, the editor itself lets it pass.
    bool m_passingOn = false;
};
