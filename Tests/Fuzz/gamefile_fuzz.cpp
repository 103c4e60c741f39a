// Game files (".glf" saved games, ".rpl" replays, the backup). The input is a game file without
// its closing CRC, which is added so that the fuzzer reaches the reader of the records and the
// golfers; the raw bytes are tried too. A file that loads must save, and load and save again to
// the same bytes.

#include "FuzzSupport.h"

#include "EngineTypes/GameSettings.h"
#include "EngineTypes/TBFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::UserFolder();
    {
        const std::string raw = Fuzz::WriteFile("Save/Raw.glf", data, size);
        CGameSettings settings;
        settings.LoadFromFile(raw.c_str(), true);
    }

    std::string whole(reinterpret_cast<const char*>(data), size);
    const uint32_t crc = TBFile::Crc32(whole.data(), whole.size());
    whole.append(reinterpret_cast<const char*>(&crc), 4);
    const std::string path =
        Fuzz::WriteFile("Save/Fuzz.glf", reinterpret_cast<const uint8_t*>(whole.data()), whole.size());
    CGameSettings settings;
    if (!settings.LoadFromFile(path.c_str(), true))
        return 0;

    const std::string first = Fuzz::UserFolder() + "/Save/First.glf";
    const std::string second = Fuzz::UserFolder() + "/Save/Second.glf";
    Fuzz::Check(settings.SaveToFile(first.c_str(), true), "a loaded game saves");
    CGameSettings again;
    Fuzz::Check(again.LoadFromFile(first.c_str(), true), "a saved game loads back");
    Fuzz::Check(again.SaveToFile(second.c_str(), true), "a reloaded game saves");
    std::string a, b;
    Fuzz::Check(Files::ReadWholeFile(first, a) && Files::ReadWholeFile(second, b) && a == b,
                "a game saves the same bytes twice");
    return 0;
}
