/*
 * Keeps a combo box of file filters. BuildList refills it with two fixed filters, plus the current
 * text when that text holds a dot and is not already an item, and it keeps the text. GetAFileMask
 * gets an item's mask through MaskOf. InsertLastText appends a text and selects it.
 */
#include "platform/QM7AdvProgressBarPack/AdvFilterCombo.h"

namespace qm7 {

namespace {

std::u16string MaskOf(std::u16string_view item) {
    const size_t open = item.find(u'(');
    // The close bracket is searched for only after the open one, and with no open bracket close is
    // npos too, so the whole item comes back: "Text files (*.txt)" gives "*.txt", while "a(b"
    // gives "a(b".
    const size_t close = open == std::u16string_view::npos ? open : item.find(u')', open);
    if (close == std::u16string_view::npos)
        return std::u16string(item);
    return std::u16string(item.substr(open + 1, close - open - 1));
}

} // namespace

TmyAdvFilterCombo::TmyAdvFilterCombo(platform::TComponent* AOwner) : TComboBox(AOwner) {
    BuildList();
}

TmyAdvFilterCombo::~TmyAdvFilterCombo() = default;

void TmyAdvFilterCombo::BuildList() {
    // The text is copied before the list is cleared, then written back after the selection is
    // reset to none.
    const std::u16string text = Text;
    Items().Clear();
    Items().Add(u"All files (*.*)");
    Items().Add(u"Text files (*.txt)");
    if (text.find(u'.') != std::u16string::npos && Items().IndexOf(text) < 0)
        Items().Add(text);
    SetItemIndex(-1);
    Text = text;
}

std::u16string TmyAdvFilterCombo::GetAFileMask(int index) const {
    if (index < 0 || index >= Items().Count())
        return {};
    return MaskOf(Items().Strings(index));
}

void TmyAdvFilterCombo::InsertLastText(std::u16string_view text) {
    Items().Add(std::u16string(text));
    SetItemIndex(Items().Count() - 1);
}

} // namespace qm7
