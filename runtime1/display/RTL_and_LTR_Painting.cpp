/*
 * Splits a line of text into chunks (words, blanks, separators, markup tags and same-direction
 * runs), measures each with the canvas, and paints them either wrapped or laid around a
 * concordance hit, left to right or right to left. TWordChunkList::LoadFrom drives TChunker over
 * the text. Each chunk takes the colour and typeface of the extra-font entry covering its middle,
 * and in concordance mode LoadFrom returns the index of the chunk holding the midpoint.
 * TMyTextDrawer turns search-word matches from FindBoundedSWPositionsInString into extra-font
 * entries, loads a chunk list and paints it line by line through PaintOneLine, or around a centre
 * point through DrawConcText. Alignment, direction, selection, margin and line height live in
 * drawer fields that each drawing call sets and later calls read. Free routines shorten text with
 * an ellipsis at its end, before a path's last component, or in its middle.
 */
#include "runtime1/display/RTL_and_LTR_Painting.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "platform/chartype.h"
#include "platform/text.h"
#include "runtime1/core/wdef_mini.h"
#include "runtime1/scanning/WinGenOk.h"
#include "runtime1/scanning/myUnicodeNew.h"

namespace qm7 {

using platform::TCanvas;
using platform::TFontStyles;
using platform::TPoint;
using platform::TRect;
using platform::TSize;

namespace {

constexpr char16_t kEllipsis = u'\u2026';
// The class of the position after the text's end.
constexpr int kPastEnd = 100;

// The UTF-16 high and low surrogate ranges; one high unit followed by one low unit forms a single
// code point.
bool IsHigh(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool IsLow(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

// The offsets at which the text's code points start, and its length last.
std::vector<size_t> CodePointStarts(std::u16string_view text) {
    // One entry per code point plus a final end offset, so starts.size() - 1 is the code-point
    // count and starts[k] is where the first k code points end; a text of 3 code points gives 4
    // entries.
    std::vector<size_t> starts;
    starts.reserve(text.size() + 1);
    for (size_t i = 0; i < text.size();) {
        starts.push_back(i);
        platform::NextCodePoint(text, i);
    }
    starts.push_back(text.size());
    return starts;
}

bool IsLetterOrDigitCode(char32_t c) {
    return (platform::CharType1OfCodePoint(c) & (platform::C1_ALPHA | platform::C1_DIGIT)) != 0;
}

// The code point ending just before offset i (i > 0).
char32_t CodePointBefore(std::u16string_view text, size_t i) {
    // Steps back one unit, or two when i ends a surrogate pair, so the code point decoded is
    // whole.
    size_t from = i - 1;
    if (from > 0 && IsLow(text[from]) && IsHigh(text[from - 1]))
        --from;
    return platform::NextCodePoint(text, from);
}

// The start is inclusive and the end exclusive, and a negative end leaves the entry open to the
// text's end; e.g. on 4 and off 7 holds offsets 4, 5 and 6.
bool HoldsPosition(const TExtraFontRec& e, int32_t p) {
    return e.basics.switch_on_at_char <= p &&
           (e.basics.switch_off_at_char < 0 || p < e.basics.switch_off_at_char);
}

bool IsSingleSpace(const TWordChunk& c) {
    return c.w == u" ";
}

TExtraFontRec EntryOf(const TMyCanvasColourRecAndTypeface& colours, bool is_default) {
    // An entry covering the whole text from 0 with no end; is_default marks it plain, and
    // SetColoursAndTypeForWord then uses the drawer's current defaults in place of the stored
    // ones.
    TExtraFontRec e;
    e.basics.switch_on_at_char = 0;
    e.basics.switch_off_at_char = -1;
    e.basics.colour_rec = colours.colourset;
    e.default_typeface = colours.default_typeface;
    e.highlight_typeface = colours.highlight_typeface;
    e.default_ = is_default ? 1 : 0;
    return e;
}

// The position of a text drawn at x (its left end, or its right end for
// right-aligned output) in a line's rect, centred or against the right edge.
int32_t ShortenedX(const TRect& rect, int32_t width, bool centred, bool right_aligned) {
    // Example: rect 0..100 and width 40 give 30 centred, or 70 as a right end; when not centred
    // the text sits against the right edge, ending at 100.
    if (centred) {
        const int32_t left = rect.Left + (rect.Width() - width) / 2;
        return right_aligned ? left + width : left;
    }
    return right_aligned ? rect.Right : rect.Right - width;
}

// Text measurement for GetTextExtentW: a device context is a canvas.
bool CanvasTextExtent(TDeviceContext dc, const char16_t* text, int32_t n, TSize& size) {
    // Refuses a null context, null text or a negative count; the context is taken to be a TCanvas
    // pointer.
    if (!dc || !text || n < 0)
        return false;
    size = static_cast<TCanvas*>(dc)->TextExtent(std::u16string_view(text, size_t(n)));
    return true;
}

// Runs during this file's static initialization, so text measurement through TextExtentProc goes
// to CanvasTextExtent from then on.
const bool kMeasuringInstalled = [] {
    TextExtentProc = &CanvasTextExtent;
    return true;
}();

} // namespace

// ---- the chunk list ----

TWordChunkList::TWordChunkList(const TMyCanvasColourRecAndTypeface& default_colours,
                               bool is_concordancing, char16_t APad_character)
    : fdefault(default_colours), searchword_padding_character(APad_character),
      concordancing(is_concordancing) {
    OwnObjects<TWordChunkHolder>();
}

TWordChunk TWordChunkList::GetAWordChunk(int i) const {
    // Out of range gives an empty default chunk; Chunk below has no check, so its callers must
    // keep i in range.
    if (i < 0 || i >= Count())
        return TWordChunk{};
    return Chunk(i);
}

const TWordChunk& TWordChunkList::Chunk(int i) const {
    return static_cast<const TWordChunkHolder*>(Items(i))->data;
}

int32_t TWordChunkList::LineWidth(const std::vector<int32_t>& chunk_numbers) const {
    int32_t sum = 0;
    // Numbers outside the list are skipped, not counted.
    for (int32_t n : chunk_numbers)
        if (n >= 0 && n < Count())
            sum += Chunk(n).pixel_width;
    return sum;
}

namespace {

// The walk of LoadFrom over one text.
class TChunker {
public:
    // mid_ and hit_last_ turn the 1-based midpoint into 0-based offsets of the hit's first and
    // last characters; e.g. midpoint 5 with 3 hit characters gives 4 and 6. With no hit characters
    // has_hit_end_ is false, and no closing pad is ever added.
    TChunker(TWordChunkList& list, std::u16string_view text, int32_t midpoint,
             int32_t hit_characters, const TExtraFontList* fonts, TCanvas& canvas, bool pad)
        : list_(list), text_(text), fonts_(fonts), canvas_(canvas), pad_(pad),
          mid_(int64_t(midpoint) - 1),
          hit_last_(int64_t(midpoint) - 1 + std::max<int64_t>(hit_characters, 0) - 1),
          has_hit_end_(hit_characters > 0), base_rtl_(IsRightToLeft(list.BaseDirection)) {}

    // Walks code points from start, and Step decides from each one's bidi class where chunks end.
    // The step runs once more at the end with kPastEnd, so the last word is cut. dir carries the
    // direction of the latest strong or numeric character.
    int Run(size_t start) {
        bool dir = base_rtl_, prev_dir = base_rtl_;
        int prev_class = -1;
        char32_t prev_c = 0;
        chunk_start_ = start;
        for (size_t i = start;;) {
            const bool end = i >= text_.size();
            size_t next = i;
            const char32_t c = end ? 0 : platform::NextCodePoint(text_, next);
            if (!end && c == 0x200D) { // the zero-width joiner changes nothing
                // Skipped without updating prev_class or prev_c, so the characters on either side
                // are judged as neighbours.
                i = next;
                continue;
            }
            int cls = end ? kPastEnd : platform::CharType2OfCodePoint(c);
            // A zero-width non-joiner follows the other-neutral rules in Step.
            if (c == 0x200C)
                cls = platform::C2_OTHERNEUTRAL;
            Step(c, cls, i, next, dir, prev_dir, prev_class, prev_c);
            prev_class = cls;
            prev_dir = dir;
            prev_c = c;
            if (end)
                break;
            i = next;
        }
        // What a run of white space leaves at the end.
        Make(chunk_start_, text_.size(), prev_dir);
        // In concordance mode a midpoint beyond every chunk falls back to the last chunk, so the
        // caller still gets a centre.
        if (list_.concordancing && result_ < 0 && list_.Count() > 0)
            result_ = list_.Count() - 1;
        return result_;
    }

private:
    // Classes after which a following blank or the text's end is not split off again.
    static bool IsSpaceClass(int cls) {
        return cls == platform::C2_NOTAPPLICABLE || cls == platform::C2_WHITESPACE ||
               cls == kPastEnd;
    }
    static bool IsSeparatorClass(int cls) {
        return cls == platform::C2_COMMONSEPARATOR || cls == platform::C2_BLOCKSEPARATOR ||
               cls == platform::C2_SEGMENTSEPARATOR;
    }

    // Looks at the code point after a ',' or '.', so "1,000" and "3.5" stay one chunk.
    bool NextIsDigit(size_t next) const {
        if (next >= text_.size())
            return false;
        size_t k = next;
        return (platform::CharType1OfCodePoint(platform::NextCodePoint(text_, k)) &
                platform::C1_DIGIT) != 0;
    }

    // Decides from the class of the code point at i .. next whether the current chunk ends before
    // it, or whether it becomes a chunk by itself; prev_dir is the direction given to the chunk
    // being ended. A tag runs from '<' to '>' and is kept in one chunk while open, e.g. "<b>word"
    // gives "<b>" and "word".
    void Step(char32_t c, int cls, size_t i, size_t next, bool& dir, bool prev_dir, int prev_class,
              char32_t prev_c) {
        const bool tag_open = tag_ && !tag_closed_;
        switch (cls) {
        case platform::C2_LEFTTORIGHT:
            // A strong left-to-right character starts a new chunk after right-to-left text or a
            // finished tag; consecutive ones stay together.
            dir = false;
            if (tag_closed_ || prev_dir)
                Cut(i, prev_dir);
            return;
        case platform::C2_RIGHTTOLEFT:
            dir = true;
            if (tag_closed_ || !prev_dir)
                Cut(i, prev_dir);
            return;
        case platform::C2_EUROPENUMBER:
        case platform::C2_ARABICNUMBER:
            dir = false;
            // Digits outside a tag never cut here; they only set number_, so the separators and
            // neutrals inside a number are judged with it.
            if (tag_ && (tag_closed_ || dir != prev_dir))
                Cut(i, prev_dir);
            if (!tag_)
                number_ = true;
            return;
        case platform::C2_EUROPESEPARATOR:
        case platform::C2_EUROPETERMINATOR:
            dir = false;
            // A terminator or separator is not cut when it directly follows a European separator.
            if (prev_class != platform::C2_EUROPESEPARATOR && (tag_closed_ || prev_dir))
                Cut(i, prev_dir);
            return;
        case platform::C2_COMMONSEPARATOR:
        case platform::C2_BLOCKSEPARATOR:
        case platform::C2_SEGMENTSEPARATOR: {
            // The '/' of a closing tag "</" stays inside the tag.
            const bool closing_tag =
                cls == platform::C2_COMMONSEPARATOR && tag_open && prev_c == U'<';
            const bool in_number = (c == U',' || c == U'.') && number_ && NextIsDigit(next);
            // Any other separator becomes a chunk by itself, unless the previous character was a
            // separator too.
            if (!closing_tag && !in_number && !IsSeparatorClass(prev_class))
                Alone(i, next, prev_dir, dir);
            return;
        }
        case platform::C2_OTHERNEUTRAL: {
            if (c == U'<') {
                // A '<' after a finished tag starts a new chunk, so "<b><i>" gives two chunks.
                if (tag_closed_)
                    Cut(i, prev_dir);
                tag_ = true;
                tag_closed_ = false;
            } else if (c == U'>') {
                tag_closed_ = true;
            }
            const bool symbol = base_rtl_ && platform::CharType3OfCodePoint(c) > 7;
            // A neutral right after a number is split off, e.g. the ')' in "12)"; with a
            // right-to-left base, so are neutrals whose third character type is above 7.
            if ((prev_class != platform::C2_OTHERNEUTRAL && number_) || dir != prev_dir || symbol)
                Alone(i, next, prev_dir, dir);
            return;
        }
        default: // no class, white space, past the end
            // White space, unclassed characters and the text's end are split off. The first blank
            // after a word becomes a chunk by itself; a blank right after a blank stays with
            // whatever follows it.
            if (!IsSpaceClass(prev_class))
                Alone(i, next, prev_dir, dir);
            return;
        }
    }

    // The character at i .. next becomes a chunk by itself.
    void Alone(size_t i, size_t next, bool before_dir, bool own_dir) {
        // The first cut ends the text before the character with the old direction, and the second
        // closes the character with its own direction; at the text's end next equals i and only
        // the first cut is made.
        Cut(i, before_dir);
        if (next > i)
            Cut(next, own_dir);
    }

    void Cut(size_t at, bool dir) {
        Make(chunk_start_, at, dir);
        // The start only moves forward.
        chunk_start_ = std::max(chunk_start_, at);
        number_ = false;
        // An open tag survives the cut so its rest still joins it; otherwise tag and number state
        // end with the chunk.
        if (!(tag_ && !tag_closed_)) {
            tag_ = false;
            tag_closed_ = false;
        }
    }

    // Builds, marks and measures one chunk of text from from to to and appends it; an empty range
    // adds nothing.
    void Make(size_t from, size_t to, bool rtl) {
        if (to <= from)
            return;
        TWordChunk chunk;
        chunk.first_char = int32_t(from);
        chunk.w = std::u16string(text_.substr(from, to - from));
        const bool plain_space = chunk.w == u" ";
        const auto holds = [&](int64_t p) { return int64_t(from) <= p && p < int64_t(to); };
        // The first chunk holding the midpoint is the hit, and its index is the list count before
        // the add. With padding the pad character goes in front, and also behind when the hit's
        // last character falls in the same chunk.
        if (list_.concordancing && holds(mid_) && result_ < 0) {
            result_ = list_.Count();
            if (pad_) {
                chunk.w.insert(chunk.w.begin(), list_.searchword_padding_character);
                if (has_hit_end_ && holds(hit_last_))
                    chunk.w += list_.searchword_padding_character;
            }
        } else if (list_.concordancing && pad_ && result_ >= 0 && has_hit_end_ &&
                   holds(hit_last_)) {
            // A hit spanning several chunks gets its closing pad on the chunk holding its last
            // character.
            chunk.w += list_.searchword_padding_character;
        }
        // A chunk against the base direction sets has_odd_directions on the list, which makes
        // painting fit and reorder each line.
        chunk.odd_direction = rtl != base_rtl_;
        if (chunk.odd_direction)
            list_.has_odd_directions = true;
        chunk.colourAndFont = EntryOf(list_.fdefault, true);
        // A plain single space keeps the default entry. Otherwise the entry holding the chunk's
        // middle offset is used, searching from the last entry so later ones win; e.g. a chunk
        // from 10 to 16 is tested at 13.
        if (!plain_space && fonts_) {
            const int32_t middle = int32_t(from + (to - from) / 2);
            for (int k = fonts_->Count() - 1; k >= 0; --k) {
                const TExtraFontRec e = fonts_->GetAFontFrec(k);
                if (HoldsPosition(e, middle)) {
                    chunk.colourAndFont = e;
                    break;
                }
            }
        }
        const TExtraFontRec& f = chunk.colourAndFont;
        // Width, pads included, is measured with the union of both typefaces, so it covers the
        // chunk's style whether selected or not; the canvas style is then restored.
        const TFontStyles saved = canvas_.Font.Style;
        canvas_.Font.Style = LargerTypeFaceToFontStyles(f.default_typeface, f.highlight_typeface);
        chunk.pixel_width = canvas_.TextWidth(chunk.w);
        canvas_.Font.Style = saved;
        list_.Add(new TWordChunkHolder(std::move(chunk)));
    }

    TWordChunkList& list_;
    std::u16string_view text_;
    const TExtraFontList* fonts_;
    TCanvas& canvas_;
    const bool pad_;
    // 0-based offsets of the midpoint and of the hit's last character.
    const int64_t mid_, hit_last_;
    const bool has_hit_end_;
    const bool base_rtl_;
    size_t chunk_start_ = 0;
    // tag_ is set by '<' and tag_closed_ by '>'; number_ marks digits in the current chunk.
    bool tag_ = false, tag_closed_ = false, number_ = false;
    // Index of the chunk holding the midpoint, -1 until found; it is set only in concordance mode.
    int result_ = -1;
};

} // namespace

// Replaces the list's chunks with those of the_lot. Returns the concordance hit index; returns -1
// outside concordance mode, or when the text is empty or all blank, or when the midpoint is 0 or
// less.
int TWordChunkList::LoadFrom(std::u16string_view the_lot, int32_t midpoint, int32_t hit_characters,
                             const TExtraFontList* fExtraFontList, TCanvas& aCanvas,
                             uint32_t /*TheLCID*/, TBiDiMode aBaseDirection, bool pad_SWord) {
    Clear();
    has_odd_directions = false;
    // Must be set before TChunker is built, because it reads this as the base direction.
    BaseDirection = aBaseDirection;
    if (the_lot.empty())
        return -1;
    // 1-based position of the first unit above u' ', or 0 when every unit is at or below it.
    int64_t first_above_space = 0;
    for (size_t i = 0; i < the_lot.size(); ++i)
        if (the_lot[i] > u' ') {
            first_above_space = int64_t(i) + 1;
            break;
        }
    // Chunking starts at the midpoint or at the first non-blank, whichever is earlier; e.g. "
    // abc" with midpoint 5 starts at offset 2, and the leading blanks get no chunk.
    const int64_t S = std::min<int64_t>(midpoint, first_above_space);
    if (S <= 0)
        return -1;
    size_t start = size_t(S - 1);
    // A start on the low half of a surrogate pair moves back to its high half.
    if (start > 0 && IsLow(the_lot[start]) && IsHigh(the_lot[start - 1]))
        --start;
    TChunker chunker(*this, the_lot, midpoint, hit_characters, fExtraFontList, aCanvas, pad_SWord);
    return chunker.Run(start);
}

// ---- module routines ----

uint32_t GetMyTextFlags(TBiDiMode mode) {
    // Output is always clipped; right to left adds RTL reading order.
    return IsRightToLeft(mode) ? ETO_RTLREADING | ETO_CLIPPED : ETO_CLIPPED;
}

int32_t GetMyDisplayMargins(int32_t width, int32_t wanted) {
    // The margin is kept only when it is positive and leaves room; e.g. width 20 with wanted 10
    // gives 0, and width 21 gives 10.
    return wanted > 0 && width > 2 * wanted ? wanted : 0;
}

TPoint ComputedRectDeadCentre(const TRect& rect, int32_t text_height) {
    TPoint p;
    p.X = rect.Left + (rect.Right - rect.Left) / 2;
    // Rects under two text heights put the text at the top; e.g. top 0, height 50 and text 20 give
    // Y 15, while height 30 gives 0.
    p.Y = rect.Height() < 2 * text_height ? rect.Top : rect.Top + (rect.Height() - text_height) / 2;
    return p;
}

int32_t ComputedTextDisplacement(TCanvas& canvas, int32_t n) {
    // Measured in widths of "n"; a negative n moves the other way.
    return n == 0 ? 0 : n * canvas.TextWidth(u"n");
}

int32_t ComputedTextHeight(TCanvas& canvas) {
    return canvas.TextHeight(u"Yy");
}

TSize CanvasPixelWidthAndHeight(std::u16string_view text, TCanvas& canvas) {
    return canvas.TextExtent(text);
}

TSize CanvasPixelWidthAndHeight(std::u16string_view text, TCanvas& canvas, bool add_for_spaces) {
    TSize size = canvas.TextExtent(text);
    // Adds one pixel per space code unit.
    if (add_for_spaces)
        size.cx += int32_t(std::count(text.begin(), text.end(), u' '));
    return size;
}

namespace {

// The longest run of whole code points from the start of text that, with a
// "…" after it, fits width (none at all fits: just the "…").
std::u16string EndEllipsis(TCanvas& canvas, std::u16string_view text, int32_t width) {
    // Binary search on the number of code points kept. lo always counts as fitting (0 is taken to
    // fit), and mid rounds up so the range always shrinks; e.g. 10 code points try 5 first.
    const std::vector<size_t> starts = CodePointStarts(text);
    size_t lo = 0, hi = starts.size() - 1; // code points kept
    while (lo < hi) {
        const size_t mid = (lo + hi + 1) / 2;
        std::u16string trial(text.substr(0, starts[mid]));
        trial += kEllipsis;
        if (canvas.TextWidth(trial) <= width)
            lo = mid;
        else
            hi = mid - 1;
    }
    std::u16string out(text.substr(0, starts[lo]));
    out += kEllipsis;
    return out;
}

// Counts as a path when it starts with "/" or "~/", or holds ":\" or "\\".
bool IsPath(std::u16string_view text) {
    return text.starts_with(u"/") || text.starts_with(u"~/") ||
           text.find(u":\\") != std::u16string_view::npos ||
           text.find(u"\\\\") != std::u16string_view::npos;
}

} // namespace

std::u16string EllipsisText(TCanvas& canvas, std::u16string_view text, int32_t width) {
    // Text that already fits comes back unchanged.
    if (canvas.TextWidth(text) <= width)
        return std::u16string(text);
    const size_t sep = text.find_last_of(u"/\\");
    // Non-paths, and paths with no separator after their first unit, are cut at the end.
    if (!IsPath(text) || sep == std::u16string_view::npos || sep == 0)
        return EndEllipsis(canvas, text, width);
    // Keep the last component whole, with as much of the path before it as
    // fits before a "…".
    const std::u16string_view head = text.substr(0, sep);
    const std::u16string_view tail = text.substr(sep); // with its separator
    const std::u16string bare = std::u16string(1, kEllipsis) + std::u16string(tail);
    // When even "…" plus the last component is too wide, that string itself is cut at the end, so
    // the result can both start and end with "…".
    if (canvas.TextWidth(bare) > width)
        return EndEllipsis(canvas, bare, width);
    // The same binary search as EndEllipsis, over the head; e.g. "C:\dir\sub\file.txt" can become
    // "C:\d…\file.txt".
    const std::vector<size_t> starts = CodePointStarts(head);
    size_t lo = 0, hi = starts.size() - 1;
    while (lo < hi) {
        const size_t mid = (lo + hi + 1) / 2;
        std::u16string trial(head.substr(0, starts[mid]));
        trial += bare;
        if (canvas.TextWidth(trial) <= width)
            lo = mid;
        else
            hi = mid - 1;
    }
    return std::u16string(head.substr(0, starts[lo])) + bare;
}

void EllipsisOutputALine(TCanvas& canvas, std::u16string_view text, const TRect& rect,
                         int32_t width) {
    // The clip spans width from the rect's left, with a negative width taken as 0.
    const TRect narrowed{rect.Left, rect.Top, rect.Left + std::max(0, width), rect.Bottom};
    platform::TTextOutOptions options;
    options.clip = narrowed;
    canvas.TextOut(rect.Left, rect.Top, EllipsisText(canvas, text, width), options);
}

// point is the string's left end left to right, or its right end right to left, and it is moved
// past the string so the next call continues from it. With fill, the rect is painted in the
// current brush colour, the text is drawn 4 pixels in and clipped, and point is left as it was.
void TransparentPutAString(TBiDiMode mode, const TRect& rect, TCanvas& canvas, bool fill,
                           std::u16string_view text, TPoint& point) {
    platform::TTextOutOptions options;
    options.right_to_left = IsRightToLeft(mode);
    if (fill) {
        canvas.Brush.Style = platform::bsSolid;
        canvas.FillRect(rect);
        canvas.Brush.Style = platform::bsClear;
        options.clip = rect;
        canvas.TextOut(rect.Left + 4, rect.Top, text, options);
        return;
    }
    canvas.Brush.Style = platform::bsClear;
    const int32_t width = canvas.TextWidth(text);
    if (!IsRightToLeft(mode)) {
        canvas.TextOut(point.X, point.Y, text, options);
        point.X += width;
        return;
    }
    point.X -= width;
    // A trailing space is drawn at the left end, and the rest is placed so it still ends at the
    // old point; e.g. width 30 with a body of 26 puts the body at point.X + 4.
    if (text.size() > 1 && text.back() == u' ') {
        const std::u16string_view body = text.substr(0, text.size() - 1);
        canvas.TextOut(point.X + width - canvas.TextWidth(body), point.Y, body, options);
        canvas.TextOut(point.X, point.Y, u" ", options);
    } else {
        canvas.TextOut(point.X, point.Y, text, options);
    }
}

// Switch positions and the default_ flag are not compared.
bool ColourOrTypeFacesDifferent(const TExtraFontRec& a, const TExtraFontRec& b) {
    return !(a.basics.colour_rec == b.basics.colour_rec &&
             a.default_typeface == b.default_typeface &&
             a.highlight_typeface == b.highlight_typeface);
}

TFontStyles TypeFaceToFontStyles(Ttypeface_Set typefaces) {
    TFontStyles styles;
    if (typefaces.Contains(tf_bold))
        styles.Include(platform::fsBold);
    if (typefaces.Contains(tf_italics))
        styles.Include(platform::fsItalic);
    if (typefaces.Contains(tf_underline))
        styles.Include(platform::fsUnderline);
    if (typefaces.Contains(tf_strikeout))
        styles.Include(platform::fsStrikeOut);
    return styles;
}

// The union of both sets, e.g. bold with italic gives bold italic.
TFontStyles LargerTypeFaceToFontStyles(Ttypeface_Set a, Ttypeface_Set b) {
    return TypeFaceToFontStyles(a | b);
}

Ttypeface_Set LargerOfTwoTypeFaces(Ttypeface_Set a, Ttypeface_Set b) {
    // Returns a unless it is empty; nothing else is compared.
    return a.Empty() ? b : a;
}

void TryToSetFontStyle(TCanvas& canvas, TFontStyles styles) {
    // Any failure from the canvas is rethrown as a runtime_error with the original nested inside.
    try {
        canvas.Font.Style = styles;
    } catch (...) {
        std::throw_with_nested(std::runtime_error("error setting font style"));
    }
}

int32_t ShiftUpLinePixels(int32_t& x, const TWordChunk& chunk, bool right_to_left) {
    // x moves past the chunk, leftwards when right to left, because x is then the chunk's right
    // end.
    x += right_to_left ? -chunk.pixel_width : chunk.pixel_width;
    return chunk.pixel_width;
}

// Within first .. last, clamped to the list, each maximal run of odd-direction chunks is reversed
// in the list itself, so ascending chunk numbers then give painting order. A single space ending a
// run stays put; e.g. with chunks 2, 3 and 4 odd and 4 a space, only 2 and 3 swap.
void ReorderAnyLTRSinRTLSequences(TWordChunkList& list, int32_t first, int32_t last) {
    first = std::max(first, 0);
    last = std::min(last, list.Count() - 1);
    const auto reverse_run = [&](int32_t from, int32_t to) { // to: one past
        if (to - from >= 1 && IsSingleSpace(list.Chunk(to - 1)))
            --to;
        for (int32_t a = from, b = to - 1; a < b; ++a, --b)
            list.Exchange(a, b);
    };
    int32_t run_start = -1;
    for (int32_t i = first; i <= last; ++i) {
        const bool odd = list.Chunk(i).odd_direction;
        if (odd && run_start < 0)
            run_start = i;
        if (!odd && run_start >= 0) {
            reverse_run(run_start, i);
            run_start = -1;
        }
    }
    if (run_start >= 0)
        reverse_run(run_start, last + 1);
}

// Each accepted match is packed as (after + 1) << 32 | (at + 1); e.g. "cat" in "the cat" gives 5
// low and 8 high, which DrawAChunkofText turns into offsets 4 to 7.
std::unique_ptr<TQMInt64List> FindBoundedSWPositionsInString(const TBaseSearchItems& items,
                                                             std::u16string_view text) {
    auto found = std::make_unique<TQMInt64List>();
    const std::u16string upper_text = Uppercase(text);
    for (int k = 0; k < items.Count(); ++k) {
        const TSearch_word_format_rec item = items.GetSWR(k);
        if (item.search_text.empty())
            continue;
        // Case-insensitive items compare uppercased copies of both strings, but the bounds are
        // checked on the original text.
        const bool exact = item.flags.Contains(myCaseIsSensitive);
        const std::u16string work = exact ? item.search_text : Uppercase(item.search_text);
        const std::u16string_view hay = exact ? text : std::u16string_view(upper_text);
        size_t from = 0;
        // Matches of one item never overlap, because after a hit the search resumes at its end.
        while (from + work.size() <= hay.size()) {
            const size_t at = hay.find(work, from);
            if (at == std::u16string_view::npos)
                break;
            const size_t after = at + work.size();
            // Left bounded: a letter or digit just before the match rejects it, and the search
            // moves on by one unit.
            if (item.flags.Contains(myLeftBounded) && at > 0 &&
                IsLetterOrDigitCode(CodePointBefore(text, at))) {
                from = at + 1;
                continue;
            }
            // Right bounded: a letter or digit just after the match rejects it, as with "cat" in
            // "cats".
            if (item.flags.Contains(myRightBounded) && after < text.size()) {
                size_t k2 = after;
                if (IsLetterOrDigitCode(platform::NextCodePoint(text, k2))) {
                    from = after;
                    continue;
                }
            }
            found->AddOne(int64_t(uint64_t(after + 1) << 32 | uint64_t(at + 1)));
            from = after;
        }
    }
    found->SortAscendingDefault();
    return found;
}

namespace {

// Where the kept head ends and the kept tail starts after k deletions, in
// code points of a text of n.
std::pair<size_t, size_t> KeptAfterDeletions(size_t n, size_t k) {
    // Each deletion takes three code points from the middle of what is left. a is the kept head's
    // length and b the kept tail's start, both in the original text. E.g. n 10, k 2: the first cut
    // takes 4..6 (a 4, b 7); the second takes current 2..4, which are original 2, 3 and 7, giving
    // a 2 and b 8, so "abcdefghij" keeps "ab" and "ij".
    size_t a = n, b = n;
    for (size_t j = 0; j < k; ++j) {
        const size_t len = n - 3 * j;
        const size_t p = len / 2; // 1-based position of the first deleted
        const size_t d0 = p - 1, d1 = p + 2;
        if (a == b) { // the first cut
            a = d0;
            b = d1;
            continue;
        }
        // Each later window takes in the character just before the cut, so
        // the deleted stretch stays one.
        b += d1 > a ? d1 - a : 0;
        a = std::min(a, d0);
    }
    return {a, b};
}

// Deletions possible before the text falls under four code points.
size_t MostDeletions(size_t n) {
    // E.g. n 10 allows 3 deletions (10, 7, 4, then 1 left), n 4 allows 1, and anything under 4
    // allows none.
    return n < 4 ? 0 : (n - 4) / 3 + 1;
}

std::u16string Joined(std::u16string_view text, const std::vector<size_t>& starts, size_t a,
                      size_t b, bool mark) {
    // a and b index starts, so the cuts always fall between whole code points.
    std::u16string out(text.substr(0, starts[a]));
    if (mark)
        out += kEllipsis;
    out += text.substr(starts[b]);
    return out;
}

} // namespace

std::u16string MiddleShortened(std::u16string_view text, int32_t deletions) {
    const std::vector<size_t> starts = CodePointStarts(text);
    const size_t n = starts.size() - 1;
    // The count is clamped to 0 .. MostDeletions, and "…" appears only when something was deleted.
    const size_t k = std::min<size_t>(size_t(std::max(deletions, 0)), MostDeletions(n));
    const auto [a, b] = KeptAfterDeletions(n, k);
    return Joined(text, starts, a, b, k > 0);
}

std::u16string ShortenedToWidth(TCanvas& canvas, std::u16string_view text, int32_t width) {
    const std::vector<size_t> starts = CodePointStarts(text);
    const size_t n = starts.size() - 1;
    // True once k deletions leave under four code points, or leave a text narrower than width,
    // measured without the "…".
    const auto stops = [&](size_t k) {
        if (n - 3 * k < 4)
            return true;
        const auto [a, b] = KeptAfterDeletions(n, k);
        return canvas.TextWidth(Joined(text, starts, a, b, false)) < width;
    };
    // Binary search for the fewest deletions that stop, taking the width to shrink as k grows; the
    // returned text carries a "…" that the measurement left out.
    size_t lo = 0, hi = MostDeletions(n);
    while (lo < hi) {
        const size_t mid = lo + (hi - lo) / 2;
        if (stops(mid))
            hi = mid;
        else
            lo = mid + 1;
    }
    const auto [a, b] = KeptAfterDeletions(n, lo);
    return Joined(text, starts, a, b, lo > 0);
}

// ---- the drawer ----

TMyTextDrawer::TMyTextDrawer()
    : search_colours_and_style(StyleSearchColoursAndTypeface()),
      default_colours_and_typefaces(BogStandardColoursAndTypeface()),
      fSearchlist(std::make_unique<TSearchWordItems>()),
      defaultExtraFontList(std::make_unique<TExtraFontList>()) {
    fSearchlist->ColunaPraProcura = 1;
}

TMyTextDrawer::~TMyTextDrawer() = default;

TSearchWordItems& TMyTextDrawer::Searchlist() {
    // The assigned list is used only while it is set; assigning null goes back to the drawer's own
    // list.
    return using_otherSWList && otherswlist ? *otherswlist : *fSearchlist;
}

void TMyTextDrawer::AssignOtherSWList(TSearchWordItems* list) {
    otherswlist = list;
    using_otherSWList = list != nullptr;
}

void TMyTextDrawer::AddASearch(const TSearch_word_format_rec& record) {
    Searchlist().AddOneSW(record);
}

void TMyTextDrawer::AddASearchRequest(std::u16string_view text) {
    Searchlist().AddedSearchWords(text);
}

// Records that the current list already holds, by IndexOf, are not added twice.
void TMyTextDrawer::AddSearches(const TBaseSearchItems& list) {
    TSearchWordItems& own = Searchlist();
    for (int i = 0; i < list.Count(); ++i) {
        const TSearch_word_format_rec r = list.GetSWR(i);
        if (own.IndexOf(r) < 0)
            own.AddOneSW(r);
    }
}

void TMyTextDrawer::ClearAllSearches() {
    Searchlist().Clear();
}

void TMyTextDrawer::ClearOneSearch(const TSearch_word_format_rec& record) {
    // The search is found by its typed-in text alone, not by the whole record.
    Searchlist().ClearOne(IndexOfASearch(record));
}

int TMyTextDrawer::IndexOfASearch(const TSearch_word_format_rec& record) {
    return Searchlist().TypeInIndexOf(record.typed_in_text);
}

void TMyTextDrawer::SetASearch(int i, const TSearch_word_format_rec& record) {
    // Out-of-range indices are ignored.
    if (i >= 0 && i < Searchlist().Count())
        Searchlist().PutSWR(i, record);
}

int64_t TMyTextDrawer::GetSearchHits() {
    return Searchlist().TotalHits();
}

bool TMyTextDrawer::LineContainsAnySearchWords(std::u16string_view text) {
    // Runs the full search, so bound and case rules apply.
    return FindBoundedSWPositionsInString(Searchlist(), text)->Count() > 0;
}

void TMyTextDrawer::SetMainColoursTo(const TMyCanvasColourRec& colours) {
    default_colours_and_typefaces.colourset = colours;
}

void TMyTextDrawer::SetColoursToMonochrome() {
    default_colours_and_typefaces.colourset = BogStandardColours();
}

void TMyTextDrawer::SetBaseTypefaces(bool highlight, Ttypeface_Set set) {
    (highlight ? default_colours_and_typefaces.highlight_typeface
               : default_colours_and_typefaces.default_typeface) = set;
}

Ttypeface_Set TMyTextDrawer::GetBaseTypefaces(bool highlight) const {
    return highlight ? default_colours_and_typefaces.highlight_typeface
                     : default_colours_and_typefaces.default_typeface;
}

void TMyTextDrawer::IncludeOrExcludeInDefaultTypeface(TMy_typeface typeface, bool include) {
    if (include)
        default_colours_and_typefaces.default_typeface.Include(typeface);
    else
        default_colours_and_typefaces.default_typeface.Exclude(typeface);
}

void TMyTextDrawer::SetMainFontFaceDeleted(bool deleted) {
    // Strikeout in the default typeface follows the flag. While the flag is set,
    // SetupHighlightOutputColours and SetColoursAndTypeForWord skip their selection and font work.
    DeletedEntry = deleted;
    IncludeOrExcludeInDefaultTypeface(tf_strikeout, deleted);
}

void TMyTextDrawer::SetFontStyle(TCanvas& canvas, const TMyCanvasColourRecAndTypeface& colours) {
    // The highlight typeface applies while the drawer shows selection.
    TryToSetFontStyle(canvas, TypeFaceToFontStyles(Selecionado ? colours.highlight_typeface
                                                               : colours.default_typeface));
}

TExtraFontList* TMyTextDrawer::GetExtraFontList() {
    // concExtraFontList stays set after DrawConcText, so later calls here still return it.
    return concExtraFontList ? concExtraFontList : defaultExtraFontList.get();
}

TExtraFontRec TMyTextDrawer::DefaultExtraFontRec() const {
    return EntryOf(default_colours_and_typefaces, true);
}

TPoint TMyTextDrawer::DefaultRectPlace(const TRect& rect, TBiDiMode mode) const {
    // Right to left the start point is the rect's right edge, since text runs leftwards from
    // there.
    return {IsRightToLeft(mode) ? rect.Right : rect.Left, rect.Top};
}

int32_t TMyTextDrawer::GetPlaceXNearMargin(const TRect& rect) const {
    return IsRightToLeft(BaseDirection) ? rect.Right - edge_margin : rect.Left + edge_margin;
}

// Returns a line's starting x: its left end left to right, its right end right to left. E.g. left
// 0, right 200, a line of 80 and margin 10 give 60 centred, 110 right-aligned and 10 otherwise;
// right to left, centred gives 140 and any other alignment 190.
int32_t TMyTextDrawer::GetPlaceXForLineWidth(const TRect& aRect, int32_t line_pixels,
                                             TQMAlignment aligned) const {
    const int32_t half = (aRect.Right - aRect.Left - line_pixels) / 2;
    if (IsRightToLeft(BaseDirection))
        return aligned == centre_aligned ? aRect.Right - half : GetPlaceXNearMargin(aRect);
    if (aligned == centre_aligned)
        return aRect.Left + half;
    if (aligned == right_aligned)
        return aRect.Right - edge_margin - line_pixels;
    return GetPlaceXNearMargin(aRect);
}

TNextWordFitting TMyTextDrawer::NextWordFitsOK(int32_t x, int32_t i, const TWordChunkList& list,
                                               const TRect& rect) const {
    // An index past either end reports that every chunk is done.
    if (i < 0 || i >= list.Count())
        return nw_done_all;
    const int32_t width = list.Chunk(i).pixel_width;
    // Right to left x is the right end, so the chunk must not pass the left margin.
    if (IsRightToLeft(BaseDirection))
        return x - width < rect.Left + edge_margin ? nw_wont_fit : nw_fits_OK;
    return x + width > rect.Right - edge_margin ? nw_wont_fit : nw_fits_OK;
}

// Takes chunks from start_word while their widths add up to no more than Rect_width; the span is
// empty while last_segment is below first_segment. reorder_check_needed is set when any chunk
// looked at runs against the base direction.
TWordsWhichFit TMyTextDrawer::WhichWordsFit(const TWordChunkList& list, int32_t start_word,
                                            int32_t Rect_width, bool trim_end_spaces) const {
    TWordsWhichFit span;
    span.first_segment = std::max(start_word, 0);
    span.last_segment = span.first_segment - 1;
    for (int32_t i = span.first_segment; i < list.Count(); ++i) {
        const TWordChunk& c = list.Chunk(i);
        if (c.odd_direction)
            span.reorder_check_needed = true;
        // With trimming, single-space chunks at the line start are skipped unless one is the
        // list's last chunk, and the span stays empty.
        if (trim_end_spaces && i == span.first_segment && IsSingleSpace(c) &&
            i + 1 < list.Count()) {
            span.first_segment = i + 1;
            span.last_segment = i;
            continue;
        }
        if (span.pixels + c.pixel_width > Rect_width) {
            if (span.last_segment < span.first_segment) {
                // Wider than the line by itself: taken all the same, so that
                // a line always moves on; drawn shortened.
                span.last_segment = i;
                // PaintOneLine reads 0 pixels as the sign to draw this chunk shortened.
                span.pixels = 0;
                return span;
            }
            break;
        }
        span.pixels += c.pixel_width;
        span.last_segment = i;
    }
    // A trailing single space keeps its place in the span but not its width, so alignment ignores
    // it.
    if (trim_end_spaces && span.last_segment > span.first_segment &&
        IsSingleSpace(list.Chunk(span.last_segment)))
        span.pixels -= list.Chunk(span.last_segment).pixel_width;
    return span;
}

TWordsWhichFit TMyTextDrawer::ComputedFitSpan(TWordChunkList& list, int32_t first,
                                              int32_t width) const {
    // Mixed directions or a set alignment need the line's width and order before drawing, so the
    // fitted span is computed and reordered in the list; otherwise every remaining chunk is taken,
    // and PaintOneLine stops where one no longer fits.
    if (list.has_odd_directions || Alignamento != default_aligned) {
        TWordsWhichFit span = WhichWordsFit(list, first, width, Alignamento != default_aligned);
        if (span.reorder_check_needed)
            ReorderAnyLTRSinRTLSequences(list, span.first_segment, span.last_segment);
        return span;
    }
    TWordsWhichFit span;
    span.first_segment = std::max(first, 0);
    span.last_segment = list.Count() - 1;
    for (int32_t i = span.first_segment; i <= span.last_segment; ++i)
        span.pixels += list.Chunk(i).pixel_width;
    return span;
}

void TMyTextDrawer::OutChunk(TCanvas& canvas, int32_t x, int32_t y, std::u16string_view text,
                             const TRect& clip, uint32_t text_options) {
    platform::TTextOutOptions options;
    if (text_options & ETO_CLIPPED)
        options.clip = clip;
    options.right_to_left = (text_options & ETO_RTLREADING) != 0;
    // x is the right end when the base is right to left, hence align_right.
    options.align_right = IsRightToLeft(BaseDirection);
    options.opaque = fOpaque;
    canvas.TextOut(x, y, text, options);
    // On a transparent background fOpaque is dropped after each chunk; SetColoursAndTypeForWord
    // sets it again for the next one.
    if (Transparent_Background)
        fOpaque = false;
}

void TMyTextDrawer::DrawShortened(TCanvas& canvas, const TWordChunk& chunk, const TRect& rect,
                                  int32_t y, uint32_t text_options) {
    // Measuring draws nothing.
    if (fjust_measuring)
        return;
    const TRect line{rect.Left, y, rect.Right, y + line_height};
    // One "M" width of the line is left free, and the shortened text is centred or set against the
    // right edge.
    const std::u16string text =
        ShortenedToWidth(canvas, chunk.w, rect.Width() - canvas.TextWidth(u"M"));
    const int32_t width = canvas.TextWidth(text);
    const int32_t x =
        ShortenedX(line, width, Alignamento == centre_aligned, IsRightToLeft(BaseDirection));
    OutChunk(canvas, x, y, text, line, text_options);
}

// Paints one line's chunks from first on row line_number. It returns the last chunk handled and
// why it stopped: nw_wont_fit on width, nw_found_span at the end of its span, nw_done_all when
// first is out of range. last_wordnumber_painted starts at first - 1, so no progress shows when
// nothing was drawn.
TNextWordFitPlusLastWordnumber TMyTextDrawer::PaintOneLine(int32_t first, int32_t line_number,
                                                           const TRect& rect, TWordChunkList& list,
                                                           TCanvas& canvas, uint32_t text_options) {
    TNextWordFitPlusLastWordnumber result;
    result.last_wordnumber_painted = first - 1;
    if (first < 0 || first >= list.Count()) {
        result.nextword_fit = nw_done_all;
        return result;
    }
    const bool rtl = IsRightToLeft(BaseDirection);
    const bool bounded = list.has_odd_directions || Alignamento != default_aligned;
    const TWordsWhichFit span = ComputedFitSpan(list, first, rect.Width() - 2 * edge_margin);
    int32_t x = GetPlaceXNearMargin(rect);
    // Centred and right-aligned x come from the span's width, and right to left x is the right
    // end. E.g. rect 0..200 with 80 pixels gives 60 centred (140 right to left) and 119
    // right-aligned (81 right to left).
    if (Alignamento == centre_aligned)
        x = rtl ? rect.Right - (rect.Width() - span.pixels) / 2
                : rect.Left + (rect.Width() - span.pixels) / 2;
    else if (Alignamento == right_aligned || Alignamento == decimal_aligned)
        x = rtl ? rect.Left + span.pixels + 1 : rect.Right - span.pixels - 1;
    // Rows are line_height plus interline_spacing apart.
    const int32_t y = rect.Top + (line_height + interline_spacing) * line_number;
    bool painted_any = false;
    for (int32_t i = span.first_segment; i <= span.last_segment; ++i) {
        const TWordChunk& c = list.Chunk(i);
        // A wrapped line does not start with a single space; the space is skipped yet counted as
        // painted, so the next line begins after it.
        if (line_number > 0 && !painted_any && IsSingleSpace(c) && i < span.last_segment) {
            result.last_wordnumber_painted = i;
            continue;
        }
        // Unfitted lines end when a chunk after the first would pass the margin; the first is
        // always drawn, so each line moves on.
        if (!bounded && painted_any && NextWordFitsOK(x, i, list, rect) == nw_wont_fit) {
            result.nextword_fit = nw_wont_fit;
            return result;
        }
        SetColoursAndTypeForWord(c, canvas);
        // A chunk wider than the whole rect in default alignment, or a span that WhichWordsFit
        // marked with 0 pixels, is drawn shortened; x still moves by the chunk's full width.
        if ((Alignamento == default_aligned && c.pixel_width > rect.Width()) ||
            (span.pixels == 0 && !c.w.empty()))
            DrawShortened(canvas, c, rect, y, text_options);
        else if (!fjust_measuring)
            OutChunk(canvas, x, y, c.w, rect, text_options);
        ShiftUpLinePixels(x, c, rtl);
        result.last_wordnumber_painted = i;
        painted_any = true;
    }
    result.nextword_fit = nw_found_span;
    return result;
}

int32_t TMyTextDrawer::DrawAChunkofText(std::u16string_view aChunk, TCanvas& aCanvas,
                                        const TRect& aRect, uint32_t anLCID) {
    return DrawAChunkofText(aChunk, aCanvas, aRect, anLCID, Alignamento, Selecionado, VCentred,
                            Word_wrapped, Transparent_Background);
}

int32_t TMyTextDrawer::DrawAChunkofText(std::u16string_view aChunk, TCanvas& aCanvas,
                                        const TRect& aRect, uint32_t anLCID, TQMAlignment aAligned,
                                        bool Aselected, bool aVCentred, bool aWord_wrapped,
                                        bool aTransparentBackground) {
    // These fields stay set after the call, and PaintOneLine, OutChunk and
    // SetColoursAndTypeForWord read them.
    BaseDirection = BiDiModeFromLCID(anLCID);
    Alignamento = aAligned;
    Selecionado = Aselected;
    VCentred = aVCentred;
    Word_wrapped = aWord_wrapped;
    Transparent_Background = aTransparentBackground;
    // Search hits become non-default entries in the drawer's own font list, which is cleared
    // first; the concordance list from GetExtraFontList is not used here.
    TExtraFontList& fonts = *defaultExtraFontList;
    fonts.Clear();
    TSearchWordItems& words = Searchlist();
    if (words.Count() > 0) {
        const auto hits = FindBoundedSWPositionsInString(words, aChunk);
        for (int k = 0; k < hits->Count(); ++k) {
            TExtraFontRec e = EntryOf(search_colours_and_style, false);
            // The packed positions are 1-based, so subtracting 1 gives the entry's inclusive start
            // and exclusive end offsets.
            e.basics.switch_on_at_char = LoInt64(hits->GetAValue(k)) - 1;
            e.basics.switch_off_at_char = HiInt64(hits->GetAValue(k)) - 1;
            e.applies_to = efc_centre_word;
            fonts.AddOne(e);
        }
    }
    TWordChunkList list(default_colours_and_typefaces, false, searchword_padding_character);
    // The midpoint sits at the text's end outside concordance mode, so chunking starts at the
    // first non-blank and the returned index is not needed.
    list.LoadFrom(aChunk, int32_t(std::min<size_t>(aChunk.size(), INT32_MAX)), 0, &fonts, aCanvas,
                  anLCID, BaseDirection, false);
    // The background is filled even when there is no chunk to draw.
    if (!aTransparentBackground && !fjust_measuring) {
        const TMyCanvasColourRec& c = default_colours_and_typefaces.colourset;
        aCanvas.Brush.Style = platform::bsSolid;
        aCanvas.Brush.Color =
            MyColourToRGB(c.colours[Aselected ? tct_selected_background : tct_background]);
        aCanvas.FillRect(aRect);
    }
    if (list.Count() == 0)
        return 0;
    // The "M" margin applies only to wrapped text that is not right-aligned.
    edge_margin = aWord_wrapped && aAligned != right_aligned ? aCanvas.TextWidth(u"M") : 0;
    line_height = aCanvas.TextHeight(u"yTTG");
    const int32_t pitch = line_height + interline_spacing;
    TRect rect = aRect;
    // Vertical centring applies only to a single unwrapped line.
    if (aVCentred && !aWord_wrapped && aRect.Height() > line_height)
        rect.Top += (aRect.Height() - line_height) / 2;
    const uint32_t options = GetMyTextFlags(BaseDirection);
    int32_t lines = 0;
    int32_t next = 0;
    bool at_bottom = false;
    for (;;) {
        const TNextWordFitPlusLastWordnumber r =
            PaintOneLine(next, lines, rect, list, aCanvas, options);
        ++lines;
        // Moves at least one chunk on each time, so the loop ends even when a line painted nothing
        // new.
        next = std::max(next + 1, r.last_wordnumber_painted + 1);
        if (!aWord_wrapped || next >= list.Count() || r.nextword_fit == nw_done_all)
            break;
        // Stops when the next row would start at or below the rect's bottom.
        if (rect.Top + lines * pitch >= aRect.Bottom) {
            at_bottom = true;
            break;
        }
    }
    // E.g. 3 lines with a pitch of 16 give 48, or 64 when stopped at the bottom.
    return pitch * (lines + (at_bottom ? 1 : 0));
}

void TMyTextDrawer::ParseAndPaintOneLine(std::u16string_view line, TCanvas& aCanvas,
                                         const TRect& aRect, TQMAlignment anAlignment,
                                         bool /*Aselected*/, bool /*aVCentred*/, uint32_t anLCID) {
    // Paints only the first line of line, one span from chunk 0, using whatever edge_margin,
    // selection and font list earlier calls left; the selection and centring arguments are not
    // used.
    if (line.empty())
        return;
    TWordChunkList list(default_colours_and_typefaces, false, u' ');
    BaseDirection = BiDiModeFromLCID(anLCID);
    list.LoadFrom(line, int32_t(std::min<size_t>(line.size(), INT32_MAX)), 0, GetExtraFontList(),
                  aCanvas, anLCID, BaseDirection, false);
    line_height = aCanvas.TextHeight(u"yTTG");
    Alignamento = anAlignment;
    PaintOneLine(0, 0, aRect, list, aCanvas, GetMyTextFlags(BaseDirection));
}

void TMyTextDrawer::PaintChunksFrom(TCanvas& canvas, const TWordChunkList& list,
                                    const std::vector<int32_t>& order, int32_t x, int32_t y,
                                    const TRect& clip) {
    // Draws the chunks in the given order from x with no fit check; clip bounds each one.
    const bool rtl = IsRightToLeft(BaseDirection);
    const uint32_t options = GetMyTextFlags(BaseDirection);
    for (int32_t n : order) {
        const TWordChunk& c = list.Chunk(n);
        SetColoursAndTypeForWord(c, canvas);
        OutChunk(canvas, x, y, c.w, clip, options);
        ShiftUpLinePixels(x, c, rtl);
    }
}

namespace {

// The chunk numbers of a laid line in painting order: ascending.
std::vector<int32_t> Ascending(std::vector<int32_t> line) {
    // Lines laid backwards from the hit hold descending numbers, and sorting restores text order,
    // which after ReorderAnyLTRSinRTLSequences is painting order.
    std::sort(line.begin(), line.end());
    return line;
}

} // namespace

TRect TMyTextDrawer::DrawConcText(std::u16string_view all_lines, int32_t midpoint,
                                  int32_t hit_characters, TCanvas& aCanvas, uint32_t anLCID,
                                  TExtraFontList* AConcExtraFontList, const TRect& R,
                                  bool Ahighlighted, bool APaddingSW, TQMoutput Outputting) {
    // Lays the concordance line around a centre point. The hit and the text after it run from the
    // centre one way, wrapping onto lines below; the text before it runs the other way, wrapping
    // onto lines above. Returns the rect used, which grows only while measuring, and
    // text_fits_within_Rect reports whether any line fell outside. With no hit, R comes back
    // unchanged and nothing is drawn.
    BaseDirection = BiDiModeFromLCID(anLCID);
    const bool rtl = IsRightToLeft(BaseDirection);
    Alignamento = centre_aligned;
    concExtraFontList = AConcExtraFontList;
    text_fits_within_Rect = true;
    if (!fjust_measuring)
        SetupHighlightOutputColours(aCanvas, Ahighlighted, R, Outputting);
    // Margin and height are measured without font styles, and the caller's style is then restored.
    const platform::TFontStyles saved_style = aCanvas.Font.Style;
    aCanvas.Font.Style = {};
    edge_margin = aCanvas.TextWidth(u" ");
    const int32_t th = aCanvas.TextHeight(u"Yy");
    aCanvas.Font.Style = saved_style;
    line_height = th;
    const int32_t pitch = th + interline_spacing;
    TPoint centre = ComputedRectDeadCentre(R, th);
    // HorizontalConcDisplacement shifts the centre by that many "n" widths.
    centre.X += ComputedTextDisplacement(aCanvas, HorizontalConcDisplacement);

    TWordChunkList list(default_colours_and_typefaces, true, searchword_padding_character);
    const int hit = list.LoadFrom(all_lines, midpoint, hit_characters, GetExtraFontList(), aCanvas,
                                  anLCID, BaseDirection, APaddingSW);
    if (hit < 0)
        return R;

    TRect used = R;
    // Room on each side of the centre inside the margins; each half's first line gets one side,
    // and later lines get the full width.
    const int32_t left_room = centre.X - (R.Left + edge_margin);
    const int32_t right_room = (R.Right - edge_margin) - centre.X;
    const int32_t full_room = R.Width() - 2 * edge_margin;
    constexpr size_t kMostMeasuredLines = 9;

    // Lays chunks from `from` by `step` into lines: the first with `room`,
    // the others full width; above (up) or below the centre.
    const auto lay = [&](int32_t from, int32_t step, int32_t room, bool up) {
        std::vector<std::vector<int32_t>> lines(1);
        int32_t filled = 0;
        for (int32_t i = from; i >= 0 && i < list.Count(); i += step) {
            const int32_t w = list.Chunk(i).pixel_width;
            // A chunk that does not fit starts a new line, unless the line is still empty, so an
            // over-wide chunk still gets a line of its own.
            if (!lines.back().empty() && filled + w > room) {
                const int32_t k = int32_t(lines.size());
                // Line k sits k pitches from the centre, and one that would pass the rect's top or
                // bottom marks the text as not fitting.
                const bool outside =
                    up ? centre.Y - k * pitch < used.Top : centre.Y + k * pitch + th > used.Bottom;
                if (outside) {
                    text_fits_within_Rect = false;
                    // Drawing stops laying at that point. Measuring instead grows the used rect by
                    // one pitch per extra line, and stops once 9 lines are laid.
                    if (!fjust_measuring || lines.size() >= kMostMeasuredLines)
                        break;
                    (up ? used.Top : used.Bottom) += up ? -pitch : pitch;
                }
                lines.emplace_back();
                filled = 0;
                room = full_room;
            }
            lines.back().push_back(i);
            filled += w;
        }
        // Each line is reordered within its own range of chunk numbers, so no direction run
        // crosses a line.
        for (const std::vector<int32_t>& line : lines)
            if (!line.empty())
                ReorderAnyLTRSinRTLSequences(list, *std::min_element(line.begin(), line.end()),
                                             *std::max_element(line.begin(), line.end()));
        return lines;
    };
    // Right to left the text after the hit runs leftwards from the centre.
    const std::vector<std::vector<int32_t>> after =
        lay(hit, 1, rtl ? left_room : right_room, false);
    const std::vector<std::vector<int32_t>> before =
        lay(hit - 1, -1, rtl ? right_room : left_room, true);
    // Measuring returns before anything is painted.
    if (fjust_measuring)
        return used;

    // Lines past the first are centred, except the outermost one, which goes to the margin: the
    // right margin right to left, the left one otherwise.
    const auto place = [&](size_t k, size_t count, int32_t width) {
        return GetPlaceXForLineWidth(R, width,
                                     k + 1 < count ? centre_aligned
                                     : rtl         ? right_aligned
                                                   : default_aligned);
    };
    for (size_t k = 0; k < after.size(); ++k) {
        if (after[k].empty())
            continue;
        const std::vector<int32_t> order = Ascending(after[k]);
        // The first line below starts at the centre: its left end, or its right end right to left.
        const int32_t x = k == 0 ? centre.X : place(k, after.size(), list.LineWidth(order));
        PaintChunksFrom(aCanvas, list, order, x, centre.Y + int32_t(k) * pitch, R);
    }
    for (size_t k = 0; k < before.size(); ++k) {
        if (before[k].empty())
            continue;
        const std::vector<int32_t> order = Ascending(before[k]);
        const int32_t width = list.LineWidth(order);
        int32_t x = 0;
        // The first line above ends at the centre; right to left its right end is capped at the
        // right margin.
        if (k == 0)
            x = rtl ? std::min(centre.X + width, R.Right - edge_margin) : centre.X - width;
        else
            x = place(k, before.size(), width);
        PaintChunksFrom(aCanvas, list, order, x, centre.Y - int32_t(k) * pitch, R);
    }
    return used;
}

void TMyTextDrawer::PaintAColouredConcLine(bool selected, bool reversed, TCanvas& canvas,
                                           const TRect& rect, TPoint start, TWordChunkList& list,
                                           std::vector<int32_t> chunk_numbers) {
    // Selection and a transparent background stay set on the drawer afterwards; chunk_numbers is a
    // copy, so reversing it leaves the caller's vector as it was.
    Selecionado = selected;
    Transparent_Background = true;
    if (reversed)
        std::reverse(chunk_numbers.begin(), chunk_numbers.end());
    ConcPaintOneLineByWordNumbers(chunk_numbers, start, rect, list, canvas,
                                  GetMyTextFlags(list.BaseDirection));
}

TNextWordFitPlusLastWordnumber
TMyTextDrawer::ConcPaintOneLineByWordNumbers(const std::vector<int32_t>& chunk_numbers,
                                             TPoint start, const TRect& rect, TWordChunkList& list,
                                             TCanvas& canvas, uint32_t text_options) {
    // The list's direction becomes the drawer's, so later calls use it too. An invalid first
    // number is skipped; after a painted chunk, an invalid next number or the last number ends the
    // loop with nw_done_all.
    BaseDirection = list.BaseDirection;
    const bool rtl = IsRightToLeft(BaseDirection);
    TNextWordFitPlusLastWordnumber result;
    result.nextword_fit = nw_fits_OK;
    int32_t x = start.X;
    for (size_t k = 0; k < chunk_numbers.size(); ++k) {
        const int32_t n = chunk_numbers[k];
        if (n < 0 || n >= list.Count())
            continue;
        const TWordChunk& c = list.Chunk(n);
        SetColoursAndTypeForWord(c, canvas);
        if (!fjust_measuring)
            OutChunk(canvas, x, start.Y, c.w, rect, text_options);
        ShiftUpLinePixels(x, c, rtl);
        result.last_wordnumber_painted = n;
        const int32_t following = k + 1 < chunk_numbers.size() ? chunk_numbers[k + 1] : -1;
        result.nextword_fit = NextWordFitsOK(x, following, list, rect);
        if (result.nextword_fit != nw_fits_OK)
            break;
    }
    return result;
}

void TMyTextDrawer::SetupHighlightOutputColours(TCanvas& /*canvas*/, bool highlighted,
                                                const TRect& /*rect*/, TQMoutput output) {
    // A deleted entry keeps the current selection and monochrome flags.
    if (DeletedEntry)
        return;
    const bool printing = output == pra_printer || output == pra_print_preview;
    // Monochrome stays on only for printer output or its preview, and selection is never shown
    // there.
    MonoChrome = MonoChrome && printing;
    Selecionado = highlighted && !printing;
}

// Sets brush and font for one chunk from its entry. Default entries take the drawer's current
// colours and typefaces, so changes made after chunking still apply.
void TMyTextDrawer::SetColoursAndTypeForWord(const TWordChunk& chunk, TCanvas& canvas) {
    const TExtraFontRec& e = chunk.colourAndFont;
    const bool plain = e.default_ != 0;
    TMyCanvasColourRec colours =
        plain ? default_colours_and_typefaces.colourset : e.basics.colour_rec;
    const Ttypeface_Set normal =
        plain ? default_colours_and_typefaces.default_typeface : e.default_typeface;
    const Ttypeface_Set highlight =
        plain ? default_colours_and_typefaces.highlight_typeface : e.highlight_typeface;
    // Only default chunks can be transparent; search-hit chunks always keep an opaque background.
    const bool transparent = plain && Transparent_Background;
    if (MonoChrome)
        colours = BogStandardColours();
    const auto colour = [&](TMyCanvasColourTypes t) { return MyColourToRGB(colours.colours[t]); };
    if (Selecionado) {
        fOpaque = !transparent;
        canvas.Brush.Color = colour(tct_selected_background);
    } else {
        fOpaque = !transparent;
        canvas.Brush.Color = colour(tct_background);
    }
    canvas.Brush.Style = fOpaque ? platform::bsSolid : platform::bsClear;
    // A deleted entry leaves the canvas font colour and style untouched.
    if (DeletedEntry)
        return;
    canvas.Font.Color = colour(Selecionado ? tct_selected_text : tct_text);
    TryToSetFontStyle(canvas, TypeFaceToFontStyles(Selecionado ? highlight : normal));
}

} // namespace qm7
