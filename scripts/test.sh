#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the Linux program's
# (unit, widget, fuzz replay and end-to-end under Xvfb), then the Windows
# program's, cross-built and run under Wine, and the web page's in headless
# Chromium. Options go to every build. Each step says when it starts.
set -euo pipefail
cd "$(dirname "$0")/.."
started=$SECONDS
step() {
    echo "== test.sh: $* (at $(((SECONDS - started) / 60)) min $(((SECONDS - started) % 60)) s)"
}
step "packages"
scripts/install-deps.sh
step "the Linux build"
scripts/build.sh "$@"
step "the Linux tests"
ctest --test-dir build --output-on-failure -j"$(nproc)"
step "the Windows build and its tests under Wine"
scripts/test-windows.sh "$@"
step "the web page's build and its tests in Chromium"
scripts/test-web.sh "$@"
step "every test passed"
