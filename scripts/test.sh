#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the Linux program's
# (unit, widget, fuzz replay and end-to-end under Xvfb), then the Windows
# program's, cross-built and run under Wine, and the web page's in headless
# Chromium. Options go to every build.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh "$@"
ctest --test-dir build --output-on-failure -j"$(nproc)"
scripts/test-windows.sh "$@"
scripts/test-web.sh "$@"
