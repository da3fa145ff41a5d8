#!/usr/bin/env bash
# Installs the Debian packages that the Windows build and its tests need: the
# mingw-w64 cross compiler and resource compiler, Wine with its fonts, NSIS,
# zip, and the X tools the end-to-end tests drive the program with. Only what
# is missing is installed.
set -euo pipefail

packages=(
    cmake ninja-build g++ googletest
    g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
    wine wine64 fonts-wine
    nsis zip unzip
    xvfb xauth xdotool x11-utils imagemagick libx11-dev
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
