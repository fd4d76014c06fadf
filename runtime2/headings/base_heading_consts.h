// The texts of the standard columns: each column's heading and, for most,
// its hint (the tooltip text), as message entries named after the heading
// number ("_QMHeading1101", "_QMHint1101"), and the text of a heading or hint
// number.
//
// Heading number 100 * (L + 1) + c names column c of list type L; its hint
// number is that + 32768. Only the kinds with a default table in
// Base_HeadingsU have heading numbers.
//
// The entries are constant; readable from any thread.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/export.h"
#include "runtime1/core/GeneralRuntime1Const.h"
#include "runtime1/definitions/Wdef.h"

namespace qm7 {

// The heading or hint text of a number; empty for any other number.
QM7_EXPORT std::u16string WideHStringFromN(int32_t n);

namespace base_heading_consts {

inline constexpr int32_t kHintOffset = 32768;

// The texts of one column; hint.name is null for a column without a hint.
struct THeadingTexts {
    TMessageEntry heading;
    TMessageEntry hint;
};

// The texts of each column of a list type, in column order; empty for a
// kind without standard columns of its own.
QM7_EXPORT std::span<const THeadingTexts> ColumnTexts(list_type t);

// Every heading and hint entry, ordered by name (byte order).
QM7_EXPORT std::span<const TMessageEntry* const> Entries();
// The entry of that name, or nullptr.
QM7_EXPORT const TMessageEntry* Find(std::string_view name);

} // namespace base_heading_consts

} // namespace qm7
