#!/usr/bin/env bash
# The unpacked corvane, started as its menu entry starts it, keeps its files in the per-user
# folder, makes that folder on the first start and reads its settings back on the next.
set -u
unpacked=$1 sample=$2
. "$(dirname "$0")/../cli/testlib.sh"
root="$unpacked/root"
work=$(mktemp -d)
trap '[ -n "${pid:-}" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
export XDG_DATA_HOME="$work/data" HOME="$work/home" XDG_RUNTIME_DIR="$work" \
    QT_QPA_PLATFORM=offscreen
mkdir -p "$HOME"
folder="$XDG_DATA_HOME/Corvane"

expect_contains "$("$root/usr/bin/corvane" --help)" \
    "Program folder in use: per-user folder $folder" "--help names the per-user folder"
[ -e "$folder" ] && fail "--help made the per-user folder"

# The records of the sample, as the installed command line writes them.
mkdir "$work/cli"
"$root/usr/bin/corvane-cli" import "$sample" --home "$work/cli" >/dev/null
expect_eq "$?" 0 "installed corvane-cli import"
records=$(grep -c '^\[POI\]' "$work/cli/temp.mp")

# Starts the entry's command on FILE and waits until the import has written every record.
start_from_menu_entry() {
    local exec_line
    exec_line=$(sed -n 's/^Exec=//p' "$root/usr/share/applications/org.example.corvane.desktop")
    exec_line=${exec_line/\%f/$1}
    # shellcheck disable=SC2086
    "$root/usr/bin/"$exec_line &
    pid=$!
    for _ in $(seq 200); do
        [ "$(grep -c '^\[POI\]' "$folder/temp.mp" 2>/dev/null)" == "$records" ] && return 0
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    fail "no complete temp.mp in $folder"
    return 1
}

# Closes the window as the session would, which writes naptan.dat.
stop_window() {
    kill -TERM "$pid"
    wait "$pid"
    expect_eq "$?" 0 "exit status after a termination request"
    pid=
}

rm -rf "$folder"
if start_from_menu_entry "$sample"; then
    stop_window
    [ -f "$folder/naptan.dat" ] || fail "no naptan.dat in the per-user folder"
    [ -e "$root/usr/bin/naptan.dat" ] && fail "naptan.dat written beside the program"
    [ -e "$root/usr/bin/temp.mp" ] && fail "temp.mp written beside the program"
fi

# A setting put into the file between the runs survives the next run's writing it.
if [ -f "$folder/naptan.dat" ]; then
    sed -i '10s|.*|/opt/kept/mkgmap.jar\r|' "$folder/naptan.dat"
    rm -f "$folder/temp.mp"
    if start_from_menu_entry "$sample"; then
        stop_window
        expect_eq "$(sed -n '1p;10p' "$folder/naptan.dat" | tr -d '\r' | paste -sd'|')" \
            " .13|/opt/kept/mkgmap.jar" "settings read back on the next start"
    fi
fi
finish
