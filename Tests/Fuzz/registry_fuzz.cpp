// The registry store: a user hive read from a file. The input is the body of the store; unless it
// already ends in a closing line, a matching one (line count and CRC) is added, so that the
// fuzzer gets past the check that refuses a damaged file and reaches the parser. A store that
// loads is walked (every key and value) and then changed once, which writes it back.

#include "FuzzSupport.h"

#include "Platform/Win/Registry.h"

#include <algorithm>
#include <cstring>

namespace
{
const int kMaxDepth = 64;
int s_visits = 0;

void Walk(HKEY key, int depth)
{
    if (depth > kMaxDepth || ++s_visits > 4096)
        return;
    char name[512];
    BYTE data[256];
    for (DWORD i = 0;; ++i)
    {
        DWORD nameLength = sizeof(name);
        DWORD type = 0;
        DWORD dataLength = sizeof(data);
        const LONG status = RegEnumValue(key, i, name, &nameLength, &type, data, &dataLength);
        if (status == ERROR_NO_MORE_ITEMS)
            break;
        if (status == ERROR_SUCCESS)
        {
            DWORD size = 0;
            RegQueryValueEx(key, name, &type, nullptr, &size);
        }
    }
    for (DWORD i = 0;; ++i)
    {
        DWORD nameLength = sizeof(name);
        const LONG status = RegEnumKeyEx(key, i, name, &nameLength);
        if (status == ERROR_NO_MORE_ITEMS)
            break;
        HKEY sub = nullptr;
        if (status == ERROR_SUCCESS && RegOpenKeyEx(key, name, &sub) == ERROR_SUCCESS)
        {
            Walk(sub, depth + 1);
            RegCloseKey(sub);
        }
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string text(reinterpret_cast<const char*>(data), size);
    if (text.rfind("\nend ") == std::string::npos)
    {
        if (!text.empty() && text.back() != '\n')
            text += '\n';
        text = Registry::SealStore(text);
    }

    // What the parser accepts, the writer writes in a form that parses again to the same text.
    std::string rewritten;
    if (Registry::ParseStore(text, &rewritten))
    {
        std::string again;
        Fuzz::Check(Registry::ParseStore(rewritten, &again) && again == rewritten,
                    "a rewritten store reads back as written");
    }

    Fuzz::UserFolder();
    const std::string store = Registry::StoreFile(HKEY_CURRENT_USER);
    Fuzz::WriteFile("registry-user.txt", reinterpret_cast<const uint8_t*>(text.data()), text.size());
    ::remove((store + ".damaged").c_str());
    Registry::Reload();

    s_visits = 0;
    Walk(HKEY_CURRENT_USER, 0);

    // One change writes the hive back; a damaged store is set aside first, never overwritten.
    HKEY key = nullptr;
    const bool damaged = Registry::IsDamaged(HKEY_CURRENT_USER);
    if (RegCreateKeyEx(HKEY_CURRENT_USER, "Fuzz", &key) == ERROR_SUCCESS)
    {
        const DWORD value = 7;
        Fuzz::Check(RegSetValueEx(key, "Seven", REG_DWORD, reinterpret_cast<const BYTE*>(&value), 4) ==
                        ERROR_SUCCESS,
                    "a value can be written");
        RegCloseKey(key);
        if (damaged)
        {
            std::string kept;
            Fuzz::Check(Files::ReadWholeFile(store + ".damaged", kept) && kept == text,
                        "a damaged store is kept aside whole");
        }
        // What was written reads back.
        Registry::Reload();
        Fuzz::Check(!Registry::IsDamaged(HKEY_CURRENT_USER), "a written store reads back");
        DWORD back = 0, backSize = 4, type = 0;
        Fuzz::Check(RegOpenKeyEx(HKEY_CURRENT_USER, "Fuzz", &key) == ERROR_SUCCESS &&
                        RegQueryValueEx(key, "Seven", &type, reinterpret_cast<BYTE*>(&back), &backSize) ==
                            ERROR_SUCCESS &&
                        back == 7,
                    "the written value reads back");
        RegCloseKey(key);
    }
    ::remove(store.c_str());
    ::remove((store + ".damaged").c_str());
    return 0;
}
