#!/usr/bin/env bash
# The mime type the package installs: with it in a shared-mime-info database, a NaPTAN export
# (of either kind, whatever its namespace prefix) is application/x-naptan+xml, and any other
# XML file stays application/xml, so the desktop entry, which claims only the NaPTAN type,
# does not make Corvane the program for every XML file.
set -u
unpacked=$1 data=$2
. "$(dirname "$0")/../cli/testlib.sh"
for tool in update-mime-database gio; do
    if ! command -v "$tool" >/dev/null; then
        [ "${CI:-}" = true ] && { echo "FAIL: $tool is not installed" >&2; exit 1; }
        echo "skipped: needs $tool"
        exit 0
    fi
done
share="$unpacked/root/usr/share"
package="$share/mime/packages/org.example.corvane.xml"
[ -s "$package" ] || { fail "no mime type in the package"; finish; }
expect_eq "$(grep '^MimeType=' "$share/applications/org.example.corvane.desktop")" \
    "MimeType=application/x-naptan+xml;" "the entry claims the NaPTAN type alone"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/share/mime/packages" "$work/files"
cp "$package" "$work/share/mime/packages/"
update-mime-database "$work/share/mime" >/dev/null 2>&1 || fail "update-mime-database"

content_type() {
    XDG_DATA_HOME="$work/share" XDG_DATA_DIRS="$work/share:/usr/share" \
        gio info -a standard::content-type "$1" 2>/dev/null | sed -n 's/^ *standard::content-type: //p'
}
cp "$data/naptan2/default_namespace.xml" "$work/files/stops.xml"
cp "$data/naptan2/prefixed_namespace.xml" "$work/files/prefixed.xml"
cp "$data/import_fixture.xml" "$work/files/blocks.xml"
printf '<?xml version="1.0"?>\n<note>NaPTAN stops: see http://www.naptan.org.uk/</note>\n' \
    >"$work/files/note.xml"
printf '<?xml version="1.0"?>\n<svg xmlns="http://www.w3.org/2000/svg"/>\n' >"$work/files/image.xml"
for case in "stops.xml application/x-naptan+xml" "prefixed.xml application/x-naptan+xml" \
    "blocks.xml application/x-naptan+xml" "note.xml application/xml" "image.xml application/xml"; do
    read -r name type <<<"$case"
    expect_eq "$(content_type "$work/files/$name")" "$type" "the type of $name"
done
# The type is an XML type: programs for XML files are still offered for it.
expect_contains "$(cat "$work/share/mime/subclasses")" "application/x-naptan+xml application/xml" \
    "a sub-class of application/xml"
finish
