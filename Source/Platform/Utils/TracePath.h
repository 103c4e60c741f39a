#pragma once
// Where the debug trace (Debug.h) is written: for those that read it back while the program runs.

#include <string>

// The trace file's path in the user folder (empty when none is set).
std::string DbgDebugFilePath();
