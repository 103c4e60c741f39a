#!/bin/sh
# Draws the mug shots that come with the game (Data/Players/<name>.png) from their drawings in
# Data/Art/MugShots, at the size the golfer editor and the golfer selection show them. Run it after
# changing or adding a drawing:
#   Data/Players/Tools/MakeMugShots.sh BUILD_FOLDER
# (the build folder holds parvella_art, the build's own drawing tool).
set -e
here=$(cd "$(dirname "$0")/.." && pwd)
art="${1:?give the build folder}/Tools/ArtRender/parvella_art"
[ -x "$art" ] || art="$1/parvella_art"
for drawing in "$here"/../Art/MugShots/*.svg; do
    name=$(basename "$drawing" .svg)
    "$art" --picture "$drawing" "$here/$name.png" 128 128
    echo "$name.png"
done
