/*
 * Reads numbers and texts out of a shell message's packet and turns texts into single display
 * lines. ReadWord and ReadText both start from RecordOf, which gives null without an event, data
 * or payload, so they return false instead of reading.
 */
#include "Game/Screens/Lobby/LobbyRecords.h"

#include "EngineTypes/NetworkPacket.h"
#include "Game/Shells/Shell.h"

#include <cstring>

namespace LobbyRecords
{
const uint8_t* RecordOf(const ShellEvent* event, size_t* size)
{
    *size = 0;
    if (!event || !event->data)
        return nullptr;
    const auto* packet = reinterpret_cast<const PacketCore*>(event->data);
    const uint8_t* data = packet->GetData();
    if (!data)
        return nullptr;
    *size = packet->GetDataSize();
    return data;
}

bool ReadWord(const ShellEvent* event, int32_t* value)
{
    size_t size = 0;
    const uint8_t* data = RecordOf(event, &size);
    if (!data || size < sizeof(int32_t))
        return false;
    // Copied bytewise, because the payload need not be aligned for an int32.
    std::memcpy(value, data, sizeof(int32_t));
    return true;
}

bool ReadText(const ShellEvent* event, size_t offset, size_t maxLength, std::string* text)
{
    text->clear();
    size_t size = 0;
    const uint8_t* data = RecordOf(event, &size);
    // An offset equal to the size passes: a 4-byte record read from offset 4 gives an empty text
    // and true.
    if (!data || offset > size)
        return false;
    const size_t room = std::min(size - offset, maxLength);
    const auto* begin = reinterpret_cast<const char*>(data + offset);
    const void* end = std::memchr(begin, 0, room);
    text->assign(begin, end ? static_cast<const char*>(end) - begin : room);
    return true;
}

std::string OneLine(const std::string& text)
{
    std::string line = text;
    for (char& c : line)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = ' ';
    return line;
}

std::string GamePlaceRow(const std::string& entry, const NetworkService::GamePlace* place)
{
    if (!place || place->game.empty())
        return OneLine(entry);
    std::string row = place->game + (place->later ? " again: " : ": ") + place->host;
    if (!place->address.empty())
        row += " " + place->address;
    return OneLine(row);
}
} // namespace LobbyRecords
