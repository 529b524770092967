#!/usr/bin/env bash
# The unpacked corvane-cli builds the sample map with the real mkgmap; its manual page is
# made from its --help.
set -u
unpacked=$1 sample=$2
. "$(dirname "$0")/../cli/testlib.sh"
cli="$unpacked/root/usr/bin/corvane-cli"
[ -f /usr/share/mkgmap/mkgmap.jar ] || { fail "mkgmap is not installed"; finish; }
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT

out=$("$cli" build "$sample" --id 11110001 --yes --home "$home" 2>"$home/err")
expect_eq "$?" 0 "installed corvane-cli build ($(cat "$home/err"))"
expect_eq "$(tail -n1 <<<"$out")" "$home/11110001.img" "map path"
img="$home/11110001.img"
[ -s "$img" ] || { fail "no map built"; finish; }
expect_eq "$(dd if="$img" bs=1 skip=16 count=6 2>/dev/null)" "DSKIMG" "IMG signature"
expect_eq "$(dd if="$img" bs=1 skip=65 count=6 2>/dev/null)" "GARMIN" "Garmin signature"
for part in TRE RGN LBL; do
    grep -qa "11110001$part" "$img" || fail "the map holds no $part subfile"
done
expect_eq "$(grep -c '^\[POI\]' "$home/temp.mp")" 10 "two records per stop of the sample"

# the picture of the stops, drawn headless with the Qt libraries the package depends on
out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$cli" preview "$sample" --out "$home/stops.png" \
    --size 200x150 2>"$home/err")
expect_eq "$?" 0 "installed corvane-cli preview ($(cat "$home/err"))"
expect_eq "$out" "$home/stops.png" "picture path"
expect_eq "$(head -c 8 "$home/stops.png" | od -An -tx1 | tr -d ' \n')" "89504e470d0a1a0a" "PNG signature"

expect_eq "$("$cli" --version | head -n1)" "corvane-cli (Corvane) 0.13" "installed --version"
page=$(zcat "$unpacked/root/usr/share/man/man1/corvane-cli.1.gz")
expect_contains "$page" ".SH NAME" "manual page NAME section"
expect_contains "$page" '\fB\-\-mkgmap\fR JAR' "manual page lists --mkgmap"
window_page=$(zcat "$unpacked/root/usr/share/man/man1/corvane.1.gz")
expect_contains "$window_page" '\fB\-\-home\fR DIR' "corvane manual page lists --home"
grep -q "Program folder in use" <<<"$window_page" && fail "the manual page names the build's folder"
for name in corvane corvane-cli; do
    page=$(zcat "$unpacked/root/usr/share/man/man1/$name.1.gz")
    for section in '.SH "EXIT STATUS"' '.SH ENVIRONMENT' '.SH FILES' '.SH EXAMPLES' '.SH "SEE ALSO"'; do
        expect_contains "$page" "$section" "$name(1) has its $section section"
    done
    expect_contains "$(sed -n '/^\.SH "SEE ALSO"/,$p' <<<"$page")" ".BR mkgmap (1)" \
        "$name(1) points to mkgmap(1)"
    # man reads it without a complaint.
    expect_eq "$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l \
        "$unpacked/root/usr/share/man/man1/$name.1.gz" 2>&1 >/dev/null)" "" "man on $name(1)"
done
finish
