#!/bin/sh
# A key typed into a real window under a private X server reaches
# OWindow::OnKeyDown with its virtual-key code (and types its character).
set -u

probe="$ZORBLAT2_BINARY_DIR/tests/e2e/zorblat2-keyprobe"
work=$(mktemp -d /tmp/zorblat2-e2e-XXXXXX)
xvfb_pid=""
probe_pid=""

cleanup() {
    [ -n "$probe_pid" ] && kill "$probe_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    echo "--- probe output"; cat "$work/out" 2>/dev/null
    echo "--- probe errors"; cat "$work/err" 2>/dev/null
    exit 1
}

# The server picks a free display number itself and writes it to fd 3.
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

"$probe" >"$work/out" 2>"$work/err" &
probe_pid=$!

window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Key probe$' | head -n 1)
[ -n "$window" ] || fail "the window did not appear"
xdotool windowfocus --sync "$window" || fail "could not focus the window"

xdotool key F5 a Escape

# Esc closes the window; the probe must then end by itself.
status=""
for _ in $(seq 100); do
    if ! kill -0 "$probe_pid" 2>/dev/null; then
        wait "$probe_pid"
        status=$?
        break
    fi
    sleep 0.1
done
probe_pid=""
[ "$status" = "0" ] || fail "the probe did not close on Esc (status '$status')"

grep -qx 'keydown 116 0' "$work/out" || fail "F5 did not arrive as key 116"
grep -qx 'keydown 65 0' "$work/out" || fail "a did not arrive as key 65"
grep -qx 'char 97 0' "$work/out" || fail "a did not type character 97"
grep -qx 'keydown 27 0' "$work/out" || fail "Esc did not arrive as key 27"
echo "PASS"
