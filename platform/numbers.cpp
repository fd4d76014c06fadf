/*
 * Parses signed integers from UTF-16 text in two forms: the run-time library's form, with leading
 * spaces and hex prefixes, and a plain decimal form. One template, TryParse, handles both types
 * and forms, asking BaseOfPrefix for the base and HexDigitValue for each digit. The exported
 * functions only choose the type and the form.
 */
#include "platform/numbers.h"

#include <limits>
#include <type_traits>

namespace qm7::platform {

namespace {

// The run-time library's form, or the narrower one of stored decimals.
enum TNumberForm { nfRunTimeLibrary, nfDecimal };

// The base the text's prefix at i names (moving i past it): 16 after "$",
// "x" or "0x" in either case, else 10.
unsigned BaseOfPrefix(std::u16string_view s, size_t& i) {
    // "$" and a bare "x" are tested before "0x"; "0" followed by anything else stays decimal.
    if (i < s.size() && (s[i] == u'$' || s[i] == u'x' || s[i] == u'X')) {
        ++i;
        return 16;
    }
    if (i + 1 < s.size() && s[i] == u'0' && (s[i + 1] == u'x' || s[i + 1] == u'X')) {
        i += 2;
        return 16;
    }
    return 10;
}

// Builds the magnitude in the unsigned twin of T and writes value only on success.
template <class T> bool TryParse(std::u16string_view s, T& value, TNumberForm form) {
    using TMagnitude = std::make_unsigned_t<T>;
    size_t i = 0;
    while (form == nfRunTimeLibrary && i < s.size() && s[i] == u' ')
        ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) {
        negative = s[i] == u'-';
        ++i;
    }
    // The sign comes before any prefix, so "-$10" is accepted and "$-10" is not.
    const unsigned base = form == nfRunTimeLibrary ? BaseOfPrefix(s, i) : 10;
    // A text that ends after the spaces, sign or prefix ("", "-", "$") has no digits and fails.
    if (i >= s.size())
        return false;
    const auto most = TMagnitude(std::numeric_limits<T>::max());
    // Hex may use every bit, and a negative decimal may reach max+1. For int32_t that allows
    // 0xFFFFFFFF, 2147483648 and 2147483647 respectively.
    const TMagnitude limit = base == 16 ? std::numeric_limits<TMagnitude>::max()
                             : negative ? most + 1
                                        : most;
    TMagnitude magnitude = 0;
    for (; i < s.size(); ++i) {
        const int digit = HexDigitValue(s[i]);
        if (digit < 0 || unsigned(digit) >= base)
            return false;
        // Rejects a step that would pass the limit. With limit 2147483647 and magnitude 214748364,
        // digit 8 gives (2147483647-8)/10 = 214748363 < 214748364 and fails, while digit 7 gives
        // 214748364 and passes.
        if (magnitude > (limit - TMagnitude(digit)) / base)
            return false;
        magnitude = TMagnitude(magnitude * base + TMagnitude(digit));
    }
    // Negation wraps in unsigned arithmetic: "-$FFFFFFFF" gives 0 - 0xFFFFFFFF = 1, and
    // "$FFFFFFFF" converts to -1.
    value = T(negative ? TMagnitude(0 - magnitude) : magnitude);
    return true;
}

} // namespace

bool TryParseInt32(std::u16string_view text, int32_t& value) {
    return TryParse(text, value, nfRunTimeLibrary);
}

bool TryParseInt64(std::u16string_view text, int64_t& value) {
    return TryParse(text, value, nfRunTimeLibrary);
}

bool TryParseDecimalInt32(std::u16string_view text, int32_t& value) {
    return TryParse(text, value, nfDecimal);
}

// Any character that is not an ASCII hex digit, a space included, gives -1, so trailing text fails
// the parse.
int HexDigitValue(char16_t c) {
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    return -1;
}

} // namespace qm7::platform
