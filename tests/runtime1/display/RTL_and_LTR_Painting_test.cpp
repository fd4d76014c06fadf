/*
 * Exercises the line-painting layer against a recording canvas, whose measurements the
 * expectations take as 10 pixels per UTF-16 unit and 16 pixels of text height, with rows 18 apart.
 * TWordChunkList::LoadFrom splits a line into word, space and punctuation chunks, marks the hit
 * chunk and applies extra fonts; TMyTextDrawer then fits, reorders, places and paints those chunks
 * for concordance lines and table cells. Each test reads back the canvas's TextOuts records (text,
 * rect, x, y, colours, options) to check placement. The free helpers cover middle shortening,
 * ellipses, number detection and bounded search-word positions.
 */
#include "runtime1/display/RTL_and_LTR_Painting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/recordingcanvas.h"
#include "platform/text.h"
#include "runtime1/scanning/myUnicodeNew.h"

namespace qm7 {
namespace {

using platform::TCanvasRecord;
using platform::TRecordingCanvas;
using platform::TRect;

constexpr uint32_t kEnglish = 0x0409;
constexpr uint32_t kHebrew = 0x040D;
constexpr uint32_t kArabic = 0x0401;

// Converts for gtest failure messages only, so that a case's entry and text print readably.
std::string U8(std::u16string_view s) {
    return platform::Utf16ToUtf8(s);
}

// Collects each chunk's text in list order, which is the order after any reordering, so a whole
// split can be compared in one expectation.
std::vector<std::u16string> Texts(const TWordChunkList& list) {
    std::vector<std::u16string> out;
    for (int i = 0; i < list.Count(); ++i)
        out.push_back(list.Chunk(i).w);
    return out;
}

// Returns true on a high surrogate not followed by a low one, or on a low surrogate with no high
// one before it; a valid pair is skipped as a unit by the extra increment.
bool HasLoneSurrogate(std::u16string_view s) {
    for (size_t i = 0; i < s.size(); ++i) {
        const char16_t c = s[i];
        if (c >= 0xD800 && c <= 0xDBFF) {
            if (i + 1 >= s.size() || s[i + 1] < 0xDC00 || s[i + 1] > 0xDFFF)
                return true;
            ++i;
        } else if (c >= 0xDC00 && c <= 0xDFFF) {
            return true;
        }
    }
    return false;
}

// One chunk-splitting case: the input, its base direction, the expected chunk texts and a label
// printed when the case fails.
struct TChunkCase {
    std::u16string text;
    TBiDiMode base;
    std::vector<std::u16string> chunks;
    const char* what;
};

TEST(LinePainterChunks, SplitsWordsSpacesPunctuationAndDirections) {
    const TChunkCase cases[] = {
        {u"a  b", bdLeftToRight, {u"a", u" ", u" b"}, "a second space joins the next word"},
        {u"3.5", bdLeftToRight, {u"3.5"}, "a decimal point inside a number"},
        {u"a,b", bdLeftToRight, {u"a", u",", u"b"}, "a comma between letters"},
        {u"12,500 x", bdLeftToRight, {u"12,500", u" ", u"x"}, "a thousands comma"},
        {u"\u0643\u064E\u062A\u064E\u0628\u064E",
         bdRightToLeft,
         {u"\u0643\u064E\u062A\u064E\u0628\u064E"},
         "Arabic with vowel marks"},
        {u"\u05E9\u05B8\u05C1\u05DC\u05D5\u05B9\u05DD",
         bdRightToLeft,
         {u"\u05E9\u05B8\u05C1\u05DC\u05D5\u05B9\u05DD"},
         "Hebrew with points"},
        {u"a\U0001D400b c", bdLeftToRight, {u"a\U0001D400b", u" ", u"c"}, "a surrogate pair"},
        {u"a\u200Db", bdLeftToRight, {u"a\u200Db"}, "a zero-width joiner"},
        {u"\u05D0\u05D1 ab", bdLeftToRight, {u"\u05D0\u05D1", u" ", u"ab"}, "two directions"},
        {u"\u05D0!", bdRightToLeft, {u"\u05D0", u"!"}, "punctuation alone right to left"},
        {u"ab!", bdLeftToRight, {u"ab!"}, "punctuation kept left to right"},
        {u"x<b>bold</b> y", bdLeftToRight, {u"x<b>", u"bold</b>", u" ", u"y"}, "markup"},
        {u"   ab", bdLeftToRight, {u"ab"}, "leading spaces dropped"},
        {u"ab  ", bdLeftToRight, {u"ab", u" ", u" "}, "trailing spaces kept"},
        {u"   ", bdLeftToRight, {}, "only spaces"},
    };
    // A single canvas serves every case, while each case gets a fresh list so no chunk carries
    // over.
    TRecordingCanvas canvas;
    for (const TChunkCase& c : cases) {
        TWordChunkList list(BogStandardColoursAndTypeface(), false, u' ');
        // The hit position is the text's length with a hit length of 0, so no chunk is padded as a
        // hit.
        list.LoadFrom(c.text, int32_t(c.text.size()), 0, nullptr, canvas, kEnglish, c.base, false);
        EXPECT_EQ(Texts(list), c.chunks) << c.what;
    }
}

TEST(LinePainterChunks, HitChunkPaddingAndWidths) {
    TRecordingCanvas canvas;
    // The true flag together with u'_' is what makes the hit chunk come back padded with
    // underscores in the expectations below.
    TWordChunkList list(BogStandardColoursAndTypeface(), true, u'_');
    // "sea" starts at 5; padded before and after.
    EXPECT_EQ(list.LoadFrom(u"the sea was", 5, 3, nullptr, canvas, kEnglish, bdLeftToRight, true),
              2);
    EXPECT_EQ(Texts(list), (std::vector<std::u16string>{u"the", u" ", u"_sea_", u" ", u"was"}));
    // Five units of "_sea_" at 10 pixels each give 50, so the width includes the padding.
    EXPECT_EQ(list.Chunk(2).pixel_width, 50);
    // A hit of two chunks: the later one holding its end is padded after.
    list.LoadFrom(u"a sea level b", 3, 9, nullptr, canvas, kEnglish, bdLeftToRight, true);
    EXPECT_EQ(Texts(list),
              (std::vector<std::u16string>{u"a", u" ", u"_sea", u" ", u"level_", u" ", u"b"}));
    // A hit beyond the text: the last chunk.
    EXPECT_EQ(list.LoadFrom(u"one two", 40, 3, nullptr, canvas, kEnglish, bdLeftToRight, false), 2);
    // Out of range, negative included.
    EXPECT_EQ(list.GetAWordChunk(-1).w, u"");
    EXPECT_EQ(list.GetAWordChunk(3).pixel_width, 0);
    // With "one two" loaded, indices 0 and 2 are "one" and "two" at 30 pixels each; -1 and 7 lie
    // outside the three chunks and add nothing, giving 60.
    EXPECT_EQ(list.LineWidth({-1, 0, 2, 7}), 60);
    TMyTextDrawer drawer;
    // Both -1 and 3 lie outside the three chunks, and the drawer reports that every word is done
    // rather than reading past the list.
    EXPECT_EQ(drawer.NextWordFitsOK(0, -1, list, {0, 0, 100, 16}), nw_done_all);
    EXPECT_EQ(drawer.NextWordFitsOK(0, 3, list, {0, 0, 100, 16}), nw_done_all);
    // An empty text has no chunk to hold a hit, so the result is -1.
    EXPECT_EQ(list.LoadFrom(u"", 1, 1, nullptr, canvas, kEnglish, bdLeftToRight, false), -1);
}

TEST(LinePainterChunks, ExtraFontOfTheMiddleCharacterColoursAndMeasuresInBold) {
    TRecordingCanvas canvas;
    TExtraFontList fonts;
    TExtraFontRec e;
    e.basics.colour_rec = StyleSearchColours();
    e.default_typeface = {tf_bold};
    // The two switch fields are offsets into the text counted from 0, with the end exclusive,
    // unlike the hit start given to LoadFrom.
    e.basics.switch_on_at_char = 4; // "sea" of "the sea was"
    e.basics.switch_off_at_char = 7;
    fonts.AddOne(e);
    TExtraFontRec later = e;
    later.default_typeface = {tf_italics};
    later.basics.switch_on_at_char = 5;
    // The italic record spans one character, the middle of "sea", while the bold record spans all
    // three.
    later.basics.switch_off_at_char = 6; // holds the middle of "sea" too: the last wins
    fonts.AddOne(later);
    TWordChunkList list(BogStandardColoursAndTypeface(), false, u' ');
    // No fonts reach "the", the spaces or "was", and the test expects their default_ flag to stay
    // 1.
    list.LoadFrom(u"the sea was", 11, 0, &fonts, canvas, kEnglish, bdLeftToRight, false);
    ASSERT_EQ(list.Count(), 5);
    EXPECT_TRUE(list.Chunk(2).colourAndFont.default_typeface.Contains(tf_italics));
    // Italic text measures like plain text on this canvas, 3 units at 10 pixels giving 30.
    EXPECT_EQ(list.Chunk(2).pixel_width, 30);
    EXPECT_EQ(list.Chunk(0).colourAndFont.default_, 1);
    // With the italic record removed only the bold one covers "sea", and bold measures 12 pixels
    // per unit, giving 36.
    fonts.Delete(1);
    list.LoadFrom(u"the sea was", 11, 0, &fonts, canvas, kEnglish, bdLeftToRight, false);
    EXPECT_EQ(list.Chunk(2).pixel_width, 36); // bold
    EXPECT_EQ(list.Chunk(1).colourAndFont.default_, 1);
    // Measuring in bold changes the canvas font during LoadFrom; the expectation is that the style
    // is empty again afterwards.
    EXPECT_TRUE(canvas.Font.Style.Empty()); // the canvas style is restored
}

// A three-word English phrase in a right-to-left line stands reversed after
// fitting, so that painting from the right keeps it readable; a final space
// of the run stays where it is.
TEST(LinePainterChunks, LeftToRightPhraseReversedInRightToLeftLine) {
    TRecordingCanvas canvas;
    TWordChunkList list(BogStandardColoursAndTypeface(), false, u' ');
    // A start of 30 lies beyond the text, and with a length of 0 no hit is marked; the mixed text
    // alone sets has_odd_directions.
    list.LoadFrom(u"\u05E9\u05DC\u05D5\u05DD in the box \u05E2\u05D5\u05DC\u05DD", 30, 0, nullptr,
                  canvas, kHebrew, bdRightToLeft, false);
    ASSERT_TRUE(list.has_odd_directions);
    TMyTextDrawer drawer;
    drawer.BaseDirection = bdRightToLeft;
    // Fitting from chunk 0 within 1000 pixels holds the whole line and reorders the English run in
    // place, which the next expectation reads back.
    const TWordsWhichFit span = drawer.ComputedFitSpan(list, 0, 1000);
    EXPECT_TRUE(span.reorder_check_needed);
    EXPECT_EQ(Texts(list),
              (std::vector<std::u16string>{u"\u05E9\u05DC\u05D5\u05DD", u" ", u"box", u" ", u"the",
                                           u" ", u"in", u" ", u"\u05E2\u05D5\u05DC\u05DD"}));
    // Two chunks of the other direction are reversed too ("ab," reads ab
    // then the comma).
    list.LoadFrom(u"\u05D0 ab, \u05D1", 9, 0, nullptr, canvas, kHebrew, bdRightToLeft, false);
    // Called directly on the whole list, from the first chunk to the last, without a fitting step.
    ReorderAnyLTRSinRTLSequences(list, 0, list.Count() - 1);
    EXPECT_EQ(Texts(list),
              (std::vector<std::u16string>{u"\u05D0", u" ", u",", u"ab", u" ", u"\u05D1"}));
}

// ---- concordance lines ----

const TCanvasRecord* Find(const std::vector<TCanvasRecord>& records, std::u16string_view text) {
    // Returns the first record with exactly this text, or null, so repeated words match only their
    // first painting.
    for (const TCanvasRecord& r : records)
        if (r.text == text)
            return &r;
    return nullptr;
}

TEST(LinePainterConcordance, HitAtTheCentreContextUntilTheMargin) {
    TRecordingCanvas canvas;
    TMyTextDrawer drawer;
    const TRect cell{0, 0, 200, 18};
    // The hit "sea" starts at 1-based position 5 with length 3; the cell is 200 wide, so its
    // centre is 100.
    drawer.DrawConcText(u"the sea was calm", 5, 3, canvas, kEnglish, nullptr, cell, false, false,
                        pra_screen);
    const auto outs = canvas.TextOuts();
    const TCanvasRecord* sea = Find(outs, u"sea");
    ASSERT_NE(sea, nullptr) << canvas.Printable();
    EXPECT_EQ(sea->rect.Left, 100);
    // "the" (30) and one space (10) lie left of the hit, so 100 - 40 = 60.
    EXPECT_EQ(Find(outs, u"the")->rect.Left, 60);
    EXPECT_EQ(outs.back().rect.Right, 100) << "the left context ends at the hit";
    // Right of the hit: "sea" 100–130, space to 140, "was" to 170, space to 180, and "calm" would
    // run to 220, past 190.
    EXPECT_EQ(Find(outs, u"calm"), nullptr) << "calm would cross 190";
    // Dropping "calm" is what clears text_fits_within_Rect; the 400-wide cell below keeps the flag
    // set.
    EXPECT_FALSE(drawer.text_fits_within_Rect);
    for (const TCanvasRecord& r : outs) {
        EXPECT_FALSE(r.options.align_right);
        EXPECT_EQ(r.options.clip, cell);
        EXPECT_EQ(r.y, 0);
    }
    // A wide cell holds it all.
    canvas.ClearRecords();
    drawer.DrawConcText(u"the sea was calm", 5, 3, canvas, kEnglish, nullptr, {0, 0, 400, 18},
                        false, false, pra_screen);
    EXPECT_TRUE(drawer.text_fits_within_Rect);
    EXPECT_NE(Find(canvas.TextOuts(), u"calm"), nullptr);
}

TEST(LinePainterConcordance, HebrewLineIsMirrored) {
    TRecordingCanvas canvas;
    TMyTextDrawer drawer;
    // "the sea was calm": the hit is the second word, "was".
    const std::u16string text = u"\u05D4\u05D9\u05DD \u05D4\u05D9\u05D4 \u05E9\u05E7\u05D8";
    drawer.DrawConcText(text, 5, 3, canvas, kHebrew, nullptr, {0, 0, 200, 18}, false, false,
                        pra_screen);
    const auto outs = canvas.TextOuts();
    // Three words and two spaces give five records.
    ASSERT_EQ(outs.size(), 5u) << canvas.Printable();
    for (const TCanvasRecord& r : outs) {
        EXPECT_TRUE(r.options.align_right);
        EXPECT_TRUE(r.options.right_to_left);
    }
    const TCanvasRecord* hit = Find(outs, u"\u05D4\u05D9\u05D4");
    ASSERT_NE(hit, nullptr);
    // With align_right, x is the right edge of the text: the hit ends at the centre, 100.
    EXPECT_EQ(hit->x, 100);
    // The hit fills 70–100 and a space 60–70, so the following word ends at 60.
    EXPECT_EQ(Find(outs, u"\u05E9\u05E7\u05D8")->rect.Right, 60) << "after the hit: to its left";
    // The preceding word stands right of a space at 100–110, so it begins at 110.
    EXPECT_EQ(Find(outs, u"\u05D4\u05D9\u05DD")->rect.Left, 110) << "before the hit: right of it";
}

TEST(LinePainterConcordance, HitColoursBoldOnDarkRedAndSelection) {
    TRecordingCanvas canvas;
    TMyTextDrawer drawer;
    TExtraFontList fonts;
    TExtraFontRec hit;
    // The colour set comes from the search style while both typefaces are bold, so the hit draws
    // bold whether or not the line is highlighted.
    hit.basics.colour_rec = StyleSearchColoursAndTypeface().colourset;
    hit.default_typeface = hit.highlight_typeface = {tf_bold};
    hit.basics.switch_on_at_char = 4;
    hit.basics.switch_off_at_char = 7;
    fonts.AddOne(hit);
    drawer.DrawConcText(u"the sea was", 5, 3, canvas, kEnglish, &fonts, {0, 0, 300, 18}, false,
                        true, pra_screen);
    const auto outs = canvas.TextOuts();
    // The hit is painted as one record with a space on each side, not as separate chunks.
    const TCanvasRecord* sea = Find(outs, u" sea ");
    ASSERT_NE(sea, nullptr) << canvas.Printable();
    // Five units give a 60-pixel rect starting at the cell's centre 150, ending at 210.
    EXPECT_EQ(sea->rect, (TRect{150, 0, 210, 16}));
    EXPECT_EQ(sea->colour, 0xFFFFFFu);
    EXPECT_EQ(sea->fill, 0x000080u);
    EXPECT_TRUE(sea->style.Contains(platform::fsBold));
    EXPECT_EQ(Find(outs, u"was")->colour, 0u);
    EXPECT_EQ(Find(outs, u"was")->fill, 0xFFFFFFu);
    // Highlighted: the selected colours, unless printing.
    canvas.ClearRecords();
    // The ninth argument set to true selects highlighting; context words then take the selected
    // fill and white text.
    drawer.DrawConcText(u"the sea was", 5, 3, canvas, kEnglish, &fonts, {0, 0, 300, 18}, true, true,
                        pra_screen);
    EXPECT_EQ(Find(canvas.TextOuts(), u"was")->fill, 0x660000u);
    EXPECT_EQ(Find(canvas.TextOuts(), u"was")->colour, 0xFFFFFFu);
    canvas.ClearRecords();
    drawer.DrawConcText(u"the sea was", 5, 3, canvas, kEnglish, &fonts, {0, 0, 300, 18}, true, true,
                        pra_printer);
    EXPECT_EQ(Find(canvas.TextOuts(), u"was")->fill, 0xFFFFFFu);
}

TEST(LinePainterConcordance, MeasuringGrowsTheRectByWrappedLines) {
    TRecordingCanvas canvas;
    TMyTextDrawer drawer;
    // In measuring mode nothing is painted; the returned rect shows how much room the wrapped line
    // would need.
    drawer.SetJustMeasuring(true);
    const std::u16string text = u"aa bb cc dd ee ff gg hh ii jj kk ll mm nn";
    const TRect used = drawer.DrawConcText(text, 13, 2, canvas, kEnglish, nullptr,
                                           {0, 100, 100, 118}, false, false, pra_screen);
    EXPECT_TRUE(canvas.Records().empty());
    EXPECT_FALSE(drawer.text_fits_within_Rect);
    EXPECT_LT(used.Top, 100);
    EXPECT_GT(used.Bottom, 118);
    // The growth is a whole number of 18-pixel rows and, by the next expectation, no more than
    // eight of them.
    EXPECT_EQ((used.Bottom - 118) % 18, 0);
    EXPECT_LE(used.Bottom - 118, 8 * 18);
}

TEST(LinePainterConcordance, TallCellWrapsContextOntoLinesAboveAndBelow) {
    TRecordingCanvas canvas;
    TMyTextDrawer drawer;
    const std::u16string text = u"aa bb cc dd ee ff gg hh ii jj kk ll mm nn";
    // "gg" starts at 1-based 19 in the space-separated two-letter words; the cell is 120 wide and
    // 70 high.
    drawer.DrawConcText(text, 19, 2, canvas, kEnglish, nullptr, {0, 0, 120, 70}, false, false,
                        pra_screen);
    const auto outs = canvas.TextOuts();
    const TCanvasRecord* hit = Find(outs, u"gg");
    ASSERT_NE(hit, nullptr) << canvas.Printable();
    EXPECT_EQ(hit->rect.Left, 60);
    // A row of 16 centred in 70 starts at (70 - 16) / 2 = 27, the same rule that gives 27 for the
    // 50-high rect in PlacesOfALine.
    EXPECT_EQ(hit->y, 27);
    std::vector<int32_t> rows;
    for (const TCanvasRecord& r : outs) {
        EXPECT_GE(r.rect.Left, 0);
        EXPECT_LE(r.rect.Right, 120);
        if (std::find(rows.begin(), rows.end(), r.y) == rows.end())
            rows.push_back(r.y);
    }
    std::sort(rows.begin(), rows.end());
    // The context wraps to one row 18 above (9) and one 18 below (45) the hit's row, and no record
    // crosses 0 or 120.
    EXPECT_EQ(rows, (std::vector<int32_t>{9, 27, 45})) << canvas.Printable();
}

// ---- cells ----

TEST(LinePainterCells, WordWiderThanTheCellIsShortenedInItsMiddle) {
    TRecordingCanvas canvas;
    TMyTextDrawer drawer;
    const std::u16string word = u"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMN";
    // One unbroken word of 40 units cannot wrap, so the expected single record has it cut in the
    // middle with an ellipsis and ends at the cell's right edge.
    drawer.DrawAChunkofText(word, canvas, {0, 0, 100, 16}, kEnglish, default_aligned, false, false,
                            false, false);
    const auto outs = canvas.TextOuts();
    ASSERT_EQ(outs.size(), 1u) << canvas.Printable();
    EXPECT_EQ(outs[0].text, u"abcd\u2026LMN");
    EXPECT_EQ(outs[0].rect.Right, 100);
}

// The repeated deletion of three code points at the middle, step by step,
// as the oracle of the direct computation.
std::u16string NaiveShortened(std::u16string_view text, int32_t deletions) {
    // Works in code points so that a surrogate pair is never split by the deletions.
    std::u32string cps;
    for (size_t i = 0; i < text.size();)
        cps += platform::NextCodePoint(text, i);
    size_t cut = 0;
    int32_t done = 0;
    // Stops early when fewer than four code points are left; for 7 code points, p = 3 and the
    // first step erases indices 2 to 4.
    for (; done < deletions && cps.size() >= 4; ++done) {
        const size_t p = cps.size() / 2;
        cps.erase(p - 1, 3);
        // The ellipsis goes at the last cut only: "abcdefg" with one deletion becomes "ab…fg".
        cut = p - 1;
    }
    if (done > 0)
        cps.insert(cut, 1, U'\u2026');
    std::u16string out;
    for (const char32_t c : cps) {
        // Re-encodes each supplementary code point as a high and a low surrogate, so the oracle's
        // output is well formed.
        if (c >= 0x10000) {
            out += char16_t(0xD800 + ((c - 0x10000) >> 10));
            out += char16_t(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            out += char16_t(c);
        }
    }
    return out;
}

TEST(LinePainterCells, MiddleShorteningMatchesRepeatedDeletionAndKeepsPairs) {
    // Every third code point (i % 3 == 1) is a surrogate pair, so cuts land next to pairs at all
    // lengths up to 40.
    for (size_t n = 0; n <= 40; ++n) {
        std::u16string text;
        for (size_t i = 0; i < n; ++i)
            text += i % 3 == 1 ? std::u16string(u"\U0001F600") : std::u16string(1, u'a' + i % 26);
        // k runs one past n / 3, so the cases include more deletions than the naive loop can
        // apply.
        for (int32_t k = 0; k <= int32_t(n / 3) + 1; ++k) {
            const std::u16string got = MiddleShortened(text, k);
            EXPECT_FALSE(HasLoneSurrogate(got)) << n << " " << k;
            EXPECT_EQ(got, NaiveShortened(text, k)) << n << " " << k;
        }
    }
}

// Counts each TextExtent call while measuring as the recording canvas does, so the number of
// measurements can be bounded.
class TCountingCanvas : public TRecordingCanvas {
public:
    platform::TSize TextExtent(std::u16string_view text) override {
        ++measured;
        return TRecordingCanvas::TextExtent(text);
    }
    int measured = 0;
};

TEST(LinePainterCells, LongChunkShortenedWithFewMeasurements) {
    TCountingCanvas canvas;
    const std::u16string chunk(100'000, u'x');
    const std::u16string got = ShortenedToWidth(canvas, chunk, 90);
    // 17 measurements match a halving search over 100 000 units, since 2 to the power 17 exceeds
    // 100 000.
    EXPECT_LE(canvas.measured, 17);
    EXPECT_LT(canvas.TextWidth(got) - 10, 90); // less the "…"
    // Four "x" units remain before the ellipsis, a 40-pixel head plus the 10-pixel ellipsis.
    EXPECT_EQ(got.find(u'\u2026'), 4u);
}

TEST(LinePainterCells, WrappedTextStopsAtTheBottomOfACellLowInAList) {
    TRecordingCanvas canvas;
    TMyTextDrawer drawer;
    const std::u16string text = u"one two three four five six seven eight nine ten eleven";
    // The eighth argument set to true makes the text wrap; the cell runs from 300 to 340.
    const int32_t height = drawer.DrawAChunkofText(text, canvas, {0, 300, 110, 340}, kEnglish,
                                                   default_aligned, false, false, true, false);
    std::vector<int32_t> rows;
    for (const TCanvasRecord& r : canvas.TextOuts())
        if (std::find(rows.begin(), rows.end(), r.y) == rows.end())
            rows.push_back(r.y);
    // Rows start at 300, 318 and 336; one at 354 would begin below the cell's bottom of 340.
    EXPECT_EQ(rows, (std::vector<int32_t>{300, 318, 336})) << canvas.Printable();
    // The returned height counts four 18-pixel rows although only three are painted.
    EXPECT_EQ(height, 4 * 18);
    // Every line takes a chunk, even one wider than the line.
    canvas.ClearRecords();
    drawer.DrawAChunkofText(u"a averyveryverylongword b", canvas, {0, 0, 60, 1000}, kEnglish,
                            default_aligned, false, false, true, true);
    const auto outs = canvas.TextOuts();
    ASSERT_EQ(outs.size(), 4u) << canvas.Printable();
    // The long word takes a row of its own and is shortened to four units, 40 pixels, within the
    // 60-pixel width.
    EXPECT_EQ(outs[2].text, u"av\u2026d");
    EXPECT_EQ(outs[2].y, 18);
    EXPECT_EQ(outs[3].text, u"b");
    EXPECT_EQ(outs[3].y, 36);
}

TEST(LinePainterCells, OneLineAlignedAndSearchWordsHighlighted) {
    TRecordingCanvas canvas;
    TMyTextDrawer drawer;
    // Registering a search word makes the matching chunk painted with the search fill without an
    // extra-font record being added by hand.
    drawer.AddASearchRequest(u"sea");
    drawer.DrawAChunkofText(u"a sea", canvas, {0, 0, 200, 16}, kEnglish, right_aligned, false,
                            false, false, false);
    auto outs = canvas.TextOuts();
    ASSERT_EQ(outs.size(), 3u) << canvas.Printable();
    EXPECT_EQ(outs[2].text, u"sea");
    EXPECT_EQ(outs[2].fill, 0x000080u);
    // Right alignment puts the line's end at 199, one pixel inside the 200-wide cell.
    EXPECT_EQ(outs[2].rect.Right, 199);
    canvas.ClearRecords();
    drawer.ClearAllSearches();
    // Both the searches and the drawer's extra fonts are cleared so that highlighting from the
    // first call does not reach the next lines.
    drawer.GetExtraFontList()->Clear();
    drawer.ParseAndPaintOneLine(u"ab cd", canvas, {0, 0, 200, 16}, centre_aligned, false, false,
                                kEnglish);
    outs = canvas.TextOuts();
    ASSERT_EQ(outs.size(), 3u);
    // "ab cd" is 50 pixels, and (200 - 50) / 2 = 75.
    EXPECT_EQ(outs[0].rect.Left, 75);
    canvas.ClearRecords();
    drawer.ParseAndPaintOneLine(u"\u05D0\u05D1 \u05D2", canvas, {0, 0, 200, 16}, default_aligned,
                                false, false, kHebrew);
    outs = canvas.TextOuts();
    ASSERT_EQ(outs.size(), 3u);
    // With the Hebrew language a default-aligned line is anchored at the right edge, 200, and
    // painted right-aligned.
    EXPECT_EQ(outs[0].x, 200);
    EXPECT_TRUE(outs[0].options.align_right);
}

// The display layer measures for GetTextExtentW: on the canvas given.
TEST(LinePainterCells, TextExtentsOfADeviceContext) {
    TRecordingCanvas canvas;
    // Two of the three units are measured: 2 × 10 = 20 wide and 16 high.
    EXPECT_EQ(GetTextExtentW(&canvas, u"abc", 2), (platform::TSize{20, 16}));
    // With no canvas the result is an empty size.
    EXPECT_EQ(GetTextExtentW(nullptr, u"abc", 2), platform::TSize{});
}

// Cells of numbers are drawn against the right edge.
TEST(LinePainterCells, NumbersOfAnyScript) {
    EXPECT_TRUE(IsANumber(u"12,5%"));
    // The empty string counts as a number.
    EXPECT_TRUE(IsANumber(u""));
    EXPECT_TRUE(IsANumber(u"\u0661\u0662"));
    EXPECT_FALSE(IsANumber(u"12a"));
}

TEST(LinePainterCells, PlacesOfALine) {
    TMyTextDrawer drawer;
    // The margin of 5 shows in every placement below except centring.
    drawer.edge_margin = 5;
    const TRect r{0, 0, 100, 16};
    struct {
        TBiDiMode mode;
        TQMAlignment aligned;
        int32_t x;
    } cases[] = {
        {bdLeftToRight, centre_aligned, 30},  {bdLeftToRight, right_aligned, 55},
        {bdLeftToRight, default_aligned, 5},  {bdLeftToRight, decimal_aligned, 5},
        {bdRightToLeft, centre_aligned, 70},  {bdRightToLeft, right_aligned, 95},
        {bdRightToLeft, default_aligned, 95}, {bdRightToLeft, decimal_aligned, 95},
    };
    for (const auto& c : cases) {
        drawer.BaseDirection = c.mode;
        EXPECT_EQ(drawer.GetPlaceXForLineWidth(r, 40, c.aligned), c.x)
            << int(c.mode) << " " << int(c.aligned);
    }
    // Both rects have x midway at 60; the 30-high rect keeps y at its top 10, while the 50-high
    // one gives 10 + (50 - 16) / 2 = 27.
    EXPECT_EQ(ComputedRectDeadCentre({10, 10, 110, 40}, 16), (platform::TPoint{60, 10}));
    EXPECT_EQ(ComputedRectDeadCentre({10, 10, 110, 60}, 16), (platform::TPoint{60, 27}));
    EXPECT_EQ(GetMyTextFlags(bdRightToLeft), 0x84u);
    EXPECT_EQ(GetMyTextFlags(bdLeftToRight), 0x04u);
}

TEST(LinePainterCells, TransparentStringsAndEllipses) {
    TRecordingCanvas canvas;
    platform::TPoint at{100, 5};
    // Right to left, painting runs leftward from at.X and the call moves the point to where the
    // next string begins.
    TransparentPutAString(bdRightToLeft, {0, 0, 200, 20}, canvas, false, u"ab ", at);
    EXPECT_EQ(at.X, 70);
    auto outs = canvas.TextOuts();
    ASSERT_EQ(outs.size(), 2u);
    // "ab" takes 80–100 and the space 70–80, so at.X ends at 70; rows are 16 high from y 5.
    EXPECT_EQ(outs[0].rect, (TRect{80, 5, 100, 21}));
    EXPECT_EQ(outs[1].rect, (TRect{70, 5, 80, 21}));
    // The strings are painted with no fill.
    EXPECT_FALSE(outs[0].fill.has_value());
    EXPECT_EQ(EllipsisText(canvas, u"short", 100), u"short");
    // Five units plus the 10-pixel ellipsis make exactly 60 pixels.
    EXPECT_EQ(EllipsisText(canvas, u"a long sentence", 60), u"a lon\u2026");
    // For paths the ellipsis replaces the middle and the final name after the last separator is
    // kept.
    EXPECT_EQ(EllipsisText(canvas, u"/home/user/texts/file.txt", 150), u"/home\u2026/file.txt");
    EXPECT_EQ(EllipsisText(canvas, u"C:\\corpus\\big\\f.txt", 120), u"C:\\co\u2026\\f.txt");
    // At 60 pixels even the kept tail does not fit, and it is cut at its end as well.
    EXPECT_EQ(EllipsisText(canvas, u"C:\\corpus\\big\\f.txt", 60), u"\u2026\\f.t\u2026");
}

TEST(LinePainterCells, ColoursOfAChunk) {
    TRecordingCanvas canvas;
    TMyTextDrawer drawer;
    TWordChunk plain;
    plain.colourAndFont = drawer.DefaultExtraFontRec();
    // With a transparent background a plain chunk gets a clear brush.
    drawer.Transparent_Background = true;
    drawer.SetColoursAndTypeForWord(plain, canvas);
    EXPECT_EQ(canvas.Brush.Style, platform::bsClear);
    TWordChunk hit = plain;
    // default_ of 0 marks the chunk as carrying its own colours, which overrides the transparent
    // background.
    hit.colourAndFont.default_ = 0;
    hit.colourAndFont.basics.colour_rec = StyleSearchColours();
    hit.colourAndFont.default_typeface = {tf_bold};
    drawer.SetColoursAndTypeForWord(hit, canvas);
    EXPECT_EQ(canvas.Brush.Style, platform::bsSolid) << "a coloured chunk keeps its background";
    EXPECT_EQ(canvas.Brush.Color, 0x000080);
    EXPECT_TRUE(canvas.Font.Style.Contains(platform::fsBold));
    // Monochrome output replaces the coloured fill with white.
    drawer.MonoChrome = true;
    drawer.SetColoursAndTypeForWord(hit, canvas);
    EXPECT_EQ(canvas.Brush.Color, 0xFFFFFF);
    drawer.MonoChrome = false;
    // A deleted entry leaves the font alone.
    canvas.Font.Color = 0x123456;
    // With the main entry marked deleted the font colour stays as set, and strikeout joins the
    // base typefaces.
    drawer.SetMainFontFaceDeleted(true);
    drawer.SetColoursAndTypeForWord(plain, canvas);
    EXPECT_EQ(canvas.Font.Color, 0x123456);
    EXPECT_TRUE(drawer.GetBaseTypefaces(false).Contains(tf_strikeout));
}

// ---- search words ----

TEST(LinePainterSearch, BoundedPositionsOfSearchWords) {
    struct {
        std::u16string entry, text;
        // A found value packs both numbers into one 64-bit value, read back with LoInt64 and
        // HiInt64.
        std::vector<std::pair<int32_t, int32_t>> pairs; // 1-based start, position after
    } cases[] = {
        {u"sea", u"The SEA, a seam, sea", {{5, 8}, {18, 21}}},
        {u"sea", u"seas", {}},         // right bounded, a letter follows
        {u"sea", u"a sea.", {{3, 6}}}, // the end one character before the text's end
        {u"sea*", u"undersea seaside", {{10, 13}}},
        {u"==Sea==", u"sea Sea", {{5, 8}}},
        {u"sea level", u"the sea level rose", {{5, 14}}},
        {u"\u00E9t\u00E9", u"\u00C9T\u00C9 \u00E9t\u00E9", {{1, 4}, {5, 8}}},
    };
    for (const auto& c : cases) {
        TSearchWordItems items;
        items.AddedSearchWords(c.entry);
        const auto found = FindBoundedSWPositionsInString(items, c.text);
        std::vector<std::pair<int32_t, int32_t>> got;
        for (int i = 0; i < found->Count(); ++i)
            got.emplace_back(LoInt64(found->GetAValue(i)), HiInt64(found->GetAValue(i)));
        EXPECT_EQ(got, c.pairs) << U8(c.entry) << " in " << U8(c.text);
    }
    TMyTextDrawer drawer;
    EXPECT_FALSE(drawer.LineContainsAnySearchWords(u"anything"));
    drawer.AddASearchRequest(u"calm");
    EXPECT_TRUE(drawer.LineContainsAnySearchWords(u"was calm."));
    // The same bounding applies here: "calmer" has a letter after "calm".
    EXPECT_FALSE(drawer.LineContainsAnySearchWords(u"calmer"));
    drawer.ClearAllSearches();
    EXPECT_FALSE(drawer.LineContainsAnySearchWords(u"calm"));
}

TEST(LinePainterSearch, AnyTextPaintsNoLoneSurrogate) {
    TRecordingCanvas canvas;
    TMyTextDrawer drawer;
    const std::u16string text = u"\U0001F600\U0001F600\U0001F600 \U0001D400\U0001D401\U0001D402"
                                u"\U0001D403\U0001D404\U0001D405\U0001D406 x";
    // The hit start sweeps from 0 to one past the text's end, so out-of-range positions are drawn
    // too; the 60-pixel cell forces shortening in the middle of the surrogate runs.
    for (int32_t mid = 0; mid <= int32_t(text.size()) + 1; ++mid)
        drawer.DrawConcText(text, mid, 2, canvas, kArabic, nullptr, {0, 0, 60, 18}, false, true,
                            pra_screen);
    // A 40-pixel wrapped cell shortens each surrogate-only word as it is painted on its own row.
    drawer.DrawAChunkofText(text, canvas, {0, 0, 40, 100}, kEnglish, default_aligned, false, false,
                            true, false);
    // Records from all the calls accumulate on one canvas, and each painted string is checked.
    for (const TCanvasRecord& r : canvas.TextOuts())
        EXPECT_FALSE(HasLoneSurrogate(r.text)) << r.Printable();
}

} // namespace
} // namespace qm7
