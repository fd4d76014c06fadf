// The sibling pack's file-mask filter combo: items are filters such as
// "Text files (*.txt)", whose file mask is the text in brackets (the whole
// item when it has none); a text typed that is no item can be kept as the
// last item.
//
// A headless combo (platform/controls.h); the user-interface thread only.
#pragma once

#include <string>
#include <string_view>

#include "platform/controls.h"

namespace qm7 {

class __attribute__((visibility("default"))) TmyAdvFilterCombo : public platform::TComboBox {
public:
    explicit TmyAdvFilterCombo(platform::TComponent* AOwner);
    ~TmyAdvFilterCombo() override;

    // The list afresh: the standard filters, then the text when it is a
    // filter of its own; the text stays.
    void BuildList();
    // The file mask of an item; empty outside the items.
    std::u16string GetAFileMask(int index) const;
    // The text appended as the last item and selected.
    void InsertLastText(std::u16string_view text);
};

} // namespace qm7
