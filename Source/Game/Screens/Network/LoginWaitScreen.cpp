/*
 * Shows a waiting panel while a login is pending and reports when the player gives up. The
 * constructor settles the wording of the line, Activate builds the panel, heading, line and hint
 * from it, and OnBack closes the screen with the result the caller supplied. The four drawn
 * objects belong to the screen: Activate turns off their automatic deletion, and the destructor
 * deletes them.
 */
#include "Game/Screens/Network/LoginWaitScreen.h"

#include "Game/Framework/Buttons.h"
#include "Game/Framework/FwdBkScreen.h"
#include "Game/Shells/Shell.h"
#include "Platform/Animator/AnimFrame.h"
#include "Platform/Animator/Animate.h"
#include "Platform/Animator/TextInfo.h"
#include "Platform/Animator/Widgets.h"
#include "Platform/Image/Image.h"
#include "Platform/Language/Language.h"
#include "Platform/Utils/Debug.h"
#include "Platform/Win/Window.h"

#include <cstdio>

namespace
{
const RECT kLoginWaitRect = {0, 0, 800, 600};
const COLORREF kLoginWaitText = RGB(0, 0, 0);
const COLORREF kLoginWaitWhite = RGB(255, 255, 255);
const int kLoginWaitBackKind = 2;

std::string LoginWaitLine(const std::string& server)
{
    CString format;
    GetString(server.empty() ? LoginWaitScreen::TextNoServer : LoginWaitScreen::Text, format);
    std::string pattern = format.GetString();
    // An empty library text falls back to built-in English, so the line is never blank: server
    // "host1" gives "Logging in to the lobby server at host1...".
    if (pattern.empty())
        pattern = server.empty() ? "Logging in..." : "Logging in to the lobby server at %s...";
    // The text is the program's own; only a single "%s" takes the address.
    const size_t slot = pattern.find("%s");
    // A plain replacement, not a printf call: percent signs inside the address stay ordinary
    // characters, and a text without the slot is left as it is.
    if (slot != std::string::npos)
        pattern.replace(slot, 2, server);
    return pattern;
}
} // namespace

LoginWaitScreen::LoginWaitScreen(const std::string& server, int cancelResult)
    : CDialogScreen(CShell::GetAppShell(), kLoginWaitRect), m_line(LoginWaitLine(server)),
      m_cancelResult(cancelResult)
{
}

LoginWaitScreen::~LoginWaitScreen()
{
    // The pointers start null, so a screen destroyed before Activate deletes nothing here.
    delete m_panel;
    delete m_heading;
    delete m_text;
    delete m_hint;
}

void LoginWaitScreen::Activate()
{
    InitScreen(Background, true);
    // Where the login screen's panel stood: the wait takes its place.
    m_panel = new ShowAnimate(new SurfaceFrame(Panel, POINT{257, 194}, 1.0f, GetBmpInstance()), 9, 1);
    m_panel->AutoDelete(false);
    AddBackgroundAnimation(m_panel);
    auto* heading = new TextInfo(Heading, RECT{298, 199, 592, 231}, 25, 0x24, kLoginWaitWhite);
    heading->SetFont(25, "Arial", false, false);
    m_heading = new AnimatedText(heading);
    m_heading->AutoDelete(false);
    ShowAnimation(m_heading);
    // On the panel's light bands, where its dark ink reads: the line (a long address wraps to a
    // second line) and how to stop waiting.
    auto* info = new TextInfo(m_line.c_str(), RECT{273, 249, 581, 289}, 14, 0x11, kLoginWaitText);
    info->SetFont(14, "Arial", false, false);
    m_text = new AnimatedText(info);
    m_text->AutoDelete(false);
    ShowAnimation(m_text);
    auto* hint = new TextInfo(HintText, RECT{273, 388, 581, 414}, 14, 0x25, kLoginWaitText);
    hint->SetFont(14, "Arial", false, false);
    m_hint = new AnimatedText(hint);
    m_hint->AutoDelete(false);
    ShowAnimation(m_hint);
    CreateBarButton(kLoginWaitBackKind, CFwdBkScreen::BackArt, CFwdBkScreen::BackSound);
    DbgDebugMsg(1, "Login wait: %s\n", m_line.c_str());
}

bool LoginWaitScreen::OnBack()
{
    // A repeated Back counts as handled but does nothing more, so the result and the closing
    // command go out once. The flag is never reset.
    if (m_closing)
        return true;
    m_closing = true;
    DbgDebugMsg(1, "Login wait: the player stopped waiting\n");
    SetResult(m_cancelResult);
    PostCommand(-1);
    return true;
}
