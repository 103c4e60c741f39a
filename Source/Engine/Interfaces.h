#pragma once
// Interfaces the program implements and hands to the engine. Their operations keep the engine's
// slot order.

#include "Platform/Win/WinTypes.h"

struct Position;

// Shows the boxes the engine (and the program, through the engine's error command) asks for.
class CMessageManager
{
public:
    virtual ~CMessageManager() = default;
    virtual int Show(const char* text, const char* caption, UINT type) = 0;
    virtual int Show(const char* text, int captionId, UINT type) = 0;
    virtual int Show(int textId, const char* caption, UINT type) = 0;
    virtual int Show(int textId, int captionId, UINT type) = 0;
    virtual int ShowRemote(const char* text, int captionId, UINT type) = 0;
};

// Progress of a long engine operation (loading a level, preloading a course).
class LoadStatus
{
public:
    virtual ~LoadStatus() = default;
    // Reports the part done (0.0 to 1.0 of the current range); answers false once cancelled.
    virtual bool Update(float part) = 0;
    // The range the next reports cover; a start of -1 keeps the progress shown now.
    virtual void SetRange(float start, float end) = 0;
    virtual bool IsCancelled() = 0;
};

class SwingMessageCallBackC
{
public:
    virtual ~SwingMessageCallBackC() = default;
    virtual void OnSwingMessage(int message, intptr_t data) = 0;
};

class CommentCallBackC
{
public:
    virtual ~CommentCallBackC() = default;
    virtual void BallInFlight(const Position& position) = 0;
    virtual void BallInFlightOnce(const Position& position) = 0;
    virtual void Swing() = 0;
};
