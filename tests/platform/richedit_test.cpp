/*
 * Tests TRichEdit as an in-memory edit control. Its text stores every line end as one \r, and it
 * answers line and character index lookups. Its selection is clamped to the text, and formats set
 * through the selection are read back as runs. The tests also cover search with case folding,
 * scrolling by lines, focus tied to the parent's state, and margin and redraw settings.
 */
#include "platform/richedit.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/text.h"

namespace qm7::platform {
namespace {

TEST(RichEdit, LineEndsAreOnePosition) {
    TRichEdit edit;
    // \r\n, \r and \n each become one \r, so the text stores 11 positions, and Text() writes every
    // line end back as \r\n.
    edit.SetText(u"ab\r\ncd\ref\ngh");
    EXPECT_EQ(edit.Content(), u"ab\rcd\ref\rgh");
    EXPECT_EQ(edit.TextLength(), 11);
    EXPECT_EQ(edit.Text(), u"ab\r\ncd\r\nef\r\ngh");
    EXPECT_EQ(edit.LineCount(), 4);
    EXPECT_EQ(edit.LineIndex(0), 0);
    EXPECT_EQ(edit.LineIndex(2), 6);
    EXPECT_EQ(edit.LineIndex(3), 9);
    // Line numbers out of range give -1; they are not clamped.
    EXPECT_EQ(edit.LineIndex(4), -1);
    EXPECT_EQ(edit.LineIndex(-1), -1);
    EXPECT_EQ(edit.LineFromChar(2), 0); // the line end belongs to its line
    EXPECT_EQ(edit.LineFromChar(3), 1);
    // A position past the end falls on the last line.
    EXPECT_EQ(edit.LineFromChar(99), 3);

    edit.SetText(u"");
    // Empty text still has one line, which starts at 0.
    EXPECT_EQ(edit.LineCount(), 1);
    EXPECT_EQ(edit.LineIndex(0), 0);
}

TEST(RichEdit, SelectionStaysWithinTheText) {
    TRichEdit edit;
    edit.SetText(u"hello world");
    edit.SetSelStart(6);
    // The length is cut at the end of the text: 11 - 6 = 5.
    edit.SetSelLength(50);
    EXPECT_EQ(edit.SelLength(), 5);
    EXPECT_EQ(edit.SelText(), u"world");
    edit.SetSelStart(-3);
    EXPECT_EQ(edit.SelStart(), 0);
    // Setting the start resets the length to 0.
    EXPECT_EQ(edit.SelLength(), 0);
    edit.SetSelLength(-2);
    EXPECT_EQ(edit.SelLength(), 0);
    edit.SetSelStart(40);
    // A start past the end is clamped to the text length, 11.
    EXPECT_EQ(edit.SelStart(), 11);
}

TEST(RichEdit, SelectionAttributesMakeRuns) {
    TRichEdit edit;
    edit.SetText(u"one two\r\nthree");
    edit.SetSelStart(4);
    edit.SetSelLength(3);
    edit.SetSelColour(0x0000FF);
    edit.SetSelStyles({fsBold, fsUnderline});
    edit.SetSelStart(6);
    // The new range 6..8 overlaps the earlier red range 4..6 only at position 6.
    edit.SetSelLength(3); // "o", the line end, "t"
    edit.SetSelBackColour(0x00FFFF);

    const TCharFormat plain;
    const TCharFormat red{0x0000FF, {}, {fsBold, fsUnderline}};
    const TCharFormat red_on_yellow{0x0000FF, 0x00FFFF, {fsBold, fsUnderline}};
    const TCharFormat on_yellow{0, 0x00FFFF, {}};
    const std::vector<TFormatRun> expected = {
        {0, 4, plain}, {4, 2, red}, {6, 1, red_on_yellow}, {7, 2, on_yellow}, {9, 4, plain}};
    EXPECT_EQ(edit.FormatRuns(), expected);
    EXPECT_EQ(edit.FormatAt(7), on_yellow);
    // A negative position reads as plain.
    EXPECT_EQ(edit.FormatAt(-1), plain);

    edit.SetSelStart(0); // an empty selection changes nothing
    edit.SetSelColour(0x123456);
    EXPECT_EQ(edit.FormatRuns(), expected);

    edit.SetText(u"new");
    // New text drops every format and leaves one plain run.
    EXPECT_EQ(edit.FormatRuns(), (std::vector<TFormatRun>{{0, 3, plain}}));
}

TEST(RichEdit, FindTextHonoursRangeCaseAndWholeWords) {
    TRichEdit edit;
    edit.SetText(u"Cat concat\r\nCATS cat_ cat");
    struct Case {
        std::u16string what;
        int32_t start, length;
        TSearchTypes options;
        int32_t found;
    };
    // A length of -1 searches to the end, and a match must end within start + length. A negative
    // start is taken as 0 but the range still ends at start + length, so -5 with 8 ends at 3 and
    // finds "Cat" at 0, while 7 ends at 2 and finds nothing. The text is 24 positions long, so an
    // empty search finds its start up to 24.
    const Case cases[] = {
        {u"cat", 0, -1, {}, 0},
        {u"cat", 0, -1, {stMatchCase}, 7},
        {u"cat", 1, -1, {}, 7},
        {u"cat", 1, -1, {stWholeWord}, 16}, // "_" is no letter or digit
        {u"cat", 1, 8, {}, -1},             // 7 .. 9 does not fit 1 .. 8
        {u"cat", 1, 9, {}, 7},
        {u"CAT", 8, -1, {stMatchCase, stWholeWord}, -1},
        {u"cats", 0, -1, {stWholeWord}, 11},
        {u"t\rc", 0, -1, {}, 9}, // a line end is one position
        {u"cat", 22, -1, {}, -1},
        {u"cat", -5, 8, {}, 0},
        {u"cat", -5, 7, {}, -1},
        {u"dog", 0, -1, {}, -1},
        {u"", 4, -1, {}, 4}, // an empty search does not move on
        {u"", 24, -1, {}, 24},
        {u"", 25, -1, {}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.what) + " from " + std::to_string(c.start));
        EXPECT_EQ(edit.FindText(c.what, c.start, c.length, c.options), c.found);
    }
}

TEST(RichEdit, FindTextFoldsCaseBeyondAscii) {
    TRichEdit edit;
    edit.SetText(u"\u00C9T\u00C9 \u03A3\u039F\u03A6\u0399\u0391");
    // Case folding reaches beyond ASCII: É and the Greek capitals match their lower-case forms,
    // and whole-word matching counts É as a letter.
    EXPECT_EQ(edit.FindText(u"\u00E9t\u00E9", 0, -1, {stWholeWord}), 0);
    EXPECT_EQ(edit.FindText(u"\u03C3\u03BF\u03C6\u03B9\u03B1", 0, -1, {}), 4);
    EXPECT_EQ(edit.FindText(u"\u03C3\u03BF\u03C6\u03B9\u03B1", 0, -1, {stMatchCase}), -1);
}

TEST(RichEdit, ScrollingKeepsTheFirstVisibleLineWithinTheText) {
    TRichEdit edit;
    edit.SetText(u"0\n1\n2\n3\n4\n5\n6\n7\n8\n9");
    edit.SetClientHeight(45);
    // A client height of 45 pixels over 15-pixel lines gives 3 visible lines.
    edit.SetFontPixelHeight(15);
    EXPECT_EQ(edit.VisibleLineCount(), 3);
    edit.LineScroll(4);
    EXPECT_EQ(edit.FirstVisibleLine(), 4);
    edit.LineScroll(-10);
    EXPECT_EQ(edit.FirstVisibleLine(), 0);
    edit.LineScroll(100);
    // Scrolling stops with the last line, 9, at the top, not at the last full page.
    EXPECT_EQ(edit.FirstVisibleLine(), 9);

    edit.SetSelStart(edit.LineIndex(2));
    edit.ScrollCaret(); // above the view: its line comes to the top
    EXPECT_EQ(edit.FirstVisibleLine(), 2);
    edit.SetSelStart(edit.LineIndex(7));
    edit.ScrollCaret(); // below the view: its line comes to the bottom
    EXPECT_EQ(edit.FirstVisibleLine(), 5);
    edit.SetSelStart(edit.LineIndex(6));
    edit.ScrollCaret(); // on view: no scrolling
    EXPECT_EQ(edit.FirstVisibleLine(), 5);

    edit.SetFontPixelHeight(0);
    // With a font height of 0 the count falls back to 1.
    EXPECT_EQ(edit.VisibleLineCount(), 1);
    edit.SetText(u"new");
    // New text scrolls back to the top.
    EXPECT_EQ(edit.FirstVisibleLine(), 0);
}

TEST(RichEdit, FocusNeedsAParentThatAllowsIt) {
    TRichEdit edit;
    // Focus is granted only when both parent flags are true; clearing the second flag afterwards
    // takes the focus away.
    edit.SetParentState(false, true);
    edit.SetFocus();
    EXPECT_FALSE(edit.Focused());
    edit.SetParentState(true, true);
    edit.SetFocus();
    EXPECT_TRUE(edit.Focused());
    edit.SetParentState(true, false); // a disabled parent takes the focus away
    EXPECT_FALSE(edit.Focused());
}

TEST(RichEdit, MarginsAndRedrawAreRecorded) {
    TRichEdit edit;
    EXPECT_TRUE(edit.RedrawOn());
    edit.SetRedraw(false);
    EXPECT_FALSE(edit.RedrawOn());
    // The third argument is kept and read back as MarginsUseFontInfo.
    edit.SetMargins(4, 9, true);
    EXPECT_EQ(edit.LeftMargin(), 4);
    EXPECT_EQ(edit.RightMargin(), 9);
    EXPECT_TRUE(edit.MarginsUseFontInfo());
}

} // namespace
} // namespace qm7::platform
