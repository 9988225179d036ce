#!/bin/sh
# With the data set the data builder writes, the program opens its 800 x 600
# window titled "Zorblat 2", loads every shared clip and sound without a
# fatal message, and ends with exit code 0 when the window is closed.
set -u

program="$ZORBLAT2_BINARY_DIR/zorblat2"
builder="$ZORBLAT2_BINARY_DIR/tools/zorblat2-data"
closer="$ZORBLAT2_BINARY_DIR/tests/e2e/zorblat2-closewindow"
work=$(mktemp -d /tmp/zorblat2-e2e-XXXXXX)
xvfb_pid=""
program_pid=""

cleanup() {
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    echo "--- program output"; cat "$work/out" 2>/dev/null
    echo "--- program errors"; cat "$work/err" 2>/dev/null
    exit 1
}

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
[ -s "$work/display" ] || fail "Xvfb did not start"
DISPLAY=":$(cat "$work/display")"
export DISPLAY
unset WAYLAND_DISPLAY
export SDL_VIDEODRIVER=x11

"$builder" build "$work/run" >"$work/build.log" 2>&1 || fail "the data builder failed: $(cat "$work/build.log")"
(cd "$work/run" && exec "$program") >"$work/out" 2>"$work/err" &
program_pid=$!

window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Zorblat 2$' | head -n 1)
[ -n "$window" ] || fail "the window did not appear"

size=$(xwininfo -id "$window" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')
[ "$size" = "800x600" ] || fail "the window is $size, not 800x600"

# Let a few ticks run before closing.
sleep 0.5
kill -0 "$program_pid" 2>/dev/null || fail "the program ended before the window was closed"
"$closer" "$window" || fail "could not ask the window to close"

status=""
for _ in $(seq 100); do
    if ! kill -0 "$program_pid" 2>/dev/null; then
        wait "$program_pid"
        status=$?
        break
    fi
    sleep 0.1
done
[ -n "$status" ] || fail "the program did not end when its window was closed"
program_pid=""
[ "$status" = "0" ] || fail "the program ended with status $status"
# Messages go to the standard error stream as well as to their box.
! grep -q "Error" "$work/err" || fail "the program reported an error"
echo "PASS"
