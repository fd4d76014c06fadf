/*
 * Checks the colours that each numbered TTMSStyle gives, and the category colours and standard
 * colour sets built on them. RowOf gathers the nine style-dependent getters into one TPaletteRow,
 * so ExpectRow can compare a whole palette at once. ExpectRow also checks that the plain text
 * colour is black for each style it is given. Category getters are tested in two ways: some must
 * equal the style's background, and others must return one fixed colour whatever style is passed.
 * The standard sets are compared against the palette of style 0 and against a literal set for
 * style 7.
 */
#include "runtime1/display/TMS_utils.h"

#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "platform/syscolours.h"
#include "runtime1/core/wdef_mini.h"

namespace qm7 {
namespace {

using TStyleColour = TColor (*)(TTMSStyle);

// The field order matches the order RowOf fills in, and the brace lists in the tests rely on that
// same order.
struct TPaletteRow {
    TColor background, highlighted_text, highlight_background, gradient_light, gradient_dark,
        button, scroll_text, scroll_light, scroll_dark;
};

TPaletteRow RowOf(TTMSStyle s) {
    return {GetABaseTMSBackgroundColour(s),
            GetABaseTMSHighlightedTextColour(s),
            GetABaseTMSHighlightBackgroundColour(s),
            GetABaseTMSGradientBackgroundLightColour(s),
            GetABaseTMSGradientBackgroundDarkColour(s),
            GetABaseTMSButtonColour(s),
            GetABaseTMSScrollTextColour(s),
            GetABaseTMSScrollLightBackgroundColour(s),
            GetABaseTMSScrollDarkBackgroundColour(s)};
}

// SCOPED_TRACE tags every failure with the style number, so a wrong field can be traced to its row
// when several styles run in one test.
void ExpectRow(TTMSStyle style, const TPaletteRow& e) {
    SCOPED_TRACE(style);
    const TPaletteRow r = RowOf(style);
    EXPECT_EQ(r.background, e.background);
    EXPECT_EQ(r.highlighted_text, e.highlighted_text);
    EXPECT_EQ(r.highlight_background, e.highlight_background);
    EXPECT_EQ(r.gradient_light, e.gradient_light);
    EXPECT_EQ(r.gradient_dark, e.gradient_dark);
    EXPECT_EQ(r.button, e.button);
    EXPECT_EQ(r.scroll_text, e.scroll_text);
    EXPECT_EQ(r.scroll_light, e.scroll_light);
    EXPECT_EQ(r.scroll_dark, e.scroll_dark);
    // The text colour is kept out of the row because it is expected to be black for every style
    // passed here, out-of-range ones included.
    EXPECT_EQ(GetABaseTMSTextColour(style), 0x000000);
}

TEST(StylePalettes, RowsOfTheStyles) {
    // kButtonFaceColour is a system colour constant rather than an RGB value, so the rows that use
    // it hold the unresolved constant.
    const TColor face = kButtonFaceColour;
    ExpectRow(0, {0xFDEADA, 0xFFFFFF, 0xFADAC4, 0xFDEADA, 0xFADAC4, 0xE3B28D, 0x000000, 0xFADDC6,
                  0xDEC4B0});
    ExpectRow(5, {face, 0xFFFFFF, 0xFADAC4, 0xFFFFFF, 0xC0C0C0, face, 0x000000, face, 0xC0C0C0});
    ExpectRow(6, {0xFFF8F0, 0x000000, 0x7BEEFF, 0xFDEADA, 0xFADAC4, 0xF0DAC7, 0x73391F, 0xFFF8F0,
                  0xF6E8DC});
    ExpectRow(8, {0xBFBFBF, 0x000000, 0x7BEEFF, 0xBFBFBF, 0x919191, 0x919191, 0xFFFFFF, 0xC0C0C0,
                  0x4B4B4B});
    ExpectRow(12, {0xD3D3D3, 0xFFFFFF, 0xA9A9A9, 0xC0C0C0, 0x908070, 0x363636, 0x000000, 0xF3F3F3,
                   0xD4D4D4});
    // Styles 13 and 14 and the out-of-range values 200 and -1 all give this same row, so a
    // negative or too large style does not fail but lands on it.
    const TPaletteRow last = {0xFDEADA, 0xFFFFFF, 0xE0A57D, face, face, face, 0x000000, face, face};
    for (TTMSStyle style : {13, 14, 200, -1})
        ExpectRow(style, last);
}

TEST(StylePalettes, ButtonFaceIsTheSystemColour) {
    // Its top byte of 0xFF marks a system colour. MyColourToRGB resolves it to the platform's real
    // button face colour, looked up through platform::SystemColour.
    EXPECT_EQ(uint32_t(kButtonFaceColour), 0xFF00000Fu);
    EXPECT_EQ(MyColourToRGB(GetABaseTMSButtonColour(5)),
              TColor(*platform::SystemColour(platform::kSystemColourBtnFace)));
}

TEST(CategoryColours, BackgroundAndTextOfTheStyle) {
    // Every getter listed here is expected to return exactly the style's own background, for each
    // style tried below.
    const std::vector<TStyleColour> backgrounds = {
        GetABaseTMSBackgroundColour_TAGS,      GetABaseTMSBackgroundColour_SEARCHWORD,
        GetABaseTMSBackgroundColour_MAINSORT,  GetABaseTMSBackgroundColour_SECONDSORT,
        GetABaseTMSBackgroundColour_THIRDSORT, GetABaseTMSBackgroundColour_CONTEXTWORD,
        GetABaseTMSBackgroundColour_DELETED,   GetABaseTMSBackgroundColour_MOSTFREQUENT,
        GetABaseTMSBackgroundColour_VIEWTEXT,  GetABaseTMSColour_CLOUD_WORD_BACKGROUND,
        GetABaseTMSColour_CLOUD_BACKGROUND};
    // Styles 2 and 13 are included even though style 2's row is not checked above, so only the
    // equality with the background is relied on.
    for (TTMSStyle style : {0, 2, 5, 13}) {
        for (TStyleColour f : backgrounds)
            EXPECT_EQ(f(style), GetABaseTMSBackgroundColour(style)) << style;
        EXPECT_EQ(GetABaseTMSTextColour_VIEWTEXT(style), 0x000000);
        EXPECT_EQ(GetABaseTMSColour_CLOUD_WORD(style), 0x000000);
    }
}

TEST(CategoryColours, FixedWhateverTheStyle) {
    struct Case {
        TStyleColour f;
        TColor colour;
    };
    // Each getter is paired with the one colour it must return. The loop checks that the colour
    // stays the same for normal styles and for the out-of-range 13 and -3.
    const Case cases[] = {
        {GetABaseTMSTextColour_TAGS, 0x808080},
        {GetABaseTMSTextColour_DELETED, 0x808080},
        {GetABaseTMSColour_TIMELINE_QUANTITY_FILL, 0x808080},
        {GetABaseTMSTextColour_SEARCHWORD, 0xFF0000},
        {GetABaseTMSTextColour_MAINSORT, 0x000080},
        {GetABaseTMSTextColour_VIEWTEXT_KWS, 0x000080},
        {GetABaseTMSColour_TIMELINE_YEAR_DIVIDER, 0x000080},
        {GetABaseTMSTextColour_SECONDSORT, 0x006400},
        {GetABaseTMSTextColour_THIRDSORT, 0xD30094},
        {GetABaseTMSTextColour_CONTEXTWORD, 0x8B3D48},
        {GetABaseTMSTextColour_MOSTFREQUENT, 0x0000FF},
        {GetABaseTMSColour_CLOUD_SHAPE, 0x0000FF},
        {GetABaseTMSColour_TIMELINE_QUANTITY_LINE, 0x0000FF},
        {GetABaseTMSColour_SORT_TRIANGLE, 0x0000FF},
        {GetABaseTMSBackgroundColour_VIEWTEXT_KWS, 0xCDFAFF},
        {GetABaseTMSColour_TIMELINE_HITS_LINE, 0x008000},
        {GetABaseTMSColour_TIMELINE_HITS_BLOB, 0x000000},
        {GetABaseTMSColour_TIMELINE_QUANTITY_BLOB, 0x000000},
        {GetABaseTMSColour_TIMELINE_HORIZ_DIVIDER, 0xC0C0C0},
        {GetABaseTMSColour_WONT_FIT, 0x800080},
        {GetABaseTMSUNwantedTextColour, 0x00D7FF},
        {GetABaseTMSUNWantedBackgroundColour, 0x006400},
    };
    for (const Case& c : cases)
        for (TTMSStyle style : {0, 5, 12, 13, -3})
            EXPECT_EQ(c.f(style), c.colour) << std::hex << c.colour << " style " << style;
}

TEST(StandardColourSets, StyleAndSearchSets) {
    // Style 7's set is the same for ordinary text and for view text. It is compared only as a
    // whole four-entry record.
    const TMyCanvasColourRec seven = {{0x000000, 0x000000, 0xFFFFFF, 0x7BEEFF}};
    EXPECT_EQ(StyleStandardColours(7), seven);
    EXPECT_EQ(StyleStandardColoursViewtext(7), seven);
    // For style 0 the set holds black text, then the row's highlighted text, background and
    // highlight background colours, in that order.
    const TMyCanvasColourRec zero = {{0x000000, 0xFFFFFF, 0xFDEADA, 0xFADAC4}};
    EXPECT_EQ(StyleStandardColours(0), zero);

    // The default typeface is struck out, as these sets have always been
    // made; ordinary text drawn with it is struck through.
    for (auto f : {StyleStandardColoursAndTypeface, StyleStandardColoursAndTypefaceViewtext}) {
        const TMyCanvasColourRecAndTypeface set = f(0);
        EXPECT_EQ(set.colourset, zero);
        // Only the default typeface carries tf_strikeout, and highlight_typeface stays empty.
        EXPECT_EQ(set.default_typeface, Ttypeface_Set{tf_strikeout});
        EXPECT_TRUE(set.highlight_typeface.Empty());
    }

    // The search set swaps the first two entries and the last two entries of style 0's set.
    const TMyCanvasColourRec swapped = {{0xFFFFFF, 0x000000, 0xFADAC4, 0xFDEADA}};
    for (auto f : {SearchStandardColoursAndTypeface, SearchStandardColoursAndTypefaceViewText}) {
        const TMyCanvasColourRecAndTypeface set = f(0);
        EXPECT_EQ(set.colourset, swapped);
        // Search sets use bold for both default and highlighted text.
        EXPECT_EQ(set.default_typeface, Ttypeface_Set{tf_bold});
        EXPECT_EQ(set.highlight_typeface, Ttypeface_Set{tf_bold});
    }
}

} // namespace
} // namespace qm7
