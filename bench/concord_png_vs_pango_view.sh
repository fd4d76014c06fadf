#!/bin/sh
# qm concord --png of 1,000 concordance lines beside pango-view (Debian
# package pango1.0-tools) rendering the same lines as one text to a PNG of
# the same width, in one run: prints both times (best of RUNS, default 3),
# the peak resident memory of each and the ratio of the times.
#
#   bench/concord_png_vs_pango_view.sh [release-build-folder]
#
# The build folder needs the qm target (default build/release). The lines are
# the first 1,000 hits of "the" in the English sample text repeated; both
# draw with DejaVu Sans 10 at 96 pixels per inch, 1,200 pixels wide.
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/release}
qm=$build/bin/qm
[ -x "$qm" ] || { echo "no $qm: build the qm target first" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "needs /usr/bin/time (Debian package time)" >&2; exit 1; }
command -v pango-view >/dev/null || { echo "needs pango-view (Debian package pango1.0-tools)" >&2; exit 1; }
runs=${RUNS:-3}

work=$build/concord_png_bench
mkdir -p "$work"
text=$work/text.txt
: >"$text"
i=0
while [ $i -lt 40 ]; do cat "$root/samples/texts/lighthouse_utf8.txt" >>"$text"; i=$((i + 1)); done

python3 - "$qm" "$text" "$work" "$runs" <<'PY'
import os, subprocess, sys

qm, text, work, runs = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
env = dict(os.environ, LC_ALL="C.UTF-8")
common = ["--limit", "1000", "--context", "120", "the", text]

# The same lines as one text for pango-view.
tsv = subprocess.run([qm, "concord", "--format", "tsv"] + common, capture_output=True,
                     text=True, env=env, check=True).stdout.splitlines()[1:]
lines = os.path.join(work, "lines.txt")
with open(lines, "w", encoding="utf-8") as f:
    for row in tsv:
        cols = row.split("\t")
        f.write(cols[5] + cols[6] + cols[7] + "\n")

def measure(cmd):
    """Best wall time of runs and the peak resident memory (MiB)."""
    best, peak = None, 0
    for _ in range(runs):
        r = subprocess.run(["/usr/bin/time", "-f", "%e %M", "-o", "/dev/stderr"] + cmd,
                           capture_output=True, text=True, env=env)
        if r.returncode != 0:
            sys.exit(f"failed: {' '.join(cmd)}\n{r.stderr}")
        t, kb = r.stderr.strip().splitlines()[-1].split()
        best = float(t) if best is None else min(best, float(t))
        peak = max(peak, int(kb) / 1024)
    return best, peak

ours = measure([qm, "concord", "--png", os.path.join(work, "qm.png"), "--width", "1200"] + common)
peer = measure(["pango-view", "-q", "--dpi=96", "--width=900", "--font=DejaVu Sans 10",
                "-o", os.path.join(work, "pango.png"), lines])
print(f"{len(tsv)} lines, 1200 pixels wide, best of {runs}")
print(f"qm concord --png  {ours[0]:6.2f} s  peak {ours[1]:6.0f} MiB")
print(f"pango-view        {peer[0]:6.2f} s  peak {peer[1]:6.0f} MiB")
print(f"ratio qm/pango-view: {ours[0] / peer[0]:.2f}")
PY
