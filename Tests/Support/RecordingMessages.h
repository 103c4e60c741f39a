#pragma once
// A message-box manager for tests: records every box the engine is asked to show and answers
// each from a script.

#include "Engine/Interfaces.h"
#include "Platform/Language/Language.h"

#include <deque>
#include <string>
#include <vector>

// Every box the engine is asked to show, answered from a script (IDOK when the script is empty).
class RecordingMessages : public CMessageManager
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

private:
    int Record(const std::string& text, const std::string& caption, UINT type)
    {
        m_boxes.push_back(Box{text, caption, type});
        if (m_answers.empty())
            return IDOK;
        const int answer = m_answers.front();
        m_answers.pop_front();
        return answer;
    }
};
