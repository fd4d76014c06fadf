#!/bin/sh
# The text reader over the ~100 MB English corpus of bench/english_corpus.sh:
# MB/s of the first reading (telling the encoding), the second (decoding to
# UTF-16 pieces), both, and of reading the whole file and decoding it at
# once; then the peak resident memory of reading a 1 GB text (the corpus ten
# times) in pieces of a million units, beside that of reading it whole.
#
# Usage: bench/text_reader_bench.sh [BUILD_DIR] [CORPUS]   (default build/release;
# text_reader_bench must be built)
set -eu
build=${1:-build/release}
bench=$build/bin/text_reader_bench
[ -x "$bench" ] || { echo "text_reader_bench: build $bench first" >&2; exit 1; }
corpus=$(bench/english_corpus.sh "$build" "${2:-}")

QM_BENCH_TEXT=$corpus "$bench" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true

big=$build/text_reader_1gb.txt
trap 'rm -f "$big"' EXIT
: >"$big"
for i in 1 2 3 4 5 6 7 8 9 10; do cat "$corpus" >>"$big"; done
echo
for case in BM_BothReadings BM_WholeBytes; do
    QM_BENCH_TEXT=$big /usr/bin/time -f "%M" -o "$build/text_reader_peak" \
        "$bench" --benchmark_filter="^$case" --benchmark_min_time=0.001 >/dev/null 2>&1
    echo "peak memory reading $(($(wc -c <"$big") >> 20)) MiB ($case): $(($(cat "$build/text_reader_peak") >> 10)) MiB"
done
rm -f "$build/text_reader_peak"
