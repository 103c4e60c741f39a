#include "Engine/Network/LanService.h"
#include "Engine/Network/NetworkService.h"
#include "Engine/Network/XmppService.h"

// The transports of the program by kind: the LAN (its host listens on TCP, games are found by
// UDP broadcast) and the Internet lobby (an XMPP server).
std::unique_ptr<NetworkService> MakeShippedNetworkService(int kind)
{
    switch (kind)
    {
    case NetworkService::KIND_LAN:
        return std::make_unique<LanService>();
    case NetworkService::KIND_INTERNET:
        return std::make_unique<XmppService>();
    default:
        return nullptr;
    }
}
