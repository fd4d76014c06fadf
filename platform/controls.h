// Headless controls: the state of the class library's components and
// controls without a window system behind them.
//
// TComponent carries a name, an owner and the components it owns; TControl
// adds a parent and child controls, bounds, colour, font and the enabled
// and visible flags. On top of them: a list box, a header control, a tree
// view, a combo box, a label and a paged container. Nothing here draws by
// itself: a control that draws does so in Paint(canvas), which the styled
// controls give their look; the base list box and combo call DrawItem for
// each visible item, whose default is the OnDrawItem handler.
//
// Measuring: a control measures text on its canvas (Canvas()): the canvas
// it is being painted on, else one given with SetCanvas, else its parent's,
// else a process-wide recording canvas per thread (10 pixels per code
// point, 16 high). Paint sets the canvas's font to the control's first;
// TextExtent measures in the control's font and leaves the canvas's as it
// was. The pixels per inch are the form's, else the canvas's.
//
// Ownership: an owner deletes the components it owns, in reverse order of
// their creation, when it is deleted; a component deleted first leaves its
// owner's list and its parent's. Parents do not own their children. Event
// handlers are std::function values, called on the thread that changes the
// control. The header control owns its sections, the tree view its nodes,
// the list box and combo their item lists (attached objects are carried,
// not owned, unless the list is told otherwise).
//
// Threads: every control belongs to the thread that made it (the host's
// user-interface thread).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/canvas.h"
#include "platform/export.h"
#include "platform/object.h"
#include "platform/stringlist.h"
#include "platform/workarea.h"

namespace qm7::platform {

enum TAlign : uint8_t { alNone, alTop, alBottom, alLeft, alRight, alClient };
enum TAlignment : uint8_t { taLeftJustify, taRightJustify, taCenter };

// The width of the frame round a control's client area, on each side.
inline constexpr int32_t kControlBorder = 2;

// The system's vertical scroll-bar width (SM_CYVSCROLL): 17 pixels at 96
// pixels per inch, scaled, halves rounded to even.
QM7_EXPORT int32_t VerticalScrollBarWidth(int32_t pixels_per_inch);
// A length designed at 96 pixels per inch, at the density and font scale
// given, rounded half to even.
QM7_EXPORT int32_t ScreenScaled(double length, int32_t pixels_per_inch, double font_scale = 1.0);

// ---- components ----

class QM7_EXPORT TComponent : public TObject {
public:
    explicit TComponent(TComponent* AOwner);
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;
    ~TComponent() override;

    std::u16string Name;
    int64_t Tag = 0;

    TComponent* Owner() const { return owner_; }
    int ComponentCount() const { return int(components_.size()); }
    // The owned components in order of creation.
    TComponent* Components(int index) const { return components_.at(size_t(index)); }
    // The owned component of that name (ASCII case ignored), or null.
    TComponent* FindComponent(std::u16string_view name) const;

    // Called once the component's properties are all set (after loading a
    // form); the base does nothing.
    virtual void Loaded() {}

private:
    TComponent* owner_ = nullptr;
    std::vector<TComponent*> components_;
};

// ---- controls ----

class QM7_EXPORT TControl : public TComponent {
public:
    explicit TControl(TComponent* AOwner);
    ~TControl() override;

    TControl* Parent() const { return parent_; }
    // Moves the control under another parent (null: none); a control that
    // takes its parent's font gets the new parent's font.
    virtual void SetParent(TControl* parent);
    int ControlCount() const { return int(controls_.size()); }
    TControl* Controls(int index) const { return controls_.at(size_t(index)); }

    // ---- bounds, relative to the parent ----
    int32_t Left() const { return left_; }
    int32_t Top() const { return top_; }
    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    TRect BoundsRect() const { return {left_, top_, left_ + width_, top_ + height_}; }
    // Sets all four; a negative width or height is taken as 0. A change of
    // size calls Resize().
    virtual void SetBounds(int32_t left, int32_t top, int32_t width, int32_t height);
    void SetLeft(int32_t v) { SetBounds(v, top_, width_, height_); }
    void SetTop(int32_t v) { SetBounds(left_, v, width_, height_); }
    void SetWidth(int32_t v) { SetBounds(left_, top_, v, height_); }
    void SetHeight(int32_t v) { SetBounds(left_, top_, width_, v); }
    // The bounds less the frame on every side, never below 0.
    int32_t ClientWidth() const;
    int32_t ClientHeight() const;
    TRect ClientRect() const { return {0, 0, ClientWidth(), ClientHeight()}; }
    TAlign Align = alNone;

    // ---- looks ----
    int32_t Color = -0x7FFFFFFB; // the system's window colour
    const TCanvasFont& Font() const { return font_; }
    void SetFont(const TCanvasFont& font);
    bool ParentFont() const { return parent_font_; }
    // True: the control takes its parent's font now and whenever it moves.
    void SetParentFont(bool value);
    bool Enabled() const { return enabled_; }
    virtual void SetEnabled(bool value) { enabled_ = value; }
    bool Visible = true;
    // Pixels per inch: the form's (96 unless set), else the canvas's.
    virtual int32_t PixelsPerInch() const;

    // ---- painting and measuring ----
    // Asks for a repaint: counted here, as there is no screen to refresh.
    void Invalidate() { ++invalidations_; }
    void Repaint() { Invalidate(); }
    int64_t Invalidations() const { return invalidations_; }
    // Draws the control on the canvas with the control's top-left corner
    // at the canvas's origin; the base draws nothing.
    void Paint(TCanvas& canvas);
    // While painting, the canvas painted on (its font as the drawing left
    // it); otherwise the measuring canvas, its font set to the control's.
    TCanvas& Canvas() const;
    // A canvas to measure on when not painting (borrowed; null: none).
    void SetCanvas(TCanvas* canvas) { canvas_ = canvas; }
    TSize TextExtent(std::u16string_view text) const;

    TNotifyEvent OnResize;

protected:
    // The drawing of Paint, with Canvas() the canvas given.
    virtual void DoPaint(TCanvas& canvas);
    // A change of size; the base calls OnResize.
    virtual void Resize();
    // The font changed (set, or taken from the parent).
    virtual void FontChanged() {}

private:
    TControl* parent_ = nullptr;
    std::vector<TControl*> controls_;
    int32_t left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    TCanvasFont font_;
    bool parent_font_ = false;
    bool enabled_ = true;
    int64_t invalidations_ = 0;
    TCanvas* canvas_ = nullptr;
    TCanvas* painting_ = nullptr;
};

// A control that may hold others, with nothing of its own.
class QM7_EXPORT TCustomControl : public TControl {
public:
    using TControl::TControl;
    ~TCustomControl() override;
};

// ---- items drawn by their owner ----

struct TOwnerDrawState {
    bool selected = false, focused = false, disabled = false;
};

using TDrawItemEvent =
    std::function<void(TControl* control, int index, const TRect& rect, TOwnerDrawState state)>;
using TMeasureItemEvent = std::function<void(TControl* control, int index, int32_t& height)>;

// ---- list box ----

enum TListBoxStyle : uint8_t {
    lbStandard,
    lbOwnerDrawFixed,
    lbOwnerDrawVariable,
    lbVirtual,
    lbVirtualOwnerDraw
};

class QM7_EXPORT TListBox : public TControl {
public:
    explicit TListBox(TComponent* AOwner);
    ~TListBox() override;

    // The items and their attached objects (not owned).
    TStringList& Items() { return items_; }
    const TStringList& Items() const { return items_; }
    // The items shown: the virtual count for the virtual styles, else the
    // number of items.
    int Count() const;
    void SetCount(int count); // the virtual count, never below 0
    void Clear();             // no items, no selection, top index 0

    TListBoxStyle Style = lbStandard;
    int32_t ItemHeight = 16;

    // The selected (or, with multi-selection, focused) item; −1: none. An
    // index outside the items gives −1.
    int ItemIndex() const { return item_index_; }
    void SetItemIndex(int index);
    bool MultiSelect = false;
    bool Selected(int index) const;
    // Out-of-range indexes are ignored; without multi-selection selecting
    // an item makes it the item index and unselects the others.
    void SetSelected(int index, bool value);
    int SelCount() const;

    // The first item shown (the scroll position), within 0 .. Count() - 1.
    int TopIndex() const { return top_index_; }
    void SetTopIndex(int index);
    // The item's rectangle in the client area (its top relative to the top
    // index's); the width is the client width.
    TRect ItemRect(int index) const;
    // Items that fit the client height whole.
    int VisibleRows() const;

    TDrawItemEvent OnDrawItem;
    TMeasureItemEvent OnMeasureItem;

    // Draws one item; the base calls OnDrawItem when set.
    virtual void DrawItem(int index, const TRect& rect, TOwnerDrawState state);

protected:
    // Every visible item from the top index through DrawItem.
    void DoPaint(TCanvas& canvas) override;
    // Keeps the selection and top index within the items.
    void ItemsChanged();

private:
    TStringList items_;
    int virtual_count_ = 0;
    int item_index_ = -1;
    int top_index_ = 0;
    std::vector<bool> selected_;
};

// ---- combo box ----

enum TComboBoxStyle : uint8_t { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed };

class QM7_EXPORT TComboBox : public TControl {
public:
    explicit TComboBox(TComponent* AOwner);
    ~TComboBox() override;

    TStringList& Items() { return items_; }
    const TStringList& Items() const { return items_; }
    TComboBoxStyle Style = csDropDown;
    int32_t ItemHeight = 16;
    std::u16string Text;
    int ItemIndex() const { return item_index_; }
    // An index outside the items gives −1; a valid one sets Text.
    void SetItemIndex(int index);
    bool DroppedDown = false;

    TDrawItemEvent OnDrawItem;
    TNotifyEvent OnChange;

    virtual void DrawItem(int index, const TRect& rect, TOwnerDrawState state);

protected:
    // The selected item in the edit part (the whole client area).
    void DoPaint(TCanvas& canvas) override;

private:
    TStringList items_;
    int item_index_ = -1;
};

// ---- label ----

class QM7_EXPORT TLabel : public TControl {
public:
    explicit TLabel(TComponent* AOwner);
    ~TLabel() override;

    const std::u16string& Caption() const { return caption_; }
    // With AutoSize the label takes the size of its caption.
    void SetCaption(std::u16string caption);
    bool AutoSize = true;
    bool Transparent = false;
    bool ShowAccelChar = true;
    TControl* FocusControl = nullptr; // borrowed
    // Sized to the caption when AutoSize.
    void AdjustBounds();

protected:
    void FontChanged() override { AdjustBounds(); }
    void DoPaint(TCanvas& canvas) override;

private:
    std::u16string caption_;
};

// The caption as shown: "&" before a character marks it (hidden), "&&"
// shows one "&".
QM7_EXPORT std::u16string StripAccelChars(std::u16string_view caption);

// ---- header control ----

enum THeaderSectionStyle : uint8_t { hsText, hsOwnerDraw };

class THeaderControl;

class QM7_EXPORT THeaderSection {
public:
    std::u16string Text;
    TAlignment Alignment = taLeftJustify;
    THeaderSectionStyle Style = hsText;
    int32_t Width() const { return width_; }
    // Never below 0.
    void SetWidth(int32_t width);
    // The sum of the widths of the sections before it.
    int32_t Left() const;
    int32_t Right() const { return Left() + width_; }
    int Index() const { return index_; }

private:
    friend class THeaderControl;
    explicit THeaderSection(THeaderControl* header) : header_(header) {}
    THeaderControl* header_;
    int index_ = 0;
    int32_t width_ = 50;
};

using TSectionNotifyEvent = std::function<void(THeaderControl* header, THeaderSection* section)>;
using TDrawSectionEvent = std::function<void(THeaderControl* header, THeaderSection* section,
                                             const TRect& rect, bool pressed)>;

class QM7_EXPORT THeaderControl : public TControl {
public:
    explicit THeaderControl(TComponent* AOwner);
    ~THeaderControl() override;

    int SectionCount() const { return int(sections_.size()); }
    // Throws std::out_of_range outside 0 .. SectionCount() - 1.
    THeaderSection* Sections(int index) const { return sections_.at(size_t(index)).get(); }
    THeaderSection* AddSection();
    void ClearSections();

    // What a user's click on a section does: raises OnSectionClick.
    void Click(int index);
    // What a user's dragging of a section's edge does: its width, then
    // OnSectionResize.
    void ResizeSection(int index, int32_t width);

    TSectionNotifyEvent OnSectionClick;
    TSectionNotifyEvent OnSectionResize;
    TDrawSectionEvent OnDrawSection;

protected:
    // Each section: owner-drawn ones through OnDrawSection, others filled
    // with the control's colour and captioned.
    void DoPaint(TCanvas& canvas) override;

private:
    std::vector<std::unique_ptr<THeaderSection>> sections_;
};

// ---- tree view ----

class QM7_EXPORT TTreeNode {
public:
    std::u16string Text;
    // The texts of the columns after the first.
    std::vector<std::u16string> ColumnTexts;
    void* Data = nullptr; // carried, not owned

    TTreeNode* Parent() const { return parent_; }
    int Count() const { return int(children_.size()); }
    bool HasChildren() const { return !children_.empty(); }
    TTreeNode* Item(int index) const { return children_.at(size_t(index)).get(); }
    TTreeNode* AddChild(std::u16string text);
    int Level() const;
    // The next node in visiting order: the first child, else the next
    // sibling of this node or of the nearest ancestor that has one.
    TTreeNode* GetNext() const;
    TTreeNode* GetNextSibling() const;

private:
    friend class TTreeView;
    TTreeNode* parent_ = nullptr;
    const class TTreeView* root_of_ = nullptr; // for roots: their tree
    std::vector<std::unique_ptr<TTreeNode>> children_;
};

struct TTreeViewColumn {
    std::u16string Header;
    int32_t Width = 100;
};

// The colours of a styled tree view.
struct TTreeViewLooks {
    int32_t BorderColor = 0;
    int32_t ColumnFill = 0xFFFFFF;
    int32_t ColumnGradientFrom = 0xFFFFFF, ColumnGradientTo = 0xFFFFFF;
    int32_t ColumnFontColor = 0;
    int32_t NodeFontColor = 0;
    int32_t SelectedFontColor = 0xFFFFFF;
    int32_t SelectionColor = 0;
};

class QM7_EXPORT TTreeView : public TControl {
public:
    explicit TTreeView(TComponent* AOwner);
    ~TTreeView() override;

    std::vector<TTreeViewColumn> Columns;
    TTreeViewLooks Looks;

    int RootCount() const { return int(roots_.size()); }
    TTreeNode* Roots(int index) const { return roots_.at(size_t(index)).get(); }
    TTreeNode* AddRoot(std::u16string text);
    // The first root, or null.
    TTreeNode* GetFirstNode() const;
    void Clear();
    // Every node.
    int TotalCount() const;
    TTreeNode* Selected = nullptr;

private:
    friend class TTreeNode;
    std::vector<std::unique_ptr<TTreeNode>> roots_;
};

// ---- paged container ----

class QM7_EXPORT TOfficePage : public TCustomControl {
public:
    using TCustomControl::TCustomControl;
    // Leaves its pager's pages.
    ~TOfficePage() override;
    std::u16string Caption;
    int ImageIndex = -1;
};

class QM7_EXPORT TOfficePager : public TCustomControl {
public:
    using TCustomControl::TCustomControl;
    ~TOfficePager() override;

    // A new page at the end, owned by the pager and placed in it.
    TOfficePage* AddPage(std::u16string caption);
    int PageCount() const { return int(pages_.size()); }
    TOfficePage* Pages(int index) const { return pages_.at(size_t(index)); }
    int ActivePageIndex() const { return active_; }
    // An index outside the pages is ignored.
    void SetActivePageIndex(int index);
    TObject* Images = nullptr; // the image list of the page images, borrowed
    TNotifyEvent OnChange;

private:
    friend class TOfficePage;
    std::vector<TOfficePage*> pages_;
    int active_ = -1;
};

} // namespace qm7::platform
