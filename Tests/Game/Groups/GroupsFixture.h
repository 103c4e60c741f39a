#pragma once
// A group's game shell under a recording root (the application shell for the test) with the real
// engine: golfers made to order in the game settings, shots given by a table (every shot holes
// once the table is empty), boxes answered by a recording message manager, and control doubles
// made by a control maker installed for the test.

#include "EngineTypes/GameSettings.h"
#include "EngineTypes/Player.h"
#include "Game/Round/GameShell.h"
#include "Game/Round/GameShells.h"
#include "Game/Round/PlayerControlShell.h"
#include "Game/Shells/ModalLoop.h"
#include "Engine/EngineCalls.h"
#include "Engine/GolfKernel.h"
#include "Engine/Interfaces.h"
#include "Engine/Round/RoundGame.h"
#include "Engine/SystemCommand.h"
#include "Platform/Language/Language.h"
#include "Platform/Utils/Random.h"
#include "Platform/Win/Clock.h"
#include "Support/DisplayedProgramFixture.h"
#include "Support/RecordingShell.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

// Every box the engine is asked to show, answered from a script (IDOK when it is empty). A box
// can be made to run a modal loop as the program's boxes do: the tree's steps are pumped a few
// times before the answer comes.
class GroupMessages : public CMessageManager
{
public:
    struct Box
    {
        std::string text;
        std::string caption;
        UINT type;
    };

    int Show(const char* text, const char* caption, UINT type) override
    {
        return Record(text ? text : "", caption ? caption : "", type);
    }
    int Show(const char* text, int captionId, UINT type) override
    {
        return Record(text ? text : "", Text(captionId), type);
    }
    int Show(int textId, const char* caption, UINT type) override
    {
        return Record(Text(textId), caption ? caption : "", type);
    }
    int Show(int textId, int captionId, UINT type) override
    {
        return Record(Text(textId), Text(captionId), type);
    }
    int ShowRemote(const char* text, int captionId, UINT type) override
    {
        return Show(text, captionId, type);
    }

    static std::string Text(int id)
    {
        CString text;
        GetString(id, text);
        return text.GetString();
    }

    std::vector<Box> m_boxes;
    std::deque<int> m_answers;
    // Steps of the top shell's children while a box is open.
    int m_modalSteps = 0;
    // Runs after each of those steps.
    std::function<void()> m_onModalStep;

private:
    int Record(const std::string& text, const std::string& caption, UINT type)
    {
        m_boxes.push_back(Box{text, caption, type});
        for (int i = 0; i < m_modalSteps; ++i)
        {
            ModalLoop::StepTopShellChildren(nullptr);
            if (m_onModalStep)
                m_onModalStep();
        }
        if (m_answers.empty())
            return IDOK;
        int answer = m_answers.front();
        m_answers.pop_front();
        return answer;
    }
};

// Gives the shots of a table in turn; once the table is empty every shot holes.
class GroupShots : public Round::IShotSource
{
public:
    bool Play(const Round::ShotRequest& request, Round::ShotOutcome& outcome) override
    {
        ++m_played;
        if (m_table.empty())
        {
            outcome.holed = true;
            outcome.rest = request.cup;
            return true;
        }
        outcome = m_table.front();
        m_table.pop_front();
        return true;
    }
    // A shot that stops some yards short of the hole on the line of play.
    void Short(float yards = 10.0f)
    {
        Round::ShotOutcome o;
        o.rest = APosition(0.0f, 0.0f, (400.0f - yards) * 36.0f);
        m_table.push_back(o);
    }
    void Holed()
    {
        Round::ShotOutcome o;
        o.holed = true;
        o.rest = APosition(0.0f, 0.0f, 400.0f * 36.0f);
        m_table.push_back(o);
    }
    std::deque<Round::ShotOutcome> m_table;
    int m_played = 0;
};

// A control of the type it is given. It notes its ticks and the commands sent to it; when it
// plays, every tick and every 145 plays one stroke of its golfer (while the golfer is still on
// the hole).
class ControlDouble : public PlayerControlShell
{
public:
    ControlDouble(int type, int gameId, int playerIndex, ShellCallLog* log)
        : PlayerControlShell(gameId, playerIndex), m_type(type), m_log(log)
    {
    }

    int GetControlType() override { return m_type; }

    bool Tick() override
    {
        const int command = GetCommand();
        if (command == PLAYERCMD_SEND_INFO)
        {
            ++m_infos;
            m_log->Add("info " + std::to_string(m_playerIndex));
        }
        else
        {
            ++m_ticks;
            m_log->Add("tick " + std::to_string(m_playerIndex));
            PlayerControlShell::Tick();
        }
        if (m_plays)
        {
            PlayerCommand player(m_gameId, m_playerIndex);
            if (player.StartTurn())
            {
                player.Swing(nullptr);
                player.FinishTurn();
            }
        }
        return !m_closes;
    }

    int m_type;
    ShellCallLog* m_log;
    bool m_plays = true;
    bool m_closes = false;
    int m_ticks = 0;
    int m_infos = 0;
};

class ControlDoubles : public IPlayerControlMaker
{
public:
    explicit ControlDoubles(ShellCallLog* log) : m_log(log) {}

    PlayerControlShell* CreatePlayerControl(int type, int gameId, int playerIndex) override
    {
        if (type == PlayerControlShell::CONTROL_REMOTE && !m_remotes)
            return nullptr;
        auto* control = new ControlDouble(type, gameId, playerIndex, m_log);
        control->m_plays = m_plays;
        m_made.push_back(control);
        return control;
    }

    ShellCallLog* m_log;
    bool m_remotes = true;
    bool m_plays = true;
    std::vector<ControlDouble*> m_made;
};

// A game shell whose queue a test can read.
template <class Base = GameShell> class Open : public Base
{
public:
    using Base::Base;
    std::vector<int> Queue() const
    {
        std::vector<int> queue;
        for (int i = 0; i < this->m_queue.GetSize(); ++i)
            queue.push_back(static_cast<int>(this->m_queue[i]));
        return queue;
    }
    int Humans() const { return this->m_humans; }
    int Computers() const { return this->m_computers; }
    int Remotes() const { return this->m_remotes; }
};

class GroupTest : public DisplayedProgramTest
{
protected:
    GroupTest()
    {
        m_kernel.BootStrap(&m_display, &m_messages);
        m_kernel.GameManager()->SetShotSource(&m_shots);
        m_root = new RecordingShell("root", &m_log, RECT{0, 0, 800, 600});
        CShell::SetAppShell(m_root);
        m_settings = CSystemCommand().GetGameSettings();
        m_settings->FlushSelectedPlayers();
        m_settings->GameType(PLAYGOLF_STANDARD);
        m_settings->TypeOfPlay(TYPEOFPLAY_STROKE);
        m_settings->NewGame(true);
        m_settings->FirstHoleNumber(1);
        m_settings->LastHoleNumber(3);
        SeedRandom(20261214);
        SetPlayerControlMaker(&m_doubles);
        EngineCalls::Clear();
        m_log.Clear();
    }

    ~GroupTest() override
    {
        delete m_root;
        CShell::SetAppShell(nullptr);
        SetPlayerControlMaker(nullptr);
        m_kernel.GameManager()->RemoveAllGames();
        m_settings->FlushSelectedPlayers();
    }

    enum Kind
    {
        Human,
        Computer,
        RemoteHuman,
        RemoteComputer,
    };

    CPlayer* AddGolfer(const char* name, Kind kind, int pairing = 0)
    {
        CPlayer* player = nullptr;
        switch (kind)
        {
        case Human:
            player = new HumanPlayer();
            break;
        case Computer:
            player = new AIGolfer();
            break;
        case RemoteHuman:
            player = new RemoteHumanPlayer();
            break;
        case RemoteComputer:
            player = new RemoteAIGolfer();
            break;
        }
        player->SetName(name);
        player->Pairing(pairing);
        // Scratch golfers: their net scores are their strokes.
        player->SetHandicap(0);
        m_settings->GetSelectedPlayers().Add(new PlayerReference(player));
        return player;
    }

    // Adds the group's shell to the root and starts its game.
    template <class Shell = Open<GameShell>>
    Shell* StartGroup(bool resume = false, int group = 0, int* result = nullptr)
    {
        auto* shell = new Shell(group);
        m_root->AddShell(shell);
        const int answer = shell->StartGame(nullptr, resume);
        if (result)
            *result = answer;
        else
            EXPECT_EQ(answer, 0);
        return shell;
    }

    // One step of the group, as the level gives it (one command).
    static void Step(GameShell* group)
    {
        group->PopCommand();
        group->Tick();
    }

    // Steps the group every frame until its current command is the one wanted (at most a bound of
    // steps). Time goes by, so that the computer golfers of a watched group take their turns.
    static bool StepUntil(GameShell* group, int command, int bound = 200)
    {
        for (int i = 0; i < bound; ++i)
        {
            Sleep(16);
            Step(group);
            if (group->GetCommand() == command)
                return true;
        }
        return false;
    }

    void View(int game, int player, bool on = true) { PlayerCommand(game, player).ViewPlayer(on); }

    int RootMessages(int id) const { return m_log.Count("root.message " + std::to_string(id)); }

    GroupMessages m_messages;
    CGolfKernel m_kernel;
    GroupShots m_shots;
    ControlDoubles m_doubles{&m_log};
    RecordingShell* m_root = nullptr;
    CGameSettings* m_settings = nullptr;
};
