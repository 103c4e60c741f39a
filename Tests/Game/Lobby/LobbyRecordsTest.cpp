// The lobby's readers of the service's event records: texts bounded by the record and by their
// slot, short records refused, and search statuses checked before they name a text.

#include "EngineTypes/NetworkPacket.h"
#include "Game/Screens/Lobby/LobbyRecords.h"
#include "Game/Shells/Shell.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
struct LobbyRecordEvent
{
    explicit LobbyRecordEvent(const std::vector<uint8_t>& record)
        : packet(1082, 0, static_cast<uint32_t>(record.size()), record.empty() ? nullptr : record.data()),
          event(ShellEvent::AppMessage(1082u, &packet))
    {
    }
    NetworkPacket packet;
    ShellEvent event;
};
} // namespace

TEST(LobbyRecordsTest, TextsStopAtTheRecordsEndTheirZeroAndTheirBound)
{
    std::vector<uint8_t> record = {5, 0, 0, 0, 'a', 'b', 'c'};
    LobbyRecordEvent unended(record);
    std::string text;
    ASSERT_TRUE(LobbyRecords::ReadText(&unended.event, 4, 100, &text));
    EXPECT_EQ(text, "abc");
    ASSERT_TRUE(LobbyRecords::ReadText(&unended.event, 4, 2, &text));
    EXPECT_EQ(text, "ab");
    ASSERT_TRUE(LobbyRecords::ReadText(&unended.event, 7, 100, &text)) << "a text at the very end is empty";
    EXPECT_EQ(text, "");
    EXPECT_FALSE(LobbyRecords::ReadText(&unended.event, 8, 100, &text)) << "past the record";
    int32_t word = 0;
    ASSERT_TRUE(LobbyRecords::ReadWord(&unended.event, &word));
    EXPECT_EQ(word, 5);

    LobbyRecordEvent shortRecord({1, 2});
    EXPECT_FALSE(LobbyRecords::ReadWord(&shortRecord.event, &word));
    ShellEvent empty = ShellEvent::AppMessage(1065u, intptr_t(0));
    EXPECT_FALSE(LobbyRecords::ReadText(&empty, 0, 10, &text));
}

