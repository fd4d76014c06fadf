// Colour pickers over the suite's named-colour table: a list box that draws
// a swatch and a caption for every named colour, and a colour combo box with
// an optional caption label beside it.
//
// Each picker uses either the shared table MyColourArray (colour_utils.h)
// or a private copy of it (SetUseSharedArray(false)), and can sort the table
// it uses. Sorting the shared table reorders it for every picker that
// shares it; each live picker that uses the sorted table keeps the colour it
// had selected (found again by value).
//
// Ownership: a picker owns its private table; the combo owns its label
// (placed in the combo's parent) and its label font. The pickers are
// headless controls (platform/controls.h) drawing through DrawItem.
//
// Threads: the host's user-interface thread (MyColourArray is shared).
#pragma once

#include <cstdint>
#include <string>

#include "platform/controls.h"
#include "platform/enumset.h"
#include "platform/export.h"
#include "platform/hls.h"
#include "runtime1/core/my_types_mini.h"
#include "runtime1/display/MyTMSStyleBase.h"
#include "runtime1/display/colour_utils.h"

namespace qm7 {

enum TShowHexOrDescription : uint8_t { ts_index, ts_hex, ts_description };
using TShowHexOrDescriptionSet = platform::TEnumSet<TShowHexOrDescription, uint8_t>;

enum TLabelPosition : uint8_t {
    lpLeftTop,
    lpLeftCenter,
    lpLeftBottom,
    lpTopLeft,
    lpBottomLeft,
    lpLeftTopLeft,
    lpLeftCenterLeft,
    lpLeftBottomLeft,
    lpTopCenter,
    lpBottomCenter
};

// What both pickers share: the table in use and its sorting.
class QM7_EXPORT TColourTableUser {
public:
    TColourTableUser();
    virtual ~TColourTableUser();
    TColourTableUser(const TColourTableUser&) = delete;
    TColourTableUser& operator=(const TColourTableUser&) = delete;

    // MyColourArray while sharing, else the private copy.
    const TMyColourArray& Table() const;
    bool UsesSharedArray() const { return fUsesSharedArray; }
    // A change to false copies MyColourArray into the private table.
    void SetUseSharedArray(bool b);
    // Entry i's value; 0 outside the table.
    TColor GetAColour(int32_t i) const;
    // The selected entry's name; empty when nothing valid is selected.
    std::u16string SelectedColourName() const;
    // Sorts the table in use ascending on the kind and repaints; every live
    // picker on that table keeps its selected colour.
    void SortTheColours(platform::TColourSortKind method);

protected:
    TMyColourArray& TableInUse();
    // The first entry of the value, or −1.
    int32_t IndexOfColour(TColor colour) const;
    virtual int32_t SelectedIndex() const = 0;
    virtual void SelectIndex(int32_t index) = 0;
    virtual void Changed() = 0;

    TMyColourArray fOwnArray;
    bool fUsesSharedArray = true;
};

class QM7_EXPORT TColourSharingListbox : public platform::TListBox, public TColourTableUser {
public:
    // 80 x 70, then CreateWnd.
    explicit TColourSharingListbox(platform::TComponent* AOwner);
    ~TColourSharingListbox() override;

    // Virtual owner-drawn through MyDrawItem, the parent's font, an item per
    // entry of MyColourArray.
    void CreateWnd();
    void SetComponentStyle(TTMSStyle AStyle);

    TColor GetASelected() const { return GetAColour(ItemIndex()); }
    // The first entry of the colour, or no selection.
    void SetASelected(TColor colour) { SetItemIndex(IndexOfColour(colour)); }

    TColor DefaultColour() const { return fDefaultColour; }
    void SetDefaultColour(TColor colour) { fDefaultColour = colour; }
    TShowHexOrDescriptionSet ShowText() const { return fShowText; }
    void SetShowText(TShowHexOrDescriptionSet set);
    // True when MyColourArray is no longer in the web colours' order.
    bool Sorted() const;
    // Item height := 16 scaled for the density and font scale, once per
    // change of either.
    void CorrectForScreenResolucao(double aFontScale);

    // The caption of an entry under the ShowText set.
    std::u16string CaptionOf(int32_t index) const;
    void MyDrawItem(int Index, const platform::TRect& Rect, platform::TOwnerDrawState State);
    void DrawItem(int index, const platform::TRect& rect, platform::TOwnerDrawState state) override;

    TColor fDefaultColour = kNoColour;
    TColor fTextColour = 0;
    TColor fBackgroundColour = 0xFFFFFF;
    TColor fSelectedText = 0xFFFFFF;
    TColor fSelectedBackgound = 0;

protected:
    int32_t SelectedIndex() const override { return ItemIndex(); }
    void SelectIndex(int32_t index) override { SetItemIndex(index); }
    void Changed() override { Invalidate(); }

private:
    TShowHexOrDescriptionSet fShowText{ts_description};
    int32_t current_PPI = 0;
    float currentFontScale = 0;
};

class QM7_EXPORT TColourSharingCombo : public platform::TComboBox, public TColourTableUser {
public:
    explicit TColourSharingCombo(platform::TComponent* AOwner);
    ~TColourSharingCombo() override;

    // The parent's font; owner-drawn items from GetColours.
    void CreateWnd();
    // One blank item per entry of MyColourArray.
    void GetColours(platform::TStringList& Items) const;

    TColor GetSelected() const { return GetAColour(ItemIndex()); }
    void SetSelected(TColor colour) { SetItemIndex(IndexOfColour(colour)); }

    void DrawItem(int index, const platform::TRect& rect, platform::TOwnerDrawState state) override;

    // ---- the label ----
    platform::TLabel* Label() const { return FLabel; }
    void SetLabelCaption(const std::u16string& text);
    std::u16string GetLabelCaption() const;
    TLabelPosition LabelPosition() const { return FLabelPosition; }
    void SetLabelPosition(TLabelPosition position);
    int32_t LabelMargin() const { return FLabelMargin; }
    void SetLabelMargin(int32_t margin);
    void SetLabelTransparent(bool transparent);
    void SetLabelFont(const platform::TCanvasFont& font);
    const platform::TCanvasFont& LabelFont() const { return FLabelFont; }
    void SetLabelAlwaysEnabled(bool v);
    void UpdateLabel();
    void UpdateLabelPos();

    // Moves and shrinks the combo to make room for its label when aligned.
    void SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) override;
    void SetParent(platform::TControl* parent) override;
    void Loaded() override;

protected:
    int32_t SelectedIndex() const override { return ItemIndex(); }
    void SelectIndex(int32_t index) override { SetItemIndex(index); }
    void Changed() override { Invalidate(); }

private:
    platform::TLabel* FLabel = nullptr; // owned (as its owner)
    platform::TCanvasFont FLabelFont;
    TLabelPosition FLabelPosition = lpLeftTop;
    int32_t FLabelMargin = 4;
    bool FlabelAlwaysEnabled = false;
    bool FParentFnt = true;
    bool FLabelTransparent = false;
};

} // namespace qm7
