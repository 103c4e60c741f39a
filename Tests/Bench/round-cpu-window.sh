#!/usr/bin/env bash
# Processor time per presented frame of a hole in play, in a window on a virtual X server (Mesa's
# software driver), with the system's share of it and the page faults the process took, beside the
# peer game Neverputt (package neverball) when it is installed:
#   Tests/Bench/round-cpu-window.sh [BUILD_DIR] [SECONDS]
# The program plays the first hole of a quick round (Tools/Scripts/HudRound.txt, on real time: the
# tee, the golf bag, the swing view, the meter, the drive in flight, the walk, the approach ...) for
# SECONDS (default 40); Neverputt plays its first hole (map-putt/01_easy.sol) for as long. Each
# frame presented is counted at SDL_GL_SwapWindow by a small preloaded library built here with cc.
# Pin it away from other work, e.g. taskset -c 2-7 Tests/Bench/round-cpu-window.sh build 40; a busy
# machine makes both figures larger.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
seconds="${2:-40}"
work="$(mktemp -d "${TMPDIR:-/tmp}/parvella-round-cpu-XXXXXX")"
trap 'rm -rf "$work"' EXIT

cat >"$work/swaps.c" <<'C'
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>
static unsigned long s_swaps;
/* Writes the frames so far, the page faults and the system time (ms) to the file named by the
   variable. */
static void Note(const char* variable)
{
    const char* path = getenv(variable);
    if (!path)
        return;
    int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return;
    struct rusage use;
    getrusage(RUSAGE_SELF, &use);
    char b[96];
    int n = snprintf(b, sizeof b, "%lu %ld %ld\n", s_swaps, use.ru_minflt + use.ru_majflt,
                     (long)(use.ru_stime.tv_sec * 1000 + use.ru_stime.tv_usec / 1000));
    if (write(fd, b, (size_t)n) < 0) {}
    close(fd);
}
void SDL_GL_SwapWindow(void* window)
{
    static void (*real)(void*);
    static struct timespec first;
    static int marked;
    if (!real)
        real = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
    real(window);
    ++s_swaps;
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    if (s_swaps == 1)
        first = now;
    /* The figures at every frame (the last is read after the process ended), and once at the
       mark: what the hole in play costs, without the start. */
    Note("SWAP_COUNT_FILE");
    const char* mark = getenv("SWAP_MARK_SECONDS");
    if (!marked && mark && now.tv_sec - first.tv_sec >= atol(mark))
    {
        marked = 1;
        Note("SWAP_MARK_FILE");
    }
}
C
cc -shared -fPIC -O2 -o "$work/swaps.so" "$work/swaps.c" -ldl

# Runs a command for at most $seconds under its own virtual X server; prints "cpu_seconds frames
# faults system_ms late_faults late_system_ms": the page faults and system time as of the last frame
# presented, then those of the frames from half the run to the end (the hole in play alone).
measure() {
    local name="$1"
    shift
    rm -f "$work/$name.swaps"
    local start end
    TIMEFORMAT='%U %S'
    { time SWAP_COUNT_FILE="$work/$name.swaps" SWAP_MARK_FILE="$work/$name.mark" \
        SWAP_MARK_SECONDS="$((seconds / 2))" LD_PRELOAD="$work/swaps.so" \
        timeout -s TERM "$((seconds + 5))" xvfb-run -a -s "-screen 0 1280x1024x24" "$@" \
        >"$work/$name.out" 2>&1 || true; } 2>"$work/$name.time"
    local cpu frames faults system markFrames markFaults markSystem
    cpu=$(awk '{print $1 + $2}' "$work/$name.time")
    read -r frames faults system <"$work/$name.swaps" 2>/dev/null || true
    read -r markFrames markFaults markSystem <"$work/$name.mark" 2>/dev/null || true
    echo "$cpu ${frames:-0} ${faults:-0} ${system:-0} $(( ${faults:-0} - ${markFaults:-0} )) $(( ${system:-0} - ${markSystem:-0} ))"
}

report() {
    local name="$1" cpu="$2" frames="$3" faults="$4" system="$5" lateFaults="$6" lateSystem="$7"
    awk -v n="$name" -v c="$cpu" -v f="$frames" -v s="$seconds" -v pf="$faults" -v sy="$system" \
        -v lf="$lateFaults" -v ls="$lateSystem" 'BEGIN {
        printf "%-10s %6.2f s of processor time, %5d frames presented: %6.2f ms a frame, %5.1f%% of a core; %d page faults, %.2f s system (in the last %d s: %d, %.2f s)\n",
            n, c, f, (f > 0 ? 1000 * c / f : 0), 100 * c / s, pf, sy / 1000, s - int(s / 2), lf, ls / 1000 }'
}

# The program: the scripted hole, ending after $seconds.
home="$work/home"
mkdir -p "$home"
{ grep -v -E '^[0-9]+ +(screenshot|quit|close)' "$root/Tools/Scripts/HudRound.txt"; echo "$((seconds * 1000)) quit"; } \
    >"$work/round.txt"
read -r cpu frames faults system lateFaults lateSystem < <(cd "$work" && PARVELLA_HOME="$home" measure parvella "$build/parvella" --script "$work/round.txt" /QUICKSTART)
report "parvella" "$cpu" "$frames" "$faults" "$system" "$lateFaults" "$lateSystem"

if command -v neverputt >/dev/null 2>&1 || [ -x /usr/games/neverputt ]; then
    peer="$(command -v neverputt || echo /usr/games/neverputt)"
    mkdir -p "$work/peer-home"
    read -r cpu frames faults system lateFaults lateSystem < <(HOME="$work/peer-home" SDL_AUDIODRIVER=dummy measure neverputt \
        timeout -s TERM "$seconds" "$peer" --hole map-putt/01_easy.sol)
    report "neverputt" "$cpu" "$frames" "$faults" "$system" "$lateFaults" "$lateSystem"
else
    echo "neverputt is not installed (package neverball): no peer to compare with"
fi
