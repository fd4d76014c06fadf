// Counting words, n-grams and phrases in texts handed over piece by piece,
// and reading a saved word list back into counts.
//
// A word is a maximal run of letters (the five letter categories) and
// decimal digits, taken code point by code point, so a letter written as a
// surrogate pair is a letter. Words are equal when their ICU simple case
// foldings are: TWordCounter and TNGramCounter count in a hash table keyed
// on the folding, so "The" and "the" are one entry, spelled as it was first
// met; entries in first-met order. A word or an n-gram may run across the
// pieces of a text: the counts of a text fed in any pieces are those of the
// text fed whole. TPhraseCounter counts, in one pass (Aho-Corasick), every
// occurrence of a set of phrases in a text, the occurrences of one phrase
// allowed to overlap.
//
// The saved word list is the tab-separated form:
//
//     # tokens 1000 types 412 texts 3
//     word<TAB>freq<TAB>pct<TAB>texts[<TAB>lemmas]
//     the<TAB>61<TAB>6.10<TAB>3
//
// The first line gives the running words (tokens); types and texts may
// follow it. The header row names the columns; word and freq are needed,
// texts is read when present, every other column is passed over.
//
// The counters own what they hold and borrow nothing past a call. A counter
// belongs to one thread at a time; different counters may run at once, and
// counters filled on different threads are brought together with Merge.
// The character tables are built once, on first use, safely from any thread.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/export.h"

namespace qm7 {

// The number of code units (1, or 2 for a surrogate pair) of the word
// character that starts at text[at]; 0 when none starts there.
QM7_EXPORT size_t WordCharacterAt(std::u16string_view text, size_t at);
// The ICU simple case folding of a code unit (itself when it has none, and
// for a surrogate).
QM7_EXPORT char16_t FoldedCodeUnit(char16_t c);
// The ICU simple case folding of text, code point by code point (a lone
// surrogate stays as it is); AppendFolded appends it to out.
QM7_EXPORT std::u16string FoldedText(std::u16string_view text);
QM7_EXPORT void AppendFolded(std::u16string_view text, std::u16string& out);

// One counted entry.
struct TCountedEntry {
    std::u16string text; // spelled as first met
    int64_t freq = 0;
    int64_t texts = 0; // texts it occurs in
};

// A table of counts keyed on folded text.
class QM7_EXPORT TFoldedCounts {
public:
    TFoldedCounts();
    // Adds freq to the entry whose folding is folded (hash its HashOf),
    // spelled as spelled when new, counting text_number once for its texts.
    // Returns its index.
    size_t Add(std::u16string_view folded, uint64_t hash, std::u16string_view spelled, int64_t freq,
               int64_t text_number);
    size_t Add(std::u16string_view spelled, int64_t freq, int64_t text_number);
    // Adds freq and texts to the entry of spelled's folding as they stand
    // (a saved list's counts); sums stop at the largest 64-bit number.
    size_t AddCounts(std::u16string_view spelled, int64_t freq, int64_t texts);
    // Adds the entries of other, which counted other texts: frequencies and
    // texts summed (as AddCounts does), an entry new here spelled as there.
    void Merge(const TFoldedCounts& other);
    // The index of the entry of that folding, or -1.
    int64_t Find(std::u16string_view folded) const;
    // The frequency of a word in any case; 0 when it never came.
    int64_t FrequencyOf(std::u16string_view word) const;
    size_t Count() const { return entries_.size(); }
    const TCountedEntry& Entry(size_t index) const { return entries_[index]; }
    // The folding an entry is keyed on.
    const std::u16string& Key(size_t index) const { return keys_[index]; }
    std::vector<TCountedEntry> TakeEntries();
    void Clear();

    static uint64_t HashStart() { return 1469598103934665603ull; }
    static uint64_t HashStep(uint64_t h, char16_t c) { return (h ^ c) * 1099511628211ull; }
    static uint64_t HashOf(std::u16string_view folded);

private:
    struct TSlot {
        uint64_t hash = 0;
        int64_t index = -1;
    };
    void Grow();
    inline size_t Probe(std::u16string_view folded, uint64_t hash) const;
    // The index of the entry of folded, made (with no counts) when new.
    inline size_t EntryOf(std::u16string_view folded, uint64_t hash, std::u16string_view spelled);

    std::vector<TCountedEntry> entries_;
    std::vector<std::u16string> keys_;
    std::vector<int64_t> last_text_;
    std::vector<TSlot> slots_;
};

class QM7_EXPORT TWordCounter {
public:
    // Words shorter than min_length code units are left out.
    explicit TWordCounter(int32_t min_length = 1) : min_length_(min_length) {}

    // Starts the next text (its number counts towards each entry's texts),
    // ending the one before when EndText was not called.
    void BeginText();
    void Feed(std::u16string_view piece);
    // Counts the word the text ends with.
    void EndText();
    // Adds the counts of other, which counted other texts (on another
    // thread, say): entries as TFoldedCounts::Merge, tokens and texts summed.
    void Merge(const TWordCounter& other);
    // Sets the running words and texts, as a saved list states them.
    void SetTotals(int64_t tokens, int64_t texts) {
        tokens_ = tokens;
        texts_ = texts;
    }

    int64_t Tokens() const { return tokens_; }
    int64_t Texts() const { return texts_; }
    const TFoldedCounts& Counts() const { return counts_; }
    TFoldedCounts& Counts() { return counts_; }
    // Called with the entry of each word counted (may stay unset).
    void (*on_word)(void* owner, size_t index) = nullptr;
    void* owner = nullptr;

private:
    // Defined inline where they are used, in the counting loop.
    inline void Word(std::u16string_view spelled);
    inline void Fold(char32_t folded);
    // Ends the word in progress before text[at], after text[start] when it
    // began in this piece (else pending_ holds its start).
    inline void WordEndsAt(const char16_t* text, size_t start, size_t at, bool carried);
    void MakeRoom() { folded_.resize(std::max<size_t>(64, 2 * folded_.size())); }
    void Append(char16_t c) {
        if (folded_length_ == folded_.size())
            MakeRoom();
        folded_[folded_length_++] = c;
    }
    std::u16string_view Folded() const { return {folded_.data(), folded_length_}; }

    int32_t min_length_;
    TFoldedCounts counts_;
    int64_t tokens_ = 0, texts_ = 0;
    int64_t text_ = 0; // the current text's number, above every earlier one
    // The word in progress, which may run across pieces: folded (room for
    // it, and its length) and as spelled before the current piece.
    std::u16string folded_;
    size_t folded_length_ = 0;
    std::u16string pending_;
    uint64_t hash_ = TFoldedCounts::HashStart();
    char16_t high_ = 0; // a high surrogate that ended the last piece
};

// Reads a saved word list into counts (added to what they hold, totals
// set from the list). False, with why set ("line 3: ..."), for a list
// without its first line of totals, without a word or freq column, or with
// a row whose frequency or texts is not a whole number.
QM7_EXPORT bool ReadWordListTsv(std::string_view bytes, TWordCounter& counts, std::string& why);

// N-grams: n words joined by single spaces. Words are runs of letters and
// numbers (every letter and number category), taken here one UTF-16 code
// unit at a time: a surrogate ends a word and, like a control, carries the
// n-gram on. The character right after a word decides whether the next word
// carries the n-gram on: punctuation or a mark other than a comma, a dash or
// a connector starts afresh; anything else (white space, symbols, controls,
// markup) carries it on; whatever stands between that character and the
// next word does not count. Markup "<" ... ">" is passed over: it ends at
// ">", or at a character up to U+0020 once max_tag characters of it have
// been passed. The last word of a text completes its n-grams. n = 1 counts
// single words; n below 1 counts nothing.
class QM7_EXPORT TNGramCounter {
public:
    TNGramCounter(int32_t n, int32_t max_tag);

    void BeginText();
    void Feed(std::u16string_view piece);
    void EndText();

    int64_t Texts() const { return texts_; }
    const TFoldedCounts& Counts() const { return counts_; }
    TFoldedCounts& Counts() { return counts_; }
    // Called with each n-gram counted, as it is counted (may stay unset).
    void (*on_count)(void* owner, bool is_new) = nullptr;
    void* owner = nullptr;

private:
    void Word();
    void Reset() { held_ = 0; }

    int32_t n_, max_tag_;
    TFoldedCounts counts_;
    int64_t texts_ = 0;
    std::u16string word_, word_folded_;
    std::vector<std::u16string> window_, window_folded_; // ring of the last n words
    size_t next_ = 0, held_ = 0;
    bool in_tag_ = false;
    int64_t tag_passed_ = 0;
    std::u16string key_, spelled_;
};

// Counts occurrences of phrases (non-empty, compared code unit by code unit).
class QM7_EXPORT TPhraseCounter {
public:
    TPhraseCounter();
    // Adds a phrase before the first Feed; returns its number (from 0). An
    // empty phrase is never found.
    size_t Add(std::u16string_view phrase);
    size_t Phrases() const { return phrase_node_.size(); }
    // Feeds the next piece of the text; occurrences may run across pieces.
    void Feed(std::u16string_view piece);
    // Starts a new text: an occurrence never runs from one text into the next.
    void Restart() { state_ = 0; }
    // Occurrences of phrase i in everything fed (all pieces of all texts).
    int64_t Occurrences(size_t i);
    // Node count, for bounding memory.
    size_t Size() const { return fail_.size(); }

private:
    int32_t Child(int32_t node, char16_t c) const;
    void Build();

    struct TEdge {
        uint64_t key = ~uint64_t(0);
        int32_t node = -1;
    };
    void PutEdge(uint64_t key, int32_t node);
    std::vector<TEdge> edges_;
    size_t edge_count_ = 0;
    std::vector<int32_t> fail_;
    std::vector<int64_t> hits_, totals_;
    std::vector<int32_t> order_; // nodes breadth first
    std::vector<int32_t> phrase_node_;
    bool built_ = false, totalled_ = false;
    int32_t state_ = 0;
};

} // namespace qm7
