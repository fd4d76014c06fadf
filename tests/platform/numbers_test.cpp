/*
 * Tests the integer parsers against tables of expected results. TryParseInt32 and TryParseInt64
 * accept leading spaces, one sign, and decimal digits or a $, x, X or 0x hexadecimal prefix.
 * TryParseDecimalInt32 takes only a sign and decimal digits. On rejected text every parser must
 * return false and leave its output untouched.
 */
#include "platform/numbers.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace qm7::platform {
namespace {

// Expected values from Free Pascal's TryStrToInt64 (Delphi mode); the 32-bit
// column is that value where it fits 32 bits, or a hexadecimal value taken as
// 32 bits ($FFFFFFFF is -1), as Delphi's TryStrToInt gives.
TEST(Numbers, TryParseReadsTheRunTimeLibraryForm) {
    struct Case {
        std::u16string text;
        // An empty optional means the text must be rejected at that width.
        std::optional<int32_t> as32;
        std::optional<int64_t> as64;
    };
    // A hexadecimal value is taken as 32 bits for the 32-bit parse, so $FFFFFFFF is -1 and
    // -$FFFFFFFF is 1, while the 64-bit parse keeps 4294967295. 2147483648 overflows 32 bits but
    // fits 64, and leading zeros do not count against the width, even past twenty digits.
    const Case cases[] = {
        {u" 12", 12, 12},
        {u"12 ", {}, {}},
        {u"+5", 5, 5},
        {u"-0", 0, 0},
        {u"$FFFFFFFF", -1, 4294967295},
        {u"-$FFFFFFFF", 1, -4294967295},
        {u"x10", 16, 16},
        {u"X1f", 31, 31},
        {u"0x10", 16, 16},
        {u"-0x10", -16, -16},
        {u" -$10", -16, -16},
        {u"$", {}, {}},
        {u"0x", {}, {}},
        {u"+", {}, {}},
        {u"", {}, {}},
        {u"+-1", {}, {}},
        {u"- 1", {}, {}},
        {u"1_0", {}, {}},
        {u"%101", {}, {}}, // binary and octal are not the run-time library's
        {u"&17", {}, {}},
        {u"2147483647", 2147483647, 2147483647},
        {u"2147483648", {}, 2147483648},
        {u"-2147483648", INT32_MIN, -2147483648},
        {u"-2147483649", {}, -2147483649},
        {u"$100000000", {}, 4294967296},
        {u"9223372036854775807", {}, INT64_MAX},
        {u"9223372036854775808", {}, {}},
        {u"-9223372036854775808", {}, INT64_MIN},
        {u"$FFFFFFFFFFFFFFFF", {}, -1},
        {u"$10000000000000000", {}, {}},
        {u"00000000000000000000012", 12, 12},
        {u"$0000000000FF", 255, 255},
        {u"\uFF11", {}, {}}, // a full-width digit
    };
    for (const Case& c : cases) {
        // The trace narrows each UTF-16 unit to one char, which reads correctly only for ASCII
        // text.
        SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
        // Seeding with 77 shows that a failed parse leaves the output as it was.
        int32_t v32 = 77;
        EXPECT_EQ(TryParseInt32(c.text, v32), c.as32.has_value());
        EXPECT_EQ(v32, c.as32.value_or(77));
        int64_t v64 = 77;
        EXPECT_EQ(TryParseInt64(c.text, v64), c.as64.has_value());
        EXPECT_EQ(v64, c.as64.value_or(77));
    }
}

TEST(Numbers, TryParseDecimalTakesSignAndDigitsOnly) {
    // The decimal-only parser refuses the leading space and every hex prefix that TryParseInt32
    // accepts.
    const std::pair<std::u16string, std::optional<int32_t>> cases[] = {
        {u"65", 65},  {u"-2147483648", INT32_MIN},
        {u"+7", 7},   {u"2147483648", {}},
        {u" 65", {}}, {u"65 ", {}},
        {u"$41", {}}, {u"0x41", {}},
        {u"x41", {}}, {u"", {}},
        {u"-", {}},   {u"+-1", {}},
    };
    for (const auto& [text, expected] : cases) {
        int32_t v = 77;
        EXPECT_EQ(TryParseDecimalInt32(text, v), expected.has_value())
            << std::string(text.begin(), text.end());
        EXPECT_EQ(v, expected.value_or(77));
    }
}

} // namespace
} // namespace qm7::platform
