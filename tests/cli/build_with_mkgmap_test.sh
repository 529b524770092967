#!/usr/bin/env bash
# Builds the sample map with the real mkgmap and checks the map file.
set -u
cli=$1 sample=$2 img_points=$3
# The type of each point of a map, one a line; a map img_points cannot read is a failure.
point_types() {
    local points
    points=$("$img_points" "$1") || fail "img_points cannot read $1"
    cut -f3 <<<"$points"
}
. "$(dirname "$0")/testlib.sh"
jar=/usr/share/mkgmap/mkgmap.jar
[ -f "$jar" ] || { echo "mkgmap is not installed at $jar" >&2; exit 1; }
home=$(mktemp -d "${TMPDIR:-/tmp}/corvane map \$(touch pwned) & x;XXXX")
trap 'rm -rf "$home"' EXIT

out=$("$cli" build "$sample" --id 63240001 --priority 25 --mkgmap "$jar" --home "$home" 2>"$home/err")
status=$?
expect_eq "$status" 0 "build exit status ($(cat "$home/err"))"
expect_eq "$(tail -n1 <<<"$out")" "$home/63240001.img" "map path on stdout"
# the stops and the build said as the window's band says them, the time with one decimal
built=$(sed -n 2p <<<"$out")
[[ "$built" =~ ^Map\ 63240001\.img\ built:\ 5\ stops\ in\ [0-9]+\.[0-9]\ s\.$ ]] ||
    fail "the line of a built map: [$built]"
expect_eq "$(head -n1 <<<"$out")" "5 stops" "the stop count before it"
img="$home/63240001.img"
[ -s "$img" ] || fail "no map file"
expect_eq "$(dd if="$img" bs=1 skip=16 count=6 2>/dev/null)" "DSKIMG" "IMG signature"
expect_eq "$(dd if="$img" bs=1 skip=65 count=6 2>/dev/null)" "GARMIN" "Garmin signature"
grep -qa "63240001TRE" "$img" || fail "the map holds no TRE subfile of the map ID"
grep -qa "63240001LBL" "$img" || fail "the map holds no label subfile"
if [ -n "$(find "$home" "$home/.." -maxdepth 1 -name 'pwned*')" ] || [ -e pwned ]; then
    fail "a shell interpreted the folder name"
fi
# temp.mp now holds one header and two levels per stop
expect_eq "$(grep -c '^\[IMG ID\]' "$home/temp.mp")" 1 "one header after Create IMG"
expect_eq "$(grep -c '^\[POI\]' "$home/temp.mp")" 10 "two records per stop"
expect_contains "$(cat "$home/run1.bat")" "--draw-priority=25" "run1.bat command"
expect_contains "$(cat "$home/run1.bat")" "\"$home/temp.mp\"" "run1.bat quotes the folder"

# the map holds the sample's five stops at two levels, each a point of the default type
expect_eq "$(point_types "$img" | sort | uniq -c | tr -s ' ')" " 10 0x200" "points of the map"

# the POI type given reaches the map source and the map
"$cli" build "$sample" --id 63240004 --type 2f08 --mkgmap "$jar" --home "$home" >/dev/null \
    2>"$home/err"
expect_eq "$?" 0 "build --type ($(cat "$home/err"))"
expect_eq "$(grep -c '^Type=0x2f08' "$home/temp.mp")" 10 "the type in temp.mp"
expect_eq "$(grep -c '^Type=' "$home/temp.mp")" 10 "no other type in temp.mp"
expect_eq "$(point_types "$home/63240004.img" | sort | uniq -c | tr -s ' ')" " 10 0x2f08" \
    "points of the map built with --type"

# the default mkgmap, as scripts/run.sh runs it on a machine without a display: no --mkgmap
# and no naptan.dat
mkdir "$home/headless"
(cd "$home/headless" && "$cli" build "$sample" --id 11110001 --yes --home "$home/headless" \
    >"$home/headless.out" 2>"$home/err")
expect_eq "$?" 0 "build with the default mkgmap ($(cat "$home/err"))"
expect_eq "$(tail -n1 "$home/headless.out")" "$home/headless/11110001.img" "default mkgmap: map path"
[ ! -e "$home/headless/naptan.dat" ] || fail "the command line wrote naptan.dat"
expect_contains "$(cat "$home/headless/run1.bat")" "$jar" "default mkgmap: run1.bat"
expect_eq "$(point_types "$home/headless/11110001.img" | wc -l)" 10 "default mkgmap: points"

# an existing map is replaced only with --yes
"$cli" build "$sample" --id 63240001 --mkgmap "$jar" --home "$home" >/dev/null 2>"$home/err"
expect_eq "$?" 1 "existing map without --yes"
expect_contains "$(cat "$home/err")" "Replace this file?" "replace question"
"$cli" build "$sample" --id 63240001 --yes --mkgmap "$jar" --home "$home" >/dev/null 2>"$home/err"
expect_eq "$?" 0 "existing map with --yes"

# no stops to map (all outside the region): refused before the replace question, the map kept
cp "$img" "$home/before.img"
out=$("$cli" build "$sample" --area 999 --id 63240001 --yes --mkgmap "$jar" --home "$home" \
    2>"$home/err")
expect_eq "$?" 1 "build without stops to map"
expect_eq "$(tail -n1 "$home/err")" "There are no stops to put on a map." "the refusal"
grep -q "Replace this file" "$home/err" && fail "a question before the refusal"
expect_eq "$out" "0 stops" "no map line"
cmp -s "$img" "$home/before.img" || fail "the refused build touched the map"

# a replaced map comes back when the new build fails
cp "$img" "$home/before.img"
echo "not a jar" >"$home/broken-mkgmap.jar"
"$cli" build "$sample" --id 63240001 --yes --mkgmap "$home/broken-mkgmap.jar" --home "$home" \
    >/dev/null 2>"$home/err"
expect_eq "$?" 1 "build with a broken jar"
cmp -s "$img" "$home/before.img" || fail "a failed build lost the map it was to replace"

# mkgmap's own output files are never written through a link placed in the folder
printf 'keep me' >"$home/victim"
rm -f "$home/osmmap.img" "$home/osmmap.tdb"
ln -s "$home/victim" "$home/osmmap.img"
ln -s "$home/victim" "$home/osmmap.tdb"
"$cli" build "$sample" --id 63240001 --yes --mkgmap "$jar" --home "$home" >/dev/null 2>"$home/err"
expect_eq "$?" 0 "build over linked compiler output ($(cat "$home/err"))"
expect_eq "$(cat "$home/victim")" "keep me" "the file behind a link in the folder"
[ ! -L "$home/osmmap.img" ] || fail "osmmap.img is still a link"

# relative program folder and jar, as typed in a shell
mkdir -p "$home/work/out"
cp "$jar" "$home/work/mkgmap.jar"
(cd "$home/work" && "$cli" build "$sample" --id 63240002 --mkgmap mkgmap.jar --home out \
    >/dev/null 2>"$home/err")
expect_eq "$?" 0 "relative --home and --mkgmap ($(cat "$home/err"))"
[ -s "$home/work/out/63240002.img" ] || fail "no map in the relative program folder"

# the mkgmap path of a settings file that ends early is still used
printf ' .13\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n/nowhere/mkgmap.jar\r\n' >"$home/work/out/naptan.dat"
(cd "$home/work" && "$cli" build "$sample" --id 63240003 --home out >/dev/null 2>"$home/err")
expect_eq "$(cat "$home/err")" \
    "No mkgmap.jar at /nowhere/mkgmap.jar (set in out/naptan.dat); give the path of mkgmap.jar with --mkgmap JAR." \
    "mkgmap path of a short naptan.dat"
finish
