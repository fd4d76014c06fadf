// List boxes in the suite's visual style that draw their own items: a plain
// styled list box, an owner-drawn fixed-height one, and a column list box
// whose items are tab-separated rows laid out under a header control, with
// click-to-sort columns. Also a styled tree view with a text export, and two
// container controls.
//
// The controls are headless (platform/controls.h): Paint(canvas) draws the
// visible items through DrawItem on the canvas given, and measuring uses
// the control's canvas. Colours are colour values 0x00BBGGRR.
//
// Ownership: the column list box borrows its header control and the string
// lists it shows (SetStringData); the owner keeps them alive while the box
// shows them, and removes the header (SetHeaderControl(nullptr)) before
// deleting it. The box hooks the header's events when given it.
//
// Threads: the host's user-interface thread.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/controls.h"
#include "platform/export.h"
#include "runtime1/core/basic_types.h"
#include "runtime1/core/my_types_mini.h"
#include "runtime1/display/MyTMSStyleBase.h"
#include "runtime1/strings/my_string_functions.h"

namespace qm7 {

// The text to draw in place of an item's text.
using TOnConvertItemText = std::function<std::u16string(platform::TObject* Sender, int32_t Index,
                                                        const std::u16string& current)>;
// Asks the owner to sort the rows on a column; true when it has.
using TSortStringsOnColumn =
    std::function<bool(platform::TObject* Sender, int32_t column, bool ascending)>;

class QM7_EXPORT TStyledListbox : public platform::TListBox {
public:
    // In style 0.
    explicit TStyledListbox(platform::TComponent* AOwner);
    ~TStyledListbox() override;

    // The style's text, background, highlight and highlighted-text colours;
    // the background also becomes the control's colour.
    void SetComponentStyle(TTMSStyle AStyle);

    TColor _SelectedColour() const { return fSelectionColour; }
    TColor _SelectedTextColour() const { return fSelectionTextColour; }
    TColor _BackgroundColour() const { return fNormalBack; }
    TColor _TextColour() const { return fTextColour; }
    void Set_SelectedColour(TColor c) { fSelectionColour = c; }
    void Set_SelectedTextColour(TColor c) { fSelectionTextColour = c; }
    void Set_BackgroundColour(TColor c) { fNormalBack = c; }
    void Set_TextColour(TColor c) { fTextColour = c; }

    // A number (IsANumber) drawn to end one "M" before right_edge; other
    // text at the rect's left; both at the rect's top.
    void DrawLeftOrRightIfNumbered(const std::u16string& text, const platform::TRect& rect,
                                   int32_t right_edge);
    // The item filled in its colours and its text, path-shortened to the
    // rect's width, drawn by DrawLeftOrRightIfNumbered.
    void StandardDrawItem(int Index, const platform::TRect& Rect, platform::TOwnerDrawState State);

    void DrawItem(int index, const platform::TRect& rect, platform::TOwnerDrawState state) override;

protected:
    // Fills the item's rect in its colours and sets the text colour; false
    // for an index outside the items.
    bool PrepareItem(int Index, const platform::TRect& Rect, platform::TOwnerDrawState State);

    TColor fSelectionColour = 0, fSelectionTextColour = 0, fNormalBack = 0, fTextColour = 0;
};

class QM7_EXPORT TStyledListboxOwnerDrawnFixed : public TStyledListbox {
public:
    explicit TStyledListboxOwnerDrawnFixed(platform::TComponent* AOwner);
    ~TStyledListboxOwnerDrawnFixed() override;

    // Height := the text height of "Yg" x 1.2, rounded.
    void MyMeasureItem(platform::TControl* Control, int Index, int32_t& Height);
    // The owner's OnDrawItem when set, else StandardDrawItem.
    void DrawItem(int index, const platform::TRect& rect, platform::TOwnerDrawState state) override;
};

// A column's place: left and width in pixels.
struct TColumnSize {
    int32_t left = 0, width = 0;
    bool operator==(const TColumnSize&) const = default;
};

class QM7_EXPORT TStyledColumnListbox : public TStyledListboxOwnerDrawnFixed {
public:
    explicit TStyledColumnListbox(platform::TComponent* AOwner);
    ~TStyledColumnListbox() override;

    platform::THeaderControl* HeaderControl() const { return FHeaderControl; }
    // Borrows the header (null: none) and hooks its events; a header given
    // up has its events unhooked.
    void SetHeaderControl(platform::THeaderControl* header);
    int32_t Columns() const { return fColumns; }
    void SetColumns(int32_t n);
    void CreateHeadersForColumns();
    // Captions and width percentages of the first columns.
    void DefineHeaders(const std::vector<TStringAndIntegerRec>& hinf, bool autosize);

    // Shows set `current` of sdata; anything else leaves the box empty.
    void SetStringData(const TArrayOfStringLists& sdata, int32_t columns_wanted, int32_t current);
    // Shows another of the sets given; an index outside them is ignored.
    void SetCurrentStringSet(int32_t index);

    // The column's left and width (the last section's, and any width
    // without a section, less the scroll-bar width; never below 0).
    TColumnSize GetColumnSize(int32_t index) const;
    void SizeTheColumnsAuto();
    void SizeLastColumnToEdge();
    // Takes the parent's font; item height := height of "gh" x 5 div 4;
    // sizes the columns.
    void CorrectForScreenResolucao(double aFontScale);

    TOnConvertItemText OnConvertItemText;
    TSortStringsOnColumn OnSortTheColumn;

    bool Autosizing_Columns = true;
    int32_t CurrentSortColumn() const { return fCurrentSortColumn; }
    int32_t CurrentStringSet() const { return fCurrentStringSet; }
    // The direction the next click on the column asks for.
    bool ColumnSort(int32_t column) const;
    const std::vector<std::u16string>& HeaderHeadings() const { return fHeaderHeadings; }

    void DrawItem(int index, const platform::TRect& rect, platform::TOwnerDrawState state) override;

    // The header's events.
    void HeaderDrawSection(platform::THeaderControl* header, platform::THeaderSection* section,
                           const platform::TRect& rect, bool pressed);
    void HeaderResize(platform::TObject* Sender);
    void HeaderSectionResize(platform::THeaderControl* header, platform::THeaderSection* section);
    void HeaderSectionClick(platform::THeaderControl* header, platform::THeaderSection* section);

private:
    void SetHeaderProperties();
    void CopyCurrentSet();
    // The tab-separated pieces of a row, each in its column.
    void DrawPieces(const std::u16string& text, const platform::TRect& rect);

    platform::THeaderControl* FHeaderControl = nullptr;
    // The caller's sets (borrowed: they live as long as the box shows them).
    const TArrayOfStringLists* fCurrentStrings = nullptr;
    std::vector<std::u16string> fHeaderHeadings;
    std::vector<bool> fColumnSort;
    int32_t fColumns = 0;
    int32_t fCurrentSortColumn = -1;
    int32_t fCurrentStringSet = -1;
};

// The text of a tree node's column (0: the first column after the number).
using TOnGetNodeColumnText =
    std::function<std::u16string(platform::TTreeNode* node, int32_t column)>;

class QM7_EXPORT TMyAdvTreeView : public platform::TTreeView {
public:
    using platform::TTreeView::TTreeView;
    ~TMyAdvTreeView() override;

    // Colours of the current global style (GlobalTMSStyle; AStyle is not
    // read).
    void SetComponentStyle(TTMSStyle AStyle);
};

// The tree as tab-separated text: the column captions, then a line per node
// in visiting order: a running number (a blank for nodes with children, the
// number counting the others), then each column's text. Lines end "\r\n".
QM7_EXPORT std::u16string AllStringsOfTreeview(const platform::TTreeView& view,
                                               const TOnGetNodeColumnText& aOnGetText);

// A transparent group that holds other controls.
class QM7_EXPORT TTransparentContainingGroup : public platform::TCustomControl {
public:
    using platform::TCustomControl::TCustomControl;
    ~TTransparentContainingGroup() override;
};

// A box that holds other controls in its parent's colour.
class QM7_EXPORT TContainBox : public platform::TCustomControl {
public:
    using platform::TCustomControl::TCustomControl;
    ~TContainBox() override;
    void SetParent(platform::TControl* parent) override;
};

} // namespace qm7
