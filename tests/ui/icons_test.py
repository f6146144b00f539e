"""The program's icons, as the theme and the window use them.

The theme's PNGs (ui/icons/vantrel-<size>.png, all rendered from the SVG)
have the same shape as the largest one, transparent rounded corners
included: each one's alpha is the largest one's, scaled down, within a
quarter. The window's own two images are drawn by hand and stay as they
are: 16 and 32 pixels, 24-bit colour, with no alpha channel, so opaque.

    python3 icons_test.py ICONS_DIR
"""
import struct
import sys
import zlib
from pathlib import Path


def read_png(path):
    """(width, height, channels, rows of bytes) of an 8-bit, non-interlaced
    PNG of colour type 2 (RGB) or 6 (RGBA)."""
    data = path.read_bytes()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", f"{path.name} is not a PNG"
    at, idat = 8, b""
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    assert depth == 8 and interlace == 0 and colour in (2, 6), f"{path.name}: depth {depth}, colour {colour}"
    channels = 3 if colour == 2 else 4
    raw, stride, rows, previous = zlib.decompress(idat), width * channels, [], bytes(width * channels)
    for y in range(height):
        line = raw[y * (stride + 1):(y + 1) * (stride + 1)]
        kind, row = line[0], bytearray(line[1:])
        for x in range(stride):
            left = row[x - channels] if x >= channels else 0
            up = previous[x]
            corner = previous[x - channels] if x >= channels else 0
            if kind == 1:
                row[x] = (row[x] + left) & 255
            elif kind == 2:
                row[x] = (row[x] + up) & 255
            elif kind == 3:
                row[x] = (row[x] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                nearest = min((abs(p - left), 0, left), (abs(p - up), 1, up), (abs(p - corner), 2, corner))[2]
                row[x] = (row[x] + nearest) & 255
        rows.append(bytes(row))
        previous = row
    return width, height, channels, rows


def alpha(png):
    width, height, channels, rows = png
    return [[row[x * channels + 3] / 255 for x in range(width)] for row in rows]


def scaled_down(mask, size):
    """The mask's mean over the part of it that each of size × size pixels covers."""
    scale = len(mask) / size

    def span(i):
        return range(int(i * scale), max(int(i * scale) + 1, round((i + 1) * scale)))

    def mean(x, y):
        cells = [mask[j][i] for j in span(y) for i in span(x)]
        return sum(cells) / len(cells)

    return [[mean(x, y) for x in range(size)] for y in range(size)]


def main(icons):
    failures = []
    largest = alpha(read_png(icons / "vantrel-256.png"))
    for size in (16, 32, 48, 64, 128):
        png = read_png(icons / f"vantrel-{size}.png")
        if png[2] != 4:
            failures.append(f"vantrel-{size}.png has no alpha channel")
            continue
        expected = scaled_down(largest, size)
        worst = max(abs(a - e) for got, want in zip(alpha(png), expected) for a, e in zip(got, want))
        if worst > 0.25:
            failures.append(f"vantrel-{size}.png's alpha is off the largest icon's by {worst:.2f}")
    for size in (16, 32):
        width, height, channels, _ = read_png(icons / f"window-{size}.png")
        if (width, height, channels) != (size, size, 3):
            failures.append(f"window-{size}.png is {width}x{height} with {channels} channels, not {size}x{size} RGB")
    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(Path(sys.argv[1])))
