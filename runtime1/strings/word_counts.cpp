#include "runtime1/strings/word_counts.h"

#include <algorithm>
#include <array>
#include <memory>

#include <unicode/uchar.h>

namespace qm7 {

namespace {

// For each code unit: 0 when it is no word character, else its folding.
struct TWordTable {
    std::array<char16_t, 0x10000> fold{};
    TWordTable() {
        for (uint32_t c = 1; c < 0x10000; ++c) {
            switch (u_charType(UChar32(c))) {
            case U_UPPERCASE_LETTER:
            case U_LOWERCASE_LETTER:
            case U_TITLECASE_LETTER:
            case U_MODIFIER_LETTER:
            case U_OTHER_LETTER:
            case U_DECIMAL_DIGIT_NUMBER:
                fold[c] = FoldedCodeUnit(char16_t(c));
                // A unit that folds to NUL cannot happen; keep it a word character.
                if (fold[c] == 0)
                    fold[c] = char16_t(c);
                break;
            default:
                break;
            }
        }
    }
};

const TWordTable& WordTable() {
    static const TWordTable table;
    return table;
}

enum TGramClass : uint8_t {
    gc_boundary,  // white space, symbols, controls: the n-gram carries on
    gc_word,      // letters and numbers
    gc_carry_on,  // a comma, a dash or a connector after a word
    gc_afresh,    // other punctuation and marks after a word
    gc_tag_start, // "<"
};

const std::array<uint8_t, 0x10000>& GramClasses() {
    static const auto table = [] {
        auto t = std::make_unique<std::array<uint8_t, 0x10000>>();
        for (uint32_t c = 0; c < 0x10000; ++c) {
            uint8_t k = gc_boundary;
            switch (u_charType(UChar32(c))) {
            case U_UPPERCASE_LETTER:
            case U_LOWERCASE_LETTER:
            case U_TITLECASE_LETTER:
            case U_MODIFIER_LETTER:
            case U_OTHER_LETTER:
            case U_DECIMAL_DIGIT_NUMBER:
            case U_LETTER_NUMBER:
            case U_OTHER_NUMBER:
                k = gc_word;
                break;
            case U_CONNECTOR_PUNCTUATION:
            case U_DASH_PUNCTUATION:
                k = gc_carry_on;
                break;
            case U_NON_SPACING_MARK:
            case U_ENCLOSING_MARK:
            case U_COMBINING_SPACING_MARK:
            case U_START_PUNCTUATION:
            case U_END_PUNCTUATION:
            case U_INITIAL_PUNCTUATION:
            case U_FINAL_PUNCTUATION:
            case U_OTHER_PUNCTUATION:
                k = c == u',' ? gc_carry_on : gc_afresh;
                break;
            default:
                k = c == u'<' ? gc_tag_start : gc_boundary;
                break;
            }
            (*t)[c] = k;
        }
        return t;
    }();
    return *table;
}

} // namespace

bool IsWordCharacter(char16_t c) {
    return WordTable().fold[c] != 0;
}

char16_t FoldedCodeUnit(char16_t c) {
    const UChar32 f = u_foldCase(UChar32(c), U_FOLD_CASE_DEFAULT);
    return f <= 0xFFFF ? char16_t(f) : c;
}

std::u16string FoldedText(std::u16string_view text) {
    std::u16string out(text);
    for (char16_t& c : out)
        c = FoldedCodeUnit(c);
    return out;
}

// ---- TFoldedCounts ------------------------------------------------------------

TFoldedCounts::TFoldedCounts() : slots_(1024) {}

void TFoldedCounts::Clear() {
    entries_.clear();
    keys_.clear();
    last_text_.clear();
    slots_.assign(1024, TSlot{});
}

std::vector<TCountedEntry> TFoldedCounts::TakeEntries() {
    std::vector<TCountedEntry> out = std::move(entries_);
    Clear();
    return out;
}

size_t TFoldedCounts::Probe(std::u16string_view folded, uint64_t hash) const {
    const size_t mask = slots_.size() - 1;
    for (size_t i = size_t(hash) & mask;; i = (i + 1) & mask) {
        const TSlot& s = slots_[i];
        if (s.index < 0 || (s.hash == hash && keys_[size_t(s.index)] == folded))
            return i;
    }
}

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

size_t TFoldedCounts::Add(std::u16string_view folded, uint64_t hash, std::u16string_view spelled,
                          int64_t freq, int64_t text_number) {
    size_t at = Probe(folded, hash);
    if (slots_[at].index < 0) {
        if ((entries_.size() + 1) * 4 > slots_.size() * 3) {
            Grow();
            at = Probe(folded, hash);
        }
        slots_[at] = TSlot{hash, int64_t(entries_.size())};
        entries_.push_back(TCountedEntry{std::u16string(spelled), 0, 0});
        keys_.emplace_back(folded);
        last_text_.push_back(-1);
    }
    const size_t index = size_t(slots_[at].index);
    entries_[index].freq += freq;
    if (last_text_[index] != text_number) {
        last_text_[index] = text_number;
        ++entries_[index].texts;
    }
    return index;
}

size_t TFoldedCounts::Add(std::u16string_view spelled, int64_t freq, int64_t text_number) {
    const std::u16string folded = FoldedText(spelled);
    uint64_t h = HashStart();
    for (const char16_t c : folded)
        h = HashStep(h, c);
    return Add(folded, h, spelled, freq, text_number);
}

int64_t TFoldedCounts::Find(std::u16string_view folded) const {
    uint64_t h = HashStart();
    for (const char16_t c : folded)
        h = HashStep(h, c);
    return slots_[Probe(folded, h)].index;
}

// ---- TWordCounter -------------------------------------------------------------

void TWordCounter::BeginText() {
    ++texts_;
    folded_.clear();
    pending_.clear();
    hash_ = TFoldedCounts::HashStart();
}

void TWordCounter::Word(std::u16string_view spelled) {
    if (int64_t(folded_.size()) >= int64_t(min_length_)) {
        ++tokens_;
        const size_t index = counts_.Add(folded_, hash_, spelled, 1, texts_);
        if (on_word)
            on_word(owner, index);
    }
    folded_.clear();
    hash_ = TFoldedCounts::HashStart();
}

void TWordCounter::Feed(std::u16string_view piece) {
    const std::array<char16_t, 0x10000>& fold = WordTable().fold;
    const char16_t* const text = piece.data();
    const size_t n = piece.size();
    size_t i = 0;
    // A word begun in an earlier piece.
    if (!folded_.empty()) {
        size_t end = 0;
        while (end < n && fold[text[end]] != 0) {
            folded_.push_back(fold[text[end]]);
            hash_ = TFoldedCounts::HashStep(hash_, fold[text[end]]);
            ++end;
        }
        pending_.append(text, end);
        if (end == n)
            return;
        Word(pending_);
        pending_.clear();
        i = end;
    }
    while (i < n) {
        while (i < n && fold[text[i]] == 0)
            ++i;
        const size_t start = i;
        uint64_t h = TFoldedCounts::HashStart();
        while (i < n) {
            const char16_t f = fold[text[i]];
            if (f == 0)
                break;
            folded_.push_back(f);
            h = TFoldedCounts::HashStep(h, f);
            ++i;
        }
        hash_ = h;
        if (i == n) {
            pending_.assign(text + start, i - start);
            return;
        }
        Word(piece.substr(start, i - start));
    }
}

void TWordCounter::EndText() {
    if (!folded_.empty())
        Word(pending_);
    pending_.clear();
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
    uint64_t h = TFoldedCounts::HashStart();
    for (const char16_t c : key_)
        h = TFoldedCounts::HashStep(h, c);
    const size_t before = counts_.Count();
    counts_.Add(key_, h, spelled_, 1, texts_);
    if (on_count)
        on_count(owner, counts_.Count() > before);
}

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
                fail_[size_t(child)] = to >= 0 && to != child ? to : 0;
            }
            order_.push_back(child);
        }
    }
}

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
        for (size_t k = order_.size(); k-- > 1;) {
            const int32_t node = order_[k];
            totals_[size_t(fail_[size_t(node)])] += totals_[size_t(node)];
        }
        totalled_ = true;
    }
    const int32_t node = phrase_node_[i];
    return node < 0 ? 0 : totals_[size_t(node)];
}

} // namespace qm7
