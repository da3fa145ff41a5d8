#!/usr/bin/env bash
# Runs one end-to-end test as a desktop session runs a program, and as the
# same one on any machine: an X server of its own (xvfb-run), a session bus
# of its own (dbus-run-session; without one, libdbus would start a bus of
# its own and note it in the home folder), a fresh temporary home folder,
# and an environment that holds nothing of the desktop the tests were
# started from (its Wayland display, theme, input method, scaling, bus).
# Usage: run_test.sh SCRIPT ARGUMENTS...
set -euo pipefail
script=$1
shift
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
# The X server does not reset when its last client leaves (-noreset): a
# test that starts the program again would otherwise meet it in the middle
# of a reset and be refused.
rc=0
env -i PATH="$PATH" HOME="$home" LC_ALL=C.UTF-8 TMPDIR="${TMPDIR:-/tmp}" \
    QT_QPA_PLATFORM=xcb VUX_SOURCE_DIR="${VUX_SOURCE_DIR:-}" \
    ${E2E_WAIT_SECONDS:+E2E_WAIT_SECONDS="$E2E_WAIT_SECONDS"} \
    xvfb-run -a -s "-screen 0 1024x768x24 -noreset" \
    dbus-run-session -- bash "$script" "$@" || rc=$?
exit "$rc"
