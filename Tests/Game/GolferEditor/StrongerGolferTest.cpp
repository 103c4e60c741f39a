// A computer golfer made stronger in the golfer editor plays better: its values typed on the
// ability page, accepted, and then taken into a round as the game's pairing takes them, over
// many simulated rounds with seeded random sources.

#include "Game/GolferEditor/EditorFixture.h"
#include "Game/Framework/EditTextShell.h"
#include "Game/Screens/GolferEditor/ComputerAbilityTab.h"
#include "Platform/CourseData/CourseFile.h"
#include "Engine/AI/ComputerGolfer.h"
#include "Engine/Golf/GolfPhysics.h"

namespace
{
class StrongerGolferTest : public EditorTest
{
protected:
    // The average score of rounds with the seeds first to first + count - 1 on one course.
    static double AverageScore(const AIAbilityVal& values, uint64_t first, int count)
    {
        std::string error;
        Golf::ClubTable clubs;
        EXPECT_TRUE(clubs.Load(PARVELLA_SOURCE_DATA, error)) << error;
        CourseData::CourseFile course;
        EXPECT_TRUE(CourseData::CourseFile::Load(
            std::string(PARVELLA_SOURCE_DATA) + "/Courses/CedarRidge.crs", course, error))
            << error;
        const AI::RoundSimulator simulator(course, clubs);
        const AI::ComputerGolfer golfer(clubs, values);
        double strokes = 0.0;
        for (int i = 0; i < count; ++i)
        {
            Golf::GolfRandom random(first + static_cast<uint64_t>(i));
            strokes += simulator.PlayRound(golfer, random).strokes;
        }
        return strokes / count;
    }

    // The values a round starts with, as the game's pairing sets them up.
    static AIAbilityVal AsARoundStarts(AIGolfer* golfer)
    {
        AICalcAbility::InitNewRound(golfer);
        return golfer->GetAIAbility();
    }
};

// The golfer stays at the strongest level throughout, so only the values typed in the editor
// (kept in its profile and taken into the round) can make the difference.
TEST_F(StrongerGolferTest, AGolferMadeStrongerInTheEditorScoresBetter)
{
    auto* computer = new AIGolfer();
    computer->SetAbilityLevel(3);
    computer->GetAIAbility() = AICalcAbility::ForLevel(3);
    computer->SetName("Robo");
    PlayerReference* golfer = Kept(new PlayerReference(computer));
    ASSERT_TRUE(golfer->SaveFile());
    const AIAbilityVal before = AsARoundStarts(computer);

    CPlayerSettingsShell* editor = OpenEditor(golfer);
    editor->SelectTab(CPlayerSettingsShell::AbilityTab);
    CComputerAbilityTab* tab = editor->GetAbilityTab();
    const struct
    {
        int command;
        const char* typed;
    } typed[] = {
        {CComputerAbilityTab::DriveDistanceCommand, "305"}, {CComputerAbilityTab::DriveAccuracyCommand, "88"},
        {CComputerAbilityTab::GreensCommand, "86"},         {CComputerAbilityTab::PuttsCommand, "1.5"},
        {CComputerAbilityTab::SandSavesCommand, "75"},      {CComputerAbilityTab::ScramblingCommand, "80"},
        {CComputerAbilityTab::BirdiesCommand, "5.5"},       {CComputerAbilityTab::AverageScoreCommand, "67"}};
    for (const auto& t : typed)
    {
        tab->GetField(t.command)->SetText(t.typed);
        tab->PostCommand(t.command);
        m_top->RunTick();
    }
    ASSERT_TRUE(editor->OnForward());
    ASSERT_EQ(golfer->GetPlayer(), computer);
    EXPECT_EQ(computer->GetAbilityLevel(), 3);

    // The stored profile brings the values back, and a new round starts with them.
    PlayerReference reloaded;
    ASSERT_TRUE(reloaded.LoadFile("Players\\Robo.plr"));
    auto* stored = dynamic_cast<AIGolfer*>(reloaded.GetPlayer());
    ASSERT_NE(stored, nullptr);
    const AIAbilityVal after = AsARoundStarts(stored);
    const float drive = after.m_driveDistance;
    EXPECT_NEAR(drive, 305.0f * 36.0f, 1.0f);
    const float average = after.m_averageScore;
    EXPECT_FLOAT_EQ(average, 67.0f);

    const double weaker = AverageScore(before, 700, 24);
    const double stronger = AverageScore(after, 700, 24);
    EXPECT_LT(stronger + 2.0, weaker) << "stronger " << stronger << ", weaker " << weaker;
}
} // namespace
