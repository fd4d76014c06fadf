// qm concord: a concordance of a search entry over corpus texts, one line
// per hit with the hit's word, sentence and paragraph numbers.
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <unistd.h>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "QM7Lemmatiser.h"
#include "platform/chartype.h"
#include "platform/oserror.h"
#include "platform/stream.h"
#include "platform/text.h"
#include "platform/zipfile.h"
#include "runtime1/core/myKpSmall.h"
#include "runtime1/files/text_reader.h"
#include "runtime1/scanning/scan_buffer.h"
#include "runtime1/search/search_engines.h"
#include "runtime1/strings/sentence_terminators.h"
#include "tools/qm/column_headings.h"
#include "tools/qm/concord_pictures.h"
#include "tools/qm/concord_search.h"
#include "tools/qm/corpus.h"
#include "tools/qm/output.h"
#include "tools/qm/pictures.h"
#include "tools/qm/progress.h"
#include "tools/qm/qm.h"

namespace qm7::tool {

namespace {

constexpr uint32_t kLocale = 0x0409;
constexpr uint8_t kLemmaSlot = 0;
constexpr int16_t kTrue = -1;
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
    "  --format F         text (default, under the headings Concordance and File),\n"
    "                     tsv or json. tsv has a header row; tsv and json give\n"
    "                     (see qm headings concordance): file, start (the hit's\n"
    "                     offset in the text in characters, that is code points,\n"
    "                     from 0), word, sentence and paragraph (numbers from\n"
    "                     1), left, hit and right. Tabs and line breaks in any\n"
    "                     field are written as spaces\n"
    "  --count            print only the number of hits (json: {\"hits\":N})\n"
    "  --limit N          stop after N hits\n"
    "  --lemmas FILE      also find the variants of search words that are\n"
    "                     headwords in this lemma list\n"
    "  --paragraph P      blank (default: an empty line ends a paragraph) or line\n"
    "  --threads N        texts searched at once (default: one per processor); the\n"
    "                     output is the same whatever N is\n";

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
    int64_t piece_units = int64_t(1) << 20; // of text searched at a time
    int64_t threads = int64_t(std::max(1u, std::thread::hardware_concurrency()));
    std::string search;
    TCorpusOptions corpus;
    TPieceHits on_piece; // given: the hits go to it, and nothing is printed
    TPictureOptions pictures;
    uint32_t lcid = kLocale; // of the search and the pictures
    // Given: each line goes to it instead of standard output.
    std::function<void(const std::string&)> on_line;
};

// "L,R": two whole numbers of words.
void ParseHorizons(const std::string& text, TOptions& o) {
    const auto horizons = WordsLeftAndRight(text);
    if (!horizons)
        throw TUsageError("The option --horizons takes two numbers of words from 0 to 1000, as "
                          "5,5, not \"" +
                          text + "\".");
    o.left = horizons->first;
    o.right = horizons->second;
}

// With --png or --html the hits are gathered as tab-separated lines, with a
// wider context for a picture.
void TakePictures(TOptions& o) {
    o.lcid = LocaleOfPictures(o.pictures, o.search);
    if (!o.pictures.Wanted())
        return;
    if (o.count_only)
        throw TUsageError("The options --png and --html draw hits, which --count does not give.");
    o.format = TFormat::tsv;
    if (o.pictures.png && !o.context)
        o.context = o.pictures.width / 10;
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
    if (auto n = args.IntOption("threads", 1, 256))
        o.threads = *n;
    // For tests: texts read and searched this many characters at a time.
    if (auto n = args.IntOption("test-piece-units", 1, int64_t(1) << 30))
        o.piece_units = *n;
    o.pictures = TakePictureOptions(args);
    o.corpus = TakeCorpusOptions(args);
    std::vector<std::string> rest = args.Positionals();
    if (rest.empty())
        throw TUsageError("qm concord needs a search word; see qm help concord.");
    o.search = rest.front();
    o.corpus.paths.assign(rest.begin() + 1, rest.end());
    TakePictures(o);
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

// ---- hits ----

// A hit of an engine whose buffer starts at buffer index `from`, as a
// whole-word stretch of the window: a hit whose left bound is cleared (*ing)
// is shown from the start of its word.
THit HitOf(const TSearchFound_Rec& r, const TScanPieces& pieces, int64_t from, bool left_bounded) {
    THit h;
    h.start = from + r.hit_pos_in_wchar_kinds;
    h.end = h.start + r.hit_characters;
    if (!left_bounded)
        h.start = pieces.Buffer().WordStart(h.start);
    h.word = pieces.WordAt(h.start);
    h.last_word = pieces.WordAt(std::max(h.start, h.end - 1));
    h.sentence = r.count_stats.number[1] + 1;
    h.paragraph = r.count_stats.number[2] + 1;
    return h;
}

// Where the context words of a window stand, by word number.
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

private:
    static bool Holds(const std::vector<int64_t>& sorted, int64_t from, int64_t to) {
        const auto at = std::lower_bound(sorted.begin(), sorted.end(), from);
        return at != sorted.end() && *at <= to;
    }
    std::vector<int64_t> starts_, ends_;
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

std::string TextLine(const TLayout& layout, const std::string& file, std::u16string_view left,
                     std::u16string_view hit, std::u16string_view text, int64_t end) {
    const int64_t hit_width = CodePoints(hit);
    const std::u16string right =
        RightOf(text, end, std::max<int64_t>(0, layout.context - hit_width));
    const int64_t left_pad = std::max<int64_t>(0, layout.context - CodePoints(left));
    const int64_t right_pad = std::max<int64_t>(0, layout.context - hit_width - CodePoints(right));
    std::string line(size_t(left_pad), ' ');
    line += ToUtf8(left);
    line += layout.highlight ? "\x1b[1;31m" : "";
    line += ToUtf8(hit);
    line += layout.highlight ? "\x1b[0m" : "";
    line += ToUtf8(right);
    line.append(size_t(right_pad), ' ');
    return line + "  " + file + "\n";
}

// The output line of a hit at text offsets [h.start, h.end) of text; start
// is its offset in code points from the start of the whole text.
std::string HitLine(const TOptions& o, const TLayout& layout, const std::string& file,
                    std::u16string_view text, const THit& h, int64_t start) {
    const std::u16string left = LeftOf(text, h.start, layout.context);
    const std::u16string hit = Flattened(text.substr(size_t(h.start), size_t(h.end - h.start)));
    const auto numbers = [&](const char* format) {
        char buf[128];
        std::snprintf(buf, sizeof buf, format, (long long)start, (long long)h.word, h.sentence,
                      h.paragraph);
        return std::string(buf);
    };
    switch (o.format) {
    case TFormat::text:
        break;
    case TFormat::tsv:
        return Tsv(file) + numbers("\t%lld\t%lld\t%d\t%d\t") + Tsv(left) + "\t" + Tsv(hit) + "\t" +
               Tsv(RightOf(text, h.end, layout.context)) + "\n";
    case TFormat::json:
        return "{\"file\":" + JsonString(file) +
               numbers(",\"start\":%lld,\"word\":%lld,\"sentence\":%d,\"paragraph\":%d,") +
               "\"left\":" + JsonString(ToUtf8(left)) + ",\"hit\":" + JsonString(ToUtf8(hit)) +
               ",\"right\":" + JsonString(ToUtf8(RightOf(text, h.end, layout.context))) + "}\n";
    }
    return TextLine(layout, file, left, hit, text, h.end);
}

// The text lines' header: the concordance's heading centred over the
// contexts, the file's over the file column.
std::string TextHeader(const TLayout& layout) {
    const std::string concordance = HeadingTitle("concord", "hit", "");
    const int64_t width = 2 * layout.context;
    const int64_t left = std::max<int64_t>(0, (width - CodePoints(FromUtf8(concordance))) / 2);
    std::string line(size_t(left), ' ');
    line += concordance;
    line.append(size_t(std::max<int64_t>(0, width - left - CodePoints(FromUtf8(concordance)))),
                ' ');
    return line + "  " + HeadingTitle("concord", "file", "") + "\n";
}

void PrintHeader(const TOptions& o, const TLayout& layout) {
    if (o.format == TFormat::text && !o.count_only)
        std::fputs(TextHeader(layout).c_str(), stdout);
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
    std::vector<TSearch_word_format_rec> find, avoid;
};

TItemRoles RolesOf(const TBaseSearchItems& items) {
    TItemRoles roles;
    for (int i = 0; i < items.Count(); ++i) {
        TSearch_word_format_rec r = items.GetSWR(i);
        (r.flags.Contains(mySW_To_Avoid) ? roles.avoid : roles.find).push_back(std::move(r));
    }
    return roles;
}

// The most spaces in the work string of any item: how many runs of white
// space a hit of it may cross.
int64_t MostSpaces(const TItemRoles& roles) {
    int64_t most = 0;
    for (const auto* list : {&roles.find, &roles.avoid})
        for (const TSearch_word_format_rec& r : *list)
            most = std::max<int64_t>(most,
                                     std::count(r.search_text.begin(), r.search_text.end(), u' '));
    return most;
}

// What the search of a text is after.
struct TSearchWords {
    TItemRoles words;   // the search entry (and lemma variants)
    TItemRoles context; // --context-word entries
};

// Where the hits of a text go, in text order.
class THitSink {
public:
    virtual ~THitSink() = default;
    // A hit and its output line; false when no more hits are wanted.
    virtual bool Hit(std::string line) = 0;
    // n hits, only counted; false when no more are wanted.
    virtual bool Count(int64_t n) = 0;
};

// The search of one text at a time, piece by piece. Holds its own copies of
// the search words, so that searches on several threads share nothing.
class TTextSearch {
public:
    TTextSearch(const TOptions& o, const TLayout& layout, TSearchWords words)
        : o_(o), layout_(layout), words_(std::move(words)),
          filtered_(!words_.words.avoid.empty() || !words_.context.find.empty() ||
                    !words_.context.avoid.empty() ||
                    std::any_of(words_.words.find.begin(), words_.words.find.end(),
                                [](const auto& r) { return r.has_file_based_context_word; })) {
        const int64_t spaces = std::max(MostSpaces(words_.words), MostSpaces(words_.context));
        const int64_t context_units = 2 * layout_.context + 16;
        pieces_.core_units = o_.piece_units;
        pieces_.back_runs = o_.left + spaces + 2;
        pieces_.back_units = context_units;
        pieces_.ahead_runs = std::max(o_.right, o_.gap) + 2 * spaces + 3;
        pieces_.ahead_units = context_units;
        pieces_.rule =
            o_.paragraph_per_line ? TParagraphRule::every_line : TParagraphRule::blank_line;
    }

    using TOpenText = std::function<TScanPieces::TReadText()>;

    // The units of the text being searched that are done.
    int64_t UnitsDone() const { return units_done_; }

    // Searches a text; false when the sink wants no more or the user asked
    // to stop.
    bool Run(const std::string& name, const TOpenText& open, THitSink& sink,
             const std::function<void()>& after_piece = {}) {
        name_ = FromUtf8(name);
        name_utf8_ = name;
        std::vector<bool> active(words_.words.find.size(), true);
        for (size_t i = 0; i < active.size(); ++i)
            if (words_.words.find[i].has_file_based_context_word)
                active[i] = TextHolds(open, words_.words.find[i].sw_context_needed);
        std::vector<TCarried> carried(active.size());
        TScanPieces pieces(pieces_, open());
        int64_t code_points_before_core = 0;
        while (pieces.Next()) {
            std::vector<THit> hits;
            Search(pieces, active, carried, hits);
            if (stopped_)
                return false;
            if (o_.on_piece)
                o_.on_piece(pieces, hits);
            else if (!Emit(pieces, hits, code_points_before_core, sink))
                return false;
            const std::u16string_view core =
                pieces.Window().substr(size_t(pieces.CoreStart() - pieces.WindowStart()),
                                       size_t(pieces.CoreEnd() - pieces.CoreStart()));
            if (!o_.count_only)
                code_points_before_core += CodePoints(core);
            units_done_ = pieces.CoreEnd();
            if (after_piece)
                after_piece();
        }
        return true;
    }

private:
    // What an item carries from one piece of a text to the next.
    struct TCarried {
        TSearchStatsRec stats{};
        bool in_heading = false;
        int64_t hit_end = 0; // text offset after its last hit
    };

    // The engine for a buffer of the pieces: its core, or (whole) all of it.
    void Prepare(TSearchAndDoEngine& engine, const TScanBuffer& buffer) const {
        engine.SetArrayOfTagsFound({0, 1, 0, 1, 0, 0, 0, 0});
        engine.PrepareForConcordancing(name_, nullptr, nullptr, nullptr, 0, 0, 0, false, {}, {});
        engine.SetScanBuffer(buffer);
    }

    // Runs one item; its hits go to `to` (when given), buffer indices of
    // the window whose engine buffer starts at `from`.
    void RunItem(TSearchAndDoEngine& engine, TSearch_word_format_rec& item,
                 const TScanPieces& pieces, int64_t from, std::vector<THit>* to) {
        const bool left_bounded = item.flags.Contains(myLeftBounded);
        engine.SetSearchFoundEvent([&](TSearchAndDoEngine* e, const TSearchFound_Rec& r) {
            if (StopRequested()) {
                stopped_ = true;
                e->Cancel();
            }
            if (to)
                to->push_back(HitOf(r, pieces, from, left_bounded));
            else
                ++counted_;
            return true;
        });
        try {
            engine.SearchAndDo(&item);
        } catch (const ESearchError& e) {
            throw TInputError(platform::WhatWithCauses(e));
        }
    }

    // The hits of a piece's core, filtered, in text order.
    void Search(const TScanPieces& pieces, const std::vector<bool>& active,
                std::vector<TCarried>& carried, std::vector<THit>& hits) {
        const TScanBuffer& buffer = pieces.Buffer();
        TSearchAndDoEngine engine(true, true, o_.lcid);
        Prepare(engine, buffer);
        engine.HandleAllowables(kWordMiddles, false, false);
        const bool keep = filtered_ || !o_.count_only;
        for (size_t i = 0; i < active.size() && !stopped_; ++i) {
            if (!active[i])
                continue;
            TCarried& c = carried[i];
            engine.ThisFileChunk_Stats = c.stats;
            Global_in_heading = c.in_heading;
            if (c.hit_end > pieces.CoreStart())
                engine.SetNoHitBefore(buffer.IndexOf(c.hit_end - pieces.WindowStart()) -
                                      buffer.CoreFrom());
            RunItem(engine, words_.words.find[i], pieces, buffer.CoreFrom(),
                    keep ? &hits : nullptr);
            c.stats = engine.ThisFileChunk_Stats;
            c.in_heading = Global_in_heading;
            if (engine.LastHitEnd() > 0)
                c.hit_end = pieces.WindowStart() +
                            buffer.TextOffset(buffer.CoreFrom() + engine.LastHitEnd());
        }
        if (filtered_)
            KeepWanted(pieces, hits);
        std::stable_sort(hits.begin(), hits.end(),
                         [](const THit& a, const THit& b) { return a.start < b.start; });
    }

    // The hits of items over the whole window of a piece.
    std::vector<THit> WindowHits(const TScanPieces& pieces,
                                 std::vector<TSearch_word_format_rec>& items) {
        std::vector<THit> found;
        if (items.empty())
            return found;
        const TScanBuffer& buffer = pieces.Buffer();
        const TScanBuffer whole =
            BorrowScanBuffer(buffer.Chars(), buffer.Classes(), buffer.Size(), true);
        TAdditionalSearchAndDoEngine engine(true, true, o_.lcid);
        engine.SetContext_exact_gap_required(o_.gap);
        Prepare(engine, whole);
        for (TSearch_word_format_rec& item : items) {
            engine.ClearChunkTextStats();
            Global_in_heading = false;
            RunItem(engine, item, pieces, 0, &found);
        }
        return found;
    }

    // Takes away the hits that a word to avoid covers, and those without
    // the context words the options ask for.
    void KeepWanted(const TScanPieces& pieces, std::vector<THit>& hits) {
        const std::vector<THit> avoided = WindowHits(pieces, words_.words.avoid);
        std::erase_if(hits, [&](const THit& h) {
            return std::any_of(avoided.begin(), avoided.end(),
                               [&](const THit& a) { return a.start < h.end && h.start < a.end; });
        });
        if (words_.context.find.empty() && words_.context.avoid.empty())
            return;
        TContextHits wanted, unwanted;
        for (const THit& c : WindowHits(pieces, words_.context.find))
            wanted.Add(c);
        for (const THit& c : WindowHits(pieces, words_.context.avoid))
            unwanted.Add(c);
        wanted.Sort();
        unwanted.Sort();
        const bool need_one = !words_.context.find.empty();
        std::erase_if(hits, [&](const THit& h) {
            return (need_one && !wanted.Near(h, o_.left, o_.right, o_.gap)) ||
                   unwanted.Near(h, o_.left, o_.right, o_.gap);
        });
    }

    // Whether the context word an item needs is anywhere in the text.
    bool TextHolds(const TOpenText& open, const std::u16string& entry) {
        TContextWordItems needed(TIgnore_tag_type{}, o_.lcid, true);
        needed.AddedSearchWords(entry);
        TItemRoles roles = RolesOf(needed);
        TScanPiecesOptions options = pieces_;
        options.back_runs = options.ahead_runs = MostSpaces(roles) + 2;
        options.back_units = options.ahead_units = 0;
        TScanPieces pieces(options, open());
        while (pieces.Next() && !stopped_) {
            const TScanBuffer& buffer = pieces.Buffer();
            TAdditionalSearchAndDoEngine engine(true, true, o_.lcid);
            Prepare(engine, buffer);
            engine.HandleAllowables(kWordMiddles, false, false);
            for (TSearch_word_format_rec& item : roles.find) {
                std::vector<THit> found;
                engine.ClearChunkTextStats();
                RunItem(engine, item, pieces, buffer.CoreFrom(), &found);
                if (!found.empty())
                    return true;
            }
        }
        return false;
    }

    // Hands the hits of a piece to the sink, in text offsets.
    bool Emit(const TScanPieces& pieces, const std::vector<THit>& hits,
              int64_t code_points_before_core, THitSink& sink) {
        if (o_.count_only) {
            const int64_t n = filtered_ ? int64_t(hits.size()) : counted_;
            counted_ = 0;
            return sink.Count(n);
        }
        const TScanBuffer& buffer = pieces.Buffer();
        const std::u16string_view window = pieces.Window();
        int64_t unit = pieces.CoreStart() - pieces.WindowStart();
        int64_t code_points = code_points_before_core;
        for (THit h : hits) {
            h.start = buffer.TextOffset(h.start);
            h.end = buffer.TextOffset(h.end);
            for (; unit < h.start; ++unit)
                if (!(IsLowSurrogate(window[size_t(unit)]) && unit > 0 &&
                      IsHighSurrogate(window[size_t(unit - 1)])))
                    ++code_points;
            if (!sink.Hit(HitLine(o_, layout_, name_utf8_, window, h, code_points)))
                return false;
        }
        return true;
    }

    const TOptions& o_;
    const TLayout& layout_;
    TSearchWords words_;
    const bool filtered_;
    TScanPiecesOptions pieces_;
    std::u16string name_;
    std::string name_utf8_;
    int64_t counted_ = 0;
    int64_t units_done_ = 0;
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

// A text that is not plain text (an archive, a compound document).
struct TNotAText : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Searches the texts of a corpus on worker threads and prints the hits in
// corpus order, exactly as one thread searching text after text would: each
// text's hits wait in its slot until the texts before it are printed. Workers
// keep at most a few texts ahead of the printing.
class TParallelSearch {
public:
    TParallelSearch(const TOptions& o, const TLayout& layout, const TSearchWords& words,
                    TCorpus& corpus)
        : o_(o), layout_(layout), words_(words), corpus_(corpus), files_(corpus.Files()),
          slots_(files_.size()) {
        for (const TCorpusFile& f : files_) {
            total_bytes_ += std::max<int64_t>(f.size, 0);
            if (f.standard_input && !standard_input_) {
                // Read here, once, as only this thread may read it.
                auto bytes = std::make_shared<std::string>();
                std::string why;
                if (!corpus.ReadBytes(f, *bytes, why))
                    corpus.Report(why);
                standard_input_ = std::move(bytes);
            }
        }
    }

    // The hits printed (or counted).
    int64_t Run() {
        const int threads = int(std::clamp<int64_t>(o_.threads, 1, 256));
        Progress().Begin("Searching", total_bytes_);
        {
            std::vector<std::jthread> workers;
            for (int t = 0; t < threads; ++t)
                workers.emplace_back([this] { Work(); });
            PrintInOrder(size_t(threads) * 2 + 2);
            StopWorkers();
        }
        Progress().End();
        return printed_;
    }

private:
    struct TSlot {
        std::deque<std::string> lines;
        int64_t hits = 0; // found and not yet taken
        std::string problem;
        bool done = false;
    };

    // Where the hits of text i go.
    class TSlotSink : public THitSink {
    public:
        TSlotSink(TParallelSearch& owner, size_t i) : owner_(owner), i_(i) {}
        bool Hit(std::string line) override { return owner_.Put(i_, 1, &line); }
        bool Count(int64_t n) override { return n == 0 || owner_.Put(i_, n, nullptr); }

    private:
        TParallelSearch& owner_;
        size_t i_;
    };

    bool Put(size_t i, int64_t n, std::string* line) {
        std::lock_guard lock(mutex_);
        if (enough_)
            return false;
        TSlot& slot = slots_[i];
        slot.hits += n;
        if (line)
            slot.lines.push_back(std::move(*line));
        if (i == printing_)
            changed_.notify_all();
        return true;
    }

    void Finish(size_t i, std::string problem) {
        std::lock_guard lock(mutex_);
        slots_[i].problem = std::move(problem);
        slots_[i].done = true;
        changed_.notify_all();
    }

    // Where the bytes of a text come from. Each thread opens archives of
    // its own, so that no two threads read through one.
    TByteSourceOpener BytesOf(const TCorpusFile& file) const {
        if (file.standard_input)
            return StringBytesOpener(standard_input_);
        if (file.entry > 0)
            return [path = file.file, index = int64_t(file.entry - 1)] {
                return std::unique_ptr<TByteSource>(
                    std::make_unique<TZipEntryBytes>(ThisThreadsArchive(path), index));
            };
        return FileBytesOpener(file.file);
    }

    // The archive this thread read last, kept open for its next entry.
    static std::shared_ptr<const platform::TZipFile>
    ThisThreadsArchive(const std::filesystem::path& path) {
        thread_local std::pair<std::filesystem::path, std::shared_ptr<const platform::TZipFile>>
            last;
        if (!last.second || last.first != path)
            last = {path, std::make_shared<const platform::TZipFile>(path)};
        return last.second;
    }

    void Work() {
        // This thread's own yield: it only notices a stop request.
        AYieldProcessProc = [] {};
        TTextSearch search(o_, layout_, words_);
        for (;;) {
            size_t i = 0;
            {
                std::unique_lock lock(mutex_);
                changed_.wait(lock, [&] {
                    return enough_ || next_ >= slots_.size() || next_ < printing_ + ahead_;
                });
                if (enough_ || next_ >= slots_.size())
                    return;
                i = next_++;
            }
            const TCorpusFile& file = files_[i];
            TSlotSink sink(*this, i);
            // Progress in bytes, as the reader of the search goes through them
            // (a text read twice counts half for each reading).
            const int64_t bytes = std::max<int64_t>(file.size, 0);
            int64_t counted = 0;
            TTextReader* reading = nullptr;
            const auto note_progress = [&] {
                if (!reading || reading->BytesTotal() <= 0)
                    return;
                const int64_t now = bytes * reading->BytesDone() / reading->BytesTotal();
                bytes_done_ += now - counted;
                counted = now;
            };
            const auto open = [&]() -> TScanPieces::TReadText {
                TTextReaderOptions options;
                options.read_bytes = size_t(std::min<int64_t>(o_.piece_units * 2, kTextReadBytes));
                auto reader = std::make_shared<TTextReader>(BytesOf(file), std::move(options));
                std::string why;
                if (!reader->Open(why))
                    throw TNotAText(file.name + " is " + why + ".");
                reading = reader.get();
                return [reader, most_at_once = size_t(o_.piece_units)](std::u16string& out,
                                                                       size_t most) {
                    // Decoding goes fastest in parts of about 64 Ki units.
                    return reader->Read(out, std::min({most, most_at_once, size_t(1) << 16}));
                };
            };
            std::string problem;
            try {
                search.Run(file.name, open, sink, note_progress);
            } catch (const TNotAText& e) {
                problem = e.what();
            } catch (const platform::EFOpenError&) {
                problem = "cannot open " + file.name + ".";
            } catch (const std::exception& e) {
                problem = e.what();
            }
            bytes_done_ += bytes - counted;
            Finish(i, std::move(problem));
        }
    }

    // Prints each text's hits once those of the texts before it are out.
    void PrintInOrder(size_t ahead) {
        {
            std::lock_guard lock(mutex_);
            ahead_ = ahead;
        }
        changed_.notify_all();
        for (size_t i = 0; i < slots_.size(); ++i) {
            for (;;) {
                std::deque<std::string> lines;
                int64_t hits = 0;
                bool done = false;
                std::string problem;
                {
                    std::unique_lock lock(mutex_);
                    TSlot& slot = slots_[i];
                    changed_.wait_for(lock, std::chrono::milliseconds(100), [&] {
                        return slot.done || slot.hits > 0 || StopRequested();
                    });
                    lines.swap(slot.lines);
                    hits = std::exchange(slot.hits, 0);
                    done = slot.done;
                    problem = std::move(slot.problem);
                }
                Progress().Set(bytes_done_.load());
                if (!Take(lines, hits) || StopRequested())
                    return;
                if (done) {
                    if (!problem.empty())
                        corpus_.Report(problem);
                    break;
                }
            }
            std::lock_guard lock(mutex_);
            printing_ = i + 1;
            changed_.notify_all();
        }
    }

    // Prints (or counts) hits up to the limit; false once it is reached.
    bool Take(std::deque<std::string>& lines, int64_t hits) {
        const int64_t room = o_.limit - printed_;
        const int64_t n = std::min(hits, room);
        if (!lines.empty())
            Progress().Clear();
        for (int64_t k = 0; k < n && k < int64_t(lines.size()); ++k)
            if (o_.on_line)
                o_.on_line(lines[size_t(k)]);
            else
                std::fputs(lines[size_t(k)].c_str(), stdout);
        printed_ += n;
        return printed_ < o_.limit;
    }

    void StopWorkers() {
        std::lock_guard lock(mutex_);
        enough_ = true;
        changed_.notify_all();
    }

    const TOptions& o_;
    const TLayout& layout_;
    const TSearchWords& words_;
    TCorpus& corpus_;
    const std::vector<TCorpusFile>& files_;
    std::mutex mutex_;
    std::mutex corpus_mutex_;
    std::condition_variable changed_;
    std::vector<TSlot> slots_;
    size_t next_ = 0, printing_ = 0, ahead_ = 0;
    bool enough_ = false;
    int64_t printed_ = 0;
    int64_t total_bytes_ = 0;
    std::atomic<int64_t> bytes_done_ = 0;
    std::shared_ptr<const std::string> standard_input_;
};

// The search entry, its lemma variants and the context words of the options.
TSearchWords SearchWordsOf(const TOptions& o) {
    TSearchWordItems items(TIgnore_tag_type{}, o.lcid, true);
    items.AddedSearchWords(FromUtf8(o.search));
    if (RolesOf(items).find.empty())
        throw TInputError("The search \"" + o.search + "\" holds no search word.");
    if (o.lemmas)
        AddLemmaVariants(items, *o.lemmas);
    TContextWordItems context_words(TIgnore_tag_type{}, o.lcid, true);
    for (const std::string& entry : o.context_words)
        if (context_words.AddedSearchWords(FromUtf8(entry)).empty())
            throw TInputError("The context word \"" + entry + "\" holds no search word.");
    return {RolesOf(items), RolesOf(context_words)};
}

int Run(TArgs& args) {
    TOutputFile output(args);
    TOptions o = ParseOptions(args);
    const TSearchWords words = SearchWordsOf(o);
    TCorpus corpus(o.corpus);
    const TLayout layout = LayoutFor(o, corpus);
    std::optional<TConcordancePictures> pictures;
    if (o.pictures.Wanted()) {
        pictures.emplace(o.pictures, o.lcid, o.search, o.context_words);
        o.on_line = [&](const std::string& line) { pictures->Add(line); };
    } else {
        PrintHeader(o, layout);
    }
    TParallelSearch search(o, layout, words, corpus);
    const int64_t hits = search.Run();
    if (o.count_only)
        PrintCount(o, hits);
    if (pictures && !StopRequested())
        pictures->Write();
    std::fflush(stdout);
    if (!corpus.Files().empty())
        output.Commit();
    if (StopRequested()) {
        std::fprintf(stderr, "qm: stopped; the hits found so far are shown.\n");
        return kExitInterrupted;
    }
    return corpus.Problems() > 0 ? kExitBadInput : kExitOk;
}

const TRegisterCommand
    reg({"concord", "[options] SEARCH [PATH ...]", "a concordance of a search word over texts",
         std::string(kHelp) + std::string(kPictureOptionsHelp) + std::string(kPpiOptionHelp) +
             std::string(kOutputOptionHelp) + kCorpusOptionsHelp,
         &Run});

} // namespace

void SearchPieces(const TPieceSearchOptions& options, TCorpus& corpus, const TPieceHits& each) {
    TOptions o;
    o.search = options.search;
    o.lemmas = options.lemmas;
    o.paragraph_per_line = options.paragraph_per_line;
    o.left = options.left;
    o.right = options.right;
    o.threads = options.threads;
    o.piece_units = options.piece_units;
    o.on_piece = each;
    const TSearchWords words = SearchWordsOf(o);
    TParallelSearch(o, TLayout{}, words, corpus).Run();
}

} // namespace qm7::tool
