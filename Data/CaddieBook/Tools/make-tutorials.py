#!/usr/bin/env python3
"""Makes the caddie book's tutorial chapters (Data/CaddieBook/Tutorials/Chapter1.tnd and
Chapter2.tnd) from the pages below.

Run from anywhere: python3 Data/CaddieBook/Tools/make-tutorials.py
Each page is a title and a text on the left page of the book and a picture with a second text on
the right. Texts are numbers of Data/Text/Strings.txt (the words live there); pictures are numbers
of Data/Art/Art.txt. Rectangles are on the book's 1024-wide design, from the screen's corner (the
book's own corner is at 137, 131).

The file (little-endian): "PZTN", version 1 (uint16), 0 (uint16), the number of text items and
of picture items (int32 each), then 33 bytes an item: page, left, top, right, bottom, id (int32
each), kind (uint8: 1 text, 0 picture), text format and font size (int32 each).
"""
import os
import struct

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "Tutorials")

WORDBREAK = 0x10
TITLE = 0x24  # a single line, vertically centred

# The left page: its title and text. The right page: a picture and a second text below it.
LEFT_TITLE = (182, 146, 510, 178)
LEFT_TEXT = (182, 192, 508, 590)
RIGHT_X = 532


def page(number, title, text, pictures, more, more_top):
    items = [
        (number, LEFT_TITLE, title, 1, TITLE, 24),
        (number, LEFT_TEXT, text, 1, WORDBREAK, 15),
    ]
    for picture, x, y in pictures:
        items.append((number, (x, y, x, y), picture, 0, 0, 0))
    if more:
        items.append((number, (RIGHT_X, more_top, 858, 592), more, 1, WORDBREAK, 15))
    return items


CHAPTERS = {
    1: [
        # The swing meter: its face beside the second text.
        page(1, 40510, 40511, [(12240, 600, 150)], 40512, 345),
        # Aiming: the wind panel and three lies.
        page(2, 40513, 40514, [(12974, 630, 160), (12962, 620, 215), (12963, 680, 215), (12966, 740, 215)],
             40515, 250),
        # The clubs and the keys that take them.
        page(3, 40516, 40517, [(40602, 545, 165)], 40518, 320),
    ],
    2: [
        page(1, 40530, 40531, [(40600, 545, 160)], 40532, 335),
        page(2, 40533, 40534, [(40601, 545, 160)], 40535, 335),
        page(3, 40536, 40537, [], 40538, 160),
        page(4, 40539, 40540, [(12964, 600, 170), (12962, 660, 170), (12963, 720, 170)], 40541, 210),
    ],
}


def write(number, pages):
    items = [item for p in pages for item in p]
    texts = sum(1 for item in items if item[3] == 1)
    data = b"PZTN" + struct.pack("<HHii", 1, 0, texts, len(items) - texts)
    for page_number, (left, top, right, bottom), ident, kind, fmt, size in items:
        data += struct.pack("<6iBii", page_number, left, top, right, bottom, ident, kind, fmt, size)
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(OUT, "Chapter%d.tnd" % number), "wb") as f:
        f.write(data)


for number, pages in CHAPTERS.items():
    write(number, pages)
