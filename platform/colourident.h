// Colour values as text, the way the class library writes and reads them:
// the identifier of a basic colour ("clRed"), of a system colour
// ("clBtnFace"), "clNone" or "clDefault" where the value has one, else "$"
// and eight hexadecimal digits ("$00FF8000").
//
// Reading takes those identifiers (ASCII case ignored), the named web
// colours of platform/webcolours.h ("clWebSnow"), and integers in the forms
// of platform/numbers.h (decimal, or hexadecimal after "$" or "0x").
//
// Constant tables; every routine is pure and may run on any thread.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/export.h"

namespace qm7::platform {

inline constexpr int32_t kColourNone = 0x1FFFFFFF;
inline constexpr int32_t kColourDefault = 0x20000000;

// The identifier of the colour, false (ident left alone) when it has none.
// The basic, system, none and default colours only; web names are not
// given here.
QM7_EXPORT bool ColorToIdent(int32_t colour, std::u16string& ident);
// The colour of an identifier (basic, system, none, default, or a web
// name); false (colour left alone) for any other text.
QM7_EXPORT bool IdentToColor(std::u16string_view ident, int32_t& colour);

// The identifier, or "$" and eight upper-case hexadecimal digits.
QM7_EXPORT std::u16string ColorToString(int32_t colour);
// An identifier or an integer; false (colour left alone) for anything else.
QM7_EXPORT bool TryStringToColor(std::u16string_view text, int32_t& colour);

} // namespace qm7::platform
