/*
 * Checks the two-way mapping between 32-bit colour values and text. ColorToString writes a known
 * name, or "$" followed by eight hex digits. TryStringToColor reads that form back, along with
 * other spellings, and leaves its output alone when it fails.
 */
#include "platform/colourident.h"

#include <gtest/gtest.h>

namespace qm7::platform {
namespace {

// The low byte is red, as clRed at 0x0000FF shows. Values with 0xFF in the top byte carry a system
// colour index in their low bits.
TEST(ColourIdent, IdentifiersWhereTheyExistElseEightHexDigits) {
    const struct {
        int32_t colour;
        std::u16string_view text;
    } cases[] = {
        {0x0000FF, u"clRed"},
        {0xFFFF00, u"clAqua"},
        {0xA4A0A0, u"clMedGray"},
        {int32_t(0xFF00000F), u"clBtnFace"},
        {int32_t(0xFF00001E), u"clMenuBar"},
        {kColourNone, u"clNone"},
        {kColourDefault, u"clDefault"},
        {0x00FF8000, u"$00FF8000"},
        {int32_t(0xFF000019), u"$FF000019"}, // index 25 names no system colour
        {int32_t(0xFAFAFF), u"$00FAFAFF"},   // a web colour is written as a number
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ColorToString(c.colour), c.text);
        // Starting from -7 means a read that returns true without storing anything would fail the
        // comparison below.
        int32_t back = -7;
        ASSERT_TRUE(TryStringToColor(c.text, back)) << std::string(c.text.begin(), c.text.end());
        EXPECT_EQ(back, c.colour);
    }
}

TEST(ColourIdent, ReadsWebNamesIntegersAndAnyCaseButNothingElse) {
    int32_t colour = 0;
    EXPECT_TRUE(TryStringToColor(u"CLBTNFACE", colour));
    EXPECT_EQ(colour, int32_t(0xFF00000F));
    EXPECT_TRUE(TryStringToColor(u"clWebSnow", colour));
    EXPECT_EQ(colour, 0xFAFAFF);
    EXPECT_TRUE(TryStringToColor(u"16711680", colour));
    EXPECT_EQ(colour, 0xFF0000);
    EXPECT_TRUE(TryStringToColor(u"0x10", colour));
    EXPECT_EQ(colour, 16);
    // Setting 5 first lets the last check show that every failed read, including a near-miss name,
    // left the value alone.
    colour = 5;
    EXPECT_FALSE(TryStringToColor(u"junk", colour));
    EXPECT_FALSE(TryStringToColor(u"", colour));
    EXPECT_FALSE(TryStringToColor(u"clRedd", colour));
    EXPECT_EQ(colour, 5);
}

} // namespace
} // namespace qm7::platform
