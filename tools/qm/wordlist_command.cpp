// qm wordlist: the words of the texts with their frequencies, the share of
// the running words they make, and the number of texts they occur in.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "QM7Lemmatiser.h"
#include "platform/codepage.h"
#include "platform/settings.h"
#include "platform/text.h"
#include "runtime1/strings/word_counts.h"
#include "tools/qm/column_headings.h"
#include "tools/qm/corpus.h"
#include "tools/qm/list_pictures.h"
#include "tools/qm/pictures.h"
#include "tools/qm/progress.h"
#include "tools/qm/qm.h"
#include "tools/qm/word_lists.h"

namespace qm7::tool {

namespace {

// The locale used to lower-case a headword whose own form never occurred in the texts.
constexpr uint32_t kLocale = 0x0409;
// The slots the stop list and the lemma list are loaded into.
constexpr uint8_t kStopSlot = 3;
constexpr uint8_t kLemmaSlot = 4;

const char* const kHelp =
    "Counts the words of the texts: runs of letters and digits, the same word\n"
    "in any case counted as one (spelled as first met). Prints each word with\n"
    "its frequency, its share of the running words in percent and the number\n"
    "of texts it occurs in, after a line of the running words (tokens), the\n"
    "different words (types) and the texts read. TSV starts with the line\n"
    "\"# tokens N types T texts M\", then the header row word, freq, pct, texts.\n\n"
    "Options:\n"
    "  --min-freq N       leave out words found fewer than N times (default 1)\n"
    "  --stop FILE        leave out the words of a stop list\n"
    "  --lemmas FILE      count the variants of a lemma list under their\n"
    "                     headword; the forms met are listed in a last column\n"
    "  --sort S           freq (default) or alpha\n";

struct TOptions {
    TListOptions list;
    TListPictureOptions picture;
    std::optional<std::string> stop, lemmas;
    TCorpusOptions corpus;
};

// The positional paths are read last, after every option has been taken.
TOptions ParseOptions(TArgs& args) {
    TOptions o;
    o.list = TakeListOptions(args, {"freq", "alpha"}, 1);
    o.picture = TakeListPictureOptions(args, false);
    o.stop = args.Option("stop");
    o.lemmas = args.Option("lemmas");
    o.corpus = TakeCorpusOptions(args);
    o.corpus.paths = args.Positionals();
    return o;
}

// The words counted, grouped under headwords and stop words left out when
// the lists ask for it.
class TWordGroups {
public:
    // Either list may be null. Both are borrowed, so they must outlive the groups.
    TWordGroups(const TLoadedList* stop, const TLoadedList* lemmas)
        : stop_(stop), lemmas_(lemmas) {}

    // The word of entry index was counted in text number text.
    void Counted(const TFoldedCounts& counts, size_t index, int64_t text) {
        // Extends group_of_ up to index, giving each entry not yet seen its group, so each entry
        // is looked up in the lists only once.
        while (group_of_.size() <= index)
            group_of_.push_back(GroupOf(counts.Entry(group_of_.size()).text));
        const int64_t g = group_of_[index];
        // A stop word belongs to no group and is not counted.
        if (g < 0)
            return;
        TGroup& group = groups_[size_t(g)];
        ++group.freq;
        // last_text counts distinct texts: the first word of a group met in text 2 raises texts,
        // and later words of that group in text 2 do not. This relies on each text's words
        // arriving together.
        if (group.last_text != text) {
            group.last_text = text;
            ++group.texts;
        }
    }

    struct TGroup {
        std::u16string key;      // folded headword
        std::u16string headword; // as the list gives it
        int64_t freq = 0, texts = 0, last_text = -1;
        int64_t entry = -1;                                    // the headword's own entry, if met
        std::vector<std::pair<std::u16string, int64_t>> forms; // the variants met
    };

    // Splits the entries of each group into the headword's own entry and its other forms with
    // their frequencies. It then orders the forms by falling frequency, keeping entry order for
    // ties.
    std::vector<TGroup>& Groups(const TFoldedCounts& counts) {
        for (size_t i = 0; i < group_of_.size(); ++i) {
            if (group_of_[i] < 0)
                continue;
            TGroup& g = groups_[size_t(group_of_[i])];
            const TCountedEntry& e = counts.Entry(i);
            // An entry whose folded text equals the group key is the headword itself, e.g. "Run"
            // under "run". Entries such as "ran" become forms.
            if (FoldedText(e.text) == g.key)
                g.entry = int64_t(i);
            else
                g.forms.emplace_back(e.text, e.freq);
        }
        for (TGroup& g : groups_)
            std::stable_sort(g.forms.begin(), g.forms.end(),
                             [](const auto& a, const auto& b) { return a.second > b.second; });
        return groups_;
    }

private:
    // A stop word gets -1 before any lemma lookup. Any other word maps to its headword, or to
    // itself when it has none, and headwords that fold alike share one group. So "Ran" and
    // "running" count under "run" when the lemma list maps them to it.
    int64_t GroupOf(const std::u16string& word) {
        if (stop_ && stop_->Find(word))
            return -1;
        std::u16string headword = word;
        if (lemmas_)
            if (auto h = lemmas_->Find(word))
                headword = *h;
        std::u16string key = FoldedText(headword);
        // Finds the existing group for the key, or adds a new group numbered by its position.
        const auto [at, added] = index_.emplace(key, int64_t(groups_.size()));
        if (added) {
            groups_.push_back(TGroup{});
            groups_.back().key = std::move(key);
            groups_.back().headword = std::move(headword);
        }
        return at->second;
    }

    const TLoadedList* stop_;
    const TLoadedList* lemmas_;
    // One slot per counted entry, indexed like the counter's entries.
    std::vector<int64_t> group_of_; // per entry: its group, -1 for a stop word
    std::vector<TGroup> groups_;
    std::unordered_map<std::u16string, int64_t> index_;
};

// The table as a column list box, numbers by their values.
void DrawTable(const TTable& table, const TListPictureOptions& picture) {
    const std::vector<std::string> titles = HeadingTitles(table.command, table.columns);
    std::vector<TListColumn> columns;
    // Splits 100 into one share more than there are columns, and the first column takes two
    // shares: with 4 columns the share is 20, the word column 40 and each other column 20.
    const int32_t share = 100 / int32_t(table.columns.size() + 1);
    for (size_t c = 0; c < table.columns.size(); ++c)
        columns.push_back({table.columns[c], FromUtf8(titles[c]), c == 0 ? 2 * share : share,
                           table.numeric[c] ? TCellKind::number : TCellKind::text});
    std::vector<TListRow> rows;
    rows.reserve(table.rows.size());
    for (const std::vector<std::string>& cells : table.rows) {
        TListRow row;
        for (size_t c = 0; c < cells.size(); ++c) {
            row.cells.push_back(FromUtf8(cells[c]));
            // Numeric cells are parsed back into numbers for drawing, and text cells get the value
            // 0.
            row.values.push_back(table.numeric[c] ? std::strtod(cells[c].c_str(), nullptr) : 0.0);
        }
        rows.push_back(std::move(row));
    }
    WriteListPicture(picture, columns, std::move(rows));
}

struct TRow {
    std::u16string word;
    int64_t freq = 0, texts = 0;
    std::string forms;
};

// Any sort other than alpha orders by falling frequency, with ties in UTF-16 code-unit order of
// the word.
void SortRows(std::vector<TRow>& rows, const TListOptions& o) {
    if (o.sort == TListSort::alpha) {
        SortAlphabetically<TRow>(rows, o.locale,
                                 [](const TRow& r) { return std::u16string_view(r.word); });
        return;
    }
    std::stable_sort(rows.begin(), rows.end(), [](const TRow& a, const TRow& b) {
        if (a.freq != b.freq)
            return a.freq > b.freq;
        return a.word < b.word;
    });
}

int Run(TArgs& args) {
    const TOptions o = ParseOptions(args);
    TCorpus corpus(o.corpus);
    std::optional<TLoadedList> stop, lemmas;
    if (o.stop)
        stop.emplace(kStopSlot, QM7_KIND_STOP, *o.stop, platform::SystemCodePage());
    if (o.lemmas)
        lemmas.emplace(kLemmaSlot, QM7_KIND_LEMMA, *o.lemmas, platform::SystemCodePage());
    // Grouping is needed only when a stop list or a lemma list is given. Otherwise the counter's
    // own entries are used directly.
    const bool grouped = o.stop || o.lemmas;

    TWordCounter counter;
    TWordGroups groups(stop ? &*stop : nullptr, lemmas ? &*lemmas : nullptr);
    // The on_word callback receives only the owner pointer, so this struct carries both the
    // counter and the groups to the captureless callback.
    struct TOwner {
        TWordCounter* counter;
        TWordGroups* groups;
    } owner{&counter, &groups};
    if (grouped) {
        counter.owner = &owner;
        counter.on_word = [](void* p, size_t index) {
            auto* w = static_cast<TOwner*>(p);
            // The counter's Texts() is passed as the current text number, so the group text counts
            // follow the counter's numbering.
            w->groups->Counted(w->counter->Counts(), index, w->counter->Texts());
        };
    }
    const int64_t texts = ReadEveryText(
        corpus, "Counting words", [&](size_t) { counter.BeginText(); },
        [&](std::u16string_view piece) { counter.Feed(piece); }, [&] { counter.EndText(); });

    std::vector<TRow> rows;
    const TFoldedCounts& counts = counter.Counts();
    if (grouped) {
        for (TWordGroups::TGroup& g : groups.Groups(counts)) {
            TRow r;
            // Shows the headword as it was spelled in the texts when it occurred itself. Otherwise
            // the list's headword is shown lower-cased.
            r.word = g.entry >= 0 ? counts.Entry(size_t(g.entry)).text
                                  : platform::LowerCase(g.headword, kLocale);
            r.freq = g.freq;
            r.texts = g.texts;
            for (const auto& [form, freq] : g.forms)
                r.forms +=
                    (r.forms.empty() ? "" : ", ") + ToUtf8(form) + " " + std::to_string(freq);
            rows.push_back(std::move(r));
        }
    } else {
        rows.reserve(counts.Count());
        for (size_t i = 0; i < counts.Count(); ++i)
            rows.push_back(
                TRow{counts.Entry(i).text, counts.Entry(i).freq, counts.Entry(i).texts, {}});
    }
    // types is taken before the min_freq filter, so the heading counts all different words or
    // groups even when fewer rows are printed.
    const int64_t types = int64_t(rows.size());
    std::erase_if(rows, [&](const TRow& r) { return r.freq < o.list.min_freq; });
    SortRows(rows, o.list);

    TTable table;
    table.totals = {{"tokens", counter.Tokens()}, {"types", types}, {"texts", texts}};
    table.command = "wordlist";
    table.columns = {"word", "freq", "pct", "texts"};
    table.numeric = {false, true, true, true};
    if (o.lemmas) {
        table.columns.push_back("lemmas");
        table.numeric.push_back(false);
    }
    // Clamped to 1 so that an empty corpus gives 0% instead of dividing by zero.
    const double tokens = double(std::max<int64_t>(counter.Tokens(), 1));
    for (const TRow& r : rows) {
        // The limit applies after sorting and filtering, so the top rows are the ones kept.
        if (int64_t(table.rows.size()) >= o.list.limit)
            break;
        const double pct = double(r.freq) * 100.0 / tokens;
        // Text output gets two decimals, while TSV and JSON get the shortest exact form: 1 in 3
        // tokens gives "33.33" as text and "33.333333333333336" in TSV and JSON.
        std::vector<std::string> cells{ToUtf8(r.word), std::to_string(r.freq),
                                       o.list.format == TListFormat::text ? TwoDecimals(pct)
                                                                          : ShortestNumber(pct),
                                       std::to_string(r.texts)};
        if (o.lemmas)
            cells.push_back(r.forms);
        table.rows.push_back(std::move(cells));
    }
    // When a picture is asked for, the table is drawn instead of printed, and nothing is drawn
    // when the corpus has no files.
    if (o.picture.png) {
        if (!corpus.Files().empty())
            DrawTable(table, o.picture);
    } else {
        PrintTable(table, o.list.format);
    }
    return FinishList(corpus);
}

// Registers the command with a help text made of its own text followed by the shared list,
// picture, kPpiOptionHelp and corpus option help.
const TRegisterCommand
    reg({"wordlist", "[options] [PATH ...]", "a word list of texts: frequencies, shares and texts",
         std::string(kHelp) + kListOptionsHelp + std::string(kListPictureOptionsHelp) +
             std::string(kPpiOptionHelp) + kCorpusOptionsHelp,
         &Run});

} // namespace

} // namespace qm7::tool
