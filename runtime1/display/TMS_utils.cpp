/*
 * Maps a style ordinal to its colours. A table of fourteen palettes holds nine colours per row,
 * and Palette picks the row for an ordinal, sending out-of-range ordinals to the last row. The
 * palette getters each read one field of that row. The word-category getters either forward to the
 * style's background or text getter, or ignore the style and return a fixed named colour. The
 * standard colour sets gather four getters into one record, and the search variants pass it
 * through Swapped so the plain and selected roles trade places.
 */
#include "runtime1/display/TMS_utils.h"

#include <array>
#include <utility>

namespace qm7 {

namespace {

// The fields are filled positionally from each kPalettes row, so their order must match the column
// order of the table.
struct TStylePalette {
    TColor background, highlighted_text, highlight_background;
    TColor gradient_light, gradient_dark, button;
    TColor scroll_text, scroll_light, scroll_dark;
};

// The short alias keeps the table aligned; entries using it hold the system button-face value, not
// an RGB colour, and must be resolved where they are drawn.
constexpr TColor face = kButtonFaceColour;

// clang-format off
constexpr std::array<TStylePalette, 14> kPalettes = {{
    {0xFDEADA, 0xFFFFFF, 0xFADAC4, 0xFDEADA, 0xFADAC4, 0xE3B28D, 0x000000, 0xFADDC6, 0xDEC4B0},
    {0xCBC0FF, 0xFFFFFF, 0xCBC0FF, 0xE1E4FF, 0xB469FF, 0xCBC0FF, 0x000000, 0xC1B6FF, 0xCBC0FF},
    {0xCFF0EA, 0xFFFFFF, 0x8CC0B1, 0xE4F0F2, 0x8CC0B1, 0x447A63, 0x000000, 0xCFF0EA, 0x81BFAE},
    {0xFFF8F0, 0x000000, 0xFFF8F0, 0xFFFFF0, 0xFDF0D7, 0xFFF8F0, 0x000000, 0xFFFFFF, 0xFBEDD3},
    {0xFCEBDC, 0x000000, 0xFFF8F8, 0xFDEADA, 0xFCDBC1, 0xFCEBDC, 0x000000, 0xFFF8F0, 0xED9564},
    {face,     0xFFFFFF, 0xFADAC4, 0xFFFFFF, 0xC0C0C0, face,     0x000000, face,     0xC0C0C0},
    {0xFFF8F0, 0x000000, 0x7BEEFF, 0xFDEADA, 0xFADAC4, 0xF0DAC7, 0x73391F, 0xFFF8F0, 0xF6E8DC},
    {0xFFFFFF, 0x000000, 0x7BEEFF, 0xFFFFFF, 0xEDE5E0, 0xEDE5E0, 0x000000, 0xFFFFFF, 0xEEEAE6},
    {0xBFBFBF, 0x000000, 0x7BEEFF, 0xBFBFBF, 0x919191, 0x919191, 0xFFFFFF, 0xC0C0C0, 0x4B4B4B},
    {0xFFFFFF, 0x000000, 0x7BEEFF, 0xF6F6F6, 0xDEDEDE, 0xE5E5E5, 0x000000, 0xF3F3F3, 0xD4D4D4},
    {0xFFFFFF, 0x000000, 0x7BEEFF, 0xF6F6F6, 0xDEDEDE, 0xF7F6F5, 0x000000, 0xF3F3F3, 0xD4D4D4},
    {0xFFFFFF, 0xFFFFFF, 0xA9A9A9, 0xF6F6F6, 0xDEDEDE, 0xB2B2B2, 0x000000, 0xF3F3F3, 0xD4D4D4},
    {0xD3D3D3, 0xFFFFFF, 0xA9A9A9, 0xC0C0C0, 0x908070, 0x363636, 0x000000, 0xF3F3F3, 0xD4D4D4},
    {0xFDEADA, 0xFFFFFF, 0xE0A57D, face,     face,     face,     0x000000, face,     face},
}};
// clang-format on

// Styles beyond the table, and negative ones, use its last row.
const TStylePalette& Palette(TTMSStyle style) {
    // The table size is cast to the style type so both bounds are checked in one type. Style 5 is
    // inside and reads row 5; styles 13 and 20 and -1 all read row 13.
    const bool inside = style >= 0 && style < TTMSStyle(kPalettes.size());
    return kPalettes[inside ? size_t(style) : kPalettes.size() - 1];
}

// Values follow the 0x00BBGGRR layout, so blue sits in the high byte (kBlue 0xFF0000) and red in
// the low byte (kRed 0x0000FF).
constexpr TColor kBlack = 0x000000;
constexpr TColor kGrey = 0x808080;
constexpr TColor kBlue = 0xFF0000;
constexpr TColor kMaroon = 0x000080;
constexpr TColor kDarkGreen = 0x006400;
constexpr TColor kDarkViolet = 0xD30094;
constexpr TColor kDarkSlateBlue = 0x8B3D48;
constexpr TColor kRed = 0x0000FF;
constexpr TColor kLemonChiffon = 0xCDFAFF;
constexpr TColor kGreen = 0x008000;
constexpr TColor kSilver = 0xC0C0C0;
constexpr TColor kPurple = 0x800080;
constexpr TColor kGold = 0x00D7FF;

// Works on a copy, swapping text with selected text and background with selected background. The
// caller's record is left unchanged.
TMyCanvasColourRec Swapped(const TMyCanvasColourRec& c) {
    TMyCanvasColourRec s = c;
    std::swap(s.colours[tct_text], s.colours[tct_selected_text]);
    std::swap(s.colours[tct_background], s.colours[tct_selected_background]);
    return s;
}

} // namespace

// The style is ignored, so the text colour is black even for palettes whose backgrounds are dark.
TColor GetABaseTMSTextColour(TTMSStyle) {
    return kBlack;
}
TColor GetABaseTMSBackgroundColour(TTMSStyle style) {
    return Palette(style).background;
}
TColor GetABaseTMSHighlightedTextColour(TTMSStyle style) {
    return Palette(style).highlighted_text;
}
TColor GetABaseTMSHighlightBackgroundColour(TTMSStyle style) {
    return Palette(style).highlight_background;
}
TColor GetABaseTMSGradientBackgroundLightColour(TTMSStyle style) {
    return Palette(style).gradient_light;
}
TColor GetABaseTMSGradientBackgroundDarkColour(TTMSStyle style) {
    return Palette(style).gradient_dark;
}
TColor GetABaseTMSButtonColour(TTMSStyle style) {
    return Palette(style).button;
}
TColor GetABaseTMSScrollTextColour(TTMSStyle style) {
    return Palette(style).scroll_text;
}
TColor GetABaseTMSScrollLightBackgroundColour(TTMSStyle style) {
    return Palette(style).scroll_light;
}
TColor GetABaseTMSScrollDarkBackgroundColour(TTMSStyle style) {
    return Palette(style).scroll_dark;
}

// Every background getter from here on forwards to the style's palette background, so editing a
// palette's first column changes all these categories together.
TColor GetABaseTMSBackgroundColour_TAGS(TTMSStyle style) {
    return GetABaseTMSBackgroundColour(style);
}
TColor GetABaseTMSBackgroundColour_SEARCHWORD(TTMSStyle style) {
    return GetABaseTMSBackgroundColour(style);
}
TColor GetABaseTMSBackgroundColour_MAINSORT(TTMSStyle style) {
    return GetABaseTMSBackgroundColour(style);
}
TColor GetABaseTMSBackgroundColour_SECONDSORT(TTMSStyle style) {
    return GetABaseTMSBackgroundColour(style);
}
TColor GetABaseTMSBackgroundColour_THIRDSORT(TTMSStyle style) {
    return GetABaseTMSBackgroundColour(style);
}
TColor GetABaseTMSBackgroundColour_CONTEXTWORD(TTMSStyle style) {
    return GetABaseTMSBackgroundColour(style);
}
TColor GetABaseTMSBackgroundColour_DELETED(TTMSStyle style) {
    return GetABaseTMSBackgroundColour(style);
}
TColor GetABaseTMSBackgroundColour_MOSTFREQUENT(TTMSStyle style) {
    return GetABaseTMSBackgroundColour(style);
}
TColor GetABaseTMSBackgroundColour_VIEWTEXT(TTMSStyle style) {
    return GetABaseTMSBackgroundColour(style);
}
TColor GetABaseTMSColour_CLOUD_WORD_BACKGROUND(TTMSStyle style) {
    return GetABaseTMSBackgroundColour(style);
}
TColor GetABaseTMSColour_CLOUD_BACKGROUND(TTMSStyle style) {
    return GetABaseTMSBackgroundColour(style);
}

// These two follow the style's text colour, which is currently black for every style.
TColor GetABaseTMSTextColour_VIEWTEXT(TTMSStyle style) {
    return GetABaseTMSTextColour(style);
}
TColor GetABaseTMSColour_CLOUD_WORD(TTMSStyle style) {
    return GetABaseTMSTextColour(style);
}

// The fixed-colour getters keep the style parameter unnamed because the result never depends on
// it.
TColor GetABaseTMSTextColour_TAGS(TTMSStyle) {
    return kGrey;
}
TColor GetABaseTMSTextColour_DELETED(TTMSStyle) {
    return kGrey;
}
TColor GetABaseTMSColour_TIMELINE_QUANTITY_FILL(TTMSStyle) {
    return kGrey;
}
TColor GetABaseTMSTextColour_SEARCHWORD(TTMSStyle) {
    return kBlue;
}
TColor GetABaseTMSTextColour_MAINSORT(TTMSStyle) {
    return kMaroon;
}
TColor GetABaseTMSTextColour_VIEWTEXT_KWS(TTMSStyle) {
    return kMaroon;
}
TColor GetABaseTMSColour_TIMELINE_YEAR_DIVIDER(TTMSStyle) {
    return kMaroon;
}
TColor GetABaseTMSTextColour_SECONDSORT(TTMSStyle) {
    return kDarkGreen;
}
TColor GetABaseTMSTextColour_THIRDSORT(TTMSStyle) {
    return kDarkViolet;
}
TColor GetABaseTMSTextColour_CONTEXTWORD(TTMSStyle) {
    return kDarkSlateBlue;
}
TColor GetABaseTMSTextColour_MOSTFREQUENT(TTMSStyle) {
    return kRed;
}
TColor GetABaseTMSColour_CLOUD_SHAPE(TTMSStyle) {
    return kRed;
}
TColor GetABaseTMSColour_TIMELINE_QUANTITY_LINE(TTMSStyle) {
    return kRed;
}
TColor GetABaseTMSColour_SORT_TRIANGLE(TTMSStyle) {
    return kRed;
}
TColor GetABaseTMSBackgroundColour_VIEWTEXT_KWS(TTMSStyle) {
    return kLemonChiffon;
}
TColor GetABaseTMSColour_TIMELINE_HITS_LINE(TTMSStyle) {
    return kGreen;
}
TColor GetABaseTMSColour_TIMELINE_HITS_BLOB(TTMSStyle) {
    return kBlack;
}
TColor GetABaseTMSColour_TIMELINE_QUANTITY_BLOB(TTMSStyle) {
    return kBlack;
}
TColor GetABaseTMSColour_TIMELINE_HORIZ_DIVIDER(TTMSStyle) {
    return kSilver;
}
TColor GetABaseTMSColour_WONT_FIT(TTMSStyle) {
    return kPurple;
}
TColor GetABaseTMSUNwantedTextColour(TTMSStyle) {
    return kGold;
}
TColor GetABaseTMSUNWantedBackgroundColour(TTMSStyle) {
    return kDarkGreen;
}

// The four values fill the record's colours positionally, so their order must match the indices
// that Swapped exchanges.
TMyCanvasColourRec StyleStandardColours(TTMSStyle style) {
    return {{GetABaseTMSTextColour(style), GetABaseTMSHighlightedTextColour(style),
             GetABaseTMSBackgroundColour(style), GetABaseTMSHighlightBackgroundColour(style)}};
}

TMyCanvasColourRec StyleStandardColoursViewtext(TTMSStyle style) {
    return {{GetABaseTMSTextColour_VIEWTEXT(style), GetABaseTMSHighlightedTextColour(style),
             GetABaseTMSBackgroundColour_VIEWTEXT(style),
             GetABaseTMSHighlightBackgroundColour(style)}};
}

// The second member is the default typeface {tf_strikeout} and the third, the highlight typeface,
// is left empty.
TMyCanvasColourRecAndTypeface StyleStandardColoursAndTypeface(TTMSStyle style) {
    return {StyleStandardColours(style), {tf_strikeout}, {}};
}

TMyCanvasColourRecAndTypeface StyleStandardColoursAndTypefaceViewtext(TTMSStyle style) {
    return {StyleStandardColoursViewtext(style), {tf_strikeout}, {}};
}

// For style 0, plain text becomes 0xFFFFFF on 0xFADAC4, while black on 0xFDEADA becomes the
// selected pair; both typefaces are bold.
TMyCanvasColourRecAndTypeface SearchStandardColoursAndTypeface(TTMSStyle style) {
    return {Swapped(StyleStandardColours(style)), {tf_bold}, {tf_bold}};
}

TMyCanvasColourRecAndTypeface SearchStandardColoursAndTypefaceViewText(TTMSStyle style) {
    return {Swapped(StyleStandardColoursViewtext(style)), {tf_bold}, {tf_bold}};
}

} // namespace qm7
