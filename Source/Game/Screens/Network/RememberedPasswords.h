#pragma once
// The passwords that the login screen remembers on this computer, one per login name.
//
// A remembered password is never written in clear: it is sealed (libsodium's secretbox: XSalsa20
// and Poly1305) under a random key of this user, kept in the file "LoginKey" of the user folder,
// which only the user may read (mode 0600; a key file that others may read, or of the wrong size,
// is not used). The sealed records live under the current user's key
// "Software\Norvale\Parvella Zide\Users\RememberedPasswords", apart from the login values of
// "Users"; each value is named by a keyed digest of the login name, never by the name itself, so no
// login name can reach or overwrite another value. A record holds the login name with the password,
// padded to one size: a record moved under another name, damaged, or sealed under another key
// opens to nothing, and counts as no password.

#include <string>

namespace RememberedPasswords
{
// Limits of what is remembered: the login screen's fields.
constexpr size_t kMaxLogin = 16;
constexpr size_t kMaxPassword = 15;
// The file of the key in the user folder, and the registry key of the records.
const char* KeyFileName();
const char* RecordsKeyPath();
std::string KeyFilePath();

// Removes the half-made key an earlier version of the program left beside the key file
// ("LoginKey.new") when it was killed while making the key; the start calls it. (The key is now
// made under a temporary file's name, which the start removes with the other temporaries.)
void RemoveLeftKeyFile();

// Seals and stores the password of a login; makes the key when there is none (or the one there
// cannot be used). False when nothing was stored: an empty login, a login or password over its
// limit, no key could be made or the record could not be written.
bool Save(const std::string& login, const std::string& password);
// The remembered password of a login into password: false (and an empty password) when there is
// none, or the key or the record fails in any way.
bool Load(const std::string& login, std::string& password);
// Forgets the remembered password of a login (nothing happens when there is none).
void Forget(const std::string& login);

// The value name a login's record has under the current key (empty without a usable key); for
// tests that damage a record.
std::string RecordNameOf(const std::string& login);
// Opens a sealed record: true and the password when it holds the login's password under the key.
// The record is outside data; every byte is checked.
bool OpenRecord(const unsigned char* key, const std::string& login, const unsigned char* record, size_t size,
                std::string& password);
// The size of a sealed record and of a key.
size_t RecordSize();
size_t KeySize();
} // namespace RememberedPasswords
