#!/bin/sh
# The bytes the terminal receives for one Down key at the main menu: runs the program in
# tmux at 80 x 25, records everything it writes to the terminal, waits for the main menu,
# sends Down and counts what was written until the screen settles. Compare with the cells
# the key changes (the cells_changed counter of build/bench/menu_key_bench).
#
#   bench/keystroke_bytes.sh [path-to-zymaro]
set -eu

. "$(dirname "$0")/session.sh"
start_session keystroke_bytes "${1:-}"
output=$(mktemp)
remove_on_exit "$output"
tmux -L "$socket" pipe-pane -o "cat >> $output"

wait_for '►   EXIT   ◄'
sleep 0.5
before=$(wc -c <"$output")
key_shows Down '► °EXTRACT ◄'
sleep 0.5
after=$(wc -c <"$output")
echo "one Down key at the main menu: $((after - before)) bytes to the terminal"
