// qm keywords: the words of study texts that are unusually frequent (or,
// with --negative, infrequent) against a reference corpus.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "QM7Lemmatiser.h"
#include "platform/codepage.h"
#include "platform/text.h"
#include "runtime1/definitions/Wdef.h"
#include "runtime1/strings/word_counts.h"
#include "runtime2/statistics/maths_routines.h"
#include "tools/qm/corpus.h"
#include "tools/qm/score_table.h"
#include "tools/qm/word_lists.h"

namespace qm7::tool {

namespace {

// Locale passed to the lemmatiser's load and to the case conversions, so the words and the list
// are upper-cased alike.
constexpr uint32_t kLocale = 0x0409;
// The lemmatiser's true value: its boolean results are compared with this, not with C++ true.
constexpr int16_t kTrue = -1;
// Each loaded list has its own slot, and TLoadedList's destructor clears its slot and kind, so the
// lemma and stop lists are held side by side.
constexpr uint8_t kLemmaSlot = 0, kStopSlot = 1;

const char* const kHelp =
    "Compares the word frequencies of the study texts (the sample texts when no\n"
    "PATH is given) with those of a reference corpus and lists the key words:\n"
    "those more frequent in the study texts than the reference leads one to\n"
    "expect, by log likelihood. Words are runs of letters and digits, the same\n"
    "word in any case counted as one (spelled as first met, as qm wordlist\n"
    "spells it).\n\n"
    "Columns: word; freq, pct and texts in the study texts; ref_freq and ref_pct\n"
    "in the reference; ll (log likelihood, negative for a word less frequent\n"
    "than expected); p (of ll, chi-square with one degree of freedom);\n"
    "log_ratio (log2 of the ratio of the relative frequencies); bic; pct_diff.\n\n"
    "Options:\n"
    "  --ref PATH           the reference corpus: folders, files, zip archives\n"
    "                       (given more than once, all of them)\n"
    "  --ref-list FILE      or a word list saved by qm wordlist --format tsv\n"
    "  --min-freq N         key words found at least N times in the study texts\n"
    "                       (negative ones: in the reference); default 3\n"
    "  --p P                key words whose p is P or less (default 0.0001)\n"
    "  --min-log-ratio X    key words whose log ratio is at least X away from 0\n"
    "  --min-bic X          key words whose BIC is X or more\n"
    "  --negative           negative key words too\n"
    "  --sort KEY           ll (default), logratio, bic, freq or alpha\n"
    "  --lemmas FILE        count the variants of a headword of this lemma list\n"
    "                       as the headword; the forms found go in a last column\n"
    "  --stop FILE          leave out the words of this stop list\n"
    "  --format F           text (default), tsv or json\n"
    "  --limit N            the first N key words\n";

// The key Rows sorts by, descending; alpha has no key of its own and falls through to the tie rule
// on the folding.
enum class TSortKey { ll, log_ratio, bic, freq, alpha };

// Defaults apply when an option is absent: min_freq 3, p 0.0001, no log ratio or BIC floor, and no
// limit (the largest int64).
struct TOptions {
    std::vector<std::string> ref;
    std::optional<std::string> ref_list;
    int64_t min_freq = 3;
    double p = 0.0001;
    std::optional<double> min_log_ratio, min_bic;
    bool negative = false;
    TSortKey sort = TSortKey::ll;
    std::optional<std::string> lemmas, stop;
    TTableFormat format = TTableFormat::text;
    int64_t limit = std::numeric_limits<int64_t>::max();
    TCorpusOptions corpus;
};

// Reads an optional number: nothing when the option is absent, otherwise the whole text parsed by
// strtod, which must be finite and at least lowest. The empty check matters because strtod on an
// empty text returns 0 with end at the terminator, so it would pass; "0.5x" fails at the x, and
// "inf" and "nan" fail isfinite.
std::optional<double> NumberOption(TArgs& args, std::string_view name, double lowest) {
    const std::optional<std::string> text = args.Option(name);
    if (!text)
        return std::nullopt;
    char* end = nullptr;
    const double x = std::strtod(text->c_str(), &end);
    if (text->empty() || *end != '\0' || !std::isfinite(x) || x < lowest)
        throw TUsageError("The option --" + std::string(name) + " takes a number, not \"" + *text +
                          "\".");
    return x;
}

TOptions ParseOptions(TArgs& args) {
    TOptions o;
    o.ref = args.Options("ref");
    o.ref_list = args.Option("ref-list");
    if (auto n = args.IntOption("min-freq", 1, std::numeric_limits<int64_t>::max()))
        o.min_freq = *n;
    o.p = NumberOption(args, "p", 0).value_or(o.p);
    // The log ratio floor is compared with the absolute log ratio in Rows, so it cannot be
    // negative; the BIC floor takes any finite number.
    o.min_log_ratio = NumberOption(args, "min-log-ratio", 0);
    o.min_bic = NumberOption(args, "min-bic", -std::numeric_limits<double>::max());
    o.negative = args.Flag("negative");
    if (auto s = args.Option("sort")) {
        static const std::map<std::string, TSortKey> keys = {{"ll", TSortKey::ll},
                                                             {"logratio", TSortKey::log_ratio},
                                                             {"bic", TSortKey::bic},
                                                             {"freq", TSortKey::freq},
                                                             {"alpha", TSortKey::alpha}};
        const auto at = keys.find(*s);
        if (at == keys.end())
            throw TUsageError("The option --sort takes ll, logratio, bic, freq or alpha, not \"" +
                              *s + "\".");
        o.sort = at->second;
    }
    o.lemmas = args.Option("lemmas");
    o.stop = args.Option("stop");
    o.format = TakeTableFormat(args);
    if (auto n = args.IntOption("limit", 1, std::numeric_limits<int64_t>::max()))
        o.limit = *n;
    o.corpus = TakeCorpusOptions(args);
    // The positional arguments are the study paths; in Run the reference copies these corpus
    // options but takes its paths from --ref.
    o.corpus.paths = args.Positionals();
    // Checked after every option is taken, so exactly one of --ref and --ref-list must be given.
    if (o.ref.empty() && !o.ref_list)
        throw TInputError("qm keywords needs a reference corpus: --ref PATH or --ref-list FILE.");
    if (!o.ref.empty() && o.ref_list)
        throw TUsageError("Give either --ref or --ref-list, not both.");
    return o;
}

// The words of every text of a corpus; with a label, with a progress bar.
TWordCounter CountWords(TCorpus& corpus, const std::string& label) {
    // ReadEveryText calls back at the start of each text, for each piece of it and at its end, so
    // the counter sees each text's pieces between BeginText and EndText.
    TWordCounter counter;
    ReadEveryText(
        corpus, label, [&](size_t) { counter.BeginText(); },
        [&](std::u16string_view piece) { counter.Feed(piece); }, [&] { counter.EndText(); });
    return counter;
}

// Rebuilds reference counts from a word list in qm wordlist's tsv form; on failure ReadWordListTsv
// supplies the reason, which becomes the error message.
TWordCounter ReadReferenceList(const std::string& file) {
    TWordCounter counts;
    std::string why;
    if (!ReadWordListTsv(ReadWholeFile(file), counts, why))
        throw TInputError(file + ": " + why + ".");
    return counts;
}

// A list of the lemmatiser, loaded without regard to case.
class TLoadedList {
public:
    // Loads the file caselessly into the given slot with no progress callbacks, and records
    // whether the list is held in Unicode, which decides how Key presents a word. A load that does
    // not return kTrue throws, so every constructed object holds a loaded list.
    TLoadedList(uint8_t slot, uint8_t kind, const std::string& file, uint32_t code_page)
        : slot_(slot), kind_(kind), code_page_(code_page) {
        const std::u16string path = FromUtf8(file);
        if (QM7Lemmatiser_LoadedOneCaseless(slot, path.c_str(), kind, {}, {}, kLocale, 0) != kTrue)
            throw TInputError("Cannot load " + file +
                              (kind == QM7_KIND_LEMMA ? " as a lemma list." : " as a stop list."));
        unicode_ = QM7Lemmatiser_InUnicode(slot, kind) == kTrue;
    }
    // The destructor clears the slot; copying is deleted because a second object would clear the
    // same slot again.
    ~TLoadedList() { ClearOne(slot_, kind_); }
    TLoadedList(const TLoadedList&) = delete;
    TLoadedList& operator=(const TLoadedList&) = delete;

    // The headword of a variant, as the list gives it; nothing for a word
    // that is no variant.
    std::optional<std::u16string> Headword(const std::u16string& word) const {
        std::string bytes;
        // Upper-cased with the same locale as the caseless load, so the case of the word does not
        // affect the lookup.
        const std::u16string key = platform::UpperCase(word, kLocale);
        const void* in_list = Key(key, bytes);
        if (!in_list)
            return std::nullopt;
        // Getting back the pointer it was given means the word is no variant; a null result is
        // treated the same, so there is no headword in either case.
        const void* result = WordListerChangeWord(slot_, in_list, 0, kTrue);
        if (result == in_list || result == nullptr)
            return std::nullopt;
        return std::u16string(static_cast<const char16_t*>(result));
    }

    bool Holds(const std::u16string& word) const {
        // bytes lives in this frame because Key may return a pointer into it, so it must outlive
        // in_list.
        std::string bytes;
        const std::u16string key = platform::UpperCase(word, kLocale);
        const void* in_list = Key(key, bytes);
        // A word that Key cannot present counts as absent from the list.
        return in_list && FoundInTheList(slot_, in_list, unicode_ ? 1 : 0, kind_) != nullptr;
    }

private:
    // The word as the list holds words; null when its code page cannot.
    const void* Key(const std::u16string& key, std::string& bytes) const {
        // A Unicode list takes the UTF-16 text directly. An 8-bit list takes the word in
        // code_page_, and a word with any character the code page lacks yields null, so it is
        // treated as not in the list.
        if (unicode_)
            return key.c_str();
        bool all_mapped = true;
        bytes = platform::UnicodeToAnsi(key, code_page_, all_mapped);
        return all_mapped ? bytes.c_str() : nullptr;
    }

    uint8_t slot_, kind_;
    uint32_t code_page_;
    // Set by the constructor from the loaded list.
    bool unicode_ = true;
};

// A word's counts with the lemma forms folded into it.
struct TFolded {
    // Shown as qm wordlist shows it: the headword's own entry as first met
    // (in the study texts, else in the reference), else the headword in
    // lower case.
    std::u16string word;
    // Once own is set, later entries of the group no longer change word. Example: the study meets
    // "Ran", a variant of RUN, first, so word is "run"; when the entry "Run" itself is met, word
    // becomes "Run" and own is set.
    bool own = false; // word is its own entry's
    int64_t freq = 0, texts = 0, ref_freq = 0;
    std::map<std::u16string, std::u16string> forms; // the variants met, by folding
};

// The words of both corpora by their folding (the headword's when
// lemmatised), without stop words.
using TFoldedWords = std::unordered_map<std::u16string, TFolded>;

// Merges both counters into one map keyed by folding. The study counter is walked first, so its
// spellings win over the reference's for word and forms. A stop word is dropped before
// lemmatising, so neither it nor its counts enter any group, and a variant's counts go to its
// headword's folding.
TFoldedWords Fold(const TWordCounter& study, const TWordCounter& reference,
                  const TLoadedList* lemmas, const TLoadedList* stop) {
    TFoldedWords words;
    // Reserving room for the study words and half the reference words reduces rehashing while both
    // counters are added.
    words.reserve(study.Counts().Count() + reference.Counts().Count() / 2);
    const auto add = [&](const TFoldedCounts& counts, size_t i, bool in_study) {
        const TCountedEntry& entry = counts.Entry(i);
        if (stop && stop->Holds(entry.text))
            return;
        const std::u16string& key = counts.Key(i);
        const std::optional<std::u16string> head =
            lemmas ? lemmas->Headword(entry.text) : std::nullopt;
        // group equals key for a word that is no variant, and also for a variant whose headword
        // folds to the variant's own folding, which then counts as an own entry.
        const std::u16string group = head ? FoldedText(*head) : key;
        TFolded& f = words[group];
        if (group == key) {
            if (!f.own)
                f.word = entry.text;
            f.own = true;
        } else {
            if (f.word.empty())
                f.word = platform::LowerCase(*head, kLocale);
            // emplace keeps the first spelling met for each folding, and the map orders the forms
            // by folding for the lemmas column.
            f.forms.emplace(key, entry.text);
        }
        // A saved list's counts may be as large as any number: sums stop there.
        const auto add_to = [](int64_t& sum, int64_t n) {
            if (__builtin_add_overflow(sum, n, &sum))
                sum = std::numeric_limits<int64_t>::max();
        };
        if (in_study) {
            add_to(f.freq, entry.freq);
            add_to(f.texts, entry.texts);
            // Summing the texts of several variants can count one text twice, so the total is
            // capped at the number of study texts: with 3 texts, "ran" in 2 and "runs" in 2 sum to
            // 4, which is kept as 3.
            f.texts = std::min(f.texts, study.Texts());
        } else {
            // Only the frequency is kept for the reference; its text counts are not used.
            add_to(f.ref_freq, entry.freq);
        }
    };
    for (size_t i = 0; i < study.Counts().Count(); ++i)
        add(study.Counts(), i, true);
    for (size_t i = 0; i < reference.Counts().Count(); ++i)
        add(reference.Counts(), i, false);
    return words;
}

// key and counts point into the TFoldedWords map, so the map must outlive the rows, as it does in
// Run.
struct TRow {
    const std::u16string* key; // the folding, which orders ties
    const TFolded* counts;
    TKeyword_entry_rec entry;
    double p;
    float pct, ref_pct, pct_diff;
};

// Narrows a count to 0..INT32_MAX for the 32-bit statistics: 5,000,000,000 becomes 2,147,483,647,
// and a negative count becomes 0.
int32_t Clamped(int64_t n) {
    return int32_t(std::clamp<int64_t>(n, 0, std::numeric_limits<int32_t>::max()));
}

// Computes the statistics for each folded word, keeps the words that pass every filter, then sorts
// the rows and cuts them to --limit.
std::vector<TRow> Rows(const TOptions& o, const TFoldedWords& words, int64_t study_tokens,
                       int64_t ref_tokens) {
    const int32_t T1 = Clamped(study_tokens), T2 = Clamped(ref_tokens);
    std::vector<TRow> rows;
    for (const auto& [key, counts] : words) {
        const int32_t o1 = Clamped(counts.freq), o2 = Clamped(counts.ref_freq);
        // A cheap first filter before the statistics: a word too rare in the study texts can only
        // matter as a negative key word, so it stays only with --negative and enough reference
        // occurrences.
        if (o1 < o.min_freq && (!o.negative || o2 < o.min_freq))
            continue;
        TRow row{&key, &counts, {}, 0, 0, 0, 0};
        KWStatsCalculated({o1, o2}, {T1, T2}, row.entry);
        const bool negative = row.entry.negative_score;
        // Now the direction is known: a positive key word needs min_freq in the study texts, and a
        // negative one needs --negative and min_freq in the reference. Example with min 3: o1 = 1
        // and o2 = 40 with --negative passes the first filter and stays only if its score is
        // negative.
        if ((negative && (!o.negative || o2 < o.min_freq)) || (!negative && o1 < o.min_freq))
            continue;
        // LL carries the sign of the direction, so its absolute value is tested as chi-square with
        // one degree of freedom.
        row.p = ChiSquareTailProbability(std::fabs(row.entry.LL));
        if (row.p > o.p)
            continue;
        // The floor applies to the absolute log ratio, so it filters both directions alike.
        if (o.min_log_ratio && std::fabs(row.entry.LogRatio) < *o.min_log_ratio)
            continue;
        if (o.min_bic && row.entry.BIC_Score < *o.min_bic)
            continue;
        // Percentages of all tokens, 0 for an empty corpus: 12 occurrences in 4000 tokens give
        // 0.3.
        row.pct = T1 > 0 ? float(100.0 * o1 / T1) : 0;
        row.ref_pct = T2 > 0 ? float(100.0 * o2 / T2) : 0;
        row.pct_diff = PercentDiff({o1, o2}, {T1, T2});
        rows.push_back(std::move(row));
    }
    // alpha returns 0 for every row, so every comparison falls through to the folding and the rows
    // come out in folding order.
    const auto key = [&](const TRow& r) -> double {
        switch (o.sort) {
        case TSortKey::ll:
            return r.entry.LL;
        case TSortKey::log_ratio:
            return r.entry.LogRatio;
        case TSortKey::bic:
            return r.entry.BIC_Score;
        case TSortKey::freq:
            return double(r.counts->freq);
        case TSortKey::alpha:
            break;
        }
        return 0;
    };
    // Descending by key, so with ll the negative key words come last. Equal keys are ordered by
    // folding, which gives the same order on every run although the map is unordered.
    std::sort(rows.begin(), rows.end(), [&](const TRow& a, const TRow& b) {
        if (key(a) != key(b))
            return key(a) > key(b);
        return *a.key < *b.key;
    });
    // The cut comes after sorting, so --limit keeps the top rows by the sort key.
    if (int64_t(rows.size()) > o.limit)
        rows.resize(size_t(o.limit));
    return rows;
}

void PrintRows(const TOptions& o, const std::vector<TRow>& rows) {
    // The cells built below must follow this column order.
    std::vector<TColumn> columns = {{"word", "word"},
                                    {"freq", "freq"},
                                    {"pct", "%"},
                                    {"texts", "texts"},
                                    {"ref_freq", "ref freq"},
                                    {"ref_pct", "ref %"},
                                    {"ll", "log likelihood"},
                                    {"p", "p"},
                                    {"log_ratio", "log ratio"},
                                    {"bic", "BIC"},
                                    {"pct_diff", "% diff"}};
    if (o.lemmas)
        columns.push_back({"lemmas", "lemmas"});
    TScoreTable table(std::move(columns), "keywords");
    for (const TRow& r : rows) {
        std::vector<TCell> cells = {
            ToUtf8(r.counts->word), r.counts->freq,    r.pct,      r.counts->texts,
            r.counts->ref_freq,     r.ref_pct,         r.entry.LL, TProbability{r.p},
            r.entry.LogRatio,       r.entry.BIC_Score, r.pct_diff};
        if (o.lemmas) {
            std::string forms;
            // The forms come in folding order, each spelled as first met, joined by commas.
            for (const auto& [key, spelled] : r.counts->forms)
                forms += (forms.empty() ? "" : ", ") + ToUtf8(spelled);
            cells.push_back(forms);
        }
        table.Add(std::move(cells));
    }
    table.Print(o.format);
}

// Loads the lists, counts both corpora, then folds, scores and prints. The lists are loaded first,
// so a bad list fails before any text is read, and their slots are cleared when the unique_ptrs go
// out of scope.
int Run(TArgs& args) {
    const TOptions o = ParseOptions(args);
    const std::unique_ptr<TLoadedList> lemmas =
        o.lemmas ? std::make_unique<TLoadedList>(kLemmaSlot, QM7_KIND_LEMMA, *o.lemmas,
                                                 o.corpus.code_page)
                 : nullptr;
    const std::unique_ptr<TLoadedList> stop =
        o.stop
            ? std::make_unique<TLoadedList>(kStopSlot, QM7_KIND_STOP, *o.stop, o.corpus.code_page)
            : nullptr;
    // The reference is counted on a thread of its own while this one counts
    // the study texts; both corpora are chosen here first.
    TWordCounter reference;
    std::unique_ptr<TCorpus> ref_corpus;
    // Declared after ref_corpus so that it is destroyed first: the destructor of a std::async
    // future waits for its thread, so if counting the study texts throws, the reference thread
    // finishes before ref_corpus is freed.
    std::future<TWordCounter> ref_counts;
    if (o.ref_list) {
        reference = ReadReferenceList(*o.ref_list);
    } else {
        // The reference shares every corpus option of the study texts except the paths.
        TCorpusOptions ref_options = o.corpus;
        ref_options.paths = o.ref;
        ref_corpus = std::make_unique<TCorpus>(ref_options);
        ref_corpus->Files();
    }
    TCorpus corpus(o.corpus);
    corpus.Files();
    if (ref_corpus)
        ref_counts = std::async(std::launch::async, [&] { return CountWords(*ref_corpus, ""); });
    const TWordCounter study = CountWords(corpus, "Counting words");
    // get waits for the reference thread and rethrows anything it threw.
    if (ref_counts.valid())
        reference = ref_counts.get();
    // Problems with either corpus do not stop the output; they only make the exit code
    // kExitBadInput.
    const int problems = corpus.Problems() + (ref_corpus ? ref_corpus->Problems() : 0);
    // A stop request ends the run before anything is printed.
    if (StopRequested()) {
        std::fprintf(stderr, "qm: stopped.\n");
        return kExitInterrupted;
    }
    const auto words = Fold(study, reference, lemmas.get(), stop.get());
    PrintRows(o, Rows(o, words, study.Tokens(), reference.Tokens()));
    std::fflush(stdout);
    return problems > 0 ? kExitBadInput : kExitOk;
}

// Registered at static initialisation under the name keywords, with the corpus options' help
// appended to this command's help.
const TRegisterCommand reg({"keywords", "--ref PATH [options] [PATH ...]",
                            "the key words of texts against a reference corpus",
                            std::string(kHelp) + kCorpusOptionsHelp, &Run});

} // namespace

} // namespace qm7::tool
