#pragma once
// A record of the engine operations the program has asked for, in order. The engine keeps it so
// that tests can check what the program did without a renderer or a sound device behind it.

#include <cstddef>
#include <string>
#include <vector>

namespace EngineCalls
{
// The most records kept: once there are this many, the older half goes.
constexpr size_t kMostKept = 8000;
void Record(const std::string& call);
const std::vector<std::string>& All();
int Count(const std::string& call);
// The position of the first record equal to call at or after start, or -1.
int IndexOf(const std::string& call, int start = 0);
void Clear();
} // namespace EngineCalls
