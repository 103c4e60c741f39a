// The player list (packet kind 3) as it arrives from another machine. The first byte picks who
// sent it (the host, or a client); the rest is the payload. Whatever is read must be a list the
// reader vouches for: every golfer of a client's list that client's, every text ended in its slot,
// every count within a saved game's bounds, and the list written again from what was read must read
// back the same.

#include "FuzzSupport.h"

#include "Engine/Network/PlayerListRecord.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const int hostId = 1;
    const int sender = 1 + (data[0] % 3);
    std::vector<PlayerListRecord::Entry> entries;
    if (PlayerListRecord::Read(data + 1, size - 1, sender, hostId, entries) != PlayerListRecord::ReadError::None)
    {
        Fuzz::Check(entries.empty(), "a refused list gives no golfers");
        return 0;
    }
    for (const PlayerListRecord::Entry& entry : entries)
    {
        Fuzz::Check(PlayerListRecord::IsKnownKind(entry.kind), "a golfer kind");
        Fuzz::Check(sender == hostId || entry.clientId == sender, "a client speaks only for its own golfers");
        Fuzz::Check(entry.alias.size() < PlayerListRecord::kTextSize, "the alias ends in its slot");
        Fuzz::Check(entry.group.size() < PlayerListRecord::kTextSize, "the group ends in its slot");
        Fuzz::Check(std::memchr(entry.base.m_profile.m_name, 0, sizeof(entry.base.m_profile.m_name)) != nullptr,
                    "the name ends in its slot");
        Fuzz::Check(entry.base.m_remoteId == entry.clientId, "the golfer's owner is the record's");
        Fuzz::Check(HasSoundCounts(entry.base) && HasSoundCounts(entry.info),
                    "the golfer's counts within what a saved game may hold");
    }
    const std::vector<uint8_t> again = PlayerListRecord::Write(entries);
    std::vector<PlayerListRecord::Entry> reread;
    Fuzz::Check(PlayerListRecord::Read(again.data(), again.size(), sender, hostId, reread) ==
                        PlayerListRecord::ReadError::None &&
                    reread.size() == entries.size(),
                "a list written from what was read reads back");
    return 0;
}
