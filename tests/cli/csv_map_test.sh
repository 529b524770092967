#!/usr/bin/env bash
# Builds the map of a NaPTAN CSV export and of the same stops as a StopPoint document with the
# real mkgmap, with the road options, and reads both back from the IMG: point for point the
# same (level, type, label and position), and every kept stop on it.
set -u
cli=$1 csv=$2 xml=$3 img_points=$4 jar=$5
. "$(dirname "$0")/testlib.sh"
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT

kinds=(--kind-type bus=2f17 --kind-type rail=2f08 --kind-type tram=2f09 --kind-type ferry=2f0a
    --kind-type air=2f04 --kind-type taxi=2f0b)

# Builds the map of the file with the given options; prints its points, sorted.
points_of() {
    local file=$1
    shift
    rm -f "$home/63240005.img"
    "$cli" build "$file" --id 63240005 --yes --mkgmap "$jar" --home "$home" "$@" \
        >/dev/null 2>"$home/err"
    expect_eq "$?" 0 "build $(basename "$file") $* exit status ($(cat "$home/err"))"
    "$img_points" "$home/63240005.img" 2>"$home/err" | sort
    expect_eq "${PIPESTATUS[0]}" 0 "img_points exit status ($(cat "$home/err"))"
}

from_csv=$(points_of "$csv" "${kinds[@]}" --indicator)
from_xml=$(points_of "$xml" "${kinds[@]}" --indicator)
expect_eq "$(wc -l <<<"$from_csv")" 14 "seven stops at two levels"
expect_eq "$from_csv" "$from_xml" "the CSV export's map is the StopPoint document's"
expect_eq "$(awk -F'\t' '$1 == 0 {print $3 "\t" $4}' <<<"$from_csv" | sort)" \
    "0x2f04	HIGH STREET,MARKET (STOP B)
0x2f08	GORDON STREET,CENTRAL STATION, \"LOW LEVEL\" (ENTRANCE)
0x2f09	BUCHANAN STREET,SUBWAY ENTRANCE
0x2f0a	QUAY,CAFE QUAY (PIER 2)
0x2f0b	GEORGE SQUARE,TAXI RANK (ADJ)
0x2f17	DONEGALL SQUARE,CITY HALL
0x2f17	MAIN ROAD,CHURCH (OPP)" "types and labels at level 0"

expect_eq "$(points_of "$csv" --all-stops)" "$(points_of "$xml" --all-stops)" \
    "--all-stops: the same map from both"
finish
