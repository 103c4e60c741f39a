// The club panel: its keys (and the alternate range of club ids), the bag it builds for a golfer,
// what a choice sends, the mouse over the bag and the tool tip.

#include "Game/OnCourse/ClubIndicatorShell.h"
#include "EngineTypes/RenderSettings.h"
#include "Game/Framework/TextSizes.h"
#include "Platform/Animator/Animator.h"
#include "Platform/Animator/FontManager.h"
#include "Platform/Animator/Scene.h"
#include "Platform/Animator/Widgets.h"
#include "Platform/Language/Language.h"
#include "ClubFixture.h"
#include "Support/ReadableScreen.h"

#include <string>

namespace
{
// A golfer that carries every club id asked about: more than the bag can hold.
class EveryClubPanel : public ClubIndicatorShell
{
public:
    using ClubIndicatorShell::ClubIndicatorShell;

protected:
    bool CarriesClub(CPlayer*, int) const override { return true; }
};

// A golfer's clubs listed by the panel's own ids (the fixture marks id n in the golfer's n-th
// place), so the bag's layout can be tested with any set of ids; the real panel finds the
// golfer's clubs through the bag's numbering (tested below).
class ListedClubsPanel : public ClubIndicatorShell
{
public:
    using ClubIndicatorShell::ClubIndicatorShell;

protected:
    bool CarriesClub(CPlayer* player, int club) const override { return player->ClubExists(club); }
};

class ClubIndicatorTest : public PanelTest
{
protected:
    template <class Panel = ListedClubsPanel> Panel* MakePanel()
    {
        auto* panel = new Panel(m_screen, POINT{45, 529});
        m_screen->AddShell(panel);
        POINT at{45, 529};
        panel->Move(&at);
        return panel;
    }
    void Key(ClubIndicatorShell* panel, int key)
    {
        ShellEvent down = ShellEvent::Key(WM_KEYDOWN, 0, key);
        panel->OnKey(&down);
    }
    void Click(ClubIndicatorShell* panel, POINT at = POINT{50, 540})
    {
        ShellEvent press = ShellEvent::Mouse(513, MK_LBUTTON, at);
        panel->OnMouse(&press);
    }
    void MouseOver(ClubIndicatorShell* panel, POINT local)
    {
        POINT at{panel->GetPosition().x + local.x, panel->GetPosition().y + local.y};
        ShellEvent move = ShellEvent::Mouse(512, 0, at);
        panel->OnMouse(&move);
    }
    std::vector<int32_t> SentClubs()
    {
        std::vector<int32_t> clubs;
        for (const SentPacket& p : Sent())
        {
            EXPECT_EQ(p.kind, 8u);
            EXPECT_EQ(p.subType, static_cast<uint32_t>(ClubIndicatorShell::ClubChangeSubCode));
            clubs.push_back(p.payload);
        }
        return clubs;
    }
};

TEST_F(ClubIndicatorTest, KeysWithTheBagOutChooseClubsAndSendThem)
{
    struct KeyCase
    {
        const char* keys;
        int sent; // -1: nothing sent
    };
    const KeyCase cases[] = {
        {"W3", 3}, {"W9", 7}, {"W8", 7}, {"W0", 0},   {"0", 20},  {"1", 8},  {"9", 16},
        {"L", 19}, {"P", 17}, {"U", 20}, {"WI3", 10}, {"S5", -1}, {"5", -1}, // 5 is club 12: already current
        {"X", -1},                                                           // any other key closes the bag
    };
    ClubIndicatorShell* panel = MakePanel();
    HumanPlayer* golfer = MakeGolfer({0, 1, 2, 3, 4, 5}, 12);
    for (const KeyCase& c : cases)
    {
        panel->UpdateForPlayer(golfer, 3, 1);
        Click(panel);
        ASSERT_TRUE(panel->IsBagOut()) << c.keys;
        Sent().clear();
        for (const char* k = c.keys; *k; ++k)
            Key(panel, *k);
        EXPECT_FALSE(panel->IsBagOut()) << c.keys;
        EXPECT_TRUE(panel->IsClosed()) << "every choice marks the panel closed: " << c.keys;
        const std::vector<int32_t> sent = SentClubs();
        if (c.sent < 0)
            EXPECT_TRUE(sent.empty()) << c.keys;
        else
        {
            ASSERT_EQ(sent.size(), 1u) << c.keys;
            EXPECT_EQ(sent[0], c.sent) << c.keys;
            EXPECT_EQ(Sent()[0].gameId, 3u);
            EXPECT_EQ(Sent()[0].playerId, 1u);
            EXPECT_EQ(panel->GetCurrentClub(), c.sent) << c.keys;
        }
    }
}

TEST_F(ClubIndicatorTest, DigitsDoNothingWhileTheBagIsIn)
{
    ClubIndicatorShell* panel = MakePanel();
    panel->UpdateForPlayer(MakeGolfer({0, 1}, 12), 3, 1);
    for (int key = '0'; key <= '9'; ++key)
    {
        ShellEvent down = ShellEvent::Key(WM_KEYDOWN, 0, key);
        EXPECT_FALSE(panel->OnKey(&down));
    }
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(panel->GetCurrentClub(), 12);
}

TEST_F(ClubIndicatorTest, TheAlternateRangeIsShownAsItsPlainClubsAndSentShiftedBack)
{
    struct AltCase
    {
        int chosen;
        int sent; // -1: nothing sent
    };
    // The golfer's last club is 25 (the alternate 12).
    const AltCase cases[] = {{12, -1}, {9, 22}, {8, 21}, {19, 32}, {20, 20}, {7, 7}};
    ClubIndicatorShell* panel = MakePanel();
    HumanPlayer* golfer = MakeGolfer({0, 1}, 25);
    for (const AltCase& c : cases)
    {
        panel->UpdateForPlayer(golfer, 0, 0);
        EXPECT_TRUE(panel->IsAlternateRange());
        EXPECT_EQ(panel->GetCurrentClub(), 12);
        Sent().clear();
        panel->ChooseClub(c.chosen);
        const std::vector<int32_t> sent = SentClubs();
        if (c.sent < 0)
            EXPECT_TRUE(sent.empty()) << c.chosen;
        else
        {
            ASSERT_EQ(sent.size(), 1u) << c.chosen;
            EXPECT_EQ(sent[0], c.sent) << c.chosen;
        }
    }
    // The name and icon still tell the golfer's own club.
    CString name;
    GetString(ClubIndicatorShell::ClubNameTexts + 25, name);
    EXPECT_EQ(std::string(panel->GetNameText()->GetText()), std::string(name));
}

TEST_F(ClubIndicatorTest, AChoiceTellsTheOwnerToRefreshTheClub)
{
    ClubIndicatorShell* panel = MakePanel();
    panel->UpdateForPlayer(MakeGolfer({0, 1}, 12), 0, 0);
    panel->ChooseClub(13);
    EXPECT_GE(m_screen->FindCommand(ClubIndicatorShell::HUD_UPDATE_CLUB, false), 0);
}

TEST_F(ClubIndicatorTest, TheBagListsTheGolfersClubsFromTheHighestAndNeverMoreThanItHolds)
{
    ClubIndicatorShell* panel = MakePanel();
    panel->UpdateForPlayer(MakeGolfer({0, 3, 7, 13}, 3), 0, 0);
    ASSERT_EQ(panel->GetClubCount(), 4);
    const int expected[] = {13, 7, 3, 0};
    for (int slot = 0; slot < 4; ++slot)
        EXPECT_EQ(panel->GetBagClub(slot), expected[slot]);

    // Fourteen places: a golfer with clubs for every id fills them with 20 down to 7.
    EveryClubPanel* full = MakePanel<EveryClubPanel>();
    full->UpdateForPlayer(MakeGolfer({}, 3), 0, 0);
    EXPECT_EQ(full->GetClubCount(), ClubIndicatorShell::BagSlotCount);
    EXPECT_EQ(full->GetBagClub(0), 20);
    EXPECT_EQ(full->GetBagClub(13), 7);
    EXPECT_EQ(full->GetBagClub(14), -1);
}

TEST_F(ClubIndicatorTest, TheClubUnderAPointFollowsTheRowsOfTheBag)
{
    ClubIndicatorShell* panel = MakePanel();
    // Twelve clubs: the bag lists 11 down to 0, so slot i holds club 11 - i.
    panel->UpdateForPlayer(MakeGolfer({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 3), 0, 0);
    struct PointCase
    {
        POINT local;
        int club;
    };
    const PointCase cases[] = {
        {{100, 180}, 7},  // front row, slot 4
        {{150, 200}, 9},  // front row, slot 2
        {{240, 250}, 11}, // right of the front row: its first club
        {{60, 100}, 2},   // middle row, slot 9
        {{70, 30}, -1},   // where slot 13 would be: not drawn for twelve clubs
        {{20, 100}, -1},  // outside the bag
        {{286, 100}, -1},
    };
    for (const PointCase& c : cases)
        EXPECT_EQ(panel->ClubAtPoint(c.local), c.club) << c.local.x << "," << c.local.y;

    panel->UpdateForPlayer(MakeGolfer({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}, 3), 0, 0);
    EXPECT_EQ(panel->ClubAtPoint(POINT{70, 30}), 0) << "slot 13 with a full bag";
}

TEST_F(ClubIndicatorTest, AnEmptyBagHasNoClubAnywhere)
{
    ClubIndicatorShell* panel = MakePanel();
    panel->UpdateForPlayer(MakeGolfer({5}, 3), 0, 0);
    EXPECT_EQ(panel->ClubAtPoint(POINT{240, 250}), 5);
    panel->UpdateForPlayer(MakeGolfer({}, 3), 0, 0);
    for (POINT at : {POINT{240, 250}, POINT{100, 180}, POINT{60, 100}, POINT{70, 30}})
        EXPECT_EQ(panel->ClubAtPoint(at), -1) << at.x << "," << at.y;
}

TEST_F(ClubIndicatorTest, AClickSlidesTheBagOutAndTheMouseLightsTheClubUnderIt)
{
    ClubIndicatorShell* panel = MakePanel();
    panel->SetClosed(true);
    panel->UpdateForPlayer(MakeGolfer({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 3), 0, 0);
    Click(panel);
    ASSERT_TRUE(panel->IsBagOut()) << "a click opens the bag even when the panel was closed";
    EXPECT_EQ(panel->GetSlideStep(), 0);
    EXPECT_EQ(panel->GetPosition().x, ClubIndicatorShell::BagX);
    EXPECT_EQ(panel->GetPosition().y, 600 - ClubIndicatorShell::BagHeight);
    EXPECT_EQ(CShell::GetCaptureShell(), panel);
    EXPECT_TRUE(Seen(panel->GetClubPicture(11)).visible);
    EXPECT_FALSE(Seen(panel->GetClubPicture(12)).visible) << "not in the bag";
    EXPECT_EQ(panel->GetLitPicture(), panel->GetClubPicture(3)) << "the current club starts lit";
    EXPECT_GE(EngineCalls::Count("ScriptCommand::ClubSelection"), 1);

    const int sounds = m_kernel.SoundManager()->PlayCount();
    MouseOver(panel, POINT{100, 180});
    MouseOver(panel, POINT{101, 181});
    EXPECT_EQ(panel->GetLitPicture(), panel->GetClubPicture(7));
    // Each club holds one picture at a time: the lit one only while it is lit.
    auto shown = [panel](int club)
    {
        const ShowAnimate* picture = panel->GetClubPicture(club);
        EXPECT_EQ(picture->GetFrameCount(), 1) << club;
        return picture->GetFrame(0)->GetBitmapId();
    };
    EXPECT_EQ(shown(7), ClubIndicatorShell::ClubPictures + 2 * 7 + 1);
    EXPECT_EQ(shown(3), ClubIndicatorShell::ClubPictures + 2 * 3);
    for (int club : {0, 11})
        EXPECT_EQ(shown(club), ClubIndicatorShell::ClubPictures + 2 * club) << club;
    EXPECT_EQ(m_kernel.SoundManager()->PlayCount(), sounds + 1) << "the same club twice sounds once";

    Click(panel, POINT{ClubIndicatorShell::BagX + 100, 600 - ClubIndicatorShell::BagHeight + 180});
    EXPECT_FALSE(panel->IsBagOut());
    EXPECT_EQ(CShell::GetCaptureShell(), nullptr);
    ASSERT_EQ(SentClubs(), std::vector<int32_t>{7});
    EXPECT_FALSE(Seen(panel->GetClubPicture(11)).visible);
    EXPECT_EQ(shown(7), ClubIndicatorShell::ClubPictures + 2 * 7) << "the lit picture goes with the bag";
    EXPECT_EQ(panel->GetPosition().x, 45) << "back in its small box";
    EXPECT_EQ(panel->GetPosition().y, 529);
}

TEST_F(ClubIndicatorTest, TheSlideEndsWhereItGoesEvenWhileTheAnimationsStandStill)
{
    ClubIndicatorShell* panel = MakePanel();
    panel->UpdateForPlayer(MakeGolfer({0, 1, 2}, 2), 0, 0);
    Animator::Pause();
    Click(panel);
    Animator::Play();
    ASSERT_TRUE(panel->IsBagOut());
    EXPECT_EQ(panel->GetSlideStep(), 0);
    EXPECT_EQ(panel->GetPosition().y, 600 - ClubIndicatorShell::BagHeight);
    Animator::Pause();
    panel->ChooseClub(0);
    Animator::Play();
    EXPECT_FALSE(panel->IsBagOut());
    EXPECT_EQ(panel->GetPosition().y, 529);
}

TEST_F(ClubIndicatorTest, ClubIdsWithoutAPictureLightNothing)
{
    ClubIndicatorShell* panel = MakePanel();
    for (int club : {-1, 21, 40, 255})
        EXPECT_EQ(panel->GetClubPicture(club), nullptr) << club;
    // A golfer record holding a club id past the pictures.
    panel->UpdateForPlayer(MakeGolfer({0, 1}, 40), 0, 0);
    Click(panel);
    ASSERT_TRUE(panel->IsBagOut());
    EXPECT_EQ(panel->GetLitPicture(), nullptr);
    MouseOver(panel, POINT{20, 100});
    EXPECT_EQ(panel->GetLitPicture(), nullptr);
}

TEST_F(ClubIndicatorTest, TheIconAndNameFollowTheClubInHand)
{
    struct IconCase
    {
        int club;
        int icon;
        int text;
    };
    const IconCase cases[] = {{0, 12012, 29330}, {1, 12012, 29331},  {2, 12013, 29332}, {7, 12013, 29337},
                              {8, 12014, 29338}, {19, 12014, 29349}, {20, 12015, 29350}};
    ClubIndicatorShell* panel = MakePanel();
    for (const IconCase& c : cases)
    {
        panel->ShowClub(MakeGolfer({}, c.club));
        EXPECT_EQ(panel->GetIcon()->CurrentFrame()->GetBitmapId(), c.icon) << c.club;
        CString name;
        GetString(c.text, name);
        EXPECT_EQ(std::string(panel->GetNameText()->GetText()), std::string(name)) << c.club;
    }
}

TEST_F(ClubIndicatorTest, TheToolTipGivesTheCaddiesCarryOrNamesThePutter)
{
    ClubIndicatorShell* panel = MakePanel();
    CString text;
    POINT at{50, 540};
    EXPECT_FALSE(panel->GetToolTipText(&at, text)) << "no golfer yet";

    // Club 10, the 3 iron, is the fourth place of the golfer's bag: the carry is that place's.
    HumanPlayer* golfer = MakeGolfer({3}, 10);
    golfer->GetPlayerTraits()->m_clubYards[3] = 200;
    golfer->GetPlayerTraits()->m_clubYards[10] = 120;
    panel->UpdateForPlayer(golfer, 0, 0);
    ASSERT_TRUE(panel->GetToolTipText(&at, text));
    CString expected;
    PrintLongDistance(expected, 6480.0);
    EXPECT_EQ(std::string(text), std::string(expected));

    panel->UpdateForPlayer(MakeGolfer({3}, 20), 0, 0);
    ASSERT_TRUE(panel->GetToolTipText(&at, text));
    CString putter;
    GetString(ClubIndicatorShell::PutterText, putter);
    EXPECT_EQ(std::string(text), std::string(putter));
}
} // namespace

namespace
{
// The real panel lists a golfer's bag by the clubs' own ids: the engine's fourteen places are the
// driver, the 3 and 5 woods, irons 3 to 9, the three wedges and the putter.
TEST_F(ClubIndicatorTest, TheBagShowsTheGolfersPlacesAsTheirClubs)
{
    ClubIndicatorShell* panel = MakePanel<ClubIndicatorShell>();
    panel->UpdateForPlayer(MakeGolfer({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}, 20), 0, 0);
    ASSERT_EQ(panel->GetClubCount(), 14);
    const int expected[] = {20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 5, 3, 0};
    for (int slot = 0; slot < 14; ++slot)
        EXPECT_EQ(panel->GetBagClub(slot), expected[slot]) << slot;
    panel->UpdateForPlayer(MakeGolfer({1, 13}, 20), 0, 0);
    ASSERT_EQ(panel->GetClubCount(), 2);
    EXPECT_EQ(panel->GetBagClub(0), 20);
    EXPECT_EQ(panel->GetBagClub(1), 3);
}
} // namespace

// Every club a bag can hold (the plain clubs and the alternate range) is named at every display
// mode in letters no smaller than the front end's smallest text, inside the panel: by its whole
// name where that fits, on one line or two, else by its short name.
TEST_F(ClubIndicatorTest, EveryClubsNameReadsInsideThePanelAtEveryDisplayMode)
{
    ASSERT_TRUE(FontManager::Instance().FontsAvailable()) << FontManager::Instance().LastError();
    std::vector<int> clubs;
    for (int club = 0; club <= ClubIndicatorShell::AlternateLast; ++club)
        if (club <= ClubIndicatorShell::PutterClub || club >= ClubIndicatorShell::AlternateFirst)
            clubs.push_back(club);
    int wholeAtLargest = 0;
    for (int mode = SCREENMODE_640X480; mode <= static_cast<int>(SCREENMODE_1600X1200); ++mode)
    {
        ASSERT_TRUE(m_display.SetMode(mode, 1, 0));
        ClubIndicatorShell* panel = MakePanel();
        for (int club : clubs)
        {
            SCOPED_TRACE("mode " + std::to_string(mode) + ", club " + std::to_string(club));
            panel->UpdateForPlayer(MakeGolfer({}, club), 0, 0);
            CString whole;
            ASSERT_TRUE(GetString(club == ClubIndicatorShell::PutterClub ? ClubIndicatorShell::PutterText
                                                                         : ClubIndicatorShell::ClubNameTexts + club,
                                  whole));
            CString abbreviated;
            ASSERT_TRUE(GetString(ClubIndicatorShell::ShortNameText(club), abbreviated));
            const SceneObject shown = Seen(panel->GetNameText());
            ASSERT_TRUE(shown.visible);
            EXPECT_TRUE(shown.text == whole.GetString() || shown.text == abbreviated.GetString()) << shown.text;
            EXPECT_GE(shown.textSize, TextSizes::Smallest) << shown.text;
            // Inside the panel and clear of its border.
            const RECT box = panel->GetSmallBox();
            EXPECT_TRUE(ReadableScreen::Inside(shown.textBounds, RECT{box.left, box.top, box.right - 3, box.bottom}))
                << '"' << shown.text << "\" at " << shown.textBounds.left << "," << shown.textBounds.top << "-"
                << shown.textBounds.right << "," << shown.textBounds.bottom << " past the panel " << box.left << ","
                << box.top << "-" << box.right << "," << box.bottom;
            EXPECT_GE(shown.textBounds.left, Seen(panel->GetIcon()).bounds.right) << "clear of the icon";
            if (mode == SCREENMODE_1600X1200 && shown.text == whole.GetString())
                ++wholeAtLargest;
        }
        EXPECT_EQ("", ReadableScreen::Lines(ReadableScreen::UnreadableTexts()));
        m_screen->RemoveShell(panel);
    }
    EXPECT_EQ(wholeAtLargest, static_cast<int>(clubs.size())) << "every whole name fits the largest panel";
}
