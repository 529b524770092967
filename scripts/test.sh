#!/usr/bin/env bash
# Sets everything up and runs every test.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install-deps.sh"
"$top/scripts/build.sh"
cd "$top/build"
# Tests without a TIMEOUT of their own get 300 seconds.
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)" --timeout 300
if [ -x "$top/.ci/fuzz-smoke.sh" ] || [ -f "$top/.ci/fuzz-smoke.sh" ]; then
    bash "$top/.ci/fuzz-smoke.sh"
fi
