#!/usr/bin/env bash
# The command line's options for maps on the road: kinds, indicator, region, and the copy
# of a built map onto a device, with the real mkgmap.
set -u
cli=$1 sample=$2 jar=$3
. "$(dirname "$0")/testlib.sh"
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT

# The sample's stops: AtcoCodes 639000011 to 639000015, latitudes 55.8606 to 55.8800.
labels() { grep '^Label=' "$home/temp.mp" | sort -u | tr -d '\r' | tr '\n' ';'; }

# a region of the sample's own area keeps every stop and writes what no region writes
"$cli" import "$sample" --home "$home" >/dev/null 2>&1
expect_eq "$?" 0 "import without a region"
cp "$home/temp.mp" "$home/plain.mp"
out=$("$cli" import "$sample" --area " 639 " --home "$home" 2>"$home/err")
expect_eq "$?" 0 "import with the sample's area"
expect_eq "$out" "5 stops" "all stops of area 639"
expect_eq "$(cat "$home/err")" "" "nothing left out"
cmp -s "$home/temp.mp" "$home/plain.mp" || fail "an area holding every stop changed temp.mp"

# another area keeps none and says how many were left out
out=$("$cli" import "$sample" --area 010,020 --home "$home" 2>"$home/err")
expect_eq "$?" 0 "import with another area"
expect_eq "$out" "0 stops" "no stops of areas 010 and 020"
expect_eq "$(cat "$home/err")" "5 stops outside the region were left out." "left-out summary"
expect_eq "$(grep -c '^\[POI\]' "$home/temp.mp")" 0 "no records for stops left out"

# a box: its edges belong to it
out=$("$cli" import "$sample" --bbox 55.8606,-4.26,55.8642,-4.25 --home "$home" 2>"$home/err")
expect_eq "$out" "3 stops" "stops inside the box"
expect_eq "$(labels)" "Label=George Square,Queen Street;Label=Main Road,Church;Label=Station Road;" \
    "labels inside the box"
expect_eq "$(cat "$home/err")" "2 stops outside the region were left out." "box summary"

# kinds and the indicator leave a block file, which has neither, as it is
"$cli" import "$sample" --kind-type bus=2f17 --kind-type other=2f00 --indicator --home "$home" \
    >/dev/null 2>"$home/err"
expect_eq "$?" 0 "import of a block file with kinds and the indicator ($(cat "$home/err"))"
cmp -s "$home/temp.mp" "$home/plain.mp" || fail "kinds or the indicator changed a block file's map"

# options that are not usable
for args in "--kind-type coach=2f17" "--kind-type bus=0" "--kind-type bus=2g" "--kind-type bus" \
    "--area 010,,020" "--bbox 1,2,3" "--bbox 52,0,51,1" "--bbox" "--install-to x" \
    "--indicator=1"; do
    # shellcheck disable=SC2086
    out=$("$cli" import "$sample" $args --home "$home" 2>"$home/err")
    expect_eq "$?" 2 "bad usage [$args]"
    expect_eq "$out" "" "nothing on standard output for [$args]"
done
"$cli" import "$sample" --kind-type coach=2f17 --home "$home" >/dev/null 2>"$home/err"
expect_eq "$?" 2 "an unknown kind"
expect_contains "$(cat "$home/err")" "KIND is one of bus, rail, tram, ferry, air, taxi, other" \
    "kind refusal names the kinds"

# onto a device: its mount point holds a Garmin folder, and the map goes there
mkdir -p "$home/device/Garmin"
out=$("$cli" build "$sample" --id 63240001 --mkgmap "$jar" --home "$home" \
    --install-to "$home/device" 2>"$home/err")
expect_eq "$?" 0 "build onto the device ($(cat "$home/err"))"
expect_eq "$(sed -E 's/ in [0-9]+\.[0-9] s\.$/ in T s./' <<<"$out")" "5 stops
Map 63240001.img built: 5 stops in T s.
$home/63240001.img
$home/device/Garmin/63240001.img" "the count, the build, the map and where it went"
cmp -s "$home/63240001.img" "$home/device/Garmin/63240001.img" || fail "the copy differs from the map"
expect_eq "$(ls -A "$home/device/Garmin")" "63240001.img" "nothing else on the device"

# a map already there is kept without --yes, replaced with it
echo "old map" >"$home/device/Garmin/63240001.img"
out=$("$cli" build "$sample" --id 63240001 --mkgmap "$jar" --home "$home" --yes \
    --install-to "$home/device/Garmin" 2>"$home/err")
expect_eq "$?" 0 "build onto the device with --yes"
cmp -s "$home/63240001.img" "$home/device/Garmin/63240001.img" || fail "--yes did not replace it"
echo "old map" >"$home/device/Garmin/63240001.img"
rm "$home/63240001.img"
"$cli" build "$sample" --id 63240001 --mkgmap "$jar" --home "$home" \
    --install-to "$home/device" >/dev/null 2>"$home/err"
expect_eq "$?" 1 "a map on the device without --yes"
expect_contains "$(cat "$home/err")" "63240001.img exists on the device." "the question"
expect_contains "$(cat "$home/err")" "No (give --yes to answer Yes)" "the answer"
expect_eq "$(cat "$home/device/Garmin/63240001.img")" "old map" "the map on the device stays"

# as gmapsupp.img, the one name older devices read: only with --install-to
rm -f "$home/63240001.img"
"$cli" build "$sample" --id 63240001 --mkgmap "$jar" --home "$home" --as-gmapsupp \
    >/dev/null 2>"$home/err"
expect_eq "$?" 2 "--as-gmapsupp without --install-to"
expect_contains "$(cat "$home/err")" "--as-gmapsupp needs --install-to DIR" "its refusal"
mkdir -p "$home/old/Garmin"
out=$("$cli" build "$sample" --id 63240001 --mkgmap "$jar" --home "$home" --as-gmapsupp \
    --install-to "$home/old" 2>"$home/err")
expect_eq "$?" 0 "build onto the device as gmapsupp.img ($(cat "$home/err"))"
expect_eq "$(tail -n 1 <<<"$out")" "$home/old/Garmin/gmapsupp.img" "where it went"
cmp -s "$home/63240001.img" "$home/old/Garmin/gmapsupp.img" || fail "the gmapsupp.img differs"
expect_eq "$(ls -A "$home/old/Garmin")" "gmapsupp.img" "nothing else on the device"
# another map's gmapsupp.img there: refused without --yes, replaced with it
echo "another map" >"$home/old/Garmin/gmapsupp.img"
"$cli" build "$sample" --id 63240001 --mkgmap "$jar" --home "$home" --yes --as-gmapsupp \
    --install-to "$home/old" >/dev/null 2>"$home/err"
expect_eq "$?" 0 "as gmapsupp.img with --yes ($(cat "$home/err"))"
cmp -s "$home/63240001.img" "$home/old/Garmin/gmapsupp.img" || fail "--yes did not replace it"
echo "another map" >"$home/old/Garmin/gmapsupp.img"
rm "$home/63240001.img"
"$cli" build "$sample" --id 63240001 --mkgmap "$jar" --home "$home" --as-gmapsupp \
    --install-to "$home/old" >/dev/null 2>"$home/err"
expect_eq "$?" 1 "another map's gmapsupp.img without --yes"
question="gmapsupp.img exists on the device.|It may be another map: a device that reads only \
this name shows one map.|Replace this file? No (give --yes to answer Yes)|"
[[ $(tr '\n' '|' <"$home/err") == *"$question"* ]] ||
    fail "the question and its answer: [$question] not in [$(cat "$home/err")]"
expect_contains "$(cat "$home/err")" \
    "corvane-cli: the map was not copied; $home/old/Garmin/gmapsupp.img is left as it was." \
    "what became of it"
expect_eq "$(cat "$home/old/Garmin/gmapsupp.img")" "another map" "the other map stays"
expect_eq "$(ls -A "$home/old/Garmin")" "gmapsupp.img" "no half copy beside it"

# a device folder that is not there
"$cli" build "$sample" --id 63240002 --mkgmap "$jar" --home "$home" \
    --install-to "$home/unplugged" >/dev/null 2>"$home/err"
expect_eq "$?" 1 "a missing device"
expect_contains "$(cat "$home/err")" "The device folder $home/unplugged is not there." "missing device"
finish
