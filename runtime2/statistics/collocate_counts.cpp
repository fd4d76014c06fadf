/*
 * Counts node collocates one scanned piece at a time. AddPiece first has ReadWords rebuild words_
 * and forms_ for the piece's whole window. It then counts the core's running words and per-form
 * frequencies, and, for each hit, walks left and right within the span. A walk stops at the window
 * edge or, per stop_at_, at a change of sentence or paragraph, tallying each word passed. words_
 * and forms_ are scratch for the current piece only; tallies_, running_words_ and hits_ accumulate
 * across pieces, and Merge sums them across counters.
 */
#include "runtime2/statistics/collocate_counts.h"

#include <algorithm>

#include "runtime1/scanning/bare_assemb3.h"
#include "runtime1/strings/word_counts.h"

namespace qm7 {

namespace {

bool SpaceLike(uint16_t entry) {
    return (ClassFlags(entry) & cw_space_like) != 0;
}

} // namespace

// A negative side clamps to 0, so a span of {-3, 5} reaches no words to the left.
TCollocateCounter::TCollocateCounter(Tdouble_smallint_type span, TCollocateStop stop_at)
    : span_{std::max<int16_t>(span.to_left, 0), std::max<int16_t>(span.to_right, 0)},
      stop_at_(stop_at) {}

void TCollocateCounter::ReadWords(const TScanPieces& pieces) {
    words_.clear();
    forms_.clear();
    const TScanBuffer& buffer = pieces.Buffer();
    const uint16_t* cls = buffer.Classes();
    const char16_t* chars = buffer.Chars16();
    const int64_t size = buffer.Size();
    int64_t sentence = 0, paragraph = 0, starts_before_core = 0;
    // The word whose characters start at index from (its start is the
    // white space before it).
    const auto add = [&](int64_t from, bool in_core) {
        int64_t to = from;
        // The word runs to the next marker or white space, then drops non-alphanumerics at both
        // ends, so "(word)," keeps only "word"; a run of punctuation alone ends with from equal to
        // to and an empty form.
        while (to < size && !IsMarkerEntry(cls[to]) && !(cls[to] & cw_space_like))
            ++to;
        while (from < to && !(cls[from] & cw_alphanumeric))
            ++from;
        while (to > from && !(cls[to - 1] & cw_alphanumeric))
            --to;
        const size_t at = forms_.size();
        AppendFolded(std::u16string_view(chars + from, size_t(to - from)), forms_);
        // The length is measured after folding, since AppendFolded may give a form of another
        // length than the raw run; a form-less word is still pushed so it keeps its place in
        // spans.
        words_.push_back({0, sentence, paragraph, at, forms_.size() - at, in_core});
    };
    // A later window that reaches back to the text's start has no white
    // space before the first word; the scanner numbers it all the same.
    const bool first_unstarted = pieces.WindowStart() == 0 && size > 0 && !IsMarkerEntry(cls[0]) &&
                                 !(cls[0] & cw_space_like);
    if (first_unstarted)
        add(0, false);
    for (int64_t k = 0; k < size; ++k) {
        const uint16_t entry = cls[k];
        if (IsMarkerEntry(entry)) {
            const uint16_t code = entry & cw_marker_code_mask;
            // A paragraph end also ends a sentence.
            sentence += code == marker_sentence_end || code == marker_paragraph_end;
            paragraph += code == marker_paragraph_end;
            continue;
        }
        // A word starts after white space, as the scanner counts words;
        // white space at the end is followed by no word.
        if (!(entry & cw_space_like) || SpaceLike(cls[k + 1]) || k + 1 >= size)
            continue;
        starts_before_core += k < buffer.CoreFrom();
        // A word is in the core when the white space that starts it lies in [CoreFrom, CoreTo).
        add(k + 1, k >= buffer.CoreFrom() && k < buffer.CoreTo());
    }
    // Numbered as TScanPieces::WordAt numbers them.
    const int64_t first =
        pieces.WordsBeforeCore() + 1 - starts_before_core - (first_unstarted ? 1 : 0);
    for (size_t i = 0; i < words_.size(); ++i)
        words_[i].number = first + int64_t(i);
}

bool TCollocateCounter::SameUnit(const TWord& a, const TWord& b) const {
    switch (stop_at_) {
    case TCollocateStop::text:
        return true;
    case TCollocateStop::sentence:
        return a.sentence == b.sentence;
    case TCollocateStop::paragraph:
        return a.paragraph == b.paragraph;
    }
    // Reached only for a value outside the enum, which is treated as text.
    return true;
}

void TCollocateCounter::Tally(const TWord& w, bool to_left) {
    // A form-less word is skipped here, yet it still uses up one step of the span in the walks.
    if (w.length == 0)
        return;
    const std::u16string_view form(forms_.data() + w.from, w.length);
    auto at = tallies_.find(form);
    if (at == tallies_.end())
        at = tallies_.emplace(std::u16string(form), TCollocateTally{}).first;
    ++at->second.joint;
    ++(to_left ? at->second.left : at->second.right);
}

void TCollocateCounter::AddPiece(const TScanPieces& pieces, std::span<const TCollocateHit> hits) {
    ReadWords(pieces);
    for (const TWord& w : words_) {
        if (!w.in_core)
            continue;
        // Running words include form-less words; only words with a form get a frequency.
        ++running_words_;
        if (w.length == 0)
            continue;
        const std::u16string_view form(forms_.data() + w.from, w.length);
        auto at = tallies_.find(form);
        if (at == tallies_.end())
            at = tallies_.emplace(std::u16string(form), TCollocateTally{}).first;
        ++at->second.freq;
    }
    const int64_t count = int64_t(words_.size());
    const int64_t first = words_.empty() ? 0 : words_.front().number;
    for (const TCollocateHit& hit : hits) {
        // Every hit passed in is counted, even one the window cannot hold.
        ++hits_;
        const int64_t start = hit.word - first;
        // A last_word before word is treated as a one-word hit.
        const int64_t last = std::max(hit.last_word - first, start);
        if (start < 0 || last >= count)
            continue; // not a hit of this window
        for (int64_t i = start - 1; i >= 0 && i >= start - span_.to_left; --i) {
            // Compared with the hit's first word, so a unit change anywhere between them ends the
            // walk.
            if (!SameUnit(words_[size_t(i)], words_[size_t(start)]))
                break;
            Tally(words_[size_t(i)], true);
        }
        for (int64_t i = last + 1; i < count && i <= last + span_.to_right; ++i) {
            // Compared with the hit's last word, for the same reason on the right.
            if (!SameUnit(words_[size_t(i)], words_[size_t(last)]))
                break;
            Tally(words_[size_t(i)], false);
        }
    }
}

void TCollocateCounter::Merge(const TCollocateCounter& other) {
    for (const auto& [form, theirs] : other.tallies_) {
        // operator[] adds a zeroed tally for a form this counter has not seen.
        TCollocateTally& mine = tallies_[form];
        mine.freq += theirs.freq;
        mine.joint += theirs.joint;
        mine.left += theirs.left;
        mine.right += theirs.right;
    }
    running_words_ += other.running_words_;
    hits_ += other.hits_;
}

} // namespace qm7
