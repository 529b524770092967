#!/usr/bin/env bash
# Times the StopPoint import (reading a national-size NaPTAN 2.x file into the stop table and
# writing temp.mp) against libxml2's own bare parse of the same file, in one hyperfine run,
# and measures the peak memory of both.
# Usage: bench/naptan2/stop_points_vs_xmllint.sh [BUILD_DIR] [FOLDER]
#   BUILD_DIR  default build-bench/ (built with bench/build-bench.sh)
#   FOLDER     where the generated file and temp.mp go, default /tmp/corvane-naptan2-bench
# Environment: CORVANE_BENCH_THREADS  parsing threads of the reader (default: its own choice)
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$top/build-bench}
folder=${2:-/tmp/corvane-naptan2-bench}
"$top/bench/build-bench.sh" "$build"
bench=$build/bench/naptan2/stop_point_import_bench
threads=()
[ -n "${CORVANE_BENCH_THREADS:-}" ] && threads=(--threads="$CORVANE_BENCH_THREADS")
mkdir -p "$folder"
file=$folder/national-naptan2.xml
[ -f "$file" ] || python3 "$top/bench/generate_naptan2.py" "$file"
ls -l "$file"
hyperfine --warmup 2 --runs 10 \
    --command-name "xmllint --sax --noout" "xmllint --sax --noout $file" \
    --command-name "StopPoint import to temp.mp" "$bench $file $folder ${threads[*]}"
"$bench" "$file" "$folder" "${threads[@]}" 2>/dev/null | head -n 1
ls -l "$folder/temp.mp"
for command in "xmllint --sax --noout $file" "$bench $file $folder ${threads[*]}"; do
    echo "$command:"
    # shellcheck disable=SC2086 # the command's words
    /usr/bin/time -v $command 2>&1 >/dev/null | grep -E "Maximum resident|Elapsed" | sed 's/^/   /'
done
