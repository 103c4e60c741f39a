/*
 * Pairs each list box row with a record of the player's two flags, asked from NetworkCommand when
 * the row is added. Rows and records match by index only, so SetText and AddString change both.
 */
#include "Game/Screens/Lobby/LobbyPlayerList.h"

#include "Engine/NetworkCommand.h"

#include <strings.h>

LobbyPlayerListTextInfo::LobbyPlayerListTextInfo(const RECT& rect, int size)
    : ListBoxInfo("", rect, size, 0, RGB(255, 255, 255))
{
    SetMultiSelect(true);
}

void LobbyPlayerListTextInfo::SetText(const char* text)
{
    m_players.clear();
    ListBoxInfo::SetText(text);
    // A text of rows (none in the lobby's own use) gets a record for each row.
    m_players.resize(static_cast<size_t>(GetRowCount()));
}

void LobbyPlayerListTextInfo::AddString(const char* name)
{
    NetworkCommand network;
    LobbyPlayerData data;
    data.moderator = network.IsPlayerModerator(name ? name : "");
    data.inGame = network.IsPlayerInGame(name ? name : "", nullptr);
    // The record goes in before the row, so no row exists without one.
    m_players.push_back(data);
    ListBoxInfo::AddString(name);
}

LobbyPlayerData LobbyPlayerListTextInfo::GetPlayerData(int row) const
{
    if (row < 0 || row >= static_cast<int>(m_players.size()))
        return LobbyPlayerData();
    return m_players[static_cast<size_t>(row)];
}

bool ComparePlayerNames(const CString& first, const CString& second)
{
    // "Anna" and "anna" compare false both ways, which keeps the strict order std::sort needs.
    return strcasecmp(first.GetString(), second.GetString()) < 0;
}
