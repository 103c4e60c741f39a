// The engine's computer golfer at a player control: CPlayer::FindSwing chooses a watched golfer's
// swing into its record (played later with the strength it was planned by), settles the shot of a
// golfer nobody watches, and finds nothing when the golfer gives the hole up.

#include "EngineDataFixture.h"
#include "EngineTypes/GameSettings.h"
#include "EngineTypes/Player.h"
#include "Engine/Commands.h"
#include "Engine/GolfKernel.h"
#include "Engine/Round/RoundGame.h"

#include <limits>
#include <memory>

namespace
{
// Keeps the strength each shot was played with; every shot stops a yard short.
class StrengthShots : public Round::IShotSource
{
public:
    bool Play(const Round::ShotRequest& request, Round::ShotOutcome& outcome) override
    {
        m_strength = request.strength;
        outcome.rest = APosition(request.cup.x, request.cup.y, request.cup.z - 36.0f);
        outcome.lie = CourseData::Lie::Green;
        return true;
    }
    float m_strength = 0.0f;
};

class ControlCallsTest : public EngineDataTest
{
protected:
    void SetUp() override
    {
        EngineDataTest::SetUp();
        m_kernel = std::make_unique<CGolfKernel>();
        Settings().FirstHoleNumber(1);
        Settings().LastHoleNumber(18);
        auto* ref = new PlayerReference();
        ref->CreatePlayer(PLAYERKIND_AI);
        m_bot = dynamic_cast<AIGolfer*>(ref->GetPlayer());
        m_bot->SetName("Bot");
        m_bot->Pairing(0);
        m_bot->GetAIAbility() = AICalcAbility::ForLevel(2);
        Settings().GetSelectedPlayers().Add(ref);
        CGameCommand game;
        game.Create(0);
        game.StartGame(nullptr);
        game.StartHole();
        m_game = game.Game();
    }
    void TearDown() override
    {
        m_kernel->GameManager()->RemoveAllGames();
        Settings().FlushSelectedPlayers();
        m_kernel.reset();
        EngineDataTest::TearDown();
    }
    CGameSettings& Settings() { return *CSystemCommand().GetGameSettings(); }

    std::unique_ptr<CGolfKernel> m_kernel;
    AIGolfer* m_bot = nullptr;
    Round::RoundGame* m_game = nullptr;
};

TEST_F(ControlCallsTest, AWatchedGolfersSwingIsFoundThenPlayedWithItsPlannedStrength)
{
    ASSERT_NE(m_game, nullptr);
    m_bot->AddViewer(1);
    ASSERT_TRUE(m_bot->FindSwing());
    EXPECT_EQ(m_bot->GetStrokesThisHole(), 0) << "found, not played";
    float planned = 0.0f;
    ASSERT_TRUE(Round::SwingStrength(m_bot->GetSwing(), planned)) << "the record carries its strength";
    EXPECT_NE(planned, m_bot->GetAbilityFactor()) << "the planner's strength, not the golfer's factor";
    StrengthShots shots;
    m_kernel->GameManager()->SetShotSource(&shots);
    m_game->SetShotSource(&shots);
    EXPECT_TRUE(PlayerCommand(0, 0).Swing(nullptr));
    EXPECT_EQ(m_bot->GetStrokesThisHole(), 1);
    EXPECT_FLOAT_EQ(shots.m_strength, planned);

    // A record that carries no strength, or one no golfer has (it may come from another machine),
    // is played with the golfer's own.
    const float kept[] = {0.0f, -1.0f, 7.5f, std::numeric_limits<float>::quiet_NaN()};
    for (float bad : kept)
    {
        SCOPED_TRACE(bad);
        ASSERT_TRUE(m_bot->FindSwing());
        SWINGINFO_MSG swing = m_bot->GetSwing();
        Round::PutSwingStrength(swing, bad);
        float read = 1.0f;
        EXPECT_FALSE(Round::SwingStrength(swing, read));
        m_bot->SetSwing(swing);
        EXPECT_TRUE(PlayerCommand(0, 0).Swing(nullptr));
        EXPECT_FLOAT_EQ(shots.m_strength, m_bot->GetAbilityFactor());
    }
    SWINGINFO_MSG blank{};
    float read = 1.0f;
    EXPECT_FALSE(Round::SwingStrength(blank, read));
    m_kernel->GameManager()->SetShotSource(nullptr);
    m_game->SetShotSource(m_kernel->GameManager()->GetShotSource());
}

TEST_F(ControlCallsTest, AGolferNobodyWatchesHasItsShotSettledAtOnce)
{
    ASSERT_TRUE(m_bot->FindSwing());
    EXPECT_EQ(m_bot->GetStrokesThisHole(), 1);
}

TEST_F(ControlCallsTest, NoSwingIsFoundWhenTheGolferGivesTheHoleUp)
{
    m_bot->AddViewer(1);
    m_bot->SetStrokesThisHole(10);
    EXPECT_TRUE(m_bot->ShouldPickup());
    EXPECT_FALSE(m_bot->FindSwing());
    m_bot->SetStrokesThisHole(2);
    Settings().GimmieDistance(24);
    Position near;
    near.UpdatePosition(APosition(0.0f, 0.0f, m_game->Hole().pin.z - 20.0f), POSATTR_GREEN, LIE_GREEN);
    m_bot->UpdateBallPosition(near, 0);
    EXPECT_FALSE(m_bot->FindSwing());
    Settings().GimmieDistance(0);
    EXPECT_TRUE(m_bot->FindSwing());
    // A golfer of no game, and one whose hole is over, find nothing.
    m_game->PickUp(0);
    EXPECT_FALSE(m_bot->FindSwing());
    AIGolfer stranger;
    EXPECT_FALSE(stranger.FindSwing());
}
} // namespace
