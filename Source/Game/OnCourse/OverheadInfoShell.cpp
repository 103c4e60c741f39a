/*
 * Builds a small panel from one background picture and ten texts laid out on a fixed grid, and
 * fills it with the lie, distances and heights for a point on the course. The constructor creates
 * the drawn objects once; Open and Close start and stop them on the owner's display, and Move
 * places them together. ShowInfoAt picks the hole and the golfer, then ShowInfo does the measuring
 * and writes the results through SetValue.
 */
#include "Game/OnCourse/OverheadInfoShell.h"

#include "EngineTypes/Course.h"
#include "EngineTypes/Player.h"
#include "Game/Framework/DisplayableShell.h"
#include "Platform/Animator/AnimFrame.h"
#include "Platform/Animator/Animate.h"
#include "Platform/Animator/TextInfo.h"
#include "Platform/Animator/Widgets.h"
#include "Engine/OverheadPicture.h"
#include "Platform/Image/Image.h"
#include "Platform/Language/Language.h"

#include <cmath>

namespace
{
struct TextPlace
{
    int textId; // 0 for a value
    int u, v, w, h;
};
// The texts on the panel's 164 x 72 design grid, in the order of OverheadInfoShell::TextIndex.
const TextPlace kTexts[OverheadInfoShell::TEXT_COUNT] = {
    {24140, 60, 3, 50, 16}, {24141, 113, 3, 50, 16}, {24142, 3, 20, 55, 17}, {0, 60, 20, 50, 17},
    {0, 113, 20, 50, 17},   {24143, 3, 38, 55, 17},  {0, 60, 38, 50, 17},    {0, 113, 38, 50, 17},
    {24144, 3, 56, 55, 17}, {0, 60, 56, 106, 17},
};
constexpr COLORREF kWhite = 0xFFFFFF;
// Centred, vertically centred, one line.
constexpr int kTextFormat = 1 | 4 | 0x20;
const char* const kFar = "---";
} // namespace

OverheadInfoShell::OverheadInfoShell(CAnimatedDisplayShell* owner, POINT point)
    : IndicatorShell(owner, point, INDICATOR_OVERHEAD_INFO)
{
    SetClosed(false);
    m_width = static_cast<int>(DesignWidth * m_xScale);
    m_height = static_cast<int>(DesignHeight * m_yScale);
    m_background = new ShowAnimate(new SurfaceFrame(Background, m_position, m_xScale, GetBmpInstance()),
                                   SortOrder, 1, 0);
    const int fontSize = static_cast<int>(8 * m_xScale);
    for (int i = 0; i < TEXT_COUNT; ++i)
    {
        const TextPlace& place = kTexts[i];
        const float u = static_cast<float>(place.u) / static_cast<float>(DesignWidth);
        const float v = static_cast<float>(place.v) / static_cast<float>(DesignHeight);
        // Offsets are fractions of the scaled panel: a text at u = 60 starts 60/164 of the width
        // from the left edge. Move adds them to the panel's position.
        m_offsets[i] = POINT{static_cast<LONG>(m_width * u), static_cast<LONG>(m_height * v)};
        RECT box{0, 0, static_cast<LONG>(place.w * m_xScale), static_cast<LONG>(place.h * m_yScale)};
        TextInfo* info = place.textId ? new TextInfo(place.textId, box, fontSize, 32, kWhite, COLOUR_NONE)
                                      : new TextInfo("", box, fontSize, 32, kWhite, COLOUR_NONE);
        info->SetFormat(kTextFormat);
        info->SetTextColorOn(kWhite, COLOUR_NONE);
        info->SetFont(fontSize, "Arial", false, true, -1);
        m_infos[i] = info;
        m_texts[i] = new AnimatedText(info);
    }
    // Comes last because Move uses the background and every text without a null test.
    Move(&m_position);
}

OverheadInfoShell::~OverheadInfoShell()
{
    // The display has to let go of the objects before they are deleted, or it would be left with
    // pointers to freed memory.
    CAnimatedDisplayShell* display = GetOwnerDisplay();
    if (display)
    {
        display->StopAnimation(m_background);
        for (AnimatedText* text : m_texts)
            display->StopAnimation(text);
    }
    delete m_background;
    for (AnimatedText* text : m_texts)
        delete text;
}

bool OverheadInfoShell::Open()
{
    // If the base class refuses, no animation is started and the caller gets false; Close mirrors
    // this.
    if (!IndicatorShell::Open())
        return false;
    CAnimatedDisplayShell* display = GetOwnerDisplay();
    if (display)
    {
        display->StartAnimation(m_background, 0);
        for (AnimatedText* text : m_texts)
            display->StartAnimation(text, 0);
    }
    return true;
}

bool OverheadInfoShell::Close()
{
    if (!IndicatorShell::Close())
        return false;
    CAnimatedDisplayShell* display = GetOwnerDisplay();
    if (display)
    {
        display->StopAnimation(m_background);
        for (AnimatedText* text : m_texts)
            display->StopAnimation(text);
    }
    return true;
}

void OverheadInfoShell::Move(POINT* position, SIZE* size)
{
    if (position)
    {
        m_position = *position;
        m_background->MoveAnim(position->x, position->y);
        for (int i = 0; i < TEXT_COUNT; ++i)
            m_texts[i]->MoveAnim(position->x + m_offsets[i].x, position->y + m_offsets[i].y);
    }
    // A caller that gives no size gets the full scaled panel. With a null position the drawn
    // objects stay where they are.
    SIZE whole{m_width, m_height};
    IndicatorShell::Move(position, size ? size : &whole);
}

bool OverheadInfoShell::Tick()
{
    // The panel takes no commands of its own: whatever was sent was taken off the queue by the
    // owner's tick and is dropped.
    return CShell::Tick();
}

const char* OverheadInfoShell::GetText(int index) const
{
    if (index < 0 || index >= TEXT_COUNT)
        return "";
    return m_texts[index]->GetText();
}

// The index is not checked here, unlike in GetText, so pass only TextIndex values below
// TEXT_COUNT.
void OverheadInfoShell::SetValue(int index, const char* text)
{
    m_texts[index]->SetText(text);
}

void OverheadInfoShell::ShowInfoAt(const APosition& point)
{
    // The golfer next to play comes first; the player of m_playerCommand stands in when there is
    // none. With neither, ShowInfo gets a null golfer.
    CPlayer* player = m_gameCommand.GetPlayer(m_gameCommand.GetNextToPlay());
    if (!player)
        player = m_playerCommand.GetPlayer();
    ShowInfo(m_gameCommand.GetHole(), player ? &player->GetPosition().GetPoint() : nullptr, point);
}

void OverheadInfoShell::ShowInfo(CHole* hole, const APosition* golfer, const APosition& point)
{
    // The point is placed on the hole in play; without one (or for a point that is no point) the
    // values stay as they were.
    if (!hole || !std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(point.z))
        return;
    Position at = hole->PositionAt(point);
    if (!at.IsValid())
        return;
    SetValue(TEXT_LIE, at.GetLieText());

    const float height = OverheadPicture::GroundHeight(*hole, point);
    CString distance, rise;
    if (golfer)
    {
        const float d = golfer->FlatDistance(point);
        // Positive when the point lies above the golfer. With the golfer at 100 and the ground at
        // 160, the rise is 60.
        const float e = height - golfer->y;
        // Both limits are exclusive and either one blanks the pair: a distance of exactly 36000
        // shows dashes for the height too.
        if (d < FarDistance && std::fabs(e) < FarHeight)
        {
            PrintShortDistance(distance, d, false);
            PrintShortDistance(rise, e, true);
            SetValue(TEXT_DISTANCE_PLAYER, distance);
            SetValue(TEXT_HEIGHT_PLAYER, rise);
        }
        else
        {
            SetValue(TEXT_DISTANCE_PLAYER, kFar);
            SetValue(TEXT_HEIGHT_PLAYER, kFar);
        }
    }

    APosition pin = hole->GetPinPosition();
    // The pin's own height is replaced by the ground height beneath it, so that both ends of the
    // rise come from the same function. The sign runs from the point to the pin: ground at 160 and
    // pin at 130 give -30.
    pin.y = OverheadPicture::GroundHeight(*hole, pin);
    const float d2 = pin.FlatDistance(point);
    const float e2 = pin.y - height;
    if (d2 < FarDistance && std::fabs(e2) < FarHeight)
    {
        PrintShortDistance(distance, d2, false);
        PrintShortDistance(rise, e2, true);
        SetValue(TEXT_DISTANCE_PIN, distance);
        SetValue(TEXT_HEIGHT_PIN, rise);
    }
    else
    {
        SetValue(TEXT_DISTANCE_PIN, kFar);
        SetValue(TEXT_HEIGHT_PIN, kFar);
    }
}
