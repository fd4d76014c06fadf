// Choosing a folder: the question goes to the dialog service of
// platform/dialog.h (scripted in tests, cancelled when nobody can answer).
// For the tool's user-interface thread.
#pragma once

#include <string>
#include <string_view>

#include "platform/export.h"

namespace qm7 {

// The folder chosen, starting at start; empty when cancelled.
QM7_EXPORT std::u16string ChosenFolder(std::u16string_view title, std::u16string_view ok_caption,
                                       std::u16string_view start);

} // namespace qm7
