#!/usr/bin/env python3
"""Writes the caddie book's hole texts of each course (Data/Courses/<course>.tcn, beside the course
file) from the hole designs of Data/Courses/Tools/MakeCourses.py: where the fairway bends, the
water, the bunkers, the ground around the green.

Run from anywhere: python3 Data/CaddieBook/Tools/make-hole-texts.py
The file is the course notes' own format (see Source/Game/Screens/CaddieBook/CaddieBookFiles.h)
with every player's note empty; the program reads only its hole texts and never writes it.
"""
import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
COURSES = os.path.join(HERE, "..", "..", "Courses")

sys.path.insert(0, os.path.join(COURSES, "Tools"))
import MakeCourses as courses  # noqa: E402  (its hole designs; it writes nothing when imported)


def side(offset):
    return "right" if offset > 0 else "left"


def describe(hole):
    says = []
    legs = [leg for leg in hole.legs]
    # Where the line of play bends, counted from the back tee.
    run, bends = 0.0, []
    for leg in legs:
        if leg[0] == 'S':
            run += leg[1]
        else:
            bends.append((run, "right" if leg[1] > 0 else "left"))
            run += abs(leg[1]) * 3.14159 / 180.0 * (leg[2] if len(leg) > 2 else 110.0)
    if len(bends) == 1:
        says.append("The fairway bends to the %s after about %d yards." % (bends[0][1], round(bends[0][0], -1)))
    elif len(bends) > 1:
        says.append("A double dogleg: the fairway bends " + ", then ".join(b[1] for b in bends) + ".")
    else:
        says.append("Straight away from the tee." if hole.par > 3 else "A straight shot from the tee to the green.")
    if getattr(hole, 'tee_rise', 0) >= 5:
        says.append("From the raised tee the ball hangs in the air and carries farther.")
    for w in hole.water_plan:
        if w[0] == 'carry':
            if hole.par == 3:
                says.append("Water lies between the tee and the green: it must be carried.")
            else:
                says.append("Water crosses the hole from %d to %d yards out." % (w[1], w[2]))
        elif w[0] == 'side':
            says.append("Water runs along the %s from %d to %d yards." % (side(w[3]), w[1], w[2]))
        elif w[0] == 'pond':
            says.append("A pond sits to the %s about %d yards out." % (side(w[2]), w[1]))
        elif w[0] == 'island':
            says.append("The green is an island: short, long or wide is wet.")
    for s, off, _ in hole.fbunker_plan[:2]:
        says.append("A fairway bunker waits on the %s at %d yards." % (side(off), s))
    if hole.valley_plan:
        says.append("A valley crosses the fairway about %d yards out." % hole.valley_plan[0][0])
    rise = hole.green_rise
    if rise >= 4.0:
        says.append("The green sits well above the fairway: an approach that comes up short rolls back.")
    elif rise >= 2.0:
        says.append("The green is raised a little; take enough club.")
    n = len(hole.gbunker_plan)
    if n:
        says.append("%s guard%s the green." % ({1: "A bunker", 2: "Two bunkers", 3: "Three bunkers"}.get(n, "Bunkers"),
                                               "s" if n == 1 else ""))
    if hole.par == 5 and hole.yards() < 530:
        says.append("Long hitters can reach the green in two.")
    if hole.si == 1:
        says.append("The hardest hole on the course.")
    elif hole.si == 18:
        says.append("The easiest hole on the course, on paper.")
    return " ".join(says)


def remember(Hole):
    """Keeps the hole's design arguments on the hole, to describe it."""
    original = Hole.__init__

    def init(self, number, par, si, legs, **kw):
        self.water_plan = kw.get('water', ())
        self.fbunker_plan = list(kw.get('fbunkers', ()))
        self.gbunker_plan = list(kw.get('gbunkers', ()))
        self.valley_plan = list(kw.get('valleys', ()))
        self.green_rise = kw.get('green_rise', 0.0)
        self.tee_rise = kw.get('tee_rise', 0.0)
        original(self, number, par, si, legs, **kw)
    Hole.__init__ = init


remember(courses.Hole)


def write(name, holes):
    texts = [describe(h).encode("utf-8") for h in sorted(holes, key=lambda h: h.number)[:18]]
    data = b"PZCN" + struct.pack("<HH", 1, 18)
    for t in texts:
        data += struct.pack("<II", len(t), 0)
    data += b"".join(texts)
    with open(os.path.join(COURSES, name), "wb") as f:
        f.write(data)


write("LakesideLinks.tcn", [h for h in courses.lakeside() if 1 <= h.number <= 18])
write("CedarRidge.tcn", [h for h in courses.cedar_ridge() if 1 <= h.number <= 18])
