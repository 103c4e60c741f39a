/*
 * Exercises the registry calls against text stores, one per hive, kept in a temporary user folder.
 * Many tests set values through the calls and then run Registry::Reload, so that the next read has
 * to come from disk. Others write store text by hand, mostly closed with Registry::SealStore, and
 * check whether it loads or counts as damaged. In the plain fixture a change reaches the disk
 * within the call that makes it; the deferred fixture holds changes back on a manual clock that
 * the tests advance frame by frame. User folder, clock, write mode and reporters are shared by the
 * whole process, so tests put back what they switch.
 */
#include "Platform/Win/Registry.h"

#include "Platform/Win/Clock.h"
#include "Platform/Win/Files.h"
#include "Support/TempUserFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <utility>
#include <vector>

#include <dirent.h>
#include <sys/stat.h>

namespace
{
// Four levels deep and with a space in one name, so tests using it also cover creation of the
// levels above and the escaping of names in the store.
const char* const kInterface = "Software\\Norvale\\Parvella Zide\\Interface";

// The outcome of the read is not passed on, so a test that depends on the file being there must
// check the text itself, as the damage test does before cutting it up.
std::string ReadFile(const std::string& path)
{
    std::string content;
    Files::ReadWholeFile(path, content);
    return content;
}

// Goes behind the registry's back: tests call Registry::Reload afterwards to have the new text
// read. The stream is a temporary, so it is flushed and closed before the function returns, and
// binary mode with a sized string lets zero bytes through unchanged.
void WriteFile(const std::string& path, const std::string& content)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
}

// Any kind of file counts, and a link is followed to its target. A failing stat for whatever
// reason reads as absent.
bool FileExists(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

// Creates a key, runs the body with it and closes it.
HKEY CreateKey(HKEY root, const char* path)
{
    // The key is handed back open, so closing it is up to the caller.
    HKEY key = nullptr;
    // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and cannot
    // stand in a function that returns a handle. After a failure the caller goes on with whatever
    // key holds.
    EXPECT_EQ(ERROR_SUCCESS, RegCreateKeyEx(root, path, &key));
    return key;
}

// The stored size is exactly bytes.size(), so a string carries its final zero only if the caller
// counts it in: std::string("end.bmp", 8) stores seven letters and the zero, while "old" stores
// three bytes and no terminator.
LONG SetBytes(HKEY key, const char* name, DWORD type, const std::string& bytes)
{
    return RegSetValueEx(key, name, type, reinterpret_cast<const BYTE*>(bytes.data()),
                         static_cast<DWORD>(bytes.size()));
}

// Reads a value whole: its type and bytes, or the error.
LONG GetBytes(HKEY key, const char* name, DWORD& type, std::string& bytes)
{
    // Reads in two passes: a null buffer asks for type and size only, then a buffer of that size
    // is filled. If the first pass fails, bytes keeps what an earlier call left there, so check
    // the result before the content.
    DWORD size = 0;
    LONG result = RegQueryValueEx(key, name, &type, nullptr, &size);
    if (result != ERROR_SUCCESS)
    {
        return result;
    }
    // For an empty value size is 0, and &bytes[0] is still a valid pointer to the string's own
    // terminator, so the second pass never gets a null buffer and does not turn into another size
    // query.
    bytes.assign(size, '\0');
    return RegQueryValueEx(key, name, &type, reinterpret_cast<BYTE*>(&bytes[0]), &size);
}

std::vector<std::string> SubkeyNames(HKEY key)
{
    std::vector<std::string> names;
    char name[256];
    for (DWORD i = 0;; ++i)
    {
        // Set again in each round, because the call replaces the buffer's capacity with the length
        // of the name it found. Without this a short name would shrink the room for the next one.
        DWORD length = sizeof(name);
        LONG result = RegEnumKeyEx(key, i, name, &length);
        if (result != ERROR_SUCCESS)
        {
            // Running out of items is the one proper end. Any other error also stops the loop, but
            // fails the test.
            EXPECT_EQ(ERROR_NO_MORE_ITEMS, result);
            break;
        }
        // The reported length leaves out the terminating zero, unlike the capacity passed in.
        EXPECT_EQ(std::strlen(name), length);
        names.emplace_back(name);
    }
    return names;
}
} // namespace

// Adds nothing to the base; it gives the tests their suite name and access to m_userFolder.
class RegistryTest : public TempUserFolderTest
{
};

TEST_F(RegistryTest, ValuesOfEveryTypeSurviveAReload)
{
    // All 256 byte values in one item, among them zero, newline, space and the characters the
    // store's own syntax uses, so a gap in the encoding of data shows up as a mismatch after the
    // reload.
    std::string allBytes;
    for (int i = 0; i < 256; ++i)
    {
        allBytes += static_cast<char>(i);
    }
    HKEY key = CreateKey(HKEY_CURRENT_USER, kInterface);
    ASSERT_EQ(ERROR_SUCCESS, SetBytes(key, "Desk Top", REG_BINARY, allBytes));
    // Ten characters and the final zero make 11; the explicit length is what gets the zero into
    // the value.
    ASSERT_EQ(ERROR_SUCCESS, SetBytes(key, "EndingBMP", REG_SZ, std::string("C:\\end.bmp", 11)));
    // The top bit is set, so a detour through a signed or narrower number would show in the byte
    // comparison below.
    DWORD number = 0xFFFFFFFEu;
    ASSERT_EQ(ERROR_SUCCESS,
              RegSetValueEx(key, "ScreenWidth", REG_DWORD, reinterpret_cast<BYTE*>(&number), 4));
    // Names with spaces, escapes of the store format and bytes beyond ASCII.
    ASSERT_EQ(ERROR_SUCCESS, SetBytes(key, "a=b %41\\c \xc3\xa9", REG_BINARY, "v"));
    // The empty name is the key's default value. It is read back below with a null name, which
    // must mean the same.
    ASSERT_EQ(ERROR_SUCCESS, SetBytes(key, "", REG_SZ, std::string("default", 8)));
    ASSERT_EQ(ERROR_SUCCESS, SetBytes(key, "Empty", REG_BINARY, ""));
    ASSERT_EQ(ERROR_SUCCESS, RegCloseKey(key));

    // Drops the tree in memory, so that the checks below prove what the file holds and not what
    // was just set.
    Registry::Reload();
    ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyEx(HKEY_CURRENT_USER, kInterface, &key));
    DWORD type = 0;
    std::string bytes;
    ASSERT_EQ(ERROR_SUCCESS, GetBytes(key, "Desk Top", type, bytes));
    EXPECT_EQ(REG_BINARY, type);
    EXPECT_EQ(allBytes, bytes);
    ASSERT_EQ(ERROR_SUCCESS, GetBytes(key, "EndingBMP", type, bytes));
    EXPECT_EQ(REG_SZ, type);
    EXPECT_EQ(std::string("C:\\end.bmp", 11), bytes);
    ASSERT_EQ(ERROR_SUCCESS, GetBytes(key, "ScreenWidth", type, bytes));
    EXPECT_EQ(REG_DWORD, type);
    ASSERT_EQ(4u, bytes.size());
    EXPECT_EQ(0, std::memcmp(bytes.data(), &number, 4));
    ASSERT_EQ(ERROR_SUCCESS, GetBytes(key, "a=b %41\\c \xc3\xa9", type, bytes));
    EXPECT_EQ("v", bytes);
    ASSERT_EQ(ERROR_SUCCESS, GetBytes(key, nullptr, type, bytes));
    EXPECT_EQ(std::string("default", 8), bytes);
    ASSERT_EQ(ERROR_SUCCESS, GetBytes(key, "Empty", type, bytes));
    EXPECT_EQ("", bytes);
    RegCloseKey(key);
}

TEST_F(RegistryTest, NamesMatchRegardlessOfCaseAndKeepTheirFirstSpelling)
{
    HKEY key = CreateKey(HKEY_CURRENT_USER, "Software\\Norvale\\Parvella Zide\\Interface");
    ASSERT_EQ(ERROR_SUCCESS, SetBytes(key, "ScreenWidth", REG_BINARY, "1"));
    // Matches the value set above in spite of the case, so it replaces the data but not the
    // spelling: one value remains, named ScreenWidth and holding "2".
    ASSERT_EQ(ERROR_SUCCESS, SetBytes(key, "SCREENWIDTH", REG_BINARY, "2"));
    RegCloseKey(key);

    // Creating a key that exists opens it, here through a path that differs only in case.
    HKEY other = CreateKey(HKEY_CURRENT_USER, "SOFTWARE\\norvale\\PARVELLA zide\\interface");
    DWORD type = 0;
    std::string bytes;
    ASSERT_EQ(ERROR_SUCCESS, GetBytes(other, "screenwidth", type, bytes));
    EXPECT_EQ("2", bytes);
    char name[64];
    DWORD length = sizeof(name);
    ASSERT_EQ(ERROR_SUCCESS, RegEnumValue(other, 0, name, &length, nullptr, nullptr, nullptr));
    EXPECT_STREQ("ScreenWidth", name);
    // With nothing at index 1, the two differently spelled writes are shown to have made a single
    // value.
    EXPECT_EQ(ERROR_NO_MORE_ITEMS, RegEnumValue(other, 1, name, &length, nullptr, nullptr, nullptr));
    RegCloseKey(other);

    HKEY software = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyEx(HKEY_CURRENT_USER, "software", &software));
    // The second spelling, "norvale", neither added a sibling nor renamed the key.
    EXPECT_EQ(std::vector<std::string>{"Norvale"}, SubkeyNames(software));
    RegCloseKey(software);
}

TEST_F(RegistryTest, QueryAnswersSizesAndRefusesSmallBuffers)
{
    HKEY key = CreateKey(HKEY_LOCAL_MACHINE, "Software\\Norvale\\Parvella Zide");
    ASSERT_EQ(ERROR_SUCCESS, SetBytes(key, "EndingBMP", REG_SZ, std::string("end.bmp", 8)));

    DWORD type = 0;
    DWORD size = 0;
    ASSERT_EQ(ERROR_SUCCESS, RegQueryValueEx(key, "EndingBMP", &type, nullptr, &size));
    EXPECT_EQ(8u, size);
    EXPECT_EQ(REG_SZ, type);

    // A recognisable filling, so that even a partial copy into the buffer that is too small would
    // be seen.
    char small[4] = {'k', 'e', 'e', 'p'};
    size = sizeof(small);
    EXPECT_EQ(ERROR_MORE_DATA,
              RegQueryValueEx(key, "EndingBMP", nullptr, reinterpret_cast<BYTE*>(small), &size));
    // A refusal still reports the size needed, 8 against the 4 offered, so a caller can make room
    // and ask again.
    EXPECT_EQ(8u, size);
    EXPECT_EQ(0, std::memcmp(small, "keep", 4)) << "a refused read must not touch the buffer";

    char exact[8];
    size = sizeof(exact);
    ASSERT_EQ(ERROR_SUCCESS,
              RegQueryValueEx(key, "EndingBMP", nullptr, reinterpret_cast<BYTE*>(exact), &size));
    EXPECT_STREQ("end.bmp", exact);

    size = sizeof(exact);
    EXPECT_EQ(ERROR_FILE_NOT_FOUND,
              RegQueryValueEx(key, "Missing", nullptr, reinterpret_cast<BYTE*>(exact), &size));
    // A buffer without a size is refused, since the call could not know how much it may write.
    EXPECT_EQ(ERROR_INVALID_PARAMETER,
              RegQueryValueEx(key, "EndingBMP", nullptr, reinterpret_cast<BYTE*>(exact), nullptr));
    RegCloseKey(key);
}

TEST_F(RegistryTest, SubkeysAndValuesAreEnumerable)
{
    HKEY contacts = CreateKey(HKEY_CURRENT_USER, "Software\\Norvale\\Parvella Zide\\Contacts");
    // Created out of order on purpose: the listing below has to come back sorted by name, and the
    // index checks rely on that order.
    for (const char* name : {"zed", "Amy", "bob", "A very long contact name"})
    {
        HKEY sub = CreateKey(contacts, name);
        RegCloseKey(sub);
    }
    EXPECT_EQ((std::vector<std::string>{"A very long contact name", "Amy", "bob", "zed"}),
              SubkeyNames(contacts));

    char name[8];
    DWORD length = sizeof(name);
    // The name at index 0 has 24 characters and cannot fit in 8 bytes. The error concerns that
    // entry alone: index 1, "Amy", can still be read.
    EXPECT_EQ(ERROR_MORE_DATA, RegEnumKeyEx(contacts, 0, name, &length));
    // The failed call may have changed length, so the capacity is set again before the next one.
    length = sizeof(name);
    EXPECT_EQ(ERROR_SUCCESS, RegEnumKeyEx(contacts, 1, name, &length));
    EXPECT_STREQ("Amy", name);
    EXPECT_EQ(3u, length);

    ASSERT_EQ(ERROR_SUCCESS, SetBytes(contacts, "b", REG_BINARY, "22"));
    ASSERT_EQ(ERROR_SUCCESS, SetBytes(contacts, "A", REG_SZ, std::string("1", 2)));
    char valueName[16];
    BYTE data[16];
    DWORD type = 0;
    DWORD dataLength = sizeof(data);
    length = sizeof(valueName);
    ASSERT_EQ(ERROR_SUCCESS, RegEnumValue(contacts, 0, valueName, &length, &type, data, &dataLength));
    EXPECT_STREQ("A", valueName);
    EXPECT_EQ(REG_SZ, type);
    EXPECT_EQ(2u, dataLength);
    length = sizeof(valueName);
    // One byte of room for the two bytes of "22": the call must refuse and put the needed size, 2,
    // into dataLength.
    dataLength = 1;
    EXPECT_EQ(ERROR_MORE_DATA, RegEnumValue(contacts, 1, valueName, &length, &type, data, &dataLength));
    EXPECT_EQ(2u, dataLength);
    length = sizeof(valueName);
    EXPECT_EQ(ERROR_NO_MORE_ITEMS, RegEnumValue(contacts, 2, valueName, &length, nullptr, nullptr, nullptr));

    // Empty keys are kept by the store as well.
    RegCloseKey(contacts);
    Registry::Reload();
    ASSERT_EQ(ERROR_SUCCESS,
              RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Norvale\\Parvella Zide\\Contacts", &contacts));
    // All four contacts are keys without values or subkeys, so they survive only if the store
    // writes a line for a key that holds nothing.
    EXPECT_EQ(4u, SubkeyNames(contacts).size());
    RegCloseKey(contacts);
}

TEST_F(RegistryTest, DeletingValuesAndKeys)
{
    HKEY users = CreateKey(HKEY_CURRENT_USER, "Software\\Norvale\\Parvella Zide\\Users");
    ASSERT_EQ(ERROR_SUCCESS, SetBytes(users, "DEFAULTGAME", REG_BINARY, "game"));
    // Deleting ignores case too. The second attempt, in the original spelling, finds nothing,
    // which shows that the value itself went and not just one spelling of it.
    EXPECT_EQ(ERROR_SUCCESS, RegDeleteValue(users, "defaultgame"));
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegDeleteValue(users, "DEFAULTGAME"));

    // Makes both Parent and Child in one call. The handle stays open on purpose while Child is
    // deleted under it.
    HKEY deep = CreateKey(users, "Parent\\Child");
    EXPECT_EQ(ERROR_ACCESS_DENIED, RegDeleteKey(users, "Parent")) << "a key with subkeys stays";
    EXPECT_EQ(ERROR_SUCCESS, RegDeleteKey(users, "PARENT\\child"));
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegDeleteKey(users, "Parent\\Child"));
    // An empty path would name the open key itself, which this call does not delete.
    EXPECT_EQ(ERROR_INVALID_PARAMETER, RegDeleteKey(users, ""));

    // A handle to a key that has gone answers so instead of touching something else.
    DWORD size = 0;
    EXPECT_EQ(ERROR_KEY_DELETED, RegQueryValueEx(deep, "x", nullptr, nullptr, &size));
    EXPECT_EQ(ERROR_KEY_DELETED, SetBytes(deep, "x", REG_BINARY, "1"));
    // A handle outlives its key: reads and writes through it fail, but it must still be closed.
    // Closing it a second time finds no such handle.
    EXPECT_EQ(ERROR_SUCCESS, RegCloseKey(deep));
    EXPECT_EQ(ERROR_INVALID_HANDLE, RegCloseKey(deep));

    // Allowed now, because the only subkey has gone.
    EXPECT_EQ(ERROR_SUCCESS, RegDeleteKey(users, "Parent"));
    RegCloseKey(users);
    // The deletions must have reached the file as well, or Parent would come back with the reload.
    Registry::Reload();
    HKEY gone = nullptr;
    EXPECT_EQ(ERROR_FILE_NOT_FOUND,
              RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Norvale\\Parvella Zide\\Users\\Parent", &gone));
    EXPECT_EQ(ERROR_SUCCESS,
              RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Norvale\\Parvella Zide\\Users", &gone));
    DWORD type = 0;
    std::string bytes;
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, GetBytes(gone, "DEFAULTGAME", type, bytes));
    RegCloseKey(gone);
}

TEST_F(RegistryTest, HivesAreSeparateFilesWrittenPrivately)
{
    // The same path in both hives with different data: if the hives shared a tree or a file, the
    // second write would replace the first.
    HKEY user = CreateKey(HKEY_CURRENT_USER, "Software\\Test");
    HKEY machine = CreateKey(HKEY_LOCAL_MACHINE, "Software\\Test");
    ASSERT_EQ(ERROR_SUCCESS, SetBytes(user, "Who", REG_BINARY, "user"));
    ASSERT_EQ(ERROR_SUCCESS, SetBytes(machine, "Who", REG_BINARY, "machine"));
    DWORD type = 0;
    std::string bytes;
    ASSERT_EQ(ERROR_SUCCESS, GetBytes(user, "Who", type, bytes));
    EXPECT_EQ("user", bytes);
    RegCloseKey(user);
    RegCloseKey(machine);

    EXPECT_EQ(m_userFolder.File("registry-user.txt"), Registry::StoreFile(HKEY_CURRENT_USER));
    EXPECT_EQ(m_userFolder.File("registry-machine.txt"), Registry::StoreFile(HKEY_LOCAL_MACHINE));
    struct stat st;
    ASSERT_EQ(0, ::stat(Registry::StoreFile(HKEY_CURRENT_USER).c_str(), &st));
    // The mask drops the file type bits that stat reports next to the permissions, leaving read
    // and write for the owner only.
    EXPECT_EQ(0600u, st.st_mode & 0777u);
    // Only the two stores are there: no temporary file was left behind.
    int entries = 0;
    if (DIR* dir = ::opendir(m_userFolder.Path().c_str()))
    {
        while (struct dirent* entry = ::readdir(dir))
        {
            // Adds 1 for a name that does not begin with a dot and 0 otherwise, which leaves out
            // the folder's own "." and ".." entries.
            entries += entry->d_name[0] != '.';
        }
        ::closedir(dir);
    }
    EXPECT_EQ(2, entries);
}

TEST_F(RegistryTest, UnknownHandlesAndBadArgumentsAreRefused)
{
    // A number that no call handed out; it must be looked up and refused, not followed as a
    // pointer.
    HKEY bogus = reinterpret_cast<HKEY>(static_cast<uintptr_t>(0x12345));
    HKEY out = nullptr;
    DWORD size = 0;
    EXPECT_EQ(ERROR_INVALID_HANDLE, RegOpenKeyEx(bogus, "x", &out));
    EXPECT_EQ(ERROR_INVALID_HANDLE, RegQueryValueEx(bogus, "x", nullptr, nullptr, &size));
    EXPECT_EQ(ERROR_INVALID_HANDLE, RegCloseKey(bogus));
    EXPECT_EQ(ERROR_INVALID_PARAMETER, RegCreateKeyEx(HKEY_CURRENT_USER, "x", nullptr));
    // A single name of 300 characters is over the length allowed for one level.
    EXPECT_EQ(ERROR_INVALID_PARAMETER,
              RegCreateKeyEx(HKEY_CURRENT_USER, std::string(300, 'k').c_str(), &out));
    // Four bytes are announced but no data is given, so there is nothing to copy from.
    EXPECT_EQ(ERROR_INVALID_PARAMETER, RegSetValueEx(HKEY_CURRENT_USER, "x", REG_BINARY, nullptr, 4));
    // Opening never creates: a missing path is an error, unlike with RegCreateKeyEx.
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegOpenKeyEx(HKEY_CURRENT_USER, "Nothing\\Here", &out));
}

TEST_F(RegistryTest, AFailedWriteChangesNothing)
{
    HKEY key = CreateKey(HKEY_CURRENT_USER, "Software\\Kept");
    ASSERT_EQ(ERROR_SUCCESS, SetBytes(key, "Value", REG_BINARY, "old"));

    // A user folder that cannot be created: the change is refused and undone in memory.
    WriteFile(m_userFolder.File("plain"), "file");
    // "plain" is a regular file, so no folder can be made below it and writes of the store fail
    // from here on.
    Files::SetUserFolder(m_userFolder.File("plain/home"));
    HKEY created = nullptr;
    EXPECT_EQ(ERROR_WRITE_FAULT, RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\New", &created));
    // The refused key must not linger in memory, where it would look saved until the next start.
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\New", &created));
    // A null path opens the root itself. That changes nothing, so it succeeds although the folder
    // cannot be written.
    HKEY fresh = CreateKey(HKEY_CURRENT_USER, nullptr);
    EXPECT_EQ(ERROR_WRITE_FAULT, SetBytes(fresh, "Value", REG_BINARY, "new"));
    DWORD type = 0;
    std::string bytes;
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, GetBytes(fresh, "Value", type, bytes));
    RegCloseKey(fresh);

    Files::SetUserFolder(m_userFolder.Path());
    // The handle opened before the folder changed serves again once the folder is back, with the
    // value from before the failure.
    ASSERT_EQ(ERROR_SUCCESS, GetBytes(key, "Value", type, bytes));
    EXPECT_EQ("old", bytes);
    RegCloseKey(key);
}

TEST_F(RegistryTest, ADamagedStoreIsRefusedAndKeptAside)
{
    HKEY key = CreateKey(HKEY_CURRENT_USER, kInterface);
    ASSERT_EQ(ERROR_SUCCESS, SetBytes(key, "ScreenWidth", REG_BINARY, "1024"));
    ASSERT_EQ(ERROR_SUCCESS, SetBytes(key, "ScreenHeight", REG_BINARY, "768"));
    RegCloseKey(key);
    const std::string store = Registry::StoreFile(HKEY_CURRENT_USER);
    const std::string good = ReadFile(store);
    ASSERT_FALSE(good.empty());

    // Turns the stored "1024" into "2024": its bytes are 31 30 32 34 in hex, and changing the
    // second digit makes the first byte 32. The line stays well formed, so only the check in the
    // closing line can tell. The text is taken by value, which leaves the good copy alone.
    auto flipData = [](std::string text)
    {
        size_t at = text.find("=31303234");
        text[at + 2] = '2';
        return text;
    };
    struct Damage
    {
        const char* what;
        std::string content;
    };
    // Most cases are cut from a good store at its closing "end " line. Without that line the
    // records still look complete but are unsealed; with a line put in before it, the seal no
    // longer fits what stands above.
    const Damage damages[] = {
        {"garbage", "this is not a registry\n"},
        {"truncated", good.substr(0, good.size() / 2)},
        {"last line lost", good.substr(0, good.rfind("end "))},
        {"flipped data", flipData(good)},
        {"extra line",
         good.substr(0, good.rfind("end ")) + "value =X 3 =00\n" + good.substr(good.rfind("end "))},
        {"wrong header", "parvella-registry 9" + good.substr(good.find('\n'))},
        {"empty file", ""},
    };
    for (const Damage& damage : damages)
    {
        SCOPED_TRACE(damage.what);
        WriteFile(store, damage.content);
        Registry::Reload();
        EXPECT_TRUE(Registry::IsDamaged(HKEY_CURRENT_USER));
        HKEY opened = nullptr;
        // A damaged store reads as empty, so even keys whose lines are intact are not offered.
        EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegOpenKeyEx(HKEY_CURRENT_USER, kInterface, &opened));
        // Reading never rewrites the store.
        EXPECT_EQ(damage.content, ReadFile(store));
    }

    // The first write sets the damaged file aside before the new store replaces it; a second
    // damaged store does not replace the first one set aside.
    WriteFile(store, "first damage\n");
    Registry::Reload();
    // Creating a key is a change, and a change is what triggers the write that moves the damaged
    // file away.
    HKEY fresh = CreateKey(HKEY_CURRENT_USER, "Software\\Fresh");
    RegCloseKey(fresh);
    EXPECT_FALSE(Registry::IsDamaged(HKEY_CURRENT_USER));
    EXPECT_EQ("first damage\n", ReadFile(store + ".damaged"));

    WriteFile(store, "second damage\n");
    Registry::Reload();
    // The key has to be created anew, since the second damaged file was read as empty; that brings
    // about the write this step needs.
    fresh = CreateKey(HKEY_CURRENT_USER, "Software\\Fresh");
    RegCloseKey(fresh);
    EXPECT_EQ("first damage\n", ReadFile(store + ".damaged"));
    EXPECT_EQ("second damage\n", ReadFile(store + ".damaged.1"));

    Registry::Reload();
    EXPECT_FALSE(Registry::IsDamaged(HKEY_CURRENT_USER));
    ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Fresh", &fresh));
    RegCloseKey(fresh);

    // The good store still reads as it was written.
    WriteFile(store, good);
    Registry::Reload();
    EXPECT_FALSE(Registry::IsDamaged(HKEY_CURRENT_USER));
    ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyEx(HKEY_CURRENT_USER, kInterface, &key));
    DWORD type = 0;
    std::string bytes;
    ASSERT_EQ(ERROR_SUCCESS, GetBytes(key, "ScreenWidth", type, bytes));
    EXPECT_EQ("1024", bytes);
    RegCloseKey(key);
    // Putting the good text back replaced a healthy store, so no third copy may appear.
    EXPECT_FALSE(FileExists(store + ".damaged.2"));
}

// Global because the reporter is a plain function with no object to carry a list. The test using
// it clears it first.
std::vector<std::string> g_toldDamage;
void TellDamageForTest(const std::string& message)
{
    g_toldDamage.push_back(message);
}

// The player hears once of each damaged settings file set aside, with the name it is kept under:
// the first copy ".damaged", the next ".damaged.1"; a damaged file set aside before the program
// listened is told when it starts listening.
TEST_F(RegistryTest, ADamagedStoreSetAsideIsToldOnceWithTheNameOfTheCopyKept)
{
    const std::string store = Registry::StoreFile(HKEY_CURRENT_USER);
    // Makes two changes after one damage. Only the first finds a damaged file to set aside, so a
    // message for the second would be one too many.
    auto damageAndWrite = [&](const char* content)
    {
        WriteFile(store, content);
        Registry::Reload();
        HKEY fresh = CreateKey(HKEY_CURRENT_USER, "Software\\Fresh");
        RegCloseKey(fresh);
        fresh = CreateKey(HKEY_CURRENT_USER, "Software\\Fresher");
        RegCloseKey(fresh);
    };
    // What earlier tests of the process set aside unheard is told first.
    Registry::SetDamageReporter(&TellDamageForTest);
    // Throws away what registering the reporter has just delivered from earlier tests, so the
    // counts below start from zero.
    g_toldDamage.clear();
    testing::internal::CaptureStderr();
    damageAndWrite("first damage\n");
    const std::string said = testing::internal::GetCapturedStderr();
    ASSERT_EQ(g_toldDamage.size(), 1u);
    // The comma after ".damaged" below belongs to the check: without it the text would also match
    // ".damaged.1".
    EXPECT_NE(g_toldDamage[0].find(store + " was damaged"), std::string::npos) << g_toldDamage[0];
    EXPECT_NE(g_toldDamage[0].find("kept as " + store + ".damaged,"), std::string::npos) << g_toldDamage[0];
    // The same message goes to the error stream, with the program's prefix and a newline, also
    // when a reporter is listening.
    EXPECT_EQ(said, "parvella: " + g_toldDamage[0] + "\n");

    damageAndWrite("second damage\n");
    ASSERT_EQ(g_toldDamage.size(), 2u);
    EXPECT_NE(g_toldDamage[1].find("kept as " + store + ".damaged.1,"), std::string::npos) << g_toldDamage[1];
    EXPECT_EQ("second damage\n", ReadFile(store + ".damaged.1"));

    // With nobody listening the third message is held back. Its output is captured only to keep
    // the test log quiet, and the count stays at 2 until a reporter is set again.
    Registry::SetDamageReporter(nullptr);
    testing::internal::CaptureStderr();
    damageAndWrite("third damage\n");
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(g_toldDamage.size(), 2u);
    Registry::SetDamageReporter(&TellDamageForTest);
    ASSERT_EQ(g_toldDamage.size(), 3u);
    EXPECT_NE(g_toldDamage[2].find("kept as " + store + ".damaged.2,"), std::string::npos) << g_toldDamage[2];
    // Taking the reporter off and setting it again must not replay the message already delivered.
    Registry::SetDamageReporter(nullptr);
    Registry::SetDamageReporter(&TellDamageForTest);
    EXPECT_EQ(g_toldDamage.size(), 3u) << "told once";
    Registry::SetDamageReporter(nullptr);
}

TEST_F(RegistryTest, OpenKeysSurviveAReloadFromAnotherFolder)
{
    HKEY key = CreateKey(HKEY_CURRENT_USER, "Software\\Moving");
    ASSERT_EQ(ERROR_SUCCESS, SetBytes(key, "Here", REG_BINARY, "1"));
    {
        // Another user folder has none of it.
        TempUserFolder other;
        DWORD size = 0;
        // The handle finds its key anew in whatever store is current. The other folder lacks the
        // path, so the answer is the same as for a deleted key, and the handle is not lost.
        EXPECT_EQ(ERROR_KEY_DELETED, RegQueryValueEx(key, "Here", nullptr, nullptr, &size));
    }
    Registry::Reload();
    DWORD size = 0;
    EXPECT_EQ(ERROR_SUCCESS, RegQueryValueEx(key, "Here", nullptr, nullptr, &size));
    EXPECT_EQ(1u, size);
    RegCloseKey(key);
}

namespace
{
// A key path of depth levels, each named name.
std::string ChainPath(const char* name, size_t depth)
{
    std::string path;
    for (size_t i = 0; i < depth; ++i)
    {
        // The separator goes before each name but the first: ("k", 3) gives k\k\k, and depth 0
        // gives an empty path.
        path += (i ? "\\" : "") + std::string(name);
    }
    return path;
}

// A store in the current form whose keys form one chain of the given depth.
std::string DeepStore(size_t depth)
{
    // The root is depth 0 and does not count: a depth of 2 gives "key 0", "key 1 =k" and "key 2
    // =k", each key lying below the one before.
    std::string body = "parvella-registry 2\nkey 0\n";
    for (size_t i = 1; i <= depth; ++i)
    {
        body += "key " + std::to_string(i) + " =k\n";
    }
    // Adds the closing line to match the body. Without it the store would be refused as unsealed,
    // whatever its depth.
    return Registry::SealStore(body);
}

// The same in the older form: one line naming the whole path.
std::string DeepPathStore(size_t depth)
{
    // A depth of 2 gives the single line "key =k =k". The levels above have no lines of their own,
    // so the reader must create them from the path.
    std::string body = "parvella-registry 1\nkey";
    for (size_t i = 0; i < depth; ++i)
    {
        body += " =k";
    }
    return Registry::SealStore(body + "\n");
}

// A store exactly as the program wrote it in the older form, where every key line carries the
// key's whole path.
const char* const kPathFormStore = "parvella-registry 1\n"
                                   "key\n"
                                   "value =Top 4 =07000000\n"
                                   "key =Software\n"
                                   "key =Software =Norvale\n"
                                   "key =Software =Norvale =Parvella%20Zide\n"
                                   "value =Desk%20Top 3 =0a0b\n"
                                   "value =EndingBMP 1 =656e642e626d7000\n"
                                   "key =Software =Norvale =Parvella%20Zide =Contacts\n"
                                   "key =Software =Norvale =Parvella%20Zide =Contacts =Amy\n"
                                   "key =Software =Norvale =Parvella%20Zide =Contacts =bob\n"
                                   "end 11 a5502bbf\n";
} // namespace

TEST_F(RegistryTest, AStoreInTheOlderFormIsReadAndWrittenBackInTheNewOne)
{
    const std::string store = Registry::StoreFile(HKEY_CURRENT_USER);
    WriteFile(store, kPathFormStore);
    Registry::Reload();
    ASSERT_FALSE(Registry::IsDamaged(HKEY_CURRENT_USER));

    // Run once on the older form and once on the rewritten file, so both are held to the same
    // expectations. A failed ASSERT leaves only the lambda, not the test.
    auto expectContent = [](const char* when)
    {
        SCOPED_TRACE(when);
        DWORD type = 0;
        std::string bytes;
        ASSERT_EQ(ERROR_SUCCESS, GetBytes(HKEY_CURRENT_USER, "top", type, bytes));
        // The length is given because the literal holds zeros; without it the string would end
        // after the first byte.
        EXPECT_EQ(std::string("\x07\0\0\0", 4), bytes);
        HKEY key = nullptr;
        ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Norvale\\Parvella Zide", &key));
        ASSERT_EQ(ERROR_SUCCESS, GetBytes(key, "Desk Top", type, bytes));
        EXPECT_EQ(REG_BINARY, type);
        EXPECT_EQ("\x0a\x0b", bytes);
        ASSERT_EQ(ERROR_SUCCESS, GetBytes(key, "EndingBMP", type, bytes));
        EXPECT_EQ(REG_SZ, type);
        EXPECT_EQ(std::string("end.bmp", 8), bytes);
        EXPECT_EQ(std::vector<std::string>{"Contacts"}, SubkeyNames(key));
        RegCloseKey(key);
        ASSERT_EQ(ERROR_SUCCESS,
                  RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Norvale\\Parvella Zide\\Contacts", &key));
        EXPECT_EQ((std::vector<std::string>{"Amy", "bob"}), SubkeyNames(key));
        RegCloseKey(key);
    };
    expectContent("read in the older form");

    // The next change writes the whole store in the new form, and it reads back the same.
    HKEY fresh = CreateKey(HKEY_CURRENT_USER, "Software\\Fresh");
    RegCloseKey(fresh);
    const std::string written = ReadFile(store);
    // A position of 0 means the text starts with the new header, not merely that it contains it.
    EXPECT_EQ(0u, written.find("parvella-registry 2\n"));
    EXPECT_EQ(std::string::npos, written.find("=Norvale =")) << "no line repeats a path";
    EXPECT_FALSE(FileExists(store + ".damaged"));
    Registry::Reload();
    ASSERT_FALSE(Registry::IsDamaged(HKEY_CURRENT_USER));
    expectContent("written back in the new form");
    std::string rewritten;
    ASSERT_TRUE(Registry::ParseStore(written, &rewritten));
    // What ParseStore writes out for a store in the new form equals its input byte for byte, so
    // loading and saving does not keep altering an unchanged store.
    EXPECT_EQ(written, rewritten);
    EXPECT_TRUE(Registry::ParseStore(kPathFormStore, &rewritten));
    // Cutting two characters takes the newline and the last character of the closing line, which
    // is enough to make the store invalid.
    EXPECT_FALSE(Registry::ParseStore(written.substr(0, written.size() - 2)));
}

TEST_F(RegistryTest, AStoreDeeperThanTheLimitIsRefusedWithoutACrash)
{
    const size_t limit = Registry::kMaxKeyDepth;
    struct Case
    {
        const char* what;
        std::string content;
        bool good;
    };
    // Both forms are tried right at the limit and one past it, which pins the boundary. The
    // extreme cases reach the same depth differently: the new form by 100,000 short lines, the
    // older one by a single key line of 300,003 characters.
    const Case cases[] = {
        {"new form at the limit", DeepStore(limit), true},
        {"older form at the limit", DeepPathStore(limit), true},
        {"new form one deeper", DeepStore(limit + 1), false},
        {"older form one deeper", DeepPathStore(limit + 1), false},
        {"new form 100,000 deep", DeepStore(100000), false},
        {"older form 100,000 deep", DeepPathStore(100000), false},
    };
    const std::string store = Registry::StoreFile(HKEY_CURRENT_USER);
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.what);
        WriteFile(store, test.content);
        Registry::Reload();
        EXPECT_EQ(!test.good, Registry::IsDamaged(HKEY_CURRENT_USER));
        // Parsing the text directly must agree with loading it from the file.
        EXPECT_EQ(test.good, Registry::ParseStore(test.content));
        HKEY key = nullptr;
        // Asks for "K" where the stores say "k", so the lookup ignores case all the way down. A
        // refused store is empty and does not have the path.
        EXPECT_EQ(test.good ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND,
                  RegOpenKeyEx(HKEY_CURRENT_USER, ChainPath("K", limit).c_str(), &key));
        RegCloseKey(key);
        EXPECT_EQ(test.content, ReadFile(store));
    }
    // Each load above freed the tree read before it; so does this last one.
    WriteFile(store, DeepPathStore(limit));
    Registry::Reload();
    EXPECT_FALSE(Registry::IsDamaged(HKEY_CURRENT_USER));
}

TEST_F(RegistryTest, KeysDeeperThanTheLimitAreNotCreated)
{
    const size_t limit = Registry::kMaxKeyDepth;
    HKEY key = nullptr;
    EXPECT_EQ(ERROR_INVALID_PARAMETER,
              RegCreateKeyEx(HKEY_CURRENT_USER, ChainPath("Level", limit + 1).c_str(), &key));
    // The depth is checked before any level is made: not even the permitted upper part of the path
    // is left behind.
    EXPECT_FALSE(FileExists(Registry::StoreFile(HKEY_CURRENT_USER))) << "nothing was written";

    HKEY middle = CreateKey(HKEY_CURRENT_USER, ChainPath("Level", limit / 2).c_str());
    // The limit counts from the root, not from the handle. With a limit of 512, for instance,
    // middle lies at 256: a further 257 levels would make 513 and are refused, while 256 more
    // reach exactly 512. The halves add up this way only for an even limit.
    EXPECT_EQ(ERROR_INVALID_PARAMETER,
              RegCreateKeyEx(middle, ChainPath("Level", limit / 2 + 1).c_str(), &key));
    HKEY deepest = CreateKey(middle, ChainPath("Level", limit / 2).c_str());
    EXPECT_EQ(ERROR_INVALID_PARAMETER, RegCreateKeyEx(deepest, "One more", &key));
    // A null path reopens the deepest key without adding a level, so it is allowed at the limit,
    // and values can still be stored there.
    HKEY same = CreateKey(deepest, nullptr);
    ASSERT_EQ(ERROR_SUCCESS, SetBytes(same, "Here", REG_BINARY, "1"));
    RegCloseKey(same);
    RegCloseKey(deepest);
    RegCloseKey(middle);

    Registry::Reload();
    ASSERT_FALSE(Registry::IsDamaged(HKEY_CURRENT_USER));
    ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyEx(HKEY_CURRENT_USER, ChainPath("level", limit).c_str(), &key));
    EXPECT_TRUE(SubkeyNames(key).empty());
    DWORD type = 0;
    std::string bytes;
    EXPECT_EQ(ERROR_SUCCESS, GetBytes(key, "Here", type, bytes));
    RegCloseKey(key);
}

TEST_F(RegistryTest, AStoreGrowsOnDiskWithItsKeysNotWithTheirDepth)
{
    // The bytes one write adds for a chain of keys of each depth, beyond a store of one key.
    auto grownBy = [](size_t depth)
    {
        // A new folder for each measurement, so it starts without a store and earlier chains do
        // not count.
        TempUserFolder folder;
        HKEY key = CreateKey(HKEY_CURRENT_USER, "Level");
        RegCloseKey(key);
        const double one = static_cast<double>(ReadFile(Registry::StoreFile(HKEY_CURRENT_USER)).size());
        // The first level exists already, so depth - 1 keys are added. Subtracting the size before
        // leaves out the header, the root and that first key.
        key = CreateKey(HKEY_CURRENT_USER, ChainPath("Level", depth).c_str());
        RegCloseKey(key);
        return static_cast<double>(ReadFile(Registry::StoreFile(HKEY_CURRENT_USER)).size()) - one;
    };
    for (size_t depth : {32u, 128u, 256u})
    {
        SCOPED_TRACE(depth);
        const double single = grownBy(depth);
        const double twice = grownBy(depth * 2);
        ASSERT_GT(single, 0.0);
        // With lines such as "key 2 =Level", depth 32 adds about 426 bytes and depth 64 about 874,
        // a ratio near 2.05; the slack covers longer depth numbers. If each line repeated its
        // whole path, doubling the depth would bring the ratio close to 4.
        EXPECT_LT(twice / single, 2.2) << "twice as deep a store takes more than twice the room";
    }
}

TEST_F(RegistryTest, NamesWithAZeroByteAreRefused)
{
    // Each store holds one name with a byte in place of "@": with a 1 it is a good store, with a
    // zero, escaped or not, it is damaged (as a C string a key named "%00" would read as the empty
    // name, which opens the key above it again, so a walk of the tree would never end).
    struct Case
    {
        const char* what;
        const char* body;
    };
    const Case cases[] = {
        {"key, whole name", "parvella-registry 2\nkey 0\nkey 1 =Software\nkey 2 =@\n"},
        {"key, inside the name", "parvella-registry 2\nkey 0\nkey 1 =Soft@ware\n"},
        {"value, whole name", "parvella-registry 2\nkey 0\nkey 1 =Software\nvalue =@ 3 =00\n"},
        {"value, inside the name", "parvella-registry 2\nkey 0\nvalue =Name@x 1 =6100\n"},
        {"older form, key", "parvella-registry 1\nkey =Software =@\n"},
        {"older form, value", "parvella-registry 1\nkey =Software\nvalue =a@ 3 =00\n"},
    };
    // The byte itself, unescaped, is refused as well.
    const std::pair<const char*, bool> bytes[] = {
        {"%01", true}, {"%00", false}, {"\x01", true}, {"\0", false}};
    const std::string store = Registry::StoreFile(HKEY_CURRENT_USER);
    for (const Case& test : cases)
    {
        for (const auto& byte : bytes)
        {
            // strlen gives 0 for the raw zero byte, so at least one byte is taken; "%00" still
            // counts as its three characters.
            const std::string written(byte.first, std::max<size_t>(1, std::strlen(byte.first)));
            // A raw zero would show as an empty label, so it is named in words.
            SCOPED_TRACE(std::string(test.what) + " with " + (byte.first[0] ? byte.first : "a raw zero"));
            std::string body = test.body;
            body.replace(body.find('@'), 1, written);
            // Sealed after the byte is put in, so the closing line fits and the name alone decides
            // whether the store is good.
            const std::string content = Registry::SealStore(body);
            const bool good = byte.second;
            WriteFile(store, content);
            Registry::Reload();
            EXPECT_EQ(!good, Registry::IsDamaged(HKEY_CURRENT_USER));
            EXPECT_EQ(good, Registry::ParseStore(content));
            if (!good)
            {
                // A refused store reads as empty.
                EXPECT_TRUE(SubkeyNames(HKEY_CURRENT_USER).empty());
                // Values are checked besides subkeys, since some of the cases put the bad name on
                // a value.
                char name[16];
                DWORD length = sizeof(name);
                EXPECT_EQ(ERROR_NO_MORE_ITEMS,
                          RegEnumValue(HKEY_CURRENT_USER, 0, name, &length, nullptr, nullptr, nullptr));
            }
        }
    }
}

TEST_F(RegistryTest, KeyLinesFindTheirParentByDepth)
{
    struct Case
    {
        const char* what;
        const char* records;
        bool good;
    };
    // A key at depth n belongs to the last key seen at depth n - 1. In the good case Deep goes
    // below A\B; then "key 1 =C" returns to the root, and the following "key 2 =B" lands below C.
    // In "the same key twice", "a" collides with "A" because names ignore case.
    const Case cases[] = {
        {"back up to a shallower key", "key 0\nkey 1 =A\nkey 2 =B\nkey 3 =Deep\nkey 1 =C\nkey 2 =B\n", true},
        {"a level skipped", "key 0\nkey 1 =A\nkey 3 =B\n", false},
        {"no root first", "key 1 =A\n", false},
        {"the root twice", "key 0\nkey 1 =A\nkey 0\n", false},
        {"the same key twice", "key 0\nkey 1 =A\nkey 2 =B\nkey 1 =a\n", false},
        {"a key without a name", "key 0\nkey 1\n", false},
        {"a path instead of a name", "key 0\nkey 1 =A =B\n", false},
        {"a value before the root", "value =X 3 =00\nkey 0\n", false},
        {"a depth that is not a number", "key 0\nkey x =A\n", false},
    };
    const std::string store = Registry::StoreFile(HKEY_CURRENT_USER);
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.what);
        // The header and a fitting seal are supplied here, so a refusal can only come from the
        // order or shape of the records.
        WriteFile(store, Registry::SealStore(std::string("parvella-registry 2\n") + test.records));
        Registry::Reload();
        EXPECT_EQ(!test.good, Registry::IsDamaged(HKEY_CURRENT_USER));
    }
    // The good one holds B below both A and C, and Deep only below A\B.
    WriteFile(store, Registry::SealStore(std::string("parvella-registry 2\n") + cases[0].records));
    Registry::Reload();
    EXPECT_EQ((std::vector<std::string>{"A", "C"}), SubkeyNames(HKEY_CURRENT_USER));
    HKEY key = nullptr;
    EXPECT_EQ(ERROR_SUCCESS, RegOpenKeyEx(HKEY_CURRENT_USER, "A\\B\\Deep", &key));
    RegCloseKey(key);
    ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyEx(HKEY_CURRENT_USER, "C\\B", &key));
    // Shows that the two keys named B are separate: Deep has not followed the name to the second
    // one.
    EXPECT_TRUE(SubkeyNames(key).empty());
    RegCloseKey(key);
}

TEST_F(RegistryTest, AStoreThatIsNotARegularFileIsSetAsideNotRead)
{
    // A pipe in place of the store would hold the program at its first look at the registry.
    const std::string store = Files::UserFolder() + "/registry-user.txt";
    ASSERT_EQ(0, ::mkfifo(store.c_str(), 0644));
    Registry::Reload();
    // This both looks at the registry and changes it: the load must not open the pipe and wait,
    // and the write must move it out of the way.
    HKEY key = CreateKey(HKEY_CURRENT_USER, kInterface);
    DWORD value = 5;
    EXPECT_EQ(ERROR_SUCCESS,
              SetBytes(key, "Width", REG_DWORD, std::string(reinterpret_cast<const char*>(&value), 4)));
    RegCloseKey(key);
    struct stat st;
    ASSERT_EQ(0, ::stat(store.c_str(), &st));
    EXPECT_TRUE(S_ISREG(st.st_mode));
    ASSERT_EQ(0, ::stat((store + ".damaged").c_str(), &st));
    // The copy set aside is still a pipe, so it was renamed and not read and copied.
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

namespace
{
// The program's way of writing: changes are kept until they settle, on the manual clock.
class DeferredRegistryTest : public TempUserFolderTest
{
protected:
    // Deferred writing is measured on the manual clock, so time passes only through Frame and no
    // test has to sleep. The report list is static and outlives a test, hence the clearing.
    DeferredRegistryTest()
    {
        ProcessClock::UseManual(true);
        Registry::DeferWrites(true);
        Registry::SetWriteFailureReporter(&Report);
        s_reports.clear();
    }
    // Undoes the process-wide switches before the base's destructor runs, so writing at once is
    // restored while the temporary folder still exists.
    ~DeferredRegistryTest() override
    {
        Registry::DeferWrites(false);
        Registry::SetWriteFailureReporter(nullptr);
        ProcessClock::UseManual(false);
    }

    // One frame of the program: the clock moves on and settled changes are written.
    static void Frame(DWORD milliseconds)
    {
        // The clock moves first, so a frame as long as the settling time already writes the change
        // made just before it.
        ProcessClock::Advance(milliseconds);
        Registry::WriteSettledChanges();
    }
    // The store file's identity on disk: every whole write puts a new file in place.
    static ino_t StoreInode()
    {
        // Comparing inodes shows a rewrite even when the content is the same. 0 stands for no
        // store yet.
        struct stat st;
        return ::stat(Registry::StoreFile(HKEY_CURRENT_USER).c_str(), &st) == 0 ? st.st_ino : 0;
    }
    static void Report(const std::string& message) { s_reports.push_back(message); }

    static std::vector<std::string> s_reports;
};

std::vector<std::string> DeferredRegistryTest::s_reports;

TEST_F(DeferredRegistryTest, APanelDraggedForASecondIsWrittenOnceWhenItSettles)
{
    HKEY key = CreateKey(HKEY_CURRENT_USER, kInterface);
    std::vector<ino_t> stores;
    // 32 moves of 30 ms make 960 ms. No write may happen in between, which holds only while the
    // settling time is above 30 ms and the longest wait above 960 ms; keep this in mind when
    // changing those constants.
    for (int move = 0; move < 32; ++move)
    {
        ASSERT_EQ(ERROR_SUCCESS, SetBytes(key, "Panel", REG_BINARY, std::string(1, static_cast<char>('A' + move))));
        Frame(30);
        // Notes an inode only when it differs from the last one, so the list holds one entry per
        // write.
        if (StoreInode() != 0 && (stores.empty() || stores.back() != StoreInode()))
            stores.push_back(StoreInode());
    }
    EXPECT_TRUE(stores.empty()) << stores.size() << " writes while the panel moved";
    EXPECT_TRUE(Registry::HasUnwrittenChanges());

    Frame(Registry::kSettleMilliseconds);
    EXPECT_FALSE(Registry::HasUnwrittenChanges());
    const std::string store = ReadFile(Registry::StoreFile(HKEY_CURRENT_USER));
    EXPECT_TRUE(Registry::ParseStore(store));
    EXPECT_NE(store.find("=Panel 3 =60"), std::string::npos) << store; // 'A' + 31 is 0x60
    const ino_t written = StoreInode();
    Frame(Registry::kSettleMilliseconds * 3);
    EXPECT_EQ(StoreInode(), written) << "nothing changed, nothing is written";
    RegCloseKey(key);
}

TEST_F(DeferredRegistryTest, ChangesThatNeverStopAreStillWrittenWithinTheLongestWait)
{
    HKEY key = CreateKey(HKEY_CURRENT_USER, kInterface);
    int writes = 0;
    ino_t last = 0;
    DWORD firstWriteAfter = 0;
    for (DWORD elapsed = 0; elapsed < 2 * Registry::kLongestWaitMilliseconds; elapsed += 100)
    {
        // The cast keeps only the low byte, yet neighbouring values always differ (0, 100, 200,
        // then 300 - 256 = 44), so each step is a real change that restarts the settling time.
        ASSERT_EQ(ERROR_SUCCESS, SetBytes(key, "Panel", REG_DWORD, std::string(4, static_cast<char>(elapsed))));
        Frame(100);
        // last starts at 0, the same as "no store", so the first file to appear counts as the
        // first write.
        if (StoreInode() != last)
        {
            last = StoreInode();
            if (++writes == 1)
                firstWriteAfter = elapsed + 100;
        }
    }
    EXPECT_EQ(writes, 2);
    // One frame of grace, because the wait is only looked at once in each 100 ms frame.
    EXPECT_LE(firstWriteAfter, Registry::kLongestWaitMilliseconds + 100);
    RegCloseKey(key);
}

// A settled change is written between two frames: the frame never waits for the disk (on a busy
// machine one flush took seconds, at every turn's start). The write at the end is flushed.
TEST_F(DeferredRegistryTest, AFrameThatWritesSettledChangesNeverWaitsForTheDisk)
{
    HKEY key = CreateKey(HKEY_CURRENT_USER, kInterface);
    ASSERT_EQ(ERROR_SUCCESS, SetBytes(key, "Panel", REG_SZ, "old"));
    const unsigned long before = Files::DiskFlushes();
    Frame(Registry::kSettleMilliseconds);
    ASSERT_FALSE(Registry::HasUnwrittenChanges());
    EXPECT_NE(ReadFile(Registry::StoreFile(HKEY_CURRENT_USER)).find("=6f6c64"), std::string::npos); // "old"
    EXPECT_EQ(Files::DiskFlushes(), before) << "the frame waited for the disk";

    ASSERT_EQ(ERROR_SUCCESS, SetBytes(key, "Panel", REG_SZ, "new"));
    ASSERT_TRUE(Registry::WriteChanges());
    EXPECT_NE(ReadFile(Registry::StoreFile(HKEY_CURRENT_USER)).find("=6e6577"), std::string::npos); // "new"
    // The frame above left the counter at before, so any rise comes from WriteChanges alone.
    EXPECT_GT(Files::DiskFlushes(), before) << "the end's write was not flushed";
    RegCloseKey(key);
}

TEST_F(DeferredRegistryTest, AKillLeavesTheLastWholeStoreAndTheEndWritesWhatWaits)
{
    HKEY key = CreateKey(HKEY_CURRENT_USER, kInterface);
    ASSERT_EQ(ERROR_SUCCESS, SetBytes(key, "Panel", REG_SZ, "old"));
    Frame(Registry::kSettleMilliseconds);
    ASSERT_EQ(ERROR_SUCCESS, SetBytes(key, "Panel", REG_SZ, "new"));
    // Shorter than the settling time, so "new" is in memory only while the file still says "old".
    Frame(10);

    // What a program killed now leaves: the whole store of the last write.
    const std::string path = Registry::StoreFile(HKEY_CURRENT_USER);
    std::string onDisk = ReadFile(path);
    EXPECT_TRUE(Registry::ParseStore(onDisk));
    EXPECT_NE(onDisk.find("=6f6c64"), std::string::npos) << onDisk; // "old"
    DIR* dir = ::opendir(m_userFolder.Path().c_str());
    ASSERT_NE(dir, nullptr);
    while (dirent* entry = ::readdir(dir))
        EXPECT_EQ(std::string(entry->d_name).find(".tmp-"), std::string::npos) << entry->d_name;
    ::closedir(dir);

    // The end of the program.
    EXPECT_TRUE(Registry::WriteChanges());
    onDisk = ReadFile(path);
    EXPECT_NE(onDisk.find("=6e6577"), std::string::npos) << onDisk; // "new"
    RegCloseKey(key);
}

TEST_F(DeferredRegistryTest, AWriteThatFailsIsSaidOnceAndTriedAgainWithTheNextChange)
{
    // A user folder that cannot be made (a file stands in its path).
    WriteFile(m_userFolder.File("plain"), "file");
    Files::SetUserFolder(m_userFolder.File("plain/home"));
    HKEY key = CreateKey(HKEY_CURRENT_USER, kInterface);
    ASSERT_EQ(ERROR_SUCCESS, SetBytes(key, "Panel", REG_SZ, "one"));
    Frame(Registry::kSettleMilliseconds);
    ASSERT_EQ(s_reports.size(), 1u);
    EXPECT_NE(s_reports[0].find(m_userFolder.File("plain/home/registry-user.txt")), std::string::npos)
        << s_reports[0];
    // ENOTDIR is the system's answer when a path runs through a regular file, here "plain"; the
    // message must pass on that reason besides the path.
    EXPECT_NE(s_reports[0].find(std::strerror(ENOTDIR)), std::string::npos) << s_reports[0];
    // Twenty more settling times, and then another change, bring no second message, though the
    // store is still unwritten.
    for (int frame = 0; frame < 20; ++frame)
        Frame(Registry::kSettleMilliseconds);
    ASSERT_EQ(ERROR_SUCCESS, SetBytes(key, "Panel", REG_SZ, "two"));
    Frame(Registry::kSettleMilliseconds);
    EXPECT_EQ(s_reports.size(), 1u);
    EXPECT_TRUE(Registry::HasUnwrittenChanges()) << "the change is still kept";

    // The disk comes back: the change waiting is written, and a later failure is said again.
    ASSERT_EQ(::unlink(m_userFolder.File("plain").c_str()), 0);
    ASSERT_EQ(ERROR_SUCCESS, SetBytes(key, "Panel", REG_SZ, "three"));
    Frame(Registry::kSettleMilliseconds);
    EXPECT_FALSE(Registry::HasUnwrittenChanges());
    EXPECT_NE(ReadFile(m_userFolder.File("plain/home/registry-user.txt")).find("=7468726565"), std::string::npos);
    Files::SetUserFolder(m_userFolder.Path());
    RegCloseKey(key);
}

TEST_F(DeferredRegistryTest, AStoreThatIsALinkKeepsItsLinkAndItsTargetIsWritten)
{
    const std::string target = m_userFolder.File("kept-elsewhere.txt");
    const std::string store = Registry::StoreFile(HKEY_CURRENT_USER);
    // The target is relative to the link's folder and does not exist yet, so the first write also
    // has to cope with a link that points at nothing.
    ASSERT_EQ(::symlink("kept-elsewhere.txt", store.c_str()), 0);
    HKEY key = CreateKey(HKEY_CURRENT_USER, kInterface);
    ASSERT_EQ(ERROR_SUCCESS, SetBytes(key, "Panel", REG_SZ, "old"));
    EXPECT_TRUE(Registry::WriteChanges());
    struct stat st;
    // lstat looks at the link itself, where stat would follow it and report the target. Renaming a
    // new file onto the store's own path would have replaced the link.
    ASSERT_EQ(::lstat(store.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_TRUE(Registry::ParseStore(ReadFile(target)));
    EXPECT_NE(ReadFile(target).find("=6f6c64"), std::string::npos);
    RegCloseKey(key);
}
} // namespace
