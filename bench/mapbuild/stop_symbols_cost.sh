#!/bin/sh
# What the stop symbols cost a national-size build: mkgmap on the map source alone against the
# command Create IMG runs now (the same, then --gmapsupp corvane-stops.txt), alternating the two
# so that changing machine load falls on both alike. Run it under flock /tmp/corvane-heavy.lock
# on a shared machine.
# Usage: stop_symbols_cost.sh CORVANE_CLI [ROUNDS] [FOLDER]
set -eu
cli=$1
rounds=${2:-5}
folder=${3:-/tmp/corvane-stop-symbols-bench}
jar=/usr/share/mkgmap/mkgmap.jar
here=$(cd "$(dirname "$0")" && pwd)

mkdir -p "$folder"
cd "$folder"
[ -f national.xml ] || python3 "$here/../generate_naptan2.py" national.xml
"$cli" import national.xml --home "$folder" >/dev/null
cp "$here/../../data/typ/corvane-stops.txt" .
command="java -jar $jar --remove-short-arcs --mapname=12345678 --family-id=338 --keep-going --draw-priority=31 --transparent temp.mp"

seconds() {
    start=$(date +%s.%N)
    "$@" >/dev/null 2>&1
    end=$(date +%s.%N)
    echo "$end - $start" | bc
}
: >alone.txt
: >symbols.txt
i=0
while [ "$i" -lt "$rounds" ]; do
    rm -f 12345678.img gmapsupp.img
    seconds $command >>alone.txt
    alone_size=$(stat -c %s 12345678.img)
    rm -f 12345678.img gmapsupp.img
    seconds $command --gmapsupp corvane-stops.txt >>symbols.txt
    symbols_size=$(stat -c %s gmapsupp.img)
    i=$((i + 1))
done
summary() { sort -n "$1" | awk '{v[NR]=$1; s+=$1} END {printf "mean %.3f s, median %.3f s, min %.3f s, n=%d\n", s/NR, (NR%2 ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2), v[1], NR}'; }
echo "map alone:             $(summary alone.txt), $alone_size bytes"
echo "map with its symbols:  $(summary symbols.txt), $symbols_size bytes"
