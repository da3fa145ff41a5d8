#!/usr/bin/env bash
# Builds the web page (scripts/build-web.sh, options passed on) and runs its
# tests: the page in headless Chromium against the Linux vux, which is built
# in build/ for that.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build-web.sh "$@"
[ -f build/build.ninja ] || cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
cmake --build build --target vux
echo "== test-web.sh: the web tests (at $(date +%T))"
ctest --test-dir build-web --output-on-failure -L web
