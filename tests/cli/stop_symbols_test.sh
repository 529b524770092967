#!/usr/bin/env bash
# The stop symbols: a map built from a NaPTAN 2.x export without kind types holds each stop
# with its kind's suggested type and, compiled, the symbols for every one of those types; the
# symbols' text compiles with mkgmap on its own, and a broken copy of it does not.
set -u
cli=$1 source=$2 img_points=$3 img_files=$4 jar=$5 symbols=$6
. "$(dirname "$0")/testlib.sh"
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
suggested="0x2f04 0x2f08 0x2f17 0x2f18 0x2f19 0x2f1a 0x2f1b"

"$cli" build "$source" --id 63240004 --mkgmap "$jar" --home "$home" >/dev/null 2>"$home/err"
expect_eq "$?" 0 "build exit status ($(cat "$home/err"))"
points=$("$img_points" "$home/63240004.img" 2>"$home/err")
expect_eq "$?" 0 "img_points exit status ($(cat "$home/err"))"
expect_eq "$(awk -F'\t' '$1 == 0 {print $3 "\t" $4}' <<<"$points" | sort)" \
    "0x2f04	ABBOTSINCH ROAD,AIRPORT
0x2f08	GORDON STREET,CENTRAL STATION
0x2f08	STATION APPROACH,TEMPLE MEADS
0x2f17	HIGH STREET,MARKET
0x2f17	MAIN ROAD,CHURCH
0x2f17	QUEEN STREET,CROSS
0x2f18	BUCHANAN STREET,SUBWAY
0x2f19	QUAY,FERRY TERMINAL
0x2f19	WAPPING ROAD,HARBOUR
0x2f1a	GEORGE SQUARE,TAXI RANK
0x2f1b	HOPE STREET,DEPOT" "each stop with its kind's suggested type"

# The map holds the symbols, compiled, for the map's own family and product, one per type.
files=$("$img_files" "$home/63240004.img" 2>"$home/err")
expect_eq "$?" 0 "img_files exit status ($(cat "$home/err"))"
typ=$(awk -F'\t' '$1 ~ /\.TYP$/' <<<"$files")
expect_eq "$(wc -l <<<"$typ")" 1 "one TYP subfile in [$files]"
expect_eq "$(cut -f3- <<<"$typ")" "338	1	$suggested" "the symbols' IDs and types"
expect_eq "$(cut -f3 <<<"$points" | sort -u | tr '\n' ' ')" "$suggested " \
    "the map's point types are those with symbols"
expect_contains "$files" "63240004.RGN" "the map's own subfiles"
# gmapsupp.img became the map; mkgmap's compiled symbols beside it are gone.
[ -e "$home/gmapsupp.img" ] && fail "gmapsupp.img left in the program folder"
[ -e "$home/corvane-stops.typ" ] && fail "corvane-stops.typ left in the program folder"
cmp -s "$home/corvane-stops.txt" "$symbols" || fail "the symbols written are not $symbols"

# The symbols' text compiles on its own; a copy with a picture one row short does not.
compile() {
    rm -rf "$home/out" && mkdir "$home/out"
    java -jar "$jar" --family-id=338 --product-id=1 --output-dir="$home/out" "$1" \
        >"$home/out.log" 2>&1
}
compile "$symbols"
expect_eq "$?" 0 "mkgmap compiles $symbols ($(cat "$home/out.log"))"
expect_eq "$("$img_files" "$home/out/corvane-stops.typ")" "338	1	$suggested" "compiled alone"
sed '0,/^DayXpm="20 20 /s//DayXpm="20 21 /' "$symbols" >"$home/corvane-stops.txt"
compile "$home/corvane-stops.txt" && fail "mkgmap compiled a broken copy of the symbols"
finish
