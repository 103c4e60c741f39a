// The remembered passwords of the login screen: sealed under a key of the user that only the user
// can read, kept apart from the login values, and any failure of the key or a record taken as no
// password.

#include "Game/Screens/Network/RememberedPasswords.h"
#include "Platform/Utils/RegEntry.h"
#include "Platform/Win/Files.h"
#include "Platform/Win/Registry.h"
#include "Support/TempUserFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fcntl.h>
#include <fstream>
#include <future>
#include <iterator>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{
using namespace RememberedPasswords;

const char* const kUsersKeyPath = "Software\\Norvale\\Parvella Zide\\Users";

std::vector<unsigned char> ReadRecord(const std::string& login)
{
    std::vector<unsigned char> record(RecordSize() + 8);
    RegEntry entry(HKEY_CURRENT_USER, RecordsKeyPath());
    const int got = entry.GetValue(RecordNameOf(login).c_str(), record.data(), static_cast<int>(record.size()));
    record.resize(got > 0 ? static_cast<size_t>(got) : 0);
    return record;
}

void WriteRecord(const std::string& valueName, const std::vector<unsigned char>& record)
{
    CreateRegEntry entry(HKEY_CURRENT_USER, RecordsKeyPath());
    ASSERT_TRUE(entry.SetValue(valueName.c_str(), record.data(), static_cast<int>(record.size()), REG_BINARY));
}

void WriteFileBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string Loaded(const std::string& login)
{
    std::string password = "untouched";
    if (!Load(login, password))
        return password.empty() ? "<none>" : "<none, but " + password + ">";
    return password;
}

class RememberedPasswordsTest : public TempUserFolderTest
{
};

// A password comes back for its own login only; the key file is the user's alone and no byte of
// the password is stored in clear, nor under a value named by the login.
TEST_F(RememberedPasswordsTest, RoundTripUnderAKeyOnlyTheUserCanRead)
{
    ASSERT_TRUE(Save("ada", "s3cret.pass"));
    ASSERT_TRUE(Save("bob", ""));
    EXPECT_EQ(Loaded("ada"), "s3cret.pass");
    EXPECT_EQ(Loaded("bob"), "");
    EXPECT_EQ(Loaded("carol"), "<none>");
    EXPECT_EQ(Loaded("Ada"), "<none>");

    struct stat info;
    ASSERT_EQ(stat(KeyFilePath().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(static_cast<size_t>(info.st_size), KeySize());

    const std::vector<unsigned char> record = ReadRecord("ada");
    ASSERT_EQ(record.size(), RecordSize());
    const std::string bytes(record.begin(), record.end());
    EXPECT_EQ(bytes.find("s3cret"), std::string::npos);
    EXPECT_EQ(bytes.find("ada"), std::string::npos);
    RegEntry users(HKEY_CURRENT_USER, kUsersKeyPath);
    char probe[64];
    EXPECT_EQ(users.GetValue("ada", probe, sizeof probe), 0);
    // The record's name is a digest of the login: "P" and 32 hex digits, whatever the login
    // (hex digits can spell a short login by chance, so the form is checked, not a search).
    const std::string name = RecordNameOf("ada");
    EXPECT_EQ(name.size(), 33u) << name;
    EXPECT_EQ(name.substr(0, 1), "P") << name;
    EXPECT_EQ(name.find_first_not_of("0123456789abcdef", 1), std::string::npos) << name;
    EXPECT_NE(name, RecordNameOf("Ada"));

    // Saving again replaces, and forgetting takes it away.
    ASSERT_TRUE(Save("ada", "other"));
    EXPECT_EQ(Loaded("ada"), "other");
    Forget("ada");
    EXPECT_EQ(Loaded("ada"), "<none>");
    EXPECT_EQ(Loaded("bob"), "");
}

// Whatever is wrong with the key or the record, the login has no password (and the next save
// still works, under a key that is sound again).
TEST_F(RememberedPasswordsTest, AFailingKeyOrRecordCountsAsNoPassword)
{
    struct Case
    {
        const char* name;
        std::function<void()> damage;
    };
    const Case cases[] = {
        {"a byte of the record changed",
         [] {
             std::vector<unsigned char> record = ReadRecord("ada");
             record[record.size() / 2] ^= 0x01;
             WriteRecord(RecordNameOf("ada"), record);
         }},
        {"the record cut short",
         [] {
             std::vector<unsigned char> record = ReadRecord("ada");
             record.pop_back();
             WriteRecord(RecordNameOf("ada"), record);
         }},
        {"the record one byte longer",
         [] {
             std::vector<unsigned char> record = ReadRecord("ada");
             record.push_back(0);
             WriteRecord(RecordNameOf("ada"), record);
         }},
        {"another login's record in its place",
         [] { WriteRecord(RecordNameOf("ada"), ReadRecord("bob")); }},
        {"another key", [] { WriteFileBytes(KeyFilePath(), std::string(KeySize(), 'k')); }},
        {"the key cut short", [] { WriteFileBytes(KeyFilePath(), std::string(KeySize() - 1, 'k')); }},
        {"the key readable by others", [] { chmod(KeyFilePath().c_str(), 0644); }},
        {"the key gone", [] { std::remove(KeyFilePath().c_str()); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TempUserFolder fresh;
        ASSERT_TRUE(Save("ada", "first"));
        ASSERT_TRUE(Save("bob", "second"));
        c.damage();
        EXPECT_EQ(Loaded("ada"), "<none>");
        ASSERT_TRUE(Save("ada", "again"));
        EXPECT_EQ(Loaded("ada"), "again");
        struct stat info;
        ASSERT_EQ(stat(KeyFilePath().c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0077, 0u);
    }
}

// A key that is not a regular file (a pipe nobody writes to, a link to a device, a link to
// nothing) counts as no key: nothing waits on it, reads it, or answers from it.
TEST_F(RememberedPasswordsTest, AKeyThatIsNotARegularFileIsNoKeyAndNothingWaitsOnIt)
{
    struct Kind
    {
        const char* name;
        std::function<int(const std::string&)> make;
    };
    const Kind kinds[] = {
        {"a pipe", [](const std::string& path) { return ::mkfifo(path.c_str(), 0600); }},
        {"a link to a device", [](const std::string& path) { return ::symlink("/dev/zero", path.c_str()); }},
        {"a link to nothing", [](const std::string& path) { return ::symlink("nowhere/key", path.c_str()); }},
    };
    struct Use
    {
        const char* name;
        std::function<std::string()> run;
    };
    const Use uses[] = {
        {"Load", [] { return Loaded("ada"); }},
        {"RecordNameOf",
         [] { return RecordNameOf("ada").empty() ? std::string("<none>") : RecordNameOf("ada"); }},
        {"Forget",
         []
         {
             Forget("ada");
             return std::string("<none>");
         }},
        {"Save", [] { return std::string(Save("ada", "fresh") ? "saved" : "<none>"); }},
    };
    for (const Kind& kind : kinds)
        for (const Use& use : uses)
        {
            SCOPED_TRACE(std::string(kind.name) + ", " + use.name);
            TempUserFolder fresh;
            const std::string key = KeyFilePath();
            ASSERT_EQ(kind.make(key), 0);
            auto running = std::async(std::launch::async, use.run);
            // A far bound, not a measure: a reader that opened the pipe waits until it is let go.
            const bool waited = running.wait_for(std::chrono::seconds(20)) != std::future_status::ready;
            if (waited)
            {
                // A writer lets the waiting open go.
                const int writer = ::open(key.c_str(), O_WRONLY | O_NONBLOCK);
                if (writer >= 0)
                    ::close(writer);
            }
            const std::string answer = running.get();
            EXPECT_FALSE(waited) << "it waited on the key";
            if (std::string(use.name) == "Save")
            {
                // A new key of its own takes the place of what was there, and the password is kept.
                EXPECT_EQ(answer, "saved");
                EXPECT_EQ(Loaded("ada"), "fresh");
            }
            else
                EXPECT_EQ(answer, "<none>");
        }
}

// No login name reaches another stored value: not the login values beside it, and not another
// login's record, whatever the name is.
TEST_F(RememberedPasswordsTest, ALoginNamedLikeAnotherValueOverwritesNothing)
{
    {
        CreateRegEntry users(HKEY_CURRENT_USER, kUsersKeyPath);
        const char field[16] = {'a', 'd', 'a'};
        ASSERT_TRUE(users.SetValue("DEFAULTUSER", field, sizeof field, REG_BINARY));
    }
    ASSERT_TRUE(Save("ada", "first"));
    const std::string adaRecordName = RecordNameOf("ada");
    for (const std::string& login : {std::string("DEFAULTUSER"), adaRecordName.substr(0, kMaxLogin),
                                     std::string("..\\Users"), std::string("a\\b")})
    {
        SCOPED_TRACE(login);
        ASSERT_TRUE(Save(login, "intruder"));
        EXPECT_EQ(Loaded(login), "intruder");
    }
    EXPECT_EQ(Loaded("ada"), "first");
    RegEntry users(HKEY_CURRENT_USER, kUsersKeyPath);
    char field[16] = {};
    ASSERT_EQ(users.GetValue("DEFAULTUSER", field, sizeof field), 16);
    EXPECT_EQ(std::string(field, 3), "ada");
    EXPECT_EQ(std::string(field + 3, 13), std::string(13, '\0'));
}

// What cannot be remembered is refused, and stores nothing.
TEST_F(RememberedPasswordsTest, RefusesWhatDoesNotFit)
{
    const struct
    {
        std::string login;
        std::string password;
    } cases[] = {
        {"", "pw"},
        {std::string(kMaxLogin + 1, 'n'), "pw"},
        {"ada", std::string(kMaxPassword + 1, 'p')},
        {std::string("a\0b", 3), "pw"},
        {"ada", std::string("p\0w", 3)},
    };
    for (const auto& c : cases)
    {
        EXPECT_FALSE(Save(c.login, c.password)) << c.login.size() << " " << c.password.size();
        EXPECT_EQ(Loaded(c.login), "<none>");
    }
    EXPECT_TRUE(Save(std::string(kMaxLogin, 'n'), std::string(kMaxPassword, 'p')));
    EXPECT_EQ(Loaded(std::string(kMaxLogin, 'n')), std::string(kMaxPassword, 'p'));
}
} // namespace

namespace
{
// The seeds of the records' fuzz target are records as the program seals them: under the target's
// key, ada's opens to its password and bob's does not open for ada.
TEST(RememberedPasswordRecords, TheFuzzSeedsAreSealedRecords)
{
    const std::string folder = std::string(PARVELLA_SOURCE_DATA) + "/../Tests/Fuzz/corpus/rememberedpassword/";
    const std::vector<unsigned char> key(RememberedPasswords::KeySize(), 'k');
    const struct
    {
        const char* file;
        bool opens;
        std::string password;
    } cases[] = {{"ada.rec", true, "pa.ss"}, {"empty.rec", true, ""}, {"otherlogin.rec", false, ""}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.file);
        std::ifstream in(folder + c.file, std::ios::binary);
        const std::vector<unsigned char> record((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_EQ(record.size(), RememberedPasswords::RecordSize());
        std::string password = "untouched";
        EXPECT_EQ(RememberedPasswords::OpenRecord(key.data(), "ada", record.data(), record.size(), password), c.opens);
        EXPECT_EQ(password, c.password);
    }
}
} // namespace

namespace
{
// The names of the user folder's files that begin with the key file's name.
std::vector<std::string> KeyFiles()
{
    std::vector<std::string> names;
    const std::string key = KeyFileName();
    for (const auto& entry : std::filesystem::directory_iterator(Files::UserFolder()))
    {
        const std::string name = entry.path().filename().string();
        if (name.compare(0, key.size(), key) == 0)
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// In a child process: a password saved while no file may grow, so that the first byte of the key
// written kills the process.
void SaveWithoutRoomForAByte()
{
    rlimit none;
    none.rlim_cur = 0;
    none.rlim_max = 0;
    setrlimit(RLIMIT_FSIZE, &none);
    Save("ada", "s3cret.pass");
    std::_Exit(0);
}

// A program killed while it makes the key leaves the half-made key beside the key file; it is
// secret material, and the next start removes it. The kill comes as the key is written: the child
// may not make a file larger than nothing, and the first write ends it.
TEST_F(RememberedPasswordsTest, AKeyHalfMadeByAKilledProgramIsRemovedByTheNextStart)
{
    ASSERT_TRUE(Files::EnsureUserFolder());
    EXPECT_EXIT(SaveWithoutRoomForAByte(), testing::KilledBySignal(SIGXFSZ), "");
    const std::vector<std::string> left = KeyFiles();
    ASSERT_EQ(left.size(), 1u) << "the killed program left its half-made key";
    EXPECT_NE(left[0], KeyFileName());
    std::string error;
    ASSERT_TRUE(Files::EnsureUserFolder(error)) << error;
    EXPECT_TRUE(KeyFiles().empty());

    // The name an earlier version made its key under goes at the start as well.
    WriteFileBytes(KeyFilePath() + ".new", std::string(KeySize(), 'k'));
    RemoveLeftKeyFile();
    EXPECT_TRUE(KeyFiles().empty());
    // A key made whole stays.
    ASSERT_TRUE(Save("ada", "s3cret.pass"));
    ASSERT_TRUE(Files::EnsureUserFolder(error)) << error;
    RemoveLeftKeyFile();
    EXPECT_EQ(KeyFiles(), std::vector<std::string>({KeyFileName()}));
    EXPECT_EQ(Loaded("ada"), "s3cret.pass");
}
} // namespace
