#pragma once
// The engine's situation events (commentary and caddie remarks raised by what happens in play),
// switched off and on by group, and the golfer models' animation queue. Screens that take over
// the whole interface mute the events while they are up and drop the golfers' pending animations.

#include "Engine/Commands.h"

#include <vector>

class BodyC;

class SituationCommand : public CGolfCommand
{
public:
    // The value selects the situation set; the program always passes 0.
    explicit SituationCommand(int situation = 0) : m_situation(situation) {}

    void SelectGame(int gameId) { m_gameId = gameId; }
    int GetGameId() const { return m_gameId; }
    // One step of the course's background noise (birds, wind, the gallery) around the selected game.
    void BackgroundNoise(int step);
    // The round's background noise ends: the course's ambience stops.
    void EndBackgroundNoise();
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

    // ----- Golfer bodies made outside a game (the graphics hardware test) -----
    ~CModelManager();
    // A new body, kept until DeleteBody; null when the engine cannot make one.
    BodyC* CreateGolfer();
    void DeleteBody(BodyC* body);
    int GetBodyCount() const { return static_cast<int>(m_bodies.size()); }
    // Test seam: body creation fails while set.
    void FailCreateGolfer(bool fail) { m_failCreate = fail; }
    // ----- end of the golfer bodies block -----

private:
    int m_flushes = 0;
    std::vector<BodyC*> m_bodies;
    bool m_failCreate = false;
};

// ----- The golfer data of the engine's golfer scripts (the graphics hardware test) -----
class CGolferData
{
public:
    static CGolferData* Get();
    // The golfer that a golfer script entry names ("Golfer\Tolvo": the first golfer whose name,
    // alias or model is the part after the last separator); negative when no golfer has that name.
    int GetGolferId(const char* name);
    // The first motion of a golfer's data; negative for an unknown golfer.
    int FindFirstMotion(int golferId);
    // Lets go of the golfer data taken by GetGolferId.
    void Release();
    bool IsHeld() const { return m_held; }
    int GetReleaseCount() const { return m_releases; }

private:
    bool m_held = false;
    int m_golferCount = 0;
    int m_releases = 0;
};
// ----- end of the golfer data block -----
