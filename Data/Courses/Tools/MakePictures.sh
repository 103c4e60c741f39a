#!/bin/sh
# Draws the course pictures (Data/Courses/<Course>.png) from their drawings in Data/Courses/Art,
# at the size the course selection shows them. Run it after changing a drawing:
#   Data/Courses/Tools/MakePictures.sh BUILD_FOLDER
# (the build folder holds parvella_art, the build's own drawing tool).
set -e
here=$(cd "$(dirname "$0")/.." && pwd)
art="${1:?give the build folder}/Tools/ArtRender/parvella_art"
[ -x "$art" ] || art="$1/parvella_art"
for drawing in "$here"/Art/*.svg; do
    name=$(basename "$drawing" .svg)
    "$art" --picture "$drawing" "$here/$name.png" 251 176
    echo "$name.png"
done
