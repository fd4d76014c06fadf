// Word frequencies of texts, for key words and word lists: each maximal run
// of letters and digits is a word, lower-cased code point by code point
// (ICU's simple mapping for US English). Also the reader of a saved word
// list in the tab-separated form:
//
//     # tokens 1000 types 412 texts 3
//     word<TAB>freq<TAB>pct<TAB>texts[<TAB>lemmas]
//     the<TAB>61<TAB>6.10<TAB>3
//
// The first line gives the running words (tokens); types and texts may
// follow it. The header row names the columns; word and freq are needed,
// texts is read when present, every other column is passed over.
//
// Ownership: a TWordCounts owns its words. Texts come to it piece by piece
// and are never kept.
//
// Threads: a TWordCounts belongs to one thread at a time; counters filled on
// different threads are brought together with Merge. The lower-case table
// is built once, on first use, safely from any thread.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/export.h"

namespace qm7 {

struct TWordCount {
    int64_t freq = 0;
    int64_t texts = 0;      // texts holding the word
    uint64_t last_text = 0; // the text that counted last (for texts)
};

// Hashing of UTF-16 texts that finds a key by a string view.
struct TU16Hash {
    using is_transparent = void;
    size_t operator()(std::u16string_view s) const noexcept {
        return std::hash<std::u16string_view>()(s);
    }
};

using TWordCountMap = std::unordered_map<std::u16string, TWordCount, TU16Hash, std::equal_to<>>;

// Appends the lower-case form of text to out.
QM7_EXPORT void AppendLowerCase(std::u16string_view text, std::u16string& out);

class QM7_EXPORT TWordCounts {
public:
    TWordCounts() = default;
    // Moved, never copied: an index points into the words.
    TWordCounts(TWordCounts&&) noexcept = default;
    TWordCounts& operator=(TWordCounts&&) noexcept = default;
    TWordCounts(const TWordCounts&) = delete;
    TWordCounts& operator=(const TWordCounts&) = delete;

    // Starts a text: the words that follow count towards its texts.
    void BeginText();
    // Counts the words of the next piece of the current text. A word cut by
    // the end of the piece is finished by the next piece or by EndText.
    void AddPiece(std::u16string_view piece);
    // Finishes the current text.
    void EndText();
    // Adds freq occurrences of a word (lower-cased) found in texts texts.
    void Add(std::u16string_view word, int64_t freq, int64_t texts);
    // Adds the counts of other, whose texts are other texts than these.
    void Merge(const TWordCounts& other);
    // Sets the running words and texts, as a saved list states them.
    void SetTotals(int64_t tokens, int64_t texts) {
        tokens_ = tokens;
        texts_ = texts;
    }

    // Running words, texts begun, and the words with their counts.
    int64_t Tokens() const { return tokens_; }
    int64_t Texts() const { return texts_; }
    const TWordCountMap& Words() const { return words_; }
    // The frequency of a lower-case word; 0 when it never came.
    int64_t FrequencyOf(std::u16string_view word) const;

private:
    // A slot of the index: a word's hash and where the word and its count are.
    struct TSlot {
        uint64_t hash = 0;
        const std::u16string* word = nullptr;
        TWordCount* count = nullptr;
    };
    void Count(std::u16string_view word);
    // The count of a word, made when it is new.
    TWordCount& Entry(std::u16string_view word);
    void Grow();

    TWordCountMap words_;
    // Open addressing over words_, a power of two in size, at most half full:
    // the look-up of every word read goes here.
    std::vector<TSlot> index_;
    int64_t tokens_ = 0;
    int64_t texts_ = 0;
    uint64_t text_ = 0; // the current text's number, unique among all counters
    void Append(char16_t c) {
        if (word_length_ == word_.size())
            word_.resize(std::max<size_t>(64, 2 * word_.size()));
        word_[word_length_++] = c;
    }
    void AppendCodePoint(char32_t c);
    void FinishWord();

    std::u16string word_;    // room for the word being read, lower-cased
    size_t word_length_ = 0; // and its length
    char16_t pending_ = 0;   // a high surrogate that ended the last piece
};

// Reads a saved word list into counts (added to what they hold, totals
// set from the list). False, with why set ("line 3: ..."), for a list
// without its first line of totals, without a word or freq column, or with
// a row whose frequency is not a whole number.
QM7_EXPORT bool ReadWordListTsv(std::string_view bytes, TWordCounts& counts, std::string& why);

} // namespace qm7
