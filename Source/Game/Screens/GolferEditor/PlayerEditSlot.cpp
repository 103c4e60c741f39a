/*
 * Keeps the edit of one golfer per slot, from Begin through changes made directly on the golfer to
 * Commit or Cancel. The slot records are shared at file level and a PlayerEditSlot only selects
 * one by index, so objects set to the same slot see the same edit. A new golfer belongs to the
 * slot until Commit hands it to the game settings; an existing one is borrowed and edited in
 * place.
 */
#include "Game/Screens/GolferEditor/PlayerEditSlot.h"

#include "EngineTypes/GameSettings.h"
#include "EngineTypes/Player.h"
#include "EngineTypes/TBFile.h"
#include "Engine/SystemCommand.h"
#include "Platform/Utils/Random.h"
#include "Platform/Win/Files.h"

#include <cstdio>

namespace
{
struct SlotRecord
{
    uint8_t m_new = 0;
    // The file name as it was when the edit began, empty for a new golfer; Commit and Cancel need
    // it because the golfer may be renamed meanwhile.
    CString m_fileName;
    PlayerReference* m_golfer = nullptr;
    int m_returnScreen = 0;
    // The slot owns its golfer: a new golfer until its edit ends.
    bool m_owned = false;
};

SlotRecord s_records[PlayerEditSlot::SlotCount];
uint8_t s_active[PlayerEditSlot::SlotCount] = {0, 0};

// Removes the file a golfer was stored in before it was renamed.
void RemoveOldFile(const CString& fileName, bool group)
{
    if (group)
        PlayerReference::DeleteGroupFiles(fileName);
    else
        std::remove(Files::MapPath(fileName).c_str());
}
} // namespace

void PlayerEditSlot::SetSlot(int slot)
{
    // An index out of range falls back to slot 0, so -1 selects slot 0; IsSlotActive answers false
    // for it instead.
    m_slot = slot >= 0 && slot < SlotCount ? slot : 0;
}

void PlayerEditSlot::Begin(PlayerReference* existing, int slot)
{
    SetSlot(slot);
    SlotRecord& record = s_records[m_slot];
    // An owned golfer still here comes from an edit that was neither committed nor cancelled, and
    // would leak if the pointer were just overwritten.
    if (record.m_owned)
        delete record.m_golfer;
    record.m_golfer = nullptr;
    record.m_owned = false;
    s_active[m_slot] = 1;
    record.m_new = existing ? 0 : 1;
    if (existing)
    {
        record.m_fileName.Empty();
        if (existing->GetPlayer())
            existing->GetPlayer()->MakeFileName(record.m_fileName);
        record.m_golfer = existing;
        return;
    }
    record.m_fileName.Empty();
    auto* golfer = new PlayerReference();
    record.m_golfer = golfer;
    record.m_owned = true;
    if (m_slot == 1)
    {
        golfer->CreatePlayer(PLAYERKIND_NEW_AI);
    }
    else
    {
        TBFile file;
        // Slot 0 starts from the golfer last saved as defaults, and from a plain human player if
        // that file can't be opened or loaded.
        if (!file.Open(kDefaultsFile, "rb") || !golfer->Load(file))
            golfer->CreatePlayer(PLAYERKIND_HUMAN);
    }
    if (CPlayer* player = golfer->GetPlayer())
    {
        player->SetName("");
        const uint32_t red = static_cast<uint32_t>(random(256));
        const uint32_t green = static_cast<uint32_t>(random(256));
        const uint32_t blue = static_cast<uint32_t>(random(256));
        // Red goes in the low byte: red 255, green 128, blue 0 gives 0x0080FF.
        player->SetBallMarkColor(red | (green << 8) | (blue << 16));
    }
}

PlayerReference* PlayerEditSlot::GetPlayerReference() const
{
    return s_records[m_slot].m_golfer;
}

CPlayer* PlayerEditSlot::GetPlayer() const
{
    PlayerReference* golfer = GetPlayerReference();
    return golfer ? golfer->GetPlayer() : nullptr;
}

bool PlayerEditSlot::IsNew() const
{
    return s_records[m_slot].m_new != 0;
}

bool PlayerEditSlot::IsSlotActive(int slot)
{
    return slot >= 0 && slot < SlotCount && s_active[slot] != 0;
}

const CString& PlayerEditSlot::GetFileName() const
{
    return s_records[m_slot].m_fileName;
}

int PlayerEditSlot::ReturnScreen(int command)
{
    // Zero only asks for the stored screen; any other value replaces it first.
    if (command != 0)
        s_records[m_slot].m_returnScreen = command;
    return s_records[m_slot].m_returnScreen;
}

int PlayerEditSlot::Commit()
{
    SlotRecord& record = s_records[m_slot];
    PlayerReference* golfer = record.m_golfer;
    if (!golfer || !golfer->GetPlayer())
        return CommitFailed;
    // The golfer is written before anything of the old one goes: a failed save loses nothing.
    if (!golfer->SaveFile())
        return CommitFailed;
    s_active[m_slot] = 0;
    // m_new stays set after a commit, so m_owned is what keeps a second Commit from adding the
    // golfer to the list again.
    if (record.m_new && record.m_owned)
    {
        CSystemCommand().GetGameSettings()->GetAvailablePlayers().Add(golfer);
        if (m_slot == 0)
        {
            TBFile defaults(kDefaultsFile, "wb");
            if (defaults.IsOpen() && golfer->Save(defaults))
                defaults.Close();
            else
                defaults.OpenBuffer();
        }
        // The game settings own the golfer now; the slot still names it.
        record.m_owned = false;
    }
    else if (!record.m_fileName.IsEmpty())
    {
        // Names that differ only in case share one file: that file was just written and stays.
        CString newName;
        golfer->GetPlayer()->MakeFileName(newName);
        if (Files::MapPath(newName) != Files::MapPath(record.m_fileName))
            RemoveOldFile(record.m_fileName, golfer->GetPlayer()->IsAIGroup());
    }
    return record.m_returnScreen;
}

int PlayerEditSlot::Cancel()
{
    SlotRecord& record = s_records[m_slot];
    s_active[m_slot] = 0;
    if (record.m_new)
    {
        // After a Commit the game settings hold the golfer, so only the pointer is dropped.
        if (record.m_owned)
            delete record.m_golfer;
        record.m_golfer = nullptr;
        record.m_owned = false;
    }
    else if (record.m_golfer && !record.m_fileName.IsEmpty())
    {
        // The edit changed the golfer itself, so undoing it means reading the stored file back
        // under its old name.
        record.m_golfer->LoadFile(record.m_fileName);
    }
    return record.m_returnScreen;
}
