#pragma once
// The pairing under a real top shell on an 800 x 600 display: fresh game settings, golfers made
// to order, boxes answered by a recording message manager, and doubles for the network and
// season services.

#include "EngineTypes/GameSettings.h"
#include "EngineTypes/Player.h"
#include "Game/App/AppShell.h"
#include "Game/App/PairingShell.h"
#include "Engine/EngineCalls.h"
#include "Engine/GolfKernel.h"
#include "Engine/Interfaces.h"
#include "Engine/SystemCommand.h"
#include "Platform/Language/Language.h"
#include "Platform/Utils/Random.h"
#include "Support/DisplayedProgramFixture.h"
#include "Support/RecordingMessages.h"

#include <deque>
#include <string>
#include <vector>

// The pairing with the machines of a network game and a season's scores stood in for.
class PairingDouble : public CPairingShell
{
public:
    explicit PairingDouble(CShell* top) : CPairingShell(top) {}

    bool m_host = false;
    bool m_scores = false;
    int m_sent = 0;
    // Where the sendings are counted: a test that outlives the screen counts them in its own.
    int* m_sentCount = &m_sent;

protected:
    bool IsRemoteHost() override { return m_host; }
    void SendGameToEveryone() override { ++*m_sentCount; }
    bool SetTournamentScores() override { return m_scores; }
};

class PairingTest : public DisplayedProgramTest
{
protected:
    PairingTest()
    {
        m_kernel.BootStrap(&m_display, &m_messages);
        m_top = new CAppShell(nullptr);
        m_top->SetScreenFactory(&m_factory);
        POINT origin{0, 0};
        SIZE size{800, 600};
        m_top->Move(&origin, &size);
        m_settings = CSystemCommand().GetGameSettings();
        m_settings->FlushSelectedPlayers();
        m_settings->GameType(PLAYGOLF_STANDARD);
        m_settings->TypeOfPlay(TYPEOFPLAY_STROKE);
        m_settings->NewGame(true);
        m_settings->FirstHoleNumber(1);
        m_settings->LastHoleNumber(18);
        SeedRandom(20261214);
        EngineCalls::Clear();
        m_log.Clear();
    }

    ~PairingTest() override { delete m_top; }

    PlayerReferenceArray& Selected() { return m_settings->GetSelectedPlayers(); }

    CPlayer* AddHuman(const char* name)
    {
        auto* player = new HumanPlayer();
        player->SetName(name);
        Selected().Add(new PlayerReference(player));
        return player;
    }

    // A computer golfer of the selection; with a group name it came from that computer group.
    AIGolfer* AddComputer(const char* name, const char* group = "")
    {
        auto* golfer = new AIGolfer();
        golfer->SetName(name);
        golfer->SetGroup(group);
        Selected().Add(new PlayerReference(golfer));
        return golfer;
    }

    // A computer golfer group with members named <name>1, <name>2, ...
    AIGroup* AddGroup(const char* name, int members)
    {
        auto* group = new AIGroup();
        group->SetName(name);
        for (int i = 1; i <= members; ++i)
        {
            auto* golfer = new AIGolfer();
            golfer->SetName((std::string(name) + std::to_string(i)).c_str());
            group->AddMember(golfer);
        }
        Selected().Add(new PlayerReference(group));
        return group;
    }

    // Opens a pairing as the top shell does: attached and activated, which does all its work.
    PairingDouble* OpenPairing(bool host = false, bool scores = false)
    {
        auto* pairing = new PairingDouble(m_top);
        pairing->m_host = host;
        pairing->m_scores = scores;
        m_top->AddShell(pairing);
        return pairing;
    }

    std::vector<std::string> Names()
    {
        std::vector<std::string> names;
        for (int i = 0; i < Selected().GetSize(); ++i)
            names.push_back(Selected().GetAt(i)->GetPlayer()->GetName());
        return names;
    }

    std::vector<int> Pairings()
    {
        std::vector<int> pairings;
        for (int i = 0; i < Selected().GetSize(); ++i)
            pairings.push_back(Selected().GetAt(i)->GetPlayer()->Pairing());
        return pairings;
    }

    CPlayer* Find(const std::string& name)
    {
        for (int i = 0; i < Selected().GetSize(); ++i)
            if (name == Selected().GetAt(i)->GetPlayer()->GetName())
                return Selected().GetAt(i)->GetPlayer();
        return nullptr;
    }

    bool IsChild(CShell* shell) { return m_top->HasShell(shell); }

    RecordingMessages m_messages;
    CGolfKernel m_kernel;
    CAppShell* m_top = nullptr;
    CGameSettings* m_settings = nullptr;
};
