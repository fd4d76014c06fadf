/*
 * Checks the collation helpers: CachedCollator hands back one collator for each locale and flag
 * combination and null for an unknown locale unless the root order is asked for. The comparison
 * cases check that each flag changes only what it names, that swapping the arguments negates the
 * result, and that comparing sort keys gives the same sign as Collate. CompareFolded is checked
 * against full case folding.
 */
#include "platform/collation.h"

#include <gtest/gtest.h>

namespace qm7::platform {
namespace {

constexpr uint32_t kEnglish = 0x0409;
// A locale id that has no collator.
constexpr uint32_t kNoSuchLocale = 0x7FFF;

TEST(Collation, OneCollatorPerLocaleFlagsAndFallback) {
    const UCollator* english = CachedCollator(kEnglish, 0, false);
    ASSERT_NE(english, nullptr);
    // Asking again with the same locale and flags gives the same pointer, so the collator is
    // cached.
    EXPECT_EQ(CachedCollator(kEnglish, 0, false), english);
    EXPECT_NE(CachedCollator(kEnglish, NORM_IGNORECASE, false), english);
    EXPECT_EQ(CachedCollator(kNoSuchLocale, 0, false), nullptr);
    EXPECT_NE(CachedCollator(kNoSuchLocale, 0, true), nullptr); // the root order
}

TEST(Collation, FlagsChooseWhatCounts) {
    struct Case {
        uint32_t flags;
        std::u16string a, b;
        int expected;
    };
    const Case cases[] = {
        {0, u"a", u"A", -1},
        {NORM_IGNORECASE, u"a", u"A", 0},
        {NORM_IGNORECASE, u"e", u"\u00e9", -1},
        {NORM_IGNORENONSPACE | NORM_IGNORECASE, u"E", u"\u00e9", 0},
        {NORM_IGNORENONSPACE, u"e", u"\u00e9", 0},
        {NORM_IGNORENONSPACE, u"e", u"E", -1}, // case still counts
        {0, u"10", u"9", -1},
        {SORT_DIGITSASNUMBERS, u"10", u"9", 1},
        {0, u"co-op", u"coop", -1}, // punctuation sorts before letters
        {NORM_IGNORESYMBOLS, u"co-op", u"coop", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "flags " << c.flags << " case " << (&c - cases));
        const UCollator* collator = CachedCollator(kEnglish, c.flags, false);
        EXPECT_EQ(Collate(collator, c.a, c.b), c.expected);
        // Swapping the two texts must negate the result, so each case checks both orders.
        EXPECT_EQ(Collate(collator, c.b, c.a), -c.expected);
        const int by_keys = CollationKey(collator, c.a).compare(CollationKey(collator, c.b));
        // The key comparison gives any sign, and (x > 0) − (x < 0) reduces it to −1, 0 or 1 to
        // match Collate.
        EXPECT_EQ((by_keys > 0) - (by_keys < 0), c.expected);
    }
}

// Expected results from Python's str.casefold().
TEST(Collation, CompareFoldedUsesFullCaseFolding) {
    // Full folding turns sharp s into "ss", so texts of different lengths still compare equal.
    EXPECT_EQ(CompareFolded(u"STRASSE", u"stra\u00dfe"), 0);
    EXPECT_EQ(CompareFolded(u"\u03a3\u0391", u"\u03c3\u03b1"), 0);
    EXPECT_EQ(CompareFolded(u"abc", u"ABD"), -1);
    EXPECT_EQ(CompareFolded(u"b", u"A"), 1);
}

} // namespace
} // namespace qm7::platform
