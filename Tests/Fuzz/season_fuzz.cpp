// Season files (".gsf"). The input is a season file without its closing checksum, which is added
// so that the fuzzer reaches the reader of the rounds, tournaments and golfers; the raw bytes are
// tried too. A file that loads must write back the very same bytes, and load and write again to
// them.

#include "FuzzSupport.h"

#include "Engine/Round/Season.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string raw(reinterpret_cast<const char*>(data), size);
    std::string error;
    {
        Round::SeasonData season;
        if (Round::SeasonFile::Parse(raw, season, error))
            Fuzz::Check(Round::SeasonFile::Write(season) == raw, "a season file writes back its own bytes");
    }

    std::string whole = raw;
    const uint32_t sum = Round::SeasonFile::Checksum(whole, whole.size());
    for (int i = 0; i < 4; ++i)
        whole.push_back(static_cast<char>((sum >> (8 * i)) & 0xFF));
    Round::SeasonData season;
    if (!Round::SeasonFile::Parse(whole, season, error))
        return 0;
    const std::string first = Round::SeasonFile::Write(season);
    Fuzz::Check(first == whole, "a loaded season saves the bytes it was loaded from");
    Round::SeasonData again;
    Fuzz::Check(Round::SeasonFile::Parse(first, again, error), "a saved season loads back");
    Fuzz::Check(Round::SeasonFile::Write(again) == first, "a reloaded season saves the same bytes");
    // What the service works out from a season never faults, whatever the file held.
    for (Round::SeasonTournament& t : again.tournaments)
    {
        again.Standings(t);
        again.IsPlayoffPending(t);
        for (size_t r = 0; r < t.rounds.size(); ++r)
            again.MakeCut(t, static_cast<int>(r));
    }
    again.Golfers();
    return 0;
}
