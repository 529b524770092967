#!/usr/bin/env bash
# corvane-cli without --home keeps its files where the window keeps them: the per-user folder
# for an installed program, the program's own folder when it runs from a writable folder
# outside an installed tree; never the current folder. Both programs' --help name the same.
set -u
cli=$1 window=$2 sample=$3
. "$(dirname "$0")/testlib.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME="$work/data" HOME="$work/home" QT_QPA_PLATFORM=offscreen
mkdir -p "$work/usr/bin" "$work/usr/share/corvane" "$work/build/bin" "$work/elsewhere" "$HOME"
cp "$cli" "$work/usr/bin/corvane-cli"
cp "$window" "$work/usr/bin/corvane"
cp "$cli" "$work/build/bin/corvane-cli"
per_user="$XDG_DATA_HOME/Corvane"

# installed: the per-user folder, named by --help, made by the first import
expect_eq "$("$work/usr/bin/corvane-cli" --help | tail -n1)" \
    "Program folder in use: per-user folder $per_user" "installed corvane-cli --help"
expect_eq "$("$work/usr/bin/corvane" --help | grep '^Program folder in use:')" \
    "Program folder in use: per-user folder $per_user" "installed corvane --help"
[ -e "$per_user" ] && fail "--help made the per-user folder"
out=$(cd "$work/elsewhere" && "$work/usr/bin/corvane-cli" import "$sample" 2>"$work/err")
expect_eq "$?" 0 "installed import ($(cat "$work/err"))"
expect_eq "$out" "5 stops" "installed import: the count"
[ -s "$per_user/temp.mp" ] || fail "no temp.mp in the per-user folder"
expect_eq "$(ls -A "$work/elsewhere")" "" "nothing in the current folder"
[ -e "$work/usr/bin/temp.mp" ] && fail "temp.mp beside the installed program"

# a folder that cannot be made is said, and nothing is imported
rm -rf "$XDG_DATA_HOME"
printf 'not a folder' >"$XDG_DATA_HOME"
(cd "$work/elsewhere" && "$work/usr/bin/corvane-cli" import "$sample" >/dev/null 2>"$work/err")
expect_eq "$?" 1 "import into a per-user folder that cannot be made"
expect_contains "$(cat "$work/err")" "corvane-cli: Cannot make the program folder $per_user: " \
    "the reason names the folder"
rm -f "$XDG_DATA_HOME"

# run from a writable folder outside an installed tree: that folder, as the window does
expect_eq "$("$work/build/bin/corvane-cli" --help | tail -n1)" \
    "Program folder in use: program's own folder $work/build/bin" "build folder --help"
(cd "$work/elsewhere" && "$work/build/bin/corvane-cli" import "$sample" >/dev/null 2>"$work/err")
expect_eq "$?" 0 "import from the build folder ($(cat "$work/err"))"
[ -s "$work/build/bin/temp.mp" ] || fail "no temp.mp in the program's own folder"
expect_eq "$(ls -A "$work/elsewhere")" "" "nothing in the current folder"

# --home still wins, and --help says so
expect_eq "$("$work/usr/bin/corvane-cli" import "$sample" --home "$work/maps/" --help | tail -n1)" \
    "Program folder in use: folder given by --home $work/maps" "--help with --home"
finish
