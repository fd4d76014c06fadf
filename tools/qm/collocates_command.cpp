// qm collocates: the words that stand near the hits of a search, with their
// association scores.
#include <algorithm>
#include <array>
#include <charconv>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "runtime1/definitions/Wdef.h"
#include "runtime2/statistics/collocate_counts.h"
#include "runtime2/statistics/maths_routines.h"
#include "tools/qm/concord_search.h"
#include "tools/qm/corpus.h"
#include "tools/qm/score_table.h"

namespace qm7::tool {

namespace {

const char* const kHelp =
    "Finds SEARCH in the texts (the sample texts when no PATH is given; SEARCH\n"
    "as in qm concord) and lists the words that stand within a span of words\n"
    "to the left and right of the hits, never across the end of a text. Words\n"
    "are the concordance's: runs of characters between white space, without\n"
    "punctuation at either end, in one case (case-folded).\n\n"
    "Columns: collocate; f2, its frequency in the texts; j, its times within\n"
    "the spans, and of those left and right of the hits; then the scores mi,\n"
    "mi3, t, z, dice, ll (log likelihood) and log_ratio of the pair, from f1\n"
    "(the hits), f2, j, N (the running words) and S (the span's width).\n\n"
    "Options:\n"
    "  --span L,R           words to the left and right of each hit (default 5,5)\n"
    "  --stop-at UNIT       sentence or paragraph: spans stop at its end too\n"
    "  --sort KEY           a score (mi, mi3, t, z, dice, ll, log_ratio), freq (j)\n"
    "                       or alpha; default ll\n"
    "  --min-freq N         collocates found at least N times in the spans\n"
    "                       (default 2)\n"
    "  --min SCORE=X        collocates whose SCORE is X or more; given more than\n"
    "                       once, one such score will do\n"
    "  --all                with --min: every such score must hold\n"
    "  --format F           text (default), tsv or json\n"
    "  --limit N            the first N collocates\n"
    "  --lemmas FILE        also find the variants of headwords of this lemma list\n"
    "  --paragraph P        blank (default: an empty line ends a paragraph) or line\n"
    "  --threads N          texts searched at once (default: one per processor)\n";

// The scores in the order of the columns.
struct TMeasureName {
    const char* key;
    TMutualInfoStats measure;
};
// Sets the column order and the names that --sort and --min accept. Its size is fixed at
// kMutualInfoStatsCount, so each measure needs an entry.
constexpr std::array<TMeasureName, kMutualInfoStatsCount> kMeasures = {
    {{"mi", MI_MI},
     {"mi3", MI_MI3},
     {"t", MI_T_Score},
     {"z", MI_Z},
     {"dice", MI_Dice},
     {"ll", MI_log_likelihood},
     {"log_ratio", MI_Log_Ratio}}};

// The measure a name gives; TInputError for an unknown one.
TMutualInfoStats MeasureNamed(const std::string& name) {
    // An exact, case-sensitive match. Both --sort and --min go through this function, so they
    // reject the same names.
    for (const TMeasureName& m : kMeasures)
        if (name == m.key)
            return m.measure;
    throw TInputError("There is no score called \"" + name +
                      "\"; the scores are mi, mi3, t, z, dice, ll and log_ratio.");
}

enum class TSortKey { measure, freq, alpha };

struct TOptions {
    // Words to the left and right of each hit.
    Tdouble_smallint_type span{5, 5};
    TCollocateStop stop_at = TCollocateStop::text;
    TSortKey sort = TSortKey::measure;
    TMutualInfoStats sort_measure = MI_log_likelihood;
    int64_t min_freq = 2;
    TConcgramMutualChecks checks;
    // Set once any --min is given; without it, rows are not tested against the score thresholds.
    bool thresholds = false;
    TTableFormat format = TTableFormat::text;
    // No limit by default.
    int64_t limit = std::numeric_limits<int64_t>::max();
    TPieceSearchOptions search;
    TCorpusOptions corpus;
};

Tdouble_smallint_type ParseSpan(const std::string& text) {
    // "0,0" is refused because the span would hold no words. A one-sided span such as "3,0" is
    // accepted.
    const auto span = WordsLeftAndRight(text);
    if (!span || span->first + span->second == 0)
        throw TUsageError("The option --span takes two numbers of words from 0 to 1000, not both "
                          "0, as 5,5, not \"" +
                          text + "\".");
    return {int16_t(span->first), int16_t(span->second)};
}

// "SCORE=X".
void ParseMinimum(const std::string& text, TConcgramMutualChecks& checks) {
    // Without '=', the whole text is taken as the name. An unknown name fails in MeasureNamed
    // before the value is checked.
    const size_t equals = text.find('=');
    const TMutualInfoStats measure = MeasureNamed(text.substr(0, equals));
    float x = 0;
    const std::string value = equals == std::string::npos ? "" : text.substr(equals + 1);
    // The whole value must parse as a float: "ll=10.83" gives 10.83, while "ll=10.83x" or "ll=" is
    // refused.
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), x);
    if (value.empty() || error != std::errc() || end != value.data() + value.size())
        throw TInputError("The option --min takes a score and a number, as ll=10.83, not \"" +
                          text + "\".");
    // A second --min for the same score replaces the first.
    checks.proc_settings[measure] = {true, x};
}

TOptions ParseOptions(TArgs& args) {
    TOptions o;
    if (auto s = args.Option("span"))
        o.span = ParseSpan(*s);
    if (auto s = args.Option("stop-at")) {
        if (*s == "sentence")
            o.stop_at = TCollocateStop::sentence;
        else if (*s == "paragraph")
            o.stop_at = TCollocateStop::paragraph;
        else if (*s != "text")
            throw TUsageError("The option --stop-at takes sentence or paragraph, not \"" + *s +
                              "\".");
    }
    if (auto s = args.Option("sort")) {
        if (*s == "freq")
            o.sort = TSortKey::freq;
        else if (*s == "alpha")
            o.sort = TSortKey::alpha;
        else
            o.sort_measure = MeasureNamed(*s);
    }
    if (auto n = args.IntOption("min-freq", 1, std::numeric_limits<int64_t>::max()))
        o.min_freq = *n;
    for (const std::string& m : args.Options("min")) {
        ParseMinimum(m, o.checks);
        o.thresholds = true;
    }
    o.checks.test_all_procedures = args.Flag("all");
    o.checks.test_all_words = true; // one passing score will do
    o.format = TakeTableFormat(args);
    if (auto n = args.IntOption("limit", 1, std::numeric_limits<int64_t>::max()))
        o.limit = *n;
    o.search.lemmas = args.Option("lemmas");
    if (auto p = args.Option("paragraph")) {
        if (*p != "blank" && *p != "line")
            throw TUsageError("The option --paragraph takes blank or line, not \"" + *p + "\".");
        o.search.paragraph_per_line = *p == "line";
    }
    if (auto n = args.IntOption("threads", 1, 256))
        o.search.threads = *n;
    // An option kept out of the help; it sets the units per piece the search works on.
    if (auto n = args.IntOption("test-piece-units", 1, int64_t(1) << 30))
        o.search.piece_units = *n;
    // The search gets the same widths as the counter.
    o.search.left = o.span.to_left;
    o.search.right = o.span.to_right;
    o.corpus = TakeCorpusOptions(args);
    std::vector<std::string> rest = args.Positionals();
    // The first positional is the search word and the rest are paths.
    if (rest.empty())
        throw TUsageError("qm collocates needs a search word; see qm help collocates.");
    o.search.search = rest.front();
    o.corpus.paths.assign(rest.begin() + 1, rest.end());
    return o;
}

// Counts on the search's worker threads, a counter for each thread.
TCollocateCounter CountCollocates(const TOptions& o, TCorpus& corpus) {
    // The mutex guards only the map. Each thread gets its own counter, so AddPiece runs unlocked.
    // Map nodes do not move, so the raw pointer stays valid as other threads add entries.
    std::mutex mutex;
    std::map<std::thread::id, std::unique_ptr<TCollocateCounter>> counters;
    SearchPieces(o.search, corpus, [&](const TScanPieces& pieces, const std::vector<THit>& hits) {
        TCollocateCounter* counter = nullptr;
        {
            std::lock_guard lock(mutex);
            // The first visit from a thread inserts an empty entry, which is filled just below.
            auto& mine = counters[std::this_thread::get_id()];
            if (!mine)
                mine = std::make_unique<TCollocateCounter>(o.span, o.stop_at);
            counter = mine.get();
        }
        std::vector<TCollocateHit> words;
        words.reserve(hits.size());
        // Each hit is passed on as its first and last word, so a multi-word hit is one node.
        for (const THit& h : hits)
            words.push_back({h.word, h.last_word});
        counter->AddPiece(pieces, words);
    });
    // The merge runs only after SearchPieces returns, when no worker still writes.
    TCollocateCounter all(o.span, o.stop_at);
    for (const auto& [id, counter] : counters)
        all.Merge(*counter);
    return all;
}

// Points into the counter's tallies, so rows are valid only while that counter lives; in Run it
// outlives the printing.
struct TRow {
    const std::u16string* word;
    const TCollocateTally* tally;
    TRelationshipArray scores;
};

// Scoring takes 32-bit counts, so larger totals saturate: 3,000,000,000 becomes 2147483647.
int32_t Clamped(int64_t n) {
    return int32_t(std::min<int64_t>(n, std::numeric_limits<int32_t>::max()));
}

std::vector<TRow> Rows(const TOptions& o, const TCollocateCounter& counts) {
    const int32_t f1 = Clamped(counts.Hits()), N = Clamped(counts.RunningWords());
    std::vector<TRow> rows;
    for (const auto& [word, tally] : counts.Tallies()) {
        // The --min-freq test uses the count within the spans (j), not the corpus frequency.
        if (tally.joint < o.min_freq)
            continue;
        TRow row{&word, &tally, {}};
        for (int m = 0; m < kMutualInfoStatsCount; ++m)
            row.scores[size_t(m)] = RelationshipComputation(
                TMutualInfoStats(m), Clamped(tally.joint), f1, Clamped(tally.freq), N, o.span);
        // With several --min scores, the checks decide whether one or all must hold.
        if (!o.thresholds || PassesRelationshipThresholdTests(o.checks, row.scores))
            rows.push_back(row);
    }
    const auto by_word = [](const TRow& a, const TRow& b) { return *a.word < *b.word; };
    // Each ordering ends on the word itself, so equal keys still give a fixed order, whatever
    // order the threads' counters merged in. Words compare by UTF-16 code units.
    std::sort(rows.begin(), rows.end(), [&](const TRow& a, const TRow& b) {
        switch (o.sort) {
        case TSortKey::alpha:
            return by_word(a, b);
        case TSortKey::freq:
            if (a.tally->joint != b.tally->joint)
                return a.tally->joint > b.tally->joint;
            return by_word(a, b);
        case TSortKey::measure:
            break;
        }
        // Descending score, then descending j, then the word.
        const float x = a.scores[o.sort_measure], y = b.scores[o.sort_measure];
        if (x != y)
            return x > y;
        if (a.tally->joint != b.tally->joint)
            return a.tally->joint > b.tally->joint;
        return by_word(a, b);
    });
    // Cut after sorting, so the limit keeps the top N under the chosen key.
    if (int64_t(rows.size()) > o.limit)
        rows.resize(size_t(o.limit));
    return rows;
}

void PrintRows(const TOptions& o, const std::vector<TRow>& rows) {
    std::vector<TColumn> columns = {
        {"collocate", "collocate"}, {"f2", "f2"}, {"j", "j"}, {"left", "left"}, {"right", "right"}};
    // Each score column takes its key and the label that MutualInfoChoices gives for the measure.
    for (const TMeasureName& m : kMeasures)
        columns.push_back({m.key, ToUtf8(MutualInfoChoices(m.measure))});
    TScoreTable table(std::move(columns), "collocates");
    for (const TRow& r : rows) {
        std::vector<TCell> cells = {ToUtf8(*r.word), r.tally->freq, r.tally->joint, r.tally->left,
                                    r.tally->right};
        for (const TMeasureName& m : kMeasures)
            cells.push_back(r.scores[m.measure]);
        table.Add(std::move(cells));
    }
    table.Print(o.format);
}

int Run(TArgs& args) {
    const TOptions o = ParseOptions(args);
    TCorpus corpus(o.corpus);
    const TCollocateCounter counts = CountCollocates(o, corpus);
    PrintRows(o, Rows(o, counts));
    // Flushed so the rows reach stdout before the stop message goes to stderr.
    std::fflush(stdout);
    if (StopRequested()) {
        std::fprintf(stderr, "qm: stopped; the collocates counted so far are shown.\n");
        return kExitInterrupted;
    }
    // Unreadable texts do not stop the run but make the exit status report bad input.
    return corpus.Problems() > 0 ? kExitBadInput : kExitOk;
}

const TRegisterCommand reg({"collocates", "[options] SEARCH [PATH ...]",
                            "the words near the hits of a search word, scored",
                            std::string(kHelp) + kCorpusOptionsHelp, &Run});

} // namespace

} // namespace qm7::tool
