#!/usr/bin/env bash
# Frames... end to end: see frames_steps.sh.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/frames_steps.sh"
program=$1
work=$2
rm -rf "$work"
mkdir -p "$work"

program_path() { echo "$1"; }
run_vux() { "$(dirname "$program")/vux" "$@"; }
drag_source=$(dirname "$work")/tools/xdnd_source

make_walk "$work"
start_program "$program" "$work"
frames_steps "$work"
close_program
echo "PASS"
