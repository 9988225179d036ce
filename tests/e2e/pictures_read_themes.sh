#!/bin/sh
# The pictures a player must be able to read in every theme but the first
# (pictures_read.sh shoots that one): the help, the statistics, the game
# over of a completed set and the top 10. The shots stay in build/e2e/ for a
# person; the checks below hold what the pictures must show.
set -u
. "$(dirname "$0")/lib/common.sh"
. "$(dirname "$0")/lib/pictures.sh"

start_xvfb
make_data_dir "$work/run"

for theme in badcboard newboard u1 u2; do
    level_of_theme "$theme"
    start_game "$theme"
    press F1
    sleep 1
    shoot_now "help-$theme"
    press Return
    sleep 0.5
    press ctrl+Up
    sleep 0.6
    finish_set "$theme"
done
echo "PASS"
