// A rich-text edit control without a window: the document and view state
// that the suite's rich-text routines read and change, kept in memory.
//
// Text: a line end is one position (held as a carriage return), whatever
// form it had when the text was set; Text() gives the window text, with each
// line end as CR LF. Positions and lengths count UTF-16 code units from 0.
//
// Formatting: every position carries a character format (text colour,
// background colour or the window's own background, font styles). The
// selection's attributes are set through the SetSel... calls, which change
// every position of a non-empty selection and nothing otherwise.
// FormatRuns() lists the formatting as runs of equal formats.
//
// View: lines are the text's line-end-separated lines (no word wrap); the
// first visible line, the client area and the font's pixel height give the
// lines on view. A redraw switch records whether screen updates are on.
// Focus is only taken while the parent allows it (shown and enabled).
//
// Colours are colour references 0x00BBGGRR taken as given: system colours
// are to be resolved by the caller.
//
// Ownership and threads: a plain value object with no shared state; use one
// from one thread at a time.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/enumset.h"
#include "platform/export.h"
#include "platform/fontstyle.h"

namespace qm7::platform {

// The options of FindText.
enum TSearchType : uint8_t { stWholeWord, stMatchCase };
using TSearchTypes = TEnumSet<TSearchType, uint8_t>;

struct TCharFormat {
    uint32_t Colour = 0;                // text colour
    std::optional<uint32_t> BackColour; // none: the window's own background
    TFontStyles Styles;
    bool operator==(const TCharFormat&) const = default;
};

struct TFormatRun {
    int32_t Start = 0;
    int32_t Length = 0;
    TCharFormat Format;
    bool operator==(const TFormatRun&) const = default;
};

class QM7_EXPORT TRichEdit {
public:
    // ---- text ----
    // Replaces the text (CR LF, a lone CR and a lone LF each make one line
    // end); every position gets the default format; the selection goes to 0
    // and the view to the first line.
    void SetText(std::u16string_view text);
    // The window text: each line end as CR LF.
    std::u16string Text() const;
    // The text by position: each line end as one CR.
    const std::u16string& Content() const { return text_; }
    int32_t TextLength() const { return int32_t(text_.size()); }

    // ---- selection ----
    int32_t SelStart() const { return sel_start_; }
    int32_t SelLength() const { return sel_length_; }
    // Moves the caret to the position (clamped to the text) and empties the
    // selection.
    void SetSelStart(int32_t position);
    // Extends the selection from SelStart, clamped to the text's end and to
    // 0 at least.
    void SetSelLength(int32_t length);
    std::u16string SelText() const;

    // ---- character formats ----
    void SetSelColour(uint32_t colour);
    void SetSelBackColour(uint32_t colour);
    void SetSelStyles(TFontStyles styles);
    // The format of the position; the default one outside the text.
    TCharFormat FormatAt(int32_t position) const;
    // Consecutive positions of equal format, in order, covering the text.
    std::vector<TFormatRun> FormatRuns() const;

    // ---- searching ----
    // The position of the first occurrence of what lying wholly within
    // start .. start + length - 1 (a negative length: to the text's end), or
    // -1. Without stMatchCase letters compare by simple case folding; with
    // stWholeWord the occurrence may have no letter or digit just before or
    // just after it. An empty what is found at start itself, as a search
    // that cannot move on (-1 when start lies beyond the text).
    int32_t FindText(std::u16string_view what, int32_t start, int32_t length,
                     TSearchTypes options) const;

    // ---- margins ----
    void SetMargins(int32_t left, int32_t right, bool use_font_info);
    int32_t LeftMargin() const { return left_margin_; }
    int32_t RightMargin() const { return right_margin_; }
    bool MarginsUseFontInfo() const { return margins_use_font_info_; }

    // ---- lines and scrolling ----
    int32_t LineCount() const;
    // The line holding the position (a position beyond the text: the last).
    int32_t LineFromChar(int32_t position) const;
    // The first position of the line, or -1 for a line that does not exist.
    int32_t LineIndex(int32_t line) const;
    int32_t FirstVisibleLine() const { return first_visible_line_; }
    // Scrolls by the number of lines (down when positive); the first visible
    // line stays between 0 and the last line.
    void LineScroll(int32_t lines);
    // Scrolls the least that brings the caret's line into view.
    void ScrollCaret();
    void SetClientHeight(int32_t pixels) { client_height_ = pixels; }
    int32_t ClientHeight() const { return client_height_; }
    void SetFontPixelHeight(int32_t pixels) { font_pixel_height_ = pixels; }
    int32_t FontPixelHeight() const { return font_pixel_height_; }
    // Whole lines that fit the client area; at least 1.
    int32_t VisibleLineCount() const;

    // ---- screen updates and focus ----
    void SetRedraw(bool on) { redraw_ = on; }
    bool RedrawOn() const { return redraw_; }
    void SetParentState(bool showing, bool enabled);
    bool ParentCanFocus() const { return parent_showing_ && parent_enabled_; }
    // Takes the focus when the parent allows it.
    void SetFocus();
    bool Focused() const { return focused_; }

private:
    template <class Change> void ChangeSelection(Change change);

    std::u16string text_;
    std::vector<TCharFormat> formats_;
    int32_t sel_start_ = 0;
    int32_t sel_length_ = 0;
    int32_t left_margin_ = 0;
    int32_t right_margin_ = 0;
    bool margins_use_font_info_ = false;
    int32_t first_visible_line_ = 0;
    int32_t client_height_ = 300;
    int32_t font_pixel_height_ = 15;
    bool redraw_ = true;
    bool parent_showing_ = true;
    bool parent_enabled_ = true;
    bool focused_ = false;
};

} // namespace qm7::platform
