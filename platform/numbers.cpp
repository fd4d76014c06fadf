#include "platform/numbers.h"

#include <limits>
#include <type_traits>

namespace qm7::platform {

namespace {

template <class T> bool TryParse(std::u16string_view s, T& value) {
    using TMagnitude = std::make_unsigned_t<T>;
    size_t i = 0;
    while (i < s.size() && s[i] == u' ')
        ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) {
        negative = s[i] == u'-';
        ++i;
    }
    unsigned base = 10;
    if (i < s.size() && (s[i] == u'$' || s[i] == u'x' || s[i] == u'X')) {
        base = 16;
        ++i;
    } else if (i + 1 < s.size() && s[i] == u'0' && (s[i + 1] == u'x' || s[i + 1] == u'X')) {
        base = 16;
        i += 2;
    }
    if (i >= s.size())
        return false;
    const auto most = TMagnitude(std::numeric_limits<T>::max());
    const TMagnitude limit = base == 16 ? std::numeric_limits<TMagnitude>::max()
                             : negative ? most + 1
                                        : most;
    TMagnitude magnitude = 0;
    for (; i < s.size(); ++i) {
        const int digit = HexDigitValue(s[i]);
        if (digit < 0 || unsigned(digit) >= base)
            return false;
        if (magnitude > (limit - TMagnitude(digit)) / base)
            return false;
        magnitude = TMagnitude(magnitude * base + TMagnitude(digit));
    }
    value = T(negative ? TMagnitude(0 - magnitude) : magnitude);
    return true;
}

} // namespace

bool TryParseInt32(std::u16string_view text, int32_t& value) {
    return TryParse(text, value);
}

bool TryParseInt64(std::u16string_view text, int64_t& value) {
    return TryParse(text, value);
}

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
