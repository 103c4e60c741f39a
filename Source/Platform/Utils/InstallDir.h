#pragma once
// Finding the install folder: the folder of the program's read-only data, recognised by its text
// table "Text/Strings.txt".

#include <string>
#include <vector>

// Looks, in this order, at $PARVELLA_DATA when it is set (and then only there), at
// "<folder of the running program>/../share/parvella", and at the folders handed in with
// SetInstallDirCandidates. The first that holds "Text/Strings.txt" becomes the install folder
// (Files::SetInstallFolder). False, with the install folder unchanged, when none does.
bool SetInstallDir();
// Further folders to try after the installed location (the program passes its source tree's
// data folder, so it runs straight from a build).
void SetInstallDirCandidates(std::vector<std::string> folders);
// True when a folder holds the program's data (a readable "Text/Strings.txt").
bool IsInstallFolder(const std::string& folder);
// What the last SetInstallDir that failed missed, and where it looked: a sentence for the player,
// then each folder tried on a line of its own with why its text table could not be used.
std::string MissingInstallDescription();
