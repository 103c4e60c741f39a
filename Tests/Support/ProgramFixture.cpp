/*
 * Resets the program's process-wide state around a test and stands in for the screens and sessions
 * the top shell asks for. The factory logs a request, then returns a recording shell, a fake
 * session or null. It hands its own log to what it makes, so factory requests and later session
 * calls land in one list, in the order they happened. The log must outlive those objects.
 */
#include "Support/ProgramFixture.h"

#include "EngineTypes/Player.h"
#include "Engine/EngineCalls.h"
#include "Engine/GolfKernel.h"
#include "Engine/SystemCommand.h"
#include "Platform/Utils/Debug.h"
#include "Platform/Language/Language.h"
#include "Platform/Sound/Sound.h"
#include "Platform/Utils/InstallDir.h"
#include "Platform/Win/Clipboard.h"
#include "Platform/Win/Clock.h"
#include "Platform/Win/Files.h"
#include "Platform/Win/Window.h"

FakeSession::~FakeSession()
{
    m_log->Add("session.deleted");
}

void FakeSession::PostStartEvent(CAppShell*, bool startGame)
{
    m_log->Add(std::string("session.PostStartEvent ") + (startGame ? "1" : "0"));
}

void FakeSession::OnAppEvent129(CAppShell*)
{
    m_log->Add("session.OnAppEvent129");
}

void FakeSession::OnEndLevel()
{
    m_log->Add("session.OnEndLevel");
}

int FakeSession::NotifyQuit()
{
    // The call is logged, but the answer is still the base class's, so quitting follows the real
    // rule.
    m_log->Add("session.NotifyQuit");
    return SessionShell::NotifyQuit();
}

bool FakeSession::OnMessage(ShellEvent* event)
{
    m_log->Add("session.message " + std::to_string(event->param));
    return m_answerMessages;
}

bool FakeSession::Tick()
{
    // Ticks with no command pending stay out of the log; the base tick runs either way.
    if (GetCommand() != 0)
        m_log->Add("session.tick " + std::to_string(GetCommand()));
    return CGolfShell::Tick();
}

CShell* RecordingScreenFactory::Make(const std::string& name, const std::string& arguments)
{
    // Logged before the refusal check, so a refused screen still shows as asked for, while m_made
    // keeps any earlier shell of that name.
    m_log->Add("factory." + name + (arguments.empty() ? "" : " " + arguments));
    if (m_refuse.count(name))
        return nullptr;
    auto* shell = new RecordingShell(name, m_log);
    m_made[name] = shell;
    return shell;
}

CShell* RecordingScreenFactory::CreateMovieShell(CAppShell*, int movie, int next, bool looping,
                                                 bool stopMenuMusic)
{
    // Movie 3, next 5, looping and without stopMenuMusic is logged as "factory.MovieShell 3 5
    // looping".
    return Make("MovieShell", std::to_string(movie) + " " + std::to_string(next) +
                                  (looping ? " looping" : "") + (stopMenuMusic ? " stopmusic" : ""));
}

bool RecordingScreenFactory::WriteShotReplay(CAppShell*, const char* path)
{
    m_log->Add(std::string("factory.SaveShotShell::WriteFile ") + path);
    m_replayWritten = true;
    return true;
}

SessionShell* RecordingScreenFactory::CreateSession(SessionShell::Kind kind)
{
    // Indexed by kind, so the names must keep the order of the SessionShell::Kind values, which
    // have to lie in 0 to 2.
    static const char* s_names[] = {"LocalSessionShell", "LANSessionShell", "InternetSessionShell"};
    m_log->Add(std::string("factory.") + s_names[kind]);
    if (m_refuse.count(s_names[kind]))
        return nullptr;
    // After a refusal m_lastSession still points to the session made before.
    m_lastSession = new FakeSession(kind, m_log);
    return m_lastSession;
}

CShell* RecordingScreenFactory::CreateScoreShell(CPlayer* firstSelected, CPlayer* shown)
{
    // The golfers by name ("-" for none), so that a test sees whose card would open.
    auto name = [](CPlayer* player) { return std::string(player ? player->GetName() : "-"); };
    return Make("CScoreShell", name(firstSelected) + " " + name(shown));
}

ProgramTest::ProgramTest()
{
    ProcessClock::UseManual(true);
    WinTest::Reset();
    // The clipboard outlives a test like the rest of the process: each test starts with an empty one.
    ClipboardTest::Reset();
    EngineCalls::Clear();
    CSystemCommand::ResetLiveSettings();
    CAppShell::ResetProcessFlagsForTest();
    SoundLibrary::ResetForTest();
    CGolfKernel::FailNextBoot(false);
    // Problems an earlier test left for the player would be shown in this test's menus.
    TakeProblemsToShow();
    Language::Reset();
    SetInstallDirCandidates({PARVELLA_SOURCE_DATA});
    SetInstallDir();
    SetHostBackend(&m_host);
}

ProgramTest::~ProgramTest()
{
    // Members are destroyed after this body, so the backend pointer is dropped while m_host still
    // exists.
    SetHostBackend(nullptr);
    WinTest::Reset();
    ClipboardTest::Reset();
    ProcessClock::UseManual(false);
}

std::vector<std::string> ProgramTest::ChildNames(CGolfShell* shell)
{
    std::vector<std::string> names;
    for (int i = 0; i < shell->GetShellCount(); ++i)
    {
        CShell* child = shell->GetShellAt(i);
        if (auto* recording = dynamic_cast<RecordingShell*>(child))
            names.push_back(recording->Name());
        else if (dynamic_cast<FakeSession*>(child))
            names.push_back("session");
        else
            names.push_back(typeid(*child).name());
    }
    return names;
}
