#pragma once
// The debug trace: messages appended to a text file while tracing is on. Each message carries a
// mask; it is written only when it shares a bit with the current mask.

// Turns the trace on (non-zero) or off.
void DbgDebugOutput(int on);
// Sets which message masks are written.
void DbgDebugMask(int mask);
// Names the trace file (relative to the current folder, or absolute; "\" separators allowed).
void DbgDebugSetFile(const char* path);
// Deletes the trace file, so the run starts a fresh one.
void DbgDebugDeleteFile();
// Appends one formatted message when tracing is on and mask & the current mask is non-zero.
void DbgDebugMsg(int mask, const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 2, 3)))
#endif
    ;

#include <string>
#include <vector>

// A problem the program works around (a damaged file left out, something else used in its
// place) that the player should hear of: said on standard error and in the trace the first time
// it comes up in a run, not again on every pass over the same data.
void ReportProblemOnce(const std::string& message);
// A problem that costs the player something (a record reset or not written, a golfer left out,
// the game's backup or the settings not written): said as ReportProblemOnce says it, and shown to
// the player once as well, in the menus (see KeepProblemForPlayer).
void ReportProblemToPlayer(const std::string& message);
// The problems said so far in this run, first to last; Forget starts afresh (for tests).
std::vector<std::string> ReportedProblems();
void ForgetReportedProblems();

// What the player has not been shown yet: a failure that came when nobody could read it (on the
// way out, after the main loop ended). It is said on standard error and in the trace at once, and
// kept for the program to show: SaveUnshownProblems writes what is left into the user folder when
// the program ends, LoadKeptProblems takes it back when the next run starts. From then on what
// waits to be shown is kept in that file as it comes, and the file goes once it is taken to be
// shown, so that a run ended by a kill before the menus showed it loses nothing.
void KeepProblemForPlayer(const std::string& message);
// Takes the problems waiting to be shown, first to last.
std::vector<std::string> TakeProblemsToShow();
bool HasProblemsToShow();
// The file of the user folder that carries unshown problems to the next run.
extern const char* const kKeptProblemsFile;
// False when what was left could not be kept (the disk is full): it is then in unkept, when given,
// for the program to show at once.
bool SaveUnshownProblems(std::vector<std::string>* unkept = nullptr);
void LoadKeptProblems();
