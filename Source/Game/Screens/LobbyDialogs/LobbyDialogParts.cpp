/*
 * Builds the pictures, labels, buttons, fields and choice lists of the lobby's dialogs, decodes
 * search-result records into list rows, and reads and writes names in the registry. Each maker
 * creates a part, adds it to the given screen and returns the pointer; pictures and labels have
 * automatic deletion off, so the dialog that asked for them deletes them. A raw record goes
 * through ReadSearchResult, which cuts it into texts, and then SearchResultRow, which joins them
 * with tabs. Contacts have no copy in memory here: a change loads the whole list, edits it and
 * writes it back under consecutive indexes, which loading depends on.
 */
#include "Game/Screens/LobbyDialogs/LobbyDialogParts.h"

#include "Game/Framework/Buttons.h"
#include "Game/Framework/ComboBoxShell.h"
#include "Game/Framework/DisplayableShell.h"
#include "Game/Framework/EditTextShell.h"
#include "Game/Framework/ListBoxShell.h"
#include "Platform/Animator/AnimFrame.h"
#include "Platform/Animator/Animate.h"
#include "Platform/Animator/ButtonInfo.h"
#include "Platform/Animator/TextInfo.h"
#include "Platform/Animator/Widgets.h"
#include "Platform/DXWrap/DXTypes.h"
#include "Platform/Image/Image.h"
#include "Platform/Language/Language.h"
#include "Platform/Utils/RegEntry.h"

#include <algorithm>
#include <cstring>

namespace
{
const COLORREF kLobbyDialogInk = RGB(0, 51, 151);
const COLORREF kLobbyDialogLit = RGB(210, 105, 0);
const COLORREF kLobbyDialogSelected = RGB(160, 0, 0);
const COLORREF kLobbyDialogWhite = RGB(255, 255, 255);
const COLORREF kLobbyDialogChoiceBack = RGB(43, 82, 162);

// The value names of the stored contacts: "Contact#0", "Contact#1", ...
const char* const kContactValueName = "Contact";

// A received text up to its first zero inside its slot, with tabs and line breaks made spaces.
std::string LobbyDialogSlotText(const uint8_t* data, size_t size, size_t offset, size_t slot)
{
    // Must come before the subtraction below, because size - offset is unsigned and would wrap to
    // a huge length. In a 40-byte record the slot at 20 gets min(40, 20) = 20 bytes, and the slot
    // at 60 ends here as an empty text.
    if (offset >= size)
        return std::string();
    const size_t available = std::min(slot, size - offset);
    const char* begin = reinterpret_cast<const char*>(data + offset);
    size_t length = 0;
    while (length < available && begin[length] != '\0')
        ++length;
    std::string text(begin, length);
    // Tabs separate the columns of a result row, so one left inside a text would push the rest of
    // the row into the wrong column.
    for (char& c : text)
        if (c == '\t' || c == '\n' || c == '\r')
            c = ' ';
    return text;
}

// Rewrites the whole contacts list: every name as a value of its index, nothing after the last.
bool LobbyDialogWriteContacts(const std::vector<std::string>& names)
{
    CreateRegEntry key(HKEY_CURRENT_USER, LobbyDialogParts::ContactsKeyPath());
    if (!key.IsOpen())
        return false;
    bool written = true;
    // SetString stands before "&& written" so that it still runs after an earlier failure: the
    // remaining names are written, and the answer is false if one of them failed.
    for (size_t i = 0; i < names.size(); ++i)
        written = key.SetString(RegEntry::IndexedName(kContactValueName, static_cast<int>(i)).c_str(),
                                names[i].c_str()) &&
                  written;
    // Clears what a longer list left behind. When five names become four, Contact#4 is deleted
    // here; left in place, it would be loaded again as a contact. The scan ends at the first index
    // without a value, which GetValueSize reports as negative.
    for (int i = static_cast<int>(names.size()); i < LobbyDialogParts::kMaxContacts; ++i)
    {
        const std::string name = RegEntry::IndexedName(kContactValueName, i);
        if (key.GetValueSize(name.c_str()) < 0)
            break;
        key.DeleteValue(name.c_str());
    }
    return written;
}
} // namespace

namespace LobbyDialogParts
{
ShowAnimate* MakePicture(CAnimatedDisplayShell* screen, int bitmapId, POINT at)
{
    // One sort step under PartsSortOrder, the order given to labels, buttons and fields, so the
    // card stays behind them.
    auto* picture =
        new ShowAnimate(new SurfaceFrame(bitmapId, at, 1.0f, GetBmpInstance()), PartsSortOrder - 1);
    picture->AutoDelete(false);
    screen->AddBackgroundAnimation(picture);
    return picture;
}

AnimatedText* MakeLabel(CAnimatedDisplayShell* screen, int textId, const char* text, const RECT& rect,
                        int size, int format, COLORREF colour)
{
    // A nonzero text number wins over the text; with number 0 a null text becomes an empty label.
    TextInfo* info = textId ? new TextInfo(textId, rect, size, format, colour)
                            : new TextInfo(text ? text : "", rect, size, format, colour);
    info->SetFont(size, "Arial", false, false);
    info->SetTextColorOn(colour, COLOUR_NONE);
    info->SetTextColorOff(colour, COLOUR_NONE);
    auto* label = new AnimatedText(info);
    label->AutoDelete(false);
    label->SetSortOrder(PartsSortOrder);
    screen->AddBackgroundAnimation(label);
    return label;
}

CPushButtonShell* MakeButton(CAnimatedDisplayShell* screen, int labelText, int command, const RECT& rect,
                             int size, int format, int normalArt, int litArt, bool darkArt)
{
    // The button's place is given separately as a point, so the label's rectangle starts at zero.
    // RECT{424, 442, 502, 464} becomes a 78 by 22 rectangle at the point 424, 442.
    const RECT local{0, 0, rect.right - rect.left, rect.bottom - rect.top};
    ButtonInfo info(GetBmpInstance(), command, POINT{rect.left, rect.top}, local, normalArt, litArt, 0,
                    BUTTON_OFF);
    // On dark art the label is white, and a light orange when lit, so that it can be read.
    const COLORREF off = darkArt ? kLobbyDialogWhite : kLobbyDialogInk;
    const COLORREF on = darkArt ? RGB(255, 200, 120) : kLobbyDialogLit;
    auto* label = new TextInfo(labelText, local, size, format, off);
    label->SetTextColorOff(off, COLOUR_NONE);
    label->SetTextColorOn(on, COLOUR_NONE);
    auto* button = new CPushButtonShell(screen, &info, nullptr, label, false, 1.0f);
    button->SetSortOrder(PartsSortOrder);
    screen->ActivateControl(button);
    return button;
}

CEditTextShell* MakeField(CAnimatedDisplayShell* screen, const RECT& rect, int size, int format,
                          int maxLength, int command, bool password)
{
    // The field stands out as a white box on the dialogs' cream card.
    auto* info = new TextInfo("", rect, size, format, kLobbyDialogInk);
    // The two states swap ink and white, so the lit field reads as white text on a blue box.
    info->SetTextColorOff(kLobbyDialogInk, kLobbyDialogWhite);
    info->SetTextColorOn(kLobbyDialogWhite, kLobbyDialogInk);
    info->SetMaxLength(maxLength);
    info->ScrollText();
    CEditTextShell* field =
        password ? new CEditPasswordShell(screen, info, command) : new CEditTextShell(screen, info, command);
    field->SetSortOrder(PartsSortOrder);
    screen->ActivateControl(field);
    return field;
}

ComboBoxShell* MakeChoice(CAnimatedDisplayShell* screen, int command, const RECT& rect, const RECT& dropRect,
                          const std::vector<int>& rows, int normalArt, int litArt, int backdropArt)
{
    auto* info = new ComboBoxInfo("", rect, dropRect, 12, 0x24, kLobbyDialogInk);
    info->SetLineOffset(15);
    info->SetTextColorOff(kLobbyDialogInk, COLOUR_NONE);
    info->SetTextColorOn(kLobbyDialogSelected, kLobbyDialogChoiceBack);
    auto* choice = new ComboBoxShell(screen, info, command, normalArt, litArt, backdropArt, nullptr, 1.0f);
    for (int row : rows)
        choice->AddString(row);
    // Selected only after the rows are in, since row 0 has to exist first.
    choice->SetSelection(0);
    screen->ActivateControl(choice);
    return choice;
}

bool ReadSearchResult(const uint8_t* data, size_t size, SearchResult* out)
{
    // Only the status and the name slot are required, 4 + 16 = 20 bytes, not the full 124. In a
    // shorter record the two later texts come out cut or empty instead of the whole record being
    // refused.
    if (!data || !out || size < 4 + kSearchNameSize)
        return false;
    // Copied rather than read through a cast pointer, because the bytes need not be aligned for an
    // int32.
    std::memcpy(&out->status, data, 4);
    out->name = LobbyDialogSlotText(data, size, 4, kSearchNameSize);
    out->where = LobbyDialogSlotText(data, size, 20, 40);
    out->detail = LobbyDialogSlotText(data, size, 60, 64);
    return true;
}

int StatusTextId(int32_t status)
{
    // Statuses 0 to 3 give texts 41351 to 41354; a negative status, or 4 and above, gives 41350.
    return status >= 0 && status < kStatusCount ? kFirstStatusText + status : UnknownStatusText;
}

std::string SearchResultRow(const SearchResult& result)
{
    CString status;
    GetString(StatusTextId(result.status), status);
    return result.name + "\t" + status.GetString() + "\t" + result.where + "\t" + result.detail;
}

const char* ContactsKeyPath()
{
    return REG_PRODUCT_KEY "\\Contacts";
}

bool IsValidContactName(const std::string& name)
{
    // The limit counts the ending zero: 27 characters pass and 28 do not, so an accepted name fits
    // the buffer that LoadContacts reads into.
    if (name.empty() || name.size() >= kContactNameSize)
        return false;
    // The characters are taken as unsigned so that accented letters pass. As a signed char, byte
    // 0xE9 would be -23 and be refused as a control character.
    for (unsigned char c : name)
        if (c < 32 || c == 127)
            return false;
    return true;
}

std::vector<std::string> LoadContacts()
{
    std::vector<std::string> names;
    RegEntry key(HKEY_CURRENT_USER, ContactsKeyPath());
    if (!key.IsOpen())
        return names;
    for (int i = 0; i < kMaxContacts; ++i)
    {
        char buffer[kContactNameSize];
        const std::string value = RegEntry::IndexedName(kContactValueName, i);
        // The first missing index ends the list: with Contact#0, Contact#1 and Contact#3 stored,
        // only the first two are read. This is why the writer leaves no gaps.
        if (key.GetValueSize(value.c_str()) < 0)
            break;
        // A value that is not a contact's name (too long, unprintable) is passed over.
        if (key.GetString(value.c_str(), buffer, sizeof(buffer)) && IsValidContactName(buffer) &&
            std::find(names.begin(), names.end(), buffer) == names.end())
            names.push_back(buffer);
    }
    return names;
}

bool AddContact(const std::string& name)
{
    if (!IsValidContactName(name))
        return false;
    std::vector<std::string> names = LoadContacts();
    // Checked before the limit, so adding a name that is already stored succeeds even when the
    // list is full, and nothing is written. The comparison is case-sensitive.
    if (std::find(names.begin(), names.end(), name) != names.end())
        return true;
    if (static_cast<int>(names.size()) >= kMaxContacts)
        return false;
    names.push_back(name);
    return LobbyDialogWriteContacts(names);
}

bool RemoveContact(const std::string& name)
{
    std::vector<std::string> names = LoadContacts();
    auto found = std::find(names.begin(), names.end(), name);
    if (found == names.end())
        return false;
    // Later names move down one index in the rewrite, which keeps the numbering unbroken. False is
    // also the answer when that rewrite fails.
    names.erase(found);
    return LobbyDialogWriteContacts(names);
}

const char* UsersKeyPath()
{
    return REG_PRODUCT_KEY "\\Users";
}

std::string ReadNameValue(const char* valueName, int size)
{
    // The size includes the ending zero, so a size of 1 or less has no room for a character.
    if (size <= 1)
        return std::string();
    RegEntry key(HKEY_CURRENT_USER, UsersKeyPath());
    const int stored = key.IsOpen() ? key.GetValueSize(valueName) : -1;
    if (stored <= 0)
        return std::string();
    // A longer value than the slot (written by hand or by another program) is read whole and cut.
    std::vector<char> buffer(static_cast<size_t>(std::max(stored, size)), '\0');
    if (key.GetValue(valueName, buffer.data(), static_cast<int>(buffer.size())) <= 0)
        return std::string();
    // Three limits end the text: the stored bytes, size - 1 characters and the first zero. With
    // size 41 and a stored value of 60 bytes without a zero, the buffer takes 60 and the text is
    // cut to 40.
    size_t length = 0;
    while (length < static_cast<size_t>(stored) && length < static_cast<size_t>(size - 1) &&
           buffer[length] != '\0')
        ++length;
    return std::string(buffer.data(), length);
}

bool WriteNameValue(const char* valueName, const char* name, int size)
{
    if (size <= 1)
        return false;
    // The buffer starts as zeros and at most size - 1 characters are copied, so the last byte
    // stays zero however long the name is. A null name stores only zeros, which ReadNameValue
    // gives back as an empty text.
    std::vector<char> buffer(static_cast<size_t>(size), '\0');
    if (name)
        std::strncpy(buffer.data(), name, static_cast<size_t>(size - 1));
    CreateRegEntry key(HKEY_CURRENT_USER, UsersKeyPath());
    return key.IsOpen() && key.SetValue(valueName, buffer.data(), size, REG_BINARY);
}
} // namespace LobbyDialogParts
