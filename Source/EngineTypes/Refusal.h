#pragma once
// What this machine refuses of what another machine sent. Every record, packet or report of
// another machine that is refused, wherever it is refused, is traced once, through here, with its
// kind, its sender and the reason:
//     "<part>: refused a record of kind <kind> from machine <sender>: <reason>"
// The code that refuses calls TraceRefusal once and does nothing more with the record; nothing
// else traces the same refusal again.

#include <string>
#include <vector>

// One refusal as it was traced.
struct RefusalNote
{
    // The part of the program that refused ("Level", "Network session", "Lobby"...).
    std::string part;
    // The record's kind: its packet kind, or the id of the lobby event it came as.
    int kind = 0;
    // The machine that sent it (-1 when the transport could not tell).
    int sender = -1;
    std::string reason;
};

// Traces one refusal; the reason is a printf format.
void TraceRefusal(const char* part, int kind, int sender, const char* reasonFormat, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 4, 5)))
#endif
    ;

// The refusals traced in this run, oldest first (the last 256); Forget starts afresh (for tests).
std::vector<RefusalNote> RecentRefusals();
void ForgetRefusals();
