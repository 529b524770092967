#!/usr/bin/env bash
# A folder shared by two users: the lock file of one is not the other's to write, and that
# must never let the second run without a lock. The second user is "nobody", reached through
# setpriv, so the test needs root; under CI (which runs as root) a missing setpriv fails.
set -u
cli=$1 sample=$2
. "$(dirname "$0")/testlib.sh"
if [ "$(id -u)" -ne 0 ] || ! command -v setpriv >/dev/null; then
    [ "${CI:-}" = true ] && { echo "FAIL: needs root and setpriv under CI" >&2; exit 1; }
    echo "skipped: needs root and setpriv"
    exit 0
fi
top=$(mktemp -d)
holder=
trap '[ -n "$holder" ] && kill "$holder" 2>/dev/null; rm -rf "$top"' EXIT
chmod 755 "$top"
cp "$sample" "$top/sample.xml"
chmod 644 "$top/sample.xml"
as_nobody() { setpriv --reuid=nobody --regid=nogroup --clear-groups "$@"; }

# A folder both may write in, as a group-writable one is.
new_home() {
    home="$top/$1"
    mkdir "$home"
    chmod 777 "$home"
}

# root holds the folder's lock, as a run of corvane would, with the lock file made $1; sets
# holder to the process named in it.
hold_lock() {
    (umask 077; : >"$home/corvane.lock")
    chmod "$1" "$home/corvane.lock"
    flock -x "$home/corvane.lock" sh -c 'echo $$ >"$0.part"; mv "$0.part" "$0.pid"
        exec sleep 300' "$home/corvane.lock" &
    flocker=$!
    wait_for_file "$home/corvane.lock.pid" 30 || fail "the lock was not taken"
    holder=$(cat "$home/corvane.lock.pid")
    echo "$holder" >"$home/corvane.lock"
}

release_lock() {
    kill "$holder"
    wait "$flocker" 2>/dev/null
    holder=
}

# A live holder whose lock file others may read: named by its process.
new_home readable
hold_lock 644
as_nobody "$cli" import "$top/sample.xml" --home "$home" >/dev/null 2>"$top/err"
expect_eq "$?" 1 "an import beside another user's run"
expect_eq "$(cat "$top/err")" \
    "corvane-cli: Another Corvane is building in this folder (process $holder)." "message"
[ ! -e "$home/temp.mp" ] || fail "the refused import wrote the map source"
release_lock

# One whose lock file others may not even read: named by the file's owner.
new_home unreadable
hold_lock 600
as_nobody "$cli" import "$top/sample.xml" --home "$home" >/dev/null 2>"$top/err"
expect_eq "$?" 1 "an import beside another user's unreadable lock"
expect_eq "$(cat "$top/err")" "corvane-cli: Another Corvane may be building in this folder: its\
 lock $home/corvane.lock belongs to root (uid 0) and cannot be taken." "message"
[ ! -e "$home/temp.mp" ] || fail "the refused import wrote the map source"
release_lock

# The lock file of a run that has ended without removing it holds nothing: it goes.
new_home stale
printf '999999999\n' >"$home/corvane.lock"
chmod 644 "$home/corvane.lock"
as_nobody "$cli" import "$top/sample.xml" --home "$home" >"$top/out" 2>"$top/err"
expect_eq "$?" 0 "an import after another user's run had ended ($(cat "$top/err"))"
expect_eq "$(cat "$top/out")" "5 stops" "stops imported"
[ ! -e "$home/corvane.lock" ] || fail "the stale lock file is left"
expect_eq "$(stat -c %U "$home/temp.mp")" nobody "owner of the map source"
finish
