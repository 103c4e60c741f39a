#pragma once
// A screen over the game view (pairing, leaderboard, scorecard, camera editor, shot choice,
// saving, caddie book). Its default background depends on whether the menus or a round were
// running when it was made.

#include "Game/Framework/DialogScreen.h"

class CGameScreen : public CDialogScreen
{
public:
    enum : int
    {
        // Asks for the default background.
        DefaultBackground = -1,
        FrontEndBackground = 1002,
        GameBackground = 11131,
    };

    CGameScreen(CShell* owner, const RECT& rect);

    void CreateBackground() override;

    // Operation of its own: InitScreen with the background (DefaultBackground: 1002 in the
    // front end, 11131 in a round, where the picture is stretched over the display).
    virtual void Init(bool modal, int backgroundId);

    bool WasMadeInFrontEnd() const { return m_inFrontEnd; }

protected:
    // Values kept for the screens built on this one; this class does not read them.
    int m_gameValue1 = 0;
    int m_gameValue2 = 0;
    int m_gameValue3 = 3;
    bool m_inFrontEnd;
};
