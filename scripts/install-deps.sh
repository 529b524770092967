#!/usr/bin/env bash
# Installs what Corvane needs to build, test and run on Debian 12.
set -euo pipefail
packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-base-dev-tools libgl-dev libvulkan-dev libxkbcommon-dev
    libxml2-dev libproj-dev proj-data libxml2-utils time
    libarchive-dev zlib1g-dev zip unzip xz-utils bzip2
    libgtest-dev libgmock-dev googletest libbenchmark-dev
    mkgmap default-jre-headless default-jdk-headless
    clang-14 libclang-rt-14-dev
    hyperfine python3 locales xvfb xauth fonts-liberation2 fonts-dejavu-core
    librsvg2-bin help2man dpkg-dev file desktop-file-utils appstream adwaita-qt6 bc
    lintian shared-mime-info libglib2.0-bin man-db
)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q
"${sudo[@]}" apt-get install -y -q "${missing[@]}"
