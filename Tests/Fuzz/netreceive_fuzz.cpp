// Game packets as a transport hands them to the network layer, from a member of the game, the
// host, this machine itself or a stranger (the first byte chooses). Whatever is queued must be
// a whole packet of the bytes given, stamped with the sender the transport vouched for.

#include "FuzzSupport.h"

#include "FuzzGameService.h"

#include <cstring>

namespace
{
// A game of three: this machine (1), the host (2) and a member (3); nothing it sends goes out.
class FuzzGameService : public Fuzz::GameService
{
public:
    FuzzGameService() : GameService(1, 2, 3, false) {}
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    static const int kSenders[] = {2, 3, 1, 9, -1, 0};
    const int sender = kSenders[data[0] % 6];
    FuzzGameService service;
    const bool queued = service.ReceivePacket(sender, data + 1, size - 1);
    NetworkRecord record;
    const bool taken = service.TakeRecord(record);
    Fuzz::Check(queued == taken, "a packet is queued exactly when it is accepted");
    if (!taken)
        return 0;
    Fuzz::Check(sender == 2 || sender == 3, "only members other than this machine are heard");
    Fuzz::Check(record.data && record.data->GetTransmitSize() == size - 1,
                "the queued packet is the bytes given");
    Fuzz::Check(record.data->GetSender() == sender,
                "the packet carries the sender the transport vouched for");
    Fuzz::Check(record.id == static_cast<int>(record.data->GetType()),
                "the record's id is the packet's kind");
    Fuzz::Check(std::memcmp(record.data->GetTransmitData() + 8, data + 1 + 8, size - 1 - 8) == 0,
                "nothing but the sender is changed");
    const uint32_t kind = record.data->GetType();
    if (kind == PACKET_GAME_SETTINGS || kind == PACKET_PLAYER_LIST || kind == PACKET_WIND)
        Fuzz::Check(sender == 2, "the host's kinds come from the host");
    Fuzz::Check(!service.HasRecord(), "one packet, one record");
    return 0;
}
