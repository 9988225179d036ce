#!/bin/sh
# With the data set the data builder writes, the program opens its 800 x 600
# window titled "Zorblat 2", loads every shared clip and sound without a
# fatal message, and ends with exit code 0 when the window is closed.
set -u
. "$(dirname "$0")/lib/common.sh"

program="$ZORBLAT2_BINARY_DIR/zorblat2"
builder="$ZORBLAT2_BINARY_DIR/tools/zorblat2-data"
closer="$ZORBLAT2_BINARY_DIR/tests/e2e/zorblat2-closewindow"
start_xvfb

"$builder" build "$work/run" >"$work/build.log" 2>&1 || fail "the data builder failed: $(cat "$work/build.log")"
(cd "$work/run" && exec "$program") >"$work/out" 2>"$work/err" &
program_pid=$!

window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Zorblat 2$' | head -n 1)
[ -n "$window" ] || fail "the window did not appear"

size=$(xwininfo -id "$window" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')
[ "$size" = "800x600" ] || fail "the window is $size, not 800x600"

# Let a few ticks run, then look at what the window shows.
sleep 0.5
shot opened 400,300 >"$work/shot" || fail "could not read the window's pixels"
grep -qx 'size 800 600' "$work/shot" || fail "the shot is not of the 800 x 600 client area"
kill -0 "$program_pid" 2>/dev/null || fail "the program ended before the window was closed"
"$closer" "$window" || fail "could not ask the window to close"

wait_for_exit
[ -n "$status" ] || fail "the program did not end when its window was closed"
[ "$status" = "0" ] || fail "the program ended with status $status"
# Messages go to the standard error stream as well as to their box.
! grep -q "Error" "$work/err" || fail "the program reported an error"
echo "PASS"
