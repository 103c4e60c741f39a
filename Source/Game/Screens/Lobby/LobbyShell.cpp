/*
 * Runs the common part of a lobby screen: it builds the widgets, receives service events and
 * carries out commands. OnMessage mostly turns events into posted commands, and Tick later
 * performs them, rebuilding the player list and the tree from m_network. SetLobbyState moves
 * between the room list, a room and a game and adjusts buttons, chat and lists to match. Modal
 * boxes can outlive the lobby, so several handlers take a weak pointer to m_alive before opening
 * one and test it, and often m_closing, before going on.
 */
#include "Game/Screens/Lobby/LobbyShell.h"

#include "Engine/Commands.h"
#include "Game/Framework/Buttons.h"
#include "Game/Framework/ComboBoxShell.h"
#include "Game/Framework/EditTextShell.h"
#include "Game/Framework/ExpandListBoxShell.h"
#include "Game/Framework/ListBoxShell.h"
#include "Game/Framework/TabShell.h"
#include "Game/Screens/GameSetup/SetupPageParts.h"
#include "Game/Screens/Lobby/LobbyChannels.h"
#include "Game/Screens/Lobby/LobbyChat.h"
#include "Game/Screens/Lobby/LobbyPlayerList.h"
#include "Game/Screens/Lobby/LobbyRecords.h"
#include "Game/Screens/LobbyDialogs/CreateRoomShell.h"
#include "Game/Screens/LobbyDialogs/LobbyDialogParts.h"
#include "Game/Screens/LobbyDialogs/RoomPasswordShell.h"
#include "Game/Screens/LobbyDialogs/SearchShells.h"
#include "Game/Shells/ShellMessages.h"
#include "Game/Shells/TopShell.h"
#include "Platform/Animator/Animate.h"
#include "Platform/Animator/Widgets.h"
#include "Platform/Language/Language.h"
#include "Platform/Utils/Debug.h"
#include "Platform/Win/Cursor.h"
#include "Platform/Win/Window.h"

#include <algorithm>
#include <cstring>

namespace
{
const RECT kLobbyCanvas = {0, 0, 800, 600};
const COLORREF kLobbyBlack = RGB(0, 0, 0);
const COLORREF kLobbyWhite = RGB(255, 255, 255);
const COLORREF kLobbyRow = RGB(0, 51, 151);
const COLORREF kLobbyRowOn = RGB(160, 0, 0);
const COLORREF kLobbyBox = RGB(43, 82, 162);
const int kLobbyYes = 6;
// The system's hourglass.
const int kLobbyWaitCursor = 32514;
const char* const kLobbyNotAvailable = "Not available in this version.";

// The headings' texts in the order the lobby keeps them (0 stands for the literal "0").
const int kLobbyHeadingIds[CLobbyShell::HeadingCount] = {2851, 2852, 2853, 2855, 2854, 2856, 2857, 2858, 0};
// Each box is a whole line high, so that no heading loses the foot of a letter.
const RECT kLobbyHeadingRects[CLobbyShell::HeadingCount] = {
    {64, 95, 83, 113},   {85, 95, 233, 113}, {242, 95, 280, 113}, {283, 95, 319, 113}, {283, 95, 319, 113},
    {473, 95, 671, 113}, {41, 546, 62, 565}, {283, 95, 319, 113}, {684, 95, 727, 113},
};

// The index is the button's id minus LOBBY_BTN_INVITE. Index 3 gives {354, 210, 462, 234} in the
// left column and index 10 gives {658, 436, 766, 460} in the right one. From index 12 on the
// answer is the same taller rectangle.
RECT LobbyButtonRect(int index)
{
    if (index < 8)
        return RECT{354, 126 + 28 * index, 462, 150 + 28 * index};
    if (index < 12)
        return RECT{658, 380 + 28 * (index - 8), 766, 404 + 28 * (index - 8)};
    return RECT{658, 492, 766, 536};
}

std::string Bounded(const std::string& text, size_t length)
{
    return text.size() > length ? text.substr(0, length) : text;
}

CString LobbyText(int id)
{
    CString text;
    GetString(id, text);
    return text;
}

ShowAnimate* LobbyPicture(int bitmapId, int x, int y)
{
    return SetupParts::MakePicture(bitmapId, x, y);
}
} // namespace

CLobbyShell::CLobbyShell() : CGameScreen(CShell::GetAppShell(), kLobbyCanvas) {}

CLobbyShell::~CLobbyShell()
{
    *m_alive = false;
    // The pages go first, while the lobby's other children still exist. After a Deactivate the
    // page, picture, title and heading pointers are already null, so the deletes below do nothing
    // for them.
    LobbyChannels::DropTabs(this, m_tabs, m_currentTab);
    // Buttons that are not on screen are the lobby's own; those on screen go with its children.
    for (CPushButtonShell*& button : m_buttons)
    {
        if (button && !button->GetParent())
            delete button;
        button = nullptr;
    }
    for (CRadioButtonShell*& radio : m_radioButtons)
    {
        if (radio && !radio->GetParent())
            delete radio;
        radio = nullptr;
    }
    RemoveAllShells();
    for (AnimatedText*& heading : m_headings)
    {
        delete heading;
        heading = nullptr;
    }
    delete m_screenPicture;
    delete m_listFrame;
    delete m_chatFrame;
    delete m_inputFrame;
    delete m_channelPicture;
    delete m_title;
}

// ----- Activation and the screen's parts -----

void CLobbyShell::Activate()
{
    Init(true, Background);

    m_screenPicture = LobbyPicture(ScreenPicture, 31, 29);
    ShowAnimation(m_screenPicture);
    for (int i = 0; i < HeadingCount; ++i)
    {
        // Id 0 is no text id here: that heading gets its own format and then the literal "0".
        const int format = kLobbyHeadingIds[i] == 0 ? 37 : 36;
        m_headings[i] =
            SetupParts::MakeText(kLobbyHeadingIds[i], kLobbyHeadingRects[i], 14, format, kLobbyBlack);
        if (kLobbyHeadingIds[i] == 0)
            m_headings[i]->SetText("0");
    }

    // Buttons, list, tree and chat must exist before SetLobbyState below, which enables buttons,
    // clears the chat and fills the lists. CreateTabs, CreateCommandButtons and ShowControls are
    // virtual, so a derived lobby decides what they put on screen.
    CreateTabs();
    CreateCommandButtons();
    MakeControls();
    ShowControls();

    std::string room;
    std::string game;
    // Both names are asked, and a game wins over a room: the room's state is chosen only when no
    // game name comes back, and the room list only when neither does.
    m_network.GetCurrentRoomName(room);
    m_network.GetCurrentGameName(game);
    if (!game.empty())
    {
        // The host of a game that was made before the lobby opened again must still be able to
        // invite: the game is the lobby's current game from the start.
        m_currentGameName = game;
        SetLobbyState(LOBBY_STATE_GAME);
    }
    else if (!room.empty())
        SetLobbyState(LOBBY_STATE_ROOM);
    else
        SetLobbyState(LOBBY_STATE_ROOMS);
    PlayAnimations();
}

void CLobbyShell::MakeControls()
{
    m_listFrame = LobbyPicture(ListFramePicture, 52, 115);

    m_playerInfo = new LobbyPlayerListTextInfo(RECT{70, 123, 314, 347}, 12);
    m_playerInfo->SetFont(12, "Arial", false, false);
    m_playerInfo->SetTextColorOff(kLobbyRow, COLOUR_NONE);
    m_playerInfo->SetTextColorOn(kLobbyRowOn, COLOUR_NONE);
    m_playerInfo->SetLineOffset(16);
    m_playerInfo->AddTabStop(156);
    m_playerInfo->AddTabStop(42);
    m_playerList =
        new CGraphicListBoxShell(this, m_playerInfo, CMD_PLAYER_LIST, PlayerFreePicture, PlayerInGamePicture,
                                 16, 16, CGraphicListBoxShell::PicturesLeft, ListScrollArt, nullptr, 1.0f);
    m_playerList->SetDoubleClickId(CMD_PLAYER_LIST);
    m_playerList->SetOwner(this);

    auto* treeInfo = new ListBoxInfo("", RECT{473, 123, 724, 347}, 12, 0, kLobbyRow);
    treeInfo->SetFont(12, "Arial", false, false);
    treeInfo->SetTextColorOff(kLobbyRow, COLOUR_NONE);
    treeInfo->SetTextColorOn(kLobbyRowOn, COLOUR_NONE);
    m_tree = new CExpandListBoxShell(this, treeInfo, CMD_TREE, ListScrollArt, nullptr, 1.0f);
    // A double click on a row sends the join button's id, so it ends in JoinSelectedGame just like
    // the button. That is why JoinSelectedGame tests the selection again instead of relying on the
    // button being enabled.
    m_tree->SetDoubleClickId(LOBBY_BTN_JOIN_GAME);
    m_tree->SetOwner(this);
    m_tree->AddCountColumn(216);

    auto* comboInfo =
        new ComboBoxInfo("", RECT{65, 546, 205, 573}, RECT{70, 550, 172, 610}, 12, 0, kLobbyWhite, kLobbyBox);
    comboInfo->SetFont(12, "Arial", false, false);
    comboInfo->SetTextColorOff(kLobbyRow, COLOUR_NONE);
    comboInfo->SetTextColorOn(kLobbyRowOn, COLOUR_NONE);
    m_chatTargets = new ComboBoxShell(this, comboInfo, CMD_CHAT_TARGET, ComboPicture, ComboLitPicture,
                                      ComboBackdrop, nullptr, 1.0f);
    m_chatTargets->SetOwner(this);

    m_chatFrame = LobbyPicture(ChatFramePicture, 43, 373);
    auto* chatInfo = new ChatTextInfo(RECT{51, 380, 613, 527}, 12, 32768, kLobbyBlack);
    chatInfo->SetFont(12, "Arial", false, false);
    chatInfo->SetTextColorOff(kLobbyBlack, COLOUR_NONE);
    chatInfo->SetTextColorOn(kLobbyRowOn, kLobbyBox);
    chatInfo->SetLineOffset(14);
    m_chatHistory = new CChatListShell(this, chatInfo, CMD_CHAT_HISTORY);
    m_chatHistory->SetOwner(this);

    m_inputFrame = LobbyPicture(InputFramePicture, 202, 546);
    auto* inputInfo = new ChatEditTextInfo(RECT{202, 549, 762, 569}, 14, 32, kLobbyBlack);
    inputInfo->SetFont(14, "Arial", false, false);
    inputInfo->SetMaxLength(ChatLength);
    inputInfo->ScrollText();
    m_chatInput = new CEditTextShell(this, inputInfo, CMD_CHAT_INPUT);
    m_chatInput->SetOwner(this);

    // The recipients are known from the start: a line typed before any choice goes to the room.
    ResetChatTargets();
}

void CLobbyShell::ShowControls()
{
    for (ShowAnimate* frame : {m_listFrame, m_chatFrame, m_inputFrame})
        if (frame)
        {
            ShowAnimation(frame);
            frame->Show();
        }
    for (CListBoxShell* list :
         {static_cast<CListBoxShell*>(m_playerList), static_cast<CListBoxShell*>(m_tree)})
        if (list)
        {
            ActivateControl(list);
            // Each showing starts without a chosen row, so no button or chat target is taken from
            // an earlier choice.
            list->SetSelection(-1, false);
        }
    if (m_chatInput)
    {
        ActivateControl(m_chatInput);
        m_chatInput->SetEditing(true);
    }
    ActivateControl(m_chatHistory);
    ActivateControl(m_chatTargets);
}

void CLobbyShell::HideControls()
{
    for (ShowAnimate* frame : {m_listFrame, m_chatFrame, m_inputFrame})
        StopAnimation(frame);
    // An open drop-down is folded first, before the combo box itself is hidden below.
    if (m_chatTargets)
        m_chatTargets->SetExpanded(false);
    for (CAnimatedControlShell* control :
         {static_cast<CAnimatedControlShell*>(m_playerList), static_cast<CAnimatedControlShell*>(m_tree),
          static_cast<CAnimatedControlShell*>(m_chatInput),
          static_cast<CAnimatedControlShell*>(m_chatHistory),
          static_cast<CAnimatedControlShell*>(m_chatTargets)})
        HideControl(control);
}

// The buttons are only made here, not put on screen; ShowButton does that one by one. Ids run on
// from LOBBY_BTN_INVITE in the order of the array, and GetButton reverses this by subtraction, so
// a new id has to keep the sequence unbroken.
void CLobbyShell::MakeCommandButtons()
{
    for (int i = 0; i < ButtonCount; ++i)
    {
        const int id = LOBBY_BTN_INVITE + i;
        const RECT r = LobbyButtonRect(i);
        const bool start = id == LOBBY_BTN_START_GAME;
        ButtonInfo info(GetBmpInstance(), id, POINT{r.left, r.top},
                        RECT{0, 0, r.right - r.left, r.bottom - r.top},
                        start ? StartButtonPicture : ButtonPicture,
                        start ? StartButtonLitPicture : ButtonLitPicture, 0, BUTTON_OFF);
        auto* label = new TextInfo(id, r, 12, 37, kLobbyWhite);
        label->SetFont(12, "Arial", false, false);
        label->SetTextColorOff(kLobbyWhite, COLOUR_NONE);
        label->SetTextColorOn(kLobbyWhite, COLOUR_NONE);
        m_buttons[i] = new CPushButtonShell(this, &info, nullptr, label, true, 1.0f);
        m_buttons[i]->SetOwner(this);
    }
}

CPushButtonShell* CLobbyShell::GetButton(int id) const
{
    const int index = id - LOBBY_BTN_INVITE;
    return index >= 0 && index < ButtonCount ? m_buttons[index] : nullptr;
}

bool CLobbyShell::IsButtonEnabled(int id) const
{
    CPushButtonShell* button = GetButton(id);
    if (!button)
        return false;
    // A button that is not shown answers from its saved flag instead of its current one, so the
    // lobby can ask about a button whether or not it is on screen.
    return button->IsShown() ? !button->IsDisabled() : !button->GetSavedDisabled();
}

bool CLobbyShell::IsButtonOnScreen(int id) const
{
    CPushButtonShell* button = GetButton(id);
    return button && button->GetParent() == this && button->IsShown();
}

// The highlight counts only together with enabled; a disabled button is set to BUTTON_OFF whatever
// was passed. An id without a button is ignored.
void CLobbyShell::EnableButton(int id, bool enabled, bool highlight)
{
    CPushButtonShell* button = GetButton(id);
    if (!button)
        return;
    if (enabled)
        button->EnableButton(highlight ? BUTTON_ON : BUTTON_OFF);
    else
        button->DisableButton(BUTTON_OFF);
}

void CLobbyShell::ShowButton(int id)
{
    if (CPushButtonShell* button = GetButton(id))
        ActivateControl(button);
}

void CLobbyShell::HideButton(int id)
{
    if (CPushButtonShell* button = GetButton(id))
        HideControl(button);
}

void CLobbyShell::DeleteCommandButtons()
{
    // Only buttons on screen are removed and cleared. The others keep their place in the array and
    // are deleted by the destructor, which looks for buttons without a parent.
    for (CPushButtonShell*& button : m_buttons)
        if (button && button->GetParent() == this)
        {
            RemoveControl(button, true);
            button = nullptr;
        }
}

AnimatedText* CLobbyShell::GetHeading(int textId) const
{
    for (int i = 0; i < HeadingCount; ++i)
        if (kLobbyHeadingIds[i] == textId)
            return m_headings[i];
    return nullptr;
}

void CLobbyShell::ShowHeading(int textId, bool show)
{
    AnimatedText* heading = GetHeading(textId);
    if (!heading)
        return;
    if (show)
    {
        ShowAnimation(heading);
        heading->Show();
    }
    else
        StopAnimation(heading);
}

int CLobbyShell::Deactivate()
{
    *m_alive = false;
    // Set before anything is torn down, together with the m_alive flag: from here OnMessage passes
    // events to the base class, and a handler returning from a modal box stops instead of using
    // the controls deleted below.
    m_closing = true;
    LobbyChannels::DropTabs(this, m_tabs, m_currentTab);
    for (ShowAnimate** picture :
         {&m_screenPicture, &m_listFrame, &m_chatFrame, &m_inputFrame, &m_channelPicture})
    {
        // Stopped before deleted, so that the screen does not keep a freed picture. The pointer is
        // nulled afterwards because the destructor deletes the same members.
        StopAnimation(*picture);
        delete *picture;
        *picture = nullptr;
    }
    StopAnimation(m_title);
    delete m_title;
    m_title = nullptr;
    if (m_chatTargets)
        m_chatTargets->SetExpanded(false);
    DropLobbyControl(m_playerList);
    DropLobbyControl(m_tree);
    DropLobbyControl(m_chatInput);
    DropLobbyControl(m_chatHistory);
    DropLobbyControl(m_chatTargets);
    for (CRadioButtonShell*& radio : m_radioButtons)
        DropLobbyControl(radio);
    DeleteCommandButtons();
    // This is a second pointer to the layout given to m_playerList, which has just been dropped.
    // RefreshPlayers tests it before use, so it must not stay set.
    m_playerInfo = nullptr;
    for (AnimatedText*& heading : m_headings)
    {
        StopAnimation(heading);
        delete heading;
        heading = nullptr;
    }
    // The top shell hears of the closing only after the lobby's own parts are gone; without a top
    // shell the notice is left out.
    if (ITopShell* top = ITopShell::Of(GetAppShell()))
        top->NotifySession(MSG_LOBBY_CLOSED, 0);
    return CGameScreen::Deactivate();
}

void CLobbyShell::DropControlShell(CAnimatedControlShell* control)
{
    if (!control)
        return;
    // A control on screen is one of the lobby's children and must leave through RemoveControl; one
    // that is hidden has no such tie and is deleted directly. The caller's pointer is not changed
    // here.
    if (control->GetParent() == this)
        RemoveControl(control, true);
    else
        delete control;
}

void CLobbyShell::Move(POINT* position, SIZE* size)
{
    CAnimatedDisplayShell::Move(position, size);
}

bool CLobbyShell::OnMouse(ShellEvent* event)
{
    return CDialogScreen::OnMouse(event);
}

int CLobbyShell::GetHelpIdAtPoint(POINT* point, int)
{
    // The id passed in is ignored, and the lobby's own HelpTopic is handed on instead.
    return CGameScreen::GetHelpIdAtPoint(point, HelpTopic);
}

// ----- Commands -----

bool CLobbyShell::Tick()
{
    switch (GetCommand())
    {
    case LOBBY_CMD_REFRESH_PLAYERS:
        RefreshPlayers();
        break;
    case LOBBY_CMD_REFRESH_GAMES:
        RefreshPlayers();
        RefreshTree();
        TraceGames();
        break;
    case LOBBY_CMD_REFRESH_ROOMS:
        RefreshPlayers();
        RefreshRooms();
        break;
    case LOBBY_CMD_WAIT:
        // The command posts itself again and so stays queued as a sign that a wait is going on.
        // CanJoinSelectedGame and CreateOrLeaveGame look for it with FindCommand, and it ends only
        // when someone takes it out of the queue.
        PostCommand(LOBBY_CMD_WAIT);
        break;
    case LOBBY_CMD_ENTER_GAME:
        SetLobbyState(LOBBY_STATE_GAME);
        break;
    case LOBBY_CMD_END_WAIT:
        // Each call takes one waiting command out of the queue, and the loop runs until none is
        // found, since more than one may have been posted.
        while (FindCommand(LOBBY_CMD_WAIT, true) >= 0)
        {
        }
        break;
    case CMD_PLAYER_LIST:
        OnPlayerSelection();
        break;
    case CMD_TREE:
        OnTreeSelection();
        // Choosing a room in the tree joins it at once and may open the password dialog, during
        // which the lobby can start to close. In that case the recipients are left alone.
        if (!m_closing)
            UpdateChatRecipients();
        break;
    case CMD_CHAT_TARGET:
        UpdateChatRecipients();
        break;
    case LOBBY_BTN_INVITE:
        InviteSelectedPlayer();
        break;
    case LOBBY_BTN_ADD_CONTACT:
        AddSelectedToContacts();
        break;
    case LOBBY_BTN_2862:
        RemoveSelectedPlayer();
        break;
    case LOBBY_BTN_JOIN_GAME:
        JoinSelectedGame();
        break;
    case LOBBY_BTN_CREATE_GAME:
        CreateOrLeaveGame();
        break;
    case LOBBY_BTN_CREATE_ROOM:
        OpenCreateRoom();
        break;
    case LOBBY_BTN_SEARCH:
        OpenSearch();
        break;
    case LOBBY_BTN_BUDDIES:
        OpenBuddies();
        break;
    case LOBBY_BTN_LEAVE:
        LeaveRoom();
        break;
    case LOBBY_BTN_START_GAME:
        StartGame();
        break;
    case CCreateRoomShell::RESULT_ROOM_CREATED:
        OnRoomCreated();
        break;
    default:
        break;
    }
    return CDialogScreen::Tick();
}

// ----- Events -----

bool CLobbyShell::OnMessage(ShellEvent* event)
{
    // Message 0 marks an application event. Other messages, a null event and whatever arrives once
    // the lobby is closing go to the base class untouched.
    if (!event || event->message != 0 || m_closing)
        return CDialogScreen::OnMessage(event);
    switch (event->param)
    {
    case MSG_CHAT_LINE:
    {
        // Only the chat event carries chat; a short record is dropped, an unended one is read
        // only as far as it goes.
        int32_t mark = 0;
        std::string text;
        // The record is an int32 followed by the text at offset 4. A record of exactly four bytes
        // gives an empty text, which adds no row to the history.
        if (LobbyRecords::ReadWord(event, &mark) &&
            LobbyRecords::ReadText(event, 4, LobbyRecords::MaxEventText, &text))
        {
            DbgDebugMsg(1, "Lobby chat: %s\n", LobbyRecords::OneLine(text).c_str());
            AddChatLine(text.c_str(), mark == 1);
        }
        return true;
    }
    case MSG_NETWORK_GAME_START:
        // The lobby is ending, so later events are no longer acted on. The answer is false, unlike
        // in the refresh cases, so the start event is not claimed by the lobby.
        m_closing = true;
        PostCommand(-1);
        return false;
    case MSG_PLAYERS_CHANGED:
        // The list is not rebuilt inside the message: the command waits for Tick, which does the
        // rebuilding for this event and the two below.
        PostCommand(LOBBY_CMD_REFRESH_PLAYERS);
        return true;
    case MSG_GAMES_CHANGED:
        PostCommand(LOBBY_CMD_REFRESH_GAMES);
        return true;
    case MSG_ROOMS_CHANGED:
        PostCommand(LOBBY_CMD_REFRESH_ROOMS);
        return true;
    case MSG_JOINED_GAME:
    {
        // Having joined ends any wait still queued; otherwise it would go on posting itself, and
        // CanJoinSelectedGame would keep refusing.
        while (FindCommand(LOBBY_CMD_WAIT, true) >= 0)
        {
        }
        SetLobbyState(LOBBY_STATE_GAME);
        std::string game;
        m_network.GetCurrentGameName(game);
        m_currentGameName = game;
        DbgDebugMsg(1, "Lobby: joined game %s\n", LobbyRecords::OneLine(game).c_str());
        DbgDebugMsg(1, "Lobby: in the game %s\n", LobbyRecords::OneLine(game).c_str());
        PostCommand(LOBBY_CMD_REFRESH_GAMES);
        PostCommand(LOBBY_CMD_REFRESH_PLAYERS);
        return true;
    }
    case MSG_INVITATION:
    {
        std::string game;
        // Cut to leave room for the closing zero in a buffer of GameNameSize. A record shorter
        // than four bytes is dropped, but still counts as handled.
        if (!LobbyRecords::ReadText(event, 4, GameNameSize - 1, &game))
            return true;
        return OnInvitation(game);
    }
    case MSG_SERVER_ERROR:
    {
        std::string text;
        LobbyRecords::ReadText(event, 4, LobbyRecords::MaxEventText, &text);
        // Taken before the box opens, because the lobby may be closed or deleted while it is up.
        // Afterwards only this local pointer may be used until StillOpen has answered. If the
        // lobby is still there, the error also ends a wait.
        std::weak_ptr<bool> alive = m_alive;
        CErrorCommand().Show(text.c_str(), CaptionServerError, 0);
        if (StillOpen(alive))
            PostCommand(LOBBY_CMD_END_WAIT);
        return true;
    }
    case MSG_LOBBY_NOTICE_2917:
        CErrorCommand().Show(TextNotice, "", 0);
        return true;
    default:
        return CDialogScreen::OnMessage(event);
    }
}

// ----- States -----

void CLobbyShell::SetLobbyState(int state)
{
    m_lobbyState = state;
    // Joining and inviting start disabled in each state. They come back through a selection in the
    // tree or the player list, never from the state change itself. An unknown state only stores
    // its number and turns these two off.
    EnableButton(LOBBY_BTN_JOIN_GAME, false);
    EnableButton(LOBBY_BTN_INVITE, false);
    switch (state)
    {
    case LOBBY_STATE_ROOMS:
        ShowRoomListState();
        break;
    case LOBBY_STATE_ROOM:
        ShowRoomState();
        break;
    case LOBBY_STATE_GAME:
        ShowGameState();
        break;
    default:
        break;
    }
}

void CLobbyShell::ShowRoomListState()
{
    if (m_chatHistory)
        m_chatHistory->ClearChat();
    RefreshPlayers();
    RefreshRooms();
}

void CLobbyShell::ShowRoomState()
{
    EnableButton(LOBBY_BTN_JOIN_GAME, false);
    EnableButton(LOBBY_BTN_START_GAME, false);
    EnableButton(LOBBY_BTN_INVITE, false);
    const bool inProgress = m_network.IsGameInProgress();
    // While a game is still in progress, the button keeps its label and the lobby keeps the
    // current game's name. Otherwise the button, which may read as leaving the game, gets its own
    // text back; that text's id is the button's id.
    if (!inProgress)
    {
        if (CPushButtonShell* button = GetButton(LOBBY_BTN_CREATE_GAME))
            button->SetLabelText(LobbyText(LOBBY_BTN_CREATE_GAME).GetString());
        EnableButton(LOBBY_BTN_START_GAME, false);
    }
    if (m_chatHistory)
        m_chatHistory->ClearChat();
    if (!inProgress)
        m_currentGameName.clear();
    RefreshPlayers();
    RefreshTree();
}

void CLobbyShell::ShowGameState()
{
    if (CPushButtonShell* button = GetButton(LOBBY_BTN_CREATE_GAME))
        button->SetLabelText(LobbyText(TextLeaveGame).GetString());
    EnableButton(LOBBY_BTN_JOIN_GAME, false);
    // The way out of the game is open whatever happened to the buttons before.
    if (m_currentChannel != 2)
        EnableButton(LOBBY_BTN_CREATE_GAME, true);
    CPushButtonShell* start = GetButton(LOBBY_BTN_START_GAME);
    // Added only if it is not yet on screen, so that repeated calls do not add it twice. Channel 2
    // gets neither this button nor the enabling above.
    if (start && !IsButtonOnScreen(LOBBY_BTN_START_GAME) && m_currentChannel != 2)
        AddFocusControl(start);
    // GetClientId(-1) is the player's own id. The start button works only for the player whose id
    // is also the host's; for the others it is visible but disabled.
    EnableButton(LOBBY_BTN_START_GAME, m_network.GetClientId(-1) == m_network.GetHostId());
    RefreshPlayers();
    RefreshTree();
}

// ----- The player list -----

bool CLobbyShell::IsRememberedPlayer(const char* name)
{
    // Players are remembered by client id, not by row, because a name that comes or goes shifts
    // the rows of the sorted list.
    const int id = m_network.GetRoomClientId(name);
    return std::find(m_selectedPlayerIds.begin(), m_selectedPlayerIds.end(), id) != m_selectedPlayerIds.end();
}

// The games the lobby lists, in the trace: who follows a run (or a script waiting for a game to
// show) sees what the player sees.
void CLobbyShell::TraceGames()
{
    const int games = m_network.GetNumberOfGames();
    for (int i = 0; i < games; ++i)
    {
        char name[GameNameSize] = {};
        m_network.GetGameName(name, i);
        // The buffer is zeroed first and its last byte is set again here, so the name is ended
        // even if the call filled the whole buffer.
        name[GameNameSize - 1] = 0;
        // Where the game is announced from, where the service tells it: the row the player sees.
        NetworkService::GamePlace place;
        std::string where;
        if (m_network.GetGamePlace(name, place))
            where = ", listed as \"" + LobbyRecords::GamePlaceRow(name, &place) + "\"" +
                    (place.later ? " (another machine announcing the same game)" : "");
        DbgDebugMsg(1, "Lobby: game %s with %d players%s\n", LobbyRecords::OneLine(name).c_str(),
                    m_network.GetNumberOfPlayersInGame(name), where.c_str());
    }
}

void CLobbyShell::RefreshPlayers()
{
    if (!m_playerList || !m_playerInfo)
        return;
    // Scroll position and selection must be read before ClearRows. The selected names are turned
    // into client ids now, while their rows still exist, and are matched against the new rows
    // further down.
    const int top = m_playerList->GetTopLine();
    m_selectedPlayerIds.clear();
    const std::vector<int> selected = m_playerInfo->GetSelectedRows();
    for (auto row = selected.rbegin(); row != selected.rend(); ++row)
        m_selectedPlayerIds.push_back(m_network.GetRoomClientId(m_playerInfo->GetRow(*row).GetString()));
    m_playerList->ClearRows();

    // The names are asked of the list they belong to, by that list's own count.
    const int count = m_network.GetNumberOfPlayers();
    std::vector<CString> names;
    char buffer[PlayerNameSize];
    // A player whose name the service does not give is skipped, so there can be fewer rows than
    // count. Control characters become blanks, which also stops a tab in a name from acting as a
    // column break in the list.
    for (int i = 0; i < count; ++i)
        if (m_network.GetRoomPlayerName(buffer, i))
            names.emplace_back(LobbyRecords::OneLine(buffer).c_str());
    std::sort(names.begin(), names.end(), ComparePlayerNames);

    std::vector<int> keep;
    for (size_t i = 0; i < names.size(); ++i)
    {
        const int row = static_cast<int>(i);
        m_playerList->AddRow(names[i].GetString());
        // The row flag stands for a player who is free, the reverse of being in a game.
        // UpdatePictures below runs once all the flags are set.
        if (m_network.IsPlayerInGame(names[i].GetString(), nullptr))
            m_playerList->ClearRowFlag(row);
        else
            m_playerList->SetRowFlag(row);
        if (IsRememberedPlayer(names[i].GetString()))
            keep.push_back(row);
    }
    // Selected again only after the list is complete. ToggleRow takes one row at a time because
    // several players may have been selected.
    for (int row : keep)
        m_playerInfo->ToggleRow(row);
    const int rows = m_playerList->GetRowCount();
    m_playerList->TopLine(rows > 0 ? std::max(0, std::min(top, rows - 1)) : 0);
    m_playerList->UpdatePictures();
    m_playerList->SetDoubleClickId(0);
}

void CLobbyShell::OnPlayerSelection()
{
    // Without a selected row, or once the program has left the front end, the buttons and the chat
    // target stay as they were.
    if (!m_playerList || m_playerList->GetSelection() < 0 || IsOutsideFrontEnd())
        return;
    CString name;
    m_playerList->GetSelectedText(name);
    SetChatTarget(name);
    EnableButton(LOBBY_BTN_JOIN_GAME, false);
    EnableButton(LOBBY_BTN_2860, false);
    const int own = m_network.GetClientId(-1);
    EnableButton(LOBBY_BTN_ADD_CONTACT, m_network.GetClientId(name.GetString()) != own);
    // True only if the lobby knows its current game and this player is that game's host. Removing
    // and inviting both depend on it, so with an empty game name both stay disabled.
    const bool hosts = !m_currentGameName.empty() && own == m_network.GetHostId(m_currentGameName.c_str());
    // The host may take another player out of his game.
    EnableButton(LOBBY_BTN_2862, hosts && m_network.GetClientId(name.GetString()) != own &&
                                     m_network.IsPlayerInGame(name.GetString(), m_currentGameName.c_str()));
    if (m_lobbyState == LOBBY_STATE_GAME)
    {
        // A null game asks whether the player is in any game, while the test for LOBBY_BTN_2862
        // names the current one. So a player in another game can be neither invited nor removed by
        // this host.
        const bool invitable = hosts && m_network.IsJoinAllowed() && !name.IsEmpty() &&
                               !m_network.IsPlayerInGame(name.GetString(), nullptr);
        EnableButton(LOBBY_BTN_INVITE, invitable, invitable);
    }
    else
        EnableButton(LOBBY_BTN_JOIN_GAME, false);
    UpdateChatRecipients();
}

void CLobbyShell::InviteSelectedPlayer()
{
    if (IsOutsideFrontEnd() || !m_playerList)
        return;
    // The host's right is checked again at the press, because the game or its host can have
    // changed since the selection enabled the button.
    if (m_currentGameName.empty() ||
        m_network.GetClientId(-1) != m_network.GetHostId(m_currentGameName.c_str()))
        return;
    CString name;
    m_playerList->GetSelectedText(name);
    if (name.IsEmpty() || m_network.IsPlayerInGame(name.GetString(), nullptr))
        return;
    m_network.InvitePlayer(name.GetString());
    // Clearing the selection and disabling the button makes the next invitation need a new choice,
    // so a second press does not repeat this one.
    m_playerList->SetSelection(-1, false);
    EnableButton(LOBBY_BTN_INVITE, false);
}

void CLobbyShell::RemoveSelectedPlayer()
{
    // The host takes the chosen player out of his game, never himself.
    if (IsOutsideFrontEnd() || !m_playerList || m_currentGameName.empty())
        return;
    const int own = m_network.GetClientId(-1);
    if (own != m_network.GetHostId(m_currentGameName.c_str()))
        return;
    CString name;
    m_playerList->GetSelectedText(name);
    const int id = m_network.GetClientId(name.GetString());
    // The conditions that enabled the button are tested afresh. An empty name, the host himself,
    // the id -1 and a player outside the current game are refused before anything is sent.
    if (name.IsEmpty() || id == own || id == -1 ||
        !m_network.IsPlayerInGame(name.GetString(), m_currentGameName.c_str()))
        return;
    m_network.RemovePlayerFromGame(id, true);
    m_playerList->SetSelection(-1, false);
    EnableButton(LOBBY_BTN_INVITE, false);
    EnableButton(LOBBY_BTN_2862, false);
}

// ----- The tree -----

const void* CLobbyShell::SelectedNode() const
{
    return m_tree ? m_tree->GetRowNode(m_tree->GetSelection()) : nullptr;
}

int CLobbyShell::SelectedRowKind() const
{
    // The node's tag tells a room from a game. Without a tree, a selection or a node the kind is
    // ROW_NONE, which the join methods refuse.
    const auto* node = static_cast<const CExpandListBoxShell::Node*>(SelectedNode());
    return node ? node->tag : ROW_NONE;
}

std::string CLobbyShell::SelectedRowKey() const
{
    // Joining uses the node's key, not the text shown in the row, since a row may show more than
    // the name the service knows.
    const auto* node = static_cast<const CExpandListBoxShell::Node*>(SelectedNode());
    return node ? std::string(node->key.GetString()) : std::string();
}

void CLobbyShell::RefreshRooms()
{
    // The tree is rebuilt from the service as a whole, so the rooms come back with their games.
    RefreshTree();
}

bool CLobbyShell::CanJoinSelectedGame()
{
    // While a wait is queued no second join is offered, for rooms as well as games.
    if (IsOutsideFrontEnd() || FindCommand(LOBBY_CMD_WAIT, false) >= 0)
        return false;
    const int kind = SelectedRowKind();
    if (kind == ROW_ROOM)
        return true;
    if (kind != ROW_GAME)
        return false;
    const std::string game = SelectedRowKey();
    const bool inProgress = m_network.IsGameInProgress(game.c_str());
    // A game not in progress can be joined unless this player is a host. When blocked, the hole
    // number decides: in progress at hole 0 the answer is no, at hole 3 it is yes.
    const bool blocked = inProgress || m_network.GetClientId(-1) == m_network.GetHostId();
    const bool started = m_network.GetGameHoleNumber(game.c_str()) > 0;
    return !blocked || started;
}

void CLobbyShell::OnTreeSelection()
{
    if (!m_tree || m_tree->GetSelection() < 0 || IsOutsideFrontEnd())
        return;
    // A choice in the tree replaces a chosen player as the chat target, so the next line goes to
    // the room again.
    if (m_playerList && m_playerList->GetSelection() >= 0)
        ResetChatTargets();
    switch (SelectedRowKind())
    {
    case ROW_ROOM:
        JoinSelectedRoom();
        break;
    case ROW_GAME:
    {
        // A game is only offered here, through the highlighted button, whereas choosing a room
        // joins it straight away.
        const bool can = CanJoinSelectedGame();
        EnableButton(LOBBY_BTN_JOIN_GAME, can, can);
        break;
    }
    default:
        break;
    }
}

void CLobbyShell::JoinSelectedRoom()
{
    if (SelectedRowKind() != ROW_ROOM)
        return;
    // A copy of the key, which stays valid if the tree is rebuilt while the password dialog is
    // open.
    const CString room = SelectedRowKey().c_str();
    // The room the player is in is not joined again (a selection that is offered twice).
    std::string current;
    m_network.GetCurrentRoomName(current);
    if (!current.empty() && current == room.GetString())
        return;
    SetWaitCursor();
    CString password;
    if (m_network.IsPasswordRequired(room.GetString()))
    {
        std::weak_ptr<bool> alive = m_alive;
        const bool given = AskRoomPassword(room, password);
        if (!StillOpen(alive) || m_closing || !given)
            return;
    }
    // The game is left only after a needed password has been given, so cancelling the dialog
    // leaves the player in his game.
    if (m_lobbyState == LOBBY_STATE_GAME)
        m_network.LeaveGame();
    if (m_network.JoinRoom(room.GetString(), password.GetString(), true))
    {
        DbgDebugMsg(1, "Lobby: joined room %s\n", LobbyRecords::OneLine(room.GetString()).c_str());
        SetLobbyState(LOBBY_STATE_ROOM);
        // ShowRoomState sets this button's label but does not enable it, and a channel change may
        // have disabled it, so that is done here.
        EnableButton(LOBBY_BTN_CREATE_GAME, true);
        return;
    }
    // A room that cannot be joined says so; the lobby stays as it was.
    if (m_lobbyState == LOBBY_STATE_GAME)
        SetLobbyState(LOBBY_STATE_ROOM);
    CErrorCommand().Show(TextRoomJoinFailed, CaptionNetworkGame, 0);
}

void CLobbyShell::JoinSelectedGame()
{
    if (!CanJoinSelectedGame())
        return;
    if (SelectedRowKind() == ROW_ROOM)
    {
        JoinSelectedRoom();
        return;
    }
    const std::string game = SelectedRowKey();
    SetWaitCursor();
    if (m_network.JoinGame(game.c_str(), ""))
    {
        DbgDebugMsg(1, "Lobby: joined game %s\n", LobbyRecords::OneLine(game).c_str());
        // Set before the state changes, so that the lists rebuilt by ShowGameState already go with
        // the new current game.
        m_currentGameName = game;
        EnableButton(LOBBY_BTN_JOIN_GAME, false);
        SetLobbyState(LOBBY_STATE_GAME);
        return;
    }
    // A game that cannot be joined (full, started, gone) is reported, and the player stays in
    // the lobby with his connection.
    std::weak_ptr<bool> alive = m_alive;
    CErrorCommand().Show(TextJoinFailed, CaptionNetworkGame, 0);
    if (StillOpen(alive) && !m_closing)
        PostCommand(LOBBY_CMD_REFRESH_GAMES);
}

void CLobbyShell::CreateOrLeaveGame()
{
    if (IsOutsideFrontEnd())
        return;
    // One button serves both purposes: in the game state it leaves the game, otherwise it closes
    // the lobby with NET_CREATE_GAME as its result.
    if (m_lobbyState == LOBBY_STATE_GAME)
    {
        LeaveCurrentGame();
        return;
    }
    SetWaitCursor();
    // A wait still queued is broken off before the lobby closes: the game is left and each waiting
    // command is taken out.
    if (FindCommand(LOBBY_CMD_WAIT, false) >= 0)
    {
        m_network.LeaveGame();
        while (FindCommand(LOBBY_CMD_WAIT, true) >= 0)
        {
        }
    }
    Close(NET_CREATE_GAME);
}

void CLobbyShell::LeaveCurrentGame()
{
    SetWaitCursor();
    // Must come before the state change: ShowRoomState clears the game name and restores the
    // button's label only when the service reports no game in progress.
    m_network.LeaveGame();
    SetLobbyState(LOBBY_STATE_ROOM);
}

void CLobbyShell::OpenCreateRoom()
{
    if (IsOutsideFrontEnd())
        return;
    SetWaitCursor();
    // The game is left only when a room is really made, by the dialog: a cancelled dialog keeps
    // the player in his game.
    ShowCreateRoom(m_currentChannel == 0);
}

void CLobbyShell::OpenSearch()
{
    ShowSearch();
}

void CLobbyShell::OpenBuddies()
{
    SetWaitCursor();
    ShowBuddies();
}

void CLobbyShell::AddSelectedToContacts()
{
    if (!m_playerList || m_playerList->GetSelection() < 0)
        return;
    CString name;
    m_playerList->GetSelectedText(name);
    // The player's own name is refused, and so is an empty one; the button's state is not relied
    // on here.
    if (name.IsEmpty() || m_network.GetClientId(name.GetString()) == m_network.GetClientId(-1))
        return;
    AddContact(name);
}

// The create-room dialog made and joined its room: a game the player was in is left only now, so
// that a cancelled dialog leaves the player in the game.
void CLobbyShell::OnRoomCreated()
{
    if (m_lobbyState == LOBBY_STATE_GAME)
    {
        m_network.LeaveGame();
        // Cleared here outright, so the name goes even if ShowRoomState should still find a game
        // in progress and keep it.
        m_currentGameName.clear();
    }
    SetLobbyState(LOBBY_STATE_ROOM);
    EnableButton(LOBBY_BTN_CREATE_GAME, true);
    PostCommand(LOBBY_CMD_REFRESH_ROOMS);
}

void CLobbyShell::ShowCreateRoom(bool tournament)
{
    AddShell(new CCreateRoomShell(tournament, this));
}

void CLobbyShell::ShowSearch()
{
    AddShell(new CSearchShell(this));
}

void CLobbyShell::ShowBuddies()
{
    SetWaitCursor();
    AddShell(new BuddiesShell(this));
}

void CLobbyShell::AddContact(const CString& name)
{
    if (!LobbyDialogParts::AddContact(name.GetString()))
        CErrorCommand().Show(kLobbyNotAvailable, "", 0);
}

bool CLobbyShell::AskRoomPassword(const CString&, CString& password)
{
    std::string typed;
    const bool given = RoomPasswordShell::Ask(this, &typed) == 1;
    // A cancelled dialog empties the caller's password, so typed text cannot be used by mistake.
    password = given ? typed.c_str() : "";
    return given;
}

bool CLobbyShell::OnInvitation(const std::string& game)
{
    if (game.empty())
        return true;
    // The same game is already the current one, or its question is still open: there is nothing to
    // ask or decline, and the event is not claimed.
    if (!m_currentGameName.empty() && m_currentGameName == game)
        return false;
    const bool considered = m_currentGameName.empty() && !m_network.IsGameInProgress();
    if (!considered)
    {
        // The player is busy with a game: the invitation is declined and his game stays his.
        m_network.InviteDecline(game.c_str());
        return true;
    }
    // Set before the question opens. If another invitation arrives meanwhile, this name makes the
    // lobby count as busy and decline it, and a repeat of the same one is ignored. Declining or
    // failing to join below clears the name again.
    m_currentGameName = game;
    CString question;
    question.Format(LobbyText(TextInvitation).GetString(), LobbyRecords::OneLine(game).c_str());
    std::weak_ptr<bool> alive = m_alive;
    const int answer = CErrorCommand().Show(question.GetString(), CaptionInvitation, 4);
    if (!StillOpen(alive) || m_closing)
        return true;
    if (answer == kLobbyYes)
    {
        if (m_network.JoinGame(game.c_str(), ""))
        {
            // In the game now, as after a join from the tree: its buttons and its rows.
            DbgDebugMsg(1, "Lobby: joined game %s\n", LobbyRecords::OneLine(game).c_str());
            SetLobbyState(LOBBY_STATE_GAME);
            PostCommand(LOBBY_CMD_REFRESH_GAMES);
            PostCommand(LOBBY_CMD_REFRESH_PLAYERS);
            return true;
        }
        m_network.InviteDecline(game.c_str());
        // The members are put in order before the error box opens, because nothing of the lobby
        // may be touched after it without a StillOpen test.
        m_currentGameName.clear();
        CErrorCommand().Show(TextInvitationJoinFailed, CaptionNetworkGame, 0);
        return true;
    }
    m_network.InviteDecline(game.c_str());
    m_currentGameName.clear();
    return true;
}

void CLobbyShell::StartGame()
{
    if (IsOutsideFrontEnd())
        return;
    // Only the host sends the settings; a player who is not the host goes straight on to the
    // start.
    if (m_network.GetClientId(-1) == m_network.GetHostId())
        m_network.SendGameSettings(-1);
    // Set before the root shell gets the event: if the event comes back to this lobby, OnMessage
    // hands it to the base class and does not post the closing command a second time.
    m_closing = true;
    ShellEvent start = ShellEvent::AppMessage(MSG_NETWORK_GAME_START, intptr_t(0));
    if (CShell* root = GetAppShell())
        root->OnMessage(&start);
    PostCommand(-1);
}

void CLobbyShell::LeaveRoom()
{
    if (!IsOutsideFrontEnd())
    {
        SetWaitCursor();
        // The game is left before the room that holds the player. Outside the front end neither is
        // left and no result is set; the screen only closes.
        if (m_lobbyState == LOBBY_STATE_GAME)
            m_network.LeaveGame();
        m_network.LeaveRoom();
        SetResult(NET_DISCONNECT);
    }
    m_closing = true;
    // The base class is called directly, because the lobby's own OnDone would come back to
    // LeaveRoom.
    CDialogScreen::OnDone();
}

bool CLobbyShell::OnDone()
{
    if (IsOutsideFrontEnd())
    {
        m_closing = true;
        return CDialogScreen::OnDone();
    }
    LeaveRoom();
    return true;
}

void CLobbyShell::Close(int result)
{
    // The result is set before the closing command is posted. Until that command is carried out,
    // m_closing keeps further events from being acted on.
    SetResult(result);
    m_closing = true;
    PostCommand(-1);
}

bool CLobbyShell::IsOutsideFrontEnd()
{
    ITopShell* top = ITopShell::Of(GetAppShell());
    // Without a top shell the answer is false, so the lobby's commands still work.
    return top && !top->IsInFrontEnd();
}

void CLobbyShell::SetWaitCursor()
{
    SetCursor(LoadCursor(nullptr, kLobbyWaitCursor));
}

bool CLobbyShell::StillOpen(const std::weak_ptr<bool>& alive)
{
    // Two cases end here. If the lobby is deleted, the pointer can no longer be locked; if it is
    // only deactivated, the object remains but its flag is false. Being static, the test uses no
    // member of a lobby that may be gone.
    std::shared_ptr<bool> life = alive.lock();
    return life && *life;
}

// ----- Chat -----

void CLobbyShell::ClearForChannelChange()
{
    ResetChatTargets();
    // Only the first ChannelButtons ids are disabled; the buttons after them keep their state
    // through a channel change.
    for (int id = LOBBY_BTN_INVITE; id < LOBBY_BTN_INVITE + ChannelButtons; ++id)
        EnableButton(id, false);
    if (m_playerList)
        m_playerList->SetSelection(-1, false);
    if (m_tree)
        m_tree->SetSelection(-1, false);
}

// The channel is an index into the radio buttons and the pages, and it is added to the first
// picture's id: 2750 and channel 1 give picture 2751. The old page is closed before the pointer
// moves on, as it could not be reached afterwards. The new page may be null and is not opened here
// but by OpenChannelPage.
void CLobbyShell::MakeChannelCurrent(int channel, int firstPicture, int pictureValue)
{
    m_currentChannel = channel;
    if (m_radioButtons[channel] && !m_radioButtons[channel]->IsOn())
        m_radioButtons[channel]->SetButtonState(BUTTON_ON);
    if (m_currentTab)
        m_currentTab->Close();
    m_currentTab = m_tabs[channel];
    LobbyChannels::SetChannelPicture(this, m_channelPicture, firstPicture + channel, pictureValue);
}

void CLobbyShell::OpenChannelPage()
{
    // The tree is emptied before the page opens, so rows of the previous channel do not stay
    // beside the new one.
    if (m_tree)
        m_tree->Reset();
    if (m_currentTab)
        m_currentTab->Open();
}

void CLobbyShell::SetChatTargetRows(const std::vector<ChatTarget>& rows)
{
    // The combo box rows are added in the same order as these entries, because
    // UpdateChatRecipients uses the selected row as an index here.
    m_chatTargetRows = rows;
    if (!m_chatTargets)
        return;
    // Read before SetText empties the box. The choice is kept by position: row 1 stays row 1, but
    // if only one row is left it falls back to row 0.
    int kept = m_chatTargets->GetSelection();
    m_chatTargets->SetText("");
    for (const ChatTarget& target : rows)
    {
        if (target.kind == CHAT_TO_PLAYER)
        {
            std::string shown = target.name;
            // Only the shown text is shortened. The stored entry keeps the full name, which is
            // needed to find the player's id.
            if (shown.size() > ChatTargetNameLength)
                shown = shown.substr(0, ChatTargetNameLength) + "...";
            m_chatTargets->AddString(shown.c_str());
        }
        else
            m_chatTargets->AddString(target.kind == CHAT_TO_ROOM ? TextEveryone : TextMyGame);
    }
    if (kept < 0 || kept >= static_cast<int>(rows.size()))
        kept = 0;
    m_chatTargets->SetSelection(kept, false);
}

void CLobbyShell::ResetChatTargets()
{
    // The lobby without rooms chats with everybody on the network.
    m_chatTargetName.clear();
    SetChatTargetRows({ChatTarget{CHAT_TO_ROOM, std::string()}});
    UpdateChatRecipients();
}

void CLobbyShell::SetChatTarget(const CString& name)
{
    std::string target = name.GetString();
    // Anything from the first tab on belongs to the row's further columns, not to the name.
    const size_t tab = target.find('\t');
    if (tab != std::string::npos)
        target.resize(tab);
    m_chatTargetName = target;
    std::vector<ChatTarget> rows(m_chatTargetRows.begin(), m_chatTargetRows.end());
    // Earlier player entries are removed first, so there is at most one private target; an empty
    // name just removes it.
    rows.erase(std::remove_if(rows.begin(), rows.end(),
                              [](const ChatTarget& row) { return row.kind == CHAT_TO_PLAYER; }),
               rows.end());
    if (!target.empty())
        rows.push_back(ChatTarget{CHAT_TO_PLAYER, target});
    SetChatTargetRows(rows);
    UpdateChatRecipients();
}

void CLobbyShell::UpdateChatRecipients()
{
    m_chatRecipients.clear();
    const int row = m_chatTargets ? m_chatTargets->GetSelection() : -1;
    // Without a combo box or a valid choice the line goes to the room, so the recipients are not
    // left empty by a missing selection.
    if (row < 0 || row >= static_cast<int>(m_chatTargetRows.size()))
    {
        m_chatRecipients.push_back(NetworkCommand::TargetRoom);
        return;
    }
    const ChatTarget& target = m_chatTargetRows[static_cast<size_t>(row)];
    switch (target.kind)
    {
    case CHAT_TO_GAME:
        m_chatRecipients.push_back(NetworkCommand::TargetEverybody);
        break;
    case CHAT_TO_PLAYER:
    {
        // A private line goes to the player it names and back to the sender, never to a room:
        // a player no longer known gets nothing.
        const int id = m_network.GetClientId(target.name.c_str());
        // An id equal to one of the group targets would send a private line to many, so it is
        // refused. The list then stays empty, which SendTypedLine reports to the player.
        if (id != NetworkCommand::TargetEverybody && id != NetworkCommand::TargetRoom)
        {
            m_chatRecipients.push_back(id);
            m_chatRecipients.push_back(m_network.GetClientId(-1));
        }
        break;
    }
    default:
        m_chatRecipients.push_back(NetworkCommand::TargetRoom);
        break;
    }
}

std::string CLobbyShell::OwnName()
{
    char buffer[PlayerNameSize];
    m_network.GetPlayerAlias(buffer, sizeof(buffer), m_network.GetClientId(-1));
    return buffer;
}

void CLobbyShell::SendTypedLine()
{
    const std::string line = Bounded(m_chatInput->GetText().GetString(), ChatLength);
    // The high bit of GetAsyncKeyState tells that the key is down at this moment.
    const bool control = (GetAsyncKeyState(VK_CONTROL) & 0x8000) != 0;
    if (control && m_network.IsPlayerModerator(OwnName().c_str()))
    {
        std::string command = line;
        std::string argument;
        // "word Anna B" splits at the first blank into the command "word" and the argument "Anna
        // B". A line without a blank takes the player selected in the list as its argument.
        const size_t blank = line.find(' ');
        if (blank != std::string::npos)
        {
            command = line.substr(0, blank);
            argument = line.substr(blank + 1);
        }
        else if (m_playerList)
        {
            CString selected;
            m_playerList->GetSelectedText(selected);
            argument = selected.GetString();
        }
        m_network.ModeratorCommand(command.c_str(), Bounded(argument, ModeratorArgumentLength).c_str());
    }
    else
    {
        // Anyone else's Ctrl+Enter is an ordinary line: the room's commands are the moderators'.
        UpdateChatRecipients();
        // The recipients have just been worked out anew, so a player who left since he was chosen
        // is noticed here. The notice appears only in this player's own history, and nothing is
        // sent.
        if (m_chatRecipients.empty())
            AddChatLine(LobbyText(TextTargetGone).GetString(), false);
        for (int id : m_chatRecipients)
            m_network.SendChat(id, line.c_str());
    }
    // The input is emptied after a command, a sent line and an undeliverable one alike, and stays
    // ready for typing.
    m_chatInput->SetText("");
    m_chatInput->SetEditing(true);
}

bool CLobbyShell::OnKey(ShellEvent* event)
{
    if (!event)
        return false;
    if (event->x == VK_RETURN && (event->message == WM_KEYUP || event->message == WM_KEYDOWN))
    {
        // The line is sent when Return is released. The press is swallowed here, so the base class
        // does not see it and act on it.
        if (event->message == WM_KEYDOWN)
            return true;
        if (!m_chatInput || m_chatInput->GetText().IsEmpty())
            return false;
        SendTypedLine();
        return true;
    }
    // The dialog gets other keys first. What it does not claim goes to the chat input, which is
    // switched to editing, so typing reaches the line wherever the focus was.
    if (CDialogScreen::OnKey(event))
        return true;
    if (m_chatInput && m_chatInput->IsShown())
    {
        m_chatInput->SetEditing(true);
        m_chatInput->OnKey(event);
    }
    return true;
}

void CLobbyShell::AddChatLine(const char* text, bool mark)
{
    // After Deactivate has dropped the history there is nowhere to put a line, and it is
    // discarded.
    if (m_chatHistory)
        m_chatHistory->AppendWrappedText(text, mark);
}
