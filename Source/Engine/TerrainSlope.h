#pragma once
// The aiming arrow and the slope grid: drawn by the course renderer into the 3D view of the hole,
// standing on the ground at the ball and pointing along the golfer's aim. The interface only moves,
// turns, shows and hides them; the renderer draws every arrow that is shown (and the grid while the
// engine's grid flag is on, CAnimationCommand::SetGridVisible).

#include "EngineTypes/Position.h"
#include "Platform/Animator/Animate.h"
#include "Platform/Win/WinTypes.h"

#include <vector>

class TerrainSlopeAnimate : public Animate
{
public:
    TerrainSlopeAnimate();
    ~TerrainSlopeAnimate() override;

    void SetVisible(bool visible) { m_visible = visible; }
    bool IsVisible() const { return m_visible; }
    // Radians of the heading in the hole's frame: 0 along the line of play, positive to the right.
    void SetAimAngle(float angle) { m_aimAngle = angle; }
    float GetAimAngle() const { return m_aimAngle; }
    // The ball the arrow stands at (engine units: inches in the hole's frame).
    void MoveAnim(const Position& ball) { m_ball = ball.m_point; }
    using Animate::MoveAnim;
    const APosition& GetBall() const { return m_ball; }

    bool NextFrame(float progress) override { return false; }
    const char* KindName() const override { return "TerrainSlopeAnimate"; }

    // Every arrow that exists now, for the renderer.
    static const std::vector<TerrainSlopeAnimate*>& All();

private:
    bool m_visible = false;
    float m_aimAngle = 0.0f;
    APosition m_ball;
};

class AimingArrow : public TerrainSlopeAnimate
{
public:
    // The length of the arrow on the ground, in yards.
    static constexpr float kLengthYards = 12.0f;
    // The rectangle the arrow covers on screen through the global renderer's projection (empty when
    // it lies behind the viewer).
    RECT GetBoundingRect() const;
    // Whether a point of the window lies on the arrow as drawn: within some pixels of the line from
    // the ball to the tip, not merely inside the rectangle around it (which, with the arrow across
    // the screen, takes in the golfer beside the ball).
    bool Covers(long x, long y) const;

private:
    // The ball's and the tip's places on screen; false when either lies behind the viewer.
    bool ScreenEnds(float* x0, float* y0, float* x1, float* y1) const;
};
