/*
 * Tests the styled list boxes and their helpers: a plain box that right-aligns numbers, a column
 * box whose column widths come from the sections of a linked header control, item heights from the
 * font, a tree view copied as text and coloured by style, and a container's colour. ColumnBox
 * wires a column box of client 300 by 100 and a 304-wide header to one recording canvas; the box
 * sets the header's sections, and the header's clicks and resizes act on the box's sort and
 * autosizing state. Since the canvas gives each code point a fixed width, expected positions are
 * worked out by hand.
 */
#include "styledcontrols/MyStyledTMSComponents.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/recordingcanvas.h"
#include "runtime1/display/TMS_utils.h"
#include "runtime1/display/colour_utils.h"

namespace qm7 {
namespace {

using platform::TCanvasRecord;
using platform::THeaderControl;
using platform::TPoint;
using platform::TRecordingCanvas;
using platform::TRect;

// The recording canvas measures 10 pixels per code point, 16 high.
constexpr int32_t kChar = TRecordingCanvas::kCharWidth;

std::vector<int32_t> Widths(const THeaderControl& header) {
    std::vector<int32_t> w;
    for (int i = 0; i < header.SectionCount(); ++i)
        w.push_back(header.Sections(i)->Width());
    return w;
}

// A column box of client size 300 x 100 under a header of its width.
struct ColumnBox : ::testing::Test {
    TRecordingCanvas canvas;
    THeaderControl header{nullptr};
    TStyledColumnListbox box{nullptr};
    // The destructor body runs before the members are destroyed, so the box lets go of the header
    // while both still exist.
    ColumnBox() {
        box.SetCanvas(&canvas);
        header.SetCanvas(&canvas);
        box.SetBounds(0, 20, 304, 104);
        header.SetBounds(0, 0, 304, 20);
        box.SetHeaderControl(&header);
        box.ItemHeight = 16;
    }
    ~ColumnBox() override { box.SetHeaderControl(nullptr); }

    // Clears earlier records, so only this paint's text is returned.
    std::vector<TCanvasRecord> TextsOfPaint() {
        canvas.ClearRecords();
        box.Paint(canvas);
        return canvas.TextOuts();
    }
};

TEST_F(ColumnBox, AutomaticWidthsForOneTwoAndManyColumns) {
    box.SetColumns(1);
    EXPECT_EQ(Widths(header), std::vector<int32_t>{300});
    box.SetColumns(2);
    EXPECT_EQ(Widths(header), (std::vector<int32_t>{200, 100}));
    box.SetColumns(4);
    // The last section takes what remains of the header's 304: 304 - (100 + 66 + 66) = 72.
    EXPECT_EQ(Widths(header), (std::vector<int32_t>{100, 66, 66, 304 - 232}));
    EXPECT_EQ(header.Sections(3)->Text, u"3");
    EXPECT_EQ(header.Sections(3)->Style, platform::hsOwnerDraw);
}

TEST_F(ColumnBox, DefinedPercentagesRoundHalvesToEvenAndTheLastTakesTheRest) {
    box.SetBounds(0, 20, 305, 104); // client 301
    box.DefineHeaders({{u"file", 50}, {u"size", 50}}, false);
    EXPECT_EQ(box.Columns(), 2);
    // 50% of 301 is 150.5, rounded half to even to 150, and the last takes 301 - 150 = 151; at
    // 120% the first gets 361 and 301 - 361 is held at 0.
    EXPECT_EQ(Widths(header), (std::vector<int32_t>{150, 151}));
    EXPECT_EQ(header.Sections(0)->Text, u"file");
    EXPECT_EQ(box.HeaderHeadings()[1], u"size");
    EXPECT_FALSE(box.Autosizing_Columns);

    box.DefineHeaders({{u"a", 120}, {u"b", 10}}, false); // over 100: the last gets 0
    EXPECT_EQ(Widths(header), (std::vector<int32_t>{361, 0}));

    box.DefineHeaders({}, true); // no entries: only the flag
    EXPECT_TRUE(box.Autosizing_Columns);
    EXPECT_EQ(Widths(header), (std::vector<int32_t>{361, 0}));
}

TEST(StyledListbox, NumbersEndOneMBeforeTheRightEdgeAndTextStartsAtTheLeft) {
    TRecordingCanvas canvas;
    TStyledListbox box(nullptr);
    box.SetBounds(0, 0, 204, 100);
    box.Items().Add(u"1234");
    box.Items().Add(u"abc");
    box.SetItemIndex(1);
    box.Paint(canvas);
    const auto texts = canvas.TextOuts();
    ASSERT_EQ(texts.size(), 2u);
    // "1234" counts as a number and ends one character before the client edge: 200 - 40 - 10 =
    // 150; "abc" starts at 0 on row two.
    EXPECT_EQ(texts[0].x, 200 - 40 - kChar);
    EXPECT_EQ(texts[1].x, 0);
    EXPECT_EQ(texts[1].y, 16);
    // The selected item in the style's highlight colours.
    const auto& fill = canvas.Records()[2];
    EXPECT_EQ(fill.op, "FillRect");
    EXPECT_EQ(fill.rect, (TRect{0, 16, 200, 32}));
    EXPECT_EQ(fill.colour, uint32_t(GetABaseTMSHighlightBackgroundColour(0)));
    EXPECT_EQ(texts[1].colour, uint32_t(GetABaseTMSHighlightedTextColour(0)));
}

TEST_F(ColumnBox, RowsAreLaidOutByTabsAndNumbersAlignRight) {
    box.SetColumns(3); // 100, 100, 104 (the last less the scroll bar: 87)
    box.Items().Add(u"a\tb\tc");
    box.Items().Add(u"plain");
    box.Items().Add(u"x\t12\ty");
    // Seven texts: three cells, "plain", three cells. Each cell starts one character into its
    // column; "12" is a number, so its left edge is 200 - 20 - 20 - 10 = 150, three character
    // widths short of the column's right edge.
    const auto texts = TextsOfPaint();
    ASSERT_EQ(texts.size(), 7u);
    const int32_t s = kChar;
    EXPECT_EQ(texts[0].x, 0 + s);
    EXPECT_EQ(texts[1].x, 100 + s);
    EXPECT_EQ(texts[2].x, 200 + s);
    EXPECT_EQ(texts[3].text, u"plain");
    EXPECT_EQ(texts[3].x, s);
    EXPECT_EQ(texts[5].text, u"12");
    EXPECT_EQ(texts[5].x, 100 + 100 - 2 * s - 2 * kChar - kChar);
    EXPECT_EQ(box.GetColumnSize(2), (TColumnSize{200, 104 - 17}));
    // Below the last item, down to the client's bottom, in the box's colour.
    const TCanvasRecord& last = canvas.Records().back();
    EXPECT_EQ(last.op, "FillRect");
    // Three rows of 16 end at 48, so the filler runs from there to the client's bottom.
    EXPECT_EQ(last.rect, (TRect{0, 48, 300, 100}));
    EXPECT_EQ(last.colour, uint32_t(box.Color));
}

TEST_F(ColumnBox, ConvertedTextIsDrawnAndAnOwnerHandlerDrawsInstead) {
    box.SetColumns(1);
    box.Items().Add(u"raw");
    box.OnConvertItemText = [](platform::TObject*, int32_t, const std::u16string& s) {
        return s + u"!";
    };
    EXPECT_EQ(TextsOfPaint().at(0).text, u"raw!");
    std::u16string seen;
    // Once OnDrawItem is set, it draws each item and the box draws nothing itself; the item text
    // stays unconverted.
    box.OnDrawItem = [&](platform::TControl*, int index, const TRect&, platform::TOwnerDrawState) {
        seen = box.Items().Strings(index);
    };
    TextsOfPaint();
    EXPECT_TRUE(canvas.Records().empty()); // no fill of its own, not even below the last item
    EXPECT_EQ(seen, u"raw");
}

TEST_F(ColumnBox, WithoutAHeaderAColumnSpansTheClientLessTheScrollBar) {
    box.SetHeaderControl(nullptr);
    EXPECT_EQ(box.GetColumnSize(0), (TColumnSize{0, 300 - 17}));
    box.SetBounds(0, 0, 10, 10);
    // In a 10-pixel box the width, less the scroll bar, is held at 0 for any index.
    EXPECT_EQ(box.GetColumnSize(5), (TColumnSize{0, 0})); // never below 0
}

// The red triangle's corners in the header's drawing.
std::vector<TPoint> TrianglePoints(const TRecordingCanvas& canvas) {
    // The first polygon's corners, or none if no polygon was drawn.
    for (const TCanvasRecord& r : canvas.Records())
        if (r.op == "Polygon")
            return r.points;
    return {};
}

TEST_F(ColumnBox, HeaderClicksSortOnlyWhenTheOwnerSorted) {
    box.SetColumns(2);
    header.Sections(0)->SetWidth(100);
    header.Click(0); // no handler
    EXPECT_EQ(box.CurrentSortColumn(), -1);

    std::vector<std::pair<int32_t, bool>> asked;
    bool sorts = false;
    box.OnSortTheColumn = [&](platform::TObject*, int32_t column, bool ascending) {
        asked.emplace_back(column, ascending);
        return sorts;
    };
    // A handler returning false is asked but the column is not marked; both it and the accepted
    // click pass ascending false, so a refusal does not turn the direction.
    header.Click(0);
    EXPECT_EQ(box.CurrentSortColumn(), -1);
    EXPECT_FALSE(box.ColumnSort(0));

    sorts = true;
    header.Click(0);
    EXPECT_EQ(box.CurrentSortColumn(), 0);
    EXPECT_TRUE(box.ColumnSort(0));
    EXPECT_EQ(asked, (std::vector<std::pair<int32_t, bool>>{{0, false}, {0, false}}));

    // Section (0, 0, 100, 20), "a" 10 x 16: h = 9, apex (80, 20 - round(13.5)).
    canvas.ClearRecords();
    header.Paint(canvas);
    EXPECT_EQ(TrianglePoints(canvas), (std::vector<TPoint>{{75, 15}, {85, 15}, {80, 6}}));
    // Another accepted click turns the triangle over, apex down.
    header.Click(0);
    canvas.ClearRecords();
    header.Paint(canvas);
    EXPECT_EQ(TrianglePoints(canvas), (std::vector<TPoint>{{75, 6}, {85, 6}, {80, 15}}));
    const TColor fill = GetABaseTMSScrollDarkBackgroundColour(GlobalTMSStyle);
    const TCanvasRecord& band = canvas.Records()[0];
    EXPECT_EQ(band.op, "FillRect");
    EXPECT_EQ(band.colour, uint32_t(fill));
    const auto texts = canvas.TextOuts();
    EXPECT_EQ(texts[0].colour, uint32_t(GetContrastingBackgroundColour(fill)));
    // The caption is centred in the 100-wide section: (100 - 10) / 2 = 45.
    EXPECT_EQ(texts[0].x, (100 - kChar) / 2);
    for (const TCanvasRecord& r : canvas.Records()) {
        if (r.op == "Polygon") {
            EXPECT_EQ(r.colour, 255u);
            EXPECT_EQ(r.fill, 255u);
        }
    }
}

TEST_F(ColumnBox, ResizingASectionStretchesTheLastToTheEdge) {
    box.SetColumns(3);
    // Resizing by hand ends autosizing; the last takes 304 - 50 - 100 = 154, or 0 once 50 + 400
    // passes the edge.
    header.ResizeSection(0, 50);
    EXPECT_FALSE(box.Autosizing_Columns);
    EXPECT_EQ(Widths(header), (std::vector<int32_t>{50, 100, 304 - 150}));
    header.ResizeSection(1, 400); // the last cannot go below 0
    EXPECT_EQ(header.Sections(2)->Width(), 0);
    header.SetWidth(500); // the header's resize: the last to the edge again
    EXPECT_EQ(Widths(header), (std::vector<int32_t>{50, 400, 0}));
    box.Autosizing_Columns = true;
    header.SetWidth(300);
    // With autosizing on, a header resize gives the widths SetColumns(3) gave.
    EXPECT_EQ(Widths(header), (std::vector<int32_t>{100, 100, 104}));
}

TEST_F(ColumnBox, StringSetsOutOfRangeLeaveTheBoxEmptyOrAsItIs) {
    TArrayOfStringLists sets;
    sets.push_back(std::make_unique<platform::TStringList>());
    sets.push_back(std::make_unique<platform::TStringList>());
    sets[0]->Add(u"a\t1");
    sets[1]->Add(u"b\t2");
    sets[1]->Add(u"c\t3");
    box.Items().Add(u"old");
    // A set index outside 0..1 empties the box, dropping "old"; index 1 shows that set's two rows
    // with two columns and two header sections.
    box.SetStringData(sets, 2, -1);
    EXPECT_EQ(box.Count(), 0);
    box.SetStringData(sets, 2, 2);
    EXPECT_EQ(box.Count(), 0);
    box.SetStringData(sets, 2, 1);
    EXPECT_EQ(box.Count(), 2);
    EXPECT_EQ(box.Columns(), 2);
    EXPECT_EQ(header.SectionCount(), 2);
    box.SetCurrentStringSet(0);
    EXPECT_EQ(box.Items().Strings(0), u"a\t1");
    // An out-of-range set leaves set 0 current.
    box.SetCurrentStringSet(7);
    EXPECT_EQ(box.CurrentStringSet(), 0);
    EXPECT_EQ(box.Count(), 1);
}

TEST(StyledListbox, ItemHeightsFromTheFont) {
    TRecordingCanvas canvas;
    TStyledListboxOwnerDrawnFixed fixed(nullptr);
    fixed.SetCanvas(&canvas);
    int32_t height = 0;
    fixed.OnMeasureItem(&fixed, 0, height);
    EXPECT_EQ(height, 19); // 16 x 1.2
    TStyledColumnListbox columns(nullptr);
    columns.SetCanvas(&canvas);
    columns.CorrectForScreenResolucao(1.0);
    EXPECT_EQ(columns.ItemHeight, 20); // 16 x 5 div 4
    EXPECT_TRUE(columns.ParentFont());
}

TEST(TreeView, AllStringsNumbersLeavesAndBlanksParents) {
    TMyAdvTreeView tree(nullptr);
    tree.Columns = {{u"Word"}, {u"Freq"}};
    platform::TTreeNode* a = tree.AddRoot(u"A");
    a->AddChild(u"a1");
    a->AddChild(u"a2");
    tree.AddRoot(u"B");
    const std::u16string all =
        AllStringsOfTreeview(tree, [](platform::TTreeNode* node, int32_t column) {
            return column == 0 ? node->Text : u"f" + node->Text;
        });
    // After the headings, each node gets a leading number column: a node with children gets a
    // blank, the others a running count 1, 2, 3 that skips parents, then the callback's text per
    // column.
    EXPECT_EQ(all, u"Word\tFreq\r\n \tA\tfA\r\n1\ta1\tfa1\r\n2\ta2\tfa2\r\n3\tB\tfB\r\n");
}

TEST(TreeView, StyleColoursComeFromTheGlobalStyle) {
    TMyAdvTreeView tree(nullptr);
    const TTMSStyle kept = GlobalTMSStyle;
    GlobalTMSStyle = 3;
    // The colours follow GlobalTMSStyle at the call, 3, not the argument 9; restoring the global
    // later leaves them.
    tree.SetComponentStyle(9);
    GlobalTMSStyle = kept;
    EXPECT_EQ(tree.Color, GetABaseTMSBackgroundColour(3));
    EXPECT_EQ(tree.Looks.BorderColor, GetABaseTMSGradientBackgroundDarkColour(3));
    EXPECT_EQ(tree.Looks.ColumnGradientTo, GetABaseTMSGradientBackgroundLightColour(3));
    EXPECT_EQ(tree.Looks.SelectionColor, GetABaseTMSHighlightBackgroundColour(3));
}

TEST(Containers, AContainBoxTakesItsParentsColour) {
    platform::TCustomControl panel(nullptr);
    panel.Color = 0x123456;
    TContainBox box(nullptr);
    // Setting the parent copies the parent's Color.
    box.SetParent(&panel);
    EXPECT_EQ(box.Color, 0x123456);
}

} // namespace
} // namespace qm7
