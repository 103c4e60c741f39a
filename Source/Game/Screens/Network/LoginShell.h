#pragma once
// The first screen of network play: Internet or LAN, a login name and, for the Internet, a
// password that can be remembered on this computer. Forward hands the name and password to the
// network session through the game settings and closes with 134 (the top shell starts the session
// of the chosen kind); back and done close with 102 (the main menu).
//
// The last login name is kept as "DEFAULTUSER" under the current user's "Users" key; a remembered
// password is sealed (RememberedPasswords), never kept in clear and never under a value named by
// the login; it is remembered (or, with the box unticked, forgotten) only once the server has
// accepted the login (LoginReturnSlot::Accepted). In LAN play no password is read, remembered or
// handed on.

#include "Game/Framework/FwdBkScreen.h"

#include <string>

class AnimatedText;
class CEditPasswordShell;
class CEditTextShell;
class CheckBoxShell;
class CPushButtonShell;
class ShowAnimate;

class CLoginShell : public CFwdBkScreen
{
public:
    enum : int
    {
        TitlePicture = 2710,
        TitleText = 2816,
        Background = 1018,
        PanelPicture = 2716,
        FieldFrame = 2711,
        HeadingText = 2817,
        ButtonPicture = 2715,
        ButtonLitPicture = 2714,
        ForwardPicture = 2717,
        HelpTopic = 15,

        // Commands of the controls (each also the text id of its words).
        CMD_INTERNET = 2818,
        CMD_LAN = 2819,
        CMD_NAME = 2820,
        CMD_PASSWORD = 2821,
        CMD_NEW_ACCOUNT = 2823,
        CMD_UPDATE_ACCOUNT = 2824,
        CMD_REMEMBER = 2825,

        MaxLoginLength = 16,
        MaxPasswordLength = 15,

        APP_START_GAME_2 = 134,
        APP_MAIN_MENU = 102,
        PLAYGOLF_INTERNET = 9,
        PLAYGOLF_LAN = 10,
    };

    // The message of a forward with an empty login name.
    static const char* const kEmptyNameMessage;
    // Where the login values live (current user), and the account pages' addresses (local machine).
    static const char* const kUsersKey;

    CLoginShell();
    ~CLoginShell() override;

    void Activate() override;
    int Deactivate() override;
    bool Tick() override;
    bool OnKey(ShellEvent* event) override;
    int GetHelpIdAtPoint(POINT* point, int defaultId) override;
    bool OnForward() override;
    bool OnBack() override;
    CHighlightBtnShell* CreateForwardButton(int pictureId) override;

    // Own operations.
    void LoadLogin();
    void LoadSavedPassword(const std::string& login);
    // Writes the last login name; the password waits for the server's answer.
    void SaveLogin();
    // Opens the account page of the command (2823 new, 2824 update) with the desktop's opener.
    // The address is a setting of the machine ("NEWUSER", "UPDATEUSER" under the local machine's
    // "Users" key); it is only read, never written. False when there is none to open.
    bool OpenAccountPage(int command);
    // The new-account button where no account page is named: forward, the session creating the
    // account of the name and password on the server as it logs in. False when forward was refused.
    bool LogInCreatingAccount();
    void SetLoginMode(bool internet);
    // The message telling why a login came back (textId 0: none), its "%s" the server's address.
    static std::string ReturnMessage(int textId, const std::string& serverAddress);
    // The message the screen shows as it opens ("" when none).
    const std::string& GetReturnMessage() const { return m_returnMessage; }

    // The account page's address of a command as set on this machine ("" when none is set, or it
    // is not a web address).
    static std::string AccountPageAddress(int command);

    // What the screen holds, for the top shell's tests and the screen's own.
    bool IsInternetMode() const { return m_loginMode == 1; }
    const std::string& GetLoginName() const { return m_loginName; }
    CEditTextShell* GetNameField() const { return m_nameField; }
    CEditPasswordShell* GetPasswordField() const { return m_passwordField; }
    CheckBoxShell* GetRememberBox() const { return m_rememberBox; }
    CheckBoxShell* GetInternetOption() const { return m_internetOption; }
    CheckBoxShell* GetLanOption() const { return m_lanOption; }
    CPushButtonShell* GetNewAccountButton() const { return m_newAccountButton; }
    CPushButtonShell* GetUpdateAccountButton() const { return m_updateAccountButton; }
    AnimatedText* GetPasswordLabel() const { return m_passwordLabel; }
    AnimatedText* GetNameLabel() const { return m_nameLabel; }
    AnimatedText* GetHeading() const { return m_heading; }

private:
    // The name field's editing ended: its text is the login name, and its remembered password
    // (if any) comes with it.
    void OnNameEdited();
    bool IsRemembering() const;
    void ForgetPassword();
    // Puts a login that came back into the fields; true when it was the password that the server
    // refused.
    bool TakeReturnedLogin();

    CEditTextShell* m_nameField = nullptr;
    CEditPasswordShell* m_passwordField = nullptr;
    CheckBoxShell* m_rememberBox = nullptr;
    AnimatedText* m_nameLabel = nullptr;
    AnimatedText* m_passwordLabel = nullptr;
    ShowAnimate* m_nameFrame = nullptr;
    ShowAnimate* m_passwordFrame = nullptr;
    ShowAnimate* m_panel = nullptr;
    CheckBoxShell* m_internetOption = nullptr;
    CheckBoxShell* m_lanOption = nullptr;
    ControlCell m_optionCell = nullptr;
    CPushButtonShell* m_newAccountButton = nullptr;
    CPushButtonShell* m_updateAccountButton = nullptr;
    AnimatedText* m_heading = nullptr;
    unsigned char m_loginMode = 1;
    bool m_creatingAccount = false;
    std::string m_loginName;
    std::string m_password;
    std::string m_returnMessage;
};
