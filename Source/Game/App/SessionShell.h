#pragma once
// One play session: it starts the level of the chosen game mode when the top shell asks, watches
// it until the watched group's round is over, tells the top shell when the final scores are due,
// and is the one place through which every game packet of the running game passes. The top shell
// creates one per game (a local session, or a LAN or Internet session for network play) and keeps
// it as its child.

#include "Game/Shells/GolfShell.h"

#include <cstdint>

class CAppShell;
class CGameSettings;
class GameLevelShell;
class GameShell;
struct PacketCore;

// Commands of a session's queue.
enum SessionCommand : int
{
    SESSION_START_LEVEL = 201,
    SESSION_LEVEL_RUNNING = 202,
    SESSION_RESUME_LEVEL = 203,
    SESSION_LEVEL_DONE = 204,
};

class SessionShell : public CGolfShell
{
public:
    enum Kind
    {
        KIND_LOCAL,
        KIND_LAN,
        KIND_INTERNET,
    };

    // The level shell of each game mode.
    enum LevelKind
    {
        LEVEL_SEASON,
        LEVEL_PRACTICE,
        LEVEL_PLAYNOW,
        LEVEL_TOURNAMENT,
        LEVEL_RECREATIONAL,
    };

    SessionShell();
    ~SessionShell() override;

    void Activate() override;
    int Deactivate() override;
    bool Tick() override;
    bool OnMessage(ShellEvent* event) override;
    bool OnKey(ShellEvent* event) override;
    void OnParentMoved(POINT* position, SIZE* size) override;
    int RemoveShell(CShell* child) override;
    void RemoveAllShells() override;

    // Posts the first step of a game into the top shell: the pairing when startNow is true, else
    // command 105.
    virtual void PostStartEvent(CAppShell* top, bool startNow);
    // The top shell's command 129; nothing to do in a session of this machine alone.
    virtual void OnAppEvent129(CAppShell* top);
    virtual bool TickShell(CShell* child);
    // Asked before the player leaves a running game: answers 102.
    virtual int NotifyQuit();
    virtual void Hook49();
    // The top shell calls it before it starts the same level again.
    virtual void OnEndLevel();
    // The wind-speed setting of the game.
    virtual int GetWindSpeed();
    virtual void Hook52();

    // What the top shell and the main frame ask of any session.
    virtual Kind GetSessionKind() { return KIND_LOCAL; }
    // The group the player watches in the running level, or -1 when there is no level.
    virtual int GetWatchedGroup();
    // Whether the session has marked its game finished (network sessions do).
    virtual bool IsGameFinished() { return false; }
    // Whether a level with its interface panel runs in the session.
    virtual bool HasLevel();

    // Creates, loads and starts the level of the game settings; true when it runs.
    bool StartLevel(bool resume);
    GameLevelShell* GetLevel() const { return m_level; }
    // Whether the last level begun has been played to its end (its final scores were asked for);
    // false again once the next level starts.
    bool IsLevelOver() const { return m_levelOver; }
    // How many levels this session has begun.
    int LevelsBegun() const { return m_levelsBegun; }

    // The level of a game: the first rule that holds of season (with a tour), practice, Play Now,
    // tournament (or its ambience, outside practice), else recreational.
    static LevelKind ChooseLevelKind(const CGameSettings& settings);

    // The level's packet handlers.
    enum LevelHandler
    {
        HANDLER_NONE,
        HANDLER_SITUATION,
        HANDLER_TOOLBAR,
        HANDLER_SET_HOLE,
        HANDLER_CONTROL,
        HANDLER_WATCH_PLAYER,
        HANDLER_SWING,
        HANDLER_WIND,
        HANDLER_SHOT_SELECTION,
    };
    // Which handler of the level applies a packet kind, and whether the session's children are
    // offered the packet afterwards (always for a kind no handler takes).
    static LevelHandler HandlerOfKind(uint32_t kind, bool* offerToChildren);

protected:
    // Makes the level shell of a kind; tests make doubles here.
    virtual GameLevelShell* CreateLevel(LevelKind kind);
    // Hands a packet to one handler of the level.
    virtual void ApplyToLevel(LevelHandler handler, PacketCore* packet);
    // The game shell of the group the player watches, or null.
    virtual GameShell* GetWatchedGroupShell();

    // The level this session created; owned by the child list, forgotten when it leaves it.
    GameLevelShell* m_level = nullptr;
    bool m_levelOver = false;
    int m_levelsBegun = 0;
};
