// The login screen: what forward hands to the session through the game settings, the last login
// and the remembered password (sealed, apart from the login values, never in LAN play), the
// Internet and LAN choice, the keys and the account buttons.

#include "NetScreenFixture.h"

#include "Game/Framework/Buttons.h"
#include "Game/Framework/EditTextShell.h"
#include "Game/Screens/Network/LoginReturn.h"
#include "Game/Screens/Network/LoginShell.h"
#include "Game/Screens/Network/RememberedPasswords.h"
#include "Platform/Animator/Widgets.h"
#include "Platform/Win/DesktopOpener.h"
#include "Platform/Win/Window.h"
#include "Support/RecordingMessages.h"

#include <vector>

namespace
{
const char* const kUsers = "Software\\Norvale\\Parvella Zide\\Users";

class LoginScreenTest : public NetScreenTest
{
protected:
    ~LoginScreenTest() override
    {
        DesktopOpener::SetOpener(nullptr);
        LoginReturnSlot::Forget();
    }

    CLoginShell* Open()
    {
        m_result = -999;
        m_screen = new ResultWatched<CLoginShell>(&m_result);
        m_top->AddShell(m_screen);
        return m_screen;
    }
    void Close()
    {
        if (m_top->HasShell(m_screen))
        {
            m_screen->OnBack();
            Step(2);
        }
    }
    bool IsOpen() const { return m_top->HasShell(m_screen); }
    // Types into a field as the keyboard does, through the main frame's routing.
    void Type(const std::string& text)
    {
        for (char c : text)
            Key(WM_CHAR, static_cast<unsigned char>(c));
    }
    void EnterName(const std::string& name)
    {
        m_screen->GetNameField()->SetEditing(true);
        m_screen->GetNameField()->SetText(name.c_str());
    }
    void EnterPassword(const std::string& password)
    {
        m_screen->GetPasswordField()->SetEditing(true);
        m_screen->GetPasswordField()->SetPassword(password.c_str());
    }
    void Remember(bool on) { m_screen->GetRememberBox()->SetButtonState(on ? BUTTON_ON : BUTTON_OFF); }
    void ChooseLan() { m_screen->GetLanOption()->Click(); }
    void ChooseInternet() { m_screen->GetInternetOption()->Click(); }
    // Logs in as a player would: the name, the password, the box, forward.
    bool LogIn(const std::string& name, const std::string& password, bool remember)
    {
        Open();
        EnterName(name);
        EnterPassword(password);
        Remember(remember);
        const bool forward = m_screen->OnForward();
        Step(2);
        return forward;
    }
    // Logs in, and the server accepts the login.
    bool LogInAccepted(const std::string& name, const std::string& password, bool remember)
    {
        const bool forward = LogIn(name, password, remember);
        LoginReturnSlot::Accepted();
        return forward;
    }

    CLoginShell* m_screen = nullptr;
};

// Forward hands the login over through the game settings and says which network to start: the
// Internet with its password, the LAN without any; an empty name stays on the screen.
TEST_F(LoginScreenTest, ForwardHandsTheLoginToTheSession)
{
    struct Case
    {
        const char* name;
        bool lan;
        std::string login;
        std::string password;
        bool forward;
        std::string settingsPassword;
        int gameType;
    };
    const Case cases[] = {
        {"Internet", false, "ada", "pa.ss", true, "pa.ss", 9},
        {"LAN", true, "ada", "", true, "", 10},
        {"empty name", false, "", "pw", false, "", 1},
        {"blank name is a name", false, " ", "pw", true, "pw", 9},
        {"16 characters", false, "abcdefghijklmnop", "123456789012345", true, "123456789012345", 9},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TempUserFolder fresh;
        EngineCalls::Clear();
        Settings()->GameType(1);
        Settings()->Login("");
        Settings()->Password("");
        Settings()->SuddenDeath(true);
        Open();
        if (c.lan)
            ChooseLan();
        EnterName(c.login);
        if (!c.lan)
            EnterPassword(c.password);
        EXPECT_EQ(m_screen->OnForward(), c.forward);
        Step(2);
        EXPECT_EQ(IsOpen(), !c.forward);
        EXPECT_EQ(Boxes("CErrorCommand::Show"), c.forward ? 0 : 1);
        EXPECT_EQ(Settings()->Password(), c.settingsPassword);
        EXPECT_EQ(static_cast<int>(Settings()->GameType()), c.gameType);
        if (c.forward)
        {
            EXPECT_EQ(m_result, CLoginShell::APP_START_GAME_2);
            EXPECT_EQ(Settings()->Login(), c.login);
            EXPECT_FALSE(Settings()->SuddenDeath());
            std::string field = c.login;
            field.resize(16, '\0');
            EXPECT_EQ(StoredValue(HKEY_CURRENT_USER, kUsers, "DEFAULTUSER", 16), field);
        }
        else
        {
            EXPECT_EQ(StoredValue(HKEY_CURRENT_USER, kUsers, "DEFAULTUSER", 16), "");
            Close();
        }
    }
}

// Back closes with the main menu; a password left in the game settings by an earlier login is gone
// once the screen opens.
TEST_F(LoginScreenTest, BackLeadsToTheMainMenuAndNoOldPasswordStays)
{
    Settings()->Password("left.behind");
    Open();
    EXPECT_STREQ(Settings()->Password(), "");
    m_screen->OnBack();
    Step(2);
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(m_result, CLoginShell::APP_MAIN_MENU);
}

// "DEFAULTUSER" is read no further than its 16 bytes and up to its first zero byte: a name that
// fills the field comes back whole, anything longer or strange is cut or refused.
TEST_F(LoginScreenTest, TheLastLoginIsReadBoundedAndEnded)
{
    const struct
    {
        const char* name;
        std::string stored;
        std::string shown;
    } cases[] = {
        {"16 characters, no end", "abcdefghijklmnop", "abcdefghijklmnop"},
        {"ended, with bytes after", std::string("bob\0garbage\0\0\0\0\0", 16), "bob"},
        {"a line break", std::string("eve\nx", 5), "eve"},
        {"longer than the field", "abcdefghijklmnopq", ""},
        {"empty", std::string(16, '\0'), ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        TempUserFolder fresh;
        StoreValue(HKEY_CURRENT_USER, kUsers, "DEFAULTUSER", c.stored);
        Open();
        EXPECT_EQ(m_screen->GetLoginName(), c.shown);
        EXPECT_EQ(std::string(m_screen->GetNameField()->GetText().GetString()), c.shown);
        EXPECT_TRUE(m_screen->GetNameField()->IsEditing());
        Close();
    }
}

// A remembered password comes back, masked and ticked, the next time; unticked, it is forgotten
// (each login accepted by the server);
// it never lies in the registry in clear or under a value named by the login, and a login named
// like the login values leaves them as they are.
TEST_F(LoginScreenTest, TheRememberedPasswordIsSealedAndComesBack)
{
    ASSERT_TRUE(LogInAccepted("ada", "pa.ss", true));
    Open();
    EXPECT_EQ(m_screen->GetLoginName(), "ada");
    EXPECT_EQ(std::string(m_screen->GetPasswordField()->GetPassword().GetString()), "pa.ss");
    EXPECT_EQ(std::string(m_screen->GetPasswordField()->GetText().GetString()), "*****");
    EXPECT_TRUE(m_screen->GetRememberBox()->IsOn());
    EXPECT_EQ(StoredValue(HKEY_CURRENT_USER, kUsers, "ada", 256), "");
    // Forward with the field as it came: the remembered password goes to the session.
    EXPECT_TRUE(m_screen->OnForward());
    Step(2);
    EXPECT_STREQ(Settings()->Password(), "pa.ss");

    // A login named like the value of the last login: the value stays the last login's name.
    ASSERT_TRUE(LogInAccepted("DEFAULTUSER", "x", true));
    std::string field = "DEFAULTUSER";
    field.resize(16, '\0');
    EXPECT_EQ(StoredValue(HKEY_CURRENT_USER, kUsers, "DEFAULTUSER", 16), field);
    std::string remembered;
    EXPECT_TRUE(RememberedPasswords::Load("DEFAULTUSER", remembered));
    EXPECT_EQ(remembered, "x");

    // Unticked: forgotten, while the last login is still written.
    ASSERT_TRUE(LogInAccepted("ada", "", false));
    EXPECT_FALSE(RememberedPasswords::Load("ada", remembered));
    field = "ada";
    field.resize(16, '\0');
    EXPECT_EQ(StoredValue(HKEY_CURRENT_USER, kUsers, "DEFAULTUSER", 16), field);
}

// The remember box takes effect only once the server has accepted the login: a login that does
// not get through (a wrong password, no answer, the player stopped waiting) leaves the remembered
// password as it was, the box ticked or not.
TEST_F(LoginScreenTest, OnlyAnAcceptedLoginChangesTheRememberedPassword)
{
    struct Case
    {
        const char* what;
        std::string typed;
        bool remember;
        bool accepted;
        int reason; // of a login that came back
        bool passwordRefused;
        const char* remembered; // afterwards, null: none
    };
    const Case cases[] = {
        {"wrong password, ticked", "wrong", true, false, 41260, true, "right"},
        {"wrong password, unticked", "wrong", false, false, 41260, true, "right"},
        {"no answer, ticked", "other", true, false, 2800, false, "right"},
        {"stopped waiting, ticked", "other", true, false, 0, false, "right"},
        {"accepted, ticked", "new.pw", true, true, 0, false, "new.pw"},
        {"accepted, unticked", "new.pw", false, true, 0, false, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        TempUserFolder fresh;
        ASSERT_TRUE(RememberedPasswords::Save("ada", "right"));
        ASSERT_TRUE(LogIn("ada", c.typed, c.remember));
        if (c.accepted)
            LoginReturnSlot::Accepted();
        else
            LoginReturnSlot::Return(c.reason, "lobby.example:5299", c.passwordRefused);
        std::string remembered;
        EXPECT_EQ(RememberedPasswords::Load("ada", remembered), c.remembered != nullptr);
        EXPECT_EQ(remembered, c.remembered ? c.remembered : "");
        LoginReturnSlot::Forget();
    }
}

// Editing the name brings that login's remembered password, or empties the field; Tab moves
// between the two fields and does the same.
TEST_F(LoginScreenTest, EditingTheNameBringsItsOwnPassword)
{
    ASSERT_TRUE(RememberedPasswords::Save("ada", "for.ada"));
    Open();
    EnterName("bob");
    EnterPassword("typed");
    EnterName("ada");
    Key(WM_KEYDOWN, VK_TAB);
    EXPECT_FALSE(m_screen->GetNameField()->IsEditing());
    EXPECT_TRUE(m_screen->GetPasswordField()->IsEditing());
    EXPECT_EQ(std::string(m_screen->GetPasswordField()->GetPassword().GetString()), "for.ada");
    EXPECT_TRUE(m_screen->GetRememberBox()->IsOn());
    Key(WM_KEYDOWN, VK_TAB);
    EXPECT_TRUE(m_screen->GetNameField()->IsEditing());
    m_screen->GetNameField()->SetText("carol");
    m_screen->GetNameField()->SetEditing(false);
    EXPECT_EQ(std::string(m_screen->GetPasswordField()->GetPassword().GetString()), "");
    EXPECT_FALSE(m_screen->GetRememberBox()->IsOn());
}

// A full stop, and every other printable character, can be typed into the password field.
TEST_F(LoginScreenTest, AFullStopCanBeTypedInThePassword)
{
    Open();
    EnterName("ada");
    Key(WM_KEYDOWN, VK_TAB);
    ASSERT_TRUE(m_screen->GetPasswordField()->IsEditing());
    Type("a.b.c!");
    Key(WM_KEYDOWN, VK_OEM_PERIOD);
    Type(".");
    EXPECT_EQ(std::string(m_screen->GetPasswordField()->GetPassword().GetString()), "a.b.c!.");
    EXPECT_EQ(std::string(m_screen->GetPasswordField()->GetText().GetString()), "*******");
    EXPECT_TRUE(m_screen->OnForward());
    EXPECT_STREQ(Settings()->Password(), "a.b.c!.");
}

// LAN play has no password: the field is emptied and greyed, nothing remembered is read or handed
// on, and what the Internet remembers stays as it is.
TEST_F(LoginScreenTest, LanPlayNeitherReadsNorHandsOnAPassword)
{
    ASSERT_TRUE(RememberedPasswords::Save("ada", "secret"));
    StoreValue(HKEY_CURRENT_USER, kUsers, "DEFAULTUSER", std::string("ada\0\0\0\0\0\0\0\0\0\0\0\0\0", 16));
    Open();
    EXPECT_EQ(std::string(m_screen->GetPasswordField()->GetPassword().GetString()), "secret");
    ChooseLan();
    EXPECT_EQ(std::string(m_screen->GetPasswordField()->GetPassword().GetString()), "");
    EXPECT_EQ(std::string(m_screen->GetPasswordField()->GetText().GetString()), "");
    EXPECT_TRUE(m_screen->GetPasswordField()->IsDisabled());
    EXPECT_TRUE(m_screen->GetRememberBox()->IsDisabled());
    EXPECT_TRUE(m_screen->GetPasswordLabel()->IsDisabled());
    EXPECT_FALSE(m_screen->GetNameLabel()->IsDisabled());
    EXPECT_TRUE(m_screen->GetNewAccountButton()->IsDisabled());
    EXPECT_TRUE(m_screen->GetUpdateAccountButton()->IsDisabled());
    // Editing the name in LAN play reads no password either.
    EnterName("ada");
    m_screen->GetNameField()->SetEditing(false);
    EXPECT_EQ(std::string(m_screen->GetPasswordField()->GetPassword().GetString()), "");
    EXPECT_TRUE(m_screen->OnForward());
    Step(2);
    EXPECT_STREQ(Settings()->Password(), "");
    EXPECT_EQ(static_cast<int>(Settings()->GameType()), CLoginShell::PLAYGOLF_LAN);
    // Even accepted, a LAN login leaves it.
    LoginReturnSlot::Accepted();
    std::string remembered;
    EXPECT_TRUE(RememberedPasswords::Load("ada", remembered));
    EXPECT_EQ(remembered, "secret");

    // Back to the Internet: the controls come back, the field still empty.
    Open();
    ChooseLan();
    ChooseInternet();
    EXPECT_FALSE(m_screen->GetPasswordField()->IsDisabled());
    EXPECT_FALSE(m_screen->GetRememberBox()->IsDisabled());
    EXPECT_FALSE(m_screen->GetPasswordLabel()->IsDisabled());
    EXPECT_EQ(std::string(m_screen->GetPasswordField()->GetPassword().GetString()), "");
}

// The account buttons open the account pages that this machine names, with the desktop's opener,
// and write nothing; without an address (or with one that is not a plain web address) they open
// nothing: the update button is not there, the new-account button logs in creating the account.
TEST_F(LoginScreenTest, AccountButtonsOpenTheConfiguredPageAndWriteNothing)
{
    std::vector<std::string> opened;
    DesktopOpener::SetOpener([&](const std::string& address) {
        opened.push_back(address);
        return true;
    });
    const struct
    {
        const char* name;
        std::string address; // empty: not set
        bool opens;
    } cases[] = {
        {"not set", "", false},
        {"a web page", "https://accounts.parvella.test/new?x=1", true},
        {"a file", "file:///etc/passwd", false},
        {"a quote in it", "https://a.test/\"; rm -rf ~", false},
        {"an option for the opener", "--help", false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        TempUserFolder fresh;
        opened.clear();
        if (!c.address.empty())
            StoreValue(HKEY_LOCAL_MACHINE, kUsers, "NEWUSER", c.address + '\0', REG_SZ);
        const std::string before = StoredValue(HKEY_LOCAL_MACHINE, kUsers, "NEWUSER", 300);
        Open();
        EXPECT_TRUE(m_screen->GetNewAccountButton()->IsShown());
        EXPECT_FALSE(m_screen->GetUpdateAccountButton()->IsShown());
        m_screen->SendCommand(CLoginShell::CMD_NEW_ACCOUNT);
        m_screen->SendCommand(CLoginShell::CMD_UPDATE_ACCOUNT);
        EXPECT_EQ(opened, c.opens ? std::vector<std::string>{c.address} : std::vector<std::string>{});
        EXPECT_EQ(StoredValue(HKEY_LOCAL_MACHINE, kUsers, "NEWUSER", 300), before);
        EXPECT_EQ(StoredValue(HKEY_LOCAL_MACHINE, kUsers, "UPDATEUSER", 300), "");
        Close();
    }
}
// Where no account page is named, the new-account button is forward asking the session to create
// the account of the name and password as it logs in; the ordinary forward never asks, a named
// page only opens, and in LAN play the button does nothing.
TEST_F(LoginScreenTest, WithoutAnAccountPageTheNewAccountButtonLogsInCreatingTheAccount)
{
    std::vector<std::string> opened;
    DesktopOpener::SetOpener([&](const std::string& address) {
        opened.push_back(address);
        return true;
    });
    const struct
    {
        const char* name;
        std::string page;
        bool lan;
        bool byButton;
        bool forward;
        bool creating;
    } cases[] = {
        {"the button, no page", "", false, true, true, true},
        {"forward, no page", "", false, false, true, false},
        {"the button, a page named", "https://accounts.parvella.test/new", false, true, false, false},
        {"the button in LAN play", "", true, true, false, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        TempUserFolder fresh;
        opened.clear();
        Settings()->CreatingAccount(!c.creating);
        Settings()->GameType(1);
        if (!c.page.empty())
            StoreValue(HKEY_LOCAL_MACHINE, kUsers, "NEWUSER", c.page + '\0', REG_SZ);
        Open();
        if (c.lan)
            ChooseLan();
        EnterName("newbie");
        if (!c.lan)
            EnterPassword("first.pw");
        if (c.byButton)
        {
            // A click on the button, as the player makes it.
            Mouse(WM_LBUTTONDOWN, 350, 445, MK_LBUTTON);
            Mouse(WM_LBUTTONUP, 350, 445);
        }
        else
            m_screen->OnForward();
        Step(2);
        EXPECT_EQ(IsOpen(), !c.forward);
        EXPECT_EQ(opened.size(), c.page.empty() ? 0u : 1u);
        if (c.forward)
        {
            EXPECT_EQ(m_result, CLoginShell::APP_START_GAME_2);
            EXPECT_STREQ(Settings()->Login(), "newbie");
            EXPECT_STREQ(Settings()->Password(), "first.pw");
            EXPECT_EQ(Settings()->CreatingAccount(), c.creating);
            EXPECT_EQ(static_cast<int>(Settings()->GameType()), CLoginShell::PLAYGOLF_INTERNET);
        }
        else
            Close();
    }
}
} // namespace

// A login that did not get through opens the screen again as it was typed, and the screen says
// why in its own kind of box, the server's address in it; a refused password is ready to be typed
// again. A player who stopped waiting gets the screen back without a box.
TEST_F(LoginScreenTest, ALoginThatCameBackShowsWhyOverWhatWasTyped)
{
    RecordingMessages messages;
    m_kernel->BootStrap(&m_display, &messages);
    struct Case
    {
        const char* what;
        int reason;
        bool passwordRefused;
        std::vector<std::string> said; // parts of the one box, none: no box
    };
    const Case cases[] = {
        {"wrong name or password", 41260, true, {"login name or the password is wrong"}},
        // Where a setting is named, the box says where it goes (the environment of the program as
        // started from a terminal), shows the whole command and names the README's section.
        {"no server",
         41261,
         false,
         {"No lobby server answers at lobby.example:5299", "from a terminal",
          "PARVELLA_LOBBY_SERVER=lobby.example.org PARVELLA_LOBBY_PORT=5222 ./build.sh run",
          "README, \"Playing over the Internet\""}},
        {"untrusted certificate",
         41262,
         false,
         {"lobby.example:5299", "not trust", "copy its cert.pem", "from a terminal",
          "PARVELLA_LOBBY_CAFILE=$HOME/cert.pem ./build.sh run", "README, \"Playing over the Internet\""}},
        {"no answer", 2800, false, {"The lobby server at lobby.example:5299 did not answer the login"}},
        {"stopped waiting", 0, false, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        TempUserFolder fresh;
        ASSERT_TRUE(LogIn("ada", "typed.pw", false));
        LoginReturnSlot::Return(c.reason, "lobby.example:5299", c.passwordRefused);
        messages.m_boxes.clear();
        Open();
        EXPECT_TRUE(m_screen->IsInternetMode());
        EXPECT_EQ(std::string(m_screen->GetNameField()->GetText().GetString()), "ada");
        EXPECT_EQ(std::string(m_screen->GetPasswordField()->GetPassword().GetString()), "typed.pw");
        EXPECT_FALSE(m_screen->GetRememberBox()->IsOn());
        EXPECT_EQ(m_screen->GetPasswordField()->IsEditing(), c.passwordRefused);
        EXPECT_EQ(m_screen->GetNameField()->IsEditing(), !c.passwordRefused);
        Step(2);
        EXPECT_TRUE(IsOpen()) << "the screen stays";
        ASSERT_EQ(messages.m_boxes.size(), c.said.empty() ? 0u : 1u);
        for (const std::string& part : c.said)
            EXPECT_NE(messages.m_boxes[0].text.find(part), std::string::npos) << messages.m_boxes[0].text;
        if (!c.said.empty())
        {
            EXPECT_EQ(messages.m_boxes[0].caption, "") << "as the screen's own message";
            EXPECT_EQ(messages.m_boxes[0].text.find("%s"), std::string::npos);
        }
        // Typing after a refused password replaces it.
        if (c.passwordRefused)
        {
            Type("new.pw");
            EXPECT_EQ(std::string(m_screen->GetPasswordField()->GetPassword().GetString()), "new.pw");
        }
        Close();
        // Shown once: the screen opened again without a returned login says nothing.
        messages.m_boxes.clear();
        Open();
        Step(2);
        EXPECT_TRUE(messages.m_boxes.empty());
        Close();
    }
}
