#!/usr/bin/env python3
"""Writes the seasons that come with the game (Data/Seasons/*.gsf) on our two courses.

The ".gsf" file form is the engine's (Source/Engine/Round/Season.h): a header, a body of
little-endian integers and length-prefixed texts, and an FNV-1a checksum. Run it again after
changing a season here:  python3 Data/Seasons/Tools/MakeSeasons.py
"""

import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.dirname(HERE)

COURSES = {
    "Cedar Ridge": "2D9E7B14-5C3A-4F80-9E21-7A6B5C4D3E02",
    "Lakeside Links": "6F1C2A30-9B4E-4C1D-8A77-1E2F3A4B5C01",
}

# The tournament editor's event types: rounds and type of play of each round.
EVENT_ROUNDS = {0: 6, 1: 4, 2: 4, 3: 1, 4: 1, 5: 4, 6: 1, 7: 1}
# Its cut rows (percentage, golfers, strokes), written to the third round of a four-round event.
CUT_ROWS = {0: (0, 0, 0), 1: (0, 70, 0), 2: (0, 70, 10)}
# Its conditions rows: rough length and green speed factor.
CONDITION_ROWS = {0: (3, 0.15), 1: (2, 0.08), 2: (2, 0.0), 3: (1, -0.08)}
# Its eligibility rows: (count, event type) of the money list a golfer must stand in.
ELIGIBILITY_ROWS = {1: (20, 0), 2: (35, 0), 3: (50, 0), 4: (1, 1), 5: (10, 1), 6: (20, 1), 7: (30, 1),
                    8: (40, 1), 9: (1, 2), 10: (10, 2), 11: (20, 2), 12: (30, 2), 13: (40, 2)}
ELIGIBILITY_MONEY_LIST = 6
RULES = 0x20CE  # all tournament tees, all advanced, sudden death, regulation, count misses, tournament


def guid_bytes(text):
    parts = text.split("-")
    data1 = int(parts[0], 16)
    data2 = int(parts[1], 16)
    data3 = int(parts[2], 16)
    rest = bytes.fromhex(parts[3] + parts[4])
    return struct.pack("<IHH", data1, data2, data3) + rest


def text(value):
    raw = value.encode("utf-8")
    assert len(raw) < 256
    return struct.pack("<B", len(raw)) + raw


def fnv_fold(data):
    value = 14695981039346656037
    for byte in data:
        value = ((value ^ byte) * 1099511628211) & 0xFFFFFFFFFFFFFFFF
    return (value ^ (value >> 32)) & 0xFFFFFFFF


def round_record(course, weather, conditions_row, cut_row, eligibility_row, cut=(0, 0, 0), holes=3):
    green_speed, wind, sky = weather
    rough, factor = CONDITION_ROWS[conditions_row]
    out = text(course) + guid_bytes(COURSES[course])
    out += struct.pack("<iiIii", 1, holes, RULES, 0, 0)
    out += struct.pack("<iiiii", green_speed, rough, wind, sky, 0)
    out += struct.pack("<f", factor)
    out += struct.pack("<iiii", conditions_row, 0, cut_row, eligibility_row)
    out += struct.pack("<iii", *cut)
    return out


def season_bytes(name, tournaments):
    rounds = []
    body_tournaments = b""
    for t in tournaments:
        refs = []
        count = EVENT_ROUNDS[t["type"]]
        for n in range(1, count + 1):
            cut = CUT_ROWS[t["cut"]] if count == 4 and n == 3 else (0, 0, 0)
            weather = t["weather"][min(n, len(t["weather"])) - 1]
            rounds.append(round_record(t["course"], weather, t["conditions"], t["cut"], t["eligibility"], cut))
            refs.append(len(rounds) - 1)
        body_tournaments += text(t["name"]) + text(t.get("opponents", FIELD))
        month, day, year = t["date"]
        body_tournaments += struct.pack("<iiiii", t["type"], t["purse"], month, day, year)
        body_tournaments += struct.pack("<BB", 0, 1)  # not started, round 1
        body_tournaments += struct.pack("<B", len(refs)) + b"".join(struct.pack("<H", r) for r in refs)
        entries = [ELIGIBILITY_ROWS[t["eligibility"]]] if t["eligibility"] else []
        body_tournaments += struct.pack("<B", len(entries))
        for count_, event_type in entries:
            body_tournaments += struct.pack("<iiii", ELIGIBILITY_MONEY_LIST, count_, -1, event_type)
        body_tournaments += struct.pack("<H", 0)  # no golfer has played yet
    body = text(name) + struct.pack("<H", len(rounds)) + b"".join(rounds)
    body += struct.pack("<H", len(tournaments)) + body_tournaments
    head = b"PZSEASON" + struct.pack("<HHI", 1, 0, len(body))
    whole = head + body
    return whole + struct.pack("<I", fnv_fold(whole))


# The computer golfers every tournament is played against: a group of the game's golfers
# (Data/Golfers/Golfers.txt), the tournament editor's opponents row.
FIELD = "ZEL TOUR"

# Weather of a round: green speed, wind, sky (the editor's presets P0-P4, drawn once here).
P0, P1, P2, P3, P4 = (4, 1, 2), (3, 2, 3), (2, 4, 5), (2, 1, 6), (1, 3, 7)

SEASONS = {
    "Spring Swing": [
        dict(name="Cedar Ridge Open", type=7, purse=2000000, date=(4, 5, 26), course="Cedar Ridge",
             weather=[P0], conditions=1, cut=0, eligibility=0),
        dict(name="Lakeside Spring Classic", type=7, purse=2000000, date=(4, 19, 26), course="Lakeside Links",
             weather=[P1], conditions=1, cut=0, eligibility=0),
    ],
    "Parvella Tour": [
        dict(name="Cedar Ridge Open", type=7, purse=2000000, date=(3, 1, 26), course="Cedar Ridge",
             weather=[P0], conditions=2, cut=0, eligibility=0),
        dict(name="Lakeside Invitational", type=1, purse=4000000, date=(3, 22, 26), course="Lakeside Links",
             weather=[P0, P0, P1, P1], conditions=1, cut=1, eligibility=0),
        dict(name="Cedar Valley Classic", type=1, purse=4000000, date=(4, 26, 26), course="Cedar Ridge",
             weather=[P1, P2, P1, P0], conditions=1, cut=1, eligibility=0),
        dict(name="Lakeside Links Championship", type=2, purse=6000000, date=(6, 14, 26), course="Lakeside Links",
             weather=[P2, P2, P4, P4], conditions=0, cut=2, eligibility=0),
        dict(name="Ridge Summer Cup", type=7, purse=2000000, date=(7, 19, 26), course="Cedar Ridge",
             weather=[P3], conditions=1, cut=0, eligibility=0),
        dict(name="Tour Championship", type=2, purse=6000000, date=(9, 6, 26), course="Cedar Ridge",
             weather=[P0, P1, P1, P2], conditions=0, cut=2, eligibility=7),
    ],
}


def main():
    for name, tournaments in SEASONS.items():
        path = os.path.join(OUT, name + ".gsf")
        with open(path, "wb") as f:
            f.write(season_bytes(name, tournaments))
        print("wrote", path)
    return 0


if __name__ == "__main__":
    sys.exit(main())
