/*
 * Keeps two lists, controls and animations, which a page fills while it is built and which Open,
 * Close and DestroyControls then walk through. KeepControl and KeepAnimation put things in; both
 * forms of MakeText use the latter.
 */
#include "Game/Screens/GolferEditor/EditorTab.h"

#include "Game/Framework/ControlShell.h"
#include "Game/Framework/DisplayableShell.h"
#include "Game/Screens/GolferEditor/PlayerSettingsShell.h"
#include "Platform/Animator/Animate.h"
#include "Platform/Animator/TextInfo.h"
#include "Platform/Animator/Widgets.h"

CEditorTab::CEditorTab(CPlayerSettingsShell* screen, const RECT& rect)
    : TabShell(screen, rect), m_editor(screen)
{
}

// In a destructor the virtual call reaches this class's version, so a page with more to free must
// do that in its own destructor.
CEditorTab::~CEditorTab()
{
    DestroyControls();
}

bool CEditorTab::Open()
{
    if (!TabShell::Open())
        return false;
    for (Animate* animation : m_animations)
        ShowAnimation(animation);
    for (CAnimatedControlShell* control : m_controls)
        AddControl(control);
    return true;
}

bool CEditorTab::Close()
{
    if (!TabShell::Close())
        return false;
    for (Animate* animation : m_animations)
        HideAnimation(animation);
    for (CAnimatedControlShell* control : m_controls)
        HideControl(control);
    return true;
}

void CEditorTab::DestroyControls()
{
    for (CAnimatedControlShell* control : m_controls)
    {
        // A control joins the screen at Open. One the screen has is removed through it; one that
        // was never shown is deleted here.
        if (m_screen && m_screen->HasShell(control))
            m_screen->RemoveControl(control, true);
        else
            delete control;
    }
    // Emptied so that a second call, from the destructor, finds nothing left to delete.
    m_controls.clear();
    for (Animate* animation : m_animations)
    {
        if (m_screen)
            m_screen->RemoveAnimation(animation);
        delete animation;
    }
    m_animations.clear();
}

void CEditorTab::KeepControl(CAnimatedControlShell* control)
{
    if (!control)
        return;
    control->SetOwner(this);
    m_controls.push_back(control);
}

Animate* CEditorTab::KeepAnimation(Animate* animation)
{
    if (animation)
    {
        // The page deletes its animations in DestroyControls, so they must not delete themselves.
        animation->AutoDelete(false);
        animation->SetSortOrder(10);
        m_animations.push_back(animation);
    }
    return animation;
}

AnimatedText* CEditorTab::MakeText(int textId, const RECT& rect, int size, int format, COLORREF colour,
                                   bool arial)
{
    auto* info = new TextInfo(textId, rect, size, format, colour);
    if (arial)
        info->SetFont(size, "Arial", false, false, -1);
    info->SetTextColorOn(colour, COLOUR_NONE);
    auto* text = new AnimatedText(info);
    KeepAnimation(text);
    return text;
}

AnimatedText* CEditorTab::MakeText(const char* words, const RECT& rect, int size, int format, COLORREF colour,
                                   bool arial)
{
    auto* info = new TextInfo(words, rect, size, format, colour);
    if (arial)
        info->SetFont(size, "Arial", false, false, -1);
    info->SetTextColorOn(colour, COLOUR_NONE);
    auto* text = new AnimatedText(info);
    KeepAnimation(text);
    return text;
}
