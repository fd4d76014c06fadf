// The colours of each visual style, the fixed colours of the suite's word
// categories, and the standard colour sets built from them.
//
// A style is given by its ordinal (TTMSStyle): ordinals 0 to 12 have palettes
// of their own; 13 and above, and negative ordinals, share the last palette.
// "Button face" entries are the system colour kButtonFaceColour, to be
// resolved where the colour is drawn. Colours are 0x00BBGGRR. Every routine
// is pure and may be called from any thread.
#pragma once

#include "platform/export.h"
#include "platform/syscolours.h"
#include "runtime1/core/my_types_mini.h"
#include "runtime1/display/MyTMSStyleBase.h"

namespace qm7 {

// The system's button-face colour, 0xFF00000F.
inline constexpr TColor kButtonFaceColour = TColor(0xFF000000u | platform::kSystemColourBtnFace);

// ---- the palette of a style ----
QM7_EXPORT TColor GetABaseTMSTextColour(TTMSStyle style); // always black
QM7_EXPORT TColor GetABaseTMSBackgroundColour(TTMSStyle style);
QM7_EXPORT TColor GetABaseTMSHighlightedTextColour(TTMSStyle style);
QM7_EXPORT TColor GetABaseTMSHighlightBackgroundColour(TTMSStyle style);
QM7_EXPORT TColor GetABaseTMSGradientBackgroundLightColour(TTMSStyle style);
QM7_EXPORT TColor GetABaseTMSGradientBackgroundDarkColour(TTMSStyle style);
QM7_EXPORT TColor GetABaseTMSButtonColour(TTMSStyle style);
QM7_EXPORT TColor GetABaseTMSScrollTextColour(TTMSStyle style);
QM7_EXPORT TColor GetABaseTMSScrollLightBackgroundColour(TTMSStyle style);
QM7_EXPORT TColor GetABaseTMSScrollDarkBackgroundColour(TTMSStyle style);

// ---- word categories: the style's background ----
QM7_EXPORT TColor GetABaseTMSBackgroundColour_TAGS(TTMSStyle style);
QM7_EXPORT TColor GetABaseTMSBackgroundColour_SEARCHWORD(TTMSStyle style);
QM7_EXPORT TColor GetABaseTMSBackgroundColour_MAINSORT(TTMSStyle style);
QM7_EXPORT TColor GetABaseTMSBackgroundColour_SECONDSORT(TTMSStyle style);
QM7_EXPORT TColor GetABaseTMSBackgroundColour_THIRDSORT(TTMSStyle style);
QM7_EXPORT TColor GetABaseTMSBackgroundColour_CONTEXTWORD(TTMSStyle style);
QM7_EXPORT TColor GetABaseTMSBackgroundColour_DELETED(TTMSStyle style);
QM7_EXPORT TColor GetABaseTMSBackgroundColour_MOSTFREQUENT(TTMSStyle style);
QM7_EXPORT TColor GetABaseTMSBackgroundColour_VIEWTEXT(TTMSStyle style);
QM7_EXPORT TColor GetABaseTMSColour_CLOUD_WORD_BACKGROUND(TTMSStyle style);
QM7_EXPORT TColor GetABaseTMSColour_CLOUD_BACKGROUND(TTMSStyle style);

// ---- word categories: the style's text colour ----
QM7_EXPORT TColor GetABaseTMSTextColour_VIEWTEXT(TTMSStyle style);
QM7_EXPORT TColor GetABaseTMSColour_CLOUD_WORD(TTMSStyle style);

// ---- word categories: fixed colours, whatever the style ----
QM7_EXPORT TColor GetABaseTMSTextColour_TAGS(TTMSStyle style);               // grey
QM7_EXPORT TColor GetABaseTMSTextColour_DELETED(TTMSStyle style);            // grey
QM7_EXPORT TColor GetABaseTMSColour_TIMELINE_QUANTITY_FILL(TTMSStyle style); // grey
QM7_EXPORT TColor GetABaseTMSTextColour_SEARCHWORD(TTMSStyle style);         // blue
QM7_EXPORT TColor GetABaseTMSTextColour_MAINSORT(TTMSStyle style);           // maroon
QM7_EXPORT TColor GetABaseTMSTextColour_VIEWTEXT_KWS(TTMSStyle style);       // maroon
QM7_EXPORT TColor GetABaseTMSColour_TIMELINE_YEAR_DIVIDER(TTMSStyle style);  // maroon
QM7_EXPORT TColor GetABaseTMSTextColour_SECONDSORT(TTMSStyle style);         // dark green
QM7_EXPORT TColor GetABaseTMSTextColour_THIRDSORT(TTMSStyle style);          // dark violet
QM7_EXPORT TColor GetABaseTMSTextColour_CONTEXTWORD(TTMSStyle style);        // dark slate blue
QM7_EXPORT TColor GetABaseTMSTextColour_MOSTFREQUENT(TTMSStyle style);       // red
QM7_EXPORT TColor GetABaseTMSColour_CLOUD_SHAPE(TTMSStyle style);            // red
QM7_EXPORT TColor GetABaseTMSColour_TIMELINE_QUANTITY_LINE(TTMSStyle style); // red
QM7_EXPORT TColor GetABaseTMSColour_SORT_TRIANGLE(TTMSStyle style);          // red
QM7_EXPORT TColor GetABaseTMSBackgroundColour_VIEWTEXT_KWS(TTMSStyle style); // lemon chiffon
QM7_EXPORT TColor GetABaseTMSColour_TIMELINE_HITS_LINE(TTMSStyle style);     // green
QM7_EXPORT TColor GetABaseTMSColour_TIMELINE_HITS_BLOB(TTMSStyle style);     // black
QM7_EXPORT TColor GetABaseTMSColour_TIMELINE_QUANTITY_BLOB(TTMSStyle style); // black
QM7_EXPORT TColor GetABaseTMSColour_TIMELINE_HORIZ_DIVIDER(TTMSStyle style); // silver
QM7_EXPORT TColor GetABaseTMSColour_WONT_FIT(TTMSStyle style);               // purple
QM7_EXPORT TColor GetABaseTMSUNwantedTextColour(TTMSStyle style);            // gold
QM7_EXPORT TColor GetABaseTMSUNWantedBackgroundColour(TTMSStyle style);      // dark green

// ---- standard colour sets ----
// Text, highlighted text, background and highlight background of the style.
QM7_EXPORT TMyCanvasColourRec StyleStandardColours(TTMSStyle style);
// The same through the text viewer's colours.
QM7_EXPORT TMyCanvasColourRec StyleStandardColoursViewtext(TTMSStyle style);
// The standard colours with the default typeface {tf_strikeout} and no
// highlight typeface.
QM7_EXPORT TMyCanvasColourRecAndTypeface StyleStandardColoursAndTypeface(TTMSStyle style);
QM7_EXPORT TMyCanvasColourRecAndTypeface StyleStandardColoursAndTypefaceViewtext(TTMSStyle style);
// The standard colours with text and highlighted text swapped, and
// background and highlight background swapped; both typefaces {tf_bold}.
QM7_EXPORT TMyCanvasColourRecAndTypeface SearchStandardColoursAndTypeface(TTMSStyle style);
QM7_EXPORT TMyCanvasColourRecAndTypeface SearchStandardColoursAndTypefaceViewText(TTMSStyle style);

} // namespace qm7
