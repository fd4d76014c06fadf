/*
 * Maps a number to display colours through a five-row cycle. SearchFoundColoursFromNumber indexes
 * a fixed table by RowOf, and the typeface variant wraps the same row with bold.
 * TextColourFromNumber picks by its own switch and falls back to the global style's text colour.
 */
#include "runtime1/languages/language_utils.h"

#include <array>

#include "runtime1/display/MyTMSStyleBase.h"
#include "runtime1/display/TMS_utils.h"

namespace qm7 {

namespace {

constexpr TColor kWhite = 0xFFFFFF;
constexpr TColor kCream = 0xF0FBFF;
constexpr TColor kDarkGreen = 0x006400;
constexpr TColor kDarkBlue = 0x8B0000;
constexpr TColor kPurple = 0x800080;
constexpr TColor kMaroon = 0x000080;
constexpr TColor kNavy = 0x800000;
constexpr TColor kBlue = 0xFF0000;
constexpr TColor kDarkViolet = 0xD30094;

// The row of n: n mod 5, a negative remainder counting as 4.
int32_t RowOf(int32_t n) {
    const int32_t r = n % 5;
    return r < 0 ? 4 : r;
}

// In TMyCanvasColourRec order: text, selected text, background, selected
// background.
constexpr std::array<TMyCanvasColourRec, 5> kFoundColours = {{
    {{kWhite, kDarkGreen, kDarkGreen, kWhite}},
    {{kCream, kDarkBlue, kDarkBlue, kCream}},
    {{kWhite, kWhite, kPurple, kPurple}},
    {{kCream, kMaroon, kMaroon, kCream}},
    {{kWhite, kNavy, kNavy, kWhite}},
}};

} // namespace

TMyCanvasColourRec SearchFoundColoursFromNumber(int32_t n) {
    // For example, n = 7 gives row 2 and n = -3 gives row 4.
    return kFoundColours[size_t(RowOf(n))];
}

TMyCanvasColourRecAndTypeface SearchFoundColoursAndFontStyleFromNumber(int32_t n) {
    return {SearchFoundColoursFromNumber(n), {tf_bold}, {tf_bold}};
}

TColor TextColourFromNumber(int32_t n) {
    // Unlike RowOf, a negative remainder is not folded. n = -1 gives the style's text colour,
    // while SearchFoundColoursFromNumber(-1) uses row 4.
    const int32_t r = n % 5;
    switch (r) {
    case 1:
        return kBlue;
    case 2:
        return kDarkGreen;
    case 3:
        return kDarkBlue;
    case 4:
        return kDarkViolet;
    default: // 0 and negative remainders
        return GetABaseTMSTextColour(GlobalTMSStyle);
    }
}

} // namespace qm7
