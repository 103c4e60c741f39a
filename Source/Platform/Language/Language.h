#pragma once
// The text library: every text the player sees, by number, and the message boxes built from them.
// The texts come from the table "Text/Strings.txt" in the install folder, read the first time a
// text is asked for. A handful of texts that start-up needs before (or without) an install folder
// are built in, so that even "the install folder cannot be found" can be said.

#include "Platform/Mfc/Types.h"
#include "Platform/Win/WinTypes.h"

#include <map>
#include <string>

// Puts text id into out; false (and out empty) when there is no such text.
bool GetString(int id, CString& out);
// Appends text id to out; appends nothing when there is no such text.
void CatString(int id, CString& out);
// The token that stands for the text library wherever a resource instance is asked for.
HINSTANCE GetTxtInstance();
// Copies text id (at most bufferMax - 1 characters, always terminated) into buffer and answers the
// number of characters copied; 0 when there is no such text or the instance is not the text
// library's.
int LoadString(HINSTANCE instance, UINT id, char* buffer, int bufferMax);

// Shows a message box with the texts of the given ids (or a given text) and answers the button
// pressed. The box belongs to the window set with SetMBWindow.
int MB(int textId, int captionId, UINT type);
int MB(const char* text, int captionId, UINT type);
void SetMBWindow(HWND owner);
HWND GetMBWindow();

namespace Language
{
// Replaces the table with the texts of a file; false (table unchanged) when it cannot be read.
bool LoadTexts(const std::string& path);
// Parses a table: one text per line, "<id><TAB><text>", with the escapes \n, \t and \\; lines
// starting with "#" and empty lines are comments. A malformed line is skipped. Answers the number
// of skipped lines.
int ParseTexts(const std::string& content, std::map<int, std::string>& table);
// Forgets the table; the next text asked for reads it again from the install folder.
void Reset();
// The text of an id, or null.
const std::string* FindText(int id);
} // namespace Language
