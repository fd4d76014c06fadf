// The search of qm concord for other commands: the hits of a search entry
// over the corpus texts, handed over a piece of a text at a time together
// with the piece's scan buffer, so that a command can count what stands
// around the hits (qm collocates).
//
// Threads: texts are searched on worker threads; the callback is called on
// them, for the pieces of one text in text order on one thread, for
// different texts on several threads at once.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "runtime1/scanning/scan_buffer.h"
#include "tools/qm/corpus.h"

namespace qm7::tool {

// A hit: buffer indices of a piece's window, then text offsets.
struct THit {
    int64_t start = 0;
    int64_t end = 0;
    int64_t word = 0;      // the number of the hit's first word
    int64_t last_word = 0; // and of its last
    int32_t sentence = 0, paragraph = 0;
};

struct TPieceSearchOptions {
    std::string search;                // in the search-word language
    std::optional<std::string> lemmas; // find the variants of headwords in this list too
    bool paragraph_per_line = false;   // every line break ends a paragraph
    // Words either side of the hits that each piece's window must hold.
    int32_t left = 5, right = 5;
    int64_t threads = int64_t(std::max(1u, std::thread::hardware_concurrency()));
    int64_t piece_units = int64_t(1) << 20; // of text searched at a time
};

// A piece of a text and the hits that start in its core, buffer indices of
// its window, in text order.
using TPieceHits = std::function<void(const TScanPieces& pieces, const std::vector<THit>& hits)>;

// Searches every text of the corpus, calling each for each piece. Texts that
// cannot be read are reported through the corpus. TInputError for a search
// that holds no search word or a lemma list that cannot be loaded. Returns
// early once the user asks to stop.
void SearchPieces(const TPieceSearchOptions& options, TCorpus& corpus, const TPieceHits& each);

} // namespace qm7::tool
