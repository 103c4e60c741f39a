// The lobby's chat: received lines read from their records, wrapped with their marks and kept to
// the newest; typed lines sent to the recipients the player chose, by who they are; moderator
// commands only from moderators.

#include "Game/Lobby/LobbyFixture.h"

namespace
{
using Internet = SeamLobby<InternetLobbyShell>;
using Lan = SeamLobby<LANLobbyShell>;

// Fixture whose service holds the room Clubhouse and three players before a test calls Open, since
// the lobby takes its state from the service as it opens. The numbers in the expected SendChat
// calls are player ids: 1 is the player himself, 7 Bob, 8 Cy; 0 stands for the room and -1 for the
// game.
class LobbyChatTest : public LobbyTest
{
protected:
    LobbyChatTest()
    {
        m_net->currentRoom = "Clubhouse";
        m_net->rooms = {{"Clubhouse", 3, ""}};
        m_net->players = {{"Me", 1, "", false}, {"Bob", 7, "", false}, {"Cy", 8, "", false}};
    }
    std::vector<bool> Marks() const
    {
        std::vector<bool> marks;
        ChatTextInfo* info = m_lobby->GetChatHistory()->GetChatInfo();
        for (int i = 0; i < info->GetMarkCount(); ++i)
            marks.push_back(info->GetMark(i));
        return marks;
    }
};
} // namespace

TEST_F(LobbyChatTest, ChatRecordsAreReadOnlyWithinTheRecord)
{
    Open<Internet>();
    struct Case
    {
        const char* name;
        int id;
        std::vector<uint8_t> record;
        std::vector<std::string> lines;
    };
    // Four bytes of mark and eight of text, 12 in all: no zero follows the last letter, so the
    // record's size has to end the text.
    std::vector<uint8_t> unended = TextRecord(1, "Bob:  hi", false);
    // The length 15 is needed: made from the literal alone, the string would end at the zero and
    // the word behind it would not get into the record.
    std::vector<uint8_t> early = TextRecord(0, std::string("Cy:  yes\0hidden", 15));
    const Case cases[] = {
        {"an unended text ends with its record", MSG_CHAT_LINE, unended, {"Bob:  hi"}},
        {"a zero ends the text", MSG_CHAT_LINE, early, {"Cy:  yes"}},
        {"a record too short for its mark", MSG_CHAT_LINE, {1, 0}, {}},
        {"a situation record is no chat", 4, TextRecord(1, "Bob:  not chat"), {}},
    };
    for (const Case& c : cases)
    {
        m_lobby->GetChatHistory()->ClearChat();
        Event(c.id, c.record);
        EXPECT_EQ(ChatLines(), c.lines) << c.name;
    }
    // The mark is the record's first word.
    m_lobby->GetChatHistory()->ClearChat();
    Event(MSG_CHAT_LINE, TextRecord(1, "marked"));
    Event(MSG_CHAT_LINE, TextRecord(0, "plain"));
    EXPECT_EQ(Marks(), (std::vector<bool>{true, false}));
}

TEST_F(LobbyChatTest, LongLinesWrapAndEveryLineKeepsItsMark)
{
    Open<Internet>();
    CChatListShell* history = m_lobby->GetChatHistory();
    // A single word with no blank to break at: 50 letters fill the first line and the 51st goes to
    // a second one, behind an indent of ten blanks.
    history->AppendWrappedText(std::string(51, 'a').c_str(), false);
    EXPECT_EQ(ChatLines(), (std::vector<std::string>{std::string(50, 'a'), std::string(10, ' ') + "a"}));

    // Line feeds and tabs from the wire are blanks: one list line is one history line, each with
    // the mark of its message.
    history->ClearChat();
    history->AppendWrappedText("Bob:  one\ntwo\tthree", true);
    // The five characters of the name and 45 letters make the full line of 50; the other 15
    // letters follow the indent. The two line feeds become two blanks at the end, not two empty
    // rows.
    history->AppendWrappedText(("Cy:  " + std::string(60, 'x') + "\n\n").c_str(), false);
    EXPECT_EQ(ChatLines(), (std::vector<std::string>{"Bob:  one two three", "Cy:  " + std::string(45, 'x'),
                                                     std::string(10, ' ') + std::string(15, 'x') + "  "}));
    EXPECT_EQ(Marks(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(history->GetChatInfo()->GetMarkCount(), history->GetRowCount());

    // Words are not cut where the line can break before them.
    history->ClearChat();
    // Cut at 50 characters the line would end in the middle of "tonight?", which begins after 48.
    // The break goes in front of that word, and the blank before it stays at the end of the first
    // line.
    history->AppendWrappedText("Bob Marsh:  Anyone for a round at the Clubhouse tonight?", false);
    EXPECT_EQ(ChatLines(), (std::vector<std::string>{"Bob Marsh:  Anyone for a round at the Clubhouse ",
                                                     std::string(10, ' ') + "tonight?"}));

    // One text takes at most its rows, whatever its length: the view keeps the lines before it.
    history->ClearChat();
    history->AppendWrappedText("Bob:  hello", false);
    // A first line holds 50 characters and an indented one 40, so 130 fill three rows (50 + 40 +
    // 40) and 170 fill four. With 171 the text no longer fits and its last row must end in dots;
    // 1000 takes no more rows than that. The name counts for five characters, hence length - 5
    // below.
    for (const size_t length : {size_t(130), size_t(170), size_t(171), size_t(1000)})
    {
        SCOPED_TRACE(length);
        const int before = history->GetRowCount();
        history->AppendWrappedText(("Cy:  " + std::string(length - 5, 'z')).c_str(), true);
        const int rows = history->GetRowCount() - before;
        EXPECT_LE(rows, CChatListShell::MaxTextLines);
        const std::string last = history->GetChatInfo()->GetRow(history->GetRowCount() - 1).Str();
        EXPECT_LE(last.size(), size_t(CChatListShell::FirstLineWidth));
        // A text that fits whole is shown whole; a longer one says it was cut.
        const bool cut = length > 170;
        // The size is tested first because size() - 3 is unsigned and would wrap round on a
        // shorter row.
        EXPECT_EQ(last.size() >= 3 && last.compare(last.size() - 3, 3, "...") == 0, cut) << last;
        EXPECT_EQ(rows, length > 130 ? CChatListShell::MaxTextLines : 3);
    }
    EXPECT_EQ(history->GetChatInfo()->GetRow(0).Str(), "Bob:  hello");
    EXPECT_EQ(history->GetChatInfo()->GetMarkCount(), history->GetRowCount());
}

TEST_F(LobbyChatTest, TheHistoryKeepsTheNewestLinesWithTheirMarks)
{
    Open<Internet>();
    CChatListShell* history = m_lobby->GetChatHistory();
    for (int i = 0; i < 301; ++i)
        history->AppendWrappedText(("line " + std::to_string(i)).c_str(), i % 2 == 0);
    ASSERT_EQ(history->GetRowCount(), 300);
    EXPECT_EQ(history->GetChatInfo()->GetRow(0).Str(), "line 1");
    EXPECT_FALSE(history->GetChatInfo()->GetMark(0)) << "the oldest mark went with the oldest line";
    EXPECT_TRUE(history->GetChatInfo()->GetMark(1));
    EXPECT_EQ(history->GetTopLine(), 290) << "a view of the last lines follows new ones";

    // Scrolled back, the view stays where it is.
    history->TopLine(100);
    history->AppendWrappedText("new", false);
    EXPECT_EQ(history->GetTopLine(), 99) << "it moves with the line that went, no further";

    // A wrapped message whose first line goes loses its indent and keeps its mark.
    history->ClearChat();
    // Sixty letters take two rows, 50 and 10. With 299 more lines that makes 301, so just the
    // first of the two is dropped and the second leads the history.
    history->AppendWrappedText(std::string(60, 'y').c_str(), true);
    for (int i = 0; i < 299; ++i)
        history->AppendWrappedText("x", false);
    ASSERT_EQ(history->GetRowCount(), 300);
    EXPECT_EQ(history->GetChatInfo()->GetRow(0).Str(), std::string(10, 'y'));
    EXPECT_TRUE(history->GetChatInfo()->GetMark(0));
    EXPECT_FALSE(history->GetChatInfo()->GetMark(1));
}

TEST_F(LobbyChatTest, CopyingAHistoryLineLeavesItsSender)
{
    ChatTextInfo info(RECT{0, 0, 100, 100}, 12, 0, 0);
    // The first colon ends the sender's name; the second belongs to what he said and has to
    // survive the copy.
    info.AddString("Bob:  see you: at nine");
    info.AddString("   no sender here");
    CString text;
    info.SelectRow(0);
    ASSERT_TRUE(info.GetSelectedText(text));
    EXPECT_EQ(text.Str(), "see you: at nine");
    info.SelectRow(1);
    info.GetSelectedText(text);
    EXPECT_EQ(text.Str(), "no sender here");
}

TEST_F(LobbyChatTest, LinesGoToTheRecipientThePlayerChoseByWhoHeIs)
{
    struct Case
    {
        const char* name;
        bool lan;
        std::string player;
        int row;
        std::vector<std::string> sent;
    };
    // The target list of the Internet lobby has the room, the game and then the chosen player; the
    // LAN's has no game row, so Bob is at row 2 in one and row 1 in the other. A private line is
    // sent twice, to Bob's id and to the player's own.
    const Case cases[] = {
        {"the room", false, "", 0, {"SendChat 0 hello"}},
        {"the game", false, "", 1, {"SendChat -1 hello"}},
        {"a player, privately", false, "Bob", 2, {"SendChat 7 hello", "SendChat 1 hello"}},
        {"the LAN's second row is the player", true, "Bob", 1, {"SendChat 7 hello", "SendChat 1 hello"}},
        {"the LAN before any choice", true, "", -1, {"SendChat 0 hello"}},
    };
    for (const Case& c : cases)
    {
        if (c.lan)
            Open<Lan>();
        else
            Open<Internet>();
        if (!c.player.empty())
            ASSERT_TRUE(ChoosePlayer(c.player)) << c.name;
        // Row -1: the player chooses nothing before typing.
        if (c.row >= 0)
            ChooseTarget(c.row);
        m_net->calls.clear();
        Say("hello");
        EXPECT_EQ(NetCalls("SendChat"), c.sent) << c.name;
        EXPECT_TRUE(m_lobby->GetChatInput()->GetText().IsEmpty()) << c.name;
        m_session->RemoveShell(m_lobby);
    }
}

TEST_F(LobbyChatTest, APrivateLineToAPlayerWhoLeftGoesToNobody)
{
    Open<Internet>();
    ASSERT_TRUE(ChoosePlayer("Bob"));
    ChooseTarget(2);
    // Bob leaves; the list is refreshed and the selection falls on nobody.
    m_net->players = {{"Me", 1, "", false}, {"Cy", 8, "", false}};
    Event(MSG_PLAYERS_CHANGED);
    Step();
    m_net->calls.clear();
    Say("only for Bob");
    EXPECT_TRUE(NetCalls("SendChat").empty()) << "never to the room";
    // The player is told, in his own history.
    std::string told;
    // The notice may be wrapped: with the indents taken off and the breaking blanks kept at the
    // row ends, the joined rows give the text back.
    for (const std::string& line : ChatLines())
        told += line.substr(line.find_first_not_of(' '));
    EXPECT_EQ(told, Text(CLobbyShell::TextTargetGone));
}

TEST_F(LobbyChatTest, ChatTargetsShowLongNamesShortened)
{
    // Thirteen characters, one more than the list shows: twelve and the dots. The recipient must
    // still be found by the whole name.
    m_net->players.push_back({"Thirteenchars", 12, "", false});
    Open<Internet>();
    ASSERT_TRUE(ChoosePlayer("Thirteenchars"));
    ComboBoxShell* targets = m_lobby->GetChatTargetList();
    ASSERT_EQ(targets->GetRowCount(), 3);
    EXPECT_EQ(targets->GetListInfo()->GetRow(2).Str(), "Thirteenchar...");
    ChooseTarget(2);
    EXPECT_EQ(m_lobby->GetChatRecipients(), (std::vector<int>{12, 1})) << "the full name finds the player";
}

TEST_F(LobbyChatTest, CtrlEnterSendsARoomCommandOnlyForModerators)
{
    struct Case
    {
        const char* name;
        bool moderator;
        std::string line;
        std::string selected;
        std::vector<std::string> calls;
    };
    const std::string longName(30, 'n');
    // The calls compared are those of both kinds, so a command that also went out as chat would
    // fail its case. In the long case 26 of the 30 letters are left of the argument.
    const Case cases[] = {
        {"command and argument", true, "kick Bob", "", {"ModeratorCommand kick Bob"}},
        {"the selected player as the argument", true, "mute", "Cy", {"ModeratorCommand mute Cy"}},
        {"a long argument is cut",
         true,
         "ban " + longName,
         "",
         {"ModeratorCommand ban " + longName.substr(0, 26)}},
        {"not a moderator: an ordinary line", false, "kick Bob", "", {"SendChat 0 kick Bob"}},
    };
    for (const Case& c : cases)
    {
        m_net->players = {{"Me", 1, "", c.moderator}, {"Bob", 7, "", false}, {"Cy", 8, "", false}};
        Open<Internet>();
        if (!c.selected.empty())
            ASSERT_TRUE(ChoosePlayer(c.selected));
        ChooseTarget(0);
        m_net->calls.clear();
        Say(c.line, true);
        std::vector<std::string> calls = NetCalls("ModeratorCommand");
        for (const std::string& call : NetCalls("SendChat"))
            calls.push_back(call);
        EXPECT_EQ(calls, c.calls) << c.name;
        m_session->RemoveShell(m_lobby);
    }
}

TEST_F(LobbyChatTest, AnEmptyLineSendsNothingAndLongLinesAreCut)
{
    Open<Internet>();
    ChooseTarget(0);
    m_net->calls.clear();
    Say("");
    EXPECT_TRUE(NetCalls("SendChat").empty());
    // Of the 90 letters typed, 79 reach the service, in a single call: the rest is dropped, not
    // sent as a second line.
    Say(std::string(90, 'q'));
    EXPECT_EQ(NetCalls("SendChat"), (std::vector<std::string>{"SendChat 0 " + std::string(79, 'q')}));
}
