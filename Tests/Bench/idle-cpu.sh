#!/usr/bin/env bash
# How much of one core the program uses while nothing happens: runs the built program on the
# headless host with a user folder of its own and a script that only quits after SECONDS, then
# reports the processor time it used as a share of the time it ran.
#   Tests/Bench/idle-cpu.sh [BUILD_DIR] [SECONDS] [PROGRAM OPTIONS...]
# BUILD_DIR defaults to $PARVELLA_BUILD_DIR or ./build, SECONDS to 10. Options after them go to the
# program (for example --fast, which steps without waiting for the display, or /NOINTRO).
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${1:-${PARVELLA_BUILD_DIR:-$here/build}}"
seconds="${2:-10}"
shift $(( $# < 2 ? $# : 2 ))
program="$build/parvella"
if [ ! -x "$program" ]; then
    echo "idle-cpu: no program at $program (build it first)" >&2
    exit 2
fi

home="$(mktemp -d "${TMPDIR:-/tmp}/parvella-idle-XXXXXX")"
trap 'rm -rf "$home"' EXIT
echo "$(( seconds * 1000 )) quit" >"$home/idle.script"

# Bash's own timer: elapsed, user and system seconds of the program.
TIMEFORMAT='%R %U %S'
{ time PARVELLA_HOME="$home" "$program" --script "$home/idle.script" "$@" >/dev/null 2>"$home/errors.txt"; } 2>"$home/time.txt" || {
    echo "idle-cpu: the program failed:" >&2
    cat "$home/errors.txt" >&2
    exit 1
}
read -r elapsed user system <"$home/time.txt"
awk -v u="$user" -v s="$system" -v e="$elapsed" 'BEGIN {
    cpu = u + s
    printf "idle for %.1f s: %.2f CPU-seconds (user %.2f, system %.2f) = %.1f%% of one core\n", e, cpu, u, s, (e > 0 ? 100 * cpu / e : 0)
}'
