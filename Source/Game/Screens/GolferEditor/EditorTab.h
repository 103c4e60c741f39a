#pragma once
// What the golfer editor's pages share: each page keeps the controls and texts it made, shows
// them all when it opens and hides them when it closes. The controls live on the editor screen;
// the screen has each page destroy them before the screen lets go of its children, so no
// control is deleted twice.

#include "Game/Framework/ControlShell.h"
#include "Game/Framework/TabShell.h"
#include "Platform/DXWrap/DXTypes.h"

#include <vector>

class Animate;
class AnimatedText;
class CAnimatedControlShell;
class CPlayerSettingsShell;
class TextInfo;

class CEditorTab : public TabShell
{
public:
    CEditorTab(CPlayerSettingsShell* screen, const RECT& rect);
    ~CEditorTab() override;

    bool Open() override;
    bool Close() override;

    // Takes every control and text off the screen and deletes them (the screen calls it as it
    // goes, before it deletes its children).
    virtual void DestroyControls();

    CPlayerSettingsShell* GetEditor() const { return m_editor; }

protected:
    // A control of the page: the page receives its commands.
    template <class Control> Control* Keep(Control* control)
    {
        KeepControl(control);
        return control;
    }
    void KeepControl(CAnimatedControlShell* control);
    // A text or picture of the page (the page deletes it).
    Animate* KeepAnimation(Animate* animation);
    // A text of the page from a text number or words: size, format, colour, in Arial when asked.
    AnimatedText* MakeText(int textId, const RECT& rect, int size, int format, COLORREF colour,
                           bool arial = false);
    AnimatedText* MakeText(const char* words, const RECT& rect, int size, int format, COLORREF colour,
                           bool arial = false);

    CPlayerSettingsShell* m_editor;
    std::vector<CAnimatedControlShell*> m_controls;
    std::vector<Animate*> m_animations;
};
