#pragma once
// What the lobby's dialogs share: the look of their labels, fields, buttons and lists, the layer
// they stand on, and the stores they keep under the current user (contacts, the last game and
// room names).

#include "Platform/Mfc/Types.h"
#include "Platform/DXWrap/DXTypes.h"
#include "Platform/Win/WinTypes.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class AnimatedText;
class CAnimatedDisplayShell;
class CEditTextShell;
class CEditPasswordShell;
class CListBoxShell;
class ComboBoxShell;
class CPushButtonShell;
class ShowAnimate;

namespace LobbyDialogParts
{
enum : int
{
    // Every lobby dialog stands on this layer of the lobby.
    DialogLayer = 1,
    PartsSortOrder = 10,
    // The program's texts of the dialogs that the lobby service's texts do not give.
    UnknownStatusText = 41350,
};

// A picture of the bitmap library at a point, drawn behind the dialog's controls.
ShowAnimate* MakePicture(CAnimatedDisplayShell* screen, int bitmapId, POINT at);
// A label of a text number, or of a text (textId 0), in black unless told.
AnimatedText* MakeLabel(CAnimatedDisplayShell* screen, int textId, const char* text, const RECT& rect,
                        int size, int format, COLORREF colour = 0);
// A push button: its art (normal, lit), its label (a text number) and its command.
CPushButtonShell* MakeButton(CAnimatedDisplayShell* screen, int labelText, int command, const RECT& rect,
                             int size, int format, int normalArt, int litArt, bool darkArt = false);
// A one-line text field; a password field shows one "*" per character and keeps the text apart.
CEditTextShell* MakeField(CAnimatedDisplayShell* screen, const RECT& rect, int size, int format,
                          int maxLength, int command, bool password);
// A choice list with its rows (text numbers), on its first row.
ComboBoxShell* MakeChoice(CAnimatedDisplayShell* screen, int command, const RECT& rect, const RECT& dropRect,
                          const std::vector<int>& rows, int normalArt, int litArt, int backdropArt);

// ----- What a search-result event (1082) says -----
// The record: int32 status, the user's name at byte 4 (16 bytes), a text at 20 (40 bytes) and a
// text at 60 (64 bytes); every text ends at its first zero or at the end of its slot.
constexpr size_t kSearchResultSize = 124;
constexpr size_t kSearchNameSize = 16;
// The status texts, one per status the service gives (the texts 2886-2888 name the lobby's
// channels).
constexpr int kFirstStatusText = 41351;
constexpr int kStatusCount = 4;
struct SearchResult
{
    int32_t status = 0;
    std::string name;
    std::string where;
    std::string detail;
};
// Reads a record of the event; false for a record too short to hold one.
bool ReadSearchResult(const uint8_t* data, size_t size, SearchResult* out);
// The text of a status: its own text for the service's statuses, the unknown status's otherwise.
int StatusTextId(int32_t status);
// The row of a result: name, status text and the two texts joined by tabs (a tab or line break
// inside a received text shows as a space, so that it cannot shift the columns).
std::string SearchResultRow(const SearchResult& result);

// ----- Contacts -----
// A contact's name as the lobby service spells players: at most 27 characters.
constexpr size_t kContactNameSize = 28;
constexpr int kMaxContacts = 200;
// The contacts key under the current user; the names are values of this one key, never keys of
// their own, so a name with "\" or "/" in it cannot reach another key.
const char* ContactsKeyPath();
// Whether a name can be kept as a contact: not empty, at most 27 characters, nothing unprintable.
bool IsValidContactName(const std::string& name);
// The stored contacts in the order they were added.
std::vector<std::string> LoadContacts();
// Adds a contact (once); false for a name that cannot be one, or when the list is full or the
// store cannot be written.
bool AddContact(const std::string& name);
// Removes a contact; false when it was not stored.
bool RemoveContact(const std::string& name);

// ----- The last names entered, under the current user's "Users" key -----
const char* UsersKeyPath();
constexpr int kGameNameBytes = 26; // "DEFAULTGAME": 25 characters and the end
constexpr int kClubNameBytes = 41; // "DEFAULTCLUB": 40 characters and the end
// Reads a name value of a size: the text up to the first zero, at most size - 1 characters; empty
// when there is none.
std::string ReadNameValue(const char* valueName, int size);
// Writes a name value of a size: at most size - 1 characters, ended, the rest zero.
bool WriteNameValue(const char* valueName, const char* name, int size);
} // namespace LobbyDialogParts
