#pragma once
// What the player sees while the network session waits for the server's answer to the login: the
// login screen's panel with a line naming the server and how to stop waiting, over the front end's
// background. Back (its button or
// Escape) stops waiting: the screen closes with the result it was given, and its parent (the
// session) gives the login up. The session removes the screen itself when the answer comes.

#include "Game/Framework/DialogScreen.h"

#include <string>

class AnimatedText;
class ShowAnimate;

class LoginWaitScreen : public CDialogScreen
{
public:
    enum : int
    {
        Panel = 2716,
        Heading = 2817,
        Background = 1018,
        // "Logging in to the lobby server at %s..." and, without a server, "Logging in...".
        Text = 41265,
        TextNoServer = 41266,
        // How to stop waiting.
        HintText = 41268,
        WaitLayer = 1,
    };

    // server: the address shown ("" for a network without a server); cancelResult: what the
    // screen closes with when the player stops waiting.
    LoginWaitScreen(const std::string& server, int cancelResult);
    ~LoginWaitScreen() override;

    void Activate() override;
    bool OnBack() override;
    int GetHelpIdAtPoint(POINT*, int) override { return 0; }
    unsigned GetLayer() override { return WaitLayer; }

    // The line as shown.
    const std::string& GetLine() const { return m_line; }
    AnimatedText* GetText() const { return m_text; }

private:
    std::string m_line;
    int m_cancelResult;
    bool m_closing = false;
    ShowAnimate* m_panel = nullptr;
    AnimatedText* m_heading = nullptr;
    AnimatedText* m_text = nullptr;
    AnimatedText* m_hint = nullptr;
};
