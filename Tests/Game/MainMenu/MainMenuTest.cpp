// The main menu under a recording parent that stands in for the top shell: where its buttons are
// and where each leads, the M key, the quit button, the randomized defaults of game setup, the
// moving background, and the top shell's way back to the menu from a network game.

#include "EngineTypes/GameSettings.h"
#include "Game/FrameworkScreens/ScreenFixture.h"
#include "Game/App/ScreenFactory.h"
#include "Game/Framework/Buttons.h"
#include "Game/Screens/FrontEnd/MainMenuShell.h"
#include "Platform/Animator/Animate.h"
#include "Engine/SystemCommand.h"
#include "Platform/Language/Language.h"
#include "Platform/Win/Clock.h"
#include "Platform/Win/Window.h"

#include <iterator>
#include <string>

namespace
{
CGameSettings* Settings()
{
    return CSystemCommand().GetGameSettings();
}

class MainMenuTest : public ScreenTest
{
protected:
    MainMenuTest()
    {
        m_parent = new RecordingShell("parent", &m_log, RECT{0, 0, 800, 600});
        m_top->AddShell(m_parent);
        m_log.Clear();
        Language::LoadTexts(std::string(PARVELLA_SOURCE_DATA) + "/Text/Strings.txt");
    }
    // The flag lives for the run: every test leaves it as the program starts.
    ~MainMenuTest() override { DefaultsRandomizedFlag(true, true); }

    CMainMenuShell* Open()
    {
        m_menu = new CMainMenuShell(m_parent);
        m_parent->AddShell(m_menu);
        return m_menu;
    }
    void Step(DWORD milliseconds = 0)
    {
        ProcessClock::Advance(milliseconds);
        m_top->RunTick();
    }
    bool MenuOpen() const { return m_top->HasShell(m_parent) && m_parent->HasShell(m_menu); }
    // Steps until the menu has closed and the parent has read what it was given.
    void StepUntilClosed()
    {
        for (int i = 0; i < 10 && (MenuOpen() || (m_top->HasShell(m_parent) && m_parent->GetQueueLength() > 0));
             ++i)
            Step();
    }
    int ParentGot(int command) const { return m_log.Count("parent.tick " + std::to_string(command)); }
    void Click(int x, int y)
    {
        Mouse(WM_MOUSEMOVE, x, y);
        Mouse(WM_LBUTTONDOWN, x, y, MK_LBUTTON);
        Mouse(WM_LBUTTONUP, x, y);
    }

    RecordingShell* m_parent = nullptr;
    CMainMenuShell* m_menu = nullptr;
};

// A click on each button, at the middle of where it stands, closes the menu with the top shell's
// command for the next screen; the six menu buttons stand in one column.
TEST_F(MainMenuTest, EachButtonClosesTheMenuWithTheCommandOfItsScreen)
{
    struct Case
    {
        int x, y;
        int result;
    };
    const Case cases[] = {
        {518, 262, 171}, // Play Now, top of the column
        {485, 310, 156}, // game setup
        {489, 358, 157}, // network play
        {484, 406, 121}, // record book
        {441, 454, 118}, // options
        {516, 502, 159}, // the promotional screen, bottom of the column
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.result);
        m_log.Clear();
        Open();
        Step();
        Click(c.x, c.y);
        StepUntilClosed();
        EXPECT_FALSE(MenuOpen());
        EXPECT_EQ(ParentGot(c.result), 1);
    }
}

// Quitting ends the program at once: the menu's result is -1, with no question asked.
TEST_F(MainMenuTest, TheQuitButtonEndsAtOnceWithoutAQuestion)
{
    Open();
    Step();
    EngineCalls::Clear();
    Click(40, 576);
    // The click runs the menu's step at once; its next step ends it.
    EXPECT_EQ(m_menu->GetResult(), -1);
    StepUntilClosed();
    EXPECT_FALSE(MenuOpen());
    EXPECT_EQ(EngineCalls::Count("CErrorCommand::Show"), 0);
}

// The focus runs through the buttons in the order they were made; only game setup starts lit,
// and every button has its help line.
TEST_F(MainMenuTest, TheButtonsTakeTheFocusInOrderAndOnlyGameSetupStartsLit)
{
    Open();
    Step();
    struct Expected
    {
        int id;
        int state;
        int help;
    };
    const Expected order[] = {{1415, 1, 20000}, {1417, 0, 20001}, {1423, 1, 20004},    {1421, 1, 20003},
                              {1427, 1, 20002}, {1425, 1, 20005}, {BAR_DONE, 1, 20006}};
    const std::vector<CAnimatedControlShell*>& focus = m_menu->GetFocusList();
    ASSERT_EQ(focus.size(), std::size(order));
    for (size_t i = 0; i < focus.size(); ++i)
    {
        SCOPED_TRACE(order[i].id);
        SceneObject seen;
        ASSERT_TRUE(AnimatorScene::Instance().FindButton(order[i].id, &seen));
        EXPECT_EQ(seen.buttonState, order[i].state);
        EXPECT_EQ(focus[i]->GetHelpTextId(), order[i].help);
        EXPECT_NE(Language::FindText(order[i].help), nullptr);
    }
}

// M opens network play; the rest of the same press (its key up, its character) changes nothing.
TEST_F(MainMenuTest, TheMKeyOpensNetworkPlay)
{
    Open();
    Step();
    Key(WM_KEYDOWN, 'M');
    Key(WM_CHAR, 'M');
    Key(WM_KEYUP, 'M');
    StepUntilClosed();
    EXPECT_FALSE(MenuOpen());
    EXPECT_EQ(ParentGot(157), 1);
    EXPECT_EQ(ParentGot(156), 0);
}

// M alone opens network play: no other letter or digit does anything on the menu.
TEST_F(MainMenuTest, NoOtherLetterOrDigitLeavesTheMenu)
{
    Open();
    Step();
    std::string keys = "0123456789";
    for (char c = 'A'; c <= 'Z'; ++c)
        if (c != 'M')
            keys += c;
    for (char c : keys)
    {
        SCOPED_TRACE(std::string(1, c));
        Key(WM_KEYDOWN, c);
        Key(WM_CHAR, c);
        Key(WM_KEYUP, c);
        for (int i = 0; i < 3; ++i)
            Step();
        ASSERT_TRUE(MenuOpen());
    }
    EXPECT_EQ(ParentGot(157), 0);
}

// Entering game setup randomizes the default settings until the player has left a LAN game; from
// then on the defaults stay as they are for the rest of the run. Forward does what the button does.
TEST_F(MainMenuTest, GameSetupRandomizesTheDefaultsOnlyUntilALANGameWasLeft)
{
    struct Case
    {
        bool leftLANGame;
        bool byForward;
        bool randomized;
    };
    const Case cases[] = {
        {false, false, true}, {false, true, true}, {true, false, false}, {true, true, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.leftLANGame) + " " + std::to_string(c.byForward));
        m_log.Clear();
        DefaultsRandomizedFlag(true, true);
        if (c.leftLANGame)
            GetProgramScreenFactory()->ClearDefaultsRandomized();
        // A green condition of 0 is never drawn: whether it changed tells whether the defaults were.
        Settings()->GreenCond(0);
        Open();
        Step();
        if (c.byForward)
            m_menu->PostCommand(BAR_FORWARD);
        else
            Click(485, 310);
        StepUntilClosed();
        EXPECT_EQ(ParentGot(156), 1);
        EXPECT_EQ(Settings()->GreenCond() != 0, c.randomized);
        EXPECT_EQ(DefaultsRandomizedFlag(false, false), !c.leftLANGame);
    }
}

// On a hardware display the background moves one step per 10 ms: sprites slide, pulse and drift
// and turn round once they have left their range; C starts at 0 going left.
TEST_F(MainMenuTest, TheBackgroundMovesEveryTenMillisecondsAndTurnsAtItsBounds)
{
    Open();
    Step();
    auto at = [&](int index)
    {
        SceneObject seen;
        EXPECT_TRUE(AnimatorScene::Instance().Find(m_menu->GetSprite(index), &seen)) << index;
        return seen;
    };
    // Sprite indexes in the order they are made: D, E, A, C, B, F.
    Step(5);
    EXPECT_EQ(at(3).x, 0) << "no step before 10 ms";
    Step(10);
    EXPECT_EQ(at(2).x, 499);
    EXPECT_EQ(at(3).x, -2);
    EXPECT_EQ(at(4).x, 31);
    EXPECT_FLOAT_EQ(at(0).scale, 1.01f);
    EXPECT_FLOAT_EQ(at(1).scale, 0.995f);
    EXPECT_EQ(at(5).x, 451);
    EXPECT_EQ(at(5).y, 251);
    Step(10);
    EXPECT_EQ(at(3).x, 0) << "C turned round after leaving its range";
    EXPECT_EQ(at(5).x, 450) << "F turned round at once: 451 lies beyond 450";
    EXPECT_EQ(at(5).y, 250);
}

// On a software display only the two still pictures stand over background 1009 and nothing moves.
TEST_F(MainMenuTest, OnASoftwareDisplayOnlyTheTwoStillPicturesAppear)
{
    m_display.SetHardwareAvailable(false);
    ASSERT_FALSE(m_display.IsHardware());
    Open();
    Step();
    for (int i = 0; i < CMainMenuShell::SpriteCount; ++i)
        EXPECT_EQ(m_menu->GetSprite(i) != nullptr, i >= 9) << i;
    EXPECT_TRUE(AnimatorScene::Instance().FindBitmap(1009));
    EXPECT_FALSE(AnimatorScene::Instance().FindBitmap(1018));
    SceneObject before;
    ASSERT_TRUE(AnimatorScene::Instance().Find(m_menu->GetSprite(9), &before));
    Step(100);
    SceneObject after;
    ASSERT_TRUE(AnimatorScene::Instance().Find(m_menu->GetSprite(9), &after));
    EXPECT_EQ(after.x, before.x);
    EXPECT_EQ(after.y, before.y);
}

// Back at the main menu every network kind of game is a standard game again, the second LAN kind
// too; the other kinds stay.
TEST_F(MainMenuTest, TheWayBackToTheMenuMakesEveryNetworkGameAStandardOne)
{
    const std::pair<PLAYGOLFTYPE, PLAYGOLFTYPE> cases[] = {{PLAYGOLF_INTERNET, PLAYGOLF_STANDARD},
                                                           {PLAYGOLF_LAN, PLAYGOLF_STANDARD},
                                                           {PLAYGOLF_LAN2, PLAYGOLF_STANDARD},
                                                           {PLAYGOLF_PLAYNOW, PLAYGOLF_PLAYNOW},
                                                           {PLAYGOLF_PRACTICE, PLAYGOLF_PRACTICE}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.first));
        Settings()->GameType(c.first);
        m_top->PostCommand(APP_MAIN_MENU);
        m_top->RunTick();
        EXPECT_EQ(Settings()->GameType(), c.second);
    }
}
} // namespace
