// Legal XML element names made from any text.
//
// A plain function without state; any thread.
#pragma once

#include <string>
#include <string_view>

#include "platform/export.h"

namespace qm7 {

// The text with every character that is not an ASCII letter removed: digits,
// underscores, hyphens, points and everything beyond U+007F go too, so a
// text without ASCII letters gives the empty text.
QM7_EXPORT std::u16string LegalXMLElementTypeNamefromString(std::u16string_view s);

} // namespace qm7
