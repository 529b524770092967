#!/usr/bin/env bash
# Builds the sample map with the real mkgmap and reads its points back with img_points.
set -u
cli=$1 sample=$2 img_points=$3 jar=$4
. "$(dirname "$0")/testlib.sh"
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT

"$cli" build "$sample" --id 63240001 --mkgmap "$jar" --home "$home" >/dev/null 2>"$home/err"
expect_eq "$?" 0 "build exit status ($(cat "$home/err"))"
points=$("$img_points" "$home/63240001.img" 2>"$home/err")
expect_eq "$?" 0 "img_points exit status ($(cat "$home/err"))"

# Create IMG writes levels 1 and 0 for each of the five stops.
expect_eq "$(wc -l <<<"$points")" 10 "number of points"
expect_eq "$(cut -f1,2 <<<"$points" | sort | uniq -c | awk '{print $1, $2, $3}' | tr '\n' ';')" \
    "5 0 24;5 1 22;" "points per level and resolution"
expect_eq "$(cut -f3 <<<"$points" | sort -u)" "0x200" "point type"
expected_labels="ARGYLE STREET,KELVINGROVE
GEORGE SQUARE,QUEEN STREET
GREAT WESTERN ROAD,BOTANIC GARDENS
MAIN ROAD,CHURCH
STATION ROAD"
for level in 0 1; do
    expect_eq "$(awk -F'\t' -v l=$level '$1 == l {print $4}' <<<"$points" | sort)" \
        "$expected_labels" "labels at level $level"
done
# Positions come back within the map's resolution (level 0: 24 bits, about 0.00002 degrees).
position=$(awk -F'\t' '$1 == 0 && $4 == "MAIN ROAD,CHURCH" {print $5, $6}' <<<"$points")
awk -v p="$position" 'BEGIN { split(p, a, " ");
    d1 = a[1] - 55.8642; d2 = a[2] + 4.2518; if (d1 < 0) d1 = -d1; if (d2 < 0) d2 = -d2;
    exit !(d1 < 0.0001 && d2 < 0.0001) }' || fail "position of MAIN ROAD,CHURCH: [$position]"

# A file that is no map is an error, not an empty list.
echo "no map" >"$home/bad.img"
"$img_points" "$home/bad.img" >/dev/null 2>&1 && fail "img_points accepted a file that is no map"
finish
