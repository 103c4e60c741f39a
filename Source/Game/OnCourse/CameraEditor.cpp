/*
 * Keeps the player's camera presets and ball camera mode in the registry and runs the panel that
 * edits them over the course. A preset travels as one fixed-size byte record, which is also the
 * memory image of the camera's view settings, so loading, editing and saving all work on the same
 * bytes. The screen builds the panel and two tabs and keeps one tab open. The golfer tab moves the
 * camera while a pad is held and copies the result into its record, which reaches the registry on
 * a save. The ball tab stores its choice at once. Button and box commands are picked up in the
 * Tick methods.
 */
#include "Game/OnCourse/CameraEditor.h"
#include "Game/Framework/TextSizes.h"

#include "EngineTypes/Camera.h"
#include "EngineTypes/RenderSettings.h"
#include "Game/OnCourse/IndicatorShell.h"
#include "Game/Framework/Buttons.h"
#include "Game/Framework/ComboBoxShell.h"
#include "Game/Framework/ScrollBarShell.h"
#include "Platform/Animator/Animate.h"
#include "Platform/Animator/TextInfo.h"
#include "Platform/Animator/Widgets.h"
#include "Platform/DXWrap/Display.h"
#include "Platform/DXWrap/FullScreen.h"
#include "Engine/SystemCommand.h"
#include "Platform/Image/Image.h"
#include "Platform/Language/Language.h"
#include "Platform/Utils/RegEntry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace CameraPresets
{
namespace
{
// The record is little-endian on disk, as this machine is.
template <class T> T Load(const uint8_t* bytes, int offset)
{
    // Copying through memcpy lets a field sit at any byte offset, where a pointer cast would break
    // alignment and aliasing rules. The offset is not checked, so the caller must keep offset plus
    // the size of T within the record.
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
    // NaN passes through std::clamp unchanged, and converting it to int is undefined, so a
    // non-finite value becomes entry 0 first.
    if (!std::isfinite(value))
        return 0;
    // Tenths: 0.3 is entry 3, which a float keeps as 0.29999...; the rounding keeps it entry 3.
    const float tenths = std::clamp(value * 10.0f + 1e-3f, 0.0f, static_cast<float>(kOptionACount - 1));
    return static_cast<int>(tenths);
}

// Stores the entry as tenths, so entry 2 becomes 0.2 and OptionAIndex reads 2 again. A stored
// value between two entries does not survive a save: 0.25 reads as entry 2 and goes back as 0.2.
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

// Maps the stored whole number, 0 to kMaxSpeed, onto the slider's range of 0 to 1. Values outside
// the range are pulled to the nearer end.
float Record::SpeedPosition() const
{
    return static_cast<float>(std::clamp<int32_t>(GetInt32(OFFSET_SPEED), 0, kMaxSpeed)) / kMaxSpeed;
}

void Record::SetSpeedPosition(float position)
{
    // A non-finite position counts as 0. The conversion below cuts off the fraction, so a position
    // between two whole speeds is stored as the lower one.
    const float clamped = std::isfinite(position) ? std::clamp(position, 0.0f, 1.0f) : 0.0f;
    SetInt32(OFFSET_SPEED, static_cast<int32_t>(clamped * kMaxSpeed));
}

bool Record::IsSound() const
{
    // The position is three floats, 4 bytes apart. One NaN or infinity in these six fields makes
    // ReadPreset report the whole record as damaged, so it never gets to the camera.
    for (int offset : {int(OFFSET_OPTION_A), int(OFFSET_TILT), int(OFFSET_TURN), int(OFFSET_POSITION),
                       int(OFFSET_POSITION) + 4, int(OFFSET_POSITION) + 8})
        if (!std::isfinite(GetFloat(offset)))
            return false;
    return true;
}

// The path is built on the first call and lives until the program ends, so the reference and its
// c_str() stay valid for callers.
const std::string& RegistryPath()
{
    static const std::string path = std::string(InterfaceRegistryPath()) + "\\Camera";
    return path;
}

int ClampPreset(int index)
{
    return std::clamp(index, 0, kPresetCount - 1);
}

// Index 0 is stored under "1", index 1 under "2" and so on, but the last preset is stored under
// "0". The same name is shown on the panel and selects the default view in LoadPreset.
std::string ValueName(int index)
{
    const int number = ClampPreset(index) + 1;
    return std::to_string(number == kPresetCount ? 0 : number);
}

// Fills the caller's record on READ_OK alone; otherwise it is left as it was. A missing value and
// a damaged one are told apart because LoadPreset writes defaults for the first and leaves the
// second in place.
ReadResult ReadPreset(int index, Record& record)
{
    RegEntry entry(HKEY_CURRENT_USER, RegistryPath().c_str());
    const std::string name = ValueName(index);
    const int size = entry.GetValueSize(name.c_str());
    if (size < 0)
        return READ_MISSING;
    // The length has to match exactly before the value is read into the fixed-size buffer.
    if (size != kRecordSize)
        return READ_DAMAGED;
    // Reading into a local copy keeps a short read or an unsound record out of the caller's data.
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

// Changes mode on READ_OK alone. A stored number outside the list still counts as readable and is
// clamped to the nearest mode.
ReadResult ReadBallCam(int& mode)
{
    RegEntry entry(HKEY_CURRENT_USER, RegistryPath().c_str());
    const int size = entry.GetValueSize(kBallCamValue);
    if (size < 0)
        return READ_MISSING;
    uint8_t bytes[2] = {0, 0};
    if (size != 2 || entry.GetValue(kBallCamValue, bytes, 2) != 2)
        return READ_DAMAGED;
    // The low byte comes first. The cast to 16 bits restores the sign: bytes FF FF give -1, which
    // the clamp turns into mode 0, where 65535 would have become the last mode.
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

// ----- The editor screen -----

namespace
{
constexpr COLORREF kWhite = 0xFFFFFF;
// A COLORREF holds blue, green and red from the high byte down, so this is red 0x2B, green 0x53,
// blue 0xA2.
constexpr COLORREF kBoxSecondColour = 0xA2532B;
// Turns degrees into radians; ApplyStep counts its pan and pitch steps in degrees.
constexpr float kDegrees = 3.141593f / 180.0f;

ViewSettings ToView(const CameraPresets::Record& record)
{
    // The copy is right only while both types have the same size, so a change to ViewSettings
    // stops the build here. FromView relies on the same check.
    static_assert(sizeof(ViewSettings) == CameraPresets::kRecordSize, "the view record is the stored preset");
    ViewSettings view;
    std::memcpy(&view, record.bytes, sizeof(view));
    return view;
}

CameraPresets::Record FromView(const ViewSettings& view)
{
    CameraPresets::Record record;
    std::memcpy(record.bytes, &view, sizeof(view));
    return record;
}

struct PadLayout
{
    RECT rect;
};

// A label's rectangle grown where its text needs more room: to the text's width (about its middle
// when centred, leftwards when right-aligned, rightwards otherwise) and to the line's height
// (about its middle), so that no label is cut.
TextInfo* Fitted(TextInfo* info)
{
    // Works on the object passed in and returns the same pointer, so a call can be wrapped around
    // a new TextInfo.
    RECT r = info->GetRect();
    const int width = info->MeasureText(info->GetText().GetString()) + 2;
    const int height = info->GetLineHeight();
    const int format = info->GetFormat();
    if (r.right - r.left < width)
    {
        // A centred label 50 wide whose text measures 61 needs 63 and grows by 13: 6 to the left
        // and 7 to the right. Subtracting the half already used keeps the odd pixel from being
        // lost.
        const int grow = width - (r.right - r.left);
        if (format & TextFormat::Center)
        {
            r.left -= grow / 2;
            r.right += grow - grow / 2;
        }
        else if (format & TextFormat::Right)
            r.left -= grow;
        else
            r.right += grow;
    }
    if (r.bottom - r.top < height)
    {
        const int grow = height - (r.bottom - r.top);
        r.top -= grow / 2;
        r.bottom += grow - grow / 2;
    }
    info->SetRect(r);
    return info;
}
// Pads 4, 7 and 12 are the resting pictures of the three pads: nothing to press there.
const RECT kPadRects[CGolferTab::PadCount] = {
    {30, 93, 56, 118},   {55, 69, 83, 93},     {83, 93, 111, 118}, {55, 118, 83, 147},   {0, 0, 0, 0},
    {161, 86, 192, 110}, {161, 112, 192, 149}, {0, 0, 0, 0},       {236, 100, 266, 129}, {293, 100, 323, 129},
    {266, 69, 293, 100}, {266, 128, 293, 159}, {0, 0, 0, 0},
};
// PadAt skips these pads and the golfer tab gives them empty rectangles. The list in
// CGolferTab::Open that shows their pictures has to name the same three.
bool IsResting(int pad)
{
    return pad == 4 || pad == 7 || pad == 12;
}

// Takes the closed and the opened rectangle in panel coordinates and scales both. The calling tab
// keeps the box and must remove and delete it in its Deactivate.
ComboBoxShell* MakeBox(CameraEditShell* editor, const RECT& rect, const RECT& expanded, int command)
{
    const float s = editor->GetScale();
    auto* info = new ComboBoxInfo("", editor->PanelRect(rect), editor->PanelRect(expanded),
                                  TextSizes::Scaled(12, s), 0, kWhite, kBoxSecondColour);
    info->SetTextColorOff(9908992, -1);
    info->SetTextColorOn(160, -1);
    auto* box = new ComboBoxShell(editor, info, command, CGolferTab::BoxPicture, CGolferTab::BoxLitPicture,
                                  CGolferTab::ListBackdrop, nullptr, s);
    box->SetSortOrder(10);
    return box;
}
} // namespace

CBallTab::CBallTab(CameraEditShell* screen, const RECT& rect) : TabShell(screen, rect)
{
    const float s = screen->GetScale();
    m_label = new AnimatedText(new TextInfo(LabelText, screen->PanelRect(RECT{130, 111, 260, 129}),
                                            TextSizes::Scaled(12, s), 38, 0));
    m_label->SetSortOrder(10);
    m_box = MakeBox(screen, RECT{270, 111, 395, 135}, RECT{275, 111, 395, 211}, BoxCommand);
    // The box is created on the screen but owned by the tab, whose Tick handles its command.
    m_box->SetOwner(this);
    // Fills and sets the box, so the box has to exist by now.
    LoadBallCam();
}

CBallTab::~CBallTab()
{
    delete m_label;
}

void CBallTab::LoadBallCam()
{
    // Counting from the rows already present keeps a second call from adding the modes twice.
    for (int i = m_box->GetRowCount(); i < CameraPresets::kBallCamModes; ++i)
        m_box->AddString(FirstModeText + i);
    int mode = 0;
    const CameraPresets::ReadResult read = CameraPresets::ReadBallCam(mode);
    // Mode 0 is written only when nothing is stored. A damaged value stays in the registry, with
    // mode 0 selected, until the player picks a mode.
    if (read == CameraPresets::READ_MISSING)
        CameraPresets::WriteBallCam(0);
    if (read != CameraPresets::READ_OK)
        mode = 0;
    m_box->SetSelection(mode);
}

void CBallTab::SaveBallCam()
{
    CameraPresets::WriteBallCam(m_box->GetSelection());
}

// The label and box are added only when the base class reports the tab as opened; Close takes them
// off under the matching condition.
bool CBallTab::Open()
{
    if (!TabShell::Open())
        return false;
    ShowAnimation(m_label);
    AddControl(m_box);
    return true;
}

bool CBallTab::Close()
{
    if (!TabShell::Close())
        return false;
    HideAnimation(m_label);
    HideControl(m_box);
    return true;
}

bool CBallTab::Tick()
{
    // A new choice is stored at once, which is why this tab has no use for the save button.
    if (GetCommand() == BoxCommand)
        SaveBallCam();
    return CGolfShell::Tick();
}

int CBallTab::Deactivate()
{
    // Closing first takes the label and box off the screen before they are deleted.
    Close();
    if (m_box)
    {
        RemoveControl(m_box);
        delete m_box;
        m_box = nullptr;
    }
    delete m_label;
    // The destructor deletes the label too; the null makes that second delete harmless.
    m_label = nullptr;
    return CGolfShell::Deactivate();
}

CGolferTab::CGolferTab(CameraEditShell* screen, const RECT& rect, CBallTab* ballTab)
    : TabShell(screen, rect), m_editor(screen), m_ballTab(ballTab)
{
    m_camera.Select(0);
    const float s = screen->GetScale();
    for (int pad = 0; pad < PadCount; ++pad)
    {
        m_padRects[pad] = IsResting(pad) ? RECT{0, 0, 0, 0} : screen->PanelRect(kPadRects[pad]);
        // A picture is placed at the corner of its group (pads 0 to 4, 5 to 7, 8 to 12), not at
        // its own pad, so a lit picture lies over the group's resting one. The pad rectangles
        // serve only for hit tests.
        const POINT at = pad <= 4 ? POINT{17, 63} : (pad <= 7 ? POINT{156, 63} : POINT{232, 63});
        m_padPictures[pad] = new ShowAnimate(
            new SurfaceFrame(FirstPadPicture + pad, screen->PanelPoint(at), s, GetBmpInstance()), 10);
        // The same pictures are shown and hidden again and again, so the tab keeps them and
        // deletes them in its destructor.
        m_padPictures[pad]->AutoDelete(false);
    }
    const RECT labelRects[8] = {{4, 196, 85, 215},    {262, 197, 392, 216}, {86, 196, 130, 215},
                                {387, 76, 449, 94},   {354, 106, 449, 124}, {335, 136, 449, 154},
                                {361, 166, 449, 184}, {23, 174, 119, 184}};
    const int size = TextSizes::Scaled(12, s);
    // Labels 0 to 7 take consecutive texts, 24153 to 24160, so the order of labelRects has to
    // follow the text ids. The joined labels below go on from 24161.
    for (int k = 0; k < 8; ++k)
        m_labels[k] = new AnimatedText(Fitted(new TextInfo(24153 + k, screen->PanelRect(labelRects[k]), size,
                                                           k >= 3 && k <= 6 ? 38 : 37, kWhite)));
    CString a, b, c, d;
    GetString(24161, a);
    GetString(24162, b);
    CString pair;
    pair.Format("%s/%s", a.GetString(), b.GetString());
    m_labels[8] = new AnimatedText(
        Fitted(new TextInfo(pair.GetString(), screen->PanelRect(RECT{140, 174, 213, 184}), size, 37, kWhite)));
    GetString(24163, a);
    GetString(24164, b);
    GetString(24165, c);
    GetString(24166, d);
    CString four;
    four.Format("%s/%s/%s/%s", a.GetString(), b.GetString(), c.GetString(), d.GetString());
    m_labels[9] = new AnimatedText(
        Fitted(new TextInfo(four.GetString(), screen->PanelRect(RECT{220, 174, 339, 184}), size, 37, kWhite)));
    // The "1" is only a starting text; LoadPreset puts the value name of the current preset here.
    m_labels[10] =
        new AnimatedText(Fitted(new TextInfo("1", screen->PanelRect(RECT{458, 106, 531, 118}), size, 36, kWhite)));
    for (AnimatedText* label : m_labels)
    {
        label->SetSortOrder(10);
        label->AutoDelete(false);
    }

    m_slider = new CScrollBarShell(screen, this, screen->PanelRect(RECT{139, 206, 253, 225}), 1, SpeedTrackPicture,
                                   nullptr, 0, s);
    m_slider->SetSortOrder(10);

    // Rows 0, 2 and 3 hold the preset, option-A and option-B boxes; row 1 shows the preset number.
    const int rows[3] = {0, 2, 3};
    const int commands[3] = {PresetBoxCommand, OptionABoxCommand, OptionBBoxCommand};
    for (int i = 0; i < 3; ++i)
    {
        // Rows are 30 apart. The option-A box is in row 2, so dy is 60: closed it spans 133 to
        // 157, opened 133 to 333, before scaling.
        const int dy = 30 * rows[i];
        m_boxes[i] =
            MakeBox(screen, RECT{452, 73 + dy, 577, 97 + dy}, RECT{457, 73 + dy, 577, 273 + dy}, commands[i]);
        m_boxes[i]->SetOwner(this);
    }
    // Row i stands for preset index i. The nine rows match the keys 1 to 9 in OnKey.
    for (int i = 0; i < 9; ++i)
        m_boxes[0]->AddString(FirstPresetText + i);
    for (int i = 0; i < CameraPresets::kOptionACount; ++i)
        m_boxes[1]->AddString(FirstOptionAText + i);
    for (int i = 0; i < CameraPresets::kOptionBCount; ++i)
        m_boxes[2]->AddString(FirstOptionBText + i);
    for (ComboBoxShell* box : m_boxes)
        box->SetSelection(0);
    // Loading sets the number label, the boxes and the slider and moves the camera, so it must
    // follow the creation of them all.
    LoadPreset(0);
}

// Frees the pictures and labels only; the boxes and the slider are deleted in Deactivate.
CGolferTab::~CGolferTab()
{
    for (ShowAnimate*& picture : m_padPictures)
    {
        delete picture;
        picture = nullptr;
    }
    for (AnimatedText*& label : m_labels)
    {
        delete label;
        label = nullptr;
    }
}

// Makes a preset the current one and shows it in the widgets and through the camera. The working
// record is replaced, so pad moves not yet saved are lost.
void CGolferTab::LoadPreset(int index)
{
    m_presetIndex = CameraPresets::ClampPreset(index);
    const std::string name = CameraPresets::ValueName(m_presetIndex);
    CameraPresets::Record record;
    const CameraPresets::ReadResult read = CameraPresets::ReadPreset(m_presetIndex, record);
    if (read != CameraPresets::READ_OK)
    {
        ViewSettings view{};
        // Defaults are numbered like the value names, not like the indexes: index 0 asks for
        // default 1, and the last preset for default 0.
        m_camera.GetDefaultViewSettings(std::atoi(name.c_str()), view);
        record = FromView(view);
        // Only a missing preset is stored at once: a damaged one is left for the player to
        // replace with the save button.
        if (read == CameraPresets::READ_MISSING)
            CameraPresets::WritePreset(m_presetIndex, record);
    }
    m_record = record;
    m_labels[10]->SetText(name.c_str());
    m_boxes[1]->SetSelection(m_record.OptionAIndex());
    m_boxes[2]->SetSelection(m_record.OptionBIndex());
    m_slider->SetPosition(m_record.SpeedPosition());
    m_camera.MoveToView(ToView(m_record));
}

// Pad moves are already in the record through ApplyStep, so only the two options and the speed
// have to be collected before it is written.
void CGolferTab::SavePreset()
{
    m_record.SetOptionAIndex(m_boxes[1]->GetSelection());
    m_record.SetOptionBIndex(m_boxes[2]->GetSelection());
    m_record.SetSpeedPosition(m_slider->GetPosition());
    CameraPresets::WritePreset(m_presetIndex, m_record);
    m_camera.MoveToView(ToView(m_record));
}

// Right and bottom edges are outside, so pads that touch never both match: before scaling, the
// point (83, 93) is a corner of pads 1 and 2 and belongs to pad 2. Returns -1 when no pressable
// pad is hit.
int CGolferTab::PadAt(POINT point) const
{
    for (int pad = 0; pad < PadCount - 1; ++pad)
    {
        const RECT& r = m_padRects[pad];
        if (!IsResting(pad) && point.x >= r.left && point.x < r.right && point.y >= r.top &&
            point.y < r.bottom)
            return pad;
    }
    return -1;
}

void CGolferTab::ApplyStep()
{
    // The fraction is cut off: speed 0.35 gives a step of 3, and 0.05 gives 0, so the camera
    // stands still until the ramp in Tick raises the speed. The step is in degrees for the turning
    // pads and a distance for the moving ones.
    const int step = static_cast<int>(m_dragSpeed * 10.0f);
    int attach = 0, target = 0;
    APosition position;
    float turn = 0.0f, tilt = 0.0f;
    // Pan and Pitch are given the new angle, not a change, so the current angles are needed first.
    m_camera.GetLastCameraData(attach, target, position, turn, tilt);
    switch (m_draggedPad)
    {
    case 0:
        m_camera.Pan(turn - step * kDegrees, 0, 0);
        break;
    case 2:
        m_camera.Pan(turn + step * kDegrees, 0, 0);
        break;
    case 1:
        m_camera.Pitch(tilt + step * kDegrees, 0, 0);
        break;
    case 3:
        m_camera.Pitch(tilt - step * kDegrees, 0, 0);
        break;
    case 5:
        m_camera.MoveForward(static_cast<float>(step), 0);
        break;
    case 6:
        m_camera.MoveBackward(static_cast<float>(step), 0);
        break;
    case 8:
        m_camera.MoveLeft(static_cast<float>(step), 0);
        break;
    case 9:
        m_camera.MoveRight(static_cast<float>(step), 0);
        break;
    case 10:
        m_camera.MoveUp(static_cast<float>(step), 0);
        break;
    case 11:
        m_camera.MoveDown(static_cast<float>(step), 0);
        break;
    default:
        return;
    }
    // Read again after the move, so the record holds the view the camera really reached. It stays
    // in memory until SavePreset.
    m_camera.GetLastCameraData(attach, target, position, turn, tilt);
    m_record.SetInt16(CameraPresets::OFFSET_ATTACH_KIND, static_cast<int16_t>(attach));
    m_record.SetInt16(CameraPresets::OFFSET_TARGET_KIND, static_cast<int16_t>(target));
    m_record.SetFloat(CameraPresets::OFFSET_POSITION, position.x);
    m_record.SetFloat(CameraPresets::OFFSET_POSITION + 4, position.y);
    m_record.SetFloat(CameraPresets::OFFSET_POSITION + 8, position.z);
    m_record.SetFloat(CameraPresets::OFFSET_TURN, turn);
    m_record.SetFloat(CameraPresets::OFFSET_TILT, tilt);
}

bool CGolferTab::OnMouse(ShellEvent* event)
{
    if (event->message == WM_LBUTTONDOWN)
    {
        const int pad = PadAt(event->GetPoint());
        if (pad >= 0)
        {
            ShowAnimation(m_padPictures[pad]);
            m_pressedPad = m_draggedPad = pad;
            // Times both the speed ramp and how long the pad stays lit after a release.
            m_clock.Stamp(0);
            m_dragging = true;
            m_dragSpeed = m_slider->GetPosition();
            m_rampFinished = false;
            // One step is made right away, so even a short click moves the camera.
            ApplyStep();
            return true;
        }
    }
    else if (event->message == WM_LBUTTONUP && m_pressedPad >= 0)
    {
        // Only the drag ends here. The pressed pad is kept so that Tick can still find its picture
        // and put it out.
        m_dragging = false;
        return true;
    }
    return CGolfShell::OnMouse(event);
}

bool CGolferTab::Tick()
{
    switch (GetCommand())
    {
    // The option boxes need no case of their own, since SavePreset reads their selections.
    case PresetBoxCommand:
        LoadPreset(m_boxes[0]->GetSelection());
        break;
    default:
        break;
    }
    if (m_dragging)
    {
        // While a pad is held, the speed rises by 1 each time PadStepTime passes, up to
        // MaxDragSpeed. From a slider at 0.5 the steps go 5, 15, 25, as far as that limit allows.
        // The camera itself moves on each tick.
        if (m_clock.Since(0) > PadStepTime && !m_rampFinished)
        {
            m_dragSpeed += 1.0f;
            if (m_dragSpeed > MaxDragSpeed)
            {
                m_dragSpeed = MaxDragSpeed;
                m_rampFinished = true;
            }
            m_clock.Stamp(0);
        }
        ApplyStep();
    }
    else if (m_pressedPad >= 0 && m_clock.Since(0) > PadStepTime)
    {
        // The wait runs from the last stamp, so after a quick click the pad stays lit long enough
        // to be seen.
        HideAnimation(m_padPictures[m_pressedPad]);
        m_pressedPad = -1;
    }
    return CGolfShell::Tick();
}

bool CGolferTab::OnKey(ShellEvent* event)
{
    if (event->message == WM_KEYDOWN && event->x >= '1' && event->x <= '9')
    {
        // Key '3' gives entry 2. The box is set along with the load so that its list agrees with
        // the preset shown.
        const int entry = static_cast<int>(event->x) - '1';
        m_boxes[0]->SetSelection(entry);
        LoadPreset(entry);
    }
    return CGolfShell::OnKey(event);
}

bool CGolferTab::Open()
{
    if (!TabShell::Open())
        return false;
    // Only the resting pictures appear on opening; the others are shown while their pad is
    // pressed.
    for (int pad : {4, 7, 12})
        ShowAnimation(m_padPictures[pad]);
    for (AnimatedText* label : m_labels)
        ShowAnimation(label);
    for (ComboBoxShell* box : m_boxes)
        AddControl(box);
    const CRenderSettings* settings = CSystemCommand().GetRenderSettings();
    if (settings && settings->SoftwareMode())
    {
        // The slider is on the panel in software mode alone, where option A is also fixed at entry
        // 4. In other modes it is not added, but drags and saves still read its position, which
        // LoadPreset took from the preset.
        AddControl(m_slider);
        m_slider->SetPosition(m_record.SpeedPosition());
        m_boxes[1]->SetSelection(4);
        m_boxes[1]->Disable();
    }
    return true;
}

bool CGolferTab::Close()
{
    if (!TabShell::Close())
        return false;
    // Goes over every pad picture, so one that is still lit goes out with the tab.
    for (ShowAnimate* picture : m_padPictures)
        HideAnimation(picture);
    for (AnimatedText* label : m_labels)
        HideAnimation(label);
    for (ComboBoxShell* box : m_boxes)
        HideControl(box);
    HideControl(m_slider);
    return true;
}

int CGolferTab::Deactivate()
{
    Close();
    for (ComboBoxShell*& box : m_boxes)
    {
        RemoveControl(box);
        delete box;
        box = nullptr;
    }
    if (m_slider)
    {
        RemoveControl(m_slider);
        delete m_slider;
        m_slider = nullptr;
    }
    return CGolfShell::Deactivate();
}

namespace
{
RECT FullScreen()
{
    return FullScreenRectOr(1024, 768);
}
} // namespace

CameraEditShell::CameraEditShell(CShell* owner) : CGameScreen(owner, FullScreen())
{
    const RECT full = FullScreen();
    const float width = static_cast<float>(full.right - full.left);
    const float height = static_cast<float>(full.bottom - full.top);
    // The width alone sets the scale, so a wide display does not stretch the panel.
    m_scale = width / 1024.0f;
    // Below the size at which its labels (12 at the design's size) are the smallest text the panel
    // keeps that size's scale, so that its button labels stay on the buttons' faces and can be
    // read; it stands in the same corner, as far from the display's right and bottom edges as at
    // the larger sizes.
    const float smallest = static_cast<float>(TextSizes::Smallest) / 12.0f;
    if (width > 0.0f && m_scale < smallest)
    {
        m_scale = smallest;
        // With a smallest scale of 0.75, a 640 by 480 display would measure 853 by 640 in design
        // units, which moves the panel 171 left and 128 up from its design place.
        m_panelX = static_cast<int>(width / m_scale) - (1024 - PanelX);
        m_panelY = static_cast<int>(height / m_scale) - (768 - PanelY);
    }
}

CameraEditShell::~CameraEditShell() = default;

// Adds the panel's place, then scales, turning panel coordinates into display ones. Each edge is
// converted by itself, so rectangles that share an edge still share it afterwards, though equal
// widths may differ by a pixel.
RECT CameraEditShell::PanelRect(const RECT& rect) const
{
    return RECT{static_cast<LONG>((rect.left + m_panelX) * m_scale),
                static_cast<LONG>((rect.top + m_panelY) * m_scale),
                static_cast<LONG>((rect.right + m_panelX) * m_scale),
                static_cast<LONG>((rect.bottom + m_panelY) * m_scale)};
}

POINT CameraEditShell::PanelPoint(POINT point) const
{
    return POINT{static_cast<LONG>((point.x + m_panelX) * m_scale),
                 static_cast<LONG>((point.y + m_panelY) * m_scale)};
}

void CameraEditShell::Activate()
{
    Init(true, 0);
    // Cancelling sends the same command as the Done button and so takes the same way through Tick.
    SetCancelCommand(DoneButton);
    const float s = m_scale;
    m_panel =
        new ShowAnimate(new SurfaceFrame(PanelPicture, PanelPoint(POINT{0, 0}), s, GetBmpInstance()), 10);
    m_panel->AutoDelete(false);
    AddBackgroundAnimation(m_panel);

    auto* title =
        new TextInfo(TitleText, PanelRect(RECT{42, 4, 716, 35}), static_cast<int>(20 * s), 36, kWhite);
    title->SetFont(static_cast<int>(20 * s), "Arial", true, false, -1);
    title->SetTextColorOn(kWhite, -1);
    title->SetTextColorOff(kWhite, -1);
    m_title = new AnimatedText(title);
    m_title->SetSortOrder(10);
    m_title->AutoDelete(false);
    ShowAnimation(m_title);

    // The id is both the button's command and the text id of its label.
    auto makeButton = [&](int id, const RECT& rect, int first, int second)
    {
        const RECT at = PanelRect(rect);
        // The button takes its place as a point and its size as a rectangle from 0, whereas the
        // label takes the full display rectangle.
        ButtonInfo info(nullptr, id, POINT{at.left, at.top},
                        RECT{0, 0, at.right - at.left, at.bottom - at.top}, first, second, 0, 1);
        // The label stands in the middle of its button's picture.
        auto* label = Fitted(new TextInfo(id, at, TextSizes::Scaled(12, s), 37, kWhite));
        auto* button = new CPushButtonShell(this, &info, nullptr, label, false, s);
        button->SetDrawOrder(10);
        button->SetOwner(this);
        ActivateControl(button);
        return button;
    };
    m_saveButton = makeButton(SaveButton, RECT{401, 196, 503, 215}, SaveButtonPicture, SaveButtonLitPicture);
    m_doneButton = makeButton(DoneButton, RECT{519, 196, 581, 215}, DoneButtonPicture, DoneButtonLitPicture);

    m_tabBackground = new ShowAnimate(
        new SurfaceFrame(GolferTabPicture, PanelPoint(POINT{10, 38}), s, GetBmpInstance()), 10);
    m_tabBackground->AutoDelete(false);
    ShowAnimation(m_tabBackground);
    // The tabs start at the display's corner, so results of PanelRect fit inside them without a
    // further offset.
    const RECT whole{0, 0, static_cast<LONG>(1024 * s), static_cast<LONG>(768 * s)};
    // Made before the golfer tab, whose constructor takes a pointer to it.
    m_ballTab = new CBallTab(this, whole);
    AddShell(m_ballTab);
    m_golferTab = new CGolferTab(this, whole, m_ballTab);
    AddShell(m_golferTab);
    m_tabIndex = 0;
    m_currentTab = m_golferTab;
    // Opened directly, because SelectTab does nothing for the index that is already current.
    m_golferTab->Open();

    // Both radio buttons are given the address of this one cell, so it has to be cleared before
    // the first is made.
    m_tabCell = nullptr;
    const RECT tabRects[2] = {{45, 40, 145, 61}, {170, 40, 270, 61}};
    for (int i = 0; i < 2; ++i)
    {
        const RECT at = PanelRect(tabRects[i]);
        // Commands and label texts are counted up from GolferTabButton, so BallTabButton has to be
        // the next number after it.
        ButtonInfo info(nullptr, GolferTabButton + i, POINT{at.left, at.top},
                        RECT{0, 0, at.right - at.left, at.bottom - at.top}, 0, 0, 0, i == 0 ? 0 : 1);
        auto* label = new TextInfo(GolferTabButton + i, at, static_cast<int>(14 * s), 37, 0);
        m_tabButtons[i] = new CRadioButtonShell(this, &info, &m_tabCell, label, 1.0f);
        m_tabButtons[i]->SetOwner(this);
        ActivateControl(m_tabButtons[i]);
    }
    PlayAnimations();
}

bool CameraEditShell::Tick()
{
    switch (GetCommand())
    {
    case GolferTabButton:
        SelectTab(0);
        break;
    case BallTabButton:
        SelectTab(1);
        break;
    case SaveButton:
        if (m_golferTab)
            m_golferTab->SavePreset();
        break;
    case DoneButton:
        OnDone();
        break;
    default:
        break;
    }
    return CDialogScreen::Tick();
}

// Hands mouse events outside the panel to the parent, so the course around the panel still reacts.
// Returns whether the event was handed on; taken then holds the parent's answer and is otherwise
// left alone.
bool CameraEditShell::PassOn(ShellEvent* event, bool cursor, bool& taken)
{
    CShell* parent = GetParent();
    if (!parent || event->message < WM_MOUSEMOVE || event->message > WM_RBUTTONDBLCLK)
        return false;
    POINT local = event->GetPoint();
    // Converts a copy, because the event must keep its coordinates for the caller's own handling.
    ToLocalPoint(&local);
    const RECT panel = GetPanelRect();
    if (local.x >= panel.left && local.x < panel.right && local.y >= panel.top && local.y < panel.bottom)
        return false;
    // The event comes in the parent's coordinates; the parent takes it in its own parent's.
    ShellEvent outer = *event;
    POINT point = outer.GetPoint();
    parent->ToParentPoint(&point);
    outer.SetPoint(point);
    // The parent may offer the event to its children again, this screen among them. While the flag
    // is set, OnMouse and OnSetCursor refuse it, which prevents endless recursion.
    m_passingOn = true;
    taken = cursor ? parent->OnSetCursor(&outer) : parent->OnMouse(&outer);
    m_passingOn = false;
    return true;
}

bool CameraEditShell::OnMouse(ShellEvent* event)
{
    if (m_passingOn)
        return false;
    bool taken = false;
    // Once handed on, the parent's answer is final, even when it did not take the event.
    if (PassOn(event, false, taken))
        return taken;
    return CGameScreen::OnMouse(event);
}

bool CameraEditShell::OnSetCursor(ShellEvent* event)
{
    if (m_passingOn)
        return false;
    bool taken = false;
    // Unlike in OnMouse, a refusal by the parent falls through to this screen's own handling, so
    // that a cursor can still be set.
    if (PassOn(event, true, taken) && taken)
        return true;
    return CGameScreen::OnSetCursor(event);
}

void CameraEditShell::SelectTab(int index)
{
    if (index == m_tabIndex || index < 0 || index > 1)
        return;
    // The old tab closes while m_currentTab still points to it; the new one opens last, once the
    // background and the save button are switched.
    if (m_currentTab)
        m_currentTab->Close();
    m_tabIndex = index;
    if (index == 0)
    {
        m_currentTab = m_golferTab;
        m_tabBackground->SwapAnim(GolferTabPicture);
        ActivateControl(m_saveButton);
    }
    else
    {
        m_currentTab = m_ballTab;
        m_tabBackground->SwapAnim(BallTabPicture);
        // The ball tab stores each choice itself, so there is nothing to save by button.
        HideControl(m_saveButton);
    }
    m_currentTab->Open();
}

int CameraEditShell::Deactivate()
{
    // The panel, tab background and title were made with AutoDelete off, so the screen deletes
    // them here and clears the pointers.
    delete m_panel;
    m_panel = nullptr;
    delete m_tabBackground;
    m_tabBackground = nullptr;
    delete m_title;
    m_title = nullptr;
    if (m_saveButton)
    {
        RemoveControl(m_saveButton, true);
        m_saveButton = nullptr;
    }
    return CDialogScreen::Deactivate();
}
