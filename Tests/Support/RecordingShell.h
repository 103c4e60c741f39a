#pragma once
// A shell for tests that writes what it is asked to do into a log shared by several shells, and
// whose answers, layer and focus behaviour can be set.

#include "Game/Shells/GolfShell.h"

#include <functional>
#include <string>
#include <vector>

// An ordered record of calls, written as "<name>.<call>[ <details>]", for example "A.tick 5",
// "B.mouse 513 10,20", "C.focus 1".
class ShellCallLog
{
public:
    void Add(const std::string& entry) { m_entries.push_back(entry); }
    const std::vector<std::string>& Entries() const { return m_entries; }
    // The entries so far, and a fresh start.
    std::vector<std::string> Take();
    void Clear() { m_entries.clear(); }
    bool Contains(const std::string& entry) const;
    int Count(const std::string& entry) const;
    // The entries whose call part (after the name) starts with the given text, in order.
    std::vector<std::string> Calls(const std::string& call) const;

private:
    std::vector<std::string> m_entries;
};

class RecordingShell : public CGolfShell
{
public:
    RecordingShell(std::string name, ShellCallLog* log, const RECT& rect = RECT{0, 0, 0, 0});
    ~RecordingShell() override;

    const std::string& Name() const { return m_name; }

    // What the shell answers.
    // Until a layer is set the shell keeps the base answer (-1, the largest key).
    void SetLayer(UINT layer)
    {
        m_hasLayer = true;
        m_layer = layer;
    }
    void SetCanFocus(bool canFocus) { m_canFocus = canFocus; }
    void AnswerMessage(bool answer) { m_answerMessage = answer; }
    void AnswerKey(bool answer) { m_answerKey = answer; }
    void AnswerMouse(bool answer) { m_answerMouse = answer; }
    void AnswerSetCursor(bool answer) { m_answerSetCursor = answer; }
    void AnswerTimer(bool answer) { m_answerTimer = answer; }
    void SetHelpId(int helpId) { m_helpId = helpId; }
    void SetToolTip(const std::string& text) { m_toolTip = text; }
    void SetInsertsAfterEqualLayers(bool after) { m_insertsAfterEquals = after; }

    // On its next tick the shell sets the result and closes itself (posts -1).
    void CloseInTick(int result);
    // Runs inside every tick of this shell, before it answers.
    void SetTickAction(std::function<void(RecordingShell&)> action) { m_tickAction = std::move(action); }

    // Recorded slots.
    void Activate() override;
    int Deactivate() override;
    bool Tick() override;
    bool OnSetCursor(ShellEvent* event) override;
    bool OnMessage(ShellEvent* event) override;
    bool OnKey(ShellEvent* event) override;
    bool OnMouse(ShellEvent* event) override;
    bool OnTimer(int id) override;
    bool CanFocus() override { return m_canFocus; }
    void OnParentMoved(POINT* position, SIZE* size) override;
    void OnFocus(bool gained) override;
    void OnDeactivate() override;
    UINT GetLayer() override;
    int GetHelpIdAtPoint(POINT* point, int defaultId) override;
    bool GetToolTipText(POINT* point, CString& text) override;
    bool InsertsAfterEqualLayers() override { return m_insertsAfterEquals; }

    // The last event the shell was offered through OnMouse, OnKey or OnMessage.
    ShellEvent m_lastEvent{};
    // The point of the last tool-tip question, as the shell was given it.
    POINT m_lastToolTipPoint{-1, -1};

private:
    void Log(const std::string& call);

    std::string m_name;
    ShellCallLog* m_log;
    bool m_hasLayer = false;
    UINT m_layer = 0;
    bool m_canFocus = true;
    bool m_answerMessage = false;
    bool m_answerKey = false;
    bool m_answerMouse = false;
    bool m_answerSetCursor = false;
    bool m_answerTimer = true;
    bool m_insertsAfterEquals = false;
    int m_helpId = -1;
    std::string m_toolTip;
    bool m_closeInTick = false;
    int m_closeResult = 0;
    std::function<void(RecordingShell&)> m_tickAction;
};
