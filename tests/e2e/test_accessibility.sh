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

echo "-- the Frames dialog: every control named, the strip a list of its frames"
focus_main
press ctrl+f
frames=$(wait_for_window Frames)
expected='frame "Frames"
  label "Frames:"
  list "Frames:"
    list item "Frame 1, 100 ms"
  image "Screen image": 96 by 48 pixels, one bit
  label "Duration (ms):"
  text "Duration (ms):": How long the chosen frame is shown, in milliseconds
  push button "Blank": Add a white frame after the chosen one
  push button "Copy": Add a copy of the chosen frame after it
  push button "Delete": Delete the chosen frame
  push button "Move left": Move the chosen frame one place earlier
  push button "Move right": Move the chosen frame one place later
  push button "Edit...": Edit the chosen frame in Edit Pixels, the frame before it shown faintly beneath
  push button "Open...": Open the frames of an animation, or several files in name order
  push button "Adjust...": Adjust every frame that came from a picture
  push button "Play": Play the frames at their durations, looping; Alt+P again stops
  push button "Save...": Save as numbered screen files, one C header or an animated GIF
  push button "OK"
  push button "Cancel"'
actual=$(tree Frames)
[ "$actual" = "$expected" ] || fail "the Frames dialog reads
$actual
not
$expected"
xdotool windowfocus --sync "$frames"
press Escape
wait_until_gone "$frames"

close_program
echo "PASS"
