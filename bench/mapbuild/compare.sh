#!/bin/sh
# Create IMG through the window's controller against the same mkgmap command run alone,
# alternating the two so that changing machine load falls on both alike.
# Usage: compare.sh BENCH_BINARY [ROUNDS] [FOLDER]
#   (BENCH_BINARY: build-bench/bin/create_img_bench from bench/build-bench.sh)
set -eu
bench=$1
rounds=${2:-5}
folder=${3:-/tmp/corvane-create-img-bench}
jar=/usr/share/mkgmap/mkgmap.jar
here=$(dirname "$0")

mkdir -p "$folder"
[ -f "$folder/national.xml" ] || python3 "$here/../generate_naptan.py" "$folder/national.xml"
# One Create IMG first leaves the map source and the stop symbols that the command alone
# compiles.
"$bench" "$folder/national.xml" "$folder" 1 "$jar" >/dev/null
alone="java -jar $jar --remove-short-arcs --mapname=12345678 --family-id=338 --keep-going --draw-priority=31 --transparent $folder/temp.mp --gmapsupp $folder/corvane-stops.txt"

: >"$folder/controller.txt"
: >"$folder/alone.txt"
i=0
while [ "$i" -lt "$rounds" ]; do
    "$bench" "$folder/national.xml" "$folder" 1 "$jar" | sed -n 's/^create img run 1: \([0-9.]*\) s$/\1/p' >>"$folder/controller.txt"
    start=$(date +%s.%N)
    (cd "$folder" && $alone >/dev/null 2>&1)
    end=$(date +%s.%N)
    echo "$end - $start" | bc >>"$folder/alone.txt"
    i=$((i + 1))
done
summary() { sort -n "$1" | awk '{v[NR]=$1; s+=$1} END {printf "mean %.3f s, median %.3f s, min %.3f s, n=%d\n", s/NR, (NR%2 ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2), v[1], NR}'; }
echo "Create IMG via controller: $(summary "$folder/controller.txt")"
echo "mkgmap alone:              $(summary "$folder/alone.txt")"
