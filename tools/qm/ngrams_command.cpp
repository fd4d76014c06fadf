// qm ngrams N: the n-grams of the texts (N words in a row), their
// frequencies summed over the texts, and the number of texts they occur in.
#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

#include "runtime1/strings/word_counts.h"
#include "tools/qm/corpus.h"
#include "tools/qm/qm.h"
#include "tools/qm/word_lists.h"

namespace qm7::tool {

namespace {

// Shown by "qm help ngrams", followed by the shared list and corpus option help.
const char* const kHelp =
    "Counts the runs of N words in the texts, the same run in any case counted\n"
    "as one. Words are runs of letters and numbers. A comma, a dash or a\n"
    "connector after a word lets the run go on, as do white space and symbols;\n"
    "other punctuation after a word starts a new run. Markup \"<...>\" is passed\n"
    "over. TSV starts with \"# tokens N types T texts M\" (tokens: n-grams\n"
    "counted), then the header row ngram, freq, texts.\n\n"
    "Options:\n"
    "  --min-freq N       leave out n-grams found fewer than N times (default 2)\n"
    "  --max-tag N        markup runs longer than N characters end at the first\n"
    "                     white space after N (default 1000)\n"
    "  --sort S           freq (default) or alpha\n";

// One n-gram with its frequency summed over the texts and the number of texts it is found in.
struct TRow {
    std::u16string ngram;
    int64_t freq = 0, texts = 0;
};

int Run(TArgs& args) {
    // Only freq and alpha are accepted for --sort, and 2 is the default minimum frequency.
    const TListOptions list = TakeListOptions(args, {"freq", "alpha"}, 2);
    TCorpusOptions corpus_options = TakeCorpusOptions(args);
    // The first positional is N; any others are corpus paths.
    std::vector<std::string> rest = args.Positionals();
    if (rest.empty())
        throw TUsageError("qm ngrams needs the number of words in an n-gram; see qm help ngrams.");
    int64_t n = 0;
    const std::string& given = rest.front();
    // from_chars must consume the whole string, so "3x", " 3" and "+3" are all rejected, as is
    // anything outside 1 to 100.
    const auto [end, error] = std::from_chars(given.data(), given.data() + given.size(), n);
    if (error != std::errc() || end != given.data() + given.size() || n < 1 || n > 100)
        throw TUsageError("qm ngrams takes a number of words from 1 to 100, not \"" + given +
                          "\".");
    // Replaces any paths from the options with the positionals after N.
    corpus_options.paths.assign(rest.begin() + 1, rest.end());
    TCorpus corpus(corpus_options);

    TNGramCounter counter(int32_t(n), corpus_options.max_tag);
    int64_t tokens = 0;
    // The counter calls on_count with the owner pointer, and each call adds one to tokens; the
    // bool argument is ignored. tokens must outlive the reading below.
    counter.owner = &tokens;
    counter.on_count = [](void* owner, bool) { ++*static_cast<int64_t*>(owner); };
    // ReadEveryText calls BeginText before each text, Feed for each piece and EndText after it,
    // and returns the number of texts read.
    const int64_t texts = ReadEveryText(
        corpus, "Counting n-grams", [&](size_t) { counter.BeginText(); },
        [&](std::u16string_view piece) { counter.Feed(piece); }, [&] { counter.EndText(); });

    std::vector<TRow> rows;
    const TFoldedCounts& counts = counter.Counts();
    // types counts every distinct n-gram, including those that fall below --min-freq.
    const int64_t types = int64_t(counts.Count());
    for (size_t i = 0; i < counts.Count(); ++i)
        if (counts.Entry(i).freq >= list.min_freq)
            rows.push_back({counts.Entry(i).text, counts.Entry(i).freq, counts.Entry(i).texts});
    if (list.sort == TListSort::alpha)
        SortAlphabetically<TRow>(rows, list.locale,
                                 [](const TRow& r) { return std::u16string_view(r.ngram); });
    else
        std::stable_sort(rows.begin(), rows.end(), [](const TRow& a, const TRow& b) {
            // Higher frequency first; ties are broken by code-unit order of the n-gram, so equal
            // counts always print in the same order.
            return a.freq != b.freq ? a.freq > b.freq : a.ngram < b.ngram;
        });

    TTable table;
    table.totals = {{"tokens", tokens}, {"types", types}, {"texts", texts}};
    table.command = "ngrams";
    table.columns = {"ngram", "freq", "texts"};
    table.numeric = {false, true, true};
    table.json_rows_name = "ngrams";
    for (const TRow& r : rows) {
        // The limit is applied after sorting, so it keeps the top rows of the chosen order.
        if (int64_t(table.rows.size()) >= list.limit)
            break;
        table.rows.push_back({ToUtf8(r.ngram), std::to_string(r.freq), std::to_string(r.texts)});
    }
    PrintTable(table, list.format);
    return FinishList(corpus);
}

// The command is registered during static initialization, before main runs.
const TRegisterCommand reg({"ngrams", "[options] N [PATH ...]",
                            "the n-grams of texts: runs of N words with their frequencies",
                            std::string(kHelp) + kListOptionsHelp + kCorpusOptionsHelp, &Run});

} // namespace

} // namespace qm7::tool
