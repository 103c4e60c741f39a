#pragma once
// Accelerator tables of the text library's resources, kept in Data/Text/Accelerators.txt:
// one key a line, "<table> <modifiers> <key> <command>", modifiers "-" or a '+'-joined list of
// shift, ctrl and alt.

#include "Platform/Mfc/Wnd.h"

#include <string>
#include <vector>

std::vector<ACCEL> LoadAcceleratorTable(int tableId);
// Parses the text of an accelerator file; a malformed line is skipped.
std::vector<ACCEL> ParseAcceleratorTable(const std::string& text, int tableId);
