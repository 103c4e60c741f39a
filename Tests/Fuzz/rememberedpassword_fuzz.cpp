// The sealed records of the remembered passwords (the login screen's): a record read from the
// registry opens to the login's password or to nothing, never to a password over its limit or with
// a zero byte in it. The key is fixed here; the seeds are records sealed under it.

#include "FuzzSupport.h"

#include "Game/Screens/Network/RememberedPasswords.h"

#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::vector<unsigned char> key(RememberedPasswords::KeySize(), 'k');
    std::string password = "untouched";
    if (!RememberedPasswords::OpenRecord(key.data(), "ada", data, size, password))
    {
        Fuzz::Check(password.empty(), "a record that does not open gives no password");
        return 0;
    }
    Fuzz::Check(size == RememberedPasswords::RecordSize(), "only a whole record opens");
    Fuzz::Check(password.size() <= RememberedPasswords::kMaxPassword, "a password within its limit");
    Fuzz::Check(password.find('\0') == std::string::npos, "a password without zero bytes");
    return 0;
}
