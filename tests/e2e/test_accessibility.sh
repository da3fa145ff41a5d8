#!/usr/bin/env bash
# What a screen reader reads: the program's windows through the accessibility
# tree (AT-SPI), on the test's own session bus (run_test.sh) with screen
# reading switched on the way a screen reader switches it on.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
program=$1
work=$2

dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
    org.freedesktop.DBus.Properties.Set string:org.a11y.Status \
    string:ScreenReaderEnabled variant:boolean:true >/dev/null
# pyatspi comes with the system's Python.
tree() {
    /usr/bin/python3 "$E2E_DIR/tools/a11y_tree.py" "$PROGRAM_PID" "$1"
}

start_program "$program" "$work"

echo "-- the main window: a frame named by its title, the image named and described"
expected='frame "VUX Writer"
  image "Screen image": 96 by 48 pixels, one bit
  push button "Load..."
  push button "Save..."'
actual=$(tree "VUX Writer")
[ "$actual" = "$expected" ] || fail "the main window reads
$actual
not
$expected"

echo "-- the open dialog's preview pane has a name"
focus_main
press alt+l
dialog=$(wait_for_window Open)
actual=$(tree Open)
grep -q '^ *filler "Picture preview"$' <<<"$actual" ||
    fail "the open dialog has no preview pane named \"Picture preview\":
$actual"
xdotool windowfocus --sync "$dialog"
press Escape
wait_until_gone "$dialog"

close_program
echo "PASS"
