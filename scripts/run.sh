#!/usr/bin/env bash
# Sets everything up and runs Corvane's main job on the bundled sample export.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install-deps.sh"
# The two programs only: the tests are scripts/test.sh's to build.
"$top/scripts/build.sh" corvane corvane-cli
home="${CORVANE_HOME:-$top/out}"
mkdir -p "$home"
if [ -x "$top/build/bin/corvane" ] && [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    exec "$top/build/bin/corvane" --home "$home" "$top/examples/sample.xml"
fi
exec "$top/build/bin/corvane-cli" build "$top/examples/sample.xml" --id 11110001 --yes \
    --home "$home"
