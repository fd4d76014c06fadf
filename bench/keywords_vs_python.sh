#!/bin/sh
# qm keywords beside a Python script doing the same sums, in one run: the
# study is bench/english_corpus.sh's 100 MB of English; the reference about
# 100 MB made alike from the text sources of Python's documentation
# (html/_sources of Debian's python3-doc, installed when missing and running
# as root). Both count runs of letters and digits in one case (qm by case
# folding, Python lower-cased) and score every word by log likelihood and
# log ratio; prints both times, the ratio, and how many of the first 100 key
# words the two share (and whether in the same order), compared lower-cased. Times are wall-clock and processor time (user and system):
# on a busy machine the second is the steadier figure.
#
#   bench/keywords_vs_python.sh [release-build-folder]
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/release}
qm=$build/bin/qm
[ -x "$qm" ] || { echo "no $qm: build the qm target first" >&2; exit 1; }

study=$("$root/bench/english_corpus.sh" "$build" "${QM_KEYWORDS_STUDY:-}")

sources=/usr/share/doc/python3-doc/html/_sources
if [ ! -d "$sources" ]; then
    if [ "$(id -u)" = 0 ]; then
        DEBIAN_FRONTEND=noninteractive apt-get install -y python3-doc >/dev/null
    else
        echo "please install: python3-doc" >&2
        exit 1
    fi
fi
reference=$build/keywords_reference_python_doc.txt
if [ ! -s "$reference" ]; then
    one=$build/keywords_reference_one.txt
    find -L "$sources" -type f -name '*.txt' | sort | xargs cat >"$one"
    : >"$reference"
    while [ "$(stat -c %s "$reference")" -lt 100000000 ]; do cat "$one" >>"$reference"; done
    rm -f "$one"
fi

python3 - "$qm" "$study" "$reference" <<'PY'
import collections, math, re, resource, struct, subprocess, sys, time

qm, study, reference = sys.argv[1:4]

def children_cpu():
    u = resource.getrusage(resource.RUSAGE_CHILDREN)
    return u.ru_utime + u.ru_stime

start, cpu = time.perf_counter(), children_cpu()
r = subprocess.run([qm, "keywords", "--ref", reference, study, "--min-freq", "1", "--p", "1",
                    "--format", "tsv"], capture_output=True, text=True)
qm_time, qm_cpu = time.perf_counter() - start, children_cpu() - cpu
if r.returncode != 0:
    sys.exit("qm failed: " + r.stderr)
qm_rows = [line.split("\t") for line in r.stdout.splitlines()[1:]]
qm_top = [row[0].lower() for row in qm_rows[:100]]  # qm spells a word as first met

# The same in Python: the counts, then the same formulas.
start, cpu = time.perf_counter(), time.process_time()
word = re.compile(r"[^\W_]+")
def counts(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        return collections.Counter(word.findall(f.read().lower()))
c1, c2 = counts(study), counts(reference)
T1, T2 = sum(c1.values()), sum(c2.values())
f32 = lambda x: struct.unpack("f", struct.pack("f", x))[0]
tiny32 = 1.401298464324817e-45
def ll(o1, o2):
    e1 = (o1 + o2) * T1 / (T1 + T2)
    e2 = (o1 + o2) * T2 / (T1 + T2)
    s = (o1 * (math.log(o1) - math.log(e1)) if o1 else 0) + \
        (o2 * (math.log(o2) - math.log(e2)) if o2 else 0)
    return -2 * s if o1 < e1 else 2 * s
def log_ratio(o1, o2):
    r1, r2 = f32(o1 / T1) or tiny32, f32(o2 / T2) or tiny32
    return math.log2(r1 / r2)
scored = sorted(((ll(o1, c2.get(w, 0)), log_ratio(o1, c2.get(w, 0)), w) for w, o1 in c1.items()),
                key=lambda t: (-t[0], t[2]))
py_time, py_cpu = time.perf_counter() - start, time.process_time() - cpu
py_top = [w for _, _, w in scored[:100]]

shared = len(set(qm_top) & set(py_top))
print(f"study {study}: {T1} words; reference {reference}: {T2} words")
print(f"qm keywords: {qm_time:.2f} s ({qm_cpu:.2f} s of processor time), {len(qm_rows)} key words")
print(f"Python:      {py_time:.2f} s ({py_cpu:.2f} s of processor time), {len(scored)} words scored")
print(f"ratio: qm is {py_time / qm_time:.1f}x faster than Python in time, "
      f"{py_cpu / qm_cpu:.1f}x in processor time (aim: 10x)")
print(f"top 100 key words: {shared} shared, {'same order' if qm_top == py_top else 'order differs'}")
PY
