#pragma once
// What a golfer's control asks of the shell that shows the round: whether the views have come
// round to the golfer's turn. A control under no such shell takes every turn as shown.

class ITurnView
{
public:
    virtual ~ITurnView() = default;
    virtual bool IsTurnShown(int gameId, int playerIndex) = 0;
};
