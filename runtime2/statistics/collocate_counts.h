// The collocates of a concordance: the words that stand within a span of
// words to the left and right of each hit, counted over a corpus, with the
// frequency of every word and the running words, so that each collocate can
// be scored against the node (runtime2/statistics/maths_routines.h).
//
// Words are those the concordance counts: a word starts after white space
// (TScanPieces::WordAt numbers them), and its form is its run of
// characters up to the next white space or unit end, without the
// punctuation at either end, case-folded as words are counted
// (runtime1/strings/word_counts.h). A word of
// punctuation alone has no form: it takes its place in a span and in the
// running words but is no collocate. Spans never reach past the text, nor,
// when asked, past the end of a sentence or paragraph (a paragraph end ends
// a sentence too). The words of a hit itself are not its collocates; a
// collocate near two hits counts for each.
//
//     TCollocateCounter counter({5, 5}, TCollocateStop::sentence);
//     while (pieces.Next())
//         counter.AddPiece(pieces, hits_starting_in_the_core);
//
// Each piece's window must reach the span's words beyond the hits of its
// core (TScanPiecesOptions back_runs and ahead_runs of the span and a few
// more); pieces are counted on their own, so the pieces of many texts may
// go to one counter in any order.
//
// Threads: a counter belongs to one thread at a time; counters filled on
// different threads are brought together with Merge.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/export.h"
#include "runtime1/definitions/Wdef.h"
#include "runtime1/scanning/scan_buffer.h"

namespace qm7 {

// What a span may not reach past besides the text's end.
enum class TCollocateStop : uint8_t { text, sentence, paragraph };

// A hit by the numbers of its first and last words (TScanPieces::WordAt).
struct TCollocateHit {
    int64_t word = 0;
    int64_t last_word = 0;
};

struct TCollocateTally {
    int64_t freq = 0;  // the word's frequency in the corpus
    int64_t joint = 0; // times within a hit's span
    int64_t left = 0;  // of those, to the left of the hit
    int64_t right = 0; // and to the right
};

// Hashing of UTF-16 texts that finds a key by a string view.
struct TU16Hash {
    using is_transparent = void;
    size_t operator()(std::u16string_view s) const noexcept {
        return std::hash<std::u16string_view>()(s);
    }
};

using TCollocateMap =
    std::unordered_map<std::u16string, TCollocateTally, TU16Hash, std::equal_to<>>;

class QM7_EXPORT TCollocateCounter {
public:
    TCollocateCounter(Tdouble_smallint_type span, TCollocateStop stop_at);

    // Counts the words of the piece's core, and the words within the span of
    // each hit; the hits start in the core.
    void AddPiece(const TScanPieces& pieces, std::span<const TCollocateHit> hits);
    // Adds the counts of another counter (of other pieces).
    void Merge(const TCollocateCounter& other);

    Tdouble_smallint_type Span() const { return span_; }
    int64_t RunningWords() const { return running_words_; }
    int64_t Hits() const { return hits_; }
    // Every word of the cores counted, by form.
    const TCollocateMap& Tallies() const { return tallies_; }

private:
    struct TWord {
        int64_t number;
        int64_t sentence, paragraph; // units ended before it in the window
        size_t from, length;         // its form in forms_
        bool in_core;
    };
    void ReadWords(const TScanPieces& pieces);
    bool SameUnit(const TWord& a, const TWord& b) const;
    void Tally(const TWord& w, bool to_left);

    Tdouble_smallint_type span_;
    TCollocateStop stop_at_;
    TCollocateMap tallies_;
    int64_t running_words_ = 0;
    int64_t hits_ = 0;
    std::vector<TWord> words_; // of the current piece's window
    std::u16string forms_;
};

} // namespace qm7
