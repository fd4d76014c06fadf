/*
 * Draws list items in style colours and lays out tab-separated rows under a borrowed header
 * control. Each item's rect is filled by PrepareItem before its text is drawn, with numbers
 * right-aligned. The fixed-height variant measures rows from the font and defers to OnDrawItem
 * when set. The column list box copies one list of a borrowed array into its items, splits each
 * row at tabs, and places each piece by GetColumnSize from the header's sections. It hooks the
 * header's draw, resize and click events to keep widths and the sort arrow in step, and
 * fColumnSort holds one direction per column, flipped only when OnSortTheColumn reports success.
 */
#include "styledcontrols/MyStyledTMSComponents.h"

#include <algorithm>
#include <cmath>

#include "platform/canvas.h"
#include "platform/text.h"
#include "runtime1/display/RTL_and_LTR_Painting.h"
#include "runtime1/display/TMS_utils.h"
#include "runtime1/display/colour_utils.h"
#include "runtime1/strings/my_string_functions.h"
#include "styledcontrols/graphics_utilities.h"

namespace qm7 {

using platform::TCanvas;
using platform::THeaderControl;
using platform::THeaderSection;
using platform::TOwnerDrawState;
using platform::TPoint;
using platform::TRect;

namespace {

// std::nearbyint follows the current floating-point rounding mode; in the default round-to-nearest
// mode halves go to the even neighbour, e.g. 2.5 gives 2 and 3.5 gives 4.
int32_t RoundHalfEven(double v) {
    return int32_t(std::nearbyint(v));
}

// The clip rect keeps drawn text from spilling past the given rectangle.
platform::TTextOutOptions ClippedTo(const TRect& rect) {
    platform::TTextOutOptions options;
    options.clip = rect;
    return options;
}

} // namespace

// ---- TStyledListbox ----

TStyledListbox::TStyledListbox(platform::TComponent* AOwner) : platform::TListBox(AOwner) {
    // Fills the colour fields from style 0, so they start from a real style rather than their zero
    // initialisers.
    SetComponentStyle(0);
}

TStyledListbox::~TStyledListbox() = default;

void TStyledListbox::SetComponentStyle(TTMSStyle AStyle) {
    fTextColour = GetABaseTMSTextColour(AStyle);
    fNormalBack = GetABaseTMSBackgroundColour(AStyle);
    Color = fNormalBack;
    fSelectionColour = GetABaseTMSHighlightBackgroundColour(AStyle);
    fSelectionTextColour = GetABaseTMSHighlightedTextColour(AStyle);
    // The new colours show only after a repaint.
    Invalidate();
}

void TStyledListbox::DrawLeftOrRightIfNumbered(const std::u16string& text, const TRect& rect,
                                               int32_t right_edge) {
    TCanvas& canvas = Canvas();
    // A clear brush draws the text without a background box, so the fill from PrepareItem shows
    // through; solid is restored for later fills.
    canvas.Brush.Style = platform::bsClear;
    int32_t x = rect.Left;
    // Worked: right_edge 200, text width 30, "M" width 10 gives x = 160, an M-wide gap before the
    // edge.
    if (IsANumber(text))
        x = right_edge - canvas.TextWidth(text) - canvas.TextWidth(u"M");
    canvas.TextOut(x, rect.Top, text, ClippedTo(rect));
    canvas.Brush.Style = platform::bsSolid;
}

bool TStyledListbox::PrepareItem(int Index, const TRect& Rect, TOwnerDrawState State) {
    // Out-of-range indexes draw nothing, so callers can stop at a false result.
    if (Index < 0 || Index >= Count())
        return false;
    TCanvas& canvas = Canvas();
    canvas.Brush.Style = platform::bsSolid;
    canvas.Brush.Color = State.selected ? fSelectionColour : fNormalBack;
    canvas.Font.Color = State.selected ? fSelectionTextColour : fTextColour;
    canvas.FillRect(Rect);
    return true;
}

void TStyledListbox::StandardDrawItem(int Index, const TRect& Rect, TOwnerDrawState State) {
    // PrepareItem checks against Count(), and the second test guards the Items().Strings read
    // below.
    if (!PrepareItem(Index, Rect, State) || Index >= Items().Count())
        return;
    const std::u16string text = EllipsisText(Canvas(), Items().Strings(Index), Rect.Width());
    DrawLeftOrRightIfNumbered(text, Rect, Rect.Right);
}

void TStyledListbox::DrawItem(int index, const TRect& rect, TOwnerDrawState state) {
    StandardDrawItem(index, rect, state);
}

// ---- TStyledListboxOwnerDrawnFixed ----

TStyledListboxOwnerDrawnFixed::TStyledListboxOwnerDrawnFixed(platform::TComponent* AOwner)
    : TStyledListbox(AOwner) {
    // The measure callback captures this and routes every height request to MyMeasureItem.
    OnMeasureItem = [this](platform::TControl* control, int index, int32_t& height) {
        MyMeasureItem(control, index, height);
    };
    Style = platform::lbOwnerDrawFixed;
}

TStyledListboxOwnerDrawnFixed::~TStyledListboxOwnerDrawnFixed() = default;

void TStyledListboxOwnerDrawnFixed::MyMeasureItem(platform::TControl*, int, int32_t& Height) {
    // Worked: a "Yg" height of 15 gives 18.0, so 18; a height of 16 gives 19.2, so 19. "Yg" spans
    // both ascender and descender.
    Height = RoundHalfEven(TextExtent(u"Yg").cy * 1.2);
}

void TStyledListboxOwnerDrawnFixed::DrawItem(int index, const TRect& rect, TOwnerDrawState state) {
    // When OnDrawItem is set, the owner draws the item entirely and StandardDrawItem is skipped.
    if (OnDrawItem)
        OnDrawItem(this, index, rect, state);
    else
        StandardDrawItem(index, rect, state);
}

// ---- TStyledColumnListbox ----

TStyledColumnListbox::TStyledColumnListbox(platform::TComponent* AOwner)
    : TStyledListboxOwnerDrawnFixed(AOwner), fHeaderHeadings(1), fColumnSort(1, false) {}

TStyledColumnListbox::~TStyledColumnListbox() {
    // Unhooks the header's events, whose handlers capture this, so the header no longer calls into
    // the destroyed box.
    SetHeaderControl(nullptr);
}

void TStyledColumnListbox::SetHeaderControl(THeaderControl* header) {
    // Only a header being replaced is unhooked; passing the same header again keeps it, and
    // SetHeaderProperties rehooks it.
    if (FHeaderControl && FHeaderControl != header) {
        FHeaderControl->OnDrawSection = nullptr;
        FHeaderControl->OnResize = nullptr;
        FHeaderControl->OnSectionResize = nullptr;
        FHeaderControl->OnSectionClick = nullptr;
    }
    FHeaderControl = header;
    // Hooks the new header; with null it returns at once.
    SetHeaderProperties();
}

void TStyledColumnListbox::SetHeaderProperties() {
    if (!FHeaderControl)
        return;
    // Every handler captures this, which is why SetHeaderControl clears them when the header
    // changes or the box is destroyed.
    FHeaderControl->OnDrawSection = [this](THeaderControl* h, THeaderSection* s, const TRect& r,
                                           bool pressed) { HeaderDrawSection(h, s, r, pressed); };
    FHeaderControl->OnResize = [this](platform::TObject* sender) { HeaderResize(sender); };
    FHeaderControl->OnSectionResize = [this](THeaderControl* h, THeaderSection* s) {
        HeaderSectionResize(h, s);
    };
    FHeaderControl->OnSectionClick = [this](THeaderControl* h, THeaderSection* s) {
        HeaderSectionClick(h, s);
    };
}

void TStyledColumnListbox::SetColumns(int32_t n) {
    // Negative counts clamp to 0. Sections, headings and sort flags are rebuilt only when a header
    // exists; otherwise they keep their old sizes.
    fColumns = std::max(n, 0);
    if (FHeaderControl)
        CreateHeadersForColumns();
}

void TStyledColumnListbox::CreateHeadersForColumns() {
    if (!FHeaderControl)
        return;
    // Rebuilds from scratch. Every sort direction resets to false, and each heading defaults to
    // its column number, e.g. "0", "1", "2".
    FHeaderControl->ClearSections();
    SetHeaderProperties();
    fHeaderHeadings.assign(size_t(fColumns), std::u16string());
    fColumnSort.assign(size_t(fColumns), false);
    for (int32_t i = 0; i < fColumns; ++i) {
        THeaderSection* section = FHeaderControl->AddSection();
        section->Alignment = platform::taCenter;
        section->Style = platform::hsOwnerDraw;
        section->Text = platform::Utf8ToUtf16(std::to_string(i));
        fHeaderHeadings[size_t(i)] = section->Text;
    }
    // New sections are sized as if autosizing, whatever Autosizing_Columns holds.
    SizeTheColumnsAuto();
}

void TStyledColumnListbox::DefineHeaders(const std::vector<TStringAndIntegerRec>& hinf,
                                         bool autosize) {
    if (!FHeaderControl)
        return;
    const int32_t entries = int32_t(hinf.size());
    // More entries than columns grows the count, which rebuilds the sections. Fewer entries leave
    // the later columns' captions as they were.
    if (fColumns < entries)
        SetColumns(entries);
    const int32_t n = std::min(fColumns, entries);
    for (int32_t i = 0; i < n; ++i) {
        fHeaderHeadings[size_t(i)] = hinf[size_t(i)].s;
        FHeaderControl->Sections(i)->Text = hinf[size_t(i)].s;
    }
    Autosizing_Columns = autosize;
    if (n == 0)
        return; // no entries: no column to size
    if (autosize) {
        SizeTheColumnsAuto();
    } else {
        // Each entry's integer is a percentage of the client width for all columns but the last,
        // which takes the remainder so the widths sum to w. Worked: w 500 with percentages 30 and
        // 20 gives 150 and 100, then 250 for the last.
        const int32_t w = ClientWidth();
        int32_t before = 0;
        for (int32_t i = 0; i + 1 < n; ++i) {
            THeaderSection* section = FHeaderControl->Sections(i);
            section->SetWidth(RoundHalfEven(double(hinf[size_t(i)].i) * w / 100.0));
            before += section->Width();
        }
        FHeaderControl->Sections(n - 1)->SetWidth(w - before);
    }
    Invalidate();
}

void TStyledColumnListbox::CopyCurrentSet() {
    // Precondition: fCurrentStrings is set and the list at fCurrentStringSet is non-null, as both
    // callers check. Items are appended, keeping each string's object.
    const platform::TStringList& set = *(*fCurrentStrings)[size_t(fCurrentStringSet)];
    for (int i = 0; i < set.Count(); ++i)
        Items().AddObject(set.Strings(i), set.Objects(i));
    Invalidate();
}

void TStyledColumnListbox::SetStringData(const TArrayOfStringLists& sdata, int32_t columns_wanted,
                                         int32_t current) {
    // Cleared first, so an invalid index leaves the box empty rather than showing the old set.
    Clear();
    if (current < 0 || current >= int32_t(sdata.size()) || !sdata[size_t(current)])
        return;
    // Rebuilding the columns resets every sort direction, so it happens only when the count
    // changes.
    if (columns_wanted != fColumns)
        SetColumns(columns_wanted);
    // Only the address is kept, so sdata must outlive its use here and in SetCurrentStringSet.
    fCurrentStrings = &sdata;
    fCurrentStringSet = current;
    CopyCurrentSet();
}

void TStyledColumnListbox::SetCurrentStringSet(int32_t index) {
    // Unlike SetStringData, an invalid index keeps the current items shown.
    if (!fCurrentStrings || index < 0 || index >= int32_t(fCurrentStrings->size()) ||
        !(*fCurrentStrings)[size_t(index)])
        return;
    Clear();
    fCurrentStringSet = index;
    CopyCurrentSet();
}

TColumnSize TStyledColumnListbox::GetColumnSize(int32_t index) const {
    const int32_t scroll = platform::VerticalScrollBarWidth(Canvas().PixelsPerInch());
    if (FHeaderControl && index >= 0 && index < FHeaderControl->SectionCount()) {
        const THeaderSection* section = FHeaderControl->Sections(index);
        int32_t width = section->Width();
        // Only the last column gives up the vertical scroll bar's width. Worked: a last section
        // 120 wide with a scroll bar of 17 gives 103.
        if (index == FHeaderControl->SectionCount() - 1)
            width = std::max(width - scroll, 0);
        return {section->Left(), width};
    }
    return {0, std::max(ClientWidth() - scroll, 0)};
}

void TStyledColumnListbox::SizeTheColumnsAuto() {
    if (!FHeaderControl || FHeaderControl->SectionCount() == 0)
        return;
    const int32_t n = FHeaderControl->SectionCount();
    const int32_t w = ClientWidth();
    // Worked: w 600 with two sections gives 400 and 200. With four sections the first gets 200 and
    // each middle one (600 - 200) / 3 = 133. The last gets Width() minus the 466 before it.
    if (n == 1) {
        FHeaderControl->Sections(0)->SetWidth(w);
    } else if (n == 2) {
        FHeaderControl->Sections(0)->SetWidth(w / 3 * 2);
        FHeaderControl->Sections(1)->SetWidth(w / 3);
    } else {
        FHeaderControl->Sections(0)->SetWidth(w / 3);
        int32_t before = w / 3;
        for (int32_t i = 1; i + 1 < n; ++i) {
            FHeaderControl->Sections(i)->SetWidth((w - w / 3) / (n - 1));
            before += FHeaderControl->Sections(i)->Width();
        }
        FHeaderControl->Sections(n - 1)->SetWidth(Width() - before);
    }
}

void TStyledColumnListbox::SizeLastColumnToEdge() {
    // With fewer than two sections, the single column keeps its width.
    if (!FHeaderControl || FHeaderControl->SectionCount() < 2)
        return;
    THeaderSection* last = FHeaderControl->Sections(FHeaderControl->SectionCount() - 1);
    last->SetWidth(Width() - last->Left());
}

void TStyledColumnListbox::CorrectForScreenResolucao(double) {
    // Takes the parent font before measuring, so the item height follows that font. Worked: a "gh"
    // height of 16 gives 16 * 5 / 4 = 20; 15 gives 18 after integer division.
    SetParentFont(true);
    ItemHeight = TextExtent(u"gh").cy * 5 / 4;
    SizeTheColumnsAuto();
}

bool TStyledColumnListbox::ColumnSort(int32_t column) const {
    // Any column outside fColumnSort reads as false.
    return column >= 0 && column < int32_t(fColumnSort.size()) && fColumnSort[size_t(column)];
}

void TStyledColumnListbox::DrawPieces(const std::u16string& text, const TRect& rect) {
    TCanvas& canvas = Canvas();
    // The width of one space serves as padding inside each column.
    const int32_t s = canvas.TextWidth(u" ");
    int32_t column = 0;
    size_t from = 0;
    while (true) {
        // Splits at each tab. The piece after the last tab, or the whole text when there is none,
        // ends the loop. So "a\t\tb" gives three pieces, and the empty middle one draws nothing.
        const size_t tab = text.find(u'\t', from);
        const std::u16string piece =
            text.substr(from, tab == std::u16string::npos ? std::u16string::npos : tab - from);
        const TColumnSize size = GetColumnSize(column);
        if (IsANumber(piece)) {
            // The number's right end is two spaces in from the column's right edge, then one more
            // "M" width in DrawLeftOrRightIfNumbered. It is clipped to the whole item rect, not
            // the column.
            DrawLeftOrRightIfNumbered(piece, rect, size.left + size.width - 2 * s);
        } else if (!piece.empty()) {
            canvas.Brush.Style = platform::bsClear;
            // Other text goes in a cell inset one space on each side and is shortened with an
            // ellipsis to fit. A negative width clamps to 0.
            const TRect cell{size.left + s, rect.Top, size.left + size.width - s, rect.Bottom};
            EllipsisOutputALine(canvas, piece, cell, std::max(size.width - 2 * s, 0));
            canvas.Brush.Style = platform::bsSolid;
        }
        if (tab == std::u16string::npos)
            break;
        from = tab + 1;
        ++column;
    }
}

void TStyledColumnListbox::DrawItem(int index, const TRect& rect, TOwnerDrawState state) {
    if (index < 0 || index >= Count())
        return;
    // An index within Count() but past the item strings draws as empty text.
    std::u16string text = index < Items().Count() ? Items().Strings(index) : std::u16string();
    // The conversion runs before the OnDrawItem check, so it is called even when the owner draws
    // the item.
    if (OnConvertItemText)
        text = OnConvertItemText(this, index, text);
    if (OnDrawItem) { // the owner draws the whole item
        OnDrawItem(this, index, rect, state);
        return;
    }
    PrepareItem(index, rect, state);
    DrawPieces(text, rect);
    const int32_t bottom = ClientHeight();
    // After the last row, the strip down to the client bottom is filled in the control colour, so
    // the space below the rows shows the background.
    if (index == Count() - 1 && rect.Bottom < bottom) {
        TCanvas& canvas = Canvas();
        canvas.Brush.Style = platform::bsSolid;
        canvas.Brush.Color = Color;
        canvas.Pen.Color = Color;
        canvas.FillRect({rect.Left, rect.Bottom, rect.Right, bottom});
    }
}

void TStyledColumnListbox::HeaderDrawSection(THeaderControl* header, THeaderSection* section,
                                             const TRect& rect, bool) {
    TCanvas& canvas = header->Canvas();
    // Colours come from the global style, not from the box's own colour fields. The caption colour
    // is chosen to contrast with the fill.
    const TColor fill = GetABaseTMSScrollDarkBackgroundColour(GlobalTMSStyle);
    canvas.Pen.Color = 0xFFFFFF;
    canvas.Brush.Style = platform::bsSolid;
    canvas.Brush.Color = fill;
    canvas.Font.Color = GetContrastingBackgroundColour(fill);
    canvas.FillRect(rect);
    const int32_t caption_width = canvas.TextWidth(section->Text);
    canvas.Brush.Style = platform::bsClear;
    // The caption is centred on the section width. Worked: width 100 and caption 40 give rect.Left
    // + 30.
    canvas.TextOut(rect.Left + (section->Width() - caption_width) / 2, rect.Top, section->Text,
                   ClippedTo(rect));
    canvas.Brush.Style = platform::bsSolid;
    // A one-pixel white line at the section's right edge separates it from the next section.
    canvas.Line({rect.Right - 1, rect.Top + 1}, {rect.Right - 1, rect.Bottom - 1});
    // Only the current sort column gets the triangle; with no sort yet (-1), no section does.
    if (section->Index() != fCurrentSortColumn)
        return;
    const platform::TSize a = canvas.TextExtent(u"a");
    // Worked: an "a" of 8 by 14 gives h = 8 and an apex 16 px left of the right edge and 12 px
    // above the bottom. The last argument is the negation of the direction the next click asks
    // for.
    const int32_t h = a.cy / 2 + 1;
    const TPoint apex{rect.Right - 2 * a.cx, rect.Bottom - RoundHalfEven(1.5 * h)};
    DrawATriangle(canvas, GetABaseTMSColour_SORT_TRIANGLE(GlobalTMSStyle), apex, h, a.cx,
                  !ColumnSort(fCurrentSortColumn));
}

void TStyledColumnListbox::HeaderResize(platform::TObject*) {
    if (!FHeaderControl || FHeaderControl->SectionCount() == 0)
        return;
    // Autosizing redistributes every column; otherwise the manual widths stay and only the last
    // column stretches.
    if (Autosizing_Columns)
        SizeTheColumnsAuto();
    else
        SizeLastColumnToEdge();
    Invalidate();
}

void TStyledColumnListbox::HeaderSectionResize(THeaderControl* header, THeaderSection* section) {
    // A manual resize turns autosizing off for good, so later header resizes only stretch the last
    // column.
    Autosizing_Columns = false;
    const int32_t n = header->SectionCount();
    // Resizing any section but the last refits the last to the control's width; resizing the last
    // keeps the width just set.
    if (n > 0 && section->Index() != n - 1) {
        THeaderSection* last = header->Sections(n - 1);
        last->SetWidth(Width() - last->Left());
    }
    Invalidate();
}

void TStyledColumnListbox::HeaderSectionClick(THeaderControl* header, THeaderSection* section) {
    const int32_t index = section->Index();
    // Needs a handler and a column inside fColumnSort, whose size CreateHeadersForColumns sets to
    // fColumns.
    if (!OnSortTheColumn || index < 0 || index >= int32_t(fColumnSort.size()))
        return;
    // Passes the column's current flag. The flag flips only on success, so the next click asks for
    // the other direction; a refused sort leaves the flag, the current column and the arrow
    // unchanged.
    if (!OnSortTheColumn(this, index, fColumnSort[size_t(index)]))
        return;
    fCurrentSortColumn = index;
    fColumnSort[size_t(index)] = !fColumnSort[size_t(index)];
    // Both repaint: the header for the moved arrow, the list for the reordered rows.
    header->Invalidate();
    Invalidate();
}

// ---- TMyAdvTreeView ----

TMyAdvTreeView::~TMyAdvTreeView() = default;

void TMyAdvTreeView::SetComponentStyle(TTMSStyle) {
    const TTMSStyle style = GlobalTMSStyle;
    Looks.BorderColor = GetABaseTMSGradientBackgroundDarkColour(style);
    Color = GetABaseTMSBackgroundColour(style);
    // Column fill matches the control colour just set, and the column gradient runs from the
    // style's dark to its light gradient colour.
    Looks.ColumnFill = Color;
    Looks.ColumnGradientFrom = GetABaseTMSGradientBackgroundDarkColour(style);
    Looks.ColumnGradientTo = GetABaseTMSGradientBackgroundLightColour(style);
    Looks.ColumnFontColor = GetABaseTMSTextColour(style);
    Looks.NodeFontColor = GetABaseTMSTextColour(style);
    Looks.SelectedFontColor = GetABaseTMSHighlightedTextColour(style);
    Looks.SelectionColor = GetABaseTMSHighlightBackgroundColour(style);
    Invalidate();
}

std::u16string AllStringsOfTreeview(const platform::TTreeView& view,
                                    const TOnGetNodeColumnText& aOnGetText) {
    std::u16string all, line;
    for (const platform::TTreeViewColumn& column : view.Columns) {
        // Captions are joined with tabs and no leading field, so the caption line has one tab
        // fewer than a node line.
        if (!line.empty())
            line += u'\t';
        line += column.Header;
    }
    all += line + u"\r\n";
    int64_t number = 0;
    for (platform::TTreeNode* node = view.GetFirstNode(); node; node = node->GetNext()) {
        // Worked: if GetNext visits a parent P and then leaves A, B and C, the lines start " ",
        // "1", "2", "3". A parent never uses up a number.
        line = node->HasChildren() ? std::u16string(u" ")
                                   : platform::Utf8ToUtf16(std::to_string(++number));
        // Every node gets one tab-led cell per column. Without aOnGetText the cells stay empty but
        // the tabs remain, keeping every line's field count the same.
        for (int32_t c = 0; c < int32_t(view.Columns.size()); ++c) {
            line += u'\t';
            if (aOnGetText)
                line += aOnGetText(node, c);
        }
        all += line + u"\r\n";
    }
    return all;
}

// ---- containers ----

TTransparentContainingGroup::~TTransparentContainingGroup() = default;
TContainBox::~TContainBox() = default;

void TContainBox::SetParent(platform::TControl* parent) {
    // The base class attaches the control first. A null parent leaves the colour as it was.
    platform::TCustomControl::SetParent(parent);
    if (parent)
        Color = parent->Color;
}

} // namespace qm7
