/*
 * Runs the caret without end, one run per blink period, and maps the progress of each run to Show
 * or Hide.
 */
#include "Platform/Animator/BlinkingTextCursor.h"

BlinkingTextCursor::BlinkingTextCursor(TextInfo* info, DWORD period) : TextCursor(info)
{
    ChangeInterval(period);
    Restart(-1);
}

void BlinkingTextCursor::RestartBlink()
{
    Restart(-1);
    Show();
    TouchAnim();
}

bool BlinkingTextCursor::NextFrame(float progress)
{
    TextCursor::NextFrame(progress);
    // A run ends with progress 1, which starts the next period lit.
    bool lit = progress < 0.5f || progress >= 1.0f;
    // Steps within the same half end here.
    if (lit == IsShown())
        return false;
    if (lit)
        Show();
    else
        Hide();
    TouchAnim();
    return true;
}
