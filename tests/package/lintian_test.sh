#!/usr/bin/env bash
# lintian on the package: no error, no warning, and none of the hardening tags (which lintian
# gives as information) for either program; and the programs as unpacked bind every symbol
# at start, call the fortified C library functions and have the stack protector. Under CI a
# missing lintian is a failure.
set -u
deb_folder=$1 root=$2
. "$(dirname "$0")/../cli/testlib.sh"
if ! command -v lintian >/dev/null; then
    [ "${CI:-}" = true ] && { echo "FAIL: lintian is not installed" >&2; exit 1; }
    echo "skipped: needs lintian"
    exit 0
fi
debs=("$deb_folder"/corvane_*_*.deb)
[ -f "${debs[0]}" ] || { fail "no package in $deb_folder"; finish; }
# lintian leaves a file or two in its TMPDIR: it gets one of its own.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
report=$(TMPDIR=$scratch lintian --info --display-info --no-tag-display-limit "${debs[0]}" 2>&1)
expect_eq "$?" 0 "lintian's exit status: $report"
# The sanitizer build instruments the programs its own way, without the hardening flags.
hardened=true
if nm -D "$root/usr/bin/corvane-cli" 2>/dev/null | grep -q ' U __asan_init'; then
    echo "note: the programs are built with AddressSanitizer; the hardening checks are left out" >&2
    hardened=false
fi
tags='^(E|W): '
$hardened && tags='^(E|W): |hardening-'
found=$(grep -E "$tags" <<<"$report")
expect_eq "$found" "" "lintian's errors, warnings and hardening tags"
if ! $hardened; then finish; exit 0; fi
for program in corvane corvane-cli; do
    binary="$root/usr/bin/$program"
    expect_contains "$(readelf -d "$binary")" "BIND_NOW" "$program binds every symbol at start"
    expect_contains "$(readelf -lW "$binary")" "GNU_RELRO" "$program has a read-only relocation table"
    imports=$(nm -D --undefined-only "$binary")
    expect_contains "$imports" "__stack_chk_fail" "$program has the stack protector"
    grep -qE ' U __[a-z_]+_chk(@|$)' <<<"$imports" ||
        fail "$program calls no fortified function"
done
finish
