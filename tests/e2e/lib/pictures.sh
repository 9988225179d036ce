# Shared by the two scripts that shoot the pictures a player must be able
# to read: a one-room level in any theme, and a game played through it to
# the statistics, the game over of a completed set and the top 10. Source it
# after lib/common.sh, once the data directory "$work/run" is made.

# One room: the hero at 3,5 facing nothing yet; a sleeping monster (it
# never moves) at 11,5 in his row; a short wall at row 8 with a door at
# 4,8 whose key is nowhere; the exit in the top right corner.
level_of_theme() {
    map=$(room_map "3,5=3 11,5=27 14,1=18 2,8=0 3,8=0 4,8=22 5,8=0 6,8=0")
    {
        printf 'aggressiveness = {\n\t000011_000005=0\n}\n'
        printf 'editor = {\n\tnum=0\n\tset="levels"\n}\n'
        printf 'intellect = {\n\t000011_000005=0\n}\n'
        printf 'level = {\n\tmap=[%s]\n\townername="Zorblat team"\n\ttheme="%s"\n\twidth=16\n}\n' "$map" "$1"
    } >"$work/level-$1.txt"
    # The set is this one level: its exit completes the set.
    rm -f "$work/run/levels/"*.cfg
    "$builder" encrypt level "$work/level-$1.txt" "$work/run/levels/lev0000.cfg" >/dev/null ||
        fail "could not write the level of $1"
}

shoot_now() { shot "$1" >/dev/null || fail "could not read the window's pixels at $1"; cp "$shot_file" "$work/$1.png"; }

# A dialog's gold title at the top of the window.
title_in() { [ "$(count_in "$1" FFB030 70 320 20 160 36)" -gt 300 ]; }

start_game() {
    start_program "$work/run"
    pass_intro
    poll 20 menu_shows || fail "the main menu did not show ($1)"
    press Escape
    poll 10 menu_gone || fail "Esc did not close the menu ($1)"
    # The hero appears for a second and cannot be steered until then.
    sleep 1.5
}

# The statistics after the exit, the game over of the completed set, its
# name entry's OK and the top 10; then the menu and the exit.
finish_set() {
    theme=$1
    # Up to the room's top row, then right to the exit in its corner.
    press Up
    sleep 3.5
    press Right
    statistics_show() { peek && title_in "$work/last.png"; }
    # Turned right too early on a slow machine, he waits by the right wall.
    poll 10 statistics_show || { press Up && poll 15 statistics_show; } ||
        fail "the exit did not end the level ($theme)"
    sleep 0.5
    shoot_now "statistics-$theme"
    press Return
    game_over_shows() { peek && title_in "$work/last.png" &&
        [ "$(differing "$work/statistics-$theme.png" 200 150 "$work/last.png" 200 150 400 300)" -gt 5000 ]; }
    poll 10 game_over_shows || fail "the completed set did not end in the game over ($theme)"
    sleep 0.5
    shoot_now "game-over-completed-$theme"
    press Return
    sleep 1
    shoot_now "top10-$theme"
    press Return
    poll 10 menu_shows || fail "the menu did not follow the top 10 ($theme)"
    stop_program
}

# Ends the program at once (SDL takes SIGTERM for a quit request).
stop_program() {
    kill "$program_pid" 2>/dev/null
    wait_for_exit
    [ -z "$status" ] && kill -9 "$program_pid" 2>/dev/null && wait "$program_pid" 2>/dev/null
    program_pid=""
}
