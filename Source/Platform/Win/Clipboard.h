#pragma once
// The clipboard, text only (CF_TEXT). The store is kept by this process; with a window backend the
// text is the desktop's, shared with other programs, through the store the backend sets.
//
// The protocol is the window system's: open the clipboard, put or take data, close it again. Data
// is handed over in a block from GlobalAlloc holding a zero-terminated text; from a successful
// SetClipboardData on the block belongs to the clipboard, which frees it. GetClipboardData answers
// the clipboard's own zero-terminated copy, valid until the clipboard is emptied or changed.

#include "Platform/Win/WinTypes.h"

#include <string>

enum : UINT
{
    CF_TEXT = 1,
};

// Fails while the clipboard is open (here or, in tests, held by "another program").
BOOL OpenClipboard(HWND owner);
// Fails when the clipboard is not open.
BOOL CloseClipboard();
// Drops every format; the clipboard must be open.
BOOL EmptyClipboard();
// Replaces the data of a format. Only CF_TEXT is kept: other formats, a null block or a closed
// clipboard answer null and the caller keeps the block.
void* SetClipboardData(UINT format, void* memory);
// The data of a format while the clipboard is open; null when it has none.
void* GetClipboardData(UINT format);
// Whether the clipboard holds the format; the clipboard need not be open.
BOOL IsClipboardFormatAvailable(UINT format);

// The desktop's clipboard, as a window backend offers it (text in the program's single-byte form).
class IClipboardStore
{
public:
    virtual ~IClipboardStore() = default;
    virtual bool HasText() = 0;
    // False when the desktop has no text or cannot give it.
    virtual bool GetText(std::string& text) = 0;
    virtual bool SetText(const std::string& text) = 0;
};
// The desktop's clipboard to use from now on (null: the process keeps its own).
void SetClipboardStore(IClipboardStore* store);

namespace ClipboardTest
{
// Test seams: empty and close the clipboard; keep it open as another program would, so that
// opening it fails.
void Reset();
void SetHeldElsewhere(bool held);
bool IsOpen();
} // namespace ClipboardTest
