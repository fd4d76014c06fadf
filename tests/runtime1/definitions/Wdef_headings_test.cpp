// The stored form of a column heading: 204 bytes as they lie in memory, the
// slots of the two texts zero. Expected bytes were worked out with Python's
// struct module ('<3BxfB3x2i4B2h8B2i17f5B3sB3s3B5s2i56s8x').
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "platform/stream.h"
#include "runtime1/definitions/Wdef.h"

namespace qm7 {
namespace {

// Reads two hex digits per byte; a trailing odd digit is ignored and stoi throws on a non-hex
// pair.
std::string FromHex(std::string_view hex) {
    std::string out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out += char(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
    return out;
}

// 204 bytes: 0, 1, 2 ... in every byte but the text slots, which hold 0xEE.
std::string PatternBytes() {
    // Byte i holds i + 1, at most 196, so every stored byte differs and any byte read from the
    // wrong offset shows.
    std::string bytes(204, '\0');
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i >= 196 ? 0xEE : i + 1);
    return bytes;
}

// One distinctive value per field, so each must land at a known offset in the 204 bytes.
TEST(GridHeading, FieldsAtTheirBytes) {
    grid_head_type32 h;
    h.alignment = conc_aligned;
    h.typefaces = Ttypeface_Set{tf_bold, tf_underline};
    h.editable = tanto_faz;
    h.minimum = -9999999.0f;
    h.decimals = 10;
    h.heading_visible = 1;
    h.original_column = -2;
    h.pixel_width96 = 480;
    h.output_case = lower_case_output;
    h.HelpContext = 2040;
    h.localization_number = 1101;
    h.column_data[gc_12] = 1.5f;
    h.timeline_basis = tlpb_hours;
    h.SortStateAscending = verdadeiro;
    h.span = span_R51;
    h.extra_column_type = tnc_other;
    h.special_colour = -16;
    h.hint = u"click to sort";
    h.heading = u"Concordance";
    const std::string b = GridHeadType32Bytes(h);
    ASSERT_EQ(b.size(), 204u);
    const std::string expected = FromHex("060503007f9618cb0a000000000000000000000000000001"
                                         "feffe0010200000000000000f80700004d04000000000000"
                                         "000000000000000000000000000000000000000000000000"
                                         "000000000000000000000000000000000000000000000000"
                                         "0000000000000000000000000000c03f0800020065000000"
                                         "03000000000000000000000000000000f0ffffff");
    EXPECT_EQ(b.substr(0, 140), expected);
    EXPECT_EQ(b.substr(140), std::string(64, '\0')); // spare bytes and the texts' slots
}

TEST(GridHeading, StoredBytesComeBackByteForByte) {
    const std::string pattern = PatternBytes();
    // Loading skips the 0xEE text slots, so both texts come back empty.
    const grid_head_type32 h = GridHeadType32FromBytes(pattern);
    EXPECT_TRUE(h.hint.empty());
    EXPECT_TRUE(h.heading.empty());
    // Offsets 40 to 43 hold 0x29 to 0x2C, read little-endian.
    EXPECT_EQ(h.localization_number, int32_t(0x2C2B2A29));
    // The span keeps its raw byte, 117 from offset 116.
    EXPECT_EQ(uint8_t(h.span), 117);
    std::string expected = pattern;
    // Writing zeroes the last eight bytes, the texts' slots; all other bytes must match the input.
    expected.replace(196, 8, 8, '\0');
    EXPECT_EQ(GridHeadType32Bytes(h), expected); // padding and spare bytes kept

    platform::TMemoryStream s;
    grid_head_type32 with_texts = h;
    with_texts.heading = u"Freq.";
    with_texts.hint = u"frequency";
    // Two records written back to back take 408 bytes, 204 each.
    ASSERT_TRUE(GridHeadingToStream(s, with_texts));
    ASSERT_TRUE(GridHeadingToStream(s, with_texts));
    EXPECT_EQ(s.Size(), 408);
    s.SetPosition(0);
    grid_head_type32 back;
    // A text set before reading must be cleared, not kept.
    back.heading = u"left over";
    ASSERT_TRUE(GridHeadingFromStream(s, back));
    // One read consumes exactly one record.
    EXPECT_EQ(s.Position(), 204);
    EXPECT_EQ(GridHeadType32Bytes(back), expected);
    EXPECT_TRUE(back.heading.empty());
    EXPECT_TRUE(back.hint.empty());
}

TEST(GridHeading, ShortStreamGivesFalseAndWhatCame) {
    platform::TMemoryStream s;
    const std::string pattern = PatternBytes();
    s.WriteBuffer(pattern.data(), 30);
    s.SetPosition(0);
    grid_head_type32 h;
    h.HelpContext = 99;
    h.heading = u"old";
    // Only 30 bytes arrive: the read returns false yet keeps them, zeroes the other 174 and clears
    // the texts, so HelpContext 99 and the old heading are lost.
    EXPECT_FALSE(GridHeadingFromStream(s, h));
    EXPECT_EQ(s.Position(), 30);
    std::string expected = pattern.substr(0, 30) + std::string(174, '\0');
    EXPECT_EQ(GridHeadType32Bytes(h), expected);
    EXPECT_EQ(h.HelpContext, 0);
    EXPECT_TRUE(h.heading.empty());

    // An empty stream also gives false and leaves an all-zero record.
    platform::TMemoryStream empty;
    EXPECT_FALSE(GridHeadingFromStream(empty, h));
    EXPECT_EQ(GridHeadType32Bytes(h), std::string(204, '\0'));
}

} // namespace
} // namespace qm7
