#!/usr/bin/env bash
# The shell tests' own helpers: a check that fails anywhere in a script fails the script,
# including inside $(...), a pipe, a subshell or a captured function, and nothing is left in
# TMPDIR.
set -u
lib="$(dirname "$0")/testlib.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export TMPDIR="$work/tmp"
mkdir "$TMPDIR"
status=0
report() { echo "FAIL: $*" >&2; status=1; }

# Runs BODY as a script that sources the helpers; sets out, err and code.
run_script() {
    printf '. %q\n%s\nfinish\n' "$lib" "$1" >"$work/script.sh"
    out=$(bash "$work/script.sh" 2>"$work/err")
    code=$?
    err=$(cat "$work/err")
}

# Each body holds exactly one failing check, where a plain counter would lose it.
while IFS='|' read -r where body; do
    run_script "$body"
    [ "$code" -eq 1 ] || report "$where: exit status $code, expected 1 ($out)"
    [ "$err" == "FAIL: $where
1 check(s) failed" ] || report "$where: messages [$err]"
done <<'CASES'
top level|fail "top level"
command substitution|x=$(fail "command substitution")
captured function|f() { expect_eq 1 1 ok; fail "captured function"; echo v; }; [ "$(f)" = v ]
left side of a pipe|fail "left side of a pipe" | cat
right side of a pipe|echo y | while read -r _; do fail "right side of a pipe"; done
subshell|( fail "subshell" )
background job|fail "background job" & wait
CASES

run_script 'expect_eq a a same; expect_contains "abc" b within; x=$(expect_eq 1 1 inner)'
[ "$code" -eq 0 ] || report "passing checks: exit status $code ($err)"
[ "$out" == "all checks passed" ] || report "passing checks: [$out]"

run_script 'expect_eq "$(echo 1)" 2 "counted once"; expect_contains abc z "and again"'
[ "$code" -eq 1 ] && [ "$(tail -n1 <<<"$err")" == "2 check(s) failed" ] ||
    report "two failures: exit status $code, [$err]"

[ -z "$(ls -A "$TMPDIR")" ] || report "left in TMPDIR: $(ls -A "$TMPDIR")"
[ "$status" -eq 0 ] && echo "all checks passed"
exit "$status"
