#!/bin/sh
# CI: builds the libFuzzer targets (clang-14) and runs each on its committed seed corpus for
# a short fixed time; fails on any crash, sanitizer report or broken invariant.
# Usage: .ci/fuzz-smoke.sh [SECONDS-PER-TARGET]   (default 20)
set -eu
cd "$(dirname "$0")/.."
exec sh fuzz/run.sh "${1:-20}"
