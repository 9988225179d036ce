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
poll 30 menu_shows || fail "the main menu did not show after the intro"
leave_full_screen
step menu

# Esc closes the menu over the new game prepared behind it: LEVEL 001,
# LIVES 003, HEALTH 100, ARMOUR 000, AMMO 00050, SCORE 00000000.
press Escape
poll 30 menu_gone || fail "Esc did not close the menu"
hud_reads() { [ "$(hud_number "$1" "$work/last.png")" = "$2" ]; }
new_game_hud() {
    peek && hud_reads level 001 && hud_reads lives 003 && hud_reads health 100 && hud_reads armour 000 &&
        hud_reads ammo 00050 && hud_reads score 00000000
}
if ! poll 30 new_game_hud; then
    for field in level lives health armour ammo score; do
        echo "$field: $(hud_number $field "$work/last.png")"
    done
    fail "the HUD does not show a new game's numbers"
fi
keep level-1
s="$work/level-1.png"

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
# Each number of a row stands at its right end, in the rows' own font.
statistics_show() { peek && [ "$(differing "$s" 4 19 "$work/last.png" 4 19 768 576)" -gt 200000 ]; }
statistic() { "$reader" text "$work/last.png" 470 "$1" 140 60 arial 26 F87E6F 323232; }
statistics_read() {
    statistics_show && level_score=$(statistic 295) && time_bonus=$(statistic 345) && total=$(statistic 395) &&
        [ -n "$level_score" ] && [ -n "$time_bonus" ] && [ -n "$total" ]
}
poll 90 statistics_show || fail "the level did not end at the exit"
poll 30 statistics_read || fail "the statistics show no level score, time bonus and total"
keep statistics
# The goodies of the corridor and the time bonus are in the score, which
# started at 0.
[ "$level_score" -gt 0 ] || fail "the level score is $level_score"
[ "$time_bonus" -gt 0 ] || fail "the time bonus is $time_bonus"
[ "$total" -eq $((level_score + time_bonus)) ] ||
    fail "the total score $total is not the level score $level_score + the time bonus $time_bonus"
press Return
level_2_shows() { peek && ! statistics_show && [ "$(hud_number level "$work/last.png")" = 002 ]; }
poll 30 level_2_shows || fail "level 002 did not follow: the HUD's level reads $(hud_number level "$work/last.png")"
keep level-2
t="$work/level-2.png"
expected=$(printf '%08d' "$total")
[ "$(hud_number score "$t")" = "$expected" ] ||
    fail "the HUD's score reads $(hud_number score "$t"), not $expected (level score $level_score + time bonus $time_bonus)"

# Esc, the menu; its save button (fourth) stores level 002.
press Escape
poll 30 menu_shows || fail "Esc did not open the menu"
step level-2-menu
press Down Down Down Return
saved_level_2() { options_text | grep -q 'levelname=\\"levels/lev0001.cfg'; }
poll 30 saved_level_2 || fail "the saved game does not name level 002: $(options_text | grep levelname)"
poll 30 menu_gone || fail "the save button did not close the menu"

# The exit button and its confirmation end the program with 0.
exit_through_menu
saved_level_2 || fail "the saved game was lost at exit"

# A new start; the load button (third) brings level 002 back.
start_program "$work/run"
pass_intro
poll 30 menu_shows || fail "the main menu did not show on the second start"
step second-start-menu
full_screen_box_ticked "$work/second-start-menu.png" && fail "the window mode was not kept"
press Down Down Return
poll 30 menu_gone || fail "the load button did not close the menu"
loaded_level_2() { peek && [ "$(hud_number level "$work/last.png")" = 002 ]; }
poll 30 loaded_level_2 || fail "the loaded game is not level 002: its HUD's level reads $(hud_number level "$work/last.png")"
keep loaded
exit_through_menu
echo "PASS"
