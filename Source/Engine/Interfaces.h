#pragma once
// Interfaces the program implements and hands to the engine. Their operations keep the engine's
// slot order.

#include "Platform/CourseData/LoadStatus.h"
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
