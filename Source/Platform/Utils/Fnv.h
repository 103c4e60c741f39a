#pragma once
// FNV-1a, 64 bits: a fingerprint of values added one after the other by their bytes. Used where a
// key tells whether what something would draw changed since it was drawn last.

#include <cstddef>
#include <cstdint>
#include <cstring>

class Fnv1a
{
public:
    void AddBytes(const void* data, size_t size)
    {
        const unsigned char* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i)
            m_value = (m_value ^ bytes[i]) * 1099511628211ull;
    }
    // A plain value (a number, a pointer, a flat record) by its bytes.
    template <typename T> void Add(const T& value)
    {
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        AddBytes(bytes, sizeof(T));
    }
    uint64_t Value() const { return m_value; }

private:
    uint64_t m_value = 14695981039346656037ull;
};
