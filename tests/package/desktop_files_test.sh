#!/usr/bin/env bash
# The installed desktop entry and AppStream file pass their validators and point at each other.
set -u
unpacked=$1
. "$(dirname "$0")/../cli/testlib.sh"
share="$unpacked/root/usr/share"
desktop="$share/applications/org.example.corvane.desktop"
out=$(desktop-file-validate "$desktop" 2>&1)
expect_eq "$?:$out" "0:" "desktop-file-validate"
out=$(appstreamcli validate --no-net "$share/metainfo/org.example.corvane.metainfo.xml" 2>&1)
expect_eq "$?" 0 "appstreamcli validate: $out"
expect_eq "$(grep '^Exec=' "$desktop")" "Exec=corvane %f" "the entry opens one file"
expect_eq "$(grep '^Categories=' "$desktop")" "Categories=Education;Geography;Maps;" "categories"
expect_eq "$(grep '^StartupWMClass=' "$desktop")" "StartupWMClass=Corvane" "the window's class"
icon=$(sed -n 's/^Icon=//p' "$desktop")
[ -f "$share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "no icon named $icon"
expect_contains "$(cat "$share/metainfo/org.example.corvane.metainfo.xml")" \
    '<launchable type="desktop-id">org.example.corvane.desktop</launchable>' "metainfo launchable"
finish
