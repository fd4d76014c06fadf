#!/usr/bin/env python3
"""Makes the icon files of the graphics tests with struct and zlib alone.

two_sizes.ico: a 16x16 32-bit entry (every pixel R200 G100 B50, opaque, but
the top-left one pure blue), a 32x32 24-bit entry (every pixel R0 G160 B0,
the top-left one masked out) and a 256x256 PNG entry (R10 G20 B30, opaque).
count_past_end.ico: a directory that claims 5 entries but holds 1.
offset_past_end.ico: one 16x16 entry whose data would lie past the end.
"""
import struct
import zlib


def bmp_entry(size, bitcount, pixel, masked_top_left=False):
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, bitcount, 0, 0, 0, 0, 0, 0)
    rows = []
    for y in range(size - 1, -1, -1):  # bottom-up
        row = b""
        for x in range(size):
            r, g, b, a = pixel(x, y)
            row += bytes([b, g, r, a]) if bitcount == 32 else bytes([b, g, r])
        row += b"\0" * ((4 - len(row) % 4) % 4)
        rows.append(row)
    mask_row_bytes = ((size + 31) // 32) * 4
    mask = b""
    for y in range(size - 1, -1, -1):
        row = bytearray(mask_row_bytes)
        if masked_top_left and y == 0:
            row[0] = 0x80
        mask += bytes(row)
    return header + b"".join(rows) + mask


def png(size, rgba):
    raw = b"".join(b"\0" + bytes(rgba) * size for _ in range(size))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    ihdr = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b"")


def icon(entries, claimed=None, offset_shift=0):
    count = len(entries)
    out = struct.pack("<HHH", 0, 1, claimed if claimed is not None else count)
    offset = 6 + 16 * count
    data = b""
    for width, bitcount, blob in entries:
        out += struct.pack("<BBBBHHII", width % 256, width % 256, 0, 0, 1, bitcount, len(blob),
                           offset + len(data) + offset_shift)
        data += blob
    return out + data


def first(x, y):
    return (0, 0, 255, 255) if (x, y) == (0, 0) else (200, 100, 50, 255)


e16 = (16, 32, bmp_entry(16, 32, first))
e32 = (32, 24, bmp_entry(32, 24, lambda x, y: (0, 160, 0, 255), masked_top_left=True))
e256 = (256, 32, png(256, (10, 20, 30, 255)))
open("two_sizes.ico", "wb").write(icon([e16, e32, e256]))
open("count_past_end.ico", "wb").write(icon([e16], claimed=5))
open("offset_past_end.ico", "wb").write(icon([e16], offset_shift=10_000))
