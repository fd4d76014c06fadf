/*
 * Keeps a windowless rich-edit control's text, per-position formats, selection, scroll position
 * and focus in memory. SetText is the only place text_ changes: it rewrites each line end as one
 * CR and refills formats_, so text_ and formats_ stay the same length and formats are indexed by
 * the positions of text_. The selection setters clamp to the text, which lets ChangeSelection and
 * SelText index without checks. Line methods count CRs in text_ on each call rather than keeping a
 * table of lines.
 */
#include "platform/richedit.h"

#include <algorithm>
#include <cstddef>

#include "platform/chartype.h"
#include "platform/text.h"

namespace qm7::platform {

namespace {

constexpr char16_t kLineEnd = u'\r';

// A letter or digit by the character-type table. Only FindText's whole-word test uses it.
bool IsWordChar(char16_t c) {
    return (CharType1(c) & (C1_ALPHA | C1_DIGIT)) != 0;
}

char16_t Folded(char16_t c) {
    // Surrogates fold to themselves, so a fold of one unit stays one unit.
    return char16_t(FoldCase(c));
}

// The caller keeps at + what.size() within text, so no bound is checked here. Equal units match at
// once; otherwise they match only when case is ignored and both fold to the same unit.
bool MatchesAt(std::u16string_view text, size_t at, std::u16string_view what, bool match_case) {
    for (size_t i = 0; i < what.size(); ++i) {
        const char16_t a = text[at + i];
        const char16_t b = what[i];
        if (a != b && (match_case || Folded(a) != Folded(b)))
            return false;
    }
    return true;
}

} // namespace

void TRichEdit::SetText(std::u16string_view text) {
    text_.clear();
    text_.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c == u'\r' || c == u'\n') {
            text_.push_back(kLineEnd);
            // CR LF counts once because the LF is skipped. Example: a CR LF b LF c becomes a CR b
            // CR c, which is five positions and three lines.
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
        } else {
            text_.push_back(c);
        }
    }
    // Every position gets the default format. The selection moves to 0 so that it stays inside the
    // new text.
    formats_.assign(text_.size(), TCharFormat{});
    sel_start_ = 0;
    sel_length_ = 0;
    first_visible_line_ = 0;
}

std::u16string TRichEdit::Text() const {
    std::u16string out;
    out.reserve(text_.size() + size_t(LineCount()));
    for (char16_t c : text_) {
        out.push_back(c);
        if (c == kLineEnd)
            out.push_back(u'\n');
    }
    return out;
}

void TRichEdit::SetSelStart(int32_t position) {
    sel_start_ = std::clamp(position, 0, TextLength());
    sel_length_ = 0;
}

void TRichEdit::SetSelLength(int32_t length) {
    // sel_start_ is already within the text, so the upper bound is never negative.
    sel_length_ = std::clamp(length, 0, TextLength() - sel_start_);
}

std::u16string TRichEdit::SelText() const {
    return text_.substr(size_t(sel_start_), size_t(sel_length_));
}

template <class Change> void TRichEdit::ChangeSelection(Change change) {
    for (int32_t i = sel_start_; i < sel_start_ + sel_length_; ++i)
        change(formats_[size_t(i)]);
}

void TRichEdit::SetSelColour(uint32_t colour) {
    ChangeSelection([colour](TCharFormat& f) { f.Colour = colour; });
}

void TRichEdit::SetSelBackColour(uint32_t colour) {
    ChangeSelection([colour](TCharFormat& f) { f.BackColour = colour; });
}

void TRichEdit::SetSelStyles(TFontStyles styles) {
    ChangeSelection([styles](TCharFormat& f) { f.Styles = styles; });
}

TCharFormat TRichEdit::FormatAt(int32_t position) const {
    if (position < 0 || position >= TextLength())
        return {};
    return formats_[size_t(position)];
}

// Example: formats A A B give runs {0,2,A} and {2,1,B}; an empty text gives no runs.
std::vector<TFormatRun> TRichEdit::FormatRuns() const {
    std::vector<TFormatRun> runs;
    for (int32_t i = 0; i < TextLength(); ++i) {
        const TCharFormat& f = formats_[size_t(i)];
        if (!runs.empty() && runs.back().Format == f)
            ++runs.back().Length;
        else
            runs.push_back({i, 1, f});
    }
    return runs;
}

int32_t TRichEdit::FindText(std::u16string_view what, int32_t start, int32_t length,
                            TSearchTypes options) const {
    // The arithmetic is done in 64 bits so that start + length cannot overflow, as with start
    // 2147483647 and length 10.
    const int64_t size = TextLength();
    const int64_t first = std::max<int64_t>(start, 0);
    if (what.empty())
        return first <= size ? int32_t(first) : -1;
    const int64_t end = length < 0 ? size : std::min<int64_t>(size, int64_t(start) + length);
    const auto n = int64_t(what.size());
    const bool match_case = options.Contains(stMatchCase);
    const bool whole_word = options.Contains(stWholeWord);
    for (int64_t at = first; at + n <= end; ++at) {
        if (!MatchesAt(text_, size_t(at), what, match_case))
            continue;
        // The neighbours are checked against the whole text, not the searched range. For example,
        // cat at 0 in cats is not a whole word, even when the range ends after the t.
        if (whole_word && ((at > 0 && IsWordChar(text_[size_t(at - 1)])) ||
                           (at + n < size && IsWordChar(text_[size_t(at + n)]))))
            continue;
        return int32_t(at);
    }
    return -1;
}

void TRichEdit::SetMargins(int32_t left, int32_t right, bool use_font_info) {
    left_margin_ = left;
    right_margin_ = right;
    margins_use_font_info_ = use_font_info;
}

int32_t TRichEdit::LineCount() const {
    return int32_t(std::count(text_.begin(), text_.end(), kLineEnd)) + 1;
}

int32_t TRichEdit::LineFromChar(int32_t position) const {
    const auto end = text_.begin() + std::clamp(position, 0, TextLength());
    return int32_t(std::count(text_.begin(), end, kLineEnd));
}

int32_t TRichEdit::LineIndex(int32_t line) const {
    if (line < 0)
        return -1;
    int32_t position = 0;
    for (int32_t l = 0; l < line; ++l) {
        const size_t end = text_.find(kLineEnd, size_t(position));
        if (end == std::u16string::npos)
            return -1;
        position = int32_t(end) + 1;
    }
    return position;
}

void TRichEdit::LineScroll(int32_t lines) {
    const int64_t wanted = int64_t(first_visible_line_) + lines;
    // LineCount is at least 1, so the upper bound is never below 0.
    first_visible_line_ = int32_t(std::clamp<int64_t>(wanted, 0, LineCount() - 1));
}

void TRichEdit::ScrollCaret() {
    const int32_t line = LineFromChar(sel_start_);
    if (line < first_visible_line_)
        first_visible_line_ = line;
    else if (line >= first_visible_line_ + VisibleLineCount())
        first_visible_line_ = line - VisibleLineCount() + 1;
}

int32_t TRichEdit::VisibleLineCount() const {
    // A zero or negative font height would divide by zero, so it counts as one line.
    if (font_pixel_height_ <= 0)
        return 1;
    return std::max(1, client_height_ / font_pixel_height_);
}

void TRichEdit::SetParentState(bool showing, bool enabled) {
    parent_showing_ = showing;
    parent_enabled_ = enabled;
    // Hiding or disabling the parent drops the focus. Showing it again does not bring the focus
    // back; SetFocus must be called again.
    if (!ParentCanFocus())
        focused_ = false;
}

void TRichEdit::SetFocus() {
    if (ParentCanFocus())
        focused_ = true;
}

} // namespace qm7::platform
