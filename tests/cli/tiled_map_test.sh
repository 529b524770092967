#!/usr/bin/env bash
# Builds a map cut into tiles with the real mkgmap and reads it back: every stop exactly once
# per level across the tiles, with its type and label (a third of them on latitude 56.4999999,
# where mkgmap once left stops out); the names and the licence the map carries; the search
# index when asked; mkgmap's overview files kept out of the program folder; a failed tiled
# build puts the old map back.
set -u
cli=$1 source=$2 img_points=$3 jar=$4
. "$(dirname "$0")/testlib.sh"
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
img="$home/63240001.img"

build() {
    "$cli" build "$source" --id 63240001 --yes --mkgmap "$jar" --home "$home" --mixed-case \
        --kind-type rail=2f08 --kind-type ferry=2f09 "$@" >"$home/out" 2>"$home/err"
}

# "level <TAB> type <TAB> label" of every record of temp.mp, in UTF-8: what the map must hold.
expected_points() {
    iconv -f WINDOWS-1252 -t UTF-8 "$home/temp.mp" | tr -d '\r' | awk -F= '
        $1 == "Type" { type = $2; sub(/^0x0*/, "0x", type) }
        $1 == "Label" { label = substr($0, 7) }
        $1 ~ /^Data[0-9]$/ { print substr($1, 5) "\t" type "\t" label }' | sort
}

build --tiles 3
expect_eq "$?" 0 "tiled build ($(cat "$home/err"))"
expect_eq "$(tail -n1 "$home/out")" "$img" "map path on stdout"
points=$("$img_points" --tiles "$img" 2>"$home/err")
expect_eq "$?" 0 "img_points --tiles ($(cat "$home/err"))"
expect_eq "$(cut -f1 <<<"$points" | sort | uniq -c | awk '{print $2 ":" $1}' | tr '\n' ' ')" \
    "63240001:32 63240002:32 63240003:32 " "three tiles of 16 stops at two levels"
expect_eq "$(expected_points | wc -l)" 96 "records in temp.mp"
expect_eq "$(cut -f2,4,5 <<<"$points" | sort)" "$(expected_points)" \
    "every stop once per level with its type and label"
expect_eq "$(awk -F'\t' '$2 == 0 && $6 == "56.50000"' <<<"$points" | wc -l)" 16 \
    "the stops on latitude 56.4999999 at level 0"
grep -q -- "--gmapsupp" "$home/run1.bat" || fail "run1.bat does not hold the tiled command"

# The names and the licence, not mkgmap's defaults.
about=$("$img_points" --about "$img")
expect_eq "$(grep -c '^copyright	.*	Contains public sector information licensed under the Open Government Licence v3.0.$' <<<"$about")" \
    3 "the licence in every tile"
expect_eq "$(grep -ci 'OpenStreetMap\|Open Database' <<<"$about")" 0 "mkgmap's licence text"
expect_eq "$(grep -c '^description	6324000[123]	NaPTAN stops 63240001$' <<<"$about")" 3 "descriptions"
expect_contains "$about" "family	Corvane NaPTAN stops" "family name"
expect_contains "$about" "series	63240001	Corvane NaPTAN stops" "series name"
expect_eq "$(grep -c '^file	.*\.MDR$' <<<"$about")" 0 "no index unless asked"

# Only maps in the program folder: the IMG list shows what is there.
expect_eq "$(cd "$home" && ls *.img *.tdb 2>/dev/null | tr '\n' ' ')" "63240001.img " \
    "maps in the program folder"

# The search index, when asked.
build --tiles 2 --index
expect_eq "$?" 0 "build --index ($(cat "$home/err"))"
about=$("$img_points" --about "$img")
[ "$(grep -c '^file	.*\.MDR$' <<<"$about")" -ge 1 ] || fail "no index in the map: $about"
expect_eq "$("$img_points" "$img" | wc -l)" 96 "points of the indexed map"
expect_eq "$(cd "$home" && ls *.img *.tdb 2>/dev/null | tr '\n' ' ')" "63240001.img " \
    "maps in the program folder after an indexed build"

# A small export builds from temp.mp alone unless asked, named and attributed as a tiled map
# is, with no overview map or tdb in the program folder.
rm -rf "$home/build"
build
expect_eq "$?" 0 "small build ($(cat "$home/err"))"
expect_contains "$(cat "$home/run1.bat")" " --transparent $home/temp.mp" "small build's command"
[ ! -e "$home/build/63240001.mp" ] || fail "a small build wrote a tile source"
about=$("$img_points" --about "$img")
expect_contains "$about" "NaPTAN stops 63240001" "small build: the description"
expect_contains "$about" "Open Government Licence" "small build: the attribution"
case $about in *OpenStreetMap*|*"OSM map"*) fail "small build: mkgmap's own names are left";; esac
[ ! -e "$home/osmmap.img" ] || fail "small build: osmmap.img in the program folder"

# A tiled build that fails puts the old map back.
cp "$img" "$home/before.img"
echo "not a jar" >"$home/broken-mkgmap.jar"
"$cli" build "$source" --id 63240001 --yes --mkgmap "$home/broken-mkgmap.jar" --home "$home" \
    --tiles 3 >/dev/null 2>"$home/err"
expect_eq "$?" 1 "tiled build with a broken jar"
cmp -s "$img" "$home/before.img" || fail "a failed tiled build lost the map it was to replace"

# The option's values.
for bad in 1 0 many -2; do
    "$cli" build "$source" --id 63240001 --tiles "$bad" --home "$home" >/dev/null 2>"$home/err"
    expect_eq "$?" 2 "--tiles $bad"
    expect_contains "$(cat "$home/err")" "--tiles needs auto, off or a number of tiles" "--tiles $bad"
done
finish
