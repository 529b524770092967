#!/usr/bin/env bash
# Imports the documents of hostile_exports.py with corvane-cli: the stops each keeps, its
# summary line, its time and its peak memory; then times the two attribute files against a
# plain export of about their size.
# Usage: bench/naptan2/hostile_exports.sh [BUILD_DIR] [FOLDER]
#   BUILD_DIR  default build-bench/ (built with bench/build-bench.sh)
#   FOLDER     where the files and temp.mp go, default /tmp/corvane-hostile-bench
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$top/build-bench}
folder=${2:-/tmp/corvane-hostile-bench}
"$top/bench/build-bench.sh" "$build"
cli=$build/bin/corvane-cli
python3 "$top/bench/naptan2/hostile_exports.py" "$folder"
for name in stop_areas_70mb name_70mb name_200mb empty_stop_points attributes_100k \
    attributes_256_each plain_1mb; do
    file=$folder/$name.xml
    /usr/bin/time -o "$folder/time" -f "%e s, %M KB peak" "$cli" import "$file" \
        --home "$folder" 2>"$folder/stderr" >"$folder/stdout" || true
    echo "$name ($(stat -c %s "$file") bytes): $(cat "$folder/stdout") kept"
    grep -v '^Stop ' "$folder/stderr" | sed 's/^/   /' || true
    sed 's/^/   /' "$folder/time"
done
hyperfine -N --warmup 2 --runs 10 -i \
    "$cli import $folder/attributes_100k.xml --home $folder" \
    "$cli import $folder/attributes_256_each.xml --home $folder" \
    "$cli import $folder/plain_1mb.xml --home $folder"
