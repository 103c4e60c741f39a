// The lobby's dialogs in the started program: the room password question asked of the player
// through the window's own input while the lobby waits in it, and every dialog as the player sees
// it, rasterised and written as a picture to the build's TestOutput folder.

#include "Game/Framework/ComboBoxShell.h"
#include "Game/Framework/EditTextShell.h"
#include "Game/Screens/LobbyDialogs/CreateGameShell.h"
#include "Game/Screens/LobbyDialogs/CreateRoomShell.h"
#include "Game/Screens/LobbyDialogs/LobbyDialogParts.h"
#include "Game/Screens/LobbyDialogs/RoomPasswordShell.h"
#include "Game/Screens/LobbyDialogs/SearchShells.h"
#include "Game/Shells/ModalLoop.h"
#include "Platform/Animator/Png.h"
#include "Platform/Animator/Rasteriser.h"
#include "Platform/Animator/Scene.h"
#include "Platform/Animator/TextInfo.h"
#include "Platform/Animator/Widgets.h"
#include "Platform/Win/Host.h"
#include "Support/NetworkServiceDouble.h"
#include "Support/StartedProgramFixture.h"

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
// The lobby waits in the password question; the probe types and clicks as the player would.
class RoomPasswordAskTest : public ProbedProgramTest
{
protected:
    // kStepCap is a static constant, so it can be handed to the base before this object's own
    // members exist.
    RoomPasswordAskTest() : ProbedProgramTest(kStepCap) {}

    // Plays the player in a fixed order while Ask waits: typing on step 2, the optional loss of
    // the dialogs on step 3, the click on step 4. The typing must come before the click, since the
    // click is what ends the question.
    void OnProbeStep() override
    {
        // Counted before the comparisons, so the first call is step 1 and does nothing else.
        ++m_probeSteps;
        // The lobby lets go of its dialogs while the question is open (the game starts).
        if (m_dropDialogs && m_probeSteps == 3)
            m_lobby->RemoveAllShells();
        // The cast keeps a character above 127 from being sign-extended to a negative value.
        if (m_probeSteps == 2)
            for (char c : m_typed)
                HostInput::Char(static_cast<unsigned char>(c));
        // With m_dropDialogs set the click still goes out, one step after the shells were removed,
        // so it lands where the button used to be.
        if (m_probeSteps == 4)
        {
            // The middle of the rectangle: 424 to 502 gives x = 463 and 442 to 464 gives y = 453.
            // For 513 to 592 the integer division gives 552.
            const int x = (m_button.left + m_button.right) / 2;
            const int y = (m_button.top + m_button.bottom) / 2;
            HostInput::MouseButton(WM_LBUTTONDOWN, x, y);
            HostInput::MouseButton(WM_LBUTTONUP, x, y);
        }
    }

    // Bounds the wait if the question is never answered; the test expects every case to finish
    // without reaching it.
    static constexpr int kStepCap = 200;
    int m_probeSteps = 0;
    bool m_dropDialogs = false;
    // Set anew for each case before Ask runs, because OnProbeStep may call through it.
    CGolfShell* m_lobby = nullptr;
    std::string m_typed;
    RECT m_button{0, 0, 0, 0};
};

TEST_F(RoomPasswordAskTest, TheLobbyGetsTheAnswerAndThePasswordAndTheDialogIsGone)
{
    ASSERT_TRUE(m_ok);
    // One round of the question: what the probe types and clicks, then what Ask must return and
    // leave in the password.
    struct Case
    {
        const char* typed;
        RECT button;
        int result;
        const char* password;
        bool dropped;
    };
    // The first and last rows click the same rectangle, so only the dropped flag accounts for
    // their different results.
    const Case cases[] = {
        {"my.room.pw", RECT{424, 442, 502, 464}, RoomPasswordShell::ResultOk, "my.room.pw", false},
        {"never.used", RECT{513, 442, 592, 464}, RoomPasswordShell::ResultCancelled, "", false},
        // A dialog taken away under the question answers "cancelled" and is not touched again.
        {"taken.away", RECT{424, 442, 502, 464}, RoomPasswordShell::ResultCancelled, "", true},
    };
    for (const Case& c : cases)
    {
        // Names the case by its typed text in any failure message.
        SCOPED_TRACE(c.typed);
        auto* lobby = new CGolfShell(RECT{0, 0, 800, 600});
        m_top->AddShell(lobby);
        m_lobby = lobby;
        m_dropDialogs = c.dropped;
        // Without this reset the second case would start beyond step 4, and nothing would be typed
        // or clicked.
        m_probeSteps = 0;
        m_typed = c.typed;
        m_button = c.button;
        // Starts non-empty so that the cancelled cases prove Ask empties the string, rather than
        // merely leaving it alone.
        std::string password = "left over";
        int result = -1;
        {
            // The lobby's step is waiting in the question, as it does when it joins a room.
            CRunningShell running(lobby);
            // Returns only once the question is over; the probe's steps run during this call. The
            // inner scope ends the lobby's running state before the lobby is removed below.
            result = RoomPasswordShell::Ask(lobby, &password);
        }
        EXPECT_FALSE(m_capReached);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(password, c.password);
        EXPECT_EQ(lobby->GetShellCount(), 0);
        m_top->RemoveShell(lobby);
    }
}

class LobbyDialogPictureTest : public StartedProgramTest
{
protected:
    // Draws the screen as it stands and writes it.
    void Shoot(const char* file)
    {
        // Callers change texts and selections just before this, so the program is stepped before
        // the scene is read.
        m_top->RunTick();
        m_top->RunTick();
        int width = 0;
        int height = 0;
        ScreenshotSize(&width, &height);
        Canvas canvas(width, height);
        RasteriseScene(canvas);
        // Creates missing parent folders too, and an already existing folder is no error.
        std::filesystem::create_directories(PARVELLA_TEST_OUTPUT);
        const std::string path = std::string(PARVELLA_TEST_OUTPUT) + "/" + file;
        std::string error;
        EXPECT_TRUE(WriteScreenshotPng(path.c_str(), &error)) << error;
    }
    // A heading whose box is lower than its line, or narrower than its words, is cut where it is
    // drawn ("Name vour network game").
    static void ExpectFits(AnimatedText* heading, const std::string& words)
    {
        // The assertion leaves only this helper; the calling test goes on to its next dialog.
        ASSERT_NE(heading, nullptr);
        TextInfo* info = heading->GetTextInfo();
        // Only the beginning is compared, so a heading may continue after the given words.
        EXPECT_EQ(std::string(info->GetText().GetString()).substr(0, words.size()), words);
        TextLayout layout;
        info->Layout(layout);
        const RECT& line = layout.bounds;
        const RECT& box = layout.clip;
        // An empty line would fit any box, so the line must have some width before the fit means
        // anything.
        EXPECT_LT(line.left, line.right) << words;
        // Touching the edge of the box still counts as fitting.
        EXPECT_TRUE(line.left >= box.left && line.top >= box.top && line.right <= box.right &&
                    line.bottom <= box.bottom)
            << words << ": the line " << line.left << "," << line.top << "-" << line.right << ","
            << line.bottom << " in the box " << box.left << "," << box.top << "-" << box.right << ","
            << box.bottom;
    }
    // Whether some visible text of the scene says this.
    static bool Shows(const std::string& words)
    {
        // A case-sensitive substring search, so a match may be part of a longer text; the caller
        // must pick words that no other visible object contains.
        for (const SceneObject& object : AnimatorScene::Instance().VisibleObjects())
        {
            if (object.text.find(words) != std::string::npos || object.label.find(words) != std::string::npos)
                return true;
            for (const std::string& row : object.rows)
                if (row.find(words) != std::string::npos)
                    return true;
        }
        return false;
    }
    // The caller removes the returned lobby from m_top when its pictures are done, so that its
    // dialogs don't show up in the next one.
    CGolfShell* MakeLobby()
    {
        auto* lobby = new CGolfShell(RECT{0, 0, 800, 600});
        m_top->AddShell(lobby);
        return lobby;
    }
};

TEST_F(LobbyDialogPictureTest, EveryLobbyDialogIsDrawnWithItsWords)
{
    ASSERT_TRUE(m_ok);
    auto net = NetworkServiceDouble::Install(NetworkService::KIND_INTERNET);

    CGolfShell* lobby = MakeLobby();
    auto* search = new CSearchShell(lobby);
    lobby->AddShell(search);
    for (char c : std::string("Mara K"))
        HostInput::Char(c);
    // The typed characters are pumped through before the picture is taken.
    PumpAll();
    Shoot("lobby-search.png");
    EXPECT_TRUE(Shows("Search:"));
    EXPECT_TRUE(Shows("Mara K"));
    m_top->RemoveShell(lobby);

    lobby = MakeLobby();
    auto* results = new SearchResultsShell(lobby);
    lobby->AddShell(results);
    m_top->RunTick();
    // Builds a result as raw bytes: status at 0, name at 4 (16 bytes), place at 20 (40), detail at
    // 60 (64), ending at 124. The buffer starts zeroed, and strncpy adds no terminator to a text
    // that fills its field, so names here stay under 16 characters.
    auto record = [](int32_t status, const char* name, const char* where, const char* detail)
    {
        std::vector<uint8_t> bytes(LobbyDialogParts::kSearchResultSize, 0);
        std::memcpy(bytes.data(), &status, 4);
        std::strncpy(reinterpret_cast<char*>(bytes.data()) + 4, name, 16);
        std::strncpy(reinterpret_cast<char*>(bytes.data()) + 20, where, 40);
        std::strncpy(reinterpret_cast<char*>(bytes.data()) + 60, detail, 64);
        return bytes;
    };
    for (const auto& bytes :
         {record(1, "Mara Kettle", "Lobby", "Looking for a game"),
          record(3, "Oskar Brandt", "Harbour", "Sunday Cup"), record(9, "Ines Corval", "", "")})
        results->OnSearchResult(bytes.data(), bytes.size());
    results->GetList()->SetSelection(1);
    Shoot("lobby-search-results.png");
    ExpectFits(results->GetHeading(), "Player");
    EXPECT_TRUE(Shows("Oskar Brandt"));
    // None of the records contains this word, so it has to come from the dialog itself.
    EXPECT_TRUE(Shows("Unknown"));
    m_top->RemoveShell(lobby);

    // The contacts are stored before the dialog is built, and the records sent to it below carry
    // the same names.
    ASSERT_TRUE(LobbyDialogParts::AddContact("Mara Kettle"));
    ASSERT_TRUE(LobbyDialogParts::AddContact("Dex Halloran"));
    lobby = MakeLobby();
    auto* buddies = new BuddiesShell(lobby);
    lobby->AddShell(buddies);
    m_top->RunTick();
    for (const auto& bytes : {record(2, "Mara Kettle", "Harbour", ""), record(0, "Dex Halloran", "", "")})
        buddies->OnSearchResult(bytes.data(), bytes.size());
    Shoot("lobby-contacts.png");
    EXPECT_TRUE(Shows("Dex Halloran"));
    EXPECT_TRUE(Shows("Remove"));
    m_top->RemoveShell(lobby);

    lobby = MakeLobby();
    auto* room = new CCreateRoomShell(false, lobby);
    lobby->AddShell(room);
    m_top->RunTick();
    room->GetNameField()->SetText("Harbour Club");
    room->GetPasswordField()->SetPassword("s3.cret");
    Shoot("lobby-create-room.png");
    EXPECT_TRUE(Shows("Create a Room"));
    ExpectFits(room->GetTitle(), "Create a Room");
    // "s3.cret" has seven characters, hence seven stars; a longer mask would pass as well, since
    // Shows looks for a substring.
    EXPECT_TRUE(Shows("*******"));
    m_top->RemoveShell(lobby);

    lobby = MakeLobby();
    auto* tournamentRoom = new CCreateRoomShell(true, lobby);
    lobby->AddShell(tournamentRoom);
    m_top->RunTick();
    // Selection 3 must read "4 players": the index is one less than the number shown.
    tournamentRoom->GetChoice(CCreateRoomShell::PlayersChoice)->SetSelection(3);
    Shoot("lobby-create-tournament-room.png");
    EXPECT_TRUE(Shows("4 players"));
    m_top->RemoveShell(lobby);

    lobby = MakeLobby();
    auto* password = new RoomPasswordShell(lobby);
    lobby->AddShell(password);
    // No field is clicked first, so the dialog must take typing as soon as it opens.
    for (char c : std::string("pa.ss"))
        HostInput::Char(c);
    PumpAll();
    Shoot("lobby-room-password.png");
    EXPECT_EQ(password->GetPassword(), "pa.ss");
    EXPECT_TRUE(Shows("Password:"));
    // Needed beside the check above, which a doubled colon would also satisfy.
    EXPECT_FALSE(Shows("Password::")) << "the text has its colon";
    m_top->RemoveShell(lobby);

    // Stored before the dialog is constructed, which is expected to show this name without any
    // typing.
    StoreNetworkGameName("Sunday Cup");
    auto* game = new CCreateGameShell();
    // This dialog takes no lobby and sits directly on the top shell, so it is removed by itself.
    m_top->AddShell(game);
    m_top->RunTick();
    Shoot("lobby-create-game.png");
    EXPECT_TRUE(Shows("Sunday Cup"));
    EXPECT_TRUE(Shows("Name your network game"));
    ExpectFits(game->GetHeading(), "Name your network game");
    m_top->RemoveShell(game);
}
} // namespace
