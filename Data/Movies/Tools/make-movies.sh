#!/usr/bin/env bash
# Makes the game's movies (Data/Movies/*.webm) from our art and ffmpeg's own drawing sources: our
# colours, shapes and words, 640 x 480 at 25 pictures a second, encoded as VP9 in WebM so each clip
# is small.
#   bash Data/Movies/Tools/make-movies.sh [PICTURES_FOLDER]
# The two start-up clips are made from the pictures the build renders from Data/Art (the folder
# <build>/Art/Pictures, by default build/Art/Pictures: build the program first). Needs ffmpeg and
# fonts-liberation from Debian's archive. The clips:
#   intro.webm        the title picture (1006) coming up out of navy with a slow push in (the first
#                     movie at start-up)
#   course-plan.webm  the hole plan (1009) with a ball running along the line of play to the cup
#                     (follows the intro; a test reads its first picture's water, green, fairway
#                     and the ball on the tee)
#   promo-one.webm, promo-two.webm   the promotional screen's two movies
#   celebration.webm  the loop an event ends with
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
out="$here/.."
pictures="${1:-$here/../../../build/Art/Pictures}"
for id in 1006 1009; do
    if [ ! -f "$pictures/$id.png" ]; then
        echo "make-movies.sh: $pictures/$id.png is missing: build the program first (./build.sh)" >&2
        exit 1
    fi
done
bold=/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf
regular=/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf

# The look: sky, fairway, green, sand, water, cream paper and navy ink.
sky=0x96C8F0 fairway=0x56963C green=0x78BE50 sand=0xE2D096 water=0x3C78BE cream=0xF6F0DE navy=0x00244E gold=0xC8A040

encode() {
    local name="$1" seconds="$2" graph="$3"
    ffmpeg -hide_banner -loglevel error -y -f lavfi -i "$graph" -t "$seconds" -an \
        -c:v libvpx-vp9 -b:v 0 -crf 42 -row-mt 1 -deadline good -cpu-used 2 -pix_fmt yuv420p \
        -g 50 "$out/$name"
    echo "$name: $(stat -c %s "$out/$name") bytes"
}

# Encodes a clip from ffmpeg inputs and a filter graph whose output is [out].
encode_inputs() {
    local name="$1" seconds="$2" graph="$3"
    shift 3
    ffmpeg -hide_banner -loglevel error -y "$@" -t "$seconds" -filter_complex "$graph" -map "[out]" -an \
        -c:v libvpx-vp9 -b:v 0 -crf 42 -row-mt 1 -deadline good -cpu-used 2 -pix_fmt yuv420p \
        -g 50 "$out/$name"
    echo "$name: $(stat -c %s "$out/$name") bytes"
}

# The title: the title picture comes up out of navy in a second and is pushed in slowly.
encode_inputs intro.webm 3 "[0:v]scale=w='trunc(640*(1+0.05*t/3)/2)*2':h=-2:eval=frame,crop=640:480,
fade=t=in:st=0:d=1:color=$navy,format=yuv420p[out]" -loop 1 -framerate 25 -i "$pictures/1006.png"

# The course plan: the plan picture at 640 x 480 with the course's name, and a round ball that
# waits on the tee for half a second and then runs along the dashed line of play to the cup in
# three (the line's corners, at this size, and the times the ball passes them).
path_x=(134.0 166.0 234.0 346.0 426.0 474.0 499.6 518.0)
path_y=(435.6 376.4 322.0 283.6 234.0 174.0 106.0 67.6)
path_t=(0.500 0.861 1.329 1.964 2.469 2.882 3.271 3.500)
along() {
    local -n values=$1
    local e="${values[7]}" i
    for ((i = 6; i >= 0; i--)); do
        e="if(lt(t,${path_t[i + 1]}),${values[i]}+(${values[i + 1]}-${values[i]})*(t-${path_t[i]})/(${path_t[i + 1]}-${path_t[i]}),$e)"
    done
    echo "if(lt(t,${path_t[0]}),${values[0]},$e)"
}
encode_inputs course-plan.webm 4 "[0:v]scale=640:480,
drawtext=fontfile=$bold:text='Cedar Ridge':fontsize=36:fontcolor=$cream:borderw=3:bordercolor=$navy:x=24:y=24[plan];
[plan][1:v]overlay=x='$(along path_x)':y='$(along path_y)':shortest=1,format=yuv420p[out]" \
    -loop 1 -framerate 25 -i "$pictures/1009.png" \
    -f lavfi -i "color=c=white:s=12x12:r=25,format=rgba,geq=r=255:g=255:b=255:a='if(lte(hypot(X-5.5,Y-5.5),5.5),255,0)'"

# The promotional movies: a cream card with a line of words each.
encode promo-one.webm 3 "color=c=$cream:s=640x480:r=25,format=yuv420p,
drawbox=x=40:y=40:w=560:h=400:color=$navy:t=4,
drawtext=fontfile=$bold:text='Eighteen holes of our own':fontsize=36:fontcolor=$navy:x=(w-tw)/2:y=200:alpha='min(1,t)',
drawbox=x=100:y=260:w='min(440,t*300)':h=4:color=$gold:t=fill"
encode promo-two.webm 3 "color=c=$fairway:s=640x480:r=25,format=yuv420p,
drawtext=fontfile=$bold:text='Play with friends':fontsize=40:fontcolor=$cream:x=(w-tw)/2:y=190:alpha='min(1,t)',
drawbox=x='300+60*sin(t*3)':y=300:w=14:h=14:color=white:t=fill"

# The end of an event: gold and navy, with the trophy's words, made to loop.
encode celebration.webm 3 "color=c=$navy:s=640x480:r=25,format=yuv420p,
drawbox=x=0:y='480-mod(t*160,480)':w=640:h=6:color=$gold:t=fill,
drawtext=fontfile=$bold:text='Champion':fontsize=64:fontcolor=$gold:x=(w-tw)/2:y=200"
