// Packets from the other machines of a LAN game while its round is played, past the parser: each
// is received by the network layer as its transport would hand it over, the session delivers it
// to the shell tree in its step, and the remote control of the other machine's golfer takes what
// is addressed to it and plays its turn steps; the hole is then ended and its scores written. The
// round is group 0's game of this machine's golfer Ann and Rae, the golfer of machine 3; machine 2
// hosts, machine 4 is a member with no golfer, and 9 is a stranger.
//
// The input is a list of packets: a byte choosing the sender, a byte the kind (and the sub-code
// of the kinds that have one), a byte the golfer addressed, a length byte and that many bytes of
// payload. Whatever arrives, nothing faults, the round's golfers stay the selection's (none is
// rebuilt while they play), and no count taken from another machine leaves a hole's bounds.

#include "FuzzSupport.h"

#include "Engine/Commands.h"
#include "Engine/CourseManager.h"
#include "Engine/EngineCalls.h"
#include "Engine/GolfKernel.h"
#include "Engine/Network/NetworkService.h"
#include "Engine/Round/RoundGame.h"
#include "Engine/SystemCommand.h"
#include "EngineTypes/GameSettings.h"
#include "EngineTypes/NetworkPacket.h"
#include "EngineTypes/Player.h"
#include "Game/App/NetworkSessionShell.h"
#include "Game/Round/RemotePlayerControl.h"
#include "Game/Shells/GolfShell.h"

#include "FuzzGameService.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace
{
constexpr int kOwnId = 1;
constexpr int kHostId = 2;
constexpr int kRaeMachine = 3;

// A game of four: this machine, the host and two members.
class FuzzRoundService : public Fuzz::GameService
{
public:
    FuzzRoundService() : GameService(kOwnId, kHostId, 4, true) {}
};

CGameSettings& Settings()
{
    return *CSystemCommand().GetGameSettings();
}

struct Program
{
    std::unique_ptr<CGolfKernel> kernel;
    FuzzRoundService* service = nullptr;
    CGolfShell* root = nullptr;
    NetworkSessionShell* session = nullptr;
    CGolfShell* level = nullptr;
};

Program& TheProgram()
{
    static Program program = []
    {
        Program made;
        Fuzz::UserFolder();
        Files::SetInstallFolder(PARVELLA_SOURCE_DATA);
        CCourseManager::Instance().SetCourseFolder("");
        CCourseManager::Instance().FindAllCourses();
        made.kernel = std::make_unique<CGolfKernel>();
        Fuzz::Check(CCourseManager::Instance().CreateCourse(CCourseManager::DefaultCourseGuid(),
                                                            Settings()) != nullptr,
                    "the course is there");
        auto service = std::make_unique<FuzzRoundService>();
        made.service = service.get();
        NetworkService::SetCurrent(std::move(service));
        // A session asking for a LAN connection keeps this one.
        NetworkService::SetFactory([](int) { return std::unique_ptr<NetworkService>(); });
        made.root = new CGolfShell();
        CShell::SetAppShell(made.root);
        made.session = new LANSessionShell();
        made.root->AddShell(made.session);
        made.level = new CGolfShell();
        made.root->AddShell(made.level);
        return made;
    }();
    return program;
}

PlayerReference* Golfer(int kind, const char* name, int owner)
{
    auto* reference = new PlayerReference();
    reference->CreatePlayer(kind);
    CPlayer* player = reference->GetPlayer();
    player->SetName(name);
    player->Pairing(0);
    player->SetRemoteID(owner);
    return reference;
}

const uint32_t kKinds[] = {
    PACKET_GAME_SETTINGS, PACKET_PLAYER_LIST, PACKET_STATE_CHANGE, PACKET_PLAYER_ACTION, PACKET_SWING,
    PACKET_PLAYER_INFO,   PACKET_DROP,        PACKET_FINISH_TURN,  PACKET_TOOLBAR,       NETEVENT_GAME_START};
const uint32_t kSubCodes[] = {0,
                              PACKETCODE_INFO,
                              PACKETCODE_PLAYER_INFO,
                              PACKETCODE_DROP,
                              PACKETCODE_CANCEL_DROP,
                              PACKETCODE_CHANGE_CLUB,
                              PACKETCODE_SHOT_SETUP,
                              PACKETCODE_AIM_LEFT};
const int kSenders[] = {kRaeMachine, kHostId, 4, 9, kOwnId};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Program& program = TheProgram();
    EngineCalls::Clear();
    program.kernel->GameManager()->RemoveAllGames();
    Settings().FlushSelectedPlayers();
    // Half the inputs play on the host, half on a client.
    program.service->m_own = size > 0 && data[0] & 0x80 ? kHostId : kOwnId;

    PlayerReference* ann = Golfer(PLAYERKIND_HUMAN, "Ann", program.service->m_own);
    PlayerReference* rae = Golfer(PLAYERKIND_HUMAN + PLAYERKIND_REMOTE_OFFSET, "Rae", kRaeMachine);
    Settings().GetSelectedPlayers().Add(ann);
    Settings().GetSelectedPlayers().Add(rae);
    CGameCommand game;
    Fuzz::Check(game.Create(0) == 0 && game.StartGame(nullptr), "the round starts");
    game.StartHole();
    auto* control = new RemotePlayerControl(0, 1);
    program.level->AddShell(control);

    size_t at = 0;
    while (at + 4 <= size)
    {
        const int sender = kSenders[data[at] % 5];
        const uint32_t kind = kKinds[data[at + 1] % 10];
        const uint32_t subCode = kSubCodes[(data[at + 1] / 10) % 8];
        const uint32_t player = data[at + 2] % 3;
        const size_t length = data[at + 3];
        at += 4;
        std::vector<uint8_t> payload(data + at, data + std::min(size, at + length));
        at += length;
        // Fixed records are given their size (the parser refuses others): the bytes fill them.
        if (kind == PACKET_STATE_CHANGE || kind == PACKET_PLAYER_INFO)
            payload.resize(sizeof(PlayerInformation));
        else if (kind == PACKET_SWING)
            payload.resize(sizeof(SWINGINFO_MSG));
        else if (kind == PACKET_GAME_SETTINGS)
            payload.resize(236);
        else if (kind == PACKET_PLAYER_LIST && payload.size() >= 2)
        {
            int16_t count = 0;
            std::memcpy(&count, payload.data(), 2);
            count = static_cast<int16_t>(count & 1);
            std::memcpy(payload.data(), &count, 2);
            payload.resize(2 + 6047 * static_cast<size_t>(count));
            // A machine's list holds its own golfers.
            if (count == 1)
                std::memcpy(payload.data() + 2 + 6006, &sender, 4);
        }
        NetworkPacket packet(kind, 0x41u, static_cast<uint32_t>(payload.size()),
                             payload.empty() ? nullptr : payload.data());
        packet.SetSubType(subCode);
        packet.SetGameID(0);
        packet.SetPlayerID(player);
        program.service->ReceivePacket(sender, packet.GetTransmitData(), packet.GetTransmitSize());
        program.session->PumpMessages();
        program.level->TickShell(control);
        program.level->TickShell(control);
    }

    // The hole's end: the other machine's report is taken, or the hole ends on what was played.
    control->ClearCommands();
    control->PostCommand(PLAYERCMD_SEND_INFO);
    program.level->TickShell(control);
    const PlayerReferenceArray& selected = Settings().GetSelectedPlayers();
    Fuzz::Check(selected.GetSize() == 2 && selected.GetAt(0) == ann && selected.GetAt(1) == rae,
                "the round's golfers are not rebuilt while it is played");
    Round::RoundGame* round = game.Game();
    for (int i = 0; round && i < round->NumPlayers(); ++i)
    {
        const CPlayer* p = round->Player(i);
        Fuzz::Check(p->GetStrokesThisHole() <= 255 && p->GetPuttsThisHole() <= 255,
                    "a hole's counts within bounds");
    }
    // Whoever is still playing picks up (playing the hole out would cost most of the run).
    for (int i = 0; round && i < round->NumPlayers(); ++i)
        round->PickUp(i);
    game.FinishHole();
    for (int i = 0; round && i < round->NumPlayers(); ++i)
        for (const Round::CardHole& hole : round->GetCard(i).holes)
            Fuzz::Check(hole.strokes >= 0 && hole.strokes <= 255, "a card's strokes within bounds");

    program.level->RemoveShell(control);
    program.kernel->GameManager()->RemoveAllGames();
    Settings().FlushSelectedPlayers();
    return 0;
}
