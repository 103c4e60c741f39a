#include "Game/Screens/Network/LoginShell.h"

#include "Engine/Commands.h"
#include "Engine/SystemCommand.h"
#include "EngineTypes/GameSettings.h"
#include "Game/Framework/Buttons.h"
#include "Game/Framework/EditTextShell.h"
#include "Game/Screens/GameSetup/SetupPageParts.h"
#include "Game/Screens/Network/LoginReturn.h"
#include "Game/Screens/Network/RememberedPasswords.h"
#include "Game/Shells/Shell.h"
#include "Platform/Animator/AnimFrame.h"
#include "Platform/Animator/Animate.h"
#include "Platform/Animator/TextInfo.h"
#include "Platform/Animator/Widgets.h"
#include "Platform/Image/Image.h"
#include "Platform/Language/Language.h"
#include "Platform/Utils/RegEntry.h"
#include "Platform/Win/DesktopOpener.h"
#include "Platform/Win/Registry.h"
#include "Platform/Win/Window.h"

#include <cstring>

namespace
{
const RECT kLoginCanvas = {0, 0, 800, 600};
const COLORREF kLoginWhite = RGB(255, 255, 255);
const COLORREF kLoginBlack = RGB(0, 0, 0);
// 0x973300 and 0x0069D2 as the platform writes colours (0x00BBGGRR).
const COLORREF kLoginEdited = RGB(0x00, 0x33, 0x97);
const COLORREF kLoginLit = RGB(0xD2, 0x69, 0x00);
const int kLoginOptionOff = 1023;
const int kLoginOptionOn = 1022;
const int kLoginBoxOff = 1029;
const int kLoginBoxOn = 1028;
const char* const kLoginDefaultUser = "DEFAULTUSER";
// The account pages' addresses are read into a buffer of this size.
const int kLoginAddressBuffer = 300;

AnimatedText* LoginMakeText(int id, const RECT& rect, int size, int format, COLORREF colour)
{
    auto* info = new TextInfo(id, rect, size, format, colour);
    info->SetFont(size, "Arial", false, false);
    auto* text = new AnimatedText(info);
    text->AutoDelete(false);
    return text;
}

ShowAnimate* LoginMakePicture(int bitmapId, int x, int y)
{
    auto* picture = new ShowAnimate(new SurfaceFrame(bitmapId, POINT{x, y}, 1.0f, GetBmpInstance()),
                                    CFwdBkScreen::LayerSortOrder, 1);
    picture->AutoDelete(false);
    return picture;
}

TextInfo* LoginFieldInfo(const RECT& rect, int maxLength)
{
    auto* info = new TextInfo("", rect, 14, 0x20, kLoginBlack);
    info->SetFont(14, "Arial", false, false);
    info->SetTextColorOff(kLoginBlack, COLOUR_NONE);
    info->SetTextColorOn(kLoginEdited, COLOUR_NONE);
    info->SetMaxLength(maxLength);
    return info;
}

CheckBoxShell* LoginMakeOption(CAnimatedDisplayShell* screen, int id, const RECT& rect, int state, ControlCell* cell,
                               int size, int off, int on)
{
    auto* label = new TextInfo(id, rect, size, 0x24, kLoginBlack);
    label->SetFont(size, "Arial", false, false);
    return new CheckBoxShell(screen, id, rect, state, cell, label, off, on, 1.0f);
}

CPushButtonShell* LoginMakeButton(CAnimatedDisplayShell* screen, int id, const RECT& r)
{
    ButtonInfo info(GetBmpInstance(), id, POINT{r.left, r.top}, RECT{0, 0, r.right - r.left, r.bottom - r.top},
                    CLoginShell::ButtonPicture, CLoginShell::ButtonLitPicture, 0, BUTTON_OFF);
    // One line in the middle of the button, white on its dark blue (the blue of the typed text
    // could not be read there).
    auto* label = new TextInfo(id, RECT{0, 0, r.right - r.left, r.bottom - r.top}, 12, 0x25, kLoginWhite);
    label->SetFont(12, "Arial", false, false);
    label->SetTextColorOff(kLoginWhite, COLOUR_NONE);
    label->SetTextColorOn(kLoginLit, COLOUR_NONE);
    return new CPushButtonShell(screen, &info, nullptr, label, true, 1.0f);
}

// A text as stored in a fixed field: up to the first zero byte or control character, never past
// the field's end.
std::string LoginFieldText(const char* field, size_t size)
{
    size_t length = 0;
    while (length < size && static_cast<unsigned char>(field[length]) >= 32)
        ++length;
    return std::string(field, length);
}
} // namespace

const char* const CLoginShell::kEmptyNameMessage = "Login name cannot be empty.";
const char* const CLoginShell::kUsersKey = "Software\\Norvale\\Parvella Zide\\Users";

CLoginShell::CLoginShell() : CFwdBkScreen(CShell::GetAppShell(), TitlePicture, TitleText, kLoginCanvas) {}

CLoginShell::~CLoginShell()
{
    RemoveAllShells();
    delete m_nameLabel;
    delete m_passwordLabel;
    delete m_nameFrame;
    delete m_passwordFrame;
    delete m_panel;
    delete m_heading;
    std::fill(m_password.begin(), m_password.end(), '\0');
}

CHighlightBtnShell* CLoginShell::CreateForwardButton(int)
{
    CHighlightBtnShell* button = CreateBarButton(6, ForwardPicture, ForwardSound);
    if (button)
        button->SetButtonState(BUTTON_ON);
    return button;
}

void CLoginShell::Activate()
{
    Init(Background);
    // A password that an earlier login left in the game settings goes now.
    if (CGameSettings* settings = CSystemCommand().GetGameSettings())
        settings->Password("");

    m_panel = LoginMakePicture(PanelPicture, 257, 194);
    AddBackgroundAnimation(m_panel);
    m_heading = LoginMakeText(HeadingText, RECT{298, 199, 592, 231}, 25, 0x24, kLoginWhite);
    AddBackgroundAnimation(m_heading);

    m_internetOption = LoginMakeOption(this, CMD_INTERNET, RECT{314, 259, 444, 278}, BUTTON_ON, &m_optionCell, 18,
                                       kLoginOptionOff, kLoginOptionOn);
    m_internetOption->SetOwner(this);
    AddFocusControl(m_internetOption);
    m_lanOption = LoginMakeOption(this, CMD_LAN, RECT{459, 259, 589, 278}, BUTTON_OFF, &m_optionCell, 18,
                                  kLoginOptionOff, kLoginOptionOn);
    m_lanOption->SetOwner(this);
    AddFocusControl(m_lanOption);
    m_loginMode = 1;

    m_nameLabel = LoginMakeText(CMD_NAME, RECT{263, 305, 360, 330}, 14, 0x26, kLoginWhite);
    AddBackgroundAnimation(m_nameLabel);
    m_nameFrame = LoginMakePicture(FieldFrame, 366, 305);
    AddBackgroundAnimation(m_nameFrame);
    m_nameField = new CEditTextShell(this, LoginFieldInfo(RECT{377, 313, 559, 330}, MaxLoginLength), CMD_NAME);
    m_nameField->SetOwner(this);
    AddFocusControl(m_nameField);

    m_passwordFrame = LoginMakePicture(FieldFrame, 366, 347);
    AddBackgroundAnimation(m_passwordFrame);
    m_passwordLabel = LoginMakeText(CMD_PASSWORD, RECT{263, 347, 360, 372}, 14, 0x26, kLoginWhite);
    AddBackgroundAnimation(m_passwordLabel);
    m_passwordField =
        new CEditPasswordShell(this, LoginFieldInfo(RECT{377, 357, 559, 372}, MaxPasswordLength), CMD_PASSWORD);
    m_passwordField->SetOwner(this);
    AddFocusControl(m_passwordField);

    m_rememberBox =
        LoginMakeOption(this, CMD_REMEMBER, RECT{336, 392, 579, 411}, BUTTON_OFF, nullptr, 14, kLoginBoxOff, kLoginBoxOn);
    m_rememberBox->SetOwner(this);
    AddFocusControl(m_rememberBox);

    // The update button is there only where this machine names its account page; the new-account
    // button always is: without a page of its own it logs in creating the account.
    m_newAccountButton = LoginMakeButton(this, CMD_NEW_ACCOUNT, RECT{278, 431, 422, 459});
    m_updateAccountButton = LoginMakeButton(this, CMD_UPDATE_ACCOUNT, RECT{439, 431, 583, 459});
    for (CPushButtonShell* button : {m_newAccountButton, m_updateAccountButton})
    {
        button->SetOwner(this);
        if (button == m_updateAccountButton && AccountPageAddress(button->GetId()).empty())
        {
            ActivateControl(button);
            HideControl(button);
        }
        else
            AddFocusControl(button);
    }

    LoadLogin();
    // A login that did not get through comes back as it was typed, with why.
    const bool retypePassword = TakeReturnedLogin();
    // The name field is ready for typing from the start (after the last login was loaded, whose
    // remembered password ticks the box); after a refused password, the password is.
    CEditTextShell* typing = retypePassword && m_passwordField ? m_passwordField : m_nameField;
    if (typing)
    {
        FocusControl(typing);
        if (typing->SetEditing(true) && typing == m_passwordField)
            typing->SetAllSelected(true);
    }
    PlayAnimations();
}

bool CLoginShell::TakeReturnedLogin()
{
    LoginReturn back;
    if (!LoginReturnSlot::Take(back))
        return false;
    if (back.typed)
    {
        SetLoginMode(back.internet);
        m_loginName = back.login;
        if (m_nameField)
            m_nameField->SetText(m_loginName.c_str());
        if (m_passwordField && back.internet)
        {
            m_password = back.password;
            m_passwordField->SetPassword(m_password.c_str());
        }
        if (m_rememberBox && back.internet)
            m_rememberBox->SetButtonState(back.remember ? BUTTON_ON : BUTTON_OFF);
    }
    m_returnMessage = ReturnMessage(back.reasonText, back.serverAddress);
    return back.passwordRefused;
}

std::string CLoginShell::ReturnMessage(int textId, const std::string& serverAddress)
{
    if (textId == 0)
        return std::string();
    CString text;
    GetString(textId, text);
    std::string message = text.GetString();
    // The program's own texts take the address in their one "%s".
    const size_t slot = message.find("%s");
    if (slot != std::string::npos)
        message.replace(slot, 2, serverAddress.empty() ? std::string("?") : serverAddress);
    return message;
}

int CLoginShell::Deactivate()
{
    m_nameField = nullptr;
    m_passwordField = nullptr;
    m_rememberBox = nullptr;
    return CFwdBkScreen::Deactivate();
}

int CLoginShell::GetHelpIdAtPoint(POINT* point, int)
{
    return CFwdBkScreen::GetHelpIdAtPoint(point, HelpTopic);
}

bool CLoginShell::Tick()
{
    // Why the last login did not get through, in front of the screen as it was left.
    if (!m_returnMessage.empty())
    {
        const std::string message = m_returnMessage;
        m_returnMessage.clear();
        CErrorCommand().Show(message.c_str(), "", 0);
    }
    switch (GetCommand())
    {
    case CMD_INTERNET:
        SetLoginMode(true);
        break;
    case CMD_LAN:
        SetLoginMode(false);
        break;
    case CMD_NAME:
        if (m_nameField)
            OnNameEdited();
        break;
    case CMD_NEW_ACCOUNT:
        if (AccountPageAddress(CMD_NEW_ACCOUNT).empty())
        {
            if (m_loginMode == 1)
                LogInCreatingAccount();
        }
        else
            OpenAccountPage(CMD_NEW_ACCOUNT);
        break;
    case CMD_UPDATE_ACCOUNT:
        OpenAccountPage(GetCommand());
        break;
    default:
        break;
    }
    return CFwdBkScreen::Tick();
}

void CLoginShell::OnNameEdited()
{
    m_loginName = LoginFieldText(m_nameField->GetText().GetString(), m_nameField->GetText().GetLength());
    LoadSavedPassword(m_loginName);
}

bool CLoginShell::OnKey(ShellEvent* event)
{
    if (event && event->message == WM_KEYDOWN && event->x == VK_TAB && m_nameField && m_passwordField)
    {
        CEditTextShell* from = nullptr;
        CEditTextShell* to = nullptr;
        if (m_nameField->IsEditing())
        {
            from = m_nameField;
            to = m_passwordField;
        }
        else if (m_passwordField->IsEditing())
        {
            from = m_passwordField;
            to = m_nameField;
        }
        if (from)
        {
            from->SetEditing(false);
            // Ending the name's editing may have run the screen's steps: the fields are checked
            // again.
            if (m_nameField && m_passwordField && to->SetEditing(true))
                to->SetAllSelected(true);
            return true;
        }
    }
    return CFwdBkScreen::OnKey(event);
}

void CLoginShell::SetLoginMode(bool internet)
{
    const unsigned char mode = internet ? 1 : 0;
    if (mode == m_loginMode)
        return;
    const int rememberState = m_rememberBox ? m_rememberBox->GetButtonState() : BUTTON_OFF;
    const bool rememberOn = rememberState == BUTTON_ON || rememberState == BUTTON_ON_DISABLED;
    if (internet)
    {
        SetupParts::EnableControl(m_nameField, true);
        SetupParts::EnableControl(m_passwordField, true);
        if (m_rememberBox)
            m_rememberBox->EnableButton(rememberOn ? BUTTON_ON : BUTTON_OFF);
        if (m_nameLabel)
            m_nameLabel->Disable(false);
        if (m_passwordLabel)
            m_passwordLabel->Disable(false);
        for (CPushButtonShell* button : {m_newAccountButton, m_updateAccountButton})
            if (button)
                button->EnableButton(BUTTON_OFF);
    }
    else
    {
        // No password in LAN play: the field is emptied (what shows and what it holds).
        if (m_passwordField)
        {
            m_passwordField->SetEditing(false);
            m_passwordField->SetPassword("");
        }
        std::fill(m_password.begin(), m_password.end(), '\0');
        m_password.clear();
        SetupParts::EnableControl(m_passwordField, false);
        if (m_rememberBox)
            m_rememberBox->DisableButton(rememberOn ? BUTTON_ON : BUTTON_OFF);
        if (m_nameLabel)
            m_nameLabel->Disable(false);
        if (m_passwordLabel)
            m_passwordLabel->Disable(true);
        for (CPushButtonShell* button : {m_newAccountButton, m_updateAccountButton})
            if (button)
                button->DisableButton(BUTTON_OFF);
    }
    m_loginMode = mode;
    // The option of the mode is the one selected, also when its command came from the keyboard
    // (Enter on the focused option reports it without selecting it). Selecting it takes the focus,
    // which may end the name's editing and run its step: the mode is already the new one.
    if (CheckBoxShell* option = internet ? m_internetOption : m_lanOption)
        if (!option->IsOn())
            option->SetButtonState(BUTTON_ON);
}

void CLoginShell::LoadLogin()
{
    char stored[MaxLoginLength] = {};
    RegEntry users(HKEY_CURRENT_USER, kUsersKey);
    const int got = users.IsOpen() ? users.GetValue(kLoginDefaultUser, stored, MaxLoginLength) : 0;
    users.Close();
    if (got > 0)
    {
        // A name of 16 characters fills the value without an end: it is read up to the value's
        // size, never past it.
        m_loginName = LoginFieldText(stored, static_cast<size_t>(got));
        if (m_nameField)
            m_nameField->SetText(m_loginName.c_str());
        LoadSavedPassword(m_loginName);
    }
    else
    {
        m_loginName.clear();
        if (m_nameField)
            m_nameField->SetText("");
    }
}

void CLoginShell::LoadSavedPassword(const std::string& login)
{
    if (!m_passwordField)
        return;
    std::string remembered;
    // In LAN play no remembered password is read: the field stays empty.
    if (m_loginMode == 1 && !login.empty() && RememberedPasswords::Load(login, remembered))
    {
        m_password = remembered;
        m_passwordField->SetPassword(m_password.c_str());
        if (m_rememberBox)
            m_rememberBox->SetButtonState(BUTTON_ON);
    }
    else
    {
        std::fill(m_password.begin(), m_password.end(), '\0');
        m_password.clear();
        m_passwordField->SetPassword("");
        if (m_rememberBox && m_loginMode == 1)
            m_rememberBox->SetButtonState(BUTTON_OFF);
    }
    std::fill(remembered.begin(), remembered.end(), '\0');
}

bool CLoginShell::IsRemembering() const
{
    return m_rememberBox && m_rememberBox->IsOn();
}

void CLoginShell::SaveLogin()
{
    if (!m_rememberBox || m_loginName.empty())
        return;
    CreateRegEntry users(HKEY_CURRENT_USER, kUsersKey);
    if (users.IsOpen())
    {
        char field[MaxLoginLength] = {};
        std::memcpy(field, m_loginName.data(), std::min(m_loginName.size(), sizeof field));
        users.SetValue(kLoginDefaultUser, field, sizeof field, REG_BINARY);
    }
    users.Close();
    // The password is not remembered (nor forgotten) here: the server has not answered yet. The
    // box's choice goes with what was typed, and takes effect once the server accepts the login.
}

std::string CLoginShell::AccountPageAddress(int command)
{
    const char* name = command == CMD_NEW_ACCOUNT ? "NEWUSER" : command == CMD_UPDATE_ACCOUNT ? "UPDATEUSER" : nullptr;
    if (!name)
        return std::string();
    RegEntry machine(HKEY_LOCAL_MACHINE, kUsersKey);
    char buffer[kLoginAddressBuffer] = {};
    // Read whole and ended, or not at all.
    const bool read = machine.IsOpen() && machine.GetString(name, buffer, sizeof buffer);
    machine.Close();
    const std::string address = read ? std::string(buffer, strnlen(buffer, sizeof buffer)) : std::string();
    return DesktopOpener::IsWebAddress(address) ? address : std::string();
}

bool CLoginShell::OpenAccountPage(int command)
{
    const std::string address = AccountPageAddress(command);
    return !address.empty() && DesktopOpener::Open(address);
}

bool CLoginShell::LogInCreatingAccount()
{
    m_creatingAccount = true;
    const bool forward = OnForward();
    m_creatingAccount = false;
    return forward;
}

bool CLoginShell::OnForward()
{
    if (m_nameField && m_nameField->IsEditing())
    {
        // Ending the name's editing runs its step (the name and its remembered password) now;
        // the report it queued is spent.
        m_nameField->SetEditing(false);
        FindCommand(CMD_NAME, true);
        if (m_nameField)
            OnNameEdited();
    }
    if (m_passwordField && m_passwordField->IsEditing())
        m_passwordField->SetEditing(false);
    if (m_nameField)
        m_loginName = LoginFieldText(m_nameField->GetText().GetString(), m_nameField->GetText().GetLength());
    if (m_passwordField && m_loginMode == 1)
        m_password = m_passwordField->GetPassword().GetString();
    else
        m_password.clear();

    if (m_loginName.empty())
    {
        CErrorCommand().Show(kEmptyNameMessage, "", 0);
        return false;
    }
    if (m_loginMode == 1 && m_password.empty())
    {
        // The remembered password logs in; a box the player unticked still forgets it.
        const bool remember = IsRemembering();
        LoadSavedPassword(m_loginName);
        if (!remember && m_rememberBox)
            m_rememberBox->SetButtonState(BUTTON_OFF);
    }
    SaveLogin();

    if (CGameSettings* settings = CSystemCommand().GetGameSettings())
    {
        settings->Login(m_loginName.c_str());
        settings->Password(m_loginMode == 1 ? m_password.c_str() : "");
        settings->CreatingAccount(m_loginMode == 1 && m_creatingAccount);
        settings->SuddenDeath(false);
        // The screen's mode says which network: a click elsewhere on the panel (the new-account
        // button) can leave both options unlit.
        settings->GameType(m_loginMode == 1 ? PLAYGOLF_INTERNET : PLAYGOLF_LAN);
    }
    // What was typed stays in this program's memory until the login is done, so that a login
    // that does not get through comes back to this screen as it was typed.
    LoginReturn typed;
    typed.login = m_loginName;
    typed.password = m_loginMode == 1 ? m_password : std::string();
    typed.internet = m_loginMode == 1;
    typed.remember = IsRemembering();
    typed.creatingAccount = m_loginMode == 1 && m_creatingAccount;
    LoginReturnSlot::Keep(typed);
    // The screen's own copy is not kept past the hand-over.
    std::fill(m_password.begin(), m_password.end(), '\0');
    m_password.clear();
    SetResult(APP_START_GAME_2);
    return CFwdBkScreen::OnForward();
}

bool CLoginShell::OnBack()
{
    SetResult(APP_MAIN_MENU);
    PostCommand(-1);
    return true;
}
