/*
 * Writes the calls made on a test shell as text lines into a log that several shells can share, so
 * a test can check the order of calls across shells. A recorded slot logs first, then gives the
 * answer the test set or passes the call on to CGolfShell; the timer and focus slots never reach
 * the base class. The log is not owned: shells append to it through a raw pointer, even from the
 * destructor, so it must outlive them.
 */
#include "Support/RecordingShell.h"

#include <algorithm>

std::vector<std::string> ShellCallLog::Take()
{
    std::vector<std::string> entries;
    // Swapping with a new vector hands the entries over and leaves the log empty in one step.
    entries.swap(m_entries);
    return entries;
}

bool ShellCallLog::Contains(const std::string& entry) const
{
    return std::find(m_entries.begin(), m_entries.end(), entry) != m_entries.end();
}

int ShellCallLog::Count(const std::string& entry) const
{
    return static_cast<int>(std::count(m_entries.begin(), m_entries.end(), entry));
}

std::vector<std::string> ShellCallLog::Calls(const std::string& call) const
{
    std::vector<std::string> found;
    for (const std::string& entry : m_entries)
    {
        size_t dot = entry.find('.');
        // The match starts right after the first dot, so a shell's name must hold no dot itself.
        // It is a prefix test: "tick 5" finds "A.tick 5" and also "A.tick 50", while "activate"
        // does not find "A.deactivate".
        if (dot != std::string::npos && entry.compare(dot + 1, call.size(), call) == 0)
            found.push_back(entry);
    }
    return found;
}

RecordingShell::RecordingShell(std::string name, ShellCallLog* log, const RECT& rect)
    : CGolfShell(rect), m_name(std::move(name)), m_log(log)
{
}

RecordingShell::~RecordingShell()
{
    Log("deleted");
}

void RecordingShell::Log(const std::string& call)
{
    // A shell made without a log works as usual and records nothing.
    if (m_log)
        m_log->Add(m_name + "." + call);
}

void RecordingShell::CloseInTick(int result)
{
    m_closeInTick = true;
    m_closeResult = result;
}

void RecordingShell::Activate()
{
    Log("activate");
    CGolfShell::Activate();
}

int RecordingShell::Deactivate()
{
    Log("deactivate");
    return CGolfShell::Deactivate();
}

bool RecordingShell::Tick()
{
    Log("tick " + std::to_string(GetCommand()));
    // The action runs before the close flag is read, so an action that calls CloseInTick closes
    // the shell in this same tick.
    if (m_tickAction)
        m_tickAction(*this);
    if (m_closeInTick)
    {
        // Cleared first, so one request posts one close.
        m_closeInTick = false;
        SetResult(m_closeResult);
        PostCommand(-1);
    }
    return CGolfShell::Tick();
}

bool RecordingShell::OnSetCursor(ShellEvent* event)
{
    Log("setcursor " + std::to_string(event->x) + "," + std::to_string(event->y));
    if (m_answerSetCursor)
        return true;
    return CGolfShell::OnSetCursor(event);
}

bool RecordingShell::OnMessage(ShellEvent* event)
{
    m_lastEvent = *event;
    Log("message " + std::to_string(event->param));
    if (m_answerMessage)
        return true;
    return CGolfShell::OnMessage(event);
}

bool RecordingShell::OnKey(ShellEvent* event)
{
    m_lastEvent = *event;
    Log("key " + std::to_string(event->message) + " " + std::to_string(event->x));
    if (m_answerKey)
        return true;
    return CGolfShell::OnKey(event);
}

bool RecordingShell::OnMouse(ShellEvent* event)
{
    m_lastEvent = *event;
    Log("mouse " + std::to_string(event->message) + " " + std::to_string(event->x) + "," +
        std::to_string(event->y));
    if (m_answerMouse)
        return true;
    return CGolfShell::OnMouse(event);
}

bool RecordingShell::OnTimer(int id)
{
    Log("timer " + std::to_string(id));
    return m_answerTimer;
}

void RecordingShell::OnParentMoved(POINT* position, SIZE* size)
{
    Log("parentmoved " + std::to_string(position->x) + "," + std::to_string(position->y) + " " +
        std::to_string(size->cx) + "x" + std::to_string(size->cy));
    CGolfShell::OnParentMoved(position, size);
}

void RecordingShell::OnFocus(bool gained)
{
    Log(std::string("focus ") + (gained ? "1" : "0"));
}

void RecordingShell::OnDeactivate()
{
    Log("ondeactivate");
    CGolfShell::OnDeactivate();
}

UINT RecordingShell::GetLayer()
{
    // A separate flag tells an unset layer from layer 0.
    return m_hasLayer ? m_layer : CGolfShell::GetLayer();
}

int RecordingShell::GetHelpIdAtPoint(POINT* point, int defaultId)
{
    // Zero can be set as an answer; a negative id leaves the question to the base.
    if (m_helpId >= 0)
        return m_helpId;
    return CGolfShell::GetHelpIdAtPoint(point, defaultId);
}

bool RecordingShell::GetToolTipText(POINT* point, CString& text)
{
    m_lastToolTipPoint = *point;
    if (!m_toolTip.empty())
    {
        text = m_toolTip.c_str();
        return true;
    }
    return CGolfShell::GetToolTipText(point, text);
}
