// Words, n-grams and phrases counted in texts read piece by piece, the
// merging of counters, and the saved word list read back.
#include "runtime1/strings/word_counts.h"

#include <cstdint>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "platform/text.h"

namespace qm7 {
namespace {

// Turns UTF-16 text into UTF-8 so that it can be compared and printed as std::string.
std::string U8(std::u16string_view s) {
    return platform::Utf16ToUtf8(s);
}

// Entries in their order: spelling, frequency, texts.
using TEntries = std::vector<std::tuple<std::u16string, int64_t, int64_t>>;

// Copies each entry, from index 0 to Count() - 1, into a tuple, so that one EXPECT_EQ checks the
// spelling, the frequency, the texts count and also the counter's entry order.
TEntries Entries(const TFoldedCounts& counts) {
    TEntries out;
    for (size_t i = 0; i < counts.Count(); ++i)
        out.emplace_back(counts.Entry(i).text, counts.Entry(i).freq, counts.Entry(i).texts);
    return out;
}

// Runs one text through a fresh counter with a single Feed call between BeginText and EndText, so
// every entry it returns has a texts count of 1.
TEntries Counted(std::u16string_view text) {
    TWordCounter counter;
    counter.BeginText();
    counter.Feed(text);
    counter.EndText();
    return Entries(counter.Counts());
}

// The apostrophe, semicolon, spaces and em dash split words, but a digit inside letters does not
// ("x2y"); "The" and "THE" share one entry that keeps the first spelling; entries appear in the
// order of their first occurrence.
TEST(WordCounter, LetterAndDigitRunsFoldedSpelledAsFirstMet) {
    TWordCounter counter;
    counter.BeginText();
    counter.Feed(u"The cat's 2 cats; THE end\u2014\u00C9t\u00C9 x2y \u00E9T\u00E9");
    counter.EndText();
    // Ten tokens: The, cat, s, 2, cats, THE, end, ÉtÉ, x2y and éTé.
    EXPECT_EQ(counter.Tokens(), 10);
    EXPECT_EQ(counter.Texts(), 1);
    EXPECT_EQ(Entries(counter.Counts()), (TEntries{{u"The", 2, 1},
                                                   {u"cat", 1, 1},
                                                   {u"s", 1, 1},
                                                   {u"2", 1, 1},
                                                   {u"cats", 1, 1},
                                                   {u"end", 1, 1},
                                                   {u"\u00C9t\u00C9", 2, 1},
                                                   {u"x2y", 1, 1}}));
    // FrequencyOf folds its argument before the lookup, so any casing finds the entry, and a word
    // never met gives 0.
    EXPECT_EQ(counter.Counts().FrequencyOf(u"the"), 2);
    EXPECT_EQ(counter.Counts().FrequencyOf(u"tHE"), 2);
    EXPECT_EQ(counter.Counts().FrequencyOf(u"dog"), 0);
}

// Simple case folding (CaseFoldingTxt's C and S rows), not lower-casing:
// final and medial sigma, long s, capital sharp s are one word each; a
// sharp s is not "ss" (that folding is a full one).
TEST(WordCounter, SimpleCaseFoldingDecidesWhatIsOneWord) {
    // Final sigma, capital sigma and the accented capital omicron each fold to the letter in the
    // first word, so both words fall into one entry spelled as first met.
    EXPECT_EQ(Counted(u"\u03C3\u03BF\u03C6\u03CC\u03C2 \u03A3\u039F\u03A6\u038C\u03A3"),
              (TEntries{{u"\u03C3\u03BF\u03C6\u03CC\u03C2", 2, 1}}));
    // Long s folds to plain s, so "ſun" and "Sun" are one word.
    EXPECT_EQ(Counted(u"\u017Fun Sun"), (TEntries{{u"\u017Fun", 2, 1}}));
    // Capital sharp s folds to ß and so joins "straße", but "strasse" stays apart because simple
    // folding never expands ß.
    EXPECT_EQ(Counted(u"stra\u00DFe STRA\u1E9EE strasse"),
              (TEntries{{u"stra\u00DFe", 2, 1}, {u"strasse", 1, 1}}));
}

TEST(WordCounter, SurrogatePairsAreLettersWherePiecesAreCut) {
    // Deseret capital letters (U+10400, U+10401) fold to small ones (U+10428,
    // U+10429); an emoji is no letter, and a lone surrogate ends a word.
    // A word longer than the room first made for one ends it.
    std::u16string text = u"Ab \U00010400\U00010401x, c\U00010400 dd\u00A0EE \U0001F600 ab"
                          u" \U00010428\U00010429X q\xD801r s\xDC00t ";
    // Forty runs of "Ab" plus a Deseret pair, 4 code units each, with no separator between them,
    // make one final word of 160 units.
    for (int i = 0; i < 40; ++i)
        text += u"Ab\U00010400";
    TWordCounter whole;
    whole.BeginText();
    whole.Feed(text);
    whole.EndText();
    // The twelve tokens are Ab, 𐐀𐐁x, c𐐀, dd and EE (the no-break space splits them), ab, 𐐨𐐩X, q,
    // r, s, t and the long word; the emoji adds none, and the two lone surrogates split q|r and
    // s|t.
    EXPECT_EQ(whole.Tokens(), 12);
    const TFoldedCounts& counts = whole.Counts();
    // "𐐀𐐁x" and "𐐨𐐩X" fold to the same key.
    EXPECT_EQ(counts.FrequencyOf(u"\U00010428\U00010429x"), 2);
    EXPECT_EQ(counts.FrequencyOf(u"C\U00010428"), 1);
    // The long word ends in a pair, so it stays an entry of its own and does not add to "ab".
    EXPECT_EQ(counts.FrequencyOf(u"ab"), 2);
    EXPECT_EQ(U8(counts.Entry(1).text), U8(u"\U00010400\U00010401x"));
    // Key gives the folded form that lookups use, while Entry(1).text keeps the capitals first
    // met.
    EXPECT_EQ(counts.Key(1), u"\U00010428\U00010429x");
    EXPECT_EQ(counts.Entry(counts.Count() - 1).text.size(), 160u);
    // The first cut takes every position and the second takes every fifth position after it. Cuts
    // therefore land between the halves of a surrogate pair, inside the 160-unit word, and at the
    // ends, where pieces are empty. The table, its order and the token count must all match the
    // single Feed.
    for (size_t cut = 0; cut <= text.size(); ++cut)
        for (size_t cut2 = cut; cut2 <= text.size(); cut2 += 5) {
            TWordCounter pieces;
            pieces.BeginText();
            pieces.Feed(std::u16string_view(text).substr(0, cut));
            pieces.Feed(std::u16string_view(text).substr(cut, cut2 - cut));
            pieces.Feed(std::u16string_view(text).substr(cut2));
            pieces.EndText();
            ASSERT_EQ(Entries(pieces.Counts()), Entries(counts)) << cut << " " << cut2;
            ASSERT_EQ(pieces.Tokens(), whole.Tokens());
        }
}

// The first text is "Sea sea SEA land" (4 tokens) and the second is "land ho" (2 tokens); b adds
// "HO sea Ahoy" (3 tokens). Merging gives 9 tokens and 3 texts, and each entry's frequency and
// texts are summed, e.g. Sea 3 + 1 = 4 in 2 texts. Words that are new from b ("Ahoy") are appended
// after a's entries.
TEST(WordCounter, TextsTokensAndMerging) {
    TWordCounter a, b;
    a.BeginText();
    for (const char16_t* piece : {u"Sea s", u"ea SEA l", u"and"})
        a.Feed(piece);
    a.BeginText(); // ends the first
    a.Feed(u"land ho");
    a.EndText();
    b.BeginText();
    b.Feed(u"HO sea Ahoy");
    b.EndText();
    a.Merge(b);
    EXPECT_EQ(a.Tokens(), 9);
    EXPECT_EQ(a.Texts(), 3);
    EXPECT_EQ(Entries(a.Counts()),
              (TEntries{{u"Sea", 4, 2}, {u"land", 2, 2}, {u"ho", 2, 2}, {u"Ahoy", 1, 1}}));
    // A text after the merge is a text of its own for every entry.
    a.BeginText();
    a.Feed(u"ahoy sea");
    a.EndText();
    EXPECT_EQ(Entries(a.Counts())[3],
              (std::tuple<std::u16string, int64_t, int64_t>{u"Ahoy", 2, 2}));
    // Sea now appears in a third text: the first text, b's text and "ahoy sea".
    EXPECT_EQ(std::get<2>(Entries(a.Counts())[0]), 3);
    EXPECT_EQ(a.Texts(), 4);
}

TEST(WordCounter, ShortWordsLeftOut) {
    // The argument acts as a minimum word length: "a" and "to" are dropped, a lone Deseret letter
    // (2 code units) is dropped, and "the", "𐐀x" (3 units) and "sea" are kept.
    TWordCounter counter(3);
    counter.BeginText();
    counter.Feed(u"a to the \U00010400 \U00010400x sea");
    counter.EndText();
    EXPECT_EQ(counter.Tokens(), 3); // lengths in code units
    EXPECT_EQ(counter.Counts().Count(), 3u);
}

TEST(WordCharacters, CodePointByCodePoint) {
    // Positions are a(0), 1(1), 𐐀(2-3), 😀(4-5), the lone surrogate(6), -(7), ²(8) and the end (9).
    const std::u16string text = u"a1\U00010400\U0001F600\xD801-\u00B2";
    // WordCharacterAt gives the length in code units of a word character starting at the position,
    // and 0 otherwise. The low half of a pair (3) is 0, and so are the emoji, the lone surrogate,
    // the hyphen, the superscript two and the end.
    const std::vector<size_t> expected = {1, 1, 2, 0, 0, 0, 0, 0, 0, 0}; // and past the end
    for (size_t at = 0; at <= text.size(); ++at)
        EXPECT_EQ(WordCharacterAt(text, at), expected[at]) << at;
    // Letters fold, including those in pairs and capital sigma, while the lone surrogate and the
    // emoji pass through unchanged.
    EXPECT_EQ(FoldedText(u"A\U00010400\xD801\u03A3\U0001F600"),
              u"a\U00010428\xD801\u03C3\U0001F600");
}

TEST(NGramCounter, PiecesGiveTheWholeCount) {
    // The text holds punctuation, a tag, a hyphen, CR LF and an unclosed "<long" at its end, so
    // pieces of 1 to 5 units split all of these across Feed calls.
    const std::u16string text = u"One, two; three <tag a=1> four-five. Six seven\r\nEight <long";
    for (const int32_t n : {1, 2, 3}) {
        TNGramCounter whole(n, 4);
        whole.BeginText();
        whole.Feed(text);
        whole.EndText();
        for (size_t size = 1; size < 6; ++size) {
            TNGramCounter cut(n, 4);
            cut.BeginText();
            for (size_t at = 0; at < text.size(); at += size)
                cut.Feed(std::u16string_view(text).substr(at, size));
            cut.EndText();
            // The counter must carry partial words, open tags and line-break state from one Feed
            // to the next, or the tables would differ.
            ASSERT_EQ(Entries(cut.Counts()), Entries(whole.Counts())) << n << " " << size;
        }
    }
}

TEST(PhraseCounter, OverlappingOccurrencesAcrossPieces) {
    TPhraseCounter counter;
    // Phrases are numbered in the order they are added: 0 "aa", 1 "aba", 2 "b", 3 the empty
    // phrase.
    counter.Add(u"aa");
    counter.Add(u"aba");
    counter.Add(u"b");
    counter.Add(u"");
    const std::u16string text = u"aaabaaba";
    for (const char16_t c : text)
        counter.Feed(std::u16string_view(&c, 1));
    // In "aaabaaba", "aa" starts at 0, 1 and 4 (overlaps counted), "aba" at 2 and 5, and "b" at 3
    // and 6, even though the text arrives one unit at a time.
    EXPECT_EQ(counter.Occurrences(0), 3);
    EXPECT_EQ(counter.Occurrences(1), 2);
    EXPECT_EQ(counter.Occurrences(2), 2);
    EXPECT_EQ(counter.Occurrences(3), 0);
}

TEST(ReadWordListTsv, ReadsTheSavedForm) {
    TWordCounter counts;
    std::string why;
    // The byte-order mark is skipped and the CR LF endings are accepted, the blank line is passed
    // over, and the pct and lemmas columns do not enter the counts.
    ASSERT_TRUE(ReadWordListTsv("\xEF\xBB\xBF# tokens 1000 types 3 texts 4\r\n"
                                "word\tfreq\tpct\ttexts\tlemmas\r\n"
                                "the\t61\t6.10\t4\t\r\n"
                                "Zyx\t20\t2.00\t1\tzyxes\r\n"
                                "\r\n"
                                "THE\t1\t0.1\t1\n",
                                counts, why))
        << why;
    // Tokens and texts come from the totals line, not from the rows.
    EXPECT_EQ(counts.Tokens(), 1000);
    EXPECT_EQ(counts.Texts(), 4);
    // "THE" folds into "the", giving 61 + 1 = 62 and texts 4 + 1 = 5.
    EXPECT_EQ(Entries(counts.Counts()), (TEntries{{u"the", 62, 5}, {u"Zyx", 20, 1}}));
    EXPECT_EQ(counts.Counts().FrequencyOf(u"zyx"), 20);

    TWordCounter bare;
    // Only the tokens total is required; columns may come in any order, and the texts column may
    // be left out.
    ASSERT_TRUE(ReadWordListTsv("# tokens 5\nfreq\tword\n2\tab\n", bare, why)) << why;
    EXPECT_EQ(bare.Counts().FrequencyOf(u"ab"), 2);

    // Sums stop at the largest number rather than overflow.
    TWordCounter huge;
    ASSERT_TRUE(
        ReadWordListTsv("# tokens 5\nword\tfreq\na\t9223372036854775807\nA\t5\n", huge, why))
        << why;
    EXPECT_EQ(huge.Counts().FrequencyOf(u"a"), std::numeric_limits<int64_t>::max());
}

TEST(ReadWordListTsv, RefusesWhatItCannotUse) {
    // Each case names the line the reader blames: an empty input, a missing or non-numeric tokens
    // total, a missing column line, a column line without freq, a negative frequency, a short row,
    // a non-numeric texts field, and a frequency beyond int64_t.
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
        TWordCounter counts;
        std::string why;
        EXPECT_FALSE(ReadWordListTsv(list, counts, why)) << list;
        // Only the start of the message, of the length of the expected text, is compared, so the
        // rest of the message is free to vary.
        EXPECT_EQ(why.substr(0, std::string(line).size()), line) << list << ": " << why;
    }
}

} // namespace
} // namespace qm7
