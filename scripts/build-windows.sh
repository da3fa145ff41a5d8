#!/usr/bin/env bash
# Installs what is missing and cross-builds the Windows program into
# build-windows/: VuxWriter.exe, VuxWriter-<version>-win64.zip and the
# installer VuxWriter-<version>-setup.exe, with the Windows tests (extra
# CMake options may be passed).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-windows-deps.sh
cmake -S . -B build-windows -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/MingwToolchain.cmake \
    -DCMAKE_BUILD_TYPE=Release "$@"
cmake --build build-windows
