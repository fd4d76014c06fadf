/*
 * Implements a small tree of components and controls that paint onto a TCanvas. TComponent owns
 * its components and deletes them. TControl keeps a separate parent and child list, which carries
 * font inheritance, pixel density and canvas lookup. Paint sets the painting canvas and calls
 * DoPaint, which each control overrides. The list box, combo box, label, header, tree view and
 * pager add their own item and selection state, and draw either through owner-draw callbacks or
 * through the canvas's fill and text output.
 */
#include "platform/controls.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/recordingcanvas.h"

namespace qm7::platform {

namespace {

// Only A to Z are folded, so names that differ in non-ASCII case count as different.
bool SameNameAscii(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size())
        return false;
    const auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; };
    for (size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i]))
            return false;
    return true;
}

template <typename T> void Erase(std::vector<T*>& list, const T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

// What a control measures on when nothing else is given.
TCanvas& FallbackCanvas() {
    // thread_local gives each thread its own recording canvas, so measuring on different threads
    // shares no font state.
    thread_local TRecordingCanvas canvas;
    return canvas;
}

// Sets a canvas's painting state for one control's Paint and puts it back.
class TPaintScope {
public:
    // Saving the old slot lets Paint nest: the earlier canvas comes back when the scope ends, even
    // when an exception ends it.
    TPaintScope(TCanvas*& slot, TCanvas& canvas) : slot_(slot), old_(slot) { slot_ = &canvas; }
    ~TPaintScope() { slot_ = old_; }
    TPaintScope(const TPaintScope&) = delete;
    TPaintScope& operator=(const TPaintScope&) = delete;

private:
    TCanvas*& slot_;
    TCanvas* old_;
};

// Fills the rect (unless clear) and readies the canvas for text clipped to
// it over the fill.
TTextOutOptions FilledForText(TCanvas& canvas, int32_t colour, const TRect& rect, bool clear) {
    if (!clear) {
        canvas.Brush.Color = colour;
        canvas.Brush.Style = bsSolid;
        canvas.FillRect(rect);
    }
    // The brush is left clear whether or not the rect was filled, so the text drawn next does not
    // paint its own background.
    canvas.Brush.Style = bsClear;
    TTextOutOptions options;
    options.clip = rect;
    return options;
}

} // namespace

int32_t VerticalScrollBarWidth(int32_t pixels_per_inch) {
    return ScreenScaled(17, pixels_per_inch);
}

int32_t ScreenScaled(double length, int32_t pixels_per_inch, double font_scale) {
    // Scales from 96 pixels per inch. A length of 17 at 144 ppi and scale 1 gives 25.5, which
    // nearbyint rounds in the current rounding mode (to 26 under the default mode).
    return int32_t(std::nearbyint(length * pixels_per_inch / 96.0 * font_scale));
}

// ---- TComponent ----

TComponent::TComponent(TComponent* AOwner) : owner_(AOwner) {
    // Registers with the owner, which then deletes this component in its own destructor.
    if (owner_)
        owner_->components_.push_back(this);
}

TComponent::~TComponent() {
    // Each delete runs the child's destructor, whose Erase removes that child from this list, so
    // the loop ends when all are gone. Walking the list directly would be broken by those
    // erasures.
    while (!components_.empty())
        delete components_.back(); // leaves the list in its destructor
    if (owner_)
        Erase(owner_->components_, this);
}

TComponent* TComponent::FindComponent(std::u16string_view name) const {
    // An empty name matches nothing, so unnamed components are never found.
    if (name.empty())
        return nullptr;
    for (TComponent* c : components_)
        if (SameNameAscii(c->Name, name))
            return c;
    return nullptr;
}

// ---- TControl ----

TControl::TControl(TComponent* AOwner) : TComponent(AOwner) {}

TControl::~TControl() {
    // Children are only detached, not deleted. Clearing their parent_ first means a child
    // destroyed later, for example by ~TComponent, does not erase itself from this control's list.
    for (TControl* child : controls_)
        child->parent_ = nullptr;
    controls_.clear();
    if (parent_)
        Erase(parent_->controls_, this);
}

void TControl::SetParent(TControl* parent) {
    if (parent == parent_)
        return;
    // Walks up from the new parent; meeting this control means the move would form a cycle, so it
    // throws before anything changes.
    for (TControl* p = parent; p; p = p->parent_)
        if (p == this)
            throw std::invalid_argument("a control cannot be its own parent");
    if (parent_)
        Erase(parent_->controls_, this);
    parent_ = parent;
    if (parent_) {
        parent_->controls_.push_back(this);
        // A control that follows its parent's font picks up the new parent's font on each
        // reparenting.
        if (parent_font_)
            SetFont(parent_->font_);
    }
}

void TControl::SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    // Negative sizes clamp to 0. Resize fires only when the width or height changes, not on a pure
    // move.
    const bool resized = width != width_ || height != height_;
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    if (resized)
        Resize();
}

int32_t TControl::ClientWidth() const {
    // kControlBorder is taken off both sides, so a control narrower than two borders has a client
    // width of 0.
    return std::max(width_ - 2 * kControlBorder, 0);
}

int32_t TControl::ClientHeight() const {
    return std::max(height_ - 2 * kControlBorder, 0);
}

void TControl::Resize() {
    if (OnResize)
        OnResize(this);
}

void TControl::SetFont(const TCanvasFont& font) {
    // The font cascades depth-first to every descendant that still follows its parent's font.
    // FontChanged runs only after the children have theirs.
    font_ = font;
    for (TControl* child : controls_)
        if (child->parent_font_)
            child->SetFont(font_);
    FontChanged();
}

void TControl::SetParentFont(bool value) {
    parent_font_ = value;
    if (value && parent_)
        SetFont(parent_->font_);
}

int32_t TControl::PixelsPerInch() const {
    // Only the topmost control asks a canvas, so a whole tree reports one value.
    if (parent_)
        return parent_->PixelsPerInch();
    return Canvas().PixelsPerInch();
}

void TControl::Paint(TCanvas& canvas) {
    // While the scope lives, Canvas() returns this canvas, so measuring inside DoPaint uses the
    // canvas being painted on.
    TPaintScope scope(painting_, canvas);
    canvas.Font = font_;
    DoPaint(canvas);
}

void TControl::DoPaint(TCanvas&) {}

TCanvas& TControl::Canvas() const {
    // Canvases are chosen in this order: the one being painted on, this control's canvas_, the
    // nearest ancestor's painting canvas or its canvas_, and then the per-thread fallback. The
    // chosen canvas takes this control's font, and that change affects everything sharing it.
    if (painting_)
        return *painting_;
    TCanvas* canvas = canvas_;
    for (const TControl* p = parent_; !canvas && p; p = p->parent_)
        canvas = p->painting_ ? p->painting_ : p->canvas_;
    if (!canvas)
        canvas = &FallbackCanvas();
    canvas->Font = font_;
    return *canvas;
}

TSize TControl::TextExtent(std::u16string_view text) const {
    TCanvas& canvas = Canvas();
    // The canvas's previous font is restored afterwards, so measuring does not disturb a paint in
    // progress on the same canvas.
    const TCanvasFont kept = canvas.Font;
    canvas.Font = font_;
    const TSize size = canvas.TextExtent(text);
    canvas.Font = kept;
    return size;
}

TCustomControl::~TCustomControl() = default;

// ---- TListBox ----

TListBox::TListBox(TComponent* AOwner) : TControl(AOwner) {
    Color = 0xFFFFFF;
}

TListBox::~TListBox() = default;

int TListBox::Count() const {
    // Virtual styles take their count from SetCount; the other styles count the stored items.
    return Style == lbVirtual || Style == lbVirtualOwnerDraw ? virtual_count_ : items_.Count();
}

void TListBox::SetCount(int count) {
    // Negative counts become 0, and ItemsChanged then brings the selection into line with the new
    // count.
    virtual_count_ = std::max(count, 0);
    ItemsChanged();
}

void TListBox::Clear() {
    items_.Clear();
    virtual_count_ = 0;
    item_index_ = -1;
    // Both the stored items and the virtual count are reset, so either style comes back empty.
    top_index_ = 0;
    selected_.clear();
    Invalidate();
}

void TListBox::ItemsChanged() {
    // Fits the selection to a new count. An index past the end is dropped, the flags grow or
    // shrink to n with new rows unselected, and the top row is clamped into range (to 0 when n is
    // 0).
    const int n = Count();
    if (item_index_ >= n)
        item_index_ = -1;
    selected_.resize(size_t(n), false);
    top_index_ = std::clamp(top_index_, 0, std::max(n - 1, 0));
    Invalidate();
}

void TListBox::SetItemIndex(int index) {
    if (index < 0 || index >= Count())
        index = -1;
    item_index_ = index;
    // Every flag is reset here, so under MultiSelect this leaves only the chosen row selected.
    selected_.assign(size_t(Count()), false);
    if (index >= 0)
        selected_[size_t(index)] = true;
    Invalidate();
}

bool TListBox::Selected(int index) const {
    if (index < 0 || index >= Count())
        return false;
    // Single selection lives only in item_index_; the flag vector matters only under MultiSelect.
    if (!MultiSelect)
        return index == item_index_;
    return size_t(index) < selected_.size() && selected_[size_t(index)];
}

void TListBox::SetSelected(int index, bool value) {
    if (index < 0 || index >= Count())
        return;
    if (!MultiSelect) {
        // Without MultiSelect, selecting moves the single selection, and deselecting clears it
        // only when it is the current row.
        if (value)
            SetItemIndex(index);
        else if (index == item_index_)
            SetItemIndex(-1);
        return;
    }
    // The resize covers a count that grew since the flags were last sized.
    selected_.resize(size_t(Count()), false);
    selected_[size_t(index)] = value;
    if (value)
        item_index_ = index;
    Invalidate();
}

int TListBox::SelCount() const {
    if (!MultiSelect)
        return item_index_ >= 0 ? 1 : 0;
    int n = 0;
    for (int i = 0; i < Count(); ++i)
        n += Selected(i) ? 1 : 0;
    return n;
}

void TListBox::SetTopIndex(int index) {
    top_index_ = std::clamp(index, 0, std::max(Count() - 1, 0));
    Invalidate();
}

TRect TListBox::ItemRect(int index) const {
    // Rows count from the top row. With an ItemHeight of 16 and a top_index_ of 3, item 5 spans y
    // 32 to 48, and rows above the top row get negative tops.
    const int32_t top = (index - top_index_) * ItemHeight;
    return {0, top, ClientWidth(), top + ItemHeight};
}

int TListBox::VisibleRows() const {
    return ItemHeight > 0 ? ClientHeight() / ItemHeight : 0;
}

void TListBox::DrawItem(int index, const TRect& rect, TOwnerDrawState state) {
    if (OnDrawItem)
        OnDrawItem(this, index, rect, state);
}

void TListBox::DoPaint(TCanvas& canvas) {
    const int32_t bottom = ClientHeight();
    // Stops at the first row starting at or below the client bottom, and at once when ItemHeight
    // is not positive. The font is reset for each row because a handler may change it.
    for (int i = top_index_; i < Count(); ++i) {
        const TRect rect = ItemRect(i);
        if (rect.Top >= bottom || ItemHeight <= 0)
            break;
        TOwnerDrawState state;
        state.selected = Selected(i);
        state.focused = i == item_index_;
        state.disabled = !Enabled();
        canvas.Font = Font();
        DrawItem(i, rect, state);
    }
}

// ---- TComboBox ----

TComboBox::TComboBox(TComponent* AOwner) : TControl(AOwner) {
    Color = 0xFFFFFF;
}

TComboBox::~TComboBox() = default;

void TComboBox::SetItemIndex(int index) {
    // An out-of-range index clears the index but leaves Text as it was.
    if (index < 0 || index >= items_.Count())
        index = -1;
    item_index_ = index;
    if (index >= 0)
        Text = items_.Strings(index);
    Invalidate();
}

void TComboBox::DrawItem(int index, const TRect& rect, TOwnerDrawState state) {
    if (OnDrawItem)
        OnDrawItem(this, index, rect, state);
}

void TComboBox::DoPaint(TCanvas&) {
    // Nothing is drawn without a selection. Otherwise the current item is drawn over the whole
    // client rect, marked selected and focused.
    if (item_index_ < 0)
        return;
    TOwnerDrawState state;
    state.selected = true;
    state.focused = true;
    state.disabled = !Enabled();
    DrawItem(item_index_, ClientRect(), state);
}

// ---- TLabel ----

std::u16string StripAccelChars(std::u16string_view caption) {
    std::u16string shown;
    shown.reserve(caption.size());
    for (size_t i = 0; i < caption.size(); ++i) {
        // "A&&B" shows "A&B", "&File" shows "File", and a trailing "&" is dropped.
        if (caption[i] == u'&') {
            if (i + 1 < caption.size())
                shown += caption[++i]; // "&&" shows one "&"; "&x" shows x
            continue;
        }
        shown += caption[i];
    }
    return shown;
}

TLabel::TLabel(TComponent* AOwner) : TControl(AOwner) {
    Color = 0xFFFFFF;
}

TLabel::~TLabel() = default;

void TLabel::SetCaption(std::u16string caption) {
    caption_ = std::move(caption);
    AdjustBounds();
    Invalidate();
}

void TLabel::AdjustBounds() {
    if (!AutoSize)
        return;
    // Measures the text as it will be shown and sizes the label to it, keeping its position.
    const TSize size = TextExtent(ShowAccelChar ? StripAccelChars(caption_) : caption_);
    SetBounds(Left(), Top(), size.cx, size.cy);
}

void TLabel::DoPaint(TCanvas& canvas) {
    const TTextOutOptions options =
        FilledForText(canvas, Color, {0, 0, Width(), Height()}, Transparent);
    canvas.TextOut(0, 0, ShowAccelChar ? StripAccelChars(caption_) : caption_, options);
}

// ---- THeaderControl ----

void THeaderSection::SetWidth(int32_t width) {
    width_ = std::max(width, 0);
    header_->Invalidate();
}

int32_t THeaderSection::Left() const {
    // Sums the widths of the sections before this one, so it relies on index_ matching the
    // section's place.
    int32_t left = 0;
    for (int i = 0; i < index_; ++i)
        left += header_->Sections(i)->Width();
    return left;
}

THeaderControl::THeaderControl(TComponent* AOwner) : TControl(AOwner) {
    Color = -0x7FFFFFF1; // the system's button face
    SetBounds(0, 0, 200, 17);
}

THeaderControl::~THeaderControl() = default;

THeaderSection* THeaderControl::AddSection() {
    // index_ records the section's place in sections_, which Left uses to sum the widths of the
    // sections before it.
    sections_.push_back(std::unique_ptr<THeaderSection>(new THeaderSection(this)));
    sections_.back()->index_ = int(sections_.size()) - 1;
    Invalidate();
    return sections_.back().get();
}

void THeaderControl::ClearSections() {
    sections_.clear();
    Invalidate();
}

void THeaderControl::Click(int index) {
    THeaderSection* section = Sections(index);
    if (OnSectionClick)
        OnSectionClick(this, section);
}

void THeaderControl::ResizeSection(int index, int32_t width) {
    THeaderSection* section = Sections(index);
    // The width is clamped and the header invalidated before the handler runs, so OnSectionResize
    // sees the new width.
    section->SetWidth(width);
    if (OnSectionResize)
        OnSectionResize(this, section);
}

void THeaderControl::DoPaint(TCanvas& canvas) {
    for (const auto& section : sections_) {
        const TRect rect{section->Left(), 0, section->Right(), Height()};
        // Owner-drawn sections get only the callback and no fill. The others are filled, and their
        // text sits 2 pixels inside the left or right edge, or is centred: a 100-wide section with
        // 40-pixel text starts it at Left + 30.
        if (section->Style == hsOwnerDraw) {
            if (OnDrawSection)
                OnDrawSection(this, section.get(), rect, false);
            continue;
        }
        const TTextOutOptions options = FilledForText(canvas, Color, rect, false);
        const int32_t w = canvas.TextWidth(section->Text);
        int32_t x = rect.Left + 2;
        if (section->Alignment == taCenter)
            x = rect.Left + (rect.Width() - w) / 2;
        else if (section->Alignment == taRightJustify)
            x = rect.Right - 2 - w;
        canvas.TextOut(x, rect.Top, section->Text, options);
    }
}

// ---- TTreeView ----

TTreeNode* TTreeNode::AddChild(std::u16string text) {
    children_.push_back(std::make_unique<TTreeNode>());
    // The child records its parent, which Level, GetNextSibling and GetNext walk upward.
    children_.back()->Text = std::move(text);
    children_.back()->parent_ = this;
    return children_.back().get();
}

int TTreeNode::Level() const {
    int level = 0;
    for (const TTreeNode* p = parent_; p; p = p->parent_)
        ++level;
    return level;
}

TTreeNode* TTreeNode::GetNextSibling() const {
    // A child's siblings are its parent's children, and a root's siblings are the view's roots_. A
    // node with neither has no siblings.
    const std::vector<std::unique_ptr<TTreeNode>>* siblings = nullptr;
    if (parent_)
        siblings = &parent_->children_;
    else if (root_of_)
        siblings = &root_of_->roots_;
    if (!siblings)
        return nullptr;
    // The loop stops one short of the end, so the last sibling never matches and gets null.
    for (size_t i = 0; i + 1 < siblings->size(); ++i)
        if ((*siblings)[i].get() == this)
            return (*siblings)[i + 1].get();
    return nullptr;
}

TTreeNode* TTreeNode::GetNext() const {
    // Pre-order: the first child if there is one, else the next sibling of this node or of the
    // nearest ancestor that has one; null after the last node.
    if (!children_.empty())
        return children_.front().get();
    for (const TTreeNode* node = this; node; node = node->parent_)
        if (TTreeNode* next = node->GetNextSibling())
            return next;
    return nullptr;
}

TTreeView::TTreeView(TComponent* AOwner) : TControl(AOwner) {
    Color = 0xFFFFFF;
}

TTreeView::~TTreeView() = default;

TTreeNode* TTreeView::AddRoot(std::u16string text) {
    // A root has no parent_; root_of_ lets it find its siblings among the view's roots.
    roots_.push_back(std::make_unique<TTreeNode>());
    roots_.back()->Text = std::move(text);
    roots_.back()->root_of_ = this;
    return roots_.back().get();
}

TTreeNode* TTreeView::GetFirstNode() const {
    return roots_.empty() ? nullptr : roots_.front().get();
}

void TTreeView::Clear() {
    // Selected is cleared before the nodes are freed, so it never points at a destroyed node.
    Selected = nullptr;
    roots_.clear();
}

int TTreeView::TotalCount() const {
    int n = 0;
    // Counts every node of every root by walking the tree in pre-order through GetNext.
    for (TTreeNode* node = GetFirstNode(); node; node = node->GetNext())
        ++n;
    return n;
}

// ---- TOfficePager ----

TOfficePage::~TOfficePage() {
    // A page destroyed while its pager lives removes itself from pages_ and pulls the active index
    // back into range. When no pages remain, PageCount() - 1 makes it -1.
    if (auto* pager = dynamic_cast<TOfficePager*>(Parent())) {
        Erase(pager->pages_, this);
        pager->active_ = std::min(pager->active_, pager->PageCount() - 1);
    }
}
TOfficePager::~TOfficePager() = default;

TOfficePage* TOfficePager::AddPage(std::u16string caption) {
    // The pager owns the page as a component and parents it as a control, sized to the pager's
    // current bounds. The first page added becomes the active one.
    auto* page = new TOfficePage(this);
    page->Caption = std::move(caption);
    page->SetParent(this);
    page->SetBounds(0, 0, Width(), Height());
    pages_.push_back(page);
    if (active_ < 0)
        active_ = 0;
    return page;
}

void TOfficePager::SetActivePageIndex(int index) {
    // Out-of-range and unchanged indexes are ignored, so OnChange fires only on a real change,
    // before the repaint is requested.
    if (index < 0 || index >= PageCount() || index == active_)
        return;
    active_ = index;
    if (OnChange)
        OnChange(this);
    Invalidate();
}

} // namespace qm7::platform
