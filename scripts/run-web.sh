#!/usr/bin/env bash
# Serves the built web page (scripts/build-web.sh) on this machine only and
# prints its address. The page is static: any web server of files would do.
set -euo pipefail
cd "$(dirname "$0")/.."
port=${1:-8096}
if [ ! -f build-web/page/vux.wasm ]; then
    echo "run scripts/build-web.sh first" >&2
    exit 1
fi
echo "VUX Writer: http://127.0.0.1:$port/"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build-web/page
