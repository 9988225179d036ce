#!/bin/sh
# Game over with a data directory of our own: a main configuration whose
# hero is invulnerable only briefly and whose monsters fire and cannot be
# killed, and a first level where the hero eats three goodies walking right
# before the monsters, coming from the far side of the room, reach him;
# walking down he eats none. Losing the three lives opens the game over with
# the name entry;
# the typed name heads the top 10, and the options file still holds the row
# after a restart. A game lost with a score of 0 gets no name entry. A
# second row is kept by Load game right after it.
set -u
. "$(dirname "$0")/lib/common.sh"

start_xvfb
make_data_dir "$work/run"

write_losing_main 2000 3000

# One room: the hero at 1,1, goodies at 2,1 to 4,1, monsters of type 7 in
# the room's far half, slow but as clever as a monster can be: they hunt him
# down once he has eaten.
hunted_room_text "12,3 8,5 12,7 5,8 10,9 13,5 13,9 9,7" 2 "2,1=2 3,1=2 4,1=2" cboard \
    >"$work/fixture-level.txt"
rm "$work/run/levels/lev0000.cfg"
"$builder" encrypt level "$work/fixture-level.txt" "$work/run/levels/lev0000.cfg" >/dev/null ||
    fail "could not write the fixture level"
"$builder" inspect "$work/run/levels/lev0000.cfg" | grep -qx '#@ooo..........#' ||
    fail "the fixture level is not as meant: $("$builder" inspect "$work/run/levels/lev0000.cfg")"

# The name entry's red prompt.
asks_name() { [ "$(count_in "$1" F87E6F 40 300 370 200 25)" -gt 300 ]; }

# Plays level 001 until the game is over, the hero walking $1 whenever he
# can; a slow machine plays the same game in more time.
play_until_game_over() {
    play_end=$(($(date +%s) + 180))
    while [ "$(date +%s)" -lt $play_end ]; do
        press "$1"
        game_over_shows && return 0
        sleep 0.4
    done
    fail "the game did not end"
}

start_program "$work/run"
pass_intro
poll 30 menu_shows || fail "the main menu did not show"
leave_full_screen
press Escape
poll 30 menu_gone || fail "Esc did not close the menu"
step level-1
play_until_game_over Right
keep game-over
name_asked() { peek && asks_name "$work/last.png"; }
poll 30 name_asked || fail "a game over with goodies did not ask for a name"
# The name box: "Anonymous" for a player without a name, the caret before
# it; ours replaces it.
xdotool key --window "$window" --delay 60 $(yes Delete | head -n 20)
xdotool type --window "$window" --delay 50 "Quincy"
press Return
# The top 10 (its title where the menu's is): our row first, the fillers'
# rows alike below it.
top10_shows() { peek && ! game_over_in "$work/last.png" && title_in "$work/last.png" &&
    [ "$(differing "$work/game-over.png" 60 118 "$work/last.png" 60 118 480 37)" -gt 100 ]; }
poll 30 top10_shows || fail "the top 10 did not follow the name entry"
keep top10
t="$work/top10.png"
# The field plays on behind the table: a monster may cross a row, so two
# filler rows alike somewhere below is enough.
fillers_alike() {
    y=158
    while [ $y -lt 478 ]; do
        [ "$(differing "$t" 60 $y "$t" 60 $((y + 40)) 160 37)" -lt 10 ] && return 0
        y=$((y + 40))
    done
    return 1
}
fillers_alike || fail "no two filler rows are alike"
[ "$(differing "$t" 60 118 "$t" 60 158 160 37)" -gt 200 ] || fail "the first row shows no other name than a filler's"
holds_row() { options_text | grep -q 'Table=.*Quincy'; }

# OK, then the menu; exit, start again: the row is still there, and the
# top 10 shows it.
press Return
poll 30 menu_shows || fail "the menu did not follow the top 10"
exit_through_menu
holds_row || fail "the options file holds no row of Quincy: $(options_text)"
start_program "$work/run"
pass_intro
poll 30 menu_shows || fail "the main menu did not show on the second start"
holds_row || fail "the row of Quincy was lost at the restart"

# A new game lost without a goodie (walking down): no name entry, straight
# back to the menu after the game over's OK.
press Return
poll 30 menu_gone || fail "the new game button did not close the menu"
play_until_game_over Down
keep game-over-zero
asks_name "$work/game-over-zero.png" && fail "a game over with a score of 0 asked for a name"
press Return
poll 30 menu_shows || fail "the game over with 0 did not return to the menu"
exit_through_menu
[ "$(options_text | grep 'Table=' | grep -o Quincy | wc -l)" = 1 ] || fail "the table changed after a game with 0"

# Another row, then straight to Load game (no game saved: a new game): the
# top 10 opened from the menu lists both rows, the new one too.
start_program "$work/run"
pass_intro
poll 30 menu_shows || fail "the main menu did not show on the third start"
press Return
poll 30 menu_gone || fail "the new game button did not close the menu"
play_until_game_over Right
poll 30 name_asked || fail "the third game over did not ask for a name"
xdotool key --window "$window" --delay 60 $(yes Delete | head -n 20)
xdotool type --window "$window" --delay 50 "Rosa"
press Return
poll 30 top10_shows || fail "the top 10 did not follow the second name entry"
press Return
poll 30 menu_shows || fail "the menu did not follow the second top 10"
press Down Down Return
poll 30 menu_gone || fail "the load button did not close the menu"
press Escape
poll 30 menu_shows || fail "Esc did not open the menu after Load game"
press Down Down Down Down Down Down Return
# The score column: row k's number at the right of 540..740, its digits
# within y 112 + 40 k and 38 pixels below.
row_score() { "$reader" text "$work/last.png" 540 $((112 + 40 * $1)) 200 38 arial 18 F87E6F 323232; }
two_rows_listed() {
    peek && ! menu_title_in "$work/last.png" && [ "$(count_in "$work/last.png" FFB030 70 320 20 160 36)" -gt 300 ] &&
        first=$(row_score 0) && second=$(row_score 1) && [ -n "$first" ] && [ -n "$second" ]
}
poll 30 two_rows_listed || fail "the top 10 did not open from the menu after Load game"
keep top10-after-load
[ "$first" -gt 0 ] && [ "$second" -gt 0 ] ||
    fail "after Load game the top 10 lists the scores $first and $second: a row was lost"
options_text | grep -q 'Table=.*Rosa' || fail "the options file holds no row of Rosa: $(options_text)"
# The menu back, its selection on the top 10 button: Esc, and the exit
# from a menu opened anew.
press Return
poll 30 menu_shows || fail "the menu did not follow the top 10 after Load game"
press Escape
poll 30 menu_gone || fail "Esc did not close the menu"
exit_through_menu
echo "PASS"
