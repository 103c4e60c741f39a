#pragma once
// A level in play with one group whose golfers stand on the tee of their hole, and what the
// renderer makes of a point of the course.

#include "Game/Level/LevelFixture.h"
#include "Platform/DXWrap/Render3D.h"

#include <cmath>

class CameraLevelTest : public LevelTest
{
protected:
    // Loads the group (golfer types as LevelTest::AddGolfers takes them) and starts its hole.
    void StartHole(const std::vector<int>& golfers)
    {
        ASSERT_EQ(Load({golfers}), 0);
        CGameCommand game(0);
        game.StartHole();
        m_golfer = game.GetPlayer(0);
        ASSERT_NE(m_golfer, nullptr);
        m_ball = m_golfer->GetBallPosition().m_point;
        m_pin = m_golfer->GetHolePin();
        ASSERT_GT(m_ball.FlatDistance(m_pin), 100.0f * 36.0f);
        const float dx = m_pin.x - m_ball.x, dz = m_pin.z - m_ball.z;
        const float length = std::sqrt(dx * dx + dz * dz);
        m_forward = APosition(dx / length, 0.0f, dz / length);
    }

    // Where a point of the course shows on screen; false when it is behind the viewer or off the
    // screen.
    static bool OnScreen(const APosition& at, float* sx = nullptr, float* sy = nullptr)
    {
        Render3D* renderer = GetGlobalRenderer();
        float x = 0, y = 0;
        if (!renderer->GlobalToScreen(at.x, at.y, at.z, &x, &y, true))
            return false;
        if (sx)
            *sx = x;
        if (sy)
            *sy = y;
        return x >= 0 && y >= 0 && x <= renderer->Width() && y <= renderer->Height();
    }

    // How far ahead along the line of play a point lies from the ball (inches; behind is below 0).
    float Ahead(const DXVector3& at) const
    {
        return (at.x - m_ball.x) * m_forward.x + (at.z - m_ball.z) * m_forward.z;
    }

    CPlayer* m_golfer = nullptr;
    APosition m_ball;
    APosition m_pin;
    APosition m_forward;
};
