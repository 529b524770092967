#!/usr/bin/env bash
# Create IMG of a national-size export through corvane-cli build (import included, the map cut
# into tiles by default) against mkgmap alone on the single temp.mp of today's Create IMG with
# today's command line, side by side: the runs interleaved, the median and the peak memory of
# each, on all processors and on fewer (taskset). Every build's map is read back: all stops at
# both levels. Take the heavy lock first: flock /tmp/corvane-heavy.lock tiles_vs_alone.sh ...
# Usage: tiles_vs_alone.sh CLI IMG_POINTS [ROUNDS] [FOLDER] [CPU_LISTS]
#   CLI: build/bin/corvane-cli; IMG_POINTS: build/tests/support/img_points
#   CPU_LISTS: taskset lists, blank-separated (default: "all 0-3 0-1")
set -euo pipefail
cli=$(realpath "$1")
img_points=$(realpath "$2")
rounds=${3:-5}
folder=${4:-/tmp/corvane-tiles-bench}
cpu_lists=${5:-all 0-3 0-1}
jar=/usr/share/mkgmap/mkgmap.jar
here=$(dirname "$0")
export_file=$folder/national.xml

mkdir -p "$folder/alone" "$folder/tiled" "$folder/index"
[ -f "$export_file" ] || python3 "$here/../generate_naptan2.py" "$export_file"
# Today's Create IMG leaves the map source that mkgmap alone compiles.
"$cli" build "$export_file" --id 12345678 --yes --tiles off --home "$folder/alone" >/dev/null 2>&1
stops=$(grep -c '^Data0=' "$folder/alone/temp.mp")
alone="java -jar $jar --remove-short-arcs --mapname=12345678 --family-id=338 --keep-going --draw-priority=31 --transparent $folder/alone/temp.mp"

# Runs a command (in the folder given first) and appends "seconds peak_kB" to the file second.
timed() {
    local dir=$1 out=$2
    shift 2
    (cd "$dir" && /usr/bin/time -f "%e %M" -o "$out.one" "$@" >/dev/null 2>&1)
    cat "$out.one" >>"$out"
}
# The points of the map per level ("0:N 1:N").
point_counts() { "$img_points" "$1" | cut -f1 | sort | uniq -c | awk '{printf "%s:%s ", $2, $1}'; }
# Fails unless the map holds every stop at both levels.
check_map() {
    local counts
    counts=$(point_counts "$1")
    [ "$counts" = "0:$stops 1:$stops " ] || { echo "$1 lacks stops: $counts(of $stops)" >&2; exit 1; }
}
median() { sort -n | awk '{v[NR]=$1} END {printf "%.2f", NR%2 ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2}'; }
peak_mb() { awk '$2 > m {m = $2} END {printf "%.0f", m/1024}'; }

echo "$stops stops; $rounds interleaved rounds; figures: median seconds (peak resident MB)"
for cpus in $cpu_lists; do
    pin=()
    [ "$cpus" = all ] || pin=(taskset -c "$cpus")
    for f in alone tiled index; do : >"$folder/$f.txt"; done
    for ((i = 0; i < rounds; i++)); do
        timed "$folder/alone" "$folder/alone.txt" "${pin[@]}" $alone
        timed "$folder" "$folder/tiled.txt" "${pin[@]}" "$cli" build "$export_file" --id 12345678 \
            --yes --home "$folder/tiled"
        timed "$folder" "$folder/index.txt" "${pin[@]}" "$cli" build "$export_file" --id 12345678 \
            --yes --index --home "$folder/index"
    done
    # mkgmap alone may leave stops out (see the README): said, not a failure.
    echo "mkgmap alone's map holds $(point_counts "$folder/alone/12345678.img")(levels:points)"
    check_map "$folder/tiled/12345678.img"
    check_map "$folder/index/12345678.img"
    a=$(cut -d' ' -f1 "$folder/alone.txt" | median)
    t=$(cut -d' ' -f1 "$folder/tiled.txt" | median)
    x=$(cut -d' ' -f1 "$folder/index.txt" | median)
    tiles=$(grep -o '[0-9]*\.mp' "$folder/tiled/run1.bat" | wc -l)
    printf 'cpus %-4s mkgmap alone %s s (%s MB) | corvane-cli build, %s tiles: %s s (%s MB) = %.2fx | with --index: %s s (%s MB) = %.2fx\n' \
        "$cpus" "$a" "$(peak_mb <"$folder/alone.txt")" "$tiles" "$t" "$(peak_mb <"$folder/tiled.txt")" \
        "$(echo "$t / $a" | bc -l)" "$x" "$(peak_mb <"$folder/index.txt")" "$(echo "$x / $a" | bc -l)"
done
