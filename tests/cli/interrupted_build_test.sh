#!/usr/bin/env bash
# Builds that are interrupted, hang, fail or meet another build in the same folder, with a
# stand-in for java that says which process it is and does what the test asks of it.
set -u
cli=$1 sample=$2
. "$(dirname "$0")/testlib.sh"
top=$(mktemp -d)
trap 'pkill -KILL -f "$top/" 2>/dev/null; umount "$top/unmounted/device" 2>/dev/null; rm -rf "$top"' EXIT
mkdir "$top/bin"
cat >"$top/bin/java" <<'JAVA'
#!/bin/sh
# A stand-in for java: writes its process ID into the program folder, then does what
# FAKE_JAVA says.
for argument in "$@"; do
    case $argument in --mapname=*) map=${argument#--mapname=} ;; esac
done
# A map half-written by a compiler that hangs: there before the process ID is.
[ "${FAKE_JAVA:-}" = empty-map-hang ] && : >"$map.img"
echo $$ >java.pid.part && mv java.pid.part java.pid
case ${FAKE_JAVA:-hang} in
    hang | empty-map-hang) exec sleep 300 ;;
    empty-map) : >"$map.img"; exit 3 ;;
    map | map-on-cue)
        # The test says when: it has something to do while the compiler runs.
        if [ "$FAKE_JAVA" = map-on-cue ]; then
            while [ ! -e go ]; do sleep 0.02; done
        fi
        # the header of a Garmin IMG: enough to count as a map
        { head -c 16 /dev/zero; printf 'DSKIMG\000'; head -c 42 /dev/zero; printf 'GARMIN\000'; } \
            >"$map.img"
        cp "$map.img" gmapsupp.img ;; # the map with its stop symbols, as mkgmap writes it
esac
JAVA
chmod +x "$top/bin/java"
export PATH="$top/bin:$PATH"

new_home() {
    home="$top/$1"
    mkdir "$home"
    : >"$home/mkgmap.jar"
}

# Starts a build in the background that holds the folder until it is stopped; sets pid.
start_hanging_build() {
    setsid "$cli" build "$sample" --id 11110001 --yes --mkgmap "$home/mkgmap.jar" \
        --home "$home" "$@" >/dev/null 2>"$home/err" &
    pid=$!
    wait_for_file "$home/java.pid" 30 || fail "the compiler of the first build did not start"
    java_pid=$(cat "$home/java.pid")
}

# Interrupts: the compiler ends with the program, the map it was to replace is back.
for case in "INT group 130" "TERM program 143" "HUP program 129"; do
    read -r signal target expected <<<"$case"
    new_home "signal-$signal"
    printf 'the old map' >"$home/11110001.img"
    start_hanging_build
    if [ "$target" = group ]; then kill -"$signal" -- "-$pid"; else kill -"$signal" "$pid"; fi
    wait "$pid"
    expect_eq "$?" "$expected" "exit status after SIG$signal to the $target"
    wait_until_gone "$java_pid" 10 || fail "SIG$signal: the compiler still runs"
    expect_eq "$(cat "$home/11110001.img" 2>/dev/null)" "the old map" "SIG$signal: the old map"
    [ ! -e "$home/11110001.img.previous" ] || fail "SIG$signal: the old map's copy is left"
done

# The same for a map cut into tiles: its compiler runs on the tile sources in build/.
new_home signal-tiled
printf 'the old map' >"$home/11110001.img"
start_hanging_build --tiles 2
kill -INT -- "-$pid"
wait "$pid"
expect_eq "$?" 130 "exit status of a tiled build after SIGINT"
wait_until_gone "$java_pid" 10 || fail "tiled SIGINT: the compiler still runs"
expect_eq "$(cat "$home/11110001.img" 2>/dev/null)" "the old map" "tiled SIGINT: the old map"
[ ! -e "$home/11110001.img.previous" ] || fail "tiled SIGINT: the old map's copy is left"
[ -s "$home/build/11110002.mp" ] || fail "tiled SIGINT: the compiler had no second tile"

# SIGKILL to the program alone: its compiler ends with it, and the next run in the folder
# puts back the map being replaced and removes the temporary files a killed run leaves.
new_home killed
printf 'the old map' >"$home/11110001.img"
start_hanging_build
kill -KILL "$pid"
wait "$pid" 2>/dev/null
wait_until_gone "$java_pid" 10 || fail "SIGKILL: the compiler outlived the program"
[ ! -e "$home/11110001.img" ] || fail "SIGKILL: the compiler wrote a map after the program ended"
for name in temp.mp.Ab3dE9 run1.bat.x1Y2z3 temp.mp.kept run1.bat; do : >"$home/$name"; done
"$cli" import "$sample" --home "$home" >/dev/null 2>"$home/err"
expect_eq "$?" 0 "an import after a killed build ($(cat "$home/err"))"
expect_eq "$(cat "$home/11110001.img" 2>/dev/null)" "the old map" "SIGKILL: the old map"
[ ! -e "$home/11110001.img.previous" ] || fail "SIGKILL: the old map's copy is left"
expect_eq "$(cd "$home" && echo temp.mp.* run1.bat*)" "temp.mp.kept run1.bat" \
    "SIGKILL: the files left beside temp.mp and run1.bat"
[ ! -e "$home/corvane.lock" ] || fail "SIGKILL: the dead holder's lock is left"

# SIGKILL to the whole group after the compiler had begun the new map: an empty map is no
# map, so the next build, which fails, still leaves the old one.
new_home killed-group
printf 'the old map' >"$home/11110001.img"
FAKE_JAVA=empty-map-hang start_hanging_build
kill -KILL -- "-$pid"
wait "$pid" 2>/dev/null
wait_until_gone "$java_pid" 10 || fail "SIGKILL to the group: the compiler still runs"
FAKE_JAVA=empty-map "$cli" build "$sample" --id 11110001 --yes --mkgmap "$home/mkgmap.jar" \
    --home "$home" >/dev/null 2>"$home/err"
expect_eq "$?" 1 "a failed build after a killed one"
expect_eq "$(cat "$home/11110001.img" 2>/dev/null)" "the old map" "SIGKILL to the group: old map"
[ ! -e "$home/11110001.img.previous" ] || fail "SIGKILL to the group: the old map's copy is left"

# A reader that goes away (| head -1) ends an import as SIGTERM does: no half map source.
new_home broken-pipe
{
    echo '<?xml version="1.0" encoding="UTF-8"?><NaPTAN><StopPoints>'
    for i in $(seq 20000); do
        echo "<Stop><AtcoCode>$i</AtcoCode><CommonName>N</CommonName></Stop>"
    done
    echo '</StopPoints></NaPTAN>'
} >"$home/unmappable.xml"
"$cli" import "$home/unmappable.xml" --home "$home" 2>&1 >/dev/null | head -1 >"$home/first"
expect_eq "${PIPESTATUS[0]}" 141 "exit status of an import whose reader went away"
[ -s "$home/first" ] || fail "the import reported nothing before its reader went away"
expect_eq "$(cd "$home" && echo temp.mp*)" "temp.mp*" "map source of the broken import"

# An interrupt while the map goes onto the device: the device keeps its old map. The build's
# standard error is a full pipe, so the program waits in the question before the copy that
# replaces the device's map until the signal has come.
# Waiting in write(2) on standard error: the kernel's wait channel, or the system call and its
# first argument where the wait channel is not shown.
waits_to_write() {
    grep -q pipe_write "/proc/$1/wchan" 2>/dev/null ||
        [ "$(cut -d' ' -f1,2 "/proc/$1/syscall" 2>/dev/null)" = "$(write_syscall) 0x2" ]
}
write_syscall() { case $(uname -m) in x86_64) echo 1 ;; aarch64) echo 64 ;; *) echo none ;; esac; }
for case in "TERM 143" "INT 130"; do
    read -r signal expected <<<"$case"
    new_home "install-$signal"
    mkdir -p "$home/device/Garmin"
    printf 'the old map' >"$home/device/Garmin/11110001.img"
    mkfifo "$home/err.pipe"
    exec 7<>"$home/err.pipe"
    python3 -c 'import os, sys
fd = os.open(sys.argv[1], os.O_WRONLY | os.O_NONBLOCK)
for size in (4096, 1):
    try:
        while True: os.write(fd, b"\0" * size)
    except BlockingIOError: pass' "$home/err.pipe"
    FAKE_JAVA=map "$cli" build "$sample" --id 11110001 --yes --mkgmap "$home/mkgmap.jar" \
        --home "$home" --install-to "$home/device" >"$home/out" 2>"$home/err.pipe" &
    pid=$!
    deadline=$((SECONDS + 60))
    until waits_to_write "$pid"; do
        [ "$SECONDS" -lt "$deadline" ] || {
            fail "SIG$signal: the build never waited to write"
            break
        }
        sleep 0.02
    done
    [ -e "$home/11110001.img" ] || fail "SIG$signal: the build waited before the map was built"
    kill -"$signal" "$pid"
    exec 8<"$home/err.pipe" 7>&-
    tr -d '\000' <&8 >"$home/err" &
    reader=$!
    exec 8<&-
    wait "$pid"
    expect_eq "$?" "$expected" "exit status after SIG$signal during --install-to"
    wait "$reader"
    expect_eq "$(cat "$home/device/Garmin/11110001.img")" "the old map" \
        "the device's map after SIG$signal"
    expect_eq "$(ls -A "$home/device/Garmin")" "11110001.img" "files on the device after SIG$signal"
    expect_contains "$(cat "$home/err")" "The copy to the device was stopped" "SIG$signal: message"
done

# A device unmounted while mkgmap runs leaves its mount point behind on the disk below; the
# map goes nowhere rather than onto that disk. Mounting needs root, as under CI.
new_home unmounted
mkdir "$home/device"
if mount -t tmpfs -o size=1m corvane-device "$home/device" 2>/dev/null; then
    mkdir "$home/device/Garmin"
    FAKE_JAVA=map-on-cue "$cli" build "$sample" --id 11110001 --yes --mkgmap "$home/mkgmap.jar" \
        --home "$home" --install-to "$home/device" >"$home/out" 2>"$home/err" &
    pid=$!
    wait_for_file "$home/java.pid" 30 || fail "unmounted device: the compiler did not start"
    umount "$home/device" || fail "unmounted device: it could not be unmounted"
    : >"$home/go"
    wait "$pid"
    expect_eq "$?" 1 "unmounted device: exit status"
    expect_eq "$(ls -A "$home/device")" "" "unmounted device: files on the disk below it"
    expect_contains "$(cat "$home/err")" "$home/device/Garmin is not there" \
        "unmounted device: message"
elif [ "${CI:-}" = true ]; then
    fail "unmounted device: a tmpfs cannot be mounted under CI"
else
    echo "unmounted device: skipped, mounting a tmpfs needs root"
fi

# One build at a time in a folder: the second says who builds, and touches nothing.
new_home busy
start_hanging_build
cp "$home/temp.mp" "$home/first.mp"
"$cli" build "$sample" --id 11110002 --mkgmap "$home/mkgmap.jar" --home "$home" \
    >/dev/null 2>"$home/second.err"
expect_eq "$?" 1 "a second build in the folder"
expect_eq "$(cat "$home/second.err")" \
    "corvane-cli: Another Corvane is building in this folder (process $pid)." "second build"
"$cli" import "$sample" --home "$home" >/dev/null 2>"$home/second.err"
expect_eq "$?" 1 "an import in the folder of a build"
cmp -s "$home/temp.mp" "$home/first.mp" || fail "the second build changed the first one's map source"
process_alive "$java_pid" || fail "the second build ended the first one's compiler"
kill -TERM "$pid"
wait "$pid"
"$cli" import "$sample" --home "$home" >/dev/null 2>"$home/second.err"
expect_eq "$?" 0 "an import once the folder is free ($(cat "$home/second.err"))"

# A compiler that hangs is stopped after --timeout, as a failed build that leaves no map.
new_home timeout
start=$SECONDS
"$cli" build "$sample" --id 11110003 --timeout 1 --mkgmap "$home/mkgmap.jar" --home "$home" \
    >/dev/null 2>"$home/err"
expect_eq "$?" 1 "exit status of a build that timed out"
expect_contains "$(cat "$home/err")" "ran longer than 1 s and was stopped" "timeout message"
[ $((SECONDS - start)) -lt 30 ] || fail "the timeout did not stop the build"
wait_until_gone "$(cat "$home/java.pid")" 10 || fail "the timed-out compiler still runs"
[ ! -e "$home/11110003.img" ] || fail "a timed-out build left a map"

# A failed run that leaves an empty map file: no map of that ID afterwards.
new_home empty-map
FAKE_JAVA=empty-map "$cli" build "$sample" --id 11110004 --mkgmap "$home/mkgmap.jar" \
    --home "$home" >/dev/null 2>"$home/err"
expect_eq "$?" 1 "exit status of a failed build"
[ ! -e "$home/11110004.img" ] || fail "a failed build left its empty map"
finish
