#!/usr/bin/env bash
# What corvane-cli tells the user when an option cannot be taken as given: an empty --home, a
# region option given twice, a type mkgmap would fail on, a device folder that is a file, a
# stop left out of the region, a grid reference off its grid.
set -u
cli=$1 sample=$2 data=$3 jar=$4
. "$(dirname "$0")/testlib.sh"
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
cd "$home" || exit 1
[ -f "$jar" ] || fail "mkgmap is needed: no $jar"

# Runs a command in the program folder; out, err and status hold what it gave.
run() {
    out=$("$cli" "$@" 2>"$home/err")
    status=$?
    err=$(cat "$home/err")
}
try_help="Try 'corvane-cli --help' for more information."

# The command line is refused as a whole: nothing is written, not even in the current folder.
for case in "--home=|--home needs a folder" \
    "--home=:--area 639 --area 010|--area given twice: give all its codes in one --area" \
    "--home=:--bbox 55,-5,56,-4 --bbox=55,-5,57,-4|--bbox given twice: give all its edges in one --bbox"; do
    args=${case%%|*} message=${case#*|}
    args=${args/--home=:/--home $home }
    # shellcheck disable=SC2086
    run import "$sample" $args
    expect_eq "$status" 2 "[$args]: exit status"
    expect_eq "$out" "" "[$args]: nothing on standard output"
    expect_eq "$err" "corvane-cli: $message
$try_help" "[$args]: message"
done
[ ! -e "$home/temp.mp" ] || fail "a refused command line wrote temp.mp"

# A program folder that is not there is named as such, and nothing is read or written.
for command in import "build --id 11110001 --mkgmap $jar"; do
    # shellcheck disable=SC2086
    run $command "$sample" --home "$home/missing"
    expect_eq "$status" 1 "[$command] into a missing folder: exit status"
    expect_eq "$out" "" "[$command] into a missing folder: nothing on standard output"
    expect_eq "$err" "corvane-cli: the program folder $home/missing is not there." \
        "[$command] into a missing folder: message"
done
[ ! -e "$home/missing" ] || fail "a missing program folder was made"

# An area and a box together are one region.
run import "$sample" --area 639 --bbox 55.86,-4.3,55.87,-4.2 --home "$home"
expect_eq "$status" 0 "area and box: exit status"
expect_eq "$out" "4 stops" "area and box: the stops in both"
expect_eq "$err" "1 stop outside the region was left out." "one stop left out: singular"

# Types mkgmap would fail on are refused before anything is read.
for type in 12345 0101 2f20 20000; do
    message="Invalid type: mkgmap builds no POI of type $type. It builds 01 to FF, 0100 to 1000 ending in 00, 1100 to FFFF ending in 00 to 3F (00 to 1F for 16xx to 1Dxx, 2Axx to 30xx and 64xx to 66xx), and 10000 to 1FFFF ending in 00 to 1F."
    run import "$sample" --type "$type" --home "$home"
    expect_eq "$status" 1 "import --type $type: exit status"
    expect_eq "$err" "$message" "import --type $type: message"
    run build "$sample" --id 11110001 --type "$type" --mkgmap "$jar" --home "$home"
    expect_eq "$status" 1 "build --type $type: exit status"
    expect_eq "$err" "$message" "build --type $type: message"
    [ ! -e "$home/11110001.img" ] || fail "build --type $type: a map was built"
done
# The edges of what it builds are built.
for type in 1d1f 803f 1ff1f; do
    run build "$sample" --id 11110002 --type "$type" --mkgmap "$jar" --home "$home" --yes
    expect_eq "$status" 0 "build --type $type: exit status ($err)"
    [ -s "$home/11110002.img" ] || fail "build --type $type: no map"
done

# A device folder that is a file, and one that is not there.
: >"$home/not_a_folder"
run build "$sample" --id 11110003 --mkgmap "$jar" --home "$home" --install-to "$home/not_a_folder"
expect_eq "$status" 1 "--install-to a file: exit status"
expect_eq "$err" "corvane-cli: The device folder $home/not_a_folder is not a folder." \
    "--install-to a file: message"
run build "$sample" --id 11110003 --mkgmap "$jar" --home "$home" --yes --install-to "$home/gone"
expect_eq "$status" 1 "--install-to nothing: exit status"
expect_contains "$err" "The device folder $home/gone is not there. Is the device connected and mounted?" \
    "--install-to nothing: message"

# A grid reference off its grid is left out, with where it lands and the grid's area.
run import "$data/grid_outside.xml" --home "$home"
expect_eq "$status" 0 "grid outside: exit status"
expect_eq "$out" "2 stops" "grid outside: the stops on their grid"
expect_contains "$err" "Stop OUT1 left out with a grid reference outside its grid: easting -500000 and northing 180000 give longitude -14.798061, latitude 50.812514, outside the area of use of OSGB36 / British National Grid (EPSG:27700) (longitude -9.00 to 2.01, latitude 49.75 to 61.01)" \
    "grid outside: OUT1"
expect_contains "$err" "5 stops read: 2 imported (2 with coordinates from their grid reference), 3 left out with a grid reference outside its grid (OUT1, OUT2, OUT3)." \
    "grid outside: summary"

finish
