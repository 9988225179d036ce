#!/bin/sh
# Two windows of the game on one player folder, both at their menu: A plays
# to level 002 and saves it; B, started before the save, closes its menu
# with OK and exits; A exits. The saved game stays through each of those
# writes, and a third start's load button brings level 002 back.
set -u
. "$(dirname "$0")/lib/common.sh"

# The second program is ended with the first; its output goes with a failure.
second_pid=""
cleanup_both() {
    rc=$?
    [ -n "$second_pid" ] && kill -9 "$second_pid" 2>/dev/null
    if [ "$rc" -ne 0 ]; then
        echo "--- second window's output"; cat "$work/out-b" 2>/dev/null
        echo "--- second window's errors"; cat "$work/err-b" 2>/dev/null
    fi
    cleanup
}
trap cleanup_both EXIT

# Wide enough for the windows side by side: each shot sees its own.
start_xvfb 2500x700
make_data_dir "$work/run"
# The standard first level, the floor cell right of the hero (the map's
# 19th) an exit: one step ends it.
first="$work/run/levels/lev0000.cfg"
"$builder" decrypt level "$first" | sed '/map=/s/^\(\s*map=\[\([0-9]*,\)\{18\}\)1,/\118,/' >"$work/fixture.txt" &&
    rm "$first" && "$builder" encrypt level "$work/fixture.txt" "$first" >/dev/null ||
    fail "could not write the fixture level"
"$builder" inspect "$first" | grep -q '^#@X' || fail "the fixture level has no exit beside the hero"

use() {
    window=$1
    xdotool windowfocus --sync "$window" || fail "could not focus window $window"
}
saved_level_2() { options_text | grep -q 'levelname=\\"levels/lev0001.cfg'; }
# The options file is replaced whole by every write.
file_identity() { stat -c '%i %y' "$options" 2>/dev/null; }

# A: to its menu, then out of the way of the second window.
start_program "$work/run"
first_pid=$program_pid
pass_intro
poll 30 menu_shows || fail "A's menu did not show"
leave_full_screen
win_a=$window
xdotool windowmove --sync "$win_a" 0 50 || fail "could not move A's window"
poll 30 menu_shows || fail "A's menu did not show after the move"

# B: to its menu, centred on the screen (the pointer over no button).
(cd "$work/run" && exec "$program") >"$work/out-b" 2>"$work/err-b" &
second_pid=$!
window=$(timeout 60 xdotool search --sync --onlyvisible --pid "$second_pid" | head -n 1)
[ -n "$window" ] || fail "B's window did not appear"
win_b=$window
pass_intro
poll 30 menu_shows || fail "B's menu did not show"
step b-menu

# A: Esc, the new game; Right walks the hero onto the exit; the statistics,
# level 002; its menu's save button stores it, and the menu opens again
# over the game so that nothing happens in it meanwhile.
use "$win_a"
press Escape
poll 30 menu_gone || fail "Esc did not close A's menu"
# Until the hero has appeared the key does nothing: pressed again and again.
onto_the_exit() {
    for _ in $(seq 40); do
        press Right
        poll 2 statistics_show && return 0
    done
    return 1
}
onto_the_exit || fail "A's level did not end at the exit"
press Return
level_2_shows() { peek && ! statistics_in "$work/last.png" && [ "$(hud_number level "$work/last.png")" = 002 ]; }
poll 30 level_2_shows || fail "level 002 did not follow in A: the HUD's level reads $(hud_number level "$work/last.png")"
press Escape
poll 30 menu_shows || fail "Esc did not open A's menu"
press Down Down Down Return
poll 30 saved_level_2 || fail "A's saved game does not name level 002: $(options_text | grep levelname)"
poll 30 menu_gone || fail "the save button did not close A's menu"
press Escape
poll 30 menu_shows || fail "Esc did not open A's menu again"
keep a-saved

# B: its menu's OK (Up from the first button: exit, then OK) writes the file.
use "$win_b"
before=$(file_identity)
press Up Up Return
poll 30 menu_gone || fail "OK did not close B's menu"
written() { [ "$(file_identity)" != "$before" ]; }
poll 30 written || fail "B's OK did not write the options file"
saved_level_2 || fail "B's OK lost A's saved game: $(options_text | grep levelname)"

# B's exit, then A's.
program_pid=$second_pid
second_pid=$first_pid
exit_through_menu
saved_level_2 || fail "B's exit lost A's saved game: $(options_text | grep levelname)"
use "$win_a"
program_pid=$second_pid
second_pid=""
exit_through_menu
saved_level_2 || fail "A's exit lost its saved game: $(options_text | grep levelname)"

# A third start's load button (third) brings level 002 back.
start_program "$work/run"
pass_intro
poll 30 menu_shows || fail "the main menu did not show on the third start"
press Down Down Return
poll 30 level_2_shows || fail "Load game gave no level 002: the HUD's level reads $(hud_number level "$work/last.png")"
keep loaded
exit_through_menu
echo "PASS"
