#!/usr/bin/env bash
# Folder walks beside find, one run each:
#   ListOfAllFilesIn over 100,000 files       vs  find DIR -maxdepth 1 -type f
#   RemoveAllEmptyFolders over 10,000 folders  vs  find DIR -depth -type d -empty -delete
#
# Usage: bench/file_walks.sh [BUILD_DIR]   (default build/release, with
# file_walks_bench built)
set -euo pipefail

build=${1:-build/release}
bench=$build/bin/file_walks_bench
[[ -x $bench ]] || { echo "file_walks: build $bench first" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/qm7_file_walks.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/files"
(cd "$work/files" && seq 0 99999 | sed 's/.*/text&.txt/' | xargs touch)

seconds() {
    local start=$EPOCHREALTIME
    "$@" > /dev/null
    awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.3f", b - a }'
}
empty_tree() { mkdir -p "$work/empty/"{0..9}/{0..9}/{0..9}/{0..9}; }

echo "find -maxdepth 1 -type f (100,000 files):  $(seconds find "$work/files" -maxdepth 1 -type f) s"
empty_tree
echo "find -depth -type d -empty -delete:        $(seconds find "$work/empty" -depth -type d -empty -delete) s"
QM_BENCH_DIR=$work "$bench" --benchmark_format=console
