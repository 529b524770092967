#!/usr/bin/env bash
# Builds the preview benchmark in Release and runs it on a generated national-size export
# whose stops lie as Great Britain's do (bench/generate_naptan2.py --places britain).
# Usage: bench/preview/run_preview_bench.sh [BUILD_DIR] [STOPS]
# Heavy: run it under flock /tmp/corvane-heavy.lock on a shared machine.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$top/build-bench}
stops=${2:-435000}
"$top/bench/build-bench.sh" "$build"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 "$top/bench/generate_naptan2.py" "$work/national.xml" --stops "$stops" --places britain
XDG_RUNTIME_DIR="$work" QT_QPA_PLATFORM=offscreen "$build/bin/preview_draw_bench" "$work/national.xml" \
    --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
