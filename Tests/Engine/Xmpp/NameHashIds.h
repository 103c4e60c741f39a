#pragma once
// Short ids made from account names, as the Internet lobby once made its client ids: the 31-bit
// FNV-1a of the name without case. Anybody can find a name that gives the id of another (a pair in
// a few milliseconds, the name of a chosen player in seconds), so the tests use these to name
// accounts that a lobby keying its players by such ids would take for one another.

#include <cctype>
#include <cstdint>
#include <map>
#include <string>
#include <utility>

namespace NameHashIds
{
inline int IdOfName(const std::string& name)
{
    uint32_t hash = 2166136261u;
    for (unsigned char c : name)
    {
        hash ^= static_cast<uint32_t>(std::tolower(c));
        hash *= 16777619u;
    }
    return static_cast<int>(hash % 0x7FFFFFFEu) + 1;
}

// Two account names with the same id (found by trying names in turn).
inline std::pair<std::string, std::string> CollidingNames(const std::string& prefix)
{
    std::map<int, std::string> seen;
    for (int i = 0;; ++i)
    {
        const std::string name = prefix + std::to_string(i);
        const auto [at, fresh] = seen.emplace(IdOfName(name), name);
        if (!fresh)
            return {at->second, name};
    }
}
} // namespace NameHashIds
