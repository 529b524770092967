#!/usr/bin/env bash
# Times the real import of a national-size NaPTAN 2.x file (corvane-cli import: the stop table,
# the details and temp.mp written) against libxml2's own bare parse of the same file, in one
# hyperfine run, and measures the peak memory of both.
# Usage: bench/naptan2/stop_points_vs_xmllint.sh [BUILD_DIR] [FOLDER]
#   BUILD_DIR  default build-bench/ (built with bench/build-bench.sh)
#   FOLDER     where the generated file and temp.mp go, default /tmp/corvane-naptan2-bench
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$top/build-bench}
folder=${2:-/tmp/corvane-naptan2-bench}
"$top/bench/build-bench.sh" "$build"
cli=$build/bin/corvane-cli
mkdir -p "$folder"
file=$folder/national-naptan2.xml
[ -f "$file" ] || python3 "$top/bench/generate_naptan2.py" "$file"
ls -l "$file"
import="$cli import $file --home $folder"
hyperfine --warmup 2 --runs 10 \
    --command-name "xmllint --sax --noout" "xmllint --sax --noout $file" \
    --command-name "corvane-cli import" "$import"
# shellcheck disable=SC2086 # the command's words
echo "stops kept: $($import 2>"$folder/stderr")"
echo "stderr: $(wc -l <"$folder/stderr") lines, the last:"
tail -n 1 "$folder/stderr"
ls -l "$folder/temp.mp"
for command in "xmllint --sax --noout $file" "$import"; do
    echo "$command:"
    # shellcheck disable=SC2086 # the command's words
    /usr/bin/time -v $command 2>&1 >/dev/null | grep -E "Maximum resident|Elapsed" | sed 's/^/   /'
done
