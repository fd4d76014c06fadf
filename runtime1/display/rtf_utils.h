// Colouring and scrolling of a rich-text viewer (platform::TRichEdit): found
// sections, search words, margins and the vertical position of a line.
//
// The edit is borrowed for the call only. Colours are 0x00BBGGRR; system
// colours (negative values) are resolved before they reach the edit. Meant
// for the host's user-interface thread: RichEdit_ColourAllTheseWords yields
// to the host (MyYieldProcess) between search words.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/export.h"
#include "platform/richedit.h"
#include "runtime1/core/Useful_Classes.h"
#include "runtime1/core/basic_types.h"
#include "runtime1/core/my_types_mini.h"
#include "runtime1/strings/my_string_functions.h"

namespace qm7 {

// Both margins, in pixels, the edit to use its font's information too.
QM7_EXPORT void SetRicheditMargins(platform::TRichEdit& edit, int32_t left, int32_t right);

// The background colour of the current selection.
QM7_EXPORT void RichEdit_SetSelBgColor(platform::TRichEdit& edit, TColor colour);

// Selects the section (long0 start, long1 length) and gives it the font
// styles, the text colour and the background colour.
QM7_EXPORT void RichEdit_ColourASection(platform::TRichEdit& edit, TColor text_colour,
                                        TColor background, platform::TFontStyles styles,
                                        const T3_longint_rec& section);

// Scrolls so that the line stands in the middle of the lines on view: with
// v the client height over the font's pixel height, rounded (1 when the
// font's height is 0 or less), the first visible line becomes
// max(0, line - round(v / 2) + 1) when v > 1, else the line itself.
QM7_EXPORT void CentreLineVerticallyInEdit(platform::TRichEdit& edit, int32_t line);

// For a position of 0 or more, and only while the edit's parent is shown and
// enabled: focuses the edit, puts the caret at the position and scrolls it
// into view.
QM7_EXPORT void RichEdit_ScrollToPOsition(platform::TRichEdit& edit, int32_t position);

// Colours every occurrence of the search words of search_list in the edit.
//
// Nothing is done, and -1 returned, without a found list or a search list
// with entries. Otherwise continue_flag is set and found is cleared; screen
// updates are off until the end. Occurrences lying after the first whole-word
// occurrence of start_text (anywhere, when start_text is empty or not found)
// are coloured. For each search word k in order: progress, when set, is told
// k * 100 div the number of words; the host gets a yield; the colouring stops
// when continue_flag has been cleared. The word (its carriage returns
// removed; one with no text left is passed over) is searched again and again,
// with its case when marked case sensitive, as a whole word when bounded on
// both sides; when bounded on one side only, an occurrence with a letter just
// outside that side is skipped and the search goes on. Each other occurrence
// is added to found as (start, length, k) and, when after the start text,
// coloured: with the avoided-word colours and styles for a word marked
// mySW_To_Avoid, the hit colours and styles otherwise.
//
// At the end continue_flag is cleared and, when found is not empty, the edit
// scrolls to the start of its first entry, which is returned; -1 otherwise.
QM7_EXPORT int32_t RichEdit_ColourAllTheseWords(
    platform::TRichEdit& edit, std::u16string_view start_text, TColor hit_text_colour,
    TColor hit_background, TColor avoided_text_colour, TColor avoided_background,
    platform::TFontStyles hit_styles, platform::TFontStyles avoided_styles,
    const TSimpleSearchlist* search_list, T3LongintList* found, const TTellCountEvent& progress,
    bool& continue_flag);

} // namespace qm7
