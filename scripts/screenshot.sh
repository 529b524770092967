#!/usr/bin/env bash
# Takes docs/screenshot.png: the real main window after opening examples/sample.xml and
# building its map, on a virtual X display of a fixed size with fixed fonts and scale, so the
# picture comes out the same each time.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build="${CORVANE_BUILD:-$top/build}"
[ -x "$build/bin/window_screenshot" ] || { "$top/scripts/install-deps.sh"; "$top/scripts/build.sh"; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The tool also saves the menu windows beside its picture; only the main window is kept.
env -i PATH="$PATH" HOME="$work" LC_ALL=C.UTF-8 XDG_RUNTIME_DIR="$work" \
    QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=1 QT_FONT_DPI=96 QT_AUTO_SCREEN_SCALE_FACTOR=0 \
    xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96 -nolisten tcp" \
    "$build/bin/window_screenshot" "$work/window.png" >/dev/null
cp "$work/window.png" "$top/docs/screenshot.png"
echo "$top/docs/screenshot.png"
