// The named web colours and the mapping between colour identifiers and
// colour values.
//
// The table holds the CSS named colours, in alphabetical order, each under
// an identifier of "clWeb" and its name ("clWebAliceBlue"); of the names that
// CSS spells with both "gray" and "grey" only the "gray" spelling is listed.
// Values are colour references 0x00BBGGRR (Snow, #FFFAFA, is 0xFAFAFF).
// Aqua and Cyan, and Fuchsia and Magenta, share a value: mapping that value
// to an identifier gives the first of the two (Aqua, Fuchsia).
//
// The table is built once, on first use, and never changes; everything here
// may be called from any thread.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/export.h"

namespace qm7::platform {

// One identifier and its value, as the class library's identifier maps pair
// them.
struct TIdentMapEntry {
    int32_t Value = 0;
    std::u16string Name;
    bool operator==(const TIdentMapEntry&) const = default;
};

inline constexpr std::u16string_view kWebColourPrefix = u"clWeb";

// The whole table, in its order.
QM7_EXPORT const std::vector<TIdentMapEntry>& WebNamedColors();

// The identifier of the first entry holding the colour; false (and ident
// left alone) when no entry does.
QM7_EXPORT bool WebColorToIdent(int32_t colour, std::u16string& ident);
// The value of the identifier, compared without regard to ASCII case; false
// (and colour left alone) for an identifier not in the table.
QM7_EXPORT bool IdentToWebColor(std::u16string_view ident, int32_t& colour);

} // namespace qm7::platform
