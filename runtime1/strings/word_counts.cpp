/*
 * Counts case-folded words, n-grams and fixed phrases in UTF-16 text that may arrive in pieces,
 * and loads saved word lists. TFoldedCounts is an open-addressing hash table whose key is the
 * folded spelling, and it keeps the first spelling seen. TWordCounter folds word characters
 * through a precomputed table of code units, computing the hash as it goes and carrying a partial
 * word and a trailing high surrogate across calls to Feed. TNGramCounter keeps a ring of the last
 * n words and skips tags. TPhraseCounter is an Aho-Corasick automaton built lazily on the first
 * Feed or query.
 */
#include "runtime1/strings/word_counts.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <limits>
#include <memory>
#include <utility>

#include <unicode/uchar.h>

#include "platform/text.h"

namespace qm7 {

namespace {

bool IsHigh(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool IsLow(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

// Letters and decimal digits.
bool IsWordCategory(int8_t type) {
    switch (type) {
    case U_UPPERCASE_LETTER:
    case U_LOWERCASE_LETTER:
    case U_TITLECASE_LETTER:
    case U_MODIFIER_LETTER:
    case U_OTHER_LETTER:
    case U_DECIMAL_DIGIT_NUMBER:
        return true;
    default:
        return false;
    }
}

// For each code unit: 0 when it is no word character of its own (so every
// surrogate), else its folding.
struct TWordTable {
    std::array<char16_t, 0x10000> fold{};
    TWordTable() {
        // Starts at 1, so NUL never becomes a word character and 0 can mean "no word character".
        for (uint32_t c = 1; c < 0x10000; ++c) {
            if (!IsWordCategory(u_charType(UChar32(c))))
                continue;
            fold[c] = FoldedCodeUnit(char16_t(c));
            // A unit that folds to NUL cannot happen; keep it a word character.
            if (fold[c] == 0)
                fold[c] = char16_t(c);
        }
    }
};

const TWordTable& WordTable() {
    static const TWordTable table;
    return table;
}

// The folding of the code point of a surrogate pair when it is a word
// character; 0 otherwise (also when the units are no pair).
char32_t FoldedWordPair(char16_t high, char16_t low) {
    if (!IsHigh(high) || !IsLow(low))
        return 0;
    // Standard UTF-16 decoding; for example 0xD801, 0xDC00 gives 0x10000 + (1 << 10) + 0 =
    // 0x10400.
    const UChar32 c = 0x10000 + ((UChar32(high) - 0xD800) << 10) + (UChar32(low) - 0xDC00);
    return IsWordCategory(u_charType(c)) ? char32_t(u_foldCase(c, U_FOLD_CASE_DEFAULT)) : 0;
}

// Encodes back to one unit below 0x10000, otherwise to a high and low surrogate.
void AppendCodePoint(char32_t c, std::u16string& out) {
    if (c < 0x10000) {
        out.push_back(char16_t(c));
    } else {
        out.push_back(char16_t(0xD800 + ((c - 0x10000) >> 10)));
        out.push_back(char16_t(0xDC00 + ((c - 0x10000) & 0x3FF)));
    }
}

// Clamps instead of wrapping: a positive b that overflows gives the maximum, a negative one gives
// the minimum.
int64_t AddSaturated(int64_t a, int64_t b) {
    int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    return sum;
}

enum TGramClass : uint8_t {
    gc_boundary,  // white space, symbols, controls: the n-gram carries on
    gc_word,      // letters and numbers
    gc_carry_on,  // a comma, a dash or a connector after a word
    gc_afresh,    // other punctuation and marks after a word
    gc_tag_start, // "<"
};

// Letter and other number categories count as word characters for n-grams, though not for
// TWordCounter; a comma is singled out from other punctuation.
uint8_t GramClass(uint32_t c) {
    const int8_t type = u_charType(UChar32(c));
    if (IsWordCategory(type) || type == U_LETTER_NUMBER || type == U_OTHER_NUMBER)
        return gc_word;
    switch (type) {
    case U_CONNECTOR_PUNCTUATION:
    case U_DASH_PUNCTUATION:
        return gc_carry_on;
    case U_NON_SPACING_MARK:
    case U_ENCLOSING_MARK:
    case U_COMBINING_SPACING_MARK:
    case U_START_PUNCTUATION:
    case U_END_PUNCTUATION:
    case U_INITIAL_PUNCTUATION:
    case U_FINAL_PUNCTUATION:
    case U_OTHER_PUNCTUATION:
        return c == u',' ? gc_carry_on : gc_afresh;
    default:
        return c == u'<' ? gc_tag_start : gc_boundary;
    }
}

const std::array<uint8_t, 0x10000>& GramClasses() {
    // Built once, on first use, and kept for the life of the program.
    static const auto table = [] {
        auto t = std::make_unique<std::array<uint8_t, 0x10000>>();
        for (uint32_t c = 0; c < 0x10000; ++c)
            (*t)[c] = GramClass(c);
        return t;
    }();
    return *table;
}

} // namespace

// Returns how many units the word character at at spans: 1 for a unit that is one by itself, 2 for
// a surrogate pair that is one, and 0 otherwise or past the end.
size_t WordCharacterAt(std::u16string_view text, size_t at) {
    if (at >= text.size())
        return 0;
    if (WordTable().fold[text[at]] != 0)
        return 1;
    return at + 1 < text.size() && FoldedWordPair(text[at], text[at + 1]) != 0 ? 2 : 0;
}

// Folds that would need two units are dropped and the unit is kept as it is.
char16_t FoldedCodeUnit(char16_t c) {
    const UChar32 f = u_foldCase(UChar32(c), U_FOLD_CASE_DEFAULT);
    return f <= 0xFFFF ? char16_t(f) : c;
}

void AppendFolded(std::u16string_view text, std::u16string& out) {
    out.reserve(out.size() + text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        // Only a well-formed pair is folded as a code point; lone surrogates go through
        // FoldedCodeUnit on their own.
        if (IsHigh(c) && i + 1 < text.size() && IsLow(text[i + 1])) {
            const UChar32 cp =
                0x10000 + ((UChar32(c) - 0xD800) << 10) + (UChar32(text[i + 1]) - 0xDC00);
            AppendCodePoint(char32_t(u_foldCase(cp, U_FOLD_CASE_DEFAULT)), out);
            ++i;
        } else {
            out.push_back(FoldedCodeUnit(c));
        }
    }
}

std::u16string FoldedText(std::u16string_view text) {
    std::u16string out;
    AppendFolded(text, out);
    return out;
}

// ---- TFoldedCounts ------------------------------------------------------------

TFoldedCounts::TFoldedCounts() : slots_(1024) {}

// Must give the same value as the step-by-step hash that TWordCounter accumulates while folding,
// because Add trusts the hash it is given.
uint64_t TFoldedCounts::HashOf(std::u16string_view folded) {
    uint64_t h = HashStart();
    for (const char16_t c : folded)
        h = HashStep(h, c);
    return h;
}

void TFoldedCounts::Clear() {
    entries_.clear();
    keys_.clear();
    last_text_.clear();
    // The slot count returns to 1024, a power of two, which Probe's mask depends on.
    slots_.assign(1024, TSlot{});
}

// Entries are moved out first, and Clear then resets the keys, slots and text markers that pointed
// into them.
std::vector<TCountedEntry> TFoldedCounts::TakeEntries() {
    std::vector<TCountedEntry> out = std::move(entries_);
    Clear();
    return out;
}

// Linear probing from hash & mask; returns the slot that holds folded or the first empty slot. It
// always stops because EntryOf keeps at most three quarters of the slots filled.
inline size_t TFoldedCounts::Probe(std::u16string_view folded, uint64_t hash) const {
    const size_t mask = slots_.size() - 1;
    for (size_t i = size_t(hash) & mask;; i = (i + 1) & mask) {
        const TSlot& s = slots_[i];
        if (s.index < 0)
            return i;
        // Comparing hashes first avoids most string comparisons; equal hashes still need the full
        // key check.
        if (s.hash == hash) {
            // memcmp: the character traits of char16_t compare unit by unit.
            const std::u16string& key = keys_[size_t(s.index)];
            if (key.size() == folded.size() &&
                std::memcmp(key.data(), folded.data(), folded.size() * sizeof(char16_t)) == 0)
                return i;
        }
    }
}

// Doubling keeps the size a power of two; entries keep their indexes, so only slot positions are
// recomputed from the stored hashes.
void TFoldedCounts::Grow() {
    std::vector<TSlot> old(slots_.size() * 2);
    old.swap(slots_);
    const size_t mask = slots_.size() - 1;
    for (const TSlot& s : old) {
        if (s.index < 0)
            continue;
        size_t i = size_t(s.hash) & mask;
        while (slots_[i].index >= 0)
            i = (i + 1) & mask;
        slots_[i] = s;
    }
}

inline size_t TFoldedCounts::EntryOf(std::u16string_view folded, uint64_t hash,
                                     std::u16string_view spelled) {
    size_t at = Probe(folded, hash);
    if (slots_[at].index < 0) {
        // Keeps the load at or below three quarters; for example with 1024 slots the 769th entry
        // triggers growth to 2048. The slot must be probed again because positions change.
        if ((entries_.size() + 1) * 4 > slots_.size() * 3) {
            Grow();
            at = Probe(folded, hash);
        }
        // entries_, keys_ and last_text_ are parallel vectors indexed by the slot's index.
        slots_[at] = TSlot{hash, int64_t(entries_.size())};
        entries_.push_back(TCountedEntry{std::u16string(spelled), 0, 0});
        keys_.emplace_back(folded);
        last_text_.push_back(-1);
    }
    return size_t(slots_[at].index);
}

size_t TFoldedCounts::Add(std::u16string_view folded, uint64_t hash, std::u16string_view spelled,
                          int64_t freq, int64_t text_number) {
    const size_t index = EntryOf(folded, hash, spelled);
    entries_[index].freq += freq;
    // texts counts runs of distinct text numbers: repeated adds with the same number count once,
    // so text numbers must not alternate between texts.
    if (last_text_[index] != text_number) {
        last_text_[index] = text_number;
        ++entries_[index].texts;
    }
    return index;
}

size_t TFoldedCounts::Add(std::u16string_view spelled, int64_t freq, int64_t text_number) {
    const std::u16string folded = FoldedText(spelled);
    return Add(folded, HashOf(folded), spelled, freq, text_number);
}

// Adds ready-made totals with saturation instead of counting a text; used when loading saved
// lists.
size_t TFoldedCounts::AddCounts(std::u16string_view spelled, int64_t freq, int64_t texts) {
    const std::u16string folded = FoldedText(spelled);
    const size_t index = EntryOf(folded, HashOf(folded), spelled);
    TCountedEntry& e = entries_[index];
    e.freq = AddSaturated(e.freq, freq);
    e.texts = AddSaturated(e.texts, texts);
    return index;
}

void TFoldedCounts::Merge(const TFoldedCounts& other) {
    // Merging into itself would grow entries_ while iterating over it, so a copy is merged
    // instead.
    if (&other == this) {
        const TFoldedCounts copy(other);
        Merge(copy);
        return;
    }
    for (size_t i = 0; i < other.entries_.size(); ++i) {
        const TCountedEntry& theirs = other.entries_[i];
        const std::u16string& key = other.keys_[i];
        // Keys already folded are reused, and a new entry takes the other counter's spelling.
        TCountedEntry& mine = entries_[EntryOf(key, HashOf(key), theirs.text)];
        mine.freq = AddSaturated(mine.freq, theirs.freq);
        mine.texts = AddSaturated(mine.texts, theirs.texts);
    }
}

// Returns the entry index, or the negative index of an empty slot when absent.
int64_t TFoldedCounts::Find(std::u16string_view folded) const {
    return slots_[Probe(folded, HashOf(folded))].index;
}

int64_t TFoldedCounts::FrequencyOf(std::u16string_view word) const {
    const int64_t at = Find(FoldedText(word));
    return at < 0 ? 0 : entries_[size_t(at)].freq;
}

// ---- TWordCounter -------------------------------------------------------------

void TWordCounter::BeginText() {
    // Flushes any word still in progress so it is not joined to the next text.
    EndText();
    ++texts_;
    ++text_;
}

inline void TWordCounter::Word(std::u16string_view spelled) {
    // Words shorter than min_length_ folded units are dropped but still reset the folding state.
    if (int64_t(folded_length_) >= int64_t(min_length_)) {
        ++tokens_;
        const size_t index = counts_.Add(Folded(), hash_, spelled, 1, text_);
        if (on_word)
            on_word(owner, index);
    }
    folded_length_ = 0;
    hash_ = TFoldedCounts::HashStart();
}

// Folds a code point from a surrogate pair, keeping the hash in step with the units appended.
inline void TWordCounter::Fold(char32_t folded) {
    const auto add = [&](char16_t c) {
        Append(c);
        hash_ = TFoldedCounts::HashStep(hash_, c);
    };
    if (folded < 0x10000) {
        add(char16_t(folded));
    } else {
        add(char16_t(0xD800 + ((folded - 0x10000) >> 10)));
        add(char16_t(0xDC00 + ((folded - 0x10000) & 0x3FF)));
    }
}

// When the word began in an earlier piece, its start lies in pending_ and the rest is appended
// before counting.
inline void TWordCounter::WordEndsAt(const char16_t* text, size_t start, size_t at, bool carried) {
    if (!carried) {
        Word(std::u16string_view(text + start, at - start));
        return;
    }
    pending_.append(text + start, at - start);
    Word(pending_);
    pending_.clear();
}

// Feeds one piece; words may span pieces. The folded units and hash of a word in progress live in
// folded_ and hash_, its original spelling in pending_ (for earlier pieces) or from text[start]
// on, and a trailing high surrogate waits in high_. For example "ab" then "c d" leaves pending_
// "ab" after the first piece, then counts "abc".
void TWordCounter::Feed(std::u16string_view piece) {
    const char16_t* const text = piece.data();
    const size_t n = piece.size();
    if (n == 0)
        return;
    const std::array<char16_t, 0x10000>& fold = WordTable().fold;
    size_t i = 0;
    // The word in progress began in an earlier piece; pending_ spells it so far.
    bool carried = folded_length_ > 0;
    if (high_ != 0) {
        const char16_t high = std::exchange(high_, 0);
        // Completes a pair split between pieces; if it is no word character, a word in progress
        // ends there.
        if (const char32_t f = FoldedWordPair(high, text[0])) {
            pending_.push_back(high);
            Fold(f);
            carried = true;
            i = 1;
        } else if (carried) {
            WordEndsAt(text, 0, 0, true); // the lone surrogate ended it
            carried = false;
        }
    }
    // The word in progress, if any, is spelled from text[start] on (after
    // pending_ when carried).
    size_t start = 0;
    for (;;) {
        // The hot loop, on locals: a run of word characters of their own.
        uint64_t h = hash_;
        size_t length = folded_length_;
        char16_t* out = folded_.data();
        while (i < n) {
            const char16_t f = fold[text[i]];
            if (f == 0)
                break;
            if (length == folded_.size()) {
                MakeRoom();
                out = folded_.data();
            }
            out[length++] = f;
            h = TFoldedCounts::HashStep(h, f);
            ++i;
        }
        hash_ = h;
        folded_length_ = length;
        if (i < n && IsHigh(text[i])) {
            if (i + 1 == n) {
                // high_ becomes nonzero, which makes the check below save the word so far and
                // return.
                high_ = text[i]; // its pair, if any, comes with the next piece
            } else if (const char32_t f = FoldedWordPair(text[i], text[i + 1])) {
                Fold(f);
                i += 2;
                continue;
            }
        }
        // At the end of the piece, the spelling of an unfinished word is saved; a word that
        // started in this piece replaces whatever pending_ held.
        if (i == n || high_ != 0) {
            if (folded_length_ > 0) {
                if (!carried)
                    pending_.clear();
                pending_.append(text + start, i - start);
            }
            return;
        }
        if (folded_length_ > 0)
            WordEndsAt(text, start, i, carried);
        carried = false;
        // Pass over what is no word character; text[i] is none.
        for (++i; i < n; ++i) {
            const char16_t c = text[i];
            if (fold[c] != 0)
                break;
            if (IsHigh(c)) {
                if (i + 1 == n) {
                    high_ = c;
                    return;
                }
                if (FoldedWordPair(c, text[i + 1]) != 0)
                    break;
            }
        }
        if (i == n)
            return;
        start = i;
    }
}

void TWordCounter::EndText() {
    // A surrogate still held at the end of a text is discarded.
    high_ = 0;
    if (folded_length_ > 0)
        Word(pending_);
    pending_.clear();
}

// Only word counts and totals are merged; no word in progress is carried over.
void TWordCounter::Merge(const TWordCounter& other) {
    counts_.Merge(other.counts_);
    tokens_ = AddSaturated(tokens_, other.tokens_);
    texts_ = AddSaturated(texts_, other.texts_);
}

// ---- TNGramCounter ------------------------------------------------------------

TNGramCounter::TNGramCounter(int32_t n, int32_t max_tag)
    : n_(n), max_tag_(max_tag), window_(size_t(std::max(n, 1))),
      window_folded_(size_t(std::max(n, 1))) {}

void TNGramCounter::BeginText() {
    ++texts_;
    word_.clear();
    word_folded_.clear();
    Reset();
    in_tag_ = false;
    tag_passed_ = 0;
}

// Moves the finished word into the ring, then, once n words are held, joins them oldest first with
// single spaces into the folded key and the spelling. For n = 2 and words "a", "b", "c" this
// counts "a b" and then "b c".
void TNGramCounter::Word() {
    const size_t n = window_.size();
    window_[next_].swap(word_);
    window_folded_[next_].swap(word_folded_);
    word_.clear();
    word_folded_.clear();
    next_ = (next_ + 1) % n;
    held_ = std::min(held_ + 1, n);
    if (n_ < 1 || held_ < n)
        return;
    key_.clear();
    spelled_.clear();
    for (size_t k = 0; k < n; ++k) {
        const size_t at = (next_ + k) % n; // oldest first
        if (k > 0) {
            key_ += u' ';
            spelled_ += u' ';
        }
        key_ += window_folded_[at];
        spelled_ += window_[at];
    }
    const size_t before = counts_.Count();
    // texts_ serves as the text number, so each n-gram counts once per text in its texts total.
    counts_.Add(key_, TFoldedCounts::HashOf(key_), spelled_, 1, texts_);
    if (on_count)
        on_count(owner, counts_.Count() > before);
}

// Tag text after "<" is skipped until ">" or, once max_tag_ units have passed, a control or space
// unit. Commas, dashes, connectors and boundary units end a word but keep the window; other
// punctuation and marks also call Reset.
void TNGramCounter::Feed(std::u16string_view piece) {
    if (n_ < 1)
        return;
    const std::array<uint8_t, 0x10000>& classes = GramClasses();
    for (const char16_t c : piece) {
        if (in_tag_) {
            if (c == u'>') {
                in_tag_ = false;
            } else if (tag_passed_ >= max_tag_ && c <= u' ') {
                in_tag_ = false; // the character itself separates, as white space does
            } else {
                ++tag_passed_;
            }
            continue;
        }
        const uint8_t k = classes[c];
        if (k == gc_word) {
            word_ += c;
            // Folds unit by unit, so surrogate pairs are not folded together here.
            word_folded_ += FoldedCodeUnit(c);
            continue;
        }
        if (!word_.empty()) {
            Word();
            if (k == gc_afresh)
                Reset();
        }
        if (k == gc_tag_start) {
            in_tag_ = true;
            tag_passed_ = 0;
        }
    }
}

void TNGramCounter::EndText() {
    if (!word_.empty())
        Word();
    Reset();
    in_tag_ = false;
}

// ---- TPhraseCounter -----------------------------------------------------------

TPhraseCounter::TPhraseCounter() : edges_(1024), fail_{0}, hits_{0} {}

// Grows at three-quarters load by doubling and reinserting, then inserts or overwrites the edge
// for key; edge_count_ counts occupied slots.
void TPhraseCounter::PutEdge(uint64_t key, int32_t node) {
    if ((edge_count_ + 1) * 4 > edges_.size() * 3) {
        std::vector<TEdge> old(edges_.size() * 2);
        old.swap(edges_);
        for (const TEdge& e : old)
            if (e.node >= 0) {
                const size_t mask = edges_.size() - 1;
                size_t i = size_t(e.key * 0x9E3779B97F4A7C15ull >> 20) & mask;
                while (edges_[i].node >= 0)
                    i = (i + 1) & mask;
                edges_[i] = e;
            }
    }
    const size_t mask = edges_.size() - 1;
    size_t i = size_t(key * 0x9E3779B97F4A7C15ull >> 20) & mask;
    while (edges_[i].node >= 0 && edges_[i].key != key)
        i = (i + 1) & mask;
    if (edges_[i].node < 0)
        ++edge_count_;
    edges_[i] = TEdge{key, node};
}

// The key packs the parent node above the 16-bit unit; returns -1 when there is no such edge.
int32_t TPhraseCounter::Child(int32_t node, char16_t c) const {
    const uint64_t key = uint64_t(uint32_t(node)) << 16 | c;
    const size_t mask = edges_.size() - 1;
    for (size_t i = size_t(key * 0x9E3779B97F4A7C15ull >> 20) & mask;; i = (i + 1) & mask) {
        const TEdge& e = edges_[i];
        if (e.node < 0)
            return -1;
        if (e.key == key)
            return e.node;
    }
}

// Walks or extends the trie from the root, node 0; returns the phrase's index for Occurrences. An
// empty phrase maps to -1 and always has 0 occurrences.
size_t TPhraseCounter::Add(std::u16string_view phrase) {
    int32_t node = 0;
    for (const char16_t c : phrase) {
        int32_t next = Child(node, c);
        if (next < 0) {
            next = int32_t(fail_.size());
            fail_.push_back(0);
            hits_.push_back(0);
            PutEdge(uint64_t(uint32_t(node)) << 16 | c, next);
        }
        node = next;
    }
    phrase_node_.push_back(phrase.empty() ? -1 : node);
    return phrase_node_.size() - 1;
}

// Computes failure links in breadth-first order from the root. order_ keeps that order, so every
// failure link points to a node earlier in it, which Occurrences relies on.
void TPhraseCounter::Build() {
    built_ = true;
    // Breadth first: the children of each node, found through the edges.
    std::vector<std::vector<std::pair<char16_t, int32_t>>> children(fail_.size());
    for (const TEdge& e : edges_)
        if (e.node >= 0)
            children[size_t(e.key >> 16)].emplace_back(char16_t(e.key & 0xFFFF), e.node);
    order_.clear();
    order_.push_back(0);
    for (size_t k = 0; k < order_.size(); ++k) {
        const int32_t node = order_[k];
        for (const auto& [c, child] : children[size_t(node)]) {
            if (node == 0) {
                fail_[size_t(child)] = 0;
            } else {
                int32_t f = fail_[size_t(node)];
                int32_t to = Child(f, c);
                while (to < 0 && f != 0) {
                    f = fail_[size_t(f)];
                    to = Child(f, c);
                }
                // A node never fails to itself; when no proper suffix matches, the link goes to
                // the root.
                fail_[size_t(child)] = to >= 0 && to != child ? to : 0;
            }
            order_.push_back(child);
        }
    }
}

// Moves through the automaton one unit at a time, following failure links when there is no edge,
// and counts each node reached. state_ persists, so phrases spanning pieces are found.
void TPhraseCounter::Feed(std::u16string_view piece) {
    if (!built_)
        Build();
    totalled_ = false;
    int32_t s = state_;
    for (const char16_t c : piece) {
        int32_t to = Child(s, c);
        while (to < 0 && s != 0) {
            s = fail_[size_t(s)];
            to = Child(s, c);
        }
        s = to < 0 ? 0 : to;
        ++hits_[size_t(s)];
    }
    state_ = s;
}

int64_t TPhraseCounter::Occurrences(size_t i) {
    if (!built_)
        Build();
    if (!totalled_) {
        // A node reached also ends every phrase along its chain of
        // failures: pass the counts down the chain, deepest nodes first.
        // The totals replace the raw counts, so further text adds to the
        // totals through the same passing; keep raw counts apart.
        totals_ = hits_;
        // Walking order_ backwards passes each node's count to its failure link before that link
        // passes its own on. For example, with phrases "he" and "she", reading "she" adds 1 to
        // "he" as well.
        for (size_t k = order_.size(); k-- > 1;) {
            const int32_t node = order_[k];
            totals_[size_t(fail_[size_t(node)])] += totals_[size_t(node)];
        }
        totalled_ = true;
    }
    const int32_t node = phrase_node_[i];
    return node < 0 ? 0 : totals_[size_t(node)];
}

// ---- The saved word list -------------------------------------------------------

namespace {

// Always returns at least one field; "a\t\tb" gives "a", "", "b".
std::vector<std::string_view> Split(std::string_view line, char separator) {
    std::vector<std::string_view> fields;
    for (;;) {
        const size_t at = line.find(separator);
        fields.push_back(line.substr(0, at));
        if (at == std::string_view::npos)
            return fields;
        line.remove_prefix(at + 1);
    }
}

// The whole field must parse and be non-negative; an empty field or one with a leading "+" fails.
bool WholeNumber(std::string_view text, int64_t& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && value >= 0;
}

// The lines of bytes, without their line breaks.
std::vector<std::string_view> Lines(std::string_view bytes) {
    std::vector<std::string_view> lines = Split(bytes, '\n');
    for (std::string_view& line : lines)
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
    // Drops the empty element that a final line break leaves.
    if (!lines.empty() && lines.back().empty())
        lines.pop_back();
    return lines;
}

// "# tokens N types T texts M": false without a whole number of tokens.
bool ReadTotals(std::string_view line, int64_t& tokens, int64_t& texts) {
    if (line.substr(0, 2) != "# ")
        return false;
    std::vector<std::string_view> words;
    for (std::string_view w : Split(line.substr(2), ' '))
        if (!w.empty())
            words.push_back(w);
    bool have_tokens = false;
    // Reads name and value pairs; unknown names such as "types" are ignored, an odd trailing word
    // is skipped, and any value that is not a whole number fails the line. For example "# tokens
    // 10 types 3 texts 2" gives tokens 10 and texts 2.
    for (size_t k = 0; k + 1 < words.size(); k += 2) {
        int64_t value = 0;
        if (!WholeNumber(words[k + 1], value))
            return false;
        if (words[k] == "tokens") {
            tokens = value;
            have_tokens = true;
        } else if (words[k] == "texts") {
            texts = value;
        }
    }
    return have_tokens;
}

constexpr size_t kNoColumn = size_t(-1);

size_t ColumnOf(const std::vector<std::string_view>& header, std::string_view name) {
    for (size_t k = 0; k < header.size(); ++k)
        if (header[k] == name)
            return k;
    return kNoColumn;
}

} // namespace

// Expects a totals line, then a header with "word" and "freq" columns and an optional "texts"
// column, then one row per word. Errors report 1-based line numbers in why; rows before a bad row
// have already been added and the totals are left unset.
bool ReadWordListTsv(std::string_view bytes, TWordCounter& counts, std::string& why) {
    // A particular three-byte prefix is dropped before the lines are split.
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
        bytes.remove_prefix(3);
    const std::vector<std::string_view> lines = Lines(bytes);
    int64_t tokens = 0, texts = 0;
    if (lines.empty() || !ReadTotals(lines[0], tokens, texts)) {
        why = "line 1: the list has no total of running words (\"# tokens N ...\")";
        return false;
    }
    if (lines.size() < 2) {
        why = "line 2: the list has no header row";
        return false;
    }
    const std::vector<std::string_view> header = Split(lines[1], '\t');
    const size_t word = ColumnOf(header, "word"), freq = ColumnOf(header, "freq"),
                 in_texts = ColumnOf(header, "texts");
    if (word == kNoColumn || freq == kNoColumn) {
        why = "line 2: the header row has no word or no freq column";
        return false;
    }
    for (size_t n = 2; n < lines.size(); ++n) {
        if (lines[n].empty())
            continue;
        const std::vector<std::string_view> fields = Split(lines[n], '\t');
        int64_t f = 0, t = 0;
        // Without a texts column, each word adds 0 texts.
        const bool texts_ok =
            in_texts == kNoColumn || (in_texts < fields.size() && WholeNumber(fields[in_texts], t));
        if (word >= fields.size() || freq >= fields.size() || !WholeNumber(fields[freq], f) ||
            !texts_ok) {
            why = "line " + std::to_string(n + 1) + ": not a word with a whole-number frequency";
            return false;
        }
        // Rows whose words fold alike are merged into one entry, with their counts added.
        counts.Counts().AddCounts(platform::Utf8ToUtf16(fields[word]), f, t);
    }
    counts.SetTotals(tokens, texts);
    return true;
}

} // namespace qm7
