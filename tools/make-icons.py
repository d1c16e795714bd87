#!/usr/bin/env python3
"""Writes the program's icon: a pointer in front of a stock, drawn on a
pixel grid in the editor's grey, as an SVG and as PNGs of every size the
desktop asks for.

    tools/make-icons.py [folder]        (default: desktop/icons)

The drawing is pixel art, so every size is made by whole-number scaling of
one of two hand-made grids (16 and 32 pixels) and stays sharp; the SVG is
the 32-pixel grid as squares with crisp edges. Run it by hand after a change
and commit what it writes.
"""

import pathlib
import struct
import sys
import zlib

COLOURS = {
    "K": (0, 0, 0, 255),
    "W": (255, 255, 255, 255),
    "l": (192, 192, 192, 255),  # the editor's button face
    "d": (128, 128, 128, 255),
    "R": (255, 0, 0, 255),  # a stock's hotspot
    "t": (0, 128, 128, 255),
    ".": (0, 0, 0, 0),
}

# A stock as its list shows it: a bevelled grey tile with the image (an
# hourglass, with its hotspot in red) in a sunken white well. In front of
# it, the pointer it animates.
HOURGLASS_12 = [
    "KKKKKKKKKKKK",
    "WKttttttttKW",
    "WWKttttttKWW",
    "WWWKttttKWWW",
    "WWWWKttKWWWW",
    "WWWWWRKWWWWW",
    "WWWWWKKWWWWW",
    "WWWWKWWKWWWW",
    "WWWKWWWWKWWW",
    "WWKWWttWWKWW",
    "WKWttttttWKW",
    "KKKKKKKKKKKK",
]


def tile_32():
    """22 x 22 at (1, 1): black edge, white and grey bevel, sunken well."""
    face = [["l"] * 20 for _ in range(20)]
    for i in range(20):
        face[0][i] = "W"
        face[i][0] = "W"
        face[19][i] = "d"
        face[i][19] = "d"
    for i in range(14):
        face[3][3 + i] = "d"
        face[3 + i][3] = "d"
        face[16][3 + i] = "W"
        face[3 + i][16] = "W"
    for y, row in enumerate(HOURGLASS_12):
        for x, key in enumerate(row):
            face[4 + y][4 + x] = key
    rows = ["." * 32, ".K" + "K" * 20 + "K"]
    rows += [".K" + "".join(row) + "K" for row in face]
    rows.append(".K" + "K" * 20 + "K")
    return rows


TILE_32 = tile_32()

ARROW_32 = [
    "K..........",
    "KK.........",
    "KWK........",
    "KWWK.......",
    "KWWWK......",
    "KWWWWK.....",
    "KWWWWWK....",
    "KWWWWWWK...",
    "KWWWWWWWK..",
    "KWWWWWWWWK.",
    "KWWWWWWWWWK",
    "KWWWWWWKKKKK",
    "KWWWKWWK....",
    "KWWK.KWWK...",
    "KWK..KWWK...",
    "KK....KWWK..",
    "K.....KWWK..",
    ".......KWWK.",
    ".......KKK..",
]

TILE_16 = [
    "KKKKKKKKKKK",
    "KWWWWWWWWdK",
    "KWddddddWdK",
    "KWdKKKKKWdK",
    "KWdWKtKWWdK",
    "KWdWWRWWWdK",
    "KWdWKWKWWdK",
    "KWdKKKKKWdK",
    "KWWWWWWWWdK",
    "KddddddddddK"[:11],
    "KKKKKKKKKKK",
]

ARROW_16 = [
    "K......",
    "KK.....",
    "KWK....",
    "KWWK...",
    "KWWWK..",
    "KWWWWK.",
    "KWWWWWK",
    "KWWKKKK",
    "KWK....",
    "KK.....",
    "K......",
]


def compose(size, under, over, at):
    rows = [list(row.ljust(size, ".")[:size]) for row in under[:size]]
    rows += [list("." * size) for _ in range(size - len(rows))]
    ox, oy = at
    for y, row in enumerate(over):
        for x, key in enumerate(row):
            if key != "." and 0 <= oy + y < size and 0 <= ox + x < size:
                rows[oy + y][ox + x] = key
    return ["".join(row) for row in rows]


GRID_32 = compose(32, TILE_32, ARROW_32, (18, 13))
GRID_16 = compose(16, TILE_16, ARROW_16, (9, 5))

# Each size and the grid it is scaled from.
SIZES = [(16, GRID_16), (32, GRID_32), (48, GRID_16), (64, GRID_32), (128, GRID_32),
         (256, GRID_32)]


def padded(grid, size):
    rows = [row.ljust(size, ".")[:size] for row in grid[:size]]
    return rows + ["." * size] * (size - len(rows))


def png(grid, size):
    grid_size = len(grid)
    scale = size // grid_size
    rows = padded(grid, grid_size)
    raw = bytearray()
    for y in range(size):
        raw.append(0)  # no filter
        for x in range(size):
            raw.extend(COLOURS[rows[y // scale][x // scale]])

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def svg(grid):
    size = len(grid)
    rows = padded(grid, size)
    out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{size}" height="{size}" '
           f'viewBox="0 0 {size} {size}" shape-rendering="crispEdges">']
    for y, row in enumerate(rows):
        x = 0
        while x < size:
            key = row[x]
            end = x
            while end < size and row[end] == key:
                end += 1
            if key != ".":
                r, g, b, _ = COLOURS[key]
                out.append(f'<rect x="{x}" y="{y}" width="{end - x}" height="1" '
                           f'fill="#{r:02x}{g:02x}{b:02x}"/>')
            x = end
    out.append("</svg>")
    return "\n".join(out) + "\n"


def main():
    folder = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "desktop/icons")
    folder.mkdir(parents=True, exist_ok=True)
    for size, grid in SIZES:
        assert size % len(grid) == 0
        (folder / f"pomrel-{size}.png").write_bytes(png(grid, size))
    (folder / "pomrel.svg").write_text(svg(GRID_32))


if __name__ == "__main__":
    main()
