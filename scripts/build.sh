#!/usr/bin/env bash
# Configures and builds Corvane (the release preset) in build/.
# Usage: scripts/build.sh [TARGET...]   (every target when none is named)
# CORVANE_WERROR=ON makes every compiler warning an error; CMAKE_BUILD_PARALLEL_LEVEL sets the
# number of build jobs (default: one per processor).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
targets=()
for target in "$@"; do
    targets+=(--target "$target")
done
cmake --preset release -DCORVANE_WERROR="${CORVANE_WERROR:-OFF}" >/dev/null
cmake --build --preset release --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" "${targets[@]}"
