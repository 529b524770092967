#!/usr/bin/env bash
# Takes docs/preview.png: the Map Preview of a generated national-size export whose stops lie
# as Great Britain's do (bench/generate_naptan2.py --places britain), on a virtual X display
# of a fixed size with fixed fonts and scale. Heavy: run it under flock /tmp/corvane-heavy.lock
# on a shared machine.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build="${CORVANE_BUILD:-$top/build}"
[ -x "$build/bin/preview_screenshot" ] || { "$top/scripts/install-deps.sh"; "$top/scripts/build.sh"; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 "$top/bench/generate_naptan2.py" "$work/national.xml" --places britain
env -i PATH="$PATH" HOME="$work" LC_ALL=C.UTF-8 XDG_RUNTIME_DIR="$work" \
    QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=1 QT_FONT_DPI=96 QT_AUTO_SCREEN_SCALE_FACTOR=0 \
    xvfb-run -a -s "-screen 0 1280x1200x24 -dpi 96 -nolisten tcp" \
    "$build/bin/preview_screenshot" "$work/national.xml" "$work/preview.png" >/dev/null
cp "$work/preview.png" "$top/docs/preview.png"
echo "$top/docs/preview.png"
