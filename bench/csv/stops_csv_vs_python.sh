#!/usr/bin/env bash
# Times the real import of a national-size NaPTAN CSV export (corvane-cli import: the stop
# table, the details and temp.mp written) against Python's csv module reading the same file
# into a list and against `cat FILE > /dev/null`, in one hyperfine run, and measures the peak
# memory of each, and of the CSV reader alone (csv_read_bench). Run it under
# `flock /tmp/corvane-heavy.lock` on a shared machine.
# Usage: bench/csv/stops_csv_vs_python.sh [BUILD_DIR] [FOLDER]
#   BUILD_DIR  default build-bench/ (built with bench/build-bench.sh)
#   FOLDER     where the generated file and temp.mp go, default /tmp/corvane-csv-bench
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$top/build-bench}
folder=${2:-/tmp/corvane-csv-bench}
"$top/bench/build-bench.sh" "$build"
cli=$build/bin/corvane-cli
mkdir -p "$folder"
file=$folder/Stops.csv
[ -f "$file" ] || python3 "$top/bench/generate_stops_csv.py" "$file"
ls -l "$file"
python_list="python3 -c 'import csv, sys; f = open(sys.argv[1], newline=\"\", encoding=\"utf-8\"); rows = list(csv.reader(f)); print(len(rows))' $file"
import="$cli import $file --home $folder"
hyperfine --warmup 2 --runs 10 --export-markdown "$folder/hyperfine.md" \
    --command-name "cat" "cat $file > /dev/null" \
    --command-name "python3 csv into a list" "$python_list" \
    --command-name "corvane-cli import" "$import"
echo "stops kept: $($import 2>"$folder/stderr")"
echo "stderr: $(wc -l <"$folder/stderr") lines, the last:"
tail -n 1 "$folder/stderr"
ls -l "$folder/temp.mp"
for command in "$import" "$python_list"; do
    echo "${command:0:60}...:"
    /usr/bin/time -v bash -c "$command" 2>&1 >/dev/null | grep -E "Maximum resident|Elapsed" |
        sed 's/^/   /'
done
echo "the CSV reader alone:"
"$build/bin/csv_read_bench" "$file" | sed 's/^/   /'
"$build/bin/csv_read_bench" "$file" --one-thread | sed 's/^/   /'
