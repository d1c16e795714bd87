#!/usr/bin/env python3
"""Writes the picture resource MF_4PEOPLE: four people holding hands on a
hill, drawn only with filled polygons, as an Aldus placeable metafile.

    tools/make-picture.py [output]      (default: resources/MF_4PEOPLE.wmf)

The program plays the file with its own small player, so only the records
that player knows are written: window origin and extent, polygon fill mode,
raster operation, pens, brushes, object selection and deletion, Polygon,
PolyPolygon and the end record.
"""

import math
import pathlib
import struct
import sys

WIDTH, HEIGHT = 1800, 880  # logical units; the same shape as the dialog
UNITS_PER_INCH = 720
GROUND_Y = 790  # where the people stand

PLACEABLE_KEY = 0x9AC6CDD7

META_EOF = 0x0000
META_SETPOLYFILLMODE = 0x0106
META_SETROP2 = 0x0104
META_SETWINDOWORG = 0x020B
META_SETWINDOWEXT = 0x020C
META_SELECTOBJECT = 0x012D
META_DELETEOBJECT = 0x01F0
META_CREATEPENINDIRECT = 0x02FA
META_CREATEBRUSHINDIRECT = 0x02FC
META_POLYGON = 0x0324
META_POLYPOLYGON = 0x0538

ALTERNATE, WINDING = 1, 2
R2_MASKPEN, R2_COPYPEN = 9, 13
PS_SOLID, PS_NULL = 0, 5
BS_SOLID = 0

OUTLINE = (70, 50, 40)


def colour_words(rgb):
    r, g, b = rgb
    value = r | (g << 8) | (b << 16)
    return [value & 0xFFFF, value >> 16]


class MetaFile:
    def __init__(self):
        self.records = []
        self.slots = []  # True where an object lives
        self.max_objects = 0
        self.pen = None  # (slot, key) of the selected pen
        self.brush = None

    def record(self, function, params):
        words = b"".join(struct.pack("<H", p & 0xFFFF) for p in params)
        self.records.append(struct.pack("<IH", 3 + len(params), function) + words)

    # Objects take the lowest free slot of the table, as when played.
    def create(self, function, params):
        self.record(function, params)
        for slot, taken in enumerate(self.slots):
            if not taken:
                self.slots[slot] = True
                break
        else:
            self.slots.append(True)
            slot = len(self.slots) - 1
        self.max_objects = max(self.max_objects, sum(self.slots))
        return slot

    def delete(self, slot):
        self.record(META_DELETEOBJECT, [slot])
        self.slots[slot] = False

    def select(self, current, key, function, params):
        """Selects a new object unless the same one is selected; the one it
        replaces is deleted once it is no longer selected."""
        if current is not None and current[1] == key:
            return current
        slot = self.create(function, params)
        self.record(META_SELECTOBJECT, [slot])
        if current is not None:
            self.delete(current[0])
        return (slot, key)

    def use_pen(self, rgb=None, width=12):
        if rgb is None:
            key, params = "null", [PS_NULL, 0, 0, 0, 0]
        else:
            key, params = (rgb, width), [PS_SOLID, width, 0] + colour_words(rgb)
        self.pen = self.select(self.pen, key, META_CREATEPENINDIRECT, params)

    def use_brush(self, rgb):
        params = [BS_SOLID] + colour_words(rgb) + [0]
        self.brush = self.select(self.brush, rgb, META_CREATEBRUSHINDIRECT, params)

    def polygon(self, points):
        params = [len(points)]
        for x, y in points:
            params += [round(x), round(y)]
        self.record(META_POLYGON, params)

    def poly_polygon(self, polygons):
        params = [len(polygons)] + [len(p) for p in polygons]
        for points in polygons:
            for x, y in points:
                params += [round(x), round(y)]
        self.record(META_POLYPOLYGON, params)

    def finish(self):
        for slot, taken in enumerate(self.slots):
            if taken:
                self.delete(slot)
        self.record(META_EOF, [])
        body = b"".join(self.records)
        size_words = 9 + len(body) // 2
        largest = max(struct.unpack_from("<I", r)[0] for r in self.records)
        header = struct.pack("<HHHIHIH", 1, 9, 0x0300, size_words, self.max_objects, largest, 0)
        placeable = struct.pack("<IHhhhhHI", PLACEABLE_KEY, 0, 0, 0, WIDTH, HEIGHT,
                                UNITS_PER_INCH, 0)
        checksum = 0
        for (word,) in struct.iter_unpack("<H", placeable):
            checksum ^= word
        return placeable + struct.pack("<H", checksum) + header + body


def circle(cx, cy, r, n=28, ry=None):
    ry = r if ry is None else ry
    return [(cx + r * math.cos(2 * math.pi * i / n), cy + ry * math.sin(2 * math.pi * i / n))
            for i in range(n)]


def arc(cx, cy, r, start, end, n):
    """Points of a circle from angle start to end in degrees, y downward."""
    return [(cx + r * math.cos(math.radians(start + (end - start) * i / (n - 1))),
             cy + r * math.sin(math.radians(start + (end - start) * i / (n - 1))))
            for i in range(n)]


def bar(p0, p1, thickness):
    """A straight limb from p0 to p1 with rounded-off ends."""
    (x0, y0), (x1, y1) = p0, p1
    length = math.hypot(x1 - x0, y1 - y0) or 1
    nx, ny = -(y1 - y0) / length * thickness / 2, (x1 - x0) / length * thickness / 2
    dx, dy = (x1 - x0) / length * thickness / 4, (y1 - y0) / length * thickness / 4
    return [(x0 + nx, y0 + ny), (x1 + nx * 0.9, y1 + ny * 0.9), (x1 + dx, y1 + dy),
            (x1 - nx * 0.9, y1 - ny * 0.9), (x0 - nx, y0 - ny), (x0 - dx, y0 - dy)]


class Person:
    def __init__(self, cx, height, skin, top, bottom, hair, style, dress):
        self.cx, self.h = cx, height
        self.skin, self.top, self.bottom, self.hair = skin, top, bottom, hair
        self.style, self.dress = style, dress
        self.r = 0.125 * height
        self.head_y = GROUND_Y - height + self.r
        self.shoulder_y = GROUND_Y - height + 2.25 * self.r
        self.half_shoulders = 0.17 * height

    def shoulder(self, side):
        return (self.cx + side * self.half_shoulders * 0.92, self.shoulder_y + 0.03 * self.h)


def draw_scene(mf):
    mf.record(META_SETWINDOWORG, [0, 0])
    mf.record(META_SETWINDOWEXT, [HEIGHT, WIDTH])
    mf.record(META_SETPOLYFILLMODE, [ALTERNATE])
    mf.record(META_SETROP2, [R2_COPYPEN])

    mf.use_pen(None)
    mf.use_brush((188, 222, 248))
    mf.polygon([(0, 0), (WIDTH, 0), (WIDTH, HEIGHT), (0, HEIGHT)])
    mf.use_brush((214, 236, 252))
    mf.polygon([(0, 420), (WIDTH, 380), (WIDTH, 700), (0, 700)])

    # The sun stays wholly inside the sky, clear of the waving hand.
    mf.use_brush((255, 214, 84))
    mf.polygon(circle(1580, 115, 80, 32))

    # Clouds are overlapping circles: the winding rule fills their union.
    mf.record(META_SETPOLYFILLMODE, [WINDING])
    mf.use_brush((255, 255, 255))
    for x, y, s in ((760, 120, 1.0), (1240, 210, 0.75)):
        mf.poly_polygon([circle(x + dx * s, y + dy * s, r * s, 24)
                         for dx, dy, r in ((-70, 15, 48), (0, -10, 64), (75, 12, 46),
                                           (20, 30, 40))])
    mf.record(META_SETPOLYFILLMODE, [ALTERNATE])

    hill = [(x, 690 - 40 * math.sin(x / WIDTH * math.pi * 1.3)) for x in range(0, WIDTH + 1, 60)]
    mf.use_brush((128, 196, 96))
    mf.polygon(hill + [(WIDTH, HEIGHT), (0, HEIGHT)])
    mf.use_brush((104, 172, 78))
    front = [(x, 815 + 14 * math.sin(x / 140)) for x in range(0, WIDTH + 1, 60)]
    mf.polygon(front + [(WIDTH, HEIGHT), (0, HEIGHT)])

    people = [
        Person(330, 640, (240, 200, 160), (58, 108, 196), (52, 56, 84), (78, 50, 32), "short", False),
        Person(715, 420, (226, 176, 132), (250, 200, 44), None, (150, 82, 34), "tails", True),
        Person(1060, 385, (196, 138, 98), (244, 128, 40), (62, 92, 160), (40, 30, 26), "spiky", False),
        Person(1450, 610, (250, 214, 182), (212, 48, 72), None, (60, 36, 24), "long", True),
    ]

    # Shadows darken the grass by masking it with grey.
    mf.record(META_SETROP2, [R2_MASKPEN])
    mf.use_brush((176, 176, 176))
    for p in people:
        mf.polygon(circle(p.cx + 0.05 * p.h, GROUND_Y + 6, 0.26 * p.h, 24, ry=0.045 * p.h))
    mf.record(META_SETROP2, [R2_COPYPEN])

    hands = []
    for left, right in zip(people, people[1:]):
        (ax, ay), (bx, by) = left.shoulder(1), right.shoulder(-1)
        hands.append(((ax + bx) / 2, (ay + by) / 2 + 0.12 * (left.h + right.h) / 2))
    waving = [(people[0].cx - 0.36 * people[0].h, people[0].head_y - 0.1 * people[0].h),
              (people[-1].cx + 0.36 * people[-1].h, people[-1].head_y - 0.08 * people[-1].h)]
    for i, p in enumerate(people):
        left_hand = hands[i - 1] if i > 0 else waving[0]
        right_hand = hands[i] if i < len(hands) else waving[1]
        draw_person(mf, p, left_hand, right_hand)


def draw_person(mf, p, left_hand, right_hand):
    h, cx = p.h, p.cx
    mf.use_pen(OUTLINE)

    if p.style == "long":
        mf.use_brush(p.hair)
        mf.polygon(arc(cx, p.head_y, 1.18 * p.r, 180, 360, 16) +
                   [(cx + 1.3 * p.r, p.head_y + 1.25 * p.r), (cx - 1.3 * p.r, p.head_y + 1.25 * p.r)])

    # Arms first, so that the body covers the shoulders.
    for side, hand in ((-1, left_hand), (1, right_hand)):
        mf.use_brush(p.top)
        mf.polygon(bar(p.shoulder(side), hand, 0.075 * h))
        mf.use_brush(p.skin)
        mf.polygon(circle(hand[0], hand[1], 0.04 * h, 16))

    leg_top = GROUND_Y - 0.42 * h
    for side in (-1, 1):
        x = cx + side * 0.055 * h
        mf.use_brush(p.bottom or p.skin)
        mf.polygon([(x - 0.045 * h, leg_top), (x + 0.045 * h, leg_top),
                    (x + 0.04 * h, GROUND_Y - 0.03 * h), (x - 0.04 * h, GROUND_Y - 0.03 * h)])
        mf.use_brush((62, 42, 32))
        toe = x + side * 0.07 * h
        mf.polygon([(x - 0.05 * h, GROUND_Y - 0.05 * h), (x + 0.05 * h, GROUND_Y - 0.05 * h),
                    (toe + 0.02 * h * side, GROUND_Y - 0.01 * h), (toe, GROUND_Y + 0.005 * h),
                    (x - 0.05 * h * side, GROUND_Y + 0.005 * h)])

    s, y0 = p.half_shoulders, p.shoulder_y
    waist = GROUND_Y - 0.40 * h
    if p.dress:
        hem, hem_y = 0.26 * h, GROUND_Y - 0.24 * h
        waist = GROUND_Y - 0.45 * h
        body = [(cx - s + 0.04 * h, y0), (cx - s, y0 + 0.05 * h), (cx - 0.7 * s, waist),
                (cx - hem, hem_y), (cx + hem, hem_y), (cx + 0.7 * s, waist),
                (cx + s, y0 + 0.05 * h), (cx + s - 0.04 * h, y0)]
    else:
        body = [(cx - s + 0.04 * h, y0), (cx - s, y0 + 0.05 * h), (cx - 0.8 * s, waist),
                (cx - 0.75 * s, leg_top + 0.02 * h), (cx + 0.75 * s, leg_top + 0.02 * h),
                (cx + 0.8 * s, waist), (cx + s, y0 + 0.05 * h), (cx + s - 0.04 * h, y0)]
    mf.use_brush(p.top)
    mf.polygon(body)

    draw_head(mf, p)


def draw_head(mf, p):
    cx, cy, r = p.cx, p.head_y, p.r
    if p.style == "tails":
        mf.use_brush(p.hair)
        for side in (-1, 1):
            mf.polygon(circle(cx + side * 1.1 * r, cy + 0.2 * r, 0.42 * r, 16))

    mf.use_brush(p.skin)
    mf.polygon(circle(cx, cy, r, 32))

    mf.use_brush(p.hair)
    if p.style == "spiky":
        cap = arc(cx, cy, 1.05 * r, 190, 350, 7)
        spikes = []
        for a, b in zip(cap, cap[1:]):
            mid = ((a[0] + b[0]) / 2 - cx, (a[1] + b[1]) / 2 - cy)
            spikes += [a, (cx + mid[0] * 1.35, cy + mid[1] * 1.35)]
        mf.polygon(spikes + [cap[-1], (cx + 0.9 * r, cy - 0.3 * r), (cx - 0.9 * r, cy - 0.3 * r)])
    elif p.style == "long":
        mf.polygon(arc(cx, cy, 1.06 * r, 175, 365, 18) + [(cx + 0.3 * r, cy - 0.55 * r),
                                                          (cx - 0.5 * r, cy - 0.45 * r)])
    else:
        mf.polygon(arc(cx, cy, 1.05 * r, 185, 355, 16) + [(cx + 0.2 * r, cy - 0.5 * r)])

    mf.use_pen(None)
    mf.use_brush((245, 150, 140))
    mf.poly_polygon([circle(cx + side * 0.55 * r, cy + 0.32 * r, 0.16 * r, 12) for side in (-1, 1)])
    mf.use_brush((40, 30, 30))
    mf.poly_polygon([circle(cx + side * 0.36 * r, cy - 0.02 * r, 0.11 * r, 12) for side in (-1, 1)])
    mf.use_brush((160, 44, 48))
    mf.polygon(arc(cx, cy + 0.05 * r, 0.52 * r, 25, 155, 12) +
               arc(cx, cy - 0.08 * r, 0.5 * r, 145, 35, 10))
    mf.use_pen(OUTLINE)


def main():
    root = pathlib.Path(__file__).resolve().parent.parent
    out = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else root / "resources" / "MF_4PEOPLE.wmf"
    mf = MetaFile()
    draw_scene(mf)
    out.write_bytes(mf.finish())


if __name__ == "__main__":
    main()
