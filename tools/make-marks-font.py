#!/usr/bin/env python3
"""Writes the font "Pomrel Marks": the half-width voiced sound marks (U+FF9E)
and (U+FF9F) and nothing else, drawn against the kana before them.

    tools/make-marks-font.py [output]   (default: framework/PomrelMarks.ttf)

The user-interface font lists this family first, so these two characters
come from it and every other one from the Japanese font after it. The
Japanese fonts at hand draw each mark in the middle of a cell of its own, a
gap away from its kana, so that "ﾍﾙﾌﾟ" reads as "ﾍﾙﾌ ﾟ"; here the mark sits at
the left edge of its cell and reaches a little into the cell before it, and
its cell ends as a kana's does, a side bearing after its ink, so that the
letter after it stands where it would stand after any letter.

The vertical metrics are read from IPA P Gothic, so that a line of text is
as high as with that font alone and the dialogs keep their base units. The
shapes are our own: a ring and two strokes, as polygons.
"""

import math
import pathlib
import struct
import sys

METRICS_FONT = "/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf"
FAMILY = "Pomrel Marks"
POSTSCRIPT_NAME = "PomrelMarks-Regular"

# In units of the metrics font's em (2048): a half-width cell is 1024 wide.
OVERHANG = 200  # how far a mark reaches into the cell before it
# The blank after a mark's ink: what the metrics font's half-width kana leave
# after theirs (their median is 103 units).
RIGHT_BEARING = 100


def read_tables(data):
    count = struct.unpack_from(">H", data, 4)[0]
    tables = {}
    for i in range(count):
        tag, _, offset, length = struct.unpack_from(">4sIII", data, 12 + 16 * i)
        tables[tag.decode("latin-1")] = data[offset:offset + length]
    return tables


def vertical_metrics(path):
    tables = read_tables(pathlib.Path(path).read_bytes())
    head, hhea, os2 = tables["head"], tables["hhea"], tables["OS/2"]
    return {
        "units_per_em": struct.unpack_from(">H", head, 18)[0],
        "ascender": struct.unpack_from(">h", hhea, 4)[0],
        "descender": struct.unpack_from(">h", hhea, 6)[0],
        "line_gap": struct.unpack_from(">h", hhea, 8)[0],
        "fs_selection": struct.unpack_from(">H", os2, 62)[0],
        "typo": struct.unpack_from(">hhh", os2, 68),
        "win": struct.unpack_from(">HH", os2, 74),
    }


def ring(cx, cy, outer, inner, n=20):
    """A ring as two contours: the outer one clockwise, the hole the other way."""
    def points(r, clockwise):
        step = -1 if clockwise else 1
        return [(round(cx + r * math.cos(2 * math.pi * i * step / n + math.pi / 2)),
                 round(cy + r * math.sin(2 * math.pi * i * step / n + math.pi / 2)))
                for i in range(n)]
    return [points(outer, True), points(inner, False)]


def stroke(top_left, bottom_left, width):
    """A slanted stroke of the given width, clockwise."""
    (x0, y0), (x1, y1) = top_left, bottom_left
    return [(x0, y0), (x0 + width, y0), (x1 + width, y1), (x1, y1)]


def voiced_mark():
    shift = -OVERHANG
    return [stroke((shift + 70, 1690), (shift + 190, 1290), 105),
            stroke((shift + 330, 1690), (shift + 450, 1290), 105)]


def semi_voiced_mark():
    return ring(-OVERHANG + 300, 1478, 215, 120)


def glyph_bytes(contours):
    if not contours:
        return b""
    xs = [x for c in contours for x, _ in c]
    ys = [y for c in contours for _, y in c]
    out = struct.pack(">hhhhh", len(contours), min(xs), min(ys), max(xs), max(ys))
    ends, total = [], 0
    for c in contours:
        total += len(c)
        ends.append(total - 1)
    out += struct.pack(">%dH" % len(ends), *ends)
    out += struct.pack(">H", 0)  # no instructions
    points = [p for c in contours for p in c]
    out += bytes([0x01]) * len(points)  # every point on the curve, full-size deltas
    px = py = 0
    xdata, ydata = b"", b""
    for x, y in points:
        xdata += struct.pack(">h", x - px)
        ydata += struct.pack(">h", y - py)
        px, py = x, y
    out += xdata + ydata
    while len(out) % 4:
        out += b"\0"
    return out


def name_table():
    records = [(0, "Made by tools/make-marks-font.py of the Pomrel editor"), (1, FAMILY),
               (2, "Regular"), (3, FAMILY + " Regular"), (4, FAMILY), (5, "Version 1.0"),
               (6, POSTSCRIPT_NAME)]
    strings, entries = b"", []
    for name_id, text in records:
        encoded = text.encode("utf-16-be")
        entries.append(struct.pack(">HHHHHH", 3, 1, 0x409, name_id, len(encoded), len(strings)))
        strings += encoded
    header = struct.pack(">HHH", 0, len(records), 6 + 12 * len(records))
    return header + b"".join(entries) + strings


def cmap_table(first_char, first_glyph, count):
    last_char = first_char + count - 1
    seg_count = 2
    delta = (first_glyph - first_char) & 0xFFFF
    search_range = 2 * 2 ** int(math.log2(seg_count))
    sub = struct.pack(">HHHHHH", 4, 0, 0, seg_count * 2, search_range,
                      int(math.log2(search_range / 2)))
    sub += struct.pack(">H", seg_count * 2 - search_range)
    sub += struct.pack(">HH", last_char, 0xFFFF) + struct.pack(">H", 0)
    sub += struct.pack(">HH", first_char, 0xFFFF)
    sub += struct.pack(">HH", delta, 1) + struct.pack(">HH", 0, 0)
    sub = sub[:2] + struct.pack(">H", len(sub)) + sub[4:]
    return struct.pack(">HHHHI", 0, 1, 3, 1, 12) + sub


def checksum(data):
    data += b"\0" * (-len(data) % 4)
    return sum(struct.unpack(">%dI" % (len(data) // 4), data)) & 0xFFFFFFFF


def build(metrics):
    glyphs = [[], voiced_mark(), semi_voiced_mark()]  # .notdef, U+FF9E, U+FF9F
    glyf, loca = b"", []
    for contours in glyphs:
        loca.append(len(glyf))
        glyf += glyph_bytes(contours)
    loca.append(len(glyf))
    all_x = [x for g in glyphs for c in g for x, _ in c]
    all_y = [y for g in glyphs for c in g for _, y in c]
    bbox = (min(all_x), min(all_y), max(all_x), max(all_y))
    lsbs = [min((x for c in g for x, _ in c), default=0) for g in glyphs]
    advances = [max((x for c in g for x, _ in c), default=0) + RIGHT_BEARING for g in glyphs]
    average_advance = sum(advances[1:]) // len(advances[1:])
    points = max(sum(len(c) for c in g) for g in glyphs)
    contours = max(len(g) for g in glyphs)

    upm = metrics["units_per_em"]
    head = struct.pack(">IIIIHHqqhhhhHHhhh", 0x00010000, 0x00010000, 0, 0x5F0F3CF5, 0x000B, upm,
                       0, 0, *bbox, 0, 8, 2, 1, 0)
    hhea = struct.pack(">IhhhHhhhhhh4hhH", 0x00010000, metrics["ascender"], metrics["descender"],
                       metrics["line_gap"], max(advances), min(lsbs),
                       min(a - (bbox[2] - l) for a, l in zip(advances, lsbs)), bbox[2], 1, 0, 0,
                       0, 0, 0, 0, 0, len(glyphs))
    hmtx = b"".join(struct.pack(">Hh", a, l) for a, l in zip(advances, lsbs))
    maxp = struct.pack(">IHHHHHHHHHHHHHH", 0x00010000, len(glyphs), points, contours, 0, 0, 2, 0,
                       0, 0, 0, 0, 0, 0, 0)
    typo, win = metrics["typo"], metrics["win"]
    os2 = struct.pack(">HhHHH10hh10sIIII4sHHHhhhHHIIhhHHH", 4, average_advance, 400, 5, 0,
                      0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, b"\0" * 10,
                      0, 0x00020000, 0, 0, b"PMRL",  # half-width forms block
                      metrics["fs_selection"] & 0x00C0 or 0x0040, 0xFF9E, 0xFF9F,
                      typo[0], typo[1], typo[2], win[0], win[1],
                      1 << 17, 0,  # the Japanese code page
                      0, 0, 0, 0x20, 0)
    post = struct.pack(">IIhhIIIII", 0x00030000, 0, -100, 50, 0, 0, 0, 0, 0)
    tables = {
        "OS/2": os2, "cmap": cmap_table(0xFF9E, 1, 2), "glyf": glyf, "head": head,
        "hhea": hhea, "hmtx": hmtx, "loca": struct.pack(">%dI" % len(loca), *loca),
        "maxp": maxp, "name": name_table(), "post": post,
    }
    tags = sorted(tables)
    entry_selector = int(math.log2(len(tags)))
    search_range = 16 * 2 ** entry_selector
    directory = struct.pack(">IHHHH", 0x00010000, len(tags), search_range, entry_selector,
                            16 * len(tags) - search_range)
    offset = 12 + 16 * len(tags)
    body = b""
    for tag in tags:
        data = tables[tag]
        directory += struct.pack(">4sIII", tag.encode("latin-1"), checksum(data), offset,
                                 len(data))
        padded = data + b"\0" * (-len(data) % 4)
        body += padded
        offset += len(padded)
    font = bytearray(directory + body)
    head_offset = struct.unpack_from(">I", font, 12 + 16 * tags.index("head") + 8)[0]
    struct.pack_into(">I", font, head_offset + 8, (0xB1B0AFBA - checksum(bytes(font))) & 0xFFFFFFFF)
    return bytes(font)


def main():
    root = pathlib.Path(__file__).resolve().parent.parent
    out = (pathlib.Path(sys.argv[1]) if len(sys.argv) > 1
           else root / "framework" / "PomrelMarks.ttf")
    out.write_bytes(build(vertical_metrics(METRICS_FONT)))


if __name__ == "__main__":
    main()
