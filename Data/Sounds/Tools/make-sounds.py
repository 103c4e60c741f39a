#!/usr/bin/env python3
"""Makes the game's sounds (Data/Sounds/*.wav): interface clicks, the golf sounds, the crowd, the
course's ambience (dry and in the rain) and the menu music, synthesised from nothing but the numbers
below.

Run from anywhere: python3 Data/Sounds/Tools/make-sounds.py
The output is the same on every run (the noise comes from a seeded generator), so the files only
change when this script does. Every sound is 22050 Hz, 16-bit mono, and normalised so that no
sound jumps out: short interface sounds peak lower than the music and the course.
"""
import math
import os
import random
import struct
import wave

RATE = 22050
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")


def silence(seconds):
    return [0.0] * int(seconds * RATE)


def tone(freq, seconds, decay=0.0, partials=((1, 1.0),), attack=0.002, glide=None):
    """A tone with harmonics, a short attack and an exponential decay (per second)."""
    n = int(seconds * RATE)
    out = []
    phase = [0.0] * len(partials)
    for i in range(n):
        t = i / RATE
        f = freq if glide is None else freq + (glide - freq) * (i / max(1, n - 1))
        env = min(1.0, t / attack) if attack > 0 else 1.0
        env *= math.exp(-decay * t)
        v = 0.0
        for k, (mult, amp) in enumerate(partials):
            phase[k] += 2 * math.pi * f * mult / RATE
            v += amp * math.sin(phase[k])
        out.append(v * env)
    return out


def noise(seconds, rng, colour="white"):
    n = int(seconds * RATE)
    out = []
    last = 0.0
    b = [0.0] * 3
    for _ in range(n):
        w = rng.uniform(-1, 1)
        if colour == "brown":
            last = (last + 0.02 * w) / 1.02
            out.append(last * 3.5)
        elif colour == "pink":
            b[0] = 0.99765 * b[0] + w * 0.0990460
            b[1] = 0.96300 * b[1] + w * 0.2965164
            b[2] = 0.57000 * b[2] + w * 1.0526913
            out.append((b[0] + b[1] + b[2] + w * 0.1848) * 0.2)
        else:
            out.append(w)
    return out


def lowpass(x, cutoff):
    a = math.exp(-2 * math.pi * cutoff / RATE)
    y, out = 0.0, []
    for v in x:
        y = (1 - a) * v + a * y
        out.append(y)
    return out


def highpass(x, cutoff):
    low = lowpass(x, cutoff)
    return [v - l for v, l in zip(x, low)]


def envelope(x, attack, release):
    n = len(x)
    a, r = int(attack * RATE), int(release * RATE)
    out = list(x)
    for i in range(n):
        g = 1.0
        if a and i < a:
            g = i / a
        if r and i > n - r:
            g = min(g, (n - i) / r)
        out[i] *= g
    return out


def mix(*tracks, at=None):
    """Adds tracks; at gives each one's start in seconds."""
    at = at or [0.0] * len(tracks)
    n = max(int(s * RATE) + len(t) for t, s in zip(tracks, at))
    out = [0.0] * n
    for t, s in zip(tracks, at):
        o = int(s * RATE)
        for i, v in enumerate(t):
            out[o + i] += v
    return out


def scale(x, g):
    return [v * g for v in x]


def normalise(x, peak):
    m = max(1e-9, max(abs(v) for v in x))
    return [v * peak / m for v in x]


def loop_seam(x, seconds):
    """Folds the tail over the head so the sound repeats without a seam."""
    k = int(seconds * RATE)
    body = x[:-k]
    tail = x[-k:]
    for i in range(k):
        g = i / k
        body[i] = body[i] * g + tail[i] * (1 - g)
    return body


def write(name, x, peak):
    x = normalise(x, peak)
    path = os.path.join(OUT, name)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, v)) * 32767)) for v in x))
    print(f"{name}: {len(x) / RATE:.2f} s")


NOTE = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}


def hz(name):
    """A note name such as C4 or F#3 as a frequency."""
    semis = NOTE[name[0]] + (1 if "#" in name else 0) + 12 * (int(name[-1]) - 4)
    return 440.0 * 2 ** (semis / 12)


def keys(freq, seconds):
    """A soft electric-piano voice."""
    return tone(freq, seconds, decay=2.2, partials=((1, 1.0), (2, 0.35), (3, 0.12), (4, 0.05)), attack=0.006)


def chord_loop(chords, beat, bass_octave=2):
    parts, starts = [], []
    for i, chord in enumerate(chords):
        start = i * 4 * beat
        for j, note in enumerate(chord):
            for b in range(4):
                # An arpeggio over the bar, the chord's notes in turn.
                parts.append(scale(keys(hz(chord[(j + b) % len(chord)]), beat * 1.6), 0.18))
                starts.append(start + b * beat + j * beat / len(chord))
        root = chord[0][0] + ("#" if "#" in chord[0] else "") + str(bass_octave)
        parts.append(scale(tone(hz(root), 4 * beat, decay=0.6, partials=((1, 1.0), (2, 0.2))), 0.5))
        starts.append(start)
    total = len(chords) * 4 * beat
    out = mix(*parts, at=starts)
    # Whatever rings past the end comes back at the start, so the loop has no seam.
    n = int(total * RATE)
    head, tail = out[:n], out[n:]
    for i, v in enumerate(tail):
        head[i % n] += v
    return head


def main():
    rng = random.Random(1966)

    # Interface: short and clean, all under 100 ms.
    write("click.wav", mix(tone(1800, 0.035, decay=120), scale(highpass(noise(0.01, rng), 3000), 0.3)), 0.45)
    write("tick.wav", tone(2600, 0.022, decay=180), 0.3)
    write("hover.wav", tone(1300, 0.03, decay=140, partials=((1, 1.0), (2, 0.2))), 0.18)
    write("forward.wav", mix(tone(880, 0.05, decay=60), tone(1320, 0.05, decay=60), at=[0, 0.04]), 0.4)
    write("back.wav", mix(tone(1320, 0.05, decay=60), tone(880, 0.05, decay=60), at=[0, 0.04]), 0.4)

    # The golf shot: the club's swish, the crisp strike, the putter's tap, the ball in the cup.
    swish = follow_through(noise(0.45, rng, "pink"))
    write("swing.wav", lowpass(highpass(swish, 700), 4000), 0.5)
    strike = mix(scale(highpass(envelope(noise(0.05, rng), 0.0005, 0.045), 2500), 0.8),
                 tone(1150, 0.12, decay=45, partials=((1, 1.0), (2.7, 0.4))))
    write("impact.wav", strike, 0.8)
    write("putt.wav", mix(tone(620, 0.09, decay=60, partials=((1, 1.0), (2.1, 0.3))),
                          scale(lowpass(envelope(noise(0.02, rng), 0.0005, 0.018), 2500), 0.4)), 0.5)
    knock = lambda f, g: scale(tone(f, 0.16, decay=38, partials=((1, 1.0), (1.6, 0.4))), g)
    write("cup.wav", mix(knock(380, 1.0), knock(420, 0.55), knock(450, 0.3),
                         scale(lowpass(noise(0.25, rng), 1200), 0.08), at=[0, 0.11, 0.18, 0.12]), 0.6)

    # The crowd: applause is many hand claps, a groan many low voices falling together.
    claps = [scale(highpass(envelope(noise(0.02, rng), 0.001, 0.018), 900), rng.uniform(0.2, 0.6))
             for _ in range(420)]
    starts = [rng.uniform(0, 2.8) ** 1.15 for _ in claps]
    write("applause.wav", envelope(lowpass(mix(*claps, at=starts), 6000), 0.15, 1.0), 0.55)
    voices = [scale(lowpass(tone(rng.uniform(110, 190), 1.3, partials=((1, 1), (2, .5), (3, .3), (4, .2)),
                                 attack=0.15, glide=rng.uniform(80, 120)), 700), rng.uniform(0.5, 1.0))
              for _ in range(14)]
    write("groan.wav", envelope(mix(*voices, at=[rng.uniform(0, 0.2) for _ in voices]), 0.1, 0.6), 0.5)

    # Birds on the course, alone and under the wind of the ambience.
    def chirps(seconds, count):
        parts, at = [], []
        for _ in range(count):
            f = rng.uniform(2800, 4200)
            for k in range(rng.randint(2, 4)):
                parts.append(scale(envelope(tone(f, 0.07, glide=f * rng.uniform(1.15, 1.4)), 0.01, 0.04), 0.5))
                at.append(None)
            base = rng.uniform(0, seconds - 1.0)
            for k in range(len(at) - 1, -1, -1):
                if at[k] is None:
                    at[k] = base + 0.11 * (len(at) - 1 - k)
        return mix(*parts, at=at)

    write("birds.wav", envelope(chirps(2.0, 3), 0.01, 0.2), 0.45)
    wind = lowpass(noise(11.0, rng, "brown"), 500)
    wind = [v * (0.75 + 0.25 * math.sin(2 * math.pi * i / (RATE * 5.5))) for i, v in enumerate(wind)]
    ambience = mix(normalise(wind, 0.35), scale(chirps(10.0, 6), 0.5))
    # A bed under the round, well below the shots and the voices.
    write("course-ambience.wav", loop_seam(ambience[: int(11.0 * RATE)], 1.0), 0.25)

    # Music: the menu's loop (C, A minor, F, G) and a brighter one for the final score.
    write("menu-loop.wav", chord_loop([["C4", "E4", "G4"], ["A3", "C4", "E4"], ["F3", "A3", "C4"],
                                       ["G3", "B3", "D4"]], 0.5), 0.6)
    write("final-score.wav", chord_loop([["F4", "A4", "C5"], ["D4", "F4", "A4"], ["A#3", "D4", "F4"],
                                         ["C4", "E4", "G4"]], 0.42, 3), 0.6)

    shot_sounds(random.Random(2026))
    rain_sounds(random.Random(1907))


def rain_sounds(rng):
    """The course's ambience on a wet day (its own seed, so that the sounds above stay as they
    were): the hiss of rain on grass and leaves, the patter of nearer drops, and the wind under it;
    no birds sing in the rain."""
    seconds = 11.0
    hiss = bandpass(noise(seconds, rng, "pink"), 500, 7000)
    # The rain comes and goes a little, in slow gusts.
    hiss = [v * (0.8 + 0.2 * math.sin(2 * math.pi * i / (RATE * 3.7))) for i, v in enumerate(hiss)]
    patter = [scale(highpass(envelope(noise(0.012, rng), 0.0005, 0.011), 1800), rng.uniform(0.15, 0.5))
              for _ in range(900)]
    wind = lowpass(noise(seconds, rng, "brown"), 400)
    rain = mix(normalise(hiss, 0.5), scale(mix(*patter, at=[rng.uniform(0, seconds - 0.02) for _ in patter]), 0.6),
               normalise(wind, 0.25))
    write("rain-ambience.wav", loop_seam(rain[: int(seconds * RATE)], 1.0), 0.3)


def shot_sounds(rng):
    """The sounds of the shot by club and by where the ball lands (their own seed, so that the
    sounds above stay as they were)."""
    def swish(seconds, low, high):
        return lowpass(highpass(follow_through(noise(seconds, rng, "pink")), low), high)

    # A wood's swish is longer and lower, a wedge's short and light; the strike of a wood is a
    # deep crack, a wedge's a light click.
    write("swing-wood.wav", swish(0.55, 450, 3200), 0.5)
    write("swing-wedge.wav", swish(0.3, 900, 5000), 0.4)
    write("impact-wood.wav", mix(scale(highpass(envelope(noise(0.06, rng), 0.0005, 0.055), 1500), 0.9),
                                 tone(760, 0.16, decay=32, partials=((1, 1.0), (2.3, 0.5), (3.1, 0.2)))), 0.85)
    write("impact-wedge.wav", mix(scale(highpass(envelope(noise(0.03, rng), 0.0005, 0.028), 3500), 0.7),
                                  tone(1600, 0.07, decay=70, partials=((1, 1.0), (2.4, 0.3)))), 0.6)

    # Landings: a dull thud on the fairway, a softer one in the rough, a light pat on the green,
    # a hiss of sand, a splash, and leaves and a knock in the trees.
    thud = lambda f, seconds, g: scale(tone(f, seconds, decay=30, partials=((1, 1.0), (1.5, 0.3))), g)
    write("land-fairway.wav", mix(thud(95, 0.2, 1.0), scale(lowpass(envelope(noise(0.08, rng), 0.001, 0.07),
                                                                      900), 0.5)), 0.5)
    write("land-rough.wav", mix(thud(80, 0.18, 0.6), scale(bandpass(envelope(noise(0.25, rng), 0.005, 0.2),
                                                                      1200, 4000), 0.6)), 0.4)
    write("land-green.wav", mix(thud(140, 0.12, 1.0), scale(lowpass(envelope(noise(0.03, rng), 0.001, 0.025),
                                                                      1500), 0.3)), 0.4)
    write("land-sand.wav", envelope(bandpass(noise(0.35, rng), 1500, 6000), 0.004, 0.3), 0.45)
    drops = [scale(envelope(tone(rng.uniform(500, 1400), 0.06, decay=40, glide=rng.uniform(1500, 2500)),
                            0.002, 0.05), rng.uniform(0.1, 0.3)) for _ in range(16)]
    splash = mix(envelope(bandpass(noise(0.7, rng), 300, 5000), 0.003, 0.6), *drops,
                 at=[0.0] + [rng.uniform(0.05, 0.5) for _ in drops])
    write("land-water.wav", splash, 0.55)
    leaves = envelope(bandpass(noise(0.6, rng), 2000, 7000), 0.01, 0.5)
    write("land-trees.wav", mix(scale(tone(420, 0.1, decay=50, partials=((1, 1.0), (2.2, 0.4))), 0.8),
                                scale(leaves, 0.7), at=[0.0, 0.02]), 0.5)

    # A cheer: applause with voices rising over it.
    claps = [scale(highpass(envelope(noise(0.02, rng), 0.001, 0.018), 900), rng.uniform(0.2, 0.6))
             for _ in range(600)]
    voices = [scale(lowpass(tone(rng.uniform(160, 260), 1.6, partials=((1, 1), (2, .5), (3, .3)),
                                 attack=0.2, glide=rng.uniform(260, 340)), 1200), rng.uniform(0.3, 0.6))
              for _ in range(12)]
    cheer = mix(lowpass(mix(*claps, at=[rng.uniform(0, 3.0) ** 1.1 for _ in claps]), 6000),
                envelope(mix(*voices, at=[rng.uniform(0, 0.3) for _ in voices]), 0.2, 0.8))
    write("cheer.wav", envelope(cheer, 0.1, 1.2), 0.55)


def follow_through(x):
    """The club's swish as it is heard with the strike: loudest through the ball, then dying away
    in the follow-through (the sound starts at the moment of the strike)."""
    return [v * min(1.0, i / (0.06 * RATE)) ** 2 * math.exp(-7.0 * i / RATE) for i, v in enumerate(x)]


def bandpass(x, low, high):
    return lowpass(highpass(x, low), high)


if __name__ == "__main__":
    main()
