#!/usr/bin/env python3
"""Draws the program's icons and tool-bar bitmaps as 16-colour PNG files.

Run from anywhere: python3 draw_images.py [--preview FILE]
The images are pixel art in the classic 16-colour palette; palette entry 0
is transparent. --preview also writes one enlarged sheet of all images (on a
grey checkerboard) for looking at them.
"""

import math
import os
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))

# Letters used in the drawings, palette order.
PALETTE = [
    ('.', (0, 0, 0)),          # transparent
    ('K', (0, 0, 0)),          # black
    ('r', (128, 0, 0)),        # dark red
    ('g', (0, 128, 0)),        # dark green
    ('y', (128, 128, 0)),      # olive
    ('b', (0, 0, 128)),        # dark blue
    ('m', (128, 0, 128)),      # dark magenta
    ('c', (0, 128, 128)),      # dark cyan
    ('l', (192, 192, 192)),    # light grey
    ('d', (128, 128, 128)),    # dark grey
    ('R', (255, 0, 0)),        # red
    ('G', (0, 255, 0)),        # green
    ('Y', (255, 255, 0)),      # yellow
    ('B', (0, 0, 255)),        # blue
    ('C', (0, 255, 255)),      # cyan
    ('W', (255, 255, 255)),    # white
]
INDEX = {letter: i for i, (letter, _) in enumerate(PALETTE)}


class Canvas:
    def __init__(self, width, height):
        self.width, self.height = width, height
        self.px = [[0] * width for _ in range(height)]

    def set(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.px[y][x] = INDEX[colour]

    def get(self, x, y):
        return PALETTE[self.px[y][x]][0]

    def fill(self, x0, y0, x1, y1, colour):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.set(x, y, colour)

    def frame(self, x0, y0, x1, y1, colour):
        for x in range(x0, x1 + 1):
            self.set(x, y0, colour)
            self.set(x, y1, colour)
        for y in range(y0, y1 + 1):
            self.set(x0, y, colour)
            self.set(x1, y, colour)

    def line(self, x0, y0, x1, y1, colour):
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
        err = dx + dy
        while True:
            self.set(x0, y0, colour)
            if x0 == x1 and y0 == y1:
                return
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    def disc(self, cx, cy, radius, colour):
        for y in range(self.height):
            for x in range(self.width):
                if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= radius * radius:
                    self.set(x, y, colour)

    def blit(self, x0, y0, art):
        """Copies an ASCII drawing; blanks and '.' leave the canvas as it is."""
        for dy, row in enumerate(art):
            for dx, letter in enumerate(row):
                if letter not in ' .':
                    self.set(x0 + dx, y0 + dy, letter)

    def outline(self, colour, inside, diagonal=False):
        """Puts `colour` on every transparent pixel next to a pixel of `inside`."""
        steps = [(-1, 0), (1, 0), (0, -1), (0, 1)]
        if diagonal:
            steps += [(-1, -1), (1, -1), (-1, 1), (1, 1)]
        marks = []
        for y in range(self.height):
            for x in range(self.width):
                if self.px[y][x] != 0:
                    continue
                for nx, ny in ((x + sx, y + sy) for sx, sy in steps):
                    if 0 <= nx < self.width and 0 <= ny < self.height \
                            and self.get(nx, ny) in inside:
                        marks.append((x, y))
                        break
        for x, y in marks:
            self.set(x, y, colour)


def from_art(art):
    canvas = Canvas(len(art[0]), len(art))
    for row in art:
        assert len(row) == canvas.width, row
    canvas.blit(0, 0, art)
    return canvas


# --- tool-bar bitmaps, 20 x 17 ---------------------------------------------

def new_sheet():
    return from_art([
        "................Y...",
        "................Y...",
        ".KKKKKKKKK.....YWY..",
        ".KWWWWWWWKK..YYWWWYY",
        ".KWWWWWWWKlK...YWY..",
        ".KWWWWWWWKllK...Y...",
        ".KWWWWWWWKKKK...Y...",
        ".KWRccccccWWK.......",
        ".KWRWWWWWWWWK.......",
        ".KWRccccccWWK.......",
        ".KWRWWWWWWWWK.......",
        ".KWRccccccWWK.......",
        ".KWRWWWWWWWWK.......",
        ".KWRccccccWWK.......",
        ".KWWWWWWWWWWK.......",
        ".KKKKKKKKKKKK.......",
        "....................",
    ])


def open_folder():
    return from_art([
        "....................",
        "....................",
        "..KKKKK.............",
        ".KyyyyyK............",
        ".KyyyyyyKKKKKKKKK...",
        ".KyyKKKKKKKKKKKyyK..",
        ".KyyKWWWWWWWWWKyyK..",
        ".KyyKWccccccWWKyyK..",
        ".KyKKKKKKKKKKKKKKKKK",
        ".KyKYYYYYYYYYYYYYYYK",
        ".KyKYYYYYYYYYYYYYYYK",
        ".KKYYYYYYYYYYYYYYYK.",
        ".KKYYYYYYYYYYYYYYYK.",
        ".KYYYYYYYYYYYYYYYK..",
        ".KKKKKKKKKKKKKKKKK..",
        "....................",
        "....................",
    ])


def disk():
    return from_art([
        "..KKKKKKKKKKKKKKK...",
        "..KbbKllllllllKbbK..",
        "..KbbKllKKllllKbbbK.",
        "..KbbKllKKllllKbbbK.",
        "..KbbKllKKllllKbbbK.",
        "..KbbKllllllllKbbbK.",
        "..KbbbKKKKKKKKbbbbK.",
        "..KbbbbbbbbbbbbbbbK.",
        "..KbbWWWWWWWWWWWbbK.",
        "..KbbWWWWWWWWWWWbbK.",
        "..KbbWddddddddWWbbK.",
        "..KbbWWWWWWWWWWWbbK.",
        "..KbbWddddddWWWWbbK.",
        "..KbbWWWWWWWWWWWbbK.",
        "..KKbWWWWWWWWWWWbbK.",
        "..KKKKKKKKKKKKKKKKK.",
        "....................",
    ])


def printer():
    return from_art([
        "....................",
        ".....KKKKKKKKK......",
        ".....KWWWWWWWK......",
        ".....KWddddWWK......",
        ".....KWWWWWWWK......",
        ".....KWdddddWK......",
        "...KKKKKKKKKKKKK....",
        "..KllllllllllllldK..",
        ".KWWWWWWWWWWWWWWWdK.",
        ".KlllllllllllllGldK.",
        ".KllllllllllllllldK.",
        ".KddddddddddddddddK.",
        ".KdKKKKKKKKKKKKKKdK.",
        ".KKWWWWWWWWWWWWWKKK.",
        "...KWddddddddWWK....",
        "...KKKKKKKKKKKKK....",
        "....................",
    ])


def gear():
    c = Canvas(20, 17)
    cx, cy = 10.0, 8.5
    teeth = 6
    for y in range(c.height):
        for x in range(c.width):
            dx, dy = x + 0.5 - cx, y + 0.5 - cy
            r = math.hypot(dx, dy)
            on_tooth = False
            for k in range(teeth):
                a = 2 * math.pi * k / teeth + math.pi / 2
                along = dx * math.cos(a) + dy * math.sin(a)
                across = abs(-dx * math.sin(a) + dy * math.cos(a))
                if along > 0 and across < 1.7 and r <= 6.9:
                    on_tooth = True
            if 2.1 < r <= 4.9 or (on_tooth and r > 2.1):
                # lit from the upper left: the far rim is in shadow
                c.set(x, y, 'd' if dx + dy > 4.0 else 'l')
    c.outline('K', 'dl', diagonal=True)
    return c


def question():
    c = Canvas(20, 17)
    c.disc(10.0, 8.5, 8.0, 'K')
    c.disc(10.0, 8.5, 7.0, 'B')
    c.blit(6, 3, [
        "..WWWW..",
        ".WWWWWW.",
        ".WW..WW.",
        ".....WW.",
        "....WWW.",
        "...WWW..",
        "...WW...",
        "........",
        "...WW...",
        "...WW...",
    ])
    return c


# --- 32 x 32 bitmaps and icons ----------------------------------------------

def chart():
    c = Canvas(32, 32)
    c.fill(2, 2, 29, 28, 'W')
    c.frame(1, 1, 30, 29, 'K')
    for y in (7, 12, 17, 22):
        for x in range(7, 29, 2):
            c.set(x, y, 'l')
    c.line(5, 4, 5, 26, 'K')    # y axis
    c.line(4, 26, 28, 26, 'K')  # x axis
    for x in range(9, 29, 4):
        c.set(x, 27, 'K')
    for y in range(7, 26, 5):
        c.set(4, y, 'K')
    income = [(6, 21), (10, 16), (14, 18), (18, 11), (22, 13), (27, 5)]
    balance = [(6, 24), (10, 22), (14, 20), (18, 20), (22, 16), (27, 14)]
    for pts, colour in ((balance, 'B'), (income, 'R')):
        for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
            c.line(x0, y0, x1, y1, colour)
            c.line(x0, y0 - 1, x1, y1 - 1, colour)
    c.fill(2, 30, 30, 30, 'd')
    c.fill(31, 2, 31, 30, 'd')
    return c


def note_pad():
    c = Canvas(32, 32)
    c.fill(4, 5, 24, 29, 'Y')
    c.frame(3, 4, 25, 30, 'K')
    c.fill(4, 5, 24, 7, 'c')           # binding strip
    for y in range(11, 29, 3):
        c.line(6, y, 22, y, 'c')
    c.line(8, 9, 8, 29, 'R')           # margin
    for x in range(6, 24, 4):          # spiral rings
        c.blit(x, 1, ["KK", "Kl", "Kl", "dK", "dK", "KK"])
    c.fill(4, 31, 26, 31, 'd')
    c.fill(26, 5, 26, 31, 'd')
    # a pencil lying across the lower right corner, tip to the lower left
    tip, end = (15.0, 28.5), (29.5, 13.0)
    ax, ay = end[0] - tip[0], end[1] - tip[1]
    length = math.hypot(ax, ay)
    body = []
    for y in range(32):
        for x in range(32):
            px, py = x + 0.5 - tip[0], y + 0.5 - tip[1]
            t = (px * ax + py * ay) / length      # along the pencil
            s = abs(px * ay - py * ax) / length   # off its axis
            if t < 0 or t > length:
                continue
            if t < 2.0 and s <= t * 0.7:
                body.append((x, y, 'K'))          # lead
            elif t < 5.0 and s <= 0.7 + (t - 2.0) * 0.45:
                body.append((x, y, 'W'))          # bare wood
            elif t >= 5.0 and s <= 1.9:
                colour = 'Y' if t < length - 4.0 else ('l' if t < length - 2.5 else 'R')
                if t < length - 4.0 and px * ay - py * ax > 0.6 * length:
                    colour = 'y'                  # shaded side
                body.append((x, y, colour))
    for x, y, colour in body:
        c.set(x, y, '.')
    mark = Canvas(32, 32)
    for x, y, colour in body:
        mark.set(x, y, colour)
    mark.outline('K', 'WYylR')
    for y in range(32):
        for x in range(32):
            if mark.px[y][x]:
                c.px[y][x] = mark.px[y][x]
    return c


def program_icon():
    c = Canvas(32, 32)
    # a green ledger book, seen from the front, with its page edges on the right
    c.fill(4, 2, 22, 27, 'g')
    c.frame(3, 1, 23, 28, 'K')
    c.fill(24, 3, 25, 28, 'W')
    c.line(24, 2, 25, 2, 'K')
    c.line(26, 3, 26, 29, 'K')
    c.line(4, 29, 26, 29, 'K')
    for y in range(5, 28, 3):
        c.set(25, y, 'l')
    c.fill(4, 2, 5, 27, 'K')           # spine band
    c.fill(4, 2, 4, 27, 'y')
    c.fill(8, 6, 19, 12, 'W')          # label
    c.frame(8, 6, 19, 12, 'Y')
    c.line(10, 8, 17, 8, 'd')
    c.line(10, 10, 15, 10, 'd')
    # a gold coin in front of it
    cx, cy = 22.5, 22.5
    for y in range(32):
        for x in range(32):
            r = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
            if r <= 8.6:
                c.set(x, y, 'K')
            if r <= 7.6:
                c.set(x, y, 'y')
            if r <= 6.3:
                c.set(x, y, 'Y')
    c.blit(20, 19, [
        "..yyyy",
        ".y....",
        "yyyy..",
        ".y....",
        "yyyy..",
        ".y....",
        "..yyyy",
    ])
    c.blit(18, 17, ["WW", "W."])      # shine
    return c


def info_icon():
    c = Canvas(32, 32)
    c.disc(16.0, 16.0, 15.0, 'K')
    c.disc(16.0, 16.0, 14.0, 'B')
    for y in range(32):
        for x in range(32):
            dx, dy = x + 0.5 - 16.0, y + 0.5 - 16.0
            if 12.0 <= math.hypot(dx, dy) < 14.0 and dx + dy > 9:
                c.set(x, y, 'b')        # shade, lower right
    c.fill(14, 6, 18, 10, 'W')          # dot of the i
    for x, y in ((14, 6), (18, 6), (14, 10), (18, 10)):
        c.set(x, y, 'B')
    c.fill(14, 13, 18, 24, 'W')         # stem
    c.fill(12, 13, 13, 14, 'W')         # serif
    c.fill(12, 24, 20, 26, 'W')         # foot
    return c


IMAGES = {
    'bitmaps/1102.png': new_sheet,
    'bitmaps/1105.png': open_folder,
    'bitmaps/1110.png': disk,
    'bitmaps/1135.png': printer,
    'bitmaps/1156.png': gear,
    'bitmaps/1168.png': question,
    'bitmaps/1144.png': chart,
    'bitmaps/1145.png': note_pad,
    'icons/260.png': program_icon,
    'icons/261.png': info_icon,
}


def chunk(kind, data):
    body = kind + data
    return struct.pack('>I', len(data)) + body + struct.pack('>I', zlib.crc32(body) & 0xffffffff)


def png_indexed(canvas):
    raw = bytearray()
    for row in canvas.px:
        raw.append(0)
        padded = row + [0] * (len(row) % 2)
        for i in range(0, len(padded), 2):
            raw.append((padded[i] << 4) | padded[i + 1])
    return (b'\x89PNG\r\n\x1a\n'
            + chunk(b'IHDR', struct.pack('>IIBBBBB', canvas.width, canvas.height, 4, 3, 0, 0, 0))
            + chunk(b'PLTE', b''.join(bytes(rgb) for _, rgb in PALETTE))
            + chunk(b'tRNS', b'\x00')
            + chunk(b'IDAT', zlib.compress(bytes(raw), 9))
            + chunk(b'IEND', b''))


def png_rgb(width, height, pixels):
    raw = bytearray()
    for y in range(height):
        raw.append(0)
        for x in range(width):
            raw.extend(pixels[y][x])
    return (b'\x89PNG\r\n\x1a\n'
            + chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 2, 0, 0, 0))
            + chunk(b'IDAT', zlib.compress(bytes(raw), 9))
            + chunk(b'IEND', b''))


def preview(canvases, path, scale=10, gap=8):
    width = sum(c.width * scale + gap for c in canvases) + gap
    height = max(c.height for c in canvases) * scale + 2 * gap
    pixels = [[(90, 90, 90)] * width for _ in range(height)]
    left = gap
    for c in canvases:
        for y in range(c.height * scale):
            for x in range(c.width * scale):
                index = c.px[y // scale][x // scale]
                if index == 0:
                    light = ((x // 5) + (y // 5)) % 2
                    rgb = (204, 204, 204) if light else (180, 180, 180)
                else:
                    rgb = PALETTE[index][1]
                pixels[gap + y][left + x] = rgb
        left += c.width * scale + gap
    with open(path, 'wb') as out:
        out.write(png_rgb(width, height, pixels))


def main(argv):
    canvases = []
    for name, draw in IMAGES.items():
        canvas = draw()
        canvases.append(canvas)
        path = os.path.join(HERE, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, 'wb') as out:
            out.write(png_indexed(canvas))
    if len(argv) > 2 and argv[1] == '--preview':
        preview(canvases, argv[2])


if __name__ == '__main__':
    main(sys.argv)
