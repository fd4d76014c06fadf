// The concordance scanner over 100 MB of English text held as UTF-16 with its
// class array, run the way the search engine runs it: from the buffer start,
// and after each hit from one character past its start, counting words on
// the way. bench/scan_vs_grep.sh runs it beside rg and grep on the same text.
//
// The text is the UTF-8 file named by QM_SCAN_CORPUS; without it, the English
// fortune files of /usr/share/games/fortunes repeated to 100 MB.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/chartype.h"
#include "platform/text.h"
#include "runtime1/scanning/bare_assemb3.h"
#include "runtime1/search/search_parsing.h"

namespace {

// 100 << 20 = 104,857,600 bytes of UTF-8 before decoding.
constexpr size_t kCorpusBytes = 100u << 20;

// A path that cannot be opened reads as an empty string.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A named file is used whole, neither repeated nor cut to kCorpusBytes.
std::string CorpusUtf8() {
    if (const char* path = std::getenv("QM_SCAN_CORPUS"))
        return ReadFile(path);
    std::string one;
    const std::filesystem::path folder = "/usr/share/games/fortunes";
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    // The error_code form turns a missing folder into an empty walk instead of an exception; only
    // plain files without an extension are kept.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.is_regular_file() && !entry.is_symlink() && !entry.path().has_extension())
            files.push_back(entry.path());
    // Sorted so the files are joined in the same order on every run, whatever order the directory
    // gives.
    std::sort(files.begin(), files.end());
    for (const auto& f : files)
        one += ReadFile(f);
    // Without this check an empty join would make the loop below run forever.
    if (one.empty())
        return {};
    std::string text;
    while (text.size() < kCorpusBytes)
        text += one;
    // The last copy is cut so the text is exactly kCorpusBytes.
    text.resize(kCorpusBytes);
    return text;
}

struct TCorpus {
    std::u16string text;
    std::vector<uint16_t> classes; // text.size() + 2
};

const TCorpus& Corpus() {
    // Decoded and classified once, on first use, and shared by every benchmark, so the timed loops
    // never pay for it.
    static const TCorpus corpus = [] {
        TCorpus c;
        c.text = qm7::platform::Utf8ToUtf16(CorpusUtf8());
        // Zero-filled to text.size() + 2 before StringType1W writes the classes.
        c.classes.assign(c.text.size() + 2, 0);
        qm7::platform::StringType1W(c.text.data(), c.text.size(), c.classes.data());
        return c;
    }();
    return corpus;
}

struct TScanTotals {
    int64_t hits = 0;
    int32_t words = 0;
};

TScanTotals ScanWholeText(const TCorpus& c, const qm7::TSearch_word_format_rec& word) {
    const auto n = int64_t(c.text.size());
    const bool case_sensitive = word.flags.Contains(qm7::myCaseIsSensitive);
    // A case-sensitive word uses copies[0] for all three forms; otherwise copies[2], [1] and [3]
    // are passed as lower, upper and capitalised.
    const std::u16string& lower = case_sensitive ? word.copies[0] : word.copies[2];
    const std::u16string& upper = case_sensitive ? word.copies[0] : word.copies[1];
    const std::u16string& capitalised = case_sensitive ? word.copies[0] : word.copies[3];
    const uint16_t* classes = c.classes.data();
    qm7::TSearchStatsRec stats;
    // stats and in_heading live across all calls, so the word count in stats covers the whole
    // text.
    bool in_heading = false;
    TScanTotals totals;
    int64_t pos = 0;
    while (pos < n) {
        int32_t length = 0, exact = 0;
        const void* hit = qm7::NewFindWantedInBuffer(
            c.text.data() + pos, n - pos, classes + pos, classes, classes + n, upper, lower,
            capitalised, int32_t(word.search_text.size()), case_sensitive,
            word.flags.Contains(qm7::myLeftBounded), word.flags.Contains(qm7::myRightBounded), true,
            false, length, exact, stats, in_heading, false, false, false, false);
        if (!hit)
            break;
        ++totals.hits;
        // The next search starts one character past the hit's start, so overlapping hits are
        // found: a hit at index 500 resumes at 501.
        pos = static_cast<const char16_t*>(hit) - c.text.data() + 1;
    }
    totals.words = stats.number[0];
    return totals;
}

void BM_Scan(benchmark::State& state, const char* entry, int32_t vector_width = 256) {
    const TCorpus& c = Corpus();
    if (c.text.empty()) {
        state.SkipWithError("no corpus: set QM_SCAN_CORPUS or install the fortunes package");
        return;
    }
    // Only the first character of each tag entry is set, '<' in the first and '>' in the second;
    // the rest stay zero.
    qm7::TIgnore_tag_type tags{};
    tags[0][0] = u'<';
    tags[1][0] = u'>';
    std::u16string alternative = qm7::platform::Utf8ToUtf16(entry);
    qm7::TSearch_word_format_rec word;
    qm7::Parsed_SearchWord(tags, alternative, word);
    TScanTotals totals;
    // The width is a global setting; it is set for this run and put back to 256 afterwards so
    // later benchmarks use the default.
    qm7::ScannerVectorWidthForTests = vector_width;
    for (auto _ : state)
        benchmark::DoNotOptimize(totals = ScanWholeText(c, word));
    qm7::ScannerVectorWidthForTests = 256;
    state.counters["hits"] = double(totals.hits);
    state.counters["words"] = double(totals.words);
    // Each UTF-16 character is two bytes, so bytes processed is twice the character count.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(c.text.size() * 2));
}

BENCHMARK_CAPTURE(BM_Scan, rare, "saxophone")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Scan, the, "the")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Scan, digits_th, "#th")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Scan, wom_n, "wom?n")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Scan, in_any_of, "in * of")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Scan, book_unbounded, "book*")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Scan, case_sensitive, "==God==")->Unit(benchmark::kMillisecond);
// The same rare word with narrower vectors, and trying every character.
BENCHMARK_CAPTURE(BM_Scan, rare_128_bits, "saxophone", 128)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Scan, rare_one_by_one, "saxophone", 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Scan, the_one_by_one, "the", 0)->Unit(benchmark::kMillisecond);

} // namespace
