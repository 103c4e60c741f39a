/*
 * Keeps a golfer's profile, bag, statistics and round state, and saves and loads golfers.
 * PlayerTraitsInterp edits the traits record that m_traits points to; CPlayer points it at its own
 * profile, and the human, computer and group golfers append their own data to what CPlayer writes.
 * PlayerReference owns one golfer and wraps that data in magic, version, kind and checksum.
 * Readers must take the fields in the order the writers put them, and a load that fails leaves the
 * golfer as it was. The rest orders lists of references, picks team shots and clubs, and
 * translates club numbers to bag places.
 */
#include "EngineTypes/Player.h"

#include "EngineTypes/RecordChecks.h"
#include "EngineTypes/TBFile.h"
#include "Platform/Win/Files.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <map>
#include <strings.h>

namespace
{
// Golfer files start with these four bytes and a version.
const char kGolferMagic[4] = {'P', 'Z', 'G', 'F'};
// Version 1 files end the statistics with the counters; version 2 adds the career counters.
const int kFirstGolferVersion = 1;
// A group file that claims more members than this is refused before a single member is created.
const int kMaxGroupMembers = 64;

// The whole field is zeroed first, so nothing of a longer earlier text stays in a record that is
// stored with its full size. At most capacity - 1 bytes are copied, which keeps the terminator. A
// null text empties the field. The text must not lie inside target, since it would be wiped before
// the copy.
void CopyText(char* target, size_t capacity, const char* text)
{
    std::memset(target, 0, capacity);
    if (text)
    {
        const size_t length = strnlen(text, capacity - 1);
        std::memcpy(target, text, length);
    }
}

// Names inside stored records are terminated whatever the file said.
void TerminateTraits(PlayerTraits& traits)
{
    traits.m_name[sizeof(traits.m_name) - 1] = 0;
    traits.m_alias[sizeof(traits.m_alias) - 1] = 0;
    traits.m_group[sizeof(traits.m_group) - 1] = 0;
    traits.m_modelName[sizeof(traits.m_modelName) - 1] = 0;
    traits.m_mugShot[sizeof(traits.m_mugShot) - 1] = 0;
}

// The carry of each club in yards, as the interface numbers them: driver, woods 1 to 7, irons 1 to
// 9, wedges, putter.
const uint16_t kClubYards[21] = {250, 240, 232, 225, 217, 210, 204, 198, 215, 205, 195,
                                 185, 175, 165, 155, 145, 135, 120, 100, 80,  0};
// A place of the bag marked with this bit holds the club of the lower bits; without it (a profile
// of before) a place holds the standard bag's club, or nothing when it is 0.
constexpr uint8_t kPlaceHoldsClub = 0x80;

// Reads into a local record and hands it over only when it is complete and in range, so the
// caller's traits survive a failure.
bool ReadTraits(TBFile& file, PlayerTraits& traits)
{
    PlayerTraits read;
    // A handicap or a level out of its range is a damaged profile, as it would be in a saved game.
    if (!file.ReadRecord(read) || !RecordChecks::GolferFits(read))
        return false;
    TerminateTraits(read);
    traits = read;
    return true;
}

// A version 1 file has no career record and so yields career totals of zero. Both outputs are
// assigned after the last check, never half.
bool ReadCounters(TBFile& file, int version, StatsCounters& counters, CareerTotals& career)
{
    StatsCounters read;
    CareerTotals readCareer{};
    if (!file.ReadRecord(read))
        return false;
    if (version > kFirstGolferVersion &&
        (!file.ReadRecord(readCareer) || readCareer.longestDrive < 0 || readCareer.tournamentsWon < 0))
        return false;
    counters = read;
    career = readCareer;
    return true;
}
} // namespace

// ----- PlayerTraitsInterp -----

void PlayerTraitsInterp::SetName(const char* name)
{
    CopyText(m_traits->m_name, sizeof(m_traits->m_name), name);
}

void PlayerTraitsInterp::SetAliasText(const char* alias)
{
    CopyText(m_traits->m_alias, sizeof(m_traits->m_alias), alias);
}

void PlayerTraitsInterp::SetModelName(const char* name)
{
    CopyText(m_traits->m_modelName, sizeof(m_traits->m_modelName), name);
}

void PlayerTraitsInterp::SetMugShot(const char* file)
{
    CopyText(m_traits->m_mugShot, sizeof(m_traits->m_mugShot), file);
}

void PlayerTraitsInterp::SetAbilityLevel(int level)
{
    const int highest = RecordChecks::kHighestAbilityLevel;
    // The limits are applied before the cast, which would otherwise turn -1 into 255. A level out
    // of range is moved to the nearer end and not refused.
    m_traits->m_abilityLevel = static_cast<uint8_t>(level < 0 ? 0 : (level > highest ? highest : level));
}

int PlayerTraitsInterp::NumClubs() const
{
    int count = 0;
    for (int place = 0; place < kClubCount; ++place)
        count += ClubExists(place) ? 1 : 0;
    return count;
}

bool PlayerTraitsInterp::ClubExists(int place) const
{
    return ClubInPlace(place) >= 0;
}

// Fills a place with the standard bag's club or empties it. Place 1, for example, gets club 3,
// stored as 0x83, with 225 yards.
void PlayerTraitsInterp::MarkClubExists(int place, bool inBag)
{
    if (place < 0 || place >= kClubCount)
        return;
    m_traits->m_clubs[place] = inBag ? static_cast<uint8_t>(kPlaceHoldsClub | ClubOfBagSlot(place)) : 0;
    // Reads the place back, so it must follow the line above. An emptied place gives club -1 and
    // therefore 0 yards.
    m_traits->m_clubYards[place] = static_cast<uint16_t>(DefaultClubYards(ClubInPlace(place)));
}

void PlayerTraitsInterp::SuggestClubs()
{
    for (int place = 0; place < kClubCount; ++place)
    {
        m_traits->m_clubs[place] = static_cast<uint8_t>(kPlaceHoldsClub | ClubOfBagSlot(place));
        m_traits->m_clubYards[place] = static_cast<uint16_t>(DefaultClubYards(ClubOfBagSlot(place)));
    }
    // This is a place, not a club number: in the standard bag place 11 holds club 18, the wedge of
    // 100 yards.
    m_traits->m_chipClub = 11;
}

int PlayerTraitsInterp::ClubInPlace(int place) const
{
    if (place < 0 || place >= kClubCount)
        return -1;
    // The driver is club 0 and is stored as 0x80, which keeps it apart from an empty place, stored
    // as 0. A plain flag of 1 in place 3 means the standard club there, number 10.
    const uint8_t held = m_traits->m_clubs[place];
    if (held == 0)
        return -1;
    // A profile written before the bag took any fourteen clubs marks a place with a plain flag:
    // the place holds the standard bag's club.
    int club = (held & kPlaceHoldsClub) ? (held & ~kPlaceHoldsClub) : ClubOfBagSlot(place);
    // The putter has the last place and only it; a damaged profile's other clubs there are none.
    if (club > kPutterClub || (club == kPutterClub) != (place == kClubCount - 1))
        club = -1;
    return club;
}

// Also accepts the higher club numbers that PlainClub folds back. If a club stands in two places,
// the first one is given; -1 means it is not in the bag.
int PlayerTraitsInterp::PlaceOfClub(int club) const
{
    club = PlainClub(club);
    if (club < 0)
        return -1;
    for (int place = 0; place < kClubCount; ++place)
        if (ClubInPlace(place) == club)
            return place;
    return -1;
}

// Turns the bag into a set of clubs, changes the set and writes it back in rising club number
// without gaps. Adding or removing a club can therefore move others, and a place number remembered
// from before may now hold another club. Returns false for the putter, for a number outside the
// clubs and for a full bag.
bool PlayerTraitsInterp::SetClubCarried(int club, bool carried)
{
    if (club < 0 || club >= kPutterClub)
        return false;
    bool wanted[kPutterClub] = {};
    int count = 0;
    for (int place = 0; place < kClubCount - 1; ++place)
    {
        const int held = ClubInPlace(place);
        // A club found in two places is counted once, so the rewrite below also removes
        // duplicates.
        if (held >= 0 && !wanted[held])
        {
            wanted[held] = true;
            ++count;
        }
    }
    // Asking for what is already so succeeds without a rewrite, which leaves the places and their
    // yards as they are.
    if (wanted[club] == carried)
        return true;
    // Thirteen places before the putter's.
    if (carried && count >= kClubCount - 1)
        return false;
    wanted[club] = carried;
    // The chip club and the putter must be read now, because the loops below overwrite the places
    // they are read from.
    const int chip = ClubInPlace(GetChipClub());
    const bool putter = ClubExists(kClubCount - 1);
    int place = 0;
    for (int c = 0; c < kPutterClub; ++c)
    {
        if (!wanted[c])
            continue;
        m_traits->m_clubs[place] = static_cast<uint8_t>(kPlaceHoldsClub | c);
        // A rewritten place gets the standard carry of its club, in place of any figure it had of
        // its own.
        m_traits->m_clubYards[place] = static_cast<uint16_t>(DefaultClubYards(c));
        ++place;
    }
    // Empties the places left over: with twelve clubs written to places 0 to 11, place 12 is
    // cleared.
    for (; place < kClubCount - 1; ++place)
    {
        m_traits->m_clubs[place] = 0;
        m_traits->m_clubYards[place] = 0;
    }
    m_traits->m_clubs[kClubCount - 1] = putter ? static_cast<uint8_t>(kPlaceHoldsClub | kPutterClub) : 0;
    m_traits->m_clubYards[kClubCount - 1] = 0;
    // The chip club keeps its club; one taken out of the bag gives way to the next shorter club
    // carried.
    int chipPlace = kClubCount - 1;
    for (int c = chip; c >= 0 && chip >= 0; --c)
        if (PlaceOfClub(c) >= 0)
        {
            chipPlace = PlaceOfClub(c);
            break;
        }
    SetChipClub(chipPlace);
    return true;
}

// The chip club is kept as a place, which is why SetClubCarried has to set it again after moving
// clubs. A place outside the bag is ignored.
void PlayerTraitsInterp::SetChipClub(int place)
{
    if (place >= 0 && place < kClubCount)
        m_traits->m_chipClub = static_cast<uint8_t>(place);
}

// Gives 0 for an empty place. The putter's table entry is 0 too, so a putter without its own
// figure also gives 0, and the caddy passes over such clubs when it compares carries.
int PlayerTraitsInterp::ClubYards(int place) const
{
    const int club = ClubInPlace(place);
    if (club < 0)
        return 0;
    // A place's own figure, unless it has none.
    return m_traits->m_clubYards[place] ? m_traits->m_clubYards[place] : DefaultClubYards(club);
}

int PlayerTraitsInterp::DefaultClubYards(int club)
{
    club = PlainClub(club);
    return club >= 0 ? kClubYards[club] : 0;
}

// ----- CPlayer -----

CPlayer::CPlayer() : PlayerTraitsInterp(nullptr), BasePlayer()
{
    // Wipes the round state and the profile as raw bytes, so it has to come before the defaults
    // set below.
    std::memset(static_cast<void*>(static_cast<BasePlayer*>(this)), 0, sizeof(BasePlayer));
    // The base class was built with a null pointer because the profile did not exist yet.
    // SuggestClubs writes through m_traits, so it can only be called after this.
    m_traits = &m_profile;
    m_careerStats.SetOwner(this);
    m_roundStats.SetOwner(this);
    for (HoleStats& hole : m_holeStats)
        hole.SetOwner(this);
    std::memset(&m_swing, 0, sizeof(m_swing));
    std::memset(&m_lastSwing, 0, sizeof(m_lastSwing));
    m_profile.m_male = 1;
    m_profile.m_abilityLevel = 2;
    // A new golfer swings with the three-click meter until the player chooses otherwise.
    m_profile.m_controlMethod = 1024 / 256;
    SuggestClubs();
}

CPlayer::~CPlayer() = default;

void CPlayer::EndTurn()
{
    m_lastSwing = m_swing;
    SetFinishedTurn(true);
}

void CPlayer::ClearStats()
{
    m_careerStats.Clear();
    ClearRoundStats();
}

// Leaves the career record alone, unlike ClearStats, which clears both.
void CPlayer::ClearRoundStats()
{
    m_roundStats.Clear();
    for (HoleStats& hole : m_holeStats)
        hole.Clear();
}

float CPlayer::GetAverageDistance() const
{
    const float average = m_careerStats.AverageDistance();
    // Without a recorded average the carry of place 0 stands in: 250 yards for a golfer with the
    // standard bag.
    return average > 0.0f ? average : static_cast<float>(ClubYards(0));
}

bool CPlayer::WritePlayer(TBFile& file) const
{
    return file.WriteRecord(m_profile);
}

bool CPlayer::ReadPlayer(TBFile& file)
{
    return ReadTraits(file, m_profile);
}

bool CPlayer::WriteAllPlayer(TBFile& file) const
{
    // Profile, counters, career is the order ReadAllPlayer expects. The career comes last, and it
    // is the part a version 1 file does not have.
    return WritePlayer(file) && file.WriteRecord(m_careerStats.Counters()) &&
           file.WriteRecord(m_careerStats.Career());
}

bool CPlayer::ReadAllPlayer(TBFile& file, int version)
{
    // All three records are read into locals before any is assigned, so a file that breaks off
    // midway changes nothing.
    PlayerTraits traits;
    StatsCounters counters;
    CareerTotals career;
    if (!ReadTraits(file, traits) || !ReadCounters(file, version, counters, career))
        return false;
    m_profile = traits;
    m_careerStats.Counters() = counters;
    m_careerStats.Career() = career;
    return true;
}

bool CPlayer::MakeFileName(CString& fileName) const
{
    // The name becomes part of a path, so one that IsSafeName refuses gives false and an empty
    // file name, and SaveFile then writes nothing.
    if (!Files::IsSafeName(m_profile.m_name, sizeof(m_profile.m_name) - 1))
    {
        fileName.Empty();
        return false;
    }
    fileName.Format("Players\\%s.plr", m_profile.m_name);
    return true;
}

void CPlayer::AfterStrokeStats(const StrokeInfo& stroke)
{
    m_careerStats.AfterStrokeStats(stroke);
    m_roundStats.AfterStrokeStats(stroke);
    // GetHoleStats(0) returns the round record itself. The comparison keeps a stroke from being
    // counted there twice while m_currentHole is 0; a hole out of range gives null and is passed
    // over.
    if (HoleStats* hole = GetHoleStats(m_currentHole))
        if (hole != &m_roundStats)
            hole->AfterStrokeStats(stroke);
}

void CPlayer::InHoleStats(const HoleResult& hole)
{
    // The round record knows how many holes this golfer's round has had, which decides whether the
    // career counts it as a round.
    m_roundStats.InHoleStats(hole);
    // The career gets a copy with its own roundHoles, while the hole's record below sees the
    // result as it came in. NumHoles is read after the round record has taken this hole, so the
    // order of these calls matters.
    HoleResult career = hole;
    career.roundHoles = m_roundStats.NumHoles();
    m_careerStats.InHoleStats(career);
    if (HoleStats* record = GetHoleStats(m_currentHole))
        if (record != &m_roundStats)
            record->InHoleStats(hole);
}

void CPlayer::UpdatePosition(const Position& position, uint32_t attributes)
{
    m_position = position;
    // The given bits are added to those the position brings along; none are removed.
    m_position.m_attributes |= attributes;
}

void CPlayer::UpdateBallPosition(const Position& position, uint32_t attributes)
{
    // The old place must be saved before it is overwritten. Each call counts as a move, so calling
    // twice with the same position makes both places equal.
    m_lastBallPosition = m_ballPosition;
    m_ballPosition = position;
    m_ballPosition.m_attributes |= attributes;
}

uint32_t CPlayer::GetBaseFlags() const
{
    return m_flags.GetFlags();
}

void CPlayer::SetBaseFlags(uint32_t flags)
{
    m_flags.SetFlags(flags);
}

void CPlayer::SetMulligansLeft(int count)
{
    // A count of 255 stands for an unlimited supply, since UseMulligan does not lower it. Larger
    // requests are cut to 255 and so become unlimited as well; negative ones become 0.
    m_mulligansLeft = static_cast<uint8_t>(count < 0 ? 0 : (count > 255 ? 255 : count));
    m_mulligansUsed = 0;
}

bool CPlayer::UseMulligan()
{
    if (m_mulligansLeft == 0)
        return false;
    if (m_mulligansLeft != 255)
        --m_mulligansLeft;
    // Uses are counted even when the supply is unlimited.
    ++m_mulligansUsed;
    // The hole's own record is skipped when it is the round record, which is updated once below.
    if (HoleStats* hole = GetHoleStats(m_currentHole))
        if (hole != &m_roundStats)
            hole->Mulligan();
    m_roundStats.Mulligan();
    return true;
}

int CPlayer::GetStrokesEntry(int index) const
{
    if (index < 0 || index >= kStrokeEntries)
        return 0;
    return m_strokes[index];
}

void CPlayer::SetStrokesEntry(int index, int strokes)
{
    if (index >= 0 && index < kStrokeEntries)
        m_strokes[index] = static_cast<uint16_t>(strokes < 0 ? 0 : strokes);
}

int CPlayer::GetRoundResult(int round) const
{
    // Rounds count from 1. One outside the event gives 0, which looks the same as a round without
    // a result.
    return round >= 1 && round <= kEventRounds ? m_roundResults[round - 1] : 0;
}

void CPlayer::SetRoundResult(int round, int result)
{
    if (round >= 1 && round <= kEventRounds)
        m_roundResults[round - 1] = result;
}

int CPlayer::GetRoundMoney(int round) const
{
    return round >= 1 && round <= kEventRounds ? m_roundMoney[round - 1] : 0;
}

void CPlayer::SetRoundMoney(int round, int money)
{
    if (round >= 1 && round <= kEventRounds)
        m_roundMoney[round - 1] = money;
}

// Adds up rounds 1 to the given one: with 100, 200 and 300 earned, round 2 gives 300. A round
// below 1 gives 0, and one past the last gives the whole event.
int CPlayer::EventMoney(int round) const
{
    int money = 0;
    for (int r = 1; r <= round && r <= kEventRounds; ++r)
        money += m_roundMoney[r - 1];
    return money;
}

// Clears results and money from the given round to the last: 3 keeps rounds 1 and 2. Anything
// below 1 clears all rounds, and a number past the last clears none.
void CPlayer::ClearRoundsFrom(int round)
{
    for (int r = round < 1 ? 1 : round; r <= kEventRounds; ++r)
        m_roundResults[r - 1] = m_roundMoney[r - 1] = 0;
}

int CPlayer::GetPlayoffStrokes(int hole) const
{
    return hole >= 1 && hole <= kHoleCount ? m_playoffStrokes[hole - 1] : 0;
}

void CPlayer::SetPlayoffStrokes(int hole, int strokes)
{
    // Limited to 0 to 255 before the cast, because the count is kept in one byte: 300 is stored as
    // 255 and not wrapped to 44.
    if (hole >= 1 && hole <= kHoleCount)
        m_playoffStrokes[hole - 1] = static_cast<uint8_t>(strokes < 0 ? 0 : (strokes > 255 ? 255 : strokes));
}

void CPlayer::ClearPlayoffStrokes()
{
    std::memset(m_playoffStrokes, 0, sizeof(m_playoffStrokes));
}

void CPlayer::GetCurrentInformation(PlayerInformation& info) const
{
    // Cleared first so that whatever is not filled in below is zero and not left-over memory.
    std::memset(static_cast<void*>(&info), 0, sizeof(info));
    info.m_flags = m_flags.GetFlags();
    info.m_state = m_totalScore;
    info.m_runningHole = static_cast<int16_t>(m_runningHole);
    info.m_strokes = static_cast<int16_t>(m_strokesThisHole);
    info.m_putts = m_puttsThisHole;
    // The order golfer, ball, last ball, wait position is fixed: SetCurrentInformation takes the
    // places back by the same index.
    info.m_positions[0] = m_position;
    info.m_positions[1] = m_ballPosition;
    info.m_positions[2] = m_lastBallPosition;
    info.m_positions[3] = m_waitPosition;
}

// Takes over just the parts whose bits are set: 0x16 takes the ball, the last ball, and the
// strokes and putts. The values are used as they come, so a record is to be judged by
// HasSoundCounts and HasSoundState beforehand.
void CPlayer::SetCurrentInformation(const PlayerInformation& info, int what)
{
    // Bits of what: 0x1 golfer, 0x2 ball, 0x4 last ball, 0x8 wait position, 0x10 strokes and
    // putts, 0x20 running hole, 0x40 game total, 0x80 flags.
    if (what & 0x1)
        m_position = info.m_positions[0];
    if (what & 0x2)
        m_ballPosition = info.m_positions[1];
    if (what & 0x4)
        m_lastBallPosition = info.m_positions[2];
    if (what & 0x8)
        m_waitPosition = info.m_positions[3];
    if (what & 0x10)
    {
        SetStrokesThisHole(info.m_strokes);
        m_puttsThisHole = info.m_putts;
    }
    if (what & 0x20)
        SetRunningHoleNumber(info.m_runningHole);
    if (what & 0x40)
        m_totalScore = info.m_state;
    if (what & 0x80)
        m_flags.SetFlags(info.m_flags);
}

// Hole 0 means the whole round, 1 to kHoleCount a single hole, and other numbers give null.
// Callers that update the round record themselves must check that they did not get it back from
// here.
HoleStats* CPlayer::GetHoleStats(int hole)
{
    if (hole == 0)
        return &m_roundStats;
    if (hole < 1 || hole > kHoleCount)
        return nullptr;
    return &m_holeStats[hole - 1];
}

void CPlayer::SetSwing(const SWINGINFO_MSG& swing)
{
    m_lastSwing = m_swing;
    m_swing = swing;
}

bool HasSoundCounts(const BasePlayer& base)
{
    const int kMostOfAHole = 255;
    if (base.m_strokesThisHole > kMostOfAHole || base.m_puttsThisHole > kMostOfAHole ||
        base.m_penaltiesThisHole > kMostOfAHole || base.m_adjustedStrokes > kMostOfAHole)
        return false;
    for (uint16_t strokes : base.m_strokes)
        if (strokes > kMostOfAHole)
            return false;
    // An event's rounds: no money or result beyond what four rounds of any format can come to, so
    // that their sums stay numbers.
    const int32_t kMostOfARound = 10000000;
    // Four rounds of at most 10,000,000 come to 40,000,000, well within 32 bits, so the sum in
    // EventMoney cannot overflow.
    for (int r = 0; r < kEventRounds; ++r)
        if (base.m_roundResults[r] < -kMostOfARound || base.m_roundResults[r] > kMostOfARound ||
            base.m_roundMoney[r] < -kMostOfARound || base.m_roundMoney[r] > kMostOfARound)
            return false;
    return true;
}

bool HasSoundCounts(const PlayerInformation& info)
{
    const int kMostOfAHole = 255;
    // m_state carries the game total, so its limit is the most strokes of one hole times the
    // number of stroke entries.
    return info.m_strokes >= 0 && info.m_strokes <= kMostOfAHole && info.m_putts <= kMostOfAHole &&
           info.m_runningHole >= 0 && info.m_runningHole < kStrokeEntries &&
           info.m_state <= static_cast<uint32_t>(kMostOfAHole * kStrokeEntries);
}

bool HasSoundState(const PlayerInformation& info)
{
    const uint32_t kKnownFlags = PLAYERFLAG_ENDOFROUND | PLAYERFLAG_QUITTER | PLAYERFLAG_MUSTDROP |
                                 PLAYERFLAG_FINISHEDTURN | PLAYERFLAG_FORCEMOTION | PLAYERFLAG_MOVETOBALL |
                                 PLAYERFLAG_MOVETOWAIT | PLAYERFLAG_PRESHOT | PLAYERFLAG_MOVEPLAYER |
                                 PLAYERFLAG_MOVEMANUAL | PLAYERFLAG_SHOTSELECTION | PLAYERFLAG_TEAMNEXTTURN |
                                 PLAYERFLAG_GONEFROMGAME | PLAYERFLAG_CUTPLAYER | PLAYERFLAG_NOTELIGIBLE;
    const float kFarthestInches = 5000.0f * 36.0f;
    // A single bit outside the known flags rejects the record, so a new flag must be added to the
    // list above or records that carry it will be refused.
    if ((info.m_flags & ~kKnownFlags) != 0)
        return false;
    // The finite test is needed beside the distance test: a value that is not a number compares
    // false with any limit and would pass. The limit is 5000 yards, 180000 inches, along each
    // axis.
    for (const Position& place : info.m_positions)
        for (float value : {place.GetX(), place.GetY(), place.GetZ()})
            if (!std::isfinite(value) || std::fabs(value) > kFarthestInches)
                return false;
    return true;
}

void CPlayer::CopyGameBase(const BasePlayer& base)
{
    // Works on a copy so that the names are terminated before they become part of this golfer.
    BasePlayer copy = base;
    TerminateTraits(copy.m_profile);
    static_cast<BasePlayer&>(*this) = copy;
    // The setters of PlayerTraitsInterp go on editing this golfer's own profile.
    m_traits = &m_profile;
}

// ----- HumanPlayer -----

HumanPlayer::HumanPlayer()
{
    // The CPlayer constructor has wiped the profile by now, so the kind is set here, after it.
    m_profile.m_kind = PLAYERKIND_HUMAN;
}

HumanPlayer::~HumanPlayer() = default;

void HumanPlayer::ClearStats()
{
    CPlayer::ClearStats();
    m_clubStats = ClubStats{};
}

bool HumanPlayer::WritePlayer(TBFile& file) const
{
    return CPlayer::WritePlayer(file);
}

bool HumanPlayer::ReadPlayer(TBFile& file)
{
    return CPlayer::ReadPlayer(file);
}

bool HumanPlayer::WriteAllPlayer(TBFile& file) const
{
    // The swing power and club statistics follow the CPlayer part, and ReadAllPlayer takes them in
    // that order.
    return CPlayer::WriteAllPlayer(file) && file.WriteFloat(m_magnetSwingPower) &&
           file.WriteRecord(m_clubStats);
}

bool HumanPlayer::ReadAllPlayer(TBFile& file, int version)
{
    // CPlayer::ReadAllPlayer replaces the profile and statistics before the human part is read.
    // The old values are kept here so they can be put back if that second part fails.
    PlayerTraits traits = m_profile;
    StatsCounters counters = m_careerStats.Counters();
    const CareerTotals career = m_careerStats.Career();
    if (!CPlayer::ReadAllPlayer(file, version))
        return false;
    float power;
    ClubStats clubs;
    if (!file.ReadFloat(power) || !file.ReadRecord(clubs))
    {
        m_profile = traits;
        m_careerStats.Counters() = counters;
        m_careerStats.Career() = career;
        return false;
    }
    m_magnetSwingPower = power;
    m_clubStats = clubs;
    return true;
}

void HumanPlayer::SetLastClub(int club)
{
    CPlayer::SetLastClub(club);
    // Uses are counted by bag place and not by club number. A club that is not in the bag has no
    // place and is not counted.
    const int place = PlaceOfClub(club);
    if (place >= 0 && place < kClubCount)
        ++m_clubStats.uses[place];
}

void HumanPlayer::AfterStrokeStats(const StrokeInfo& stroke)
{
    CPlayer::AfterStrokeStats(stroke);
}

// ----- AICalcAbility -----

void AICalcAbility::BoundIsOff(float& value, float low, float high)
{
    // A value that is not a number fails both comparisons and passes through unchanged, so callers
    // have to test for that themselves.
    if (value < low)
        value = low;
    else if (value > high)
        value = high;
}

namespace
{
// The drives a computer golfer may have, in inches.
const float kMinDrive = 150.0f * 36;
const float kMaxDrive = 350.0f * 36;
} // namespace

// Returns a bounded copy and leaves the argument as it is, which lets CheckBounds compare the two.
AIAbilityVal AICalcAbility::WithinBounds(const AIAbilityVal& values)
{
    auto within = [](float value, float low, float high)
    {
        BoundIsOff(value, low, high);
        return value;
    };
    AIAbilityVal v = values;
    v.m_driveDistance = within(v.m_driveDistance, kMinDrive, kMaxDrive);
    v.m_driveAccuracy = within(v.m_driveAccuracy, 0.0f, 1.0f);
    v.m_puttsPerHole = within(v.m_puttsPerHole, 1.0f, 3.0f);
    v.m_birdies = within(v.m_birdies, 0.0f, 5.5f);
    // The lowest average depends on the birdies, so they must be bounded first. No birdies allow
    // 72 at best, 3 allow 69, and the highest rate, 5.5, allows 66.5.
    v.m_averageScore = within(v.m_averageScore, std::max(66.5f, 72.0f - v.m_birdies), 144.0f);
    v.m_greensInRegulation = within(v.m_greensInRegulation, 0.0f, 1.0f);
    v.m_sandSaves = within(v.m_sandSaves, 0.0f, 1.0f);
    v.m_scrambling = within(v.m_scrambling, 0.0f, 1.0f);
    return v;
}

// Values are in range when bounding changes none of them, so the limits are written down once, in
// WithinBounds.
bool AICalcAbility::CheckBounds(const AIAbilityVal& v)
{
    // Compared value by value: a value that is not a number equals nothing, so it fails too.
    const AIAbilityVal w = WithinBounds(v);
    return w.m_driveDistance == v.m_driveDistance && w.m_driveAccuracy == v.m_driveAccuracy &&
           w.m_puttsPerHole == v.m_puttsPerHole && w.m_birdies == v.m_birdies &&
           w.m_averageScore == v.m_averageScore && w.m_greensInRegulation == v.m_greensInRegulation &&
           w.m_sandSaves == v.m_sandSaves && w.m_scrambling == v.m_scrambling;
}

AIAbilityVal AICalcAbility::ForLevel(int level)
{
    // The one table of the levels: the golfer editor draws its golfers around these values, the
    // golfers of the game play by them, and the computer golfer is calibrated so that each level
    // scores its own average and hits its own share of greens (see Source/Engine/AI/Abilities.md).
    static const float table[kLevels][8] = {
        // drive (inches), accuracy, putts, birdies, average, greens, sand saves, scrambling
        {8280.0f, 0.45f, 2.6f, 0.0f, 100.0f, 0.1f, 0.01f, 0.01f},
        {8280.0f, 0.55f, 2.3f, 0.0f, 94.0f, 0.2f, 0.01f, 0.01f},
        {9000.0f, 0.65f, 2.0f, 1.0f, 82.0f, 0.4f, 0.2f, 0.1f},
        {9720.0f, 0.75f, 1.7f, 3.0f, 72.0f, 0.7f, 0.5f, 0.6f},
    };
    // A level outside the table plays as the nearest row, so the index below is always valid.
    if (level < 0)
        level = 0;
    if (level >= kLevels)
        level = kLevels - 1;
    // The indices follow the column order in the table's heading. Level 2, which a new golfer
    // starts with, drives 9000 inches, or 250 yards.
    AIAbilityVal v{};
    v.m_driveDistance = table[level][0];
    v.m_driveAccuracy = table[level][1];
    v.m_puttsPerHole = table[level][2];
    v.m_birdies = table[level][3];
    v.m_averageScore = table[level][4];
    v.m_greensInRegulation = table[level][5];
    v.m_sandSaves = table[level][6];
    v.m_scrambling = table[level][7];
    return v;
}

void AICalcAbility::InitNewRound(AIGolfer* golfer)
{
    if (!golfer)
        return;
    // A golfer plays by its own values: those set in the golfer editor and kept in its profile.
    // Values a little outside the bounds (the editor's random variation can take a weak golfer's
    // rates below zero) are pulled in; a profile whose values are not numbers at all (a damaged
    // file) plays by its level's.
    AIAbilityVal v = golfer->GetAIAbility();
    const float values[] = {v.m_driveDistance, v.m_driveAccuracy,      v.m_puttsPerHole, v.m_birdies,
                            v.m_averageScore,  v.m_greensInRegulation, v.m_sandSaves,    v.m_scrambling};
    // This must be tested before bounding, which would leave a value that is not a number as it is
    // and turn an infinite one into an ordinary limit. One such value is enough to replace the
    // whole set.
    if (!std::all_of(std::begin(values), std::end(values), [](float value) { return std::isfinite(value); }))
    {
        golfer->GetAIAbility() = ForLevel(golfer->GetAbilityLevel());
    }
    else
    {
        golfer->GetAIAbility() = WithinBounds(v);
    }
    // A drop still owed from before must not carry over into the new round.
    golfer->MustDropNextSwing(false);
}

// ----- AIGolfer -----

AIGolfer::AIGolfer()
{
    m_profile.m_kind = PLAYERKIND_AI;
    // The CPlayer constructor has already set the level to 2, so these are that row's values.
    // PlayerTraitsInterp::SetAbilityLevel changes the profile only and does not refresh them.
    m_ability = AICalcAbility::ForLevel(m_profile.m_abilityLevel);
}

AIGolfer::~AIGolfer() = default;

void AIGolfer::EndTurn()
{
    CPlayer::EndTurn();
    // A required drop lasts no longer than the turn.
    m_mustDropNextSwing = false;
}

void AIGolfer::ClearStats()
{
    CPlayer::ClearStats();
}

// Relates the golfer's average to a score of 72: an average of 72 gives 1, and one of 100 gives
// 0.72. An average of zero or less gives 1, which avoids the division.
float AIGolfer::GetAbilityFactor() const
{
    return m_ability.m_averageScore > 0.0f ? 72.0f / m_ability.m_averageScore : 1.0f;
}

// Taken from the ability and not from recorded drives as in CPlayer. The ability is in inches and
// the result in yards: 9720 gives 270.
float AIGolfer::GetAverageDistance() const
{
    return m_ability.m_driveDistance / 36.0f;
}

bool AIGolfer::WritePlayer(TBFile& file) const
{
    return CPlayer::WritePlayer(file);
}

bool AIGolfer::ReadPlayer(TBFile& file)
{
    return CPlayer::ReadPlayer(file);
}

bool AIGolfer::WriteAllPlayer(TBFile& file) const
{
    return CPlayer::WriteAllPlayer(file) && file.WriteRecord(m_ability) &&
           file.WriteUint8(m_learning ? 1 : 0);
}

bool AIGolfer::ReadAllPlayer(TBFile& file, int version)
{
    // The base class replaces these before the ability is read, so they are kept for the case that
    // the rest of the file fails.
    PlayerTraits traits = m_profile;
    StatsCounters counters = m_careerStats.Counters();
    const CareerTotals career = m_careerStats.Career();
    if (!CPlayer::ReadAllPlayer(file, version))
        return false;
    AIAbilityVal ability;
    uint8_t learning;
    if (!file.ReadRecord(ability) || !file.ReadUint8(learning))
    {
        m_profile = traits;
        m_careerStats.Counters() = counters;
        m_careerStats.Career() = career;
        return false;
    }
    // The values are taken as stored; InitNewRound brings them into bounds before a round.
    m_ability = ability;
    m_learning = learning != 0;
    return true;
}

bool AIGolfer::MakeFileName(CString& fileName) const
{
    return CPlayer::MakeFileName(fileName);
}

bool AIGolfer::ShouldPickup() const
{
    // The golfer gives up the hole once ten strokes are on it.
    return m_strokesThisHole >= 10;
}

void AIGolfer::AfterStrokeStats(const StrokeInfo& stroke)
{
    CPlayer::AfterStrokeStats(stroke);
}

void AIGolfer::InHoleStats(const HoleResult& hole)
{
    CPlayer::InHoleStats(hole);
}

void AIGolfer::SetGroup(const char* group)
{
    CopyText(m_profile.m_group, sizeof(m_profile.m_group), group);
}

// ----- AIGroup -----

AIGroup::AIGroup()
{
    m_profile.m_kind = PLAYERKIND_AIGROUP;
}

AIGroup::~AIGroup()
{
    ClearMembers();
}

// The group takes ownership, so the golfer must come from new and must not be added twice, or
// ClearMembers would delete it twice. The group's name is copied into the member now; renaming the
// group later does not reach it.
void AIGroup::AddMember(AIGolfer* golfer)
{
    if (!golfer)
        return;
    golfer->SetGroup(GetName());
    m_members.Add(golfer);
}

void AIGroup::ClearMembers()
{
    for (int i = 0; i < m_members.GetSize(); ++i)
        delete m_members.GetAt(i);
    m_members.RemoveAll();
}

bool AIGroup::WritePlayer(TBFile& file) const
{
    return CPlayer::WritePlayer(file);
}

bool AIGroup::ReadPlayer(TBFile& file)
{
    return CPlayer::ReadPlayer(file);
}

bool AIGroup::WriteAllPlayer(TBFile& file) const
{
    // The group's own data comes first, then the member count in 16 bits, then the members. No
    // kind is written for a member: ReadAllPlayer creates each one as an AIGolfer.
    if (!CPlayer::WriteAllPlayer(file) || !file.WriteUint16(static_cast<uint16_t>(m_members.GetSize())))
        return false;
    for (int i = 0; i < m_members.GetSize(); ++i)
        if (!m_members.GetAt(i)->WriteAllPlayer(file))
            return false;
    return true;
}

bool AIGroup::ReadAllPlayer(TBFile& file, int version)
{
    PlayerTraits traits = m_profile;
    StatsCounters counters = m_careerStats.Counters();
    const CareerTotals career = m_careerStats.Career();
    if (!CPlayer::ReadAllPlayer(file, version))
        return false;
    uint16_t count = 0;
    bool ok = file.ReadUint16(count) && count <= kMaxGroupMembers;
    // New members gather in this local list, so the group keeps its old ones until the whole file
    // has been read.
    CTypedPtrArray<CPtrArray, AIGolfer*> members;
    for (int i = 0; ok && i < count; ++i)
    {
        AIGolfer* golfer = new AIGolfer();
        if (golfer->ReadAllPlayer(file, version))
            members.Add(golfer);
        else
        {
            delete golfer;
            ok = false;
        }
    }
    if (!ok)
    {
        // The golfers read so far belong to nobody else yet and must be deleted here.
        for (int i = 0; i < members.GetSize(); ++i)
            delete members.GetAt(i);
        m_profile = traits;
        m_careerStats.Counters() = counters;
        m_careerStats.Career() = career;
        return false;
    }
    // Nothing can fail from here on, so the old members may go. The new profile is already in
    // place, so AddMember gives the members the name of the group just read.
    ClearMembers();
    for (int i = 0; i < members.GetSize(); ++i)
        AddMember(members.GetAt(i));
    return true;
}

bool AIGroup::MakeFileName(CString& fileName) const
{
    return CPlayer::MakeFileName(fileName);
}

// ----- Kinds -----

CPlayer* CreatePlayerOfKind(int kind)
{
    // The caller owns the golfer it gets. An unknown kind gives null, which is how Load refuses a
    // file with a damaged kind byte. A new kind needs a case here and, if it can play remotely,
    // one in GetRemoteEquivalent as well.
    switch (kind)
    {
    case PLAYERKIND_HUMAN:
        return new HumanPlayer();
    case PLAYERKIND_AI:
        return new AIGolfer();
    case PLAYERKIND_NEW_AI:
        return new NewAIGolfer();
    case PLAYERKIND_AIGROUP:
        return new AIGroup();
    case PLAYERKIND_HUMAN + PLAYERKIND_REMOTE_OFFSET:
        return new RemoteHumanPlayer();
    case PLAYERKIND_AI + PLAYERKIND_REMOTE_OFFSET:
        return new RemoteAIGolfer();
    case PLAYERKIND_NEW_AI + PLAYERKIND_REMOTE_OFFSET:
        return new RemoteNewAIGolfer();
    default:
        return nullptr;
    }
}

// ----- PlayerReference -----

int PlayerReference::GetRemoteEquivalent(int kind)
{
    // Adds the offset to a local kind and keeps a remote one, so applying it twice does not add
    // the offset twice. Groups have no remote form and give -1, like unknown kinds.
    switch (kind)
    {
    case PLAYERKIND_HUMAN:
    case PLAYERKIND_AI:
    case PLAYERKIND_NEW_AI:
        return kind + PLAYERKIND_REMOTE_OFFSET;
    case PLAYERKIND_HUMAN + PLAYERKIND_REMOTE_OFFSET:
    case PLAYERKIND_AI + PLAYERKIND_REMOTE_OFFSET:
    case PLAYERKIND_NEW_AI + PLAYERKIND_REMOTE_OFFSET:
        // A golfer that is remote on the sender is remote here as well (it may be this machine's
        // own, which the session then matches to the local golfer by IsRemoteEquivalent).
        return kind;
    default:
        return -1;
    }
}

// Recognises a golfer of this machine that came back as a remote copy. The copy must have the
// matching remote kind, carry this machine's client id and bear exactly the same name, upper and
// lower case included.
bool PlayerReference::IsRemoteEquivalent(const CPlayer* local, const CPlayer* copy, int ownClientId)
{
    if (!local || !copy || local->IsRemote() || !copy->IsRemote())
        return false;
    return GetRemoteEquivalent(local->GetPlayerType()) == copy->GetPlayerType() &&
           copy->GetRemoteID() == ownClientId && std::strcmp(local->GetName(), copy->GetName()) == 0;
}

void PlayerReference::CloseGroupReferences(CPtrArray& references)
{
    // Goes from the end because RemoveAt moves later entries down; going forward would skip the
    // entry after each one removed.
    for (int i = references.GetSize(); i-- > 0;)
    {
        auto* reference = static_cast<PlayerReference*>(references.GetAt(i));
        CPlayer* player = reference ? reference->GetPlayer() : nullptr;
        // Null entries and references without a golfer are removed along with the groups. Deleting
        // a reference deletes its golfer too.
        if (!player || player->IsAIGroup())
        {
            delete reference;
            references.RemoveAt(i);
        }
    }
}

// The reference owns its golfer. One that is to outlive it must be taken out with Detach first.
PlayerReference::~PlayerReference()
{
    delete m_player;
}

bool PlayerReference::CreatePlayer(int kind)
{
    // Created before the old golfer is given up, so an unknown kind leaves the reference as it
    // was.
    CPlayer* player = CreatePlayerOfKind(kind);
    if (!player)
        return false;
    SetPlayer(player);
    return true;
}

void PlayerReference::SetPlayer(CPlayer* player)
{
    // Without this test, setting the same golfer again would delete it and keep a dangling
    // pointer.
    if (player == m_player)
        return;
    delete m_player;
    m_player = player;
}

// Hands ownership to the caller and leaves the reference empty, so the destructor has nothing to
// delete.
CPlayer* PlayerReference::Detach()
{
    CPlayer* player = m_player;
    m_player = nullptr;
    return player;
}

bool PlayerReference::Save(TBFile& file) const
{
    if (!m_player)
        return false;
    // The file may already hold other data, so the checksum starts here and not at the beginning
    // of the file. It covers magic, version, kind and golfer data.
    const size_t start = file.Size();
    if (!file.WriteBytes(kGolferMagic, 4) || !file.WriteUint16(kGolferFileVersion) ||
        !file.WriteUint8(static_cast<uint8_t>(m_player->GetPlayerType())) || !m_player->WriteAllPlayer(file))
        return false;
    const uint32_t crc = TBFile::Crc32(file.Data().data() + start, file.Size() - start);
    return file.WriteUint32(crc);
}

bool PlayerReference::Load(TBFile& file)
{
    const size_t start = file.Tell();
    char magic[4];
    uint16_t version = 0;
    uint8_t kind = 0;
    if (!file.ReadBytes(magic, 4) || std::memcmp(magic, kGolferMagic, 4) != 0 || !file.ReadUint16(version) ||
        version < kFirstGolferVersion || version > kGolferFileVersion || !file.ReadUint8(kind))
        return false;
    CPlayer* player = CreatePlayerOfKind(kind);
    if (!player)
        return false;
    uint32_t crc = 0;
    bool ok = player->ReadAllPlayer(file, version);
    if (ok)
    {
        // Worked out before the stored checksum is read, so that the range ends where the golfer
        // data ends, as in Save.
        const uint32_t expected = TBFile::Crc32(file.Data().data() + start, file.Tell() - start);
        ok = file.ReadUint32(crc) && crc == expected;
    }
    if (!ok)
    {
        delete player;
        return false;
    }
    // The old golfer is replaced only after the checksum matched; up to here a failure leaves it
    // in place.
    SetPlayer(player);
    return true;
}

bool PlayerReference::SaveFile() const
{
    if (!m_player)
        return false;
    CString fileName;
    if (!m_player->MakeFileName(fileName))
        return false;
    // The folder has to exist before the file in it is opened for writing.
    Files::CreateFolders(Files::MapPath("Players"));
    TBFile file(fileName, "wb");
    if (!file.IsOpen() || !Save(file))
    {
        file.OpenBuffer(); // drops what was collected, so nothing half-written replaces the file
        return false;
    }
    return file.Close();
}

bool PlayerReference::LoadFile(const char* fileName)
{
    TBFile file;
    if (!fileName || !file.Open(fileName, "rb"))
        return false;
    // Loading into a separate reference allows one more test, that nothing follows the record,
    // before the current golfer is given up. Detach then takes the golfer out, as the local
    // reference would delete it on return.
    PlayerReference loaded;
    if (!loaded.Load(file) || !file.AtEnd())
        return false;
    SetPlayer(loaded.Detach());
    return true;
}

bool PlayerReference::DeleteGroupFiles(const char* fileName)
{
    // A group is stored in one file with its members.
    if (!fileName || !*fileName)
        return false;
    return std::remove(Files::MapPath(fileName).c_str()) == 0;
}

namespace
{
// The sort is stable, so golfers who compare equal keep their order: sorting by name and then by
// score leaves equal scores in name order.
template <class Less> void SortReferences(CPtrArray& references, Less less)
{
    void** begin = references.GetData();
    std::stable_sort(begin, begin + references.GetSize(),
                     [&](void* a, void* b)
                     {
                         const PlayerReference* ra = static_cast<PlayerReference*>(a);
                         const PlayerReference* rb = static_cast<PlayerReference*>(b);
                         // References without a golfer go to the end and count as equal among
                         // themselves. This keeps the order consistent, as the sort requires, and
                         // less is called with real golfers only.
                         if (!ra || !ra->GetPlayer() || !rb || !rb->GetPlayer())
                             return (ra && ra->GetPlayer()) && !(rb && rb->GetPlayer());
                         return less(*ra->GetPlayer(), *rb->GetPlayer());
                     });
}

} // namespace

void PlayerReference::SortByAlias(CPtrArray& references)
{
    // Upper and lower case count as equal here and in SortByName.
    SortReferences(references, [](const CPlayer& a, const CPlayer& b)
                   { return strcasecmp(a.GetAlias(), b.GetAlias()) < 0; });
}

void PlayerReference::SortByName(CPtrArray& references)
{
    SortReferences(references, [](const CPlayer& a, const CPlayer& b)
                   { return strcasecmp(a.GetName(), b.GetName()) < 0; });
}

void PlayerReference::SortByPairing(CPtrArray& references)
{
    SortReferences(references, [](const CPlayer& a, const CPlayer& b) { return a.Pairing() < b.Pairing(); });
}

void PlayerReference::SortByScores(CPtrArray& references)
{
    // Rising order, so the lowest total comes first.
    SortReferences(references,
                   [](const CPlayer& a, const CPlayer& b) { return a.TotalScore() < b.TotalScore(); });
}

void PlayerReference::SortByTeamScores(CPtrArray& references)
{
    // The team totals are worked out, wide, before the sort moves anything. The team number is
    // copied out of the packed golfer record before it is used as a key: a key is taken by
    // reference, and a reference must not be bound to a packed member. Teams are ranked by the
    // mean of their golfers' totals, so that a team short of a golfer is ranked on its score, not
    // on its size (each golfer of a side carries the side's score).
    std::map<int32_t, int64_t> totals;
    std::map<int32_t, int64_t> counts;
    for (int i = 0; i < references.GetSize(); ++i)
    {
        const PlayerReference* ref = static_cast<PlayerReference*>(references.GetAt(i));
        if (ref && ref->GetPlayer())
        {
            const int32_t team = ref->GetPlayer()->m_teamNumber;
            totals[team] += ref->GetPlayer()->TotalScore();
            ++counts[team];
        }
    }
    SortReferences(references,
                   [&](const CPlayer& a, const CPlayer& b)
                   {
                       const int32_t teamA = a.m_teamNumber;
                       const int32_t teamB = b.m_teamNumber;
                       // Means compared without division: totals times the other team's count.
                       const int64_t ta = totals[teamA] * std::max<int64_t>(counts[teamB], 1);
                       // For example, team 1 has two golfers with 150 together and team 2 has one
                       // with 74. The comparison is 150 times 1 against 74 times 2, or 148, so
                       // team 2 ranks first with the lower mean.
                       const int64_t tb = totals[teamB] * std::max<int64_t>(counts[teamA], 1);
                       if (ta != tb)
                           return ta < tb;
                       // Teams with equal means are separated by number, so that their golfers do
                       // not mix in the list. Within a team the golfer's own total decides.
                       if (teamA != teamB)
                           return teamA < teamB;
                       return a.TotalScore() < b.TotalScore();
                   });
}

// ----- CTeam -----

namespace
{
// One counter serves all teams. Resetting it while teams are still in use would hand out their
// numbers a second time.
int s_nextTeamNumber = 1;
} // namespace

void CTeam::ResetTeamNumbers()
{
    s_nextTeamNumber = 1;
}

int CTeam::NextTeamNumber()
{
    return s_nextTeamNumber++;
}

bool CTeam::ChoosesItself() const
{
    // A side with a human golfer chooses at that golfer's machine: here on the team shot panel, or
    // on the other machine when the golfer plays there. A golfer who has left the game chooses
    // nothing.
    for (int i = 0; i < m_players.GetSize(); ++i)
    {
        const CPlayer* p = m_players.GetAt(i);
        if (!p || p->IsQuitter() || p->GoneFromGame())
            continue;
        // A remote golfer who is not a computer golfer is a person at another machine.
        if (p->IsLocalHuman() || (p->IsRemote() && !p->IsRemoteAIGolfer()))
            return false;
    }
    // A team without golfers does not choose. One whose people have all left does, since the loop
    // passed over them.
    return m_players.GetSize() > 0;
}

// Gives the index of the golfer whose ball lies nearest the hole, or -1 when nobody has a ball to
// choose. Quitters are passed over, and on equal distance the earlier golfer stays chosen.
int CTeam::ChooseShot() const
{
    int best = -1;
    float bestDistance = 0.0f;
    for (int i = 0; i < m_players.GetSize(); ++i)
    {
        CPlayer* p = m_players.GetAt(i);
        if (!p || !p->GetGolfBall() || p->IsQuitter())
            continue;
        const float d = p->GetDistanceFromHole(false);
        if (best < 0 || d < bestDistance)
        {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

// A shot is under way as long as one golfer who has a ball and has not quit has not finished the
// turn.
bool CTeam::IsShotBeingPlayed() const
{
    for (int i = 0; i < m_players.GetSize(); ++i)
    {
        CPlayer* p = m_players.GetAt(i);
        if (p && p->GetGolfBall() && !p->IsQuitter() && !p->FinishedTurn())
            return true;
    }
    return false;
}

void CPlayer::CalculateIdealPosition(const Position& position)
{
    // Starts from a copy so that everything but the point is kept from the given position.
    Position wait = position;
    // In inches: three yards to one side along X, the other side for a left-hander, and two yards
    // less in Z.
    const float side = IsLefty() ? -108.0f : 108.0f;
    wait.m_point = APosition(position.GetX() + side, position.GetY(), position.GetZ() - 72.0f);
    m_waitPosition = wait;
}

// ----- Caddy -----

int Caddy::ChooseShotClub(int shotType) const
{
    // The answer is a bag place and not a club number, or -1 when there is no golfer or no usable
    // club. It is the shortest carry that still reaches the pin, and failing that the longest
    // carry in the bag.
    if (!m_player)
        return -1;
    constexpr int kPutter = kClubCount - 1;
    constexpr int kPuttShot = 4;
    const Position& ball = m_player->GetBallPosition();
    if ((shotType == kPuttShot || ball.OnGreen()) && m_player->ClubExists(kPutter))
        return kPutter;
    const float yards = ball.m_point.FlatDistance(m_player->GetHolePin()) / 36.0f;
    const bool fromTee = ball.OnTheTee() || ball.OnTeeBox();
    int reaching = -1, longest = -1;
    for (int club = 0; club < kPutter; ++club)
    {
        // Here club counts places. The driver is recognised by its club number, 0, wherever it
        // stands in the bag, and is considered from the tee only.
        if (!m_player->ClubExists(club) || (m_player->ClubInPlace(club) == 0 && !fromTee))
            continue;
        const int carry = m_player->ClubYards(club);
        if (carry <= 0)
            continue;
        if (longest < 0 || carry > m_player->ClubYards(longest))
            longest = club;
        // With the standard bag and 150 yards to go, place 7 with 155 yards is chosen, since place
        // 8 carries only 145. From 260 yards off the tee box nothing reaches, and place 1 with 225
        // yards is the longest.
        if (carry >= yards && (reaching < 0 || carry < m_player->ClubYards(reaching)))
            reaching = club;
    }
    if (reaching >= 0)
        return reaching;
    if (longest >= 0)
        return longest;
    // Without any other usable club the putter is played even away from the green.
    return m_player->ClubExists(kPutter) ? kPutter : -1;
}

// ----- Club numbering -----

namespace
{
// Indexed by club number; the value is the club's place in the standard bag, or -1 if it is not in
// it. Each place from 0 to 13 must occur exactly once, because ClubOfBagSlot searches the table
// backwards from the place.
const int kSlotOfClub[21] = {0, -1, -1, 1, -1, 2, -1, -1, -1, -1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
} // namespace

int PlainClub(int club)
{
    // Two more ranges of twelve numbers stand for clubs 9 to 20: 22 and 34 both become 9, 33 and
    // 45 both become 20. The number 21, negative numbers and those above 45 give -1.
    if (club >= 22 && club <= 33)
        club -= 13;
    else if (club >= 34 && club <= 45)
        club -= 25;
    return club >= 0 && club <= 20 ? club : -1;
}

// Folds the number first, so 24 becomes club 11 and gives place 4. Club 2 is not in the standard
// bag and gives -1.
int BagSlotOfClub(int club)
{
    club = PlainClub(club);
    return club >= 0 ? kSlotOfClub[club] : -1;
}

// The test for a negative slot is needed because -1 marks the clubs outside the standard bag:
// without it, slot -1 would match club 1.
int ClubOfBagSlot(int slot)
{
    for (int club = 0; club <= 20; ++club)
        if (kSlotOfClub[club] == slot && slot >= 0)
            return club;
    return -1;
}
