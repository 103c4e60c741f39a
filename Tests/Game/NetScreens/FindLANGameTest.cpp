// The LAN game finder: the list of games and its refresh, joining, creating, the last game's name,
// and leaving without a game.

#include "NetScreenFixture.h"

#include "Game/Framework/Buttons.h"
#include "Game/Framework/EditTextShell.h"
#include "Game/Framework/ListBoxShell.h"
#include "Game/Screens/Network/FindLANGameShell.h"
#include "Game/Screens/Network/LoginShell.h"
#include "Game/Shells/ShellMessages.h"
#include "Platform/Win/Clock.h"
#include "Platform/Win/Window.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace
{
const char* const kInterface = "Software\\Norvale\\Parvella Zide\\Interface";

// Hears the shell tree's messages.
class StartListener : public CGolfShell
{
public:
    StartListener() : CGolfShell(RECT{0, 0, 0, 0}) {}
    bool OnMessage(ShellEvent* event) override
    {
        if (event->message == 0 && event->param == MSG_NETWORK_GAME_START)
            ++m_starts;
        return false;
    }
    int m_starts = 0;
};

class FindLANGameTest : public NetScreenTest
{
protected:
    FindLANGameTest() : m_net(NetworkServiceDouble::Install(NetworkService::KIND_LAN))
    {
        m_listener = new StartListener();
        m_top->AddShell(m_listener);
    }

    void SetGames(const std::vector<std::string>& names)
    {
        m_net->games.clear();
        for (const std::string& name : names)
            {
            NetworkServiceDouble::Game game;
            game.name = name;
            game.host = 7;
            m_net->games.push_back(game);
        }
    }
    CFindLANGameShell* Open()
    {
        m_result = -999;
        m_screen = new ResultWatched<CFindLANGameShell>(&m_result, m_top);
        m_top->AddShell(m_screen);
        return m_screen;
    }
    bool IsOpen() const { return m_top->HasShell(m_screen); }
    int Refreshes() const
    {
        return static_cast<int>(std::count(m_net->calls.begin(), m_net->calls.end(), "UpdateGameList"));
    }
    std::string SelectedRowText() const
    {
        const int row = m_screen->GetSelectedRow();
        return row < 0 ? "<none>" : m_screen->GetRows()[row];
    }
    std::string NoGames() const { return *Language::FindText(CFindLANGameShell::TextNoGames); }
    void SetName(const std::string& name) { m_screen->GetNameField()->SetText(name.c_str()); }
    // A click into the name field.
    void ClickName() { Mouse(WM_LBUTTONDOWN, 400, 410); }

    NetworkServiceDouble::Guard m_net;
    StartListener* m_listener = nullptr;
    CFindLANGameShell* m_screen = nullptr;
};

// The list shows the games found, or the one row that says there is none; it refreshes on the
// first step after more than a second, keeps the selected game while it is there and never selects
// the "none" row again.
TEST_F(FindLANGameTest, TheListRefreshesEverySecondAndKeepsItsSelection)
{
    SetGames({});
    Open();
    EXPECT_EQ(m_screen->GetRows(), std::vector<std::string>{NoGames()});
    EXPECT_EQ(SelectedRowText(), NoGames());
    EXPECT_FALSE(m_screen->HasGames());
    const int first = Refreshes();
    EXPECT_EQ(first, 1);

    SetGames({"Dunes", "Pines"});
    ProcessClock::Advance(1000);
    Step();
    EXPECT_EQ(Refreshes(), first);
    EXPECT_EQ(m_screen->GetRows(), std::vector<std::string>{NoGames()});
    ProcessClock::Advance(1);
    Step();
    EXPECT_EQ(Refreshes(), first + 1);
    EXPECT_EQ(m_screen->GetRows(), (std::vector<std::string>{"Dunes", "Pines"}));
    EXPECT_EQ(SelectedRowText(), "<none>");
    Step();
    EXPECT_EQ(Refreshes(), first + 1);

    m_screen->GetGameList()->SetSelection(1);
    SetGames({"Alpha", "Pines", "Dunes"});
    ProcessClock::Advance(1001);
    Step();
    EXPECT_EQ(SelectedRowText(), "Pines");
    SetGames({"Alpha", "Dunes"});
    ProcessClock::Advance(1001);
    Step();
    EXPECT_EQ(SelectedRowText(), "<none>");
    SetGames({"Bad\nName", std::string()});
    ProcessClock::Advance(1001);
    Step();
    EXPECT_EQ(m_screen->GetRows(), std::vector<std::string>{"Bad Name"});
}

// Joining the selected game: a table of what is listed and selected, and what the join answers.
TEST_F(FindLANGameTest, JoinsTheSelectedGameOrSaysWhyNot)
{
    struct Case
    {
        const char* name;
        std::vector<std::string> games;
        int select; // -1: none
        bool joinResult;
        bool doubleClick;
        std::string joined; // empty: no join asked
        std::string box;    // the box shown, empty: none
    };
    const Case cases[] = {
        {"first game", {"Dunes", "Pines"}, 0, true, false, "Dunes", ""},
        {"double click", {"Dunes", "Pines"}, 1, true, true, "Pines", ""},
        {"nothing selected", {"Dunes"}, -1, true, false, "", "CErrorCommand::Show 27459"},
        {"the join fails", {"Dunes"}, 0, false, false, "Dunes", "CErrorCommand::Show 27459"},
        {"no games", {}, 0, true, false, "", "CErrorCommand::Show 29329"},
        {"no games, nothing selected", {}, -1, true, true, "", "CErrorCommand::Show 29329"},
        {"a long name", {"Twenty-two characters"}, 0, true, false, "Twenty-two characters", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TempUserFolder fresh;
        EngineCalls::Clear();
        m_net->calls.clear();
        m_listener->m_starts = 0;
        SetGames(c.games);
        m_net->joinResult = c.joinResult;
        Open();
        m_screen->GetGameList()->SetSelection(c.select);
        if (c.doubleClick)
            m_screen->SendCommand(CFindLANGameShell::CMD_JOIN);
        else
            m_screen->OnForward();
        Step(2);
        EXPECT_EQ(m_net->Called("JoinGame " + c.joined + " "), !c.joined.empty());
        const bool joined = !c.joined.empty() && c.joinResult;
        EXPECT_EQ(IsOpen(), !joined);
        EXPECT_EQ(m_listener->m_starts, joined ? 1 : 0);
        if (!c.box.empty())
        {
            EXPECT_EQ(Boxes(c.box), 1);
        }
        std::string stored;
        if (joined)
        {
            stored = c.joined.substr(0, 17);
            stored.resize(18, '\0');
        }
        EXPECT_EQ(StoredValue(HKEY_CURRENT_USER, kInterface, "PreviousLANGame", 18), stored);
        if (IsOpen())
        {
            m_screen->OnBack();
            Step(2);
        }
    }
}

// Creating: the name without the spaces around it, stored as the last game; an empty name or a
// refused creation says so; Enter creates only while no row is selected (a click into the name
// field clears the selection).
TEST_F(FindLANGameTest, CreatesAGameUnderTheTypedName)
{
    struct Case
    {
        const char* name;
        std::string typed;
        bool createResult;
        std::string created;
        std::string box;
    };
    const Case cases[] = {
        {"spaces around", "  My Game ", true, "My Game", ""},
        {"all blank", "   ", true, "", "CErrorCommand::Show 29329"},
        {"refused", "Taken", false, "Taken", "CErrorCommand::Show 27434"},
        {"17 characters", "Seventeen chars!!", true, "Seventeen chars!!", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TempUserFolder fresh;
        EngineCalls::Clear();
        m_net->calls.clear();
        m_listener->m_starts = 0;
        SetGames({"Dunes"});
        m_net->createResult = c.createResult;
        Open();
        SetName(c.typed);
        m_screen->SendCommand(CFindLANGameShell::CMD_CREATE);
        Step(2);
        EXPECT_EQ(m_net->Called("CreateGame " + c.created + " "), !c.created.empty());
        const bool created = !c.created.empty() && c.createResult;
        EXPECT_EQ(IsOpen(), !created);
        EXPECT_EQ(m_listener->m_starts, created ? 1 : 0);
        if (!c.box.empty())
        {
            EXPECT_EQ(Boxes(c.box), 1);
        }
        std::string stored;
        if (created)
        {
            stored = c.created;
            stored.resize(18, '\0');
        }
        EXPECT_EQ(StoredValue(HKEY_CURRENT_USER, kInterface, "PreviousLANGame", 18), stored);
        if (IsOpen())
        {
            m_screen->OnBack();
            Step(2);
        }
    }

    // Enter: nothing while the first row is selected; after a click into the name, a game.
    TempUserFolder fresh;
    m_net->calls.clear();
    m_net->createResult = true;
    Open();
    SetName("Enter Game");
    Key(WM_KEYDOWN, VK_RETURN);
    EXPECT_FALSE(m_net->Called("CreateGame Enter Game "));
    ClickName();
    EXPECT_EQ(m_screen->GetSelectedRow(), -1);
    Key(WM_KEYDOWN, VK_RETURN);
    EXPECT_TRUE(m_net->Called("CreateGame Enter Game "));
}

// The last game's name fills the name field next time: at most 17 characters, never past the
// stored 18 bytes.
// The finder's and the login's headings and labels stand in boxes a whole line high and wide
// enough for their words; the login's button words stand in the middle of their buttons.
TEST_F(FindLANGameTest, TheFinderAndLoginTextsAreWholeLines)
{
    Open();
    Step();
    for (AnimatedText* text : m_screen->GetTexts())
        ExpectWholeLine(text);
    m_top->RemoveShell(m_screen);

    auto* login = new CLoginShell();
    m_top->AddShell(login);
    Step();
    for (AnimatedText* text : {login->GetHeading(), login->GetNameLabel(), login->GetPasswordLabel()})
        ExpectWholeLine(text);
    // The account button's word stands in the middle of the button, not at its top edge.
    ASSERT_NE(login->GetNewAccountButton(), nullptr);
    TextLayout layout;
    login->GetNewAccountButton()->GetLabel()->Layout(layout);
    EXPECT_LE(std::abs((layout.bounds.top - layout.clip.top) - (layout.clip.bottom - layout.bounds.bottom)), 1)
        << layout.bounds.top << "-" << layout.bounds.bottom << " in " << layout.clip.top << "-" << layout.clip.bottom;
    m_top->RemoveShell(login);
}

TEST_F(FindLANGameTest, TheLastGameNameComesBackBounded)
{
    const struct
    {
        std::string stored;
        std::string shown;
    } cases[] = {
        {std::string("Dunes\0\0\0\0\0\0\0\0\0\0\0\0\0", 18), "Dunes"},
        {std::string("abcdefghijklmnopqr", 18), "abcdefghijklmnopq"},
        {std::string("too long for the value"), ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.shown);
        TempUserFolder fresh;
        StoreValue(HKEY_CURRENT_USER, kInterface, "PreviousLANGame", c.stored);
        Open();
        EXPECT_EQ(std::string(m_screen->GetNameField()->GetText().GetString()), c.shown);
        m_screen->OnBack();
        Step(2);
    }
}

// Back and done tell the running session that the search is over and close with 0.
TEST_F(FindLANGameTest, LeavingTellsTheSession)
{
    Settings()->GameType(PLAYGOLF_STANDARD);
    m_top->PostCommand(APP_START_GAME);
    Step();
    ASSERT_NE(m_factory.m_lastSession, nullptr);
    for (bool done : {false, true})
    {
        SCOPED_TRACE(done ? "done" : "back");
        m_log.Clear();
        Open();
        m_screen->SetResult(55);
        if (done)
            m_screen->OnDone();
        else
            m_screen->SendCommand(BAR_BACK);
        EXPECT_TRUE(m_log.Contains("session.message 1044"));
        Step(2);
        EXPECT_FALSE(IsOpen());
        EXPECT_EQ(m_result, 0);
        EXPECT_FALSE(m_net->Called("LeaveGame"));
    }
}
} // namespace
