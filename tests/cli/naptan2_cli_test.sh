#!/usr/bin/env bash
# corvane-cli on NaPTAN 2.x StopPoint documents: the count of stops kept on stdout, one line
# per stop left out and one summary line on stderr, --all-stops, a document that breaks off.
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

import "$data/default_namespace.xml"
expect_eq "$status" 0 "default namespace: exit status"
expect_eq "$out" "3 stops" "default namespace: count"
expect_eq "$err" "3 stops read: 3 imported." "default namespace: the summary alone"
expect_eq "$(poi_records)" 9 "default namespace: three records per stop"
expect_contains "$(map_source)" "Label=Station Road \"Upper\",Café & Bar <East>" \
    "default namespace: entities decoded in the label"

import "$data/inactive.xml"
expect_eq "$status" 0 "inactive: exit status"
expect_eq "$out" "2 stops" "inactive: count of the active stops"
expect_eq "$err" 'Stop I1 left out inactive: Status "inactive"
Stop I2 left out inactive: Status "pending"
Stop I3 left out inactive: Status ""
5 stops read: 2 imported, 3 left out inactive (I1, I2, I3).' "inactive: one line per stop left out, then the summary"
expect_eq "$(poi_records)" 6 "inactive: records of the active stops"

import "$data/inactive.xml" --all-stops
expect_eq "$status" 0 "--all-stops: exit status"
expect_eq "$out" "5 stops" "--all-stops: every stop kept"
expect_eq "$err" "5 stops read: 5 imported." "--all-stops: the summary alone"
expect_eq "$(poi_records)" 15 "--all-stops: records of every stop"

import "$data/grid_only.xml"
expect_eq "$out" "5 stops" "grid only: count"
expect_eq "$(grep -c ' left out ' <<<"$err")" 4 "grid only: three stops and the summary"
expect_contains "$err" "Stop BAD1 left out with an unusable grid reference" "grid only: BAD1"
expect_contains "$(cat "$home/temp.mp")" "Data0=(52.657979,1.716052)" "grid only: converted position"

import "$data/windows_1252.xml"
expect_eq "$out" "2 stops" "Windows-1252: count"
expect_contains "$(map_source)" "Label=M ain Road,Crème" \
    "Windows-1252: decoded, the undefined byte a blank"

import "$data/utf16.xml"
expect_eq "$out" "1 stop" "UTF-16: count"
# ŵ is not in Windows-1252: its base letter stands for it.
expect_contains "$(map_source)" "Label=Straße w,Café" "UTF-16: decoded"

# A download that broke off: the stops before are written, and the file was not read in full.
import "$data/truncated.xml"
expect_eq "$status" 1 "truncated: exit status"
expect_eq "$out" "1 stop" "truncated: count of the stops before the break"
expect_eq "$(wc -l <<<"$err")" 1 "truncated: one line"
expect_contains "$err" "The file is not well-formed XML: " "truncated: the parser's message"
expect_contains "$err" "(line 43)" "truncated: the line"
expect_contains "$err" "the 1 stop read before was kept: 1 imported." "truncated: how many"
expect_eq "$(poi_records)" 3 "truncated: the stop before the break is written"

# --all-stops is taken by build too, and by import only as a flag.
"$cli" build "$data/inactive.xml" --all-stops --id 12345678 --mkgmap "$home/no.jar" \
    --home "$home" >/dev/null 2>"$home/err"
expect_eq "$?" 1 "build --all-stops without mkgmap: a failed build, not bad usage"
expect_eq "$(head -n 1 "$home/err")" "5 stops read: 5 imported." "build --all-stops: every stop kept"
"$cli" import "$data/inactive.xml" --all-stops=yes --home "$home" >/dev/null 2>&1
expect_eq "$?" 2 "--all-stops takes no value"
expect_contains "$("$cli" --help)" "--all-stops" "--help lists --all-stops"
finish
