#pragma once
// The caret of an edit field as it runs in an animator: a text cursor that is lit for the first
// half of every blink period and dark for the second, so that a field being typed into shows a
// blinking caret without any timer of its own.

#include "Platform/Animator/Widgets.h"

class BlinkingTextCursor : public TextCursor
{
public:
    enum : DWORD
    {
        DefaultPeriod = 1000,
    };

    explicit BlinkingTextCursor(TextInfo* info, DWORD period = DefaultPeriod);

    // Starts a new blink period, lit.
    void RestartBlink();
    bool IsLit() const { return IsShown(); }

    bool NextFrame(float progress) override;
    const char* KindName() const override { return "TextCursor"; }
};
