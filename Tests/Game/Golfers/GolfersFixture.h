#pragma once
// Who's playing under a real top shell on an 800 x 600 display: fresh game settings, golfers made
// to order, boxes answered from a script, and doubles for the golfer editor's edit slots, the
// network and the season service.

#include "EngineTypes/GameSettings.h"
#include "EngineTypes/Player.h"
#include "Game/App/AppShell.h"
#include "Game/Screens/Golfers/WhosPlayingShell.h"
#include "Engine/EngineCalls.h"
#include "Engine/GolfKernel.h"
#include "Engine/Interfaces.h"
#include "Engine/SystemCommand.h"
#include "Platform/Language/Language.h"
#include "Support/DisplayedProgramFixture.h"
#include "Support/RecordingMessages.h"

#include <deque>
#include <string>
#include <vector>

// What the doubles saw, kept by the test so that it outlives the screen.
struct DoubleLog
{
    std::vector<std::string> calls;
    bool host = false;
    bool editBegins = true;
    bool seasonRefuses = false;
    // The edit begins in the golfer editor's own slots instead of being recorded.
    bool realEdit = false;
};

class WhosPlayingDouble : public CWhosPlayingShell
{
public:
    WhosPlayingDouble(CShell* parent, DoubleLog* log) : CWhosPlayingShell(parent), m_log(log) {}
    using CWhosPlayingShell::GetRefusalText;

protected:
    bool BeginGolferEdit(PlayerReference* golfer, int returnScreen) override
    {
        if (m_log->realEdit)
            return CWhosPlayingShell::BeginGolferEdit(golfer, returnScreen);
        m_log->calls.push_back("edit " + std::string(golfer ? golfer->GetPlayer()->GetName() : "(new)") +
                               " " + std::to_string(returnScreen));
        return m_log->editBegins;
    }
    bool IsNetworkHost() override { return m_log->host; }
    bool IsRefusedBySeason(const char*) override { return m_log->seasonRefuses; }

    DoubleLog* m_log;
};

class NetworkSetupDouble : public NetworkGolferSetupScreen
{
public:
    explicit NetworkSetupDouble(DoubleLog* log) : m_log(log) {}

protected:
    bool IsNetworkHost() override { return m_log->host; }
    void SendPlayerListToHost() override { m_log->calls.push_back("send"); }

    DoubleLog* m_log;
};

// The root hears the messages the screens give it.
class GolfersTest : public DisplayedProgramTest
{
protected:
    GolfersTest()
    {
        m_kernel.BootStrap(&m_display, &m_boxes);
        m_top = new CAppShell(nullptr);
        m_top->SetScreenFactory(&m_factory);
        POINT origin{0, 0};
        SIZE size{800, 600};
        m_top->Move(&origin, &size);
        m_settings = CSystemCommand().GetGameSettings();
        m_settings->FlushSelectedPlayers();
        m_settings->FlushAvailablePlayers();
        m_settings->GameType(PLAYGOLF_STANDARD);
        m_settings->TypeOfPlay(TYPEOFPLAY_STROKE);
        m_settings->UseHandicap(false);
        m_settings->SideBets(false);
        EngineCalls::Clear();
        m_log.Clear();
    }

    ~GolfersTest() override { delete m_top; }

    PlayerReferenceArray& Selected() { return m_settings->GetSelectedPlayers(); }
    PlayerReferenceArray& Available() { return m_settings->GetAvailablePlayers(); }

    template <class Golfer = HumanPlayer> Golfer* Make(const char* name)
    {
        auto* golfer = new Golfer();
        golfer->SetName(name);
        return golfer;
    }
    CPlayer* Add(PlayerReferenceArray& list, CPlayer* golfer)
    {
        list.Add(new PlayerReference(golfer));
        return golfer;
    }
    // A computer golfer group with members named <name>1, <name>2, ...
    AIGroup* MakeGroup(const char* name, int members)
    {
        auto* group = Make<AIGroup>(name);
        for (int i = 1; i <= members; ++i)
            group->AddMember(Make<AIGolfer>((std::string(name) + std::to_string(i)).c_str()));
        return group;
    }

    WhosPlayingDouble* Open()
    {
        auto* screen = new WhosPlayingDouble(m_top, &m_doubles);
        m_top->AddShell(screen);
        return screen;
    }
    NetworkSetupDouble* OpenNetwork()
    {
        CShell::SetAppShell(m_top);
        auto* screen = new NetworkSetupDouble(&m_doubles);
        m_top->AddShell(screen);
        return screen;
    }

    static std::vector<std::string> Names(const PlayerReferenceArray& list)
    {
        std::vector<std::string> names;
        for (int i = 0; i < list.GetSize(); ++i)
            names.push_back(list.GetAt(i)->GetPlayer()->GetName());
        return names;
    }
    static std::vector<std::string> Rows(const ListBoxInfo* list)
    {
        std::vector<std::string> rows;
        for (int i = 0; i < list->GetRowCount(); ++i)
            rows.push_back(list->GetRow(i).GetString());
        return rows;
    }

    // Runs the top shell a few steps (posted commands are taken one per step).
    void Steps(int count = 3)
    {
        for (int i = 0; i < count; ++i)
            m_top->RunTick();
    }

    bool IsOpen(CShell* screen) { return m_top->HasShell(screen); }

    RecordingMessages m_boxes;
    CGolfKernel m_kernel;
    CAppShell* m_top = nullptr;
    CGameSettings* m_settings = nullptr;
    DoubleLog m_doubles;
};
