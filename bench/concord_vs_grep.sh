#!/bin/sh
# qm concord --count beside rg and grep, in one run, on the same 100 MB of
# English text, as one file and as a folder of 1,000 files: a rare word,
# "the", "#th" (digits then th) and "wom?n". Prints the hit counts, the times
# (best of RUNS, default 3), the peak resident memory of each command and the
# ratios; then qm's time and peak memory over a 2 GB file (the text repeated),
# which shows that memory stays flat whatever the size.
#
#   bench/concord_vs_grep.sh [release-build-folder]
#
# The build folder needs the qm target (default build/release). The text is
# QM_CONCORD_CORPUS when set, otherwise the English fortune files (Debian
# package fortunes) repeated to 100 MB. Missing ripgrep and fortunes packages
# are installed when running as root. QM_BIG_GB sets the size of the big file
# (default 2; 0 leaves it out).
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/release}
qm=$build/bin/qm
[ -x "$qm" ] || { echo "no $qm: build the qm target first" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "needs /usr/bin/time (Debian package time)" >&2; exit 1; }
runs=${RUNS:-3}
big_gb=${QM_BIG_GB:-2}

corpus=$("$root/bench/english_corpus.sh" "$build" "${QM_CONCORD_CORPUS:-}")

# The same text as a folder of 1,000 files, cut at line ends.
folder=$build/concord_corpus_1000
if [ ! -d "$folder" ] || [ "$(ls "$folder" | wc -l)" -ne 1000 ]; then
    rm -rf "$folder"
    mkdir -p "$folder"
    split -n l/1000 -a 4 -d --additional-suffix=.txt "$corpus" "$folder/part"
fi

# The text repeated to QM_BIG_GB gigabytes, for memory.
big=$build/concord_corpus_big.txt
if [ "$big_gb" -gt 0 ]; then
    want=$((big_gb * 1024 * 1024 * 1024))
    if [ ! -f "$big" ] || [ "$(stat -c %s "$big")" -lt "$want" ]; then
        : >"$big"
        while [ "$(stat -c %s "$big")" -lt "$want" ]; do cat "$corpus" >>"$big"; done
    fi
fi

python3 - "$qm" "$corpus" "$folder" "$big" "$big_gb" "$runs" <<'PY'
import os, subprocess, sys

qm, corpus, folder, big, big_gb, runs = sys.argv[1:7]
big_gb, runs = int(big_gb), int(runs)
env = dict(os.environ, LC_ALL="C.UTF-8")

def measure(cmd):
    """Best wall time of runs, the peak resident memory (MiB) and the output."""
    best_t, peak, out = None, 0, ""
    for _ in range(runs):
        r = subprocess.run(["/usr/bin/time", "-f", "%e %M", "-o", "/dev/stderr", "sh", "-c", cmd],
                           capture_output=True, text=True, env=env)
        out = r.stdout.strip()
        t, kb = r.stderr.strip().splitlines()[-1].split()
        best_t = float(t) if best_t is None else min(best_t, float(t))
        peak = max(peak, int(kb) / 1024)
    return best_t, peak, out

def q(s):
    return "'" + s.replace("'", "'\\''") + "'"

# word as qm types it, and the regular expression for rg and grep
cases = [("xylophone", "xylophone"), ("the", "the"), ("#th", "[0-9]+th"), ("wom?n", "wom.n")]
print(f"{os.path.getsize(corpus) / 1e6:.0f} MB of English, best of {runs}; "
      f"qm with {os.cpu_count()} threads; peak resident memory in MiB")
for label, target in (("one file", q(corpus)), ("1,000 files", q(folder))):
    rg_target = target if label == "one file" else q(folder)
    grep_target = target if label == "one file" else "-r " + q(folder)
    print(f"\n{label}")
    print(f"{'search':<10} {'qm hits':>9} {'qm s':>6} {'qm MiB':>7} {'rg hits':>9} {'rg s':>6} "
          f"{'rg MiB':>7} {'grep hits':>9} {'grep s':>6} {'qm/rg':>6} {'qm/grep':>7}")
    for ours, rx in cases:
        tq, mq, nq = measure(f"{q(qm)} concord --count {q(ours)} {target}")
        tr, mr, nr = measure(f"rg --count-matches -i -w {q(rx)} {rg_target} "
                             f"| awk -F: '{{s += $NF}} END {{print s + 0}}'")
        tg, mg, ng = measure(f"grep -o -i -w -E {q(rx)} {grep_target} | wc -l")
        print(f"{ours:<10} {nq:>9} {tq:>6.2f} {mq:>7.0f} {nr:>9} {tr:>6.2f} {mr:>7.0f} "
              f"{ng:>9} {tg:>6.2f} {tq / tr:>6.2f} {tq / tg:>7.2f}")

if big_gb > 0:
    t, m, n = measure(f"{q(qm)} concord --count computer {q(big)}")
    size = os.path.getsize(big) / 2**30
    print(f"\nqm concord --count computer over {size:.1f} GiB: {n} hits, {t:.2f} s, "
          f"peak {m:.0f} MiB")
PY
