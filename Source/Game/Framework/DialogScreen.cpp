#include "Game/Framework/DialogScreen.h"

#include "Game/Shells/ShellMessages.h"
#include "Game/Shells/TopShell.h"
#include "Game/Framework/Buttons.h"
#include "Platform/Animator/Widgets.h"
#include "Engine/SituationCommand.h"
#include "Platform/DXWrap/FullScreen.h"
#include "Platform/Image/Image.h"
#include "Platform/Utils/RegEntry.h"
#include "Platform/Win/Cursor.h"
#include "Platform/Win/Window.h"

#include <algorithm>
#include <string>

namespace
{
struct BarButtonPlace
{
    RECT rect;
    int command;
};

// Bar-button kinds 1 to 6.
const BarButtonPlace kBarButtons[CDialogScreen::BarButtonKinds] = {
    {{719, 564, 792, 600}, BAR_FORWARD},
    {{19, 564, 97, 600}, BAR_BACK},
    {{677, 564, 784, 600}, BAR_FORWARD},
    {{619, 564, 657, 600}, BAR_FORWARD},
    {{691, 564, 789, 600}, BAR_DONE},
    {{700, 564, 783, 600}, BAR_FORWARD},
};

// The help line on an 800 x 600 screen: clear of the bar buttons in the bottom corners.
const RECT kHelpLineRect = {100, 580, 616, 600};
const COLORREF kHelpLineGround = RGB(0, 36, 78);
const char* const kHelpLinePlaceholder = "Text is uninitialized...this should never be seen.";

std::string InterfaceKeyPath()
{
    return RegEntry::ProductPath("Interface");
}
} // namespace

CDialogScreen::CDialogScreen(CShell* owner, const RECT& rect)
    : CAnimatedDisplayShell(rect, 0), m_owner(owner)
{
    // The screen knows its owner as its parent from the start, so that it can be placed over the
    // owner and convert points before the owner attaches it.
    m_parent = dynamic_cast<CGolfShell*>(owner);
}

CDialogScreen::~CDialogScreen()
{
    delete m_helpLine;
    m_helpLine = nullptr;
    if (GetAnimator())
        ReleaseBackground(false);
}

bool CDialogScreen::GetBarButtonPlace(int kind, RECT* rect, int* command)
{
    if (kind < 1 || kind > BarButtonKinds)
        return false;
    const BarButtonPlace& place = kBarButtons[kind - 1];
    if (rect)
        *rect = place.rect;
    if (command)
        *command = place.command;
    return true;
}

void CDialogScreen::InitScreen(int backgroundId, bool modal)
{
    m_modal = modal;

    if (m_owner)
    {
        const RECT* ownerRect = m_owner->GetRect();
        POINT position{ownerRect->left, ownerRect->top};
        SIZE size{ownerRect->right - ownerRect->left, ownerRect->bottom - ownerRect->top};
        OnParentMoved(&position, &size);
    }

    if (modal)
    {
        PushCapture(this);
        SituationCommand(0).DisableEvents(SituationGroup);
        if (CModelManager* models = CModelManager::Get())
            models->FlushGolferAnimations();
    }

    // The help line is shown by the first help text that arrives.
    delete m_helpLine;
    // Along the bottom of the screen (the display, for a dialog over a round at any display
    // mode) between the bar buttons' corners, in white words on a deep navy band of their own,
    // readable on whatever is under them.
    const RECT screen = FullScreenRectOr(800, 600);
    const int height = kHelpLineRect.bottom - kHelpLineRect.top;
    const RECT line = screen.bottom > height && screen.right > kHelpLineRect.right
                          ? RECT{kHelpLineRect.left, screen.bottom - height,
                                 screen.right - (800 - kHelpLineRect.right), screen.bottom}
                          : kHelpLineRect;
    TextInfo* info = new TextInfo(kHelpLinePlaceholder, line, 10,
                                  TextFormat::Center | TextFormat::VCenter, 0xFFFFFF, kHelpLineGround);
    info->SetTextColorOn(0xFFFFFF, kHelpLineGround);
    info->SetFont(12, "Arial", false, true, -1);
    m_helpLine = new AnimatedText(info);
    m_helpLine->AutoDelete(false);
    m_helpLine->SetSortOrder(HelpLineSortOrder);

    CAnimatedDisplayShell::Activate();
    SetBackground(backgroundId, GetBackgroundFlags(), nullptr);
}

int CDialogScreen::Deactivate()
{
    int result = CAnimatedDisplayShell::Deactivate();
    // The controls went with the children.
    m_focusList.clear();
    m_barButtons.clear();
    m_selectedControl = nullptr;
    SituationCommand(0).EnableEvents(SituationGroup);
    return result;
}

void CDialogScreen::DropRemovedSelection()
{
    if (m_selectedControl && !HasShell(m_selectedControl))
        m_selectedControl = nullptr;
}

bool CDialogScreen::Tick()
{
    DropRemovedSelection();
    switch (GetCommand())
    {
    case BAR_BACK:
        OnBack();
        break;
    case BAR_DONE:
        OnDone();
        break;
    case BAR_HELP:
        OnHelp();
        break;
    case BAR_FORWARD:
        OnForward();
        break;
    default:
        break;
    }
    return CAnimatedDisplayShell::Tick();
}

bool CDialogScreen::OnSetCursor(ShellEvent* event)
{
    SetCursor(LoadCursor(nullptr, IDC_HAND_RESOURCE));
    return true;
}

bool CDialogScreen::OnMessage(ShellEvent* event)
{
    if (event->message == 0 && m_helpLine)
    {
        if (event->param == MSG_HELP_TEXT_SHOW)
        {
            m_helpLine->SetText(static_cast<int>(event->data));
            ShowAnimation(m_helpLine);
        }
        else if (event->param == MSG_HELP_TEXT_CLEAR)
        {
            // The line stays on screen, empty, until the next help text.
            m_helpLine->SetText("");
        }
    }
    return CAnimatedDisplayShell::OnMessage(event);
}

bool CDialogScreen::OnMouse(ShellEvent* event)
{
    DropRemovedSelection();
    return CAnimatedDisplayShell::OnMouse(event);
}

bool CDialogScreen::OnKey(ShellEvent* event)
{
    DropRemovedSelection();
    if (CAnimatedDisplayShell::OnKey(event))
        return true;
    if (!m_modal || event->message != WM_KEYDOWN)
        return false;
    switch (event->x)
    {
    case VK_TAB:
        if (GetAsyncKeyState(VK_SHIFT) & 0x8000)
            return FocusPrevious();
        return FocusNext();
    case VK_RETURN:
    case VK_SPACE:
        if (m_selectedControl)
        {
            if (auto* control = dynamic_cast<CAnimatedControlShell*>(m_selectedControl))
                control->Click();
        }
        return true;
    case VK_ESCAPE:
        return Cancel();
    case VK_LEFT:
    case VK_UP:
        return FocusPrevious();
    case VK_RIGHT:
    case VK_DOWN:
        return FocusNext();
    default:
        return false;
    }
}

void CDialogScreen::OnParentMoved(POINT* position, SIZE* size)
{
    // A screen always covers its owner. Its pictures are drawn from the display's corner, so it
    // stands there too, where an owner reaches past the display (the frame puts the top shell at
    // the window's position, left of and above the display): a point the mouse gives then falls
    // on what is drawn under it.
    POINT at = position ? POINT{std::max<LONG>(0, position->x), std::max<LONG>(0, position->y)} : POINT{};
    Move(position ? &at : nullptr, size);
    CAnimatedDisplayShell::OnParentMoved(position, size);
}

UINT CDialogScreen::GetLayer()
{
    return m_modal ? ModalLayer : DisplayLayer;
}

int CDialogScreen::SelectedIndex() const
{
    if (!m_selectedControl)
        return -1;
    for (size_t i = 0; i < m_focusList.size(); ++i)
        if (m_focusList[i] == m_selectedControl)
            return static_cast<int>(i);
    return -1;
}

bool CDialogScreen::FocusControl(CAnimatedControlShell* control)
{
    // A control that the screen has removed since it was added is passed over.
    if (!control || !HasShell(control))
        return false;
    return SetFocusShell(control) != nullptr;
}

bool CDialogScreen::FocusNext()
{
    DropRemovedSelection();
    if (m_focusList.empty())
        return false;
    int index = SelectedIndex();
    if (index >= 0 && index + 1 < static_cast<int>(m_focusList.size()))
        return FocusControl(m_focusList[static_cast<size_t>(index) + 1]);
    return FocusControl(m_focusList.front());
}

bool CDialogScreen::FocusPrevious()
{
    DropRemovedSelection();
    if (m_focusList.empty())
        return false;
    int index = SelectedIndex();
    if (index > 0)
        return FocusControl(m_focusList[static_cast<size_t>(index) - 1]);
    return FocusControl(m_focusList.back());
}

bool CDialogScreen::GetInterfaceValue(const char* name, void* buffer, int size)
{
    if (!name || !buffer || size <= 0)
        return false;
    RegEntry entry(HKEY_CURRENT_USER, InterfaceKeyPath().c_str());
    return entry.GetValue(name, buffer, size) > 0;
}

bool CDialogScreen::SetInterfaceValue(const char* name, const void* buffer, int size)
{
    if (!name || (!buffer && size > 0) || size < 0)
        return false;
    CreateRegEntry entry(HKEY_CURRENT_USER, InterfaceKeyPath().c_str());
    return entry.SetValue(name, buffer, size, REG_BINARY);
}

bool CDialogScreen::OnForward()
{
    PostCommand(-1);
    return true;
}

bool CDialogScreen::OnBack()
{
    return true;
}

bool CDialogScreen::OnDone()
{
    PostCommand(-1);
    return true;
}

bool CDialogScreen::OnHelp()
{
    // The running session is told; nothing in it answers the request in this build.
    ITopShell* top = ITopShell::Of(GetAppShell());
    return top && top->SendSessionMessage(MSG_HELP, 0);
}

CHighlightBtnShell* CDialogScreen::CreateBarButton(int kind, int bitmapId, int clickSound, int labelText)
{
    RECT place;
    int command = 0;
    if (!GetBarButtonPlace(kind, &place, &command))
        return nullptr;
    ButtonInfo info(GetBmpInstance(), command, POINT{place.left, place.top},
                    RECT{0, 0, place.right - place.left, place.bottom - place.top}, bitmapId + 1,
                    bitmapId, 0, BUTTON_OFF);
    TextInfo* label = nullptr;
    if (labelText)
    {
        const COLORREF white = RGB(255, 255, 255);
        label = new TextInfo(labelText, RECT{place.left, place.top, place.left + 96, place.top + 32}, 14, 0x25,
                             white);
        label->SetTextColorOn(white, COLOUR_NONE);
    }
    auto* button = new CHighlightBtnShell(this, &info, nullptr, label, 1.0f);
    button->SetClickSound(clickSound);
    AddFocusControl(button);
    m_barButtons.emplace_back(command, button);
    return button;
}

bool CDialogScreen::Cancel()
{
    int command = m_cancelCommand;
    for (int wanted : {BAR_BACK, BAR_DONE})
    {
        if (command != 0)
            break;
        for (const auto& [barCommand, button] : m_barButtons)
            if (barCommand == wanted && HasShell(button) && button->IsShown() && !button->IsDisabled())
            {
                command = wanted;
                break;
            }
    }
    if (command == 0 || GetCommand() == -1)
        return false;
    if (FindCommand(command, false) < 0)
        PostCommand(command);
    return true;
}

void CDialogScreen::AddFocusControl(CAnimatedControlShell* control)
{
    if (!control)
        return;
    m_focusList.push_back(control);
    // Buttons report their selection through the screen's cell; other controls keep their own.
    if (auto* button = dynamic_cast<CButtonShell*>(control))
        button->SetGroupCell(&m_selectedControl);
    ActivateControl(control);
}
