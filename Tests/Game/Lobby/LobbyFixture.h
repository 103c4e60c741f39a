#pragma once
// The lobbies under a real top shell in the front end, on an 800 x 600 display, with the game's
// texts, a lobby service in memory (NetworkServiceDouble), boxes answered by a scripted message
// manager, and a recording session shell as the lobby's parent, which hears the lobby's result.

#include "EngineTypes/NetworkPacket.h"
#include "Game/App/AppShell.h"
#include "Game/App/MainFrame.h"
#include "Game/Framework/Buttons.h"
#include "Game/Framework/ComboBoxShell.h"
#include "Game/Framework/EditTextShell.h"
#include "Game/Framework/ExpandListBoxShell.h"
#include "Game/Framework/ListBoxShell.h"
#include "Game/Screens/Lobby/InternetLobbyShell.h"
#include "Game/Screens/Lobby/LANLobbyShell.h"
#include "Game/Screens/Lobby/LobbyChat.h"
#include "Game/Screens/Lobby/LobbyPlayerList.h"
#include "Engine/EngineCalls.h"
#include "Engine/GolfKernel.h"
#include "Engine/Interfaces.h"
#include "Platform/Language/Language.h"
#include "Platform/Win/Window.h"
#include "Support/DisplayedProgramFixture.h"
#include "Support/NetworkServiceDouble.h"
#include "Support/RecordingMessages.h"
#include "Support/RecordingShell.h"

#include <cstring>
#include <type_traits>
#include <functional>
#include <string>
#include <vector>

// A message manager whose boxes can run something while they are open (as a modal box ticks the
// shell tree), then answer from a script.
class ModalMessages : public RecordingMessages
{
public:
    std::function<void()> m_whileOpen;

    int Show(const char* text, const char* caption, UINT type) override
    {
        RunWhileOpen();
        return RecordingMessages::Show(text, caption, type);
    }
    int Show(const char* text, int captionId, UINT type) override
    {
        RunWhileOpen();
        return RecordingMessages::Show(text, captionId, type);
    }
    int Show(int textId, const char* caption, UINT type) override
    {
        RunWhileOpen();
        return RecordingMessages::Show(textId, caption, type);
    }
    int Show(int textId, int captionId, UINT type) override
    {
        RunWhileOpen();
        return RecordingMessages::Show(textId, captionId, type);
    }

private:
    void RunWhileOpen()
    {
        if (m_whileOpen)
        {
            // Once: the box's loop runs it, the next box is plain.
            std::function<void()> action = std::move(m_whileOpen);
            m_whileOpen = nullptr;
            action();
        }
    }
};

// The lobby's dialogs, stood in for: each opening is written into a log.
template <class Lobby> class SeamLobby : public Lobby
{
public:
    std::vector<std::string>* m_opened = nullptr;
    bool m_passwordGiven = true;
    std::string m_password = "secret";
    std::function<void()> m_whilePasswordOpen;

    void ShowCreateRoom(bool tournament) override
    {
        Log(std::string("createroom ") + (tournament ? "1" : "0"));
    }
    void ShowSearch() override { Log("search"); }
    void ShowBuddies() override { Log("buddies"); }
    void AddContact(const CString& name) override { Log(std::string("contact ") + name.GetString()); }
    bool AskRoomPassword(const CString& room, CString& password) override
    {
        Log(std::string("password ") + room.GetString());
        // The dialog's modal loop may run the tree (and let the lobby close) before it answers.
        if (m_whilePasswordOpen)
            m_whilePasswordOpen();
        password = m_password.c_str();
        return m_passwordGiven;
    }

private:
    void Log(const std::string& line)
    {
        if (m_opened)
            m_opened->push_back(line);
    }
};

class LobbyTest : public DisplayedProgramTest
{
protected:
    LobbyTest() : m_net(NetworkServiceDouble::Install(NetworkService::KIND_INTERNET))
    {
        Language::LoadTexts(std::string(PARVELLA_SOURCE_DATA) + "/Text/Strings.txt");
        m_kernel.BootStrap(&m_display, &m_messages);
        m_top = new CAppShell(nullptr);
        m_top->SetScreenFactory(&m_factory);
        POINT origin{0, 0};
        SIZE size{800, 600};
        m_top->Move(&origin, &size);
        m_top->EnterFrontEnd();
        m_session = new RecordingShell("session", &m_log, RECT{0, 0, 800, 600});
        m_top->AttachShell(m_session);
        m_net->ownId = 1;
        m_net->players = {{"Me", 1, "", false}};
        EngineCalls::Clear();
        m_log.Clear();
    }

    ~LobbyTest() override
    {
        WinTest::SetKeyDown(VK_CONTROL, false);
        delete m_top;
    }

    // Opens a lobby of a kind (a SeamLobby of the Internet or LAN lobby) under the session.
    template <class Lobby> Lobby* Open()
    {
        auto* lobby = new Lobby();
        if constexpr (!std::is_same_v<Lobby, InternetLobbyShell> && !std::is_same_v<Lobby, LANLobbyShell>)
            lobby->m_opened = &m_opened;
        m_session->AddShell(lobby);
        m_lobby = lobby;
        m_net->calls.clear();
        m_messages.m_boxes.clear();
        return lobby;
    }

    // Steps the tree, then on until the lobby's queue is worked off (a step takes one command).
    void Step(int steps = 1)
    {
        for (int i = 0; i < steps; ++i)
            m_top->RunTick();
        for (int i = 0; i < 20 && LobbyOpen() && m_lobby->GetQueueLength() > 0; ++i)
            m_top->RunTick();
    }

    bool LobbyOpen() const { return m_lobby && m_session->HasShell(m_lobby); }

    // An event of the lobby service with its record, offered to the whole tree as the session does.
    bool Event(int id, const std::vector<uint8_t>& record = {})
    {
        NetworkPacket packet(static_cast<uint32_t>(id), 0, static_cast<uint32_t>(record.size()),
                             record.empty() ? nullptr : record.data());
        ShellEvent event = ShellEvent::AppMessage(static_cast<UINT>(id), &packet);
        return m_top->OnMessage(&event);
    }
    // A record of an int32 and a text with its end.
    static std::vector<uint8_t> TextRecord(int32_t value, const std::string& text, bool ended = true)
    {
        std::vector<uint8_t> record(4 + text.size() + (ended ? 1 : 0), 0);
        std::memcpy(record.data(), &value, 4);
        std::memcpy(record.data() + 4, text.data(), text.size());
        return record;
    }

    // Presses and releases the left button over the middle of a button.
    void Click(CPushButtonShell* button)
    {
        ASSERT_NE(button, nullptr);
        const RECT r = button->GetInfo().GetRect();
        const POINT p = button->GetInfo().GetPoint();
        const int x = p.x + (r.right - r.left) / 2;
        const int y = p.y + (r.bottom - r.top) / 2;
        Mouse(WM_LBUTTONDOWN, x, y, MK_LBUTTON);
        Mouse(WM_LBUTTONUP, x, y);
        Step();
    }
    bool Mouse(UINT message, int x, int y, UINT flags = 0)
    {
        ShellEvent event = ShellEvent::Mouse(message, flags, POINT{x, y});
        return CMainFrame::DeliverMouse(m_top, &event);
    }
    bool Key(UINT message, int key)
    {
        ShellEvent event = ShellEvent::Key(message, 0, key);
        return CMainFrame::DeliverKey(m_top, &event);
    }
    // Types a line into the chat input and sends it with Enter (Ctrl held when asked).
    void Say(const std::string& line, bool control = false)
    {
        for (char c : line)
            Key(WM_CHAR, static_cast<unsigned char>(c));
        WinTest::SetKeyDown(VK_CONTROL, control);
        Key(WM_KEYDOWN, VK_RETURN);
        Key(WM_KEYUP, VK_RETURN);
        WinTest::SetKeyDown(VK_CONTROL, false);
    }

    // Selects a row of the tree (by the name it shows) as a click would, and lets the lobby act.
    bool SelectTreeRow(const std::string& shown)
    {
        CExpandListBoxShell* tree = m_lobby->GetTree();
        for (int row = 0; row < tree->GetRowNodeCount(); ++row)
            if (tree->GetRowNode(row)->name.Str() == shown)
            {
                tree->SetSelection(row, false);
                m_lobby->PostCommand(CLobbyShell::CMD_TREE);
                Step();
                return true;
            }
        return false;
    }
    // Chooses a player of the player list.
    bool ChoosePlayer(const std::string& name)
    {
        CGraphicListBoxShell* list = m_lobby->GetPlayerList();
        for (int row = 0; row < list->GetRowCount(); ++row)
            if (list->GetListInfo()->GetRow(row).Str() == name)
            {
                list->SetSelection(row, false);
                m_lobby->PostCommand(CLobbyShell::CMD_PLAYER_LIST);
                Step();
                return true;
            }
        return false;
    }
    void ChooseTarget(int row)
    {
        m_lobby->GetChatTargetList()->SetSelection(row, false);
        m_lobby->PostCommand(CLobbyShell::CMD_CHAT_TARGET);
        Step();
    }
    std::vector<std::string> TreeRows() const
    {
        std::vector<std::string> rows;
        CExpandListBoxShell* tree = m_lobby->GetTree();
        for (int row = 0; row < tree->GetRowNodeCount(); ++row)
            rows.push_back(tree->GetRowNode(row)->name.Str());
        return rows;
    }
    std::vector<std::string> ChatLines() const
    {
        std::vector<std::string> lines;
        ChatTextInfo* info = m_lobby->GetChatHistory()->GetChatInfo();
        for (int i = 0; i < info->GetRowCount(); ++i)
            lines.push_back(info->GetRow(i).Str());
        return lines;
    }
    std::vector<std::string> NetCalls(const std::string& prefix) const
    {
        std::vector<std::string> found;
        for (const std::string& call : m_net->calls)
            if (call.rfind(prefix, 0) == 0)
                found.push_back(call);
        return found;
    }
    bool BoxShown(const std::string& text) const
    {
        for (const RecordingMessages::Box& box : m_messages.m_boxes)
            if (box.text == text)
                return true;
        return false;
    }
    static std::string Text(int id) { return RecordingMessages::Text(id); }

    NetworkServiceDouble::Guard m_net;
    ModalMessages m_messages;
    CGolfKernel m_kernel;
    CAppShell* m_top = nullptr;
    RecordingShell* m_session = nullptr;
    CLobbyShell* m_lobby = nullptr;
    std::vector<std::string> m_opened;
};
