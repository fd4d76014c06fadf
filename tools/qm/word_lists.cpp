/*
 * Holds what the list commands share: parsing of the format, sort, locale, limit and
 * minimum-frequency options, ICU collation that orders texts alphabetically, number formatting,
 * and printing of a TTable as aligned text, TSV or JSON on stdout. A command reads its texts
 * through ReadEveryText, which walks the corpus files in order and hands each piece of text to the
 * caller's callbacks while it sets byte progress. The command then fills a TTable and passes it to
 * PrintTable, which ends the shared Progress() display before it writes. FinishList then turns a
 * stop request or the corpus problem count into the exit status.
 */
#include "tools/qm/word_lists.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <memory>

#include <unicode/coll.h>
#include <unicode/locid.h>

#include "tools/qm/column_headings.h"
#include "tools/qm/progress.h"

namespace qm7::tool {

// --sort and --min-freq are left to each command's own help, because each command passes in its
// own sort names and default minimum.
const char* const kListOptionsHelp =
    "  --format F         text (default: under the suite's column headings, see\n"
    "                     qm headings), tsv or json (keyed by the column names)\n"
    "  --limit N          print at most N rows\n"
    "  --locale TAG       the language whose alphabetical order --sort alpha follows\n"
    "                     (default en)\n";

namespace {

// Joins names as an English list: {"freq", "alpha"} gives "freq or alpha", {"a", "b", "c"} gives
// "a, b or c", and a single name stands alone.
std::string Joined(const std::vector<std::string>& names) {
    std::string out;
    for (size_t i = 0; i < names.size(); ++i)
        out += (i == 0 ? "" : i + 1 == names.size() ? " or " : ", ") + names[i];
    return out;
}

} // namespace

// An option that is not given keeps the TListOptions default, and min_freq starts at the caller's
// default. A bad --format, an unlisted --sort or a locale that cannot be collated throws
// TUsageError here, before any text is read.
TListOptions TakeListOptions(TArgs& args, const std::vector<std::string>& sorts,
                             int64_t default_min_freq) {
    TListOptions o;
    o.min_freq = default_min_freq;
    if (auto f = args.Option("format")) {
        if (*f == "text")
            o.format = TListFormat::text;
        else if (*f == "tsv")
            o.format = TListFormat::tsv;
        else if (*f == "json")
            o.format = TListFormat::json;
        else
            throw TUsageError("The option --format takes text, tsv or json, not \"" + *f + "\".");
    }
    if (auto s = args.Option("sort")) {
        if (std::find(sorts.begin(), sorts.end(), *s) == sorts.end())
            throw TUsageError("The option --sort takes " + Joined(sorts) + ", not \"" + *s + "\".");
        // Only names already found in sorts get this far, and any accepted name other than alpha
        // or file maps to freq.
        o.sort = *s == "alpha"  ? TListSort::alpha
                 : *s == "file" ? TListSort::file
                                : TListSort::freq;
    }
    // Collating an empty list still builds the collator, so the tag is checked without sorting
    // anything.
    if (auto l = args.Option("locale")) {
        o.locale = *l;
        (void)AlphabeticalOrder({}, o.locale); // a tag ICU cannot collate is refused here
    }
    // The range 1..INT64_MAX goes to IntOption, so a limit or minimum below 1 falls outside it.
    if (auto n = args.IntOption("limit", 1, INT64_MAX))
        o.limit = *n;
    if (auto n = args.IntOption("min-freq", 1, INT64_MAX))
        o.min_freq = *n;
    return o;
}

// Returns a permutation of indexes rather than moving the texts, so callers can reorder their own
// rows, as SortAlphabetically does.
std::vector<size_t> AlphabeticalOrder(const std::vector<std::u16string_view>& texts,
                                      const std::string& locale) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale where = icu::Locale::forLanguageTag(locale, status);
    std::unique_ptr<icu::Collator> collator;
    if (U_SUCCESS(status) && !where.isBogus())
        collator.reset(icu::Collator::createInstance(where, status));
    // A tag can parse without error yet name no language, so an empty language is refused along
    // with bogus locales and collator failures.
    if (U_FAILURE(status) || !collator || where.getLanguage()[0] == '\0')
        throw TUsageError("The option --locale takes a language tag such as en or pt-BR, not \"" +
                          locale + "\".");
    // Tertiary strength keeps case and accent variants apart, so "apple" and "Apple" get different
    // sort keys.
    collator->setStrength(icu::Collator::TERTIARY);
    // Sort keys once each, then compare bytes.
    std::vector<std::string> keys(texts.size());
    for (size_t i = 0; i < texts.size(); ++i) {
        // A read-only alias over the UTF-16 data, with isTerminated false and the length given, so
        // the text is not copied.
        const icu::UnicodeString u(false, reinterpret_cast<const UChar*>(texts[i].data()),
                                   int32_t(texts[i].size()));
        // The first call, with no buffer, returns the key length including its terminating zero
        // byte. The second call fills exactly that many bytes, and a length of zero leaves the key
        // empty.
        int32_t n = collator->getSortKey(u, nullptr, 0);
        keys[i].resize(size_t(std::max(n, 0)));
        if (n > 0)
            collator->getSortKey(u, reinterpret_cast<uint8_t*>(keys[i].data()), n);
    }
    std::vector<size_t> order(texts.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Keys are compared as bytes. Equal keys fall back to UTF-16 code-unit order, and texts that
    // are fully equal keep their input order through stable_sort.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const int c = keys[a].compare(keys[b]);
        return c != 0 ? c < 0 : texts[a] < texts[b];
    });
    return order;
}

// to_chars with no format gives the shortest form that reads back exactly: 12.5 gives "12.5" and
// 100.0 gives "100". A conversion error gives "0".
std::string ShortestNumber(double x) {
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, x);
    return error == std::errc() ? std::string(buffer, end) : std::string("0");
}

// Rounds to two places: 3.14159 gives "3.14".
std::string TwoDecimals(double x) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", x);
    return buffer;
}

namespace {

// Display width of UTF-8 text, one column per code point.
size_t Width(std::string_view s) {
    // Counts every byte that is not a continuation byte (top bits 10), that is, one per code
    // point: "né" is 3 bytes and has width 2.
    size_t n = 0;
    for (const char c : s)
        n += (uint8_t(c) & 0xC0) != 0x80;
    return n;
}

// Prints the totals line, a blank line, the heading row, then the rows. Each column is as wide as
// its heading or its widest cell, and two spaces separate the columns.
void PrintText(const TTable& t) {
    std::string head;
    for (const auto& [name, n] : t.totals)
        head += (head.empty() ? "" : "  ") + name + " " + std::to_string(n);
    std::printf("%s\n\n", head.c_str());
    const std::vector<std::string> titles = HeadingTitles(t.command, t.columns);
    std::vector<size_t> widths(titles.size());
    for (size_t c = 0; c < titles.size(); ++c)
        widths[c] = Width(titles[c]);
    for (const auto& row : t.rows)
        for (size_t c = 0; c < row.size() && c < widths.size(); ++c)
            widths[c] = std::max(widths[c], std::min<size_t>(Width(row[c]), 60));
    const auto line = [&](const std::vector<std::string>& cells) {
        std::string out;
        for (size_t c = 0; c < cells.size(); ++c) {
            const bool last = c + 1 == cells.size();
            // A cell wider than its column gets no padding and shifts the rest of its line.
            const size_t pad = widths[c] > Width(cells[c]) ? widths[c] - Width(cells[c]) : 0;
            // Numeric cells are padded on the left so they align right. Text cells are padded on
            // the right, except the last cell, which needs no padding.
            if (t.numeric[c])
                out += std::string(pad, ' ') + cells[c];
            else
                out += cells[c] + (last ? "" : std::string(pad, ' '));
            if (!last)
                out += "  ";
        }
        // Trims the spaces that empty trailing cells leave behind, so no line ends in blanks.
        while (!out.empty() && out.back() == ' ')
            out.pop_back();
        std::printf("%s\n", out.c_str());
    };
    line(titles);
    for (const auto& row : t.rows)
        line(row);
}

// TSV has no quoting, so tabs and line breaks inside a cell become spaces, which keeps one row per
// line.
std::string TsvCell(std::string s) {
    for (char& c : s)
        if (c == '\t' || c == '\n' || c == '\r')
            c = ' ';
    return s;
}

void PrintTsv(const TTable& t) {
    // The totals line starts with "#" so TSV readers can skip it as a comment, e.g. "# tokens 1200
    // types 340 texts 3".
    std::string head = "#";
    for (const auto& [name, n] : t.totals)
        head += " " + name + " " + std::to_string(n);
    std::printf("%s\n", head.c_str());
    std::string names;
    for (size_t c = 0; c < t.columns.size(); ++c)
        names += (c ? "\t" : "") + t.columns[c];
    std::printf("%s\n", names.c_str());
    for (const auto& row : t.rows) {
        std::string out;
        for (size_t c = 0; c < row.size(); ++c)
            out += (c ? "\t" : "") + TsvCell(row[c]);
        std::printf("%s\n", out.c_str());
    }
}

// Writes one object: each total as a number field, then json_rows_name holding an array of row
// objects keyed by column name. Numeric cells are written as they stand, so they must already be
// valid JSON numbers. Each row goes to stdout as soon as it is built.
void PrintJson(const TTable& t) {
    std::string out = "{";
    for (const auto& [name, n] : t.totals)
        out += JsonString(name) + ": " + std::to_string(n) + ", ";
    out += JsonString(t.json_rows_name) + ": [";
    std::fputs(out.c_str(), stdout);
    for (size_t r = 0; r < t.rows.size(); ++r) {
        std::string row = r ? ",\n  {" : "\n  {";
        for (size_t c = 0; c < t.columns.size(); ++c)
            row += (c ? ", " : "") + JsonString(t.columns[c]) + ": " +
                   (t.numeric[c] ? t.rows[r][c] : JsonString(t.rows[r][c]));
        row += "}";
        std::fputs(row.c_str(), stdout);
    }
    // An empty table closes as "[]}". Otherwise the closing bracket goes on its own line.
    std::fputs(t.rows.empty() ? "]}\n" : "\n]}\n", stdout);
}

} // namespace

void PrintTable(const TTable& table, TListFormat format) {
    Progress().End();
    switch (format) {
    case TListFormat::text:
        PrintText(table);
        break;
    case TListFormat::tsv:
        PrintTsv(table);
        break;
    case TListFormat::json:
        PrintJson(table);
        break;
    }
    std::fflush(stdout);
}

// The file sizes are summed first, with negative sizes taken as zero, so progress has a total.
// After each file, done moves on by that file's size whether or not the file could be opened, so
// the progress ends at the full total.
int64_t ReadEveryText(TCorpus& corpus, const std::string& label,
                      const std::function<void(size_t index)>& begin,
                      const std::function<void(std::u16string_view piece)>& feed,
                      const std::function<void()>& end) {
    const std::vector<TCorpusFile>& files = corpus.Files();
    int64_t total = 0;
    for (const TCorpusFile& f : files)
        total += std::max<int64_t>(f.size, 0);
    const bool shown = !label.empty();
    if (shown)
        Progress().Begin(label, total);
    int64_t done = 0, texts = 0;
    std::u16string piece;
    for (size_t i = 0; i < files.size() && !StopRequested(); ++i) {
        const TCorpusFile& file = files[i];
        // Set only after OpenText returns, so on_read reports nothing for reads made while the
        // file is being opened.
        TTextReader* reading = nullptr;
        const int64_t bytes = std::max<int64_t>(file.size, 0);
        TTextReaderOptions options;
        options.on_read = [&] {
            // Works out progress inside the current file: with done 1000, bytes 400 and half of
            // the file read, progress is set to 1200.
            if (shown && reading && reading->BytesTotal() > 0)
                Progress().Set(done + bytes * reading->BytesDone() / reading->BytesTotal());
        };
        const std::unique_ptr<TTextReader> reader = corpus.OpenText(file, std::move(options));
        // A null reader means the text could not be opened. begin and end are not called for it,
        // and it is not counted among the texts.
        if (reader) {
            reading = reader.get();
            begin(i);
            try {
                piece.clear();
                // Checks for a stop between pieces. The piece is emptied before the first Read and
                // after each feed.
                while (!StopRequested() && reader->Read(piece, size_t(1) << 20)) {
                    feed(piece);
                    piece.clear();
                }
            } catch (const std::exception& e) {
                // A read error is reported to the corpus, and the text still ends normally: end()
                // runs, the text counts as read, and what was already fed stays counted.
                corpus.Report(e.what());
            }
            end();
            ++texts;
        }
        done += bytes;
        if (shown)
            Progress().Set(done);
    }
    if (shown)
        Progress().End();
    return texts;
}

// stdout is flushed first so the partial list comes before the stop message on stderr. An
// interrupt takes precedence over reported problems.
int FinishList(TCorpus& corpus) {
    std::fflush(stdout);
    if (StopRequested()) {
        std::fprintf(stderr, "qm: stopped; the list so far is shown.\n");
        return kExitInterrupted;
    }
    return corpus.Problems() > 0 ? kExitBadInput : kExitOk;
}

} // namespace qm7::tool
