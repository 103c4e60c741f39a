#!/usr/bin/env bash
# Makes the game's movies (Data/Movies/*.webm) with ffmpeg's own drawing sources: our colours,
# shapes and words, 640 x 480 at 25 pictures a second, encoded as VP9 in WebM so each clip is small.
#   bash Data/Movies/Tools/make-movies.sh
# Needs ffmpeg and fonts-liberation from Debian's archive. The clips:
#   intro.webm        the opening title (the first movie at start-up)
#   course-plan.webm  a hole drawn from above with a ball running to the cup (follows the intro;
#                     its first picture's top left corner is plain sky, which a test reads)
#   promo-one.webm, promo-two.webm   the promotional screen's two movies
#   celebration.webm  the loop an event ends with
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
out="$here/.."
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

# The title: navy ground, the name fading in over a gold rule, a ball rolling under it.
encode intro.webm 3 "color=c=$navy:s=640x480:r=25,format=yuv420p,
drawbox=x=120:y=262:w='min(400,t*400)':h=4:color=$gold:t=fill,
drawtext=fontfile=$bold:text='PARVELLA ZIDE':fontsize=60:fontcolor=$cream:x=(w-tw)/2:y=180:alpha='min(1,t/1.2)',
drawtext=fontfile=$regular:text='a game of golf':fontsize=26:fontcolor=$gold:x=(w-tw)/2:y=290:alpha='max(0,min(1,(t-1)/1))',
drawbox=x='40+t*180':y=400:w=16:h=16:color=white:t=fill"

# The course plan: sky above, the hole from tee to green, and the ball running to the cup.
encode course-plan.webm 4 "color=c=$sky:s=640x480:r=25,format=yuv420p,
drawbox=x=0:y=120:w=640:h=360:color=$fairway:t=fill,
drawbox=x=430:y=200:w=150:h=120:color=$green:t=fill,
drawbox=x=300:y=330:w=80:h=50:color=$sand:t=fill,
drawbox=x=150:y=150:w=90:h=60:color=$water:t=fill,
drawbox=x=505:y=255:w=6:h=6:color=black:t=fill,
drawbox=x='60+min(1,t/3)*440':y='400-min(1,t/3)*145':w=10:h=10:color=white:t=fill,
drawtext=fontfile=$bold:text='Cedar Ridge':fontsize=40:fontcolor=$navy:x=24:y=30"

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
