/*
 * Keeps a window rectangle and maximized flag as a fixed 17-byte registry record. Save packs the
 * members and Load unpacks them, both through SaveToRegistry and LoadFromRegistry, which also take
 * records of other sizes. The permission to save is not part of the record, so Load leaves it as
 * it was.
 */
#include "Platform/Utils/ViewPos.h"

#include "Platform/Utils/RegEntry.h"

#include <cstring>
#include <vector>

namespace
{
// Writes the lowest byte first whatever the machine's order: -2 becomes FE FF FF FF, and GetInt32
// reverses it.
void PutInt32(unsigned char* at, int32_t value)
{
    uint32_t bits = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i)
    {
        at[i] = static_cast<unsigned char>(bits >> (8 * i));
    }
}

int32_t GetInt32(const unsigned char* at)
{
    uint32_t bits = 0;
    for (int i = 0; i < 4; ++i)
    {
        bits |= static_cast<uint32_t>(at[i]) << (8 * i);
    }
    return static_cast<int32_t>(bits);
}
} // namespace

ViewPos::ViewPos(const char* entryName, int viewNumber)
    : m_rect{0, 0, 0, 0}, m_allowSave(false), m_maximized(0), m_entryName(entryName ? entryName : ""),
      m_viewNumber(viewNumber)
{
}

ViewPos::~ViewPos() = default;

std::string ViewPos::KeyPath()
{
    return RegEntry::ProductPath("Interface");
}

std::string ViewPos::ValueName() const
{
    // A negative view number means an unnumbered view, which uses the bare entry name.
    if (m_viewNumber < 0)
    {
        return m_entryName;
    }
    return RegEntry::IndexedName(m_entryName.c_str(), m_viewNumber);
}

bool ViewPos::SaveToRegistry(const void* buffer, int size)
{
    if (!buffer || size <= 0 || m_entryName.empty())
    {
        return false;
    }
    // Saving creates the key when it is missing; loading and Exists only open it, so they leave
    // the registry as it is.
    CreateRegEntry entry(HKEY_CURRENT_USER, KeyPath().c_str());
    return entry.SetValue(ValueName().c_str(), buffer, size, REG_BINARY);
}

bool ViewPos::LoadFromRegistry(void* buffer, int size)
{
    if (!buffer || size <= 0 || m_entryName.empty())
    {
        return false;
    }
    RegEntry entry(HKEY_CURRENT_USER, KeyPath().c_str());
    std::string name = ValueName();
    if (entry.GetValueSize(name.c_str()) != size)
    {
        return false;
    }
    // The read goes into a temporary record first, so a failed read cannot leave the caller's
    // buffer half changed.
    std::vector<unsigned char> record(static_cast<size_t>(size));
    if (entry.GetValue(name.c_str(), record.data(), size) != size)
    {
        return false;
    }
    std::memcpy(buffer, record.data(), record.size());
    return true;
}

bool ViewPos::Save(bool always)
{
    if (!m_allowSave && !always)
    {
        return false;
    }
    unsigned char record[kRecordSize];
    PutInt32(record + 0, m_rect.left);
    PutInt32(record + 4, m_rect.top);
    PutInt32(record + 8, m_rect.right);
    PutInt32(record + 12, m_rect.bottom);
    record[16] = m_maximized;
    return SaveToRegistry(record, kRecordSize);
}

bool ViewPos::Load()
{
    unsigned char record[kRecordSize];
    // The members change only after the whole record has been read, so a failed load keeps the
    // current position.
    if (!LoadFromRegistry(record, kRecordSize))
    {
        return false;
    }
    m_rect.left = GetInt32(record + 0);
    m_rect.top = GetInt32(record + 4);
    m_rect.right = GetInt32(record + 8);
    m_rect.bottom = GetInt32(record + 12);
    m_maximized = record[16];
    return true;
}

bool ViewPos::Exists()
{
    RegEntry entry(HKEY_CURRENT_USER, KeyPath().c_str());
    // A record of any size counts, so Load can still fail on an entry that exists.
    return entry.GetValueSize(ValueName().c_str()) >= 0;
}
