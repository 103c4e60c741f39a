#!/usr/bin/env bash
# The program's memory in a hole in play, in a window on a virtual X server (Mesa's software
# driver): the first hole of a quick round (Tools/Scripts/HudRound.txt on the steady clock) in an
# 800 x 600 window (the round's picture fitted to it) and in a window of the round's own size
# (--windowed, 1024 x 768). Every half second it reads the program's resident memory
# (/proc/PID/status, smaps_rollup) and prints, per window, the highest resident size and the
# resident size at one moment of the hole, with how much of it is the program's own anonymous
# memory (heap, the driver's buffers) against the mapped files (libraries, among them Mesa's LLVM).
# The moment is SECONDS of the round's own time (the steady clock, so the same frame in every
# run; by default 60 s, the player's turn on the green after the approach, where the round waits
# for the putt). The round's script takes a screenshot there; a second after it is written the
# reading is taken and the program is stopped.
#   Tests/Bench/round-memory.sh [BUILD_DIR] [SECONDS]
# Pin it away from other work: taskset -c 2-7 Tests/Bench/round-memory.sh build 60
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
seconds="${2:-60}"
work="$(mktemp -d "${TMPDIR:-/tmp}/parvella-round-memory-XXXXXX")"
trap '[ -n "${KEEP:-}" ] || rm -rf "$work"' EXIT
command -v xvfb-run >/dev/null || { echo "round-memory: xvfb-run is missing (apt-get install xvfb)" >&2; exit 2; }
[ -x "$build/parvella" ] || { echo "round-memory: no program in $build (build it first)" >&2; exit 2; }

[ "$seconds" -ge 10 ] 2>/dev/null || { echo "round-memory: SECONDS must be 10 or more" >&2; exit 2; }
{ grep -v -E '^[0-9]+ +(screenshot|quit|close)' "$root/Tools/Scripts/HudRound.txt"; echo "$((seconds * 1000)) screenshot moment.png"; } \
    >"$work/round.txt"

# When a process started (clock ticks after boot), empty when there is none: a process id seen
# again later is the same process only while this stays the same.
started() { sed 's/.*) //' "/proc/$1/stat" 2>/dev/null | awk '{ print $20 }'; }

# kB of a field of the text of /proc/PID/status or smaps_rollup read before, 0 when it has none.
field() { awk -v f="$2:" '$1 == f { print $2; found = 1 } END { if (!found) print 0 }' <<<"$1"; }

measure() {
    local name="$1"
    shift
    mkdir -p "$work/$name/home"
    # The program says who it is itself: the shell that starts it writes its own process id and
    # becomes the program, so the one measured (and stopped) is the one this run started, never
    # another program of the same name on the machine.
    (cd "$work/$name" && PARVELLA_HOME="$work/$name/home" exec xvfb-run -a -s "-screen 0 1280x1024x24" \
        sh -c 'echo $$ >"$0" && exec "$@"' "$work/$name/pid" \
        "$build/parvella" "$@" --steady --script "$work/round.txt" /QUICKSTART >"$work/$name/output.txt" 2>&1) &
    local runner=$! pid="" start="" peak=0 rss=0 anon=0 file=0 seen=0 taken=0
    SECONDS=0
    for _ in $(seq 1 100); do
        [ -s "$work/$name/pid" ] && pid=$(cat "$work/$name/pid") && start=$(started "$pid")
        [ -n "$pid" ] && break
        kill -0 "$runner" 2>/dev/null || break
        sleep 0.1
    done
    # Only while the process is still the program this run started (its id is not yet another's).
    alive() { [ -n "$start" ] && [ "$(started "$pid")" = "$start" ]; }
    while [ -n "$pid" ] && alive; do
        # Each file is read once a sample, and a sample counts only whole: a process that ends
        # between two reads leaves the last whole sample standing.
        local status rollup now
        status=$(cat "/proc/$pid/status" 2>/dev/null || true)
        rollup=$(cat "/proc/$pid/smaps_rollup" 2>/dev/null || true)
        now=$(field "$status" VmRSS)
        if [ "$now" -gt 0 ] && [ "$(field "$rollup" Anonymous)" -gt 0 ]; then
            peak=$(field "$status" VmHWM)
            [ -s "$work/$name/moment.png" ] && seen=$((seen + 1))
            if [ "$seen" -ge 3 ]; then
                rss=$now
                anon=$(field "$rollup" Anonymous)
                file=$(field "$status" RssFile)
                taken=1
                if alive; then kill "$pid" 2>/dev/null || true; fi
                break
            fi
        fi
        # A round that never reaches the moment (a script that no longer fits the hole) ends.
        if [ "$SECONDS" -gt $((seconds * 10 + 60)) ]; then
            if alive; then kill "$pid" 2>/dev/null || true; fi
            break
        fi
        sleep 0.5
    done
    wait "$runner" || true
    if [ "$taken" = 0 ]; then
        echo "round-memory: $name: the round did not reach its $seconds s (see $work/$name/output.txt)" >&2
        KEEP=1
        return 1
    fi
    awk -v n="$name" -v p="$peak" -v r="$rss" -v a="$anon" -v f="$file" -v s="$seconds" 'BEGIN {
        printf "%-18s peak %6.1f MB, at %d s %6.1f MB (anonymous %5.1f MB, files %5.1f MB)\n",
            n, p / 1024, s, r / 1024, a / 1024, f / 1024 }'
}

measure "800x600"
measure "1024x768" --windowed
