#pragma once
// A page of controls inside a screen that is switched on and off as a whole (the rule, option,
// record, appearance and camera pages). The page owns no pixels: its controls are children of the
// screen, shown, hidden and removed through it, and they send their commands to the page.

#include "Game/Shells/GolfShell.h"

#include <cstddef>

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

    // Takes a screen's pages down and empties their slots: a page on the screen is taken off it,
    // which deactivates it while the screen its controls stand on is still whole and deletes it;
    // a page never put on it is deleted.
    template <class Page, size_t Count> static void DestroyPages(CGolfShell* screen, Page* (&pages)[Count])
    {
        for (Page*& page : pages)
        {
            DestroyPage(screen, page);
            page = nullptr;
        }
    }
    static void DestroyPage(CGolfShell* screen, TabShell* page);

protected:
    CAnimatedDisplayShell* m_screen;
    bool m_open = false;
};
