#include "Engine/Network/NetworkService.h"

#include "Engine/Network/PlayerListRecord.h"
#include "EngineTypes/GameSettings.h"
#include "EngineTypes/RecordChecks.h"
#include "EngineTypes/Refusal.h"

#include <algorithm>
#include <cstring>

namespace
{
std::unique_ptr<NetworkService>& CurrentServiceSlot()
{
    static std::unique_ptr<NetworkService> service;
    return service;
}

NetworkService::Factory& ServiceFactorySlot()
{
    static NetworkService::Factory factory;
    return factory;
}

// The exact payload sizes of the kinds whose payload is a fixed record; 0 for a kind of any size.
constexpr uint32_t kGameSettingsSize = sizeof(CBaseGameSettings);
constexpr uint32_t kPlayerListRecordSize = 6047;
constexpr uint32_t kSituationSize = 143;

bool HostOnlyKind(uint32_t kind)
{
    // The player list is not among them: a client sends its own golfers to the host (the reader
    // then checks that every golfer in it is the sender's).
    return kind == PACKET_GAME_SETTINGS || kind == PACKET_WIND || kind == NETEVENT_GAME_START;
}

// Whether the machines of a game send each other records of a kind: the game's settings, its player
// list and its start, and the game packets a session forwards (the kinds that stay on the machine
// that made them never leave it).
bool SentBetweenMachines(uint32_t kind)
{
    return kind == PACKET_GAME_SETTINGS || kind == PACKET_PLAYER_LIST || kind == NETEVENT_GAME_START ||
           IsForwardedKind(kind);
}

bool PayloadSizeFits(const NetworkPacket& packet)
{
    const uint32_t size = packet.GetDataSize();
    switch (packet.GetType())
    {
    case PACKET_GAME_SETTINGS:
        return size == kGameSettingsSize;
    case PACKET_PLAYER_LIST:
    {
        if (size < 2)
            return false;
        int16_t count = 0;
        std::memcpy(&count, packet.GetData(), sizeof(count));
        return count >= 0 && size == 2 + kPlayerListRecordSize * static_cast<uint32_t>(count);
    }
    case PACKET_SITUATION:
        return size == kSituationSize;
    case NETEVENT_GAME_START:
        return size == 0;
    default:
        return true;
    }
}
} // namespace

NetworkService::~NetworkService() = default;

bool NetworkService::TakeRecord(NetworkRecord& out)
{
    if (m_records.empty())
        return false;
    out = std::move(m_records.front());
    m_records.pop_front();
    return true;
}

void NetworkService::PushRecord(NetworkRecord record)
{
    if (m_records.size() >= kMaxQueuedRecords)
    {
        // Drop the oldest lobby event to make room; when only game packets wait, the newest
        // record is refused instead (the game then notices the gap through its bounded waits).
        for (auto it = m_records.begin(); it != m_records.end(); ++it)
        {
            if (it->id >= NETEVENT_CHAT_LINE)
            {
                m_records.erase(it);
                m_records.push_back(std::move(record));
                return;
            }
        }
        TraceRefusal("Network", record.id, record.data ? record.data->GetSender() : -1,
                     "%d records wait to be taken already", static_cast<int>(m_records.size()));
        return;
    }
    m_records.push_back(std::move(record));
}

bool NetworkService::TakeGameSettingsArrival(const std::string& game)
{
    const bool arrived = m_settingsArrived && m_settingsGame == game;
    m_settingsArrived = false;
    return arrived;
}

bool NetworkService::ReceivePacket(int sender, const uint8_t* bytes, size_t size)
{
    // The kind of what came, for the trace of a refusal, before the packet is known to be whole.
    const int named = NetworkPacket::KindOfTransmitData(bytes, size);
    if (sender < 0 || sender == OwnClientId() || !IsGameMember(sender))
    {
        TraceRefusal("Network", named, sender, "the machine is not another member of this game");
        return false;
    }
    std::unique_ptr<NetworkPacket> packet(NetworkPacket::FromTransmitData(bytes, size));
    if (!packet)
    {
        TraceRefusal("Network", named, sender, "%u bytes that are no whole packet",
                     static_cast<unsigned>(size));
        return false;
    }
    if (!SentBetweenMachines(packet->GetType()))
    {
        TraceRefusal("Network", named, sender, "no machine sends this kind to another");
        return false;
    }
    if (!PayloadSizeFits(*packet))
    {
        TraceRefusal("Network", named, sender, "a payload of %u bytes, not the size of its kind",
                     packet->GetDataSize());
        return false;
    }
    if (HostOnlyKind(packet->GetType()) && sender != HostId())
    {
        TraceRefusal("Network", named, sender, "only the game's host sends this kind");
        return false;
    }
    if (packet->GetType() == PACKET_PLAYER_LIST)
    {
        // A client takes the list of the game from the host alone; the host takes each client's
        // list of its own golfers.
        if (OwnClientId() != HostId() && sender != HostId())
        {
            TraceRefusal("Network", named, sender,
                         "a client takes the game's player list from the host alone");
            return false;
        }
        std::vector<PlayerListRecord::Entry> entries;
        const PlayerListRecord::ReadError error =
            PlayerListRecord::Read(packet->GetData(), packet->GetDataSize(), sender, HostId(), entries);
        if (error != PlayerListRecord::ReadError::None)
        {
            TraceRefusal("Network", named, sender, "a player list whose records cannot be taken (%s)",
                         PlayerListRecord::ErrorText(error));
            return false;
        }
    }
    if (packet->GetType() == PACKET_GAME_SETTINGS)
    {
        // A host's settings are held to what a saved game's are, before their arrival counts.
        CBaseGameSettings base;
        std::memcpy(static_cast<void*>(&base), packet->GetData(), sizeof(base));
        std::string why;
        if (!RecordChecks::SettingsFit(base, &why))
        {
            TraceRefusal("Network", named, sender, "game settings a saved game could not hold (%s)", why.c_str());
            return false;
        }
    }
    packet->SetSender(sender);
    if (packet->GetType() == PACKET_GAME_SETTINGS)
    {
        m_settingsArrived = true;
        m_settingsGame = GetCurrentGameName();
    }
    NetworkRecord record;
    record.id = static_cast<int>(packet->GetType());
    record.data = std::move(packet);
    PushRecord(std::move(record));
    return true;
}

void NetworkService::QueueEvent(int id, const void* data, size_t size)
{
    if (size > NetworkPacket::kMaxPayload)
        return;
    NetworkRecord record;
    record.id = id;
    record.data = std::make_unique<NetworkPacket>(static_cast<uint32_t>(id), 0u,
                                                  static_cast<uint32_t>(size), data);
    PushRecord(std::move(record));
}

namespace
{
void PutText(std::vector<uint8_t>& record, size_t offset, size_t room, const std::string& text)
{
    // Cut to the slot and always ended; a zero inside the text ends it there.
    const size_t length = std::min(std::strlen(text.c_str()), room - 1);
    std::memcpy(record.data() + offset, text.data(), length);
    record[offset + length] = 0;
}
} // namespace

void NetworkService::QueueTextEvent(int id, int32_t value, const std::string& text)
{
    // A text event's record is its int32 and the text with its end, at most 1 KB of text.
    const size_t length = std::min(std::strlen(text.c_str()), size_t(1023));
    std::vector<uint8_t> record(4 + length + 1, 0);
    std::memcpy(record.data(), &value, 4);
    PutText(record, 4, length + 1, text);
    QueueEvent(id, record.data(), record.size());
}

void NetworkService::QueueSearchResult(int32_t status, const std::string& name, const std::string& text1,
                                       const std::string& text2)
{
    // status, name at 4 (16 bytes), a text at 20 (40 bytes), a text at 60 (64 bytes).
    std::vector<uint8_t> record(124, 0);
    std::memcpy(record.data(), &status, 4);
    PutText(record, 4, 16, name);
    PutText(record, 20, 40, text1);
    PutText(record, 60, 64, text2);
    QueueEvent(NETEVENT_SEARCH_RESULT, record.data(), record.size());
}

NetworkService* NetworkService::Current()
{
    return CurrentServiceSlot().get();
}

bool NetworkService::CreateCurrent(int kind)
{
    auto& slot = CurrentServiceSlot();
    if (slot && slot->GetKind() == kind)
        return true;
    if (slot)
    {
        slot->Disconnect();
        slot.reset();
    }
    Factory& factory = ServiceFactorySlot();
    slot = factory ? factory(kind) : MakeShippedNetworkService(kind);
    return slot != nullptr;
}

void NetworkService::DestroyCurrent()
{
    auto& slot = CurrentServiceSlot();
    if (slot)
        slot->Disconnect();
    slot.reset();
}

void NetworkService::SetCurrent(std::unique_ptr<NetworkService> service)
{
    CurrentServiceSlot() = std::move(service);
}

void NetworkService::SetFactory(Factory factory)
{
    ServiceFactorySlot() = std::move(factory);
}
