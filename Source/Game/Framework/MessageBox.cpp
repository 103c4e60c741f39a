#include "Game/Framework/MessageBox.h"

#include "Game/Shells/ShellHost.h"
#include "Game/Shells/ShellMessages.h"
#include "Game/Framework/Buttons.h"
#include "Game/Shells/ModalLoop.h"
#include "Platform/Animator/Widgets.h"
#include "Platform/DXWrap/Display.h"
#include "Engine/Commands.h"
#include "Platform/Image/Image.h"
#include "Platform/Language/Language.h"
#include "Platform/Utils/Debug.h"
#include "Platform/Win/Clock.h"
#include "Platform/Win/Cursor.h"
#include "Platform/Win/Host.h"
#include "Platform/Win/Window.h"

namespace
{
// Captions of the buttons, by text id.
const int kCancelText = 29001;
const int kOkText = 29004;
const int kYesText = 29007;
const int kNoText = 29008;
const int kRetryText = 29013;
const int kAbortText = 29091;
const int kIgnoreText = 29092;

// The box layout, in box coordinates.
const RECT kCaptionRect{7, 0, 372, 23};
const RECT kBodyRect{7, 28, 372, 148};
const RECT kButtonPlaces[CMessageBox::MaxButtons] = {
    {132, 154, 207, 173},
    {215, 154, 290, 173},
    {298, 154, 373, 173},
};
const int kCaptionSize = 18;
const int kCaptionFormat = 4;
const int kBodySize = 12;
const int kBodyFormat = 21;
const int kButtonTextSize = 14;
const int kButtonTextFormat = 37;
const COLORREF kBlack = MakeColour(0, 0, 0);
const COLORREF kWhite = MakeColour(255, 255, 255);
// The box's picture and texts lie above the screens; its buttons above the picture.
const int kContentSortOrder = 11;
const int kButtonSortOrder = 12;
// The background flag the box gives its picture.
const int kBackgroundFlags = 8;

CString Text(int id)
{
    CString text;
    GetString(id, text);
    return text;
}

CGolfShell* TopShell()
{
    return dynamic_cast<CGolfShell*>(CShell::GetAppShell());
}

CMessageBox* s_openBox = nullptr;
bool s_programEnding = false;
} // namespace

// CDisplayBox

CDisplayBox::CDisplayBox(const RECT& rect) : CAnimatedDisplayShell(rect, 0)
{
    if (CShell* top = GetAppShell())
    {
        const RECT* topRect = top->GetRect();
        // Signed division: a box larger than the top shell gets a negative origin.
        m_originX = ((topRect->right - topRect->left) - (rect.right - rect.left)) / 2;
        m_originY = ((topRect->bottom - topRect->top) - (rect.bottom - rect.top)) / 2;
    }
}

RECT CDisplayBox::AtOrigin(const RECT& rect) const
{
    return RECT{rect.left + m_originX, rect.top + m_originY, rect.right + m_originX, rect.bottom + m_originY};
}

bool CDisplayBox::OnSetCursor(ShellEvent* event)
{
    SetCursor(LoadCursor(nullptr, HandCursor));
    return true;
}

bool CDisplayBox::Open(int pictureId)
{
    CGolfShell* top = TopShell();
    if (!top)
        return false;
    PushCapture(this);
    top->AddShell(this);
    m_open = true;
    int picture = pictureId & 0xFFFF;
    if (picture != 0)
    {
        m_texture.Load(picture);
        SetBackground(picture, kBackgroundFlags, GetBmpInstance());
        // The background is drawn where the box is, not at the corner of the screen.
        if (m_backgroundFrame)
            m_backgroundFrame->Move(m_originX, m_originY);
    }
    return true;
}

int CDisplayBox::Close()
{
    RemoveCapture(this);
    m_open = false;
    CGolfShell* top = TopShell();
    if (top && top->HasShell(this))
        return top->DetachShell(this);
    return GetResult();
}

// CMessageBox::ButtonSet

int CMessageBox::ButtonSet::Count() const
{
    int count = 0;
    for (const Entry& entry : buttons)
        count += entry.id != 0 ? 1 : 0;
    return count;
}

bool CMessageBox::ButtonSet::Has(int id) const
{
    if (id == 0)
        return false;
    for (const Entry& entry : buttons)
    {
        if (entry.id == id)
            return true;
    }
    return false;
}

int CMessageBox::ButtonSet::DefaultAnswer() const
{
    for (const Entry& entry : buttons)
    {
        if (entry.id != 0)
            return entry.id;
    }
    return 0;
}

int CMessageBox::ButtonSet::EscapeAnswer() const
{
    // Escape never says yes: a question is answered No when it has no Cancel.
    if (Has(IDNO) && !Has(IDCANCEL))
        return IDNO;
    return UnansweredAnswer();
}

int CMessageBox::ButtonSet::UnansweredAnswer() const
{
    if (Has(IDCANCEL))
        return IDCANCEL;
    return Count() == 1 ? DefaultAnswer() : 0;
}

CMessageBox::ButtonSet CMessageBox::ButtonsOfType(UINT type)
{
    const ButtonSet::Entry none{0, 0};
    const ButtonSet::Entry ok{IDOK, kOkText};
    const ButtonSet::Entry cancel{IDCANCEL, kCancelText};
    const ButtonSet::Entry yes{IDYES, kYesText};
    const ButtonSet::Entry no{IDNO, kNoText};
    const ButtonSet::Entry retry{IDRETRY, kRetryText};
    const ButtonSet::Entry abort{IDABORT, kAbortText};
    const ButtonSet::Entry ignore{IDIGNORE, kIgnoreText};
    switch (type & MB_TYPEMASK)
    {
    case MB_OK:
        return ButtonSet{{none, none, ok}};
    case MB_OKCANCEL:
        return ButtonSet{{none, ok, cancel}};
    case MB_ABORTRETRYIGNORE:
        return ButtonSet{{abort, retry, ignore}};
    case MB_YESNOCANCEL:
        return ButtonSet{{yes, no, cancel}};
    case MB_YESNO:
        return ButtonSet{{none, yes, no}};
    case MB_RETRYCANCEL:
        return ButtonSet{{none, retry, cancel}};
    case 6: // cancel, try again, continue: only Cancel is offered
        return ButtonSet{{none, none, cancel}};
    default:
        // A type without buttons of its own could never be answered; it gets an OK button.
        return ButtonSet{{none, none, ok}};
    }
}

// CMessageBox

CMessageBox::CMessageBox() : CDisplayBox(RECT{0, 0, Width, Height}), m_alive(std::make_shared<bool>(true)) {}

CMessageBox::~CMessageBox()
{
    *m_alive = false;
    // A box deleted while its loop runs leaves the chain of open boxes whole.
    if (s_openBox == this)
        s_openBox = m_outerBox;
    for (CMessageBox* box = s_openBox; box; box = box->m_outerBox)
    {
        if (box->m_outerBox == this)
            box->m_outerBox = m_outerBox;
    }
    DeleteContents();
}

CMessageBox* CMessageBox::GetOpenBox()
{
    return s_openBox;
}

CPushButtonShell* CMessageBox::GetButton(int id) const
{
    for (int i = 0; i < MaxButtons; ++i)
    {
        if (m_buttons[i] && m_buttonSet.buttons[i].id == id)
            return m_buttons[i];
    }
    return nullptr;
}

void CMessageBox::CreateContents(const char* text, const char* caption, UINT type)
{
    m_buttonSet = ButtonsOfType(type);

    m_picture =
        new ShowAnimate(new SurfaceFrame(BoxPicture, GetOrigin(), 1.0f, GetBmpInstance()), kContentSortOrder);
    m_caption = new AnimatedText(
        new TextInfo(caption ? caption : "", AtOrigin(kCaptionRect), kCaptionSize, kCaptionFormat, kBlack));
    m_caption->SetSortOrder(kContentSortOrder);
    m_body =
        new AnimatedText(new TextInfo(text ? text : "", AtOrigin(kBodyRect), kBodySize, kBodyFormat, kBlack));
    m_body->SetSortOrder(kContentSortOrder);
    ShowAnimation(m_picture);
    ShowAnimation(m_caption);
    ShowAnimation(m_body);

    for (int i = 0; i < MaxButtons; ++i)
    {
        const ButtonSet::Entry& entry = m_buttonSet.buttons[i];
        if (entry.id == 0)
            continue;
        const RECT& place = kButtonPlaces[i];
        RECT size{0, 0, place.right - place.left, place.bottom - place.top};
        ButtonInfo info(nullptr, entry.id, AtOrigin(place.left, place.top), size, ButtonPicture,
                        ButtonPressedPicture, 0, BUTTON_OFF);
        auto* label = new TextInfo(entry.captionId, size, kButtonTextSize, kButtonTextFormat, kWhite);
        auto* button = new CPushButtonShell(this, &info, nullptr, label, false, 1.0f);
        button->SetDrawOrder(kButtonSortOrder);
        ActivateControl(button);
        m_buttons[i] = button;
    }
}

void CMessageBox::DeleteContents()
{
    delete m_caption;
    m_caption = nullptr;
    delete m_body;
    m_body = nullptr;
    delete m_picture;
    m_picture = nullptr;
}

void CMessageBox::SetProgramEnding(bool ending)
{
    s_programEnding = ending;
}

bool CMessageBox::IsProgramEnding()
{
    return s_programEnding;
}

int CMessageBox::Open(const char* text, const char* caption, UINT type)
{
    if (s_programEnding)
    {
        const std::string said = caption && *caption ? std::string(caption) + ": " + (text ? text : "")
                                                     : std::string(text ? text : "");
        KeepProblemForPlayer(said);
        return ButtonsOfType(type).UnansweredAnswer();
    }
    std::shared_ptr<bool> alive = m_alive;
    CreateContents(text, caption, type);
    const int unanswered = m_buttonSet.UnansweredAnswer();
    if (!CDisplayBox::Open(BackgroundPicture))
    {
        // Without a top shell there is no tree to show the box in; the window system's box
        // still gets the question answered.
        DeleteContents();
        RemoveAllShells();
        for (CPushButtonShell*& button : m_buttons)
            button = nullptr;
        return ::MessageBox(GetHostMainWindow(), text, caption, type);
    }

    while (ShowCursor(TRUE) < 0)
    {
    }

    m_outerBox = s_openBox;
    s_openBox = this;
    RunModal();
    if (!*alive)
        return unanswered;
    s_openBox = m_outerBox;

    DeleteContents();
    int result = Close();
    for (CPushButtonShell*& button : m_buttons)
        button = nullptr;

    // On a software display the screen under the box is drawn again at once, so the box leaves
    // no trace.
    CDisplay* display = GetDisplay();
    if (display && !display->IsHardware())
        CAnimationCommand().UpdateAnimations();

    return result != 0 ? result : unanswered;
}

int CMessageBox::Open(int textId, const char* caption, UINT type)
{
    return Open(Text(textId), caption, type);
}

int CMessageBox::Open(const char* text, int captionId, UINT type)
{
    return Open(text, Text(captionId), type);
}

int CMessageBox::Open(int textId, int captionId, UINT type)
{
    return Open(Text(textId), Text(captionId), type);
}

bool CMessageBox::IsFinished()
{
    if (GetResult() != 0 || GetCommand() == -1 || PeekCommand() == -1)
        return true;
    CGolfShell* top = TopShell();
    return !top || !top->HasShell(this);
}

bool CMessageBox::RunModal()
{
    std::shared_ptr<bool> alive = m_alive;
    // The box's loop is on the stack from here on: nothing the loop steps may step or end the box
    // but the loop itself.
    CRunningShell running(this);
    CAnimationCommand().Play();
    DWORD last = 0;
    while (!IsFinished())
    {
        // A scripted run answers the program's boxes from the same answers as the system's, in
        // the order they were written; an answer the box has no button for is its first button.
        int answer = 0;
        IHostBackend* host = GetHostBackend();
        if (host && host->TakeAnswer(answer))
        {
            SetResult(m_buttonSet.Has(answer) ? answer : m_buttonSet.DefaultAnswer());
            break;
        }
        // The window is being closed: the box ends unanswered, and the close is handled by the
        // loop the box returns to, as it is without a box.
        if (ModalLoop::IsCloseWaiting())
            break;
        if (ShellHost::IsMessagePending())
        {
            // Only the quit message waits: the program is ending, and so does the box.
            if (!ModalLoop::DispatchOne())
                break;
        }
        else
        {
            DWORD now = GetTickCount();
            if (static_cast<DWORD>(now - last) > ModalLoop::kStepInterval)
            {
                ModalLoop::StepTopShellChildren(this);
                last = now;
            }
            else
            {
                // Between the tree's steps the box's frame is shown, and the host paces the loop by
                // the display's refresh as it does the main loop's, so an open box does not spin.
                ShellHost::PresentFrame();
                Sleep(1);
            }
        }
        if (!*alive)
            return false;
    }
    return false;
}

bool CMessageBox::Tick()
{
    // A press of one of the box's buttons arrives as its command and becomes the answer.
    int command = GetCommand();
    if (GetResult() == 0 && m_buttonSet.Has(command))
        SetResult(command);
    return CDisplayBox::Tick();
}

bool CMessageBox::PressButton(int id)
{
    CPushButtonShell* button = GetButton(id);
    if (!button || !HasShell(button))
        return false;
    button->Click();
    return true;
}

bool CMessageBox::AnswerKey(ShellEvent* event)
{
    if (event->message != WM_KEYDOWN)
        return false;
    if (event->x == VK_RETURN)
        return PressButton(m_buttonSet.DefaultAnswer());
    if (event->x == VK_ESCAPE)
        return PressButton(m_buttonSet.EscapeAnswer());
    return false;
}

bool CMessageBox::OnKey(ShellEvent* event)
{
    return AnswerKey(event);
}

bool CMessageBox::OnMouse(ShellEvent* event)
{
    return CAnimatedDisplayShell::OnMouse(event);
}

void CMessageBox::Redraw()
{
    CAnimatedDisplayShell::Redraw();
}

// CRemoteMessageBox

bool CRemoteMessageBox::OnKey(ShellEvent* event)
{
    bool ctrl = (GetAsyncKeyState(VK_CONTROL) & 0x8000) != 0;
    if (event->message == WM_KEYDOWN && event->x == HotKeyL && ctrl)
    {
        ShellHost::PostShellMessage(MSG_HOTKEY_L, -1);
        return true;
    }
    return AnswerKey(event);
}
