#pragma once
// The program started on the headless host (with a probe that caps modal loops) and a field of golfers in the
// live game settings: each golfer has a group (its pairing), strokes on running holes and the total they add
// up to, and the groups' engine games can be made from them. The boards are built by the program's own screen
// factory and stepped by the top shell on the manual clock.

#include "EngineTypes/GameSettings.h"
#include "EngineTypes/Player.h"
#include "Game/App/ScreenFactory.h"
#include "Engine/Commands.h"
#include "Engine/CourseManager.h"
#include "Engine/GolfKernel.h"
#include "Engine/Round/RoundGame.h"
#include "Engine/SystemCommand.h"
#include "Platform/Win/Clock.h"
#include "Support/StartedProgramFixture.h"

#include <deque>
#include <string>
#include <vector>

class BoardsTest : public ProbedProgramTest
{
protected:
    // A message box that nobody answers would hold a test in its loop: the probe ends the loop and
    // fails the test once the steps run past the cap.
    BoardsTest() : ProbedProgramTest(StepCap) {}
    enum : int
    {
        StepCap = 400,
    };
    void OnProbeStep() override {}

    void SetUp() override
    {
        ProbedProgramTest::SetUp();
        if (HasFatalFailure())
            return;
        m_settings = CSystemCommand().GetGameSettings();
        ASSERT_NE(m_settings, nullptr);
        m_settings->FlushSelectedPlayers();
        m_settings->GameType(PLAYGOLF_STANDARD);
        m_settings->TypeOfPlay(TYPEOFPLAY_STROKE);
        m_settings->Holes72(0);
    }

    void TearDown() override
    {
        // The games hold the golfers that the settings own: they go first.
        if (CGolfKernel* kernel = CGolfKernel::GetKernel())
        {
            kernel->GameManager()->RemoveAllGames();
            kernel->GameManager()->SetShotSource(nullptr);
        }
        if (m_settings)
            m_settings->FlushSelectedPlayers();
        CCourseManager::Instance().CleanUp();
    }

    // A golfer with strokes on running holes 1, 2, ... (as many as given); its total is their sum
    // unless a total is given.
    CPlayer* AddGolfer(const std::string& name, int group, const std::vector<int>& strokes,
                       bool human = false, int total = -1)
    {
        CPlayer* player = human ? static_cast<CPlayer*>(new HumanPlayer()) : new AIGolfer();
        player->SetName(name.c_str());
        player->Pairing(group);
        int sum = 0;
        for (size_t i = 0; i < strokes.size(); ++i)
        {
            player->SetStrokesEntry(static_cast<int>(i) + 1, strokes[i]);
            sum += strokes[i];
        }
        player->AddToTotalScore(total >= 0 ? total : sum);
        const int played = static_cast<int>(strokes.size());
        player->SetRunningHoleNumber(played > 0 ? played : 1);
        player->SetCurrentHoleNumber(played > 0 ? (played - 1) % 18 + 1 : 1);
        m_settings->GetSelectedPlayers().Add(new PlayerReference(player));
        return player;
    }

    // The engine games of groups 0 to count - 1.
    void MakeGames(int count)
    {
        for (int group = 0; group < count; ++group)
            CGameCommand().Create(group);
    }

    // Plays a play-off from hole first to last in group 0's engine game, the holes one after another
    // until the game's round is over (the play-off decided, or its last hole played): on each, every
    // golfer still in takes the strokes given for it (those given for golfers out are not played).
    // The golfers' totals are then the play-off's.
    void PlayPlayoff(int first, int last, const std::vector<std::vector<int>>& holes)
    {
        m_settings->FirstHoleNumber(first);
        m_settings->LastHoleNumber(last);
        m_settings->InSuddenDeath(true);
        CGolfKernel::GetKernel()->GameManager()->SetShotSource(&m_strokes);
        CGameCommand game;
        ASSERT_EQ(game.Create(0), 0);
        ASSERT_TRUE(game.StartGame(nullptr));
        game.Game()->SetSwingChooser([](CPlayer&, const Round::HoleSetup&, SWINGINFO_MSG&) { return true; });
        for (const std::vector<int>& strokes : holes)
        {
            ASSERT_FALSE(game.IsEndOfRound());
            game.StartHole();
            // The hole is played out golfer by golfer in the game's order.
            for (int i = 0; i < game.GetNumPlayers(); ++i)
                if (!game.IsOutOfPlayoff(game.GetPlayer(i)))
                    for (int s = 1; s <= strokes[static_cast<size_t>(i)]; ++s)
                        m_strokes.m_holed.push_back(s == strokes[static_cast<size_t>(i)]);
            game.FinishHole();
            ASSERT_TRUE(m_strokes.m_holed.empty());
        }
        ASSERT_TRUE(game.IsEndOfRound());
        game.EndGame();
    }

    bool LoadCourse()
    {
        CCourseManager::Instance().FindAllCourses();
        const GUID course = CCourseManager::DefaultCourseGuid();
        m_settings->CourseGuid(&course);
        return CCourseManager::Instance().CreateCourse(course, *m_settings) != nullptr;
    }

    // Steps the top shell a few times (a closed screen is removed in the step after it closed).
    void Steps(int count = 3)
    {
        for (int i = 0; i < count; ++i)
            m_top->RunTick();
    }

    static ShellEvent KeyDown(int key) { return ShellEvent::Key(WM_KEYDOWN, 0, key); }

    CGameSettings* m_settings = nullptr;

private:
    // Each stroke holes out or stops well short of the pin, in the order given.
    struct Strokes : Round::IShotSource
    {
        bool Play(const Round::ShotRequest& request, Round::ShotOutcome& outcome) override
        {
            const bool holed = m_holed.empty() || m_holed.front();
            if (!m_holed.empty())
                m_holed.pop_front();
            outcome.holed = holed;
            outcome.rest =
                holed ? request.cup : APosition(request.cup.x, request.cup.y, request.cup.z - 150 * 36.0f);
            outcome.lie = CourseData::Lie::Fairway;
            return true;
        }
        std::deque<bool> m_holed;
    };
    Strokes m_strokes;
};
