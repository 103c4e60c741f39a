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

# user seconds, system seconds, elapsed seconds
PARVELLA_HOME="$home" /usr/bin/time -o "$home/time.txt" -f "%U %S %e" \
    "$program" --script "$home/idle.script" "$@" >/dev/null
read -r user system elapsed <"$home/time.txt"
awk -v u="$user" -v s="$system" -v e="$elapsed" 'BEGIN {
    cpu = u + s
    printf "idle for %.1f s: %.2f CPU-seconds (user %.2f, system %.2f) = %.1f%% of one core\n", e, cpu, u, s, (e > 0 ? 100 * cpu / e : 0)
}'
