#!/usr/bin/env bash
# Configures and builds the benchmarks (Release) into BUILD_DIR, default build-bench/.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build-bench}
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCORVANE_BUILD_BENCH=ON \
    -DCORVANE_BUILD_TESTS=OFF >/dev/null
ninja -C "$build" corvane-cli window_open_bench create_img_bench stop_point_import_bench >/dev/null
