#!/usr/bin/env bash
# corvane-cli preview: the picture of a fixture's stops, headless, against the picture kept
# in tests/data/preview; its size, the region greyed, and the usage errors.
set -u
cli=$1 data=$2
. "$(dirname "$0")/testlib.sh"
pixels() { python3 "$(dirname "$0")/png_pixels.py" "$@"; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/tmp" "$work/here"
fixture=$data/stops.xml

# --plain: the stops alone, the same pixels as the picture the window's renderer is held to
out=$(cd "$work/here" && env -u DISPLAY -u WAYLAND_DISPLAY TMPDIR="$work/tmp" \
    "$cli" preview "$fixture" --out "$work/plain.png" --size 160x120 --plain 2>"$work/err")
expect_eq "$?" 0 "preview --plain ($(cat "$work/err"))"
expect_eq "$out" "$work/plain.png" "the picture's path on standard output"
expect_eq "$(pixels size "$work/plain.png")" "160x120" "size of the plain picture"
expect_eq "$(pixels same "$work/plain.png" "$data/stops.png")" 0 "pixels differing from stops.png"
# the import left nothing in the current folder or in TMPDIR
expect_eq "$(ls -A "$work/here")" "" "files left in the current folder"
expect_eq "$(ls -A "$work/tmp")" "" "files left in TMPDIR"
expect_contains "$(cat "$work/err")" "1 stop listed but left off the map" "the import's summary"

# with its texts, at another size: the legend and the stop without a position are drawn too
"$cli" preview "$fixture" --out "$work/full.png" --size=320x200 2>/dev/null >/dev/null
expect_eq "$?" 0 "preview with texts"
expect_eq "$(pixels size "$work/full.png")" "320x200" "size given with --size="
[ "$(pixels count "$work/full.png" 000000)" -eq 0 ] || fail "no black in a picture"
[ "$(pixels count "$work/full.png" 1e1e1e)" -gt 20 ] || fail "no text drawn"

# a region greys the stops it leaves out and draws its box; none are dropped from the picture
"$cli" preview "$fixture" --out "$work/region.png" --size 160x120 --plain \
    --bbox 52.62,1.28,52.64,1.30 >/dev/null 2>&1
expect_eq "$?" 0 "preview with a region"
[ "$(pixels count "$work/region.png" c4c4c4)" -gt 0 ] || fail "no stop greyed by the region"
[ "$(pixels count "$work/region.png" d1495b)" -gt 0 ] || fail "no bus stop inside the region"
[ "$(pixels count "$work/plain.png" c4c4c4)" -eq 0 ] || fail "a stop greyed without a region"

# --tiles draws the tiles a build would cut the map into: the picture kept of three tiles
"$cli" preview "$fixture" --out "$work/tiles.png" --size 160x120 --plain --tiles 3 >/dev/null 2>&1
expect_eq "$?" 0 "preview with tiles"
expect_eq "$(pixels same "$work/tiles.png" "$data/tiles.png")" 0 "pixels differing from tiles.png"
"$cli" preview "$fixture" --out "$work/x.png" --tiles 1 >/dev/null 2>&1
expect_eq "$?" 2 "--tiles 1"

# usage errors and files that cannot be read or written
"$cli" preview "$fixture" >/dev/null 2>"$work/err"
expect_eq "$?" 2 "preview without --out"
expect_contains "$(cat "$work/err")" "preview needs --out" "message without --out"
for size in 10x10 1600 x100 100x 1600x1000x2 axb 99999x100; do
    "$cli" preview "$fixture" --out "$work/x.png" --size "$size" >/dev/null 2>"$work/err"
    expect_eq "$?" 2 "--size $size"
    expect_contains "$(cat "$work/err")" "--size needs WIDTHxHEIGHT" "message for --size $size"
done
"$cli" import "$fixture" --out "$work/x.png" >/dev/null 2>&1
expect_eq "$?" 2 "--out is preview's alone"
"$cli" preview "$work/none.xml" --out "$work/x.png" >/dev/null 2>"$work/err"
expect_eq "$?" 1 "preview of a missing file"
expect_contains "$(cat "$work/err")" "no such file" "message for a missing file"
"$cli" preview "$fixture" --out "$work" >/dev/null 2>"$work/err"
expect_eq "$?" 1 "a picture onto a folder"
expect_contains "$(cat "$work/err")" "cannot write the picture $work" "message for a folder"
: >"$work/empty.xml"
"$cli" preview "$work/empty.xml" --out "$work/x.png" >/dev/null 2>"$work/err"
expect_eq "$?" 1 "preview of a file without stops"
expect_contains "$(cat "$work/err")" "$work/empty.xml holds no NaPTAN stops." "message for it"
[ ! -e "$work/x.png" ] || fail "a picture written by a failed preview"
finish
