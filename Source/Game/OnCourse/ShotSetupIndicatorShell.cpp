/*
 * Draws and runs a panel with a type button, a slider and three text labels, and turns the
 * slider's position into parameters of a shot record. SetType picks the table row and recentres
 * the slider. Mouse presses and drags go through SlideTo. Both paths meet in ApplySlider, which
 * limits the value, writes the record, sends the owner a command and calls Move to redraw the
 * knob. Move also computes the boxes that the mouse and cursor handlers test, so hits follow the
 * last layout.
 */
#include "Game/OnCourse/ShotSetupIndicatorShell.h"

#include "Game/Framework/DisplayableShell.h"
#include "Game/Framework/ToolBar.h"
#include "Platform/Animator/Animate.h"
#include "Platform/Animator/Widgets.h"
#include "Platform/Win/Cursor.h"

#include <algorithm>

// Per type: (offset, scale) of parameters 0, 1, 2 and 4. A parameter gets offset + scale x s,
// where s runs from -1 at the slider's left end to 1 at its right end.
const float ShotSetupIndicatorShell::kSliderTable[kTypeCount][8] = {
    {0.0f, 0.25f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f},
    {0.0f, 0.25f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f},
    {-0.368628f, 0.25f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f},
    {0.1f, 0.25f, 0.0823529f, 0.0f, -0.05f, 0.0f, 0.0f, 0.0f},
    {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f},
    {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.5f, 0.55f},
};

// Entry n goes with columns 2n and 2n + 1 of the slider table, so the two orders must change
// together. Power must stay last: the type without a slider resets only the first three.
const int ShotSetupIndicatorShell::kSliderParameters[4] = {SHOTSETUP_BALLPOSITION, SHOTSETUP_FACEANGLE,
                                                           SHOTSETUP_STANCE, SHOTSETUP_POWER};

namespace
{
// The right and bottom edges are outside, so boxes that touch never both claim a point, and a box
// still at its initial zeros contains none.
bool Inside(const RECT& box, POINT point)
{
    return point.x >= box.left && point.x < box.right && point.y >= box.top && point.y < box.bottom;
}

Animate* MakePicture(int bitmapId, float scale)
{
    auto* picture =
        new ShowAnimate(new SurfaceFrame(bitmapId, POINT{0, 0}, scale, nullptr), Animate::DefaultSortOrder);
    // The panel deletes its widgets itself in the destructor, so they must not delete themselves
    // as well.
    picture->AutoDelete(false);
    return picture;
}

// White at rest like the bar's labels; the lit colour shows while the pointer is over the type
// button, whose lit picture is light.
AnimatedText* MakeText(int format, COLORREF litColour, int size)
{
    auto* info = new TextInfo("", RECT{0, 0, 0, 0}, size, format, 0xFFFFFF, COLOUR_NONE);
    info->SetFormat(format);
    info->SetTextColorOn(litColour, COLOUR_NONE);
    info->SetFont(size, "Arial", true, false, -1);
    auto* text = new AnimatedText(info);
    text->AutoDelete(false);
    return text;
}

RECT Box(POINT at, int x, int y, int width, int height)
{
    return RECT{at.x + x, at.y + y, at.x + x + width, at.y + y + height};
}
} // namespace

ShotSetupIndicatorShell::ShotSetupIndicatorShell(CAnimatedDisplayShell* owner, POINT defaultPoint)
    : IndicatorShell(owner, defaultPoint, INDICATOR_SHOT_SETUP)
{
    m_width = ScaleX(444);
    m_height = ScaleX(40);
    m_background = MakePicture(kBackground, m_xScale);
    m_track = MakePicture(kTrack, m_xScale);
    m_knob = MakePicture(kKnob, m_xScale);
    m_typeButton = MakePicture(kTypeButton, m_xScale);

    m_bar = new ShotSetupButtonBar(owner, owner);
    for (int id = kFirstTypeButton; id < kFirstTypeButton + 5; ++id)
        m_bar->AddButton(id, 0);
    m_bar->AttachButtons();

    const int size = TextSize(10);
    m_typeText = MakeText(37, 0x4E2400, size);
    m_rightLabel = MakeText(36, 0xFFFFFF, size);
    m_leftLabel = MakeText(6, 0xFFFFFF, size);
    m_typeText->GetTextInfo()->TurnOn(false);

    Open();
    POINT at = m_position;
    Move(&at);
}

ShotSetupIndicatorShell::~ShotSetupIndicatorShell()
{
    delete m_bar;
    for (Animate* widget : {m_knob, m_track, m_typeButton, m_background, static_cast<Animate*>(m_leftLabel),
                            static_cast<Animate*>(m_rightLabel), static_cast<Animate*>(m_typeText)})
        delete widget;
}

bool ShotSetupIndicatorShell::Tick()
{
    return CShell::Tick();
}

bool ShotSetupIndicatorShell::Open()
{
    if (!m_ownerDisplay)
        return true;
    // The backdrop goes in as a background animation, apart from the widgets that are started as
    // ordinary ones.
    m_ownerDisplay->AddBackgroundAnimation(m_background);
    for (Animate* widget : {m_track, m_knob, m_typeButton, static_cast<Animate*>(m_typeText),
                            static_cast<Animate*>(m_leftLabel), static_cast<Animate*>(m_rightLabel)})
        m_ownerDisplay->StartAnimation(widget, 0);
    return true;
}

bool ShotSetupIndicatorShell::Close()
{
    if (!m_ownerDisplay)
        return true;
    for (Animate* widget : {m_background, m_track, m_knob, m_typeButton, static_cast<Animate*>(m_typeText),
                            static_cast<Animate*>(m_leftLabel), static_cast<Animate*>(m_rightLabel)})
        m_ownerDisplay->StopAnimation(widget);
    return true;
}

void ShotSetupIndicatorShell::Move(POINT* position, SIZE* size)
{
    // A null position keeps the panel where it is and only lays its parts out again.
    if (position)
        m_position = *position;
    const POINT at = m_position;
    m_typeButtonBox = Box(at, ScaleX(6), ScaleX(5), ScaleX(121), ScaleX(24));
    const RECT typeTextBox = Box(at, ScaleX(9), ScaleX(10), ScaleX(103), ScaleX(14));
    m_leftLabelBox = Box(at, ScaleX(131), ScaleX(10), ScaleX(109), ScaleX(14));
    m_trackBox = Box(at, ScaleX(245), ScaleX(10), ScaleX(107), ScaleX(16));
    const int trackWidth = m_trackBox.right - m_trackBox.left;
    const int knobWidth = static_cast<int>(0.0362f * m_width);
    // The knob is centred on the slider's value. With a scale of 1 and the panel at x = 0, the
    // track starts at 245 and is 107 wide and the knob is 16 wide, so 0.5 gives 245 + 53 - 8 =
    // 290.
    const int knobLeft = m_trackBox.left + static_cast<int>(trackWidth * m_slider) - knobWidth / 2;
    m_knobBox = RECT{knobLeft, m_trackBox.top, knobLeft + knobWidth, m_trackBox.top + ScaleX(15)};
    m_rightLabelBox = Box(at, ScaleX(357), ScaleX(10), ScaleX(69), ScaleX(14));

    m_background->MoveAnim(at.x, at.y);
    m_typeButton->MoveAnim(m_typeButtonBox.left, m_typeButtonBox.top);
    m_track->MoveAnim(m_trackBox.left, at.y + ScaleX(15));
    m_knob->MoveAnim(m_knobBox.left, m_knobBox.top);
    m_typeText->GetTextInfo()->SetRect(typeTextBox);
    m_leftLabel->GetTextInfo()->SetRect(m_leftLabelBox);
    m_rightLabel->GetTextInfo()->SetRect(m_rightLabelBox);
    for (AnimatedText* text : {m_typeText, m_leftLabel, m_rightLabel})
        text->TouchAnim();
    if (m_bar)
        m_bar->SetOrigin(m_typeButtonBox.left - 2, at.y);

    // The size handed to the base runs from the type button to the end of the right label, 357 +
    // 69 - 6 = 420 at a scale of 1, which is narrower than m_width.
    SIZE own{m_rightLabelBox.right - m_typeButtonBox.left, ScaleY(32)};
    IndicatorShell::Move(&m_position, &own);
}

void ShotSetupIndicatorShell::SetType(int type)
{
    // The type names a row of the table and a text: anything else is refused rather than read
    // past the table.
    if (type < 0 || type >= kTypeCount)
        return;
    // Set before ApplySlider runs, because that picks its table row by m_type.
    m_type = type;
    // The types are the shot types the swing record carries (the bar's 0 to 4, and the chip).
    m_shot.SetType(type);
    m_sliderEnabled = type != kFixedType;
    if (m_bar && m_bar->IsShowing())
        m_bar->HideButtons();
    // The middle gives s = 0, so each parameter starts at its plain offset: type 3 gets 0.1,
    // 0.0823529, -0.05 and 0. This also sends the owner its command.
    ApplySlider(0.5f);
    // Each type has one name but its label ids are four apart: type 3 uses text 25003 and labels
    // 25112 and 25113.
    m_typeText->SetText(kFirstTypeButton + type);
    m_leftLabel->SetText(kFirstLabel + 4 * type);
    m_rightLabel->SetText(kFirstLabel + 4 * type + 1);
}

void ShotSetupIndicatorShell::ApplySlider(float value)
{
    m_slider = value;
    // Written as a negated comparison because every comparison with a NaN is false; a plain
    // "greater than 1" test would let it through to the knob's position and the shot.
    if (!(m_slider <= 1.0f))
        m_slider = m_slider > 1.0f ? 1.0f : 0.5f; // a value that is not a number goes to the middle
    if (m_slider < 0.0f)
        m_slider = 0.0f;

    if (m_type == kFixedType)
    {
        // Power is not adjusted here, only the first three parameters.
        for (int n = 0; n < 3; ++n)
            m_shot.Adjust(kSliderParameters[n], 0.0f, false);
    }
    else
    {
        // Maps 0..1 onto -1..1. A slider at 0.75 gives s = 0.5, so type 5 sets power to 0.5 + 0.55
        // x 0.5 = 0.775.
        const float s = (m_slider - 0.5f) * 2.0f;
        const float* row = kSliderTable[m_type];
        for (int n = 0; n < 4; ++n)
            m_shot.Adjust(kSliderParameters[n], row[2 * n] + row[2 * n + 1] * s, false);
    }
    // Sent after the adjustments, so the record already holds the new values when the owner gets
    // the command.
    if (CShell* owner = m_ownerDisplay)
        owner->SendCommand(kApplyCommand);
    POINT at = m_position;
    Move(&at);
}

bool ShotSetupIndicatorShell::IsPointOnBar(POINT point)
{
    return m_bar && m_bar->IsShowing() && m_bar->ContainsPoint(&point);
}

void ShotSetupIndicatorShell::HideBar()
{
    if (m_bar && m_bar->IsShowing())
        m_bar->HideButtons();
}

void ShotSetupIndicatorShell::SetHover(bool lit)
{
    m_typeButton->SwapAnim(lit ? kTypeButtonLit : kTypeButton);
    m_typeText->GetTextInfo()->TurnOn(lit);
    m_typeText->TouchAnim();
}

void ShotSetupIndicatorShell::SlideTo(int localX, int grabOffset)
{
    const int trackWidth = m_trackBox.right - m_trackBox.left;
    // Guards the division below against a track without width.
    if (trackWidth <= 0)
        return;
    // The track's left edge is made relative to the panel to match localX. Results outside 0 to 1
    // are fine, since ApplySlider limits them; dragging past an end holds the knob there.
    ApplySlider(static_cast<float>(localX - grabOffset - (m_trackBox.left - m_position.x)) / trackWidth);
}

bool ShotSetupIndicatorShell::OnSetCursor(ShellEvent* event)
{
    POINT point = event->GetPoint();
    if (Inside(m_typeButtonBox, point) || (m_sliderEnabled && Inside(m_trackBox, point)))
    {
        SetCursor(LoadCursor(nullptr, kPanelCursor));
        return true;
    }
    return IndicatorShell::OnSetCursor(event);
}

bool ShotSetupIndicatorShell::OnMouse(ShellEvent* event)
{
    const POINT point = event->GetPoint();
    POINT local = point;
    ToLocalPoint(&local);
    switch (event->message)
    {
    case WM_MOUSEMOVE:
        SetHover(Inside(m_typeButtonBox, point));
        // A drag may leave the track while the left button stays down. A move off the track with
        // the button up ends it, which covers a release that never reached this panel.
        if (!Inside(m_trackBox, point) && (event->param & MK_LBUTTON) == 0)
            m_sliding = false;
        if (m_sliding)
        {
            SlideTo(local.x, m_grabOffset);
            return true;
        }
        return IndicatorShell::OnMouse(event);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        // The knob is tested before the track because it lies over it, and a press there must not
        // move the slider.
        if (Inside(m_knobBox, point) && m_sliderEnabled)
        {
            const int knobWidth = m_knobBox.right - m_knobBox.left;
            // Keeps the distance from the knob's centre, so the knob doesn't jump to the pointer
            // when the drag begins. A press at 295 on a 16-wide knob starting at 290 stores 295 -
            // 290 - 8 = -3, and SlideTo then works from 298, the centre.
            m_grabOffset = point.x - m_knobBox.left - knobWidth / 2;
            m_sliding = true;
        }
        else if (Inside(m_trackBox, point) && m_sliderEnabled)
        {
            // A press on the bare track brings the knob's centre to the pointer, and the drag
            // continues from there with no offset.
            m_grabOffset = 0;
            SlideTo(local.x, 0);
            m_sliding = true;
        }
        // The type button works as a toggle for the bar, except for the type that can't be changed
        // here.
        if (Inside(m_typeButtonBox, point) && m_type != kNoBarType && m_bar)
        {
            if (m_bar->IsShowing())
                m_bar->HideButtons();
            else
                m_bar->ShowButtons();
        }
        return true;
    case WM_LBUTTONUP:
        m_sliding = false;
        return true;
    default:
        return IndicatorShell::OnMouse(event);
    }
}

void ShotSetupIndicatorShell::FadeIn(int milliseconds)
{
    // The fades act on the panel's own seven widgets; the button bar is not among them.
    for (Animate* widget : {m_knob, m_track, m_typeButton, m_background, static_cast<Animate*>(m_leftLabel),
                            static_cast<Animate*>(m_rightLabel), static_cast<Animate*>(m_typeText)})
        widget->FadeIn(milliseconds);
}

void ShotSetupIndicatorShell::FadeOut(int milliseconds)
{
    for (Animate* widget : {m_knob, m_track, m_typeButton, m_background, static_cast<Animate*>(m_leftLabel),
                            static_cast<Animate*>(m_rightLabel), static_cast<Animate*>(m_typeText)})
        widget->FadeOut(milliseconds);
}

void ShotSetupIndicatorShell::Fade(float value)
{
    for (Animate* widget : {m_knob, m_track, m_typeButton, m_background, static_cast<Animate*>(m_leftLabel),
                            static_cast<Animate*>(m_rightLabel), static_cast<Animate*>(m_typeText)})
        widget->Fade(value);
}
