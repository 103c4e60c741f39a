// Network packets as they arrive from another machine. A packet that is rebuilt must agree with
// the bytes it came from, and everything the session asks of it must stay inside them.

#include "FuzzSupport.h"

#include "EngineTypes/NetworkPacket.h"

#include <cstring>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::unique_ptr<NetworkPacket> packet(NetworkPacket::FromTransmitData(data, size));
    if (!packet)
        return 0;
    Fuzz::Check(packet->GetTransmitSize() == size &&
                    std::memcmp(packet->GetTransmitData(), data, size) == 0,
                "a rebuilt packet is the bytes it came from");
    Fuzz::Check(packet->GetDataSize() <= NetworkPacket::kMaxPayload, "the payload is within its limit");
    const uint32_t kind = packet->GetType();
    GetPacketForwarding(kind);
    DefaultPacketFlags(kind);
    IsGolferPacket(kind, packet->GetSubType());
    int32_t number = 0;
    float value = 0.0f;
    packet->ReadInt32Payload(number);
    packet->ReadFloatPayload(value);
    if (const uint8_t* payload = packet->GetData())
    {
        uint8_t sum = 0;
        for (uint32_t i = 0; i < packet->GetDataSize(); ++i)
            sum = static_cast<uint8_t>(sum + payload[i]);
        (void)sum;
    }
    NetworkPacket copy(*packet);
    PrepareForwarding(copy, true);
    PrepareForwarding(copy, false);
    return 0;
}
