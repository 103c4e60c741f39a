#include "Engine/Round/Season.h"

#include "EngineTypes/GameSettings.h"
#include "EngineTypes/Player.h"
#include "Platform/Win/Files.h"

#include <cstdlib>
#include <sstream>

namespace Round
{
namespace
{
const char* const kHeader = "PARVELLA SEASON 1";

bool ReadInt(std::istringstream& in, int& value, int low, int high)
{
    long long v = 0;
    if (!(in >> v) || v < low || v > high)
        return false;
    value = static_cast<int>(v);
    return true;
}

std::string RestOfLine(std::istringstream& in)
{
    std::string rest;
    std::getline(in, rest);
    const size_t start = rest.find_first_not_of(' ');
    return start == std::string::npos ? std::string() : rest.substr(start);
}
} // namespace

void Season::Clear()
{
    m_carried.clear();
    m_name.clear();
    m_tournaments.clear();
    m_current = 0;
}

bool Season::Parse(const std::string& text, std::string& error)
{
    Season parsed;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    bool header = false;
    while (std::getline(lines, line))
    {
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        auto fail = [&](const char* why)
        {
            error = "line " + std::to_string(number) + ": " + why;
            return false;
        };
        if (!header)
        {
            if (line != kHeader)
                return fail("not a season file");
            header = true;
            continue;
        }
        std::istringstream in(line);
        std::string key;
        in >> key;
        if (key == "name")
            parsed.m_name = RestOfLine(in);
        else if (key == "tournament")
        {
            SeasonTournament t;
            int inProgress = 0, completed = 0;
            if (!ReadInt(in, t.id, 0, 1000000) || !ReadInt(in, t.rounds, 1, kMaxRounds) ||
                !ReadInt(in, t.currentRound, 1, kMaxRounds) || t.currentRound > t.rounds ||
                !ReadInt(in, inProgress, 0, 1) || !ReadInt(in, completed, 0, 1))
                return fail("a tournament needs an id, rounds 1 to 4, the current round and two flags");
            if (static_cast<int>(parsed.m_tournaments.size()) >= kMaxTournaments)
                return fail("too many tournaments");
            t.roundInProgress = inProgress != 0;
            t.completed = completed != 0;
            t.name = RestOfLine(in);
            parsed.m_tournaments.push_back(t);
        }
        else if (key == "score")
        {
            int index = 0, round = 0, strokes = 0;
            if (!ReadInt(in, index, 0, static_cast<int>(parsed.m_tournaments.size()) - 1) ||
                !ReadInt(in, round, 1, kMaxRounds) || !ReadInt(in, strokes, 1, 1000))
                return fail("a score needs a known tournament, a round and strokes");
            SeasonTournament& t = parsed.m_tournaments[index];
            const std::string golfer = RestOfLine(in);
            if (golfer.empty() || round > t.rounds)
                return fail("a score needs a golfer and a round of its tournament");
            std::vector<int>& rounds = t.scores[golfer];
            rounds.resize(t.rounds, 0);
            rounds[round - 1] = strokes;
        }
        else if (key == "current")
        {
            if (!ReadInt(in, parsed.m_current, 0, static_cast<int>(parsed.m_tournaments.size())))
                return fail("the current tournament is outside the season");
        }
        else
            return fail("unknown line");
    }
    if (!header || parsed.m_tournaments.empty())
    {
        error = "a season needs its header and at least one tournament";
        return false;
    }
    *this = parsed;
    return true;
}

std::string Season::Write() const
{
    std::ostringstream out;
    out << kHeader << "\n";
    out << "name " << m_name << "\n";
    for (const SeasonTournament& t : m_tournaments)
        out << "tournament " << t.id << " " << t.rounds << " " << t.currentRound << " "
            << (t.roundInProgress ? 1 : 0) << " " << (t.completed ? 1 : 0) << " " << t.name << "\n";
    for (size_t i = 0; i < m_tournaments.size(); ++i)
        for (const auto& entry : m_tournaments[i].scores)
            for (size_t r = 0; r < entry.second.size(); ++r)
                if (entry.second[r] > 0)
                    out << "score " << i << " " << r + 1 << " " << entry.second[r] << " " << entry.first
                        << "\n";
    out << "current " << m_current << "\n";
    return out.str();
}

bool Season::LoadFromFile(const char* name, std::string& error)
{
    if (!name || !Files::IsSafeName(name, 31))
    {
        error = "not a season name";
        return false;
    }
    std::string text;
    const std::string path = Files::MapPath((std::string("Seasons\\") + name + ".sea").c_str());
    if (!Files::ReadSmallFile(path, kMaxFileBytes, text, error))
        return false;
    if (!Parse(text, error))
        return false;
    if (m_name.empty())
        m_name = name;
    return true;
}

bool Season::SaveToFile(std::string& error) const
{
    if (m_name.empty() || !Files::IsSafeName(m_name.c_str(), 31))
    {
        error = "the season has no name a file can have";
        return false;
    }
    const std::string folder = Files::MapPath("Seasons");
    if (!Files::CreateFolders(folder))
    {
        error = "cannot make " + folder;
        return false;
    }
    const std::string text = Write();
    const std::string path = Files::MapPath((std::string("Seasons\\") + m_name + ".sea").c_str());
    if (!Files::WriteFileAtomic(path, text.data(), text.size()))
    {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

void Season::AddTournament(int id, const std::string& name, int rounds)
{
    SeasonTournament t;
    t.id = id;
    t.name = name;
    t.rounds = rounds < 1 ? 1 : (rounds > kMaxRounds ? kMaxRounds : rounds);
    m_tournaments.push_back(t);
}

SeasonTournament* Season::Current()
{
    return IsSeasonCompleted() ? nullptr : &m_tournaments[m_current];
}

const SeasonTournament* Season::Current() const
{
    return IsSeasonCompleted() ? nullptr : &m_tournaments[m_current];
}

bool Season::IsTournamentCompleted() const
{
    const SeasonTournament* t = Current();
    return !t || t->completed;
}

bool Season::IsRoundInProgress() const
{
    const SeasonTournament* t = Current();
    return t && t->roundInProgress;
}

bool Season::IsRoundCompleted() const
{
    const SeasonTournament* t = Current();
    if (!t || t->scores.empty())
        return false;
    for (const auto& entry : t->scores)
        if (entry.second.size() < static_cast<size_t>(t->currentRound) ||
            entry.second[t->currentRound - 1] <= 0)
            return false;
    return true;
}

bool Season::TournamentBegin()
{
    SeasonTournament* t = Current();
    if (!t || t->completed)
        return false;
    t->roundInProgress = true;
    return true;
}

bool Season::SetPlayerScores(CGameSettings& settings) const
{
    const SeasonTournament* t = Current();
    if (!t)
        return false;
    bool any = false;
    PlayerReferenceArray& golfers = settings.GetSelectedPlayers();
    for (int i = 0; i < golfers.GetSize(); ++i)
    {
        CPlayer* p = golfers.GetAt(i) ? golfers.GetAt(i)->GetPlayer() : nullptr;
        if (!p)
            continue;
        auto it = t->scores.find(p->GetName());
        int total = 0;
        if (it != t->scores.end())
            for (int r = 0; r < t->currentRound - 1 && r < static_cast<int>(it->second.size()); ++r)
                total += it->second[r];
        p->GetBase()->m_totalScore = static_cast<uint32_t>(total);
        m_carried[p->GetName()] = total;
        any = any || total > 0;
    }
    return any;
}

void Season::RoundFinish(CGameSettings& settings)
{
    SeasonTournament* t = Current();
    if (!t || !t->roundInProgress)
        return;
    PlayerReferenceArray& golfers = settings.GetSelectedPlayers();
    for (int i = 0; i < golfers.GetSize(); ++i)
    {
        CPlayer* p = golfers.GetAt(i) ? golfers.GetAt(i)->GetPlayer() : nullptr;
        if (!p || p->GetBase()->m_holesPlayed == 0)
            continue;
        std::vector<int>& rounds = t->scores[p->GetName()];
        rounds.resize(t->rounds, 0);
        auto carried = m_carried.find(p->GetName());
        const int round = p->TotalScore() - (carried == m_carried.end() ? 0 : carried->second);
        if (round > 0)
            rounds[t->currentRound - 1] = round;
    }
    m_carried.clear();
    t->roundInProgress = false;
    if (t->currentRound >= t->rounds)
        t->completed = true;
    else
        ++t->currentRound;
}

void Season::TournamentFinish()
{
    if (Current() && Current()->completed)
        ++m_current;
}
} // namespace Round
