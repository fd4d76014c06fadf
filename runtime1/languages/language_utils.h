// Colours by number, for languages and for the search words of displays that
// show several of them at once.
//
// A number n picks a row by n mod 5, a negative remainder counting as row 4.
// Pure functions, except that TextColourFromNumber reads GlobalTMSStyle
// (meant for the host's user-interface thread).
#pragma once

#include <cstdint>

#include "platform/export.h"
#include "runtime1/core/my_types_mini.h"

namespace qm7 {

// Text, selected text, background and selected background of row n mod 5:
// white on dark green, cream on dark blue, white on purple, cream on maroon,
// white on navy; the selected colours are the background on the text colour,
// except in row 2 (white on purple both ways).
QM7_EXPORT TMyCanvasColourRec SearchFoundColoursFromNumber(int32_t n);
// The same colours, both typefaces {tf_bold}.
QM7_EXPORT TMyCanvasColourRecAndTypeface SearchFoundColoursAndFontStyleFromNumber(int32_t n);
// Blue, dark green, dark blue, dark violet for n mod 5 of 1 to 4; for 0 and
// negative remainders the current visual style's text colour.
QM7_EXPORT TColor TextColourFromNumber(int32_t n);

} // namespace qm7
