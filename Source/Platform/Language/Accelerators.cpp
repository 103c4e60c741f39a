/*
 * Builds the accelerator entries for one table number: the file is read afresh from the install
 * folder on each load, and its matching lines become ACCEL entries in file order.
 */
#include "Platform/Language/Accelerators.h"

#include "Platform/Win/Files.h"
#include "Platform/Win/Host.h"

#include <sstream>

std::vector<ACCEL> ParseAcceleratorTable(const std::string& text, int tableId)
{
    std::vector<ACCEL> table;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line))
    {
        // A '#' starts a comment anywhere in a line, so no key can be written with that character.
        size_t hash = line.find('#');
        if (hash != std::string::npos)
            line.erase(hash);
        std::istringstream words(line);
        int id = 0;
        std::string modifiers, key;
        long command = 0;
        // The range is checked before the command is narrowed to a WORD, where 65536 would become
        // 0.
        if (!(words >> id >> modifiers >> key >> command) || id != tableId || command <= 0 || command > 0xFFFF)
            continue;
        BYTE flags = ACCEL::FVIRTKEY;
        bool ok = true;
        if (modifiers != "-")
        {
            std::istringstream parts(modifiers);
            std::string part;
            while (std::getline(parts, part, '+'))
            {
                // One unknown part, even "Ctrl" for "ctrl", drops the whole line, so a key is
                // never bound with fewer modifiers than written.
                if (part == "shift")
                    flags |= ACCEL::FSHIFT;
                else if (part == "ctrl")
                    flags |= ACCEL::FCONTROL;
                else if (part == "alt")
                    flags |= ACCEL::FALT;
                else
                    ok = false;
            }
        }
        int code = 0;
        if (!ok || !ParseKeyName(key, code))
            continue;
        table.push_back(ACCEL{flags, static_cast<WORD>(code), static_cast<WORD>(command)});
    }
    return table;
}

std::vector<ACCEL> LoadAcceleratorTable(int tableId)
{
    std::string text;
    std::string error;
    // An unreadable file gives the same empty table as a number with no lines.
    if (!Files::ReadSmallFile(Files::InstallFolder() + "/Text/Accelerators.txt", 1024 * 1024, text, error))
        return {};
    return ParseAcceleratorTable(text, tableId);
}
