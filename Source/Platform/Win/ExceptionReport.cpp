/*
 * Turns a fatal signal into a text report appended to a file, then lets the signal end the
 * process. InstallExceptionReport comes first: it stores in statics what the handler may not look
 * up, sets the alternate stack and registers Handler. On a signal, Handler has ExceptionFromSignal
 * translate the kernel's data into a code and registers, which WriteExceptionReport prints section
 * by section through ReportPrintf. Stack, code bytes and modules are read through ReadMemory and a
 * walk of /proc/self/maps. Two flags carry the state of a crash: s_inHandler catches a fault
 * during the writing, s_written holds the process to one report.
 */
#include "Platform/Win/ExceptionReport.h"

#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstring>
#include <ctime>
#include <initializer_list>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <ucontext.h>
#include <unistd.h>

// Everything below the installation runs inside a signal handler: only calls that are safe there,
// no allocation, no lock, no stdio. The buffers are static (the writer runs once a process) or on
// the handler's own stack.

namespace
{
// Set before the report file is opened, so a try that could not open the file counts as well.
volatile sig_atomic_t s_written = 0;
volatile sig_atomic_t s_inHandler = 0;
// Null unless a test sets it; the writer calls it between the report's first lines and the system
// information.
void (*s_faultHook)() = nullptr;

// Found when the handler is installed.
char s_reportPath[4096] = "errorlog.txt";
char s_userName[201] = "Unknown";
int s_processors = 0;
long long s_memoryMB = 0;
long s_localOffset = 0; // seconds east of UTC
// Static because the kernel keeps its address after the installation returns. The handler's frames
// must fit in it, among them the 2,000-byte buffer of ReportPrintf and the 1,000-byte text of
// ReportStack; the writer's 4,096-byte path buffers are static and take no room here.
alignas(16) char s_alternateStack[128 * 1024];

const int kProcessorType = 8664; // x86-64

struct ExceptionName
{
    uint32_t code;
    // Carries its own article, since it is put straight into "%s caused %s in module".
    const char* text;
};
// Searched from the top by GetExceptionName. The codes ExceptionFromSignal sets have a row here,
// except EXCEPTION_CODE_FATAL_APP_EXIT.
const ExceptionName kExceptionNames[] = {
    {0x40010005, "a Control-C"},
    {0x40010008, "a Control-Break"},
    {0x80000002, "a Datatype Misalignment"},
    {0x80000003, "a Breakpoint"},
    {0xC0000005, "an Access Violation"},
    {0xC0000006, "an In Page Error"},
    {0xC0000017, "a No Memory"},
    {0xC000001D, "an Illegal Instruction"},
    {0xC0000025, "a Noncontinuable Exception"},
    {0xC0000026, "an Invalid Disposition"},
    {0xC000008C, "a Array Bounds Exceeded"},
    {0xC000008D, "a Float Denormal Operand"},
    {0xC000008E, "a Float Divide by Zero"},
    {0xC000008F, "a Float Inexact Result"},
    {0xC0000090, "a Float Invalid Operation"},
    {0xC0000091, "a Float Overflow"},
    {0xC0000092, "a Float Stack Check"},
    {0xC0000093, "a Float Underflow"},
    {0xC0000094, "an Integer Divide by Zero"},
    {0xC0000095, "an Integer Overflow"},
    {0xC0000096, "a Privileged Instruction"},
    {0xC00000FD, "a Stack Overflow"},
    {0xC0000142, "a DLL Initialization Failed"},
    {0xE06D7363, "a C++ Exception"},
};

// ----- Formatting -----

struct Sink
{
    char* buffer;
    size_t size;
    size_t used;
    void Put(char c)
    {
        // Keeps the last byte free for the terminator and drops what does not fit. Written as a
        // sum so that a size of 0 stores nothing instead of wrapping round.
        if (used + 1 < size)
            buffer[used++] = c;
    }
};

// Writes a magnitude with its sign passed apart. The sign goes before zero padding but after
// spaces: -5 at width 4 gives "-005" or "  -5". A number longer than the width is written in full.
void PutNumber(Sink& out, unsigned long long value, unsigned base, bool upper, int width, char pad, bool negative)
{
    char digits[32];
    int n = 0;
    const char* set = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    // The digits come out lowest first and are written back to front below. The body runs once
    // even for 0, which so prints as "0"; 64 bits need at most 20 decimal digits, well inside the
    // limit.
    do
    {
        digits[n++] = set[value % base];
        value /= base;
    } while (value && n < 30);
    int length = n + (negative ? 1 : 0);
    if (negative && pad == '0')
        out.Put('-');
    for (; length < width; ++length)
        out.Put(pad);
    if (negative && pad != '0')
        out.Put('-');
    while (n > 0)
        out.Put(digits[--n]);
}

// A small printf that takes no lock and no memory. It answers the number of characters stored, not
// the number wanted, so a caller can add the result to its position even when the text was cut.
size_t FormatInto(char* buffer, size_t size, const char* format, va_list args)
{
    Sink out{buffer, size, 0};
    for (const char* p = format; *p; ++p)
    {
        if (*p != '%')
        {
            out.Put(*p);
            continue;
        }
        ++p;
        char pad = ' ';
        if (*p == '0')
        {
            pad = '0';
            ++p;
        }
        int width = 0;
        // "%016lx" arrives here with the 0 already taken as the padding, so the width read is 16.
        while (*p >= '0' && *p <= '9')
            width = width * 10 + (*p++ - '0');
        int longs = 0;
        // One l or more means a 64-bit argument; long and long long have the same size on x86-64
        // Linux, so "%ld" serves both. An argument that does not match its l count would be read
        // wrongly.
        while (*p == 'l')
        {
            ++longs;
            ++p;
        }
        switch (*p)
        {
        case 's':
        {
            const char* s = va_arg(args, const char*);
            if (!s)
                s = "(null)";
            size_t length = std::strlen(s);
            // Pads on the left with spaces, whatever padding the format named.
            for (size_t i = length; i < static_cast<size_t>(width); ++i)
                out.Put(' ');
            for (size_t i = 0; i < length; ++i)
                out.Put(s[i]);
            break;
        }
        case 'c':
            out.Put(static_cast<char>(va_arg(args, int)));
            break;
        case 'd':
        {
            long long v = longs ? va_arg(args, long long) : va_arg(args, int);
            // Negated as unsigned, because the lowest long long has no positive counterpart and
            // negating it as signed would overflow.
            unsigned long long magnitude = v < 0 ? 0ull - static_cast<unsigned long long>(v) : v;
            PutNumber(out, magnitude, 10, false, width, pad, v < 0);
            break;
        }
        case 'u':
        case 'x':
        case 'X':
        {
            unsigned long long v = longs ? va_arg(args, unsigned long long) : va_arg(args, unsigned);
            PutNumber(out, v, *p == 'u' ? 10 : 16, *p == 'X', width, pad, false);
            break;
        }
        case '%':
            out.Put('%');
            break;
        case '\0':
            // The format ended after a '%': stepping back lets the loop's own increment land on
            // the terminator instead of past it.
            --p;
            break;
        default:
            // An unknown conversion is copied as it stands and takes no argument, so the next
            // known one would read the argument meant for it.
            out.Put('%');
            out.Put(*p);
            break;
        }
    }
    if (out.size)
        out.buffer[out.used] = '\0';
    return out.used;
}

size_t Format(char* buffer, size_t size, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    size_t n = FormatInto(buffer, size, format, args);
    va_end(args);
    return n;
}

// Goes on after a partial write and after an interrupting signal. On another error it gives up
// without a word, as the handler has nowhere to report it.
void WriteAllInHandler(int fd, const char* data, size_t size)
{
    while (size > 0)
    {
        ssize_t n = write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        data += n;
        size -= static_cast<size_t>(n);
    }
}

// ----- Memory and modules -----

// Copies memory of this process without touching it directly: false when any of it cannot be read.
bool ReadMemory(uint64_t address, void* to, size_t size)
{
    // The kernel does the copying, so a bad address comes back as an error or a short count rather
    // than a signal. A short count is a failure too; the target may then be partly filled.
    iovec local{to, size};
    iovec remote{reinterpret_cast<void*>(address), size};
    return process_vm_readv(getpid(), &local, 1, &remote, 1, 0) == static_cast<ssize_t>(size);
}

// One line of /proc/self/maps.
struct Mapping
{
    uint64_t start = 0;
    uint64_t end = 0;
    uint64_t offset = 0;
    char perms[5] = {};
    const char* path = ""; // points into the reader's line
};

// Moves p to the first character that is not a lowercase hex digit, which the caller then checks
// as the separator. With no digits it answers 0 and p stays.
uint64_t ParseHex(const char*& p)
{
    uint64_t v = 0;
    for (;; ++p)
    {
        char c = *p;
        if (c >= '0' && c <= '9')
            v = v * 16 + static_cast<uint64_t>(c - '0');
        else if (c >= 'a' && c <= 'f')
            v = v * 16 + static_cast<uint64_t>(c - 'a' + 10);
        else
            return v;
    }
}

// Takes apart a line such as "7f00a000-7f00c000 r-xp 00001000 08:01 1234 /usr/lib/x.so": start
// 0x7f00a000, end 0x7f00c000, offset 0x1000. False when a separator is not where it is expected.
bool ParseMapping(char* line, Mapping& m)
{
    const char* p = line;
    m.start = ParseHex(p);
    if (*p++ != '-')
        return false;
    m.end = ParseHex(p);
    if (*p++ != ' ')
        return false;
    // Four characters at most; the fifth byte stays 0 from the initialiser and ends the string.
    for (int i = 0; i < 4 && *p; ++i)
        m.perms[i] = *p++;
    if (*p++ != ' ')
        return false;
    m.offset = ParseHex(p);
    // device and inode
    for (int fields = 0; fields < 2; ++fields)
    {
        while (*p == ' ')
            ++p;
        while (*p && *p != ' ')
            ++p;
    }
    while (*p == ' ')
        ++p;
    // Empty for a mapping without a name. It points into the walk's buffer, so a visitor that
    // needs it after returning must copy it, as FindMapping does.
    m.path = p;
    return true;
}

// Calls visit(mapping) for every line of /proc/self/maps, read in pieces into a static buffer;
// visit answers false to stop.
template <typename Visit> void ForEachMapping(Visit visit)
{
    // Each visitor type gets its own copy of this function and so of this buffer. The mapping
    // handed to visit points into it, so a visitor must not start the same walk again.
    static char buffer[8192];
    int fd = open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    size_t held = 0;
    bool going = true;
    while (going)
    {
        // One byte is left for the terminator. The handling after the line loop keeps held below
        // that limit, so the count asked for is never 0, which would look like the end of the
        // file.
        ssize_t n = read(fd, buffer + held, sizeof(buffer) - 1 - held);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        held += static_cast<size_t>(n);
        buffer[held] = '\0';
        size_t begin = 0;
        for (size_t i = 0; i < held && going; ++i)
            if (buffer[i] == '\n')
            {
                buffer[i] = '\0';
                Mapping m;
                if (ParseMapping(buffer + begin, m))
                    going = visit(m);
                begin = i + 1;
            }
        // A line longer than the buffer is dropped whole.
        if (begin == 0 && held == sizeof(buffer) - 1)
            held = 0;
        else
        {
            // Moves the unfinished last line to the front so that the next read continues it. With
            // 8,000 bytes held and the last complete line ending at 7,900, the remaining 100 move
            // down and the read appends at 100.
            std::memmove(buffer, buffer + begin, held - begin);
            held -= begin;
        }
    }
    close(fd);
}

// The mapping that holds an address; false when none does.
bool FindMapping(uint64_t address, uint64_t* start, uint64_t* end, char* path, size_t pathSize)
{
    bool found = false;
    ForEachMapping(
        [&](const Mapping& m)
        {
            // The end address is exclusive, as in /proc/self/maps: an address equal to it belongs
            // to the next mapping, if one starts there.
            if (address < m.start || address >= m.end)
                return true;
            *start = m.start;
            *end = m.end;
            if (path && pathSize)
            {
                // A path too long is cut to fit and still terminated. When no mapping matches,
                // none of the outputs is touched.
                size_t n = std::strlen(m.path);
                if (n >= pathSize)
                    n = pathSize - 1;
                std::memcpy(path, m.path, n);
                path[n] = '\0';
            }
            found = true;
            return false;
        });
    return found;
}

// ----- The report's parts -----

void ReportSystemInfo(int fd)
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    char when[40];
    FormatFileTime(when, sizeof(when), now.tv_sec);
    ReportPrintf(fd, "Error occurred at %s.\r\n", when);
    static char program[4096];
    ssize_t n = readlink("/proc/self/exe", program, sizeof(program) - 1);
    // readlink does not terminate its result; on failure this leaves an empty string.
    program[n > 0 ? n : 0] = '\0';
    ReportPrintf(fd, "%s, run by %s.\r\n", n > 0 ? program : "Unknown", s_userName);
    ReportPrintf(fd, "%d processor(s), type %d.\r\n", s_processors, kProcessorType);
    ReportPrintf(fd, "%ld MBytes physical memory.\r\n", s_memoryMB);
}

void ReportModule(int fd, const Mapping& m)
{
    char magic[4];
    // Data files can be mapped from offset 0 as well; the ELF magic at the start tells programs
    // and libraries from them.
    if (!ReadMemory(m.start, magic, sizeof(magic)) || std::memcmp(magic, "\177ELF", 4) != 0)
        return;
    long long size = 0;
    char date[64] = "";
    long long stamp = 0;
    // Without a file to open, the module is still listed, with size 0, stamp 0 and no date.
    int file = open(m.path, O_RDONLY | O_CLOEXEC);
    if (file >= 0)
    {
        struct stat st{};
        if (fstat(file, &st) == 0)
        {
            size = st.st_size;
            stamp = st.st_mtime;
            char text[40];
            FormatFileTime(text, sizeof(text), st.st_mtime);
            Format(date, sizeof(date), " - file date is %s", text);
        }
        close(file);
    }
    // The size is that of the file on disk, not of its mappings, and the stamp is the low 32 bits
    // of the file's modification time.
    ReportPrintf(fd, "%s, loaded at 0x%016lx - %ld bytes - %08lx%s\r\n", m.path, m.start, size,
                 static_cast<unsigned long long>(stamp) & 0xFFFFFFFFull, date);
}

void ReportModuleList(int fd)
{
    ReportPrintf(fd, "\r\n\tModule list: names, addresses, sizes, time stamps and file times:\r\n");
    uint64_t lastBase = 0;
    ForEachMapping(
        [&](const Mapping& m)
        {
            // A module's first mapping: a file mapped from its start, above the last one reported.
            if (m.path[0] == '/' && m.offset == 0 && m.start > lastBase)
            {
                ReportModule(fd, m);
                lastBase = m.start;
            }
            return true;
        });
}

void ReportStack(int fd, uint64_t sp)
{
    ReportPrintf(fd, "\r\nStack dump:\r\n");
    uint64_t start = 0, end = 0;
    // A damaged stack pointer may lie in no mapping; the note then takes the place of the dump and
    // the report goes on with the modules.
    if (!FindMapping(sp, &start, &end, nullptr, 0))
    {
        ReportPrintf(fd, "Exception encountered during stack dump.\r\n");
        return;
    }
    // At most 8 KB, which is 1,024 words or 128 lines of eight, and not past the end of the
    // mapping.
    uint64_t last = sp + 8192 < end ? sp + 8192 : end;
    char text[1000];
    size_t used = 0;
    int inLine = 0;
    for (uint64_t at = sp; at + 8 <= last; at += 8)
    {
        uint64_t word = 0;
        if (!ReadMemory(at, &word, sizeof(word)))
        {
            WriteAllInHandler(fd, text, used);
            ReportPrintf(fd, "Exception encountered during stack dump.\r\n");
            return;
        }
        if (inLine == 0)
            used += Format(text + used, sizeof(text) - used, "%016lx: ", at);
        // A line ends after eight words, or earlier when no further word fits: with 24 bytes to
        // dump, the third word starts at sp + 16, and sp + 32 lies past last.
        const bool endOfLine = ++inLine == 8 || at + 16 > last;
        used += Format(text + used, sizeof(text) - used, "%016lx%s", word, endOfLine ? "\r\n" : " ");
        if (endOfLine)
            inLine = 0;
        // One pass adds at most 36 characters (18 for the address, 18 for the word and line end),
        // so flushing above 950 keeps the text within its 1,000 bytes.
        if (used > 950)
        {
            WriteAllInHandler(fd, text, used);
            used = 0;
        }
    }
    WriteAllInHandler(fd, text, used);
}

// Runs on the alternate stack. It writes the report and restores the default action before it lets
// the signal take effect; with the handler still in place, the signal would come back here.
void Handler(int signal, siginfo_t* info, void* ucontext)
{
    // A fault inside the writer ends the process; it never loops.
    if (s_inHandler)
        _exit(128 + signal);
    s_inHandler = 1;
    ExceptionPointersInfo pointers;
    ExceptionFromSignal(signal, info, ucontext, &pointers);
    WriteExceptionReport(&pointers, "the fatal-signal handler");
    // The usual end: the signal's own action, at once for a signal that was sent; a fault returns
    // to its instruction, which ends the process now.
    struct sigaction usual{};
    usual.sa_handler = SIG_DFL;
    sigemptyset(&usual.sa_mask);
    sigaction(signal, &usual, nullptr);
    // A code of 0 or less marks a signal sent by a process, which returning would not repeat, so
    // it is raised again. The same goes for an abort. SA_NODEFER leaves the signal unblocked, so
    // the raise acts at once.
    if (!info || info->si_code <= 0 || signal == SIGABRT)
        raise(signal);
}
} // namespace

void ReportPrintf(int fd, const char* format, ...)
{
    // Longer output is cut to 1,999 characters, including a line end that falls beyond them.
    char buffer[2000];
    va_list args;
    va_start(args, format);
    size_t n = FormatInto(buffer, sizeof(buffer), format, args);
    va_end(args);
    WriteAllInHandler(fd, buffer, n);
}

const char* GetExceptionName(uint32_t code)
{
    for (const ExceptionName& name : kExceptionNames)
        if (name.code == code)
            return name.text;
    return "Unknown exception type";
}

// The result points into the argument and lives no longer than it. Null gives an empty string, and
// so does a path that ends in a separator.
const char* GetFileNamePart(const char* path)
{
    if (!path)
        return "";
    const char* part = path;
    for (const char* p = path; *p; ++p)
        if (*p == '/' || *p == '\\')
            part = p + 1;
    return part;
}

void FormatFileTime(char* buffer, size_t size, int64_t seconds)
{
    // The civil date of a day count (days since 1970-01-01), without the C library's time zone
    // code (it locks).
    int64_t local = seconds + s_localOffset;
    // Rounds down for times before 1970 too: -1 gives day -1 and second 86399 of it, where plain
    // division would give day 0 and a negative time.
    int64_t days = local >= 0 ? local / 86400 : (local - 86399) / 86400;
    int64_t inDay = local - days * 86400;
    // Moves day 0 to 1 March of year 0, so that a leap day falls at the end of its year. Day 0 of
    // 1970 becomes 719468: era 4, day 135080 of the era, year 369 of it, day 306 of the year,
    // month index 10. That gives day 1, month 1 and year 369 + 1600 + 1 = 1970.
    days += 719468;
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const int64_t dayOfEra = days - era * 146097;
    // Takes out the leap days so that dividing by 365 gives the year: one in 1,460 days, less the
    // one skipped each century, plus the one kept at the end of the 400 years.
    const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // The month counted from March, 0 to 11. Five months from March on have 153 days, which lets
    // one division stand in for a table; January and February are 10 and 11 and belong to the next
    // calendar year.
    const int64_t mp = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const long long year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    const int hours = static_cast<int>(inDay / 3600);
    const int minutes = static_cast<int>(inDay / 60 % 60);
    // Clears the lowest bit: 59 becomes 58.
    const int secs = static_cast<int>(inDay % 60) & ~1;
    Format(buffer, size, "%d/%d/%ld %02d:%02d:%02d", month, day, year, hours, minutes, secs);
}

// Works on its arguments alone and reads nothing through the fault address, so it can be called
// outside a handler with made-up signal data.
void ExceptionFromSignal(int signal, const siginfo_t* info, const void* ucontext, ExceptionPointersInfo* out)
{
    *out = ExceptionPointersInfo();
    ExceptionContextInfo& c = out->context;
    uint64_t faultFlags = 0;
    if (ucontext)
    {
        const auto* uc = static_cast<const ucontext_t*>(ucontext);
        const greg_t* g = uc->uc_mcontext.gregs;
        // The kernel's register order differs from that of gp. This table sets the order that the
        // writer's indices rely on, such as gp[7] for RSP.
        const int order[16] = {REG_RAX, REG_RBX, REG_RCX, REG_RDX, REG_RSI, REG_RDI, REG_RBP, REG_RSP,
                               REG_R8,  REG_R9,  REG_R10, REG_R11, REG_R12, REG_R13, REG_R14, REG_R15};
        for (int i = 0; i < 16; ++i)
            c.gp[i] = static_cast<uint64_t>(g[order[i]]);
        c.rip = static_cast<uint64_t>(g[REG_RIP]);
        c.eflags = static_cast<uint64_t>(g[REG_EFL]);
        // Four 16-bit selectors share one slot, from the low end cs, gs, fs, ss:
        // 0x002b000000000033 gives cs 0x33 and ss 0x2b.
        const uint64_t segments = static_cast<uint64_t>(g[REG_CSGSFS]);
        c.cs = static_cast<uint16_t>(segments);
        c.gs = static_cast<uint16_t>(segments >> 16);
        c.fs = static_cast<uint16_t>(segments >> 32);
        c.ss = static_cast<uint16_t>(segments >> 48);
        faultFlags = static_cast<uint64_t>(g[REG_ERR]);
    }
    ExceptionRecordInfo& r = out->record;
    r.address = c.rip;
    // Without signal information the code is 0, which the SIGSEGV case treats like a signal that
    // was sent.
    const int code = info ? info->si_code : 0;
    const uint64_t dataAddress = info ? reinterpret_cast<uint64_t>(info->si_addr) : 0;
    switch (signal)
    {
    case SIGSEGV:
    {
        // A fault just below the stack pointer is the stack running out.
        const uint64_t sp = c.gp[7];
        // The window reaches from just under 64 KB below the stack pointer to just under 4 KB
        // above it: with sp at 0x20000, a fault at 0x1fff8 counts, one at 0x10 does not. The test
        // for a nonzero sp matters when there is no context, since a null address would otherwise
        // fall in the window around 0.
        if (code > 0 && sp && dataAddress + 65536 > sp && dataAddress < sp + 4096)
            r.code = EXCEPTION_CODE_STACK_OVERFLOW;
        else if (code <= 0)
            r.code = EXCEPTION_CODE_ACCESS_VIOLATION; // sent by another process: no address to name
        else
        {
            r.code = EXCEPTION_CODE_ACCESS_VIOLATION;
            // The writer prints the "Read from" or "Write to" line only when this count is above
            // 1.
            r.parameterCount = 2;
            r.parameters[0] = (faultFlags & 2) ? 1 : 0; // the page fault's write bit
            r.parameters[1] = dataAddress;
        }
        break;
    }
    case SIGBUS:
        // Other bus errors, such as touching a mapped file past its end, count as a page that
        // could not be brought in.
        r.code = code == BUS_ADRALN ? EXCEPTION_CODE_DATATYPE_MISALIGNMENT : EXCEPTION_CODE_IN_PAGE_ERROR;
        break;
    case SIGILL:
        r.code = code == ILL_PRVOPC || code == ILL_PRVREG ? EXCEPTION_CODE_PRIVILEGED_INSTRUCTION
                                                          : EXCEPTION_CODE_ILLEGAL_INSTRUCTION;
        break;
    case SIGFPE:
        switch (code)
        {
        case FPE_INTDIV:
            // The processor raises the same trap when a quotient does not fit, so the lowest int
            // divided by -1 is reported here as well.
            r.code = EXCEPTION_CODE_INT_DIVIDE_BY_ZERO;
            break;
        case FPE_INTOVF:
            r.code = EXCEPTION_CODE_INT_OVERFLOW;
            break;
        case FPE_FLTDIV:
            r.code = EXCEPTION_CODE_FLT_DIVIDE_BY_ZERO;
            break;
        case FPE_FLTOVF:
            r.code = EXCEPTION_CODE_FLT_OVERFLOW;
            break;
        case FPE_FLTUND:
            r.code = EXCEPTION_CODE_FLT_UNDERFLOW;
            break;
        case FPE_FLTRES:
            r.code = EXCEPTION_CODE_FLT_INEXACT_RESULT;
            break;
        default:
            // Also takes a SIGFPE that was sent by a process, whose code names no arithmetic
            // fault.
            r.code = EXCEPTION_CODE_FLT_INVALID_OPERATION;
            break;
        }
        break;
    case SIGTRAP:
        r.code = EXCEPTION_CODE_BREAKPOINT;
        break;
    default:
        // SIGABRT lands here. The name table has no row for this code, so the report calls it
        // "Unknown exception type" and does not show the signal's number.
        r.code = EXCEPTION_CODE_FATAL_APP_EXIT;
        break;
    }
}

int WriteExceptionReport(const ExceptionPointersInfo* pointers, const char* where)
{
    // A null argument returns before the flag is set, so a later call can still write the report.
    if (s_written || !pointers)
        return 0;
    s_written = 1;
    static char program[4096];
    ssize_t length = readlink("/proc/self/exe", program, sizeof(program) - 1);
    const char* programName = "Unknown";
    if (length > 0)
    {
        program[length] = '\0';
        // The name points into the static buffer above, which is writable, so the const can be
        // cast away to cut the extension: "/opt/app/main.bin" gives "main".
        char* name = const_cast<char*>(GetFileNamePart(program));
        if (char* dot = std::strrchr(name, '.'))
            *dot = '\0';
        programName = name;
    }
    // Appending keeps earlier reports, and O_SYNC makes each write reach the file before the next
    // step. If a later section faults, the sections already written remain.
    int fd = open(s_reportPath, O_WRONLY | O_CREAT | O_APPEND | O_SYNC | O_CLOEXEC, 0644);
    if (fd < 0)
    {
        static const char failed[] = "Error creating exception report\n";
        WriteAllInHandler(STDERR_FILENO, failed, sizeof(failed) - 1);
        return 0;
    }
    const ExceptionRecordInfo& r = pointers->record;
    const ExceptionContextInfo& c = pointers->context;
    ReportPrintf(fd, "\r\n\r\n\r\n\r\n");
    static char modulePath[4096];
    uint64_t start = 0, end = 0;
    const char* moduleName = "Unknown";
    // An instruction pointer outside every mapping, or in one without a name such as generated
    // code, leaves the module "Unknown".
    if (FindMapping(c.rip, &start, &end, modulePath, sizeof(modulePath)) && modulePath[0])
        moduleName = GetFileNamePart(modulePath);
    ReportPrintf(fd, "%s caused %s in module %s at %04x:%016lx.\r\n", programName, GetExceptionName(r.code),
                 moduleName, static_cast<unsigned>(c.cs), c.rip);
    ReportPrintf(fd, "Exception handler called in %s.\r\n", where ? where : "Unknown");
    if (s_faultHook)
        s_faultHook();
    ReportSystemInfo(fd);
    if (r.code == EXCEPTION_CODE_ACCESS_VIOLATION && r.parameterCount > 1)
    {
        char line[200];
        Format(line, sizeof(line), "%s location %016lx caused an access violation.\r\n",
               r.parameters[0] ? "Write to" : "Read from", r.parameters[1]);
        ReportPrintf(fd, "%s", line);
    }
    ReportPrintf(fd, "\r\nRegisters:\r\n");
    // The indices follow the order set in ExceptionFromSignal: 0 to 7 are rax, rbx, rcx, rdx, rsi,
    // rdi, rbp, rsp. The printed rows group them differently.
    ReportPrintf(fd, "RAX=%016lx CS=%04x RIP=%016lx EFLGS=%08lx\r\n", c.gp[0], static_cast<unsigned>(c.cs), c.rip,
                 c.eflags);
    ReportPrintf(fd, "RBX=%016lx SS=%04x RSP=%016lx RBP=%016lx\r\n", c.gp[1], static_cast<unsigned>(c.ss), c.gp[7],
                 c.gp[6]);
    ReportPrintf(fd, "RCX=%016lx FS=%04x RSI=%016lx GS=%04x\r\n", c.gp[2], static_cast<unsigned>(c.fs), c.gp[4],
                 static_cast<unsigned>(c.gs));
    ReportPrintf(fd, "RDX=%016lx RDI=%016lx\r\n", c.gp[3], c.gp[5]);
    ReportPrintf(fd, "R8=%016lx R9=%016lx R10=%016lx R11=%016lx\r\n", c.gp[8], c.gp[9], c.gp[10], c.gp[11]);
    ReportPrintf(fd, "R12=%016lx R13=%016lx R14=%016lx R15=%016lx\r\n", c.gp[12], c.gp[13], c.gp[14], c.gp[15]);
    ReportPrintf(fd, "Bytes at CS:RIP:\r\n");
    for (int i = 0; i < 16; ++i)
    {
        unsigned char byte = 0;
        if (ReadMemory(c.rip + static_cast<uint64_t>(i), &byte, 1))
            ReportPrintf(fd, "%02x ", static_cast<unsigned>(byte));
        else
            ReportPrintf(fd, "?? ");
    }
    ReportPrintf(fd, "\r\n");
    ReportStack(fd, c.gp[7]);
    ReportModuleList(fd);
    close(fd);
    return 0;
}

// Uses library calls that may lock or allocate, so it belongs in normal program flow, before a
// report is needed.
bool InstallExceptionReport(const char* reportPath)
{
    // Null or empty keeps the path already set. A relative path, as the default is, is resolved
    // against the working directory at the time of the crash.
    if (reportPath && *reportPath)
    {
        std::strncpy(s_reportPath, reportPath, sizeof(s_reportPath) - 1);
        // strncpy leaves out the terminator when the source fills the space.
        s_reportPath[sizeof(s_reportPath) - 1] = '\0';
    }
    // What the handler may not find out for itself.
    passwd entry{};
    passwd* found = nullptr;
    char scratch[4096];
    // The call can succeed and find no entry, hence the test of found. The name lies in scratch,
    // which ends with this function, so it is copied to the static.
    if (getpwuid_r(getuid(), &entry, scratch, sizeof(scratch), &found) == 0 && found && found->pw_name)
    {
        std::strncpy(s_userName, found->pw_name, sizeof(s_userName) - 1);
        s_userName[sizeof(s_userName) - 1] = '\0';
    }
    const long processors = sysconf(_SC_NPROCESSORS_ONLN);
    s_processors = processors > 0 ? static_cast<int>(processors) : 1;
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    const long long mega = 1024LL * 1024;
    // Rounded up to whole megabytes: 1,000 pages of 4,096 bytes are 3.9 MB and give 4. Unknown
    // figures give 0.
    s_memoryMB = pages > 0 && pageSize > 0 ? (1LL * pages * pageSize + mega - 1) / mega : 0;
    const time_t now = time(nullptr);
    tm local{};
    // East of UTC is positive, so 3600 for one hour ahead. FormatFileTime adds this one offset to
    // each time it prints, file dates of another season included.
    s_localOffset = localtime_r(&now, &local) ? local.tm_gmtoff : 0;

    // Its own stack, so that a stack overflow can be reported.
    stack_t alternate{};
    alternate.ss_sp = s_alternateStack;
    alternate.ss_size = sizeof(s_alternateStack);
    // Set before the handlers are registered, as they ask for this stack through SA_ONSTACK.
    // sigaltstack registers it for the calling thread.
    if (sigaltstack(&alternate, nullptr) != 0)
        return false;
    struct sigaction action{};
    action.sa_sigaction = Handler;
    // SA_SIGINFO passes the fault address and registers. SA_NODEFER lets a second fault of the
    // same kind enter Handler again, where s_inHandler ends the process with the status 128 +
    // signal.
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_NODEFER;
    sigemptyset(&action.sa_mask);
    // When one registration fails, those made before it stay in place.
    for (int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT})
        if (sigaction(signal, &action, nullptr) != 0)
            return false;
    return true;
}

namespace ExceptionReportTest
{
void Reset()
{
    // Both flags must go: with s_inHandler still set, the next signal would be taken for a fault
    // in the writer and end the process.
    s_written = 0;
    s_inHandler = 0;
}

void SetFaultHook(void (*hook)())
{
    // Null takes the hook out again; Reset leaves it in place.
    s_faultHook = hook;
}

void SetReportPath(const char* path)
{
    // The path must not be null here, and an empty one is stored as given, unlike in
    // InstallExceptionReport.
    std::strncpy(s_reportPath, path, sizeof(s_reportPath) - 1);
    s_reportPath[sizeof(s_reportPath) - 1] = '\0';
}
} // namespace ExceptionReportTest
