#!/usr/bin/env bash
# Sets everything up and runs every test: the release build, then the same tests built with
# AddressSanitizer and UndefinedBehaviorSanitizer, then the benchmarks' build, then the fuzz
# targets for a short while.
# Each run of the suite gets a temporary folder of its own, which must be empty afterwards.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install-deps.sh"
"$top/scripts/build.sh"
cd "$top"

# Runs the tests of a preset with TMPDIR set to a fresh folder; fails when a test leaves
# anything in it. Tests without a TIMEOUT of their own get 300 seconds.
run_suite() {
    local preset=$1 scratch left
    scratch=$(mktemp -d)
    # Tests of files without read permission run as nobody when root runs them; that user
    # must be able to pass through to the folders they make for it.
    chmod 0711 "$scratch"
    local status=0
    TMPDIR=$scratch ctest --preset "$preset" --parallel "$(nproc)" --timeout 300 || status=$?
    left=$(find "$scratch" -mindepth 1 -maxdepth 2 | head -n 20)
    rm -rf "$scratch"
    if [ -n "$left" ]; then
        echo "The $preset tests left files in TMPDIR:" >&2
        echo "$left" >&2
        [ "$status" -ne 0 ] || status=1
    fi
    return "$status"
}
run_suite release

cmake --preset sanitize -DCORVANE_WERROR="${CORVANE_WERROR:-OFF}" >/dev/null
cmake --build --preset sanitize --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
run_suite sanitize

# A test's name must not depend on the build: CTest keeps results and timings by name.
if ! diff <(ctest --preset release -N | sed 1d) <(ctest --preset sanitize -N | sed 1d) >&2; then
    echo "The test names of the release and the sanitize builds differ (above)." >&2
    exit 1
fi

# The benchmarks are not run here, but they must keep building with the code they measure.
"$top/bench/build-bench.sh"

if [ -x "$top/.ci/fuzz-smoke.sh" ] || [ -f "$top/.ci/fuzz-smoke.sh" ]; then
    bash "$top/.ci/fuzz-smoke.sh"
fi
