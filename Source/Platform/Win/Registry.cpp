#include "Platform/Win/Registry.h"

#include "Platform/Win/Clock.h"
#include "Platform/Win/Files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include <sys/stat.h>

// Store file format, one record per line:
//
//   parvella-registry 2
//   key 0
//   key 1 =Software
//   key 2 =Norvale
//   key 3 =Parvella%20Zide
//   value =Desk%20Top 3 =0a000000...
//   end <number of lines before this one> <CRC-32 of every byte before this line, hex>
//
// Every key has one "key" line with its depth below the hive's root and its own name; "key 0" is
// the root itself and comes first. Keys come parent first, so a key's parent is the nearest key
// line above it that is one level less deep. A line never repeats the path above its key, so the
// file grows with the store and not with how deep its keys lie. The "value" lines after a key
// line belong to that key. Names are written with "=" in front and every byte outside printable
// ASCII, and "%", "\" and "=", as %XX; value data is hex. The closing line lets a truncated or
// edited file be told from a good one.
//
// Stores written before have the header "parvella-registry 1" and name each key by its whole
// path from the root ("key =Software =Norvale", a bare "key" for the root). They are still read,
// and written back in the form above at their next change.

namespace
{
const char* const kHeader = "parvella-registry 2";
const char* const kPathHeader = "parvella-registry 1";
const size_t kMaxNameLength = 255;
const size_t kMaxValueNameLength = 16383;
const size_t kMaxValueSize = 1024 * 1024;
const uintptr_t kFirstHandle = 0x1000;

struct Value
{
    std::string name;
    DWORD type = REG_NONE;
    std::string data;
};

struct Key
{
    Key() = default;
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;
    ~Key();

    std::string name;
    std::map<std::string, std::unique_ptr<Key>> subkeys; // by lower-case name
    std::map<std::string, Value> values;                 // by lower-case name
};

// Frees the keys below without recursing, so even a very deep tree cannot exhaust the stack:
// every key reaches its own destructor with no subkeys left.
Key::~Key()
{
    std::vector<std::unique_ptr<Key>> pending;
    for (auto& entry : subkeys)
    {
        pending.push_back(std::move(entry.second));
    }
    subkeys.clear();
    while (!pending.empty())
    {
        std::unique_ptr<Key> key = std::move(pending.back());
        pending.pop_back();
        for (auto& entry : key->subkeys)
        {
            pending.push_back(std::move(entry.second));
        }
        key->subkeys.clear();
    }
}

struct Hive
{
    explicit Hive(const char* file) : fileName(file) {}
    const char* fileName;
    std::unique_ptr<Key> top;
    bool loaded = false;
    std::string folder;
    bool damaged = false;
    // Changes not written yet (only when writes are deferred): when the first and the last of
    // them were made, and whether the last try to write them failed.
    bool dirty = false;
    DWORD firstChange = 0;
    DWORD lastChange = 0;
    bool writeFailed = false;
    // A failure to write is said once, until a write succeeds again.
    bool failureSaid = false;
};

struct Handle
{
    int hive;
    std::vector<std::string> path; // lower-case names from the hive's root
};

std::recursive_mutex s_lock;
Hive s_hives[2] = {Hive("registry-user.txt"), Hive("registry-machine.txt")};
std::map<uintptr_t, Handle> s_handles;
uintptr_t s_nextHandle = kFirstHandle;

std::string Lower(const std::string& text)
{
    std::string out(text);
    for (char& c : out)
    {
        if (c >= 'A' && c <= 'Z')
        {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return out;
}

// Copies a whole tree, key by key from a list of the ones still to copy rather than by recursion.
std::unique_ptr<Key> Clone(const Key& key)
{
    auto copy = std::make_unique<Key>();
    std::vector<std::pair<const Key*, Key*>> pending{{&key, copy.get()}};
    while (!pending.empty())
    {
        const Key* from = pending.back().first;
        Key* to = pending.back().second;
        pending.pop_back();
        to->name = from->name;
        to->values = from->values;
        for (const auto& sub : from->subkeys)
        {
            std::unique_ptr<Key>& child =
                to->subkeys.emplace_hint(to->subkeys.end(), sub.first, std::make_unique<Key>())->second;
            pending.emplace_back(sub.second.get(), child.get());
        }
    }
    return copy;
}

int HiveIndex(HKEY root)
{
    if (root == HKEY_CURRENT_USER)
    {
        return 0;
    }
    if (root == HKEY_LOCAL_MACHINE)
    {
        return 1;
    }
    return -1;
}

std::string StorePath(const Hive& hive, const std::string& folder)
{
    return folder + "/" + hive.fileName;
}

// ---- Serialising -------------------------------------------------------------------------

struct CrcTable
{
    CrcTable()
    {
        for (uint32_t i = 0; i < 256; ++i)
        {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k)
            {
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            }
            entries[i] = c;
        }
    }
    uint32_t entries[256];
};

uint32_t Crc32(const std::string& text)
{
    // Built once, on first use; a store may be read from any thread.
    static const CrcTable s_table;
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char byte : text)
    {
        crc = s_table.entries[(crc ^ byte) & 0xFF] ^ (crc >> 8);
    }
    return crc ^ 0xFFFFFFFFu;
}

const char kHex[] = "0123456789abcdef";

std::string EscapeName(const std::string& name)
{
    std::string out("=");
    for (unsigned char c : name)
    {
        if (c <= 0x20 || c >= 0x7F || c == '%' || c == '\\' || c == '=')
        {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
        else
        {
            out += static_cast<char>(c);
        }
    }
    return out;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
    {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f')
    {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F')
    {
        return c - 'A' + 10;
    }
    return -1;
}

// A zero byte is refused in a name however it is written: the calls hand names over as C strings,
// so such a name would read back as a shorter one (an empty key name as the key above it).
bool UnescapeName(const std::string& token, std::string& out)
{
    if (token.empty() || token[0] != '=')
    {
        return false;
    }
    out.clear();
    for (size_t i = 1; i < token.size(); ++i)
    {
        char c = token[i];
        if (c == '\0')
        {
            return false;
        }
        if (c != '%')
        {
            out += c;
            continue;
        }
        if (i + 2 >= token.size())
        {
            return false;
        }
        int high = HexDigit(token[i + 1]);
        int low = HexDigit(token[i + 2]);
        if (high < 0 || low < 0 || high * 16 + low == 0)
        {
            return false;
        }
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return true;
}

bool UnhexData(const std::string& token, std::string& out)
{
    if (token.empty() || token[0] != '=' || (token.size() - 1) % 2 != 0)
    {
        return false;
    }
    out.clear();
    for (size_t i = 1; i < token.size(); i += 2)
    {
        int high = HexDigit(token[i]);
        int low = HexDigit(token[i + 1]);
        if (high < 0 || low < 0)
        {
            return false;
        }
        out += static_cast<char>(high * 16 + low);
    }
    return true;
}

void WriteValues(const Key& key, std::string& out, size_t& lines)
{
    for (const auto& entry : key.values)
    {
        const Value& value = entry.second;
        out += "value " + EscapeName(value.name) + " " + std::to_string(value.type) + " =";
        for (unsigned char c : value.data)
        {
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
        out += "\n";
        ++lines;
    }
}

std::string Seal(const std::string& body, size_t lines)
{
    char tail[64];
    std::snprintf(tail, sizeof(tail), "end %zu %08x\n", lines, Crc32(body));
    return body + tail;
}

// Writes the keys parent first, each with its depth, from a list of the keys still to write
// rather than by recursion.
std::string Serialise(const Key& top)
{
    std::string out = std::string(kHeader) + "\n";
    size_t lines = 1;
    std::vector<std::pair<const Key*, size_t>> pending{{&top, 0}};
    while (!pending.empty())
    {
        const Key* key = pending.back().first;
        size_t depth = pending.back().second;
        pending.pop_back();
        out += "key " + std::to_string(depth);
        if (depth > 0)
        {
            out += " " + EscapeName(key->name);
        }
        out += "\n";
        ++lines;
        WriteValues(*key, out, lines);
        for (auto it = key->subkeys.rbegin(); it != key->subkeys.rend(); ++it)
        {
            pending.emplace_back(it->second.get(), depth + 1);
        }
    }
    return Seal(out, lines);
}

// The most tokens a line that reads can have: a key line of the older form, "key" and a path of
// Registry::kMaxKeyDepth names. A longer line is split only up to one token more than that, which
// every reader of the tokens refuses as it would the whole line, so that a damaged line of a
// hundred thousand names costs no more than one just too long.
constexpr size_t kMostTokens = Registry::kMaxKeyDepth + 1;

std::vector<std::string> SplitTokens(const std::string& line)
{
    std::vector<std::string> tokens;
    size_t pos = 0;
    while (pos <= line.size() && tokens.size() <= kMostTokens)
    {
        size_t end = line.find(' ', pos);
        if (end == std::string::npos)
        {
            end = line.size();
        }
        tokens.push_back(line.substr(pos, end - pos));
        pos = end + 1;
    }
    return tokens;
}

bool ParseNumber(const std::string& token, unsigned long long limit, unsigned long long& out, int base)
{
    if (token.empty() || token.size() > 20)
    {
        return false;
    }
    out = 0;
    for (char c : token)
    {
        int digit = HexDigit(c);
        if (digit < 0 || digit >= base)
        {
            return false;
        }
        out = out * static_cast<unsigned>(base) + static_cast<unsigned>(digit);
        if (out > limit)
        {
            return false;
        }
    }
    return true;
}

bool KeyName(const std::string& token, std::string& name)
{
    return UnescapeName(token, name) && !name.empty() && name.size() <= kMaxNameLength &&
           name.find('\\') == std::string::npos;
}

// A key line of the older form names the key by its whole path from the root; a path named
// again opens the key read before.
Key* OpenPath(Key& top, const std::vector<std::string>& tokens)
{
    if (tokens.size() - 1 > Registry::kMaxKeyDepth)
    {
        return nullptr;
    }
    Key* current = &top;
    for (size_t i = 1; i < tokens.size(); ++i)
    {
        std::string name;
        if (!KeyName(tokens[i], name))
        {
            return nullptr;
        }
        std::unique_ptr<Key>& child = current->subkeys[Lower(name)];
        if (!child)
        {
            child = std::make_unique<Key>();
            child->name = name;
        }
        current = child.get();
    }
    return current;
}

// A key line of the current form gives its depth and its own name; its parent is the last key
// read one level less deep. chain holds the keys from the root down to the last key read.
Key* NextKey(Key& top, std::vector<Key*>& chain, const std::vector<std::string>& tokens)
{
    unsigned long long depth = 0;
    if (tokens.size() < 2 || !ParseNumber(tokens[1], Registry::kMaxKeyDepth, depth, 10))
    {
        return nullptr;
    }
    if (depth == 0)
    {
        if (tokens.size() != 2 || !chain.empty())
        {
            return nullptr;
        }
        chain.push_back(&top);
        return &top;
    }
    std::string name;
    if (tokens.size() != 3 || depth > chain.size() || !KeyName(tokens[2], name))
    {
        return nullptr;
    }
    chain.resize(static_cast<size_t>(depth));
    std::unique_ptr<Key>& child = chain.back()->subkeys[Lower(name)];
    if (child)
    {
        return nullptr; // The writer never writes a key twice.
    }
    child = std::make_unique<Key>();
    child->name = name;
    chain.push_back(child.get());
    return child.get();
}

// Parses a whole store file; false (and nothing usable) when anything in it is out of place.
bool Parse(const std::string& text, std::unique_ptr<Key>& result)
{
    auto top = std::make_unique<Key>();
    size_t endMark = text.rfind("\nend ");
    if (endMark == std::string::npos || text.empty() || text.back() != '\n')
    {
        return false;
    }
    std::string body = text.substr(0, endMark + 1);
    std::vector<std::string> tail = SplitTokens(text.substr(endMark + 1, text.size() - endMark - 2));
    unsigned long long lineCount = 0;
    unsigned long long crc = 0;
    if (tail.size() != 3 || tail[0] != "end" || !ParseNumber(tail[1], 1ull << 40, lineCount, 10) ||
        tail[2].size() != 8 || !ParseNumber(tail[2], 0xFFFFFFFFull, crc, 16) || crc != Crc32(body))
    {
        return false;
    }

    Key* current = nullptr;
    bool pathForm = false;
    std::vector<Key*> chain;
    size_t lines = 0;
    size_t pos = 0;
    while (pos < body.size())
    {
        size_t end = body.find('\n', pos);
        std::string line = body.substr(pos, end - pos);
        pos = end + 1;
        ++lines;
        if (lines == 1)
        {
            if (line != kHeader && line != kPathHeader)
            {
                return false;
            }
            pathForm = line == kPathHeader;
            continue;
        }
        std::vector<std::string> tokens = SplitTokens(line);
        if (tokens[0] == "key")
        {
            current = pathForm ? OpenPath(*top, tokens) : NextKey(*top, chain, tokens);
            if (!current)
            {
                return false;
            }
        }
        else if (tokens[0] == "value" && tokens.size() == 4 && current)
        {
            Value value;
            unsigned long long type = 0;
            if (!UnescapeName(tokens[1], value.name) || value.name.size() > kMaxValueNameLength ||
                !ParseNumber(tokens[2], 0xFFFFFFFFull, type, 10) || !UnhexData(tokens[3], value.data) ||
                value.data.size() > kMaxValueSize)
            {
                return false;
            }
            value.type = static_cast<DWORD>(type);
            std::string lower = Lower(value.name);
            if (current->values.count(lower))
            {
                return false;
            }
            current->values[lower] = std::move(value);
        }
        else
        {
            return false;
        }
    }
    if (lines != lineCount)
    {
        return false;
    }
    result = std::move(top);
    return true;
}

// ---- Loading and saving ------------------------------------------------------------------

bool Save(Hive& hive, Files::WriteSafety safety = Files::WriteSafety::Durable);
void WriteDeferred(Hive& hive, Files::WriteSafety safety = Files::WriteSafety::Durable);

void Load(Hive& hive, const std::string& folder)
{
    // Changes still waiting to be written go to the store they were made in before it is left.
    if (hive.dirty)
    {
        WriteDeferred(hive);
    }
    hive.dirty = false;
    hive.writeFailed = false;
    hive.failureSaid = false;
    hive.top = std::make_unique<Key>();
    hive.folder = folder;
    hive.loaded = true;
    hive.damaged = false;
    std::string path = StorePath(hive, folder);
    struct stat st;
    if (::stat(path.c_str(), &st) != 0)
    {
        return; // No store yet: an empty hive.
    }
    std::string text;
    std::unique_ptr<Key> top;
    std::string error;
    if (Files::ReadSmallFile(path, Files::kDefaultReadLimit, text, error) && Parse(text, top))
    {
        hive.top = std::move(top);
        return;
    }
    // Nothing is said yet: the player hears of it once the file is set aside (at the first write),
    // with the name of the copy kept.
    hive.damaged = true;
}

Hive& Loaded(int index)
{
    Hive& hive = s_hives[index];
    std::string folder = Files::UserFolder();
    if (!hive.loaded || hive.folder != folder)
    {
        Load(hive, folder);
    }
    return hive;
}

void (*s_damageReporter)(const std::string&) = nullptr;
// What was said before anybody listened, told once a reporter is set.
std::vector<std::string> s_untoldDamage;

// Tells that a damaged store was set aside: on standard error, and to the program's reporter (which
// shows it to the player once), or kept for the reporter to come.
void TellDamage(const std::string& message)
{
    std::fprintf(stderr, "parvella: %s\n", message.c_str());
    if (s_damageReporter)
        s_damageReporter(message);
    else if (s_untoldDamage.size() < 4)
        s_untoldDamage.push_back(message);
}

// Moves a damaged store out of the way so the next write cannot destroy it. An older damaged
// copy is not replaced either. The name it is kept under ("" when there was no file any more); false
// when it could not be moved.
bool SetDamagedAside(const std::string& path, std::string& kept)
{
    kept.clear();
    std::string target = path + ".damaged";
    struct stat st;
    for (int n = 1; ::lstat(target.c_str(), &st) == 0; ++n)
    {
        if (n > 1000)
        {
            return false;
        }
        target = path + ".damaged." + std::to_string(n);
    }
    if (::rename(path.c_str(), target.c_str()) == 0)
    {
        kept = target;
        return true;
    }
    return errno == ENOENT;
}

bool Save(Hive& hive, Files::WriteSafety safety)
{
    std::string path = StorePath(hive, hive.folder);
    if (!Files::CreateFolders(hive.folder))
    {
        return false;
    }
    if (hive.damaged)
    {
        std::string kept;
        if (!SetDamagedAside(path, kept))
        {
            return false;
        }
        hive.damaged = false;
        if (!kept.empty())
            TellDamage("the settings file " + path + " was damaged: it is kept as " + kept +
                       ", and these settings start afresh");
    }
    std::string text = Serialise(*hive.top);
    return Files::WriteFileAtomic(path, text.data(), text.size(), 0600, safety);
}

bool s_deferred = false;
void (*s_failureReporter)(const std::string&) = nullptr;

// Writes a hive's waiting changes; a failure is said once (on standard error and to the
// program's reporter) until a write succeeds again, and the changes stay waiting.
void WriteDeferred(Hive& hive, Files::WriteSafety safety)
{
    const int saved = errno;
    errno = 0;
    if (Save(hive, safety))
    {
        hive.dirty = false;
        hive.writeFailed = false;
        hive.failureSaid = false;
        errno = saved;
        return;
    }
    const std::string why = errno ? std::strerror(errno) : "it could not be written";
    errno = saved;
    hive.writeFailed = true;
    if (!hive.failureSaid)
    {
        hive.failureSaid = true;
        const std::string message =
            "the settings could not be saved to " + StorePath(hive, hive.folder) + ": " + why;
        std::fprintf(stderr, "parvella: %s\n", message.c_str());
        if (s_failureReporter)
        {
            s_failureReporter(message);
        }
    }
}

// Writes a changed hive; when that fails the change is undone so memory and disk agree. With
// deferred writes the change is only noted: it is written once the changes settle.
LONG Commit(Hive& hive, std::unique_ptr<Key> before)
{
    if (s_deferred)
    {
        const DWORD now = GetTickCount();
        if (!hive.dirty)
        {
            hive.firstChange = now;
        }
        hive.dirty = true;
        hive.lastChange = now;
        hive.writeFailed = false;
        return ERROR_SUCCESS;
    }
    if (Save(hive))
    {
        return ERROR_SUCCESS;
    }
    hive.top = std::move(before);
    return ERROR_WRITE_FAULT;
}

// ---- Keys and handles --------------------------------------------------------------------

bool SplitPath(const char* subKey, std::vector<std::string>& names)
{
    names.clear();
    if (!subKey)
    {
        return true;
    }
    std::string path(subKey);
    size_t pos = 0;
    while (pos <= path.size())
    {
        size_t end = path.find('\\', pos);
        if (end == std::string::npos)
        {
            end = path.size();
        }
        std::string name = path.substr(pos, end - pos);
        pos = end + 1;
        if (name.empty())
        {
            continue;
        }
        if (name.size() > kMaxNameLength)
        {
            return false;
        }
        names.push_back(name);
    }
    return true;
}

LONG Resolve(HKEY key, int& hive, std::vector<std::string>& path)
{
    int index = HiveIndex(key);
    if (index >= 0)
    {
        hive = index;
        path.clear();
        return ERROR_SUCCESS;
    }
    auto found = s_handles.find(reinterpret_cast<uintptr_t>(key));
    if (found == s_handles.end())
    {
        return ERROR_INVALID_HANDLE;
    }
    hive = found->second.hive;
    path = found->second.path;
    return ERROR_SUCCESS;
}

Key* Find(Key* from, const std::vector<std::string>& lowerPath)
{
    Key* key = from;
    for (const std::string& name : lowerPath)
    {
        auto found = key->subkeys.find(name);
        if (found == key->subkeys.end())
        {
            return nullptr;
        }
        key = found->second.get();
    }
    return key;
}

// Finds the key behind a handle: ERROR_KEY_DELETED when it has gone since it was opened.
LONG KeyOf(HKEY handle, Hive*& hive, Key*& key, std::vector<std::string>& path)
{
    int index = 0;
    LONG result = Resolve(handle, index, path);
    if (result != ERROR_SUCCESS)
    {
        return result;
    }
    hive = &Loaded(index);
    key = Find(hive->top.get(), path);
    return key ? ERROR_SUCCESS : ERROR_KEY_DELETED;
}

HKEY NewHandle(int hive, const std::vector<std::string>& path)
{
    uintptr_t id = s_nextHandle++;
    s_handles[id] = Handle{hive, path};
    return reinterpret_cast<HKEY>(id);
}

std::string ValueKey(const char* name)
{
    return Lower(name ? name : "");
}

LONG CopyName(const std::string& name, char* buffer, DWORD* length)
{
    if (!buffer || !length)
    {
        return ERROR_INVALID_PARAMETER;
    }
    if (name.size() + 1 > *length)
    {
        *length = static_cast<DWORD>(name.size());
        return ERROR_MORE_DATA;
    }
    std::memcpy(buffer, name.c_str(), name.size() + 1);
    *length = static_cast<DWORD>(name.size());
    return ERROR_SUCCESS;
}

LONG CopyData(const Value& value, DWORD* type, BYTE* data, DWORD* size)
{
    if (type)
    {
        *type = value.type;
    }
    if (!size)
    {
        return data ? ERROR_INVALID_PARAMETER : ERROR_SUCCESS;
    }
    DWORD needed = static_cast<DWORD>(value.data.size());
    if (data && *size < needed)
    {
        *size = needed;
        return ERROR_MORE_DATA;
    }
    if (data && needed > 0)
    {
        std::memcpy(data, value.data.data(), needed);
    }
    *size = needed;
    return ERROR_SUCCESS;
}
} // namespace

LONG RegCreateKeyEx(HKEY key, const char* subKey, HKEY* result)
{
    std::lock_guard<std::recursive_mutex> lock(s_lock);
    std::vector<std::string> names;
    if (!result || !SplitPath(subKey, names))
    {
        return ERROR_INVALID_PARAMETER;
    }
    Hive* hive = nullptr;
    Key* current = nullptr;
    std::vector<std::string> path;
    LONG status = KeyOf(key, hive, current, path);
    if (status != ERROR_SUCCESS)
    {
        return status;
    }
    if (path.size() + names.size() > Registry::kMaxKeyDepth)
    {
        return ERROR_INVALID_PARAMETER;
    }
    std::unique_ptr<Key> before;
    for (const std::string& name : names)
    {
        std::string lower = Lower(name);
        auto found = current->subkeys.find(lower);
        if (found == current->subkeys.end())
        {
            if (!before)
            {
                before = Clone(*hive->top);
            }
            auto child = std::make_unique<Key>();
            child->name = name;
            found = current->subkeys.emplace(lower, std::move(child)).first;
        }
        current = found->second.get();
        path.push_back(lower);
    }
    if (before)
    {
        status = Commit(*hive, std::move(before));
        if (status != ERROR_SUCCESS)
        {
            return status;
        }
    }
    *result = NewHandle(static_cast<int>(hive - s_hives), path);
    return ERROR_SUCCESS;
}

LONG RegOpenKeyEx(HKEY key, const char* subKey, HKEY* result)
{
    std::lock_guard<std::recursive_mutex> lock(s_lock);
    std::vector<std::string> names;
    if (!result || !SplitPath(subKey, names))
    {
        return ERROR_INVALID_PARAMETER;
    }
    Hive* hive = nullptr;
    Key* current = nullptr;
    std::vector<std::string> path;
    LONG status = KeyOf(key, hive, current, path);
    if (status != ERROR_SUCCESS)
    {
        return status;
    }
    for (const std::string& name : names)
    {
        std::string lower = Lower(name);
        auto found = current->subkeys.find(lower);
        if (found == current->subkeys.end())
        {
            return ERROR_FILE_NOT_FOUND;
        }
        current = found->second.get();
        path.push_back(lower);
    }
    *result = NewHandle(static_cast<int>(hive - s_hives), path);
    return ERROR_SUCCESS;
}

LONG RegCloseKey(HKEY key)
{
    std::lock_guard<std::recursive_mutex> lock(s_lock);
    if (HiveIndex(key) >= 0)
    {
        return ERROR_SUCCESS;
    }
    return s_handles.erase(reinterpret_cast<uintptr_t>(key)) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

LONG RegSetValueEx(HKEY key, const char* name, DWORD type, const BYTE* data, DWORD size)
{
    std::lock_guard<std::recursive_mutex> lock(s_lock);
    std::string valueName(name ? name : "");
    if ((size > 0 && !data) || size > kMaxValueSize || valueName.size() > kMaxValueNameLength)
    {
        return ERROR_INVALID_PARAMETER;
    }
    Hive* hive = nullptr;
    Key* current = nullptr;
    std::vector<std::string> path;
    LONG status = KeyOf(key, hive, current, path);
    if (status != ERROR_SUCCESS)
    {
        return status;
    }
    std::unique_ptr<Key> before = Clone(*hive->top);
    Value& value = current->values[Lower(valueName)];
    if (value.name.empty())
    {
        value.name = valueName;
    }
    value.type = type;
    value.data.assign(reinterpret_cast<const char*>(data), size);
    return Commit(*hive, std::move(before));
}

LONG RegQueryValueEx(HKEY key, const char* name, DWORD* type, BYTE* data, DWORD* size)
{
    std::lock_guard<std::recursive_mutex> lock(s_lock);
    Hive* hive = nullptr;
    Key* current = nullptr;
    std::vector<std::string> path;
    LONG status = KeyOf(key, hive, current, path);
    if (status != ERROR_SUCCESS)
    {
        return status;
    }
    auto found = current->values.find(ValueKey(name));
    if (found == current->values.end())
    {
        return ERROR_FILE_NOT_FOUND;
    }
    return CopyData(found->second, type, data, size);
}

LONG RegDeleteValue(HKEY key, const char* name)
{
    std::lock_guard<std::recursive_mutex> lock(s_lock);
    Hive* hive = nullptr;
    Key* current = nullptr;
    std::vector<std::string> path;
    LONG status = KeyOf(key, hive, current, path);
    if (status != ERROR_SUCCESS)
    {
        return status;
    }
    std::string lower = ValueKey(name);
    if (!current->values.count(lower))
    {
        return ERROR_FILE_NOT_FOUND;
    }
    std::unique_ptr<Key> before = Clone(*hive->top);
    current->values.erase(lower);
    return Commit(*hive, std::move(before));
}

LONG RegDeleteKey(HKEY key, const char* subKey)
{
    std::lock_guard<std::recursive_mutex> lock(s_lock);
    std::vector<std::string> names;
    if (!SplitPath(subKey, names) || names.empty())
    {
        return ERROR_INVALID_PARAMETER;
    }
    Hive* hive = nullptr;
    Key* current = nullptr;
    std::vector<std::string> path;
    LONG status = KeyOf(key, hive, current, path);
    if (status != ERROR_SUCCESS)
    {
        return status;
    }
    std::vector<std::string> lowerNames;
    for (const std::string& name : names)
    {
        lowerNames.push_back(Lower(name));
    }
    std::string last = lowerNames.back();
    lowerNames.pop_back();
    Key* parent = Find(current, lowerNames);
    if (!parent || !parent->subkeys.count(last))
    {
        return ERROR_FILE_NOT_FOUND;
    }
    if (!parent->subkeys[last]->subkeys.empty())
    {
        return ERROR_ACCESS_DENIED;
    }
    std::unique_ptr<Key> before = Clone(*hive->top);
    parent->subkeys.erase(last);
    return Commit(*hive, std::move(before));
}

LONG RegEnumKeyEx(HKEY key, DWORD index, char* name, DWORD* nameLength)
{
    std::lock_guard<std::recursive_mutex> lock(s_lock);
    Hive* hive = nullptr;
    Key* current = nullptr;
    std::vector<std::string> path;
    LONG status = KeyOf(key, hive, current, path);
    if (status != ERROR_SUCCESS)
    {
        return status;
    }
    if (index >= current->subkeys.size())
    {
        return ERROR_NO_MORE_ITEMS;
    }
    auto it = current->subkeys.begin();
    std::advance(it, index);
    return CopyName(it->second->name, name, nameLength);
}

LONG RegEnumValue(HKEY key, DWORD index, char* name, DWORD* nameLength, DWORD* type, BYTE* data,
                  DWORD* dataLength)
{
    std::lock_guard<std::recursive_mutex> lock(s_lock);
    Hive* hive = nullptr;
    Key* current = nullptr;
    std::vector<std::string> path;
    LONG status = KeyOf(key, hive, current, path);
    if (status != ERROR_SUCCESS)
    {
        return status;
    }
    if (index >= current->values.size())
    {
        return ERROR_NO_MORE_ITEMS;
    }
    auto it = current->values.begin();
    std::advance(it, index);
    status = CopyName(it->second.name, name, nameLength);
    if (status != ERROR_SUCCESS)
    {
        return status;
    }
    return CopyData(it->second, type, data, dataLength);
}

namespace Registry
{
void DeferWrites(bool defer)
{
    std::lock_guard<std::recursive_mutex> lock(s_lock);
    if (!defer)
    {
        for (Hive& hive : s_hives)
        {
            if (hive.dirty)
            {
                WriteDeferred(hive);
            }
        }
    }
    s_deferred = defer;
}

bool WritesDeferred()
{
    std::lock_guard<std::recursive_mutex> lock(s_lock);
    return s_deferred;
}

bool HasUnwrittenChanges()
{
    std::lock_guard<std::recursive_mutex> lock(s_lock);
    for (const Hive& hive : s_hives)
    {
        if (hive.dirty)
        {
            return true;
        }
    }
    return false;
}

void WriteSettledChanges()
{
    std::lock_guard<std::recursive_mutex> lock(s_lock);
    const DWORD now = GetTickCount();
    for (Hive& hive : s_hives)
    {
        // A write that failed waits for the next change (or the end) before it is tried again.
        if (!hive.dirty || hive.writeFailed)
        {
            continue;
        }
        // Written between two frames: the frame does not wait for the disk (a flush takes seconds
        // on a busy machine, and a network game's other machines hear nothing from this one
        // meanwhile). The store is still whole after a kill; the last write, at the end, is
        // flushed.
        if (now - hive.lastChange >= kSettleMilliseconds || now - hive.firstChange >= kLongestWaitMilliseconds)
        {
            WriteDeferred(hive, Files::WriteSafety::KillSafe);
        }
    }
}

bool WriteChanges()
{
    std::lock_guard<std::recursive_mutex> lock(s_lock);
    bool all = true;
    for (Hive& hive : s_hives)
    {
        if (hive.dirty)
        {
            WriteDeferred(hive);
            all = all && !hive.dirty;
        }
    }
    return all;
}

void SetWriteFailureReporter(void (*reporter)(const std::string& message))
{
    std::lock_guard<std::recursive_mutex> lock(s_lock);
    s_failureReporter = reporter;
}

void SetDamageReporter(void (*reporter)(const std::string& message))
{
    std::lock_guard<std::recursive_mutex> lock(s_lock);
    s_damageReporter = reporter;
    if (!reporter)
        return;
    std::vector<std::string> untold;
    untold.swap(s_untoldDamage);
    for (const std::string& message : untold)
        reporter(message);
}

void Reload()
{
    std::lock_guard<std::recursive_mutex> lock(s_lock);
    std::string folder = Files::UserFolder();
    for (Hive& hive : s_hives)
    {
        Load(hive, folder);
    }
}

std::string StoreFile(HKEY root)
{
    int index = HiveIndex(root);
    if (index < 0)
    {
        return std::string();
    }
    return StorePath(s_hives[index], Files::UserFolder());
}

bool IsDamaged(HKEY root)
{
    std::lock_guard<std::recursive_mutex> lock(s_lock);
    int index = HiveIndex(root);
    return index >= 0 && Loaded(index).damaged;
}

bool ParseStore(const std::string& text, std::string* rewritten)
{
    std::unique_ptr<Key> top;
    if (!Parse(text, top))
    {
        return false;
    }
    if (rewritten)
    {
        *rewritten = Serialise(*top);
    }
    return true;
}

std::string SealStore(const std::string& body)
{
    size_t lines = 0;
    for (char c : body)
    {
        lines += c == '\n';
    }
    return Seal(body, lines);
}
} // namespace Registry
