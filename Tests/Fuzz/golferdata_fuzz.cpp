// The golfer data that ships with the game (Data/Golfers/Golfers.txt). Data that parses makes a
// golfer of each entry, as the golfer lists do.

#include "FuzzSupport.h"

#include "EngineTypes/Player.h"
#include "Engine/GolferStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<GolferStore::GolferEntry> golfers;
    std::string error;
    if (!GolferStore::ParseGolferData(text, golfers, error))
    {
        Fuzz::Check(golfers.empty() && !error.empty(), "refused data names its line and gives nothing");
        return 0;
    }
    for (const GolferStore::GolferEntry& entry : golfers)
    {
        CPlayer* player = GolferStore::MakeGolfer(entry);
        Fuzz::Check(player != nullptr, "every parsed golfer can be made");
        delete player;
    }
    return 0;
}
