#pragma once
// Registry values for the program: a RegEntry stands for one key and reads and writes the values
// under it. The program's keys all lie below its product key (REG_PRODUCT_KEY) of the current
// user's or the machine's hive.

#include "Platform/Win/Registry.h"

#include <string>

#define REG_PRODUCT_KEY "Software\\Norvale\\Parvella Zide"

class RegEntry
{
public:
    // A closed entry: every read answers nothing and every write fails.
    RegEntry();
    // Opens an existing key (path from the root, "\" between names); IsOpen() is false when the
    // key does not exist.
    RegEntry(HKEY root, const char* path);
    virtual ~RegEntry();
    RegEntry(const RegEntry&) = delete;
    RegEntry& operator=(const RegEntry&) = delete;

    bool Open(HKEY root, const char* path);
    // Opens the key, creating it and any missing parent first.
    bool Create(HKEY root, const char* path);
    void Close();
    bool IsOpen() const { return m_key != nullptr; }
    HKEY GetKey() const { return m_key; }

    // Reads a value into a buffer of size bytes and answers the number of bytes read: 0 when the
    // value is missing, or larger than the buffer (nothing is written then, so a record is never
    // cut short).
    int GetValue(const char* name, void* buffer, int size);
    // Writes a value of a type (REG_BINARY, REG_SZ, REG_DWORD); true when written.
    bool SetValue(const char* name, const void* data, int size, DWORD type = REG_BINARY);
    // Indexed records: one value per index under the given name.
    int GetValue(const char* name, int index, void* buffer, int size);
    bool SetValue(const char* name, int index, const void* data, int size, DWORD type = REG_BINARY);
    // The size of a stored value, or -1 when there is none.
    int GetValueSize(const char* name);

    // Reads a text into a buffer of size bytes, always zero-terminated. False (and an empty
    // buffer) when the value is missing or the text does not fit: a shortened text could name
    // another file or user.
    bool GetString(const char* name, char* buffer, int size);
    bool GetString(const char* name, std::string& out);
    // Writes a text as REG_SZ, terminator included.
    bool SetString(const char* name, const char* text);
    // Reads and writes a 4-byte integer (REG_DWORD, little-endian).
    bool GetInt(const char* name, int& out);
    bool SetInt(const char* name, int value);

    bool DeleteValue(const char* name);
    // Deletes a direct subkey (a single name, no "\"); a subkey that has subkeys of its own stays.
    bool DeleteKey(const char* name);
    // Gives the names of the subkeys one after the other: true and the next name, false after the
    // last one. Names that do not fit the buffer are passed over. ResetEnum starts again.
    bool NextValue(char* buffer, int size);
    void ResetEnum() { m_enumIndex = 0; }

    // The product key, or a key below it ("Interface" gives "Software\...\Interface").
    static std::string ProductPath(const char* subKey = nullptr);
    // The value name of one index of an indexed record.
    static std::string IndexedName(const char* name, int index);

private:
    HKEY m_key = nullptr;
    DWORD m_enumIndex = 0;
};

// An entry whose key is created when missing.
class CreateRegEntry : public RegEntry
{
public:
    CreateRegEntry(HKEY root, const char* path) { Create(root, path); }
    ~CreateRegEntry() override {}
};
