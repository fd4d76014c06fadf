/*
 * Checks the table that turns a heading number into its text. A number plus 32768 selects the hint
 * that goes with a heading. It also checks that each named entry in base_heading_consts matches
 * the text WideHStringFromN gives for the number in its name, and that Find looks entries up by
 * those names.
 */
#include "runtime2/headings/base_heading_consts.h"

#include <climits>
#include <set>
#include <string>

#include <gtest/gtest.h>

namespace qm7 {
namespace {

TEST(HeadingTexts, ByNumber) {
    // Each pair is a number and the text expected back; an empty text means no text for that
    // number. For example, 32870 is 32768 + 102, so it asks for the hint of heading 102 and
    // expects "frequency". The extremes, INT32_MIN, INT32_MAX and negatives, must all come back
    // empty rather than index outside a table.
    const std::pair<int32_t, std::u16string> cases[] = {
        {100, u"N"},
        {32870, u"frequency"},
        {101 + 32768, u""},
        {0, u""},
        {99, u""},
        {2028, u"1-letter words"},
        {2077, u"50-letter words"},
        {1101, u"Concordance"},
        {2911, u"Log L."},
        {32768 + 1115, u"% position in its text"},
        {1801, u"filename"},
        {32768 + 1206, u"plot of distribution in the text"},
        {3408, u"Set"},
        {32768 + 2106, u"text times & dates"},
        // Numbers without a text: beyond a table, kinds without one, no hint.
        {2078, u""},
        {3409, u""},
        {700, u""},  // keywords shown as a word list
        {1700, u""}, // clump list
        {2400, u""}, // word-list index
        {4300, u""},
        {32768 + 2000, u""},
        {32767, u""},
        {32768, u""},
        {-1, u""},
        {-32768 + 100, u""},
        {INT32_MIN, u""},
        {INT32_MAX, u""},
        {INT32_MAX - 32768 + 1, u""},
    };
    // The number is streamed into each failure so a wrong row can be found among the cases.
    for (const auto& [n, text] : cases)
        EXPECT_EQ(WideHStringFromN(n), text) << n;
}

TEST(HeadingTexts, EntriesNamedAfterTheirNumbers) {
    const auto entries = base_heading_consts::Entries();
    std::set<std::string> names;
    int headings = 0, hints = 0;
    for (const TMessageEntry* e : entries) {
        const std::string name = e->name;
        names.insert(name);
        const bool hint = name.starts_with("_QMHint");
        // "_QMHint" is 7 characters and "_QMHeading" is 10, so the rest of the name is the number.
        // For example, "_QMHint1115" gives "1115".
        const std::string digits = name.substr(hint ? 7 : 10);
        ASSERT_TRUE(hint || name.starts_with("_QMHeading")) << name;
        // Hint names carry the heading's number, so 32768 is added back. "_QMHint1115" becomes
        // 33883, the same number that WideHStringFromN is asked for in the ByNumber cases.
        const int32_t number = std::stoi(digits) + (hint ? 32768 : 0);
        EXPECT_EQ(WideHStringFromN(number), LoadResString(*e)) << name;
        // Find must return the very entry pointer held in the list, not an equal copy.
        EXPECT_EQ(base_heading_consts::Find(name), e);
        (hint ? hints : headings)++;
    }
    // A set smaller than the list would mean two entries share a name.
    EXPECT_EQ(names.size(), entries.size());
    EXPECT_EQ(headings, 238); // the columns of the 21 tables
    // 238 - 108 = 130 hints, so 108 headings have no hint entry.
    EXPECT_EQ(hints, 238 - 108);
    EXPECT_EQ(LoadResString(*base_heading_consts::Find("_QMHeading2077")), u"50-letter words");
    // Neither name is in the table, so Find returns nullptr. Heading 100 has no hint, and 99 is
    // below any heading number.
    EXPECT_EQ(base_heading_consts::Find("_QMHint100"), nullptr);
    EXPECT_EQ(base_heading_consts::Find("_QMHeading99"), nullptr);
}

} // namespace
} // namespace qm7
