#pragma once
// A remembered window or view position: a rectangle, whether it was maximized, and whether the
// user allows it to be saved. It lives in the registry under the current user's
// "<product key>\Interface" key, as a value named after the entry (with "#<view number>" added
// for numbered views). Subclasses keep their own records of other sizes under the same name
// through SaveToRegistry and LoadFromRegistry.

#include "Platform/Win/WinTypes.h"

#include <string>

class ViewPos
{
public:
    ViewPos(const char* entryName, int viewNumber);
    virtual ~ViewPos();

    // Reads the position record (rectangle and maximized byte); false when none is stored.
    virtual bool Load();
    // Writes the position record when saving is allowed, or always when asked to.
    virtual bool Save(bool always = false);
    // True when anything is stored under the entry.
    virtual bool Exists();
    virtual void SetViewNumber(int viewNumber) { m_viewNumber = viewNumber; }
    virtual int GetViewNumber() const { return m_viewNumber; }

    const char* GetEntryName() const { return m_entryName.c_str(); }
    bool AllowSave() const { return m_allowSave; }
    void SetAllowSave(bool allow) { m_allowSave = allow; }
    bool WasMaximized() const { return m_maximized != 0; }
    void SetMaximized(bool maximized) { m_maximized = maximized ? 1 : 0; }

    void GetRect(RECT& rect) const { rect = m_rect; }
    RECT GetRect() const { return m_rect; }
    void SetRect(const RECT& rect) { m_rect = rect; }
    // A subclass's own copy assignment hides this one; such a subclass adds
    // "using ViewPos::operator=;" to keep it.
    ViewPos& operator=(const RECT& rect)
    {
        m_rect = rect;
        return *this;
    }

    // Stores a record of size bytes under the entry; true when written.
    bool SaveToRegistry(const void* buffer, int size);
    // Reads the stored record into buffer; false, leaving buffer untouched, when nothing is
    // stored or the stored record has another size.
    bool LoadFromRegistry(void* buffer, int size);

    // The registry value that holds the entry.
    std::string ValueName() const;
    // The key that holds every entry ("<product key>\Interface").
    static std::string KeyPath();

    // The size of the record Save and Load use.
    static const int kRecordSize = 17;

private:
    RECT m_rect;
    bool m_allowSave;
    BYTE m_maximized;
    std::string m_entryName;
    int m_viewNumber;
};
