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
// The folder is always absolute: a relative one is taken against the current folder at the
// moment it is chosen, so moving into it later does not change what it names.
std::string UserFolder();
void SetUserFolder(const std::string& path);
// Creates the user folder (and its parents) when missing, checks that files can be made in it,
// removes the temporary files of saves whose program was killed (in every folder it writes in),
// and makes it the current folder. False, with a reason in error, when any of that fails.
bool EnsureUserFolder(std::string& error);
// The folders of the user folder the program writes files in (the user folder itself is ""): the
// games, the golfers, the seasons, the course statistics and the caddie notes.
constexpr const char* kWrittenFolders[] = {"", "Save", "Players", "Seasons", "Courses", "Notes"};
bool EnsureUserFolder();

// A native path made absolute against base (the current folder when base is empty). An absolute
// path and an empty path come back unchanged.
std::string AbsolutePath(const std::string& path, const std::string& base = std::string());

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
// Each new folder is flushed in its parent, so it survives a crash with the files saved in it.
bool CreateFolders(const std::string& path);

// How far WriteFileAtomic makes a write safe. Durable: the file, then its folder, is flushed to the
// disk, so that the new content survives a power cut as well. KillSafe: the flushing is left to
// the system, and an existing regular file is swapped with the new one rather than renamed over
// (which makes some file systems write the data out at once); a program killed at any moment still
// leaves the old or the new content whole, at a small part of the cost, for a file rewritten many
// times a minute.
enum class WriteSafety
{
    Durable,
    KillSafe,
};

// Writes a whole file so that a crash leaves either the old or the new content, never a mix:
// the data goes to a temporary file beside it ("<path>.tmp-<process>-<n>", made exclusively),
// is flushed to the disk (unless KillSafe), and replaces the file by a rename. The path is native.
// mode gives the permission bits of a new file. A path that is a symbolic link keeps its link: the
// file it points at is the one written (beside which the temporary file is made). On failure
// errno says why.
bool WriteFileAtomic(const std::string& path, const void* data, size_t size, unsigned mode = 0644,
                     WriteSafety safety = WriteSafety::Durable);
// How many times the program has flushed a file or a folder to the disk so far (each flush waits
// for the disk, which on a busy machine can take seconds).
unsigned long DiskFlushes();
// Sets a damaged file (native path) aside, so that nothing in it is lost and no later save writes
// over it: it is renamed to "<path>.damaged", or "<path>.damaged-2", "-3", ... when that is taken;
// a file set aside is never replaced. Of one file at most kMostSetAside are kept: when that many are
// there already, the oldest goes to make room. The new name, or empty with errno saying why.
constexpr int kMostSetAside = 3;
std::string SetAsideDamaged(const std::string& path);

// A new name for a temporary file beside a file (native path), "<path>.tmp-<process>-<n>": the name
// WriteFileAtomic writes under, which RemoveStaleTemporaries knows.
std::string TemporaryNameBeside(const std::string& path);
// Removes, in one folder, the temporary files WriteFileAtomic leaves when its program is killed,
// once that program is gone. Answers how many were removed.
int RemoveStaleTemporaries(const std::string& folder);

// Opens a regular file of at most maxBytes for reading, the shared check of every reader of outside
// files: a pipe, a device or a folder is refused before it is opened (opening a pipe waits for a
// writer), and so is a file too large. The descriptor (with the file's size), or -1 with the
// reason in error. Without followLinks a symbolic link is refused as well.
int OpenRegularFile(const std::string& path, unsigned long long maxBytes, unsigned long long& size,
                    std::string& error, bool followLinks = true);
// Reads a whole file (native path) that must be a regular file (a link to one is fine) of at most
// maxBytes. A pipe, a device or a folder is refused without being read, so it can neither block
// nor flood memory. False, with a reason in error and out untouched, when the file cannot be had.
bool ReadSmallFile(const std::string& path, size_t maxBytes, std::string& out, std::string& error);
// ReadSmallFile with a generous limit, for callers without a limit of their own.
const size_t kDefaultReadLimit = 64u * 1024u * 1024u;
bool ReadWholeFile(const std::string& path, std::string& out);
} // namespace Files

// The run-time library's calls the program uses; both take the program's own paths.
// _access answers 0 when the path exists (mode 0) or allows the access asked (2 write, 4 read),
// else -1. _mkdir answers 0 when the folder was made, else -1.
int _access(const char* path, int mode);
int _mkdir(const char* path);
