#!/usr/bin/env bash
# Takes the README's screenshots again: the program in a window on a virtual X server (xvfb-run,
# Mesa's software driver) plays Tools/Scripts/ReadmeShots.txt on the steady clock, once in an
# 800 x 600 window (the round's 1024 x 768 picture fitted to it, as a window manager-less desktop
# leaves it) and once in a 1024 x 768 window (--windowed), and the pictures land in
# Docs/Screenshots as <size>-<moment>.png, made smaller with pngquant where it is installed
# (apt-get install pngquant), else as the program writes them.
#   Tools/Screenshots/make-screenshots.sh [BUILD_DIR]
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
out="$root/Docs/Screenshots"
work="$(mktemp -d "${TMPDIR:-/tmp}/parvella-shots-XXXXXX")"
trap 'rm -rf "$work"' EXIT
command -v xvfb-run >/dev/null || { echo "make-screenshots: xvfb-run is missing (apt-get install xvfb)" >&2; exit 2; }
[ -x "$build/parvella" ] || { echo "make-screenshots: no program in $build (build it first)" >&2; exit 2; }
mkdir -p "$out"

for size in 800x600 1024x768; do
    options=()
    [ "$size" = 1024x768 ] && options+=(--windowed)
    mkdir -p "$work/$size/home"
    (cd "$work/$size" && PARVELLA_HOME="$work/$size/home" xvfb-run -a -s "-screen 0 1280x1024x24" \
        "$build/parvella" "${options[@]}" --fast --steady --script "$root/Tools/Scripts/ReadmeShots.txt" \
        /QUICKSTART >"$work/$size/output.txt" 2>&1) || { cat "$work/$size/output.txt" >&2; exit 1; }
    for shot in "$work/$size"/*.png; do
        name="$out/$size-$(basename "$shot")"
        if command -v pngquant >/dev/null; then
            pngquant --quality=60-85 --speed 1 --strip --force --output "$name" "$shot"
        else
            cp "$shot" "$name"
        fi
        echo "$name"
    done
done
