/*
 * Sets up a screen with a given or default background, then marks the picture as scaled if
 * InitScreen left a background frame.
 */
#include "Game/Framework/IntroScaleScreen.h"

#include "Platform/Animator/AnimFrame.h"

CIntroScaleScreen::CIntroScaleScreen(CShell* owner, const RECT& rect) : CDialogScreen(owner, rect) {}

void CIntroScaleScreen::Init(bool modal, int backgroundId)
{
    if (backgroundId == DefaultBackground)
        backgroundId = IntroBackground;
    InitScreen(backgroundId, modal);
    if (m_backgroundFrame)
        m_backgroundFrame->SetFlags(BackgroundFrame::FlagScaled);
}
