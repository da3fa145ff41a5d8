#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (unit, widget, fuzz
# replay and end-to-end under Xvfb).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh "$@"
ctest --test-dir build --output-on-failure -j2
