#pragma once
// A message-box manager for tests: records every box the engine is asked to show and answers
// each from a script.

#include "Platform/Engine/Interfaces.h"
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
