#!/usr/bin/env bash
# Builds the web page into build-web/page/ with Emscripten (extra CMake
# options may be passed): a static site of index.html, its script and style,
# and the WebAssembly module of the same C++ as the window and vux.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-web-deps.sh
# Debian's Emscripten runs its tools with the machine's Node, which finds
# their modules only here.
export NODE_PATH=/usr/share/nodejs
emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release "$@"
cmake --build build-web
