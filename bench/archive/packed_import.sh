#!/usr/bin/env bash
# Times the import of a national-size NaPTAN 2.x export packed as a zip, gzip and xz file
# (corvane-cli import: the stop table, the details and temp.mp written, the file unpacked as a
# stream) against unpacking it with the packer's own tool to /dev/null plus the import of the
# plain file, and measures the peak memory of each import. The goal: the zip import within 1.3
# times unzip -p plus the plain import.
# Usage: bench/archive/packed_import.sh [BUILD_DIR] [FOLDER]
#   BUILD_DIR  default build-bench/ (built with bench/build-bench.sh)
#   FOLDER     where the generated files and temp.mp go, default /tmp/corvane-archive-bench
# Run it alone on the machine: flock /tmp/corvane-heavy.lock bench/archive/packed_import.sh
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$top/build-bench}
folder=${2:-/tmp/corvane-archive-bench}
runs=${RUNS:-5}
"$top/bench/build-bench.sh" "$build"
cli=$build/bin/corvane-cli
mkdir -p "$folder"
plain=$folder/NaPTAN.xml
[ -f "$plain" ] || python3 "$top/bench/generate_naptan2.py" "$plain"
[ -f "$folder/NaPTANxml.zip" ] || (cd "$folder" && zip -q NaPTANxml.zip NaPTAN.xml)
[ -f "$plain.gz" ] || gzip -k "$plain"
[ -f "$plain.xz" ] || xz -k -T4 "$plain"
ls -l "$plain" "$folder/NaPTANxml.zip" "$plain.gz" "$plain.xz"

import() { echo "$cli import $1 --home $folder"; }
# The mean of a hyperfine run of one command, in seconds.
mean() {
    hyperfine --warmup 1 --runs "$runs" --export-json "$folder/run.json" --command-name "$1" \
        "$2" >&2
    python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["results"][0]["mean"])' \
        "$folder/run.json"
}
plain_import=$(mean "plain import" "$(import "$plain")")
printf '%-28s %8.3f s\n' "import NaPTAN.xml" "$plain_import"
for packing in "zip:unzip -p $folder/NaPTANxml.zip:$folder/NaPTANxml.zip" \
    "gzip:gzip -dc $plain.gz:$plain.gz" "xz:xz -dc $plain.xz:$plain.xz"; do
    IFS=: read -r name unpack file <<<"$packing"
    unpack_time=$(mean "$name unpack" "$unpack >/dev/null")
    packed_import=$(mean "$name import" "$(import "$file")")
    python3 - "$name" "$unpack_time" "$plain_import" "$packed_import" <<'PY'
import sys
name, unpack, plain, packed = sys.argv[1], *map(float, sys.argv[2:])
print(f"{name:5} unpack {unpack:7.3f} s + plain import {plain:7.3f} s = {unpack + plain:7.3f} s; "
      f"import of the {name} file {packed:7.3f} s: {packed / (unpack + plain):.2f} times")
PY
done
zip_import=$(import "$folder/NaPTANxml.zip")
# shellcheck disable=SC2086 # the command's words
echo "stops kept from the zip file: $($zip_import 2>"$folder/stderr")"
head -n 1 "$folder/stderr"
tail -n 1 "$folder/stderr"
for file in "$plain" "$folder/NaPTANxml.zip" "$plain.gz" "$plain.xz"; do
    echo "import $(basename "$file"):"
    # shellcheck disable=SC2046 # the command's words
    /usr/bin/time -v $(import "$file") 2>&1 >/dev/null | grep -E "Maximum resident|Elapsed" |
        sed 's/^/   /'
done
