#pragma once
// The engine's situation events (commentary and caddie remarks raised by what happens in play),
// switched off and on by group, and the golfer models' animation queue. Screens that take over
// the whole interface mute the events while they are up and drop the golfers' pending animations.

#include "Platform/Engine/Commands.h"

class SituationCommand : public CGolfCommand
{
public:
    // The value selects the situation set; the program always passes 0.
    explicit SituationCommand(int situation = 0) : m_situation(situation) {}

    void SelectGame(int gameId) { m_gameId = gameId; }
    int GetGameId() const { return m_gameId; }
    // One step of the course's background noise (birds, wind, the gallery) around the selected game.
    void BackgroundNoise(int step);
    void DisableEvents(int group);
    void EnableEvents(int group);
    // Whether the events of a group are raised (all are, until a group is disabled).
    static bool EventsEnabled(int group);
    // Every group raised again (tests start from here).
    static void ResetEvents();

private:
    int m_situation;
    int m_gameId = -1;
};

// The engine's golfer models.
class CModelManager
{
public:
    // Drops every golfer animation still waiting to be played.
    void FlushGolferAnimations();
    int GetFlushCount() const { return m_flushes; }

    // The kernel's model manager (one per process, like the kernel).
    static CModelManager* Get();

private:
    int m_flushes = 0;
};
