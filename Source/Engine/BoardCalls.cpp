/*
 * Counts games by their highest key.
 */
#include "Engine/Commands.h"
#include "Engine/GolfKernel.h"

int CGameManager::GetGameCount() const
{
    // Gaps count too: keys 0 and 3 give 4.
    return m_gameList.empty() ? 0 : m_gameList.rbegin()->first + 1;
}

int CGameCommand::GetNumTotalGames()
{
    return m_kernel ? m_kernel->GameManager()->GetGameCount() : 0;
}
