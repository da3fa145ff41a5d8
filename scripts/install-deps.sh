#!/usr/bin/env bash
# Installs the Debian/Ubuntu packages needed to build, run and test VUX Writer.
# Only what is missing is installed.
set -euo pipefail

packages=(
    cmake ninja-build g++ pkg-config python3 ccache
    qt6-base-dev qt6-qpa-plugins libgl-dev libxkbcommon-dev
    googletest libgtest-dev libbenchmark-dev
    clang libclang-rt-14-dev clang-format
    zlib1g-dev
    libspng-dev libturbojpeg0-dev libgif-dev libwebp-dev libtiff-dev libtomlplusplus-dev
    libx11-dev
    xvfb xauth xdotool xclip x11-utils imagemagick fonts-dejavu-core
    libfontconfig-dev
    xfonts-base xfonts-terminus xfonts-unifont fonts-spleen fonts-terminus fonts-terminus-otb pcf2bdf libfreetype-dev
    gcc-avr avr-libc
    dbus-daemon dbus-bin at-spi2-core python3-pyatspi
    desktop-file-utils appstream dpkg-dev file libxml2-utils shared-mime-info man-db lintian
)

"$(dirname "$0")/install-missing.sh" "${packages[@]}"
