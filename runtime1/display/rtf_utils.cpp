/*
 * Colours every occurrence of a list of search words in a rich edit and records each hit as an
 * (offset, length, word index) triple, then scrolls to the first hit. RichEdit_ColourAllTheseWords
 * drives the pass: it copies the text without carriage returns, turns redraw off, and finds where
 * colouring may begin. For each word it calls ColourOneWord, which searches with the edit's
 * FindText and colours each hit through RichEdit_ColourASection. Between words, progress and
 * continue_flag let the caller stop the pass.
 */
#include "runtime1/display/rtf_utils.h"

#include <algorithm>
#include <limits>
#include <string>

#include "platform/chartype.h"
#include "platform/format.h"
#include "runtime1/core/myKpSmall.h"
#include "runtime1/core/my_types.h"
#include "runtime1/core/wdef_mini.h"
#include "runtime1/scanning/bare_assemb3.h"

namespace qm7 {

namespace {

std::u16string WithoutCarriageReturns(std::u16string text) {
    // RemoveCharW compacts the buffer in place and returns the count kept, which the resize then
    // applies.
    const int64_t kept = RemoveCharW(text.data(), u'\r', int64_t(text.size()));
    text.resize(size_t(kept));
    return text;
}

bool IsLetter(char16_t c) {
    return (platform::CharType1(c) & platform::C1_ALPHA) != 0;
}

// For a word bounded on one side only: true when a letter stands just
// outside that side of the occurrence.
bool LetterOutsideBoundedSide(std::u16string_view text, int32_t start, int32_t length,
                              TMySearchFlags flags) {
    // Only one side is checked: the character before for a left-bounded word, otherwise the
    // character after.
    if (flags.Contains(myLeftBounded))
        return start > 0 && IsLetter(text[size_t(start - 1)]);
    // A match at 5 of length 3 checks index 8, and nothing is checked when the match ends the
    // text.
    const size_t after = size_t(start) + size_t(length);
    return after < text.size() && IsLetter(text[after]);
}

// Turns the edit's screen updates off for as long as it lives.
class TRedrawOff {
public:
    // Redraw is restored by the destructor on any exit, including an exception; copying is deleted
    // so it is restored exactly once.
    explicit TRedrawOff(platform::TRichEdit& edit) : edit_(edit) { edit_.SetRedraw(false); }
    TRedrawOff(const TRedrawOff&) = delete;
    TRedrawOff& operator=(const TRedrawOff&) = delete;
    ~TRedrawOff() { edit_.SetRedraw(true); }

private:
    platform::TRichEdit& edit_;
};

struct TColouring {
    TColor text_colour, background;
    platform::TFontStyles styles;
};

// Finds, records and colours every acceptable occurrence of search word k.
void ColourOneWord(platform::TRichEdit& edit, std::u16string_view plain_text, int32_t k,
                   const TSimpleSearch_rec& word, int32_t colour_from, const TColouring& colouring,
                   T3LongintList& found) {
    const std::u16string seek = WithoutCarriageReturns(word.seek);
    if (seek.empty())
        return; // a search for nothing would never move on
    const auto length = int32_t(seek.size());
    const bool left = word.flags.Contains(myLeftBounded);
    const bool right = word.flags.Contains(myRightBounded);
    platform::TSearchTypes options;
    // Whole-word search is used only when both sides are bounded. A one-sided bound is found
    // without it and filtered afterwards by LetterOutsideBoundedSide.
    if (left && right)
        options.Include(platform::stWholeWord);
    if (word.flags.Contains(myCaseIsSensitive))
        options.Include(platform::stMatchCase);
    int32_t from = 0;
    while (from <= edit.TextLength()) {
        const int32_t at = edit.FindText(seek, from, edit.TextLength() - from, options);
        if (at < 0)
            return;
        // Advancing past the whole match means overlapping hits are skipped: "aa" in "aaaa" is
        // found at 0 and 2, not at 1.
        from = at + length;
        if (left != right && LetterOutsideBoundedSide(plain_text, at, length, word.flags))
            continue;
        const T3_longint_rec section{at, length, k};
        // Hits before colour_from are still recorded; only their colouring is withheld.
        found.AddOne(section);
        if (at >= colour_from)
            RichEdit_ColourASection(edit, colouring.text_colour, colouring.background,
                                    colouring.styles, section);
    }
}

} // namespace

void SetRicheditMargins(platform::TRichEdit& edit, int32_t left, int32_t right) {
    edit.SetMargins(left, right, true);
}

void RichEdit_SetSelBgColor(platform::TRichEdit& edit, TColor colour) {
    edit.SetSelBackColour(uint32_t(MyColourToRGB(colour)));
}

// Works through the selection, so it leaves the section selected and overwrites whatever the user
// had selected.
void RichEdit_ColourASection(platform::TRichEdit& edit, TColor text_colour, TColor background,
                             platform::TFontStyles styles, const T3_longint_rec& section) {
    edit.SetSelStart(section.long0);
    edit.SetSelLength(section.long1);
    edit.SetSelStyles(styles);
    edit.SetSelColour(uint32_t(MyColourToRGB(text_colour)));
    RichEdit_SetSelBgColor(edit, background);
}

void CentreLineVerticallyInEdit(platform::TRichEdit& edit, int32_t line) {
    int64_t v = 1;
    if (edit.FontPixelHeight() > 0)
        v = int64_t(platform::RoundHalfEven(double(edit.ClientHeight()) / edit.FontPixelHeight()));
    int64_t wanted = line;
    if (v > 1)
        wanted = std::max<int64_t>(0, line - int64_t(platform::RoundHalfEven(v / 2.0)) + 1);
    const int64_t by = wanted - edit.FirstVisibleLine();
    if (by != 0)
        edit.LineScroll(int32_t(std::clamp<int64_t>(by, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max())));
}

void RichEdit_ScrollToPOsition(platform::TRichEdit& edit, int32_t position) {
    // A negative position or an edit whose parent cannot take focus leaves focus and caret
    // untouched.
    if (position < 0 || !edit.ParentCanFocus())
        return;
    edit.SetFocus();
    edit.SetSelStart(position);
    edit.ScrollCaret();
}

int32_t RichEdit_ColourAllTheseWords(platform::TRichEdit& edit, std::u16string_view start_text,
                                     TColor hit_text_colour, TColor hit_background,
                                     TColor avoided_text_colour, TColor avoided_background,
                                     platform::TFontStyles hit_styles,
                                     platform::TFontStyles avoided_styles,
                                     const TSimpleSearchlist* search_list, T3LongintList* found,
                                     const TTellCountEvent& progress, bool& continue_flag) {
    // An early exit leaves continue_flag and found untouched.
    if (search_list == nullptr || search_list->Count() == 0 || found == nullptr)
        return -1;
    continue_flag = true;
    found->Clear();
    const std::u16string plain_text = WithoutCarriageReturns(edit.Text());
    {
        TRedrawOff redraw_off(edit);
        int32_t colour_from = 0;
        // Colouring starts just after the first whole-word match of start_text; if it is absent,
        // the whole text is coloured.
        if (!start_text.empty()) {
            const int32_t at =
                edit.FindText(start_text, 0, edit.TextLength(), {platform::stWholeWord});
            if (at >= 0)
                colour_from = at + int32_t(start_text.size());
        }
        const TColouring hit{hit_text_colour, hit_background, hit_styles};
        const TColouring avoided{avoided_text_colour, avoided_background, avoided_styles};
        const int32_t count = search_list->Count();
        for (int32_t k = 0; k < count; ++k) {
            // Reports the share of words started, so the 4th of 4 words reports 75 and 100 is
            // never sent.
            if (progress)
                progress(int32_t(int64_t(k) * 100 / count));
            // Yielding before the check gives the caller's handlers a chance to clear
            // continue_flag.
            MyYieldProcess();
            if (!continue_flag)
                break;
            const TSimpleSearch_rec word = search_list->GetAValue(k);
            ColourOneWord(edit, plain_text, k, word, colour_from,
                          word.flags.Contains(mySW_To_Avoid) ? avoided : hit, *found);
        }
        continue_flag = false;
    }
    if (found->Count() == 0)
        return -1;
    // Triples are ordered by word and then position, so this is the first hit of the earliest word
    // found, not necessarily the earliest offset in the text.
    const int32_t first = found->GetATriple(0).long0;
    RichEdit_ScrollToPOsition(edit, first);
    return first;
}

} // namespace qm7
