#!/usr/bin/env bash
# Installs what the web page's build and tests need: Debian's Emscripten,
# Chromium and Node, and the test's one npm package (puppeteer-core, which
# drives Debian's Chromium; no browser is downloaded) from its lock file into
# tests/web/node_modules. Only what is missing is installed.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(cmake ninja-build g++ python3 emscripten chromium nodejs xfonts-base)
# Node's own packages bring npm with them; Debian's are apart.
command -v npm >/dev/null || packages+=(npm)
scripts/install-missing.sh "${packages[@]}"

lock=tests/web/package-lock.json
installed=tests/web/node_modules/.package-lock.json
if [ ! -f "$installed" ] || [ "$lock" -nt "$installed" ]; then
    (cd tests/web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
fi
