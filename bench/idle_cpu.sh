#!/bin/sh
# Idle CPU: runs the program in tmux at 80 x 25, waits for the title screen, then measures the
# CPU time (user + system, from /proc/PID/stat) it uses over 10 s of waiting for a key, as a
# percentage of one core. The target is below 1 %.
#
#   bench/idle_cpu.sh [path-to-zymaro]
set -eu

program=${1:-build/zymaro}
seconds=10
socket="zymaro-bench-$$"

if [ ! -x "$program" ]; then
  echo "idle_cpu: no program at $program (build it first)" >&2
  exit 1
fi
program=$(cd "$(dirname "$program")" && pwd)/$(basename "$program")

config=$(mktemp)
socket_path=
finish() {
  tmux -L "$socket" kill-server 2>/dev/null || true
  rm -f "$config" ${socket_path:+"$socket_path"}
}
trap finish EXIT
printf '%s\n' 'set -g default-terminal tmux-256color' 'set -g escape-time 0' \
  'set -g remain-on-exit on' 'set -g status off' >"$config"

tmux -L "$socket" -f "$config" -u new-session -d -x 80 -y 25 -- \
  env -u LC_ALL -u NO_COLOR LANG=C.UTF-8 "$program"

# Wait (at most 10 s) for the title screen.
tries=0
until tmux -L "$socket" capture-pane -p | grep -q 'ZYMARO Release 1.0'; do
  tries=$((tries + 1))
  if [ "$tries" -gt 100 ]; then
    echo "idle_cpu: the title screen did not show" >&2
    exit 1
  fi
  sleep 0.1
done

socket_path=$(tmux -L "$socket" display-message -p '#{socket_path}')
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

ticks_per_second=$(getconf CLK_TCK)
awk -v ticks=$((after - before)) -v hz="$ticks_per_second" -v s="$seconds" 'BEGIN {
  printf "idle CPU: %.2f %% of one core (%d ticks of 1/%d s in %d s)\n",
         100 * ticks / hz / s, ticks, hz, s
}'
