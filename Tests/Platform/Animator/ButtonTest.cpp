/*
 * Puts buttons together from a ButtonInfo and an optional TextInfo label, changes their state,
 * place and fade, and reads the outcome back. A button added to the animator is looked up in
 * AnimatorScene by its number, and the SceneObject filled in there is compared with the widget's
 * own getters. The pictures come from the small table the fixture loads, so a state can be told by
 * its picture number alone.
 */
#include "AnimatorFixture.h"

#include "Platform/Animator/Widgets.h"

namespace
{
ButtonInfo Info(int state = 1)
{
    // The rectangle is relative to the point and has the 60 x 30 size of pictures 600 and 601 in
    // the fixture's table.
    return ButtonInfo(GetBmpInstance(), 29004, POINT{200, 300}, RECT{0, 0, 60, 30}, 600, 601, 0, state);
}
} // namespace

TEST_F(AnimatorTest, ButtonsShowThePictureOfTheirState)
{
    ButtonInfo info = Info();
    AnimatedButton button(&info, nullptr, false, 1.0f);
    button.AddTo(&animator);
    struct Case
    {
        int state;
        int picture;
        bool disabled;
    };
    // States 2 and 3 are the disabled forms of 1 and 0: state 2 keeps picture 600 and state 3
    // keeps 601.
    const Case cases[] = {{1, 600, false}, {0, 601, false}, {2, 600, true}, {3, 601, true}};
    for (const Case& c : cases)
    {
        button.SetButtonState(c.state);
        SceneObject o;
        ASSERT_TRUE(AnimatorScene::Instance().FindButton(29004, &o)) << c.state;
        EXPECT_EQ(c.state, o.buttonState);
        EXPECT_EQ(c.picture, o.bitmapId) << c.state;
        EXPECT_EQ(c.disabled, o.disabled) << c.state;
        // Frame numbers run against the first two states: state 1 is frame 0 (picture 600), state
        // 0 is frame 1 (picture 601).
        EXPECT_EQ(c.picture == 601 ? 1 : 0, button.GetFrameIndex());
    }
    button.SetButtonState(9); // out of range: kept within the four states
    EXPECT_EQ(3, button.GetButtonState());
    EXPECT_EQ(29004, button.GetId());
    EXPECT_EQ(GetBmpInstance(), button.GetInstance());
    EXPECT_FALSE(AnimatorScene::Instance().FindButton(1));
}

TEST_F(AnimatorTest, ButtonsStartInTheLayoutsStateAndCopyIt)
{
    ButtonInfo info = Info(0);
    AnimatedButton button(&info, nullptr, false, 1.0f);
    info = Info(1); // the widget kept its own copy
    EXPECT_EQ(0, button.GetButtonState());
    EXPECT_EQ(601, button.CurrentFrame()->GetBitmapId());
    EXPECT_EQ(600, button.GetInfo().GetFirstPicture());
}

TEST_F(AnimatorTest, LabelsLightWithTheButtonAndMoveAndFadeWithIt)
{
    ButtonInfo info = Info();
    // The pointer is kept because the button works on this very object, so its changes can be read
    // here.
    auto* label = new TextInfo("OK", RECT{200, 300, 260, 330}, 14, 37, 0xFFFFFF);
    label->SetTextColorOn(0x00FFFF, COLOUR_NONE);
    AnimatedButton button(&info, label, true, 1.0f);
    button.AddTo(&animator);
    SceneObject o;
    ASSERT_TRUE(AnimatorScene::Instance().FindText("OK", &o));
    EXPECT_EQ(29004, o.buttonId);
    EXPECT_FALSE(o.textOn);
    button.SetButtonState(0);
    EXPECT_TRUE(label->IsOn());
    EXPECT_EQ(0x00FFFFu, label->CurrentTextColour());
    button.SetButtonState(1);
    EXPECT_FALSE(label->IsOn());

    button.MoveAnim(210, 320);
    EXPECT_EQ(210, label->GetRect().left);
    EXPECT_EQ(320, label->GetRect().top);
    ASSERT_TRUE(AnimatorScene::Instance().FindButton(29004, &o));
    // Moves are to an absolute place: the left edge goes from 200 to 210, and the right edge
    // follows at 210 + 60 = 270.
    EXPECT_EQ(210, o.bounds.left);
    EXPECT_EQ(270, o.bounds.right);
    EXPECT_EQ(210, o.x);

    button.Fade(0.4f);
    EXPECT_FLOAT_EQ(0.4f, label->GetFade());
    EXPECT_FLOAT_EQ(0.4f, button.CurrentFrame()->GetFade());

    // Without the flag the label keeps its look.
    ButtonInfo plainInfo = Info();
    auto* plainLabel = new TextInfo("Back", RECT{0, 0, 60, 30}, 14, 37, 0xFFFFFF);
    AnimatedButton plain(&plainInfo, plainLabel, false, 1.0f);
    plain.SetButtonState(0);
    EXPECT_FALSE(plainLabel->IsOn());
}

TEST_F(AnimatorTest, ButtonsScaleTheirPictures)
{
    // The rectangle is 6 wide but picture 502 is 10 wide, so the bounds below can only come from
    // the scaled picture.
    ButtonInfo info(GetBmpInstance(), 1030, POINT{5, 6}, RECT{0, 0, 6, 6}, 502, 502, 0, 1);
    AnimatedButton button(&info, nullptr, false, 0.5f);
    EXPECT_FLOAT_EQ(0.5f, button.CurrentFrame()->GetScale());
    RECT r = button.CurrentFrame()->GetBounds();
    EXPECT_EQ(10, r.right); // 10 wide at half scale from x = 5
}

// 0xFFFF is the layouts' number for "no picture": such a button draws nothing (the rotate button
// stands off the screen's edge and shows only its aiming arrow on the course).
TEST_F(AnimatorTest, AButtonWithoutPicturesDrawsNothing)
{
    ButtonInfo info(GetBmpInstance(), 124, POINT{-50, 0}, RECT{0, 0, 49, 36}, 0xFFFF, 0xFFFF, 0, 1);
    AnimatedButton button(&info, nullptr, false, 1.0f);
    auto* frame = dynamic_cast<const ImageFrame*>(button.CurrentFrame());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetImageData(), nullptr);
    // An ordinary button must have image data, or the null above would prove nothing.
    ButtonInfo drawn = Info();
    AnimatedButton other(&drawn, nullptr, false, 1.0f);
    auto* drawnFrame = dynamic_cast<const ImageFrame*>(other.CurrentFrame());
    ASSERT_NE(drawnFrame, nullptr);
    EXPECT_NE(drawnFrame->GetImageData(), nullptr);
}
