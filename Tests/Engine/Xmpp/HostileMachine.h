// What a machine driven by a test sends into the honest programs' network game, as a member that
// wants to score for, or take the place of, golfers it does not play: player lists of its own and
// reports of its golfer. The same for a LAN member and a lobby account (any service with SendBytes
// and OwnClientId).
#pragma once

#include "Engine/Network/PlayerListRecord.h"
#include "EngineTypes/NetworkPacket.h"
#include "EngineTypes/Player.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace HostileMachine
{
// A player list to everybody of the game: its golfers as a machine sends its own.
template <class Service>
bool SendList(Service& machine, const std::vector<PlayerListRecord::Entry>& golfers)
{
    const std::vector<uint8_t> payload = PlayerListRecord::Write(golfers);
    NetworkPacket list(PACKET_PLAYER_LIST, 0, static_cast<uint32_t>(payload.size()), payload.data());
    return machine.SendBytes(-1, list.GetTransmitData(), list.GetTransmitSize());
}

// A golfer of the machine's own, as a joining machine chooses one.
template <class Service>
PlayerListRecord::Entry Golfer(Service& machine, const char* alias, const char* name)
{
    PlayerListRecord::Entry golfer;
    golfer.kind = PLAYERKIND_HUMAN;
    golfer.clientId = machine.OwnClientId();
    golfer.alias = alias;
    std::snprintf(golfer.base.m_profile.m_name, sizeof(golfer.base.m_profile.m_name), "%s", name);
    return golfer;
}

// A golfer's place in its group as a trace lines the group up ("Group 0 (game N): NAME (KIND), ..."),
// and the group's game id; -1 while the line is not there.
inline int PlaceOf(const std::string& trace, const std::string& name, int* gameId = nullptr)
{
    const size_t group = trace.find("Group 0 (game ");
    if (group == std::string::npos)
        return -1;
    const size_t lineEnd = trace.find('\n', group);
    const std::string line =
        trace.substr(group, lineEnd == std::string::npos ? std::string::npos : lineEnd - group);
    const size_t colon = line.find("):");
    const size_t at = line.find(name);
    if (colon == std::string::npos || at == std::string::npos)
        return -1;
    if (gameId)
        *gameId = std::atoi(line.c_str() + std::string("Group 0 (game ").size());
    int index = 0;
    for (size_t i = colon; i < at; ++i)
        index += line[i] == ',' ? 1 : 0;
    return index;
}

// The machine's reports of its golfer on a hole of the round (as its local control sends them),
// mid-hole and of the hole's end: 30,000 strokes.
template <class Service>
bool SendReports(Service& machine, int gameId, int index, int hole)
{
    PlayerInformation report{};
    report.m_runningHole = static_cast<int16_t>(hole);
    report.m_strokes = 30000;
    bool sent = true;
    for (const auto& [kind, subType] :
         {std::pair<uint32_t, uint32_t>{PACKET_PLAYER_INFO, PACKETCODE_PLAYER_INFO},
          std::pair<uint32_t, uint32_t>{PACKET_STATE_CHANGE, PACKETCODE_INFO}})
    {
        NetworkPacket packet(kind, PACKETFLAG_GAME, sizeof(report), &report);
        packet.SetSubType(subType);
        packet.SetGameID(static_cast<uint32_t>(gameId));
        packet.SetPlayerID(static_cast<uint32_t>(index));
        packet.SetSender(machine.OwnClientId());
        sent = machine.SendBytes(-1, packet.GetTransmitData(), packet.GetTransmitSize()) && sent;
    }
    return sent;
}
// The machine's swing for its golfer and then its report of the hole's end claiming no stroke at
// all: fewer than the swing it sent made.
template <class Service>
bool SendSwingAndFewerStrokes(Service& machine, int gameId, int index, int hole)
{
    SWINGINFO_MSG swing{};
    swing.m_power = 1.0f;
    // Addressed from a place nobody stands at: the golfer's place at the ball is never taken.
    swing.m_fromX = -5.0f * 36.0f;
    PlayerInformation report{};
    report.m_runningHole = static_cast<int16_t>(hole);
    report.m_strokes = 0;
    NetworkPacket swingPacket(PACKET_SWING, PACKETFLAG_GAME, sizeof(swing), &swing);
    NetworkPacket reportPacket(PACKET_STATE_CHANGE, PACKETFLAG_GAME, sizeof(report), &report);
    reportPacket.SetSubType(PACKETCODE_INFO);
    bool sent = true;
    for (NetworkPacket* packet : {&swingPacket, &reportPacket})
    {
        packet->SetGameID(static_cast<uint32_t>(gameId));
        packet->SetPlayerID(static_cast<uint32_t>(index));
        packet->SetSender(machine.OwnClientId());
        sent = machine.SendBytes(-1, packet->GetTransmitData(), packet->GetTransmitSize()) && sent;
    }
    return sent;
}

// The machine's report that the ball of its golfer's first stroke came to rest at a place of its
// choosing (yards in the hole's frame), wherever the swing it sent put it.
template <class Service>
bool SendBallAtRestElsewhere(Service& machine, int gameId, int index, int hole, float x, float z)
{
    PlayerInformation report{};
    report.m_runningHole = static_cast<int16_t>(hole);
    report.m_strokes = 1;
    // The step of the turn the report is of, as it goes on the wire: the ball at rest.
    report.m_pendingCommand = 126;
    report.m_positions[1].m_point = APosition(x * 36.0f, 0.0f, z * 36.0f);
    NetworkPacket packet(PACKET_PLAYER_INFO, PACKETFLAG_GAME, sizeof(report), &report);
    packet.SetSubType(PACKETCODE_PLAYER_INFO);
    packet.SetGameID(static_cast<uint32_t>(gameId));
    packet.SetPlayerID(static_cast<uint32_t>(index));
    packet.SetSender(machine.OwnClientId());
    return machine.SendBytes(-1, packet.GetTransmitData(), packet.GetTransmitSize());
}
} // namespace HostileMachine
