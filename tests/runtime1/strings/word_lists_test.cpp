// Word lists, n-grams, bag-of-words and file comparisons, repeated passages
// and sentences (the counters they stand on: word_counts_test.cpp).
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/text.h"
#include "runtime1/strings/my_string_functions.h"

namespace {

using namespace qm7;
using platform::Utf16ToUtf8;

// Turns UTF-16 into UTF-8 so that list contents compare as std::string.
std::string U8(std::u16string_view s) {
    return Utf16ToUtf8(s);
}

// "entry freq" lines of a frequency list, in its order.
std::vector<std::string> Rows(const platform::TStringList& list) {
    // Joins each entry's string with its integer, the frequency, in list order, so EXPECT_EQ
    // checks both the content and the sort.
    std::vector<std::string> rows;
    for (int i = 0; i < list.Count(); ++i)
        rows.push_back(U8(list.Strings(i)) + " " + std::to_string(list.Integers(i)));
    return rows;
}

using TRows = std::vector<std::string>;

TEST(BasicWordCount, RunsOfLettersAndDigits) {
    EXPECT_EQ(BasicWordCount(u"one two, three"), 3);
    EXPECT_EQ(BasicWordCount(u"!!! ... ???"), 0);
    // Digits join letters, so "a1b2" is one word.
    EXPECT_EQ(BasicWordCount(u"a1b2 c"), 2);
    EXPECT_EQ(BasicWordCount(u""), 0);
    // Deseret letters are surrogate pairs; an emoji or a lone surrogate is no letter.
    EXPECT_EQ(BasicWordCount(u"c\U00010400d \U0001F600 \U00010428 \xD801"), 2);
}

TEST(SimpleWordListOfTxt, CaseFoldedSpelledAsFirstMet) {
    // "a" is below the minimum length of 3 and is left out. With false the list is alphabetical
    // regardless of case, so "The", first met capitalised and counted twice, sorts last.
    const auto list = SimpleWordListOfTxt(u"The cat and the hat. a", 3, false);
    EXPECT_EQ(Rows(*list), (TRows{"and 1", "cat 1", "hat 1", "The 2"}));
    EXPECT_TRUE(list->Sorted());
    // With true the entries come by descending frequency.
    const auto by_freq = SimpleWordListOfTxt(u"b a b c a b", 1, true);
    EXPECT_EQ(Rows(*by_freq), (TRows{"b 3", "a 2", "c 1"}));
    const auto tested = SimpleWordListOfTxt(
        u"one two three", [](const std::u16string& w) { return w.size() == 3; }, false);
    EXPECT_EQ(Rows(*tested), (TRows{"one 1", "two 1"}));
    const auto supplementary = SimpleWordListOfTxt(
        u"\U00010400x!\U00010428X", [](const std::u16string&) { return true; }, false);
    EXPECT_EQ(Rows(*supplementary), (TRows{U8(u"\U00010400x") + " 2"}));
}

// Words whose foldings differ stay apart even where the list's collator
// calls them equal.
TEST(SimpleWordListOfTxt, CollatorEqualWordsAreKept) {
    // "strasse" and "STRASSE" fold to one entry, but "straße" folds differently and stays a
    // separate entry, in both sort orders.
    const auto list = SimpleWordListOfTxt(u"stra\u00DFe strasse STRASSE", 1, true);
    EXPECT_EQ(Rows(*list), (TRows{"strasse 2", U8(u"stra\u00DFe") + " 1"}));
    EXPECT_EQ(SimpleWordListOfTxt(u"stra\u00DFe strasse", 1, false)->Count(), 2);
}

std::map<std::string, int64_t> NGrams(std::u16string_view text, int32_t n, int32_t max_tag = 100) {
    // The last two arguments are the same on every call; a map makes the comparison independent of
    // list order.
    const auto list = SimpleNGramListOfTxt(text, n, max_tag, false, {});
    std::map<std::string, int64_t> out;
    for (int i = 0; i < list->Count(); ++i)
        out[U8(list->Strings(i))] = list->Integers(i);
    return out;
}

using TGrams = std::map<std::string, int64_t>;

TEST(SimpleNGramListOfTxt, WordsAndBoundaries) {
    struct TCase {
        const char* what;
        std::u16string text;
        int32_t n;
        TGrams grams;
    };
    // A line break, markup, a comma and a hyphen let an n-gram run on, while a full stop starts a
    // new one, so "green blue" never forms. A case-folded repeat joins the first spelling, n = 0
    // gives nothing, and "3½" counts as one word here.
    const TCase cases[] = {
        {"three words, a final line break", u"a b c\r\n", 2, {{"a b", 1}, {"b c", 1}}},
        {"no final break: the last word completes", u"a b c", 2, {{"a b", 1}, {"b c", 1}}},
        {"a line break between words", u"one\ntwo three", 2, {{"one two", 1}, {"two three", 1}}},
        {"markup is passed over", u"a <b> c", 2, {{"a c", 1}}},
        {"a comma keeps the n-gram", u"red, green", 2, {{"red green", 1}}},
        {"a full stop starts afresh", u"red green. blue", 2, {{"red green", 1}}},
        {"a hyphen keeps it", u"well-known fact", 3, {{"well known fact", 1}}},
        {"case folded, spelled as first met", u"The cat. the CAT", 2, {{"The cat", 2}}},
        {"single words", u"a b a", 1, {{"a", 2}, {"b", 1}}},
        {"nothing below 1", u"a b", 0, {}},
        {"numbers are words",
         u"page 12 of 3\u00BD",
         2,
         {{"page 12", 1}, {"12 of", 1}, {U8(u"of 3\u00BD"), 1}}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(NGrams(c.text, c.n), c.grams);
    }
}

TEST(SimpleNGramListOfTxt, LongTagsEndAtWhiteSpace) {
    // A "<" that opens no short tag: past max_tag characters it ends at the
    // next space, and the words after it count.
    EXPECT_EQ(NGrams(u"x < y z w", 2, 1), (TGrams{{"x z", 1}, {"z w", 1}}));
    // With max_tag 100 the unclosed "<" runs to the end of the text, leaving "x" alone, so no pair
    // forms.
    EXPECT_EQ(NGrams(u"x < y z w", 2, 100), TGrams{});
}

TEST(BagOfWordsSimilar, FirstWordDifferingTooMuch) {
    // Identical texts give an empty word.
    EXPECT_EQ(BagOfWordsSimilar(u"a b c", u"a b c", 0, 1, 1).wd, u"");
    // "sea" occurs 3 times in the first text and 1 time in the second (case folded); the word
    // comes back in capitals with both frequencies.
    const TFreqDifference d = BagOfWordsSimilar(u"sea sea sea land", u"Sea land land", 1, 1, 1);
    EXPECT_EQ(U8(d.wd), "SEA");
    EXPECT_EQ(d.first_text_freq, 3);
    EXPECT_EQ(d.second_text_freq, 1);
}

// Each test gets its own directory under the system temporary directory, named by process id and
// test name, so that tests do not share files; TearDown removes it together with its contents.
class TwoFiles : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("word_lists_test_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::filesystem::path Write(const std::string& name, const std::string& text) {
        const auto p = dir_ / name;
        // The stream is written in binary mode so bytes reach the file unchanged, and the
        // temporary stream is closed at the end of the statement, before the path is returned.
        std::ofstream(p, std::ios::binary) << text;
        return p;
    }
    std::filesystem::path dir_;
};

TEST_F(TwoFiles, TypeAndTokenDifferences) {
    const auto a = Write("a.txt", "the cat sat"), b = Write("b.txt", "the cat sat on the mat");
    std::u16string word;
    // Length difference 11 / 33 x 200 = 66.7 %.
    T2_longint_rec r = TypeAndTokenDifferences2Files(a, b, u'<', u'>', 100, 70, word);
    // a has the types the, cat and sat, and b adds on and mat, so there are 2 new types. Tokens go
    // from 3 to 6, a difference of 3, and "on" is the first differing word.
    EXPECT_EQ(r.long0, 2);
    EXPECT_EQ(r.long1, 3);
    EXPECT_EQ(U8(word), "on");
    r = TypeAndTokenDifferences2Files(a, b, u'<', u'>', 100, 50, word);
    // 66.7 % is above the limit of 50, so both figures are -1.
    EXPECT_EQ(r.long0, -1);
    EXPECT_EQ(r.long1, -1);
    r = TypeAndTokenDifferences2Files(a, b, u'<', u'>', 100, 0, word);
    EXPECT_EQ(r.long0, -1);

    const auto tagged = Write("c.txt", "the <b>cat</b> sat");
    r = TypeAndTokenDifferences2Files(a, tagged, u'<', u'>', 100, 0, word);
    // Matching the untagged file needs no -1 even at a limit of 0, which gave -1 for a and b, so
    // the tags between '<' and '>' are left out of the comparison.
    EXPECT_EQ(r.long0, 0);
    EXPECT_EQ(r.long1, 0);
    EXPECT_EQ(word, u"");

    // Different texts without words: no division by zero.
    const auto bangs = Write("d.txt", "!!!"), queries = Write("e.txt", "???");
    // Both files are 3 characters long and have no words, so both counts are 0.
    r = TypeAndTokenDifferences2Files(bangs, queries, u'<', u'>', 100, 100, word);
    EXPECT_EQ(r.long0, 0);
    EXPECT_EQ(r.long1, 0);

    EXPECT_THROW(TypeAndTokenDifferences2Files(dir_ / "missing", a, u'<', u'>', 9, 9, word),
                 std::exception);
}

TEST(RepeatedXCharChunks, PassagesFoundAgain) {
    std::u16string passage;
    for (int i = 0; i < 15; ++i)
        passage += u"abcdefgh" + std::u16string(1, char16_t(u'a' + i));
    ASSERT_EQ(passage.size(), 135u);
    // The text is passage, passage, "tail", passage: 3 occurrences of the 135-unit passage.
    const std::u16string text = passage + passage + u"tail" + passage;
    const auto list = RepeatedXCharChunks(135, 1, 1000, text, {});
    ASSERT_GE(list->Count(), 1);
    EXPECT_EQ(list->Strings(0), passage);
    EXPECT_EQ(list->GetOne(0).long0, 3); // from after the first: twice, and the second finds one
    EXPECT_EQ(list->GetOne(0).long1, 136);
    EXPECT_EQ(RepeatedXCharChunks(100, 1, 1000, text, {})->Count(), 0);
    // A length of zero or less yields an empty list rather than an error.
    EXPECT_EQ(RepeatedXCharChunks(0, 1, 1000, text, {})->Count(), 0);
    EXPECT_EQ(RepeatedXCharChunks(-5, 1, 1000, text, {})->Count(), 0);
    // min_freq also removes a lone entry.
    EXPECT_EQ(RepeatedXCharChunks(135, 5, 1000, text, {})->Count(), 0);
}

TEST(PalavraFromString, AffixesKeepTheirBrackets) {
    // A bracketed part at the start is the prefix, one inside the word is the infix (the root is
    // joined around it), and one at the end is the suffix; the brackets stay in the affix.
    TPalavra p = PalavraFromString(u"<un>do");
    EXPECT_EQ(U8(p.prefixo), "<un>");
    EXPECT_EQ(U8(p.raiz), "do");
    p = PalavraFromString(u"wo<n>rd");
    EXPECT_EQ(U8(p.raiz), "word");
    EXPECT_EQ(U8(p.infixo), "<n>");
    p = PalavraFromString(u"walk<ed>");
    EXPECT_EQ(U8(p.raiz), "walk");
    EXPECT_EQ(U8(p.sufixo), "<ed>");
    p = PalavraFromString(u"plain");
    EXPECT_EQ(U8(p.raiz), "plain");
    EXPECT_TRUE(HasAffixes(u"a<b>"));
    // A ">" before "<" is not an affix.
    EXPECT_FALSE(HasAffixes(u"a>b<"));
}

TEST(ListOfOccurrences, AddsBySortsAndFindsWithoutCase) {
    TStringlistWithListOfOccurrences list;
    // The return value is the entry's index. "alpha" and "ALPHA" find "Alpha" regardless of case.
    EXPECT_EQ(list.AddOrIncOneByFreq(u"Alpha", 1, 2), 0);
    EXPECT_EQ(list.AddOrIncOneByFreq(u"alpha", 1, 3), 0);
    EXPECT_EQ(list.AddOrIncOneByFreq(u"beta", 0, 9), 1);
    EXPECT_EQ(list.AddOrIncOneByFreq(u"ALPHA", 2, 1), 0);
    const TListOfOccurrences* a = list.GetAListOfOccurrences(0);
    ASSERT_EQ(a->Count(), 2);
    // The two calls with 1 as the second argument share one pair, whose frequencies 2 + 3 make 5;
    // "ALPHA" with 2 added a second pair.
    EXPECT_EQ(a->GetADouble(0).long1, 5); // the two frequencies in one pair
    EXPECT_EQ(list.Repeateds(), 1);
    // An index past the end gives nullptr.
    EXPECT_EQ(list.GetAListOfOccurrences(5), nullptr);
    list.SortAllOccurrencesFreqDescending();
    // beta (9) comes before alpha (5 + 1 = 6).
    EXPECT_EQ(U8(list.Strings(0)), "beta");
    // beta's only occurrence has 0 as its second argument, below alpha's, so it stays first.
    list.SortAllOccurrencesFileAscending();
    EXPECT_EQ(U8(list.Strings(0)), "beta");
    // The index follows the entries after a sort and a deletion.
    list.Delete(0);
    EXPECT_EQ(list.AddOrIncOneByFreq(u"alpha", 3, 1), 0);
    EXPECT_EQ(list.GetAListOfOccurrences(0)->Count(), 3);
}

TEST(RepeatedChunks, SentencesCountedOverTheText) {
    TRepeatedChunks chunks;
    chunks.SetSettings(false, 100, 2, 3, {}, {}, {});
    const std::u16string text = u"The bell rang twice. The sea was calm.\r\n"
                                u"Nobody came. The bell rang twice.\r\n"
                                u"The bell rang twice. Last words here.";
    // The text after the last line break is read too.
    EXPECT_EQ(chunks.AddedToRepeatedSentencesInTxt(0, text), 1);
    ASSERT_EQ(chunks.chunks_list->Count(), 1);
    EXPECT_EQ(U8(chunks.chunks_list->Strings(0)), "The bell rang twice.");
    EXPECT_EQ(chunks.chunks_list->GetAListOfOccurrences(0)->GetADouble(0).long1, 3);
    // With no list, both calls throw logic_error instead of writing to it.
    chunks.chunks_list.reset();
    EXPECT_THROW(chunks.AddedToRepeatedSentencesInTxt(0, text), std::logic_error);
    EXPECT_THROW(chunks.AddToRepeatedSentencesInTxt(0, 1), std::logic_error);
}

TEST_F(TwoFiles, RepeatedChunksOfFilesReportProgress) {
    TRepeatedChunks chunks;
    std::vector<int32_t> overall, totals;
    // The two callbacks collect the progress values: overall is a percentage and totals is a
    // count.
    chunks.SetSettings(
        false, 100, 1, 3, {}, [&](int32_t n) { overall.push_back(n); },
        [&](int32_t n) { totals.push_back(n); });
    // A missing file is reported as -1, not thrown.
    EXPECT_EQ(chunks.LoadATextFile(dir_ / "none.txt"), -1);
    EXPECT_EQ(chunks.LoadATextFile(Write("a.txt", "<p>Once upon a time.</p>\r\n")), 0);
    // The tags are removed and the line break is kept.
    EXPECT_EQ(U8(chunks.txt), "Once upon a time.\r\n");
    chunks.AddToRepeatedSentencesInTxt(0, 0); // no files: 0 %, no division by zero
    EXPECT_EQ(overall, (std::vector<int32_t>{0}));
    EXPECT_EQ(totals, (std::vector<int32_t>{1}));
    EXPECT_NE(chunks.GetAFilename(0).find(u"a.txt"), std::u16string::npos);
    // An index with no file gives an empty name.
    EXPECT_EQ(chunks.GetAFilename(3), u"");
}

} // namespace
