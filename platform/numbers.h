// Reading integers from text as the run-time library's StrToInt and
// TryStrToInt read them, in one place for every caller.
//
// The form: spaces (U+0020 only), an optional "+" or "-", then decimal
// digits, or hexadecimal digits after "$", "x", "X", "0x" or "0X"; nothing
// may follow the digits, not even a space. A decimal value must fit the
// type; a hexadecimal one may fill all its bits ("$FFFFFFFF" is -1 as a
// 32-bit value), and a sign before it negates those bits ("-$FFFFFFFF" is 1).
// Callers that allow more (a value trimmed of white space first, say) do
// that themselves.
//
// Plain functions; thread-safe.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/export.h"

namespace qm7::platform {

// False, and value left as it was, when the text is not of the form.
QM7_EXPORT bool TryParseInt32(std::u16string_view text, int32_t& value);
QM7_EXPORT bool TryParseInt64(std::u16string_view text, int64_t& value);
// The narrower form of stored decimal numbers: an optional sign and decimal
// digits, nothing else (no spaces, no hexadecimal).
QM7_EXPORT bool TryParseDecimalInt32(std::u16string_view text, int32_t& value);

// The value of a hexadecimal digit (either case), or -1.
QM7_EXPORT int HexDigitValue(char16_t c);

} // namespace qm7::platform
