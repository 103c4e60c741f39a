#pragma once
// The Play Now scenario record kept in the game manager: the ladder's scenario in play, filled by
// LoadDefaultScenario and read by the Play Now screens; the round decides BeatScenario.

#include "Platform/Win/Guid.h"

#include <cstdint>

enum PLAYNOW_COURSESELECTIONTYPE
{
    PLAYNOW_FIXEDCOURSE = 0,
    PLAYNOW_ONEOFTWOCOURSES = 1,
    PLAYNOW_ANYCOURSE = 2,
};

enum PLAYNOW_OPPONENTTYPE
{
    PLAYNOW_NOOPPONENT = 0,
    PLAYNOW_ONETOURGOLFER = 1,
    PLAYNOW_TWOTOURGOLFERS = 2,
    PLAYNOW_THREETOURGOLFERS = 3,
    PLAYNOW_TOURGROUP = 4,
    PLAYNOW_FEATUREDGOLFER = 5,
};

#pragma pack(push, 1)
struct CBasePlayNowGameSettings
{
    int32_t m_level;
    uint8_t m_beatScenario;
    int32_t m_goalType; // 0 beat the opponents, 1 score lower than the goal score
    int32_t m_goalLowerThanScore;
    int32_t m_opponentType;
    int32_t m_startDeficit; // strokes the player starts behind
    int32_t m_skillsChallengeType;
    int32_t m_sidePointsPossible;
    int32_t m_courseSelectionType;
    GUID m_possibleCourse1;
    GUID m_possibleCourse2;
    int32_t m_numTeamPlayers;
    int32_t m_conditionDifficulty;
    uint8_t m_typeOfPlay;
    int32_t m_teePositionType;
    int32_t m_startHoleNum;
    int32_t m_endHoleNum;
};
#pragma pack(pop)

class CPlayNowGameSettings : public CBasePlayNowGameSettings
{
public:
    static constexpr int kScenarios = 15;

    CPlayNowGameSettings();
    // Fills the record with scenario n (1 to 15); false and nothing changed outside.
    bool LoadDefaultScenario(int n);

    int Level() const { return m_level; }
    const char* ScenarioName() const;
    const char* ScenarioDescription() const;
    bool BeatScenario() const { return m_beatScenario != 0; }
    void BeatScenario(bool beaten) { m_beatScenario = beaten ? 1 : 0; }
    int GoalType() const { return m_goalType; }
    int GoalLowerThanScore() const { return m_goalLowerThanScore; }
    int OpponentType() const { return m_opponentType; }
    int StartDeficit() const { return m_startDeficit; }
    int SkillsChallengeType() const { return m_skillsChallengeType; }
    int SidePointsPossible() const { return m_sidePointsPossible; }
    int CourseSelectionType() const { return m_courseSelectionType; }
    const GUID& PossibleCourse1() const { return m_possibleCourse1; }
    const GUID& PossibleCourse2() const { return m_possibleCourse2; }
    int NumTeamPlayers() const { return m_numTeamPlayers; }
    int ConditionDifficulty() const { return m_conditionDifficulty; }
    int TypeOfPlay() const { return m_typeOfPlay; }
    int TeePositionType() const { return m_teePositionType; }
    int StartHoleNum() const { return m_startHoleNum; }
    int EndHoleNum() const { return m_endHoleNum; }

    // Level modes: a scenario may play only the holes of one par (1 par 3, 2 par 4, 3 par 5; 0 all
    // holes). The choice is not part of the stored record.
    int SkipAllExceptType() const { return m_skipAllExceptType; }
    void SkipAllExceptType(int type) { m_skipAllExceptType = type; }

private:
    int m_skipAllExceptType = 0;
};
