// The text table (Data/Text/Strings.txt), read as the text library reads it from a file.

#include "FuzzSupport.h"

#include "Platform/Language/Language.h"

#include <map>

// Reads the same bytes twice, straight from memory and through a file, and looks up each parsed
// entry in the loaded table.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string content(reinterpret_cast<const char*>(data), size);
    std::map<int, std::string> table;
    const int skipped = Language::ParseTexts(content, table);
    Fuzz::Check(skipped >= 0, "a count of skipped lines");

    const std::string path = Fuzz::WriteFile("Strings.txt", data, size);
    if (Language::LoadTexts(path))
    {
        for (const auto& entry : table)
        {
            const std::string* text = Language::FindText(entry.first);
            Fuzz::Check(text && *text == entry.second, "the loaded table is the parsed one");
            // Texts of 16 characters or more do not fit with their terminator, so they reach the
            // cutting of long texts.
            char buffer[16];
            LoadString(GetTxtInstance(), static_cast<UINT>(entry.first), buffer, sizeof(buffer));
        }
    }
    // The loaded table outlives this call, so it is dropped before the next input.
    Language::Reset();
    return 0;
}
