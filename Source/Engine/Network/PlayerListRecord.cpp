/*
 * Converts a list of golfers to and from the byte payload that the machines of a game exchange,
 * with the offsets of the header. Write lays out a count and one fixed-size record per entry; Read
 * checks such a payload and builds entries from it. ReadOwners and WriteOwners touch just the
 * client ids inside a payload, so that a transport can exchange the ids of one machine for those
 * of another without decoding the golfers. RecordCount gives those two the size test that Read
 * makes for itself. Nothing is kept between calls.
 */
#include "Engine/Network/PlayerListRecord.h"

#include "EngineTypes/NetworkPacket.h"
#include "EngineTypes/RecordChecks.h"

#include <cstddef>
#include <cstring>
#include <limits>

namespace PlayerListRecord
{
namespace
{
// The slot is zeroed first, so a short text is padded and a long one still ends in a zero: at most
// 17 of the 18 bytes are copied.
void PutListText(uint8_t* slot, const std::string& text)
{
    std::memset(slot, 0, kTextSize);
    const size_t length = std::min(std::strlen(text.c_str()), kTextSize - 1);
    std::memcpy(slot, text.data(), length);
}

// The last byte is overwritten with zero in a copy before the string is made, because a sender may
// have filled all 18 bytes. The text then has at most 17 characters.
std::string GetListText(const uint8_t* slot)
{
    char text[kTextSize];
    std::memcpy(text, slot, kTextSize);
    text[kTextSize - 1] = 0;
    return std::string(text);
}

// The profile arrives as raw bytes, so its character arrays may have no end. Zeroing the last byte
// of each of these keeps later string reads inside the array.
void EndProfileTexts(PlayerTraits& traits)
{
    traits.m_name[sizeof(traits.m_name) - 1] = 0;
    traits.m_alias[sizeof(traits.m_alias) - 1] = 0;
    traits.m_group[sizeof(traits.m_group) - 1] = 0;
    traits.m_modelName[sizeof(traits.m_modelName) - 1] = 0;
    traits.m_mugShot[sizeof(traits.m_mugShot) - 1] = 0;
}
} // namespace

// The group kind is listed without a remote counterpart, so its code plus the remote offset is
// refused.
bool IsKnownKind(int kind)
{
    switch (kind)
    {
    case PLAYERKIND_HUMAN:
    case PLAYERKIND_AI:
    case PLAYERKIND_NEW_AI:
    case PLAYERKIND_AIGROUP:
    case PLAYERKIND_HUMAN + PLAYERKIND_REMOTE_OFFSET:
    case PLAYERKIND_AI + PLAYERKIND_REMOTE_OFFSET:
    case PLAYERKIND_NEW_AI + PLAYERKIND_REMOTE_OFFSET:
        return true;
    default:
        return false;
    }
}

std::vector<uint8_t> Write(const std::vector<Entry>& entries)
{
    const size_t size = kCountSize + kRecordSize * entries.size();
    // The count travels as an int16, so more than 32767 entries could not be written down. An
    // empty vector means refusal; an empty list still gives the 2 bytes of its count.
    if (entries.size() > static_cast<size_t>(std::numeric_limits<int16_t>::max()) ||
        size > NetworkPacket::kMaxPayload)
        return {};
    std::vector<uint8_t> payload(size, 0);
    const int16_t count = static_cast<int16_t>(entries.size());
    std::memcpy(payload.data(), &count, sizeof(count));
    for (size_t i = 0; i < entries.size(); ++i)
    {
        const Entry& entry = entries[i];
        uint8_t* record = payload.data() + kCountSize + kRecordSize * i;
        record[kKindOffset] = static_cast<uint8_t>(entry.kind);
        // The game record starts at offset 1, so fields are not aligned in the payload and are
        // copied with memcpy.
        std::memcpy(record + kBaseOffset, &entry.base, sizeof(BasePlayer));
        std::memcpy(record + kInfoOffset, &entry.info, sizeof(PlayerInformation));
        std::memcpy(record + kClientOffset, &entry.clientId, sizeof(int32_t));
        record[kQuitterOffset] = entry.quitter ? 1 : 0;
        PutListText(record + kAliasOffset, entry.alias);
        PutListText(record + kGroupOffset, entry.group);
    }
    return payload;
}

namespace
{
// The number of records of a payload, or -1 when its size is not that of its count's records.
int RecordCount(const uint8_t* data, size_t size)
{
    if (!data || size < kCountSize)
        return -1;
    int16_t count = 0;
    std::memcpy(&count, data, sizeof(count));
    // The size must match exactly: a count of 2 needs 2 + 2 * 6047 = 12096 bytes. The sign is
    // tested first, since a negative count cast to size_t would become huge.
    return count >= 0 && size == kCountSize + kRecordSize * static_cast<size_t>(count) ? count : -1;
}
} // namespace

bool ReadOwners(const uint8_t* data, size_t size, std::vector<int32_t>& owners)
{
    owners.clear();
    const int count = RecordCount(data, size);
    if (count < 0)
        return false;
    owners.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        std::memcpy(&owners[i], data + kCountSize + kRecordSize * static_cast<size_t>(i) + kClientOffset,
                    sizeof(int32_t));
    return true;
}

bool WriteOwners(uint8_t* data, size_t size, const std::vector<int32_t>& owners)
{
    const int count = RecordCount(data, size);
    if (count < 0 || owners.size() != static_cast<size_t>(count))
        return false;
    for (int i = 0; i < count; ++i)
    {
        uint8_t* record = data + kCountSize + kRecordSize * static_cast<size_t>(i);
        std::memcpy(record + kClientOffset, &owners[i], sizeof(int32_t));
        std::memcpy(record + kBaseOffset + offsetof(BasePlayer, m_remoteId), &owners[i], sizeof(int32_t));
    }
    return true;
}

ReadError Read(const uint8_t* data, size_t size, int sender, int hostId, std::vector<Entry>& out)
{
    if (!data || size < kCountSize)
        return ReadError::TooShort;
    int16_t count = 0;
    std::memcpy(&count, data, sizeof(count));
    if (count < 0 || size != kCountSize + kRecordSize * static_cast<size_t>(count))
        return ReadError::BadCount;

    // Entries gather here and move to the caller at the end, so a fault in the last record also
    // discards the ones before it.
    std::vector<Entry> entries;
    entries.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
    {
        const uint8_t* record = data + kCountSize + kRecordSize * static_cast<size_t>(i);
        Entry entry;
        entry.kind = record[kKindOffset];
        if (!IsKnownKind(entry.kind))
            return ReadError::BadKind;
        std::memcpy(&entry.clientId, record + kClientOffset, sizeof(int32_t));
        // Tested before the ownership rule, so the host cannot name a negative owner either.
        if (entry.clientId < 0)
            return ReadError::BadClientId;
        // Only the host speaks for every golfer; anybody else only for its own.
        if (sender != hostId && entry.clientId != sender)
            return ReadError::NotOwner;
        std::memcpy(&entry.base, record + kBaseOffset, sizeof(BasePlayer));
        EndProfileTexts(entry.base.m_profile);
        // The id that was checked replaces the copy inside the game record, whatever the sender
        // put there.
        entry.base.m_remoteId = entry.clientId;
        std::memcpy(&entry.info, record + kInfoOffset, sizeof(PlayerInformation));
        // A golfer's counts are held to what a saved game may hold: no score is made of a damaged
        // or forged number.
        if (!HasSoundCounts(entry.base) || !HasSoundCounts(entry.info))
            return ReadError::BadCounts;
        if (!RecordChecks::GolferFits(entry.base.m_profile))
            return ReadError::BadGolfer;
        entry.quitter = record[kQuitterOffset] != 0;
        entry.alias = GetListText(record + kAliasOffset);
        entry.group = GetListText(record + kGroupOffset);
        entries.push_back(std::move(entry));
    }
    out = std::move(entries);
    return ReadError::None;
}

const char* ErrorText(ReadError error)
{
    switch (error)
    {
    case ReadError::None:
        return "none";
    case ReadError::TooShort:
        return "no count";
    case ReadError::BadCount:
        return "a count that is not the size of its records";
    case ReadError::BadKind:
        return "a kind that is no golfer's";
    case ReadError::NotOwner:
        return "a golfer of another machine";
    case ReadError::BadClientId:
        return "an owner that is no machine";
    case ReadError::BadCounts:
        return "counts beyond what a saved game holds";
    case ReadError::BadGolfer:
        return "a handicap or ability level beyond what a saved game holds";
    }
    return "unknown";
}
} // namespace PlayerListRecord
