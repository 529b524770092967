#!/usr/bin/env bash
# Takes the pictures of the real main window after opening examples/sample.xml and building
# its map, each on a virtual X display of a fixed size with fixed fonts and scale, so that
# each comes out the same every time:
#   docs/screenshot.png           1x, the default style
#   docs/screenshot-2x-small.png  2x on a 1600x1000 screen, too small for the window as designed
#   docs/screenshot-dark.png      1x, the Adwaita-Dark style (adwaita-qt6)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build="${CORVANE_BUILD:-$top/build}"
[ -x "$build/bin/window_screenshot" ] || { "$top/scripts/install-deps.sh"; "$top/scripts/build.sh"; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 700 "$work"

# shot NAME SCREEN SCALE [QT OPTION...]: the tool also saves the menu windows beside its
# picture; only the main window is kept.
shot() {
    local name=$1 screen=$2 scale=$3
    shift 3
    env -i PATH="$PATH" HOME="$work" LC_ALL=C.UTF-8 XDG_RUNTIME_DIR="$work" \
        QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR="$scale" QT_FONT_DPI=96 \
        QT_AUTO_SCREEN_SCALE_FACTOR=0 \
        xvfb-run -a -s "-screen 0 ${screen}x24 -dpi 96 -nolisten tcp" \
        "$build/bin/window_screenshot" "$work/$name" "$@" >/dev/null
    cp "$work/$name" "$top/docs/$name"
    echo "$top/docs/$name"
}

shot screenshot.png 1280x1024 1
shot screenshot-2x-small.png 1600x1000 2
shot screenshot-dark.png 1280x1024 1 -style Adwaita-Dark
