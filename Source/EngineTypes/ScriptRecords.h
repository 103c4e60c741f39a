/*
 * Plain holders for a script's name and totals and for the marks on a response; they store what
 * they are given and act on none of it.
 */
#pragma once
// The commentary and caddie scripts as the engine keeps them.

#include <string>

class Script
{
public:
    // A null name becomes an empty one, because building a std::string from a null pointer is
    // undefined.
    explicit Script(const char* name = "") : m_name(name ? name : "") {}
    const char* GetScriptName() const { return m_name.c_str(); }
    int TotalNumSituations() const { return m_situations; }
    int TotalNumActions() const { return m_actions; }
    int TotalNumResponses() const { return m_responses; }
    void SetCounts(int situations, int actions, int responses)
    {
        // Negative counts become 0, so the totals can serve as loop limits.
        m_situations = situations < 0 ? 0 : situations;
        m_actions = actions < 0 ? 0 : actions;
        m_responses = responses < 0 ? 0 : responses;
    }

private:
    std::string m_name;
    int m_situations = 0;
    int m_actions = 0;
    int m_responses = 0;
};

class ScriptResponse
{
public:
    // Virtual so that deleting a SoundResponse through a ScriptResponse pointer is well defined.
    virtual ~ScriptResponse() = default;
    bool IsLooping() const { return m_looping; }
    void SetLooping(bool looping) { m_looping = looping; }
    bool ShouldStop() const { return m_stop; }
    void SetStop(bool stop) { m_stop = stop; }

private:
    bool m_looping = false;
    bool m_stop = false;
};

class SoundResponse : public ScriptResponse
{
public:
    bool IsStatic() const { return m_static; }
    void SetStatic(bool on) { m_static = on; }

private:
    bool m_static = false;
};
