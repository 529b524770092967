#!/usr/bin/env bash
# Builds maps with the real mkgmap from an export with accents, Welsh letters, an entity and
# a street that tries to add a record of its own, and reads the labels back from the IMG as a
# device would show them: upper case by default, as written with --mixed-case.
set -u
cli=$1 img_points=$2 jar=$3
. "$(dirname "$0")/testlib.sh"
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT

# A UTF-8 export without an XML declaration; the third stop is pretty-printed.
{
    printf '<NaPTAN>\n<StopPoints>\n'
    printf '<Stop><CommonName>Cr\xc3\xa8me &amp; Co</CommonName><Street>Caf\xc3\xa9 Lane</Street>'
    printf '<Lon>-3.1791</Lon><Lat>51.4816</Lat></Stop>\n'
    printf '<Stop><CommonName>T\xc5\xb5r</CommonName><Street>Ffordd T\xc5\xb7 Gwyn</Street>'
    printf '<Lon>-4.0829</Lon><Lat>52.4153</Lat></Stop>\n'
    printf '<Stop>\n  <CommonName>Sgw&#xE2;r</CommonName>\n'
    printf '  <Street>\xe2\x80\x9cQ\xe2\x80\x9d \xe2\x80\x93 \xe2\x82\xac5</Street>\n'
    printf '  <Lon>\n    -3.9436\n  </Lon>\n  <Lat>\n    51.6214\n  </Lat>\n</Stop>\n'
    printf '<Stop><CommonName>Church</CommonName>'
    printf '<Street>Main\r\n[END]\r\n\r\n[POI]\r\nType=0x2f00\r\nLabel=Injected\r\nData0=(1,1)</Street>'
    printf '<Lon>-3.2</Lon><Lat>51.5</Lat></Stop>\n'
    printf '</StopPoints>\n</NaPTAN>\n'
} >"$home/stops.xml"
stops=4

# Builds map ID with the extra options and reads its points into $home/ID.points.
build_and_read() {
    local id=$1
    shift
    "$cli" build "$home/stops.xml" --id "$id" --mkgmap "$jar" --home "$home" "$@" \
        >/dev/null 2>"$home/err"
    expect_eq "$?" 0 "build $id exit status ($(cat "$home/err"))"
    "$img_points" "$home/$id.img" >"$home/$id.points" 2>"$home/err"
    expect_eq "$?" 0 "img_points $id exit status ($(cat "$home/err"))"
}

# Checks the points of one map against the expected labels, one per stop, in sorted order.
expect_points() {
    local points=$1 expected_labels=$2 what=$3
    # Create IMG writes levels 1 and 0 for each stop, and nothing else.
    expect_eq "$(wc -l <<<"$points")" $((stops * 2)) "$what: number of points"
    expect_eq "$(cut -f3 <<<"$points" | sort -u)" "0x200" "$what: point types"
    for level in 0 1; do
        expect_eq "$(awk -F'\t' -v l=$level '$1 == l {print $4}' <<<"$points" | LC_ALL=C sort)" \
            "$expected_labels" "$what: labels at level $level"
    done
    # The street's text stays inside its own label: no point of the injected record.
    awk -F'\t' '$3 == "0x2f00" || $4 == "Injected" || $4 == "INJECTED" ||
        ($5 + 0 == 1 && $6 + 0 == 1)' <<<"$points" | grep -q . &&
        fail "$what: a point the file did not describe: $(grep -i injected <<<"$points")"
    # The pretty-printed coordinates are a place on the map.
    local position
    position=$(awk -F'\t' '$1 == 0 && $6 < -3.9 && $6 > -4.0 {print $5, $6}' <<<"$points")
    awk -v p="$position" 'BEGIN { split(p, a, " ");
        d1 = a[1] - 51.6214; d2 = a[2] + 3.9436; if (d1 < 0) d1 = -d1; if (d2 < 0) d2 = -d2;
        exit !(d1 < 0.0001 && d2 < 0.0001) }' ||
        fail "$what: position of the pretty-printed stop: [$position]"
}

# mkgmap's default labels: upper case, accents folded, Windows-1252 punctuation spelt out.
build_and_read 63240001
expect_points "$(cat "$home/63240001.points")" '"Q" - EU5,SGWAR
CAFE LANE,CREME & CO
FFORDD TY GWYN,TWR
MAIN [END] [POI] TYPE=0X2F00 LABEL=INJECTED DATA0=(1,1),CHURCH' "default"
expect_contains "$(cat "$home/run1.bat")" " --remove-short-arcs --mapname=63240001 " "run1.bat"
grep -q -e "--code-page" -e "--lower-case" "$home/run1.bat" &&
    fail "default run1.bat: $(cat "$home/run1.bat")"

# --mixed-case: the names as written, with the accents Windows-1252 has, and w and y for the
# Welsh letters it lacks.
build_and_read 63240002 --mixed-case
expect_points "$(cat "$home/63240002.points")" $'Caf\xc3\xa9 Lane,Cr\xc3\xa8me & Co
Ffordd Ty Gwyn,Twr
Main [END] [POI] Type=0x2f00 Label=Injected Data0=(1,1),Church
\xe2\x80\x9cQ\xe2\x80\x9d \xe2\x80\x93 \xe2\x82\xac5,Sgw\xc3\xa2r' "--mixed-case"
expect_contains "$(cat "$home/run1.bat")" \
    " --code-page=1252 --lower-case --remove-short-arcs --mapname=63240002 " "mixed-case run1.bat"
finish
