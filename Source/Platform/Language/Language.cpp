#include "Platform/Language/Language.h"

#include "Platform/Utils/InstallDir.h"
#include "Platform/Win/Files.h"
#include "Platform/Win/Window.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace
{
struct TextInstance
{
};
TextInstance s_instance;

std::recursive_mutex s_textLock;
std::map<int, std::string> s_table;
bool s_loadedByHand = false;
bool s_searchedInstallDir = false;
std::string s_loadedFrom;
HWND s_mbWindow = nullptr;
// The largest text table read; the real one is a few kilobytes.
const size_t kMaxTableBytes = 4 * 1024 * 1024;

// Texts that must exist even when the table cannot be found: the window title and instance
// marker, the caption of start-up boxes, and the two start-up warnings.
const std::map<int, std::string>& BuiltInTexts()
{
    static const std::map<int, std::string> s_builtIn = {
        {129, "Parvella\nParvellaZideMarker"},
        {24000, "Parvella Zide"},
        {24137, "The folder with the game's data could not be found.\nPlease install again: "},
        {24955, "This computer seems to be short of memory, and the game may not run well.\n\n"
                "Do you want to start it anyway?"},
    };
    return s_builtIn;
}

bool ParseId(const std::string& text, int& id)
{
    if (text.empty() || text.size() > 9)
    {
        return false;
    }
    for (char c : text)
    {
        if (c < '0' || c > '9')
        {
            return false;
        }
    }
    id = std::atoi(text.c_str());
    return true;
}

bool Unescape(const std::string& text, std::string& out)
{
    out.clear();
    for (size_t i = 0; i < text.size(); ++i)
    {
        char c = text[i];
        if (c != '\\')
        {
            out += c;
            continue;
        }
        if (++i >= text.size())
        {
            return false;
        }
        switch (text[i])
        {
        case 'n':
            out += '\n';
            break;
        case 't':
            out += '\t';
            break;
        case '\\':
            out += '\\';
            break;
        default:
            return false;
        }
    }
    return true;
}

// Reads the table from the install folder when it has not been read yet, or when the install
// folder has changed since.
void EnsureLoaded()
{
    if (s_loadedByHand)
    {
        return;
    }
    std::string folder = Files::InstallFolder();
    if (folder.empty() && !s_searchedInstallDir)
    {
        // Start-up asks for its first text before it looks for the install folder itself.
        s_searchedInstallDir = true;
        SetInstallDir();
        folder = Files::InstallFolder();
    }
    if (folder.empty())
    {
        return;
    }
    std::string path = folder + "/Text/Strings.txt";
    if (path == s_loadedFrom)
    {
        return;
    }
    std::string content;
    std::string error;
    s_table.clear();
    if (Files::ReadSmallFile(path, kMaxTableBytes, content, error))
    {
        Language::ParseTexts(content, s_table);
    }
    s_loadedFrom = path;
}

const std::string* Lookup(int id)
{
    EnsureLoaded();
    auto found = s_table.find(id);
    if (found != s_table.end())
    {
        return &found->second;
    }
    // A table handed in by hand stands alone; the built-in texts only cover a missing install.
    if (s_loadedByHand)
    {
        return nullptr;
    }
    auto builtIn = BuiltInTexts().find(id);
    return builtIn != BuiltInTexts().end() ? &builtIn->second : nullptr;
}
} // namespace

namespace Language
{
int ParseTexts(const std::string& content, std::map<int, std::string>& table)
{
    int skipped = 0;
    size_t pos = 0;
    // A byte-order mark in front of the first line is not part of it.
    if (content.compare(0, 3, "\xEF\xBB\xBF") == 0)
    {
        pos = 3;
    }
    while (pos < content.size())
    {
        size_t end = content.find('\n', pos);
        if (end == std::string::npos)
        {
            end = content.size();
        }
        std::string line = content.substr(pos, end - pos);
        pos = end + 1;
        if (!line.empty() && line.back() == '\r')
        {
            line.pop_back();
        }
        if (line.empty() || line[0] == '#')
        {
            continue;
        }
        size_t tab = line.find('\t');
        int id = 0;
        std::string text;
        if (tab == std::string::npos || !ParseId(line.substr(0, tab), id) ||
            !Unescape(line.substr(tab + 1), text))
        {
            ++skipped;
            continue;
        }
        table[id] = text;
    }
    return skipped;
}

bool LoadTexts(const std::string& path)
{
    std::string content;
    std::string error;
    if (!Files::ReadSmallFile(path, kMaxTableBytes, content, error))
    {
        return false;
    }
    std::map<int, std::string> table;
    ParseTexts(content, table);
    std::lock_guard<std::recursive_mutex> lock(s_textLock);
    s_table.swap(table);
    s_loadedByHand = true;
    s_loadedFrom = path;
    return true;
}

void Reset()
{
    std::lock_guard<std::recursive_mutex> lock(s_textLock);
    s_table.clear();
    s_loadedByHand = false;
    s_searchedInstallDir = false;
    s_loadedFrom.clear();
}

const std::string* FindText(int id)
{
    std::lock_guard<std::recursive_mutex> lock(s_textLock);
    return Lookup(id);
}
} // namespace Language

bool GetString(int id, CString& out)
{
    std::lock_guard<std::recursive_mutex> lock(s_textLock);
    const std::string* text = Lookup(id);
    out = text ? text->c_str() : "";
    return text != nullptr;
}

void CatString(int id, CString& out)
{
    std::lock_guard<std::recursive_mutex> lock(s_textLock);
    if (const std::string* text = Lookup(id))
    {
        out += text->c_str();
    }
}

HINSTANCE GetTxtInstance()
{
    return reinterpret_cast<HINSTANCE>(&s_instance);
}

int LoadString(HINSTANCE instance, UINT id, char* buffer, int bufferMax)
{
    if (!buffer || bufferMax <= 0)
    {
        return 0;
    }
    buffer[0] = '\0';
    if (instance != GetTxtInstance() || id > static_cast<UINT>(INT_MAX))
    {
        return 0;
    }
    std::lock_guard<std::recursive_mutex> lock(s_textLock);
    const std::string* text = Lookup(static_cast<int>(id));
    if (!text)
    {
        return 0;
    }
    size_t count = std::min(text->size(), static_cast<size_t>(bufferMax - 1));
    std::memcpy(buffer, text->data(), count);
    buffer[count] = '\0';
    return static_cast<int>(count);
}

int MB(int textId, int captionId, UINT type)
{
    CString text;
    GetString(textId, text);
    return MB(text, captionId, type);
}

int MB(const char* text, int captionId, UINT type)
{
    CString caption;
    if (captionId != 0)
    {
        GetString(captionId, caption);
    }
    return MessageBox(GetMBWindow(), text ? text : "", caption, type);
}

void SetMBWindow(HWND owner)
{
    std::lock_guard<std::recursive_mutex> lock(s_textLock);
    s_mbWindow = owner;
}

HWND GetMBWindow()
{
    std::lock_guard<std::recursive_mutex> lock(s_textLock);
    return s_mbWindow;
}
