#!/bin/sh
# Demo right after a game over: the game over leaves a new game pending and
# opens the menu; its demo button must start attract mode all the same (the
# blinking "DEMO" picture), not a plain game of the first level. The data
# directory is the game-over scenario's: monsters that fire and cannot be
# killed in the first level, a hero invulnerable only briefly.
set -u
. "$(dirname "$0")/lib/common.sh"

start_xvfb
make_data_dir "$work/run"

write_losing_main 2000 3000

# One room: the hero at 1,1, monsters of type 7 in its far half that hunt
# him down. The goodies of the game-over scenario's room are left out: the
# score stays 0 and the game over asks for no name.
hunted_room_text "12,3 8,5 12,7 5,8 10,9 13,5 13,9 9,7" 2 "" cboard >"$work/fixture-level.txt"
rm "$work/run/levels/lev0000.cfg"
"$builder" encrypt level "$work/fixture-level.txt" "$work/run/levels/lev0000.cfg" >/dev/null ||
    fail "could not write the fixture level"
ls "$work/run/demo"/demo*.cfg >/dev/null 2>&1 || fail "the data set has no demo"

start_program "$work/run"
pass_intro
poll 20 menu_shows || fail "the main menu did not show"
leave_full_screen
press Escape
poll 10 menu_gone || fail "Esc did not close the menu"
for _ in $(seq 120); do
    press Down
    game_over_shows && break
    sleep 0.4
done
game_over_shows || fail "the game did not end"
keep game-over
press Return
poll 10 menu_shows || fail "the game over did not return to the menu"
keep menu

xdotool mousemove --window "$window" 400 132 click 1 || fail "could not click the demo button"
poll 10 menu_gone || fail "the demo button did not close the menu"
# A demo plays, and goes on well past the tick at which the pending new game
# would have started: the pictures still blink over a view that moved twice.
expect_demo demo
expect_demo demo-later

xdotool mousemove --window "$window" 400 300
exit_through_menu
echo "PASS"
