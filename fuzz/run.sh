#!/bin/sh
# Builds the libFuzzer targets and runs each on its seed corpus for a fixed time.
# Usage: fuzz/run.sh [SECONDS-PER-TARGET] [TARGET...]
#   SECONDS-PER-TARGET  default 20
#   TARGET              stop_blocks, settings, leading_number, text_decoding,
#                       naptan_reader, document_head, packed_input, csv_reader
#                       (default: all)
# Environment: CORVANE_FUZZ_BUILD  build folder (default <repo>/build-fuzz)
#              CORVANE_FUZZ_JOBS   parallel fuzzing processes per target (default 1)
# Exits non-zero when a target cannot be built or any run reports a finding; the input that
# caused it is kept in the build folder under fuzz-artifacts/.
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-20}
[ $# -gt 0 ] && shift
targets=${*:-"stop_blocks settings leading_number text_decoding naptan_reader document_head packed_input csv_reader"}
build=${CORVANE_FUZZ_BUILD:-$root/build-fuzz}
jobs=${CORVANE_FUZZ_JOBS:-1}

case $seconds in
'' | *[!0-9]*) echo "run.sh: seconds must be a whole number: $seconds" >&2; exit 2 ;;
esac

if [ ! -f "$build/build.ninja" ]; then
    (cd "$root" && cmake --preset fuzz -B "$build" >/dev/null)
fi
build_targets=
for target in $targets; do
    build_targets="$build_targets fuzz_$target"
done
# shellcheck disable=SC2086 # one word per target
cmake --build "$build" --target $build_targets

artifacts=$build/fuzz-artifacts
mkdir -p "$artifacts"
failed=0
for target in $targets; do
    # New inputs go to a scratch corpus so the committed seeds stay as they are.
    scratch=$build/fuzz-corpus/$target
    mkdir -p "$scratch"
    log=$build/fuzz-$target.log
    echo "== fuzz_$target: $seconds s" >&2
    set -- -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$artifacts/$target-"
    if [ "$jobs" -gt 1 ]; then
        set -- "$@" -fork="$jobs" -ignore_crashes=0
    fi
    if "$build/bin/fuzz_$target" "$@" "$scratch" "$root/fuzz/corpus/$target" >"$log" 2>&1; then
        runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
        # Fork mode prints no final statistics; its last status line holds the total.
        [ -n "$runs" ] || runs=$(sed -n 's/^#\([0-9]*\):.*/\1/p' "$log" | tail -n 1)
        echo "   ok, ${runs:-?} executions" >&2
    else
        failed=1
        echo "   FINDING (log: $log)" >&2
        grep -E 'ERROR|invariant broken|runtime error|SUMMARY|Test unit written' "$log" | head -n 20 >&2 || true
    fi
done
exit $failed
