#include "Platform/Win/Clipboard.h"

#include "Platform/Win/Window.h"

#include <map>
#include <string>

namespace
{
struct ClipboardState
{
    bool open = false;
    bool heldElsewhere = false;
    HWND opener = nullptr;
    // Each format's bytes; a text keeps its terminating zero so that the data can be handed out
    // as a C string.
    std::map<UINT, std::string> formats;
};

ClipboardState& S()
{
    static ClipboardState state;
    return state;
}

IClipboardStore* s_store = nullptr;
} // namespace

BOOL OpenClipboard(HWND owner)
{
    ClipboardState& s = S();
    if (s.open || s.heldElsewhere)
        return FALSE;
    s.open = true;
    s.opener = owner;
    return TRUE;
}

BOOL CloseClipboard()
{
    ClipboardState& s = S();
    if (!s.open)
        return FALSE;
    s.open = false;
    s.opener = nullptr;
    return TRUE;
}

BOOL EmptyClipboard()
{
    ClipboardState& s = S();
    if (!s.open)
        return FALSE;
    s.formats.clear();
    if (s_store)
        s_store->SetText(std::string());
    return TRUE;
}

void* SetClipboardData(UINT format, void* memory)
{
    ClipboardState& s = S();
    if (!s.open || !memory || format != CF_TEXT)
        return nullptr;
    std::string text(static_cast<const char*>(memory));
    text.push_back('\0');
    if (s_store)
        s_store->SetText(std::string(text.c_str()));
    std::string& stored = s.formats[format];
    stored.swap(text);
    // The block is the clipboard's now; it keeps its own copy of the text.
    GlobalFree(memory);
    return &stored[0];
}

void* GetClipboardData(UINT format)
{
    ClipboardState& s = S();
    if (!s.open)
        return nullptr;
    // The desktop's text is taken afresh, since another program may have changed it.
    if (s_store && format == CF_TEXT)
    {
        std::string text;
        if (!s_store->GetText(text) || text.empty())
        {
            s.formats.erase(format);
            return nullptr;
        }
        text.push_back('\0');
        s.formats[format].swap(text);
    }
    auto it = s.formats.find(format);
    if (it == s.formats.end())
        return nullptr;
    return &it->second[0];
}

BOOL IsClipboardFormatAvailable(UINT format)
{
    if (s_store && format == CF_TEXT)
        return s_store->HasText() ? TRUE : FALSE;
    return S().formats.count(format) ? TRUE : FALSE;
}

void SetClipboardStore(IClipboardStore* store)
{
    s_store = store;
}

namespace ClipboardTest
{
void Reset()
{
    S() = ClipboardState{};
}

void SetHeldElsewhere(bool held)
{
    S().heldElsewhere = held;
}

bool IsOpen()
{
    return S().open;
}
} // namespace ClipboardTest
