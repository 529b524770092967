#!/usr/bin/env bash
# corvane-cli on NaPTAN CSV exports (Stops.csv): the count of stops kept on stdout, one line per
# stop or row left out and one summary line on stderr, --all-stops and --area, a file that
# breaks off, and a header with no rows.
set -u
cli=$1 data=$2
. "$(dirname "$0")/testlib.sh"
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT

# Runs an import; out, err and status hold what it gave.
import() {
    out=$("$cli" import "$@" --home "$home" 2>"$home/err")
    status=$?
    err=$(cat "$home/err")
}
poi_records() { grep -c '^\[POI\]' "$home/temp.mp"; }
# temp.mp as UTF-8: it is written in Windows-1252.
map_source() { iconv -f CP1252 -t UTF-8 "$home/temp.mp"; }

import "$data/map_stops.csv"
expect_eq "$status" 0 "export: exit status"
expect_eq "$out" "7 stops" "export: count of the active stops"
expect_eq "$err" 'Stop 6400A8 left out inactive: Status "inactive"
8 stops read: 7 imported (2 with coordinates from their grid reference), 1 left out inactive (6400A8).' \
    "export: the stop left out, then the summary"
expect_eq "$(poi_records)" 21 "export: three records per stop"
expect_contains "$(map_source)" 'Label=Gordon Street,Central Station, "Low Level"' \
    "export: a quoted name with a comma and quotes"
expect_contains "$(map_source)" "Label=Quay,Café Quay" "export: a Windows-1252 byte"
expect_contains "$(map_source)" "Label=Buchanan Street,Subway Entrance" \
    "export: a quoted line break is a blank"
expect_contains "$(map_source)" "Data0=(55.861099,-4.254429)" "export: a grid-only stop"

import "$data/map_stops.csv" --all-stops
expect_eq "$out" "8 stops" "--all-stops: every stop kept"
expect_eq "$err" "8 stops read: 8 imported (2 with coordinates from their grid reference)." \
    "--all-stops: the summary alone"

import "$data/map_stops.csv" --area 700
expect_eq "$out" "1 stop" "--area: the stop of the area"
expect_contains "$err" "7 stops outside the region were left out." "--area: the left-out line"

header='ATCOCode,CommonName,Street,Longitude,Latitude,Status'
printf '%s\r\nA1,Church,Main Road,-4.25,55.86,active\r\nA2,Short\r\nA3,Park,Mill Road,-4.26,55.87,active\r\n' \
    "$header" >"$home/short.csv"
import "$home/short.csv"
expect_eq "$status" 0 "short row: exit status"
expect_eq "$out" "2 stops" "short row: the rows around it are read"
expect_eq "$err" "Line 3 left out: it has 2 fields, the header 6
2 stops read: 2 imported. 1 row with a number of fields other than the header's was left out (line 3)." \
    "short row: its line, then the summary"

printf '%s\r\nA1,Church,Main Road,-4.25,55.86,active\r\nA2,"Broken' "$header" >"$home/cut.csv"
import "$home/cut.csv"
expect_eq "$status" 1 "cut file: exit status"
expect_eq "$out" "1 stop" "cut file: the stop before the cut"
expect_eq "$err" "The file breaks off in the row that starts on line 3. The import ended there; the 1 stop read before was kept: 1 imported." \
    "cut file: where it breaks off"
expect_eq "$(poi_records)" 3 "cut file: the stop before the cut is in the map source"

printf '\357\273\277%s\r\n' "$header" >"$home/empty.csv"
import "$home/empty.csv"
expect_eq "$status" 1 "header alone: exit status"
expect_eq "$err" "corvane-cli: $home/empty.csv holds no NaPTAN stops." "header alone: message"
finish
