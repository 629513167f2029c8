#!/bin/sh
# Idle CPU: runs the program in tmux at 80 x 25, waits for the title screen, then measures the
# CPU time (user + system, from /proc/PID/stat) it uses over 10 s of waiting for a key, as a
# percentage of one core, then checks that it was there and answering: a Down moves the
# highlight. The target is below 1 %.
#
#   bench/idle_cpu.sh [path-to-zymaro]
set -eu

seconds=10
. "$(dirname "$0")/session.sh"
start_session idle_cpu "${1:-}"
wait_for '►   EXIT   ◄'
pid=$(tmux -L "$socket" display-message -p '#{pane_pid}')

# utime and stime are fields 14 and 15 of /proc/PID/stat; the command name (field 2) is in
# brackets and may hold blanks, so count from the closing bracket.
cpu_ticks() {
  sed 's/^.*) //' "/proc/$pid/stat" | awk '{ print $12 + $13 }'
}

before=$(cpu_ticks)
sleep "$seconds"
after=$(cpu_ticks)
if [ "$(tmux -L "$socket" display-message -p '#{pane_dead}')" = 1 ]; then
  echo "idle_cpu: the program ended while idle" >&2
  exit 1
fi
key_shows Down '► °EXTRACT ◄'

ticks_per_second=$(getconf CLK_TCK)
awk -v ticks=$((after - before)) -v hz="$ticks_per_second" -v s="$seconds" 'BEGIN {
  printf "idle CPU: %.2f %% of one core (%d ticks of 1/%d s in %d s)\n",
         100 * ticks / hz / s, ticks, hz, s
}'
