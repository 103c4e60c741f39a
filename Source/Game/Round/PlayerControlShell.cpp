#include "Game/Round/PlayerControlShell.h"

PlayerControlShell::PlayerControlShell(int gameId, int playerIndex)
    : m_playerIndex(playerIndex), m_gameId(gameId)
{
}

PlayerControlShell::~PlayerControlShell() = default;

void PlayerControlShell::Activate()
{
    CGolfShell::Activate();
    m_game.Select(m_gameId);
    m_player.Select(m_gameId, m_playerIndex);
    m_clock.Stamp(0);
    m_clock.Stamp(5);
}

bool PlayerControlShell::Tick()
{
    m_clock.Stamp(0);
    return CGolfShell::Tick();
}

bool PlayerControlShell::OnMessage(ShellEvent* event)
{
    return CGolfShell::OnMessage(event);
}

void PlayerControlShell::ApplyFairwayRelief() {}
void PlayerControlShell::SendPlayerInfo() {}
void PlayerControlShell::OnPlayerInfo(const PlayerInformation&) {}
void PlayerControlShell::MoveTo(const Position&, bool, bool) {}
void PlayerControlShell::QueueSwing(const SWINGINFO_MSG&) {}
void PlayerControlShell::QueueDropPosition(const Position&) {}
void PlayerControlShell::PostCancelDrop() {}

void PlayerControlShell::ClearQueues()
{
    m_motions.clear();
    ClearCommands();
}

void PlayerControlShell::QueuePlayerInfo(const PlayerInformation&) {}
bool PlayerControlShell::ApplyQueuedInfo() { return false; }
bool PlayerControlShell::OnPacket(ShellEvent*) { return false; }
void PlayerControlShell::QueueMotion(unsigned int, int) {}
void PlayerControlShell::AddAim(float) {}

bool PlayerControlShell::IsViewed()
{
    return m_player.IsViewed();
}

bool PlayerControlShell::IsBodyVisible()
{
    return IsViewed();
}

bool PlayerControlShell::IsBusy()
{
    return IsViewed() && (FindCommand(PLAYERCMD_AMBIENT_MOTION, false) >= 0 || m_player.IsBodyMoving());
}

bool PlayerControlShell::FindBackDrop()
{
    return false;
}

DWORD PlayerControlShell::TimeSinceTurnStart() const
{
    return m_clock.Since(0);
}
