#pragma once
// The meter's power a player learns for a stroke: the one that brings the ball nearest the pin
// with the club the caddie gave, worked out from the golf physics on the hole's ground in the
// round's wind (a ball in water or out of bounds counts as far away).

#include "EngineTypes/Player.h"
#include "Engine/Round/PhysicsShots.h"
#include "Engine/Round/RoundGame.h"
#include "Platform/CourseData/HoleTerrain.h"

namespace HoleTests
{
inline float PowerNearestThePin(Round::RoundGame& game, CPlayer& golfer, Round::PhysicsShots& physics)
{
    constexpr float kInchesPerYard = 36.0f;
    Round::ShotRequest request;
    request.swing = golfer.GetSwing();
    request.swing.m_accuracy = 0.0f;
    request.from = golfer.GetBallPosition().m_point;
    const CourseData::ITerrain* terrain = game.Hole().terrain.get();
    request.terrain = terrain;
    request.lie = golfer.GetBallPosition().IsThis(POSATTR_ONTHETEE) || !terrain
                      ? CourseData::Lie::TeeBox
                      : terrain->LieAt(request.from.x / kInchesPerYard, request.from.z / kInchesPerYard);
    request.cup = game.Hole().pin;
    request.strength = golfer.GetAbilityFactor();
    request.leftHanded = golfer.IsLefty();
    game.GetWind(request.windX, request.windZ);
    float best = 1.0f, nearest = -1.0f;
    for (int step = 1; step <= 100; ++step)
    {
        request.swing.m_power = step / 100.0f;
        Round::ShotOutcome outcome;
        if (!physics.Play(request, outcome))
            continue;
        const float miss = outcome.holed ? 0.0f : outcome.rest.FlatDistance(request.cup);
        const float penalty = outcome.inWater || outcome.outOfBounds ? 1.0e6f : 0.0f;
        if (nearest < 0.0f || miss + penalty < nearest)
        {
            nearest = miss + penalty;
            best = request.swing.m_power;
        }
    }
    return best;
}
} // namespace HoleTests
