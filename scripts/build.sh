#!/usr/bin/env bash
# Configures and builds Corvane (the release preset) in build/.
# CORVANE_WERROR=ON makes every compiler warning an error.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
cmake --preset release -DCORVANE_WERROR="${CORVANE_WERROR:-OFF}" >/dev/null
cmake --build --preset release --parallel
