/*
 * Checks the named colour table and the colour helpers. BuildMyColourArray must equal the global
 * MyColourArray: 138 web colours followed by six of the suite's own. NameOfAMyColourArrayColour
 * and ColourOfAMyColourArrayName search such a table in opposite directions. Web colour names
 * convert both ways, and two numeric helpers are compared with values worked out from the formulas
 * given in the comments.
 */
#include "runtime1/display/colour_utils.h"

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

namespace qm7 {
namespace {

TEST(ColourArray, WebColoursOnceEachThenTheSuitesOwn) {
    const TMyColourArray array = BuildMyColourArray();
    EXPECT_EQ(MyColourArray, array);
    // ASSERT stops the test here, because the suffix taken below assumes at least six entries.
    ASSERT_EQ(array.size(), 138u + 6u);
    EXPECT_EQ(array.front(), (platform::TIdentMapEntry{0xFFF8F0, u"AliceBlue"}));
    const auto named = [&array](std::u16string_view name) {
        return std::ranges::any_of(array, [name](const auto& e) { return e.Name == name; });
    };
    EXPECT_TRUE(named(u"Aqua"));
    // Cyan converts to the same value as Aqua (0xFFFF00), yet only Aqua is in the table. Of
    // Fuchsia and Magenta, only Fuchsia is kept.
    EXPECT_FALSE(named(u"Cyan"));
    EXPECT_TRUE(named(u"Fuchsia"));
    EXPECT_FALSE(named(u"Magenta"));
    // The last six entries are the suite's own colours and follow the web colours.
    const TMyColourArray own(array.end() - 6, array.end());
    const TMyColourArray expected = {
        {0xE4F0F2, u"VLightOlive_TMS"}, {0x7BEEFF, u"Yellow_TMS"}, {0x8CC0B1, u"LightOlive"},
        {0xFDEADA, u"LightBlue_TMS"},   {0xFADAC4, u"BlueX_TMS"},  {0xFDF0D7, u"LightSkyBlue_TMS"},
    };
    EXPECT_EQ(own, expected);
}

TEST(ColourArray, NamesAndColoursLookEachOtherUp) {
    const TMyColourArray array = BuildMyColourArray();
    EXPECT_EQ(NameOfAMyColourArrayColour(0x7BEEFF, array), u"Yellow_TMS");
    EXPECT_EQ(NameOfAMyColourArrayColour(0xFFFF00, array), u"Aqua");
    EXPECT_EQ(NameOfAMyColourArrayColour(0x123456, array), u"");
    // An empty table finds no name and gives an empty string.
    EXPECT_EQ(NameOfAMyColourArrayColour(0xFFFF00, {}), u"");
    EXPECT_EQ(ColourOfAMyColourArrayName(u"LightOlive", array), 0x8CC0B1);
    // Name lookup ignores case, so "snow" finds the Snow entry.
    EXPECT_EQ(ColourOfAMyColourArrayName(u"snow", array), 0xFAFAFF);
    // A name that is missing or empty gives kNoColour. Its value, 0x1FFFFFFF, lies above the
    // 24-bit colour range.
    EXPECT_EQ(ColourOfAMyColourArrayName(u"Cyan", array), kNoColour);
    EXPECT_EQ(ColourOfAMyColourArrayName(u"", array), kNoColour);
    EXPECT_EQ(kNoColour, 0x1FFFFFFF);
}

TEST(WebColourNames, ToAndFromNames) {
    // A colour with no web name maps to "Black", not to an empty string.
    EXPECT_EQ(WebColourToName(0x123456), u"Black");
    EXPECT_EQ(WebColourToName(0xFFFF00), u"Aqua");
    EXPECT_EQ(WebColourToName(0xFF00FF), u"Fuchsia");
    EXPECT_EQ(WebColourToName(0xFAFAFF), u"Snow");
    EXPECT_EQ(NameToWebColour(u"Snow"), 0xFAFAFF);
    EXPECT_EQ(NameToWebColour(u"darkslateBLUE"), 0x8B3D48);
    EXPECT_EQ(NameToWebColour(u"Cyan"), 0xFFFF00);
    // An unknown name, or one with the clWeb prefix, gives 0.
    EXPECT_EQ(NameToWebColour(u"Grey"), 0);
    EXPECT_EQ(NameToWebColour(u"clWebSnow"), 0);
}

// Darkness values from Python: 1 - (0.299 R + 0.587 G + 0.114 B) / 255.
TEST(ContrastingBackground, WhiteBehindDarkColours) {
    struct Case {
        TColor colour, expected;
    };
    // 0x808080 (darkness 0.498) and 0x7F7F7F (0.502) sit on either side of the switch point. The
    // last two cases show that only the low three bytes are judged: the system colour's bytes are
    // nearly black and kNoColour's are white.
    const Case cases[] = {
        {0x00FFFF, 0x000000},   // yellow, darkness 0.114
        {0x800000, 0xFFFFFF},   // navy, 0.943
        {0x808080, 0x000000},   // 0.498
        {0x7F7F7F, 0xFFFFFF},   // 0.502
        {0x0000FF, 0xFFFFFF},   // red, 0.701
        {0x00FF00, 0x000000},   // lime, 0.413
        {0x000000, 0xFFFFFF},   // black
        {0xFFFFFF, 0x000000},   // white
        {-16777201, 0xFFFFFF},  // a system colour
        {0x1FFFFFFF, 0x000000}, // no colour: its low bytes are white
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetContrastingBackgroundColour(c.colour), c.expected) << std::hex << c.colour;
}

// Expected values from Python: per channel (w * a + (255 - w) * b) // 256.
TEST(MixColors, WeightedChannelsFromTheLowThreeBytes) {
    struct Case {
        TColor a, b;
        int32_t weight;
        TColor expected;
    };
    // Worked example for the first case: each channel is (128 * 255 + 127 * 0) / 256 = 127, so the
    // result is 0x7F7F7F. In the 0x7F123456 case, the top byte of a is ignored.
    const Case cases[] = {
        {0xFFFFFF, 0x000000, 128, 0x7F7F7F},
        {0x0000FF, 0xFF0000, 64, 0xBE003F},
        {0xFFFFFF, 0x000000, 255, 0xFEFEFE},
        {0xFFFFFF, 0x000000, 300, 0xFEFEFE}, // taken as 255
        {0xFFFFFF, 0x123456, -5, 0x113355},  // taken as 0: 255/256 of b
        {0x7F123456, 0x00ABCDEF, 200, 0x325476},
        {-16777201, 0x000000, 255, 0x00000E}, // a system colour's low bytes
    };
    for (const Case& c : cases)
        EXPECT_EQ(MixColors(c.a, c.b, c.weight), c.expected) << std::hex << c.a << " " << c.b;
}

} // namespace
} // namespace qm7
