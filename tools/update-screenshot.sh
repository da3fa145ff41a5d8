#!/usr/bin/env bash
# Retakes docs/screenshot.png, the README's picture of the window with its
# context menu open, with the end-to-end screenshot test under Xvfb, as the
# tests run it, on the program built in build/ (or in the build folder given).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
program=$build/src/VuxWriter
if [ ! -x "$program" ]; then
    echo "no program at $program: build it first (scripts/build.sh)" >&2
    exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
VUX_SOURCE_DIR=$PWD bash tests/e2e/run_test.sh tests/e2e/test_screenshot.sh \
    "$(realpath "$program")" "$work/run"
mkdir -p docs
cp "$work/run/screenshot-menu.png" docs/screenshot.png
echo "docs/screenshot.png updated"
