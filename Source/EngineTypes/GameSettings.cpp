/*
 * Holds the choices of a game being set up or played, and turns them into answers about bets,
 * group sizes, ranking and the texts shown for scores. The state is in two parts: a flat base
 * record that can be copied whole, and a tail with golfer lists, flag words and strings that
 * cannot. The setters for rules change only the tail, so UpdateRuleCopies has to run before the
 * base is handed on, and CopyBase brings the rules back into the tail on arrival. The golfer lists
 * own their entries and are emptied by the flush methods.
 */
#include "EngineTypes/GameSettings.h"

#include "EngineTypes/Player.h"
#include "EngineTypes/RecordChecks.h"

#include <cstdio>
#include <cstring>
#include <string>

CGameSettings::CGameSettings()
{
    // The cast limits the clearing to the flat base; wiping the whole object would destroy the
    // strings, lists and map of the tail. It must come before the defaults below, and what they do
    // not set stays 0, such as the round number.
    std::memset(static_cast<CBaseGameSettings*>(this), 0, sizeof(CBaseGameSettings));
    m_firstHole = 1;
    m_lastHole = 18;
    m_gameType = PLAYGOLF_STANDARD;
    m_typeOfPlay = TYPEOFPLAY_STROKE;
    m_practiceHole = PRACTICEHOLE_COURSE;
    m_roughLength = 2;
    m_windSpeed = 2;
    m_greenCond = 3;
    m_fairwayCond = 3;
    m_skyType = 1;
    m_userMode = 1;
    m_shotClockTime = -1;
    m_greenSpeedScale = 1.0f;
}

// The lists hold bare pointers, so without these calls the golfer references would leak.
CGameSettings::~CGameSettings()
{
    FlushSelectedPlayers();
    FlushAvailablePlayers();
    FlushTourChallengePlayers();
}

bool CGameSettings::CopyBase(const CBaseGameSettings& base)
{
    if (!RecordChecks::SettingsFit(base))
        return false;
    // Only the base part is assigned: the golfer lists, login and file name of this object stay as
    // they were.
    static_cast<CBaseGameSettings&>(*this) = base;
    m_betweenRounds = false;
    // The rules travel in the flat record as a copy of the tail's words.
    if (m_flagsCopyValid)
    {
        m_rulesFlags.SetFlags(m_rulesFlagsCopy);
        m_sideGameFlags.SetFlags(m_sideFlagsCopy);
        m_tournamentEvent = m_tournamentEventCopy;
        m_tournamentRound = m_tournamentRoundCopy;
    }
    // The 32 bytes came from another record and may lack a terminator, while TourName hands them
    // out as a C string.
    m_tourName[sizeof(m_tourName) - 1] = 0;
    return true;
}

// Callable on const settings because the copies are mutable. Until this runs, a changed rule is
// missing from the base and a receiver would play by the old ones.
void CGameSettings::UpdateRuleCopies() const
{
    m_rulesFlagsCopy = m_rulesFlags.GetFlags();
    m_sideFlagsCopy = m_sideGameFlags.GetFlags();
    m_tournamentEventCopy = m_tournamentEvent;
    m_tournamentRoundCopy = m_tournamentRound;
    m_flagsCopyValid = 1;
}

// For code that reads the base fields directly; GetBase refreshes the copies too but does not
// terminate the name.
void CGameSettings::PrepareBase()
{
    UpdateRuleCopies();
    m_tourName[sizeof(m_tourName) - 1] = 0;
}

void CGameSettings::GameGUID(const GUID* guid)
{
    if (guid)
        std::memcpy(&m_gameGuid, guid, sizeof(GUID));
}

void CGameSettings::CourseGuid(const GUID* guid)
{
    if (guid)
        std::memcpy(&m_courseGuid, guid, sizeof(GUID));
}

void CGameSettings::TourName(const char* name)
{
    // Clears the whole field so that no rest of a longer earlier name travels with the record. The
    // name passed in must not be this buffer itself, since it is emptied before it is read.
    std::memset(m_tourName, 0, sizeof(m_tourName));
    if (name)
        std::strncpy(m_tourName, name, sizeof(m_tourName));
    m_tourName[sizeof(m_tourName) - 1] = 0;
}

int CGameSettings::BetAmount(int index) const
{
    if (index < 0 || index >= BET_TYPES_COUNT)
        return 0;
    return m_betAmount[index];
}

void CGameSettings::BetAmount(int index, int amount)
{
    if (index < 0 || index >= BET_TYPES_COUNT)
        return;
    // Limited to what 16 bits hold: 70000 is stored as 65535, where a bare cast would wrap it to
    // 4464.
    m_betAmount[index] = static_cast<uint16_t>(amount < 0 ? 0 : (amount > 0xFFFF ? 0xFFFF : amount));
}

uint32_t CGameSettings::RulesFlagWord() const
{
    return m_rulesFlags.GetFlags();
}

void CGameSettings::RulesFlagWord(uint32_t word)
{
    m_rulesFlags.SetFlags(word);
}

uint32_t CGameSettings::SideGameFlagWord() const
{
    return m_sideGameFlags.GetFlags();
}

void CGameSettings::SideGameFlagWord(uint32_t word)
{
    m_sideGameFlags.SetFlags(word);
}

bool CGameSettings::SuddenDeath() const
{
    // The flag itself stays set in practice and skins games, so the choice returns when the type
    // of game changes back.
    return NotPractice(RULES_SUDDENDEATH) && m_typeOfPlay != TYPEOFPLAY_SKINS;
}

namespace
{
// Hole numbers lie within 1 to 72: a round's holes are 1 to 18 (19 to 21 stand for the practice
// areas), and the later rounds of a four-round event are numbered on, 19 to 36, 37 to 54 and 55
// to 72, while they play the course's holes 1 to 18.
uint8_t ClampHoleNumber(int hole)
{
    // Each end is limited by itself; nothing here stops the first hole from lying after the last.
    return static_cast<uint8_t>(hole < 1 ? 1 : (hole > 72 ? 72 : hole));
}
} // namespace

void CGameSettings::FirstHoleNumber(int hole)
{
    m_firstHole = ClampHoleNumber(hole);
}

void CGameSettings::LastHoleNumber(int hole)
{
    m_lastHole = ClampHoleNumber(hole);
}

int CGameSettings::SkinValue(int hole) const
{
    if (hole < 1 || hole > 18)
        return 0;
    return m_skinValue[hole - 1];
}

void CGameSettings::SkinValue(int hole, int value)
{
    if (hole >= 1 && hole <= 18)
        m_skinValue[hole - 1] = value;
}

namespace
{
// Side games and the bet that pays each.
struct SideBetOfGame
{
    uint32_t flag;
    int bet;
};
// Flag bits and bet indexes run in different orders (low ball is the lowest bit but bet 4), so
// neither can be worked out from the other. The three methods below all search this table, and a
// side game without a row here would be ignored by them.
const SideBetOfGame kSideBets[] = {
    {SIDE_USEFRONT9, BET_FRONT9},       {SIDE_USEBACK9, BET_BACK9},
    {SIDE_USEFULLROUND, BET_FULLROUND}, {SIDE_USEACE, BET_ACE},
    {SIDE_USELOWBALL, BET_LOWBALL},     {SIDE_USEGREENIES, BET_GREENIES},
    {SIDE_USESANDIES, BET_SANDIES},     {SIDE_USEBIRDIES, BET_BIRDIES},
    {SIDE_USELOWPUTT, BET_LOWPUTT},     {SIDE_USEUPANDDOWNS, BET_UPANDDOWNS},
    {SIDE_USESPLASHIES, BET_SPLASHIES}, {SIDE_USELONGDRIVE, BET_LONGDRIVE},
    {SIDE_USECHIPINS, BET_CHIPINS},
};
} // namespace

int CGameSettings::BetAmountRequired() const
{
    // The main switch overrides the ticked games: with it off nothing is required. UsesBet and
    // AnySideGame do not look at it.
    if (!SideBets())
        return 0;
    int total = 0;
    // With front nine at 5 and aces at 10 ticked, the sum is 15. Thirteen bets of 65535 still fit
    // an int easily.
    for (const SideBetOfGame& side : kSideBets)
        if (m_sideGameFlags.GetFlag(side.flag))
            total += m_betAmount[side.bet];
    return total;
}

bool CGameSettings::UsesBet(int betType) const
{
    for (const SideBetOfGame& side : kSideBets)
        if (side.bet == betType)
            return m_sideGameFlags.GetFlag(side.flag);
    return false;
}

bool CGameSettings::AnySideGame() const
{
    for (const SideBetOfGame& side : kSideBets)
        if (m_sideGameFlags.GetFlag(side.flag))
            return true;
    return false;
}

bool CGameSettings::ScoreLowToHigh() const
{
    // Skins and skills rank by money won, the point formats by points, match play and Nassau by
    // their matches, the shoot-out by how long a golfer lasted (the higher the better); every other
    // game by strokes.
    switch (m_typeOfPlay)
    {
    case TYPEOFPLAY_SKINS:
    case TYPEOFPLAY_SKILLS:
    case TYPEOFPLAY_SHOOTOUT:
    case TYPEOFPLAY_MATCH:
    case TYPEOFPLAY_3:
    case TYPEOFPLAY_8:
    case TYPEOFPLAY_9:
    case TYPEOFPLAY_10:
    case TYPEOFPLAY_11:
        return false;
    default:
        return true;
    }
}

int CGameSettings::TypeOfPlayTeamSize() const
{
    switch (m_typeOfPlay)
    {
    case TYPEOFPLAY_TEAM:
    case TYPEOFPLAY_TEAM_SHOT_SELECT:
    case TYPEOFPLAY_5:
    case TYPEOFPLAY_6:
        return 2;
    default:
        return 1;
    }
}

int CGameSettings::TypeOfPlayMinGroupSize() const
{
    switch (m_typeOfPlay)
    {
    case TYPEOFPLAY_MATCH:
    case TYPEOFPLAY_SKINS:
    case TYPEOFPLAY_SHOOTOUT:
    case TYPEOFPLAY_TOLVO:
        return 2;
    // The same four types that have a team size of two, so the least group is two full teams. Keep
    // both lists in step.
    case TYPEOFPLAY_TEAM:
    case TYPEOFPLAY_TEAM_SHOT_SELECT:
    case TYPEOFPLAY_5:
    case TYPEOFPLAY_6:
        return 4;
    default:
        return 1;
    }
}

// Must not fall below the least group size of the same type; a type not listed gets 4.
int CGameSettings::TypeOfPlayMaxGroupSize() const
{
    switch (m_typeOfPlay)
    {
    case TYPEOFPLAY_MATCH:
    case TYPEOFPLAY_TOLVO:
        return 2;
    case TYPEOFPLAY_SHOOTOUT:
        return 10;
    default:
        return 4;
    }
}

int CGameSettings::GetHoleString() const
{
    const bool fourRounds = m_rulesFlags.GetFlag(RULES_FOURROUNDS);
    // The full course is the only range with a text for a four-round event; its other ranges give
    // 0, meaning no text.
    if (m_firstHole == 1 && m_lastHole == 18)
        return fourRounds ? 29181 : 29180;
    if (fourRounds)
        return 0;
    if (m_firstHole == 1 && m_lastHole == 9)
        return 29178;
    if (m_firstHole == 10 && m_lastHole == 18)
        return 29179;
    if (m_firstHole == m_lastHole && m_firstHole >= 1 && m_firstHole <= 18)
        return 29182;
    // Three holes in a row, such as 4 to 6; the upper limit keeps 17 to 19 from matching.
    if (m_lastHole == m_firstHole + 2 && m_firstHole >= 1 && m_lastHole <= 18)
        return 29183;
    return 0;
}

int CGameSettings::GetPracticeHoleString() const
{
    switch (m_practiceHole)
    {
    case PRACTICEHOLE_RANGE:
        return 29630;
    case PRACTICEHOLE_CHIPPING:
        return 29631;
    case PRACTICEHOLE_PUTTING:
        return 29632;
    case PRACTICEHOLE_COURSE:
        return 29633;
    default:
        return 0;
    }
}

int CGameSettings::GetTypeOfPlayString() const
{
    // The setup screen's order of the types, named by the texts of its list's rows (30042
    // onwards; the texts 29702 onwards in the same order describe the games).
    static const uint8_t order[] = {1, 2, 7, 14, 15, 13, 3, 10, 11, 12, 8, 9, 4, 5, 6};
    // The position in the table is the offset of the text: skins (7) stands at index 2 and gives
    // 30044. Changing the order means changing the texts with it.
    for (int i = 0; i < static_cast<int>(sizeof(order)); ++i)
        if (order[i] == m_typeOfPlay)
            return 30042 + i;
    return 0;
}

namespace
{
// The standing of the three matches of a Nassau, as Round::NassauResult::Code packs it.
std::string NassauText(int code)
{
    static const char kMarks[] = {'-', 'W', 'L', 'H'};
    // The lower two decimal digits hold three base-4 digits, first match lowest. 27 = 3 + 2 * 4 +
    // 1 * 16 reads "H L W". A negative remainder is set to 0, as it would index before the marks.
    int marks = code % 100;
    if (marks < 0)
        marks = 0;
    std::string text;
    for (int m = 0; m < 3; ++m)
    {
        if (m > 0)
            text += ' ';
        text += kMarks[marks % 4];
        marks /= 4;
    }
    return text;
}

// The matches a Nassau's golfer has won, lost and halved over an event's rounds, as
// Round::NassauTally packs them.
std::string NassauTallyText(int code)
{
    if (code < 0)
        code = 0;
    char text[48];
    // Packed as won, halved, lost but shown as won, lost, halved: 20103 gives "W2 L3 H1".
    std::snprintf(text, sizeof(text), "W%d L%d H%d", code / 10000, code % 100, code / 100 % 100);
    return text;
}

// A match's standing, as Round::MatchCode packs it.
std::string MatchText(int code)
{
    if (code == 0)
        return "All square";
    // The sign tells who leads and is taken off before the split. 302 gives "3&2", -302 "lost
    // 3&2", 200 "2 up" and -100 "1 down".
    const int up = (code > 0 ? code : -code) / 100;
    const int left = (code > 0 ? code : -code) % 100;
    char text[32];
    if (left > 0)
        std::snprintf(text, sizeof(text), code > 0 ? "%d&%d" : "lost %d&%d", up, left);
    else
        std::snprintf(text, sizeof(text), code > 0 ? "%d up" : "%d down", up);
    return text;
}
} // namespace

void CGameSettings::GetScoreText(CString& text, int score, bool asStrokes) const
{
    // Over an event a Nassau's score is a tally, packed differently from one round's standing:
    // 20103 read as a standing would show "H - -".
    if (TypeOfPlay() == TYPEOFPLAY_9 && IsFourRoundEvent())
    {
        text = NassauTallyText(score).c_str();
        return;
    }
    GetRoundScoreText(text, score, asStrokes);
}

void CGameSettings::GetRoundScoreText(CString& text, int score, bool asStrokes) const
{
    // A skins game keeps its score in money, the point formats in points, match play and Nassau in
    // their matches' standing; every other game counts strokes.
    switch (TypeOfPlay())
    {
    case TYPEOFPLAY_3:  // Stableford
    case TYPEOFPLAY_10: // Low Ball
    case TYPEOFPLAY_11: // Bingo Bango Bongo
        text.Format(score == 1 ? "%d pt" : "%d pts", score);
        return;
    case TYPEOFPLAY_8: // Par Challenge
        // Handled apart because the signed format would print "+0".
        if (score == 0)
            text = "E";
        else
            text.Format("%+d", score);
        return;
    case TYPEOFPLAY_9:
        text = NassauText(score).c_str();
        return;
    case TYPEOFPLAY_MATCH:
        text = MatchText(score).c_str();
        return;
    case TYPEOFPLAY_SHOOTOUT:
        // The hole a golfer went out on (1 to 18), the one left at the end (100), or still in.
        if (score == 100)
            text = "Winner";
        else if (score >= 1 && score <= 18)
            text.Format("Out (hole %d)", score);
        else
            text = "In";
        return;
    default:
        break;
    }
    // Skins scores asked for as strokes are printed as plain numbers. The negative case writes its
    // own sign, giving "-$50" and not "$-50".
    if (asStrokes || TypeOfPlay() != TYPEOFPLAY_SKINS)
        text.Format("%d", score);
    else if (score < 0)
        text.Format("-$%lld", -static_cast<long long>(score)); // wide, so that the lowest score negates
    else
        text.Format("$%d", score);
}

bool CGameSettings::WarnCalculatingHandicap() const
{
    // UseHandicap is already false in practice, so only local games played with handicaps warn.
    return UseHandicap() && !IsRemoteGame();
}

int CGameSettings::PinPlacement(int hole) const
{
    if (hole < 1 || hole > 21)
        return 0;
    // Twenty-one holes of two bits need 42 bits, hence two words. Hole 5 is in bits 8 and 9 of the
    // first, hole 18 in bits 2 and 3 of the second.
    if (hole <= 16)
        return static_cast<int>((m_pinPlacements >> (2 * (hole - 1))) & 3u);
    return static_cast<int>((m_pinPlacementsHigh >> (2 * (hole - 17))) & 3u);
}

void CGameSettings::PinPlacement(int hole, int pin)
{
    if (hole < 1 || hole > 21)
        return;
    // Cut to two bits, not limited to 3: a pin of 5 is stored as 1. Without the mask it would
    // spill into the next hole's bits.
    const uint32_t bits = static_cast<uint32_t>(pin) & 3u;
    if (hole <= 16)
    {
        const int shift = 2 * (hole - 1);
        // The hole's old bits are cleared first, since an OR alone would mix the old pin with the
        // new one.
        m_pinPlacements = (m_pinPlacements & ~(3u << shift)) | (bits << shift);
    }
    else
    {
        const int shift = 2 * (hole - 17);
        m_pinPlacementsHigh = (m_pinPlacementsHigh & ~(3u << shift)) | (bits << shift);
    }
}

void CGameSettings::FlushSelectedPlayers()
{
    for (int i = 0; i < m_selectedPlayers.GetSize(); ++i)
        delete m_selectedPlayers.GetAt(i);
    // Emptying the list keeps a later flush, the destructor's included, from deleting the same
    // golfers twice. Pointers taken from the list earlier are dead from here on.
    m_selectedPlayers.RemoveAll();
}

void CGameSettings::FlushAvailablePlayers()
{
    for (int i = 0; i < m_availablePlayers.GetSize(); ++i)
        delete m_availablePlayers.GetAt(i);
    m_availablePlayers.RemoveAll();
}

void CGameSettings::FlushTourChallengePlayers()
{
    for (int i = 0; i < m_tourChallengePlayers.GetSize(); ++i)
        delete m_tourChallengePlayers.GetAt(i);
    m_tourChallengePlayers.RemoveAll();
}

const char* CGameSettings::SaveFile(const char* path)
{
    if (path)
        m_saveFile = path;
    // Points into the stored string, so it is good only until the file name is next set.
    return m_saveFile.c_str();
}

bool CGameSettings::NetworkGameName(const char* name)
{
    if (!name)
        return false;
    const size_t length = std::strlen(name);
    if (length == 0 || length > kNetworkGameNameMax)
        return false;
    for (size_t i = 0; i < length; ++i)
        if (static_cast<unsigned char>(name[i]) < 0x20 || name[i] == 0x7f)
            return false;
    m_networkGameName.assign(name, length);
    return true;
}
