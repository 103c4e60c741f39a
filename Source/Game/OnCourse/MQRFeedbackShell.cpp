/*
 * Shows the swing readouts by polling: Tick asks the player command whether a ball is in flight,
 * takes the swing info once per shot, and lets UpdateClubHead, UpdateLines and UpdateTexts write
 * it into widgets built in the constructor. ShowFeedback and HideFeedback then fade those widgets,
 * which stay allocated until the destructor. Two flags carry the state between ticks: m_shown says
 * the panel is up, and m_shotEnded says its ball has come to rest, so that the next shot may
 * replace it. Points are stored relative to the panel, which lets Move shift a finished diagram
 * without computing it again.
 */
#include "Game/OnCourse/MQRFeedbackShell.h"

#include "EngineTypes/MachineSettings.h"
#include "EngineTypes/RenderSettings.h"
#include "Game/Framework/DisplayableShell.h"
#include "Platform/Animator/AnimFrame.h"
#include "Platform/Animator/Animate.h"
#include "Platform/Animator/Effects.h"
#include "Platform/Animator/TextInfo.h"
#include "Platform/Animator/Widgets.h"
#include "Platform/DXWrap/Display.h"
#include "Engine/Commands.h"
#include "Engine/SystemCommand.h"
#include "Platform/Image/Image.h"
#include "Platform/Language/Language.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace
{
const int kSortOrder = 9;
const COLORREF kWhite = 0xFFFFFF;
const COLORREF kLabelColour = 0;
const COLORREF kValueColour = 160;
const int kLabelFormat = 8 | 32;
const int kValueFormat = 32;
const int kLabelBase = 25240;

// Value formats of the readouts (each takes one integer).
const int kPathRightFormat = 25244;
const int kPathLeftFormat = 25245;
const int kTempoFormat = 25246;
const int kBalanceForwardFormat = 25247;
const int kBalanceBackFormat = 25248;
const int kFaceClosedFormat = 25249;
const int kFaceOpenFormat = 25250;

const double kPi = 3.14159265358979323846;

// The angle of the way from one point to another, in degrees from -180 to 180.
float Angle180(POINT from, POINT to)
{
    // Screen y runs downward, so a growing angle turns clockwise as seen: from (0,0) to (0,10)
    // gives 90, to (0,-10) gives -90.
    return static_cast<float>(
        std::atan2(static_cast<double>(to.y - from.y), static_cast<double>(to.x - from.x)) * 180.0 / kPi);
}
} // namespace

MQRFeedbackShell::MQRFeedbackShell(CAnimatedDisplayShell* owner, POINT point)
    : IndicatorShell(owner, point, INDICATOR_MQR_FEEDBACK)
{
    SetClosed(false);
    const float sx = m_xScale;
    auto s = [sx](float value) { return static_cast<int>(value * sx); };

    m_background = new ShowAnimate(new SurfaceFrame(BackgroundPicture, m_position, sx, GetBmpInstance()),
                                   kSortOrder, 1, 0);
    m_width = s(350);
    m_height = s(200);

    // These offsets are scaled pixels counted from the panel's corner; m_position is added only
    // when a widget is placed. Vertical values use the horizontal scale too, which keeps the
    // circle of the diagram round.
    m_diagramOffset = POINT{s(224), s(72)};
    m_pathStart = POINT{s(237), s(98)};
    m_facePoint = POINT{s(235), s(98)};
    m_clubHeadOffset = POINT{s(156), s(93)};
    m_diagram = new ShowAnimate(new SurfaceFrame(DiagramPicture, POINT{0, 0}, sx, GetBmpInstance()),
                                kSortOrder, 1, 0);

    m_pathLine = new RotateScaleAnimate(kSortOrder);
    m_pathLine->SetTexture(PathLinePicture);
    m_faceLine = new RotateScaleAnimate(kSortOrder);
    m_faceLine->SetTexture(FaceLinePicture);
    m_clubHead = new RotateScaleAnimate(kSortOrder);
    m_clubHead->Scale(sx, sx);
    m_clubHead->SetTexture(WoodHeadPicture);

    const int widths[4] = {121, 113, 114, 154};
    for (int i = 0; i < 4; ++i)
    {
        // Rows are 42 units apart with the value 21 below its label, so the labels sit at 23, 65,
        // 107 and 149. In m_texts and m_textOffsets the even index is the label and the odd one
        // its value: row 2 uses 4 and 5.
        const int labelY = 23 + 42 * i;
        m_textOffsets[2 * i] = POINT{s(13), s(labelY)};
        m_textOffsets[2 * i + 1] = POINT{s(13), s(labelY + 21)};
        const int labelHeight = i == 3 ? static_cast<int>(21 * m_yScale) : s(21);
        auto* label = new TextInfo(kLabelBase + i, RECT{0, 0, s(widths[i]), labelHeight}, s(12), 32, kWhite,
                                   COLOUR_NONE);
        label->SetFormat(kLabelFormat);
        label->SetTextColor(kLabelColour);
        label->SetFont(s(12), "Arial", true, false);
        m_texts[2 * i] = new AnimatedText(label);

        // UpdateTexts overwrites this text before ShowFeedback is called for a shot.
        auto* value = new TextInfo("Placeholder", RECT{0, 0, s(widths[i]), s(21)}, s(10), kValueFormat,
                                   kWhite, COLOUR_NONE);
        value->SetFormat(kValueFormat);
        value->SetTextColor(kValueColour);
        value->SetFont(s(12), "Arial", true, false);
        m_texts[2 * i + 1] = new AnimatedText(value);
    }
    for (AnimatedText* text : m_texts)
        text->SetSortOrder(kSortOrder);

    // m_a and m_b are the height and the x of a neutral face in the diagram, the zero point from
    // which UpdateLines counts. The circle used for clipping has its own centre, two units right
    // and three down from there.
    m_a = s(98);
    m_b = s(235);
    m_radius = s(85);
    m_centreX = s(237);
    m_centreY = s(101);
}

MQRFeedbackShell::~MQRFeedbackShell()
{
    delete m_background;
    delete m_diagram;
    delete m_pathLine;
    delete m_faceLine;
    delete m_clubHead;
    for (AnimatedText* text : m_texts)
        delete text;
}

// Starting, stopping and fading all go through this one list, so a widget added here takes part in
// all of them. It still has to be placed in Move and deleted in the destructor. There is no null
// check, because the constructor fills every pointer.
template <class F> void MQRFeedbackShell::ForEachWidget(F f)
{
    f(m_background);
    f(m_clubHead);
    f(m_diagram);
    for (AnimatedText* text : m_texts)
        f(text);
    f(m_pathLine);
    f(m_faceLine);
}

// The widgets are started and placed first and then faded out in zero time, so the panel is open
// but unseen until Tick finds a shot.
void MQRFeedbackShell::Activate()
{
    IndicatorShell::Activate();
    Open();
    POINT at = m_position;
    Move(&at);
    HideFeedback(0);
}

bool MQRFeedbackShell::Open()
{
    if (!IndicatorShell::Open())
        return false;
    if (m_ownerDisplay)
        ForEachWidget([this](Animate* widget) { m_ownerDisplay->StartAnimation(widget, 0); });
    return true;
}

bool MQRFeedbackShell::Close()
{
    if (!IndicatorShell::Close())
        return false;
    if (m_ownerDisplay)
        ForEachWidget([this](Animate* widget) { m_ownerDisplay->StopAnimation(widget); });
    return true;
}

// The shell stays open while its widgets are faded out, so without this test an unseen panel would
// still claim the mouse.
bool MQRFeedbackShell::HitTest(POINT* point)
{
    if (!m_shown)
        return false;
    return CShell::HitTest(point);
}

void MQRFeedbackShell::ShowFeedback(int fadeMilliseconds)
{
    m_shown = true;
    ForEachWidget([fadeMilliseconds](Animate* widget) { widget->FadeIn(fadeMilliseconds); });
}

// m_shown drops at the start of the fade, not at its end, so HitTest already refuses the panel
// while it is still fading.
void MQRFeedbackShell::HideFeedback(int fadeMilliseconds)
{
    m_shown = false;
    ForEachWidget([fadeMilliseconds](Animate* widget) { widget->FadeOut(fadeMilliseconds); });
}

bool MQRFeedbackShell::Tick()
{
    CMachineSettings* machine = CSystemCommand().GetMachineSettings();
    // With the setting off or another kind of player the panel goes at once, without a fade. The
    // base tick still has to run on this path.
    if (!machine || !machine->ShowSwingFeedback() || !m_playerCommand.IsKeelSwingPlayer())
    {
        if (m_shown)
            HideFeedback(0);
        return IndicatorShell::Tick();
    }

    // The fade is used only on a hardware display with dynamic cameras on; otherwise the panel
    // switches in one step.
    int fade = 0;
    CDisplay* display = GetDisplay();
    CRenderSettings* render = CSystemCommand().GetRenderSettings();
    if (display && display->IsHardware() && render && render->DynamicCameras())
        fade = FadeTime;

    const bool inFlight = m_playerCommand.IsBallInFlight();
    // Once the panel is up and m_shotEnded is false this stays false, so the analysis is read once
    // and not on each tick of the flight. m_shotEnded opens it again for a new shot played while
    // the last readout is still showing.
    if ((!m_shown || m_shotEnded) && inFlight && !m_playerCommand.IsUsingPutter())
    {
        m_shotEnded = false;
        m_swingInfo = m_playerCommand.GetKeelSwingInfo();
        // While the panel is hidden, a null analysis leaves m_shown false, so the next tick of the
        // same flight asks again. The three updates come before the fade so that old values do not
        // appear.
        if (m_swingInfo)
        {
            UpdateClubHead();
            UpdateLines();
            UpdateTexts();
            m_clock.Stamp();
            ShowFeedback(fade);
        }
    }
    else if (!inFlight && m_shown)
    {
        // The clock was stamped at take-off, so the flight counts toward the five seconds: after a
        // flight of 3 s the panel stays about 2 s more, after one of 7 s it starts to go on the
        // first tick at rest.
        m_shotEnded = true;
        if (m_clock.Since() > static_cast<DWORD>(ShownTime))
            HideFeedback(fade);
    }
    return IndicatorShell::Tick();
}

// The callers pass true for a negative value, as the two sides of a club picture differ by a unit
// or two. Exactly zero may arrive with either flag, which makes no difference since the result is
// multiplied by that zero.
int MQRFeedbackShell::HalfWidth(bool second)
{
    int units;
    if (m_playerCommand.IsUsingWood())
        units = second ? 28 : 27;
    else if (m_playerCommand.IsUsingIronTypeClub())
        units = second ? 23 : 25;
    else
        units = second ? 14 : 15;
    return static_cast<int>(units * m_xScale);
}

void MQRFeedbackShell::UpdateClubHead()
{
    if (!m_swingInfo)
        return;
    POINT base{170, 96};
    m_headPicture = OtherHeadPicture;
    if (m_playerCommand.IsUsingWood())
    {
        m_headPicture = WoodHeadPicture;
        base = POINT{170, 93};
    }
    else if (m_playerCommand.IsUsingIronTypeClub())
    {
        m_headPicture = IronHeadPicture;
        base = POINT{167, 86};
    }
    m_clubHead->SetTexture(m_headPicture);
    const float face = m_swingInfo->m_face;
    m_clubHeadOffset.y = static_cast<int>(base.y * m_xScale);
    // At scale 1 a wood with a face of 0.5 lands at 170 + 13.5, cut to 183; with -0.5 it lands at
    // 170 - 14 = 156. The result is stored so that Move can place the head again later.
    m_clubHeadOffset.x =
        static_cast<int>(static_cast<int>(base.x * m_xScale) + face * HalfWidth(face < 0.0f));
    m_clubHead->Move(static_cast<float>(m_position.x + m_clubHeadOffset.x),
                     static_cast<float>(m_position.y + m_clubHeadOffset.y));
}

POINT MQRFeedbackShell::LineEnd(POINT p, POINT f, POINT centre, int radius)
{
    const double cx = centre.x;
    const double cy = centre.y;
    const double r = radius;
    const double dx = p.x - cx;
    const double dy = p.y - cy;
    // The distance is cut to whole pixels before the comparison: with a radius of 85, a point 84.9
    // away counts as inside, and one 85.5 away goes on to the crossing.
    if (static_cast<int>(std::sqrt(dx * dx + dy * dy)) < radius)
        return p;

    // Of two crossings the one lower on screen (the larger y, cut toward zero) is the one taken;
    // on a tie the second.
    auto pick = [](double x1, double y1, double x2, double y2)
    {
        if (static_cast<int>(y1) > static_cast<int>(y2))
            return POINT{static_cast<int>(x1), static_cast<int>(y1)};
        return POINT{static_cast<int>(x2), static_cast<int>(y2)};
    };

    if (f.x == p.x)
    {
        // A vertical line has no slope: it crosses the circle where x is fixed.
        const double rest = r * r - dx * dx;
        // Here the vertical line passes beside the circle, so the leftmost or rightmost point is
        // the nearest. With radius 85 and dx 90 the rest is 7225 - 8100, below zero, and the right
        // edge is returned.
        if (rest < 0.0)
            return POINT{static_cast<int>(cx + (dx > 0.0 ? r : -r)), static_cast<int>(cy)};
        const double root = std::sqrt(rest);
        return pick(p.x, cy + root, p.x, cy - root);
    }

    const double m = static_cast<double>(f.y - p.y) / static_cast<double>(f.x - p.x);
    // k is the line's height at x = 0, measured from the centre's y. Putting y - cy = m * x + k
    // into the circle's equation gives the quadratic whose factors are a, b and c.
    const double k = p.y - m * p.x - cy;
    const double a = 1.0 + m * m;
    const double b = 2.0 * m * k - 2.0 * cx;
    const double c = cx * cx + k * k - r * r;
    const double discriminant = b * b - 4.0 * a * c;
    if (discriminant < 0.0)
    {
        // The line misses the circle: the nearest point of the circle to it, on the way from the
        // centre to the line.
        const double ux = f.x - p.x;
        const double uy = f.y - p.y;
        // t marks the foot of the perpendicular from the centre, as a fraction of the way from p
        // to f. The foot cannot be the centre itself, since the line misses the circle, so the
        // division by length below has a nonzero divisor.
        const double t = ((cx - p.x) * ux + (cy - p.y) * uy) / (ux * ux + uy * uy);
        const double footX = p.x + t * ux - cx;
        const double footY = p.y + t * uy - cy;
        const double length = std::sqrt(footX * footX + footY * footY);
        return POINT{static_cast<int>(cx + footX / length * r), static_cast<int>(cy + footY / length * r)};
    }
    const double root = std::sqrt(discriminant);
    // Centre (0,0), radius 5, p (10,10) and f (0,0) give m 1, k 0, a 2, b 0, c -25 and a
    // discriminant of 200. The roots are about 3.54 and -3.54, and pick returns (3,3).
    const double x1 = (-b + root) / (2.0 * a);
    const double x2 = (-b - root) / (2.0 * a);
    const double y1 = m * x1 - m * p.x + p.y;
    const double y2 = m * x2 - m * p.x + p.y;
    return pick(x1, y1, x2, y2);
}

void MQRFeedbackShell::PlaceLine(RotateScaleAnimate* line, POINT from, POINT to)
{
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    line->Rotate(0.0f);
    // Both points are already in scaled pixels, so the length is divided by the picture's 91 alone
    // and m_xScale serves just for the thickness. A line of 182 pixels gets a factor of 2.
    line->Scale(m_xScale, static_cast<float>(std::sqrt(dx * dx + dy * dy) / LinePictureLength));
    line->Rotate(-Angle180(from, to));
    line->Move(static_cast<float>(m_position.x + from.x), static_cast<float>(m_position.y + from.y));
}

void MQRFeedbackShell::UpdateLines()
{
    if (!m_swingInfo)
        return;
    const KolaSwingInfo& info = *m_swingInfo;
    // At scale 1 a wood with a path of 1 and a depth of 0.5 gives x = 235 + 27 = 262 and y = 98 +
    // 42.5, cut to 140. That lies inside the circle, so LineEnd returns it unchanged.
    const POINT p{static_cast<int>(m_b + info.m_path * HalfWidth(!(info.m_path > 0.0f))),
                  static_cast<int>(m_a + m_radius * info.m_pathDepth)};
    m_facePoint = POINT{static_cast<int>(m_b + info.m_face * HalfWidth(!(info.m_face > 0.0f))), m_a};
    // Both lines finish at this one point; the path line starts from a fixed place and the face
    // line from the face point just computed, so m_facePoint must be set first.
    m_lineEnd = LineEnd(p, m_facePoint, POINT{m_centreX, m_centreY}, m_radius);
    PlaceLine(m_pathLine, m_pathStart, m_lineEnd);
    PlaceLine(m_faceLine, m_facePoint, m_lineEnd);
}

void MQRFeedbackShell::UpdateTexts()
{
    if (!m_swingInfo)
        return;
    const KolaSwingInfo& info = *m_swingInfo;
    auto fill = [this](int readout, int formatId, int value)
    {
        CString format;
        GetString(formatId, format);
        CString text;
        text.Format(format, value);
        m_texts[2 * readout + 1]->SetText(text);
    };
    // The sign picks the wording and the number is shown without it. A path of 3 is the full 100:
    // -1.5 reads 50 in the left format, and 4.5 would be 150 but is held at 100.
    fill(0, info.m_path >= 0.0f ? kPathRightFormat : kPathLeftFormat,
         std::min(100, std::abs(static_cast<int>(info.m_path / 3.0f * 100.0f))));
    fill(1, kTempoFormat, static_cast<int>(info.m_tempo * 100.0f));
    // Balance is used as it comes, without the factor of 100: 12.7 reads 12. Zero falls to the
    // back format here, while a zero path or face takes the right or open one.
    fill(2, info.m_balance > 0.0f ? kBalanceForwardFormat : kBalanceBackFormat,
         std::abs(static_cast<int>(info.m_balance)));
    fill(3, info.m_face >= 0.0f ? kFaceOpenFormat : kFaceClosedFormat,
         std::abs(static_cast<int>(info.m_face * 100.0f)));
}

// The caller's size is ignored, as the panel has a fixed one. The base goes first because the
// placing below reads m_position.
void MQRFeedbackShell::Move(POINT* position, SIZE* size)
{
    SIZE panel{m_width, m_height};
    IndicatorShell::Move(position, &panel);
    const int x = m_position.x;
    const int y = m_position.y;
    m_background->MoveAnim(x, y);
    m_diagram->MoveAnim(x + m_diagramOffset.x, y + m_diagramOffset.y);
    for (int i = 0; i < TextCount; ++i)
        m_texts[i]->MoveAnim(x + m_textOffsets[i].x, y + m_textOffsets[i].y);
    // The lines and the head are only shifted: their angle, length and picture remain those of the
    // last shot.
    m_pathLine->Move(static_cast<float>(x + m_pathStart.x), static_cast<float>(y + m_pathStart.y));
    m_faceLine->Move(static_cast<float>(x + m_facePoint.x), static_cast<float>(y + m_facePoint.y));
    m_clubHead->Move(static_cast<float>(x + m_clubHeadOffset.x), static_cast<float>(y + m_clubHeadOffset.y));
}
