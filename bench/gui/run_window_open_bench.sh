#!/usr/bin/env bash
# Builds the window benchmark in Release and opens a generated national-size export in it.
# Usage: bench/gui/run_window_open_bench.sh [BUILD_DIR] [STOPS]
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$top/build-bench}
stops=${2:-435000}
"$top/bench/build-bench.sh" "$build"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 "$top/bench/generate_naptan.py" "$work/national.xml" --stops "$stops"
QT_QPA_PLATFORM=offscreen "$build/bin/window_open_bench" "$work/national.xml" 5
