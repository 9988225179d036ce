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
    shoot_help "$theme"
    close_help "$theme"
    finish_set "$theme" 3 5
done
echo "PASS"
