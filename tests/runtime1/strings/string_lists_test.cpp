// String lists, tab fields, clean-up, positions, code pages and file names.
// Dates were worked out with Python's datetime, float bits with its struct
// module, code-page bytes with its codecs, and "%0.n" with Free Pascal's
// Format.
#include "runtime1/strings/my_string_functions.h"

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/datetime.h"
#include "platform/recordingcanvas.h"
#include "platform/settings.h"
#include "platform/text.h"
#include "runtime1/core/myKpSmall.h"

namespace qm7 {
namespace {

using platform::TStringList;
using Strings = std::vector<std::u16string>;

// Copies the list's strings into a vector in index order, so one EXPECT_EQ compares a whole list
// and prints every item when it fails.
Strings ItemsOf(const TStringList& list) {
    Strings items;
    for (int k = 0; k < list.Count(); ++k)
        items.push_back(list.Strings(k));
    return items;
}

// Builds an owned list by adding the items in order. Tests that change a list give the variable a
// fresh list instead of clearing the old one.
std::unique_ptr<TStringList> ListOf(const Strings& items) {
    auto list = std::make_unique<TStringList>();
    for (const auto& s : items)
        list->Add(s);
    return list;
}

// Used to stream the input into failure messages, and to compare UTF-16 results as UTF-8 so that a
// mismatch prints readably.
std::string U8(std::u16string_view s) {
    return platform::Utf16ToUtf8(s);
}

// ---- splitting and joining ----

TEST(StringLists, Splitting) {
    // comma holds what CommaSeparatedStrings should give. at_comma holds what the plain split at
    // ',' should give. Across the cases, the comma form trims spaces around pieces and drops a
    // final empty piece, while the plain split keeps spaces and a trailing empty item. Empty text
    // gives no items in the comma form and one empty item in the plain split.
    struct Case {
        std::u16string text;
        Strings comma, at_comma;
    };
    const std::vector<Case> cases = {
        {u"a, b,c", {u"a", u"b", u"c"}, {u"a", u" b", u"c"}},
        {u"a,b", {u"a", u"b"}, {u"a", u"b"}},
        {u"a,", {u"a"}, {u"a", u""}},
        {u"", {}, {u""}},
        {u"a, b, c ", {u"a", u"b", u"c"}, {u"a", u" b", u" c "}},
        {u",x,,y", {u"", u"x", u"", u"y"}, {u"", u"x", u"", u"y"}},
        {u"a,b,", {u"a", u"b"}, {u"a", u"b", u""}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ItemsOf(*CommaSeparatedStrings(c.text)), c.comma) << U8(c.text);
        EXPECT_EQ(ItemsOf(*StringListFromString(u',', c.text)), c.at_comma) << U8(c.text);
    }
    // CR as separator: CR LF and a lone CR both end a piece.
    EXPECT_EQ(ItemsOf(*StringListFromString(u"a\r\nb\rc")), (Strings{u"a", u"b", u"c"}));

    // The text is split at the mark: "x=y" gives "x" and "y". Without the mark, the whole text
    // lands in before. An empty mark leaves after empty.
    const TTwoStringHalves halves = StringHalvesSplitAtMark(u"=", u"x=y");
    EXPECT_EQ(halves.before, u"x");
    EXPECT_EQ(halves.after, u"y");
    EXPECT_EQ(StringHalvesSplitAtMark(u"=", u"xy").before, u"xy");
    EXPECT_EQ(StringHalvesSplitAtMark(u"", u"xy").after, u"");
}

TEST(StringLists, QuotedFields) {
    struct Case {
        std::u16string text;
        Strings fields;
        // The return value is the field count, negated when a quote is left open: "a\t\"b c"
        // yields two fields and -2.
        int32_t count;
    };
    const std::vector<Case> cases = {
        {u"a\t\"b c\"\td", {u"a", u"b c", u"d"}, 3},
        {u"a\t\"b c", {u"a", u"b c"}, -2},
        {u"", {}, 0},
        {u"a\t\tb", {u"a", u"", u"b"}, 3},
        {u"\"a\tb\"", {u"a", u"b", u""}, 3}, // a separator splits inside quotes too
        {u"x\t", {u"x", u""}, 2},
    };
    // One list serves every case. The exact field checks show that each call replaces the list's
    // contents, since a three-field case is followed by a two-field one.
    TStringList list;
    for (const Case& c : cases) {
        EXPECT_EQ(StringToStringList(u'\t', c.text, list), c.count) << U8(c.text);
        EXPECT_EQ(ItemsOf(list), c.fields) << U8(c.text);
    }
    // The empty middle line produces no row, so there are two rows. Row 1 comes from the quoted
    // line, which is still split at its inner comma and gets a trailing empty field.
    const TArrayOfStringLists rows = ArrayOfStringlists(*ListOf({u"a,b", u"", u"\"c,d\""}), u',');
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(ItemsOf(*rows[1]), (Strings{u"c", u"d", u""}));
}

TEST(StringLists, Joining) {
    const auto list = ListOf({u"one", u"", u"two", u"three"});
    // Empty items are skipped, so there is no ",," between one and two.
    EXPECT_EQ(StringListToString(u',', *list), u"one,two,three");
    // The third argument is the index to start from: index 2 starts at "two".
    EXPECT_EQ(StringListToString(u',', *list, 2, 0), u"two,three");
    // A limit of 5 stops the join early and ends it with " etc.". A limit of 100 is large enough
    // to keep every item.
    EXPECT_EQ(StringListToString(u',', *list, 0, 5), u"one,two etc.");
    EXPECT_EQ(StringListToString(u',', *list, 0, 100), u"one,two,three");
    // The separator is placed only when the existing text is non-empty.
    EXPECT_EQ(AddToListWithSeparatorIfNeeded(u"", u"a", u"; "), u"a");
    EXPECT_EQ(AddToListWithSeparatorIfNeeded(u"x", u"a", u"; "), u"x; a");
    EXPECT_EQ(AddWithTab(u"x", u"a"), u"x\ta");
}

TEST(StringLists, TrimmingKeepsOneEmptyLine) {
    bool processing = false;
    auto list = ListOf({u"  a", u"", u"", u"b", u"c"});
    // With the true flag, the two empty lines shrink to one and processing is set to true.
    TrimAStringlist(*list, true, {}, processing);
    EXPECT_EQ(ItemsOf(*list), (Strings{u"a ", u"", u"b", u"c"}));
    EXPECT_TRUE(processing);

    // The last line is treated like the others.
    list = ListOf({u"a", u" ", u"b\t", u" "});
    // In this three-argument form, whitespace-only lines vanish entirely, the final one included,
    // and the tab after "b" comes out as a space.
    TrimAStringlist(*list, {}, processing);
    EXPECT_EQ(ItemsOf(*list), (Strings{u"a", u"b "}));

    // The owner stops the walk from the progress method.
    list = ListOf({u" a", u" b", u" c"});
    // The callback clears processing on its first call, which reports 0 percent. Only " a" has
    // been trimmed by then, and the walk stops.
    std::vector<int32_t> told;
    TrimAStringlist(
        *list, false,
        [&](int32_t pct) {
            told.push_back(pct);
            processing = false;
        },
        processing);
    EXPECT_EQ(ItemsOf(*list), (Strings{u"a ", u" b", u" c"}));
    EXPECT_EQ(told, (std::vector<int32_t>{0}));
}

TEST(StringLists, RemovingReversingReducing) {
    auto list = ListOf({u"keep", u"x1", u"keep2", u"x2"});
    // Every line for which the predicate is true is deleted, while the remaining lines keep their
    // order.
    StringListRemoveLinesMeetingCondition(list.get(),
                                          [](const std::u16string& l) { return l[0] == u'x'; });
    EXPECT_EQ(ItemsOf(*list), (Strings{u"keep", u"keep2"}));
    // A null list with an empty predicate is expected to return without touching anything.
    StringListRemoveLinesMeetingCondition(nullptr, {});

    // For each line, chuck drops it and convert_it swaps in converted. Here "b" is dropped, "c"
    // becomes "C!", and "a" passes unchanged.
    const auto converted =
        StringListRemovingAnyLines(*ListOf({u"a", u"b", u"c"}), [](const std::u16string& l) {
            TConvertedStringAnd2BooleansRec r;
            r.chuck = l == u"b";
            r.convert_it = l == u"c";
            r.converted = u"C!";
            return r;
        });
    EXPECT_EQ(ItemsOf(*converted), (Strings{u"a", u"C!"}));

    list = ListOf({u"a", u"b", u"c"});
    ReverseAStringList(*list);
    EXPECT_EQ(ItemsOf(*list), (Strings{u"c", u"b", u"a"}));
    // After reversal each attached integer is minus the item's old index. "c" was at index 2, now
    // sits at 0 and carries -2; "a" was at 0 and carries 0.
    EXPECT_EQ(list->Integers(0), -2);
    EXPECT_EQ(list->Integers(2), 0);

    list = ListOf({u"a", u"b", u"c", u"d", u"e"});
    // Seeding first makes the random choice of lines repeatable between runs.
    RandomizeStringFunctions(7);
    EXPECT_EQ(RandomReduceStringlist(*list, 2), 2);
    // A negative target empties the list and reports 0.
    EXPECT_EQ(RandomReduceStringlist(*list, -3), 0);
    EXPECT_EQ(list->Count(), 0);
}

TEST(StringLists, AttachedNumbersFormatted) {
    auto list = ListOf({u"x"});
    list->SetInteger(0, 0x449A522B); // 1234.5678f
    // The attached integer is read as float bits and appended after the separator. It is rounded
    // to a whole number with a thousands comma, giving 1,235.
    FormatStringListWithPOintersAsSingles(*list, u"\t");
    EXPECT_EQ(list->Strings(0), u"x\t1,235");

    list = ListOf({u"a", u"b"});
    list->SetInteger(0, 7);
    list->SetInteger(1, -12);
    // The format is applied to each item's attached integer, and the pieces are concatenated with
    // no extra separator.
    EXPECT_EQ(StringListAsStringWithPointersFormattedAs(*list, u"=%d;"), u"a=7;b=-12;");
}

TEST(StringLists, CustomOrder) {
    // The empty item between the commas is dropped. Items are ordered longest first, so "aa"
    // leads.
    const auto prepared = CustomSortPreparedStringlist(u"b, aa, , c");
    // Longest first; each item keeps its place among the kept ones.
    EXPECT_EQ(ItemsOf(*prepared), (Strings{u"aa", u"b", u"c"}));
    // The attached integer is the rank in the given order: b is 0, aa is 1, c is 2.
    EXPECT_EQ(prepared->Integers(0), 1);
    EXPECT_EQ(prepared->Integers(1), 0);
    EXPECT_EQ(prepared->Integers(2), 2);

    // Each matched item is replaced, one character per matched character, by '@' plus its rank. So
    // b becomes '@', each a of "aa" becomes 'A', and c becomes 'B'. Unmatched characters such as x
    // stay as they are.
    EXPECT_EQ(NormalisedLineForCustomSort(u"aab", *prepared), u"AA@");
    EXPECT_EQ(NormalisedLineForCustomSort(u"cxb", *prepared), u"Bx@");

    // The lines sort by their normalised keys: "@2" < "AA" < "B1" < "x" in code order. The
    // attached integers give each line's index in the input: b2 was 2 and x was 3.
    const auto sorted = CustomLinesSorted(*ListOf({u"c1", u"aa", u"b2", u"x"}), *prepared);
    EXPECT_EQ(ItemsOf(*sorted), (Strings{u"b2", u"aa", u"c1", u"x"}));
    EXPECT_EQ(sorted->Integers(0), 2);
    EXPECT_EQ(sorted->Integers(3), 3);
}

// ---- tab fields ----

class TabFieldsTest : public ::testing::Test {
protected:
    // Fixing the current time lets failed date parses be checked against a known value. TearDown
    // releases it so other tests see the real clock.
    void SetUp() override { platform::PinNow(50000.25); }
    void TearDown() override { platform::UnpinNow(); }
};

TEST_F(TabFieldsTest, Parts) {
    // AfterTabPart keeps everything after the first tab, later tabs included. PreTabPart is empty
    // when the text has no tab.
    EXPECT_EQ(AfterTabPart(u"a\tb\tc"), u"b\tc");
    EXPECT_EQ(AfterTabPart(u"abc"), u"");
    EXPECT_EQ(PreTabPart(u"a\tb"), u"a");
    EXPECT_EQ(PreTabPart(u"ab"), u"");
    EXPECT_EQ(PreTabPathAndFilenameOf(u"/x/y.txt\t3"), u"/x/y.txt");
    EXPECT_EQ(PreTabFilenameOf(u"/x/y.txt\t3"), u"y.txt");
    // The filename is cut after the last folder separator, whether that is '/' or '\\'.
    EXPECT_EQ(PreTabFilenameOf(u"c:\\x\\z.txt\t3"), u"z.txt");
    const auto list = ListOf({u"a.txt", u"b.txt\t1", u"a.txt\t2"});
    // "a.txt" with no tab has an empty pre-tab part, so it does not match. The first match is
    // "a.txt\t2" at index 2.
    EXPECT_EQ(IndexOfPreTabFnameOnly(*list, u"a.txt"), 2);
    EXPECT_EQ(IndexOfPreTabFnameOnly(*list, u"c.txt"), -1);
}

TEST_F(TabFieldsTest, Dates) {
    // Dates are read day first. The time 12:30:10 is 45010 seconds, and 45010 / 86400 =
    // 0.520949074 of a day, added to the day number.
    EXPECT_DOUBLE_EQ(AfterTabDateOf(u"f\t29/02/2000 12:30:10"), 36585.520949074074);
    EXPECT_DOUBLE_EQ(AfterTabDateOf(u"f\t29/02/2000"), 36585.0);
    // 30 February is not a valid date, so the pinned now is returned, just as it is when there is
    // no tab.
    EXPECT_DOUBLE_EQ(AfterTabDateOf(u"f\t30/02/2000"), 50000.25); // now
    EXPECT_DOUBLE_EQ(AfterTabDateOf(u"no tab"), 50000.25);
}

TEST_F(TabFieldsTest, Comparators) {
    auto list = ListOf({u"a\t10", u"b\t2"});
    // With the flag true, "b\t2" comes first. Text order would put "10" before "2", so the integer
    // after the tab is compared as a number.
    SetSortDescendingAndSort(true, *list, StringListCompareStringsIntegerAfterTab);
    EXPECT_EQ(list->Strings(0), u"b\t2");
    SetSortDescendingAndSort(false, *list, StringListCompareStringsIntegerAfterTab);
    EXPECT_EQ(list->Strings(0), u"a\t10");
    // For the filename comparator, the flag likewise flips which of a and b leads.
    SetSortDescendingAndSort(true, *list, StringListCompareStringsFilenamePreTab);
    EXPECT_EQ(list->Strings(0), u"b\t2");
    SetSortDescendingAndSort(false, *list, StringListCompareStringsFilenamePreTab);
    EXPECT_EQ(list->Strings(0), u"a\t10");

    // Dates are day first, so 02/01/2001 is 2 January. With the flag true, the unparsable line
    // sorts above 2001, and 1999 comes last.
    list = ListOf({u"old\t01/01/1999", u"new\t02/01/2001", u"bad\tnot a date"});
    SetSortDescendingAndSort(true, *list, StringListCompareStringsDateAfterTab);
    EXPECT_EQ(ItemsOf(*list),
              (Strings{u"bad\tnot a date", u"new\t02/01/2001", u"old\t01/01/1999"}));
    SetSortDescendingAndSort(false, *list, StringListCompareStringsDateAfterTab);
    EXPECT_EQ(list->Strings(0), u"old\t01/01/1999");
}

// ---- clean-up ----

// The clean-up loops yield to the host at every character.
TEST(CleanUp, YieldAtEveryCharacter) {
    // The callback counts every yield. Each of the four calls walks the six-character text, so 4 ×
    // 6 = 24 calls are expected. Their results are not checked here.
    int calls = 0;
    AYieldProcessProc = [&calls] { ++calls; };
    const std::u16string text = u"a  b\nc";
    int32_t count = 0;
    StrippedDoubleSpaces(text);
    StripWhiteSpaceAndCRLFW(text, int64_t(text.size()));
    UnixStringToWindowsStringW(count, text);
    StrippedOfChars(text, u" ");
    EXPECT_EQ(calls, 4 * int(text.size()));

    // The hook captures a local by reference, so it must be cleared before the test returns, or a
    // later test would call into a dead frame.
    AYieldProcessProc = nullptr;
}

TEST(CleanUp, SpacesAndCharacters) {
    struct Case {
        std::u16string in, out;
    };
    // A single '&' is removed and "&&" becomes one '&'. "&&&" therefore gives "&", and a trailing
    // lone '&' disappears.
    for (const Case& c :
         std::vector<Case>{{u"&File && more", u"File & more"}, {u"&&&", u"&"}, {u"a&", u"a"}})
        EXPECT_EQ(StrippedOfSingleAmpersands(c.in), c.out) << U8(c.in);
    for (const Case& c : std::vector<Case>{{u"a  b   c", u"a b c"}, {u"  ", u" "}, {u"", u""}})
        EXPECT_EQ(StrippedDoubleSpaces(c.in), c.out) << U8(c.in);
    EXPECT_EQ(StrippedOfChar(u"a-b-c", u'-'), u"abc");
    EXPECT_EQ(StrippedOfChars(u"a-b+c", u"+-"), u"abc");
    EXPECT_EQ(StrippedOfCommas(u"1,000,000"), u"1000000");
    // Spaces, and a space before a tab, go when punctuation follows. Spaces between words and a
    // trailing space stay. U+00BF counts as punctuation.
    for (const Case& c : std::vector<Case>{{u"a , b .", u"a, b."},
                                           {u"a \t !", u"a\t!"},
                                           {u"a  b", u"a  b"},
                                           {u"end ", u"end "},
                                           {u"x \u00BF", u"x\u00BF"}})
        EXPECT_EQ(U8(StrippedSpacesBeforePunctuation(c.in)), U8(c.out)) << U8(c.in);
    // From the given position, spaces and CR LF are skipped to reach ','. A letter, the end of the
    // text, or a start past the end gives false.
    EXPECT_TRUE(NextValidCharIsPunctuation(2, u"a \r\n,"));
    EXPECT_FALSE(NextValidCharIsPunctuation(2, u"a  b"));
    EXPECT_FALSE(NextValidCharIsPunctuation(2, u"a  "));
    EXPECT_FALSE(NextValidCharIsPunctuation(99, u"a"));

    // The second argument caps how much text is read. With 4, only "ab  " is taken and its run of
    // spaces becomes one space. A negative cap gives an empty result.
    EXPECT_EQ(StripWhiteSpaceAndCRLFW(u"a \t\r\n b", 10), u"a b");
    EXPECT_EQ(StripWhiteSpaceAndCRLFW(u"ab  cd", 4), u"ab ");
    EXPECT_EQ(StripWhiteSpaceAndCRLFW(u"ab", -1), u"");

    // The ideographic space U+3000, tabs and newlines are trimmed at both ends. Inner spaces
    // remain.
    EXPECT_EQ(WideTrimSpaceOnly(u"\u3000 a b\t\n"), u"a b");
    EXPECT_EQ(WideTrimSpaceOnly(u" \t "), u"");
    EXPECT_EQ(DoubleQuotesAdded(u" a "), u"\"a\"");
    // Every double quote is removed and the result is trimmed.
    EXPECT_EQ(DoubleQuotesRemoved(u" \"a\" b\" "), u"a b");
    EXPECT_EQ(RemovedInitialChar(u"#a", u'#'), u"a");
    EXPECT_EQ(RemovedInitialChar(u"a#", u'#'), u"a#");
}

TEST(CleanUp, LineEnds) {
    struct Case {
        std::u16string in;
        int32_t n;
        std::u16string out;
    };
    // The number is how many line ends in a row survive. With 1, three CR LFs become one. Runs of
    // LF alone are left untouched. With 0, four lone CRs come out as two.
    const std::vector<Case> ends = {
        {u"a\r\n\r\n\r\nb", 1, u"a\r\nb"},
        {u"a\r\n\r\n\r\nb", 2, u"a\r\n\r\nb"},
        {u"a\r\n", 1, u"a\r\n"},
        {u"a\rb", 1, u"a\rb"}, // a lone CR is not doubled
        {u"a\n\n\n\nb", 1, u"a\n\n\n\nb"},
        {u"a\r\r\r\rb", 0, u"a\r\rb"},
        {u"\r\n\r\n\r\n\r\n\r\n", 2, u"\r\n\r\n"},
    };
    for (const Case& c : ends)
        EXPECT_EQ(U8(StrippedMultipleLineEnds(c.in, c.n)), U8(c.out)) << U8(c.in) << c.n;
    // Without a count, a double CR LF becomes one, as with a count of 1.
    EXPECT_EQ(StrippedMultipleLineEnds(u"a\r\n\r\nb"), u"a\r\nb");

    // The first line keeps its indent; every later line loses its leading spaces.
    EXPECT_EQ(StrippedSpacesAtLineStarts(u"  a\r\n  b\r\n\r\n c"), u"  a\r\nb\r\n\r\nc");
    // Whitespace-only lines are removed. The final "  " has no line end after it and stays.
    EXPECT_EQ(RemovedEmptyLinesOf(u"a\r\n \t\r\n\r\nb\r\n  "), u"a\r\nb\r\n  ");
    EXPECT_EQ(RemovedEmptyLinesOf(u"\r\n"), u"");

    struct UnixCase {
        std::u16string in, out;
        int32_t count;
    };
    // The count is the number of line ends rewritten. A lone LF or a lone CR becomes CR LF, and an
    // existing CR LF is left as it is. Text after an embedded NUL is dropped, so "a\n\0b\n" gives
    // "a\r\n" with a count of 1.
    const std::vector<UnixCase> unix = {
        {u"a\nb", u"a\r\nb", 1},
        {u"a\r\nb", u"a\r\nb", 0},
        {u"a\rb\n", u"a\r\nb\r\n", 2},
        {u"a\r", u"a\r\n", 1},
        {std::u16string(u"a\n\0b\n", 5), u"a\r\n", 1},
        {u"", u"", 0},
    };
    for (const UnixCase& c : unix) {
        // The count starts at -1 to show that the call always writes it, even for empty input.
        int32_t count = -1;
        EXPECT_EQ(U8(UnixStringToWindowsStringW(count, c.in)), U8(c.out)) << U8(c.in);
        EXPECT_EQ(count, c.count) << U8(c.in);
        // The narrow form is fed the UTF-8 text and must give the same result.
        std::string narrow = UnixStringToWindowsString(count, U8(c.in));
        EXPECT_EQ(narrow, U8(c.out));
    }
}

TEST(CleanUp, ChunksCaseAndCodePoints) {
    // Each line starts with the prefix. A break comes at the first separator once the chunk
    // reaches the length: with 4, the break falls after "bb ". An empty separator means the text
    // is never broken.
    EXPECT_EQ(StringInNCharacterChunks(u"aa bb cc dd", u"> ", u" ", 4), u"> aa bb \r\n> cc dd");
    EXPECT_EQ(StringInNCharacterChunks(u"abc", u"> ", u"", 1), u"> abc");
    // Every separator past the length ends a line, the final one included.
    EXPECT_EQ(StringInNCharacterChunks(u"a b ", u"", u" ", 1), u"a \r\nb \r\n");

    // With true, each word's first letter is raised, also after '-', '[' and '`', and the rest is
    // lowered. With false, only the first letter is raised and everything else is lowered.
    EXPECT_EQ(TitleCase(u"the CAT-sat", true), u"The Cat-Sat");
    EXPECT_EQ(TitleCase(u"the CAT-sat", false), u"The cat-sat");
    EXPECT_EQ(TitleCase(u"a[b`c", true), u"A[B`C");
    EXPECT_EQ(OutputConvertedStr(upper_case_output, u"x-ray"), u"X-RAY");
    EXPECT_EQ(OutputConvertedStr(title_case_output, u"x-ray"), u"X-Ray");
    EXPECT_EQ(OutputConvertedStr(lower_case_output, u"X-Ray"), u"x-ray");
    EXPECT_EQ(OutputConvertedStr(as_it_comes_output, u"X-rAy"), u"X-rAy");

    // Reversal works on code points, so the surrogate pair keeps its internal order.
    EXPECT_EQ(U8(BackwardsStr(u"a\U0001F600b")), U8(u"b\U0001F600a"));
    EXPECT_EQ(U8(InterspersedWithSpaces(u"a\U0001F600")), U8(u"a \U0001F600 "));
    // Characters are counted as code points, so the emoji counts as 1. U+2026 is appended only
    // when text was cut and the flag is true.
    EXPECT_EQ(U8(FirstXCharactersOfString(u"\U0001F600bcd", 2, true)), U8(u"\U0001F600b\u2026"));
    EXPECT_EQ(FirstXCharactersOfString(u"abc", 3, true), u"abc");
    EXPECT_EQ(FirstXCharactersOfString(u"abc", 1, false), u"a");
    // Normalisation composes e with the acute accent into U+00E9. It splits U+0958, which has no
    // precomposed form under normalisation. A lone surrogate passes through unchanged.
    EXPECT_EQ(EnsurePrecomposed(u"e\u0301"), u"\u00E9");
    EXPECT_EQ(U8(EnsurePrecomposed(u"\u0958")), U8(u"\u0915\u093C"));
    EXPECT_EQ(U8(EnsurePrecomposed(u"a\xD800")), U8(u"a\xD800"));
}

// ---- positions and character tests ----

TEST(Positions, CharacterTests) {
    // Digits and spaces do not count against the uppercase test.
    EXPECT_TRUE(IsAllUppercase(u"ABC 1"));
    EXPECT_FALSE(IsAllUppercase(u"ABc"));
    EXPECT_TRUE(ContainsAPercent(u"5%"));
    EXPECT_TRUE(ContainsAlphanumCharacter(u"-- 5"));
    EXPECT_FALSE(ContainsAlphanumCharacter(u"-- !"));
    EXPECT_TRUE(FirstLetterIsCapitalised(u"Ab"));
    EXPECT_FALSE(FirstLetterIsCapitalised(u""));
    // Position 3 is the space after "a.". The next word is checked for a capital. A punctuation
    // word or a start past the end gives false.
    EXPECT_TRUE(NextWordCapitalised(u"a. The", 3));
    EXPECT_FALSE(NextWordCapitalised(u"a. the", 3));
    EXPECT_FALSE(NextWordCapitalised(u"a. !", 3));
    EXPECT_FALSE(NextWordCapitalised(u"ab", 9));
    // Leading quotes and brackets are skipped and the lowercase letter is returned. A capital, a
    // '$' or empty text gives 0.
    EXPECT_EQ(FirstCharIsLowerCase(u"\"(abc"), U'a');
    EXPECT_EQ(FirstCharIsLowerCase(u"\"Abc"), 0u);
    EXPECT_EQ(FirstCharIsLowerCase(u"$abc"), 0u);
    EXPECT_EQ(FirstCharIsLowerCase(u""), 0u);
    // '+' and U+00A3 count as not punctuation, while '.' and '"' do. A text of spaces gives false.
    EXPECT_TRUE(LastCharIsNotPunctuation(u"abc +"));
    EXPECT_FALSE(LastCharIsNotPunctuation(u"abc\""));
    EXPECT_TRUE(LastCharIsNotPunctuation(u"5 \u00A3"));
    EXPECT_FALSE(LastCharIsNotPunctuation(u"abc."));
    EXPECT_FALSE(LastCharIsNotPunctuation(u"  "));
    // Positions are 1-based: "  x" gives 3. If there is no such character, the result is -1.
    EXPECT_EQ(FirstCharPosAboveSpace(u"  x"), 3);
    EXPECT_EQ(FirstCharPosAboveSpace(u"  "), -1);
}

TEST(Positions, NonSpaceNeighbours) {
    // Counting from 1: 'a' is 1, two spaces are 2 and 3, U+3000 is 4, and 'b' is 5. The
    // ideographic space is skipped like a plain space.
    const std::u16string t = u"a  \u3000b";
    EXPECT_EQ(NextOrLastNonSpaceCharPos(1, t, false), 5);
    EXPECT_EQ(NextOrLastNonSpaceChar(1, t, false), u'b');
    EXPECT_EQ(NextOrLastNonSpaceCharPos(5, t, true), 1);
    // Searching forward from the last character finds nothing, so the result is -1, or '\0' for
    // the character form.
    EXPECT_EQ(NextOrLastNonSpaceCharPos(5, t, false), -1);
    EXPECT_EQ(NextOrLastNonSpaceChar(5, t, false), u'\0');
    // Out-of-range starts are clamped: 100 searching back lands on 5, and -100 searching forward
    // lands on 1.
    EXPECT_EQ(NextOrLastNonSpaceCharPos(100, t, true), 5);
    EXPECT_EQ(NextOrLastNonSpaceCharPos(-100, t, false), 1);
    // Positions 6 and 99 give 4. Text with no line break, or a negative position, gives -1.
    EXPECT_EQ(BeginningOfSameLine(u"ab\r\ncd", 6), 4);
    EXPECT_EQ(BeginningOfSameLine(u"ab\r\ncd", 3), 3);
    EXPECT_EQ(BeginningOfSameLine(u"ab\r\ncd", 99), 4);
    EXPECT_EQ(BeginningOfSameLine(u"abcd", 2), -1);
    EXPECT_EQ(BeginningOfSameLine(u"abcd", -5), -1);
}

TEST(Positions, WordBoundaries) {
    struct Case {
        std::u16string text;
        int64_t start, end;
        bool left, right;
    };
    // Start and end are 1-based and inclusive. In "cats" 1..3, 's' follows, so the right is not
    // bounded. An end past the text is not bounded on the right. In the emoji case, x is position
    // 3 because the emoji takes two UTF-16 units, and the emoji counts as a boundary.
    const std::vector<Case> cases = {
        {u"the cat", 5, 7, true, true},     {u"cats", 1, 3, true, false},
        {u"scat", 2, 4, false, true},       {u"cat", 1, 9, true, false},
        {u"cat", 9, 12, true, false},       {u"a-b", 3, 3, true, true},
        {u"\U0001F600x", 3, 3, true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BoundedAtLeft(c.text, c.start, c.end), c.left) << U8(c.text) << c.start;
        EXPECT_EQ(BoundedAtRight(c.text, c.start, c.end), c.right) << U8(c.text) << c.end;
        EXPECT_EQ(BoundedWholeWord(c.text, c.start, c.end), c.left && c.right);
    }
    // Here the end is the position just after the word: 5..8 covers "cat", and in "the cats" the
    // 's' at 8 breaks it.
    EXPECT_TRUE(IsWholeWord(u"the cat", 5, 8));
    EXPECT_FALSE(IsWholeWord(u"the cats", 5, 8));
    // A position past the end is bounded on the right, even in empty text, while a negative
    // position is not.
    EXPECT_TRUE(IsBoundedOnLeft(u"ab", 0));
    EXPECT_TRUE(IsBoundedOnRight(u"ab", 3));
    EXPECT_TRUE(IsBoundedOnRight(u"", 0));
    EXPECT_FALSE(IsBoundedOnRight(u"ab", -4));
    // The result is 1-based, or 0 when absent. In "CATS CAT" the match inside "CATS" is passed
    // over and 6 is found.
    EXPECT_EQ(WholeWordPositionOfXinUpcaseText(1, u"CAT", u"THE CAT SAT"), 5);
    EXPECT_EQ(WholeWordPositionOfXinUpcaseText(1, u"CAT", u"CATS"), 0);
    EXPECT_EQ(WholeWordPositionOfXinUpcaseText(1, u"CAT", u"CATS CAT"), 6);
    EXPECT_EQ(WholeWordPositionOfXinUpcaseText(1, u"", u"CAT"), 0);
}

TEST(Positions, WordsFound) {
    TMySearchFlags both;
    both.Include(myLeftBounded);
    both.Include(myRightBounded);
    // With no flags, hits may overlap: "aa" occurs at 1 and 2 inside "aaa", and again at 5.
    auto hits = PositionsWordFoundIn(u"aa", u"aaa aa", TMySearchFlags{});
    ASSERT_EQ(hits->Count(), 3);
    EXPECT_EQ(hits->GetAValue(0), 1);
    EXPECT_EQ(hits->GetAValue(1), 2);
    EXPECT_EQ(hits->GetAValue(2), 5);
    hits = PositionsWordFoundIn(u"aa", u"aaa aa", both);
    ASSERT_EQ(hits->Count(), 1);
    EXPECT_EQ(hits->GetAValue(0), 5);
    EXPECT_EQ(PositionsWordFoundIn(u"", u"abc", both)->Count(), 0);
    // The first bounded hit is returned. Empty pattern or empty text gives -1, not 0.
    EXPECT_EQ(PosWordFoundIn(u"aa", u"aaa aa", both), 5);
    EXPECT_EQ(PosWordFoundIn(u"aa", u"", both), -1);
    EXPECT_EQ(PosWordFoundIn(u"", u"aa", both), -1);

    EXPECT_EQ(CaseInsensitivePos(u"Cat", u"the CAT"), 5);
    // The result is 1-based, and an empty pattern gives 0. The Uppered form expects the pattern
    // already in capitals.
    EXPECT_EQ(CaseInsensitivePos(u"", u"the CAT"), 0);
    EXPECT_EQ(CaseInsensitiveUpperedPos(u"CAT", u"the cat"), 5);
    // 0 stands for "not found", so the nonzero value wins. Otherwise the smaller one wins.
    EXPECT_EQ(NearerOfTwo(0, 5), 5);
    EXPECT_EQ(NearerOfTwo(3, 5), 3);
    EXPECT_EQ(NearerOfTwo(0, 0), 0);
    // Searching from 2, the next "a" is at 9 and "c" is at 5, so 5 is returned.
    EXPECT_EQ(PosExNearer(u"a b c b a", u"a", u"c", 2), 5);
    EXPECT_EQ(PosExNearer(u"a b c", u"", u"", 1), 0);

    const char16_t* w = u"xx cat dog";
    // A pointer to whichever pattern occurs first is returned: "cat" at w + 3 comes before "dog".
    EXPECT_EQ(StrPosNearerW(w, u"dog", u"cat"), w + 3);
    EXPECT_EQ(StrPosNearerW(w, u"eel", u""), nullptr);
    EXPECT_EQ(StrPosNearerW(nullptr, u"a", u"b"), nullptr);
    const char* a = "xx cat dog";
    // A null second pattern leaves the first as the only one searched.
    EXPECT_EQ(StrPosNearerA(a, "dog", nullptr), a + 7);
}

TEST(Positions, OutsideQuotes) {
    struct Case {
        const char* text;
        char c;
        int at; // -1: null
    };
    // at is a 0-based offset. Both quote kinds hide the character. A backslash-escaped '"' does
    // not close the quote. A '"' inside single quotes does not close them. An unclosed quote gives
    // null.
    const std::vector<Case> cases = {
        {"a=b", '=', 1},    {"\"a=b\"=c", '=', 5}, {"'a=b'=c", '=', 5},  {"\"a\\\"=\"=", '=', 6},
        {"\"a=b", '=', -1}, {"abc", '=', -1},      {"'it\"s'=", '=', 6}, {"", '=', -1},
    };
    for (const Case& c : cases) {
        const char* found = FirstCharInBufferNotInQuotes(c.text, c.c);
        EXPECT_EQ(found == nullptr ? -1 : int(found - c.text), c.at) << c.text;
    }
    EXPECT_EQ(FirstCharInBufferNotInQuotes(nullptr, '='), nullptr);
}

// ---- code pages ----

TEST(CodePages, Conversions) {
    // Settings are reset so that the one-argument forms match page 1252 here.
    platform::ResetSettings();
    EXPECT_EQ(ConvertedToWideString(1252, "caf\xE9", 4), u"caf\u00E9");
    // Null input gives an empty result, in either direction.
    EXPECT_EQ(ConvertedToWideString(1252, nullptr, 4), u"");
    EXPECT_EQ(ConvertedToWideString("caf\xE9"), u"caf\u00E9");
    EXPECT_EQ(ConvertedToWideStringOfLocale(0x0419, "\xEF\xF0"), u"\u043F\u0440"); // Russian
    EXPECT_EQ(ConvertedFromWideString(932, u"\u65E5\u672C\u8A9E"), "\x93\xFA\x96\x7B\x8C\xEA");
    EXPECT_EQ(ConvertedFromWideString(1252, nullptr), "");
    EXPECT_EQ(ConvertedFromWideStringOfLocale(0x0419, u"\u043F"), "\xEF");
    EXPECT_EQ(ConvertedFromWideString(u"caf\u00E9"), "caf\xE9");
}

TEST(CodePages, SharedCopiesCutWholeCharacters) {
    // The copies hold at most 255 units, as the 300-character case shows. The emoji spans units
    // 255 and 256, so it is dropped whole rather than split.
    const std::u16string wide = std::u16string(254, u'a') + u"\U0001F600";
    EXPECT_EQ(std::u16string(GetCopyOfWideSTringEncodedASUnicode(wide, 0)),
              std::u16string(254, u'a'));
    EXPECT_EQ(std::u16string(GetCopyOfWideSTringEncodedASUnicode(u"short", 0)), u"short");
    EXPECT_EQ(std::u16string(GetCopyOfAnsiEncodedAsUnicode("caf\xE9", 0x0409)), u"caf\u00E9");
    // 254 bytes, then a double-byte character that would end at byte 256.
    const std::u16string japanese = std::u16string(254, u'a') + u"\u65E5";
    EXPECT_EQ(std::string(GetCopyOfWideSTringEncodedAsAnsi(japanese, 0x0411)),
              std::string(254, 'a'));
    // The first two-byte character ends at byte 255 and fits; the second would pass 255 and is
    // dropped.
    const std::string bytes = std::string(253, 'a') + "\x93\xFA" + "\x96\x7B";
    EXPECT_EQ(std::string(GetCopyOfAnsiEncodedAsAnsi(bytes, 0x0411)),
              std::string(253, 'a') + "\x93\xFA");
    EXPECT_EQ(std::strlen(GetCopyOfAnsiEncodedAsAnsi(std::string(300, 'b'), 0x0409)), 255u);
}

TEST(CodePages, CaseMappingInPlace) {
    std::u16string wide = u"stra\u00DFe i\U00010428";
    WinUpperCased(0x0409, wide.data(), true);
    EXPECT_EQ(U8(wide), U8(u"STRA\u00DFE I\U00010400"));
    WinLowerCased(0x041F, wide.data(), true); // Turkish: I to dotless i
    EXPECT_EQ(U8(wide), U8(u"stra\u00DFe \u0131\U00010428"));

    std::string ansi = "caf\xE9 \xFF\xB5";
    // false marks the buffer as bytes, which are mapped through the locale's code page.
    WinUpperCased(0x0409, ansi.data(), false);
    // The capital of the micro sign (Greek mu) is not in 1252: it stays.
    EXPECT_EQ(ansi, "CAF\xC9 \x9F\xB5");
    std::string text = "abc";
    // The text is raised in place, and 4 is returned for the three-character text.
    EXPECT_EQ(Capitalise(0x0409, text.data(), false), 4);
    EXPECT_EQ(text, "ABC");
    EXPECT_EQ(WinUpperCased(0x0409, nullptr, true), nullptr);
}

TEST(CodePages, TextExtents) {
    platform::TRecordingCanvas canvas;
    // On this canvas each of these characters measures 10 wide, with a line height of 16.
    EXPECT_EQ(TextSizeOfString(canvas, u"abc"), (platform::TSize{30, 16}));
    EXPECT_EQ(TextWidthOfWideString(canvas, u"ab"), 20);
}

// ---- file names and files ----

TEST(FileNames, CleanedAndJoined) {
    // '<' and '>' become brackets. The listed characters, the dot included, become '_'. Non-ASCII
    // characters, such as U+FF0E, are kept.
    EXPECT_EQ(AcceptableFilename(u"a<b>.txt"), u"a(b)_txt");
    EXPECT_EQ(AcceptableFilename(u"\"'*./:?\\|"), u"_________");
    EXPECT_EQ(AcceptableFilename(u"\u0100\uFF0E"), u"\u0100\uFF0E");
    // With true, the insertion goes before the extension. A dot in a folder name is not taken as
    // an extension. With false, the insertion goes at the very end.
    EXPECT_EQ(FilenameWithInsertion(u"/d/a.txt", u"_2", true), u"/d/a_2.txt");
    EXPECT_EQ(FilenameWithInsertion(u"/d.x/a", u"_2", true), u"/d.x/a_2");
    EXPECT_EQ(FilenameWithInsertion(u"a.txt", u"_2", false), u"a.txt_2");
    const auto folders = ListOf({u"C:\\x\\one", u"C:\\x\\two\\", u"/y/three/"});
    // The last folder name of each path is joined with '+'. Either separator and a trailing one
    // are handled. The number is the highest index included: 1 takes two items, 5 takes all, and
    // -1 takes none.
    EXPECT_EQ(FolderNamesAsText(*folders, 5), u"one+two+three");
    EXPECT_EQ(FolderNamesAsText(*folders, 1), u"one+two");
    EXPECT_EQ(FolderNamesAsText(*folders, -1), u"");
}

class FileListsTest : public ::testing::Test {
protected:
    // A folder named after the process id keeps parallel runs apart. One real file exists for the
    // lookups to find.
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("string_lists_test_" + std::to_string(getpid()));
        std::filesystem::create_directories(dir_);
        std::ofstream(dir_ / "real.txt") << "x";
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    // Builds a UTF-16 path inside the test folder. An empty leaf gives the folder itself.
    std::u16string Name(const char* leaf) const {
        return platform::Utf8ToUtf16((dir_ / leaf).string());
    }
    std::filesystem::path dir_;
};

TEST_F(FileListsTest, ExistingFilenames) {
    TFilenamesStringlist list;
    const std::u16string real = Name("real.txt");
    list.Add(u"3\t" + real + u"\tz");
    list.Add(Name("missing.txt"));
    list.Add(u"\t\t" + real);
    // The tab-separated field that is a path is picked out from "3\t…\tz".
    EXPECT_EQ(list.FilenameInLine(list.Strings(0)), real);
    EXPECT_EQ(list.FilenameInLine(u""), u"");
    EXPECT_TRUE(list.IsAnExistingFilename(real));
    // The test folder itself is not taken as an existing filename.
    EXPECT_FALSE(list.IsAnExistingFilename(Name("")));
    // Lines naming missing files are removed. The kept lines are reduced to the bare filename, so
    // "\t\t" + real becomes real.
    list.ReduceToExistingFilenames();
    EXPECT_EQ(ItemsOf(list), (Strings{real, real}));
}

TEST(NotifyStringlist, ToldEvery256LinesAndAtTheEnd) {
    std::vector<int32_t> told;
    TNotifyStringlist list([&](int32_t n) { told.push_back(n); });
    std::u16string text;
    for (int i = 0; i < 600; ++i)
        text += u"line\r\n";
    list.SetTextStr(text);
    EXPECT_EQ(list.Count(), 600);
    // The callback gets the index of every 256th line, 255 and 511, and then the final count, 600.
    EXPECT_EQ(told, (std::vector<int32_t>{255, 511, 600}));
    told.clear();
    list.SetTextStr(u"");
    // Empty text still reports once, with 0.
    EXPECT_EQ(told, (std::vector<int32_t>{0}));
    // A list made without a callback loads silently. LF-only line ends still split the text into
    // two lines.
    TNotifyStringlist silent;
    silent.SetTextStr(u"a\nb");
    EXPECT_EQ(silent.Count(), 2);
}

} // namespace
} // namespace qm7
