/*
 * Builds a modal screen with two bar buttons and a set of picture layers, then moves some of those
 * layers a little from Tick. Init makes everything; the layers are held in member pointers with
 * AutoDelete off and live until the destructor deletes them. Each step changes plain position and
 * scale members first and then hands the new values to the layers. Without hardware drawing only
 * the title picture is made and nothing moves.
 */
#include "Game/Framework/FwdBkScreen.h"

#include "Game/Shells/ShellMessages.h"
#include "Game/Framework/Buttons.h"
#include "Platform/Animator/AnimFrame.h"
#include "Platform/Animator/Animate.h"
#include "Platform/Animator/Widgets.h"
#include "Platform/DXWrap/Display.h"
#include "Platform/Image/Image.h"

#include <cstdint>

namespace
{
bool IsHardwareDisplay()
{
    // Without a display there is nothing to fall back from; draw as on the usual hardware.
    CDisplay* display = GetDisplay();
    return !display || display->IsHardware();
}

// Moves a value on by its velocity and turns the velocity round once the value has left its
// range (the value keeps what it reached).
template <class T> void Bounce(T& value, T& velocity, T low, T high)
{
    // The value may stand one step outside its range before it comes back: a position of 0 with
    // velocity -1 becomes -1, the velocity turns to 1, and the next step gives 0 again. Nothing is
    // clamped, so the start value must lie inside the range.
    value += velocity;
    if (value < low || value > high)
        velocity = -velocity;
}

const RECT kTitleTextRect = {292, 99, 799, 112};
const POINT kTitlePicturePoint = {278, 22};
} // namespace

CFwdBkScreen::CFwdBkScreen(CShell* owner, int titlePictureId, int titleTextId, const RECT& rect)
    : CDialogScreen(owner, rect), m_titlePictureId(titlePictureId), m_titleTextId(titleTextId)
{
}

CFwdBkScreen::~CFwdBkScreen()
{
    // Each object leaves the display's list as it is deleted.
    Animate* owned[] = {m_titlePicture, m_layer1019, m_layer1015, m_layer1021, m_layer1020,
                        m_layer1014,    m_layer1013, m_layer1012, m_layer1010, m_layer1011,
                        m_layer1016,    m_layer1017, m_titleText};
    // Layers that were not made are still null here, and deleting null does nothing.
    for (Animate* animation : owned)
        delete animation;
}

void CFwdBkScreen::Init(int backgroundId)
{
    // Replaces the caller's picture too, not just a default one.
    if (!IsHardwareDisplay())
        backgroundId = SoftwareBackground;
    InitScreen(backgroundId, true);
    // This call and the two button calls are virtual, so a derived screen can supply its own
    // background or buttons without replacing Init.
    CreateStandardBackground();
    CreateForwardButton(DefaultArt);
    CreateBackButton(DefaultArt);
    // Starts the pacing clock, so the first step comes a full StepInterval after the setup.
    m_clock.Stamp(0);
}

CHighlightBtnShell* CFwdBkScreen::CreateForwardButton(int pictureId)
{
    if (pictureId == DefaultArt)
        pictureId = ForwardArt;
    CHighlightBtnShell* button = CreateBarButton(1, pictureId, ForwardSound);
    // CreateBarButton may answer null, so the button is lit only if there is one.
    if (button)
        button->SetButtonState(BUTTON_ON);
    return button;
}

CHighlightBtnShell* CFwdBkScreen::CreateBackButton(int pictureId)
{
    if (pictureId == DefaultArt)
        pictureId = BackArt;
    return CreateBarButton(2, pictureId, BackSound);
}

ShowAnimate* CFwdBkScreen::CreateLayer(int bitmapId, int x, int y)
{
    // The picture number is cut to 16 bits, so it must not exceed 65535.
    auto* frame = new SurfaceFrame(static_cast<uint16_t>(bitmapId), POINT{x, y}, 1.0f, GetBmpInstance(), nullptr);
    auto* layer = new ShowAnimate(frame, LayerSortOrder, 1, 0);
    // The screen owns the layer and deletes it in its destructor. The layer is only made here; the
    // caller passes it to AddBackgroundAnimation.
    layer->AutoDelete(false);
    return layer;
}

// The start points given to CreateLayer are repeated in the position members below.
// AnimateBackground works from the members alone, so a pair that differs would make the layer jump
// at its first step.
void CFwdBkScreen::CreateStandardBackground()
{
    if (IsHardwareDisplay())
    {
        m_layer1010 = CreateLayer(1010, 0, 0);
        AddBackgroundAnimation(m_layer1010);
        // Growing by 0.01 a step from 1.0, this layer needs about 200 steps to reach its upper
        // limit of 3.0, which is two seconds at the very least.
        m_scaleSpeed1010 = 0.01f;
        m_scale1010 = 1.0f;

        m_layer1011 = CreateLayer(1011, 0, 0);
        AddBackgroundAnimation(m_layer1011);
        // A negative speed makes this layer shrink first, while layer 1010 grows.
        m_scaleSpeed1011 = -0.005f;
        m_scale1011 = 1.0f;

        m_layer1012 = CreateLayer(1012, 500, 0);
        AddBackgroundAnimation(m_layer1012);
        m_x1012 = 500;
        m_velocity1012 = -1;

        m_layer1014 = CreateLayer(1014, 0, 0);
        AddBackgroundAnimation(m_layer1014);
        // Starting at 0 with -2, the first step reaches -2 and turns the velocity round, so from
        // the second step on the layer slides right.
        m_velocity1014 = -2;
        m_x1014 = 0;

        m_layer1013 = CreateLayer(1013, 30, 0);
        AddBackgroundAnimation(m_layer1013);
        m_velocity1013 = 1;
        m_x1013 = 30;

        m_layer1019 = CreateLayer(1019, 450, 250);
        AddBackgroundAnimation(m_layer1019);
        m_x1019 = 450;
        m_y1019 = 250;
        m_xVelocity1019 = 1;
        m_yVelocity1019 = 1;

        // This layer and the next three have no motion members; AnimateBackground leaves them
        // where they are put here.
        m_layer1021 = CreateLayer(1021, 0, 30);
        AddBackgroundAnimation(m_layer1021);
        m_layer1020 = CreateLayer(1020, 0, 0);
        AddBackgroundAnimation(m_layer1020);
        m_layer1017 = CreateLayer(1017, 21, 0);
        AddBackgroundAnimation(m_layer1017);
        m_layer1016 = CreateLayer(1016, 41, 0);
        AddBackgroundAnimation(m_layer1016);

        // This layer runs its frames without end; the list holds it once although it is both
        // started and added.
        m_layer1015 = CreateLayer(1015, 5, 8);
        ShowAnimation(m_layer1015);
        AddBackgroundAnimation(m_layer1015);

        // The title text exists on a hardware display only, so GetTitleText answers null on the
        // other kind.
        TextInfo* info = new TextInfo(m_titleTextId, kTitleTextRect, 10, TextFormat::Right, 0xFFFFFF, COLOUR_NONE);
        info->SetTextColorOn(0, COLOUR_NONE);
        info->SetFont(10, "Arial", false, true, -1);
        m_titleText = new AnimatedText(info);
        m_titleText->AutoDelete(false);
        AddBackgroundAnimation(m_titleText);
    }

    m_titlePicture = CreateLayer(m_titlePictureId, kTitlePicturePoint.x, kTitlePicturePoint.y);
    AddBackgroundAnimation(m_titlePicture);
}

// Covers the numbered layers only; the title picture has its own getter. An unknown number answers
// null, just like a layer that was not made.
Animate* CFwdBkScreen::GetBackgroundLayer(int bitmapId) const
{
    switch (bitmapId)
    {
    case 1010:
        return m_layer1010;
    case 1011:
        return m_layer1011;
    case 1012:
        return m_layer1012;
    case 1013:
        return m_layer1013;
    case 1014:
        return m_layer1014;
    case 1015:
        return m_layer1015;
    case 1016:
        return m_layer1016;
    case 1017:
        return m_layer1017;
    case 1019:
        return m_layer1019;
    case 1020:
        return m_layer1020;
    case 1021:
        return m_layer1021;
    default:
        return nullptr;
    }
}

void CFwdBkScreen::AnimateBackground()
{
    if (!IsHardwareDisplay())
        return;
    // A call that comes too early leaves the stamp alone, so the waiting time adds up: with calls
    // 4, 8 and 12 ms after the last step, only the third one moves the layers.
    if (m_clock.Since(0) < static_cast<DWORD>(StepInterval))
        return;
    m_clock.Stamp(0);

    // One step whatever the time since the last one: the motion is paced by the steps.
    Bounce(m_x1012, m_velocity1012, 0, 600);
    // The position moves on even without a layer; only the drawing object is guarded.
    if (m_layer1012)
        m_layer1012->MoveAnim(m_x1012, 0, 0);
    Bounce(m_x1013, m_velocity1013, 0, 450);
    if (m_layer1013)
        m_layer1013->MoveAnim(m_x1013, 0, 0);
    Bounce(m_x1014, m_velocity1014, 0, 500);
    if (m_layer1014)
        m_layer1014->MoveAnim(m_x1014, 0, 0);
    Bounce(m_scale1010, m_scaleSpeed1010, 0.2f, 3.0f);
    if (m_layer1010)
        m_layer1010->ScaleAnim(m_scale1010);
    Bounce(m_scale1011, m_scaleSpeed1011, 0.1f, 3.8f);
    if (m_layer1011)
        m_layer1011->ScaleAnim(m_scale1011);
    // The two axes turn independently. From 450, 250 both turn at the first step; y then turns
    // again at the top 200 steps before x does at the left edge.
    Bounce(m_x1019, m_xVelocity1019, 0, 450);
    Bounce(m_y1019, m_yVelocity1019, 0, 250);
    if (m_layer1019)
        m_layer1019->MoveAnim(m_x1019, m_y1019, 0);
}

bool CFwdBkScreen::Tick()
{
    AnimateBackground();
    return CDialogScreen::Tick();
}

int CFwdBkScreen::Deactivate()
{
    return CDialogScreen::Deactivate();
}

bool CFwdBkScreen::OnForward()
{
    return CDialogScreen::OnForward();
}

bool CFwdBkScreen::OnBack()
{
    // Back hands the parent whatever result the screen has set.
    PostCommand(-1);
    return true;
}

bool CFwdBkScreen::OnDone()
{
    // Leaves through the same command as OnBack, but first replaces any result set earlier with
    // the main menu.
    SetResult(APP_MAIN_MENU);
    PostCommand(-1);
    return true;
}
