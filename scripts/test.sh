#!/usr/bin/env bash
# Sets everything up and runs every test.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install-deps.sh"
"$top/scripts/build.sh"
cd "$top"
# Tests without a TIMEOUT of their own get 300 seconds.
ctest --preset release --parallel "$(nproc)" --timeout 300
if [ -x "$top/.ci/fuzz-smoke.sh" ] || [ -f "$top/.ci/fuzz-smoke.sh" ]; then
    bash "$top/.ci/fuzz-smoke.sh"
fi
