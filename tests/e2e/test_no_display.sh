#!/usr/bin/env bash
# Started without a display, the program says so in one line on standard
# error and ends with status 1: no abort, no core file.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
program=$1
work=$2
rm -rf "$work"
mkdir -p "$work"

rc=0
(cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM HOME="$work" "$program") \
    >"$work/out.txt" 2>"$work/err.txt" || rc=$?
[ "$rc" -eq 1 ] || fail "exit status $rc, not 1"
[ ! -s "$work/out.txt" ] || fail "standard output: $(cat "$work/out.txt")"
[ "$(wc -l <"$work/err.txt")" -eq 1 ] || fail "not one line on standard error: $(cat "$work/err.txt")"
grep -q "^vuxwriter: cannot connect to a display" "$work/err.txt" ||
    fail "standard error: $(cat "$work/err.txt")"
[ -z "$(find "$work" -name 'core*')" ] || fail "a core file was left"
echo "PASS"
