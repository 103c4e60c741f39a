// Golfer profiles ("Players\<name>.plr"). The input is a profile without its closing CRC: when
// the golfer's body reads, the right CRC is added so that the whole load is reached, through a
// file as the program reads it. A profile that loads must save, and load and save again to the
// same bytes.

#include "FuzzSupport.h"

#include "EngineTypes/Player.h"
#include "EngineTypes/TBFile.h"

#include <cstring>

namespace
{
std::string SaveToBuffer(const PlayerReference& ref)
{
    TBFile out;
    out.OpenBuffer();
    Fuzz::Check(ref.Save(out), "a loaded golfer saves");
    return out.Data();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::UserFolder();
    // The loader refuses the raw bytes or takes them; either way it must not fault.
    {
        TBFile raw;
        raw.OpenMemory(data, size);
        PlayerReference ref;
        ref.Load(raw);
    }

    // Find where the golfer's body ends and close it with its CRC.
    TBFile probe;
    probe.OpenMemory(data, size);
    char magic[4];
    uint16_t version = 0;
    uint8_t kind = 0;
    if (!probe.ReadBytes(magic, 4) || !probe.ReadUint16(version) || !probe.ReadUint8(kind))
        return 0;
    CPlayer* player = CreatePlayerOfKind(kind);
    if (!player)
        return 0;
    const bool bodyReads = player->ReadAllPlayer(probe);
    delete player;
    if (!bodyReads)
        return 0;
    std::string whole(reinterpret_cast<const char*>(data), probe.Tell());
    const uint32_t crc = TBFile::Crc32(whole.data(), whole.size());
    whole.append(reinterpret_cast<const char*>(&crc), 4);

    Fuzz::WriteFile("Players/Fuzz.plr", reinterpret_cast<const uint8_t*>(whole.data()), whole.size());
    PlayerReference loaded;
    if (!loaded.LoadFile("Players\\Fuzz.plr"))
        return 0;
    const std::string first = SaveToBuffer(loaded);
    TBFile again;
    again.OpenMemory(first.data(), first.size());
    PlayerReference reloaded;
    Fuzz::Check(reloaded.Load(again) && again.AtEnd(), "a saved golfer loads back");
    Fuzz::Check(SaveToBuffer(reloaded) == first, "a golfer saves the same bytes twice");
    return 0;
}
