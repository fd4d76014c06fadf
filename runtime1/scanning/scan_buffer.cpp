#include "runtime1/scanning/scan_buffer.h"

#include <sys/mman.h>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cstring>

#include "platform/chartype.h"
#include "runtime1/scanning/bare_assemb3.h"
#include "runtime1/strings/sentence_terminators.h"

namespace qm7 {

// ---- big arrays ----

namespace {
constexpr uintptr_t kHugePage = uintptr_t(2) << 20;
}

template <class T> TBigArray<T>::TBigArray(size_t n) {
    const size_t bytes = std::max<size_t>(n, 1) * sizeof(T);
    if (bytes >= kHugePage) {
        mapped_bytes_ = bytes + kHugePage;
        void* p = ::mmap(nullptr, mapped_bytes_, PROT_READ | PROT_WRITE,
                         MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p != MAP_FAILED) {
            mapped_ = p;
            const auto at = (reinterpret_cast<uintptr_t>(p) + kHugePage - 1) & ~(kHugePage - 1);
            data_ = reinterpret_cast<T*>(at);
            ::madvise(data_, bytes, MADV_HUGEPAGE);
            capacity_ = std::max<size_t>(n, 1);
            return;
        }
    }
    owned_ = std::make_unique_for_overwrite<T[]>(std::max<size_t>(n, 1));
    data_ = owned_.get();
    capacity_ = std::max<size_t>(n, 1);
}

template <class T> TBigArray<T>::~TBigArray() {
    if (mapped_)
        ::munmap(mapped_, mapped_bytes_);
}

template <class T> TBigArray<T>& TBigArray<T>::operator=(TBigArray&& other) noexcept {
    std::swap(owned_, other.owned_);
    std::swap(mapped_, other.mapped_);
    std::swap(mapped_bytes_, other.mapped_bytes_);
    std::swap(data_, other.data_);
    std::swap(capacity_, other.capacity_);
    return *this;
}

template class TBigArray<char16_t>;
template class TBigArray<uint16_t>;

// ---- unit ends ----

namespace {

bool SpaceLike(uint16_t c) {
    return (c & cw_space_like) != 0;
}

bool IsLineBreak(std::u16string_view text, size_t i) {
    return text[i] == u'\n' || (text[i] == u'\r' && (i + 1 >= text.size() || text[i + 1] != u'\n'));
}

// Whether an entry of four classes holds a letter or digit; whether it
// holds punctuation or a control character.
constexpr uint64_t kLanes = 0x0001'0001'0001'0001ULL;
constexpr uint64_t kAlnumLanes = kLanes * cw_alphanumeric;
constexpr uint64_t kStopLanes = kLanes * (platform::C1_PUNCT | platform::C1_CNTRL);

// The index of the first character from i on that may end a unit (n when
// none does): a control character, or punctuation that may be a sentence
// terminator (some that cannot be are taken too). seen gets whether a
// letter or digit comes before it.
size_t SkipPlain(const char16_t* text, const uint16_t* cls, size_t i, size_t n, bool& seen) {
    uint64_t all = 0;
#ifdef __SSE2__
    // Eight characters at a time, with bit masks of the lanes (two bits a
    // lane): the lanes that hold such a character, and those that hold a
    // letter or digit.
    const __m128i zero = _mm_setzero_si128();
    const __m128i controls = _mm_set1_epi16(int16_t(platform::C1_CNTRL));
    const __m128i puncts = _mm_set1_epi16(int16_t(platform::C1_PUNCT));
    const __m128i alnums = _mm_set1_epi16(int16_t(cw_alphanumeric));
    const __m128i non_ascii = _mm_set1_epi16(int16_t(0xFF80));
    const __m128i full_stop = _mm_set1_epi16(u'.');
    const __m128i exclamation = _mm_set1_epi16(u'!');
    const __m128i question = _mm_set1_epi16(u'?');
    const auto lanes_set = [&](__m128i v, __m128i bits) {
        return ~unsigned(_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(v, bits), zero))) &
               0xFFFFu;
    };
    unsigned alnum_lanes = 0;
    for (; i + 8 <= n; i += 8) {
        const __m128i classes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cls + i));
        const __m128i chars = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
        const __m128i terminators = _mm_or_si128(
            _mm_or_si128(_mm_cmpeq_epi16(chars, full_stop), _mm_cmpeq_epi16(chars, exclamation)),
            _mm_cmpeq_epi16(chars, question));
        const unsigned maybe_terminator =
            unsigned(_mm_movemask_epi8(terminators)) | lanes_set(chars, non_ascii);
        const unsigned stop =
            lanes_set(classes, controls) | (lanes_set(classes, puncts) & maybe_terminator);
        const unsigned alnum = lanes_set(classes, alnums);
        if (stop) {
            const unsigned first = unsigned(__builtin_ctz(stop));
            alnum_lanes |= alnum & ((1u << first) - 1);
            seen = alnum_lanes != 0;
            return i + first / 2;
        }
        alnum_lanes |= alnum;
    }
    if (alnum_lanes)
        all = cw_alphanumeric;
#endif
    // Stops at every punctuation character: enough, and more than needed.
    for (; i + 4 <= n; i += 4) {
        uint64_t four;
        std::memcpy(&four, cls + i, sizeof four);
        if (four & kStopLanes)
            break;
        all |= four;
    }
    for (; i < n && !(cls[i] & kStopLanes); ++i)
        all |= cls[i];
    seen = (all & kAlnumLanes) != 0;
    return i;
}

} // namespace

// Where units end: sentence ends after a run of terminators (and closing
// punctuation) that a space or the text end follows; paragraph ends before
// the white space that holds an empty line (or any line break).
//
// Only sentence terminators and white space holding a line break (a
// control character) can end a unit, so the scan stops at those only; a
// control character stands in a run of white space, looked at from its
// start. Other characters count only for whether words came before.
std::vector<TUnitEnd> MarkUnitEnds(std::u16string_view text, const uint16_t* cls,
                                   TParagraphRule rule, TUnitEndState& state) {
    static_assert((platform::C1_CNTRL & cw_space_like) != 0);
    std::vector<TUnitEnd> ends;
    const size_t n = text.size();
    ends.reserve(n / 64);
    const size_t breaks_needed = rule == TParagraphRule::every_line ? 1 : 2;
    bool words_in_sentence = state.words_in_sentence;
    bool words_in_paragraph = state.words_in_paragraph;
    size_t i = 0;
    while (i < n) {
        bool seen = false;
        i = SkipPlain(text.data(), cls, i, n, seen);
        if (seen)
            words_in_sentence = words_in_paragraph = true;
        if (i >= n)
            break;
        const uint16_t c = cls[i];
        if (SpaceLike(c)) {
            while (i > 0 && SpaceLike(cls[i - 1]))
                --i;
            size_t j = i, breaks = 0;
            for (; j < n && SpaceLike(cls[j]); ++j)
                breaks += IsLineBreak(text, j) ? 1 : 0;
            if (words_in_paragraph && j < n && breaks >= breaks_needed) {
                ends.push_back({int64_t(i), marker_paragraph_end});
                words_in_paragraph = false;
            }
            i = j;
            continue;
        }
        if (words_in_sentence && IsPotentialSentenceTerminator(text[i])) {
            size_t j = i + 1;
            while (j < n && (cls[j] & platform::C1_PUNCT) && !SpaceLike(cls[j]))
                ++j;
            if (j == n || SpaceLike(cls[j])) {
                ends.push_back({int64_t(j), marker_sentence_end});
                words_in_sentence = false;
                i = j;
                continue;
            }
        }
        if (c & cw_alphanumeric)
            words_in_sentence = words_in_paragraph = true;
        ++i;
    }
    state.words_in_sentence = words_in_sentence;
    state.words_in_paragraph = words_in_paragraph;
    return ends;
}

// ---- scan buffers ----

namespace {

bool IsAsciiWhite(char16_t c) {
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}

bool IsSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDFFF;
}

// The unit ends of a piece: those before the core as given, then those of
// the core and of the text after it, worked out from the core's start.
std::vector<TUnitEnd> EndsOfPiece(const TScanPiece& piece, const uint16_t* cls, TParagraphRule rule,
                                  TUnitEndState& at_core_end) {
    std::vector<TUnitEnd> ends = piece.ends_before;
    TUnitEndState state = piece.state;
    const auto add = [&](int64_t from, int64_t to) {
        for (TUnitEnd e : MarkUnitEnds(piece.text.substr(size_t(from), size_t(to - from)),
                                       cls + from, rule, state)) {
            e.at += from;
            ends.push_back(e);
        }
    };
    add(piece.core_from, piece.core_to);
    at_core_end = state;
    add(piece.core_to, int64_t(piece.text.size()));
    return ends;
}

} // namespace

TScanBuffer MakeScanBuffer(const TScanPiece& piece, TParagraphRule rule, TScanBuffer&& reuse) {
    const std::u16string_view text = piece.text;
    const size_t n = text.size();
    const size_t lead = piece.text_start ? 1 : 0;
    TScanBuffer b;
    b.own_classes_ = std::move(reuse.own_classes_);
    b.own_chars_ = std::move(reuse.own_chars_);
    // The classes are worked out where they stand, with room behind them for
    // the markers of a text with a sentence every 16 characters; the markers
    // are then let in by moving the classes up, last piece first.
    size_t room = n / 16 + 16;
    b.own_classes_.Reserve(n + 3 + room);
    uint16_t* cls = b.own_classes_.get();
    platform::StringType1W(text.data(), n, cls);
    b.ends_ = EndsOfPiece(piece, cls, rule, b.state_at_core_end_);
    const std::vector<TUnitEnd>& ends = b.ends_;
    if (ends.size() > room) {
        room = ends.size();
        TBigArray<uint16_t> more(n + 3 + room);
        std::copy_n(cls, n, more.get());
        b.own_classes_ = std::move(more);
        cls = b.own_classes_.get();
    }
    size_t to = n;
    for (size_t k = ends.size(); k-- > 0;) {
        const size_t from = size_t(ends[k].at);
        const size_t shift = k + 1 + lead; // the leading space and markers 0 to k
        std::memmove(cls + from + shift, cls + from, (to - from) * sizeof(uint16_t));
        cls[from + k + lead] = uint16_t(cw_marker | ends[k].code);
        to = from;
    }
    if (lead) {
        std::memmove(cls + 1, cls, to * sizeof(uint16_t));
        cls[0] = platform::CharType1(u' ');
    }
    const size_t size = n + ends.size() + lead;
    cls[size] = cls[size + 1] = 0;

    b.own_chars_.Reserve(size + 1);
    b.markers_.reserve(ends.size());
    char16_t* const first = b.own_chars_.get();
    char16_t* out = first;
    if (lead)
        *out++ = u' ';
    size_t from = 0;
    for (const TUnitEnd& end : ends) {
        out = std::copy(text.data() + from, text.data() + end.at, out);
        b.markers_.push_back(int64_t(out - first));
        *out++ = kScanMarkerChar;
        from = size_t(end.at);
    }
    out = std::copy(text.data() + from, text.data() + n, out);
    *out = 0;

    b.chars_ = first;
    b.classes_ = cls;
    b.size_ = int64_t(size);
    b.unicode_ = true;
    b.lead_ = int64_t(lead);
    b.core_from_ = piece.text_start ? 0 : b.IndexOf(piece.core_from);
    b.core_to_ = piece.core_to >= int64_t(n) ? int64_t(size) : b.IndexOf(piece.core_to);
    return b;
}

TScanBuffer MakeScanBuffer(std::u16string_view text, TParagraphRule rule) {
    TScanPiece piece;
    piece.text = text;
    piece.core_to = int64_t(text.size());
    return MakeScanBuffer(piece, rule);
}

TScanBuffer BorrowScanBuffer(const void* chars, uint16_t* classes, int64_t size, bool unicode) {
    TScanBuffer b;
    b.chars_ = chars;
    b.classes_ = classes;
    b.size_ = std::max<int64_t>(size, 0);
    b.unicode_ = unicode;
    b.core_to_ = b.size_;
    return b;
}

int64_t TScanBuffer::TextOffset(int64_t index) const {
    const auto before = std::lower_bound(markers_.begin(), markers_.end(), index);
    return index - lead_ - int64_t(before - markers_.begin());
}

int64_t TScanBuffer::WordStart(int64_t index) const {
    while (index > 0) {
        const uint16_t before = classes_[index - 1];
        if (IsMarkerEntry(before) || IsMarkupEntry(before) || !(before & cw_alphanumeric))
            break;
        --index;
    }
    return index;
}

int64_t TScanBuffer::IndexOf(int64_t offset) const {
    const auto before = std::lower_bound(ends_.begin(), ends_.end(), offset,
                                         [](const TUnitEnd& e, int64_t at) { return e.at < at; });
    return offset + lead_ + int64_t(before - ends_.begin());
}

int64_t CutBefore(std::u16string_view text, int64_t from) {
    for (size_t i = size_t(std::max<int64_t>(from, 1)); i < text.size(); ++i) {
        if (!IsAsciiWhite(text[i]))
            continue;
        const char16_t before = text[i - 1];
        if (!IsAsciiWhite(before) && !IsSurrogate(before) &&
            (platform::CharType1(before) & cw_alphanumeric))
            return int64_t(i);
    }
    return -1;
}

int64_t AfterWhiteSpaceRuns(std::u16string_view text, int64_t from, int64_t count) {
    size_t i = size_t(std::max<int64_t>(from, 0));
    for (int64_t runs = 0; runs < count; ++runs) {
        while (i < text.size() && !IsAsciiWhite(text[i]))
            ++i;
        while (i < text.size() && IsAsciiWhite(text[i]))
            ++i;
        if (i >= text.size())
            return -1;
    }
    return int64_t(i);
}

// ---- pieces of a text ----

namespace {

// A core that finds no place to end (no white space after a letter for this
// many units) is cut where it stands: the one place where a piece may see
// less than the whole text would show.
constexpr int64_t kLongestCore = int64_t(16) << 20;

} // namespace

TScanPieces::TScanPieces(TScanPiecesOptions options, TReadText read)
    : options_(options), read_(std::move(read)) {
    options_.core_units = std::max<int64_t>(options_.core_units, 1);
    options_.back_runs = std::max<int64_t>(options_.back_runs, 1);
    options_.ahead_runs = std::max<int64_t>(options_.ahead_runs, 1);
}

bool TScanPieces::Fill(size_t wanted) {
    const size_t before = text_.size();
    while (!at_end_ && text_.size() < wanted) {
        const size_t had = text_.size();
        if (!read_(text_, wanted - text_.size()))
            at_end_ = true;
        else if (text_.size() == had)
            at_end_ = true; // a reader that gives nothing has nothing more
    }
    return text_.size() > before;
}

int64_t TScanPieces::CoreEndFrom(int64_t from) {
    const int64_t start = from - base_;
    int64_t look_from = start + options_.core_units;
    for (;;) {
        Fill(size_t(look_from) + 1);
        const std::u16string_view t(text_);
        const int64_t size = int64_t(t.size());
        if (size <= look_from)
            return base_ + size; // the rest of the text
        const int64_t cut = CutBefore(t, look_from);
        if (cut >= 0)
            return base_ + cut;
        if (at_end_)
            return base_ + size;
        if (size - start >= std::max(kLongestCore, 16 * options_.core_units)) {
            int64_t at = size - 1;
            if (at > start + 1 && t[size_t(at)] >= 0xDC00 && t[size_t(at)] <= 0xDFFF)
                --at;
            return base_ + at;
        }
        look_from = size;
        Fill(size_t(size + options_.core_units));
    }
}

int64_t TScanPieces::AheadEnd(int64_t core_end) {
    const int64_t from = core_end - base_;
    for (;;) {
        const std::u16string_view t(text_);
        int64_t end = AfterWhiteSpaceRuns(t, from, options_.ahead_runs);
        if (end >= 0 && options_.ahead_units > 0)
            end = AfterWhiteSpaceRuns(t, end + options_.ahead_units, 1);
        if (end >= 0)
            return base_ + end;
        if (at_end_)
            return base_ + int64_t(t.size());
        Fill(t.size() + size_t(std::max<int64_t>(options_.ahead_units, 4096)));
    }
}

int64_t TScanPieces::BackStart(int64_t core_start) const {
    const auto white = [](char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); };
    const std::u16string_view t(text_);
    const int64_t from = core_start - base_;
    int64_t i = from;
    for (int64_t runs = 0; i > 0 && (runs < options_.back_runs || from - i < options_.back_units);
         ++runs) {
        while (i > 0 && !white(t[size_t(i - 1)]))
            --i;
        while (i > 0 && white(t[size_t(i - 1)]))
            --i;
    }
    return base_ + i;
}

bool TScanPieces::Next() {
    if (started_) {
        // What the next window needs no longer goes back past its start.
        const int64_t keep = BackStart(next_core_);
        text_.erase(0, size_t(keep - base_));
        base_ = keep;
        std::erase_if(ends_, [&](const TUnitEnd& e) { return e.at < keep; });
    }
    Fill(size_t(next_core_ - base_) + 1);
    if (next_core_ - base_ >= int64_t(text_.size()))
        return false;
    const bool first = !started_;
    started_ = true;
    const int64_t core_start = next_core_;
    const int64_t core_end = CoreEndFrom(core_start);
    const int64_t ahead_end = AheadEnd(core_end);
    const int64_t window_start = first ? 0 : BackStart(core_start);

    TScanPiece piece;
    piece.text = std::u16string_view(text_).substr(size_t(window_start - base_),
                                                   size_t(ahead_end - window_start));
    piece.core_from = core_start - window_start;
    piece.core_to = core_end - window_start;
    piece.text_start = first;
    for (const TUnitEnd& e : ends_)
        if (e.at >= window_start && e.at < core_start)
            piece.ends_before.push_back({e.at - window_start, e.code});
    piece.state = state_;
    buffer_ = MakeScanBuffer(piece, options_.rule, std::move(buffer_));
    state_ = buffer_.StateAtCoreEnd();
    for (const TUnitEnd& e : buffer_.Ends())
        if (e.at >= piece.core_from && e.at < piece.core_to)
            ends_.push_back({e.at + window_start, e.code});

    window_ = piece.text;
    window_start_ = window_start;
    core_start_ = core_start;
    core_end_ = core_end;

    words_before_core_ = words_before_next_;
    words_before_next_ += WordStartsIn(buffer_.CoreFrom(), buffer_.CoreTo());
    word_starts_.clear();
    next_core_ = core_end;
    return true;
}

namespace {

// The set bits of a 16-bit mask, without a library call where the processor
// may lack an instruction for it.
constexpr int Ones16(unsigned v) {
    v = v - ((v >> 1) & 0x5555u);
    v = (v & 0x3333u) + ((v >> 2) & 0x3333u);
    v = (v + (v >> 4)) & 0x0F0Fu;
    return int((v + (v >> 8)) & 0x1Fu);
}
static_assert(Ones16(0xFFFFu) == 16 && Ones16(0x5555u) == 8 && Ones16(0) == 0);

} // namespace

int64_t TScanPieces::WordStartsIn(int64_t from, int64_t to) const {
    const uint16_t* cls = buffer_.Classes();
    int64_t n = 0;
    int64_t p = from;
#ifdef __SSE2__
    // Eight entries at a time (each looks at the next, which the two spare
    // entries after the last always allow).
    const __m128i zero = _mm_setzero_si128();
    const __m128i space_like = _mm_set1_epi16(short(cw_space_like));
    for (; p + 8 <= to; p += 8) {
        const __m128i e = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cls + p));
        const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cls + p + 1));
        const __m128i not_start = _mm_or_si128(_mm_cmpeq_epi16(_mm_and_si128(e, space_like), zero),
                                               _mm_srai_epi16(e, 15));
        const __m128i next_not_space = _mm_or_si128(
            _mm_cmpeq_epi16(_mm_and_si128(next, space_like), zero), _mm_srai_epi16(next, 15));
        const unsigned lanes =
            unsigned(_mm_movemask_epi8(_mm_andnot_si128(not_start, next_not_space)));
        n += Ones16(lanes & 0x5555u); // one bit a lane
    }
#endif
    for (; p < to; ++p)
        n += IsWordStartEntry(cls[p], cls[p + 1]);
    return n;
}

int64_t TScanPieces::WordAt(int64_t p) const {
    if (word_starts_.empty()) {
        // Made at the first question about a piece: a search that only
        // counts never asks.
        const uint16_t* cls = buffer_.Classes();
        for (int64_t k = 0; k < buffer_.Size(); ++k)
            if (IsWordStartEntry(cls[k], cls[k + 1]))
                word_starts_.push_back(k);
        word_starts_.push_back(buffer_.Size()); // never empty once made
        starts_before_core_ =
            int64_t(std::lower_bound(word_starts_.begin(), word_starts_.end(), buffer_.CoreFrom()) -
                    word_starts_.begin());
    }
    const int64_t through = int64_t(std::upper_bound(word_starts_.begin(), word_starts_.end(), p) -
                                    word_starts_.begin());
    return words_before_core_ + through - starts_before_core_;
}

} // namespace qm7
