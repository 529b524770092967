#!/usr/bin/env bash
# Times `corvane-cli import` on a national-size export against `cp` of the same file.
# Usage: bench/cli_import_vs_cp.sh [BUILD_DIR]   (hyperfine is used)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build-bench}
"$top/bench/build-bench.sh" "$build"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 "$top/bench/generate_naptan.py" "$work/national.xml"
ls -l "$work/national.xml"
mkdir -p "$work/home"
hyperfine --warmup 2 --runs 10 \
    --command-name "cp" "cp $work/national.xml $work/copy.xml" \
    --command-name "corvane-cli import" \
    "$build/bin/corvane-cli import $work/national.xml --home $work/home"
ls -l "$work/home/temp.mp"
/usr/bin/time -v "$build/bin/corvane-cli" import "$work/national.xml" --home "$work/home" \
    2>&1 >/dev/null | grep -E "Maximum resident|Elapsed"
