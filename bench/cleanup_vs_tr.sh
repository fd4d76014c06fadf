#!/bin/sh
# The clean-up routines of the string functions beside tr and sed, in one run,
# on the same 100 MB of English text: StrippedDoubleSpaces beside
# tr -s ' ', StripWhiteSpaceAndCRLFW beside tr -s '[:space:]' ' ', and
# UnixStringToWindowsStringW beside sed 's/$/\r/'. The routines work on the
# text's UTF-16 form (my_string_functions_bench, the yield hook called per
# character); tr and sed on the UTF-8 file, their output checked by byte
# count only. Prints the times and the ratios.
#
#   bench/cleanup_vs_tr.sh [release-build-folder]
#
# The build folder needs the my_string_functions_bench target (configure with
# -DQM_BUILD_BENCH=ON; default build/release). The text is QM_SCAN_CORPUS when
# set, otherwise the English fortune files repeated to 100 MB.
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/release}
bench=$build/bin/my_string_functions_bench
[ -x "$bench" ] || { echo "no $bench: build the my_string_functions_bench target first" >&2; exit 1; }

corpus=$("$root/bench/english_corpus.sh" "$build" "${QM_SCAN_CORPUS:-}")
export QM_CLEANUP_CORPUS=$corpus

json=$build/cleanup_bench.json
"$bench" --benchmark_filter='BM_(StrippedDoubleSpaces|StripWhiteSpaceAndCRLFW|UnixStringToWindowsStringW)$' \
    --benchmark_format=json --benchmark_out="$json" --benchmark_out_format=json \
    --benchmark_repetitions=3 --benchmark_report_aggregates_only=true >/dev/null

python3 - "$json" "$corpus" <<'PY'
import json, resource, subprocess, sys, time

report, corpus = sys.argv[1], sys.argv[2]
ours = {}
for b in json.load(open(report))["benchmarks"]:
    if b.get("aggregate_name") == "median":
        ours[b["run_name"]] = (b["cpu_time"], b["real_time"], int(b["chars_out"]))

def children_cpu():
    r = resource.getrusage(resource.RUSAGE_CHILDREN)
    return (r.ru_utime + r.ru_stime) * 1000

# The best of three runs, CPU and wall-clock milliseconds, and the bytes written.
def best_of(cmd, runs=3):
    cpu = wall = None
    out = "0"
    for _ in range(runs):
        c, t = children_cpu(), time.perf_counter()
        out = subprocess.run(cmd, shell=True, capture_output=True, text=True).stdout.strip()
        dw, dc = (time.perf_counter() - t) * 1000, children_cpu() - c
        wall = dw if wall is None else min(wall, dw)
        cpu = dc if cpu is None else min(cpu, dc)
    return cpu, wall, out

pairs = [
    ("BM_StrippedDoubleSpaces", "tr -s ' '"),
    ("BM_StripWhiteSpaceAndCRLFW", "tr -s '[:space:]' ' '"),
    ("BM_UnixStringToWindowsStringW", "sed 's/$/\\r/'"),
]
print("milliseconds of CPU time (wall-clock in brackets): ours median of three,")
print("the peer best of three; the ratio is of CPU times")
print(f"{'routine':<32}{'ours':>16}{'chars out':>12}{'peer':>34}{'bytes out':>12}{'ratio':>8}")
for name, peer in pairs:
    cpu, wall, chars = ours[name]
    p_cpu, p_wall, p_bytes = best_of(f"{peer} < '{corpus}' | wc -c")
    print(f"{name[3:]:<32}{cpu:>8.0f} ({wall:>5.0f}){chars:>12}"
          f"{peer:>24}{p_cpu:>5.0f} ({p_wall:>5.0f}){p_bytes:>12}{cpu / p_cpu:>8.2f}")
PY
