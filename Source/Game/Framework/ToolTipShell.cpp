/*
 * Shows a one-line tip as a box picture and a text at the same place, both run as animations on
 * this display. Activate scales and builds the two and starts them faded out; a show message sets
 * text and place before fading them in, and a hide message fades them out. The shell keeps both
 * objects out of automatic deletion and deletes them itself, on a new activation or in its
 * destructor.
 */
#include "Game/Framework/ToolTipShell.h"

#include "Game/Shells/ShellMessages.h"
#include "Platform/Animator/AnimFrame.h"
#include "Platform/Animator/Animate.h"
#include "Platform/Animator/Widgets.h"
#include "Platform/DXWrap/Display.h"
#include "Platform/Image/Image.h"

#include <cstring>

ToolTipShell::ToolTipShell(const RECT& rect) : CAnimatedDisplayShell(rect, 0) {}

ToolTipShell::~ToolTipShell()
{
    delete m_picture;
    delete m_text;
}

void ToolTipShell::Activate()
{
    CAnimatedDisplayShell::Activate();

    m_tipText[0] = '\0';
    m_x = m_rect.left;
    m_y = m_rect.top;

    float scale = 1.0f;
    if (CDisplay* display = GetDisplay())
    {
        RECT full;
        display->FullScreenRect(&full);
        scale = static_cast<float>(full.right - full.left) / static_cast<float>(LayoutWidth);
    }
    // Scaled from the layout size each time, so a second activation does not scale twice.
    m_width = static_cast<int>(BaseWidth * scale);
    m_height = static_cast<int>(BaseHeight * scale);
    // The shell's top edge is where the box ends, so the tip stands above it: a top of 300 and a
    // height of 20 put the box at 280. SetTip treats its y the same way.
    m_y -= m_height;
    int textSize = static_cast<int>(BaseTextSize * scale);

    delete m_picture;
    auto* frame = new SurfaceFrame(BoxPicture, POINT{m_x, m_y}, scale, GetBmpInstance(), nullptr);
    m_picture = new ShowAnimate(frame, TipSortOrder, 1, 0);
    m_picture->AutoDelete(false);
    StartAnimation(m_picture, 0);
    m_picture->FadeOut(0);

    delete m_text;
    auto* info = new TextInfo(m_tipText, RECT{m_x, m_y, m_x + m_width, m_y + m_height}, textSize,
                              TextFormat::SingleLine, 0xFFFFFF, COLOUR_NONE);
    info->SetFormat(TextFormat::Center | TextFormat::VCenter | TextFormat::SingleLine);
    info->SetTextColorOn(0xFFFFFF, COLOUR_NONE);
    info->SetFont(textSize, "Arial", false, true, -1);
    m_text = new AnimatedText(info);
    m_text->AutoDelete(false);
    m_text->SetSortOrder(TipSortOrder);
    StartAnimation(m_text, 0);
    m_text->FadeOut(0);
}

void ToolTipShell::SetTip(const char* text, int x, int y)
{
    // The text comes in a fixed record; never read past it, and always end it.
    size_t length = text ? strnlen(text, MaxTipLength) : 0;
    if (length)
        memcpy(m_tipText, text, length);
    // The length is at most MaxTipLength, so the buffer needs one place more for this end mark. A
    // null text gives an empty tip.
    m_tipText[length] = '\0';
    m_x = x;
    m_y = y - m_height;
    if (m_picture)
        m_picture->MoveAnim(m_x, m_y, 0);
    if (m_text)
    {
        m_text->MoveAnim(m_x, m_y, 0);
        m_text->SetText(m_tipText);
    }
}

void ToolTipShell::ShowTip()
{
    if (m_picture)
        m_picture->FadeIn(FadeTime);
    if (m_text)
        m_text->FadeIn(FadeTime);
    m_shown = true;
}

void ToolTipShell::HideTip()
{
    if (m_picture)
        m_picture->FadeOut(FadeTime);
    if (m_text)
        m_text->FadeOut(FadeTime);
    m_shown = false;
}

bool ToolTipShell::OnMessage(ShellEvent* event)
{
    if (event->message == 0 && event->param == MSG_TOOLTIP_SHOW)
    {
        // A show message without a record changes nothing but still counts as handled.
        if (const ToolTipRecord* record = event->GetData<ToolTipRecord>())
        {
            SetTip(record->text, record->x, record->y);
            ShowTip();
        }
        return true;
    }
    if (event->message == 0 && event->param == MSG_TOOLTIP_HIDE)
    {
        // A hide message that comes while no tip is shown does not start another fade.
        if (m_shown)
            HideTip();
        return true;
    }
    return CAnimatedDisplayShell::OnMessage(event);
}
