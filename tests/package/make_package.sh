#!/usr/bin/env bash
# Makes the .deb with cpack and unpacks it into a clean tree; checks its control fields.
set -u
config=$1 unpacked=$2
. "$(dirname "$0")/../cli/testlib.sh"
rm -rf "$unpacked"
mkdir -p "$unpacked"
cpack -G DEB --config "$config" -B "$unpacked/cpack" >"$unpacked/cpack.log" 2>&1 ||
    { cat "$unpacked/cpack.log" >&2; fail "cpack -G DEB"; finish; }
debs=("$unpacked"/cpack/corvane_*_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { fail "no single corvane_*.deb: ${debs[*]}"; finish; }
deb=${debs[0]}
expect_eq "$(dpkg-deb -f "$deb" Package)" corvane "package name"
depends=$(dpkg-deb -f "$deb" Depends)
for needed in "mkgmap" "default-jre-headless | java-runtime-headless" libqt6widgets6 libqt6gui6 \
    libqt6core6; do
    expect_contains "$depends" "$needed" "Depends"
done
dpkg-deb -x "$deb" "$unpacked/root" || fail "dpkg-deb -x"
for file in usr/bin/corvane usr/bin/corvane-cli usr/share/applications/org.example.corvane.desktop \
    usr/share/metainfo/org.example.corvane.metainfo.xml usr/share/corvane/manual/index.html \
    usr/share/man/man1/corvane.1.gz usr/share/man/man1/corvane-cli.1.gz \
    usr/share/icons/hicolor/scalable/apps/corvane.svg usr/share/doc/corvane/copyright \
    usr/share/doc/corvane/changelog.gz usr/share/mime/packages/org.example.corvane.xml; do
    [ -s "$unpacked/root/$file" ] || fail "$file is not in the package"
done
for size in 16 22 24 32 48 64 128 256; do
    png="$unpacked/root/usr/share/icons/hicolor/${size}x${size}/apps/corvane.png"
    expect_contains "$(file -b "$png")" "PNG image data, $size x $size" "icon of size $size"
done
# Nothing of the build tree is left in the programs: they find their files beside them. A
# build with AddressSanitizer names the files it compiled (a generated one of the build tree
# among them) for its reports, so its programs are not looked into.
if nm -D "$unpacked/root/usr/bin/corvane-cli" 2>/dev/null | grep -q ' U __asan_init'; then
    echo "note: the programs are built with AddressSanitizer; the build folder check is left out" >&2
elif grep -qa "$(dirname "$config")" "$unpacked/root/usr/bin/corvane-cli"; then
    fail "corvane-cli names its build folder"
fi
finish
