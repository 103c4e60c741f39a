#pragma once
// The lobby's list of the players of the current room or game: one row per player, sorted by name
// without regard to case, each row with the player's in-game and moderator marks as they were when
// the row was added.

#include "Platform/Animator/TextInfo.h"

#include <vector>

struct LobbyPlayerData
{
    bool inGame = false;
    bool moderator = false;
};

class LobbyPlayerListTextInfo : public ListBoxInfo
{
public:
    LobbyPlayerListTextInfo(const RECT& rect, int size);

    // Empties the row records with the rows.
    void SetText(const char* text) override;
    // Asks the lobby service about the player and keeps the answer with the row.
    void AddString(const char* name) override;
    using ListBoxInfo::AddString;

    // The record of a row (a default one outside the rows).
    LobbyPlayerData GetPlayerData(int row) const;
    int GetPlayerDataCount() const { return static_cast<int>(m_players.size()); }

private:
    std::vector<LobbyPlayerData> m_players;
};

// True when the first name comes before the second, ignoring case.
bool ComparePlayerNames(const CString& first, const CString& second);
