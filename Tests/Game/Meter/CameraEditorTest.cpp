// The camera editor screen on a displayed root: presets made from the engine's defaults on first
// use, the digit keys, the pads that move the engine's camera faster the longer they are held,
// and the ball-camera mode stored as it is chosen.

#include "EngineTypes/Camera.h"
#include "Game/OnCourse/CameraEditor.h"
#include "Game/App/MainFrame.h"
#include "Game/Framework/Buttons.h"
#include "Game/Framework/ComboBoxShell.h"
#include "Platform/Animator/AnimFrame.h"
#include "Platform/Animator/TextInfo.h"
#include "Platform/Animator/Widgets.h"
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

// The Save Preset and Done buttons answer a click anywhere on what is drawn of them, to its corners.
TEST_F(CameraEditorTest, EachButtonAnswersWhereItIsDrawn)
{
    CameraEditShell* editor = Open();
    for (CPushButtonShell* button : {editor->GetSaveButton(), editor->GetDoneButton()})
    {
        ASSERT_NE(button, nullptr);
        SCOPED_TRACE(button == editor->GetSaveButton() ? "save" : "done");
        // What is drawn of it: its picture, at the size the picture has on the screen.
        AnimFrame* picture = static_cast<AnimatedButton*>(button)->CurrentFrame();
        ASSERT_NE(picture, nullptr);
        const RECT drawn = picture->GetBounds();
        EXPECT_GT(drawn.right - drawn.left, 40);
        // A press lands on the button (it shows pressed); moving away lets it go unclicked.
        auto pressAt = [&](POINT at)
        {
            ShellEvent down = ShellEvent::Mouse(WM_LBUTTONDOWN, MK_LBUTTON, at);
            CMainFrame::DeliverMouse(m_root, &down);
            const bool pressed = button->GetButtonState() == BUTTON_ON;
            ShellEvent away = ShellEvent::Mouse(WM_MOUSEMOVE, MK_LBUTTON, POINT{5, 5});
            button->OnMouse(&away);
            EXPECT_EQ(button->GetButtonState(), BUTTON_OFF);
            return pressed;
        };
        EXPECT_TRUE(pressAt(POINT{drawn.left + 1, drawn.top + 1}));
        EXPECT_TRUE(pressAt(POINT{drawn.right - 2, drawn.bottom - 2}));
        EXPECT_FALSE(pressAt(POINT{drawn.right + 1, drawn.bottom + 1}));
    }
    // A click on Done, anywhere on it, closes the editor.
    const RECT done = static_cast<AnimatedButton*>(editor->GetDoneButton())->CurrentFrame()->GetBounds();
    const POINT corner{done.right - 2, done.bottom - 2};
    ShellEvent down = ShellEvent::Mouse(WM_LBUTTONDOWN, MK_LBUTTON, corner);
    ShellEvent up = ShellEvent::Mouse(WM_LBUTTONUP, 0, corner);
    CMainFrame::DeliverMouse(m_root, &down);
    CMainFrame::DeliverMouse(m_root, &up);
    EXPECT_EQ(editor->GetCommand(), -1);
}

// Every label of the golfer page and the buttons' labels have room for their whole text.
TEST_F(CameraEditorTest, EveryLabelHasRoomForItsText)
{
    CameraEditShell* editor = Open();
    std::vector<TextInfo*> labels;
    for (int k = 0; k < CGolferTab::LabelCount; ++k)
        labels.push_back(editor->GetGolferTab()->GetLabel(k)->GetTextInfo());
    labels.push_back(editor->GetSaveButton()->GetLabel());
    labels.push_back(editor->GetDoneButton()->GetLabel());
    for (TextInfo* label : labels)
    {
        ASSERT_NE(label, nullptr);
        const std::string text = label->GetText().GetString();
        SCOPED_TRACE(text);
        const RECT& r = label->GetRect();
        EXPECT_LE(label->MeasureText(text), r.right - r.left);
        EXPECT_LE(label->GetLineHeight(), r.bottom - r.top);
    }
}

// While the editor is open the round under it stays live: a press outside its panel (on the
// golfer, to start the swing), and the cursor query there, reach the round; those on the panel stay
// with the editor.
TEST_F(CameraEditorTest, TheMouseOutsideThePanelReachesTheRoundBelow)
{
    auto* round = new RecordingShell("round", &m_log, RECT{0, 0, 1024, 768});
    round->SetLayer(100);
    round->AnswerMouse(true);
    m_root->AddShell(round);
    CameraEditShell* editor = Open();
    ASSERT_EQ(CShell::GetCaptureShell(), editor);
    const RECT panel = editor->GetPanelRect();
    m_log.Clear();
    const POINT golfer{panel.left + 10, panel.top / 2};
    ShellEvent press = ShellEvent::Mouse(WM_LBUTTONDOWN, MK_LBUTTON, golfer);
    EXPECT_TRUE(CMainFrame::DeliverMouse(m_root, &press));
    ShellEvent release = ShellEvent::Mouse(WM_LBUTTONUP, 0, golfer);
    CMainFrame::DeliverMouse(m_root, &release);
    EXPECT_TRUE(m_log.Contains("round.mouse 513 " + std::to_string(golfer.x) + "," + std::to_string(golfer.y)));
    EXPECT_TRUE(m_log.Contains("round.mouse 514 " + std::to_string(golfer.x) + "," + std::to_string(golfer.y)));
    // The cursor over the golfer is the round's too (the address cursor readies the swing).
    round->AnswerSetCursor(true);
    ShellEvent cursor = ShellEvent::Mouse(WM_MOUSEMOVE, 0, golfer);
    EXPECT_TRUE(editor->OnSetCursor(&cursor));
    EXPECT_TRUE(m_log.Contains("round.setcursor " + std::to_string(golfer.x) + "," + std::to_string(golfer.y)));
    m_log.Clear();
    const POINT onPanel{panel.left + 5, panel.bottom - 5};
    ShellEvent panelPress = ShellEvent::Mouse(WM_LBUTTONDOWN, MK_LBUTTON, onPanel);
    CMainFrame::DeliverMouse(m_root, &panelPress);
    ShellEvent panelCursor = ShellEvent::Mouse(WM_MOUSEMOVE, 0, onPanel);
    editor->OnSetCursor(&panelCursor);
    for (const std::string& entry : m_log.Entries())
        EXPECT_NE(entry.rfind("round.", 0), 0u) << entry;
}
} // namespace
