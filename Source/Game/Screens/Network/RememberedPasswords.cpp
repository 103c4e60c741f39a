#include "Game/Screens/Network/RememberedPasswords.h"

#include "Platform/Utils/RegEntry.h"
#include "Platform/Win/Files.h"
#include "Platform/Win/Registry.h"

#include <sodium.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{
// What a record seals: the login's length and name, the password's length and text, padded with
// zero bytes to one size whatever they hold.
constexpr size_t kSealedName = 1 + RememberedPasswords::kMaxLogin;
constexpr size_t kSealedPlain = kSealedName + 1 + RememberedPasswords::kMaxPassword;
constexpr size_t kRecordBytes = crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + kSealedPlain;
constexpr size_t kKeyBytes = crypto_secretbox_KEYBYTES;

// A key in memory that is wiped when it goes.
struct RememberedKey
{
    unsigned char bytes[kKeyBytes];
    bool valid = false;
    RememberedKey() { std::memset(bytes, 0, sizeof bytes); }
    ~RememberedKey() { sodium_memzero(bytes, sizeof bytes); }
};

bool RememberedSodiumReady()
{
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// Reads the key file: only a regular file of this user, that nobody else may read or write, of the
// key's exact size.
bool RememberedReadKey(RememberedKey& key)
{
    key.valid = false;
    const std::string path = RememberedPasswords::KeyFilePath();
    // Through the checked opener: a pipe, a device or a link in the key's place is no key (and
    // opening a pipe would wait for a writer for ever).
    unsigned long long size = 0;
    std::string error;
    int fd = Files::OpenRegularFile(path, kKeyBytes, size, error, false);
    if (fd < 0)
        return false;
    struct stat info;
    bool usable = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == geteuid() &&
                  (info.st_mode & 077) == 0 && info.st_size == static_cast<off_t>(kKeyBytes);
    if (usable)
    {
        size_t got = 0;
        while (got < kKeyBytes)
        {
            ssize_t n = read(fd, key.bytes + got, kKeyBytes - got);
            if (n <= 0)
                break;
            got += static_cast<size_t>(n);
        }
        usable = got == kKeyBytes;
    }
    close(fd);
    key.valid = usable;
    return usable;
}

// Makes a new key and puts it in place of whatever file was there: written to a file of its own
// (0600) first, then renamed over the old one. The file of its own has a temporary file's name,
// so that a program killed while it writes leaves nothing the next start does not remove.
bool RememberedMakeKey(RememberedKey& key)
{
    key.valid = false;
    const std::string path = RememberedPasswords::KeyFilePath();
    std::error_code error;
    std::filesystem::create_directories(Files::UserFolder(), error);
    const std::string fresh = Files::TemporaryNameBeside(path);
    int fd = open(fresh.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    randombytes_buf(key.bytes, kKeyBytes);
    bool written = fchmod(fd, 0600) == 0;
    size_t put = 0;
    while (written && put < kKeyBytes)
    {
        ssize_t n = write(fd, key.bytes + put, kKeyBytes - put);
        if (n <= 0)
            written = false;
        else
            put += static_cast<size_t>(n);
    }
    written = fsync(fd) == 0 && written;
    close(fd);
    if (!written || rename(fresh.c_str(), path.c_str()) != 0)
    {
        unlink(fresh.c_str());
        return false;
    }
    key.valid = true;
    return true;
}

std::string RememberedNameOf(const RememberedKey& key, const std::string& login)
{
    unsigned char digest[16];
    crypto_generichash(digest, sizeof digest, reinterpret_cast<const unsigned char*>(login.data()),
                       login.size(), key.bytes, kKeyBytes);
    static const char hex[] = "0123456789abcdef";
    std::string name = "P";
    for (unsigned char byte : digest)
    {
        name += hex[byte >> 4];
        name += hex[byte & 15];
    }
    return name;
}

bool RememberedFits(const std::string& login, const std::string& password)
{
    return !login.empty() && login.size() <= RememberedPasswords::kMaxLogin &&
           password.size() <= RememberedPasswords::kMaxPassword && login.find('\0') == std::string::npos &&
           password.find('\0') == std::string::npos;
}
} // namespace

namespace RememberedPasswords
{
const char* KeyFileName()
{
    return "LoginKey";
}

const char* RecordsKeyPath()
{
    return "Software\\Norvale\\Parvella Zide\\Users\\RememberedPasswords";
}

std::string KeyFilePath()
{
    return Files::UserFolder() + "/" + KeyFileName();
}

void RemoveLeftKeyFile()
{
    unlink((KeyFilePath() + ".new").c_str());
}

size_t RecordSize()
{
    return kRecordBytes;
}

size_t KeySize()
{
    return kKeyBytes;
}

bool OpenRecord(const unsigned char* key, const std::string& login, const unsigned char* record, size_t size,
                std::string& password)
{
    password.clear();
    if (!RememberedSodiumReady() || !key || !record || size != kRecordBytes)
        return false;
    unsigned char plain[kSealedPlain];
    const unsigned char* nonce = record;
    const unsigned char* sealed = record + crypto_secretbox_NONCEBYTES;
    if (crypto_secretbox_open_easy(plain, sealed, kRecordBytes - crypto_secretbox_NONCEBYTES, nonce, key) !=
        0)
        return false;
    bool ok = false;
    const size_t nameLength = plain[0];
    const size_t passwordLength = plain[kSealedName];
    if (nameLength <= kMaxLogin && passwordLength <= kMaxPassword && nameLength == login.size() &&
        std::memcmp(plain + 1, login.data(), nameLength) == 0)
    {
        password.assign(reinterpret_cast<const char*>(plain + kSealedName + 1), passwordLength);
        // A password never holds a zero byte: one that does was not sealed by this program.
        ok = password.find('\0') == std::string::npos;
        if (!ok)
            password.clear();
    }
    sodium_memzero(plain, sizeof plain);
    return ok;
}

bool Save(const std::string& login, const std::string& password)
{
    if (!RememberedSodiumReady() || !RememberedFits(login, password))
        return false;
    RememberedKey key;
    if (!RememberedReadKey(key) && !RememberedMakeKey(key))
        return false;
    unsigned char plain[kSealedPlain];
    std::memset(plain, 0, sizeof plain);
    plain[0] = static_cast<unsigned char>(login.size());
    std::memcpy(plain + 1, login.data(), login.size());
    plain[kSealedName] = static_cast<unsigned char>(password.size());
    std::memcpy(plain + kSealedName + 1, password.data(), password.size());
    unsigned char record[kRecordBytes];
    randombytes_buf(record, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(record + crypto_secretbox_NONCEBYTES, plain, sizeof plain, record, key.bytes);
    sodium_memzero(plain, sizeof plain);
    CreateRegEntry entry(HKEY_CURRENT_USER, RecordsKeyPath());
    const bool stored = entry.IsOpen() && entry.SetValue(RememberedNameOf(key, login).c_str(), record,
                                                         static_cast<int>(kRecordBytes), REG_BINARY);
    entry.Close();
    return stored;
}

bool Load(const std::string& login, std::string& password)
{
    password.clear();
    if (!RememberedSodiumReady() || login.empty() || login.size() > kMaxLogin)
        return false;
    RememberedKey key;
    if (!RememberedReadKey(key))
        return false;
    RegEntry entry(HKEY_CURRENT_USER, RecordsKeyPath());
    if (!entry.IsOpen())
        return false;
    unsigned char record[kRecordBytes];
    const int got =
        entry.GetValue(RememberedNameOf(key, login).c_str(), record, static_cast<int>(sizeof record));
    entry.Close();
    return got == static_cast<int>(kRecordBytes) &&
           OpenRecord(key.bytes, login, record, kRecordBytes, password);
}

void Forget(const std::string& login)
{
    if (!RememberedSodiumReady() || login.empty())
        return;
    RememberedKey key;
    if (!RememberedReadKey(key))
        return;
    RegEntry entry(HKEY_CURRENT_USER, RecordsKeyPath());
    if (entry.IsOpen())
        entry.DeleteValue(RememberedNameOf(key, login).c_str());
    entry.Close();
}

std::string RecordNameOf(const std::string& login)
{
    if (!RememberedSodiumReady())
        return std::string();
    RememberedKey key;
    if (!RememberedReadKey(key))
        return std::string();
    return RememberedNameOf(key, login);
}
} // namespace RememberedPasswords
