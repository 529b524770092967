#!/usr/bin/env bash
# Builds maps from a NaPTAN 2.x StopPoint document with the road options and the real mkgmap
# and reads them back from the IMG: only the region's stops, each with its kind's POI type and
# its label with the indicator (in mkgmap's upper case), at both levels.
set -u
cli=$1 source=$2 img_points=$3 jar=$4
. "$(dirname "$0")/testlib.sh"
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT

kinds=(--kind-type bus=2f17 --kind-type rail=2f08 --kind-type tram=2f09 --kind-type ferry=2f0a
    --kind-type air=2f04 --kind-type taxi=2f0b)

# Builds the map with the given options; prints "level type label" for each point, sorted.
points_of() {
    rm -f "$home/63240003.img"
    "$cli" build "$source" --id 63240003 --yes --mkgmap "$jar" --home "$home" "$@" \
        >"$home/out" 2>"$home/err"
    expect_eq "$?" 0 "build $* exit status ($(cat "$home/err"))"
    points=$("$img_points" "$home/63240003.img" 2>"$home/err2")
    expect_eq "$?" 0 "img_points exit status ($(cat "$home/err2"))"
    awk -F'\t' '{print $1 "\t" $3 "\t" $4}' <<<"$points" | sort
}

# Area 064: its AdministrativeAreaRef, or for the stop without one its AtcoCode. The stop of an
# unknown type (ZZZ) takes the type box's 0x200; a stop without an indicator keeps its label.
in_064="0x200	HOPE STREET,DEPOT (N-BOUND)
0x2f04	ABBOTSINCH ROAD,AIRPORT (ARRIVALS)
0x2f08	GORDON STREET,CENTRAL STATION (ENTRANCE)
0x2f09	BUCHANAN STREET,SUBWAY
0x2f0a	QUAY,FERRY TERMINAL (PIER 2)
0x2f0b	GEORGE SQUARE,TAXI RANK (ADJ)
0x2f17	MAIN ROAD,CHURCH (OPP)
0x2f17	QUEEN STREET,CROSS (STOP C)"
expect_eq "$(points_of --area 064 "${kinds[@]}" --indicator)" \
    "$(for level in 0 1; do sed "s/^/$level\t/" <<<"$in_064"; done | sort)" \
    "--area 064 with kinds and the indicator"
expect_eq "$(head -n 1 "$home/out")" "8 stops" "stops kept"
expect_contains "$(cat "$home/err")" "3 stops outside the region were left out." "left-out line"
expect_contains "$(cat "$home/err")" "11 stops read: 8 imported" "summary line"

# A box around the stop that has only a grid reference: the box sees its converted position.
expect_eq "$(points_of --bbox 55.8605,-4.2550,55.8615,-4.2540 "${kinds[@]}")" \
    "0	0x2f0b	GEORGE SQUARE,TAXI RANK
1	0x2f0b	GEORGE SQUARE,TAXI RANK" "--bbox around the grid stop, without the indicator"
expect_contains "$(cat "$home/err")" "10 stops outside the region were left out." \
    "left-out line of the box"
finish
