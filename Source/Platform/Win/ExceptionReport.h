#pragma once
// The crash report: when the program is ended by a fatal signal (a fault, an illegal instruction,
// a division by zero, an abort), a plain-text report is appended to "errorlog.txt" in the user
// folder, once per process: what happened and where, when and on which machine, the registers,
// the code bytes at the faulting instruction, a dump of the stack and the list of loaded modules.
//
// The writer runs inside the signal handler, in a process that may be damaged: it uses only
// calls that are safe there (no allocation, no lock, no stdio), formats with its own small
// printf into buffers on the stack, and reads memory through the kernel (process_vm_readv) so
// that an address that cannot be read gives "??" instead of a second fault. A fault inside the
// writer ends the process.
//
// Nothing installs the handler by default (a debugger or a sanitiser has its own); the program's
// --crash-report option does.

#include <cstddef>
#include <cstdint>

#include <signal.h>

// Exception codes: each fatal signal is reported under the code of the matching exception.
enum : uint32_t
{
    EXCEPTION_CODE_ACCESS_VIOLATION = 0xC0000005,
    EXCEPTION_CODE_IN_PAGE_ERROR = 0xC0000006,
    EXCEPTION_CODE_DATATYPE_MISALIGNMENT = 0x80000002,
    EXCEPTION_CODE_BREAKPOINT = 0x80000003,
    EXCEPTION_CODE_ILLEGAL_INSTRUCTION = 0xC000001D,
    EXCEPTION_CODE_PRIVILEGED_INSTRUCTION = 0xC0000096,
    EXCEPTION_CODE_FLT_DIVIDE_BY_ZERO = 0xC000008E,
    EXCEPTION_CODE_FLT_INEXACT_RESULT = 0xC000008F,
    EXCEPTION_CODE_FLT_INVALID_OPERATION = 0xC0000090,
    EXCEPTION_CODE_FLT_OVERFLOW = 0xC0000091,
    EXCEPTION_CODE_FLT_UNDERFLOW = 0xC0000093,
    EXCEPTION_CODE_INT_DIVIDE_BY_ZERO = 0xC0000094,
    EXCEPTION_CODE_INT_OVERFLOW = 0xC0000095,
    EXCEPTION_CODE_STACK_OVERFLOW = 0xC00000FD,
    // An abort (the program gave itself up): not one of the named exceptions.
    EXCEPTION_CODE_FATAL_APP_EXIT = 0x40000015,
};

// What the report is written from: the exception and the processor's registers when it happened.
struct ExceptionRecordInfo
{
    uint32_t code = 0;
    uint64_t address = 0; // the faulting instruction
    int parameterCount = 0;
    uint64_t parameters[2] = {0, 0}; // access violations: 1 for a write, 0 for a read; the data address
};

struct ExceptionContextInfo
{
    // rax rbx rcx rdx rsi rdi rbp rsp r8 .. r15, in that order
    uint64_t gp[16] = {};
    uint64_t rip = 0;
    uint64_t eflags = 0;
    uint16_t cs = 0;
    uint16_t fs = 0;
    uint16_t gs = 0;
    uint16_t ss = 0;
};

struct ExceptionPointersInfo
{
    ExceptionRecordInfo record;
    ExceptionContextInfo context;
};

// Fills the exception record and context from a signal's information and the interrupted
// context (the handler's third argument; null leaves the registers at 0).
void ExceptionFromSignal(int signal, const siginfo_t* info, const void* ucontext, ExceptionPointersInfo* out);

// Appends the report to the report file and answers 0 (the fault goes on to its usual end).
// Only the first call of a process writes; where names the place the writer was called from.
int WriteExceptionReport(const ExceptionPointersInfo* pointers, const char* where);

// The exception's name ("an Access Violation"; "Unknown exception type" for a code not known).
const char* GetExceptionName(uint32_t code);
// The text after the last separator ('/' or '\\'), or the whole path.
const char* GetFileNamePart(const char* path);
// "month/day/year hh:mm:ss" (seconds in steps of 2) of a time in seconds since 1970, in the local
// time of the moment the handler was installed; buffer of at least 32 bytes.
void FormatFileTime(char* buffer, size_t size, int64_t seconds);
// The formatting helper: %s %c %d %u %x %lx %lu %ld, with zero padding and width (%08x, %016lx),
// and %%; at most 2,000 bytes a call, written to the open file descriptor.
void ReportPrintf(int fd, const char* format, ...);

// Installs the handler for SIGSEGV, SIGBUS, SIGFPE, SIGILL and SIGABRT, on a stack of its own
// (a stack overflow is reported too). What the report needs that is not safe to find out inside a
// handler (the report's path, the user's name, the processors, the memory, the local time's
// offset) is found now. The report goes to reportPath (native). False when a handler cannot be
// installed.
bool InstallExceptionReport(const char* reportPath);

namespace ExceptionReportTest
{
// Forgets that the report was written in this process, so that a test can write another.
void Reset();
// Called by the writer after the report's first lines: a test makes it fault on purpose.
void SetFaultHook(void (*hook)());
// Where the report goes, without installing the handler.
void SetReportPath(const char* path);
} // namespace ExceptionReportTest
