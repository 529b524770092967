#!/usr/bin/env bash
# Times `corvane-cli import` of a national-size export with a region of one area code
# against the same import without a region, and the build of that one area's map with the
# real mkgmap.
# Usage: bench/region_import.sh [BUILD_DIR]   (hyperfine is used)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build-bench}
[ -x "$build/bin/corvane-cli" ] || "$top/bench/build-bench.sh" "$build"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 "$top/bench/generate_naptan.py" "$work/national.xml"
mkdir -p "$work/home"
cli=$build/bin/corvane-cli
hyperfine --warmup 2 --runs 10 \
    --command-name "import, no region" "$cli import $work/national.xml --home $work/home" \
    --command-name "import --area 010" "$cli import $work/national.xml --area 010 --home $work/home"
hyperfine --warmup 1 --runs 5 \
    --command-name "build --area 010 (real mkgmap)" \
    "$cli build $work/national.xml --area 010 --id 11110001 --yes --home $work/home"
"$cli" build "$work/national.xml" --area 010 --id 11110001 --yes --home "$work/home" 2>&1 | head -3
