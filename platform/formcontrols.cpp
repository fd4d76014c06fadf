/*
 * Implements the form controls' constructors and small item-state methods, plus name-based
 * property access over them. Properties are found by name in a fixed table of getter and setter
 * function pairs. Each pair tests the object's dynamic type and either works on the matching field
 * or reports the property absent. GetPublishedProp, HasPublishedProp and SetPublishedProp use the
 * table. An empty getter result means absent, a setter's false becomes EPropertyError, and a value
 * of the wrong kind throws inside the setter.
 */
#include "platform/formcontrols.h"

#include <algorithm>

#include "platform/text.h"

namespace qm7::platform {

namespace {

// One property: how to read and write it on an object that has it.
struct TProp {
    std::u16string_view name;
    // Returns nothing when the object's type does not carry this property; HasPublishedProp relies
    // on that.
    std::optional<TPropValue> (*get)(TObject*);
    // Throws EPropertyError when the type matches but the value holds the wrong alternative.
    bool (*set)(TObject*, const TPropValue&); // false: no such property here
};

template <class T> T* As(TObject* o) {
    // dynamic_cast yields null for any object not of type T or derived from it. Subclasses such as
    // TPackComboBox and TCheckListBox therefore match the TComboBox and TListBox entries.
    return dynamic_cast<T*>(o);
}

// A bool converts to 1 or 0, so flag and integer properties accept either. A string, object
// pointer or double gives nothing.
std::optional<int64_t> IntOf(const TPropValue& v) {
    if (const auto* i = std::get_if<int64_t>(&v))
        return *i;
    if (const auto* b = std::get_if<bool>(&v))
        return *b ? 1 : 0;
    return std::nullopt;
}

// Declared noreturn so that Obj and the setters need no value after calling it. Each UTF-16 unit
// of the name is copied into one char of the message.
[[noreturn]] void WrongKind(std::u16string_view name) {
    throw EPropertyError("a value of the wrong kind for the property " +
                         std::string(name.begin(), name.end()));
}

int64_t Int(const TPropValue& v, std::u16string_view name) {
    const auto i = IntOf(v);
    if (!i)
        WrongKind(name);
    return *i;
}

TObject* Obj(const TPropValue& v, std::u16string_view name) {
    if (const auto* o = std::get_if<TObject*>(&v))
        return *o;
    WrongKind(name);
}

// Each accessor helper returns the address of the matching field, so one getter and one setter
// serve several classes. Null means no listed class matched.
TObject** ImagesOf(TObject* o) {
    if (auto* m = As<TMainMenu>(o))
        return &m->Images;
    if (auto* b = As<TToolBar>(o))
        return &b->Images;
    if (auto* s = As<TStatusBar>(o))
        return &s->Images;
    if (auto* b = As<TButton>(o))
        return &b->Images;
    if (auto* p = As<TOfficePager>(o))
        return &p->Images;
    return nullptr;
}

int* ImageIndexOf(TObject* o) {
    if (auto* m = As<TMenuItem>(o))
        return &m->ImageIndex;
    if (auto* b = As<TToolButton>(o))
        return &b->ImageIndex;
    if (auto* b = As<TButton>(o))
        return &b->ImageIndex;
    if (auto* p = As<TOfficePage>(o))
        return &p->ImageIndex;
    return nullptr;
}

int32_t* ItemHeightOf(TObject* o) {
    if (auto* l = As<TListBox>(o))
        return &l->ItemHeight;
    if (auto* c = As<TComboBox>(o))
        return &c->ItemHeight;
    return nullptr;
}

bool* CheckedOf(TObject* o) {
    if (auto* c = As<TCheckBox>(o))
        return &c->Checked;
    if (auto* r = As<TRadioButton>(o))
        return &r->Checked;
    return nullptr;
}

std::u16string* TextOf(TObject* o) {
    if (auto* e = As<TEdit>(o))
        return &e->Text;
    if (auto* c = As<TComboBox>(o))
        return &c->Text;
    return nullptr;
}

// FindProp returns the first entry whose name matches, so each name appears here once.
const TProp kProps[] = {
    {u"Name",
     [](TObject* o) -> std::optional<TPropValue> {
         if (auto* c = As<TComponent>(o))
             return c->Name;
         return std::nullopt;
     },
     [](TObject* o, const TPropValue& v) {
         // The type is checked before the value. An object without a Name gives false even for a
         // wrong value, while a component given a non-string throws.
         auto* c = As<TComponent>(o);
         if (!c)
             return false;
         const auto* s = std::get_if<std::u16string>(&v);
         if (!s)
             WrongKind(u"Name");
         c->Name = *s;
         return true;
     }},
    {u"Tag",
     [](TObject* o) -> std::optional<TPropValue> {
         if (auto* c = As<TComponent>(o))
             return c->Tag;
         return std::nullopt;
     },
     [](TObject* o, const TPropValue& v) {
         auto* c = As<TComponent>(o);
         // Int also accepts a bool, so setting Tag to true stores 1.
         if (c)
             c->Tag = Int(v, u"Tag");
         return c != nullptr;
     }},
    {u"Color",
     [](TObject* o) -> std::optional<TPropValue> {
         if (auto* c = As<TControl>(o))
             return int64_t(c->Color);
         return std::nullopt;
     },
     [](TObject* o, const TPropValue& v) {
         auto* c = As<TControl>(o);
         // The 64-bit value is converted to int32_t for the field.
         if (c)
             c->Color = int32_t(Int(v, u"Color"));
         return c != nullptr;
     }},
    {u"Enabled",
     [](TObject* o) -> std::optional<TPropValue> {
         if (auto* c = As<TControl>(o))
             return c->Enabled();
         return std::nullopt;
     },
     [](TObject* o, const TPropValue& v) {
         auto* c = As<TControl>(o);
         // Any non-zero integer or true enables the control. The change goes through SetEnabled
         // rather than a plain field.
         if (c)
             c->SetEnabled(Int(v, u"Enabled") != 0);
         return c != nullptr;
     }},
    {u"Images",
     [](TObject* o) -> std::optional<TPropValue> {
         if (TObject** images = ImagesOf(o))
             return *images;
         return std::nullopt;
     },
     [](TObject* o, const TPropValue& v) {
         TObject** images = ImagesOf(o);
         // The value must hold an object pointer. A null pointer is accepted and stored as is.
         if (images)
             *images = Obj(v, u"Images");
         return images != nullptr;
     }},
    {u"ImageIndex",
     [](TObject* o) -> std::optional<TPropValue> {
         if (int* index = ImageIndexOf(o))
             return int64_t(*index);
         return std::nullopt;
     },
     [](TObject* o, const TPropValue& v) {
         int* index = ImageIndexOf(o);
         if (index)
             *index = int(Int(v, u"ImageIndex"));
         return index != nullptr;
     }},
    {u"ItemHeight",
     [](TObject* o) -> std::optional<TPropValue> {
         if (int32_t* h = ItemHeightOf(o))
             return int64_t(*h);
         return std::nullopt;
     },
     [](TObject* o, const TPropValue& v) {
         int32_t* h = ItemHeightOf(o);
         if (h)
             *h = int32_t(Int(v, u"ItemHeight"));
         return h != nullptr;
     }},
    {u"DefaultRowHeight",
     [](TObject* o) -> std::optional<TPropValue> {
         if (auto* g = As<TDrawGrid>(o))
             return int64_t(g->DefaultRowHeight);
         return std::nullopt;
     },
     [](TObject* o, const TPropValue& v) {
         auto* g = As<TDrawGrid>(o);
         if (g)
             g->DefaultRowHeight = int32_t(Int(v, u"DefaultRowHeight"));
         return g != nullptr;
     }},
    {u"Checked",
     [](TObject* o) -> std::optional<TPropValue> {
         if (bool* c = CheckedOf(o))
             return *c;
         return std::nullopt;
     },
     [](TObject* o, const TPropValue& v) {
         bool* c = CheckedOf(o);
         if (c)
             *c = Int(v, u"Checked") != 0;
         return c != nullptr;
     }},
    {u"Text",
     [](TObject* o) -> std::optional<TPropValue> {
         if (std::u16string* t = TextOf(o))
             return *t;
         return std::nullopt;
     },
     [](TObject* o, const TPropValue& v) {
         std::u16string* t = TextOf(o);
         if (!t)
             return false;
         const auto* s = std::get_if<std::u16string>(&v);
         if (!s)
             WrongKind(u"Text");
         *t = *s;
         return true;
     }},
    {u"Value",
     [](TObject* o) -> std::optional<TPropValue> {
         if (auto* s = As<TSpinEdit>(o))
             return s->FloatValues ? TPropValue(s->FloatValue) : TPropValue(int64_t(s->Value));
         return std::nullopt;
     },
     [](TObject* o, const TPropValue& v) {
         auto* s = As<TSpinEdit>(o);
         if (!s)
             return false;
         // A double always goes to FloatValue, and an integer or bool to Value, whatever
         // FloatValues says. Setting 7 on a float spin edit writes Value, not FloatValue.
         if (const auto* d = std::get_if<double>(&v))
             s->FloatValue = *d;
         else
             s->Value = int32_t(Int(v, u"Value"));
         return true;
     }},
    {u"ItemIndex",
     [](TObject* o) -> std::optional<TPropValue> {
         if (auto* l = As<TListBox>(o))
             return int64_t(l->ItemIndex());
         if (auto* c = As<TComboBox>(o))
             return int64_t(c->ItemIndex());
         if (auto* r = As<TRadioGroup>(o))
             return int64_t(r->ItemIndex());
         return std::nullopt;
     },
     [](TObject* o, const TPropValue& v) {
         // The checks run in order, so a TCheckListBox is handled as a TListBox. Each class's
         // SetItemIndex decides which indices it accepts.
         if (auto* l = As<TListBox>(o))
             l->SetItemIndex(int(Int(v, u"ItemIndex")));
         else if (auto* c = As<TComboBox>(o))
             c->SetItemIndex(int(Int(v, u"ItemIndex")));
         else if (auto* r = As<TRadioGroup>(o))
             r->SetItemIndex(int(Int(v, u"ItemIndex")));
         else
             return false;
         return true;
     }},
};

const TProp* FindProp(std::u16string_view name) {
    // A linear scan over the table, comparing names with SameAsciiText.
    for (const TProp& p : kProps)
        if (SameAsciiText(p.name, name))
            return &p;
    return nullptr;
}

} // namespace

// ---------------------------------------------------------------- controls

TCheckBox::TCheckBox(TComponent* AOwner, TControlFamily family)
    : TControl(AOwner), Family(family) {}
TCheckBox::~TCheckBox() = default;

TRadioButton::TRadioButton(TComponent* AOwner, TControlFamily family)
    : TControl(AOwner), Family(family) {}
TRadioButton::~TRadioButton() = default;

TRadioGroup::TRadioGroup(TComponent* AOwner, TControlFamily family)
    : TControl(AOwner), Family(family) {}
TRadioGroup::~TRadioGroup() = default;

void TRadioGroup::SetItemIndex(int index) {
    // Only -1 (no selection) through Count() - 1 is accepted. With three items, 3 or -2 is ignored
    // and the old index stays.
    if (index >= -1 && index < Items.Count())
        item_index_ = index;
}

TCheckGroup::TCheckGroup(TComponent* AOwner) : TControl(AOwner) {}
TCheckGroup::~TCheckGroup() = default;

bool TCheckGroup::Checked(int index) const {
    // checked_ grows only in SetChecked, so it may be shorter than Items. Indices past its end
    // read as unchecked.
    return index >= 0 && index < Items.Count() && size_t(index) < checked_.size() &&
           checked_[size_t(index)];
}

void TCheckGroup::SetChecked(int index, bool value) {
    if (index < 0 || index >= Items.Count())
        return;
    // The vector grows to the current item count, and the new entries start unchecked.
    if (checked_.size() < size_t(Items.Count()))
        checked_.resize(size_t(Items.Count()), false);
    checked_[size_t(index)] = value;
}

TDateTimePicker::TDateTimePicker(TComponent* AOwner) : TControl(AOwner) {}
TDateTimePicker::~TDateTimePicker() = default;

TSpinEdit::TSpinEdit(TComponent* AOwner, TControlFamily family)
    : TControl(AOwner), Family(family) {}
TSpinEdit::~TSpinEdit() = default;

TEdit::TEdit(TComponent* AOwner, TControlFamily family, TEditKind kind)
    : TControl(AOwner), Family(family), Kind(kind) {}
TEdit::~TEdit() = default;

TPackComboBox::TPackComboBox(TComponent* AOwner, TControlFamily family)
    : TComboBox(AOwner), Family(family) {}
TPackComboBox::~TPackComboBox() = default;

void TPackComboBox::UpdateHistory() {
    // Nothing is added when history is off, the text is empty or Items already holds it. Otherwise
    // the text goes to the front, newest first.
    if (!AutoHistory || Text.empty() || Items().IndexOf(Text) >= 0)
        return;
    Items().Insert(0, Text);
}

TCheckListBox::TCheckListBox(TComponent* AOwner) : TListBox(AOwner) {}
TCheckListBox::~TCheckListBox() = default;

bool TCheckListBox::Checked(int index) const {
    // The check state is the item's integer in Items: non-zero reads as checked, and SetChecked
    // stores 1 or 0.
    return index >= 0 && index < Items().Count() && Items().Integers(index) != 0;
}

void TCheckListBox::SetChecked(int index, bool value) {
    if (index >= 0 && index < Items().Count())
        Items().SetInteger(index, value ? 1 : 0);
}

TMenuItem::TMenuItem(TComponent* AOwner) : TComponent(AOwner) {}
TMenuItem::~TMenuItem() = default;

TMenuItem* TMenuItem::Add(std::u16string caption, int64_t tag) {
    // The new item is created with this item as its owner. It is also appended to items_, which
    // keeps the order of Add calls.
    auto* item = new TMenuItem(this);
    item->Caption = std::move(caption);
    item->Tag = tag;
    items_.push_back(item);
    return item;
}

TMainMenu::TMainMenu(TComponent* AOwner) : TComponent(AOwner), root_(new TMenuItem(this)) {}
TMainMenu::~TMainMenu() = default;

TToolButton::TToolButton(TComponent* AOwner) : TControl(AOwner) {}
TToolButton::~TToolButton() = default;
TToolBar::TToolBar(TComponent* AOwner) : TControl(AOwner) {}
TToolBar::~TToolBar() = default;
TStatusBar::TStatusBar(TComponent* AOwner) : TControl(AOwner) {}
TStatusBar::~TStatusBar() = default;
TDrawGrid::TDrawGrid(TComponent* AOwner) : TControl(AOwner) {}
TDrawGrid::~TDrawGrid() = default;
TButton::TButton(TComponent* AOwner, TButtonKind kind) : TControl(AOwner), Kind(kind) {}
TButton::~TButton() = default;
TScaledControl::TScaledControl(TComponent* AOwner, TScaledKind kind)
    : TControl(AOwner), Kind(kind) {}
TScaledControl::~TScaledControl() = default;

TFormStyler::TFormStyler(TComponent* AOwner, int32_t style) : TComponent(AOwner), style_(style) {}
TFormStyler::~TFormStyler() = default;

void TFormStyler::SetStyle(int32_t style) {
    // OnChange fires only on a real change, so setting the same style twice notifies once.
    if (style == style_)
        return;
    style_ = style;
    if (OnChange)
        OnChange(this);
}

// ---------------------------------------------------------------- properties

std::optional<TPropValue> GetPublishedProp(TObject* object, std::u16string_view name) {
    const TProp* prop = FindProp(name);
    // A null object or unknown name gives nothing, just as a known name that the object's type
    // lacks.
    if (!prop || !object)
        return std::nullopt;
    return prop->get(object);
}

bool HasPublishedProp(TObject* object, std::u16string_view name) {
    // Presence is judged by calling the getter, which copies the value, for example a Text string.
    return GetPublishedProp(object, name).has_value();
}

void SetPublishedProp(TObject* object, std::u16string_view name, const TPropValue& value) {
    const TProp* prop = FindProp(name);
    // An unknown name, a null object and a setter reporting a missing field all end in this "no
    // property" error. A value of the wrong kind throws the setter's own message instead.
    if (!prop || !object || !prop->set(object, value))
        throw EPropertyError("no property " + std::string(name.begin(), name.end()));
}

} // namespace qm7::platform
