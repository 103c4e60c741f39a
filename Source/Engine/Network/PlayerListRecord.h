#pragma once
// The player list (packet kind 3): the golfers of a network game as one machine sends them to the
// others. The payload is little-endian and byte-packed: a count (int16), then one fixed record of
// 6047 bytes per golfer. Writer and reader share the layout below, so the two cannot drift apart.
//
//   offset  size  field
//   0       1     golfer kind code (the sender's own kind of the golfer)
//   1       5903  the golfer's game record (BasePlayer)
//   5904    102   the golfer's present state (PlayerInformation)
//   6006    4     client id of the machine that owns the golfer (int32)
//   6010    1     quitter flag (0 or 1)
//   6011    18    alias, zero-terminated
//   6029    18    group name of a computer golfer, zero-terminated

#include "EngineTypes/Player.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace PlayerListRecord
{
constexpr size_t kCountSize = 2;
constexpr size_t kKindOffset = 0;
constexpr size_t kBaseOffset = 1;
constexpr size_t kInfoOffset = kBaseOffset + sizeof(BasePlayer);
constexpr size_t kClientOffset = kInfoOffset + sizeof(PlayerInformation);
constexpr size_t kQuitterOffset = kClientOffset + 4;
constexpr size_t kAliasOffset = kQuitterOffset + 1;
constexpr size_t kTextSize = 18;
constexpr size_t kGroupOffset = kAliasOffset + kTextSize;
constexpr size_t kRecordSize = kGroupOffset + kTextSize;
static_assert(kInfoOffset == 5904 && kClientOffset == 6006 && kQuitterOffset == 6010 && kAliasOffset == 6011 &&
                  kGroupOffset == 6029 && kRecordSize == 6047,
              "the player record is 6047 bytes");

// One golfer of a list, as read or to be written.
struct Entry
{
    int kind = 0;
    BasePlayer base{};
    PlayerInformation info{};
    int32_t clientId = -1;
    bool quitter = false;
    std::string alias;
    std::string group;
};

// Why a list was refused.
enum class ReadError
{
    None,
    TooShort,     // not even a count
    BadCount,     // negative, or not the size of the records that follow
    BadKind,      // a kind code that is no golfer kind
    NotOwner,     // a machine that is not the host sent a golfer it does not own
    BadClientId,  // a negative owner
    BadCounts,    // a golfer's strokes, putts or penalties beyond what a saved game may hold
    BadGolfer,    // a golfer's handicap or ability level beyond what a saved game may hold
};

// Whether a kind code names a golfer (10-13 of this machine, 20-22 of another).
bool IsKnownKind(int kind);

// The payload of a list of golfers (count, then each record). An entry's texts are cut to their
// slot and ended. Empty when the list does not fit one packet.
std::vector<uint8_t> Write(const std::vector<Entry>& entries);

// The client id of the machine that owns each golfer of a payload, in record order; false (owners
// emptied) when the payload is not a list (its count does not fit its size).
bool ReadOwners(const uint8_t* data, size_t size, std::vector<int32_t>& owners);
// Puts an owner into each golfer's record (its client id and the game record's copy of it), in
// record order; false, with nothing changed, unless the payload is a list of that many golfers.
bool WriteOwners(uint8_t* data, size_t size, const std::vector<int32_t>& owners);

// Reads a payload sent by `sender` while `hostId` hosts the game. Every field is checked: the
// count against the size, the kind codes, every golfer's counts against a saved game's bounds, and,
// from any machine but the host, that every golfer is the sender's own. Texts are ended inside
// their slots; the game record's names are ended too. On a refusal nothing is put into `out`.
ReadError Read(const uint8_t* data, size_t size, int sender, int hostId, std::vector<Entry>& out);
// Why a list was refused, in words for the trace.
const char* ErrorText(ReadError error);
} // namespace PlayerListRecord
