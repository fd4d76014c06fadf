// Colours in hue, luminance and saturation, and the sorting of colour
// tables.
//
// HLS values lie on 0 .. 240 each, the scale of the system's colour dialog:
// the hue, luminance and saturation of the usual double-hexcone model (as
// Python's colorsys computes them on 0 .. 1) times 240, rounded half to
// even, a hue of 240 wrapping to 0. Colours are colour references
// 0x00BBGGRR; a negative value (a system colour) is resolved first.
//
// Everything here is pure and may be called from any thread.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/export.h"
#include "platform/webcolours.h"

namespace qm7::platform {

struct THls {
    int32_t hue = 0, luminance = 0, saturation = 0;
    bool operator==(const THls&) const = default;
};

QM7_EXPORT THls ColorRGBToHLS(int32_t colour);
// Components are taken within 0 .. 240 (hue modulo 240).
QM7_EXPORT int32_t ColorHLSToRGB(THls hls);
// The colour with its luminance moved by amount (of 240), kept within
// 0 .. 240: the platform's highlight (positive) and shadow (negative)
// variants. Black raised by 19 gives 0x141414.
QM7_EXPORT int32_t ColorAdjustLuma(int32_t colour, int32_t amount);

// The keys a colour table can be sorted on.
enum TColourSortKind : uint8_t {
    srtHue,
    srtSaturation,
    srtLuminance,
    srtRed,
    srtGreen,
    srtBlue,
    srtValue, // the largest of red, green and blue
    srtName,  // ASCII case ignored
};

// Sorts the table ascending on the key; entries with equal keys keep their
// order.
QM7_EXPORT void SortColourArray(std::vector<TIdentMapEntry>& table, TColourSortKind kind);

} // namespace qm7::platform
