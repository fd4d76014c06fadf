/*
 * Tests the colours chosen by a number. SearchFoundColoursFromNumber and its bold variant map any
 * 32-bit number to one of five fixed rows of text, selected-text and background colours.
 * TextColourFromNumber gives fixed colours for some numbers and black otherwise. The global style
 * is changed and then restored, and the test checks that the restored value is the default.
 */
#include "runtime1/languages/language_utils.h"

#include <climits>

#include <gtest/gtest.h>

#include "runtime1/display/MyTMSStyleBase.h"

namespace qm7 {
namespace {

constexpr TColor kWhite = 0xFFFFFF, kCream = 0xF0FBFF, kDarkGreen = 0x006400, kDarkBlue = 0x8B0000,
                 kPurple = 0x800080, kMaroon = 0x000080, kNavy = 0x800000;

TEST(ColoursByNumber, RowIsTheNumberModFiveNegativesInTheLast) {
    // text, selected text, background, selected background
    const TMyCanvasColourRec rows[5] = {
        {{kWhite, kDarkGreen, kDarkGreen, kWhite}}, {{kCream, kDarkBlue, kDarkBlue, kCream}},
        {{kWhite, kWhite, kPurple, kPurple}},       {{kCream, kMaroon, kMaroon, kCream}},
        {{kWhite, kNavy, kNavy, kWhite}},
    };
    struct Case {
        int32_t n, row;
    };
    // A number of zero or more picks row n mod 5. A negative number picks row 0 when it is a
    // multiple of five and row 4 otherwise. INT_MAX is 2147483647, which mod 5 gives row 2.
    // INT_MIN is -2147483648, not a multiple of five, so row 4.
    const Case cases[] = {{0, 0},  {1, 1},  {2, 2},  {3, 3},  {4, 4},       {5, 0},      {7, 2},
                          {-1, 4}, {-4, 4}, {-5, 0}, {-6, 4}, {INT_MAX, 2}, {INT_MIN, 4}};
    for (const Case& c : cases) {
        EXPECT_EQ(SearchFoundColoursFromNumber(c.n), rows[c.row]) << c.n;
        const TMyCanvasColourRecAndTypeface bold = SearchFoundColoursAndFontStyleFromNumber(c.n);
        EXPECT_EQ(bold.colourset, rows[c.row]) << c.n;
        EXPECT_EQ(bold.default_typeface, Ttypeface_Set{tf_bold});
        EXPECT_EQ(bold.highlight_typeface, Ttypeface_Set{tf_bold});
    }
    const TMyCanvasColourRec minus_one = SearchFoundColoursFromNumber(-1); // white on navy
    EXPECT_EQ(minus_one.colours[tct_text], kWhite);
    EXPECT_EQ(minus_one.colours[tct_background], kNavy);
}

TEST(ColoursByNumber, TextColour) {
    const TTMSStyle saved = GlobalTMSStyle;
    // The same colours are expected under all three style values, so these numbers do not depend
    // on the style.
    for (TTMSStyle style : {0, 7, 13}) {
        GlobalTMSStyle = style;
        EXPECT_EQ(TextColourFromNumber(1), 0xFF0000);
        EXPECT_EQ(TextColourFromNumber(7), kDarkGreen);
        EXPECT_EQ(TextColourFromNumber(3), kDarkBlue);
        EXPECT_EQ(TextColourFromNumber(4), 0xD30094);
        for (int32_t n : {0, 10, -1, -2, -4, INT_MIN}) // the style's text colour
            EXPECT_EQ(TextColourFromNumber(n), 0x000000) << n;
    }
    GlobalTMSStyle = saved;
    // This holds only if no earlier test left the global style changed.
    EXPECT_EQ(GlobalTMSStyle, kDefaultTMSStyle);
}

} // namespace
} // namespace qm7
