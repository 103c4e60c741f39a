/*
 * Keeps the ladder of Play Now scenarios as a fixed table and copies one row at a time into the
 * settings record. A new object is cleared and then loaded with level 1, so it holds a scenario
 * from the start. The name and description are not copied: they are looked up in the table again
 * through the stored level. Levels count from 1 and table rows from 0, so the level is
 * range-checked and lowered by one before it is used as an index.
 */
#include "EngineTypes/PlayNowSettings.h"

#include "EngineTypes/GameSettings.h"

#include <cstring>

namespace
{
// Our two courses: Lakeside Links and Cedar Ridge.
const GUID kLakeside = {0x6F1C2A30, 0x9B4E, 0x4C1D, {0x8A, 0x77, 0x1E, 0x2F, 0x3A, 0x4B, 0x5C, 0x01}};
const GUID kCedar = {0x2D9E7B14, 0x5C3A, 0x4F80, {0x9E, 0x21, 0x7A, 0x6B, 0x5C, 0x4D, 0x3E, 0x02}};

// Rows are filled by position, so a new field must be added to the initialisers in the same place.
// parOnly stands last so that a row may leave it out and get 0.
struct Scenario
{
    const char* name;
    const char* description;
    int goalType, goalScore, opponents, deficit, sidePoints, courseType, teamPlayers, difficulty, typeOfPlay,
        tee, first, last;
    // Only the holes of one par are played: 1 the par 3s, 2 the par 4s, 3 the par 5s; 0 every hole.
    int parOnly = 0;
};

// The ladder climbs from three easy holes to full rounds against the featured golfer.
const Scenario kLadder[CPlayNowGameSettings::kScenarios] = {
    {"First Steps", "Finish three holes under 15 strokes.", 1, 15, 0, 0, 10, 0, 0, 1, TYPEOFPLAY_STROKE, 2,
     16, 18},
    {"Short Game", "Beat a tour golfer on the par 3s.", 0, 0, 1, 0, 15, 0, 0, 1, TYPEOFPLAY_STROKE, 2, 1, 18,
     1},
    {"Nine to Shine", "Break 40 on the front nine.", 1, 40, 0, 0, 20, 1, 0, 2, TYPEOFPLAY_STROKE, 1, 1, 9},
    {"Head to Head", "Win a match over nine holes.", 0, 0, 1, 0, 20, 1, 0, 2, TYPEOFPLAY_MATCH, 1, 10, 18},
    {"Catch Up", "Beat two tour golfers from two strokes back.", 0, 0, 2, 2, 25, 1, 0, 2, TYPEOFPLAY_STROKE,
     1, 1, 9},
    {"Skins Game", "Win the most skins over nine holes.", 0, 0, 3, 0, 25, 2, 0, 3, TYPEOFPLAY_SKINS, 1, 1, 9},
    {"Partners", "Win with a partner at your side.", 0, 0, 2, 0, 30, 2, 1, 3, TYPEOFPLAY_TEAM, 1, 10, 18},
    {"The Tour", "Beat the ZEL TOUR over nine holes.", 0, 0, 4, 0, 30, 2, 0, 3, TYPEOFPLAY_STROKE, 1, 1, 9},
    {"Full Round", "Break 80 over eighteen holes.", 1, 80, 0, 0, 35, 2, 0, 3, TYPEOFPLAY_STROKE, 0, 1, 18},
    {"Skills Test", "Win the skills challenge.", 0, 0, 3, 0, 35, 2, 0, 4, TYPEOFPLAY_SKILLS, 0, 1, 9},
    {"Comeback", "Beat three tour golfers from four strokes back.", 0, 0, 3, 4, 40, 2, 0, 4,
     TYPEOFPLAY_STROKE, 0, 1, 18},
    {"Shoot-out", "Survive the shoot-out.", 0, 0, 3, 0, 40, 2, 0, 4, TYPEOFPLAY_SHOOTOUT, 0, 1, 9},
    {"Tour Card", "Beat the ZEL TOUR over eighteen holes.", 0, 0, 4, 0, 45, 2, 0, 5, TYPEOFPLAY_STROKE, 0, 1,
     18},
    {"Under Par", "Finish eighteen holes under par.", 1, 72, 0, 0, 45, 2, 0, 5, TYPEOFPLAY_STROKE, 0, 1, 18},
    {"The Featured Golfer", "Beat Tolvo Dunmo over eighteen holes.", 0, 0, 5, 0, 50, 2, 0, 5,
     TYPEOFPLAY_TOLVO, 0, 1, 18},
};
} // namespace

CPlayNowGameSettings::CPlayNowGameSettings()
{
    // Clears the packed base part only; m_skipAllExceptType lies outside it and has its own
    // initialiser.
    std::memset(static_cast<void*>(static_cast<CBasePlayNowGameSettings*>(this)), 0,
                sizeof(CBasePlayNowGameSettings));
    LoadDefaultScenario(1);
}

bool CPlayNowGameSettings::LoadDefaultScenario(int n)
{
    if (n < 1 || n > kScenarios)
        return false;
    const Scenario& s = kLadder[n - 1];
    m_level = n;
    // Loading a scenario, even the same one again, forgets an earlier win.
    m_beatScenario = 0;
    m_goalType = s.goalType;
    // The goal itself does not count as met: "Break 80" stores 80, so 79 is the highest score that
    // does it. Rows with goal type 0 store 0 here.
    m_goalLowerThanScore = s.goalScore;
    m_opponentType = s.opponents;
    m_startDeficit = s.deficit;
    // Derived, as the table has no column for it: level 10, the one row with TYPEOFPLAY_SKILLS,
    // gets 1 and the others 0.
    m_skillsChallengeType = s.typeOfPlay == TYPEOFPLAY_SKILLS ? 1 : 0;
    m_sidePointsPossible = s.sidePoints;
    m_courseSelectionType = s.courseType;
    // Both courses are stored for each scenario, also where the selection type is not the choice
    // of two.
    m_possibleCourse1 = kLakeside;
    m_possibleCourse2 = kCedar;
    m_numTeamPlayers = s.teamPlayers;
    m_conditionDifficulty = s.difficulty;
    m_typeOfPlay = static_cast<uint8_t>(s.typeOfPlay);
    m_teePositionType = s.tee;
    m_startHoleNum = s.first;
    m_endHoleNum = s.last;
    // Level 2 sets 1 here. The other rows write 0, so the par filter of one scenario does not
    // carry over into the next.
    m_skipAllExceptType = s.parOnly;
    return true;
}

const char* CPlayNowGameSettings::ScenarioName() const
{
    // A level outside the ladder gives empty text, so callers get a printable string and not null.
    return m_level >= 1 && m_level <= kScenarios ? kLadder[m_level - 1].name : "";
}

const char* CPlayNowGameSettings::ScenarioDescription() const
{
    return m_level >= 1 && m_level <= kScenarios ? kLadder[m_level - 1].description : "";
}
