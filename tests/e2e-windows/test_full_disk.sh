#!/usr/bin/env bash
# Saving onto a full disk says "Error writing file" and keeps the old file
# whole. The full disk is a small tmpfs; without the right to mount one the
# test is skipped.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
program=$1
work=$3
disk="$work/disk"
mkdir -p "$disk"
mountpoint -q "$disk" && umount "$disk"
mount -t tmpfs -o size=64k tmpfs "$disk" 2>/dev/null || { echo "SKIP: cannot mount a tmpfs"; exit 77; }
trap 'kill "$PROGRAM_PID" 2>/dev/null || true; umount "$disk" 2>/dev/null || true' EXIT

printf 'the old screen' >"$disk/old.bit"
dd if=/dev/zero of="$disk/filler" bs=1k count=64 2>/dev/null || true

start_program "$program" "$work"
dialog=$(use_file_dialog alt+s "Save As" "$(windows_path "$disk/old.bit")")
# The dialog first asks whether to replace the file.
question=$(wait_for_window "Save As")
xdotool windowfocus --sync "$question"
press alt+y
shown=$(wait_for_box)
[ "$shown" = "Error writing file" ] || fail "box: $shown"
answer_box
[ "$(cat "$disk/old.bit")" = "the old screen" ] || fail "the old file was not kept"
[ "$(find "$disk" -type f | wc -l)" -eq 2 ] || fail "a temporary file was left behind"
close_program
echo "PASS"
