#!/bin/sh
# Start-up without "clp/but7.clp" (a data set the data builder wrote, less
# that file): the program names the file in its message and ends with exit
# code 255.
set -u
. "$(dirname "$0")/lib/common.sh"

# No display is needed to reach the loaders: the dummy video driver will do.
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

make_data_dir "$work/run"
rm "$work/run/clp/but7.clp"

(cd "$work/run" && timeout 60 "$program") >"$work/out" 2>"$work/err"
status=$?
[ "$status" = "255" ] || fail "the program ended with status $status, not 255"
grep -qx "Error: file clp/but7.clp not found!" "$work/err" || fail "no message naming clp/but7.clp"
[ "$(grep -c "not found" "$work/err")" = "1" ] || fail "more than the one message"
echo "PASS"
