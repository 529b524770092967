#!/usr/bin/env bash
# Builds a map from a NaPTAN 2.x StopPoint document with the real mkgmap and reads its points
# back: every active stop once per level with its label, no inactive stop; with --all-stops
# the inactive one too.
set -u
cli=$1 source=$2 img_points=$3 jar=$4
. "$(dirname "$0")/testlib.sh"
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT

# Builds the map with the given options and prints the labels of each level, level by level.
labels_per_level() {
    rm -f "$home/63240002.img"
    "$cli" build "$source" --id 63240002 --yes --mkgmap "$jar" --home "$home" "$@" \
        >/dev/null 2>"$home/err"
    expect_eq "$?" 0 "build $* exit status ($(cat "$home/err"))"
    points=$("$img_points" "$home/63240002.img" 2>"$home/err")
    expect_eq "$?" 0 "img_points exit status ($(cat "$home/err"))"
    # No kind types set: each stop takes its kind's suggested type (the bus stop's BCT gives
    # the bus kind, the stops without a StopType are of the other kind).
    expect_eq "$(awk -F'\t' '{print ($4 == "MAIN ROAD,CHURCH" ? "bus" : "other"), $3}' \
        <<<"$points" | sort -u | tr '\n' ';')" "bus 0x2f17;other 0x2f1b;" "point types"
    for level in 0 1; do
        echo "level $level:"
        awk -F'\t' -v l=$level '$1 == l {print $4}' <<<"$points" | sort
    done
}

# The labels as the label rule gives them, in mkgmap's upper case.
expect_eq "$(labels_per_level)" "level 0:
GEORGE SQUARE
HIGH STREET,SMITH & SONS
MAIN ROAD,CHURCH
level 1:
GEORGE SQUARE
HIGH STREET,SMITH & SONS
MAIN ROAD,CHURCH" "active stops once per level"

# The stop with only a grid reference sits where PROJ puts it (level 0: about 0.00002 degrees).
points=$("$img_points" "$home/63240002.img")
position=$(awk -F'\t' '$1 == 0 && $4 == "GEORGE SQUARE" {print $5, $6}' <<<"$points")
awk -v p="$position" 'BEGIN { split(p, a, " ");
    d1 = a[1] - 55.861099; d2 = a[2] + 4.254429; if (d1 < 0) d1 = -d1; if (d2 < 0) d2 = -d2;
    exit !(d1 < 0.0001 && d2 < 0.0001) }' || fail "position of GEORGE SQUARE: [$position]"

expect_eq "$(labels_per_level --all-stops)" "level 0:
CLOSED LANE,OLD DEPOT
GEORGE SQUARE
HIGH STREET,SMITH & SONS
MAIN ROAD,CHURCH
level 1:
CLOSED LANE,OLD DEPOT
GEORGE SQUARE
HIGH STREET,SMITH & SONS
MAIN ROAD,CHURCH" "--all-stops: the inactive stop too"
finish
