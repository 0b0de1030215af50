#!/usr/bin/env python3
"""Draws the program's raster icons (32x32 RGBA PNG) into images/; stdlib only."""
import math
import os
import struct
import zlib

S = 32


def canvas():
    return [[(0, 0, 0, 0) for _ in range(S)] for _ in range(S)]


def put(img, x, y, c):
    if 0 <= x < S and 0 <= y < S:
        img[y][x] = c


def rect(img, x0, y0, x1, y1, c):
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            put(img, x, y, c)


def frame(img, x0, y0, x1, y1, c):
    for x in range(x0, x1 + 1):
        put(img, x, y0, c)
        put(img, x, y1, c)
    for y in range(y0, y1 + 1):
        put(img, x0, y, c)
        put(img, x1, y, c)


def polygon(img, pts, c):
    for y in range(S):
        for x in range(S):
            px, py = x + 0.5, y + 0.5
            inside = False
            j = len(pts) - 1
            for i in range(len(pts)):
                xi, yi = pts[i]
                xj, yj = pts[j]
                if (yi > py) != (yj > py) and px < (xj - xi) * (py - yi) / (yj - yi) + xi:
                    inside = not inside
                j = i
            if inside:
                put(img, x, y, c)


def disc(img, cx, cy, r, c, inner=0.0):
    for y in range(S):
        for x in range(S):
            d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
            if inner <= d <= r:
                put(img, x, y, c)


def write_png(path, img):
    raw = b"".join(b"\x00" + b"".join(struct.pack("BBBB", *p) for p in row) for row in img)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", S, S, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


INK = (40, 48, 64, 255)
PAPER = (250, 250, 245, 255)
FOLDER = (232, 184, 72, 255)
FOLDER_DARK = (190, 140, 40, 255)
BLUE = (52, 101, 164, 255)
STEEL = (200, 208, 220, 255)
GREEN = (78, 154, 6, 255)


def filenew():
    img = canvas()
    polygon(img, [(6, 2), (20, 2), (26, 8), (26, 30), (6, 30)], INK)
    polygon(img, [(7, 3), (19, 3), (25, 9), (25, 29), (7, 29)], PAPER)
    polygon(img, [(19, 3), (25, 9), (19, 9)], STEEL)
    for y in (13, 17, 21, 25):
        rect(img, 10, y, 22, y, STEEL)
    disc(img, 24, 24, 6, (252, 233, 79, 255))
    disc(img, 24, 24, 6, FOLDER_DARK, inner=5)
    return img


def folder(open_it):
    img = canvas()
    rect(img, 2, 7, 13, 10, FOLDER_DARK)
    rect(img, 2, 10, 29, 27, FOLDER_DARK)
    rect(img, 3, 11, 28, 26, FOLDER)
    if open_it:
        polygon(img, [(7, 15), (31, 15), (26, 27), (2, 27)], (245, 206, 110, 255))
        rect(img, 8, 5, 24, 14, PAPER)
        frame(img, 8, 5, 24, 14, STEEL)
    return img


def filesave():
    img = canvas()
    rect(img, 3, 3, 28, 28, BLUE)
    rect(img, 8, 4, 23, 13, PAPER)
    rect(img, 18, 6, 21, 11, BLUE)
    rect(img, 7, 18, 24, 28, STEEL)
    rect(img, 9, 21, 22, 21, INK)
    rect(img, 9, 24, 22, 24, INK)
    return img


def whatsthis():
    img = canvas()
    disc(img, 16, 16, 14.5, BLUE)
    white = (255, 255, 255, 255)
    disc(img, 16, 12, 6.5, white, inner=3.5)
    rect(img, 9, 12, 12, 16, BLUE)  # opens the hook on the lower left
    rect(img, 14, 17, 18, 21, white)
    rect(img, 14, 24, 18, 27, white)
    return img


def arrow(to_right):
    img = canvas()
    pts = [(4, 12), (17, 12), (17, 5), (29, 16), (17, 27), (17, 20), (4, 20)]
    if not to_right:
        pts = [(S - x, y) for x, y in pts]
    polygon(img, pts, GREEN)
    return img


def main():
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "images")
    os.makedirs(out, exist_ok=True)
    icons = {
        "filenew.png": filenew(),
        "fileopen.png": folder(True),
        "folder3.png": folder(False),
        "filesave.png": filesave(),
        "whatsthis.png": whatsthis(),
        "next.png": arrow(True),
        "prev.png": arrow(False),
    }
    for name, img in icons.items():
        write_png(os.path.join(out, name), img)


if __name__ == "__main__":
    main()
