#pragma once
// Checks a record's flag word against a full table of its named flags: each accessor must set,
// read and clear exactly its own bit, and no two names may share a bit.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <vector>

template <class Record> struct FlagRow
{
    const char* name;
    uint32_t bit;
    std::function<bool(const Record&)> get;
    std::function<void(Record&, bool)> set;
};

// The record's whole word is read and written through wordOf and setWord.
template <class Record>
void CheckFlagTable(const std::vector<FlagRow<Record>>& rows, const std::function<Record*()>& make,
                    const std::function<uint32_t(const Record&)>& wordOf,
                    const std::function<void(Record&, uint32_t)>& setWord)
{
    std::set<uint32_t> bits;
    for (const FlagRow<Record>& row : rows)
    {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(1, __builtin_popcount(row.bit)) << "a flag is one bit";
        EXPECT_TRUE(bits.insert(row.bit).second) << "two flags share a bit";

        std::unique_ptr<Record> record(make());
        setWord(*record, 0);
        row.set(*record, true);
        EXPECT_EQ(row.bit, wordOf(*record)) << "the setter sets its own bit and no other";
        EXPECT_TRUE(row.get(*record));
        // With only this bit set, every other name answers false: no getter reads this bit.
        for (const FlagRow<Record>& other : rows)
        {
            if (other.bit != row.bit)
            {
                EXPECT_FALSE(other.get(*record)) << other.name << " answers for " << row.name;
            }
        }
        row.set(*record, false);
        EXPECT_EQ(0u, wordOf(*record));
        EXPECT_FALSE(row.get(*record));

        setWord(*record, ~0u);
        EXPECT_TRUE(row.get(*record));
        row.set(*record, false);
        EXPECT_EQ(~row.bit, wordOf(*record)) << "the setter clears its own bit and no other";
        EXPECT_FALSE(row.get(*record));
    }
}
