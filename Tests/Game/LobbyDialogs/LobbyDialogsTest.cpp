// The lobby's dialogs under a real top shell, each over a stand-in lobby, with the lobby service
// in memory: what each dialog shows and takes, what its buttons send, how it ends, and what it
// keeps under the current user (contacts, the last game and room names).

#include "EngineTypes/NetworkPacket.h"
#include "Game/App/ScreenFactory.h"
#include "Engine/NetworkCommand.h"
#include "Game/Framework/Buttons.h"
#include "Game/Framework/ComboBoxShell.h"
#include "Game/Framework/EditTextShell.h"
#include "Game/Framework/ListBoxShell.h"
#include "Game/FrameworkScreens/ScreenFixture.h"
#include "Engine/SystemCommand.h"
#include "EngineTypes/GameSettings.h"
#include "Game/Screens/LobbyDialogs/CreateGameShell.h"
#include "Game/Screens/LobbyDialogs/CreateRoomShell.h"
#include "Game/Screens/LobbyDialogs/LobbyDialogParts.h"
#include "Game/Screens/LobbyDialogs/RoomPasswordShell.h"
#include "Game/Screens/LobbyDialogs/SearchShells.h"
#include "Game/Shells/ShellMessages.h"
#include "Platform/Animator/Scene.h"
#include "Platform/Animator/TextInfo.h"
#include "Platform/Animator/Widgets.h"
#include "Platform/Language/Language.h"
#include "Platform/Utils/RegEntry.h"
#include "Support/NetworkServiceDouble.h"
#include "Support/RecordingMessages.h"

#include <climits>
#include <functional>
#include <cstring>
#include <string>
#include <vector>

namespace
{
// A lobby service that also keeps what a room was created with.
class ChoicesKeepingService : public NetworkServiceDouble
{
public:
    ChoicesKeepingService() : NetworkServiceDouble(KIND_INTERNET) {}
    // Keeps the packed choices aside and hands the rest to CreateRoom, so the call log the tests
    // compare holds just the name and password, and the double's own answer decides the result.
    bool CreateRoomWithChoices(const std::string& name, const std::string& password, int choices) override
    {
        lastChoices = choices;
        return CreateRoom(name, password);
    }
    // Minus one until a room is created this way. It is never reset, so within one test it keeps
    // the choices of the latest creation.
    int lastChoices = -1;
};

// The lobby stand-in: notes every command it takes from its queue (what its dialogs end with).
class CommandNotingLobby : public CGolfShell
{
public:
    CommandNotingLobby() : CGolfShell(RECT{0, 0, 800, 600}) {}
    bool Tick() override
    {
        // The command is noted before the base tick runs, while it can still be read. Zero means
        // that there is none, and adds nothing to the list.
        if (GetCommand() != 0)
            taken.push_back(GetCommand());
        return CGolfShell::Tick();
    }
    // Commands in the order they were met. A test that opens several dialogs clears this before
    // each one, or it would see the endings of the earlier ones.
    std::vector<int> taken;
};

// Shared setup: a lobby inside the real top shell, a service that logs its calls and a message
// recorder. Dialogs are put into the lobby, driven by mouse and key messages, moved on by explicit
// ticks, and then judged by the call log, the recorded boxes and the lobby's commands.
class LobbyDialogTest : public ScreenTest
{
protected:
    LobbyDialogTest()
    {
        // The texts are loaded before any dialog is built, because the tests compare rows and
        // boxes with their actual wording.
        Language::LoadTexts(std::string(PARVELLA_SOURCE_DATA) + "/Text/Strings.txt");
        m_kernel->BootStrap(&m_display, &m_messages);
        auto owned = std::make_unique<ChoicesKeepingService>();
        // The plain pointer has to be taken before the move below, which leaves the unique_ptr
        // null. From then on the network service owns the object and m_net only looks at it.
        m_net = owned.get();
        NetworkService::SetCurrent(std::move(owned));
        m_lobby = new CommandNotingLobby();
        m_top->AddShell(m_lobby);
    }
    // Takes this test's service away again, so that the next test does not start with its log or
    // its current game. m_net must not be used after this.
    ~LobbyDialogTest() override { NetworkService::SetCurrent(nullptr); }

    // Puts a new dialog into the lobby and runs one tick, so it has had a turn before anything is
    // checked. The same pointer comes back with its own type, and is good for use only while the
    // dialog is still in the lobby.
    template <class Dialog> Dialog* Open(Dialog* dialog)
    {
        m_lobby->AddShell(dialog);
        m_top->RunTick();
        return dialog;
    }
    // Nothing moves without this: messages are handed in directly, but commands posted by them
    // need ticks to travel. Tests that want to look at a command before it is taken pass 1.
    void Step(int n = 2)
    {
        for (int i = 0; i < n; ++i)
            m_top->RunTick();
    }
    // A press and release at the middle of a rectangle, then the steps that carry its command.
    void ClickAt(const RECT& r)
    {
        // The middle keeps the click away from the edges: for kOkRect it is x = (424 + 502) / 2 =
        // 463 and y = (442 + 464) / 2 = 453.
        const int x = (r.left + r.right) / 2;
        const int y = (r.top + r.bottom) / 2;
        Mouse(WM_LBUTTONDOWN, x, y, MK_LBUTTON);
        // No button flag here, since at a release the left button is no longer held down.
        Mouse(WM_LBUTTONUP, x, y);
        Step();
    }
    void Type(const std::string& text)
    {
        // Each character goes through unsigned char, so one above 127 is not sign-extended into a
        // huge or negative key code. No tick runs between the keys.
        for (char c : text)
            Key(WM_CHAR, static_cast<unsigned char>(c));
    }
    // Looks the dialog up by its pointer. Ask this first after a click or command that may have
    // ended the dialog, before calling anything on it.
    bool InLobby(CShell* dialog) const { return m_lobby->HasShell(dialog); }
    template <class T> int DialogsOf() const
    {
        int count = 0;
        // Counts by dynamic type, so a shell of a class derived from T counts as well.
        for (int i = 0; i < m_lobby->GetShellCount(); ++i)
            count += dynamic_cast<T*>(m_lobby->GetShellAt(i)) ? 1 : 0;
        return count;
    }
    int Calls(const std::string& prefix) const
    {
        int count = 0;
        // A call shorter than the prefix simply compares unequal, so "SearchUser" counts
        // "SearchUser Mara" but not a call named "Search".
        for (const std::string& call : m_net->calls)
            count += call.compare(0, prefix.size(), prefix) == 0 ? 1 : 0;
        return count;
    }
    int BoxesWith(int textId) const
    {
        // The wording is looked up by its id, so the tests that use this need not repeat the text
        // and still hold if it is reworded.
        const std::string text = RecordingMessages::Text(textId);
        int count = 0;
        for (const RecordingMessages::Box& box : m_messages.m_boxes)
            count += box.text == text ? 1 : 0;
        return count;
    }
    // A search-result event as the network session hands it on.
    void DeliverResult(const std::vector<uint8_t>& record)
    {
        // The packet lives on this stack frame and its address travels as an integer, so the
        // receiver must be done with it when Message returns. The cast to PacketCore* comes first
        // because an integer carries no type: whoever turns it back needs the address of that base
        // and not of the whole packet.
        NetworkPacket packet(MSG_SEARCH_RESULT, 0, static_cast<uint32_t>(record.size()), record.data());
        Message(MSG_SEARCH_RESULT, reinterpret_cast<intptr_t>(static_cast<PacketCore*>(&packet)));
    }
    static std::vector<uint8_t> Record(int32_t status, const std::string& name, const std::string& where,
                                       const std::string& detail)
    {
        // Fixed layout: status in bytes 0 to 3, name in 4 to 19, place in 20 to 59, detail in 60
        // to 123. The zero fill ends each text shorter than its slot; one that fills its slot has
        // no ending zero and runs straight into the next. Longer texts are cut by the std::min
        // calls.
        std::vector<uint8_t> record(LobbyDialogParts::kSearchResultSize, 0);
        std::memcpy(record.data(), &status, 4);
        std::memcpy(record.data() + 4, name.data(), std::min<size_t>(name.size(), 16));
        std::memcpy(record.data() + 20, where.data(), std::min<size_t>(where.size(), 40));
        std::memcpy(record.data() + 60, detail.data(), std::min<size_t>(detail.size(), 64));
        return record;
    }
    // The path of every key below a key of the hive.
    static void CollectKeys(HKEY root, const std::string& path, std::vector<std::string>* out)
    {
        HKEY key = nullptr;
        // An empty path becomes null, which opens the root itself. A key that cannot be opened is
        // passed over together with everything below it.
        if (RegOpenKeyEx(root, path.empty() ? nullptr : path.c_str(), &key) != ERROR_SUCCESS)
            return;
        // The names are gathered first and the key closed before going deeper, so one handle at a
        // time is open however deep the tree is.
        std::vector<std::string> names;
        for (DWORD i = 0;; ++i)
        {
            char name[256];
            // Has to be set again for each name: RegEnumKeyEx takes the room in the buffer from it
            // and overwrites it with the length of the name it found.
            DWORD length = sizeof(name);
            // Running out of subkeys ends the loop this way too, as does any other error.
            if (RegEnumKeyEx(key, i, name, &length) != ERROR_SUCCESS)
                break;
            names.push_back(name);
        }
        RegCloseKey(key);
        for (const std::string& name : names)
        {
            // Paths are relative to the root and joined with a backslash, and a parent is listed
            // ahead of its children.
            const std::string child = path.empty() ? name : path + "\\" + name;
            out->push_back(child);
            CollectKeys(root, child, out);
        }
    }
    // Gives the raw bytes of a value, zeros included, so a test can see the padding and not just
    // the text. The size is -1 when the key is not open, and the string is empty for any size of
    // zero or less.
    static std::string StoredBytes(const char* value, int* size)
    {
        RegEntry key(HKEY_CURRENT_USER, LobbyDialogParts::UsersKeyPath());
        *size = key.IsOpen() ? key.GetValueSize(value) : -1;
        if (*size <= 0)
            return std::string();
        std::string bytes(static_cast<size_t>(*size), '\0');
        key.GetValue(value, &bytes[0], *size);
        return bytes;
    }

    RecordingMessages m_messages;
    // Owned by the network service, not by the fixture.
    ChoicesKeepingService* m_net = nullptr;
    CommandNotingLobby* m_lobby = nullptr;
};

// Button places in the 800 by 600 screen. The close and middle buttons lie at the same place in
// the results and the contacts dialog, so both use the same two rectangles.
const RECT kOkRect{424, 442, 502, 464};
const RECT kCancelRect{513, 442, 592, 464};
const RECT kCloseRect{564, 366, 642, 389};
const RECT kMiddleWideRect{430, 366, 554, 389};
const RECT kRoomOkRect{535, 509, 614, 533};
const RECT kRoomCancelRect{446, 509, 525, 533};

// ----- Search -----

TEST_F(LobbyDialogTest, TheSearchDialogSendsWhatWasTypedAndOpensTheResultsOnlyOnOk)
{
    struct Case
    {
        std::string typed;
        RECT button;
        const char* sent; // null: nothing sent
    };
    // Eight characters more than the field takes, to show that typing past the end is dropped and
    // does not block the search.
    const std::string longName(40, 'q');
    const Case cases[] = {
        {"Mara", kOkRect, "SearchUser Mara"},
        {"Mara", kCancelRect, nullptr},
        {"Dex.Halloran", kOkRect, "SearchUser Dex.Halloran"},
        // The field takes 32 characters.
        {longName, kOkRect, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.typed);
        m_net->calls.clear();
        // Runs from the last shell to the first, because each removal shortens the list: with
        // three shells the indexes are 2, 1, 0. This clears the results dialog that the case
        // before left open.
        for (int i = m_lobby->GetShellCount(); i-- > 0;)
            m_lobby->RemoveShell(m_lobby->GetShellAt(i));
        auto* search = Open(new CSearchShell(m_lobby));
        // The dialog must open with the name field already editing, as the keys below are typed
        // without a click into it.
        ASSERT_TRUE(search->GetNameField()->IsEditing());
        EXPECT_EQ(search->GetLayer(), 1u);
        Type(c.typed);
        ClickAt(c.button);
        EXPECT_FALSE(InLobby(search));
        // The two buttons are told apart by their left edge, 424 for OK and 513 for Cancel.
        const bool ok = c.button.left == kOkRect.left;
        EXPECT_EQ(DialogsOf<SearchResultsShell>(), ok ? 1 : 0);
        // A null has two meanings here: with Cancel no search is sent at all, while with OK it
        // marks the overlong name, of which the first 32 characters are sent.
        if (c.sent)
            EXPECT_TRUE(m_net->Called(c.sent)) << (m_net->calls.empty() ? "" : m_net->calls.back());
        else if (ok)
            EXPECT_TRUE(m_net->Called("SearchUser " + longName.substr(0, 32)));
        else
            EXPECT_EQ(Calls("SearchUser"), 0);
    }
}

// ----- Results -----

TEST_F(LobbyDialogTest, SearchResultsBecomeRowsInArrivalOrderWithBoundedTextsAndCheckedStatus)
{
    // One dialog stays open for all the records, so the rows pile up and each case is compared
    // with everything that came before it.
    auto* results = Open(new SearchResultsShell(m_lobby));
    struct Case
    {
        std::vector<uint8_t> record;
        const char* row; // null: no row
    };
    // All three texts fill their slots, so no zero stands between them. A reader looking for an
    // ending zero would run the name on into the place; the row must stop at 16, 40 and 64
    // characters.
    std::vector<uint8_t> unended =
        Record(1, std::string(16, 'N'), std::string(40, 'W'), std::string(64, 'D'));
    // Ten bytes hold the status and just six bytes of the name slot, and such a record gives no
    // row.
    std::vector<uint8_t> shortOne = Record(1, "Tiny", "", "");
    shortOne.resize(10);
    // Twenty bytes end exactly after the name slot, 4 + 16. That is enough for a row, with the two
    // missing texts shown empty.
    std::vector<uint8_t> nameOnly = Record(2, "Brief", "", "");
    nameOnly.resize(20);
    // Kept in a variable of its own because the case below stores only a pointer into it, which
    // must stay good until the loop ends.
    const std::string unendedRow =
        std::string(16, 'N') + "\tOnline\t" + std::string(40, 'W') + "\t" + std::string(64, 'D');
    const Case cases[] = {
        {Record(0, "Mara", "", ""), "Mara\tOffline\t\t"},
        {Record(1, "Oskar", "Lobby", "Looking for a game"), "Oskar\tOnline\tLobby\tLooking for a game"},
        {Record(2, "Ines", "Harbour", ""), "Ines\tIn a room\tHarbour\t"},
        {Record(3, "Dex", "Harbour", "Sunday Cup"), "Dex\tIn a game\tHarbour\tSunday Cup"},
        // Statuses the texts do not cover are shown as unknown, never as another text.
        {Record(4, "Four", "", ""), "Four\tUnknown\t\t"},
        {Record(-1, "Minus", "", ""), "Minus\tUnknown\t\t"},
        {Record(INT_MAX, "Huge", "", ""), "Huge\tUnknown\t\t"},
        {Record(INT_MIN, "Tiny", "", ""), "Tiny\tUnknown\t\t"},
        // Texts that fill their slots end there; tabs and line breaks cannot shift the columns.
        {unended, unendedRow.c_str()},
        {Record(1, "Tab\tName", "Line\nBreak", "Carriage\rReturn"),
         "Tab Name\tOnline\tLine Break\tCarriage Return"},
        {shortOne, nullptr},
        {nameOnly, "Brief\tIn a room\t\t"},
        {{}, nullptr},
    };
    // Grows only for records that should give a row, so a record that is refused must leave the
    // earlier rows exactly as they were.
    std::vector<std::string> expected;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.row ? c.row : "(none)");
        DeliverResult(c.record);
        if (c.row)
            expected.push_back(c.row);
        EXPECT_EQ(results->GetRows(), expected);
        // The list on the screen has to agree with the rows the dialog keeps, not only the rows
        // with the expectation.
        EXPECT_EQ(results->GetList()->GetRowCount(), static_cast<int>(expected.size()));
    }
}

TEST_F(LobbyDialogTest, TheResultsButtonsSayNotAvailableAndClose)
{
    auto* results = Open(new SearchResultsShell(m_lobby));
    ClickAt(kMiddleWideRect);
    // Stops here unless there is exactly one box, since the next lines read the first one.
    ASSERT_EQ(m_messages.m_boxes.size(), 1u);
    EXPECT_EQ(m_messages.m_boxes[0].text, "Not available in this version.");
    EXPECT_EQ(m_messages.m_boxes[0].caption, "");
    EXPECT_TRUE(InLobby(results));
    ClickAt(kCloseRect);
    EXPECT_FALSE(InLobby(results));
}

// ----- Contacts -----

TEST_F(LobbyDialogTest, ContactsRoundTripWithHostileNamesAndNeverBecomeKeys)
{
    struct Case
    {
        std::string name;
        // What AddContact should answer. It is true also for a name already stored: the second
        // "Mara" succeeds without becoming a second contact.
        bool kept;
    };
    const Case cases[] = {
        {"Mara", true},
        {"Back\\slash", true},
        {"Slash/Name", true},
        {"..\\..\\..\\Machine", true},
        {"..", true},
        {"Twenty-seven characters ok!", true},   // 27
        {"Twenty-eight characters no!!", false}, // 28
        {"", false},
        {"Tab\tName", false},
        {"Line\nName", false},
        {"Mara", true}, // kept once
    };
    std::vector<std::string> expected;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LobbyDialogParts::AddContact(c.name), c.kept);
        // A kept name is expected once, at the place where it was first added, which makes six
        // contacts out of the seven accepted calls.
        if (c.kept && std::find(expected.begin(), expected.end(), c.name) == expected.end())
            expected.push_back(c.name);
    }
    EXPECT_EQ(LobbyDialogParts::LoadContacts(), expected);

    // Every name is a value of the one contacts key: no key anywhere in the user's hive is named
    // after a part of one.
    std::vector<std::string> keys;
    // The empty path starts at the top of the hive, so a key made anywhere, not just beside the
    // contacts, would be found.
    CollectKeys(HKEY_CURRENT_USER, "", &keys);
    // The contacts key itself must be among the paths. Without this check the search below would
    // also pass on an empty list, had the walk found nothing.
    EXPECT_NE(std::find(keys.begin(), keys.end(), std::string(LobbyDialogParts::ContactsKeyPath())),
              keys.end());
    // Besides parts of the names, this looks for a key called ".." below another one and for two
    // backslashes in a row. Whole paths are searched, so a key of any other origin containing one
    // of these texts fails it too.
    for (const std::string& key : keys)
        for (const char* part : {"Mara", "Back", "slash", "Slash", "Machine", "Twenty", "\\..", "\\\\"})
            EXPECT_EQ(key.find(part), std::string::npos) << key;

    // Removing one leaves the others in their order.
    EXPECT_TRUE(LobbyDialogParts::RemoveContact("Slash/Name"));
    // The second removal finds nothing and must say so.
    EXPECT_FALSE(LobbyDialogParts::RemoveContact("Slash/Name"));
    expected.erase(std::find(expected.begin(), expected.end(), "Slash/Name"));
    EXPECT_EQ(LobbyDialogParts::LoadContacts(), expected);
}

TEST_F(LobbyDialogTest, TheContactsDialogAsksAboutEveryContactAndRemovesTheSelectedOne)
{
    const std::string longName = "Twenty-seven characters ok!";
    for (const char* name : {"Mara", "Back\\slash", longName.c_str()})
        ASSERT_TRUE(LobbyDialogParts::AddContact(name));
    // Opening the dialog is what sends the searches: one for each stored contact, in stored order
    // and with the full name, though an answer has room for only 16 characters of it.
    auto* buddies = Open(new BuddiesShell(m_lobby));
    EXPECT_EQ(m_net->calls, (std::vector<std::string>{"SearchUser Mara", "SearchUser Back\\slash",
                                                      "SearchUser " + longName}));
    // The service answers with its record's slot of each name.
    DeliverResult(Record(1, "Mara", "Lobby", ""));
    // The slot leaves "Twenty-seven cha" of the 27 characters, which the dialog must still match
    // to the stored contact.
    DeliverResult(Record(3, longName.substr(0, 16), "Harbour", "Sunday Cup"));
    // Three contacts but two rows: "Back\slash" was never answered, and a contact without an
    // answer has no row.
    ASSERT_EQ(buddies->GetRows().size(), 2u);
    // Other players whose names hold a contact's, and a contact answered again, add no row.
    DeliverResult(Record(0, "Marabella", "", ""));
    DeliverResult(Record(2, "Mara", "Lobby", ""));
    // "Twenty" does begin the long contact, but at six characters it is too short to be a name cut
    // by the slot, so it counts as another player.
    DeliverResult(Record(0, "Twenty", "", ""));
    ASSERT_EQ(buddies->GetRows().size(), 2u);
    EXPECT_EQ(BuddiesShell::ContactOfRow(buddies->GetRows()[0], LobbyDialogParts::LoadContacts()), "Mara");

    // Remove with nothing selected removes nothing and asks nothing.
    m_net->calls.clear();
    ClickAt(kMiddleWideRect);
    EXPECT_EQ(LobbyDialogParts::LoadContacts().size(), 3u);

    // The long contact's row, whose name the record cut to its slot, removes that contact.
    buddies->GetList()->SetSelection(1);
    // Row 1 is the long contact, since its answer came second. The row holds only the cut name, so
    // the dialog has to find the full one among the contacts before it can remove it.
    ClickAt(kMiddleWideRect);
    EXPECT_EQ(LobbyDialogParts::LoadContacts(), (std::vector<std::string>{"Mara", "Back\\slash"}));
    // The log was cleared before the click without a selection, so exactly two entries show both
    // that this click asked nothing and that the removal asked again about the contacts left.
    EXPECT_EQ(m_net->calls, (std::vector<std::string>{"SearchUser Mara", "SearchUser Back\\slash"}));
    // The old rows go with the new round of searches, and no answer to it has been delivered yet.
    EXPECT_TRUE(buddies->GetRows().empty());

    // The first button is not available; the last one closes.
    ClickAt(RECT{296, 366, 420, 389});
    // One box in the whole test, so neither click on Remove brought one up.
    EXPECT_EQ(m_messages.m_boxes.size(), 1u);
    ClickAt(kCloseRect);
    EXPECT_FALSE(InLobby(buddies));
}

TEST(ContactRows, AContactRowNamesItsContactOnlyWhenOneContactFits)
{
    // The lengths are chosen around the 16 character slot: two contacts share their first 15
    // characters, and the last is longer than the slot with 16 characters before "long".
    const std::vector<std::string> contacts{"Mara", "Fifteen chars!!xyz", "Fifteen chars!!abc",
                                            "Sixteen chars!!!long"};
    struct Case
    {
        std::string row;
        // Empty when the row names no contact, or when more than one would fit.
        std::string contact;
    };
    // An equal name always fits. Otherwise only a name of 15 or 16 characters may be the cut start
    // of a longer contact: "Sixteen chars!!" has 15 and finds its contact, "Sixteen chars!" has 14
    // and does not, and "Fifteen chars!!" begins two contacts, so it names neither.
    const Case cases[] = {
        {"Mara\tOnline\t\t", "Mara"},
        {"Mara", "Mara"},                                     // a row without a tab is the name
        {"Mar\tOnline\t\t", ""},                              // a shorter name is not a cut one
        {"Fifteen chars!!\tOnline", ""},                      // two contacts start so
        {"Sixteen chars!!\tOnline", "Sixteen chars!!!long"},  // cut to 15 and ended
        {"Sixteen chars!!!\tOnline", "Sixteen chars!!!long"}, // the whole slot
        {"Sixteen chars!\tOnline", ""},                       // 14: not a cut name
        {"Nobody\tOnline", ""},
        {"\tOnline", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BuddiesShell::ContactOfRow(c.row, contacts), c.contact) << c.row;
}

// ----- Room password -----

TEST_F(LobbyDialogTest, TheRoomPasswordDialogHandsOverItsResultAndTheTypedPassword)
{
    struct Case
    {
        std::string typed;
        int command;
        int result;
        // What the caller receives, which is empty after Cancel whatever was typed, and at most 32
        // characters after OK.
        std::string password;
    };
    const Case cases[] = {
        {"s3.cr.et", RoomPasswordShell::CMD_OK, 1, "s3.cr.et"},
        {"...", RoomPasswordShell::CMD_OK, 1, "..."},
        {"", RoomPasswordShell::CMD_OK, 1, ""},
        {"secret", RoomPasswordShell::CMD_CANCEL, 0, ""},
        {std::string(40, 'p'), RoomPasswordShell::CMD_OK, 1, std::string(32, 'p')},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.typed);
        auto* dialog = Open(new RoomPasswordShell(m_lobby));
        // An open dialog already reports 0, the same as a cancelled one, so only an OK can change
        // the result.
        EXPECT_EQ(dialog->GetDialogResult(), 0);
        ASSERT_TRUE(dialog->GetPasswordField()->IsEditing());
        Type(c.typed);
        // What shows is one star a character.
        EXPECT_EQ(std::string(dialog->GetPasswordField()->GetText().GetString()),
                  std::string(std::min<size_t>(c.typed.size(), 32), '*'));
        // Posted before RunModal, so that the modal loop finds the command waiting and ends
        // without any input.
        dialog->PostCommand(c.command);
        // Starts with some text to show that Cancel empties the caller's string and does not just
        // leave it alone.
        std::string password = "left over";
        EXPECT_EQ(dialog->RunModal(&password), c.result);
        EXPECT_EQ(password, c.password);
        EXPECT_TRUE(dialog->IsFinished());
        // The dialog has finished but is still in the lobby, so it is removed here before the next
        // case opens its own.
        m_lobby->RemoveShell(dialog);
    }
}

// ----- Create room -----

TEST_F(LobbyDialogTest, TheCreateRoomDialogCreatesWhatWasChosenAndNeverLeavesTheGame)
{
    struct Case
    {
        const char* what;
        std::string name;
        std::string password;
        bool createOk;
        bool joinOk;
        RECT button;
        // The complete log in order, not a selection from it: a call to leave the game, or a join
        // after a refused creation, would make the comparison fail.
        std::vector<std::string> calls;
        int boxText; // 0: none
        bool closed;
    };
    // The "join fails" case is the odd one: the room was created on the service, yet the dialog
    // stays open without a box, tells the lobby nothing and keeps the old default name.
    const Case cases[] = {
        {"created",
         "Harbour Club",
         "s3.cret",
         true,
         true,
         kRoomOkRect,
         {"CreateRoom Harbour Club s3.cret", "JoinRoom Harbour Club s3.cret"},
         0,
         true},
        {"no password",
         "Open Club",
         "",
         true,
         true,
         kRoomOkRect,
         {"CreateRoom Open Club ", "JoinRoom Open Club "},
         0,
         true},
        {"empty name", "", "pw", true, true, kRoomOkRect, {}, CCreateRoomShell::EmptyNameText, false},
        {"refused",
         "Taken",
         "pw",
         false,
         true,
         kRoomOkRect,
         {"CreateRoom Taken pw"},
         CCreateRoomShell::RefusedText,
         false},
        {"join fails",
         "Lonely",
         "pw",
         true,
         false,
         kRoomOkRect,
         {"CreateRoom Lonely pw", "JoinRoom Lonely pw"},
         0,
         false},
        {"cancelled", "Never", "pw", true, true, kRoomCancelRect, {}, 0, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The player is in a game: no outcome of the dialog takes him out of it.
        m_net->currentGame = "Sunday Cup";
        m_net->calls.clear();
        m_net->createResult = c.createOk;
        m_net->joinResult = c.joinOk;
        m_messages.m_boxes.clear();
        m_lobby->taken.clear();
        // A known name is stored before each case, so the check below shows that the dialog starts
        // with it, and the one after the click shows whether it was replaced.
        CCreateRoomShell::SaveDefaultClub("Previous");
        auto* dialog = Open(new CCreateRoomShell(true, m_lobby));
        EXPECT_EQ(std::string(dialog->GetNameField()->GetText().GetString()), "Previous");
        dialog->GetNameField()->SetText(c.name.c_str());
        // The name is set directly, but the password is typed, so its field must be the one
        // editing or the keys would go elsewhere.
        dialog->GetPasswordField()->SetEditing(true);
        Type(c.password);
        ClickAt(c.button);
        EXPECT_EQ(m_net->calls, c.calls);
        EXPECT_EQ(m_net->currentGame, "Sunday Cup");
        EXPECT_EQ(m_messages.m_boxes.size(), c.boxText ? 1u : 0u);
        if (c.boxText)
            EXPECT_EQ(BoxesWith(c.boxText), 1);
        EXPECT_EQ(InLobby(dialog), !c.closed);
        // Closing alone is not enough, as Cancel closes too. Only a dialog closed by OK counts as
        // a created room, and only then does its name become the new default.
        const bool created = c.closed && c.button.left == kRoomOkRect.left;
        EXPECT_EQ(CCreateRoomShell::LoadDefaultClub(), created ? c.name : "Previous");
        // The lobby hears of a created room, and of nothing else.
        Step(1);
        // Compared as a whole list, so a command sent twice fails as well as a missing one.
        EXPECT_EQ(m_lobby->taken,
                  created ? std::vector<int>{CCreateRoomShell::RESULT_ROOM_CREATED} : std::vector<int>{});
        if (InLobby(dialog))
        {
            // Reached only by cases that leave the dialog open; after a close the pointer must not
            // be used.
            EXPECT_FALSE(dialog->IsCreated());
            m_lobby->RemoveShell(dialog);
        }
    }
}

// The choice lists of both creation screens work with the mouse: a click on a list opens it over
// every other list of the screen (the boxes below it, which it covers, drawn under it), a click on a
// row of the open list chooses that row and closes it, and it goes back among the others.
TEST_F(LobbyDialogTest, TheCreationScreensChoiceListsOpenOverTheOthersAndChooseWhereClicked)
{
    // These two let one loop drive both screens. The cast is unchecked, so each case must pair the
    // function with the screen that its open function builds.
    auto gameChoice = [](CShell* s, int id) { return static_cast<CCreateGameShell*>(s)->GetChoice(id); };
    auto roomChoice = [](CShell* s, int id) { return static_cast<CCreateRoomShell*>(s)->GetChoice(id); };
    const std::vector<int> gameLists = {CCreateGameShell::SkillChoice, CCreateGameShell::SwingChoice,
                                        CCreateGameShell::TeeChoice, CCreateGameShell::JoiningChoice};
    const std::vector<int> roomLists = {CCreateRoomShell::SkillChoice,   CCreateRoomShell::SwingChoice,
                                        CCreateRoomShell::TeeChoice,     CCreateRoomShell::PlayersChoice,
                                        CCreateRoomShell::RoundsChoice,  CCreateRoomShell::ScoringChoice,
                                        CCreateRoomShell::EntryChoice};
    struct Case
    {
        const char* what;
        // Builds a new screen for each case; Open then puts it into the lobby.
        std::function<CShell*()> open;
        std::function<ComboBoxShell*(CShell*, int)> choice;
        std::vector<int> lists;
        int list;
        RECT box;
        // Where the list unfolds. The click on the third row takes the band from 30 to 45 below
        // its top: for the tees 378 to 393, so the press lands at y = 385.
        RECT drop;
    };
    const Case cases[] = {
        {"create game, tees", [] { return new CCreateGameShell(); }, gameChoice, gameLists,
         CCreateGameShell::TeeChoice, RECT{421, 344, 565, 370}, RECT{426, 348, 555, 458}},
        {"create room, swing", [this] { return new CCreateRoomShell(true, m_lobby); }, roomChoice, roomLists,
         CCreateRoomShell::SwingChoice, RECT{399, 268, 543, 294}, RECT{404, 272, 533, 382}},
        {"create room, players", [this] { return new CCreateRoomShell(true, m_lobby); }, roomChoice, roomLists,
         CCreateRoomShell::PlayersChoice, RECT{399, 342, 543, 368}, RECT{404, 346, 533, 456}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CShell* screen = Open(c.open());
        ComboBoxShell* list = c.choice(screen, c.list);
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->GetSelection(), 0);
        // The orders are noted while the list is closed, so that the end of the case can tell
        // whether closing brought back exactly these and not merely some lower order.
        const int closedOrder = list->GetSortOrder();
        const int closedBackdropOrder = list->GetBackdrop()->GetSortOrder();
        ClickAt(c.box);
        EXPECT_TRUE(list->IsExpanded()) << "a click opens the list";
        const std::vector<SceneObject> drawn = AnimatorScene::Instance().AllObjects();
        // Turns an object into its index in the drawing order, where a higher index is drawn later
        // and so lies on top. An object that is not in the scene gives -1.
        auto place = [&](const Animate* object)
        {
            for (size_t i = 0; i < drawn.size(); ++i)
                if (drawn[i].object == object)
                    return static_cast<int>(i);
            return -1;
        };
        const int backdrop = place(list->GetBackdrop());
        // Without this, a backdrop missing from the scene would have the index -1 and still pass
        // as being under its own rows.
        ASSERT_GE(backdrop, 0);
        EXPECT_LT(backdrop, place(list)) << "its rows over its backdrop";
        for (int id : c.lists)
        {
            ComboBoxShell* other = c.choice(screen, id);
            if (other == list)
                continue;
            // Compared with the backdrop, the lowest part of the open list, so being under it
            // means being under all of it. The drop button is an object of its own and is checked
            // separately.
            EXPECT_LT(place(other), backdrop) << id;
            EXPECT_LT(place(other->GetDropButton()), backdrop) << id;
        }
        // The third row of the open list.
        ClickAt(RECT{c.drop.left, c.drop.top + 30, c.drop.right - 20, c.drop.top + 45});
        EXPECT_FALSE(list->IsExpanded()) << "a click on a row closes the list";
        // Rows count from 0, so the third row is selection 2.
        EXPECT_EQ(list->GetSelection(), 2) << "and chooses that row";
        EXPECT_EQ(list->GetSortOrder(), closedOrder);
        EXPECT_EQ(list->GetDropButton()->GetSortOrder(), closedOrder);
        EXPECT_EQ(list->GetBackdrop()->GetSortOrder(), closedBackdropOrder);
        // The click belongs to the list alone and must not reach a button of the screen
        // underneath.
        EXPECT_TRUE(InLobby(screen));
        m_lobby->RemoveShell(screen);
    }
}

TEST_F(LobbyDialogTest, TheRoomIsCreatedWithTheChoicesTheTournamentAllows)
{
    for (bool tournament : {true, false})
    {
        SCOPED_TRACE(tournament);
        auto* dialog = Open(new CCreateRoomShell(tournament, m_lobby));
        // The lists that only mean something in a tournament. In a casual room they are disabled
        // along with their labels and have no selection, -1.
        const int tournamentLists[] = {CCreateRoomShell::PlayersChoice, CCreateRoomShell::RoundsChoice,
                                       CCreateRoomShell::ScoringChoice, CCreateRoomShell::EntryChoice};
        for (int list : tournamentLists)
        {
            EXPECT_EQ(dialog->GetChoice(list)->IsDisabled(), !tournament) << list;
            EXPECT_EQ(dialog->GetChoice(list)->GetSelection(), tournament ? 0 : -1) << list;
            EXPECT_EQ(dialog->GetChoiceLabel(list)->IsDisabled(), !tournament) << list;
        }
        // The players' list: no limit, then 2 to 7 players.
        ASSERT_EQ(dialog->GetChoice(CCreateRoomShell::PlayersChoice)->GetRowCount(), 7);
        // Selections count from 0 and the stored choices from 1, so rows 2, 4 and 3 come out below
        // as skill 3, swing 5 and tee 4.
        dialog->GetChoice(CCreateRoomShell::SkillChoice)->SetSelection(2);
        dialog->GetChoice(CCreateRoomShell::SwingChoice)->SetSelection(4);
        dialog->GetChoice(CCreateRoomShell::TeeChoice)->SetSelection(3);
        if (tournament)
        {
            // Row 3 means four players: row 0 is no limit, row 1 is 2 players, row 2 is 3 and row
            // 3 is 4.
            dialog->GetChoice(CCreateRoomShell::PlayersChoice)->SetSelection(3);
            dialog->GetChoice(CCreateRoomShell::RoundsChoice)->SetSelection(1);
            dialog->GetChoice(CCreateRoomShell::ScoringChoice)->SetSelection(2);
            dialog->GetChoice(CCreateRoomShell::EntryChoice)->SetSelection(1);
        }
        // A name is needed, since with an empty one the dialog stays open and creates nothing.
        dialog->GetNameField()->SetText(tournament ? "Cup Room" : "Casual Room");
        ClickAt(kRoomOkRect);
        // Stops if the dialog did not close, because lastChoices could then still hold the values
        // of the round before.
        ASSERT_FALSE(InLobby(dialog));
        const RoomChoices made = RoomChoices::Unpack(m_net->lastChoices);
        EXPECT_EQ(made.skill, 3);
        EXPECT_EQ(made.swing, 5);
        EXPECT_EQ(made.tee, 4);
        EXPECT_EQ(made.MaxPlayers(), tournament ? 4 : 0);
        EXPECT_EQ(made.playersAllowed, tournament ? 4 : 0);
        EXPECT_EQ(made.rounds, tournament ? 2 : 0);
        // In a casual room the list has no selection, and -1 + 1 gives 0, the value for a choice
        // that was not made.
        EXPECT_EQ(made.scoring, tournament ? 3 : 0);
        EXPECT_EQ(made.entry, tournament ? 2 : 0);
    }
}

TEST_F(LobbyDialogTest, PasswordFieldsTakeTheFullStop)
{
    // Typed through each dialog's own key handling, as the player types: while the field is
    // editing, and as the key that starts its editing.
    auto* password = Open(new RoomPasswordShell(m_lobby));
    Type("a.b.");
    EXPECT_EQ(std::string(password->GetPassword()), "a.b.");
    for (char c : std::string(".c."))
    {
        // Editing is switched off before each key, so the key itself has to start it again. It
        // must be added to the text and not be lost or replace it: "a.b." becomes "a.b..c.".
        password->GetPasswordField()->SetEditing(false);
        Type(std::string(1, c));
    }
    EXPECT_EQ(std::string(password->GetPassword()), "a.b..c.");
    m_lobby->RemoveShell(password);

    auto* room = Open(new CCreateRoomShell(true, m_lobby));
    // Editing is moved from the name to the password by hand, so that only the password field
    // takes the keys.
    room->GetNameField()->SetEditing(false);
    room->GetPasswordField()->SetEditing(true);
    Type("x.y");
    EXPECT_EQ(std::string(room->GetPasswordField()->GetPassword().GetString()), "x.y");
    // The password field takes 15 characters.
    Type(std::string(20, '.'));
    // Three characters are there already, so 12 of the 20 full stops fit and the rest are dropped.
    EXPECT_EQ(room->GetPasswordField()->GetPassword().GetLength(), 15);
}

TEST_F(LobbyDialogTest, StoredRoomAndGameNamesAreBoundedAndEndedBothWays)
{
    struct Case
    {
        const char* value;
        // The size of the slot with its ending zero, so a name can have one character less: 40 of
        // 41, or 25 of 26.
        int size;
        std::string stored; // written by hand (another program, an older version)
        std::string read;
    };
    // The second value is built with its length, 9, because a plain literal would end at the zero
    // inside it. The 26 letters fill their slot without an ending zero and lose the last one; the
    // three letters have no zero either and must still be read without anything after them.
    const Case cases[] = {
        {"DEFAULTCLUB", 41, std::string(60, 'c'), std::string(40, 'c')},
        {"DEFAULTCLUB", 41, std::string("Club\0junk", 9), "Club"},
        {"DEFAULTCLUB", 41, "", ""},
        {"DEFAULTGAME", 26, std::string(26, 'g'), std::string(25, 'g')},
        {"DEFAULTGAME", 26, std::string(3, 'g'), "ggg"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.stored);
        CreateRegEntry key(HKEY_CURRENT_USER, LobbyDialogParts::UsersKeyPath());
        // Writes exactly these bytes, with no ending zero added.
        ASSERT_TRUE(key.SetValue(c.value, c.stored.data(), static_cast<int>(c.stored.size())));
        EXPECT_EQ(LobbyDialogParts::ReadNameValue(c.value, c.size), c.read);
    }
    // Written: always the whole slot, ended, the rest zero.
    CCreateRoomShell::SaveDefaultClub(std::string(50, 'r').c_str());
    int size = 0;
    std::string bytes = StoredBytes("DEFAULTCLUB", &size);
    EXPECT_EQ(size, 41);
    // Forty letters and one zero make the 41 bytes; the other ten letters are cut.
    EXPECT_EQ(bytes, std::string(40, 'r') + '\0');
    EXPECT_EQ(CCreateRoomShell::LoadDefaultClub(), std::string(40, 'r'));

    EXPECT_TRUE(StoreNetworkGameName(std::string(30, 'n').c_str()));
    bytes = StoredBytes("DEFAULTGAME", &size);
    EXPECT_EQ(size, 26);
    EXPECT_EQ(bytes, std::string(25, 'n') + '\0');
    EXPECT_EQ(LastNetworkGameName(), std::string(25, 'n'));
    EXPECT_TRUE(StoreNetworkGameName("Short"));
    bytes = StoredBytes("DEFAULTGAME", &size);
    // Five letters and 21 zeros fill the 26 bytes, so nothing of the longer name stored just
    // before remains behind the short one.
    EXPECT_EQ(bytes, std::string("Short") + std::string(21, '\0'));
}

// ----- Create game -----

TEST_F(LobbyDialogTest, TheCreateGameScreenKeepsTheNameAndChoicesAndEndsAsTheSessionExpects)
{
    // Starts from an empty stored name, so that the first case does not depend on what an earlier
    // run left behind.
    StoreNetworkGameName("");
    struct Case
    {
        const char* what;
        std::string typed;
        int command;
        int result; // 0: stays
        int boxText;
        // The stored name after the case. The cases build on each other: "Sunday Cup" is stored by
        // the first and must survive the next three, so their order matters.
        std::string kept;
    };
    const Case cases[] = {
        {"forward", "Sunday Cup", BAR_FORWARD, CCreateGameShell::APP_GAME_SETUP, 0, "Sunday Cup"},
        {"empty", "", BAR_FORWARD, 0, CCreateGameShell::EmptyNameText, "Sunday Cup"},
        {"back keeps nothing", "Other Game", BAR_BACK, CCreateGameShell::APP_BACK_TO_LOBBY, 0, "Sunday Cup"},
        {"done", "Other Game", BAR_DONE, APP_MAIN_MENU, 0, "Sunday Cup"},
        {"cut to 25", std::string(30, 'x'), BAR_FORWARD, CCreateGameShell::APP_GAME_SETUP, 0,
         std::string(25, 'x')},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        m_messages.m_boxes.clear();
        const std::string before = LastNetworkGameName();
        auto* screen = Open(new CCreateGameShell());
        // The last name entered shows again.
        EXPECT_EQ(std::string(screen->GetNameField()->GetText().GetString()), before);
        // The field shows the last name, so it is emptied before typing and holds only what this
        // case types.
        screen->GetNameField()->SetAllSelected(true);
        screen->GetNameField()->SetText("");
        Type(c.typed);
        screen->GetChoice(CCreateGameShell::SkillChoice)->SetSelection(1);
        screen->GetChoice(CCreateGameShell::JoiningChoice)->SetSelection(1);
        // Anything still queued is dropped, so the command read below can only come from this
        // screen.
        m_lobby->ClearCommands();
        screen->PostCommand(c.command);
        // A single tick, because the command the screen ends with must still be waiting in the
        // lobby's queue when it is peeked at below.
        Step(1);
        const bool open = InLobby(screen);
        EXPECT_EQ(open, c.result == 0);
        EXPECT_EQ(m_messages.m_boxes.size(), c.boxText ? 1u : 0u);
        if (c.result)
            EXPECT_EQ(m_lobby->PeekCommand(), c.result);
        else
            m_lobby->RemoveShell(screen);
        // Checked for every case: only going forward with a name stores it, cut to 25 characters
        // if it is longer.
        EXPECT_EQ(LastNetworkGameName(), c.kept);
        if (c.result == CCreateGameShell::APP_GAME_SETUP)
        {
            // The network session creates the game under the name in this program's settings.
            EXPECT_EQ(std::string(CSystemCommand().GetGameSettings()->NetworkGameName()), c.kept);
            // Choices count from 1: row 1 was selected for skill and joining, which gives 2, and
            // the tee list was left on row 0, which gives 1.
            EXPECT_EQ(LastNetworkGameChoices().skill, 2);
            EXPECT_EQ(LastNetworkGameChoices().joining, 2);
            EXPECT_EQ(LastNetworkGameChoices().tee, 1);
        }
        m_lobby->ClearCommands();
    }
}

// The top shell's command for a new network game opens the create-game screen of the program.
TEST_F(LobbyDialogTest, TheTopShellsCreateGameCommandOpensTheCreateGameScreen)
{
    // The top shell gets the program's own factory in place of the fixture's, so the command opens
    // the real screen. The last line of the test puts the fixture's back.
    m_top->SetScreenFactory(GetProgramScreenFactory());
    EXPECT_TRUE(GetProgramScreenFactory()->HasScreenFor(APP_CREATE_GAME));
    m_top->PostCommand(APP_CREATE_GAME);
    Step(2);
    // The screen is made by the factory, so there is no pointer to it beforehand; it is found by
    // its type among the top shell's shells, not in the lobby.
    CCreateGameShell* opened = nullptr;
    for (int i = 0; i < m_top->GetShellCount(); ++i)
        if (auto* screen = dynamic_cast<CCreateGameShell*>(m_top->GetShellAt(i)))
            opened = screen;
    ASSERT_NE(opened, nullptr);
    EXPECT_TRUE(opened->GetNameField()->IsEditing());
    m_top->RemoveShell(opened);
    m_top->SetScreenFactory(&m_factory);
}
} // namespace
