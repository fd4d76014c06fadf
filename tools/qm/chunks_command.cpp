// qm chunks: sentences repeated within and across texts, or with --passages
// the passages of a fixed length that recur within each text.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/text.h"
#include "runtime1/strings/my_string_functions.h"
#include "runtime1/strings/sentence_terminators.h"
#include "runtime1/strings/word_counts.h"
#include "tools/qm/corpus.h"
#include "tools/qm/progress.h"
#include "tools/qm/qm.h"
#include "tools/qm/word_lists.h"

namespace qm7::tool {

namespace {

// Shown by help, followed by the shared list and corpus option help.
const char* const kHelp =
    "Finds the sentences that recur in the texts. Each line of a text is a\n"
    "paragraph; its sentences (from its first sentence that starts with a\n"
    "capital or a digit) are counted wherever they occur in the same text,\n"
    "case and all, and a sentence found at least --min-hits times in a text is\n"
    "listed with its frequency summed over the texts and the number of texts.\n"
    "Columns: sentence, freq, texts (TSV and JSON as named).\n\n"
    "Options:\n"
    "  --min-hits N       times a sentence must occur in a text (default 2)\n"
    "  --min-length N     letters and digits a sentence needs before its end\n"
    "                     counts, and its least length (default 10)\n"
    "  --unterminated     the text after a paragraph's last sentence end is a\n"
    "                     sentence too\n"
    "  --across           list the sentences found in two texts or more, each\n"
    "                     text counting a sentence found there once\n"
    "  --sort S           freq (default), or file: in the order of the texts\n"
    "  --passages LEN     instead: in each text, the passages of LEN characters\n"
    "                     (above 100) found again later in the same text: each\n"
    "                     with its occurrences and the position of its first repeat\n";

struct TOptions {
    TListOptions list;
    // Serves both modes. Sentences need this many occurrences, and passages get one less as their
    // repeat count.
    int64_t min_hits = 2;
    int32_t min_length = 10;
    bool unterminated = false;
    bool across = false;
    std::optional<int64_t> passages;
    TCorpusOptions corpus;
};

TOptions ParseOptions(TArgs& args) {
    TOptions o;
    // Only freq and file are accepted as sort keys here.
    o.list = TakeListOptions(args, {"freq", "file"}, 1);
    if (auto n = args.IntOption("min-hits", 1, INT32_MAX))
        o.min_hits = *n;
    if (auto n = args.IntOption("min-length", 0, 100000))
        o.min_length = int32_t(*n);
    o.unterminated = args.Flag("unterminated");
    o.across = args.Flag("across");
    // Accepted from 1, but any value of 100 or less is then refused with a usage message.
    o.passages = args.IntOption("passages", 1, 1'000'000);
    if (o.passages && *o.passages <= 100)
        throw TUsageError("The option --passages takes a length above 100 characters, not " +
                          std::to_string(*o.passages) + ".");
    o.corpus = TakeCorpusOptions(args);
    // Every positional argument is a path; chunks takes no search word.
    o.corpus.paths = args.Positionals();
    return o;
}

// Phrases counted in one pass over a text are bounded by this many
// characters; more take further passes.
constexpr size_t kPhraseCharsPerPass = size_t(16) << 20;

// Reads a text through, piece by piece; false, reported, when it cannot be
// read (what was fed stays fed).
bool ReadText(TCorpus& corpus, const TCorpusFile& file,
              const std::function<void(std::u16string_view)>& feed) {
    // Opening or reading failures are reported to the corpus, and the function returns false. A
    // stop request ends the loop early but still returns true, so callers may act on part of a
    // text.
    try {
        TTextReader reader(corpus.BytesOpener(file));
        std::string why;
        if (!reader.Open(why)) {
            corpus.Report(file.name + " is " + why + ".");
            return false;
        }
        std::u16string piece;
        // Reads up to 1<<20 units at a time. The piece is emptied after each feed so the next Read
        // starts from an empty buffer.
        while (!StopRequested() && reader.Read(piece, size_t(1) << 20)) {
            feed(piece);
            piece.clear();
        }
        return true;
    } catch (const platform::EFOpenError&) {
        corpus.Report("cannot open " + file.name + ".");
    } catch (const std::exception& e) {
        corpus.Report(e.what());
    }
    return false;
}

// The sentences of a text's lines, each once (case ignored).
class TSentenceCollector {
public:
    // Keeps a reference to the options, so they must outlive the collector.
    TSentenceCollector(const TOptions& o) : o_(o) {}

    // Lines may span pieces because line_ persists between calls. A CR LF pair ends the line at
    // the CR and leaves an empty line, which Line ignores.
    void Feed(std::u16string_view piece) {
        for (const char16_t c : piece) {
            if (c == u'\n' || c == u'\r') {
                Line();
                continue;
            }
            line_ += c;
        }
    }
    // Must be called after the last Feed to flush a final line with no line end.
    void Finish() { Line(); }

    // Distinct sentences in first-seen order; a later case variant of a sentence is not added.
    std::vector<std::u16string> sentences;

private:
    void Line() {
        if (line_.empty())
            return;
        // Returns a 1-based position; out of range means the line has no valid sentence start, and
        // it is dropped. Text before that start is cut off.
        const int64_t start = FirstValidStartOfSentence(line_, 1);
        if (start >= 1 && start <= int64_t(line_.size())) {
            const std::u16string paragraph =
                platform::Trim(std::u16string_view(line_).substr(size_t(start - 1)));
            if (!paragraph.empty()) {
                const auto found =
                    SentencesExtractedFromParagraph(o_.unterminated, o_.min_length, paragraph);
                for (int k = 0; k < found->Count(); ++k) {
                    const std::u16string& s = found->Strings(k);
                    // Deduplicated by folded text within this text. The later count pass then
                    // counts each sentence once per batch.
                    if (!s.empty() && seen_.insert(FoldedText(s)).second)
                        sentences.push_back(s);
                }
            }
        }
        line_.clear();
    }

    const TOptions& o_;
    std::u16string line_;
    std::unordered_set<std::u16string> seen_;
};

// Runs in two phases. A first read collects the text's distinct sentences. The text is then reread
// once per batch of them, counting occurrences with a phrase counter. A batch keeps adding until
// its sentences reach kPhraseCharsPerPass characters and always takes at least one, so an
// oversized sentence still moves on. With a 16M bound and sentences of 10M, 10M and 1M, the
// batches are {10M, 10M} and {1M}.
void AddSentencesOf(TCorpus& corpus, const TCorpusFile& file, int32_t number, const TOptions& o,
                    TStringlistWithListOfOccurrences& list) {
    TSentenceCollector collector(o);
    if (!ReadText(corpus, file, [&](std::u16string_view piece) { collector.Feed(piece); }))
        return;
    collector.Finish();
    const std::vector<std::u16string>& sentences = collector.sentences;
    // With --across, any occurrence is recorded; the minimum is then applied to the sum over
    // texts.
    const int64_t threshold = o.across ? 1 : o.min_hits;
    for (size_t first = 0; first < sentences.size() && !StopRequested();) {
        TPhraseCounter counter;
        size_t last = first, chars = 0;
        while (last < sentences.size() && (last == first || chars < kPhraseCharsPerPass)) {
            counter.Add(sentences[last]);
            chars += sentences[last].size();
            ++last;
        }
        // A failed reread abandons the rest of this text; batches already added stay in the list.
        if (!ReadText(corpus, file, [&](std::u16string_view piece) { counter.Feed(piece); }))
            return;
        for (size_t k = first; k < last; ++k) {
            const int64_t count = counter.Occurrences(k - first);
            if (count >= threshold)
                list.AddOrIncOneByFreq(sentences[k], number,
                                       int32_t(std::min<int64_t>(count, INT32_MAX)));
        }
        first = last;
    }
}

int Sentences(const TOptions& o, TCorpus& corpus) {
    const std::vector<TCorpusFile>& files = corpus.Files();
    TStringlistWithListOfOccurrences list;
    Progress().Begin("Finding repeated sentences", int64_t(files.size()));
    // The file index serves as the text number, so --sort file follows the corpus order.
    for (size_t i = 0; i < files.size() && !StopRequested(); ++i) {
        AddSentencesOf(corpus, files[i], int32_t(i), o, list);
        Progress().Set(int64_t(i + 1));
    }
    Progress().End();
    if (o.list.sort == TListSort::file)
        list.SortAllOccurrencesFileAscending();
    else
        list.SortAllOccurrencesFreqDescending();

    TTable table;
    table.command = "chunks";
    table.columns = {"sentence", "freq", "texts"};
    table.numeric = {false, true, true};
    table.json_rows_name = "sentences";
    int64_t listed = 0;
    for (int i = 0; i < list.Count(); ++i) {
        const TListOfOccurrences& pairs = *list.GetAListOfOccurrences(i);
        // The frequency is the sum of the per-text counts, and each entry of the list counts as
        // one text.
        const int64_t freq = pairs.TotalOf(t2_long1), texts = pairs.Count();
        if (freq < o.min_hits || (o.across && texts < 2))
            continue;
        // Every passing sentence is counted before --limit caps the rows, so the total may exceed
        // the rows shown.
        ++listed;
        if (int64_t(table.rows.size()) < o.list.limit)
            table.rows.push_back(
                {ToUtf8(list.Strings(i)), std::to_string(freq), std::to_string(texts)});
    }
    table.totals = {{"sentences", listed}, {"texts", int64_t(files.size())}};
    PrintTable(table, o.list.format);
    return FinishList(corpus);
}

// Each text is read whole into memory; passages are not batched like sentences.
int Passages(const TOptions& o, TCorpus& corpus) {
    const std::vector<TCorpusFile>& files = corpus.Files();
    TTable table;
    table.command = "chunks";
    table.columns = {"passage", "freq", "position", "text"};
    table.numeric = {false, true, true, false};
    table.json_rows_name = "passages";
    int64_t listed = 0;
    Progress().Begin("Finding repeated passages", int64_t(files.size()));
    for (size_t i = 0; i < files.size() && !StopRequested(); ++i) {
        std::u16string text;
        if (!ReadText(corpus, files[i], [&](std::u16string_view piece) { text += piece; }))
            continue;
        // Asks for passages of the given length repeated at least min_hits - 1 more times; that is
        // at least 0, since min_hits is 1 or more.
        const auto found = RepeatedXCharChunks(int32_t(*o.passages), int32_t(o.min_hits - 1),
                                               INT32_MAX, text, nullptr);
        for (int k = 0; k < found->Count(); ++k) {
            const T2_longint_rec r = found->GetOne(k);
            ++listed;
            if (int64_t(table.rows.size()) < o.list.limit)
                table.rows.push_back({ToUtf8(found->Strings(k)),
                                      std::to_string(int64_t(r.long0) + 1), std::to_string(r.long1),
                                      files[i].name});
        }
        Progress().Set(int64_t(i + 1));
    }
    Progress().End();
    table.totals = {{"passages", listed}, {"texts", int64_t(files.size())}};
    PrintTable(table, o.list.format);
    return FinishList(corpus);
}

int Run(TArgs& args) {
    const TOptions o = ParseOptions(args);
    TCorpus corpus(o.corpus);
    // --passages chooses the whole mode; the sentence options --across and --unterminated play no
    // part in it.
    return o.passages ? Passages(o, corpus) : Sentences(o, corpus);
}

// Registered at static initialisation, so the command exists once this file is linked in.
const TRegisterCommand reg({"chunks", "[options] [PATH ...]",
                            "sentences and passages repeated within and across texts",
                            std::string(kHelp) + kListOptionsHelp + kCorpusOptionsHelp, &Run});

} // namespace

} // namespace qm7::tool
