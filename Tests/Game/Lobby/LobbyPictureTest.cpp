// The Internet lobby as a player sees it, with rooms, games, players and a few chat lines,
// rasterised and written to the build's TestOutput folder; every picture on it is real art and its
// words are in place.

#include "Game/Lobby/LobbyFixture.h"
#include "Platform/Animator/Png.h"
#include "Platform/Animator/Rasteriser.h"
#include "Platform/Animator/TextInfo.h"
#include "Platform/Animator/Widgets.h"
#include "Platform/Image/Image.h"

#include <filesystem>

namespace
{
class LobbyPictureTest : public LobbyTest
{
protected:
    void Shoot(const char* file)
    {
        Step(2);
        std::filesystem::create_directories(PARVELLA_TEST_OUTPUT);
        const std::string path = std::string(PARVELLA_TEST_OUTPUT) + "/" + file;
        std::string error;
        EXPECT_TRUE(WriteScreenshotPng(path.c_str(), &error)) << error;
        for (const SceneObject& object : AnimatorScene::Instance().VisibleObjects())
            if (object.bitmapId > 0)
                EXPECT_TRUE(Bitmaps::HasArt(object.bitmapId)) << file << " " << object.bitmapId;
    }
    // A heading whose box is lower than its line loses the feet of its letters ("Plavers").
    static void ExpectHeadingsFit(CLobbyShell* lobby)
    {
        int checked = 0;
        for (int id : {2851, 2852, 2853, 2854, 2855, 2856, 2857, 2858})
        {
            AnimatedText* heading = lobby->GetHeading(id);
            ASSERT_NE(heading, nullptr) << id;
            // The headings without a text of their own in this edition draw nothing.
            if (heading->GetText().IsEmpty())
                continue;
            TextLayout layout;
            heading->GetTextInfo()->Layout(layout);
            const RECT& line = layout.bounds;
            // The heading's own box (a drawn line is never cut, whatever its box).
            const RECT box = heading->GetTextInfo()->GetRect();
            EXPECT_TRUE(line.top >= box.top && line.bottom <= box.bottom && line.left >= box.left &&
                        line.right <= box.right)
                << id << " \"" << heading->GetText().GetString() << "\": the line " << line.top << "-"
                << line.bottom << " in the box " << box.top << "-" << box.bottom;
            ++checked;
        }
        EXPECT_EQ(checked, 3) << "Players, Rooms and games, To";
    }
    static bool Shows(const std::string& words)
    {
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
};
} // namespace

TEST_F(LobbyPictureTest, TheInternetAndLanLobbiesAreDrawnWithTheirOwnArtAndWords)
{
    m_net->rooms = {{"Clubhouse", 4, ""}, {"Back Nine", 2, "pw"}, {"Sunday League", 0, ""}};
    m_net->currentRoom = "Clubhouse";
    m_net->games = {{"Evening Round", 7, false, 0, {"Bob Marsh", "Ines Corval"}, ""},
                    {"Early Birds", 8, true, 3, {"Cy Dunmo"}, ""}};
    m_net->players = {{"Me", 1, "", false},
                      {"Bob Marsh", 7, "Evening Round", false},
                      {"Ines Corval", 9, "Evening Round", false},
                      {"Cy Dunmo", 8, "Early Birds", true},
                      {"Di Kettle", 10, "", false}};
    auto* lobby = Open<InternetLobbyShell>();
    Event(MSG_CHAT_LINE, TextRecord(0, "Bob Marsh:  Anyone for a round at the Clubhouse tonight?"));
    Event(MSG_CHAT_LINE, TextRecord(0, "Di Kettle:  Count me in."));
    Event(MSG_CHAT_LINE, TextRecord(1, "Cy Dunmo:  Please keep the chat friendly."));
    ASSERT_TRUE(SelectTreeRow("Evening Round"));
    ASSERT_TRUE(ChoosePlayer("Di Kettle"));
    Shoot("lobby-internet.png");
    EXPECT_TRUE(Shows(Text(InternetLobbyShell::TitleText)));
    EXPECT_TRUE(Shows("Evening Round"));
    EXPECT_TRUE(Shows("Di Kettle"));
    EXPECT_TRUE(Shows("Count me in."));
    EXPECT_TRUE(Shows(Text(CLobbyShell::LOBBY_BTN_CREATE_GAME)));
    ExpectHeadingsFit(lobby);
    // The news and help page.
    lobby->PostCommand(InternetLobbyShell::ChannelNews);
    Shoot("lobby-news.png");
    EXPECT_TRUE(Shows(Text(41310)));
    EXPECT_FALSE(Shows("Count me in.")) << "the chat is off screen";
    m_session->RemoveShell(lobby);

    m_net->m_kind = NetworkService::KIND_LAN;
    m_net->rooms.clear();
    m_net->currentRoom.clear();
    auto* lan = Open<LANLobbyShell>();
    Shoot("lobby-lan.png");
    EXPECT_TRUE(Shows(Text(LANLobbyShell::TitleText)));
    EXPECT_TRUE(Shows("Early Birds"));
    // Its boxes say what they hold, as the Internet lobby's do: the players, the games, and whom
    // a chat line goes to.
    for (int id : {2852, 2856, 2857})
    {
        SceneObject heading;
        EXPECT_TRUE(AnimatorScene::Instance().Find(lan->GetHeading(id), &heading) && heading.visible) << id;
    }
    ExpectHeadingsFit(lan);
}
