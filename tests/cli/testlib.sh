# Small helpers for the command-line tests: each check prints what failed and counts it.
#
# A check may run where a variable set by it is lost: inside $(...), on either side of a pipe,
# in a ( subshell ) or in a function whose output is captured. So every failure is also a line
# in a file that the script and all its subshells share through an inherited descriptor; the
# file is unlinked at once, so nothing is left in TMPDIR however the script ends, and finish
# counts its lines through the descriptor.
failures_file=$(mktemp) || exit 1
exec {failures_fd}>>"$failures_file"
rm -f "$failures_file"
fail() {
    echo "FAIL: $*" >&2
    echo x >&"$failures_fd"
}
# How many checks failed so far, in this shell or any subshell of the script.
failure_count() { wc -l <"/proc/$$/fd/$failures_fd"; }
expect_eq() { [ "$1" == "$2" ] || fail "$3: expected [$2], got [$1]"; }
expect_contains() { grep -qF -- "$2" <<<"$1" || fail "$3: [$2] not in [$1]"; }
finish() {
    local failures
    failures=$(failure_count)
    if [ "$failures" -ne 0 ]; then echo "$failures check(s) failed" >&2; exit 1; fi
    echo "all checks passed"
}
# Runs a command as the unprivileged user nobody when the script runs as root (as under CI),
# for whom permission bits do not count; else as the caller.
as_unprivileged() {
    if [ "$(id -u)" -eq 0 ]; then
        setpriv --reuid=nobody --regid=nogroup --clear-groups -- "$@"
    else
        "$@"
    fi
}
# Makes folder $1 inside the script's own folder $2 for the user of as_unprivileged: owned by
# that user, the folders between passable for it. Fails when that user cannot reach it (a
# TMPDIR closed to others).
unprivileged_folder() {
    mkdir -p "$1" || return 1
    [ "$(id -u)" -eq 0 ] || return 0
    chown nobody:nogroup "$1" || return 1
    local above=$1
    while [ "$above" != "$2" ] && [ "$above" != / ]; do
        above=$(dirname "$above")
        chmod o+x "$above" || return 1
    done
    as_unprivileged test -w "$1"
}
# Waits until a file exists, at most $2 seconds.
wait_for_file() {
    local deadline=$((SECONDS + $2))
    while [ ! -e "$1" ]; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.02
    done
}
# True while a process of that ID exists (and is not a zombie).
process_alive() {
    [ -e "/proc/$1" ] && ! grep -q '^State:.*Z' "/proc/$1/status" 2>/dev/null
}
# Waits until a process has gone, at most $2 seconds.
wait_until_gone() {
    local deadline=$((SECONDS + $2))
    while process_alive "$1"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.02
    done
}
