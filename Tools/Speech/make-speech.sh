#!/usr/bin/env bash
# Speaks the lines of Data/Text/Commentary.txt into wave files with espeak-ng, a few at once:
#   make-speech.sh LINES_FILE OUT_FOLDER
# Each line becomes OUT_FOLDER/<speaker>-<event>-<case>-<n>.wav (n counts the rows of the same
# speaker, event and case from 1); each speaker has a voice of its own. The files are remade
# whole on every run, so a line taken out of the file leaves no file behind.
set -euo pipefail
lines="$1"
out="$2"
command -v espeak-ng >/dev/null || { echo "make-speech.sh: espeak-ng is not installed (apt-get install espeak-ng)" >&2; exit 1; }
rm -rf "$out.new"
mkdir -p "$out.new"
# One espeak-ng run a line, four at once: awk writes each run's arguments (voice, speed, pitch,
# the file and the words), each ended by a NUL, and xargs starts espeak-ng with them.
awk -F '\t' -v out="$out.new" '
    /^#/ || NF < 4 { next }
    {
        key = $1 "-" $2 "-" $3
        n[key]++
        voice = "en-gb+m3"; speed = 150; pitch = 45
        if ($1 == "analyst") { voice = "en-us+m1"; speed = 155; pitch = 35 }
        if ($1 == "caddie") { voice = "en-gb-scotland+m2"; speed = 160; pitch = 50 }
        printf "-v%c%s%c-s%c%d%c-p%c%d%c-w%c%s/%s-%d.wav%c--%c%s%c", 0, voice, 0, 0, speed, 0, 0, pitch, 0, 0, out, key, n[key], 0, 0, $4, 0
    }' "$lines" | xargs -0 -n 10 -P 4 espeak-ng
rm -rf "$out"
mv "$out.new" "$out"
