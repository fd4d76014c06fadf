// Counting words, n-grams and phrases in texts handed over piece by piece.
//
// TWordCounter and TNGramCounter count in a hash table keyed on the ICU
// simple case folding of each UTF-16 code unit, so "The" and "the" are one
// entry, spelled as it was first met; entries in first-met order. A word or
// an n-gram may run across the pieces of a text: the counts of a text fed in
// any pieces are those of the text fed whole. TPhraseCounter counts, in one
// pass (Aho-Corasick), every occurrence of a set of phrases in a text, the
// occurrences of one phrase allowed to overlap.
//
// The counters own what they hold and borrow nothing past a call. A counter
// belongs to one thread at a time; different counters may run at once.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/export.h"

namespace qm7 {

// Words: maximal runs of letters (the five letter categories) and decimal
// digits, one UTF-16 code unit at a time.
QM7_EXPORT bool IsWordCharacter(char16_t c);
// The ICU simple case folding of a code unit (itself when it has none).
QM7_EXPORT char16_t FoldedCodeUnit(char16_t c);
QM7_EXPORT std::u16string FoldedText(std::u16string_view text);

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
    // Adds freq to the entry whose folding is folded (spelled as spelled
    // when new), counting text_number once for its texts. Returns its index.
    size_t Add(std::u16string_view folded, uint64_t hash, std::u16string_view spelled, int64_t freq,
               int64_t text_number);
    size_t Add(std::u16string_view spelled, int64_t freq, int64_t text_number);
    // The index of the entry of that folding, or -1.
    int64_t Find(std::u16string_view folded) const;
    size_t Count() const { return entries_.size(); }
    const TCountedEntry& Entry(size_t index) const { return entries_[index]; }
    std::vector<TCountedEntry> TakeEntries();
    void Clear();

    static uint64_t HashStart() { return 1469598103934665603ull; }
    static uint64_t HashStep(uint64_t h, char16_t c) { return (h ^ c) * 1099511628211ull; }

private:
    struct TSlot {
        uint64_t hash = 0;
        int64_t index = -1;
    };
    void Grow();
    size_t Probe(std::u16string_view folded, uint64_t hash) const;

    std::vector<TCountedEntry> entries_;
    std::vector<std::u16string> keys_;
    std::vector<int64_t> last_text_;
    std::vector<TSlot> slots_;
};

class QM7_EXPORT TWordCounter {
public:
    // Words shorter than min_length code units are left out.
    explicit TWordCounter(int32_t min_length = 1) : min_length_(min_length) {}

    // Starts the next text (its number counts towards each entry's texts).
    void BeginText();
    void Feed(std::u16string_view piece);
    // Counts the word the text ends with.
    void EndText();

    int64_t Tokens() const { return tokens_; }
    int64_t Texts() const { return texts_; }
    const TFoldedCounts& Counts() const { return counts_; }
    TFoldedCounts& Counts() { return counts_; }
    // Called with the entry of each word counted (may stay unset).
    void (*on_word)(void* owner, size_t index) = nullptr;
    void* owner = nullptr;

private:
    void Word(std::u16string_view spelled);

    int32_t min_length_;
    TFoldedCounts counts_;
    int64_t tokens_ = 0, texts_ = 0;
    std::u16string folded_, pending_; // the word in progress across pieces
    uint64_t hash_ = TFoldedCounts::HashStart();
};

// N-grams: n words joined by single spaces. Words are runs of letters and
// numbers (every letter and number category). The character right after a
// word decides whether the next word carries the n-gram on: punctuation or
// a mark other than a comma, a dash or a connector starts afresh; anything
// else (white space, symbols, controls, markup) carries it on; whatever
// stands between that character and the next word does not count. Markup
// "<" ... ">" is passed over: it ends at ">", or at a character up to U+0020
// once max_tag characters of it have been passed. The last word of a text
// completes its n-grams. n = 1 counts single words; n below 1 counts nothing.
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
