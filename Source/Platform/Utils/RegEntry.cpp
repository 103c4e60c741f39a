/*
 * Reads and writes registry values through one owned key handle, which Open and Create replace and
 * Close or the destructor releases. The text, integer and indexed forms all reduce to the raw
 * GetValue and SetValue, so the checks for a closed key and bad buffers sit there. Subkey
 * enumeration keeps its position in m_enumIndex between calls, and Close sets it back to the
 * start.
 */
#include "Platform/Utils/RegEntry.h"

#include <cstring>
#include <vector>

RegEntry::RegEntry() = default;

RegEntry::RegEntry(HKEY root, const char* path)
{
    Open(root, path);
}

RegEntry::~RegEntry()
{
    Close();
}

bool RegEntry::Open(HKEY root, const char* path)
{
    // The old key goes first, so a failed open leaves the entry closed rather than still on the
    // previous key. Create does the same.
    Close();
    HKEY key = nullptr;
    if (RegOpenKeyEx(root, path, &key) != ERROR_SUCCESS)
    {
        return false;
    }
    m_key = key;
    return true;
}

bool RegEntry::Create(HKEY root, const char* path)
{
    Close();
    HKEY key = nullptr;
    if (RegCreateKeyEx(root, path, &key) != ERROR_SUCCESS)
    {
        return false;
    }
    m_key = key;
    return true;
}

void RegEntry::Close()
{
    if (m_key)
    {
        RegCloseKey(m_key);
        m_key = nullptr;
    }
    m_enumIndex = 0;
}

int RegEntry::GetValue(const char* name, void* buffer, int size)
{
    // The 0 returned here is the same answer as for a missing value or a stored value of no bytes;
    // GetValueSize tells those apart with -1 and 0.
    if (!m_key || !buffer || size <= 0)
    {
        return 0;
    }
    DWORD length = static_cast<DWORD>(size);
    if (RegQueryValueEx(m_key, name, nullptr, static_cast<BYTE*>(buffer), &length) != ERROR_SUCCESS)
    {
        return 0;
    }
    return static_cast<int>(length);
}

bool RegEntry::SetValue(const char* name, const void* data, int size, DWORD type)
{
    // An empty value may come with null data; null data with a positive size is refused.
    if (!m_key || size < 0 || (size > 0 && !data))
    {
        return false;
    }
    return RegSetValueEx(m_key, name, type, static_cast<const BYTE*>(data), static_cast<DWORD>(size)) ==
           ERROR_SUCCESS;
}

int RegEntry::GetValue(const char* name, int index, void* buffer, int size)
{
    return GetValue(IndexedName(name, index).c_str(), buffer, size);
}

bool RegEntry::SetValue(const char* name, int index, const void* data, int size, DWORD type)
{
    return SetValue(IndexedName(name, index).c_str(), data, size, type);
}

int RegEntry::GetValueSize(const char* name)
{
    if (!m_key)
    {
        return -1;
    }
    DWORD length = 0;
    if (RegQueryValueEx(m_key, name, nullptr, nullptr, &length) != ERROR_SUCCESS)
    {
        return -1;
    }
    return static_cast<int>(length);
}

bool RegEntry::GetString(const char* name, std::string& out)
{
    out.clear();
    int size = GetValueSize(name);
    if (size < 0)
    {
        return false;
    }
    // One byte more than the stored size, zero-filled, ends the text even when the value was
    // stored without a terminator. A stored "abc" of 3 bytes gets a 4-byte buffer.
    std::vector<char> data(static_cast<size_t>(size) + 1, '\0');
    // A read of another length than the one just asked for fails the call, and out stays empty. A
    // value of size 0 skips the read and gives an empty text with true.
    if (size > 0 && GetValue(name, data.data(), size) != size)
    {
        return false;
    }
    out.assign(data.data(), std::strlen(data.data()));
    return true;
}

bool RegEntry::GetString(const char* name, char* buffer, int size)
{
    if (!buffer || size <= 0)
    {
        return false;
    }
    buffer[0] = '\0';
    std::string text;
    // The terminator counts towards the size: "abc" needs a buffer of 4, and with 3 the call fails
    // and the buffer stays empty.
    if (!GetString(name, text) || text.size() + 1 > static_cast<size_t>(size))
    {
        return false;
    }
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return true;
}

bool RegEntry::SetString(const char* name, const char* text)
{
    if (!text)
    {
        return false;
    }
    return SetValue(name, text, static_cast<int>(std::strlen(text) + 1), REG_SZ);
}

bool RegEntry::GetInt(const char* name, int& out)
{
    unsigned char bytes[4];
    // The stored size must be exactly 4; on failure out keeps the caller's value, so a default set
    // beforehand survives.
    if (GetValueSize(name) != 4 || GetValue(name, bytes, 4) != 4)
    {
        return false;
    }
    // Building the number from bytes makes the result independent of the machine's byte order: 04
    // 03 02 01 gives 0x01020304.
    uint32_t value = static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) |
                     (static_cast<uint32_t>(bytes[2]) << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
    out = static_cast<int>(value);
    return true;
}

bool RegEntry::SetInt(const char* name, int value)
{
    uint32_t bits = static_cast<uint32_t>(value);
    unsigned char bytes[4] = {static_cast<unsigned char>(bits), static_cast<unsigned char>(bits >> 8),
                              static_cast<unsigned char>(bits >> 16), static_cast<unsigned char>(bits >> 24)};
    return SetValue(name, bytes, 4, REG_DWORD);
}

bool RegEntry::DeleteValue(const char* name)
{
    return m_key && RegDeleteValue(m_key, name) == ERROR_SUCCESS;
}

bool RegEntry::DeleteKey(const char* name)
{
    if (!m_key || !name || !*name || std::strchr(name, '\\'))
    {
        return false;
    }
    return RegDeleteKey(m_key, name) == ERROR_SUCCESS;
}

bool RegEntry::NextValue(char* buffer, int size)
{
    if (!m_key || !buffer || size <= 0)
    {
        return false;
    }
    for (;;)
    {
        // The length is set again on each round, because the call takes it as the buffer's size
        // and may overwrite it.
        DWORD length = static_cast<DWORD>(size);
        LONG result = RegEnumKeyEx(m_key, m_enumIndex, buffer, &length);
        if (result == ERROR_MORE_DATA)
        {
            // The index must move past a name that is too long, or the loop would ask for the same
            // one forever.
            ++m_enumIndex;
            continue;
        }
        if (result != ERROR_SUCCESS)
        {
            buffer[0] = '\0';
            return false;
        }
        ++m_enumIndex;
        return true;
    }
}

std::string RegEntry::ProductPath(const char* subKey)
{
    std::string path(REG_PRODUCT_KEY);
    if (subKey && *subKey)
    {
        path += "\\";
        path += subKey;
    }
    return path;
}

// "Slot" with index 3 gives "Slot#3"; a null name counts as empty and gives "#3".
std::string RegEntry::IndexedName(const char* name, int index)
{
    return std::string(name ? name : "") + "#" + std::to_string(index);
}
