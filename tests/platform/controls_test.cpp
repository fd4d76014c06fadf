/*
 * Exercises the component and control layer by building objects with a null owner or parent and
 * checking the state and callbacks they report. Owners delete the components they own, and parents
 * pass fonts and screen density down to their children. List boxes paint their visible rows
 * through OnDrawItem onto a recording canvas. Header sections derive their lefts from the widths
 * before them.
 */
#include "platform/controls.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/forms.h"
#include "platform/recordingcanvas.h"

namespace qm7::platform {
namespace {

// Notes its own destruction in a shared log.
class TLogged : public TComponent {
public:
    TLogged(TComponent* owner, std::string name, std::vector<std::string>& log)
        : TComponent(owner), name_(std::move(name)), log_(log) {}
    // Each destructor appends its name, so the log records the order in which deletion runs.
    ~TLogged() override { log_.push_back(name_); }

private:
    std::string name_;
    // A reference, so the log must outlive every TLogged that writes to it.
    std::vector<std::string>& log_;
};

TEST(Components, OwnerDeletesItsComponentsNewestFirstAndAnEarlyDeleteLeavesTheList) {
    std::vector<std::string> log;
    // This owner has no owner of its own, so only the explicit delete below frees it.
    auto* owner = new TComponent(nullptr);
    new TLogged(owner, "a", log);
    auto* b = new TLogged(owner, "b", log);
    auto* c = new TLogged(owner, "c", log);
    c->Name = u"ListBox1";
    // Lookup by Name ignores case.
    EXPECT_EQ(owner->FindComponent(u"listbox1"), c);
    EXPECT_EQ(owner->FindComponent(u""), nullptr);
    // Deleting b directly takes it out of the owner's list, leaving a then c, so the owner does
    // not delete it a second time.
    delete b;
    ASSERT_EQ(owner->ComponentCount(), 2);
    EXPECT_EQ(owner->Components(1), c);
    delete owner;
    // b went first by hand, then the owner destroyed c before a, newest first.
    EXPECT_EQ(log, (std::vector<std::string>{"b", "c", "a"}));
}

TEST(Controls, ParentsChildrenFontsAndClientSize) {
    TForm form(nullptr);
    // The form owns the box but would free it only later; the box is deleted by hand at the end of
    // the test.
    auto* box = new TListBox(&form);
    // With ParentFont set, the box takes its parent's font, so the size 20 set on the form
    // afterwards reaches the box.
    box->SetParentFont(true);
    box->SetParent(&form);
    TCanvasFont big;
    big.Size = 20;
    form.SetFont(big);
    EXPECT_EQ(box->Font().Size, 20);
    EXPECT_EQ(form.ControlCount(), 1);
    // The box is already a child of the form, so making the box the form's parent would make a
    // cycle.
    EXPECT_THROW(form.SetParent(box), std::invalid_argument);

    // The client area is 4 smaller than the bounds in each direction: a width of 100 gives 96, and
    // a height of 3 would give -1, which is raised to 0.
    box->SetBounds(5, 6, 100, 3);
    EXPECT_EQ(box->ClientWidth(), 96);
    EXPECT_EQ(box->ClientHeight(), 0); // never below 0
    // A negative width is stored as 0.
    box->SetWidth(-4);
    EXPECT_EQ(box->Width(), 0);

    // The box has no density of its own here, so it reports its parent's.
    form.SetPixelsPerInch(192);
    EXPECT_EQ(box->PixelsPerInch(), 192);
    // Deleting a child removes it from its parent's control list.
    delete box;
    EXPECT_EQ(form.ControlCount(), 0);
}

TEST(Controls, ADeletedParentLeavesItsChildrenWithoutOne) {
    auto* panel = new TCustomControl(nullptr);
    TLabel label(nullptr);
    label.SetParent(panel);
    // Deleting the panel clears the label's parent link, so the label no longer points at the
    // freed panel.
    delete panel;
    EXPECT_EQ(label.Parent(), nullptr);
}

TEST(Controls, ResizeFiresOnlyOnAChangeOfSize) {
    TCustomControl c(nullptr);
    int resized = 0;
    c.OnResize = [&](TObject*) { ++resized; };
    // The first call changes the size and fires, the second only moves the control, and
    // SetHeight(11) fires again, which makes 2.
    c.SetBounds(0, 0, 10, 10);
    c.SetBounds(4, 4, 10, 10);
    c.SetHeight(11);
    EXPECT_EQ(resized, 2);
}

TEST(ListBox, SelectionTopIndexAndTheItemsPainted) {
    TListBox box(nullptr);
    for (const char16_t* s : {u"a", u"b", u"c", u"d", u"e"})
        box.Items().Add(s);
    // With five items the indices run 0 to 4, so 7 leaves no selection.
    box.SetItemIndex(7);
    EXPECT_EQ(box.ItemIndex(), -1);
    box.SetItemIndex(2);
    EXPECT_TRUE(box.Selected(2));
    EXPECT_FALSE(box.Selected(1));
    box.SetSelected(3, true); // single selection moves
    EXPECT_EQ(box.ItemIndex(), 3);
    EXPECT_EQ(box.SelCount(), 1);

    box.MultiSelect = true;
    box.SetSelected(1, true);
    box.SetSelected(99, true); // ignored
    EXPECT_EQ(box.SelCount(), 2);

    // TopIndex is clamped to the last item, index 4 of five.
    box.SetTopIndex(40);
    EXPECT_EQ(box.TopIndex(), 4);
    box.SetTopIndex(1);
    box.ItemHeight = 10;
    box.SetBounds(0, 0, 54, 34); // client 50 x 30: three rows
    EXPECT_EQ(box.VisibleRows(), 3);
    std::vector<std::string> drawn;
    // Each painted row records its index, its top and right edges, and its s and f flags.
    box.OnDrawItem = [&](TControl*, int index, const TRect& r, TOwnerDrawState state) {
        drawn.push_back(std::to_string(index) + "@" + std::to_string(r.Top) + "-" +
                        std::to_string(r.Right) + (state.selected ? "s" : "") +
                        (state.focused ? "f" : ""));
    };
    TRecordingCanvas canvas;
    // Painting starts at TopIndex 1 and covers the three visible rows, items 1 to 3, at tops 0, 10
    // and 20, each as wide as the client width of 50. Items 1 and 3 stay selected under
    // MultiSelect, and only item 1, the last one passed to SetSelected, is focused.
    box.Paint(canvas);
    EXPECT_EQ(drawn, (std::vector<std::string>{"1@0-50sf", "2@10-50", "3@20-50s"}));
}

TEST(ListBox, VirtualCountAndClear) {
    TListBox box(nullptr);
    // In the virtual style the count is set with SetCount, not taken from Items.
    box.Style = lbVirtualOwnerDraw;
    // A negative count is clamped to 0.
    box.SetCount(-3);
    EXPECT_EQ(box.Count(), 0);
    box.SetCount(12);
    box.SetItemIndex(11);
    EXPECT_EQ(box.ItemIndex(), 11);
    box.SetCount(5); // the selection went with the items
    EXPECT_EQ(box.ItemIndex(), -1);
    // Clear also empties a virtual count.
    box.Clear();
    EXPECT_EQ(box.Count(), 0);
}

TEST(HeaderControl, LeftsFollowTheWidthsAndTheEventsFire) {
    THeaderControl header(nullptr);
    for (int32_t w : {30, 50, 20})
        header.AddSection()->SetWidth(w);
    // A section's Left is the sum of the widths before it: 30 + 50 = 80.
    EXPECT_EQ(header.Sections(2)->Left(), 80);
    std::vector<int> clicked, resized;
    header.OnSectionClick = [&](THeaderControl*, THeaderSection* s) {
        clicked.push_back(s->Index());
    };
    header.OnSectionResize = [&](THeaderControl*, THeaderSection* s) {
        resized.push_back(s->Width());
    };
    header.Click(1);
    // The requested width of -10 is clamped to 0, so the event reports 0 and section 1's Left
    // falls to 0.
    header.ResizeSection(0, -10);
    EXPECT_EQ(clicked, std::vector<int>{1});
    EXPECT_EQ(resized, std::vector<int>{0});
    EXPECT_EQ(header.Sections(1)->Left(), 0);
    // Only sections 0 to 2 exist.
    EXPECT_THROW(header.Click(3), std::out_of_range);
}

TEST(TreeView, VisitingOrderIsDepthFirstAcrossRoots) {
    TTreeView tree(nullptr);
    TTreeNode* a = tree.AddRoot(u"A");
    TTreeNode* a1 = a->AddChild(u"a1");
    a1->AddChild(u"a1x");
    a->AddChild(u"a2");
    tree.AddRoot(u"B");
    std::u16string order;
    // GetNext walks in pre-order: a node, then its children's subtrees, then the next sibling or
    // the next root.
    for (TTreeNode* n = tree.GetFirstNode(); n; n = n->GetNext())
        order += n->Text + u" ";
    EXPECT_EQ(order, u"A a1 a1x a2 B ");
    EXPECT_EQ(tree.TotalCount(), 5);
    // Roots are level 0, so a child of A is level 1.
    EXPECT_EQ(a1->Level(), 1);
}

TEST(Label, MeasuresItsCaptionWithoutAccelMarks) {
    struct TCase {
        std::u16string caption, shown;
    };
    // An & hides itself and marks the next character, && gives one literal &, and a trailing & is
    // dropped. So &&&x gives & and then x.
    for (const TCase& c : std::vector<TCase>{
             {u"&File", u"File"}, {u"A&&B", u"A&B"}, {u"end&", u"end"}, {u"&&&x", u"&x"}})
        EXPECT_EQ(StripAccelChars(c.caption), c.shown);
    TLabel label(nullptr);
    label.SetCaption(u"&Name");
    // The width follows the stripped caption, Name; the ampersand is not measured.
    EXPECT_EQ(label.Width(), 40);
    EXPECT_EQ(label.Height(), 16);
}

TEST(Pager, PagesKeepTheirImageIndexAndLeaveWhenDeleted) {
    TOfficePager pager(nullptr);
    // The first page added becomes the active page, index 0.
    TOfficePage* p0 = pager.AddPage(u"one");
    TOfficePage* p1 = pager.AddPage(u"two");
    p1->ImageIndex = 4;
    EXPECT_EQ(pager.ActivePageIndex(), 0);
    int changes = 0;
    pager.OnChange = [&](TObject*) { ++changes; };
    pager.SetActivePageIndex(1);
    // Index 5 is beyond the two pages and is ignored without firing OnChange, hence one change.
    pager.SetActivePageIndex(5);
    EXPECT_EQ(changes, 1);
    // Deleting a page removes it from the pager, and once the active page is gone the active index
    // falls back to 0.
    delete p1;
    EXPECT_EQ(pager.PageCount(), 1);
    EXPECT_EQ(pager.ActivePageIndex(), 0);
    EXPECT_EQ(pager.Pages(0), p0);
}

TEST(Controls, ScrollBarAndScreenScaling) {
    struct TCase {
        int32_t ppi, scroll;
    };
    // 17 x 120 / 96 = 21.25; 17 x 144 / 96 = 25.5 rounds to even 26; 17 x 48 / 96 = 8.5 to 8.
    for (const TCase& c : std::vector<TCase>{{96, 17}, {120, 21}, {144, 26}, {48, 8}, {192, 34}})
        EXPECT_EQ(VerticalScrollBarWidth(c.ppi), c.scroll) << c.ppi;
    // ScreenScaled multiplies by ppi / 96, so 16 × 192 / 96 = 32. The third argument is an extra
    // factor: 16 × 1.25 = 20.
    EXPECT_EQ(ScreenScaled(16, 192), 32);
    EXPECT_EQ(ScreenScaled(16, 96, 1.25), 20);
}

TEST(Canvas, TheOriginMovesEverythingDrawn) {
    TRecordingCanvas canvas;
    // The origin is added to every coordinate that is drawn.
    canvas.Origin = {100, 50};
    canvas.FillRect({0, 0, 10, 10});
    TTextOutOptions options;
    options.clip = TRect{0, 0, 20, 20};
    canvas.TextOut(1, 2, u"x", options);
    canvas.Polygon({{0, 0}, {5, 5}, {0, 5}});
    const auto& r = canvas.Records();
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].rect, (TRect{100, 50, 110, 60}));
    EXPECT_EQ(r[1].x, 101);
    EXPECT_EQ(r[1].y, 52);
    // The clip rectangle in the options shifts too, from 0..20 to 100..120 across and 50..70 down.
    EXPECT_EQ(*r[1].options.clip, (TRect{100, 50, 120, 70}));
    // Polygon points shift one by one, so (5, 5) becomes (105, 55).
    EXPECT_EQ(r[2].points[1], (TPoint{105, 55}));
}

} // namespace
} // namespace qm7::platform
