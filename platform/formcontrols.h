// The headless controls a tool's form holds besides list boxes: check
// boxes, radio buttons and groups, check groups, date pickers, spin edits,
// edits (plain, password, memo, floating spin, file and folder names),
// combos of the component packs, check-list boxes, menus, tool and status
// bars, draw grids, progress bars and the packs' small styled controls; and
// their published properties by name.
//
// A control stands for the same control of several component packs; which
// one is a flag (TControlFamily), since they keep the same state. Each
// keeps only the state a form saves and restores and what the screen
// correction changes; nothing draws.
//
// Published properties: GetPublishedProp and SetPublishedProp reach a
// control's properties by name (ASCII case ignored) as the class library's
// run-time type information does: "Name", "Tag", "Color", "Enabled",
// "Images", "ImageIndex", "ItemHeight", "DefaultRowHeight", "Checked",
// "Text", "Value", "ItemIndex", where the control has them. Setting a
// property a control lacks, or a value of the wrong kind, throws
// EPropertyError.
//
// Ownership and threads as in platform/controls.h. Image lists and menus
// set as properties are borrowed.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/controls.h"
#include "platform/export.h"

namespace qm7::platform {

enum class TControlFamily : uint8_t { vcl, el, tms_office, tms };

// ---- check boxes and radio buttons ----

class QM7_EXPORT TCheckBox : public TControl {
public:
    explicit TCheckBox(TComponent* AOwner, TControlFamily family = TControlFamily::vcl);
    ~TCheckBox() override;
    const TControlFamily Family;
    std::u16string Caption;
    bool Checked = false;
    // The office check box's picture size after a screen correction.
    int32_t ImageHeight = 20;
};

class QM7_EXPORT TRadioButton : public TControl {
public:
    explicit TRadioButton(TComponent* AOwner, TControlFamily family = TControlFamily::vcl);
    ~TRadioButton() override;
    const TControlFamily Family;
    std::u16string Caption;
    bool Checked = false;
};

// A group of radio buttons: one item chosen.
class QM7_EXPORT TRadioGroup : public TControl {
public:
    explicit TRadioGroup(TComponent* AOwner, TControlFamily family = TControlFamily::vcl);
    ~TRadioGroup() override;
    const TControlFamily Family;
    TStringList Items;
    // -1 for none; an index outside the items is ignored.
    int ItemIndex() const { return item_index_; }
    void SetItemIndex(int index);

private:
    int item_index_ = -1;
};

// A group of check boxes, one check per item.
class QM7_EXPORT TCheckGroup : public TControl {
public:
    explicit TCheckGroup(TComponent* AOwner);
    ~TCheckGroup() override;
    TStringList Items;
    // False outside the items; setting outside them is ignored.
    bool Checked(int index) const;
    void SetChecked(int index, bool value);

private:
    std::vector<bool> checked_;
};

// ---- date and numbers ----

class QM7_EXPORT TDateTimePicker : public TControl {
public:
    explicit TDateTimePicker(TComponent* AOwner);
    ~TDateTimePicker() override;
    double Date = 0; // a date-time value: days since 30 December 1899
};

class QM7_EXPORT TSpinEdit : public TControl {
public:
    explicit TSpinEdit(TComponent* AOwner, TControlFamily family = TControlFamily::el);
    ~TSpinEdit() override;
    const TControlFamily Family;
    int32_t Value = 0;
    // The component pack's spin edit may hold floating values instead.
    bool FloatValues = false;
    double FloatValue = 0;
};

// ---- edits ----

enum class TEditKind : uint8_t {
    plain,
    memo,       // multi-line: its lines
    rich,       // a rich edit (never saved)
    float_spin, // a floating spin edit's text
    file_name,  // a file name (one, or several with MultiSelect)
    folder_name
};

class QM7_EXPORT TEdit : public TControl {
public:
    explicit TEdit(TComponent* AOwner, TControlFamily family = TControlFamily::vcl,
                   TEditKind kind = TEditKind::plain);
    ~TEdit() override;
    const TControlFamily Family;
    const TEditKind Kind;
    std::u16string Text;
    // The lines of a memo.
    TStringList Lines;
    // "*" for a password edit, 0 otherwise.
    char16_t PasswordChar = 0;
    // A file-name field that accepts several files keeps them here, each
    // with its check mark as the integer.
    bool MultiSelect = false;
    TStringList Files;
};

// ---- combos and check-list boxes ----

// A combo of a component pack: TControlFamily::el keeps a sorted flag and
// an automatic history of the texts typed; TControlFamily::tms neither.
class QM7_EXPORT TPackComboBox : public TComboBox {
public:
    explicit TPackComboBox(TComponent* AOwner, TControlFamily family);
    ~TPackComboBox() override;
    const TControlFamily Family;
    bool Sorted = false;
    bool AutoHistory = false;
    // With AutoHistory: the text, when not empty and not an item, becomes
    // the first item.
    void UpdateHistory();
};

class QM7_EXPORT TCheckListBox : public TListBox {
public:
    explicit TCheckListBox(TComponent* AOwner);
    ~TCheckListBox() override;
    // The check marks are the items' integers (not 0: checked).
    bool Checked(int index) const;
    void SetChecked(int index, bool value);
};

// ---- menus, bars, grids ----

class QM7_EXPORT TMenuItem : public TComponent {
public:
    explicit TMenuItem(TComponent* AOwner);
    ~TMenuItem() override;
    std::u16string Caption; // "-" for a separator
    int ImageIndex = -1;
    bool IsLine() const { return Caption == u"-"; }
    // The items under this one, owned by it.
    TMenuItem* Add(std::u16string caption, int64_t tag = 0);
    int Count() const { return int(items_.size()); }
    TMenuItem* Items(int index) const { return items_.at(size_t(index)); }

private:
    std::vector<TMenuItem*> items_;
};

class QM7_EXPORT TMainMenu : public TComponent {
public:
    explicit TMainMenu(TComponent* AOwner);
    ~TMainMenu() override;
    TObject* Images = nullptr;
    // The top-level items, owned by the menu.
    TMenuItem* Items() const { return root_; }

private:
    TMenuItem* root_;
};

class QM7_EXPORT TToolButton : public TControl {
public:
    explicit TToolButton(TComponent* AOwner);
    ~TToolButton() override;
    int ImageIndex = -1;
};

class QM7_EXPORT TToolBar : public TControl {
public:
    explicit TToolBar(TComponent* AOwner);
    ~TToolBar() override;
    TObject* Images = nullptr;
};

struct TStatusPanel {
    std::u16string Text;
    int32_t Width = 50;
    int ImageIndex = -1;
};

class QM7_EXPORT TStatusBar : public TControl {
public:
    explicit TStatusBar(TComponent* AOwner);
    ~TStatusBar() override;
    std::vector<TStatusPanel> Panels;
    TObject* Images = nullptr;
};

class QM7_EXPORT TDrawGrid : public TControl {
public:
    explicit TDrawGrid(TComponent* AOwner);
    ~TDrawGrid() override;
    int32_t DefaultRowHeight = 24;
};

// A button with an optional picture: plain, the pack's glow, tool or smooth
// button.
enum class TButtonKind : uint8_t { plain, glow, tool, smooth };

class QM7_EXPORT TButton : public TControl {
public:
    explicit TButton(TComponent* AOwner, TButtonKind kind = TButtonKind::plain);
    ~TButton() override;
    const TButtonKind Kind;
    std::u16string Caption;
    TObject* Images = nullptr;
    int ImageIndex = -1;
};

// The pack's controls whose only concern here is their size on the screen:
// the office tab set, the menu styler, the progress bar. Each keeps the font
// scale of its last correction.
enum class TScaledKind : uint8_t { office_tab_set, menu_styler, progress_bar };

class QM7_EXPORT TScaledControl : public TControl {
public:
    TScaledControl(TComponent* AOwner, TScaledKind kind);
    ~TScaledControl() override;
    const TScaledKind Kind;
    double FontScale = 1.0;
    // The pack's correction for a font scale.
    void CorrectForScreenResolution(double scale) { FontScale = scale; }
};

// ---- the form's styler ----

// Applies a visual style, known by its ordinal, to a form; a change of
// style raises OnChange.
class QM7_EXPORT TFormStyler : public TComponent {
public:
    TFormStyler(TComponent* AOwner, int32_t style);
    ~TFormStyler() override;
    int32_t Style() const { return style_; }
    void SetStyle(int32_t style);
    TNotifyEvent OnChange;

private:
    int32_t style_;
};

// ---- published properties ----

using TPropValue = std::variant<int64_t, double, bool, std::u16string, TObject*>;

class QM7_EXPORT EPropertyError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The value, or nothing when the object has no such property.
QM7_EXPORT std::optional<TPropValue> GetPublishedProp(TObject* object, std::u16string_view name);
QM7_EXPORT bool HasPublishedProp(TObject* object, std::u16string_view name);
// Throws EPropertyError (see above).
QM7_EXPORT void SetPublishedProp(TObject* object, std::u16string_view name,
                                 const TPropValue& value);

} // namespace qm7::platform
