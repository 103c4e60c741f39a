/*
 * Picks a screen's background by whether the top shell was in the front end at construction. That
 * answer is stored, so a later change of mode does not affect the screen.
 */
#include "Game/Framework/GameScreen.h"

#include "Game/Shells/TopShell.h"
#include "Platform/Animator/AnimFrame.h"

namespace
{
bool TopShellInFrontEnd()
{
    // Without a top shell the answer is false, which selects the round's background.
    ITopShell* top = ITopShell::Of(CShell::GetAppShell());
    return top && top->IsInFrontEnd();
}
} // namespace

CGameScreen::CGameScreen(CShell* owner, const RECT& rect)
    : CDialogScreen(owner, rect), m_inFrontEnd(TopShellInFrontEnd())
{
}

void CGameScreen::CreateBackground()
{
    CDialogScreen::CreateBackground();
}

void CGameScreen::Init(bool modal, int backgroundId)
{
    if (backgroundId == DefaultBackground)
        backgroundId = m_inFrontEnd ? FrontEndBackground : GameBackground;
    InitScreen(backgroundId, modal);
    if (!m_inFrontEnd && m_backgroundFrame)
        m_backgroundFrame->SetFlags(BackgroundFrame::FlagScaled);
}
