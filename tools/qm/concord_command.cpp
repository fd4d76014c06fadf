// qm concord: a concordance of a search entry over corpus texts, one line
// per hit with the hit's word, sentence and paragraph numbers.
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <unistd.h>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "QM7Lemmatiser.h"
#include "platform/chartype.h"
#include "platform/text.h"
#include "runtime1/search/search_engines.h"
#include "runtime1/strings/sentence_terminators.h"
#include "tools/qm/corpus.h"
#include "tools/qm/progress.h"
#include "tools/qm/qm.h"

namespace qm7::tool {

namespace {

constexpr uint32_t kLocale = 0x0409;
constexpr uint8_t kLemmaSlot = 0;
constexpr int16_t kTrue = -1;
// What stands in the search buffer where a sentence or paragraph ends; its
// class entry is the marker. A control character: no word takes it in.
constexpr char16_t kMarkerChar = 0x0001;
// Characters that stay inside a word between letters.
constexpr std::u16string_view kWordMiddles = u"'\u2019";

constexpr int64_t kDefaultContext = 40;
constexpr int64_t kNarrowestContext = 10;

const char* const kHelp =
    "Finds SEARCH in the texts (the sample texts when no PATH is given) and\n"
    "prints one concordance line per hit: left context, the hit, right context\n"
    "and the file.\n\n"
    "SEARCH is typed in the search-word language:\n"
    "  sea          the word sea in any case (not seas)\n"
    "  sea*         a word starting sea: sea, seas, seaside\n"
    "  *ness        a word ending ness; the hit is the whole word (happiness)\n"
    "  m*r          * inside a word: any run of characters, never a space (mirror)\n"
    "  wom?n        ? one character: woman, women\n"
    "  colo^r       ^ one letter: colour, not color\n"
    "  #th          # a number: one run of digits (19th, 4th); 20## finds\n"
    "               nothing, as ## is two runs; use 20# or 20*\n"
    "  in * of      * alone: any one word (in spite of, in front of)\n"
    "  cat/dog      / between alternatives\n"
    "  ==Sea==      case sensitive\n"
    "  sea*/~seas   ~ a word to avoid: a hit it covers is not shown\n"
    "  \"*\" \"?\" \"#\"  a symbol in double quotes stands for itself\n"
    "  run context:=fast   only in texts that also hold fast somewhere\n\n"
    "Options:\n"
    "  --context N        characters of context on each side (default 40; on a\n"
    "                     terminal, as many as let a line fit its width)\n"
    "  --context-word W   keep only hits with W (search-word language, / between\n"
    "                     alternatives) within the horizons; ~W drops the hits\n"
    "                     with W there. Given twice, either will do. Context\n"
    "                     words are counted across sentence ends\n"
    "  --horizons L,R     words to the left and right of the hit that a context\n"
    "                     word may stand in (default 5,5)\n"
    "  --context-gap N    the context word exactly N words before or after the\n"
    "                     hit, in place of the horizons\n"
    "  --format F         text (default), tsv or json. tsv has a header row; tsv\n"
    "                     and json give: file, start (the hit's offset in the\n"
    "                     text in characters, that is code points, from 0),\n"
    "                     word, sentence and paragraph (numbers from 1), left,\n"
    "                     hit and right. Tabs and line breaks in any field are\n"
    "                     written as spaces\n"
    "  --count            print only the number of hits (json: {\"hits\":N})\n"
    "  --limit N          stop after N hits\n"
    "  --lemmas FILE      also find the variants of search words that are\n"
    "                     headwords in this lemma list\n"
    "  --paragraph P      blank (default: an empty line ends a paragraph) or line\n";

enum class TFormat { text, tsv, json };

struct TOptions {
    std::optional<int64_t> context; // as given
    TFormat format = TFormat::text;
    bool count_only = false;
    int64_t limit = std::numeric_limits<int64_t>::max();
    std::optional<std::string> lemmas;
    bool paragraph_per_line = false;
    std::vector<std::string> context_words;
    int32_t left = 5, right = 5; // horizons
    int32_t gap = 0;
    std::string search;
    TCorpusOptions corpus;
};

// "L,R": two whole numbers of words.
void ParseHorizons(const std::string& text, TOptions& o) {
    const size_t comma = text.find(',');
    int64_t left = -1, right = -1;
    const auto number = [](std::string_view s, int64_t& v) {
        const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), v);
        return error == std::errc() && end == s.data() + s.size() && v >= 0 && v <= 1000;
    };
    if (comma == std::string::npos || !number(std::string_view(text).substr(0, comma), left) ||
        !number(std::string_view(text).substr(comma + 1), right))
        throw TUsageError("The option --horizons takes two numbers of words from 0 to 1000, as "
                          "5,5, not \"" +
                          text + "\".");
    o.left = int32_t(left);
    o.right = int32_t(right);
}

TOptions ParseOptions(TArgs& args) {
    TOptions o;
    o.context = args.IntOption("context", 0, 10'000);
    if (auto f = args.Option("format")) {
        if (*f == "text")
            o.format = TFormat::text;
        else if (*f == "tsv")
            o.format = TFormat::tsv;
        else if (*f == "json")
            o.format = TFormat::json;
        else
            throw TUsageError("The option --format takes text, tsv or json, not \"" + *f + "\".");
    }
    o.count_only = args.Flag("count");
    if (auto n = args.IntOption("limit", 1, std::numeric_limits<int64_t>::max()))
        o.limit = *n;
    o.lemmas = args.Option("lemmas");
    if (auto p = args.Option("paragraph")) {
        if (*p != "blank" && *p != "line")
            throw TUsageError("The option --paragraph takes blank or line, not \"" + *p + "\".");
        o.paragraph_per_line = *p == "line";
    }
    o.context_words = args.Options("context-word");
    if (auto h = args.Option("horizons"))
        ParseHorizons(*h, o);
    if (auto g = args.IntOption("context-gap", 1, 1000))
        o.gap = int32_t(*g);
    o.corpus = TakeCorpusOptions(args);
    std::vector<std::string> rest = args.Positionals();
    if (rest.empty())
        throw TUsageError("qm concord needs a search word; see qm help concord.");
    o.search = rest.front();
    o.corpus.paths.assign(rest.begin() + 1, rest.end());
    return o;
}

// ---- search items ----

// Adds the variants of every plain search word that is a headword of the
// lemma list, marked as added by lemmatisation.
void AddLemmaVariants(TSearchWordItems& items, const std::string& list_file) {
    const std::u16string path = FromUtf8(list_file);
    if (LoadedOne(kLemmaSlot, path.c_str(), QM7_KIND_LEMMA, {}, {}, kLocale, 1, 0) != kTrue)
        throw TInputError("Cannot load " + list_file + " as a lemma list.");
    const int typed = items.Count();
    for (int i = 0; i < typed; ++i) {
        const TSearch_word_format_rec r = items.GetSWR(i);
        if (r.ambiguous)
            continue; // wildcards and markers: no headword
        const char16_t* variants = LemmaVariantsOf(kLemmaSlot, r.search_text.c_str(), u"/");
        if (variants && *variants)
            items.AddedSearchWords(std::u16string(variants), true);
    }
    ClearOne(kLemmaSlot, QM7_KIND_LEMMA);
}

// ---- the search buffer ----

// A large array of plain values, not set to anything. Arrays of megabytes
// are mapped in huge pages where the system allows it, which saves most of
// the page faults of a first pass over them.
template <class T> class TBigArray {
public:
    TBigArray() = default;
    explicit TBigArray(size_t n) {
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
                return;
            }
        }
        owned_ = std::make_unique_for_overwrite<T[]>(std::max<size_t>(n, 1));
        data_ = owned_.get();
    }
    ~TBigArray() {
        if (mapped_)
            ::munmap(mapped_, mapped_bytes_);
    }
    TBigArray(TBigArray&& other) noexcept { *this = std::move(other); }
    TBigArray& operator=(TBigArray&& other) noexcept {
        std::swap(owned_, other.owned_);
        std::swap(mapped_, other.mapped_);
        std::swap(mapped_bytes_, other.mapped_bytes_);
        std::swap(data_, other.data_);
        return *this;
    }

    T* get() const { return data_; }

private:
    static constexpr uintptr_t kHugePage = uintptr_t(2) << 20;
    std::unique_ptr<T[]> owned_;
    void* mapped_ = nullptr;
    size_t mapped_bytes_ = 0;
    T* data_ = nullptr;
};

// A text as the engine searches it: a leading space (so that the first word
// is counted like any other), then the text with a marker character inserted
// where each sentence and paragraph ends, and the class array with the
// markers' entries.
struct TSearchBuffer {
    TBigArray<char16_t> chars; // size characters and a 0
    size_t size = 0;
    TBigArray<uint16_t> classes;   // size + 2 entries
    std::vector<int64_t> inserted; // buffer indices of the markers, ascending

    // The text offset of a buffer index.
    int64_t TextOffset(int64_t index) const {
        const auto before = std::lower_bound(inserted.begin(), inserted.end(), index);
        return index - 1 - int64_t(before - inserted.begin());
    }
};

bool SpaceLike(uint16_t c) {
    return (c & cw_space_like) != 0;
}

bool IsLineBreak(std::u16string_view text, size_t i) {
    return text[i] == u'\n' || (text[i] == u'\r' && (i + 1 >= text.size() || text[i + 1] != u'\n'));
}

struct TUnitEnd {
    size_t at; // text index the marker goes before
    uint16_t code;
};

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

// Where units end: sentence ends after a run of terminators (and closing
// punctuation) that a space or the text end follows; paragraph ends before
// the white space that holds an empty line (or any line break).
//
// Only sentence terminators and white space holding a line break (a
// control character) can end a unit, so the scan stops at those only; a
// control character stands in a run of white space, looked at from its
// start. Other characters count only for whether words came before.
[[gnu::noinline]] std::vector<TUnitEnd> UnitEnds(std::u16string_view text, const uint16_t* cls,
                                                 bool paragraph_per_line) {
    static_assert((platform::C1_CNTRL & cw_space_like) != 0);
    std::vector<TUnitEnd> ends;
    const size_t n = text.size();
    ends.reserve(n / 64);
    const size_t breaks_needed = paragraph_per_line ? 1 : 2;
    bool words_in_sentence = false, words_in_paragraph = false;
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
                ends.push_back({i, marker_paragraph_end});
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
                ends.push_back({j, marker_sentence_end});
                words_in_sentence = false;
                i = j;
                continue;
            }
        }
        if (c & cw_alphanumeric)
            words_in_sentence = words_in_paragraph = true;
        ++i;
    }
    return ends;
}

TSearchBuffer MakeSearchBuffer(std::u16string_view text, bool paragraph_per_line) {
    const size_t n = text.size();
    TSearchBuffer b;
    // The classes are worked out where they stand, with room behind them for
    // the markers of a text with a sentence every 16 characters; the markers
    // are then let in by moving the classes up, last piece first.
    size_t room = n / 16 + 16;
    b.classes = TBigArray<uint16_t>(n + 3 + room);
    uint16_t* cls = b.classes.get();
    platform::StringType1W(text.data(), n, cls);
    const std::vector<TUnitEnd> ends = UnitEnds(text, cls, paragraph_per_line);
    if (ends.size() > room) {
        room = ends.size();
        TBigArray<uint16_t> more(n + 3 + room);
        std::copy_n(cls, n, more.get());
        b.classes = std::move(more);
        cls = b.classes.get();
    }
    size_t to = n;
    for (size_t k = ends.size(); k-- > 0;) {
        const size_t from = ends[k].at;
        const size_t shift = k + 2; // the leading space and markers 0 to k
        std::memmove(cls + from + shift, cls + from, (to - from) * sizeof(uint16_t));
        cls[from + k + 1] = uint16_t(cw_marker | ends[k].code);
        to = from;
    }
    std::memmove(cls + 1, cls, to * sizeof(uint16_t));
    cls[0] = platform::CharType1(u' ');
    const size_t size = n + ends.size() + 1;
    cls[size] = cls[size + 1] = 0;

    b.size = size;
    b.chars = TBigArray<char16_t>(size + 1);
    b.inserted.reserve(ends.size());
    char16_t* out = b.chars.get();
    *out++ = u' ';
    size_t from = 0;
    for (const TUnitEnd& end : ends) {
        out = std::copy(text.data() + from, text.data() + end.at, out);
        b.inserted.push_back(int64_t(out - b.chars.get()));
        *out++ = kMarkerChar;
        from = end.at;
    }
    out = std::copy(text.data() + from, text.data() + n, out);
    *out = 0;
    return b;
}

// ---- hits ----

// A hit in the search buffer, then in the text once the file is searched.
struct THit {
    int64_t start = 0;
    int64_t end = 0;
    int32_t word = 0;      // the number of the hit's first word
    int32_t last_word = 0; // and of its last
    int32_t sentence = 0, paragraph = 0;
};

// The number of word starts in [from, to) of a class array: a space-like
// entry followed by one that is not, as the scanner counts them.
int32_t WordStartsIn(const uint16_t* cls, int64_t from, int64_t to) {
    int32_t n = 0;
    for (int64_t p = from; p < to; ++p)
        if (!IsMarkerEntry(cls[p]) && SpaceLike(cls[p]) && !SpaceLike(ClassFlags(cls[p + 1])))
            ++n;
    return n;
}

// A hit of an engine as a whole-word stretch of the buffer: a hit whose left
// bound is cleared (*ing) is shown from the start of its word.
THit HitOf(const TSearchFound_Rec& r, const uint16_t* cls, bool left_bounded) {
    THit h;
    h.start = r.hit_pos_in_wchar_kinds;
    h.end = h.start + r.hit_characters;
    if (!left_bounded)
        while (h.start > 0 && !IsMarkerEntry(cls[h.start - 1]) &&
               !IsMarkupEntry(cls[h.start - 1]) && (cls[h.start - 1] & cw_alphanumeric))
            --h.start;
    h.word = r.count_stats.number[0];
    h.last_word = h.word + WordStartsIn(cls, h.start, h.end);
    h.sentence = r.count_stats.number[1] + 1;
    h.paragraph = r.count_stats.number[2] + 1;
    return h;
}

// Where the context words of a text stand, by word number.
class TContextHits {
public:
    void Add(const THit& h) {
        starts_.push_back(h.word);
        ends_.push_back(h.last_word);
    }
    void Sort() {
        std::sort(starts_.begin(), starts_.end());
        std::sort(ends_.begin(), ends_.end());
    }
    // Whether one stands within the horizons of a hit (and outside it): up to
    // left words before its first word or right words after its last; with
    // a gap, exactly that many words before or after.
    bool Near(const THit& h, int32_t left, int32_t right, int32_t gap) const {
        if (gap > 0)
            return Holds(ends_, h.word - gap, h.word - gap) ||
                   Holds(starts_, h.last_word + gap, h.last_word + gap);
        return Holds(ends_, h.word - left, h.word - 1) ||
               Holds(starts_, h.last_word + 1, h.last_word + right);
    }
    bool Empty() const { return starts_.empty(); }

private:
    static bool Holds(const std::vector<int32_t>& sorted, int32_t from, int32_t to) {
        const auto at = std::lower_bound(sorted.begin(), sorted.end(), from);
        return at != sorted.end() && *at <= to;
    }
    std::vector<int32_t> starts_, ends_;
};

// ---- output ----

bool IsHighSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool IsLowSurrogate(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

// Control characters as spaces, so that a line stays one line.
std::u16string Flattened(std::u16string_view s) {
    std::u16string out(s);
    for (auto& c : out)
        if (c < 0x20)
            c = u' ';
    return out;
}

// Context either side, not cutting a surrogate pair.
std::u16string LeftOf(std::u16string_view text, int64_t start, int64_t n) {
    int64_t from = start;
    for (int64_t taken = 0; from > 0 && taken < n; ++taken)
        from -= (from >= 2 && IsLowSurrogate(text[size_t(from - 1)]) &&
                 IsHighSurrogate(text[size_t(from - 2)]))
                    ? 2
                    : 1;
    return Flattened(text.substr(size_t(from), size_t(start - from)));
}

std::u16string RightOf(std::u16string_view text, int64_t end, int64_t n) {
    const int64_t size = int64_t(text.size());
    int64_t to = end;
    for (int64_t taken = 0; to < size && taken < n; ++taken)
        to += (to + 1 < size && IsHighSurrogate(text[size_t(to)]) &&
               IsLowSurrogate(text[size_t(to + 1)]))
                  ? 2
                  : 1;
    return Flattened(text.substr(size_t(end), size_t(to - end)));
}

int64_t CodePoints(std::u16string_view s) {
    int64_t n = 0;
    for (size_t i = 0; i < s.size(); ++i, ++n)
        if (IsHighSurrogate(s[i]) && i + 1 < s.size() && IsLowSurrogate(s[i + 1]))
            ++i;
    return n;
}

std::string Json(std::string_view s) {
    std::string out = "\"";
    for (const unsigned char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += char(c);
        } else if (c < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else {
            out += char(c);
        }
    }
    return out + "\"";
}

// A TSV field: tabs and line breaks become spaces.
std::string Tsv(std::u16string_view s) {
    return ToUtf8(Flattened(s));
}
std::string Tsv(const std::string& s) {
    return Tsv(FromUtf8(s));
}

// How text lines are laid out: the left context right-aligned in `context`
// columns, then the hit and as much right context as fills another `context`
// columns, two spaces and the file; so the file column stays aligned.
struct TLayout {
    int64_t context = 40;
    bool highlight = false;
};

// Whether text on standard output may be coloured.
bool ColourWanted() {
    const char* no_colour = std::getenv("NO_COLOR");
    const char* term = std::getenv("TERM");
    return ::isatty(STDOUT_FILENO) == 1 && (no_colour == nullptr || *no_colour == '\0') &&
           (term == nullptr || std::string_view(term) != "dumb");
}

// The columns of the terminal on standard output; 0 when it is not one.
int64_t TerminalColumns() {
    if (::isatty(STDOUT_FILENO) != 1)
        return 0;
    winsize size{};
    if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0)
        return size.ws_col;
    if (const char* columns = std::getenv("COLUMNS"))
        return std::atoll(columns);
    return 0;
}

void PrintText(const TLayout& layout, const std::string& file, std::u16string_view left,
               std::u16string_view hit, std::u16string_view text, int64_t end) {
    const int64_t hit_width = CodePoints(hit);
    const std::u16string right =
        RightOf(text, end, std::max<int64_t>(0, layout.context - hit_width));
    const int64_t left_pad = std::max<int64_t>(0, layout.context - CodePoints(left));
    const int64_t right_pad = std::max<int64_t>(0, layout.context - hit_width - CodePoints(right));
    std::printf("%s%s%s%s%s%s%s  %s\n", std::string(size_t(left_pad), ' ').c_str(),
                ToUtf8(left).c_str(), layout.highlight ? "\x1b[1;31m" : "", ToUtf8(hit).c_str(),
                layout.highlight ? "\x1b[0m" : "", ToUtf8(right).c_str(),
                std::string(size_t(right_pad), ' ').c_str(), file.c_str());
}

// start is the hit's offset in code points.
void PrintHit(const TOptions& o, const TLayout& layout, const std::string& file,
              std::u16string_view text, const THit& h, int64_t start) {
    const std::u16string left = LeftOf(text, h.start, layout.context);
    const std::u16string hit = Flattened(text.substr(size_t(h.start), size_t(h.end - h.start)));
    switch (o.format) {
    case TFormat::text:
        PrintText(layout, file, left, hit, text, h.end);
        break;
    case TFormat::tsv:
        std::printf("%s\t%lld\t%d\t%d\t%d\t%s\t%s\t%s\n", Tsv(file).c_str(), (long long)start,
                    h.word, h.sentence, h.paragraph, Tsv(left).c_str(), Tsv(hit).c_str(),
                    Tsv(RightOf(text, h.end, layout.context)).c_str());
        break;
    case TFormat::json:
        std::printf("{\"file\":%s,\"start\":%lld,\"word\":%d,\"sentence\":%d,\"paragraph\":%d,"
                    "\"left\":%s,\"hit\":%s,\"right\":%s}\n",
                    Json(file).c_str(), (long long)start, h.word, h.sentence, h.paragraph,
                    Json(ToUtf8(left)).c_str(), Json(ToUtf8(hit)).c_str(),
                    Json(ToUtf8(RightOf(text, h.end, layout.context))).c_str());
        break;
    }
}

void PrintHeader(const TOptions& o) {
    if (o.format != TFormat::tsv)
        return;
    std::puts(o.count_only ? "hits" : "file\tstart\tword\tsentence\tparagraph\tleft\thit\tright");
}

void PrintCount(const TOptions& o, int64_t total) {
    if (o.format == TFormat::json)
        std::printf("{\"hits\":%lld}\n", (long long)total);
    else
        std::printf("%lld\n", (long long)total);
}

// ---- the search ----

// The items of an entry, split into those to find and those to avoid.
struct TItemRoles {
    std::vector<int> find, avoid;
};

TItemRoles RolesOf(const TBaseSearchItems& items) {
    TItemRoles roles;
    for (int i = 0; i < items.Count(); ++i)
        (items.GetAFlag(i).Contains(mySW_To_Avoid) ? roles.avoid : roles.find).push_back(i);
    return roles;
}

class TConcordancer {
public:
    TConcordancer(const TOptions& o, const TLayout& layout, TSearchWordItems& items,
                  TContextWordItems& context_words)
        : o_(o), layout_(layout), items_(items), roles_(RolesOf(items)),
          context_words_(context_words), context_roles_(RolesOf(context_words)) {
        // Hits are kept, not only counted, when something may take them away.
        filtered_ = !roles_.avoid.empty() || context_words_.Count() > 0;
        for (int i : roles_.find)
            filtered_ = filtered_ || items_.GetPtr(i)->has_file_based_context_word;
    }

    // Searches one text with every item; false once the search should end.
    bool Search(const TCorpusText& text) {
        const TSearchBuffer buffer = MakeSearchBuffer(text.text, o_.paragraph_per_line);
        TSearchAndDoEngine engine(true, true, kLocale);
        Prepare(engine, text, buffer);
        engine.HandleAllowables(kWordMiddles, false, false);

        std::vector<THit> hits, avoided;
        for (int i : roles_.find) {
            if (total_ >= o_.limit || stopped_)
                break;
            const TSearch_word_format_rec& item = *items_.GetPtr(i);
            if (item.has_file_based_context_word && !TextHolds(text, buffer, item))
                continue;
            Run(engine, buffer, items_, i, filtered_ || !o_.count_only ? &hits : nullptr);
        }
        if (filtered_) {
            for (int i : roles_.avoid)
                Run(engine, buffer, items_, i, &avoided);
            KeepWanted(hits, avoided, text, buffer);
        }
        std::stable_sort(hits.begin(), hits.end(),
                         [](const THit& a, const THit& b) { return a.start < b.start; });
        if (filtered_) {
            const int64_t room = o_.limit - total_;
            if (int64_t(hits.size()) > room)
                hits.resize(size_t(room));
            total_ += int64_t(hits.size());
        }
        if (!o_.count_only)
            Print(text, buffer, hits);
        return total_ < o_.limit && !stopped_;
    }

    int64_t Total() const { return total_; }
    bool Stopped() const { return stopped_; }

private:
    void Prepare(TSearchAndDoEngine& engine, const TCorpusText& text,
                 const TSearchBuffer& buffer) const {
        uint16_t* const classes = buffer.classes.get();
        engine.SetArrayOfTagsFound({0, 1, 0, 1, 0, 0, 0, 0});
        engine.PrepareForConcordancing(FromUtf8(text.name), buffer.chars.get(), classes,
                                       classes + buffer.size, int64_t(text.text.size()) * 2,
                                       int64_t(buffer.size), 0, false, {}, {});
    }

    // Runs item i of a list over the buffer. Hits go to `to` when given;
    // otherwise they are only counted. Unfiltered hits count towards the
    // limit as they come.
    void Run(TSearchAndDoEngine& engine, const TSearchBuffer& buffer, const TBaseSearchItems& items,
             int i, std::vector<THit>* to) {
        TSearch_word_format_rec& item = *items.GetPtr(i);
        const bool left_bounded = item.flags.Contains(myLeftBounded);
        const bool counted = !filtered_ && &items == &items_;
        engine.SetSearchFoundEvent([&](TSearchAndDoEngine* e, const TSearchFound_Rec& r) {
            if (StopRequested()) {
                stopped_ = true;
                e->Cancel();
            }
            if (to)
                to->push_back(HitOf(r, buffer.classes.get(), left_bounded));
            if (counted && ++total_ >= o_.limit)
                e->FoundEnough();
            return true;
        });
        engine.ClearChunkTextStats();
        Global_in_heading = false;
        try {
            engine.SearchAndDo(&item, i);
        } catch (const ESearchError& e) {
            throw TInputError(e.what());
        }
    }

    // Whether the context word that an item needs is anywhere in the text.
    bool TextHolds(const TCorpusText& text, const TSearchBuffer& buffer,
                   const TSearch_word_format_rec& item) {
        TContextWordItems needed(items_.ignore_tags, kLocale, true);
        needed.AddedSearchWords(item.sw_context_needed);
        TAdditionalSearchAndDoEngine engine(true, true, kLocale);
        Prepare(engine, text, buffer);
        for (int i = 0; i < needed.Count(); ++i) {
            bool found = false;
            engine.SetSearchFoundEvent([&](TSearchAndDoEngine* e, const TSearchFound_Rec&) {
                found = true;
                e->FoundEnough();
                return true;
            });
            engine.ClearChunkTextStats();
            Global_in_heading = false;
            engine.SearchAndDo(needed.GetPtr(i), i);
            if (found)
                return true;
        }
        return false;
    }

    // Takes away the hits that a word to avoid covers, and those without
    // the context words the options ask for.
    void KeepWanted(std::vector<THit>& hits, const std::vector<THit>& avoided,
                    const TCorpusText& text, const TSearchBuffer& buffer) {
        std::erase_if(hits, [&](const THit& h) {
            return std::any_of(avoided.begin(), avoided.end(),
                               [&](const THit& a) { return a.start < h.end && h.start < a.end; });
        });
        if (context_words_.Count() == 0)
            return;
        TAdditionalSearchAndDoEngine engine(true, true, kLocale);
        engine.SetContext_exact_gap_required(o_.gap);
        Prepare(engine, text, buffer);
        TContextHits wanted, unwanted;
        for (int i : context_roles_.find) {
            std::vector<THit> found;
            Run(engine, buffer, context_words_, i, &found);
            for (const THit& c : found)
                wanted.Add(c);
        }
        for (int i : context_roles_.avoid) {
            std::vector<THit> found;
            Run(engine, buffer, context_words_, i, &found);
            for (const THit& c : found)
                unwanted.Add(c);
        }
        wanted.Sort();
        unwanted.Sort();
        const int32_t gap = engine.context_exact_gap_required;
        const bool need_one = !context_roles_.find.empty();
        std::erase_if(hits, [&](const THit& h) {
            return (need_one && !wanted.Near(h, o_.left, o_.right, gap)) ||
                   unwanted.Near(h, o_.left, o_.right, gap);
        });
    }

    // Prints the hits of a text (in buffer positions) in text offsets, the
    // start counted in code points.
    void Print(const TCorpusText& text, const TSearchBuffer& buffer, std::vector<THit>& hits) {
        if (hits.empty())
            return;
        Progress().Clear();
        const std::u16string_view t = text.text;
        int64_t unit = 0, code_points = 0;
        for (THit& h : hits) {
            h.start = buffer.TextOffset(h.start);
            h.end = buffer.TextOffset(h.end);
            for (; unit < h.start; ++unit)
                if (!(IsLowSurrogate(t[size_t(unit)]) && unit > 0 &&
                      IsHighSurrogate(t[size_t(unit - 1)])))
                    ++code_points;
            PrintHit(o_, layout_, text.name, t, h, code_points);
        }
    }

    const TOptions& o_;
    const TLayout& layout_;
    TSearchWordItems& items_;
    const TItemRoles roles_;
    TContextWordItems& context_words_;
    const TItemRoles context_roles_;
    bool filtered_ = false;
    int64_t total_ = 0;
    bool stopped_ = false;
};

// The text layout: on a terminal, unless --context was given, contexts as
// wide as let a line and the file column fit the width.
TLayout LayoutFor(const TOptions& o, TCorpus& corpus) {
    TLayout layout;
    layout.context = o.context.value_or(kDefaultContext);
    if (o.format != TFormat::text)
        return layout;
    layout.highlight = ColourWanted();
    const int64_t columns = TerminalColumns();
    if (o.context || columns <= 0)
        return layout;
    int64_t file_width = 0;
    for (const TCorpusFile& f : corpus.Files())
        file_width = std::max(file_width, CodePoints(FromUtf8(f.name)));
    layout.context =
        std::clamp<int64_t>((columns - 1 - 2 - file_width) / 2, kNarrowestContext, kDefaultContext);
    return layout;
}

int Run(TArgs& args) {
    const TOptions o = ParseOptions(args);
    TSearchWordItems items(TIgnore_tag_type{}, kLocale, true);
    items.AddedSearchWords(FromUtf8(o.search));
    if (RolesOf(items).find.empty())
        throw TInputError("The search \"" + o.search + "\" holds no search word.");
    if (o.lemmas)
        AddLemmaVariants(items, *o.lemmas);
    TContextWordItems context_words(TIgnore_tag_type{}, kLocale, true);
    for (const std::string& entry : o.context_words)
        if (context_words.AddedSearchWords(FromUtf8(entry)).empty())
            throw TInputError("The context word \"" + entry + "\" holds no search word.");

    TCorpus corpus(o.corpus);
    const TLayout layout = LayoutFor(o, corpus);
    TConcordancer concordancer(o, layout, items, context_words);
    const size_t files = corpus.Files().size();
    PrintHeader(o);
    Progress().Begin("Searching", int64_t(files));
    TCorpusText text;
    while (corpus.Next(text)) {
        Progress().Set(int64_t(text.index));
        if (!concordancer.Search(text) || StopRequested())
            break;
    }
    Progress().End();
    if (o.count_only)
        PrintCount(o, concordancer.Total());
    std::fflush(stdout);
    if (concordancer.Stopped() || StopRequested()) {
        std::fprintf(stderr, "qm: stopped; the hits found so far are shown.\n");
        return kExitInterrupted;
    }
    return corpus.Problems() > 0 ? kExitBadInput : kExitOk;
}

const TRegisterCommand reg({"concord", "[options] SEARCH [PATH ...]",
                            "a concordance of a search word over texts",
                            std::string(kHelp) + kCorpusOptionsHelp, &Run});

} // namespace

} // namespace qm7::tool
