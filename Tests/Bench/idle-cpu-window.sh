#!/usr/bin/env bash
# How much of one core the program uses idle in its window: as idle-cpu.sh, but on the window
# backend. Where there is no display it starts a virtual X server (Xvfb, Mesa's software driver)
# for the run and stops it after.
#   Tests/Bench/idle-cpu-window.sh [BUILD_DIR] [SECONDS] [PROGRAM OPTIONS...]
# The figure includes the start (opening the window, compiling the shaders): a longer run shows
# the idle screen's own share better.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
server=""
cleanup() {
    if [ -n "$server" ]; then
        kill "$server" 2>/dev/null || true
        wait "$server" 2>/dev/null || true
    fi
    [ -n "${fifo_dir:-}" ] && rm -rf "$fifo_dir"
}
trap cleanup EXIT

if [ -z "${DISPLAY:-}" ]; then
    if ! command -v Xvfb >/dev/null 2>&1; then
        echo "idle-cpu-window: no display and no Xvfb (install the xvfb package)" >&2
        exit 2
    fi
    fifo_dir="$(mktemp -d "${TMPDIR:-/tmp}/parvella-xvfb-XXXXXX")"
    mkfifo "$fifo_dir/display"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo_dir/display" >/dev/null 2>&1 &
    server=$!
    read -r -t 20 number <"$fifo_dir/display" || {
        echo "idle-cpu-window: Xvfb did not start" >&2
        exit 1
    }
    export DISPLAY=":$number"
    echo "idle-cpu-window: virtual X server on $DISPLAY"
fi
unset WAYLAND_DISPLAY
"$here/idle-cpu.sh" "$@"
