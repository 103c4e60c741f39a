#!/usr/bin/env python3
"""Writes our two course files (Lakeside Links and Cedar Ridge) from the hole designs below.

Each hole is designed as a line of play (straight legs and bends), a fairway that follows it, a
green at its end and the features a golfer remembers: doglegs, carries over water, an island
green, bunkers where drives land, raised greens and tees, valleys, and trees lining the holes
and guarding the corners. The script turns that design into the plain shapes of the course file
format (see Source/Platform/CourseData/CourseFile.h) and checks par, yardage and stroke indexes.

Run it from anywhere: python3 Data/Courses/Tools/MakeCourses.py
The output is the same on every run (its scatter comes from a fixed seed per hole).
"""

import math
import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.dirname(HERE)


# --- geometry -------------------------------------------------------------------------------

class Path:
    """The line of play: from the back tee at (0, 0) heading along +z; bends turn right (+) or
    left (-) on an arc."""

    def __init__(self, legs, step=2.0):
        x, z, h = 0.0, 0.0, 0.0
        self.points = [(x, z, h, 0.0)]
        s = 0.0
        for leg in legs:
            if leg[0] == 'S':
                n = max(1, int(round(leg[1] / step)))
                for _ in range(n):
                    d = leg[1] / n
                    x += d * math.sin(h)
                    z += d * math.cos(h)
                    s += d
                    self.points.append((x, z, h, s))
            else:
                angle = math.radians(leg[1])  # + right, - left
                radius = leg[2] if len(leg) > 2 else 110.0
                length = abs(angle) * radius
                n = max(1, int(round(length / step)))
                for _ in range(n):
                    d = length / n
                    h += angle / n
                    x += d * math.sin(h)
                    z += d * math.cos(h)
                    s += d
                    self.points.append((x, z, h, s))
        self.length = s

    def at(self, s):
        """Point and heading at distance s along the line (extended straight beyond its ends)."""
        pts = self.points
        if s <= 0:
            x, z, h, _ = pts[0]
            return x + s * math.sin(h), z + s * math.cos(h), h
        if s >= self.length:
            x, z, h, _ = pts[-1]
            e = s - self.length
            return x + e * math.sin(h), z + e * math.cos(h), h
        lo, hi = 0, len(pts) - 1
        while hi - lo > 1:
            mid = (lo + hi) // 2
            if pts[mid][3] <= s:
                lo = mid
            else:
                hi = mid
        a, b = pts[lo], pts[hi]
        t = (s - a[3]) / (b[3] - a[3]) if b[3] > a[3] else 0.0
        return a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, a[2] + (b[2] - a[2]) * t

    def offset(self, s, lateral, forward=0.0):
        """The point `lateral` yards right of the line at s (and `forward` along it)."""
        x, z, h = self.at(s)
        return (x + lateral * math.cos(h) + forward * math.sin(h),
                z - lateral * math.sin(h) + forward * math.cos(h))


def inside_poly(p, poly):
    inside = False
    n = len(poly)
    j = n - 1
    for i in range(n):
        a, b = poly[i], poly[j]
        if (a[1] > p[1]) != (b[1] > p[1]):
            x = a[0] + (p[1] - a[1]) * (b[0] - a[0]) / (b[1] - a[1])
            if p[0] < x:
                inside = not inside
        j = i
    return inside


def ring(cx, cz, rx, rz, heading, n=20, wobble=0.0, rng=None):
    """An oval of n corners with radii rx across and rz along the heading."""
    pts = []
    for i in range(n):
        a = 2 * math.pi * i / n
        k = 1.0 + (rng.uniform(-wobble, wobble) if rng and wobble else 0.0)
        u, v = rx * math.cos(a) * k, rz * math.sin(a) * k
        pts.append((cx + u * math.cos(heading) + v * math.sin(heading),
                    cz - u * math.sin(heading) + v * math.cos(heading)))
    return pts


def corridor(path, s1, s2, left, right, step=20.0, rng=None, wobble=0.0):
    """A band along the line from s1 to s2 between `left` (negative) and `right` offsets, which
    may be numbers or functions of s."""
    n = max(2, int(math.ceil((s2 - s1) / step)) + 1)
    ss = [s1 + (s2 - s1) * i / (n - 1) for i in range(n)]
    lf = left if callable(left) else (lambda s, v=left: v)
    rf = right if callable(right) else (lambda s, v=right: v)
    rside, lside = [], []
    for s in ss:
        wr = rf(s) * (1 + (rng.uniform(-wobble, wobble) if rng else 0))
        wl = lf(s) * (1 + (rng.uniform(-wobble, wobble) if rng else 0))
        rside.append(path.offset(s, wr))
        lside.append(path.offset(s, wl))
    return lside + rside[::-1]


def fmt(v):
    return ('%.1f' % v).replace('-0.0', '0.0')


# --- one hole -------------------------------------------------------------------------------

class Hole:
    def __init__(self, number, par, si, legs, tees=(0, 18, 36), fairway=(60, 17), green=15,
                 oval=1.0, slope=(0.0, 1.5), green_rise=0.0, tee_rise=0.0, valleys=(), ridges=(),
                 fbunkers=(), gbunkers=(), water=(), weeds=(), tree_gap=26, tree_sides=(True, True),
                 corner_trees=True, bounds=(85, 85), contours=1, seed=0, walls=()):
        self.number, self.par, self.si = number, par, si
        self.legs = legs
        self.path = Path(legs)
        self.rng = random.Random(seed or number * 7919 + par)
        self.lines = []
        self.areas = []  # (lie, polygon) for the checks and for tree placement
        p, rng = self.path, self.rng
        L = p.length
        gx, gz, gh = p.at(L)
        self.green_at = (gx, gz)

        # Tees along the first straight, the tee box around them.
        self.tees = [('back', 0.0, 0.0)]
        if len(tees) > 1:
            self.tees.append(('middle', 0.0, float(tees[1])))
        if len(tees) > 2:
            self.tees.append(('front', 0.0, float(tees[2])))
        front = float(tees[-1])
        teebox = [(-7, -5), (7, -5), (7, front + 7), (-7, front + 7)]

        # The green: an oval stretched along the approach.
        rx, rz = green / math.sqrt(oval), green * math.sqrt(oval)
        green_poly = ring(gx, gz, rx, rz, gh, n=24, wobble=0.05, rng=rng)
        self.green_poly = green_poly
        pins = [(0.0, -0.42), (0.42, 0.05), (0.0, 0.45), (-0.42, -0.05)]
        self.pins = []
        for u, v in pins:
            px = gx + u * rx * math.cos(gh) + v * rz * math.sin(gh)
            pz = gz - u * rx * math.sin(gh) + v * rz * math.cos(gh)
            self.pins.append((px, pz))

        # The fairway follows the line, wider and narrower as it goes.
        fstart, fhalf = fairway
        fend = L - rz - 4
        phase = rng.uniform(0, 6.28)

        def half(s):
            return fhalf * (1.0 + 0.18 * math.sin(s / 55.0 + phase))

        fairway_poly = corridor(p, fstart, fend, lambda s: -half(s), half, step=max(18.0, (fend - fstart) / 28), rng=rng,
                                wobble=0.04) if fend > fstart + 10 else None

        # Sand: by the drives (s along the line, offset right +, radius) and by the green (angle
        # from the approach, clockwise, radius).
        bunkers = []
        for s, off, r in fbunkers:
            cx, cz = p.offset(s, off)
            x0, z0, h0 = p.at(s)
            bunkers.append(ring(cx, cz, r * 0.8, r * 1.3, h0, n=12, wobble=0.12, rng=rng))
        for angle, r in gbunkers:
            a = math.radians(angle)
            d_r, d_z = math.sin(a), -math.cos(a)  # 0 degrees is the front of the green
            dist = math.hypot(d_r * rx, d_z * rz) + r * 0.9 + 1.5
            cx = gx + dist * (d_r * math.cos(gh) + d_z * math.sin(gh))
            cz = gz + dist * (-d_r * math.sin(gh) + d_z * math.cos(gh))
            bunkers.append(ring(cx, cz, r, r * 0.7, gh + a + math.pi / 2, n=12, wobble=0.1, rng=rng))

        # Water: a pond across the line (carry), a lake along one side, or a lake around an island
        # green.
        waters = []
        for w in water:
            if w[0] == 'carry':
                _, s1, s2, lo, hi = w
                waters.append(corridor(p, s1, s2, lo, hi, step=12.0, rng=rng, wobble=0.06))
            elif w[0] == 'side':
                _, s1, s2, o1, o2 = w
                band = corridor(p, s1, s2, o1, o2, step=max(14.0, (s2 - s1) / 24), rng=rng, wobble=0.05)
                waters.append(band)
            elif w[0] == 'pond':
                _, s, off, r1, r2 = w
                cx, cz = p.offset(s, off)
                waters.append(ring(cx, cz, r1, r2, p.at(s)[2], n=18, wobble=0.12, rng=rng))
            elif w[0] == 'island':
                # A lake from s1 to beyond the green, with a ring of dry land around the green cut
                # out of it: outer shore one way, island shore the other, joined by a seam.
                _, s1, lake_half, collar = w
                outer = corridor(p, s1, L + rz + 30, -lake_half, lake_half, step=12.0, rng=rng, wobble=0.04)
                island = ring(gx, gz, rx + collar, rz + collar, gh, n=20)
                # Start the outer shore at its point nearest the island's first corner.
                k = min(range(len(outer)), key=lambda i: (outer[i][0] - island[0][0]) ** 2 +
                        (outer[i][1] - island[0][1]) ** 2)
                outer = outer[k:] + outer[:k]
                waters.append(outer + [outer[0]] + [island[0]] + island[::-1][:-1] + [island[0]])
        self.waters = waters

        # Bounds: a corridor around the whole hole.
        bl, br = bounds
        bounds_poly = corridor(p, -25, L + rz + 45, -bl, br, step=max(30.0, (L + 70) / 24))

        # Ground: raised tee and green, valleys across the line, banks, and a gentle roll in the
        # rough and the fairway.
        ground = []
        if tee_rise:
            ground.append('mound 0.0 %s %s %s %s' % (fmt(front / 2), fmt(front / 2 + 30), fmt(tee_rise),
                                                     fmt(front / 2 + 8)))
        if green_rise:
            ground.append('mound %s %s %s %s %s' % (fmt(gx), fmt(gz), fmt(max(rx, rz) + 26), fmt(green_rise),
                                                    fmt(max(rx, rz) + 3)))
        for s, depth, width in valleys:
            a = p.offset(s, -90)
            b = p.offset(s, 90)
            ground.append('ridge %s %s %s %s %s %s' % (fmt(a[0]), fmt(a[1]), fmt(b[0]), fmt(b[1]), fmt(width),
                                                       fmt(-depth)))
        for s1, s2, off, width, h in ridges:
            a = p.offset(s1, off)
            b = p.offset(s2, off)
            ground.append('ridge %s %s %s %s %s %s' % (fmt(a[0]), fmt(a[1]), fmt(b[0]), fmt(b[1]), fmt(width),
                                                       fmt(h)))
        for _ in range(5):
            s = rng.uniform(fstart, max(fstart + 1, L - rz - 40))
            off = rng.uniform(-60, 60)
            radius = rng.uniform(22, 45)
            height = rng.choice([-1, 1]) * rng.uniform(0.6, 1.8)
            mx, mz = p.offset(s, off)
            # The roll of the land stays off the green, whose own tilt and contours are its own.
            if math.hypot(mx - gx, mz - gz) < radius + max(rx, rz) + 6:
                continue
            ground.append('mound %s %s %s %s' % (fmt(mx), fmt(mz), fmt(radius), fmt(height)))
        for i in range(contours):
            a = rng.uniform(0, 6.28)
            d = rng.uniform(0.2, 0.5) * green
            ground.append('mound %s %s %s %s' % (fmt(gx + d * math.cos(a)), fmt(gz + d * math.sin(a)),
                                                 fmt(rng.uniform(9, 12)), fmt(rng.choice([-1, 1]) *
                                                                              rng.uniform(0.08, 0.15))))

        # Write the hole.
        out = self.lines
        out.append('hole %d par %d%s' % (number, par, (' handicap %d' % si) if si else ''))
        for name, x, z in self.tees:
            out.append('  tee %s %s %s' % (name, fmt(x), fmt(z)))
        for x, z in self.pins:
            out.append('  pin %s %s' % (fmt(x), fmt(z)))
        out.append('  teebox rect -7.0 -5.0 7.0 %s' % fmt(front + 7))
        self.areas.append(('teebox', teebox))
        if fairway_poly:
            self.poly(out, 'fairway', fairway_poly)
        self.poly(out, 'green', green_poly)
        for b in bunkers:
            self.poly(out, 'bunker', b)
        for w in waters:
            self.poly(out, 'water', w)
        for s1, s2, o1, o2 in weeds:
            self.poly(out, 'weeds', corridor(p, s1, s2, o1, o2, step=30.0, rng=rng, wobble=0.08))
        self.poly(out, 'bounds', bounds_poly)
        self.bounds_poly = bounds_poly
        if slope != (0.0, 0.0):
            out.append('  greenslope %s %s' % (fmt(slope[0]), fmt(slope[1])))
        for g in ground:
            out.append('  ' + g)
        for x1, z1, x2, z2, h in walls:
            out.append('  wall %s %s %s %s %s' % (fmt(x1), fmt(z1), fmt(x2), fmt(z2), fmt(h)))
        self.trees = self.plant(tree_gap, tree_sides, corner_trees, legs, fhalf, L, rz)
        for x, z, r, h in self.trees:
            out.append('  tree %s %s %s %s' % (fmt(x), fmt(z), fmt(r), fmt(h)))
        out.append('end')

    def poly(self, out, lie, pts):
        assert 3 <= len(pts) <= 64, (self.number, lie, len(pts))
        self.areas.append((lie, pts))
        out.append('  %s poly %s' % (lie, ' '.join('%s %s' % (fmt(x), fmt(z)) for x, z in pts)))

    def clear_of_play(self, x, z, margin=3.0):
        """True when a tree there stands in the rough, away from tees, greens, sand and water."""
        if not inside_poly((x, z), self.bounds_poly):
            return False
        gx, gz = self.green_at
        if math.hypot(x - gx, z - gz) < 30:
            return False
        if abs(x) < 14 and -12 < z < 60:
            return False
        for lie, pts in self.areas:
            if lie in ('bounds',):
                continue
            for dx, dz in ((0, 0), (margin, 0), (-margin, 0), (0, margin), (0, -margin)):
                if inside_poly((x + dx, z + dz), pts):
                    return False
        return True

    def plant(self, gap, sides, corners, legs, fhalf, L, rz):
        rng, p = self.rng, self.path
        trees = []
        s = 15.0
        while s < L + rz + 25:
            for side, on in ((-1, sides[0]), (1, sides[1])):
                if not on or rng.random() < 0.18:
                    continue
                off = side * (fhalf + gap + rng.uniform(-4, 8))
                x, z = p.offset(s, off)
                if self.clear_of_play(x, z):
                    trees.append((x, z, rng.uniform(4.0, 7.0), rng.uniform(14.0, 24.0)))
                # A second, deeper row makes a stand of trees rather than a fence.
                if rng.random() < 0.6:
                    x, z = p.offset(s + rng.uniform(-6, 6), off + side * rng.uniform(10, 16))
                    if self.clear_of_play(x, z):
                        trees.append((x, z, rng.uniform(4.5, 7.5), rng.uniform(15.0, 26.0)))
            s += rng.uniform(11.0, 16.0)
        if corners:
            # A stand on the inside of each bend keeps a golfer from cutting the corner for free.
            s = 0.0
            for leg in legs:
                if leg[0] == 'S':
                    s += leg[1]
                    continue
                radius = leg[2] if len(leg) > 2 else 110.0
                length = abs(math.radians(leg[1])) * radius
                side = 1 if leg[1] > 0 else -1
                for k in range(9):
                    ss = s - 30 + length * rng.uniform(0.0, 0.9)
                    off = side * (fhalf + rng.uniform(8, 30))
                    x, z = p.offset(ss, off)
                    if self.clear_of_play(x, z):
                        trees.append((x, z, rng.uniform(5.0, 8.0), rng.uniform(18.0, 28.0)))
                s += length
        return trees[:400]

    def yards(self, tee=0):
        _, tx, tz = self.tees[tee]
        px, pz = self.pins[0]
        return int(round(math.hypot(px - tx, pz - tz)))


# --- the courses ----------------------------------------------------------------------------

def lakeside():
    return [
        Hole(1, 4, 11, [('S', 230), ('T', -20), ('S', 140)], fairway=(70, 18), green=15, slope=(0.0, 2.0),
             fbunkers=[(245, 22, 8)], gbunkers=[(40, 5), (-60, 5)], tee_rise=2.0),
        Hole(2, 5, 9, [('S', 270), ('T', 28, 130), ('S', 200)], fairway=(80, 20), green=16, oval=1.3,
             slope=(-1.5, 1.5), water=[('side', 300, 520, 30, 75)], fbunkers=[(270, -24, 8), (420, -22, 6)],
             gbunkers=[(-50, 6)], weeds=[(120, 240, -62, -48)]),
        Hole(3, 3, 17, [('S', 172)], tees=(0, 12, 26), fairway=(130, 13), green=14, slope=(1.0, 2.5),
             water=[('carry', 45, 120, -40, 40)], gbunkers=[(-75, 5), (70, 5), (180, 4)], green_rise=2.5),
        Hole(4, 4, 1, [('S', 210), ('T', 42, 120), ('S', 150)], fairway=(75, 17), green=15, slope=(-1.0, 2.0),
             water=[('side', 170, 320, 22, 80)], fbunkers=[(235, -22, 8)], gbunkers=[(60, 5), (-90, 4)],
             corner_trees=False, bounds=(90, 130)),
        Hole(5, 4, 14, [('S', 365)], fairway=(65, 19), green=14, slope=(0.0, 1.5),
             fbunkers=[(250, -21, 8), (275, 23, 7)], gbunkers=[(30, 5), (-30, 5)], valleys=[(160, 3.0, 35)]),
        Hole(6, 4, 5, [('S', 240), ('T', -35, 110), ('S', 130)], fairway=(70, 17), green=15, oval=1.2,
             slope=(1.5, 2.0), green_rise=5.0, fbunkers=[(255, 24, 8)], gbunkers=[(0, 6), (100, 5)]),
        Hole(7, 3, 13, [('S', 205)], tees=(0, 15, 32), fairway=(150, 12), green=16, slope=(-1.0, 1.5),
             gbunkers=[(-60, 6), (55, 6), (0, 4)], water=[('pond', 120, -45, 18, 28)]),
        Hole(8, 5, 3, [('S', 250), ('T', 25, 120), ('S', 110), ('T', -30, 120), ('S', 120)], fairway=(80, 19),
             green=15, slope=(0.0, 2.5), water=[('carry', 395, 420, -40, 40)], fbunkers=[(265, 22, 8)],
             gbunkers=[(-50, 5), (50, 5)], tee_rise=3.0),
        Hole(9, 4, 4, [('S', 420)], fairway=(70, 18), green=15, slope=(-1.5, 2.0),
             water=[('pond', 390, -40, 18, 34)], fbunkers=[(255, 23, 8)], gbunkers=[(60, 6)], green_rise=3.0,
             ridges=[(120, 330, 0, 60, 4.0)]),
        Hole(10, 4, 8, [('S', 250), ('T', -25, 120), ('S', 100)], fairway=(70, 18), green=15, slope=(1.0, 2.0),
             fbunkers=[(240, 22, 8), (265, -22, 6)], gbunkers=[(-40, 5), (70, 5)], tee_rise=4.0),
        Hole(11, 4, 2, [('S', 450)], fairway=(75, 18), green=15, slope=(0.0, 2.0),
             water=[('side', 180, 470, -80, -28)], fbunkers=[(270, 24, 9)], gbunkers=[(40, 6), (-60, 5)],
             valleys=[(330, 2.5, 30)]),
        Hole(12, 3, 18, [('S', 148)], tees=(0, 10, 20), fairway=(110, 12), green=14, oval=0.8,
             slope=(-2.0, 1.5), water=[('carry', 30, 112, -45, 45)], gbunkers=[(160, 5), (-100, 4)]),
        Hole(13, 5, 12, [('S', 280), ('T', -20, 140), ('S', 200)], fairway=(80, 21), green=15, slope=(0.5, 2.0),
             water=[('carry', 425, 450, -45, 50)], fbunkers=[(270, 25, 8), (375, -22, 7)],
             gbunkers=[(120, 5), (-120, 5)]),
        Hole(14, 4, 16, [('S', 225), ('T', 30, 110), ('S', 90)], fairway=(60, 16), green=13, slope=(-1.0, 2.5),
             fbunkers=[(220, 19, 7), (230, -18, 7)], gbunkers=[(0, 5), (-70, 4)], green_rise=3.5),
        Hole(15, 4, 6, [('S', 250), ('T', -30, 130), ('S', 120)], fairway=(70, 18), green=15, slope=(1.0, 2.0),
             water=[('pond', 250, -60, 20, 40)], fbunkers=[(260, 22, 8)], gbunkers=[(-45, 5), (45, 5)]),
        Hole(16, 3, 15, [('S', 152)], tees=(0, 10, 22), fairway=(200, 10), green=18, slope=(0.0, 1.0),
             water=[('island', 45, 38, 13)], gbunkers=[(150, 4)], tree_sides=(True, True), bounds=(85, 85)),
        Hole(17, 4, 10, [('S', 260), ('T', 18, 150), ('S', 110)], fairway=(60, 18), green=15, slope=(-1.0, 2.0),
             fbunkers=[(275, -22, 8)], gbunkers=[(50, 5), (-50, 5)], valleys=[(330, 2.5, 25)]),
        Hole(18, 5, 7, [('S', 260), ('T', -25, 140), ('S', 250)], fairway=(80, 20), green=16, oval=1.3,
             slope=(1.0, 2.0), water=[('side', 260, 560, -85, -30)], fbunkers=[(270, 23, 8), (430, 22, 7)],
             gbunkers=[(-40, 6), (80, 5)], green_rise=2.0, bounds=(110, 85)),
    ]


def cedar_ridge():
    return [
        Hole(1, 4, 6, [('S', 400)], fairway=(70, 19), green=15, slope=(0.0, 2.0), tee_rise=5.0,
             fbunkers=[(255, -22, 8)], gbunkers=[(45, 5), (-45, 5)], valleys=[(200, 4.0, 40)]),
        Hole(2, 4, 13, [('S', 240), ('T', -30, 120), ('S', 110)], fairway=(70, 17), green=14, slope=(1.0, 2.5),
             fbunkers=[(250, 22, 8)], gbunkers=[(-30, 5)], green_rise=4.0),
        Hole(3, 5, 7, [('S', 270), ('T', 30, 140), ('S', 220)], fairway=(80, 19), green=15, oval=1.3,
             slope=(-1.0, 2.0), fbunkers=[(280, -23, 9), (450, 22, 7)], gbunkers=[(60, 5), (-60, 5)],
             ridges=[(300, 500, -50, 30, 6.0)], water=[('carry', 330, 350, -60, 60)]),
        Hole(4, 3, 16, [('S', 188)], tees=(0, 14, 28), fairway=(140, 12), green=15, slope=(-1.5, 2.0),
             tee_rise=9.0, valleys=[(95, 7.0, 55)], gbunkers=[(-70, 6), (70, 5)]),
        Hole(5, 4, 1, [('S', 260), ('T', 20, 150), ('S', 150)], fairway=(75, 17), green=15, slope=(0.0, 2.5),
             fbunkers=[(265, -22, 8), (285, 22, 7)], gbunkers=[(30, 5), (-60, 5)], green_rise=4.0,
             water=[('pond', 300, 55, 20, 35)]),
        Hole(6, 4, 17, [('S', 215), ('T', 40, 100), ('S', 60)], fairway=(60, 16), green=13, slope=(1.5, 2.0),
             fbunkers=[(210, 20, 7)], gbunkers=[(0, 5), (90, 4)]),
        Hole(7, 5, 8, [('S', 300), ('T', -15, 160), ('S', 250)], fairway=(80, 20), green=15, slope=(0.0, 2.5),
             green_rise=7.0, ridges=[(80, 500, 0, 70, 5.0)], fbunkers=[(285, 24, 8), (470, -22, 7)],
             gbunkers=[(-40, 5), (40, 5)], weeds=[(150, 300, 55, 68)]),
        Hole(8, 3, 9, [('S', 228)], tees=(0, 18, 38), fairway=(160, 13), green=16, oval=1.2, slope=(1.0, 1.5),
             gbunkers=[(-50, 6), (50, 6)], water=[('pond', 110, 35, 25, 35)]),
        Hole(9, 4, 4, [('S', 250), ('T', -30, 130), ('S', 140)], fairway=(70, 18), green=15, slope=(-1.0, 2.0),
             fbunkers=[(265, 23, 8)], gbunkers=[(-60, 5), (30, 5)], tee_rise=4.0, valleys=[(330, 3.0, 25)]),
        Hole(10, 4, 5, [('S', 255), ('T', 32, 120), ('S', 120)], fairway=(70, 18), green=15, slope=(1.0, 2.0),
             fbunkers=[(250, -22, 8)], gbunkers=[(60, 5), (-30, 5)], tee_rise=6.0),
        Hole(11, 3, 18, [('S', 162)], tees=(0, 12, 24), fairway=(125, 11), green=13, oval=0.85, slope=(-2.5, 1.0),
             valleys=[(80, 8.0, 40)], gbunkers=[(-90, 5), (180, 4), (60, 4)], green_rise=2.0),
        Hole(12, 4, 2, [('S', 455)], fairway=(75, 18), green=15, slope=(0.0, 2.0),
             fbunkers=[(275, 22, 9), (290, -22, 7)], gbunkers=[(40, 6), (-40, 6)],
             water=[('side', 300, 440, 30, 70)], ridges=[(60, 440, -45, 30, 4.0)]),
        Hole(13, 5, 12, [('S', 260), ('T', -35, 130), ('S', 220)], fairway=(80, 19), green=15, oval=1.2,
             slope=(1.0, 2.5), water=[('carry', 455, 475, -50, 50)], fbunkers=[(275, 22, 8)],
             gbunkers=[(110, 5), (-110, 5)], valleys=[(150, 3.0, 35)]),
        Hole(14, 4, 10, [('S', 395)], fairway=(70, 18), green=15, slope=(1.5, 1.5),
             fbunkers=[(260, -23, 8), (280, 23, 8)], gbunkers=[(0, 5), (-60, 5)], green_rise=5.0),
        Hole(15, 3, 15, [('S', 200)], tees=(0, 15, 30), fairway=(165, 11), green=15, slope=(0.0, 2.0),
             water=[('carry', 40, 150, -45, 45)], gbunkers=[(-60, 5), (60, 5)]),
        Hole(16, 4, 14, [('S', 230), ('T', 35, 120), ('S', 110)], fairway=(65, 17), green=14, slope=(-1.0, 2.5),
             fbunkers=[(240, -20, 8)], gbunkers=[(0, 5), (70, 5)], tee_rise=3.0),
        Hole(17, 5, 11, [('S', 290), ('T', -18, 150), ('S', 240)], fairway=(80, 19), green=15, slope=(0.0, 2.0),
             water=[('side', 300, 560, -80, -28)], fbunkers=[(290, 24, 8), (430, 22, 7)], gbunkers=[(-40, 6)]),
        Hole(18, 4, 3, [('S', 250), ('T', 15, 160), ('S', 160)], fairway=(70, 19), green=16, oval=1.2,
             slope=(0.0, 2.5), green_rise=8.0, fbunkers=[(260, -22, 8)], gbunkers=[(-50, 6), (50, 6)],
             ridges=[(60, 300, 0, 80, 4.0)]),
    ]


def practice(seed):
    holes = [
        # The driving range: a broad fairway from a long tee line to a target green 250 yards out.
        Hole(19, 3, 0, [('S', 250)], tees=(0,), fairway=(40, 55), green=18, slope=(0.0, 1.0),
             gbunkers=[(-60, 6), (60, 6)], bounds=(120, 120), tree_gap=45, corner_trees=False, contours=0,
             seed=seed),
        # The chipping green: a short apron of fairway and rough to a green with sand beside it.
        Hole(20, 2, 0, [('S', 40)], tees=(0,), fairway=(8, 14), green=15, slope=(1.0, 2.0),
             gbunkers=[(-70, 5), (80, 4)], bounds=(60, 60), tree_gap=30, corner_trees=False, seed=seed + 1),
        # The putting green: the tee is a spot on a large, rolling green.
        Hole(21, 2, 0, [('S', 21)], tees=(0,), fairway=(0, 0), green=26, slope=(1.5, 1.0),
             bounds=(60, 60), tree_gap=40, corner_trees=False, contours=3, seed=seed + 2),
    ]
    return holes


def check(name, holes):
    round_holes = [h for h in holes if h.number <= 18]
    par = sum(h.par for h in round_holes)
    yards = sum(h.yards() for h in round_holes)
    sis = sorted(h.si for h in round_holes)
    problems = []
    if par != 72:
        problems.append('par %d' % par)
    if not 6400 <= yards <= 7200:
        problems.append('%d yards' % yards)
    if sis != list(range(1, 19)):
        problems.append('stroke indexes %s' % sis)
    for h in round_holes:
        y = h.yards()
        lo, hi = {3: (100, 250), 4: (251, 470), 5: (471, 690)}[h.par]
        if not lo <= y <= hi:
            problems.append('hole %d: par %d at %d yards' % (h.number, h.par, y))
    for h in holes:
        for lie, pts in h.areas:
            if len(pts) > 64:
                problems.append('hole %d: %s with %d corners' % (h.number, lie, len(pts)))
    print('%s: par %d, %d yards' % (name, par, yards))
    for h in holes:
        print('  hole %2d par %d %4d yards, stroke index %2s, %3d trees' % (h.number, h.par, h.yards(), h.si or '-',
                                                                            len(h.trees)))
    if problems:
        sys.exit(name + ': ' + '; '.join(problems))


def bends(hole):
    """How far the hole's line of play turns from the tee to the green, degrees (+ right)."""
    return sum(leg[1] for leg in hole.legs if leg[0] != 'S')


def route(holes, first):
    """Lays the holes out on the course: each hole's heading (the way its line of play leaves the
    tee, degrees clockwise from the course's north). A hole sets off the way the one before it
    came into its green, turned on the walk to the next tee; each nine turns through one whole
    circle, bends and walks together, so that it comes back to the clubhouse. The practice holes
    point the way the first hole does."""
    headings = {}
    for start in (1, 10):
        nine = [h for h in holes if start <= h.number < start + 9]
        walk = (360.0 - sum(bends(h) for h in nine)) / len(nine)
        heading = first if start == 1 else headings[9] + bends(holes_by(holes, 9)) + walk
        for h in nine:
            headings[h.number] = heading % 360.0
            heading += bends(h) + walk
    for h in holes:
        h.heading = round(headings.get(h.number, first % 360.0), 1) % 360.0


def holes_by(holes, number):
    return [h for h in holes if h.number == number][0]


def write(file_name, header, holes):
    lines = header[:]
    for h in holes:
        lines.append('')
        # The heading follows the hole's first line (its number, par and stroke index).
        lines.append(h.lines[0])
        lines.append('  heading %s' % fmt(h.heading))
        lines.extend(h.lines[1:])
    with open(os.path.join(OUT, file_name), 'w') as f:
        f.write('\n'.join(lines) + '\n')


def main():
    lake = lakeside() + practice(1901)
    check('Lakeside Links', lake)
    route(lake, 20.0)
    write('LakesideLinks.crs', [
        '# Lakeside Links: a parkland course around a chain of ponds. Par 72.',
        '# Written by Data/Courses/Tools/MakeCourses.py from its hole designs; change those and run it again.',
        '# Coordinates are yards: x to the right of the line of play, z along it from the back tee.',
        'course Lakeside Links',
        'guid 6F1C2A30-9B4E-4C1D-8A77-1E2F3A4B5C01',
        'music lakeside',
        'picture Courses/LakesideLinks.png',
        'text Courses/LakesideLinks.txt',
    ], lake)
    cedar = cedar_ridge() + practice(2901)
    check('Cedar Ridge', cedar)
    route(cedar, 205.0)
    write('CedarRidge.crs', [
        '# Cedar Ridge: a hilly course cut through cedar woods, with raised greens and deep valleys. Par 72.',
        '# Written by Data/Courses/Tools/MakeCourses.py from its hole designs; change those and run it again.',
        '# Coordinates are yards: x to the right of the line of play, z along it from the back tee.',
        'course Cedar Ridge',
        'guid 2D9E7B14-5C3A-4F80-9E21-7A6B5C4D3E02',
        'music cedar',
        'picture Courses/CedarRidge.png',
        'text Courses/CedarRidge.txt',
    ], cedar)


if __name__ == '__main__':
    main()
