#!/bin/sh
# The pictures a player must be able to read, shot in the real program: the
# hero facing each way, a laser shot at a monster and at a wall, a bomb's
# explosion, a locked door blinking, the help, the statistics, the game over
# of a completed set and the top 10 (in the first theme); the game over of
# a completed set without a top-10 place; last, the game over of a lost
# game. The other themes are pictures_read_themes.sh. The
# shots stay in build/e2e/ for a person; the checks below hold what the
# pictures must show.
set -u
. "$(dirname "$0")/lib/common.sh"
. "$(dirname "$0")/lib/pictures.sh"

start_xvfb
make_data_dir "$work/run"

# --- The hero, the laser, the door and an explosion (cboard) -------------
level_of_theme cboard
start_game cboard
# Out of the golden bubble he appears in.
poll 60 hero_rests_at 3 5 || fail "the hero did not come out of his golden bubble"
shoot_now hero-unmoved
step_hero Right 4 5
shoot_now hero-right
step_hero Left 3 5
shoot_now hero-left
step_hero Up 3 4
shoot_now hero-up
step_hero Down 3 5
shoot_now hero-down

# The laser, right at the monster, then up at the wall above. The beam
# shows for two steps, which a look taken after the key may miss: the window
# is watched from before it (a step of the hero outlasts the laser's
# reload). The grabs are for a person, not checked: a slow machine can
# draw, and draw over, a frame so short between two of a watch's grabs.
press 4
step_hero Right 4 5
watch_begin laser-monster "$window" 15 200 F9C4E6 30 244 259 290 48
press space
watch_end
echo "beam pixels at the monster: ${watched_best:-none}"
step_hero Up 4 4
watch_begin laser-wall "$window" 15 150 F9C4E6 30 196 19 48 192
press space
watch_end
echo "beam pixels at the wall: ${watched_best:-none}"

# Into the locked door below: it blinks for a second, dimmed every other
# 100 ms of its first half, watched for from before the push.
step_hero Down 4 5
step_hero Down 4 6
step_hero Down 4 7
watch_begin door-blink "$window" 30 200 5F2F3E 10 196 403 48 48
press Down
watch_end
echo "dim pixels of the locked door: ${watched_best:-none}"
[ "${watched_best:-0}" -gt 200 ] || fail "the locked door did not blink (${watched_best:-no} dim pixels at best)"

# A bomb at 4,6 next to the door; it goes off after two seconds and its
# flames live 420 ms, less than a few single shots take on a busy machine:
# the window is watched from before the bomb is laid until they have come
# and gone. The same keys send the hero up the column to the top row, out of
# the flames' reach in the steps of play the fuse gives him, however slowly
# the machine plays them.
step_hero Up 4 6
watch_begin explosion "$window" 90 500 FFB040 90 52 67 672 480
press q alt Up
watch_end
[ "${watched_best:-0}" -gt 500 ] || fail "no shot caught the explosion (${watched_best:-no} fire pixels at best)"
echo "fire pixels of the explosion: $watched_best"
poll 60 hero_rests_at 4 1 || fail "the hero did not come to rest at 4,1"
step_hero Down 4 2
step_hero Down 4 3

shoot_help cboard
# The next page: the text moves.
press Next
help_paged() {
    help_shows && [ "$(differing "$work/help-cboard.png" 60 90 "$work/last.png" 60 90 620 420)" -gt 2000 ]
}
poll 30 help_paged || fail "Page Down did not scroll the help"
shoot_now help-cboard-2
close_help cboard
finish_set cboard 4 3

# A completed set without a place in the top 10: eleven better rows (the
# entry test compares with the eleventh).
options_text >"$work/options.txt" || fail "could not read the options file"
rows=""
for i in 1 2 3 4 5 6 7 8 9 10 11; do rows="$rows"'1-1-126\tChampion'"$i"'\t0\t9000000\n'; done
ROWS=$rows awk '/^[ \t]*Table=/ { match($0, /^[ \t]*/); print substr($0, 1, RLENGTH) "Table=\"" ENVIRON["ROWS"] "\""; next }
    { print }' "$work/options.txt" >"$work/options-full.txt"
grep -q 'Champion11' "$work/options-full.txt" || fail "could not fill the top 10: $(cat "$work/options.txt")"
"$builder" encrypt options "$work/options-full.txt" "$options" >/dev/null || fail "could not write the options file"
level_of_theme u1
start_game full-table
theme=u1-no-place
walk_to_exit 3 5
shoot_now statistics-u1-no-place
press Return
poll 30 set_completed_shows || fail "the completed set did not end in the game over (no place)"
shoot_now game-over-completed-no-place
# Nothing of a lost game's dark red beside "All levels completed!".
[ "$(count_in "$work/game-over-completed-no-place.png" 4C1A24 12 200 100 400 220)" -lt 200 ] ||
    fail "the game over of a completed set shows a lost game's banner"
stop_program

# A lost game: the hero is invulnerable only briefly and the monsters of
# the room, who cannot be killed, fire and hunt him down; he eats nothing.
write_losing_main 300 600
hunted_room_text "12,3 8,5 12,7 5,8 10,9 13,5 13,9 9,7 3,4 6,2" 4 "" badcboard >"$work/level-lost.txt"
"$builder" encrypt level "$work/level-lost.txt" "$work/run/levels/lev0000.cfg" >/dev/null || fail "could not write the lost level"
start_game lost 1 1
lost=""
for _ in $(seq 150); do
    press Down
    if game_over_shows; then
        lost=1
        break
    fi
    sleep 0.4
done
[ -n "$lost" ] || fail "the game was not lost"
shoot_now game-over-lost
[ "$(count_in "$work/game-over-lost.png" 4C1A24 12 200 100 400 80)" -gt 3000 ] ||
    fail "the game over of a lost game shows no lost game's banner"
stop_program
echo "PASS"
