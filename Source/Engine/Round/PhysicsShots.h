#pragma once
// The shots of a round played by the golf physics (Golf/GolfPhysics.h) on the hole's ground.

#include "Engine/Golf/GolfPhysics.h"
#include "Engine/Round/Shot.h"

namespace Round
{
class PhysicsShots : public IShotSource
{
public:
    // The shots are played with the install's club table (Golf::InstalledClubs); without a usable
    // table no shot is played and LastError says why.
    bool Play(const ShotRequest& request, ShotOutcome& outcome) override;
    const std::string& LastError() const { return m_error; }

private:
    std::string m_error;
};
} // namespace Round
