#!/usr/bin/env bash
# corvane-cli on packed exports: a zip file of several members imports the one document and
# says so, a map built from it holds the points of the plain file's map (read back from the
# IMG), gzip, xz and bzip2 files import as the plain file does whatever their names, files of
# no kind hold no stops, and a file cut short keeps the stops before the cut, names the file
# and fails.
set -u
cli=$1 source=$2 img_points=$3 jar=$4
. "$(dirname "$0")/testlib.sh"
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
cd "$home" || exit 1

for tool in zip gzip xz bzip2; do
    command -v "$tool" >/dev/null || fail "$tool is not installed"
done

# Runs a command; out, err and status hold what it gave.
run() {
    out=$("$cli" "$@" --home "$home" 2>"$home/err")
    status=$?
    err=$(cat "$home/err")
}

mkdir NaPTAN
cp "$source" NaPTAN/export.xml
echo "Open Government Licence" >licence.txt
zip -q NaPTANxml.zip licence.txt NaPTAN/export.xml || fail "zip"

run import "$source"
expect_eq "$status" 0 "plain file: import succeeds"
plain_out=$out plain_err=$err plain_mp=$(cat temp.mp)

run import NaPTANxml.zip
expect_eq "$status" 0 "zip file: import succeeds ($err)"
expect_eq "$out" "$plain_out" "zip file: the count"
expect_eq "$(head -1 <<<"$err")" "Read NaPTAN/export.xml from NaPTANxml.zip." "zip file: the member"
expect_eq "$(tail -n +2 <<<"$err")" "$plain_err" "zip file: the messages of the plain file"
expect_eq "$(cat temp.mp)" "$plain_mp" "zip file: the map source"

# The map of the zip file holds the points of the plain file's map.
points() {
    rm -f 63240003.img
    "$cli" build "$1" --id 63240003 --yes --mkgmap "$jar" --home "$home" >/dev/null 2>err
    expect_eq "$?" 0 "build $1 ($(cat err))"
    "$img_points" 63240003.img | sort
}
plain_points=$(points "$source")
[ -n "$plain_points" ] || fail "the plain file's map holds points"
expect_eq "$(points NaPTANxml.zip)" "$plain_points" "the zip file's map"
# A download named for neither format is built as what it holds.
gzip -c "$source" >download.bin
expect_eq "$(points download.bin)" "$plain_points" "a gzipped export named download.bin"

gzip -c "$source" >export.xml
xz -c "$source" >export.gz
bzip2 -c "$source" >export.bin
for name in export.xml export.gz export.bin; do
    run import "$name"
    expect_eq "$status" 0 "$name: import succeeds ($err)"
    expect_eq "$out" "$plain_out" "$name: the count"
    expect_eq "$err" "$plain_err" "$name: the messages"
    expect_eq "$(cat temp.mp)" "$plain_mp" "$name: the map source"
done

# Files of no kind, whatever their names, and a zip file without a member to read.
printf 'not a zip file' >binary.zip
echo "Bus times are on the web site." | gzip -c >notes.gz
cp "$source" a.xml
cp "$source" b.xml
zip -q two.zip a.xml b.xml
for name in binary.zip notes.gz two.zip; do
    run import "$name"
    expect_eq "$status" 1 "$name: import fails"
    expect_contains "$err" "corvane-cli: $name holds no NaPTAN stops." "$name: named on stderr"
done
expect_contains "$err" "two.zip holds neither Stops.csv nor one XML file: a.xml, b.xml." \
    "two.zip: its members named"

# A zip file cut in the middle of a large document.
{
    echo '<?xml version="1.0"?><NaPTAN xmlns="http://www.naptan.org.uk/"><StopPoints>'
    for i in $(seq 1 3000); do
        printf '<StopPoint><AtcoCode>A%d</AtcoCode><Descriptor><CommonName>Stop %d</CommonName></Descriptor>' "$i" "$i"
        printf '<Place><Location><Longitude>-1.%d</Longitude><Latitude>52.%d</Latitude></Location></Place></StopPoint>\n' "$((i * 7919 % 100000))" "$((i * 104729 % 100000))"
    done
    echo '</StopPoints></NaPTAN>'
} >large.xml
zip -q large.zip large.xml
head -c "$(($(stat -c %s large.zip) / 2))" large.zip >cut.zip
run import cut.zip
expect_eq "$status" 1 "cut zip file: import fails"
expect_contains "$err" "cut.zip is damaged: " "cut zip file: named with its damage"
kept=${out% stops}
kept=${kept//,/}
if ! { [ "$kept" -gt 750 ] && [ "$kept" -lt 3000 ]; }; then
    fail "cut zip file: the stops before the cut: [$out]"
fi
finish
