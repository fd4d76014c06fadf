/*
 * Compares the HLS colour conversions with tables from hls_oracle.h that the test names tie to
 * Python's colorsys. The tables cover named colours to hue, luminance and saturation, luminance
 * shifts, and the colour-table sort orders. Each oracle row carries its own input and expected
 * result, and separate checks cover round trips.
 */
#include "platform/hls.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/webcolours.h"

namespace qm7::platform {
namespace {

#include "hls_oracle.h"

TEST(Hls, NamedColoursAgreeWithColorsys) {
    for (const THlsOracle& o : kHlsOracle) {
        const THls hls = ColorRGBToHLS(o.colour);
        // The first three elements of the name label a failing row.
        EXPECT_EQ(hls, (THls{o.h, o.l, o.s})) << std::string(o.name, o.name + 3);
    }
}

TEST(Hls, LuminanceShiftsAgreeWithColorsysAndStayInRange) {
    for (const TLumaOracle& o : kLumaOracle)
        EXPECT_EQ(ColorAdjustLuma(o.colour, o.amount), o.adjusted)
            << std::hex << o.colour << " " << std::dec << o.amount;
    // Raising pure black must give an equal grey in all three channels; it must not stay at zero.
    EXPECT_EQ(ColorAdjustLuma(0, 19), 0x141414);
}

TEST(Hls, BackAndForthKeepsGreysAndPrimaries) {
    for (int32_t c : {0x000000, 0xFFFFFF, 0x0000FF, 0x00FF00, 0xFF0000, 0x808080})
        EXPECT_EQ(ColorHLSToRGB(ColorRGBToHLS(c)), c) << std::hex << c;
    // A hue of 320 taken modulo 240 is 80, which must give the same colour as a hue of 80.
    EXPECT_EQ(ColorHLSToRGB({240 + 80, 120, 240}), 0x00FF00); // hue taken modulo 240
}

TEST(Hls, SortKindsGiveColorsysOrdersAndTiesKeepTableOrder) {
    for (const TSortOracle& o : kSortOracle) {
        // Each sort kind starts from a fresh copy in table order, because ties must keep that
        // order.
        std::vector<TIdentMapEntry> table;
        for (const THlsOracle& e : kHlsOracle)
            table.push_back({e.colour, e.name});
        SortColourArray(table, o.kind);
        std::u16string order;
        for (const TIdentMapEntry& e : table)
            order += e.Name + u" ";
        EXPECT_EQ(order, o.order) << int(o.kind);
    }
}

} // namespace
} // namespace qm7::platform
