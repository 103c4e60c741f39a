/*
 * Formats the reason for a refusal, sends it to the debug log, then keeps it in a bounded list
 * that the other two functions copy out or empty. One mutex guards the list in all three.
 */
#include "EngineTypes/Refusal.h"

#include "Platform/Utils/Debug.h"

#include <cstdarg>
#include <cstdio>
#include <deque>
#include <mutex>

namespace
{
// The longest reason kept (a reason quoting another machine's text is cut here).
const size_t kMostReason = 400;
const size_t kNotesKept = 256;

std::mutex s_notesLock;
std::deque<RefusalNote> s_notes;
} // namespace

void TraceRefusal(const char* part, int kind, int sender, const char* reasonFormat, ...)
{
    RefusalNote note;
    note.part = part ? part : "";
    note.kind = kind;
    note.sender = sender;
    if (reasonFormat)
    {
        // The extra byte holds the terminator; vsnprintf cuts longer text to fit, so the loop
        // below always finds an end.
        char text[kMostReason + 1] = {};
        va_list args;
        va_start(args, reasonFormat);
        std::vsnprintf(text, sizeof(text), reasonFormat, args);
        va_end(args);
        // One line: whatever the sender put in a name stays inside it.
        for (char* c = text; *c; ++c)
            if (static_cast<unsigned char>(*c) < 0x20)
                *c = ' ';
        note.reason = text;
    }
    DbgDebugMsg(1, "%s: refused a record of kind %d from machine %d: %s\n", note.part.c_str(), kind, sender,
                note.reason.c_str());
    // Locked only once the message is out; the log line must also come before push_back, which
    // moves the note's strings away.
    std::lock_guard<std::mutex> lock(s_notesLock);
    s_notes.push_back(std::move(note));
    if (s_notes.size() > kNotesKept)
        s_notes.pop_front();
}

std::vector<RefusalNote> RecentRefusals()
{
    std::lock_guard<std::mutex> lock(s_notesLock);
    return std::vector<RefusalNote>(s_notes.begin(), s_notes.end());
}

void ForgetRefusals()
{
    std::lock_guard<std::mutex> lock(s_notesLock);
    s_notes.clear();
}
