/*
 * Keeps a page's open flag and passes work on its controls to the screen given at construction.
 * Open and Close change the flag and answer whether it changed, so a derived page can tell a real
 * switch from a repeated call. A control goes through AddControl to the screen and then takes the
 * page as its owner; the calls that need a screen do nothing without one.
 */
#include "Game/Framework/TabShell.h"

#include "Game/Framework/ControlShell.h"
#include "Game/Framework/DisplayableShell.h"
#include "Platform/Animator/Animate.h"

TabShell::TabShell(CAnimatedDisplayShell* screen, const RECT& rect) : CGolfShell(rect), m_screen(screen) {}

bool TabShell::HitTest(POINT* point)
{
    if (!m_open)
        return false;
    return CGolfShell::HitTest(point);
}

bool TabShell::Open()
{
    if (m_open)
        return false;
    m_open = true;
    // The flag is set before the focus moves, so code that runs during SetFocusShell already finds
    // the page open.
    if (CGolfShell* parent = GetParent())
        parent->SetFocusShell(this);
    return true;
}

bool TabShell::Close()
{
    if (!m_open)
        return false;
    m_open = false;
    return true;
}

void TabShell::DestroyPage(CGolfShell* screen, TabShell* page)
{
    if (!page)
        return;
    if (screen && screen->HasShell(page))
        screen->RemoveShell(page);
    else
        delete page;
}

void TabShell::AddControl(CAnimatedControlShell* control)
{
    if (!control || !m_screen)
        return;
    m_screen->ActivateControl(control);
    control->SetOwner(this);
}

void TabShell::RemoveControl(CAnimatedControlShell* control)
{
    if (control && m_screen)
        m_screen->RemoveControl(control, false);
}

void TabShell::HideControl(CAnimatedControlShell* control)
{
    if (control && m_screen)
        m_screen->HideControl(control);
}

void TabShell::UnhideControl(CAnimatedControlShell* control)
{
    if (control && m_screen)
        m_screen->UnhideControl(control);
}

void TabShell::ShowAnimation(Animate* animation)
{
    if (!animation || !m_screen)
        return;
    m_screen->ShowAnimation(animation);
    animation->Show();
}

void TabShell::HideAnimation(Animate* animation)
{
    if (animation)
        animation->Hide();
}
