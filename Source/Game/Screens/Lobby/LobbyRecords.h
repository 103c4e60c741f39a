#pragma once
// Reading the lobby service's event records as they arrive in a shell message: the record is the
// payload of the packet in the message's data. Every text is read only inside the record, stops at
// its end or at its first zero, and is cut to a bound, so a short or unended record from the wire
// never makes the lobby read past it.

#include "Engine/Network/NetworkService.h"

#include <cstddef>
#include <cstdint>
#include <string>

struct ShellEvent;

namespace LobbyRecords
{
enum : int
{
    // The longest text a lobby event may carry.
    MaxEventText = 1023,
};

// The record of an application message: its bytes and size (null and 0 without one).
const uint8_t* RecordOf(const ShellEvent* event, size_t* size);
// The int32 at the start of the record; false when the record is shorter than four bytes.
bool ReadWord(const ShellEvent* event, int32_t* value);
// The text from an offset of the record, cut at the record's end, at its first zero and at
// maxLength characters. False when the record does not reach the offset.
bool ReadText(const ShellEvent* event, size_t offset, size_t maxLength, std::string* text);

// A text for a one-line display: every control character (line feeds, tabs) becomes a blank.
std::string OneLine(const std::string& text);

// A LAN game's row, its place told: "Fairway: Anna 192.168.1.7:40001", its host's name and the
// address it answers at; a place heard after another place announcing the same game is marked
// ("Fairway again: ..."). A game without a place shows its name alone.
std::string GamePlaceRow(const std::string& entry, const NetworkService::GamePlace* place);
} // namespace LobbyRecords
