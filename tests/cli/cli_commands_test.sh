#!/usr/bin/env bash
# The command line's import, its refusals and its usage errors.
set -u
cli=$1 sample=$2 data=$3
. "$(dirname "$0")/testlib.sh"
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT

# import: prints the count, writes temp.mp, removes the stale exchange file
echo stale >"$home/bus2.gpx"
out=$("$cli" import "$sample" --home "$home" 2>"$home/err"); status=$?
expect_eq "$status" 0 "import exit status"
expect_eq "$out" "5 stops" "stop count"
expect_eq "$(grep -c '^\[POI\]' "$home/temp.mp")" 15 "three records per stop"
[ -e "$home/bus2.gpx" ] && fail "bus2.gpx was not removed"
expect_eq "$(cat "$home/err")" "" "no messages for a clean file"

# field failures become one line each, naming the stop
"$cli" import "$data/import_fixture.xml" --home "$home" >/dev/null 2>"$home/err"
expect_eq "$?" 0 "import with field failures"
expect_contains "$(cat "$home/err")" "Stop 3: Tag <CommonName> not found" "missing common name"
expect_eq "$(wc -l <"$home/err")" 3 "one line per failure"

# type refusals write nothing and exit 1
cp "$home/temp.mp" "$home/before.mp"
for type in 0 0000 zz; do
    "$cli" import "$sample" --type "$type" --home "$home" >/dev/null 2>"$home/err"
    expect_eq "$?" 1 "type $type exit status"
    cmp -s "$home/temp.mp" "$home/before.mp" || fail "type $type changed temp.mp"
done
expect_eq "$(cat "$home/err")" "Invalid type:zz" "not a hexadecimal type"
"$cli" import "$sample" --type 0 --home "$home" >/dev/null 2>"$home/err"
expect_eq "$(cat "$home/err")" "Invalid type." "zero type message"

# a type with blanks around it is written trimmed
"$cli" import "$sample" --type " 2f " --home "$home" >/dev/null 2>&1
expect_eq "$?" 0 "import with a type in blanks"
grep -q $'^Type=0x2f\r$' "$home/temp.mp" || fail "trimmed type"

# a file that is not there
"$cli" import "$home/missing.xml" --home "$home" >/dev/null 2>"$home/err"
expect_eq "$?" 1 "missing input"
expect_contains "$(cat "$home/err")" "missing.xml" "missing input names the file"

# a count that cannot be printed is a failure
"$cli" import "$sample" --home "$home" >/dev/full 2>/dev/null
expect_eq "$?" 1 "import with a full standard output"

# a file that cannot be read in full is a failure, whatever was printed. AddressSanitizer
# reserves terabytes of address space for its shadow memory, so a program built with it
# cannot start under a limit of the address space at all: there the case cannot be made.
if nm -D "$cli" 2>/dev/null | grep -q ' U __asan_init'; then
    echo "note: $cli is built with AddressSanitizer; the case of a memory limit is left out" >&2
else
    truncate -s 3G "$home/huge.xml"
    (ulimit -v 1000000; "$cli" import "$home/huge.xml" --home "$home" >"$home/out" 2>"$home/err")
    expect_eq "$?" 1 "import of a file too large for the memory allowed"
    [ -s "$home/err" ] || fail "no message for the file that could not be read"
    rm -f "$home/huge.xml"
fi
# a file without read permission, as a user to whom the bits apply (root reads it anyway)
own="$home/own"
unprivileged_folder "$own" "$home" || fail "the unprivileged user cannot reach $own"
as_unprivileged sh -c 'printf "<Stop>" >"$1/secret.xml" && chmod 000 "$1/secret.xml"' - "$own"
expect_eq "$?" 0 "the unprivileged user writes in its own folder"
# A copy of the program, for a build tree closed to others.
cp "$cli" "$own/corvane-cli"
as_unprivileged "$own/corvane-cli" import "$own/secret.xml" --home "$own" >/dev/null 2>"$home/err"
expect_eq "$?" 1 "import of a file without read permission"
expect_contains "$(cat "$home/err")" "Permission denied" "the reason the file was not read"
rm -rf "$own"

# a link at the lock's name: the import is refused and the file behind it left alone
mkdir "$home/linked"
printf 'keep me' >"$home/victim"
ln -s "$home/victim" "$home/linked/corvane.lock"
"$cli" import "$sample" --home "$home/linked" >"$home/out" 2>"$home/err"
expect_eq "$?" 1 "import with a link at the lock's name"
expect_contains "$(cat "$home/err")" "$home/linked/corvane.lock" "the refusal names the lock"
expect_eq "$(cat "$home/victim")" "keep me" "the file behind the lock's link"
[ ! -e "$home/linked/temp.mp" ] || fail "a refused import wrote temp.mp"
rm -rf "$home/linked" "$home/victim"

# usage
help=$("$cli" --help); expect_eq "$?" 0 "--help"
expect_eq "$(head -n1 <<<"$help")" "Usage: corvane-cli import FILE [--type HEX] [--all-stops] [--home DIR]" \
    "--help begins with the usage"
expect_contains "$help" "      --version       output version information and exit" "--help lists --version"
expect_eq "$("$cli" build "$sample" --help)" "$help" "--help after a command"
version=$("$cli" --version); expect_eq "$?" 0 "--version"
"$cli" --help >/dev/full 2>/dev/null; expect_eq "$?" 1 "--help to a full standard output"
expect_eq "$(head -n1 <<<"$version")" "corvane-cli (Corvane) 0.13" "--version first line"
expect_contains "$version" "There is NO WARRANTY" "--version licence lines"
# --mixed-case is an option of build alone, and takes no value.
for args in "" "frobnicate x" "import" "build $sample" "import $sample --type" "import a b" \
    "import $sample --mixed-case" "build $sample --id 11110001 --mixed-case=1"; do
    # shellcheck disable=SC2086
    out=$("$cli" $args 2>"$home/err")
    expect_eq "$?" 2 "bad usage [$args]"
    expect_eq "$out" "" "nothing on standard output for bad usage [$args]"
    expect_eq "$(tail -n1 "$home/err")" "Try 'corvane-cli --help' for more information." \
        "bad usage points to --help [$args]"
done

# build checks come before anything is written
"$cli" build "$sample" --id 1111000 --mkgmap /no/such/mkgmap.jar --home "$home" >/dev/null 2>"$home/err"
expect_eq "$?" 1 "build with a missing jar"
expect_eq "$(cat "$home/err")" \
    "No mkgmap.jar at /no/such/mkgmap.jar (given with --mkgmap); give the path of mkgmap.jar with --mkgmap JAR." \
    "missing jar message"
touch "$home/mkgmap.jar"
"$cli" build "$sample" --id "1111000;" --mkgmap "$home/mkgmap.jar" --home "$home" >/dev/null 2>"$home/err"
expect_eq "$(cat "$home/err")" "ID needs to be 8 digits long" "pasted ID"
"$cli" build "$sample" --id 11110001 --priority 10 --mkgmap "$home/mkgmap.jar" --home "$home" >/dev/null 2>"$home/err"
expect_eq "$?" 1 "low priority without --yes"
expect_contains "$(cat "$home/err")" "Priority is lower then 20." "priority question"
[ -e "$home/run1.bat" ] && fail "a refused build wrote run1.bat"

# a jar that is not a jar: the compiler fails and the attempt is reported
"$cli" build "$sample" --id 11110001 --mkgmap "$home/mkgmap.jar" --home "$home" >/dev/null 2>"$home/err"
expect_eq "$?" 1 "build with a broken jar"
expect_contains "$(cat "$home/err")" "Attempt not successful." "failed build message"
finish
