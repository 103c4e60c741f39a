#!/usr/bin/env bash
# The longest time the window shows no new frame at a round's start and at a hole change, in a
# window on a virtual X server (Mesa's software driver):
#   Tests/Bench/frozen-frames.sh [BUILD_DIR] [HOLES]
# A computer golfer plays a quick round watched (--steady --fast: no wait for the display, so a
# gap between two frames is the program's own work) until HOLES holes (default 2) are played and
# the next one is on for five seconds. Each gap between two frames presented (SDL_GL_SwapWindow,
# counted by a small preloaded library built here with cc) longer than 30 ms is noted with the
# length the trace file had then, which places it: after "Session: level loaded" and before the
# first hole's card line it is the round's start, after a hole's card line a hole change. Pin it
# away from other work (e.g. taskset -c 4 Tests/Bench/frozen-frames.sh build): a busy machine
# makes every figure larger. KEEP_WORK=1 keeps the run's folder (its trace and the gaps) and
# names it.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
holes="${2:-2}"
work="$(mktemp -d "${TMPDIR:-/tmp}/parvella-frozen-XXXXXX")"
trap '[ -n "${KEEP_WORK:-}" ] && echo "frozen-frames: kept $work" || rm -rf "$work"' EXIT

cat >"$work/gaps.c" <<'C'
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <time.h>
static double Now(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}
/* Each long gap before a frame: its milliseconds and the trace file's length at the frame. */
void SDL_GL_SwapWindow(void* window)
{
    static void (*real)(void*);
    static double last;
    if (!real)
        real = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
    real(window);
    double now = Now();
    if (last > 0.0 && now - last > 30.0)
    {
        const char* out = getenv("GAPS_FILE");
        const char* trace = getenv("GAPS_TRACE");
        struct stat s;
        long size = trace && stat(trace, &s) == 0 ? (long)s.st_size : -1;
        FILE* f = out ? fopen(out, "a") : NULL;
        if (f)
        {
            fprintf(f, "%.0f %ld\n", now - last, size);
            fclose(f);
        }
    }
    last = now;
}
C
cc -shared -fPIC -O2 -o "$work/gaps.so" "$work/gaps.c" -ldl

home="$work/home"
mkdir -p "$home"
{
    for ((hole = 1; hole <= holes; ++hole)); do
        echo "0 wait 900 group 0: Tolvo Dunmo"
    done
    echo "5000 quit"
} >"$work/round.txt"
(cd "$work" && PARVELLA_HOME="$home" GAPS_FILE="$work/gaps" GAPS_TRACE="$home/parvella-trace.txt" \
    LD_PRELOAD="$work/gaps.so" timeout -s TERM 1200 xvfb-run -a -s "-screen 0 1280x1024x24" \
    "$build/parvella" --steady --fast --golfers "Tolvo Dunmo" --script "$work/round.txt" /QUICKSTART \
    >"$work/out" 2>&1) || true
trace="$home/parvella-trace.txt"
[ -s "$trace" ] || { echo "frozen-frames: the program left no trace" >&2; cat "$work/out" >&2; exit 1; }
touch "$work/gaps"

# Where in the trace the round's load ended and each hole's card line stands (byte offsets).
loaded=$(grep -b -m1 'Session: level loaded' "$trace" | cut -d: -f1 || true)
mapfile -t cards < <(grep -b -E '^Hole [0-9]+ \(par [0-9]\) group 0' "$trace" | cut -d: -f1)
[ -n "$loaded" ] || { echo "frozen-frames: the round did not load" >&2; exit 1; }
awk -v loaded="$loaded" -v cards="${cards[*]}" '
    BEGIN { n = split(cards, card, " ") }
    {
        gap = $1; at = $2
        if (at <= loaded) { where = "before the round"; }
        else {
            k = 0
            for (i = 1; i <= n; ++i) if (at > card[i]) k = i
            where = k == 0 ? "the round start" : "hole change " k
        }
        if (gap > longest[where]) longest[where] = gap
        if (!(where in seen)) { seen[where] = 1; order[++m] = where }
    }
    END {
        # Every part of the run the trace shows, a part without a long gap included.
        if (!("the round start" in seen)) { seen["the round start"] = 1; order[++m] = "the round start" }
        for (i = 1; i <= n; ++i) {
            w = "hole change " i
            if (!(w in seen)) { seen[w] = 1; order[++m] = w }
        }
        for (i = 1; i <= m; ++i) {
            if (order[i] in longest) printf "%-18s longest frozen picture %5d ms\n", order[i], longest[order[i]]
            else printf "%-18s no frame later than 30 ms\n", order[i]
        }
    }' "$work/gaps"
grep -E "^Frame: the hole|its meshes built|its lies baked" "$trace" | head -20 || true
