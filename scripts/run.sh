#!/usr/bin/env bash
# Installs what is missing, builds the window program (and only what it
# needs: no tests, no benchmarks), and starts VUX Writer.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --target VuxWriter
exec build/src/VuxWriter
