#!/usr/bin/env bash
# corvane-cli on files that hold no NaPTAN stops (an empty file, an HTML error page saved as
# .xml, UTF-32, a download cut before its root element, a StopPoint document without
# StopPoints): each is named on stderr and fails, import and build alike; a long licence
# comment in front of the root does not hide a StopPoint document.
set -u
cli=$1
. "$(dirname "$0")/testlib.sh"
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
cd "$home" || exit 1

# Runs a command; out, err and status hold what it gave.
run() {
    out=$("$cli" "$@" --home "$home" 2>"$home/err")
    status=$?
    err=$(cat "$home/err")
}

declaration='<?xml version="1.0" encoding="UTF-8"?>'
stop_point='<StopPoint><AtcoCode>A1</AtcoCode><Descriptor><CommonName>Church</CommonName>
</Descriptor><Place><Location><Translation><Longitude>-1.5</Longitude><Latitude>52.1</Latitude>
</Translation></Location></Place></StopPoint>'
naptan() { printf '%s\n<NaPTAN xmlns="http://www.naptan.org.uk/"><StopPoints>%s</StopPoints></NaPTAN>\n' \
    "$declaration" "$1"; }
licence() { printf '<!-- %s -->\n' "$(head -c "$1" /dev/zero | tr '\0' 'L')"; }

: >empty.xml
printf '<!DOCTYPE html>\n<html><head><title>404 Not Found</title></head><body><h1>Not Found</h1></body></html>\n' >error_page.xml
naptan "$stop_point" | iconv -f UTF-8 -t UTF-32 >utf32.xml
naptan "$stop_point" | head -c 46 >cut.xml
naptan "" >no_stop_points.xml
{ printf '%s\n' "$declaration"; licence 70000; naptan "$stop_point" | tail -n +2; } >licence.xml

# name, count printed
for case in "empty.xml -1 stops" "error_page.xml 0 stops" "utf32.xml 0 stops" "cut.xml 0 stops" \
    "no_stop_points.xml 0 stops"; do
    read -r name count <<<"$case"
    run import "$name"
    expect_eq "$status" 1 "$name: import fails"
    expect_eq "$out" "$count" "$name: the count the window shows"
    expect_contains "$err" "corvane-cli: $name holds no NaPTAN stops." "$name: named on stderr"
    if grep -qF " stops read: " <<<"$err"; then fail "$name: a summary besides: [$err]"; fi
    run build "$name" --id 11110001 --mkgmap "$home/no_mkgmap.jar"
    expect_eq "$status" 1 "$name: build fails"
    expect_contains "$err" "corvane-cli: $name holds no NaPTAN stops." "$name: build names it"
    [ ! -e "$home/11110001.img" ] || fail "$name: no map is built"
done

# The file is named as the user gave it.
run import "$home/./error_page.xml"
expect_contains "$err" "corvane-cli: $home/./error_page.xml holds no NaPTAN stops." \
    "named as given"

run import licence.xml
expect_eq "$status" 0 "licence comment: import succeeds"
expect_eq "$out" "1 stop" "licence comment: the stop is read"
expect_eq "$err" "1 stop read: 1 imported." "licence comment: the summary alone"

# Stops that a region leaves out were in the file: not a file without stops.
run import licence.xml --bbox 10,10,11,11
expect_eq "$status" 0 "all outside the region: import succeeds"
expect_eq "$out" "0 stops" "all outside the region: none kept"
if grep -qF "holds no NaPTAN stops" <<<"$err"; then fail "all outside the region: [$err]"; fi

finish
