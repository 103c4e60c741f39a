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
# Columns: file name, voice, speed (words a minute), pitch, words.
awk -F '\t' '
    /^#/ || NF < 4 { next }
    {
        key = $1 "-" $2 "-" $3
        n[key]++
        voice = "en-gb+m3"; speed = 150; pitch = 45
        if ($1 == "analyst") { voice = "en-us+m1"; speed = 155; pitch = 35 }
        if ($1 == "caddie") { voice = "en-gb-scotland+m2"; speed = 160; pitch = 50 }
        printf "%s-%d.wav\t%s\t%d\t%d\t%s\n", key, n[key], voice, speed, pitch, $4
    }' "$lines" > "$out.new/lines.tsv"
speak() {
    IFS=$'\t' read -r file voice speed pitch words <<<"$1"
    espeak-ng -v "$voice" -s "$speed" -p "$pitch" -w "$2/$file" -- "$words"
}
export -f speak
tr '\n' '\0' < "$out.new/lines.tsv" | xargs -0 -P 4 -I {} bash -c 'speak "$1" "$2"' _ {} "$out.new"
rm "$out.new/lines.tsv"
rm -rf "$out"
mv "$out.new" "$out"
