#!/bin/sh
# The bytes the terminal receives for one Down key at the main menu: runs the program in
# tmux at 80 x 25, records everything it writes to the terminal, waits for the main menu,
# sends Down and counts what was written until the screen settles. Compare with the cells
# the key changes (the cells_changed counter of build/bench/menu_key_bench).
#
#   bench/keystroke_bytes.sh [path-to-zymaro]
set -eu

program=${1:-build/zymaro}
socket="zymaro-bytes-$$"

if [ ! -x "$program" ]; then
  echo "keystroke_bytes: no program at $program (build it first)" >&2
  exit 1
fi
program=$(cd "$(dirname "$program")" && pwd)/$(basename "$program")

config=$(mktemp)
output=$(mktemp)
finish() {
  tmux -L "$socket" kill-server 2>/dev/null || true
  rm -f "$config" "$output"
}
trap finish EXIT
printf '%s\n' 'set -g default-terminal tmux-256color' 'set -g escape-time 0' \
  'set -g status off' >"$config"

tmux -L "$socket" -f "$config" -u new-session -d -x 80 -y 25 -- \
  env -u LC_ALL -u NO_COLOR LANG=C.UTF-8 "$program"
tmux -L "$socket" pipe-pane -o "cat >> $output"

wait_for() {
  tries=0
  until tmux -L "$socket" capture-pane -p | grep -q "$1"; do
    tries=$((tries + 1))
    if [ "$tries" -gt 100 ]; then
      echo "keystroke_bytes: \"$1\" did not show" >&2
      exit 1
    fi
    sleep 0.1
  done
}

wait_for '►   EXIT   ◄'
sleep 0.5
before=$(wc -c <"$output")
tmux -L "$socket" send-keys Down
wait_for '► °EXTRACT ◄'
sleep 0.5
after=$(wc -c <"$output")
echo "one Down key at the main menu: $((after - before)) bytes to the terminal"
