#pragma once
// The hover tip of the on-course interface: a small picture box with one centred line of white
// text that fades in just above the resting cursor and fades out as soon as the cursor moves.
// The main frame decides when, and broadcasts MSG_TOOLTIP_SHOW (with a ToolTipRecord) and
// MSG_TOOLTIP_HIDE through the top shell; the tool tip takes both.

#include "Game/Framework/DisplayableShell.h"

#include <cstdint>

class AnimatedText;
class ShowAnimate;

// The record the frame hands to the tool-tip shell.
struct ToolTipRecord
{
    char text[256];
    int32_t x;
    int32_t y;
};

class ToolTipShell : public CAnimatedDisplayShell
{
public:
    enum : int
    {
        // The box on a 1024-pixel-wide screen; other widths scale it.
        BaseWidth = 117,
        BaseHeight = 30,
        BaseTextSize = 12,
        LayoutWidth = 1024,
        BoxPicture = 12960,
        TipSortOrder = 11,
        FadeTime = 200,
        Layer = 10,
        MaxTipLength = 255,
    };

    explicit ToolTipShell(const RECT& rect);
    ~ToolTipShell() override;

    void Activate() override;
    bool OnMessage(ShellEvent* event) override;
    UINT GetLayer() override { return Layer; }
    // The tip takes no mouse input and hides nothing under it from hit tests (help and tool-tip
    // look-ups stop at the first shell hit).
    bool HitTest(POINT* point) override { return false; }

    // Places the box with its bottom-left corner on the cursor and sets the text.
    void SetTip(const char* text, int x, int y);
    void ShowTip();
    void HideTip();
    bool IsShown() const { return m_shown; }

    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    int GetX() const { return m_x; }
    int GetY() const { return m_y; }
    const char* GetTipText() const { return m_tipText; }
    ShowAnimate* GetPicture() const { return m_picture; }
    AnimatedText* GetText() const { return m_text; }

private:
    ShowAnimate* m_picture = nullptr;
    AnimatedText* m_text = nullptr;
    int m_width = BaseWidth;
    int m_height = BaseHeight;
    char m_tipText[MaxTipLength + 1] = {0};
    int m_x = 0;
    int m_y = 0;
    bool m_shown = false;
};
