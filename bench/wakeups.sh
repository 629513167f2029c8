#!/bin/sh
# Wake-ups while the program waits: runs it in tmux at 80 x 25, goes to each of five screens
# (the main menu, the Help menu, a help window, the tag list, an input field), lets it
# settle and counts how often the kernel ran it over the next 30 s (the run count in
# /proc/PID/schedstat), as wake-ups per second. Nothing timed runs there: the aim is 0.
# After each count a key shows that the program was at that screen and answering.
# With dialog or whiptail installed, a menu of theirs is counted the same way beside it.
#
#   bench/wakeups.sh [path-to-zymaro] [seconds]
set -eu

seconds=${2:-30}
. "$(dirname "$0")/session.sh"

# Times the kernel has run the process so far.
runs() { awk '{ print $3 }' "/proc/$1/schedstat"; }

count() {
  name=$1
  pid=$2
  sleep 1
  before=$(runs "$pid")
  sleep "$seconds"
  after=$(runs "$pid")
  figure=$(awk -v name="$name" -v n=$((after - before)) -v s="$seconds" \
    'BEGIN { printf "%-12s %6.2f wake-ups a second (%d in %d s)\n", name, n / s, n, s }')
}

# The key that shows the program was at the screen counted and answering, then the count.
answered() {
  key_shows "$1" "$2"
  echo "$figure"
}

start_session wakeups "${1:-}"
wait_for '►   EXIT   ◄'
pid=$(tmux -L "$socket" display-message -p '#{pane_pid}')
count "main menu" "$pid"
answered h 'Help with'
count "help menu" "$pid"
answered Enter 'DEGREES OF EXTRACT'
count "help window" "$pid"
answered Escape 'Help with'
sleep 0.5
tmux -L "$socket" send-keys Escape
sleep 0.5
key_shows e '< OK >'
count "tag list" "$pid"
tmux -L "$socket" send-keys Space
answered Enter 'Are the'
key_shows y 'Enter the amount'
tmux -L "$socket" send-keys Enter
sleep 0.5
count "input field" "$pid"
answered 5 '37.00    5░░░░'
finish_session
trap - EXIT

for other in dialog whiptail; do
  command -v "$other" >/dev/null 2>&1 || continue
  socket="zymaro-wakeups-$other-$$"
  tmux -L "$socket" -f /dev/null new-session -d -x 80 -y 25 -- \
    "$other" --menu "Pick one" 20 50 10 1 one 2 two 3 three
  sleep 1
  count "$other" "$(tmux -L "$socket" display-message -p '#{pane_pid}')"
  echo "$figure"
  tmux -L "$socket" kill-server
done
