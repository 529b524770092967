#!/usr/bin/env bash
# Configures and builds the benchmarks (the bench preset) into BUILD_DIR, default build-bench/.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build-bench}
cd "$top"
cmake --preset bench -B "$build" >/dev/null
cmake --build "$build" --target corvane-cli window_open_bench create_img_bench \
    text_decoding_bench csv_read_bench preview_draw_bench >/dev/null
