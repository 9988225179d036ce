#!/bin/sh
# A key typed into a real window under a private X server reaches
# OWindow::OnKeyDown with its virtual-key code (and types its character).
set -u
. "$(dirname "$0")/lib/common.sh"

probe="$ZORBLAT2_BINARY_DIR/tests/e2e/zorblat2-keyprobe"
start_xvfb

"$probe" >"$work/out" 2>"$work/err" &
program_pid=$!

window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Key probe$' | head -n 1)
[ -n "$window" ] || fail "the window did not appear"
xdotool windowfocus --sync "$window" || fail "could not focus the window"

xdotool key F5 a Escape

# Esc closes the window; the probe must then end by itself.
wait_for_exit
[ "$status" = "0" ] || fail "the probe did not close on Esc (status '$status')"

grep -qx 'keydown 116 0' "$work/out" || fail "F5 did not arrive as key 116"
grep -qx 'keydown 65 0' "$work/out" || fail "a did not arrive as key 65"
grep -qx 'char 97 0' "$work/out" || fail "a did not type character 97"
grep -qx 'keydown 27 0' "$work/out" || fail "Esc did not arrive as key 27"
echo "PASS"
