#pragma once
// The shots of a round played by the golf physics (Golf/GolfPhysics.h) on the hole's ground.

#include "Engine/Golf/GolfPhysics.h"
#include "Engine/Round/Shot.h"

namespace Round
{
class PhysicsShots : public IShotSource
{
public:
    // The club table comes from the install folder's data the first time a shot is asked for.
    bool Play(const ShotRequest& request, ShotOutcome& outcome) override;
    const std::string& LastError() const { return m_error; }

private:
    Golf::ClubTable m_clubs;
    std::string m_error;
};
} // namespace Round
