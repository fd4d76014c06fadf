// What qm wordlist, qm ngrams and qm chunks share: their output formats and
// sorts, and the reading of every text of a corpus piece by piece with
// progress on stderr and a clean stop on Ctrl-C (which qm keywords uses
// too).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/qm/corpus.h"
#include "tools/qm/qm.h"

namespace qm7::tool {

enum class TListFormat { text, tsv, json };
enum class TListSort { freq, alpha, file };

struct TListOptions {
    TListFormat format = TListFormat::text;
    TListSort sort = TListSort::freq;
    std::string locale = "en"; // of the alphabetical order
    int64_t limit = INT64_MAX;
    int64_t min_freq = 1;
};

// Takes --format, --sort (the names given), --locale, --limit and
// --min-freq (default given).
TListOptions TakeListOptions(TArgs& args, const std::vector<std::string>& sorts,
                             int64_t default_min_freq);
extern const char* const kListOptionsHelp;

// The order of the texts by the locale's collation (ties in code-unit
// order), as indexes; TUsageError for a locale ICU cannot collate.
std::vector<size_t> AlphabeticalOrder(const std::vector<std::u16string_view>& texts,
                                      const std::string& locale);
// Rows put in that order.
template <class T>
void SortAlphabetically(std::vector<T>& rows, const std::string& locale,
                        std::u16string_view (*key)(const T&)) {
    std::vector<std::u16string_view> keys;
    keys.reserve(rows.size());
    for (const T& r : rows)
        keys.push_back(key(r));
    std::vector<T> sorted;
    sorted.reserve(rows.size());
    for (const size_t i : AlphabeticalOrder(keys, locale))
        sorted.push_back(std::move(rows[i]));
    rows.swap(sorted);
}

// A number as the shortest text that reads back to it.
std::string ShortestNumber(double x);
// A percentage with two decimals.
std::string TwoDecimals(double x);

// A table: a heading line (text and TSV "# " comment, JSON fields), column
// names (in text the headings they stand for), rows of cells. Numbers are written as they stand in
// JSON.
struct TTable {
    std::vector<std::pair<std::string, int64_t>> totals; // "tokens", N ...
    std::vector<std::string> columns;
    std::vector<bool> numeric; // per column
    std::vector<std::vector<std::string>> rows;
    std::string json_rows_name = "words";
    // The command whose keys the columns are: the text table shows the
    // suite's headings they stand for (see column_headings.h).
    std::string command;
};
void PrintTable(const TTable& table, TListFormat format);

// Reads every text of the corpus through its reader, a piece at a time,
// handing each piece to feed between begin(text number) and end(); progress
// in bytes on stderr under label, none when label is empty (so it may run on
// a thread beside one that shows it). A text that cannot be read is reported and skipped
// (what of it was fed stays counted). Returns the number of texts read;
// stops early when the user asks.
int64_t ReadEveryText(TCorpus& corpus, const std::string& label,
                      const std::function<void(size_t index)>& begin,
                      const std::function<void(std::u16string_view piece)>& feed,
                      const std::function<void()>& end);

// After a list was printed: the stop message and status when the user asked
// to stop, else 1 when problems were reported, else 0.
int FinishList(TCorpus& corpus);

} // namespace qm7::tool
