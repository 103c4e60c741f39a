#pragma once
// The screen a client machine of a network game shows while the host sets the game up (the golfers'
// game, the course): a picture and one line, in front of every other screen. It goes on with its
// result as soon as the host's game settings are there (also when they came before it opened), and
// it does not wait for ever: after a bound, as soon as the host has gone (its connection closed),
// or on back (its button or Escape), the client leaves the game and returns to the lobby.

#include "Game/Framework/DialogScreen.h"
#include "Game/Screens/Network/HostSettingsWait.h"

class AnimatedText;
class ShowAnimate;

class NetworkWaitScreen : public CDialogScreen
{
public:
    enum : int
    {
        Picture = 11132,
        Caption = 24000,
        GameSettingsRecord = HostSettingsWait::SettingsRecord,
        ResultBack = HostSettingsWait::BackToLobby,
        WaitLayer = 1,
        // The box shown when the host has gone while the screen waited.
        TextHostGone = 41252,
    };

    // textId: the line shown; result: what the screen closes with when the settings are there;
    // gaveUpText: the box shown when the bound passed; bound: how long the settings are waited for
    // (milliseconds).
    NetworkWaitScreen(int textId, int result, int gaveUpText, DWORD bound);
    ~NetworkWaitScreen() override;

    void Activate() override;
    bool Tick() override;
    bool OnMessage(ShellEvent* event) override;
    bool OnBack() override;
    int GetHelpIdAtPoint(POINT* point, int defaultId) override { return 0; }
    unsigned GetLayer() override { return WaitLayer; }

    ShowAnimate* GetPicture() const { return m_picture; }
    AnimatedText* GetText() const { return m_text; }
    const HostSettingsWait& GetWait() const { return m_wait; }

private:
    void GoOn();
    void GoBack();

    int m_textId;
    int m_goOnResult;
    int m_gaveUpText;
    HostSettingsWait m_wait;
    // Going on or back: the screen closes once, whichever came first.
    bool m_closing = false;
    ShowAnimate* m_picture = nullptr;
    AnimatedText* m_text = nullptr;
};
