#pragma once
// A 32-bit word of flags. It is exactly the word, so records that are stored or sent can hold one.

#include <cstdint>

class FlagHandler
{
public:
    FlagHandler() = default;
    explicit FlagHandler(uint32_t flags) : m_flags(flags) {}

    // True when any bit of the mask is set.
    bool GetFlag(uint32_t mask) const { return (m_flags & mask) != 0; }
    // Sets or clears every bit of the mask.
    void SetFlag(uint32_t mask, bool on)
    {
        if (on)
        {
            m_flags |= mask;
        }
        else
        {
            m_flags &= ~mask;
        }
    }
    void ToggleFlag(uint32_t mask) { m_flags ^= mask; }
    uint32_t GetFlags() const { return m_flags; }
    void SetFlags(uint32_t flags) { m_flags = flags; }
    void ClearFlags() { m_flags = 0; }

private:
    uint32_t m_flags = 0;
};

static_assert(sizeof(FlagHandler) == 4, "a flag word is stored as four bytes");
