#pragma once
// Files and folders. The program was written against a file system with "\" separators and
// names that match regardless of case; here every such path goes through MapPath, which turns it
// into a native path and finds the existing names whatever their case.
//
// Two folders matter: the install folder holds the read-only data that ships with the program,
// and the user folder holds everything the program writes ("Save", "Players", the registry files
// and the trace). The program runs with the user folder as its current folder.

#include <cstddef>
#include <string>

namespace Files
{
// The user folder: $PARVELLA_HOME when set, else $XDG_DATA_HOME/parvella, else
// ~/.local/share/parvella. SetUserFolder overrides it (tests, a second copy of the program).
std::string UserFolder();
void SetUserFolder(const std::string& path);
// Creates the user folder (and its parents) when missing and makes it the current folder.
bool EnsureUserFolder();

// The install folder (set by SetInstallDir of the utilities library); empty until then.
std::string InstallFolder();
void SetInstallFolder(const std::string& path);

// Maps a path of the program ("Save\\Game1.glf", "data/players/x.bmp", relative to the current
// folder or absolute) to a native path. Each component that exists is found regardless of case;
// components that do not exist yet are kept as given.
std::string MapPath(const char* windowsPath);

// True when a name typed by a player or received from another machine may become a file name or
// a registry key name: not empty, at most maxLength bytes, no path separators, no "..", and no
// control characters.
bool IsSafeName(const char* name, size_t maxLength);

// Creates a folder and every missing parent (native path). True when the folder exists afterwards.
bool CreateFolders(const std::string& path);

// Writes a whole file so that a crash leaves either the old or the new content, never a mix:
// the data goes to a temporary file beside it, is flushed to the disk, and replaces the file by a
// rename. The path is native. mode gives the permission bits of a new file.
bool WriteFileAtomic(const std::string& path, const void* data, size_t size, unsigned mode = 0644);
// Reads a whole file (native path). False when it cannot be opened or read.
bool ReadWholeFile(const std::string& path, std::string& out);
} // namespace Files

// The run-time library's calls the program uses; both take the program's own paths.
// _access answers 0 when the path exists (mode 0) or allows the access asked (2 write, 4 read),
// else -1. _mkdir answers 0 when the folder was made, else -1.
int _access(const char* path, int mode);
int _mkdir(const char* path);
