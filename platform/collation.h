// Comparing texts: by the collation rules of a locale (through ICU), or by
// code units after Unicode case folding.
//
// Collators are costly to open, so there is one per locale, flags and
// fallback, opened on first use and kept for the life of the process: a
// collator handed out is never freed, and callers only borrow it. The cache
// is guarded by a mutex, and a collator may be used from several threads at
// once (ICU allows that for comparisons and sort keys). Each library that
// links the platform layer privately (the lemmatiser) has its own cache.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/export.h"

struct UCollator;

namespace qm7::platform {

// The comparison flags of the Windows API that collation understands.
inline constexpr uint32_t NORM_IGNORECASE = 0x1;      // case is not a difference
inline constexpr uint32_t NORM_IGNORENONSPACE = 0x2;  // nor are accents (nor case, unless
                                                      // NORM_IGNORECASE is off)
inline constexpr uint32_t NORM_IGNORESYMBOLS = 0x4;   // spaces and punctuation are ignored
inline constexpr uint32_t SORT_DIGITSASNUMBERS = 0x8; // "9" sorts before "10"

// The collator of the Windows locale identifier under the flags. A locale
// ICU does not know gives the root order when root_when_unknown is set, and
// no collator (nullptr) otherwise.
QM7_EXPORT const UCollator* CachedCollator(uint32_t lcid, uint32_t flags, bool root_when_unknown);

// -1, 0 or 1 as a sorts before, with or after b under the collator.
QM7_EXPORT int Collate(const UCollator* collator, std::u16string_view a, std::u16string_view b);
// The bytes whose order is the collator's order of the texts (including
// the zero that ends them). Throws std::runtime_error when ICU cannot make
// them.
QM7_EXPORT std::string CollationKey(const UCollator* collator, std::u16string_view text);

// -1, 0 or 1 comparing the texts code unit by code unit after Unicode's
// default case folding.
QM7_EXPORT int CompareFolded(std::u16string_view a, std::u16string_view b);

} // namespace qm7::platform
