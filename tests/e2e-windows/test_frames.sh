#!/usr/bin/env bash
# Frames... in VuxWriter.exe end to end, compared with vux.exe: see
# tests/e2e/frames_steps.sh.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/../e2e/frames_steps.sh"
program=$1
work=$3
rm -rf "$work"
mkdir -p "$work"

program_path() { windows_path "$1"; }
run_vux() { "$WINE" "$(dirname "$program")/vux.exe" "$@" >/dev/null; }
drag_source=$E2E_TOOLS/xdnd_source

make_walk "$work"
start_program "$program" "$work"
trap 'kill "$PROGRAM_PID" 2>/dev/null || true' EXIT
frames_steps "$work"
close_program
trap - EXIT
echo "PASS"
