/*
 * Checks the scan buffer, which pairs each text character with a class entry and adds marker
 * entries at sentence and paragraph ends. MakeScanBuffer builds one buffer for a whole text.
 * TScanPieces builds the same entries window by window from text fed in through a callback, and
 * the cores of those windows, joined in order, must show what the whole buffer shows. CutBefore
 * and AfterWhiteSpaceRuns find the places where such a window may be cut. BorrowScanBuffer wraps
 * arrays the caller already holds. Shown turns entries into text so the tests can compare buffers
 * as strings.
 */
#include "runtime1/scanning/scan_buffer.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/text.h"
#include "runtime1/scanning/bare_assemb3.h"

namespace qm7 {
namespace {

// A buffer's entries from..to as text, each marker shown as in the scanner
// fixtures: "¦S" a sentence end, "¦P" a paragraph end; the leading space of a
// text's start as "_".
std::string Shown(const TScanBuffer& b, int64_t from, int64_t to) {
    // Marker entries have no character of their own, so their symbol is built from the marker
    // code. Any code other than the sentence end is shown as "P".
    std::u16string out;
    for (int64_t i = from; i < to; ++i) {
        const uint16_t e = b.Classes()[i];
        if (IsMarkerEntry(e)) {
            out += u"\u00A6";
            out += (e & cw_marker_code_mask) == marker_sentence_end ? u'S' : u'P';
        } else {
            out += b.Chars16()[i];
        }
    }
    return platform::Utf16ToUtf8(out);
}

std::string Shown(const TScanBuffer& b) {
    return Shown(b, 0, b.Size());
}

struct TMarkCase {
    const char16_t* text;
    TParagraphRule rule;
    const char* shown;
};

// The cases show these rules: a marker goes after a closing quote or bracket. "e.g." takes a
// sentence marker but the dot in "3.5" does not. The blank_line rule marks only the line break
// that starts a blank line. The every_line rule marks each break, including "\r\n". A sentence
// marker comes before a paragraph marker at the same place. Leading blank lines get no paragraph
// marker.
TEST(MakeScanBuffer, MarksSentenceAndParagraphEnds) {
    const auto blank = TParagraphRule::blank_line;
    const auto line = TParagraphRule::every_line;
    const TMarkCase cases[] = {
        {u"One. Two", blank, " One.¦S Two"},
        {u"He said \"Go!\" Then (it ended.) Done", blank,
         " He said \"Go!\"¦S Then (it ended.)¦S Done"},
        {u"No terminator at all", blank, " No terminator at all"},
        {u"Ends here.", blank, " Ends here.¦S"},
        {u"e.g. this and 3.5 that", blank, " e.g.¦S this and 3.5 that"},
        {u"Para one\n\nPara two\nsame", blank, " Para one¦P\n\nPara two\nsame"},
        {u"Line one\nLine two\r\nthree", line, " Line one¦P\nLine two¦P\r\nthree"},
        {u"Done.\n\nNext", blank, " Done.¦S¦P\n\nNext"},
        {u"\n\nLeading blank lines", blank, " \n\nLeading blank lines"},
    };
    for (const TMarkCase& c : cases) {
        const TScanBuffer b = MakeScanBuffer(c.text, c.rule);
        EXPECT_EQ(Shown(b), c.shown) << platform::Utf16ToUtf8(c.text);
        // Every character keeps its class; each marker's offset is that of
        // the character after it.
        const std::u16string_view text(c.text);
        // Entry 0 is the added leading space, which stands for no character of the text, so the
        // check starts at entry 1.
        for (int64_t i = 1; i < b.Size(); ++i) {
            if (!IsMarkerEntry(b.Classes()[i])) {
                EXPECT_EQ(b.Chars16()[i], text[size_t(b.TextOffset(i))]);
            }
        }
        // One entry past Size is a zero terminator in both arrays.
        EXPECT_EQ(b.Classes()[b.Size()], 0);
        EXPECT_EQ(b.Chars16()[b.Size()], 0);
    }
}

// The text as cut into pieces of a few units at a time: the cores together
// show what the whole buffer shows, and word numbers agree.
TEST(TScanPieces, PiecesTogetherAreTheWholeText) {
    // The texts cover surrogate pairs, runs of line breaks, one long word with no space to cut at,
    // and leading and trailing spaces.
    const std::u16string texts[] = {
        u"The sea was calm. Was the sea blue?\n\nA grey sea!\nThe seas rose.",
        u"\"Quoted.\" (Bracketed!) e.g. abbreviations... and 3.5 numbers\r\n\r\nEnd",
        u"\U0001F600\U0001F600 emoji first. \u00C4rger \u00E4rger.\n\n\n",
        u"x",
        u"averyveryverylongwordwithoutanyspacesatallthatrunsonandon and a short tail.",
        u"   leading spaces. And trailing   ",
    };
    for (const auto rule : {TParagraphRule::blank_line, TParagraphRule::every_line}) {
        for (const std::u16string& text : texts) {
            const TScanBuffer whole = MakeScanBuffer(text, rule);
            for (const int64_t units : {1, 2, 7, 64}) {
                SCOPED_TRACE(platform::Utf16ToUtf8(text) + " / " + std::to_string(units));
                TScanPiecesOptions options;
                options.core_units = units;
                options.rule = rule;
                size_t at = 0;
                // The feeder gives at most 3 units per call, whatever `most` allows, so each
                // window is built from several reads. It returns false once the text is used up.
                TScanPieces pieces(options, [&](std::u16string& out, size_t most) {
                    if (at >= text.size())
                        return false;
                    const size_t n = std::min({most, size_t(3), text.size() - at});
                    out.append(text, at, n);
                    at += n;
                    return true;
                });
                std::string shown;
                int64_t core_start = 0;
                while (pieces.Next()) {
                    const TScanBuffer& b = pieces.Buffer();
                    // Each core must start where the last one ended, with no gap and no overlap.
                    // The check after the loop also proves that the last core ends at the text's
                    // end.
                    EXPECT_EQ(pieces.CoreStart(), core_start);
                    core_start = pieces.CoreEnd();
                    shown += Shown(b, b.CoreFrom(), b.CoreTo());
                    for (int64_t i = b.CoreFrom(); i < b.CoreTo(); ++i) {
                        const int64_t offset = pieces.WindowStart() + b.TextOffset(i);
                        // Word starts up to here, counted in the whole buffer.
                        int64_t words = 0;
                        // A marker has the offset of the character after it, so several entries
                        // can share one offset. IndexOf finds where that run starts in each
                        // buffer, and the distance of i into the run carries the entry across.
                        const int64_t whole_index =
                            whole.IndexOf(offset) + (i - b.IndexOf(b.TextOffset(i)));
                        // A word starts at each non-marker space-like entry that is followed by an
                        // entry that is not space-like. WordAt has to give the same count even
                        // though a piece does not hold the earlier text.
                        for (int64_t k = 0; k <= whole_index; ++k) {
                            const uint16_t e = whole.Classes()[k];
                            words += !IsMarkerEntry(e) && (e & cw_space_like) &&
                                     !(ClassFlags(whole.Classes()[k + 1]) & cw_space_like);
                        }
                        EXPECT_EQ(pieces.WordAt(i), words) << i;
                    }
                }
                EXPECT_EQ(core_start, int64_t(text.size()));
                EXPECT_EQ(shown, Shown(whole));
            }
        }
    }
}

TEST(ScanBufferCuts, CutsFallAfterALetterOrDigitBeforeWhiteSpace) {
    // From 0, the first place that follows a letter or digit and comes before white space is 6,
    // after "cd". Position 3 follows the ".", and position 2 is followed by ".". In "ab cd" from
    // 3, "cd" ends the text with no white space after it, so the result is -1.
    EXPECT_EQ(CutBefore(u"ab. cd ef", 0), 6);
    EXPECT_EQ(CutBefore(u"ab cd", 3), -1);
    EXPECT_EQ(CutBefore(u"\u00E4 x", 0), 1);
    EXPECT_EQ(CutBefore(u"\U0001F600 x", 0), -1); // never after half a pair
    // The runs in "a b  c d" are at 1 and at 3..4, so the place after the second run is 5. In "a b
    // " the second run ends the text, and that gives -1.
    EXPECT_EQ(AfterWhiteSpaceRuns(u"a b  c d", 0, 2), 5);
    EXPECT_EQ(AfterWhiteSpaceRuns(u"a b ", 0, 2), -1);
}

// The buffer uses the caller's arrays directly, as the pointer checks show. It has no added
// leading entry, so offsets equal indices, and the core covers every character. Each class array
// has room for a terminator.
TEST(BorrowScanBuffer, EveryCharacterMayStartAHit) {
    const char16_t text[] = u"ab";
    uint16_t classes[4] = {0x0102, 0x0102, 0, 0};
    const TScanBuffer b = BorrowScanBuffer(text, classes, 2, true);
    EXPECT_EQ(b.Chars(), text);
    EXPECT_EQ(b.Classes(), classes);
    EXPECT_EQ(b.CoreFrom(), 0);
    EXPECT_EQ(b.CoreTo(), 2);
    EXPECT_EQ(b.TextOffset(1), 1);
}

} // namespace
} // namespace qm7
