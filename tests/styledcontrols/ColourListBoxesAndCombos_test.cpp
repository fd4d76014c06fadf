/*
 * Tests the colour picker list box and combo, which show the entries of the process-wide
 * MyColourArray table: their drawing, captions, lookups by index and by colour, sorting, and the
 * label a combo places beside itself. Drawing is checked on a TRecordingCanvas whose records of
 * operation, rectangle, colours and text are filtered with Of. Pickers rebuilds the table before
 * each test and puts the earlier one back after it, since tests overwrite and sort entries.
 * Pickers using the shared table all see a sort of it and keep their selected colour by value,
 * while one given its own table sorts only its copy.
 */
#include "styledcontrols/ColourListBoxesAndCombos.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/forms.h"
#include "platform/recordingcanvas.h"
#include "runtime1/display/TMS_utils.h"

namespace qm7 {
namespace {

using platform::TCanvasRecord;
using platform::TRecordingCanvas;
using platform::TRect;

// MyColourArray is process-wide: each test gets it as it was built.
struct Pickers : ::testing::Test {
    // Copied before the constructor body replaces the table; the destructor writes it back so one
    // test's edits and sorts never reach the next.
    TMyColourArray kept = MyColourArray;
    Pickers() { MyColourArray = BuildMyColourArray(); }
    ~Pickers() override { MyColourArray = kept; }
};

// Keeps drawing order, so element n is the n-th call of that operation.
std::vector<TCanvasRecord> Of(const TRecordingCanvas& canvas, const std::string& op) {
    std::vector<TCanvasRecord> found;
    for (const TCanvasRecord& r : canvas.Records())
        if (r.op == op)
            found.push_back(r);
    return found;
}

TEST_F(Pickers, ListItemHasMarkerSwatchAndCaption) {
    TRecordingCanvas canvas;
    TColourSharingListbox box(nullptr);
    box.SetBounds(0, 0, 304, 100); // client width 300
    box.ItemHeight = 16;
    box.SetDefaultColour(MyColourArray[0].Value);
    box.Paint(canvas);
    const auto ellipses = Of(canvas, "Ellipse");
    ASSERT_FALSE(ellipses.empty());
    EXPECT_EQ(ellipses[0].rect, (TRect{0, 3, 10, 10}));
    EXPECT_EQ(ellipses[0].fill, 0x141414u); // black's highlight variant
    const auto fills = Of(canvas, "FillRect");
    // The second FillRect is the first item's swatch, filled with the entry's value.
    EXPECT_EQ(fills[1].rect, (TRect{11, 1, 86, 15}));
    EXPECT_EQ(fills[1].colour, uint32_t(MyColourArray[0].Value));
    const auto texts = canvas.TextOuts();
    EXPECT_EQ(texts[0].x, 96);
    EXPECT_EQ(texts[0].y, 2);
    EXPECT_EQ(texts[0].text, MyColourArray[0].Name);
    EXPECT_EQ(ellipses.size(), 1u); // only the default colour gets one
}

TEST_F(Pickers, TallItemsGetTheirMarkerInOrder) {
    TRecordingCanvas canvas;
    TColourSharingListbox box(nullptr);
    box.SetBounds(0, 0, 304, 100);
    box.ItemHeight = 40;
    box.SetDefaultColour(MyColourArray[0].Value);
    box.Paint(canvas);
    // At item height 40 the marker sits lower in the item; at() fails the test with an exception
    // if no ellipse was drawn.
    EXPECT_EQ(Of(canvas, "Ellipse").at(0).rect, (TRect{0, 10, 10, 15}));
}

TEST_F(Pickers, CaptionsFromTheShowTextSet) {
    // The index is shown one-based in three digits (2 becomes 003), the value as eight lower-case
    // hex digits, the chosen parts joined by single spaces; an empty set gives an empty caption.
    MyColourArray[2] = {0x0000FF, u"Red"};
    TColourSharingListbox box(nullptr);
    box.SetShowText({ts_index, ts_hex});
    EXPECT_EQ(box.CaptionOf(2), u"003 000000ff");
    box.SetShowText({ts_index, ts_hex, ts_description});
    EXPECT_EQ(box.CaptionOf(2), u"003 000000ff Red");
    box.SetShowText({});
    EXPECT_EQ(box.CaptionOf(2), u"");
}

TEST_F(Pickers, LookupsOutsideTheTableAndUnknownColours) {
    TColourSharingListbox box(nullptr);
    const int32_t count = int32_t(MyColourArray.size());
    EXPECT_EQ(box.Count(), count);
    // Indexes outside 0..count-1 give colour 0, and with nothing selected the name is empty.
    EXPECT_EQ(box.GetAColour(-1), 0);
    EXPECT_EQ(box.GetAColour(count), 0);
    EXPECT_EQ(box.SelectedColourName(), u"");
    box.SetASelected(MyColourArray[5].Value);
    EXPECT_EQ(box.ItemIndex(), 5);
    EXPECT_EQ(box.GetASelected(), MyColourArray[5].Value);
    // An unknown colour clears the selection rather than keeping the previous one.
    box.SetASelected(0x123457); // no such colour
    EXPECT_EQ(box.ItemIndex(), -1);
    EXPECT_EQ(box.SelectedColourName(), u"");
}

TEST_F(Pickers, APrivateSortLeavesTheSharedTable) {
    const TMyColourArray before = MyColourArray;
    TColourSharingListbox box(nullptr);
    box.SetUseSharedArray(false);
    box.SortTheColours(platform::srtName);
    EXPECT_EQ(MyColourArray, before);
    EXPECT_EQ(box.Table().front().Name, u"AliceBlue");
    box.SortTheColours(platform::srtLuminance);
    EXPECT_EQ(box.Table().front().Name, u"Black");
    EXPECT_FALSE(box.Sorted());
}

TEST_F(Pickers, ASharedSortIsSeenByEverySharerAndEachKeepsItsColour) {
    TColourSharingListbox list(nullptr);
    TColourSharingCombo combo(nullptr);
    TColourSharingListbox loner(nullptr);
    loner.SetUseSharedArray(false);
    // The loner's table is never sorted, so its index for yellow must not move; list and combo
    // must still report their colours after the shared sort by hue reorders the entries.
    list.SetASelected(0xFF0000); // blue
    combo.SetSelected(0x00FFFF); // yellow
    loner.SetASelected(0x00FFFF);
    const int32_t loner_index = loner.ItemIndex();
    list.SortTheColours(platform::srtHue);
    EXPECT_TRUE(list.Sorted());
    EXPECT_EQ(MyColourArray.front().Name, u"Black");
    EXPECT_EQ(list.GetASelected(), 0xFF0000);
    EXPECT_EQ(combo.GetSelected(), 0x00FFFF);
    EXPECT_EQ(combo.SelectedColourName(), u"Yellow");
    EXPECT_EQ(loner.ItemIndex(), loner_index);
}

// The frame of the swatch of a combo item.
uint32_t FrameColour(TColourSharingCombo& combo, int index, bool selected) {
    // Attaches a temporary canvas for one DrawItem and detaches it before the canvas goes out of
    // scope; at() fails the test if no frame was drawn.
    TRecordingCanvas canvas;
    combo.SetCanvas(&canvas);
    platform::TOwnerDrawState state;
    state.selected = selected;
    combo.DrawItem(index, {0, 0, 120, 20}, state);
    combo.SetCanvas(nullptr);
    return Of(canvas, "FrameRect").at(0).colour;
}

TEST_F(Pickers, ComboFramesLightColoursBlackAndDarkOnesWhiteWhenSelected) {
    // A light swatch gets a black frame selected or not; a dark one gets white when selected and a
    // frame of its own colour otherwise.
    MyColourArray[0] = {0xE0E0E0, u"Light"};
    MyColourArray[1] = {0x800000, u"Navy"};
    TColourSharingCombo combo(nullptr);
    EXPECT_EQ(FrameColour(combo, 0, false), 0u);
    EXPECT_EQ(FrameColour(combo, 0, true), 0u);
    EXPECT_EQ(FrameColour(combo, 1, true), 0xFFFFFFu);
    EXPECT_EQ(FrameColour(combo, 1, false), 0x800000u);

    TRecordingCanvas canvas;
    combo.SetCanvas(&canvas);
    combo.DrawItem(1, {0, 0, 120, 20}, {});
    EXPECT_EQ(Of(canvas, "FillRect").at(1).rect, (TRect{1, 1, 19, 19}));
    EXPECT_EQ(canvas.TextOuts().at(0).x, 24);
    EXPECT_EQ(canvas.TextOuts().at(0).y, 2);
    EXPECT_EQ(combo.Items().Count(), int(MyColourArray.size()));
    EXPECT_EQ(combo.Items().Strings(0), u" ");
}

TEST(ColourCombo, LabelPlacedByPosition) {
    platform::TForm form(nullptr);
    auto* combo = new TColourSharingCombo(&form);
    combo->SetParent(&form);
    combo->SetBounds(100, 50, 120, 24);
    // The ampersand is not measured: four characters give the width 40.
    combo->SetLabelCaption(u"Ab&cd"); // 40 x 16
    EXPECT_EQ(combo->Label()->Parent(), &form);
    EXPECT_EQ(combo->Label()->Width(), 40);
    struct TCase {
        TLabelPosition position;
        int32_t left, top;
    };
    // With the combo at 100, 50, 120 by 24 and a 4-pixel gap: left of it 100 - 40 - 4 = 56;
    // centred 50 + (24 - 16) / 2 = 54; bottom 50 + 24 - 16 = 58; above 50 - 16 - 4 = 30; below 50
    // + 24 + 4 = 78; centred across 100 + (120 - 40) / 2 = 140.
    for (const TCase& c : std::vector<TCase>{{lpLeftTop, 56, 50},
                                             {lpLeftCenter, 56, 54},
                                             {lpLeftBottom, 56, 58},
                                             {lpTopLeft, 100, 30},
                                             {lpBottomLeft, 100, 78},
                                             {lpLeftTopLeft, 96, 50},
                                             {lpLeftCenterLeft, 96, 54},
                                             {lpLeftBottomLeft, 96, 58},
                                             {lpTopCenter, 140, 30},
                                             {lpBottomCenter, 140, 78}}) {
        combo->SetLabelPosition(c.position);
        EXPECT_EQ(combo->Label()->Left(), c.left) << int(c.position);
        EXPECT_EQ(combo->Label()->Top(), c.top) << int(c.position);
    }
    combo->SetLabelPosition(lpTopCenter);
    // A label wider than the combo is still centred: 100 + (120 - 200) / 2 = 60.
    combo->SetLabelCaption(std::u16string(20, u'w')); // 200 wide
    EXPECT_EQ(combo->Label()->Left(), 60);
    EXPECT_EQ(combo->GetLabelCaption(), std::u16string(20, u'w'));
}

TEST(ColourCombo, AlignedComboMakesRoomForItsLabel) {
    platform::TForm form(nullptr);
    TColourSharingCombo combo(nullptr);
    combo.SetParent(&form);
    combo.SetLabelCaption(u"Abcd");
    combo.SetLabelPosition(lpLeftCenter);
    combo.Align = platform::alTop;
    combo.SetBounds(0, 0, 300, 24);
    // The 40-wide label and the 4-pixel gap move the combo to 44 and narrow it to 300 - 44 = 256;
    // at 20 wide, 20 - 44 is held at 0; a label above moves the top to 10 + 16 = 26.
    EXPECT_EQ(combo.Left(), 44);
    EXPECT_EQ(combo.Width(), 256);
    combo.SetBounds(0, 0, 20, 24); // never below 0
    EXPECT_EQ(combo.Width(), 0);
    combo.SetLabelPosition(lpTopLeft);
    combo.SetBounds(0, 10, 300, 24);
    EXPECT_EQ(combo.Top(), 26);

    combo.SetEnabled(false);
    // Loaded carries the disabled state to the label; SetLabelAlwaysEnabled overrides it.
    combo.Loaded();
    EXPECT_FALSE(combo.Label()->Enabled());
    combo.SetLabelAlwaysEnabled(true);
    EXPECT_TRUE(combo.Label()->Enabled());
}

TEST_F(Pickers, ItemHeightFollowsTheDensityOnce) {
    platform::TForm form(nullptr);
    TColourSharingListbox box(nullptr);
    box.SetParent(&form);
    box.CorrectForScreenResolucao(1.0);
    EXPECT_EQ(box.ItemHeight, 16);
    // Doubling the form's pixels per inch doubles the height from 16 to 32.
    form.SetPixelsPerInch(192);
    box.CorrectForScreenResolucao(1.0);
    EXPECT_EQ(box.ItemHeight, 32);
    box.ItemHeight = 5;
    box.CorrectForScreenResolucao(1.0); // nothing changed: nothing done
    EXPECT_EQ(box.ItemHeight, 5);
}

TEST_F(Pickers, StyleColoursForTheList) {
    TColourSharingListbox box(nullptr);
    box.SetComponentStyle(4);
    EXPECT_EQ(box.fBackgroundColour, GetABaseTMSBackgroundColour(4));
    EXPECT_EQ(box.fSelectedBackgound, GetABaseTMSHighlightBackgroundColour(4));
    EXPECT_EQ(box.fSelectedText, GetABaseTMSHighlightedTextColour(4));
}

} // namespace
} // namespace qm7
