// Reading a large text in pieces: the first reading, which tells the
// encoding (for unmarked UTF-8 it reads the whole text), the second, which
// decodes it into UTF-16 pieces, both together, and beside them reading the
// whole file into memory and decoding it at once. The text is QM_BENCH_TEXT
// (bench/text_reader_bench.sh gives the English corpus of
// bench/english_corpus.sh).
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <benchmark/benchmark.h>

#include "runtime1/files/text_reader.h"

namespace {

namespace fs = std::filesystem;
using namespace qm7;

const char* Text() {
    return std::getenv("QM_BENCH_TEXT");
}

bool HaveText(benchmark::State& state) {
    if (Text() != nullptr && fs::is_regular_file(Text()))
        return true;
    state.SkipWithError("QM_BENCH_TEXT names no text (bench/text_reader_bench.sh sets it)");
    return false;
}

int64_t Drain(TTextReader& reader, size_t piece_units) {
    std::u16string piece;
    int64_t units = 0;
    while (reader.Read(piece, piece_units)) {
        units += int64_t(piece.size());
        benchmark::DoNotOptimize(piece.data());
        piece.clear();
    }
    return units;
}

void BM_FirstReading(benchmark::State& state) {
    if (!HaveText(state))
        return;
    for (auto _ : state) {
        TTextReader reader(FileBytesOpener(Text()), {size_t(state.range(0)), {}});
        std::string why;
        benchmark::DoNotOptimize(reader.Open(why));
    }
    state.SetBytesProcessed(state.iterations() * int64_t(fs::file_size(Text())));
}
// By the bytes read from the file at a time.
BENCHMARK(BM_FirstReading)
    ->Arg(256 << 10)
    ->Arg(1 << 20)
    ->Arg(kTextReadBytes)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_SecondReading(benchmark::State& state) {
    if (!HaveText(state))
        return;
    for (auto _ : state) {
        state.PauseTiming();
        TTextReader reader(FileBytesOpener(Text()));
        std::string why;
        reader.Open(why);
        state.ResumeTiming();
        benchmark::DoNotOptimize(Drain(reader, size_t(state.range(0))));
    }
    state.SetBytesProcessed(state.iterations() * int64_t(fs::file_size(Text())));
}
BENCHMARK(BM_SecondReading)
    ->Arg(64 << 10)
    ->Arg(1 << 20)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_BothReadings(benchmark::State& state) {
    if (!HaveText(state))
        return;
    for (auto _ : state) {
        TTextReader reader(FileBytesOpener(Text()));
        benchmark::DoNotOptimize(Drain(reader, size_t(state.range(0))));
    }
    state.SetBytesProcessed(state.iterations() * int64_t(fs::file_size(Text())));
}
BENCHMARK(BM_BothReadings)->Arg(1 << 20)->Unit(benchmark::kMillisecond)->UseRealTime();

// The whole file in memory, decoded at once.
void BM_WholeBytes(benchmark::State& state) {
    if (!HaveText(state))
        return;
    for (auto _ : state) {
        std::ifstream in(Text(), std::ios::binary);
        std::string bytes(size_t(fs::file_size(Text())), '\0');
        in.read(bytes.data(), std::streamsize(bytes.size()));
        std::u16string text;
        TFileContentsSet type;
        std::string why;
        DecodeCorpusBytes(bytes, text, type, why);
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(state.iterations() * int64_t(fs::file_size(Text())));
}
BENCHMARK(BM_WholeBytes)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
