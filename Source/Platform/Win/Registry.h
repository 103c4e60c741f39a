#pragma once
// The registry: named keys in a tree, each holding named values (binary, string or integer).
// It keeps two hives, the current user's and the machine's, each in a text file in the user
// folder ("registry-user.txt", "registry-machine.txt"). Key and value names match regardless of
// case and keep the case they were first written with. Every change is written at once (or, with
// deferred writes, once the changes settle), through a temporary file and a rename, so a crash
// never leaves a half-written store.
//
// A store file that cannot be read back (damaged by hand or by the disk) is not trusted: the hive
// reads as empty, and before the first change is written the damaged file is kept aside as
// "<file>.damaged", so nothing is lost without a trace. A store with a key deeper than
// Registry::kMaxKeyDepth, or with a key or value name holding a zero byte, counts as damaged.

#include "Platform/Win/WinTypes.h"

#include <string>

// The two roots. Their values are only tokens; they never point anywhere.
#define HKEY_CURRENT_USER (reinterpret_cast<HKEY>(static_cast<uintptr_t>(0x80000001u)))
#define HKEY_LOCAL_MACHINE (reinterpret_cast<HKEY>(static_cast<uintptr_t>(0x80000002u)))

// Value types.
enum : DWORD
{
    REG_NONE = 0,
    REG_SZ = 1,
    REG_BINARY = 3,
    REG_DWORD = 4,
};

// Results of the registry calls.
enum : LONG
{
    ERROR_SUCCESS = 0,
    ERROR_FILE_NOT_FOUND = 2,
    ERROR_ACCESS_DENIED = 5,
    ERROR_INVALID_HANDLE = 6,
    ERROR_WRITE_FAULT = 29,
    ERROR_INVALID_PARAMETER = 87,
    ERROR_MORE_DATA = 234,
    ERROR_NO_MORE_ITEMS = 259,
    ERROR_KEY_DELETED = 1018,
};

// Opens (creating when missing, with every missing parent) the key subKey below key.
// subKey uses "\" between names; a null or empty subKey opens key itself again. A key that would
// lie deeper than Registry::kMaxKeyDepth below its hive's root is refused (ERROR_INVALID_PARAMETER).
LONG RegCreateKeyEx(HKEY key, const char* subKey, HKEY* result);
// Opens an existing key; ERROR_FILE_NOT_FOUND when it does not exist.
LONG RegOpenKeyEx(HKEY key, const char* subKey, HKEY* result);
LONG RegCloseKey(HKEY key);
// Stores a value (a null or empty name is the key's default value).
LONG RegSetValueEx(HKEY key, const char* name, DWORD type, const BYTE* data, DWORD size);
// Reads a value. *size is the buffer size on entry and the value's size on return. With data null
// only the size (and type) is answered; a buffer that is too small gets ERROR_MORE_DATA and is
// left untouched.
LONG RegQueryValueEx(HKEY key, const char* name, DWORD* type, BYTE* data, DWORD* size);
LONG RegDeleteValue(HKEY key, const char* name);
// Deletes the direct or deeper subkey subKey of key. A key that still has subkeys of its own is
// not deleted (ERROR_ACCESS_DENIED), so one call never removes a whole tree by accident.
LONG RegDeleteKey(HKEY key, const char* subKey);
// Enumerates subkeys in name order (case ignored). *nameLength is the buffer size in characters
// on entry (terminator included) and the name's length (without it) on return; a name that does
// not fit gives ERROR_MORE_DATA. ERROR_NO_MORE_ITEMS past the last one.
LONG RegEnumKeyEx(HKEY key, DWORD index, char* name, DWORD* nameLength);
// Enumerates values in name order (case ignored); name and data as above. type, data and
// dataLength may be null.
LONG RegEnumValue(HKEY key, DWORD index, char* name, DWORD* nameLength, DWORD* type, BYTE* data,
                  DWORD* dataLength);

namespace Registry
{
// The deepest a key may lie below its hive's root (the hive's own root is depth 0).
constexpr size_t kMaxKeyDepth = 512;

// Deferred writes: a change is kept in memory and written when the changes settle (no change for
// kSettleMilliseconds, or kLongestWaitMilliseconds after the first unwritten one) by
// WriteSettledChanges, which the program calls every frame, and by WriteChanges at the end.
// Each write is still whole (a temporary file put in the store's place), so a program killed at
// any moment leaves the last written store intact; it loses at most the changes of the last
// moments. The writes between frames leave the flushing to the disk to the system (a frame that
// waits for the disk stalls for seconds on a busy machine); the write at the end is flushed. A write that fails is said once, on standard error and to the reporter, and
// the changes stay waiting for the next try. Turning deferral off writes what is waiting.
constexpr unsigned kSettleMilliseconds = 1000;
constexpr unsigned kLongestWaitMilliseconds = 5000;
void DeferWrites(bool defer);
bool WritesDeferred();
bool HasUnwrittenChanges();
void WriteSettledChanges();
// Writes every waiting change now; false when one of the hives could not be written.
bool WriteChanges();
// Told the message when a deferred write fails (besides standard error); null for none.
void SetWriteFailureReporter(void (*reporter)(const std::string& message));
// Told, once each, when a damaged store has been set aside (besides standard error), with the name
// of the copy kept; what was set aside before a reporter was set is told when it is set.
void SetDamageReporter(void (*reporter)(const std::string& message));

// Reads both hives again from the current user folder. Open keys stay valid: they name their
// key by path, not by memory.
void Reload();
// The store file of a hive (HKEY_CURRENT_USER or HKEY_LOCAL_MACHINE) in the current user folder.
std::string StoreFile(HKEY root);
// True when the store file of a hive was found damaged at the last load and has not been set
// aside yet.
bool IsDamaged(HKEY root);

// Reads a store from the bytes of a store file, touching no file and no hive: true when the text
// is a good store (in the current form or the older one the program wrote before). When rewritten
// is given it receives the same store as the program would write it now.
bool ParseStore(const std::string& text, std::string* rewritten = nullptr);
// Closes a store's body (its header and records, each line ending in a newline) with the line
// that lets a reader tell a whole, unchanged file from a damaged one, as the program does when it
// writes a store.
std::string SealStore(const std::string& body);
} // namespace Registry
