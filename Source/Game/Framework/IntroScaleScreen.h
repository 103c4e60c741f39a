#pragma once
// A screen whose background picture is stretched over the whole display.

#include "Game/Framework/DialogScreen.h"

class CIntroScaleScreen : public CDialogScreen
{
public:
    enum : int
    {
        DefaultBackground = -1,
        IntroBackground = 1018,
    };

    CIntroScaleScreen(CShell* owner, const RECT& rect);

    // Operation of its own: InitScreen with the background (DefaultBackground: 1018), stretched.
    virtual void Init(bool modal, int backgroundId);
};
