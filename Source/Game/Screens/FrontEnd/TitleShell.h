#pragma once
// The start screens after the intro movie: the title, shown for a little over four seconds, and
// the legal notice, shown for four seconds between two short blank pauses. Neither can be
// skipped: they take no key or mouse input of their own, and they leave the cursor hidden.

#include "Game/Framework/DialogScreen.h"

class AnimatedText;

// Shows the title picture with a small text in its bottom right corner, then closes with
// APP_LEGAL (154).
class TitleShell : public CDialogScreen
{
public:
    enum : int
    {
        Background = 1006,
        CornerTextId = 29050,
        // The title stays until more than this has passed since it appeared.
        ShowTime = 4000,
        WaitCommand = 101,
        Result = 154,
    };

    explicit TitleShell(CShell* parent);
    ~TitleShell() override;

    void Activate() override;
    bool Tick() override;
    bool OnKey(ShellEvent* event) override;
    bool OnMouse(ShellEvent* event) override;

    AnimatedText* GetCornerText() const { return m_cornerText; }

private:
    DWORD m_startTime = 0;
    AnimatedText* m_cornerText = nullptr;
};

// Both screens keep the cursor hidden, and put it at the same point of the screen.
void HideStartScreenCursor();
void PlaceStartScreenCursor(CShell* screen);
