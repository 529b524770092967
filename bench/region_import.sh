#!/usr/bin/env bash
# Times `corvane-cli import` of a national-size export with a region of one area code
# against the same import without a region, and the build of that one area's map with the
# real mkgmap.
# Usage: bench/region_import.sh [BUILD_DIR] [blocks|stoppoints]   (hyperfine is used)
#   blocks      a file of <Stop> blocks (bench/generate_naptan.py), the default
#   stoppoints  a NaPTAN 2.x StopPoint document (bench/generate_naptan2.py), whose
#               AdministrativeAreaRef gives the area
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build-bench}
format=${2:-blocks}
case "$format" in
blocks) generator=$top/bench/generate_naptan.py ;;
stoppoints) generator=$top/bench/generate_naptan2.py ;;
*) echo "usage: $0 [BUILD_DIR] [blocks|stoppoints]" >&2; exit 2 ;;
esac
[ -x "$build/bin/corvane-cli" ] || "$top/bench/build-bench.sh" "$build"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 "$generator" "$work/national.xml"
ls -l "$work/national.xml"
mkdir -p "$work/home"
cli=$build/bin/corvane-cli
hyperfine --warmup 2 --runs 10 \
    --command-name "import, no region" "$cli import $work/national.xml --home $work/home" \
    --command-name "import --area 010" "$cli import $work/national.xml --area 010 --home $work/home"
hyperfine --warmup 1 --runs 5 \
    --command-name "build --area 010 (real mkgmap)" \
    "$cli build $work/national.xml --area 010 --id 11110001 --yes --home $work/home"
"$cli" build "$work/national.xml" --area 010 --id 11110001 --yes --home "$work/home" 2>&1 | head -4
