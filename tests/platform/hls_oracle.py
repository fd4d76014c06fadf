#!/usr/bin/env python3
"""Writes hls_oracle.h: the HLS values (0..240) of the named web colours, the
table's order under each sort key, and some luminance shifts, all from
Python's colorsys, for hls_test.cpp. Run from the repository root."""
import colorsys
import re

src = open("platform/webcolours.cpp").read()
named = re.findall(r'\{u"(\w+)", 0x([0-9A-F]{6})\}', src)


def colour_ref(rgb):
    v = int(rgb, 16)
    return (v >> 16) | ((v >> 8) & 255) << 8 | (v & 255) << 16


def channels(c):
    return c & 255, (c >> 8) & 255, (c >> 16) & 255


def hls(c):
    r, g, b = (x / 255 for x in channels(c))
    h, l, s = colorsys.rgb_to_hls(r, g, b)
    return round(h * 240) % 240, round(l * 240), round(s * 240)


def adjusted(c, amount):
    h, l, s = hls(c)
    l = max(0, min(240, l + amount))
    rgb = colorsys.hls_to_rgb(h / 240, l / 240, s / 240)
    r, g, b = (max(0, min(255, round(x * 255))) for x in rgb)
    return r | g << 8 | b << 16


table = [(n, colour_ref(v)) for n, v in named]
keys = {
    "srtHue": lambda e: hls(e[1])[0],
    "srtSaturation": lambda e: hls(e[1])[2],
    "srtLuminance": lambda e: hls(e[1])[1],
    "srtRed": lambda e: channels(e[1])[0],
    "srtGreen": lambda e: channels(e[1])[1],
    "srtBlue": lambda e: channels(e[1])[2],
    "srtValue": lambda e: max(channels(e[1])),
    "srtName": lambda e: e[0].lower(),
}

out = ["// Written by hls_oracle.py from Python's colorsys: do not edit.", "#pragma once", ""]
out.append("struct THlsOracle { const char16_t* name; int32_t colour, h, l, s; };")
out.append("inline const THlsOracle kHlsOracle[] = {")
for n, c in table:
    h, l, s = hls(c)
    out.append(f'    {{u"{n}", 0x{c:06X}, {h}, {l}, {s}}},')
out.append("};")
out.append("")
out.append("struct TSortOracle { TColourSortKind kind; const char16_t* order; };")
out.append("// The names in sorted order, each followed by a blank.")
out.append("inline const TSortOracle kSortOracle[] = {")
for kind, key in keys.items():
    order = "".join(n + " " for n, _ in sorted(table, key=key))
    out.append(f'    {{{kind}, u"{order}"}},')
out.append("};")
out.append("")
out.append("struct TLumaOracle { int32_t colour, amount, adjusted; };")
out.append("inline const TLumaOracle kLumaOracle[] = {")
for c in (0, 0xFFFFFF, 0x800000, 0x0000FF, 0x7BEEFF, 0xC0C0C0, 0x2F4F4F, 0xE4F0F2):
    for a in (19, -19, 240):
        out.append(f"    {{0x{c:06X}, {a}, 0x{adjusted(c, a):06X}}},")
out.append("};")
open("tests/platform/hls_oracle.h", "w").write("\n".join(out) + "\n")
