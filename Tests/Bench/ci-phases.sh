#!/usr/bin/env bash
# Times a whole CI run as CI runs it: a clean clone of this repository's HEAD in a temporary folder,
# `bash .ci/run` with CI=true, pinned to the given cores (default 0,1: the two-core machine the
# run must fit), then the time of each phase as build.sh prints it, and the whole run's time.
#   Tests/Bench/ci-phases.sh [CORES] [LOG]
# CORES is a taskset list ("0,1", "0-7"); LOG keeps the run's whole output (default: a file in
# the clone's folder, named at the end). The clone is removed afterwards unless the run failed.
# Run it on a quiet machine: other work on the same cores makes every phase longer.
set -euo pipefail
cores="${1:-0,1}"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
work="$(mktemp -d "${TMPDIR:-/tmp}/parvella-ci-XXXXXX")"
log="${2:-$work/ci.log}"
git clone --quiet "$here" "$work/clone"
echo "CI run of $(git -C "$here" rev-parse --short HEAD) on cores $cores in $work/clone"
status=0
start=$SECONDS
(cd "$work/clone" && CI=true taskset -c "$cores" bash .ci/run) >"$log" 2>&1 </dev/null || status=$?
total=$((SECONDS - start))
sed -n '/^Phases (seconds/,$p' "$log"
echo "whole CI run: ${total} s ($((total / 60)) min $((total % 60)) s), exit code $status"
grep -E '^(100%|[0-9]+% tests passed)' "$log" || true
if [ "$status" -eq 0 ] && [ -z "${2:-}" ]; then
    rm -rf "$work"
else
    echo "the run's output: $log"
fi
exit "$status"
