#pragma once
// The two golfer edit slots. A slot holds the golfer that is being created or changed while the
// golfer editor is open, and what is needed to finish the edit: whether the golfer is new, the
// file it was loaded from and the screen to go back to. The golfer selection begins an edit in
// slot 0, the editor works on it and ends it with exactly one Commit or Cancel. Slot 1 makes a
// new computer golfer.
//
// A slot's records live for the whole run; a PlayerEditSlot is only a handle naming one of them.

#include "Platform/Mfc/Types.h"

#include <cstdint>

class CPlayer;
class PlayerReference;

class PlayerEditSlot
{
public:
    enum : int
    {
        SlotCount = 2,
        // Commit's answer when the golfer could not be written: the edit stays open.
        CommitFailed = -1,
    };

    static constexpr const char* kDefaultsFile = "Players\\Defaults";

    explicit PlayerEditSlot(int slot = 0) { SetSlot(slot); }

    // The handle now works on that slot (0 or 1; any other index counts as 0).
    void SetSlot(int slot);
    int GetSlot() const { return m_slot; }

    // Starts an edit of an existing golfer, or (null) of a new one, in the slot. An existing
    // golfer stays owned by whoever passed it; a new golfer belongs to the slot until the edit
    // ends.
    void Begin(PlayerReference* existing, int slot);

    PlayerReference* GetPlayerReference() const;
    // The golfer of the slot's reference (null for none).
    CPlayer* GetPlayer() const;
    bool IsNew() const;
    bool IsActive() const { return IsSlotActive(m_slot); }
    static bool IsSlotActive(int slot);
    // The file the edited golfer was loaded from (empty for a new golfer).
    const CString& GetFileName() const;

    // A non-zero command becomes the slot's return screen; answers the return screen either way.
    int ReturnScreen(int command = 0);

    // Stores the golfer under its present name. The new file is written first; only once it is
    // safely on disk is the file of the old name removed (when it is another file), a new golfer
    // handed to the game's available golfers and, in slot 0, kept as the next new golfer's
    // defaults. Answers the return screen, or CommitFailed when the golfer could not be written:
    // then nothing else has changed and the edit goes on.
    int Commit();
    // Drops a new golfer, or reads a changed one back from its file; answers the return screen.
    int Cancel();

private:
    int m_slot = 0;
};
