#pragma once
// A whole round played from a fixed seed, reduced to one number: four computer golfers of the four
// ability levels over Cedar Ridge in a breeze, on quick, firm greens, every shot planned, missed,
// flown, bounced and rolled by the engine. The number covers every stroke's club, power, miss,
// lies and distances to the last bit, so a round that plays differently anywhere (another
// compiler, another processor, another instruction set) gives another number.
//
// Both the suite's test and the round built for a newer instruction set (Tests/SameRound) play it
// against the pinned number below. A deliberate change of the ball's physics or of the computer
// golfers changes the round: pin the number the test then reports.

#include "Engine/AI/ComputerGolfer.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace SameRound
{
constexpr uint64_t kPinnedHash = UINT64_C(0x14b5fb89e5713669);

// FNV-1a over the bytes of the values, in order.
class Hash
{
public:
    void Add(const void* data, size_t size)
    {
        const unsigned char* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i)
        {
            m_value ^= bytes[i];
            m_value *= UINT64_C(0x100000001b3);
        }
    }
    void Add(int value) { Add(&value, sizeof(value)); }
    void Add(float value) { Add(&value, sizeof(value)); }
    void Add(bool value) { Add(value ? 1 : 0); }
    uint64_t Value() const { return m_value; }

private:
    uint64_t m_value = UINT64_C(0xcbf29ce484222325);
};

struct Round
{
    uint64_t hash = 0;
    int strokes[4] = {};
    int shots = 0;
};

// Plays the round with the clubs and the course of a data folder; false, with the error, when they
// cannot be read.
inline bool PlaySeededRound(const std::string& dataFolder, Round& round, std::string& error)
{
    Golf::ClubTable clubs;
    CourseData::CourseFile course;
    if (!clubs.Load(dataFolder, error) ||
        !CourseData::CourseFile::Load(dataFolder + "/Courses/CedarRidge.crs", course, error))
        return false;
    std::vector<std::unique_ptr<AI::ComputerGolfer>> golfers;
    std::vector<const AI::ComputerGolfer*> group;
    for (int level = 3; level >= 0; --level)
    {
        golfers.push_back(std::make_unique<AI::ComputerGolfer>(clubs, AICalcAbility::ForLevel(level), level == 1));
        group.push_back(golfers.back().get());
    }
    AI::RoundSimulator simulator(course, clubs);
    simulator.SetWind(2.5f, -3.0f);
    simulator.SetStimp(11.5f);
    std::vector<AI::ShotLog> log;
    simulator.SetLog(&log);
    Golf::GolfRandom random(20261215);
    const std::vector<AI::RoundStats> scores = simulator.PlayGroupRound(group, random);

    Hash hash;
    for (const AI::ShotLog& shot : log)
    {
        hash.Add(shot.hole);
        hash.Add(shot.stroke);
        hash.Add(static_cast<int>(shot.from));
        hash.Add(shot.yardsBefore);
        hash.Add(shot.club);
        hash.Add(shot.power);
        hash.Add(shot.putt);
        hash.Add(shot.layUp);
        hash.Add(shot.targetYards);
        hash.Add(shot.accuracy);
        hash.Add(static_cast<int>(shot.to));
        hash.Add(shot.yardsAfter);
        hash.Add(shot.holed);
        hash.Add(shot.inWater);
        hash.Add(shot.outOfBounds);
    }
    round = Round();
    for (size_t i = 0; i < scores.size() && i < 4; ++i)
    {
        round.strokes[i] = scores[i].strokes;
        hash.Add(scores[i].strokes);
        hash.Add(scores[i].putts);
    }
    round.shots = static_cast<int>(log.size());
    round.hash = hash.Value();
    return true;
}
} // namespace SameRound
