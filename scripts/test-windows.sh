#!/usr/bin/env bash
# Builds the Windows programs (scripts/build-windows.sh, options passed on) and
# runs their tests under Wine, in an X server (Xvfb) with a window manager
# and a session bus of its own, and a Wine prefix of the run's own in
# build-windows/wine/. vux.exe is tested with the Linux build's cli tests and
# compared with its vux, so those two are built in build/ too.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -z "${VUX_WINE_SESSION:-}" ]; then
    scripts/build-windows.sh "$@"
    scripts/install-deps.sh
    [ -f build/build.ninja ] || cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
    cmake --build build --target vux cli_tests
    echo "== test-windows.sh: the tests under Wine (at $(date +%T))"
    # Without address-space randomisation: Wine maps the system's shared
    # data at a fixed address, and with the rest randomised a Wine start now
    # and then (once in some thousands) found that address taken ("failed
    # to map the shared user data") and ended at once with status 1, saying
    # nothing: a test that failed without a word, or a vux.exe that wrote
    # nothing.
    exec env VUX_WINE_SESSION=1 setarch "$(uname -m)" --addr-no-randomize \
        xvfb-run -a -s "-screen 0 1024x768x24 -noreset" dbus-run-session -- "$0"
fi

source scripts/wine-session.sh
rm -rf build-windows/wine
wine_session_start "$PWD/build-windows/wine" "$PWD/build-windows/tests/e2e-windows/window_states"
trap wine_session_stop EXIT
ctest --test-dir build-windows --output-on-failure -j"$(nproc)"
