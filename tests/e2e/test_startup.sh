#!/usr/bin/env bash
# The program starts, shows "VUX Writer" at its designed size with a fixed
# frame and the logo pixel for pixel, and ends with exit code 0 when closed.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
program=$1
work=$2

start_program "$program" "$work"
expect_designed_window

hints=$(xprop -id "$MAIN_WINDOW" WM_NORMAL_HINTS)
grep -q "minimum size: 160 by 94" <<<"$hints" || fail "the window can be made smaller: $hints"
grep -q "maximum size: 160 by 94" <<<"$hints" || fail "the window can be made larger: $hints"

close_program
echo "PASS"
