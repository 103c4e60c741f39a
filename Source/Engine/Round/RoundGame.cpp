#include "Engine/Round/RoundGame.h"

#include "EngineTypes/Course.h"
#include "EngineTypes/GameSettings.h"
#include "EngineTypes/Player.h"
#include "EngineTypes/RecordChecks.h"
#include "Engine/GolferStore.h"
#include "Engine/RoundRecords.h"
#include "Engine/ShotSounds.h"
#include "Platform/Sound/Sound.h"
#include "Platform/CourseData/HoleTerrain.h"
#include "Platform/Win/Clock.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Round
{
namespace
{
constexpr float kInchesPerYard = 36.0f; // inches per yard

bool IsGreen(CourseData::Lie lie)
{
    return lie == CourseData::Lie::Green;
}

LieType LieByte(CourseData::Lie lie)
{
    return LieKind(lie);
}

CourseData::Lie LieOf(const Position& p)
{
    switch (p.GetLie())
    {
    case LIE_TEE:
        return CourseData::Lie::TeeBox;
    case LIE_FAIRWAY:
        return CourseData::Lie::Fairway;
    case LIE_ROUGH:
        return CourseData::Lie::Rough;
    case LIE_GREEN:
        return CourseData::Lie::Green;
    case LIE_FRINGE:
        return CourseData::Lie::Fringe;
    case LIE_BUNKER:
        return CourseData::Lie::Bunker;
    case LIE_WATER:
        return CourseData::Lie::Water;
    case LIE_OUTOFBOUNDS:
        return CourseData::Lie::OutOfBounds;
    default:
        return CourseData::Lie::Fairway;
    }
}

Position MakePosition(const APosition& at, CourseData::Lie lie)
{
    Position p;
    p.UpdatePosition(at, LieAttributes(lie), LieByte(lie));
    return p;
}
} // namespace

RoundGame::RoundGame(int gameId, CGameSettings& settings, std::vector<CPlayer*> players, CCourse* course)
    : m_gameId(gameId), m_settings(settings), m_eventRound(settings.Holes72()), m_players(std::move(players)),
      m_course(course), m_holes(RoundHoles::FromSettings(settings))
{
    m_golfers.resize(m_players.size());
    for (size_t i = 0; i < m_players.size(); ++i)
    {
        m_teeOrder.push_back(static_cast<int>(i));
        ShotSounds::Forget(m_players[i]);
    }
}

RoundGame::~RoundGame()
{
    for (const CPlayer* player : m_players)
        ShotSounds::Forget(player);
}

CPlayer* RoundGame::Player(int index) const
{
    return ValidPlayer(index) ? m_players[index] : nullptr;
}

int RoundGame::PlayerIndex(const CPlayer* player) const
{
    for (size_t i = 0; i < m_players.size(); ++i)
        if (m_players[i] == player)
            return static_cast<int>(i);
    return -1;
}

bool RoundGame::Start()
{
    if (m_players.empty())
        return false;
    // A later round of a four-round event keeps the card of the rounds before it (running holes
    // below this round's first), and the event's total goes on from theirs; a round of its own
    // starts a clean card. A play-off keeps the whole card and total of the round (or event) it
    // decides: its own strokes are kept apart.
    const bool playoff = IsPlayoff() && !m_holes.IsPractice();
    const int kept = m_holes.IsPractice() ? 0
                     : playoff            ? kStrokeEntries
                                          : std::max(0, RunningHoleNumber(m_holes.first) - m_holes.first);
    const int round = EventRound();
    for (size_t i = 0; i < m_players.size(); ++i)
    {
        CPlayer* p = m_players[i];
        p->GetBase()->m_gameId = static_cast<uint32_t>(m_gameId);
        p->GetBase()->m_playerIndex = static_cast<uint32_t>(i);
        p->GetBase()->m_holesPlayed = 0;
        // Before the round's first hole, as the pairing leaves every golfer.
        p->SetRunningHoleNumber(RunningHoleNumber(m_holes.first) - 1);
        p->ResetStrokes();
        const int carried = kept > 0 ? p->TotalScore() : 0;
        for (int e = kept + 1; e < kStrokeEntries; ++e)
            p->SetStrokesEntry(e, 0);
        p->SetStrokesEntry(0, 0);
        p->GetBase()->m_totalScore = static_cast<uint32_t>(carried);
        // The score to par goes on with the total: over the event's holes, afresh in a round of
        // its own.
        if (kept == 0)
            p->GetBase()->m_toPar = 0;
        if (!playoff)
            p->ClearRoundsFrom(kept > 0 ? round : 1);
        p->ClearPlayoffStrokes();
        p->ClearRoundStats();
        p->SetEndOfRound(false);
        m_golfers[i] = Golfer();
        m_golfers[i].carried = carried;
        m_golfers[i].card.playingHandicap = PlayingHandicap(p->GetHandicap());
    }
    m_hole = 0;
    m_holesStarted = 0;
    m_lastToPlay = -1;
    m_holeFinished = false;
    m_swingPending = false;
    m_ended = m_cancelled = m_suspended = false;
    FormSides();

    uint64_t seed = static_cast<uint64_t>(m_gameId) * 0x9E3779B97F4A7C15ull;
    const unsigned char* guid = reinterpret_cast<const unsigned char*>(m_settings.GameGUID());
    for (size_t i = 0; i < sizeof(GUID); ++i)
        seed = seed * 131 + guid[i];
    m_random.Seed(seed);
    m_seed = seed;
    // Wind strengths 0 (calm) to 4 (strong); a stronger setting counts as strong.
    static const float kWindSpeeds[] = {0.0f, 2.5f, 5.0f, 8.0f, 11.0f};
    const float speed = kWindSpeeds[std::min(std::max(m_settings.WindSpeed(), 0), 4)];
    // The round's wind blows over the whole course: where it comes from is drawn once, in the
    // course's frame (x east, z north). Until a hole is in play it stands as it is.
    const double heading = m_random.Uniform(0.0, 6.283185307179586);
    m_courseWindX = static_cast<float>(speed * std::sin(heading));
    m_courseWindZ = static_cast<float>(speed * std::cos(heading));
    SetWind(m_courseWindX, m_courseWindZ);
    return true;
}

bool RoundGame::IsEndOfRound() const
{
    if (m_cancelled)
        return true;
    if (!m_holeFinished)
        return false;
    if (m_holes.IsLast(m_hole) || PlayoffDecided())
        return true;
    int left = 0;
    for (int i = 0; i < NumPlayers(); ++i)
        if (!m_golfers[i].eliminated && !m_players[i]->GoneFromGame() && !m_players[i]->IsQuitter())
            ++left;
    return IsShootout() && left <= 1;
}

bool RoundGame::StillIn(int player) const
{
    return ValidPlayer(player) && !m_golfers[player].eliminated && !m_players[player]->GoneFromGame() &&
           !m_players[player]->IsQuitter();
}

bool RoundGame::IsPlayoff() const
{
    // A shoot-out puts its golfers out by its own rule.
    return m_settings.InSuddenDeath() && !IsShootout();
}

bool RoundGame::PlayoffDecided() const
{
    return IsPlayoff() && m_holeFinished && OneSideLeft();
}

bool RoundGame::OneSideLeft() const
{
    // A play-off is over once one side is left in it (golfers of one team share their side's score
    // and go out together).
    const void* left = nullptr;
    for (int i = 0; i < NumPlayers(); ++i)
    {
        if (!StillIn(i))
            continue;
        const CPlayer* p = m_players[i];
        const void* side =
            p->GetTeam() ? static_cast<const void*>(p->GetTeam()) : static_cast<const void*>(p);
        if (left && side != left)
            return false;
        left = side;
    }
    return true;
}

void RoundGame::JudgePlayoffHole(const std::vector<int>& scores)
{
    // Each play-off hole puts out whoever scored worse than its best: the golfers beaten on it play
    // no more of the play-off, whether or not the hole left a winner.
    int best = 0;
    for (int i = 0; i < NumPlayers(); ++i)
        if (StillIn(i) && scores[i] > 0 && (best == 0 || scores[i] < best))
            best = scores[i];
    if (best == 0)
        return;
    for (int i = 0; i < NumPlayers(); ++i)
        if (StillIn(i) && scores[i] > best)
        {
            m_golfers[i].eliminated = true;
            m_players[i]->SetBallInPlay(false);
        }
}

bool RoundGame::IsShootout() const
{
    return m_settings.TypeOfPlay() == TYPEOFPLAY_SHOOTOUT;
}

bool RoundGame::IsEliminated(int player) const
{
    return ValidPlayer(player) && m_golfers[player].eliminated;
}

bool RoundGame::IsChipOffRequired() const
{
    return IsShootout() && !m_holeFinished && !m_chipOff && m_chipOffSet.size() > 1;
}

int RoundGame::ShootoutWinner() const
{
    int winner = -1;
    for (int i = 0; i < NumPlayers(); ++i)
        if (!m_golfers[i].eliminated && !m_players[i]->GoneFromGame() && !m_players[i]->IsQuitter())
        {
            if (winner >= 0)
                return -1;
            winner = i;
        }
    return winner;
}

void RoundGame::JudgeShootoutHole()
{
    m_shootoutJudged = true;
    m_chipOffSet.clear();
    int worst = -1;
    for (int i = 0; i < NumPlayers(); ++i)
    {
        if (m_golfers[i].eliminated || m_players[i]->GoneFromGame() || m_players[i]->IsQuitter())
            continue;
        const int score = HoleScore(i);
        if (score > worst)
        {
            worst = score;
            m_chipOffSet.clear();
        }
        if (score == worst)
            m_chipOffSet.push_back(i);
    }
}

void RoundGame::SetupChipOff()
{
    if (!IsChipOffRequired())
        return;
    m_chipOff = true;
    // The chip is played from 30 yards short of the pin on the line from the tee.
    float dx = m_setup.tee.x - m_setup.pin.x;
    float dz = m_setup.tee.z - m_setup.pin.z;
    const float length = std::sqrt(dx * dx + dz * dz);
    if (length > 0.0f)
    {
        dx /= length;
        dz /= length;
    }
    APosition spot(m_setup.pin.x + dx * 30.0f * kInchesPerYard, m_setup.pin.y, m_setup.pin.z + dz * 30.0f * kInchesPerYard);
    CourseData::Lie lie = CourseData::Lie::Fringe;
    if (m_setup.terrain)
    {
        spot.y = m_setup.terrain->HeightAt(spot.x / kInchesPerYard, spot.z / kInchesPerYard) * kInchesPerYard;
        lie = m_setup.terrain->LieAt(spot.x / kInchesPerYard, spot.z / kInchesPerYard);
        if (lie == CourseData::Lie::Water || lie == CourseData::Lie::OutOfBounds)
            lie = CourseData::Lie::Fringe;
    }
    for (int i : m_chipOffSet)
    {
        Golfer& g = m_golfers[i];
        g.chipPending = true;
        g.chipDistance = 0.0f;
        g.turnFinished = false;
        m_players[i]->UpdateBallPosition(MakePosition(spot, lie), 0);
        m_players[i]->SetFinishedTurn(false);
    }
    m_turnPlayer = -1;
}

void RoundGame::JudgeChipOff()
{
    m_chipOff = false;
    float farthest = -1.0f;
    std::vector<int> tied;
    for (int i : m_chipOffSet)
    {
        const float d = m_golfers[i].chipDistance;
        if (d > farthest + 0.5f)
        {
            farthest = d;
            tied.clear();
        }
        if (std::fabs(d - farthest) <= 0.5f)
            tied.push_back(i);
    }
    m_chipOffSet = tied;
}

void RoundGame::SettleShootout()
{
    if (!m_shootoutJudged)
        JudgeShootoutHole();
    // A group nobody plays turn by turn settles its chip-offs here, a few times at most; a tie that
    // still stands puts out the golfer who came last to the tee.
    for (int round = 0; round < 5 && m_chipOffSet.size() > 1; ++round)
    {
        SetupChipOff();
        for (int i : std::vector<int>(m_chipOffSet))
        {
            if (!PlayChosenSwing(i))
                m_golfers[i].chipPending = false;
        }
        JudgeChipOff();
    }
    if (m_chipOffSet.empty())
        return;
    int out = m_chipOffSet.front();
    for (int g : m_teeOrder)
        if (std::find(m_chipOffSet.begin(), m_chipOffSet.end(), g) != m_chipOffSet.end())
            out = g;
    m_golfers[out].eliminated = true;
    m_players[out]->SetBallInPlay(false);
    m_eliminated = out;
    m_chipOffSet.clear();
}

int RoundGame::SkillType() const
{
    if (m_oneSkill >= 0)
        return m_oneSkill % kSkillTypes;
    return (std::max(m_hole, m_holes.first) - m_holes.first) % kSkillTypes;
}

void RoundGame::JudgeSkills()
{
    const int type = SkillType();
    int best = -1;
    bool tie = false;
    auto better = [&](int a, int b) -> int // 1 a better, 0 equal, -1 worse
    {
        const Golfer& ga = m_golfers[a];
        const Golfer& gb = m_golfers[b];
        float va = 0.0f, vb = 0.0f;
        if (type == 0)
        {
            va = -ga.firstToPin;
            vb = -gb.firstToPin;
        }
        else if (type == 1)
        {
            va = ga.firstYards;
            vb = gb.firstYards;
        }
        else
        {
            va = static_cast<float>(-HoleScore(a));
            vb = static_cast<float>(-HoleScore(b));
        }
        return va > vb ? 1 : (va < vb ? -1 : 0);
    };
    for (int i = 0; i < NumPlayers(); ++i)
    {
        if (m_players[i]->GoneFromGame() || m_players[i]->IsQuitter() || m_golfers[i].firstToPin < 0.0f)
            continue;
        if (best < 0)
        {
            best = i;
            tie = false;
            continue;
        }
        const int cmp = better(i, best);
        if (cmp > 0)
        {
            best = i;
            tie = false;
        }
        else if (cmp == 0)
            tie = true;
    }
    m_skillWinner = tie ? -1 : best;
    const int holes = std::max(1, m_holes.Count());
    if (m_skillWinner >= 0 && m_settings.GetTotalSkillsPurse() > 0)
    {
        CPlayer* p = m_players[m_skillWinner];
        p->SetWinnings(p->GetWinnings() + m_settings.GetTotalSkillsPurse() / holes);
    }
}

bool RoundGame::UpdateWind()
{
    const bool changed = m_windChanged;
    m_windChanged = false;
    return changed;
}

void RoundGame::SetWind(float x, float z)
{
    if (x != m_windX || z != m_windZ)
        m_windChanged = true;
    m_windX = x;
    m_windZ = z;
    if (m_course)
        m_course->SetWind(x, z);
}

int RoundGame::HonourPlayer() const
{
    for (int g : m_teeOrder)
        if (!IsDone(g))
            return g;
    return -1;
}

int RoundGame::BetWinnings(int player, int betType) const
{
    // The play-off holes decide the round's winner only: its bets were settled and booked into
    // the careers when its last hole was played.
    if (!ValidPlayer(player) || IsPlayoff())
        return 0;
    std::vector<Card> cards;
    for (const Golfer& g : m_golfers)
        cards.push_back(g.card);
    // A bet whose side game is not ticked pays nothing, whatever amount its field still holds.
    const int amount = m_settings.UsesBet(betType) ? m_settings.BetAmount(betType) : 0;
    return Round::BetWinnings(cards, player, betType, amount, m_holes.first, m_holes.last);
}

int RoundGame::SideBetTotal(int player) const
{
    if (!m_settings.SideBets())
        return 0;
    int total = 0;
    for (int bet = 0; bet < BET_TYPES_COUNT; ++bet)
        total += BetWinnings(player, bet);
    return total;
}

void RoundGame::SettleSideBets(bool roundEnds)
{
    // A play-off keeps what the round's bets came to (what went into the careers).
    if (!m_settings.SideBets() || IsPlayoff())
        return;
    // The bets are settled afresh from the cards after every hole, so a golfer's winnings are what
    // its bets stand at so far (the name panel and the score card show them). Skins and skills keep
    // their own money in the winnings.
    // An event's winnings are its rounds' added up: each round keeps its own.
    const int type = m_settings.TypeOfPlay();
    const bool ownMoney = type == TYPEOFPLAY_SKINS || type == TYPEOFPLAY_SKILLS;
    const int round = EventRound();
    for (int i = 0; i < NumPlayers(); ++i)
    {
        const int total = SideBetTotal(i);
        m_players[i]->SetRoundMoney(round, total);
        if (!ownMoney)
            m_players[i]->SetWinnings(m_players[i]->EventMoney(round));
        // What the round's bets came to goes once into the golfer's record, the money it stakes on
        // the side bets of later rounds.
        if (roundEnds && !m_players[i]->GoneFromGame() && !m_players[i]->IsQuitter())
            m_players[i]->GetStats().SaveWinnings(total);
    }
}

void RoundGame::End(bool keepBackup)
{
    if (m_ended)
        return;
    m_ended = true;
    const bool roundOver = IsEndOfRound();
    if (roundOver)
        for (CPlayer* p : m_players)
            p->SetEndOfRound(true);
    const bool eventGoesOn = roundOver && m_eventRound >= 1 && m_eventRound < RecordChecks::kMostRounds;
    if (!keepBackup && !eventGoesOn)
        m_settings.RemoveBackup();
}

namespace
{
APosition OnGround(const CourseData::ITerrain& terrain, const APosition& at)
{
    return APosition(at.x, terrain.HeightAt(at.x / kInchesPerYard, at.z / kInchesPerYard) * kInchesPerYard, at.z);
}
} // namespace

HoleSetup RoundGame::LoadHole(int number) const
{
    HoleSetup setup;
    setup.number = number;
    HoleRating(number, setup.par, setup.strokeIndex);
    CHole* hole = m_course && number >= 1 && number <= 18 ? m_course->GetHole(number) : nullptr;
    if (!hole)
    {
        // Without a course the round still plays: a straight par 4 of 400 yards.
        setup.tee = APosition(0.0f, 0.0f, 0.0f);
        setup.pin = APosition(0.0f, 0.0f, 400.0f * kInchesPerYard);
        CourseData::HoleData plain;
        plain.number = setup.strokeIndex;
        setup.heading = plain.Heading();
        return setup;
    }
    setup.terrain = std::make_shared<CourseData::HoleTerrain>(hole->Data());
    // The course data places tees and pins on the plan only; they stand on the ground.
    setup.tee = OnGround(*setup.terrain, hole->GetTeePosition(TEE_MIDDLE));
    setup.pin = OnGround(*setup.terrain, hole->GetPinPosition());
    setup.heading = hole->Data().Heading();
    return setup;
}

void RoundGame::PlaceOnTee(int player)
{
    CPlayer* p = m_players[player];
    APosition tee = m_setup.tee;
    if (CHole* hole = m_course && m_setup.number <= 18 ? m_course->GetHole(m_setup.number) : nullptr)
        tee = m_setup.terrain ? OnGround(*m_setup.terrain, hole->GetTeePosition(p->GetTee()))
                              : hole->GetTeePosition(p->GetTee());
    Position at = MakePosition(tee, CourseData::Lie::TeeBox);
    at.SetAttribute(POSATTR_ONTHETEE, true);
    p->UpdateBallPosition(at, 0);
    p->UpdateBallPosition(at, 0); // the last position is the tee as well
    // The golfers wait for their drives beside the tee, leaving the ball's place free.
    p->UpdateBodyPosition(WaitingPlace(player));
    p->SetHolePin(m_setup.pin);
    p->SetBallInPlay(true);
    p->SetDistanceHit(0.0f);
}

int RoundGame::RunningHoleNumber(int hole) const
{
    const int first = m_settings.FirstHoleNumber();
    const bool onTheCard = first >= 1 && first < kStrokeEntries;
    // A practice game plays its practice hole over and over as the round's first.
    if (m_holes.IsPractice())
        return onTheCard ? first : 1;
    // Holes of a later round of a four-round event are numbered on from the rounds before it
    // (FirstHoleNumber 19, 37 or 55), while the round plays the course's holes 1 to 18.
    const int roundsBefore = onTheCard ? (first - 1) / kHoleCount : 0;
    return roundsBefore * kHoleCount + hole;
}

void RoundGame::StartHole()
{
    // The hole number is the hole in play or last played: a start goes on to the hole after it, so
    // a caller that wants hole h sets h - 1 first (whether or not a hole was finished), and never
    // beyond the round's last. A practice game plays the practice hole it is set to now.
    if (m_holes.IsPractice())
        m_holes = RoundHoles::FromSettings(m_settings);
    m_hole = std::min(m_holes.Next(m_hole), m_holes.last);
    m_holeFinished = false;
    m_swingPending = false;
    m_turnPlayer = -1;
    m_lastToPlay = -1;
    ++m_holesStarted;
    m_chipOff = false;
    m_shootoutJudged = false;
    m_chipOffSet.clear();
    m_eliminated = -1;
    m_skillWinner = -1;
    m_bingo = m_bango = m_bongo = -1;
    m_setup = LoadHole(m_hole);
    {
        // The round's wind varies a little from hole to hole after the first (up to 15 degrees and
        // a tenth of its strength either way), and is turned into the hole's frame (z along the
        // line of play, x to its right) by the way the hole points on the course.
        // The variation is drawn from the game's seed and the count of holes started, not from the
        // game's random source: in a network game only a computer golfer's own machine draws its
        // misses from that source, so it runs on differently on each machine, and every machine
        // must feel the same wind.
        double turn = 0.0, gust = 1.0;
        if (m_holesStarted > 1)
        {
            Golf::GolfRandom holeWind(m_seed + 0x9E3779B97F4A7C15ull * static_cast<uint64_t>(m_holesStarted));
            turn = holeWind.Uniform(-0.2617993878, 0.2617993878);
            gust = holeWind.Uniform(0.9, 1.1);
        }
        const double wind = std::atan2(m_courseWindX, m_courseWindZ) + turn;
        const double speed = std::sqrt(m_courseWindX * m_courseWindX + m_courseWindZ * m_courseWindZ) * gust;
        const double against = wind - m_setup.heading * 0.017453292519943295;
        SetWind(static_cast<float>(speed * std::sin(against)), static_cast<float>(speed * std::cos(against)));
    }
    for (size_t i = 0; i < m_players.size(); ++i)
    {
        CPlayer* p = m_players[i];
        Golfer& g = m_golfers[i];
        g.holed = g.pickedUp = g.turnStarted = g.turnFinished = g.struck = false;
        g.penalties = 0;
        g.lastYards = 0.0f;
        g.chipPending = false;
        g.firstToPin = -1.0f;
        g.firstYards = 0.0f;
        g.sideShotPlayed = false;
        g.bets = g.betsBefore = CardHole();
        g.flight = Flight();
        p->ResetStrokes();
        p->GetBase()->m_penaltiesThisHole = 0;
        p->SetCurrentHoleNumber(m_hole);
        p->SetRunningHoleNumber(RunningHoleNumber(m_hole));
        p->SetFinishedTurn(false);
        p->SetShotZone(SHOTZONE_TEE);
        PlaceOnTee(static_cast<int>(i));
        // A golfer put out (of a shoot-out or a play-off) has no ball in play on the holes after.
        if (g.eliminated)
            p->SetBallInPlay(false);
    }
}

void RoundGame::ResumeHole()
{
    if (m_hole < m_holes.first)
        m_hole = m_holes.first;
    m_holeFinished = false;
    m_swingPending = false;
    m_setup = LoadHole(m_hole);
    for (size_t i = 0; i < m_players.size(); ++i)
    {
        Golfer& g = m_golfers[i];
        g.holed = m_players[i]->GetBallPosition().InTheHole();
        g.turnStarted = g.turnFinished = g.struck = false;
        // Golfers restored from a saved game were never placed on this hole's tee: they learn its
        // pin here, which the caddie measures the club for the shot by.
        m_players[i]->SetHolePin(m_setup.pin);
    }
}

bool RoundGame::IsDone(int player) const
{
    if (!ValidPlayer(player))
        return true;
    const Golfer& g = m_golfers[player];
    if (m_chipOff)
        return !g.chipPending;
    return g.holed || g.pickedUp || g.eliminated || m_players[player]->GoneFromGame() ||
           m_players[player]->IsQuitter();
}

bool RoundGame::IsHoled(int player) const
{
    // A golfer with a chip-off chip still to play has its ball on the chipping spot, whatever it
    // did on the hole itself.
    return ValidPlayer(player) && m_golfers[player].holed && !ChipToPlay(player);
}

bool RoundGame::ChipToPlay(int player) const
{
    return m_chipOff && ValidPlayer(player) && m_golfers[player].chipPending;
}

bool RoundGame::IsPickedUp(int player) const
{
    return ValidPlayer(player) && m_golfers[player].pickedUp;
}

bool RoundGame::IsTurnFinished(int player) const
{
    return ValidPlayer(player) && m_golfers[player].turnFinished;
}

int RoundGame::PenaltiesThisHole(int player) const
{
    return ValidPlayer(player) ? m_golfers[player].penalties : 0;
}

void RoundGame::TakeUpRequests()
{
    for (int i = 0; i < NumPlayers(); ++i)
    {
        CPlayer* p = m_players[i];
        const int request = p->HoleOutRequest();
        if (request == 0)
            continue;
        p->RequestHoleOut(0);
        if (IsDone(i) || m_holeFinished)
            continue;
        const bool conceded = request == 1 || IsGimme(DistanceFromHole(i), p->GetBallPosition().OnGreen(),
                                                      m_settings.GimmieDistance());
        if (conceded)
        {
            p->AddStroke();
            p->SetPuttsThisHole(p->GetPuttsThisHole() + 1);
            HoleOut(i);
        }
        else
        {
            m_golfers[i].pickedUp = true;
            p->SetBallInPlay(false);
        }
    }
}

void RoundGame::HoleOut(int player)
{
    CPlayer* p = m_players[player];
    Position cup = MakePosition(m_setup.pin, CourseData::Lie::Green);
    cup.SetAttribute(POSATTR_INTHEHOLE, true);
    p->UpdateBallPosition(cup, 0);
    p->SetBallInPlay(false);
    // The golfer walks off to wait by the hole, out of the way of the putts still to come.
    p->SetMoveToBall(true);
    m_golfers[player].holed = true;
    HoleOutSide(player);
}

bool RoundGame::EveryoneDone() const
{
    for (int i = 0; i < NumPlayers(); ++i)
        if (!IsDone(i))
            return false;
    return true;
}

bool RoundGame::PlayHole()
{
    TakeUpRequests();
    if (IsShootout() && !m_holeFinished && m_hole >= m_holes.first && EveryoneDone())
    {
        if (m_chipOff)
            JudgeChipOff();
        else if (!m_shootoutJudged)
            JudgeShootoutHole();
    }
    if (m_holeFinished || m_cancelled || m_hole < m_holes.first)
        return false;
    for (int i = 0; i < NumPlayers(); ++i)
        if (!IsDone(i) || InUnfinishedTurn(i))
            return true;
    return false;
}

bool RoundGame::InUnfinishedTurn(int player) const
{
    // A golfer who holes out (or gives the hole up) during a turn still finishes that turn, and
    // the hole goes on until it has: the golfer's control is in the middle of it.
    if (!ValidPlayer(player) || m_chipOff)
        return false;
    const Golfer& g = m_golfers[player];
    return g.turnStarted && !g.turnFinished && !m_players[player]->GoneFromGame() &&
           !m_players[player]->IsQuitter();
}

float RoundGame::DistanceFromHole(int player) const
{
    if (!ValidPlayer(player) || IsHoled(player))
        return 0.0f;
    return m_players[player]->GetBallPosition().m_point.FlatDistance(m_setup.pin);
}

const Position& RoundGame::StrokeFrom(int player) const
{
    static const Position none;
    return ValidPlayer(player) ? m_golfers[size_t(player)].strokeFrom : none;
}

float RoundGame::DistanceHit(int player) const
{
    return ValidPlayer(player) ? m_golfers[player].lastYards : 0.0f;
}

int RoundGame::NextToPlay() const
{
    if (m_turnPlayer >= 0 && !IsDone(m_turnPlayer) && !m_golfers[m_turnPlayer].turnFinished)
        return m_turnPlayer;
    return OrderOfPlay();
}

int RoundGame::OrderOfPlay() const
{
    int sidePlayer = -1;
    if (SideNextToPlay(sidePlayer))
        return sidePlayer;
    std::vector<PlayState> states(m_players.size());
    for (size_t i = 0; i < m_players.size(); ++i)
    {
        const int g = static_cast<int>(i);
        states[i].done = IsDone(g);
        states[i].teedOff = m_players[i]->GetStrokesThisHole() > 0;
        states[i].distance = DistanceFromHole(g);
        states[i].onGreen = !IsHoled(g) && m_players[i]->GetBallPosition().OnGreen();
        states[i].lastFromTee = m_golfers[i].strokeFrom.OnTheTee();
        states[i].lastFromGreen = m_golfers[i].strokeFrom.OnGreen();
    }
    return PlaysReady() ? Round::ReadyNextToPlay(m_teeOrder, states, m_lastToPlay)
                        : Round::NextToPlay(m_teeOrder, states);
}

bool RoundGame::PlaysReady() const
{
    const int typeOfPlay = m_settings.TypeOfPlay();
    return m_settings.ReadyPlay() && !IsTeamFormat() && typeOfPlay != TYPEOFPLAY_SKILLS &&
           !m_settings.IsPracticeGame() && !m_chipOff;
}

bool RoundGame::HasHonours(int player) const
{
    // The honour is the turn the order of play gives: on the tee the golfer first in the tee order
    // still to drive, then the farthest from the hole, and the golfer whose turn is under way. No
    // one else has it until that turn is over, even when its stroke has holed out.
    if (!ValidPlayer(player) || m_holeFinished || m_cancelled || m_hole < m_holes.first)
        return false;
    for (int other = 0; other < NumPlayers(); ++other)
        if (other != player && InUnfinishedTurn(other))
            return false;
    return NextToPlay() == player;
}

Position RoundGame::WaitingPlace(int player) const
{
    // Behind the ball and to the side away from where the golfer addresses it, each golfer of the
    // group a yard and a half farther out than the one before, so that golfers waiting at one tee
    // stand in a row; a place where another golfer's ball lies is passed over for the next one out,
    // then for the other side.
    const CPlayer* p = m_players[player];
    Position at = p->GetBallPosition();
    const APosition ball = at.m_point;
    float dx = m_setup.pin.x - ball.x;
    float dz = m_setup.pin.z - ball.z;
    const float length = std::sqrt(dx * dx + dz * dz);
    if (length > 0.0f)
    {
        dx /= length;
        dz /= length;
    }
    else
    {
        dx = 0.0f;
        dz = 1.0f;
    }
    constexpr int kTries = 8;
    constexpr float kClear = 2.0f * kInchesPerYard;
    const float back = 2.0f * kInchesPerYard;
    APosition place;
    for (int k = 0; k < 2 * kTries; ++k)
    {
        const float side = k < kTries ? 1.0f : -1.0f;
        const float aside = side * (3.0f + 1.5f * static_cast<float>(player + k % kTries)) * kInchesPerYard;
        const APosition spot(ball.x + dz * aside - dx * back, ball.y, ball.z - dx * aside - dz * back);
        if (k == 0)
            place = spot;
        bool clear = true;
        for (int other = 0; other < NumPlayers() && clear; ++other)
            clear =
                other == player || m_players[other]->GetBallPosition().m_point.FlatDistance(spot) >= kClear;
        if (clear)
        {
            place = spot;
            break;
        }
    }
    at.m_point = place;
    // The place beside a holed ball is on the green, not in the hole.
    at.SetAttribute(POSATTR_INTHEHOLE, false);
    if (m_setup.terrain)
        at.m_point.y = m_setup.terrain->HeightAt(place.x / kInchesPerYard, place.z / kInchesPerYard) * kInchesPerYard;
    return at;
}

float RoundGame::AimFor(int player, int carryYards) const
{
    // At the pin when the club reaches it; otherwise at the point of the hole's line of play,
    // nearer the pin than the ball, that lies closest to the club's carry.
    const CPlayer* p = m_players[player];
    const APosition ball = p->GetBallPosition().m_point;
    APosition target = m_setup.pin;
    const float toPin = ball.FlatDistance(m_setup.pin);
    const float carry = static_cast<float>(carryYards) * kInchesPerYard;
    CHole* hole =
        m_course && m_setup.number >= 1 && m_setup.number <= 18 ? m_course->GetHole(m_setup.number) : nullptr;
    if (hole && carry > 0.0f && toPin > carry)
    {
        float best = -1.0f;
        for (int i = 0; i < hole->TotalHoleLinePoints(); ++i)
        {
            const APosition point = hole->HoleLine(i);
            if (point.FlatDistance(m_setup.pin) >= toPin)
                continue;
            const float miss = std::fabs(ball.FlatDistance(point) - carry);
            if (best < 0.0f || miss < best)
            {
                best = miss;
                target = point;
            }
        }
    }
    return std::atan2(target.x - ball.x, target.z - ball.z);
}

void RoundGame::PlanSwing(int player, DWORD dueAt)
{
    if (!ValidPlayer(player))
        return;
    m_golfers[player].flight.swingPlanned = true;
    m_golfers[player].flight.swingDueAt = dueAt;
}

void RoundGame::EndTrails()
{
    for (Golfer& golfer : m_golfers)
        golfer.flight.trailEnded = true;
}

bool RoundGame::StartTurn(int player)
{
    if (!ValidPlayer(player) || IsDone(player) || m_holeFinished)
        return false;
    m_golfers[player].flight.swingPlanned = false;
    m_swingPending = false;
    m_turnPlayer = player;
    m_golfers[player].turnStarted = true;
    m_golfers[player].turnFinished = false;
    m_golfers[player].struck = false;
    m_players[player]->SetFinishedTurn(false);
    m_players[player]->SetPreshot();
    // The golfer steps up from where it waited to play its ball.
    m_players[player]->UpdateBodyPosition(m_players[player]->GetBallPosition());
    // A human golfer's caddie hands over the club for the shot; the player may change it.
    CPlayer* p = m_players[player];
    // Whatever swing the turn builds is the golfer's own until the computer plans one.
    ForgetSwingStrength(p->GetSwing());
    Golfer::TurnSetup& resumed = m_golfers[player].resumedTurn;
    if (p->IsLocalHuman() && resumed.kept)
    {
        // The turn a saved game broke off: the golfer takes it up with what was in hand.
        SWINGINFO_MSG& swing = p->GetSwing();
        swing.m_club = resumed.club;
        swing.m_spin = resumed.spin;
        swing.m_loft = resumed.loft;
        p->CPlayer::SetLastClub(p->ClubInPlace(static_cast<int>(resumed.club)));
        p->AimAngle(resumed.aim);
    }
    else if (p->IsLocalHuman())
    {
        Caddy caddie;
        caddie.SetPlayer(p);
        const int club = caddie.ChooseShotClub(p->GetShotType());
        if (club >= 0)
        {
            p->GetSwing().m_club = static_cast<uint32_t>(club);
            // The club in hand, as the interface names it (no stroke with it yet).
            p->CPlayer::SetLastClub(p->ClubInPlace(club));
        }
        p->AimAngle(AimFor(player, club >= 0 ? p->ClubYards(club) : 0));
    }
    resumed = Golfer::TurnSetup();
    m_settings.SaveBackUp();
    return true;
}

void RoundGame::FinishTurn(int player)
{
    if (!ValidPlayer(player))
        return;
    m_swingPending = false;
    m_golfers[player].turnFinished = true;
    m_golfers[player].struck = false;
    m_players[player]->SetFinishedTurn(true);
    m_players[player]->SetPostshot();
    if (m_turnPlayer == player)
        m_turnPlayer = -1;
}

bool RoundGame::PlayChosenSwing(int player)
{
    if (!ValidPlayer(player))
        return false;
    SWINGINFO_MSG swing;
    if (!ChooseComputerSwing(player, swing))
        return false;
    if (!m_chooser)
        m_players[player]->SetSwing(swing);
    // The computer player's shot is played with the strength it planned by, which its record carries.
    return Swing(player, swing);
}

namespace
{
// The swing record's engine bytes: a tag, then the strength (float32).
constexpr uint32_t kStrengthTag = 0x31545350; // "PST1"
constexpr size_t kStrengthTagAt = 0;
constexpr size_t kStrengthAt = 4;
} // namespace

void PutSwingStrength(SWINGINFO_MSG& swing, float strength)
{
    std::memcpy(swing.m_engine + kStrengthTagAt, &kStrengthTag, sizeof(kStrengthTag));
    std::memcpy(swing.m_engine + kStrengthAt, &strength, sizeof(strength));
}

void ForgetSwingStrength(SWINGINFO_MSG& swing)
{
    std::memset(swing.m_engine + kStrengthTagAt, 0, sizeof(kStrengthTag) + sizeof(float));
}

bool SwingStrength(const SWINGINFO_MSG& swing, float& strength)
{
    uint32_t tag = 0;
    float value = 0.0f;
    std::memcpy(&tag, swing.m_engine + kStrengthTagAt, sizeof(tag));
    std::memcpy(&value, swing.m_engine + kStrengthAt, sizeof(value));
    // A record from another machine is outside data: only a strength a golfer can have is taken.
    if (tag != kStrengthTag || !std::isfinite(value) || value <= 0.0f || value > 2.0f)
        return false;
    strength = value;
    return true;
}

Golf::Conditions RoundGame::Conditions() const
{
    return Golf::ConditionsFor(m_settings.GreenCond(), m_settings.FairwayCond(),
                               m_settings.GreenSpeedScale());
}

bool RoundGame::ChooseComputerSwing(int player, SWINGINFO_MSG& swing)
{
    CPlayer* p = m_players[player];
    swing = p->GetSwing();
    if (m_chooser)
    {
        if (!m_chooser(*p, m_setup, swing))
            return false;
        PutSwingStrength(swing, p->GetAbilityFactor());
        return true;
    }
    const AI::ComputerGolfer* computer = ComputerOf(player);
    if (!computer)
        return false;
    const APosition& ball = p->GetBallPosition().m_point;
    AI::ShotContext context;
    context.terrain = m_setup.terrain ? m_setup.terrain.get() : &OpenGround();
    context.ball = {ball.x / kInchesPerYard, ball.y / kInchesPerYard, ball.z / kInchesPerYard};
    context.lie = LieOf(p->GetBallPosition());
    context.pin = {m_setup.pin.x / kInchesPerYard, m_setup.pin.y / kInchesPerYard, m_setup.pin.z / kInchesPerYard};
    context.windX = m_windX;
    context.windZ = m_windZ;
    const Golf::Conditions conditions = Conditions();
    context.stimp = conditions.stimp;
    context.greenFirmness = conditions.greenFirmness;
    context.fairwayFirmness = conditions.fairwayFirmness;
    AI::ShotPlan plan;
    if (!computer->Plan(context, plan))
        return false;
    swing = plan.swing;
    computer->Miss(plan, swing, m_random);
    PutSwingStrength(swing, computer->Physique().strength);
    return true;
}

const AI::ComputerGolfer* RoundGame::ComputerOf(int player)
{
    const Golf::ClubTable* clubs = Golf::InstalledClubs();
    if (!clubs)
        return nullptr;
    if (m_computers.size() != m_players.size())
        m_computers.resize(m_players.size());
    std::unique_ptr<AI::ComputerGolfer>& computer = m_computers[player];
    if (!computer)
    {
        const CPlayer* p = m_players[player];
        const AIGolfer* ai = dynamic_cast<const AIGolfer*>(p);
        const AIAbilityVal values = ai ? ai->GetAIAbility() : AICalcAbility::ForLevel(p->GetAbilityLevel());
        computer = std::make_unique<AI::ComputerGolfer>(*clubs, values, p->IsLefty());
    }
    return computer->IsReady() ? computer.get() : nullptr;
}

void RoundGame::DrawMissPlayedElsewhere(const SWINGINFO_MSG& swing)
{
    // Each machine draws the misses of its own computer golfers only. Were the others' draws left
    // out, like golfers on two machines would take the same numbers for every swing and fly the same
    // shots; a local game draws for every golfer in turn from the one source. A computer golfer's
    // swing is a putt exactly when its club is the putter.
    if (!m_chooser)
        AI::ComputerGolfer::DrawMiss(swing.m_club == Golf::CLUB_PUTTER, m_random);
}

bool RoundGame::Swing(int player)
{
    if (!ValidPlayer(player))
        return false;
    const SWINGINFO_MSG swing = m_players[player]->GetSwing();
    if (m_players[player]->IsRemoteAIGolfer() && CanSwing(player))
        DrawMissPlayedElsewhere(swing);
    return Swing(player, swing);
}

bool RoundGame::CanSwing(int player) const
{
    return ValidPlayer(player) && !IsDone(player) && !m_holeFinished && m_hole >= m_holes.first &&
           m_shots != nullptr;
}

bool RoundGame::Swing(int player, const SWINGINFO_MSG& swing)
{
    if (!CanSwing(player))
        return false;
    CPlayer* p = m_players[player];
    ShotRequest request;
    request.swing = swing;
    // A golfer's own bag decides the club of a place; a computer golfer plans its shots with the
    // standard bag's clubs and plays them, on its own machine and on the others.
    const bool computer = p->IsAIGolfer() || p->IsRemoteAIGolfer();
    if (!computer)
        request.club = p->ClubInPlace(static_cast<int>(swing.m_club));
    request.from = p->GetBallPosition().m_point;
    request.lie = LieOf(p->GetBallPosition());
    request.cup = m_setup.pin;
    request.terrain = m_setup.terrain.get();
    // A swing the computer planned (a computer golfer's, or one it suggested to a player) flies with
    // the strength it was planned by, which its record carries to every machine; a player's own
    // swing with the golfer's own strength.
    float carried = 0.0f;
    request.strength = SwingStrength(swing, carried) ? carried : p->GetAbilityFactor();
    request.leftHanded = p->IsLefty();
    request.windX = m_windX;
    request.windZ = m_windZ;
    const Golf::Conditions conditions = Conditions();
    request.stimp = conditions.stimp;
    request.greenFirmness = conditions.greenFirmness;
    request.fairwayFirmness = conditions.fairwayFirmness;
    ShotOutcome outcome;
    if (!m_shots->Play(request, outcome))
        return false;
    m_swingPending = false;
    m_golfers[player].struck = m_golfers[player].turnStarted && !m_golfers[player].turnFinished;
    m_golfers[player].flight.path = std::move(outcome.path);
    m_golfers[player].flight.struckAt = GetTickCount();
    m_golfers[player].flight.inWater = outcome.inWater;
    m_golfers[player].flight.outOfBounds = outcome.outOfBounds;
    m_golfers[player].flight.swingPlanned = false;
    m_golfers[player].flight.trailEnded = false;
    m_golfers[player].flight.topTold = false;
    const int crowd = ShotSounds::CrowdReaction(request, outcome);
    m_golfers[player].flight.cheered =
        crowd == SoundLibrary::SoundCrowdCheer || crowd == SoundLibrary::SoundCrowdApplause;
    ShotSounds::Struck(*p, computer ? ClubOfBagSlot(int(swing.m_club)) : request.club, request, outcome,
                       m_golfers[player].flight.path);
    m_shotSelected = false;
    if (CTeam* side = p->GetTeam())
        side->ClearShotSelection();
    Golfer& g = m_golfers[player];
    if (m_chipOff)
    {
        // A chip-off stroke decides the tie only: it is not counted in the score or the statistics.
        g.chipPending = false;
        g.chipDistance = outcome.holed                              ? 0.0f
                         : (outcome.inWater || outcome.outOfBounds) ? 1.0e9f
                                                                    : outcome.rest.FlatDistance(m_setup.pin);
        if (!outcome.inWater && !outcome.outOfBounds)
            p->UpdateBallPosition(MakePosition(outcome.rest, outcome.lie), 0);
        return true;
    }
    g.strokeFrom = p->GetBallPosition();
    m_lastToPlay = player;
    g.strokesBefore = p->GetStrokesThisHole();
    g.puttsBefore = p->GetPuttsThisHole();
    g.penaltiesBefore = g.penalties;
    g.betsBefore = g.bets;
    g.pointsBefore[0] = m_bingo;
    g.pointsBefore[1] = m_bango;
    g.pointsBefore[2] = m_bongo;
    // The club played, as the interface names it: a computer golfer's is the standard bag's.
    const int place = static_cast<int>(swing.m_club);
    p->SetLastClub(computer ? ClubOfBagSlot(place) : p->ClubInPlace(place));
    ApplyOutcome(player, outcome, request.lie == CourseData::Lie::Green);
    AfterSideStroke(player);
    return true;
}

const RoundGame::Flight& RoundGame::LastFlight(int player) const
{
    static const Flight none;
    return ValidPlayer(player) ? m_golfers[static_cast<size_t>(player)].flight : none;
}

bool RoundGame::IsBallInFlight(int player) const
{
    APosition at;
    return BallInFlightAt(player, at);
}

bool RoundGame::BallInFlightAt(int player, APosition& at) const
{
    if (!ValidPlayer(player))
        return false;
    const std::vector<FlightPoint>& path = m_golfers[static_cast<size_t>(player)].flight.path;
    if (path.empty())
        return false;
    // The same measure the view of the hole moves the ball by: seconds since the strike against
    // the times of the path's points.
    const float seconds =
        static_cast<float>(GetTickCount() - m_golfers[static_cast<size_t>(player)].flight.struckAt) / 1000.0f;
    if (!(seconds < path.back().time))
        return false;
    at = path.front().at;
    for (size_t k = 1; k < path.size(); ++k)
    {
        if (path[k].time <= seconds)
            continue;
        // Between two points of the path: as far along the stretch between them as the time says.
        const FlightPoint& before = path[k - 1];
        const float span = path[k].time - before.time;
        const float t = span > 0.0f ? std::clamp((seconds - before.time) / span, 0.0f, 1.0f) : 1.0f;
        at = APosition(before.at.x + (path[k].at.x - before.at.x) * t,
                       before.at.y + (path[k].at.y - before.at.y) * t,
                       before.at.z + (path[k].at.z - before.at.z) * t);
        break;
    }
    return true;
}

bool RoundGame::BallInAirAt(int player, APosition& at, bool& pastTop) const
{
    if (!BallInFlightAt(player, at))
        return false;
    const Flight& flight = m_golfers[static_cast<size_t>(player)].flight;
    const auto top =
        std::max_element(flight.path.begin(), flight.path.end(),
                         [](const FlightPoint& a, const FlightPoint& b) { return a.at.y < b.at.y; });
    if (top->at.y - flight.path.front().at.y < kInchesPerYard)
        return false;
    const float seconds = static_cast<float>(GetTickCount() - flight.struckAt) / 1000.0f;
    pastTop = seconds >= top->time;
    return true;
}

bool RoundGame::TakeFlightTop(int player)
{
    APosition at;
    bool pastTop = false;
    if (!BallInAirAt(player, at, pastTop) || !pastTop)
        return false;
    Flight& flight = m_golfers[static_cast<size_t>(player)].flight;
    if (flight.topTold)
        return false;
    flight.topTold = true;
    return true;
}

APosition RoundGame::DropFromWater(const APosition& entry) const
{
    // The nearest dry ground on the line from the hole through the point of entry, no nearer the
    // hole: step back from the entry, a yard at a time.
    const CourseData::ITerrain* terrain = m_setup.terrain.get();
    if (!terrain)
        return entry;
    float dx = entry.x - m_setup.pin.x;
    float dz = entry.z - m_setup.pin.z;
    const float length = std::sqrt(dx * dx + dz * dz);
    if (length > 0.0f)
    {
        dx /= length;
        dz /= length;
    }
    else
        dz = -1.0f;
    for (int step = 0; step <= 200; ++step)
    {
        const float x = entry.x + dx * step * kInchesPerYard;
        const float z = entry.z + dz * step * kInchesPerYard;
        const CourseData::Lie lie = terrain->LieAt(x / kInchesPerYard, z / kInchesPerYard);
        if (lie != CourseData::Lie::Water && lie != CourseData::Lie::OutOfBounds)
            return APosition(x, terrain->HeightAt(x / kInchesPerYard, z / kInchesPerYard) * kInchesPerYard, z);
    }
    return APosition(-1.0f, -1.0f, -1.0f);
}

void RoundGame::ApplyOutcome(int player, const ShotOutcome& outcome, bool fromGreen)
{
    CPlayer* p = m_players[player];
    Golfer& g = m_golfers[player];
    const Position before = p->GetBallPosition();
    p->AddStroke();
    if (fromGreen)
        p->SetPuttsThisHole(p->GetPuttsThisHole() + 1);
    g.lastYards = outcome.yards;
    p->SetDistanceHit(outcome.yards);

    StrokeInfo stroke;
    stroke.strokeNumber = p->GetStrokesThisHole();
    stroke.par = m_setup.par;
    stroke.isPutt = fromGreen;
    stroke.fromBunker = before.InBunker();
    stroke.yards = static_cast<int>(std::lround(outcome.yards));

    if (outcome.holed)
    {
        HoleOut(player);
        stroke.holed = true;
        stroke.onGreen = true;
    }
    else if (outcome.inWater || outcome.outOfBounds)
    {
        // One penalty stroke either way: out of bounds plays again from where the stroke was made;
        // water drops at the nearest dry point behind where the ball went in, or from where the
        // stroke was made when there is none.
        ++g.penalties;
        p->AddStroke();
        ++p->GetBase()->m_penaltiesThisHole;
        Position next = before;
        if (outcome.inWater)
        {
            const APosition drop = DropFromWater(outcome.entry);
            if (drop.y != -1.0f || drop.x != -1.0f || drop.z != -1.0f)
            {
                const CourseData::Lie lie = m_setup.terrain
                                                ? m_setup.terrain->LieAt(drop.x / kInchesPerYard, drop.z / kInchesPerYard)
                                                : CourseData::Lie::Rough;
                next = MakePosition(drop, lie);
            }
        }
        next.SetAttribute(POSATTR_ONTHETEE, false);
        // The engine makes the drop itself, so the golfer plays on from dry ground at once.
        p->UpdateBallPosition(next, 0);
        p->SetMoveToBall(true);
    }
    else
    {
        p->UpdateBallPosition(MakePosition(outcome.rest, outcome.lie), 0);
        // The golfer walks to its ball when its next turn comes.
        p->SetMoveToBall(true);
        stroke.onGreen = IsGreen(outcome.lie);
        stroke.onFairway = outcome.lie == CourseData::Lie::Fairway;
    }
    // What the side bets need of the stroke: where it was played from and where it went.
    const CourseData::Lie playedFrom = LieOf(before);
    if (playedFrom == CourseData::Lie::Bunker)
        g.bets.fromBunker = true;
    if (outcome.inWater)
        g.bets.inWater = true;
    if (outcome.holed && playedFrom != CourseData::Lie::Green && playedFrom != CourseData::Lie::TeeBox)
        g.bets.chipIn = true;
    if (stroke.strokeNumber == 1)
    {
        const bool lies = !outcome.holed && !outcome.inWater && !outcome.outOfBounds;
        g.bets.teeOnGreen = outcome.holed || (lies && IsGreen(outcome.lie));
        g.bets.teeToPin = g.bets.teeOnGreen ? DistanceFromHole(player) : 0.0f;
        g.bets.driveInFairway = lies && outcome.lie == CourseData::Lie::Fairway;
        g.bets.driveYards = outcome.yards;
    }
    if (stroke.strokeNumber == 1)
    {
        g.firstYards = (outcome.inWater || outcome.outOfBounds) ? 0.0f : outcome.yards;
        g.firstToPin = (outcome.inWater || outcome.outOfBounds) ? 1.0e9f : DistanceFromHole(player);
    }
    p->AfterStrokeStats(stroke);
    p->SetShotZone(p->GetBallPosition().OnGreen() ? SHOTZONE_GREEN : SHOTZONE_FAIRWAY);
    NoteBingoBangoBongo(player, outcome.holed);
    if (!g.holed && MustPickUp(p->GetStrokesThisHole(), m_setup.par, m_settings.AllowPickup()))
    {
        g.pickedUp = true;
        p->SetBallInPlay(false);
    }
}

bool RoundGame::CanTakeMulligan(int player) const
{
    if (!ValidPlayer(player) || m_holeFinished)
        return false;
    const CPlayer* p = m_players[player];
    const Golfer& g = m_golfers[player];
    if (p->GetStrokesThisHole() <= g.strokesBefore || !g.strokeFrom.IsValid())
        return false;
    // The allowance is given out with the first mulligan taken.
    if (p->GetMulligansLeft() == 0 && m_settings.MulligansAllowed() > 0 && p->GetMulligansUsed() == 0)
        return true;
    return p->GetMulligansLeft() > 0;
}

bool RoundGame::TakeMulligan(int player)
{
    if (!ValidPlayer(player) || m_holeFinished)
        return false;
    CPlayer* p = m_players[player];
    Golfer& g = m_golfers[player];
    if (p->GetStrokesThisHole() <= g.strokesBefore || !g.strokeFrom.IsValid())
        return false;
    if (p->GetMulligansLeft() == 0 && m_settings.MulligansAllowed() > 0 && p->GetMulligansUsed() == 0)
        p->SetMulligansLeft(m_settings.MulligansAllowed());
    if (!p->UseMulligan())
        return false;
    p->SetStrokesThisHole(g.strokesBefore);
    p->SetPuttsThisHole(g.puttsBefore);
    p->GetBase()->m_penaltiesThisHole = static_cast<uint16_t>(g.penaltiesBefore);
    g.penalties = g.penaltiesBefore;
    g.bets = g.betsBefore;
    // The stroke taken back takes back the bingo or bongo it won (one another golfer won since
    // stays his), and a bango decided since, when every ball was on with this one where it no
    // longer is.
    int* points[3] = {&m_bingo, &m_bango, &m_bongo};
    for (int k = 0; k < 3; ++k)
        if (*points[k] != g.pointsBefore[k] && (*points[k] == player || points[k] == &m_bango))
            *points[k] = g.pointsBefore[k];
    g.holed = g.pickedUp = false;
    g.turnFinished = false;
    // The stroke taken back is played again, in this turn.
    g.struck = false;
    p->SetMustDrop(false);
    p->UpdateBallPosition(g.strokeFrom, 0);
    p->SetBallInPlay(true);
    p->SetDistanceHit(0.0f);
    return true;
}

void RoundGame::SelectShot(int player)
{
    if (!ValidPlayer(player))
        return;
    const int team = m_players[player]->GetBase()->m_teamNumber;
    const Position ball = m_players[player]->GetBallPosition();
    for (int i = 0; i < NumPlayers(); ++i)
        if (team > 0 && m_players[i]->GetBase()->m_teamNumber == team && !IsDone(i))
        {
            m_golfers[i].sideShotPlayed = false;
            if (i == player)
                continue;
            m_players[i]->UpdateBallPosition(ball, 0);
            m_players[i]->SetStrokesThisHole(m_players[player]->GetStrokesThisHole());
            // The golfer walks to the side's ball for its next turn.
            m_players[i]->SetMoveToBall(true);
        }
    m_shotSelected = true;
    if (CTeam* side = m_players[player]->GetTeam())
        for (int i = 0; i < side->GetSize(); ++i)
            if (side->GetPlayerArray().GetAt(i) == m_players[player])
                side->SetShotSelection(i);
}

bool RoundGame::IsUnplayable(int player) const
{
    if (!ValidPlayer(player) || IsDone(player))
        return false;
    const Position& ball = m_players[player]->GetBallPosition();
    return ball.InWater() || ball.OutOfBounds() || ball.Unplayable();
}

bool RoundGame::IsBallLifted(int player) const
{
    return ValidPlayer(player) && m_golfers[player].lifted;
}

bool RoundGame::LiftBall(int player)
{
    if (!ValidPlayer(player) || IsDone(player) || m_golfers[player].lifted)
        return false;
    m_golfers[player].lifted = true;
    m_golfers[player].liftedFrom = m_players[player]->GetBallPosition();
    m_players[player]->UpdateBodyPosition(m_golfers[player].liftedFrom);
    return true;
}

bool RoundGame::MoveBack(int player, float inches)
{
    if (!IsBallLifted(player))
        return false;
    // Straight back from where the ball was lifted, on the line from the hole: never nearer it.
    const APosition& from = m_golfers[player].liftedFrom.m_point;
    float dx = from.x - m_setup.pin.x;
    float dz = from.z - m_setup.pin.z;
    const float length = std::sqrt(dx * dx + dz * dz);
    if (length <= 0.0f)
        return false;
    const APosition at(from.x + dx / length * inches, from.y, from.z + dz / length * inches);
    CourseData::Lie lie = CourseData::Lie::Rough;
    if (m_setup.terrain)
    {
        lie = m_setup.terrain->LieAt(at.x / kInchesPerYard, at.z / kInchesPerYard);
        if (lie == CourseData::Lie::Water || lie == CourseData::Lie::OutOfBounds)
            return false;
    }
    m_players[player]->UpdateBodyPosition(MakePosition(at, lie));
    return true;
}

bool RoundGame::AllowsDropAt(int player, const APosition& place) const
{
    if (!IsBallLifted(player))
        return false;
    // Less than the ball's width off the line is on it: both machines step back alike.
    const float kOnTheLine = 1.0f;
    const APosition& from = m_golfers[player].liftedFrom.m_point;
    const float dx = from.x - m_setup.pin.x;
    const float dz = from.z - m_setup.pin.z;
    const float length = std::sqrt(dx * dx + dz * dz);
    if (length <= 0.0f)
        return false;
    // How far back along the line and how far off it.
    const float px = place.x - from.x;
    const float pz = place.z - from.z;
    const float back = (px * dx + pz * dz) / length;
    const float off = std::fabs(px * dz - pz * dx) / length;
    if (back < -kOnTheLine || off > kOnTheLine)
        return false;
    if (m_setup.terrain)
    {
        const CourseData::Lie lie =
            m_setup.terrain->LieAt(place.x / kInchesPerYard, place.z / kInchesPerYard);
        if (lie == CourseData::Lie::Water || lie == CourseData::Lie::OutOfBounds)
            return false;
    }
    return true;
}

bool RoundGame::DropBall(int player)
{
    if (!IsBallLifted(player))
        return false;
    CPlayer* p = m_players[player];
    Position at = p->GetBodyPosition();
    if (m_setup.terrain)
    {
        const CourseData::Lie lie = m_setup.terrain->LieAt(at.GetX() / kInchesPerYard, at.GetZ() / kInchesPerYard);
        at = MakePosition(
            APosition(at.GetX(),
                      m_setup.terrain->HeightAt(at.GetX() / kInchesPerYard, at.GetZ() / kInchesPerYard) * kInchesPerYard,
                      at.GetZ()),
            lie);
    }
    p->UpdateBallPosition(at, 0);
    return true;
}

bool RoundGame::FinishDrop(int player)
{
    if (!IsBallLifted(player))
        return false;
    m_golfers[player].lifted = false;
    m_players[player]->SetMustDrop(false);
    return true;
}

bool RoundGame::CancelDrop(int player)
{
    if (!IsBallLifted(player))
        return false;
    m_golfers[player].lifted = false;
    m_players[player]->UpdateBallPosition(m_golfers[player].liftedFrom, 0);
    m_players[player]->UpdateBodyPosition(m_golfers[player].liftedFrom);
    return true;
}

bool RoundGame::TakeGimme(int player)
{
    if (!ValidPlayer(player) || IsDone(player) || m_holeFinished)
        return false;
    CPlayer* p = m_players[player];
    const Position& ball = p->GetBallPosition();
    if (!IsGimme(DistanceFromHole(player), ball.OnGreen(), m_settings.GimmieDistance()))
        return false;
    // The conceded putt counts.
    p->AddStroke();
    p->SetPuttsThisHole(p->GetPuttsThisHole() + 1);
    p->UseGimmie();
    HoleOut(player);
    return true;
}

bool RoundGame::PickUp(int player)
{
    if (!ValidPlayer(player) || IsDone(player) || m_holeFinished)
        return false;
    m_golfers[player].pickedUp = true;
    m_players[player]->SetBallInPlay(false);
    return true;
}

void RoundGame::SetGone(int player)
{
    if (ValidPlayer(player))
        m_players[player]->SetGoneFromGame(true);
}

int RoundGame::HoleScore(int player) const
{
    const CPlayer* p = m_players[player];
    const Golfer& g = m_golfers[player];
    if (g.pickedUp)
        return std::max(p->GetStrokesThisHole(), PickupScore(m_setup.par, m_settings.AllowPickup()));
    return p->GetStrokesThisHole();
}

void RoundGame::FinishHole()
{
    if (m_holeFinished || m_hole < m_holes.first)
        return;
    TakeUpRequests();
    // Chips of a chip-off still unplayed are settled below, with the hole's scores already final.
    m_chipOff = false;
    // Whoever has not finished plays it out now (a group nobody watches settles its holes here).
    for (int i = 0; i < NumPlayers(); ++i)
    {
        CPlayer* p = m_players[i];
        if (p->GoneFromGame() || p->IsQuitter())
            continue;
        int guard = 0;
        while (!IsDone(i) && guard++ < kMaxStrokesPerHole)
        {
            if (!TakeGimme(i) && !PlayChosenSwing(i))
                break;
        }
        if (!IsDone(i))
            m_golfers[i].pickedUp = true;
        p->SetBallInPlay(false);
    }
    // A play-off's holes are no round of their own, even when they run to the level's last hole:
    // the round they decide was recorded when it was finished.
    const bool roundEnds = m_holes.IsLast(m_hole) && !m_settings.InSuddenDeath();
    std::vector<int> scores(m_players.size(), 0);
    for (int i = 0; i < NumPlayers(); ++i)
    {
        CPlayer* p = m_players[i];
        if (p->GoneFromGame() || p->IsQuitter() || m_golfers[i].eliminated)
        {
            scores[i] = kMaxStrokesPerHole;
            // A golfer taken out during the hole (its machine left) keeps on its card and in its
            // strokes the strokes it played there; the hole is no finished hole of its, and scores
            // nothing in the game's format. Only strokes of this hole count: a golfer whose state
            // names another hole (a report of its machine's last hole taken as it was suspended)
            // played none here.
            const int running = RunningHoleNumber(m_hole);
            if (p->GoneFromGame() && !p->IsQuitter() && !m_golfers[i].eliminated && p->GetStrokesThisHole() > 0 &&
                IsPlayoff() && p->GetPlayoffStrokes(m_hole) == 0)
                p->SetPlayoffStrokes(m_hole, p->GetStrokesThisHole()); // kept apart, as every play-off stroke
            else if (p->GoneFromGame() && !p->IsQuitter() && !m_golfers[i].eliminated && p->GetStrokesThisHole() > 0 &&
                     p->RunningHoleNumber() == running && p->GetStrokesEntry(running) == 0)
            {
                p->SetStrokesEntry(running, p->GetStrokesThisHole());
                if (TotalCountsStrokes())
                    p->AddToTotalScore(p->GetStrokesThisHole());
            }
            continue;
        }
        // A side's golfers count the side's score on the hole; their statistics keep their own.
        const int own = HoleScore(i);
        const int score = SideHoleScore(i, own);
        scores[i] = score;
        BasePlayer* base = p->GetBase();
        // A play-off's strokes stand apart from the card and the total of what it decides.
        if (IsPlayoff())
            p->SetPlayoffStrokes(m_hole, score);
        else
        {
            p->SetStrokesEntry(RunningHoleNumber(m_hole), score);
            p->AddToTotalScore(score);
            base->m_toPar = static_cast<uint32_t>(static_cast<int32_t>(base->m_toPar) + score - m_setup.par);
        }
        ++base->m_holesPlayed;
        if (m_hole >= 1 && m_hole <= 18)
        {
            CardHole& ch = m_golfers[i].card.holes[m_hole - 1];
            ch = m_golfers[i].bets;
            ch.putts = p->GetPuttsThisHole();
            ch.strokes = score;
            ch.par = m_setup.par;
            ch.strokeIndex = m_setup.strokeIndex;
            HoleResult result;
            result.par = m_setup.par;
            result.strokes = own;
            result.putts = p->GetPuttsThisHole();
            result.greenInRegulation = p->GetStrokesThisHole() - p->GetPuttsThisHole() <= m_setup.par - 2;
            result.chipIn = m_golfers[i].holed && p->GetPuttsThisHole() == 0;
            result.lastHoleOfRound = roundEnds;
            p->InHoleStats(result);
        }
    }
    if (IsPlayoff())
        JudgePlayoffHole(scores);
    if (m_settings.TypeOfPlay() == TYPEOFPLAY_SKINS)
        SettleSkins();
    else
        SettleFormat(scores);
    SettleSideBets(roundEnds);
    if (roundEnds)
        RecordHeadToHead();
    // The round is over for this group: its golfers' rounds go into the course's statistics and
    // their careers into their profiles.
    if (roundEnds)
        RoundRecords::RecordFinishedRound(m_course, m_players);
    m_teeOrder = Round::TeeOrder(m_teeOrder, scores);
    if (IsShootout())
    {
        SettleShootout();
        // A shoot-out is scored by how long each golfer lasted: the hole it went out on, and the
        // one left at the end above everyone (CGameSettings::GetScoreText shows it).
        const int winner = ShootoutWinner();
        for (int i = 0; i < NumPlayers(); ++i)
        {
            const Golfer& g = m_golfers[i];
            if (g.eliminated && i != m_eliminated)
                continue;
            const int standing = g.eliminated ? m_hole : (i == winner ? kShootoutWinner : kShootoutStillIn);
            m_players[i]->GetBase()->m_totalScore = static_cast<uint32_t>(standing);
        }
    }
    if (m_settings.TypeOfPlay() == TYPEOFPLAY_SKILLS && !IsPlayoff())
    {
        JudgeSkills();
        // A skills competition is scored by the contests won, the more the better
        // (CGameSettings::ScoreLowToHigh): the hole's strokes were added above and come off again.
        for (int i = 0; i < NumPlayers(); ++i)
        {
            const CPlayer* p = m_players[i];
            if (p->GoneFromGame() || p->IsQuitter() || m_golfers[i].eliminated)
                continue; // nothing was added for a golfer who is out of the game
            const int won = p->TotalScore() - scores[i] + (i == m_skillWinner ? 1 : 0);
            m_players[i]->GetBase()->m_totalScore = static_cast<uint32_t>(won);
        }
    }
    if (!IsPlayoff())
        RecordRoundResults();
    m_holeFinished = true;
    m_turnPlayer = -1;
}

bool RoundGame::TotalCountsStrokes() const
{
    // The formats that keep points, money, matches or standings score their totals themselves.
    switch (m_settings.TypeOfPlay())
    {
    case TYPEOFPLAY_MATCH:
    case TYPEOFPLAY_3:
    case TYPEOFPLAY_SKINS:
    case TYPEOFPLAY_8:
    case TYPEOFPLAY_9:
    case TYPEOFPLAY_10:
    case TYPEOFPLAY_11:
    case TYPEOFPLAY_SHOOTOUT:
    case TYPEOFPLAY_SKILLS:
        return false;
    default:
        return true;
    }
}

void RoundGame::RecordRoundResults()
{
    // Each golfer's result of this round alone: a match's and a Nassau's standing in the round's
    // own holes; the other formats' totals go on from the rounds before, so the round's part is
    // what it added.
    const int type = m_settings.TypeOfPlay();
    const int round = EventRound();
    NassauResult nassau;
    if (type == TYPEOFPLAY_9)
        nassau = ScoreNassau(Cards(), m_holes.first, std::min(m_holes.last, 18), UseHandicap());
    const MatchStanding match = Match();
    for (int i = 0; i < NumPlayers(); ++i)
    {
        CPlayer* p = m_players[i];
        int result = p->TotalScore() - m_golfers[i].carried;
        if (type == TYPEOFPLAY_MATCH)
            result = i < 2 ? MatchCode(match, i) : 0;
        else if (type == TYPEOFPLAY_9)
            result = nassau.Code(i);
        p->SetRoundResult(round, result);
    }
}

void RoundGame::ScoreToParFromCards()
{
    // The score to par of the holes on each golfer's card, as the card gives it.
    for (CPlayer* p : m_players)
    {
        int toPar = 0;
        for (int running = 1; running < kStrokeEntries; ++running)
            if (const int strokes = p->GetStrokesEntry(running))
            {
                int par = 4, index = 1;
                HoleRating((running - 1) % kHoleCount + 1, par, index);
                toPar += strokes - par;
            }
        p->GetBase()->m_toPar = static_cast<uint32_t>(toPar);
    }
}

int RoundGame::EventRound() const
{
    if (m_holes.IsPractice())
        return 1;
    const int round = (RunningHoleNumber(m_holes.first) - 1) / kHoleCount + 1;
    return std::min(std::max(round, 1), kEventRounds);
}

bool RoundGame::IsEvent() const
{
    return !m_holes.IsPractice() && m_settings.IsFourRoundEvent();
}

std::vector<Card> RoundGame::Cards() const
{
    std::vector<Card> cards;
    for (const Golfer& g : m_golfers)
        cards.push_back(g.card);
    return cards;
}

void RoundGame::HoleRating(int number, int& par, int& strokeIndex) const
{
    CHole* hole = m_course && number >= 1 && number <= 18 ? m_course->GetHole(number) : nullptr;
    // Without a course the round still plays: straight par 4s, each hole its own index.
    par = hole ? hole->GetPar() : 4;
    strokeIndex =
        hole && hole->GetHandicap() >= 1 ? hole->GetHandicap() : (number >= 1 && number <= 18 ? number : 1);
}

Card RoundGame::EventCard(int player) const
{
    // The rounds before this one are the golfer's card of running holes (each round plays the
    // course's holes again); this round is the game's own card.
    Card card;
    card.holes.assign(static_cast<size_t>(kEventRounds * kHoleCount), CardHole());
    if (!ValidPlayer(player))
        return card;
    const Golfer& g = m_golfers[static_cast<size_t>(player)];
    card.playingHandicap = g.card.playingHandicap;
    const int before = RunningHoleNumber(m_holes.first) - m_holes.first;
    for (int running = 1; running <= before && running <= kEventRounds * kHoleCount; ++running)
    {
        CardHole& hole = card.holes[static_cast<size_t>(running - 1)];
        hole.strokes = m_players[static_cast<size_t>(player)]->GetStrokesEntry(running);
        HoleRating((running - 1) % kHoleCount + 1, hole.par, hole.strokeIndex);
    }
    for (int h = 1; h <= kHoleCount; ++h)
        if (before + h >= 1 && before + h <= kEventRounds * kHoleCount)
            card.holes[static_cast<size_t>(before + h - 1)] = g.card.holes[static_cast<size_t>(h - 1)];
    return card;
}

MatchStanding RoundGame::EventMatch() const
{
    // The match of an event is one match over its 72 holes: decided once the leader is more holes
    // up than are left to play in the event.
    if (NumPlayers() < 2)
        return MatchStanding();
    return ScoreMatch(EventCard(0), EventCard(1), m_holes.first,
                      (kEventRounds - 1) * kHoleCount + m_holes.last, UseHandicap());
}

void RoundGame::NoteBingoBangoBongo(int player, bool holed)
{
    // Bingo: the first ball on the green (or in the hole); bongo: the first in the hole; bango: the
    // ball nearest the pin at the moment every ball is on the green (a holed one nearest of all).
    auto onGreen = [&](int i) { return m_golfers[i].holed || m_players[i]->GetBallPosition().OnGreen(); };
    if (m_bingo < 0 && onGreen(player))
        m_bingo = player;
    if (m_bongo < 0 && holed)
        m_bongo = player;
    if (m_bango >= 0)
        return;
    for (int i = 0; i < NumPlayers(); ++i)
        if (!m_players[i]->GoneFromGame() && !m_players[i]->IsQuitter() && !m_golfers[i].pickedUp &&
            !onGreen(i))
            return;
    float nearest = 0.0f;
    int who = -1;
    bool shared = false;
    for (int i = 0; i < NumPlayers(); ++i)
    {
        if (m_players[i]->GoneFromGame() || m_players[i]->IsQuitter() || m_golfers[i].pickedUp)
            continue;
        const float d = DistanceFromHole(i);
        if (who < 0 || d < nearest - 0.5f)
        {
            nearest = d;
            who = i;
            shared = false;
        }
        else if (d <= nearest + 0.5f)
            shared = true;
    }
    // Two balls in the hole (or level) share it: nobody takes the point.
    m_bango = shared ? kNobody : who;
}

void RoundGame::SettleFormat(const std::vector<int>& scores)
{
    // The point formats and the matches are scored in their own terms: each golfer's total is its
    // points (or its match standing) so far, the higher the better (CGameSettings::ScoreLowToHigh),
    // and the score text of the type of play shows it.
    // A play-off is decided by the holes it puts golfers out on: the totals stay those of the
    // round (or event) it decides.
    if (IsPlayoff())
        return;
    const int type = m_settings.TypeOfPlay();
    const std::vector<Card> cards = Cards();
    const int last = std::min(m_holes.last, 18);
    std::vector<int> totals(m_players.size(), 0);
    // The formats whose event result is no sum of the rounds' (a match over the event's holes)
    // set it whole; the others add the round's to the rounds before it.
    bool whole = false;
    switch (type)
    {
    case TYPEOFPLAY_3: // Stableford
        for (size_t i = 0; i < cards.size(); ++i)
            totals[i] = Round::StablefordTotal(cards[i], UseHandicap());
        break;
    case TYPEOFPLAY_8: // Par Challenge
        for (size_t i = 0; i < cards.size(); ++i)
            totals[i] = ParChallengeTotal(cards[i], UseHandicap());
        break;
    case TYPEOFPLAY_10: // Low Ball
        totals = LowBallPoints(cards, m_holes.first, last, UseHandicap());
        break;
    case TYPEOFPLAY_9: // Nassau: an event tallies the matches of its rounds
    {
        const NassauResult nassau = ScoreNassau(cards, m_holes.first, last, UseHandicap());
        for (size_t i = 0; i < cards.size(); ++i)
            totals[i] =
                IsEvent() ? NassauTally(nassau, static_cast<int>(i)) : nassau.Code(static_cast<int>(i));
        whole = !IsEvent();
        break;
    }
    case TYPEOFPLAY_MATCH:
    {
        const MatchStanding match = IsEvent() ? EventMatch() : Match();
        for (int i = 0; i < NumPlayers() && i < 2; ++i)
            totals[i] = MatchCode(match, i);
        whole = true;
        break;
    }
    case TYPEOFPLAY_11: // Bingo Bango Bongo: the points of the hole just finished are added
        for (int i = 0; i < NumPlayers(); ++i)
        {
            const CPlayer* p = m_players[i];
            totals[i] = p->TotalScore();
            if (!p->GoneFromGame() && !p->IsQuitter())
                totals[i] += (m_bingo == i) + (m_bango == i) + (m_bongo == i) - scores[i];
        }
        break;
    default:
        return;
    }
    // Bingo Bango Bongo adds to the total it had; the others score the round afresh on top of the
    // rounds before it, or (a match) the event whole.
    const bool fromRound = type != TYPEOFPLAY_11 && !whole;
    for (int i = 0; i < NumPlayers(); ++i)
        m_players[i]->GetBase()->m_totalScore =
            static_cast<uint32_t>(totals[i] + (fromRound ? m_golfers[i].carried : 0));
}

void RoundGame::RecordHeadToHead()
{
    // A match, and a challenge of the featured golfer, go into the records of the golfers who
    // played them: won, lost (or, in a match, halved).
    const int type = m_settings.TypeOfPlay();
    // An event's match is one match over its rounds: it goes into the records once, as its last
    // round ends.
    const bool eventGoesOn = IsEvent() && EventRound() < kEventRounds;
    if (type == TYPEOFPLAY_MATCH && NumPlayers() == 2 && !eventGoesOn)
    {
        const MatchStanding match = IsEvent() ? EventMatch() : Match();
        for (int i = 0; i < 2; ++i)
        {
            PlayerStats& career = m_players[i]->GetStats();
            if (match.leader < 0)
                career.SaveMatchHalves(1);
            else if (match.leader == i)
                career.SaveMatchWins(1);
            else
                career.SaveMatchLosses(1);
        }
    }
    if (type != TYPEOFPLAY_TOLVO)
        return;
    int featured = -1;
    for (int i = 0; i < NumPlayers(); ++i)
        if (GolferStore::IsFeaturedGolfer(m_players[i]))
            featured = i;
    if (featured < 0)
        return;
    // The better score wins the challenge: fewer strokes than the featured golfer.
    const int theirs = m_players[featured]->TotalScore();
    for (int i = 0; i < NumPlayers(); ++i)
    {
        CPlayer* p = m_players[i];
        if (i == featured || p->GoneFromGame() || p->IsQuitter())
            continue;
        if (p->TotalScore() < theirs)
            p->GetStats().SaveTolvoWins(1);
        else if (p->TotalScore() > theirs)
            p->GetStats().SaveTolvoLosses(1);
    }
}

void RoundGame::SettleSkins()
{
    // A skins game is scored in money: each golfer's total (and winnings) is what the skins it has
    // won are worth so far, carry-overs included, so the cards, the leader board and the name panel
    // show and rank the money.
    const SkinsResult skins = Skins();
    for (int i = 0; i < NumPlayers(); ++i)
    {
        CPlayer* p = m_players[i];
        const int money = m_golfers[i].carried + skins.winnings[i];
        p->GetBase()->m_totalScore = static_cast<uint32_t>(money);
        p->SetWinnings(money);
    }
    if (!m_holes.IsLast(m_hole))
        return;
    // The round's skins go into each golfer's record: one game played, the skins and money won,
    // and the game won by the one golfer who won the most money.
    int most = 0;
    int leaders = 0;
    for (int money : skins.winnings)
    {
        if (money > most)
        {
            most = money;
            leaders = 0;
        }
        if (money == most)
            ++leaders;
    }
    for (int i = 0; i < NumPlayers(); ++i)
    {
        CPlayer* p = m_players[i];
        if (p->GoneFromGame() || p->IsQuitter())
            continue;
        PlayerStats& career = p->GetStats();
        career.SaveNumSkinsGamesPlayed(1);
        career.SaveNumTotalSkinsWon(skins.skinsWon[i]);
        career.SaveSkinsWinnings(skins.winnings[i]);
        if (most > 0 && leaders == 1 && skins.winnings[i] == most)
            career.SaveNumSkinsEventsWon(1);
    }
}

const Card& RoundGame::GetCard(int player) const
{
    static const Card s_empty;
    return ValidPlayer(player) ? m_golfers[player].card : s_empty;
}

bool RoundGame::UseHandicap() const
{
    return m_settings.UseHandicap();
}

MatchStanding RoundGame::Match() const
{
    if (NumPlayers() < 2)
        return MatchStanding();
    return ScoreMatch(m_golfers[0].card, m_golfers[1].card, m_holes.first, std::min(m_holes.last, 18),
                      UseHandicap());
}

SkinsResult RoundGame::Skins() const
{
    const std::vector<Card> cards = Cards();
    std::vector<int> values(18);
    for (int h = 1; h <= 18; ++h)
        values[h - 1] = m_settings.SkinValue(h);
    return ScoreSkins(cards, values, m_holes.first, std::min(m_holes.last, 18), UseHandicap());
}

int RoundGame::StablefordPoints(int player) const
{
    return GetCard(player).StablefordTotal();
}

std::vector<int> RoundGame::Standings() const
{
    std::vector<Card> cards;
    for (const Golfer& g : m_golfers)
        cards.push_back(g.card);
    return StrokePlayOrder(cards, UseHandicap());
}
} // namespace Round
