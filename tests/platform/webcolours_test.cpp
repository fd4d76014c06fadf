/*
 * Checks the table of CSS colour names and the two lookups built on it. The table holds 140 clWeb
 * identifiers, sorted by lower-cased name, with values written 0x00BBGGRR. IdentToWebColor matches
 * a name regardless of case. WebColorToIdent returns the first name in table order that carries a
 * value. Both write their output only when they succeed.
 */
#include "platform/webcolours.h"

#include <algorithm>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "platform/text.h"

namespace qm7::platform {
namespace {

// Values from Python's webcolors (CSS3 names), written as 0x00BBGGRR.
TEST(WebColours, TableHoldsTheCssColoursInOrder) {
    const auto& table = WebNamedColors();
    ASSERT_EQ(table.size(), 140u); // the 147 CSS names less the seven "grey" spellings
    std::set<int32_t> values;
    for (const TIdentMapEntry& e : table) {
        EXPECT_EQ(e.Name.substr(0, 5), u"clWeb");
        EXPECT_EQ(e.Name.find(u"Grey"), std::u16string::npos);
        values.insert(e.Value);
    }
    // Two pairs of names share a value, so the 140 names give 138 distinct values.
    EXPECT_EQ(values.size(), 138u); // Aqua = Cyan and Fuchsia = Magenta
    EXPECT_TRUE(std::ranges::is_sorted(table, {},
                                       [](const TIdentMapEntry& e) { return LowerCase(e.Name); }));
    EXPECT_EQ(table.front(), (TIdentMapEntry{0xFFF8F0, u"clWebAliceBlue"}));
    EXPECT_EQ(table.back(), (TIdentMapEntry{0x32CD9A, u"clWebYellowGreen"}));
}

TEST(WebColours, IdentifiersMapToValuesIgnoringCase) {
    struct Case {
        std::u16string ident;
        int32_t value;
    };
    const Case cases[] = {
        {u"clWebSnow", 0xFAFAFF},          {u"CLWEBSNOW", 0xFAFAFF},
        {u"clwebdarkslateblue", 0x8B3D48}, {u"clWebLemonChiffon", 0xCDFAFF},
        {u"clWebGold", 0x00D7FF},          {u"clWebDarkGoldenRod", 0x0B86B8},
        {u"clWebNavy", 0x800000},          {u"clWebCyan", 0xFFFF00},
    };
    for (const Case& c : cases) {
        int32_t value = -7;
        EXPECT_TRUE(IdentToWebColor(c.ident, value)) << Utf16ToUtf8(c.ident);
        EXPECT_EQ(value, c.value) << Utf16ToUtf8(c.ident);
    }
    // Matching is exact apart from case, so the bare "Snow", the prefix alone and a trailing space
    // all fail.
    for (std::u16string_view unknown : {u"clWebGrey", u"Snow", u"clWeb", u"", u"clWebSnow "}) {
        int32_t value = -7;
        EXPECT_FALSE(IdentToWebColor(unknown, value)) << Utf16ToUtf8(unknown);
        EXPECT_EQ(value, -7);
    }
}

TEST(WebColours, ValueMapsToTheFirstIdentifierOfIt) {
    std::u16string ident;
    // 0xFFFF00 is held by both Aqua and Cyan. Aqua comes first in the sorted table, so it is
    // returned.
    EXPECT_TRUE(WebColorToIdent(0xFFFF00, ident));
    EXPECT_EQ(ident, u"clWebAqua");
    EXPECT_TRUE(WebColorToIdent(0xFF00FF, ident));
    EXPECT_EQ(ident, u"clWebFuchsia");
    EXPECT_TRUE(WebColorToIdent(0xFAFAFF, ident));
    EXPECT_EQ(ident, u"clWebSnow");
    ident = u"unchanged";
    EXPECT_FALSE(WebColorToIdent(0x123456, ident));
    EXPECT_FALSE(WebColorToIdent(-16777201, ident)); // a system colour
    EXPECT_EQ(ident, u"unchanged");
}

} // namespace
} // namespace qm7::platform
