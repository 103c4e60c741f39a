// The camera editor screen on a displayed root: presets made from the engine's defaults on first
// use, the digit keys, the pads that move the engine's camera faster the longer they are held,
// and the ball-camera mode stored as it is chosen.

#include "EngineTypes/Camera.h"
#include "Game/OnCourse/CameraEditor.h"
#include "Game/Framework/ComboBoxShell.h"
#include "Platform/Utils/RegEntry.h"
#include "Platform/Win/Clock.h"
#include "Support/DisplayedProgramFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
class CameraEditorTest : public RootedScreenTest<RecordingShell>
{
protected:
    CameraEditShell* Open()
    {
        auto* editor = new CameraEditShell(m_root);
        m_root->AddShell(editor);
        return editor;
    }
    static int StoredSize(const char* name)
    {
        RegEntry entry(HKEY_CURRENT_USER, CameraPresets::RegistryPath().c_str());
        return entry.GetValueSize(name);
    }
    static float Turn()
    {
        int attach = 0, target = 0;
        APosition position;
        float turn = 0.0f, tilt = 0.0f;
        CCameraCommand().GetLastCameraData(attach, target, position, turn, tilt);
        return turn;
    }
};

TEST_F(CameraEditorTest, TheFirstStartStoresPresetOneFromTheEngineAndBallCameraZero)
{
    CameraEditShell* editor = Open();
    EXPECT_EQ(StoredSize("1"), CameraPresets::kRecordSize);
    EXPECT_EQ(StoredSize("BallCam"), 2);
    EXPECT_EQ(StoredSize("3"), -1) << "other presets wait until they are chosen";
    CGolferTab* golfer = editor->GetGolferTab();
    EXPECT_EQ(golfer->GetPresetIndex(), 0);
    EXPECT_STREQ(golfer->GetLabel(10)->GetText().GetString(), "1");

    ShellEvent three = ShellEvent::Key(WM_KEYDOWN, 0, '3');
    golfer->OnKey(&three);
    EXPECT_EQ(golfer->GetPresetIndex(), 2);
    EXPECT_STREQ(golfer->GetLabel(10)->GetText().GetString(), "3");
    EXPECT_EQ(StoredSize("3"), CameraPresets::kRecordSize);
    EXPECT_EQ(golfer->GetPresetBox()->GetSelection(), 2);
}

TEST_F(CameraEditorTest, ADamagedBallCameraValueShowsModeZeroAndIsLeftAlone)
{
    CreateRegEntry entry(HKEY_CURRENT_USER, CameraPresets::RegistryPath().c_str());
    const uint8_t damaged[3] = {4, 0, 0};
    ASSERT_TRUE(entry.SetValue("BallCam", damaged, 3, REG_BINARY));
    CameraEditShell* editor = Open();
    EXPECT_EQ(editor->GetBallTab()->GetBox()->GetSelection(), 0);
    EXPECT_EQ(StoredSize("BallCam"), 3);
}

TEST_F(CameraEditorTest, HoldingATurnPadTurnsFasterEveryTenthOfASecond)
{
    CameraEditShell* editor = Open();
    CGolferTab* golfer = editor->GetGolferTab();
    const RECT pad = editor->PanelRect(RECT{83, 93, 111, 118}); // turn right
    const float before = Turn();
    ShellEvent press = ShellEvent::Mouse(WM_LBUTTONDOWN, MK_LBUTTON, POINT{pad.left + 2, pad.top + 2});
    ASSERT_TRUE(golfer->OnMouse(&press));
    EXPECT_EQ(golfer->GetPressedPad(), 2);
    const float speed = golfer->GetDragSpeed();
    // The press itself is one step of int(speed x 10) degrees.
    EXPECT_NEAR(Turn() - before, static_cast<int>(speed * 10) * 3.141593f / 180.0f, 1e-4f);
    ProcessClock::Advance(101);
    golfer->Tick();
    EXPECT_FLOAT_EQ(golfer->GetDragSpeed(), speed + 1.0f);
    ShellEvent release = ShellEvent::Mouse(WM_LBUTTONUP, 0, POINT{pad.left + 2, pad.top + 2});
    EXPECT_TRUE(golfer->OnMouse(&release));
    golfer->Tick();
    EXPECT_EQ(golfer->GetPressedPad(), 2) << "a short press still shows for a tenth of a second";
    ProcessClock::Advance(101);
    golfer->Tick();
    EXPECT_EQ(golfer->GetPressedPad(), -1);
    EXPECT_FLOAT_EQ(golfer->GetRecord().GetFloat(CameraPresets::OFFSET_TURN), Turn());
}
} // namespace
