// The lobby service's search-result record (event 1082) as the search results and contacts
// dialogs read it into a row: any bytes, any status.

#include "FuzzSupport.h"

#include "Game/Screens/LobbyDialogs/LobbyDialogParts.h"

#include <algorithm>

// Hands the raw input to ReadSearchResult and, when the record is taken, carries it on through the
// status lookup and the row text, checking the bounds after each stage.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    LobbyDialogParts::SearchResult result;
    if (!LobbyDialogParts::ReadSearchResult(data, size, &result))
    {
        // Length is the one permitted ground for refusal: a record of 4 + kSearchNameSize bytes or
        // more must be taken, whatever it holds.
        Fuzz::Check(size < 4 + LobbyDialogParts::kSearchNameSize, "only a short record is refused");
        return 0;
    }
    Fuzz::Check(result.name.size() <= LobbyDialogParts::kSearchNameSize, "the name stays in its slot");
    Fuzz::Check(result.where.size() <= 40 && result.detail.size() <= 64, "the texts stay in their slots");
    const int text = LobbyDialogParts::StatusTextId(result.status);
    Fuzz::Check(text == LobbyDialogParts::UnknownStatusText ||
                    (text >= LobbyDialogParts::kFirstStatusText &&
                     text < LobbyDialogParts::kFirstStatusText + LobbyDialogParts::kStatusCount),
                "the status names one of its texts");
    const std::string row = LobbyDialogParts::SearchResultRow(result);
    // Three tabs part four columns, so a tab from the name or another text that reached the row
    // would push the count past three.
    Fuzz::Check(std::count(row.begin(), row.end(), '\t') == 3, "a row has its four columns");
    Fuzz::Check(row.find('\n') == std::string::npos && row.find('\r') == std::string::npos,
                "a row is one line");
    return 0;
}
