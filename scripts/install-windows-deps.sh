#!/usr/bin/env bash
# Installs the Debian packages that the Windows build and its tests need: the
# mingw-w64 cross compiler and resource compiler, Wine with its fonts, NSIS,
# zip, the X tools the end-to-end tests drive the program with, and a font of
# Debian's for the editor's text test. Only what is missing is installed.
set -euo pipefail

packages=(
    cmake ninja-build g++ googletest
    g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
    wine wine64 fonts-wine
    nsis zip unzip
    xvfb xauth xdotool xclip x11-utils imagemagick libx11-dev
    xfonts-base
)

"$(dirname "$0")/install-missing.sh" "${packages[@]}"
