#!/usr/bin/env python3
"""Writes the two placeholder banner pictures (plain 8-bit RGB PNG files):
banner_320x60.png and banner_640x120.png, a dark band with the product name.
Uses only the standard library. Run from anywhere; writes next to this file."""
import os
import struct
import zlib

GLYPHS = {  # 5 x 7 pixel capitals, one string of five bits per row
    'A': ['01110', '10001', '10001', '11111', '10001', '10001', '10001'],
    'E': ['11111', '10000', '10000', '11110', '10000', '10000', '11111'],
    'F': ['11111', '10000', '10000', '11110', '10000', '10000', '10000'],
    'L': ['10000', '10000', '10000', '10000', '10000', '10000', '11111'],
    'M': ['10001', '11011', '10101', '10101', '10001', '10001', '10001'],
    'N': ['10001', '11001', '10101', '10011', '10001', '10001', '10001'],
    'O': ['01110', '10001', '10001', '10001', '10001', '10001', '01110'],
    'P': ['11110', '10001', '10001', '11110', '10000', '10000', '10000'],
    'R': ['11110', '10001', '10001', '11110', '10100', '10010', '10001'],
    'T': ['11111', '00100', '00100', '00100', '00100', '00100', '00100'],
    'V': ['10001', '10001', '10001', '10001', '10001', '01010', '00100'],
    'Z': ['11111', '00001', '00010', '00100', '01000', '10000', '11111'],
    ' ': ['00000'] * 7,
}
TEXT = 'ZENTROVA PLATFORM'
BACKGROUND = (24, 32, 48)
ACCENT = (232, 120, 32)
INK = (240, 240, 240)


def banner(width, height):
    scale = height // 20                       # glyph pixel size
    text_w = (len(TEXT) * 6 - 1) * scale
    left = (width - text_w) // 2
    top = (height - 7 * scale) // 2
    rows = []
    for y in range(height):
        row = bytearray()
        for x in range(width):
            colour = BACKGROUND
            if y >= height - max(1, height // 15):
                colour = ACCENT            # a thin stripe along the bottom
            gx, gy = x - left, y - top
            if 0 <= gx < text_w and 0 <= gy < 7 * scale:
                cell, col = divmod(gx // scale, 6)
                if col < 5 and GLYPHS[TEXT[cell]][gy // scale][col] == '1':
                    colour = INK
            row += bytes(colour)
        rows.append(row)
    return rows


def png(width, height, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack('>I', len(data)) + body + struct.pack('>I', zlib.crc32(body) & 0xffffffff)
    raw = b''.join(b'\x00' + bytes(r) for r in rows)
    header = struct.pack('>IIBBBBB', width, height, 8, 2, 0, 0, 0)  # 8-bit RGB
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) +
            chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b''))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    for width, height in ((320, 60), (640, 120)):
        path = os.path.join(here, 'banner_%dx%d.png' % (width, height))
        with open(path, 'wb') as out:
            out.write(png(width, height, banner(width, height)))


if __name__ == '__main__':
    main()
