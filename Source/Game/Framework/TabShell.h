#pragma once
// A page of controls inside a screen that is switched on and off as a whole (the rule, option,
// record, appearance and camera pages). The page owns no pixels: its controls are children of the
// screen, shown, hidden and removed through it, and they send their commands to the page.

#include "Game/Shells/GolfShell.h"

class Animate;
class CAnimatedControlShell;
class CAnimatedDisplayShell;

class TabShell : public CGolfShell
{
public:
    TabShell(CAnimatedDisplayShell* screen, const RECT& rect);

    // A closed page is never hit, so neither it nor its children take the mouse.
    bool HitTest(POINT* point) override;

    // Operations of its own, in slot order.
    // Marks the page open and has its parent focus it; false when it was open already.
    virtual bool Open();
    // Marks the page closed; false when it was closed already. Hiding the page's controls is the
    // business of the page that derives from this one.
    virtual bool Close();

    bool IsOpen() const { return m_open; }
    CAnimatedDisplayShell* GetScreen() const { return m_screen; }

    // The page's controls live on the screen.
    // Shows the control on the screen and makes the page the receiver of its commands.
    void AddControl(CAnimatedControlShell* control);
    // Takes the control off the screen without deleting it.
    void RemoveControl(CAnimatedControlShell* control);
    void HideControl(CAnimatedControlShell* control);
    void UnhideControl(CAnimatedControlShell* control);
    // Starts an animation on the screen and shows it; HideAnimation hides it (it stays in the
    // screen's list).
    void ShowAnimation(Animate* animation);
    void HideAnimation(Animate* animation);

protected:
    CAnimatedDisplayShell* m_screen;
    bool m_open = false;
};
