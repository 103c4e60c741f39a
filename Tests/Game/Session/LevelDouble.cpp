/*
 * Stands in for a level and a group's game shell, so that session tests run without loading a real
 * round. The level double writes what it is asked into a log shared with the test, which sets the
 * load's answer there beforehand. Free functions make and steer the doubles.
 */
#include "Game/Session/LevelDouble.h"

#include "Game/Round/GameLevelShell.h"
#include "Game/Round/GameShell.h"
#include "Game/Round/LevelModes.h"
#include "Engine/Interfaces.h"

namespace
{
class LevelDouble : public GameLevelShell
{
public:
    LevelDouble(SessionShell* session, LevelLog* log) : GameLevelShell(session), m_log(log) {}

    int LoadLevel(LoadStatus* load, bool resume) override
    {
        m_log->calls.push_back(resume ? "load resume" : "load");
        // A level that loads reports its whole load, as the engine's start of a game does.
        if (load && m_log->loadResult == 0)
            load->Update(1.0f);
        return m_log->loadResult;
    }
    int FinishUnwatchedGroups() override
    {
        ++m_log->finishCalls;
        m_log->calls.push_back("finish");
        return 0;
    }
    bool Tick() override
    {
        // Ticks are only counted, so the call list holds just loads and finishes.
        ++m_log->ticks;
        return true;
    }

private:
    // Borrowed from the test; it must outlive the level.
    LevelLog* m_log;
};

class GroupDouble : public GameShell
{
public:
    explicit GroupDouble(int gameId) : GameShell(gameId) { m_gameId = gameId; }
    void SetCurrent(int command) { m_command = command; }
};
} // namespace

GameLevelShell* MakeLevelDouble(SessionShell* session, LevelLog* log)
{
    return new LevelDouble(session, log);
}

GameShell* MakeGroupDouble(int gameId)
{
    return new GroupDouble(gameId);
}

void SetGroupCommand(GameShell* group, int command)
{
    // The cast is unchecked, so the group must come from MakeGroupDouble.
    static_cast<GroupDouble*>(group)->SetCurrent(command);
}

int GroupEndOfRound()
{
    return GAME_END_OF_ROUND;
}

std::string LevelClassName(GameLevelShell* level)
{
    // Most derived first: a season level is a tournament level too.
    if (dynamic_cast<SeasonLevelShell*>(level))
        return "SeasonLevelShell";
    if (dynamic_cast<PlayNowLevelShell*>(level))
        return "PlayNowLevelShell";
    if (dynamic_cast<TournamentLevelShell*>(level))
        return "TournamentLevelShell";
    if (dynamic_cast<PracticeLevelShell*>(level))
        return "PracticeLevelShell";
    if (dynamic_cast<RecreationalLevelShell*>(level))
        return "RecreationalLevelShell";
    // Also the answer for null, since every cast then fails.
    return "?";
}

void DeleteLevel(GameLevelShell* level)
{
    // Callers see only a forward declaration; deleting needs the complete type included here.
    delete level;
}
