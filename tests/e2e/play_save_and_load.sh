#!/bin/sh
# A player's game: level 001 with its HUD, the hero walking on the arrow
# keys to an exit (a first level of our own, its exit at the end of the
# hero's corridor), the statistics, level 002; the menu's save button
# stores it, the exit confirmation ends the program with 0, and the next
# start's load button brings level 002 back.
set -u
. "$(dirname "$0")/lib/common.sh"

start_xvfb
make_data_dir "$work/run"
# The standard first level, its corridor's last floor cell an exit.
"$builder" decrypt level "$ZORBLAT2_BINARY_DIR/game/levels/lev0000.cfg" >"$work/lev0000.txt" ||
    fail "could not read the first level"
sed '/map=/s/^\(\s*map=\[\([0-9]*,\)\{30\}\)1,/\118,/' "$work/lev0000.txt" >"$work/fixture.txt"
rm "$work/run/levels/lev0000.cfg"
"$builder" encrypt level "$work/fixture.txt" "$work/run/levels/lev0000.cfg" >/dev/null ||
    fail "could not write the fixture level"
"$builder" inspect "$work/run/levels/lev0000.cfg" | grep -qx '#@.o.o.o.o.o.oX#' ||
    fail "the fixture level has no exit at the corridor's end"

start_program "$work/run"
pass_intro
poll 20 menu_shows || fail "the main menu did not show after the intro"
leave_full_screen
step menu

# Esc closes the menu over the new game prepared behind it.
press Escape
poll 10 menu_gone || fail "Esc did not close the menu"
step level-1
s="$work/level-1.png"
# LEVEL 001, LIVES 003, HEALTH 100, ARMOUR 000, AMMO 00050, SCORE 00000000:
# the zero of the level's first place against every zero, the one of
# health's first place against the level's last.
zero_x=$level_x
one_x=$(hud_place $health_x 0)
for x in $(hud_place $level_x 1) $(hud_place $lives_x 0) $(hud_place $lives_x 1) \
    $(hud_place $health_x 1) $(hud_place $health_x 2) $armour_x $(hud_place $armour_x 2) \
    $ammo_x $(hud_place $ammo_x 4) $score_x $(hud_place $score_x 7); do
    same_digit "$s" $zero_x "$s" "$x" || fail "the HUD place at x $x does not show 0"
done
same_digit "$s" "$one_x" "$s" $(hud_place $level_x 2) || fail "the level does not show 001"
other_digit "$s" "$one_x" "$s" $zero_x || fail "the HUD's 1 and 0 look alike"
for x in $(hud_place $lives_x 2) $(hud_place $ammo_x 3); do
    other_digit "$s" $zero_x "$s" "$x" || fail "the HUD place at x $x shows 0"
    other_digit "$s" "$one_x" "$s" "$x" || fail "the HUD place at x $x shows 1"
done

# The corridor right of the hero, row 1 of the view (y 67 to 114): the
# hero walks along it once he has appeared and the key reaches him.
corridor_changed() {
    peek && [ "$(differing "$s" 100 67 "$work/last.png" 100 67 480 48)" -gt 600 ]
}
moved=""
for _ in $(seq 40); do
    press Right
    if poll 1 corridor_changed; then
        moved=1
        break
    fi
done
[ -n "$moved" ] || fail "the arrow key did not move the hero"
keep moved

# The exit ends the level: the statistics, then level 002 after a key.
statistics_show() { peek && [ "$(differing "$s" 4 19 "$work/last.png" 4 19 768 576)" -gt 200000 ]; }
poll 30 statistics_show || fail "the level did not end at the exit"
keep statistics
press Return
level_2_shows() {
    peek && other_digit "$s" $(hud_place $level_x 2) "$work/last.png" $(hud_place $level_x 2) &&
        same_digit "$s" $zero_x "$work/last.png" $(hud_place $level_x 1) &&
        ! statistics_show
}
poll 20 level_2_shows || fail "level 002 did not follow"
keep level-2
t="$work/level-2.png"
other_digit "$t" $zero_x "$t" $(hud_place $level_x 2) || fail "level 002 shows 000"
# The goodies of the corridor and the time bonus are in the score.
# (hundreds: the bonus alone is some 590).
other_digit "$t" $zero_x "$t" $(hud_place $score_x 5) || fail "the score is below 100"

# Esc, the menu; its save button (fourth) stores level 002.
press Escape
poll 10 menu_shows || fail "Esc did not open the menu"
step level-2-menu
press Down Down Down Return
saved_level_2() { options_text | grep -q 'levelname=\\"levels/lev0001.cfg'; }
poll 10 saved_level_2 || fail "the saved game does not name level 002: $(options_text | grep levelname)"
poll 10 menu_gone || fail "the save button did not close the menu"

# The exit button and its confirmation end the program with 0.
exit_through_menu
saved_level_2 || fail "the saved game was lost at exit"

# A new start; the load button (third) brings level 002 back.
start_program "$work/run"
pass_intro
poll 20 menu_shows || fail "the main menu did not show on the second start"
step second-start-menu
full_screen_box_ticked "$work/second-start-menu.png" && fail "the window mode was not kept"
press Down Down Return
poll 10 menu_gone || fail "the load button did not close the menu"
step loaded
u="$work/loaded.png"
same_digit "$t" $(hud_place $level_x 2) "$u" $(hud_place $level_x 2) || fail "the loaded game is not level 002"
exit_through_menu
echo "PASS"
