#!/usr/bin/env bash
# The installed manual: well-formed HTML whose table of contents lists every section and whose
# links within the page all lead somewhere.
set -u
unpacked=$1
. "$(dirname "$0")/../cli/testlib.sh"
manual="$unpacked/root/usr/share/corvane/manual/index.html"
[ -s "$manual" ] || { fail "no manual in the package"; finish; }
out=$(xmllint --html --noout "$manual" 2>&1)
expect_eq "$?:$out" "0:" "xmllint --html"
ids=$(grep -o ' id="[^"]*"' "$manual" | sed 's/ id="\(.*\)"/\1/' | sort)
links=$(grep -o 'href="#[^"]*"' "$manual" | sed 's/href="#\(.*\)"/\1/' | sort -u)
for link in $links; do
    grep -qx "$link" <<<"$ids" || fail "the link #$link leads nowhere"
done
contents=$(sed -n '/<div id="contents">/,/<\/div>/p' "$manual" | grep -o 'href="#[^"]*"' |
    sed 's/href="#\(.*\)"/\1/')
sections=$(grep -o '<h2 id="[^"]*"' "$manual" | sed 's/<h2 id="\(.*\)"/\1/')
expect_eq "$contents" "$sections" "the contents list every section in order"
finish
