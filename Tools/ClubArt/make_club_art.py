#!/usr/bin/env python3
"""Writes the drawings of the club panel, the shot clock and the swing feedback panel.

The drawings are plain SVG files in Data/Art; this script keeps their many look-alike layers (one
per club, one per digit) consistent. Run it from the repository root after changing it:

    python3 Tools/ClubArt/make_club_art.py
"""
import os

ART = os.path.join(os.path.dirname(__file__), "..", "..", "Data", "Art")
NAVY = "#00244E"
GOLD = "#C8A040"
CREAM = "#F6F0DE"
LIT = "#D26900"
STEEL = "#B8C2CC"
RED = "#A00000"


def write(name, width, height, body, note):
    with open(os.path.join(ART, name), "w") as out:
        out.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
                  f'viewBox="0 0 {width} {height}" preserveAspectRatio="none">\n')
        out.write(f"  <!-- {note} -->\n")
        out.write(body)
        out.write("</svg>\n")


def club_label(club):
    if club <= 7:
        return "D" if club == 0 else f"{club}W"
    if club <= 16:
        return f"{club - 7}"
    return {17: "PW", 18: "SW", 19: "LW", 20: "P"}[club]


def club_layer(club, lit, width, height):
    shaft = "#E8ECEF" if lit else STEEL
    grip = LIT if lit else NAVY
    head = LIT if lit else "#3A4652"
    cx = width / 2
    parts = [f'    <rect x="{cx - 4}" y="2" width="8" height="34" rx="3" fill="{grip}"/>',
             f'    <rect x="{cx - 2}" y="34" width="4" height="{height - 62}" fill="{shaft}"/>']
    if club <= 7:
        parts.append(f'    <ellipse cx="{cx}" cy="{height - 20}" rx="{width / 2 - 3}" ry="16" fill="{head}"/>')
    elif club == 20:
        parts.append(f'    <rect x="3" y="{height - 26}" width="{width - 6}" height="14" rx="4" fill="{head}"/>')
    else:
        parts.append(f'    <path d="M{cx - 2} {height - 30} L{width - 3} {height - 16} L{width - 6} {height - 6} '
                     f'L4 {height - 8} Z" fill="{head}"/>')
    parts.append(f'    <circle cx="{cx}" cy="{22}" r="{min(13, width / 2 - 2)}" fill="{CREAM}" stroke="{grip}" '
                 f'stroke-width="2"/>')
    parts.append(f'    <text x="{cx}" y="27" font-family="Liberation Sans, Arial" font-weight="bold" '
                 f'font-size="12" text-anchor="middle" fill="{NAVY}">{club_label(club)}</text>')
    state = "lit" if lit else "normal"
    return f'  <g id="club{club}-{state}">\n' + "\n".join(parts) + "\n  </g>\n"


def hot_width(club):
    if club in (0, 1):
        return 79
    if 8 <= club <= 19:
        return 47
    if club == 20:
        return 77
    return 64


art_lines = []
size_lines = []

# Clubs in the bag, one file per picture width.
CLUB_HEIGHT = 160
by_width = {}
for club in range(21):
    by_width.setdefault(hot_width(club) + 1, []).append(club)
for width, clubs in sorted(by_width.items()):
    name = f"club{width}.svg"
    body = "".join(club_layer(c, lit, width, CLUB_HEIGHT) for c in clubs for lit in (False, True))
    write(name, width, CLUB_HEIGHT, body,
          "Clubs standing in the bag: grip, shaft and head with the club's mark on the grip cap; "
          "the lit layer is warm orange.")
    for c in clubs:
        art_lines.append(f"{12904 + 2 * c} {name} club{c}-normal")
        art_lines.append(f"{12905 + 2 * c} {name} club{c}-lit")
        size_lines.append(f"{12904 + 2 * c}-{12905 + 2 * c} {width} {CLUB_HEIGHT}")

# The bag: its body and the three dividers the clubs stand behind.
write("clubbag.svg", 260, 139,
      f'  <g id="body">\n'
      f'    <path d="M40 4 L220 4 L206 135 L54 135 Z" fill="{NAVY}" stroke="{GOLD}" stroke-width="3"/>\n'
      f'    <rect x="62" y="40" width="136" height="60" rx="8" fill="#123A6A" stroke="{GOLD}" stroke-width="2"/>\n'
      f'    <text x="130" y="78" font-family="Liberation Sans, Arial" font-weight="bold" font-size="20" '
      f'text-anchor="middle" fill="{CREAM}">PZ</text>\n'
      f'  </g>\n', "The golf bag's body below the clubs, navy with a gold rim.")
art_lines.append("12900 clubbag.svg body")
size_lines.append("12900 260 139")
for i, (w, h) in enumerate([(210, 30), (200, 26), (200, 24)]):
    write(f"clubbagrim{i + 1}.svg", w, h,
          f'  <rect x="2" y="2" width="{w - 4}" height="{h - 4}" rx="{h / 2 - 2}" fill="{NAVY}" stroke="{GOLD}" '
          f'stroke-width="3"/>\n', "A divider of the golf bag's top, in front of a row of clubs.")
    art_lines.append(f"{12901 + i} clubbagrim{i + 1}.svg")
    size_lines.append(f"{12901 + i} {w} {h}")

# The club panel's icons: driver, fairway wood, iron, putter.
icons = {
    "driver": f'<ellipse cx="19" cy="18" rx="9" ry="6" fill="{CREAM}"/><rect x="17" y="2" width="3" height="12" fill="{STEEL}"/>',
    "wood": f'<ellipse cx="18" cy="19" rx="7" ry="5" fill="{CREAM}"/><rect x="16" y="2" width="3" height="14" fill="{STEEL}"/>',
    "iron": f'<path d="M14 16 L25 20 L24 24 L11 23 Z" fill="{CREAM}"/><rect x="13" y="2" width="3" height="15" fill="{STEEL}"/>',
    "putter": f'<rect x="8" y="19" width="16" height="5" rx="2" fill="{CREAM}"/><rect x="14" y="2" width="3" height="18" fill="{STEEL}"/>',
}
write("clubicons.svg", 30, 26, "".join(f'  <g id="{k}">{v}</g>\n' for k, v in icons.items()),
      "The club panel's icon: the kind of club in hand, cream on the panel's navy.")
for number, key in zip(range(12012, 12016), icons):
    art_lines.append(f"{number} clubicons.svg {key}")
size_lines.append("12012-12015 30 26")

# The shot clock.
write("shotclock.svg", 98, 70,
      f'  <rect x="1" y="1" width="96" height="68" rx="8" fill="{NAVY}" fill-opacity="0.85" stroke="{GOLD}" stroke-width="2"/>\n'
      f'  <rect x="22" y="42" width="38" height="24" rx="4" fill="#000000" fill-opacity="0.35"/>\n',
      "The shot clock's face: a navy plate with a darker well for the two digits.")
art_lines.append("12500 shotclock.svg")
size_lines.append("12500 98 70")

SEGMENTS = {  # seven segments: a top, b top right, c bottom right, d bottom, e bottom left, f top left, g middle
    0: "abcdef", 1: "bc", 2: "abged", 3: "abgcd", 4: "fgbc", 5: "afgcd", 6: "afgedc", 7: "abc", 8: "abcdefg", 9: "abcdfg"}
SEG_RECT = {"a": (2, 1, 8, 2), "b": (9, 2, 2, 7), "c": (9, 9, 2, 7), "d": (2, 15, 8, 2),
            "e": (1, 9, 2, 7), "f": (1, 2, 2, 7), "g": (2, 8, 8, 2)}


def digit_layer(key, digit, colour):
    rects = "".join(f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="0.8" fill="{colour}"/>'
                    for x, y, w, h in (SEG_RECT[s] for s in SEGMENTS[digit]))
    return f'  <g id="{key}{digit}">{rects}</g>\n'


write("clockdigits.svg", 12, 18,
      "".join(digit_layer("digit", d, "#FFFFFF") for d in range(10)) +
      "".join(digit_layer("warning", d, "#FF5A4A") for d in range(10)),
      "The shot clock's digits: white while there is time, red for the last ten seconds.")
for d in range(10):
    art_lines.append(f"{12501 + d} clockdigits.svg digit{d}")
    art_lines.append(f"{12514 + d} clockdigits.svg warning{d}")
size_lines.append("12501-12510 12 18")
size_lines.append("12514-12523 12 18")
write("clockoverlay.svg", 34, 20,
      f'  <g id="normal"><rect x="1" y="1" width="32" height="18" rx="4" fill="none" stroke="{GOLD}" stroke-width="1.5"/></g>\n'
      f'  <g id="warning"><rect x="1" y="1" width="32" height="18" rx="4" fill="none" stroke="#FF5A4A" stroke-width="2"/></g>\n',
      "The frame round the shot clock's digits: gold, red once the last ten seconds run.")
art_lines.append("12513 clockoverlay.svg normal")
art_lines.append("12524 clockoverlay.svg warning")
size_lines.append("12513 34 20")
size_lines.append("12524 34 20")
write("clockmarker.svg", 12, 12,
      f'  <g id="warning"><circle cx="6" cy="6" r="5" fill="#F2C200" stroke="{NAVY}" stroke-width="1"/></g>\n'
      f'  <g id="penalty"><circle cx="6" cy="6" r="5" fill="#E03020" stroke="{NAVY}" stroke-width="1"/></g>\n',
      "A shot-clock violation: yellow for a warning, red for one that cost a stroke.")
art_lines.append("12511 clockmarker.svg warning")
art_lines.append("12512 clockmarker.svg penalty")
size_lines.append("12511-12512 12 12")

# The swing feedback panel.
write("swingfeedback.svg", 350, 200,
      f'  <rect x="1" y="1" width="348" height="198" rx="10" fill="{CREAM}" stroke="{NAVY}" stroke-width="2"/>\n'
      f'  <rect x="6" y="6" width="338" height="12" rx="5" fill="{NAVY}"/>\n'
      f'  <circle cx="237" cy="101" r="85" fill="#FFFFFF" stroke="{GOLD}" stroke-width="1.5"/>\n'
      f'  <line x1="237" y1="18" x2="237" y2="184" stroke="#D8D0B8" stroke-width="1"/>\n'
      f'  <line x1="152" y1="98" x2="322" y2="98" stroke="#D8D0B8" stroke-width="1"/>\n',
      "The swing feedback panel: cream card, the readouts on the left, the swing diagram's circle on the right.")
art_lines.append("12550 swingfeedback.svg")
size_lines.append("12550 350 200")
write("swingball.svg", 26, 58,
      f'  <line x1="13" y1="0" x2="13" y2="58" stroke="{GOLD}" stroke-width="1.5" stroke-dasharray="3 3"/>\n'
      f'  <circle cx="13" cy="29" r="6" fill="#FFFFFF" stroke="{NAVY}" stroke-width="1.5"/>\n',
      "The ball in the swing diagram, on the target line.")
art_lines.append("12554 swingball.svg")
size_lines.append("12554 26 58")
heads = [(12551, "wood", 54, 22), (12552, "iron", 50, 18), (12553, "other", 30, 16)]
for number, key, w, h in heads:
    write(f"swinghead{key}.svg", w, h,
          f'  <rect x="1" y="1" width="{w - 2}" height="{h - 2}" rx="{h / 2 - 1}" fill="#3A4652" stroke="{NAVY}" stroke-width="1.5"/>\n'
          f'  <line x1="3" y1="2" x2="{w - 3}" y2="2" stroke="{LIT}" stroke-width="2"/>\n',
          "The club head seen from above in the swing diagram; the orange edge is the face.")
    art_lines.append(f"{number} swinghead{key}.svg")
    size_lines.append(f"{number} {w} {h}")
for number, key, colour in [(12564, "path", "#1F5FBF"), (12565, "face", "#C03020")]:
    write(f"swingline{key}.svg", 4, 91, f'  <rect x="0" y="0" width="4" height="91" rx="2" fill="{colour}"/>\n',
          f"The swing diagram's {key} line, stretched to its length.")
    art_lines.append(f"{number} swingline{key}.svg")
    size_lines.append(f"{number} 4 91")

print("# Art.txt")
print("\n".join(art_lines))
print("# Bitmaps.txt")
print("\n".join(size_lines))
