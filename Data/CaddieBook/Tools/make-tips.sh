#!/usr/bin/env bash
# Speaks the caddie book's two tips with espeak-ng, in the caddie's voice of the round's spoken
# lines, into Data/CaddieBook/Tips (gohome.wav and theflow.wav, 22050 Hz 16-bit mono):
#   bash Data/CaddieBook/Tools/make-tips.sh
# The words are below; run it again after changing them.
set -euo pipefail
out="$(cd "$(dirname "$0")/.." && pwd)/Tips"
command -v espeak-ng >/dev/null || { echo "make-tips.sh: espeak-ng is not installed (apt-get install espeak-ng)" >&2; exit 1; }
mkdir -p "$out"
say() {
    espeak-ng -v en-gb-scotland+m2 -s 150 -p 50 -w "$out/$1" -- "$2"
}
say theflow.wav "Find the flow of your swing. Click on your golfer, and let the marker run round the dial. \
Click again when it reaches the power you want. Then wait for it to come back, and click right on the zero mark. \
The closer to the mark, the straighter the ball. A smooth, even rhythm beats a hurried one."
say gohome.wav "Go home with a plan. Look at the hole before you play it. Where is the trouble, and where is the wind? \
From the rough, the long clubs fly shorter, so take more club. And on the green, a putt uphill needs more power, downhill less."
