/*
 * Two colour pickers, a list box and a combo box, both built on TColourTableUser, which picks the
 * shared MyColourArray or a private copy. Construction and destruction keep a process-wide list of
 * live pickers, so sorting the shared table can reselect each sharing picker's colour by value and
 * repaint it. The list box draws each entry itself with a swatch, a caption of index, hex and
 * name, and a mark on the default colour. The combo draws a framed square swatch and the name, and
 * owns a label that it creates on first use. The combo re-places that label whenever its bounds,
 * parent, font or position settings change.
 */
#include "styledcontrols/ColourListBoxesAndCombos.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/syscolours.h"
#include "platform/text.h"
#include "platform/webcolours.h"
#include "runtime1/display/TMS_utils.h"

namespace qm7 {

using platform::TCanvas;
using platform::TOwnerDrawState;
using platform::TRect;

namespace {

// Every picker alive, for a sort of the shared table to reach them all.
std::vector<TColourTableUser*>& LivePickers() {
    // A function-local static, filled by each TColourTableUser constructor and emptied by its
    // destructor; copying is deleted so each entry matches one destructor.
    static std::vector<TColourTableUser*> pickers;
    return pickers;
}

constexpr TColor kHighlight = TColor(0xFF000000u | platform::kSystemColourHighlight);
constexpr TColor kHighlightText = TColor(0xFF000000u | platform::kSystemColourHighlightText);

// The amount of the platform's highlight variant of a colour.
constexpr int32_t kHighlightLuma = 19;

} // namespace

// ---- TColourTableUser ----

TColourTableUser::TColourTableUser() {
    LivePickers().push_back(this);
}

TColourTableUser::~TColourTableUser() {
    auto& pickers = LivePickers();
    pickers.erase(std::remove(pickers.begin(), pickers.end(), this), pickers.end());
}

const TMyColourArray& TColourTableUser::Table() const {
    // The shared table while sharing, else the private copy.
    return fUsesSharedArray ? MyColourArray : fOwnArray;
}

TMyColourArray& TColourTableUser::TableInUse() {
    return fUsesSharedArray ? MyColourArray : fOwnArray;
}

void TColourTableUser::SetUseSharedArray(bool b) {
    if (b == fUsesSharedArray)
        return;
    fUsesSharedArray = b;
    // The copy is taken when sharing is turned off; later changes to MyColourArray do not reach
    // it. Turning sharing back on leaves the copy as it is.
    if (!b)
        fOwnArray = MyColourArray;
}

TColor TColourTableUser::GetAColour(int32_t i) const {
    const TMyColourArray& table = Table();
    // Also covers "no selection" (-1), which yields colour 0.
    if (i < 0 || i >= int32_t(table.size()))
        return 0;
    return table[size_t(i)].Value;
}

std::u16string TColourTableUser::SelectedColourName() const {
    const TMyColourArray& table = Table();
    const int32_t i = SelectedIndex();
    if (i < 0 || i >= int32_t(table.size()))
        return {};
    return table[size_t(i)].Name;
}

int32_t TColourTableUser::IndexOfColour(TColor colour) const {
    const TMyColourArray& table = Table();
    for (size_t i = 0; i < table.size(); ++i)
        if (table[i].Value == colour)
            return int32_t(i);
    return -1;
}

// Gathers this picker always, and other pickers only when both share, so sorting a private table
// touches only its own picker. Each index and colour is recorded before the sort and the colour is
// found again afterwards.
void TColourTableUser::SortTheColours(platform::TColourSortKind method) {
    // The pickers on the table about to be sorted, with their colours.
    struct TKept {
        TColourTableUser* picker;
        int32_t index;
        TColor colour;
    };
    std::vector<TKept> kept;
    for (TColourTableUser* p : LivePickers())
        if (p == this || (fUsesSharedArray && p->fUsesSharedArray)) {
            const int32_t i = p->SelectedIndex();
            kept.push_back({p, i, p->GetAColour(i)});
        }
    platform::SortColourArray(TableInUse(), method);
    for (const TKept& k : kept) {
        // Reselects the first entry with the old colour. Pickers with no selection stay unselected
        // but are still repainted.
        if (k.index >= 0)
            k.picker->SelectIndex(k.picker->IndexOfColour(k.colour));
        k.picker->Changed();
    }
}

// ---- TColourSharingListbox ----

TColourSharingListbox::TColourSharingListbox(platform::TComponent* AOwner)
    : platform::TListBox(AOwner) {
    // Keeps the current position at 80 x 70.
    SetBounds(Left(), Top(), 80, 70);
    CreateWnd();
}

TColourSharingListbox::~TColourSharingListbox() = default;

void TColourSharingListbox::CreateWnd() {
    Style = platform::lbVirtualOwnerDraw;
    SetParentFont(true);
    // The item count follows the size of MyColourArray.
    SetCount(int(MyColourArray.size()));
}

void TColourSharingListbox::SetComponentStyle(TTMSStyle AStyle) {
    fTextColour = GetABaseTMSTextColour(AStyle);
    fBackgroundColour = GetABaseTMSBackgroundColour(AStyle);
    fSelectedText = GetABaseTMSHighlightedTextColour(AStyle);
    fSelectedBackgound = GetABaseTMSHighlightBackgroundColour(AStyle);
    Invalidate();
}

void TColourSharingListbox::SetShowText(TShowHexOrDescriptionSet set) {
    if (set == fShowText)
        return;
    fShowText = set;
    Invalidate();
}

bool TColourSharingListbox::Sorted() const {
    // An empty table counts as unsorted; otherwise the table counts as sorted when its first value
    // differs from the first web colour.
    return !MyColourArray.empty() &&
           MyColourArray.front().Value != platform::WebNamedColors().front().Value;
}

void TColourSharingListbox::CorrectForScreenResolucao(double aFontScale) {
    const int32_t ppi = PixelsPerInch();
    // Compared as float, the stored type, so an unchanged scale and density skip the
    // recalculation.
    if (float(aFontScale) == currentFontScale && ppi == current_PPI)
        return;
    currentFontScale = float(aFontScale);
    current_PPI = ppi;
    ItemHeight = platform::ScreenScaled(16, ppi, aFontScale);
}

std::u16string TColourSharingListbox::CaptionOf(int32_t index) const {
    const TMyColourArray& table = Table();
    if (index < 0 || index >= int32_t(table.size()))
        return {};
    std::string parts;
    char number[16];
    if (fShowText.Contains(ts_index)) {
        // At least three digits, zero-padded and one-based: index 4 gives "005". Hex is eight
        // digits: 0xFF gives "000000ff".
        std::snprintf(number, sizeof number, "%.3d", index + 1);
        parts += number;
    }
    if (fShowText.Contains(ts_hex)) {
        std::snprintf(number, sizeof number, "%.8x", uint32_t(table[size_t(index)].Value));
        // Parts are joined by single spaces, so the set {index, hex, description} reads "005
        // 000000ff Name".
        parts += (parts.empty() ? "" : " ") + std::string(number);
    }
    std::u16string caption = platform::Utf8ToUtf16(parts);
    if (fShowText.Contains(ts_description)) {
        if (!caption.empty())
            caption += u' ';
        caption += table[size_t(index)].Name;
    }
    return caption;
}

void TColourSharingListbox::MyDrawItem(int Index, const TRect& Rect, TOwnerDrawState State) {
    const TMyColourArray& table = Table();
    // Also bounded by the table, which may differ from the item count.
    if (Index < 0 || Index >= Count() || Index >= int32_t(table.size()))
        return;
    TCanvas& canvas = Canvas();
    // The width of "M" is the unit for the marker, the indent and the gap before the caption.
    const int32_t m = canvas.TextWidth(u"M");
    canvas.Brush.Style = platform::bsSolid;
    canvas.Brush.Color = fBackgroundColour;
    canvas.Font.Color = fTextColour;
    canvas.FillRect(Rect);
    // A focused item is drawn as selected too.
    if (State.selected || State.focused) {
        canvas.Brush.Color = fSelectedBackgound;
        canvas.Font.Color = fSelectedText;
        canvas.FillRect(Rect);
    }
    // Put in order: for tall items the top would lie below the bottom.
    const TRect marker = platform::NormalisedRect(
        {Rect.Left, Rect.Top + Rect.Height() / 2 - m / 2, m, Rect.Top + m});
    TRect item = Rect;
    item.Left += m;
    const TColor value = table[size_t(Index)].Value;
    // The default colour gets a round mark in the left margin, filled with a luma-adjusted
    // selection background.
    if (value == fDefaultColour) {
        canvas.Brush.Color = platform::ColorAdjustLuma(fSelectedBackgound, kHighlightLuma);
        canvas.Ellipse(marker);
    }
    // As wide as eight digits but never more than a quarter of the client width.
    const int32_t swatch_width = std::min(canvas.TextWidth(u"99999999"), ClientWidth() / 4);
    const TRect swatch{item.Left + 1, item.Top + 1, item.Left + 1 + swatch_width, item.Bottom - 1};
    canvas.Brush.Color = value;
    canvas.FillRect(swatch);
    const std::u16string caption = CaptionOf(Index);
    // A clear brush keeps the text from painting a box over the fill; it is set back to solid
    // afterwards.
    canvas.Brush.Style = platform::bsClear;
    if (!caption.empty())
        canvas.TextOut(swatch.Right + m, swatch.Top + 1, caption, {});
    canvas.Brush.Style = platform::bsSolid;
}

void TColourSharingListbox::DrawItem(int index, const TRect& rect, TOwnerDrawState state) {
    MyDrawItem(index, rect, state);
}

// ---- TColourSharingCombo ----

TColourSharingCombo::TColourSharingCombo(platform::TComponent* AOwner)
    : platform::TComboBox(AOwner) {
    CreateWnd();
}

TColourSharingCombo::~TColourSharingCombo() = default; // the label goes with its owner

void TColourSharingCombo::CreateWnd() {
    SetParentFont(true);
    Style = platform::csOwnerDrawFixed;
    GetColours(Items());
}

void TColourSharingCombo::GetColours(platform::TStringList& list) const {
    list.Clear();
    // One blank item per colour. DrawItem draws from the table, so the item text is unused.
    for (size_t i = 0; i < MyColourArray.size(); ++i)
        list.Add(u" ");
}

void TColourSharingCombo::DrawItem(int index, const TRect& rect, TOwnerDrawState state) {
    const TMyColourArray& table = Table();
    if (index < 0 || index >= int32_t(table.size()))
        return;
    TCanvas& canvas = Canvas();
    canvas.Brush.Style = platform::bsSolid;
    canvas.Brush.Color = state.selected ? kHighlight : Color;
    canvas.Font.Color = state.selected ? kHighlightText : Font().Color;
    canvas.FillRect(rect);
    // Saved so the swatch colours do not stay on the brush for the text and later items.
    const platform::TCanvasBrush kept = canvas.Brush;
    const TColor value = table[size_t(index)].Value;
    // A square swatch, as wide as the row is high less 2.
    const TRect swatch{rect.Left + 1, rect.Top + 1, rect.Left + rect.Height() - 1, rect.Bottom - 1};
    canvas.Brush.Color = value;
    canvas.FillRect(swatch);
    const uint32_t c = platform::ResolvedColour(value);
    // A colour counts as light when any of its three bytes exceeds 192.
    const bool light = (c & 0xFF) > 192 || ((c >> 8) & 0xFF) > 192 || ((c >> 16) & 0xFF) > 192;
    // Light swatches get a black frame. Others get white when selected, or a frame in their own
    // colour that does not show.
    canvas.Brush.Color = light ? 0 : state.selected ? 0xFFFFFF : value;
    canvas.FrameRect(swatch);
    canvas.Brush = kept;
    const std::u16string& name = table[size_t(index)].Name;
    // Centres the name vertically in the row.
    const int32_t y = rect.Top + (rect.Height() - canvas.TextHeight(name)) / 2;
    platform::TTextOutOptions options;
    options.clip = rect;
    canvas.Brush.Style = platform::bsClear;
    canvas.TextOut(swatch.Right + 5, y, name, options);
    canvas.Brush = kept;
}

void TColourSharingCombo::SetLabelCaption(const std::u16string& text) {
    if (!FLabel) {
        // Created on the first caption, owned by the combo and placed in the combo's parent.
        FLabel = new platform::TLabel(this);
        FLabel->SetParent(Parent());
        FLabel->FocusControl = this;
        FLabel->SetFont(Font());
    }
    FLabel->SetCaption(text);
    UpdateLabel();
}

std::u16string TColourSharingCombo::GetLabelCaption() const {
    return FLabel ? FLabel->Caption() : std::u16string();
}

void TColourSharingCombo::SetLabelPosition(TLabelPosition position) {
    FLabelPosition = position;
    if (FLabel)
        UpdateLabel();
}

void TColourSharingCombo::SetLabelMargin(int32_t margin) {
    FLabelMargin = margin;
    if (FLabel)
        UpdateLabel();
}

void TColourSharingCombo::SetLabelTransparent(bool transparent) {
    FLabelTransparent = transparent;
    if (FLabel)
        UpdateLabel();
}

void TColourSharingCombo::SetLabelFont(const platform::TCanvasFont& font) {
    FLabelFont = font;
    if (FLabel)
        UpdateLabel();
}

void TColourSharingCombo::SetLabelAlwaysEnabled(bool v) {
    FlabelAlwaysEnabled = v;
    // Turning this off does not disable the label again; Loaded decides that.
    if (v && FLabel)
        FLabel->SetEnabled(true);
    Invalidate();
}

void TColourSharingCombo::UpdateLabel() {
    if (!FLabel)
        return;
    FLabel->Transparent = FLabelTransparent;
    // FParentFnt, set in Loaded, decides between the combo's font and the label's own.
    FLabel->SetFont(FParentFnt ? Font() : FLabelFont);
    UpdateLabelPos();
}

void TColourSharingCombo::UpdateLabelPos() {
    if (!FLabel)
        return;
    // w is the visible caption width without accelerator marks, used to put the label's right edge
    // m pixels before the combo. lw and lh are the label control's own size.
    const int32_t w = FLabel->TextExtent(platform::StripAccelChars(FLabel->Caption())).cx;
    const int32_t lw = FLabel->Width(), lh = FLabel->Height();
    const int32_t m = FLabelMargin;
    int32_t top = Top(), left = Left();
    // Centres the label over the combo: Left 100, Width 80, lw 40 gives 120.
    const int32_t centred =
        lw > Width() ? Left() - (lw - Width()) / 2 : Left() + (Width() - lw) / 2;
    switch (FLabelPosition) {
    case lpLeftTop:
        left = Left() - w - m;
        break;
    case lpLeftCenter:
        top = Top() + (Height() - lh) / 2;
        left = Left() - w - m;
        break;
    case lpLeftBottom:
        top = Top() + Height() - lh;
        left = Left() - w - m;
        break;
    case lpTopLeft:
        top = Top() - lh - m;
        break;
    case lpBottomLeft:
        top = Top() + Height() + m;
        break;
    case lpLeftTopLeft:
        // The label's left edge sits m pixels left of the combo's left edge instead of its right
        // edge.
        left = Left() - m;
        break;
    case lpLeftCenterLeft:
        top = Top() + (Height() - lh) / 2;
        left = Left() - m;
        break;
    case lpLeftBottomLeft:
        top = Top() + Height() - lh;
        left = Left() - m;
        break;
    case lpTopCenter:
        top = Top() - lh - m;
        left = centred;
        break;
    case lpBottomCenter:
        top = Top() + Height() + m;
        left = centred;
        break;
    }
    FLabel->SetBounds(left, top, lw, lh);
}

void TColourSharingCombo::SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) {
    if (FLabel) {
        // Only the three left positions move and narrow the combo, and only the two top positions
        // move it down.
        const bool left_of = FLabelPosition == lpLeftTop || FLabelPosition == lpLeftCenter ||
                             FLabelPosition == lpLeftBottom;
        const bool above = FLabelPosition == lpTopLeft || FLabelPosition == lpTopCenter;
        if (left_of && (Align == platform::alTop || Align == platform::alBottom ||
                        Align == platform::alClient)) {
            // Narrows the combo to leave room for the label: width 200, label 50, margin 4 moves
            // left by 54 and gives width 146, never below 0.
            left += FLabel->Width() + FLabelMargin;
            width = std::max(width - FLabel->Width() - FLabelMargin, 0);
        }
        if (above && (Align == platform::alTop || Align == platform::alLeft ||
                      Align == platform::alRight || Align == platform::alClient))
            top += FLabel->Height();
    }
    platform::TComboBox::SetBounds(left, top, width, height);
    if (FLabel)
        UpdateLabel();
}

void TColourSharingCombo::SetParent(platform::TControl* parent) {
    platform::TComboBox::SetParent(parent);
    if (FLabel) {
        // Keeps the label in the same parent as the combo so that their coordinates agree.
        FLabel->SetParent(parent);
        UpdateLabel();
    }
}

void TColourSharingCombo::Loaded() {
    platform::TComboBox::Loaded();
    // Re-applies the current bounds so that the label's room is taken once loading is done.
    SetBounds(Left(), Top(), Width(), Height());
    if (FLabel && !Enabled() && !FlabelAlwaysEnabled)
        FLabel->SetEnabled(false);
    UpdateLabel();
    if (FLabel && ParentFont())
        FLabel->SetFont(Font());
    // Records whether the combo follows its parent's font before the final UpdateLabel picks the
    // label's font.
    FParentFnt = ParentFont();
    UpdateLabel();
}

} // namespace qm7
