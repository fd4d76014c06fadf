#!/bin/sh
# qm wordlist beside the classic shell pipeline and a Python Counter, one run
# each on the same 100 MB of English text:
#
#   qm wordlist --format tsv FILE
#   LC_ALL=C tr -cs "[:alpha:]'" '\n' <FILE | tr A-Z a-z | sort | uniq -c | sort -rn
#   Python: collections.Counter over lower-cased runs of letters and digits
#
# Prints each one's time, tokens and types (the pipeline keeps apostrophes
# inside words, so its counts differ a little), the ratios of the others'
# times to qm's, and qm's peak resident memory beside the input's size.
#
#   bench/wordlist_vs_pipeline.sh [release-build-folder]
#
# The build folder needs the qm target (default build/release). The text is
# QM_WORDLIST_CORPUS when set, otherwise the English fortune files (Debian
# package fortunes) repeated to 100 MB, made by bench/english_corpus.sh.
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/release}
qm=$build/bin/qm
[ -x "$qm" ] || { echo "no $qm: build the qm target first" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "needs /usr/bin/time (Debian package time)" >&2; exit 1; }

corpus=$("$root/bench/english_corpus.sh" "$build" "${QM_WORDLIST_CORPUS:-}")

python3 - "$qm" "$corpus" <<'PY'
import os, re, subprocess, sys, tempfile, time

qm, corpus = sys.argv[1:3]
size_mib = os.path.getsize(corpus) / 2**20

def timed(cmd, env=None):
    """Wall time, peak resident memory (MiB) and standard output of a command."""
    with tempfile.NamedTemporaryFile() as out:
        start = time.monotonic()
        r = subprocess.run(["/usr/bin/time", "-f", "%M", "-o", "/dev/stderr", "sh", "-c", cmd],
                           stdout=out, stderr=subprocess.PIPE, text=True, env=env)
        elapsed = time.monotonic() - start
        if r.returncode != 0:
            sys.exit(f"failed ({r.returncode}): {cmd}\n{r.stderr}")
        out.seek(0)
        return elapsed, int(r.stderr.strip().splitlines()[-1]) / 1024, out.read().decode("utf-8")

# qm: the TSV's first line gives tokens and types.
q_t, q_rss, q_out = timed(f"'{qm}' wordlist --format tsv '{corpus}'")
head = q_out.split("\n", 1)[0].split()
q_tokens, q_types = int(head[2]), int(head[4])

# The pipeline: "count word" lines.
pipeline = (f"LC_ALL=C tr -cs \"[:alpha:]'\" '\\n' <'{corpus}' | tr A-Z a-z | sort | uniq -c | "
            f"sort -rn")
p_t, _, p_out = timed(pipeline)
p_tokens = p_types = 0
for line in p_out.splitlines():
    parts = line.split()
    if len(parts) == 2:
        p_tokens += int(parts[0])
        p_types += 1

counter = ("import collections, re, sys\n"
           "c = collections.Counter()\n"
           "with open(sys.argv[1], encoding='utf-8', errors='replace') as f:\n"
           "    for line in f:\n"
           "        c.update(m.lower() for m in re.findall(r'[^\\W_]+', line))\n"
           "print(sum(c.values()), len(c))\n"
           "for w, n in c.most_common():\n"
           "    print(n, w)\n")
with tempfile.NamedTemporaryFile("w", suffix=".py", delete=False) as f:
    f.write(counter)
    script = f.name
try:
    y_t, _, y_out = timed(f"python3 '{script}' '{corpus}'")
finally:
    os.unlink(script)
y_tokens, y_types = (int(x) for x in y_out.split("\n", 1)[0].split())

print(f"input: {corpus} ({size_mib:.0f} MiB)")
print(f"{'':10} {'time (s)':>9} {'tokens':>11} {'types':>9} {'time / qm':>10}")
print(f"{'qm':10} {q_t:9.2f} {q_tokens:11d} {q_types:9d} {1:10.1f}")
print(f"{'pipeline':10} {p_t:9.2f} {p_tokens:11d} {p_types:9d} {p_t / q_t:10.1f}")
print(f"{'python':10} {y_t:9.2f} {y_tokens:11d} {y_types:9d} {y_t / q_t:10.1f}")
print(f"qm peak resident memory: {q_rss:.0f} MiB ({q_rss / size_mib:.2f} x the input)")
PY
