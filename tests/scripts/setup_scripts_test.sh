#!/usr/bin/env bash
# The set-up scripts, run in a copy of the tree with cmake and the programs stood in for:
# scripts/run.sh builds only corvane and corvane-cli and runs the sample's build without a
# display; scripts/build.sh builds everything, with CMAKE_BUILD_PARALLEL_LEVEL jobs when set.
set -u
source_top=$1
. "$source_top/tests/cli/testlib.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
top="$work/top"
mkdir -p "$top/scripts" "$top/build/bin" "$work/bin"
cp "$source_top/scripts/build.sh" "$source_top/scripts/run.sh" "$top/scripts/"
printf '#!/bin/sh\nexit 0\n' >"$top/scripts/install-deps.sh"
log="$work/log"
# cmake and corvane-cli write what they were asked to do, one line each.
cat >"$work/bin/cmake" <<STAND_IN
#!/bin/sh
echo "cmake \$*" >>"$log"
STAND_IN
cat >"$top/build/bin/corvane-cli" <<STAND_IN
#!/bin/sh
echo "corvane-cli \$*" >>"$log"
STAND_IN
chmod +x "$top/scripts/"*.sh "$work/bin/cmake" "$top/build/bin/corvane-cli"
export PATH="$work/bin:$PATH"

build_line() { grep '^cmake --build' "$log"; }

: >"$log"
env -u DISPLAY -u WAYLAND_DISPLAY CMAKE_BUILD_PARALLEL_LEVEL=3 bash "$top/scripts/run.sh" \
    >/dev/null 2>&1
expect_eq "$?" 0 "run.sh"
expect_eq "$(build_line)" \
    "cmake --build --preset release --parallel 3 --target corvane --target corvane-cli" \
    "run.sh builds the two programs, with the jobs asked for"
expect_eq "$(grep '^corvane-cli' "$log")" \
    "corvane-cli build $top/examples/sample.xml --id 11110001 --yes --home $top/out" \
    "run.sh builds the sample's map without a display"

: >"$log"
env -u CMAKE_BUILD_PARALLEL_LEVEL bash "$top/scripts/build.sh" >/dev/null 2>&1
expect_eq "$?" 0 "build.sh"
expect_eq "$(build_line)" "cmake --build --preset release --parallel $(nproc)" \
    "build.sh builds everything, one job per processor"
finish
