/*
 * Exercises the rich edit helpers on a platform::TRichEdit and reads back margins, format runs,
 * selection and the first visible line. Most of the file drives RichEdit_ColourAllTheseWords
 * through the ColourAllWords fixture. Typed search words go into a TSimpleSearchlist with the
 * flags their markers give. The text is coloured in hit or avoided formats, and each occurrence is
 * recorded in a T3LongintList as position, length and the word's index in the list. The progress
 * callback, the global AYieldProcessProc and the go_on flag let tests watch the colouring and stop
 * it; TearDown clears the yield hook so it cannot reach later tests.
 */
#include "runtime1/display/rtf_utils.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/syscolours.h"
#include "platform/text.h"
#include "runtime1/core/myKpSmall.h"
#include "runtime1/display/TMS_utils.h"

namespace qm7 {
namespace {

using platform::fsBold;
using platform::fsItalic;
using platform::fsUnderline;
using platform::TCharFormat;
using platform::TFontStyles;
using platform::TRichEdit;

TEST(RichEditSections, MarginsUseFontInformation) {
    TRichEdit edit;
    SetRicheditMargins(edit, 6, 12);
    EXPECT_EQ(edit.LeftMargin(), 6);
    EXPECT_EQ(edit.RightMargin(), 12);
    // Setting the margins also switches MarginsUseFontInfo on.
    EXPECT_TRUE(edit.MarginsUseFontInfo());
}

TEST(RichEditSections, ColourASectionWithSystemColoursResolved) {
    TRichEdit edit;
    edit.SetText(u"one two three");
    // As the expected runs and selection show, the section starts at 4 and is 3 characters long.
    RichEdit_ColourASection(edit, 0x0000FF, kButtonFaceColour, {fsBold, fsItalic}, {4, 3, 9});
    // The system button face colour is stored resolved, so the run holds the platform's RGB value
    // and not the system constant.
    const uint32_t face = *platform::SystemColour(platform::kSystemColourBtnFace);
    const std::vector<platform::TFormatRun> expected = {
        {0, 4, {}}, {4, 3, {0x0000FF, face, {fsBold, fsItalic}}}, {7, 6, {}}};
    // Text outside the section keeps the default format, so the text splits into three runs.
    EXPECT_EQ(edit.FormatRuns(), expected);
    // The selection is left on the coloured section.
    EXPECT_EQ(edit.SelStart(), 4);
    EXPECT_EQ(edit.SelLength(), 3);

    edit.SetSelStart(0);
    edit.SetSelLength(3);
    RichEdit_SetSelBgColor(edit, 0x00FFFF);
    // Only the background of the selected text changes; position 2 lies inside the selection 0..3.
    EXPECT_EQ(edit.FormatAt(2), (TCharFormat{0, 0x00FFFF, {}}));
}

// Expected first lines: v = round(client / font) half to even (as Python's
// round), then max(0, line - round(v / 2) + 1) when v > 1.
TEST(CentreLine, PutsTheLineInTheMiddleOfTheView) {
    struct Case {
        int32_t client, font, line, expected;
    };
    const Case cases[] = {
        {150, 15, 10, 6},                       // v 10: line - 4
        {150, 15, 2, 0},                        // never above the first line
        {45, 15, 10, 9},                        // v 3, round(1.5) = 2
        {75, 15, 10, 9},                        // v 5, round(2.5) = 2
        {45, 18, 10, 10},                       // v round(2.5) = 2, round(1) = 1
        {63, 18, 10, 9},                        // v round(3.5) = 4
        {15, 15, 10, 10},                       // v 1: the line itself
        {5, 15, 10, 10},                        // v 0
        {150, 0, 10, 10},                       // no font height: v 1
        {150, -15, 10, 10}, {150, 15, 500, 29}, // beyond the last line: as far as the text goes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.client << "/" << c.font << " line " << c.line);
        TRichEdit edit;
        std::u16string text;
        for (int i = 0; i < 30; ++i)
            text += u"line\r\n";
        // The final CR LF is dropped, so the text has 30 lines and no empty 31st.
        edit.SetText(text.substr(0, text.size() - 2));
        edit.SetClientHeight(c.client);
        edit.SetFontPixelHeight(c.font);
        // The edit starts three lines down, so every expected value is reached from a non-zero
        // first line.
        edit.LineScroll(3);
        CentreLineVerticallyInEdit(edit, c.line);
        EXPECT_EQ(edit.FirstVisibleLine(), c.expected);
    }
}

TEST(ScrollToPosition, OnlyForAPositionAndAParentThatAllowsFocus) {
    TRichEdit edit;
    edit.SetText(u"0\n1\n2\n3\n4\n5\n6\n7\n8\n9");
    edit.SetClientHeight(30);
    edit.SetFontPixelHeight(15);

    // A negative position does nothing; the edit is not even focused.
    RichEdit_ScrollToPOsition(edit, -1);
    EXPECT_FALSE(edit.Focused());
    // With the first parent flag false, the position is ignored: no focus, and selection and
    // scroll stay at 0.
    edit.SetParentState(false, true);
    RichEdit_ScrollToPOsition(edit, 14);
    EXPECT_FALSE(edit.Focused());
    EXPECT_EQ(edit.SelStart(), 0);
    EXPECT_EQ(edit.FirstVisibleLine(), 0);

    edit.SetParentState(true, true);
    RichEdit_ScrollToPOsition(edit, 14); // line 7
    EXPECT_TRUE(edit.Focused());
    EXPECT_EQ(edit.SelStart(), 14);
    EXPECT_EQ(edit.FirstVisibleLine(), 6);
}

// ---- colouring the search words ----

constexpr TColor kHitText = 0x0000FF, kHitBack = 0x00FFFF;
constexpr TColor kAvoidText = 0x00D7FF, kAvoidBack = 0x006400;
// The formats the fixture passes for hits and for avoided words. The expected runs compare whole
// formats against these.
const TCharFormat kHit{kHitText, kHitBack, {fsBold}};
const TCharFormat kAvoided{kAvoidText, kAvoidBack, {fsItalic, fsUnderline}};
// The default format that text left uncoloured keeps.
const TCharFormat kPlain{};

class ColourAllWords : public testing::Test {
protected:
    // AYieldProcessProc is global, and resetting it keeps one test's hook from running in another.
    void TearDown() override { AYieldProcessProc = nullptr; }

    // Typed search words, read with their markers.
    void Words(std::initializer_list<std::u16string> typed) {
        // Each typed word is copied, FlagsFromSW reads its markers, and that copy is stored with
        // the flags. Hits of "cat*" are 3 long, so the stored word carries no markers.
        for (std::u16string sw : typed) {
            const TMySearchFlags flags = FlagsFromSW(sw);
            list.AddOne({sw, 0, flags});
        }
    }
    // Returns the position of the first entry recorded in found, or -1 when nothing is found.
    int32_t Colour(std::u16string_view start_text = u"") {
        return RichEdit_ColourAllTheseWords(edit, start_text, kHitText, kHitBack, kAvoidText,
                                            kAvoidBack, {fsBold}, {fsItalic, fsUnderline}, &list,
                                            &found, progress, go_on);
    }
    std::vector<T3_longint_rec> Found() const {
        std::vector<T3_longint_rec> out;
        for (int i = 0; i < found.Count(); ++i)
            out.push_back(found.GetATriple(i));
        return out;
    }
    // ASSERT on the sizes stops the test before the loop could index past the shorter vector.
    void ExpectFound(const std::vector<T3_longint_rec>& expected) const {
        const std::vector<T3_longint_rec> got = Found();
        ASSERT_EQ(got.size(), expected.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].long0, expected[i].long0) << i;
            EXPECT_EQ(got[i].long1, expected[i].long1) << i;
            EXPECT_EQ(got[i].long2, expected[i].long2) << i;
        }
    }

    TRichEdit edit;
    TSimpleSearchlist list;
    T3LongintList found;
    TTellCountEvent progress;
    // It starts false. The colouring raises it while it works, and the tests find it lowered
    // afterwards; a yield hook that clears it stops the work.
    bool go_on = false;
};

TEST_F(ColourAllWords, OneSidedBoundRejectsALetterOutsideAndGoesOn) {
    edit.SetText(u"xcat cat");
    Words({u"cat*"}); // bounded on the left only
    // The "cat" in "xcat" has a letter on its bounded left side and is rejected, while the next
    // occurrence at 5 is accepted.
    EXPECT_EQ(Colour(), 5);
    ExpectFound({{5, 3, 0}});
    const std::vector<platform::TFormatRun> runs = {{0, 5, kPlain}, {5, 3, kHit}};
    EXPECT_EQ(edit.FormatRuns(), runs);
    EXPECT_FALSE(go_on);
    // Redrawing is back on once the colouring ends.
    EXPECT_TRUE(edit.RedrawOn());
}

TEST_F(ColourAllWords, BoundsDecideWhichOccurrencesCount) {
    struct Case {
        std::u16string text, typed;
        std::vector<T3_longint_rec> found;
    };
    // A bare word is bounded on both sides, and a star frees the side it stands on. "*cat"
    // therefore accepts "bobcat" but rejects "cats". The == markers make the match case-sensitive;
    // a plain word ignores case.
    const std::vector<Case> cases = {
        {u"cats bobcat cat", u"cat", {{12, 3, 0}}},             // whole word
        {u"cats bobcat cat", u"*cat", {{8, 3, 0}, {12, 3, 0}}}, // letter after: skipped
        {u"cats bobcat cat", u"*cat*", {{0, 3, 0}, {8, 3, 0}, {12, 3, 0}}},
        {u"cat1 2cat", u"cat*", {{0, 3, 0}, {6, 3, 0}}}, // digits are no letters
        // Line ends are one position: the letters tested are the ones next
        // to the occurrence, not ones shifted by the window text's CR LF.
        {u"a\r\n\r\n xcat", u"cat*", {}},
        {u"a\r\n\r\ncat x", u"*cat", {{3, 3, 0}}},
        {u"Cat cat CAT", u"==Cat==", {{0, 3, 0}}},
        {u"Cat cat CAT", u"cat", {{0, 3, 0}, {4, 3, 0}, {8, 3, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::Utf16ToUtf8(c.text) + " / " + platform::Utf16ToUtf8(c.typed));
        // The list is cleared for each case because Words only appends.
        list.Clear();
        edit.SetText(c.text);
        Words({c.typed});
        // The return is the first found position, or -1 when a case expects no hits.
        EXPECT_EQ(Colour(), c.found.empty() ? -1 : c.found.front().long0);
        ExpectFound(c.found);
    }
}

TEST_F(ColourAllWords, AvoidedWordsGetTheirOwnColours) {
    edit.SetText(u"the cat saw the dog");
    Words({u"cat", u"~the", u"dog"});
    EXPECT_EQ(Colour(), 4);
    // Found entries come word by word in list order, and each word's hits come by position. The
    // avoided "the" at 0 therefore follows the cat at 4, and the return is 4, not the lowest
    // position.
    ExpectFound({{4, 3, 0}, {0, 3, 1}, {12, 3, 1}, {16, 3, 2}});
    const std::vector<platform::TFormatRun> runs = {
        {0, 3, kAvoided},  {3, 1, kPlain},  {4, 3, kHit}, {7, 5, kPlain},
        {12, 3, kAvoided}, {15, 1, kPlain}, {16, 3, kHit}};
    EXPECT_EQ(edit.FormatRuns(), runs);
}

TEST_F(ColourAllWords, OnlyWhatFollowsTheStartTextIsColoured) {
    edit.SetText(u"cat dogs dog cat\r\ncat");
    Words({u"cat"});
    EXPECT_EQ(Colour(u"dog"), 0); // the whole word "dog", not "dogs"
    // The cat before the start text is still recorded in found; it is only left uncoloured.
    ExpectFound({{0, 3, 0}, {13, 3, 0}, {17, 3, 0}});
    const std::vector<platform::TFormatRun> runs = {
        {0, 13, kPlain}, {13, 3, kHit}, {16, 1, kPlain}, {17, 3, kHit}};
    EXPECT_EQ(edit.FormatRuns(), runs);

    list.Clear();
    Words({u"cat"});
    edit.SetText(u"cat cat");
    EXPECT_EQ(Colour(u"missing"), 0); // a start text not found: everything
    EXPECT_EQ(edit.FormatRuns(),
              (std::vector<platform::TFormatRun>{{0, 3, kHit}, {3, 1, kPlain}, {4, 3, kHit}}));
}

TEST_F(ColourAllWords, AnEmptyWordIsPassedOver) {
    edit.SetText(u"a cat");
    // The empty word and the lone CR are skipped, but they keep their places in the list, so cat
    // is reported with index 2.
    list.AddOne({u"", 0, {myLeftBounded, myRightBounded}});
    list.AddOne({u"\r", 0, {}});
    Words({u"cat"});
    EXPECT_EQ(Colour(), 2);
    ExpectFound({{2, 3, 2}});
}

TEST_F(ColourAllWords, ProgressYieldsAndStopping) {
    edit.SetText(u"one two three");
    Words({u"one", u"two", u"three"});
    std::vector<int32_t> reported;
    std::vector<bool> redraw_seen;
    progress = [&](int32_t percent) {
        reported.push_back(percent);
        redraw_seen.push_back(edit.RedrawOn());
    };
    int yields = 0;
    // The first yield comes before the first word and the second before the second word. Clearing
    // go_on on the second yield leaves only "one" coloured.
    AYieldProcessProc = [&] {
        if (++yields == 2)
            go_on = false; // the user stops before the second word
    };
    EXPECT_EQ(Colour(), 0);
    // Percent is the word's index times 100 over the word count, reported before each word: 0 and
    // 33 here, then 66 for the third word.
    EXPECT_EQ(reported, (std::vector<int32_t>{0, 33}));
    // Redrawing is off while progress is reported and is restored once the work stops.
    EXPECT_EQ(redraw_seen, (std::vector<bool>{false, false}));
    ExpectFound({{0, 3, 0}});
    EXPECT_FALSE(go_on);
    EXPECT_TRUE(edit.RedrawOn());

    AYieldProcessProc = nullptr;
    reported.clear();
    EXPECT_EQ(Colour(), 0);
    EXPECT_EQ(reported, (std::vector<int32_t>{0, 33, 66}));
    ExpectFound({{0, 3, 0}, {4, 3, 1}, {8, 5, 2}});
}

TEST_F(ColourAllWords, NothingWithoutListsOrHits) {
    edit.SetText(u"a cat");
    go_on = false;
    // An empty search list returns -1 and leaves go_on lowered.
    EXPECT_EQ(Colour(), -1); // an empty search list
    EXPECT_FALSE(go_on);
    Words({u"cat"});
    // A missing found list, or a missing search list, also gives -1, and no text is formatted.
    EXPECT_EQ(
        RichEdit_ColourAllTheseWords(edit, u"", 0, 0, 0, 0, {}, {}, &list, nullptr, nullptr, go_on),
        -1);
    EXPECT_EQ(RichEdit_ColourAllTheseWords(edit, u"", 0, 0, 0, 0, {}, {}, nullptr, &found, nullptr,
                                           go_on),
              -1);
    EXPECT_FALSE(go_on);
    EXPECT_EQ(edit.FormatRuns(), (std::vector<platform::TFormatRun>{{0, 5, kPlain}}));

    // A stale entry is planted first, to show that found is cleared even when the search finds
    // nothing.
    found.AddOne({1, 1, 1});
    list.Clear();
    Words({u"dog"});
    EXPECT_EQ(Colour(), -1); // no hits: the old found list is cleared
    EXPECT_EQ(found.Count(), 0);
    EXPECT_FALSE(go_on);
}

} // namespace
} // namespace qm7
