// The line painter: concordance lines and list cells drawn on a canvas, left
// to right or right to left, with search words highlighted and extra fonts
// applied.
//
// A line is split into chunks (TWordChunkList::LoadFrom): words, spaces,
// punctuation, markup and runs of one writing direction, each measured on
// the canvas and given the colours and typeface of the last extra-font entry
// whose span holds its middle character. The drawer (TMyTextDrawer) lays
// chunks out and paints them: a concordance line centred on its hit
// (DrawConcText), one line of a cell (ParseAndPaintOneLine), or a wrapped
// text (DrawAChunkofText). Under a right-to-left base direction text is
// painted leftwards with right-aligned output, and runs of the other
// direction are put back in reading order (ReorderAnyLTRSinRTLSequences).
//
// Positions: extra-font spans and chunk starts are 0-based character
// offsets in the line, a span holding p when switch_on_at_char <= p and p
// is below switch_off_at_char (or switch_off_at_char is negative: open).
// midpoint and the pairs of FindBoundedSWPositionsInString are 1-based.
// Characters are classified per code point: no cut, and no shortening,
// falls inside a surrogate pair.
//
// Ownership: a chunk list owns its holders. The drawer owns its own search
// list and extra-font list; otherswlist and concExtraFontList are borrowed
// and must outlive their use. The canvas is borrowed for each call.
//
// Threads: a drawer and its lists belong to one thread; the module routines
// keep no state. Loading the module makes GetTextExtentW (myUnicodeNew.h)
// measure on a platform::TCanvas given as its device context.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/canvas.h"
#include "platform/export.h"
#include "platform/pointerlist.h"
#include "runtime1/core/Useful_Classes.h"
#include "runtime1/core/my_types_mini.h"
#include "runtime1/definitions/Wdef.h"
#include "runtime1/search/search_engines.h"
#include "runtime1/strings/my_string_functions.h" // IsANumber, for cells of numbers

namespace qm7 {

// ---- text-output options and alignment of the platform ----
inline constexpr uint32_t ETO_CLIPPED = 0x04;
inline constexpr uint32_t ETO_RTLREADING = 0x80;

inline bool IsRightToLeft(TBiDiMode mode) {
    return mode != bdLeftToRight;
}

// ---- records ----

enum TNextWordFitting : uint8_t {
    nw_untested,
    nw_fits_OK,
    nw_wont_fit,
    nw_done_all,
    nw_found_span
};

struct TNextWordFitPlusLastWordnumber {
    TNextWordFitting nextword_fit = nw_untested;
    int32_t last_wordnumber_painted = -1;
};

struct TWordsWhichFit {
    int32_t first_segment = 0;
    int32_t last_segment = -1; // below first_segment: no chunk
    int32_t pixels = 0;        // width of the span
    bool reorder_check_needed = false;
};

struct TWordChunk {
    std::u16string w;           // the chunk's text, with any padding
    int32_t pixel_width = 0;    // measured in the chunk's typeface
    bool odd_direction = false; // not the line's base direction
    // default_ set: no special colouring. The packed record is aligned
    // here, so that its colour fields are.
    alignas(8) TExtraFontRec colourAndFont;
    int32_t first_char = 0; // offset of its first character in the line
};

class QM7_EXPORT TWordChunkHolder : public platform::TObject {
public:
    explicit TWordChunkHolder(TWordChunk chunk) : data(std::move(chunk)) {}
    TWordChunk data;
};

// The chunks of one line. Owns its holders.
class QM7_EXPORT TWordChunkList : public platform::TList {
public:
    TWordChunkList(const TMyCanvasColourRecAndTypeface& default_colours, bool is_concordancing,
                   char16_t APad_character);

    // Splits the_lot into chunks (the list is cleared first) and returns the
    // index of the chunk holding the character at midpoint (1-based) when
    // concordancing: the last chunk when none does; -1 for an empty text or
    // when nothing is made. Measures on the canvas, whose font style is
    // restored. fExtraFontList may be null.
    int LoadFrom(std::u16string_view the_lot, int32_t midpoint, int32_t hit_characters,
                 const TExtraFontList* fExtraFontList, platform::TCanvas& aCanvas, uint32_t TheLCID,
                 TBiDiMode aBaseDirection, bool pad_SWord);

    // A copy; a zeroed chunk for an index outside the list (negative too).
    TWordChunk GetAWordChunk(int i) const;
    // Read access without a copy; index must lie in the list.
    const TWordChunk& Chunk(int i) const;
    // The sum of the widths of the chunks named (those outside are passed).
    int32_t LineWidth(const std::vector<int32_t>& chunk_numbers) const;

    TMyCanvasColourRecAndTypeface fdefault;
    char16_t searchword_padding_character;
    bool concordancing;
    TBiDiMode BaseDirection = bdLeftToRight;
    bool has_odd_directions = false;
};

// ---- module routines ----

// ETO_RTLREADING + ETO_CLIPPED for right to left, ETO_CLIPPED otherwise.
QM7_EXPORT uint32_t GetMyTextFlags(TBiDiMode mode);
// The wanted margin when the width holds two of them, else 0.
QM7_EXPORT int32_t GetMyDisplayMargins(int32_t width, int32_t wanted);
// The rect's horizontal centre; its top, or for a rect at least twice the
// text height tall the top of a text line centred in it.
QM7_EXPORT platform::TPoint ComputedRectDeadCentre(const platform::TRect& rect,
                                                   int32_t text_height);
// n widths of the letter "n".
QM7_EXPORT int32_t ComputedTextDisplacement(platform::TCanvas& canvas, int32_t n);
// The height of "Yy".
QM7_EXPORT int32_t ComputedTextHeight(platform::TCanvas& canvas);
QM7_EXPORT platform::TSize CanvasPixelWidthAndHeight(std::u16string_view text,
                                                     platform::TCanvas& canvas);
// With add_for_spaces, one more pixel of width for every space.
QM7_EXPORT platform::TSize
CanvasPixelWidthAndHeight(std::u16string_view text, platform::TCanvas& canvas, bool add_for_spaces);

// The text as drawn within width pixels: whole when it fits; a path
// (starting "/" or "~/", or holding ":\" or "\\") keeps its last component
// and loses what stands before it from the end, replaced by "…"; any other
// text keeps as many of its first code points as fit before a "…".
QM7_EXPORT std::u16string EllipsisText(platform::TCanvas& canvas, std::u16string_view text,
                                       int32_t width);
// Draws EllipsisText at the rect's top-left corner, clipped to the rect
// narrowed to width.
QM7_EXPORT void EllipsisOutputALine(platform::TCanvas& canvas, std::u16string_view text,
                                    const platform::TRect& rect, int32_t width);

// With a clear brush. fill: the rect is filled first and the text drawn in
// it 4 pixels from its left edge. Otherwise left to right the text is drawn
// at the point, which moves right by its width; right to left the point
// moves left by the text's width and the text is drawn there, a trailing
// space drawn separately to the left of the rest.
QM7_EXPORT void TransparentPutAString(TBiDiMode mode, const platform::TRect& rect,
                                      platform::TCanvas& canvas, bool fill,
                                      std::u16string_view text, platform::TPoint& point);

// False only when the four colours and both typefaces are equal.
QM7_EXPORT bool ColourOrTypeFacesDifferent(const TExtraFontRec& a, const TExtraFontRec& b);
QM7_EXPORT platform::TFontStyles TypeFaceToFontStyles(Ttypeface_Set typefaces);
QM7_EXPORT platform::TFontStyles LargerTypeFaceToFontStyles(Ttypeface_Set a, Ttypeface_Set b);
QM7_EXPORT Ttypeface_Set LargerOfTwoTypeFaces(Ttypeface_Set a, Ttypeface_Set b);
// Throws std::runtime_error "error setting font style" (the cause nested)
// when the canvas refuses.
QM7_EXPORT void TryToSetFontStyle(platform::TCanvas& canvas, platform::TFontStyles styles);
// Moves x by the chunk's width (leftwards for right to left); the width.
QM7_EXPORT int32_t ShiftUpLinePixels(int32_t& x, const TWordChunk& chunk, bool right_to_left);

// Reverses, in place, each run of consecutive chunks of the other direction
// within first .. last that holds two chunks or more once a final
// single-space chunk (left where it is) is set aside.
QM7_EXPORT void ReorderAnyLTRSinRTLSequences(TWordChunkList& list, int32_t first, int32_t last);

// The (1-based start, position after) pairs of every occurrence of the
// items' work strings in the text, as end << 32 | start, sorted ascending.
// A left-bounded item's occurrence after a letter or digit, and a
// right-bounded one's before a letter or digit, are passed over. Without
// case sensitivity both sides are upper-cased character by character, so
// positions are the text's. An empty work string finds nothing.
QM7_EXPORT std::unique_ptr<TQMInt64List>
FindBoundedSWPositionsInString(const TBaseSearchItems& items, std::u16string_view text);
inline int32_t HiInt64(int64_t v) {
    return int32_t(uint64_t(v) >> 32);
}
inline int32_t LoInt64(int64_t v) {
    return int32_t(uint32_t(uint64_t(v)));
}

// The text after `deletions` deletions of three code points at its middle
// (from 1-based position length div 2), with "…" where they were (none for
// no deletion).
QM7_EXPORT std::u16string MiddleShortened(std::u16string_view text, int32_t deletions);
// Shortened at its middle until narrower than width on the canvas (in its
// current font) or under four code points; found by bisection, so a long
// text costs a logarithmic number of measurements.
QM7_EXPORT std::u16string ShortenedToWidth(platform::TCanvas& canvas, std::u16string_view text,
                                           int32_t width);

// ---- the drawer ----

class QM7_EXPORT TMyTextDrawer {
public:
    TMyTextDrawer();
    ~TMyTextDrawer();
    TMyTextDrawer(const TMyTextDrawer&) = delete;
    TMyTextDrawer& operator=(const TMyTextDrawer&) = delete;

    // Search words.
    TSearchWordItems& Searchlist();
    void AssignOtherSWList(TSearchWordItems* list);
    void AddASearch(const TSearch_word_format_rec& record);
    void AddASearchRequest(std::u16string_view text);
    void AddSearches(const TBaseSearchItems& list);
    void ClearAllSearches();
    void ClearOneSearch(const TSearch_word_format_rec& record);
    int IndexOfASearch(const TSearch_word_format_rec& record);
    void SetASearch(int i, const TSearch_word_format_rec& record);
    int64_t GetSearchHits();
    int64_t TotalHits() { return GetSearchHits(); }
    bool LineContainsAnySearchWords(std::u16string_view text);

    // Colours and typefaces.
    const TMyCanvasColourRecAndTypeface& ColoursAndTypefaces() const {
        return default_colours_and_typefaces;
    }
    void SetColoursAndTypefaces(const TMyCanvasColourRecAndTypeface& c) {
        default_colours_and_typefaces = c;
    }
    const TMyCanvasColourRecAndTypeface& SearchColoursAndTypefaces() const {
        return search_colours_and_style;
    }
    void SetSearchColoursAndTypefaces(const TMyCanvasColourRecAndTypeface& c) {
        search_colours_and_style = c;
    }
    bool JustMeasuring() const { return fjust_measuring; }
    void SetJustMeasuring(bool v) { fjust_measuring = v; }
    void SetMainColoursTo(const TMyCanvasColourRec& colours);
    void SetColoursToMonochrome();
    void SetBaseTypefaces(bool highlight, Ttypeface_Set set);
    Ttypeface_Set GetBaseTypefaces(bool highlight) const;
    void IncludeOrExcludeInDefaultTypeface(TMy_typeface typeface, bool include);
    void SetMainFontFaceDeleted(bool deleted);
    void SetFontStyle(platform::TCanvas& canvas, const TMyCanvasColourRecAndTypeface& colours);
    // A borrowed list used in place of the own one; null: the own one.
    void SetExtraFontList(TExtraFontList* list) { concExtraFontList = list; }
    TExtraFontList* GetExtraFontList();
    TExtraFontList* ExtraFontList() { return GetExtraFontList(); }
    TExtraFontRec DefaultExtraFontRec() const;

    // Geometry.
    platform::TPoint DefaultRectPlace(const platform::TRect& rect, TBiDiMode mode) const;
    int32_t GetPlaceXNearMargin(const platform::TRect& rect) const;
    // Left to right the line's left end, right to left its right end.
    int32_t GetPlaceXForLineWidth(const platform::TRect& aRect, int32_t line_pixels,
                                  TQMAlignment aligned) const;
    TNextWordFitting NextWordFitsOK(int32_t x, int32_t i, const TWordChunkList& list,
                                    const platform::TRect& rect) const;
    TWordsWhichFit WhichWordsFit(const TWordChunkList& list, int32_t start_word, int32_t Rect_width,
                                 bool trim_end_spaces) const;
    TWordsWhichFit ComputedFitSpan(TWordChunkList& list, int32_t first, int32_t width) const;

    // Painting. Each returns the height used.
    int32_t DrawAChunkofText(std::u16string_view aChunk, platform::TCanvas& aCanvas,
                             const platform::TRect& aRect, uint32_t anLCID);
    int32_t DrawAChunkofText(std::u16string_view aChunk, platform::TCanvas& aCanvas,
                             const platform::TRect& aRect, uint32_t anLCID, TQMAlignment aAligned,
                             bool Aselected, bool aVCentred, bool aWord_wrapped,
                             bool aTransparentBackground);
    void ParseAndPaintOneLine(std::u16string_view line, platform::TCanvas& aCanvas,
                              const platform::TRect& aRect, TQMAlignment anAlignment,
                              bool Aselected, bool aVCentred, uint32_t anLCID);
    TNextWordFitPlusLastWordnumber PaintOneLine(int32_t first, int32_t line_number,
                                                const platform::TRect& rect, TWordChunkList& list,
                                                platform::TCanvas& canvas, uint32_t text_options);
    // The rect used: R, grown by the lines laid beyond it when measuring.
    platform::TRect DrawConcText(std::u16string_view all_lines, int32_t midpoint,
                                 int32_t hit_characters, platform::TCanvas& aCanvas,
                                 uint32_t anLCID, TExtraFontList* AConcExtraFontList,
                                 const platform::TRect& R, bool Ahighlighted, bool APaddingSW,
                                 TQMoutput Outputting);
    void PaintAColouredConcLine(bool selected, bool reversed, platform::TCanvas& canvas,
                                const platform::TRect& rect, platform::TPoint start,
                                TWordChunkList& list, std::vector<int32_t> chunk_numbers);
    TNextWordFitPlusLastWordnumber
    ConcPaintOneLineByWordNumbers(const std::vector<int32_t>& chunk_numbers, platform::TPoint start,
                                  const platform::TRect& rect, TWordChunkList& list,
                                  platform::TCanvas& canvas, uint32_t text_options);
    void SetupHighlightOutputColours(platform::TCanvas& canvas, bool highlighted,
                                     const platform::TRect& rect, TQMoutput output);
    void SetColoursAndTypeForWord(const TWordChunk& chunk, platform::TCanvas& canvas);

    char16_t searchword_padding_character = u' ';
    bool fjust_measuring = false;
    int32_t line_height = 0;
    int32_t interline_spacing = 2;
    TMyCanvasColourRecAndTypeface search_colours_and_style;
    TMyCanvasColourRecAndTypeface default_colours_and_typefaces;
    TSearchWordItems* otherswlist = nullptr;
    std::unique_ptr<TSearchWordItems> fSearchlist;
    std::unique_ptr<TExtraFontList> defaultExtraFontList;
    TExtraFontList* concExtraFontList = nullptr;
    TBiDiMode BaseDirection = bdLeftToRight;
    bool DeletedEntry = false;
    bool text_fits_within_Rect = true;
    bool MonoChrome = false;
    int32_t HorizontalConcDisplacement = 0;
    int32_t edge_margin = 0;
    TQMAlignment Alignamento = default_aligned;
    bool Selecionado = false;
    bool VCentred = false, Word_wrapped = false, Transparent_Background = false;
    bool using_otherSWList = false;

private:
    // Draws one chunk at x, y in the colours already set.
    void OutChunk(platform::TCanvas& canvas, int32_t x, int32_t y, std::u16string_view text,
                  const platform::TRect& clip, uint32_t text_options);
    void DrawShortened(platform::TCanvas& canvas, const TWordChunk& chunk,
                       const platform::TRect& rect, int32_t y, uint32_t text_options);
    // Paints a concordance line's chunks in the given order from x.
    void PaintChunksFrom(platform::TCanvas& canvas, const TWordChunkList& list,
                         const std::vector<int32_t>& order, int32_t x, int32_t y,
                         const platform::TRect& clip);

    bool fOpaque = false; // the background mode of the next text output
};

} // namespace qm7
