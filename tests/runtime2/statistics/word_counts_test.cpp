// Word frequencies of texts read piece by piece, and the saved word list.
#include "runtime2/statistics/word_counts.h"

#include <map>
#include <string>

#include <gtest/gtest.h>

namespace qm7 {
namespace {

// Flattens Words() into an ordered map of word to (frequency, texts), so two counts compare with
// == in word order whatever order Words() yields.
std::map<std::u16string, std::pair<int64_t, int64_t>> Table(const TWordCounts& counts) {
    std::map<std::u16string, std::pair<int64_t, int64_t>> table;
    for (const auto& [word, count] : counts.Words())
        table[word] = {count.freq, count.texts};
    return table;
}

TEST(WordCounts, LowerCasedLetterAndDigitRuns) {
    TWordCounts counts;
    counts.BeginText();
    // Nine tokens: the, cat, s, 2, cats, the, end, été, x2y. The apostrophe splits "cat's" and the
    // dash splits "end" from "Été"; a digit between letters stays in the word.
    counts.AddPiece(u"The cat's 2 cats; THE end\u2014\u00C9t\u00C9 x2y");
    counts.EndText();
    EXPECT_EQ(counts.Tokens(), 9);
    EXPECT_EQ(counts.Texts(), 1);
    const std::map<std::u16string, std::pair<int64_t, int64_t>> expected = {
        {u"the", {2, 1}},
        {u"cat", {1, 1}},
        {u"s", {1, 1}},
        {u"2", {1, 1}},
        {u"cats", {1, 1}},
        {u"end", {1, 1}},
        {u"\u00E9t\u00E9", {1, 1}},
        {u"x2y", {1, 1}}};
    EXPECT_EQ(Table(counts), expected);
    EXPECT_EQ(counts.FrequencyOf(u"the"), 2);
    // Words are stored lower-cased and FrequencyOf does not lower-case its argument.
    EXPECT_EQ(counts.FrequencyOf(u"THE"), 0);
}

TEST(WordCounts, PiecesCutAnywhereCountAsTheWhole) {
    // Deseret capital letters (surrogate pairs) lower-case to small ones.
    const std::u16string text = u"Ab \U00010400\U00010401x, c\U00010400 dd\u00A0EE \U0001F600 ab";
    TWordCounts whole;
    whole.AddPiece(text);
    whole.EndText();
    EXPECT_EQ(whole.FrequencyOf(u"\U00010428\U00010429x"), 1);
    EXPECT_EQ(whole.FrequencyOf(u"c\U00010428"), 1);
    EXPECT_EQ(whole.FrequencyOf(u"ab"), 2);
    // The six are ab, the Deseret word with x, c with its letter, dd, ee and ab again.
    EXPECT_EQ(whole.Tokens(), 6); // the emoji is no letter
    // cut takes every position and cut2 every third one from it, so splits fall inside words,
    // between the halves of a surrogate pair and at the ends as empty pieces.
    for (size_t cut = 0; cut <= text.size(); ++cut)
        for (size_t cut2 = cut; cut2 <= text.size(); cut2 += 3) {
            TWordCounts pieces;
            pieces.BeginText();
            pieces.AddPiece(std::u16string_view(text).substr(0, cut));
            pieces.AddPiece(std::u16string_view(text).substr(cut, cut2 - cut));
            pieces.AddPiece(std::u16string_view(text).substr(cut2));
            pieces.EndText();
            ASSERT_EQ(Table(pieces), Table(whole)) << cut << " " << cut2;
            ASSERT_EQ(pieces.Tokens(), whole.Tokens());
        }
}

TEST(WordCounts, TextsAndMerging) {
    TWordCounts a, b;
    a.BeginText();
    a.AddPiece(u"one two two");
    a.BeginText(); // ends the first
    a.AddPiece(u"two three");
    a.EndText();
    b.BeginText();
    b.AddPiece(u"three");
    b.EndText();
    // a holds two texts and b one: 3 texts and 3 + 2 + 1 = 6 tokens; "two" occurs 3 times but in 2
    // texts, as a word counts once per text.
    a.Merge(b);
    EXPECT_EQ(a.Tokens(), 6);
    EXPECT_EQ(a.Texts(), 3);
    const std::map<std::u16string, std::pair<int64_t, int64_t>> expected = {
        {u"one", {1, 1}}, {u"two", {3, 2}}, {u"three", {2, 2}}};
    EXPECT_EQ(Table(a), expected);
}

TEST(ReadWordListTsv, ReadsTheSavedForm) {
    TWordCounts counts;
    std::string why;
    // Tokens comes from the comment line, not the rows, which sum to 82. Rows are lower-cased, the
    // blank line is skipped, CRLF and LF both end lines, and the repeated "the" adds to the first:
    // 61 + 1 and 4 + 1.
    ASSERT_TRUE(ReadWordListTsv("\xEF\xBB\xBF# tokens 1000 types 3 texts 4\r\n"
                                "word\tfreq\tpct\ttexts\tlemmas\r\n"
                                "the\t61\t6.10\t4\t\r\n"
                                "Zyx\t20\t2.00\t1\tzyxes\r\n"
                                "\r\n"
                                "the\t1\t0.1\t1\n",
                                counts, why))
        << why;
    EXPECT_EQ(counts.Tokens(), 1000);
    EXPECT_EQ(counts.Texts(), 4);
    const std::map<std::u16string, std::pair<int64_t, int64_t>> expected = {{u"the", {62, 5}},
                                                                            {u"zyx", {20, 1}}};
    EXPECT_EQ(Table(counts), expected);

    TWordCounts bare;
    // Columns are found by heading, so freq may come before word; the comment line needs only
    // tokens.
    ASSERT_TRUE(ReadWordListTsv("# tokens 5\nfreq\tword\n2\tab\n", bare, why)) << why;
    EXPECT_EQ(bare.FrequencyOf(u"ab"), 2);
}

TEST(ReadWordListTsv, RefusesWhatItCannotUse) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "line 1"},
        {"word\tfreq\nthe\t3\n", "line 1"},            // no totals
        {"# types 3 texts 1\nword\tfreq\n", "line 1"}, // no tokens
        {"# tokens many\nword\tfreq\n", "line 1"},
        {"# tokens 10\n", "line 2"},
        {"# tokens 10\nword\tpct\nthe\t3\n", "line 2"},
        {"# tokens 10\nword\tfreq\nthe\t-3\n", "line 3"},
        {"# tokens 10\nword\tfreq\nthe\n", "line 3"},
        {"# tokens 10\nword\tfreq\tpct\ttexts\nthe\t3\t1.0\tx\n", "line 3"},
        {"# tokens 10\nword\tfreq\nthe\t3\na\t99999999999999999999\n", "line 4"},
    };
    for (const auto& [list, line] : cases) {
        TWordCounts counts;
        std::string why;
        EXPECT_FALSE(ReadWordListTsv(list, counts, why)) << list;
        EXPECT_EQ(why.substr(0, std::string(line).size()), line) << list << ": " << why;
    }
}

} // namespace
} // namespace qm7
