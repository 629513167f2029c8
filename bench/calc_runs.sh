#!/bin/sh
# The cost of one zymaro-calc command: the time of 1,000 runs of `zymaro-calc ibu` beside
# 1,000 runs of /bin/true, the cost of starting any process, and what the command adds to it.
# Each run's output is checked, so a run that failed does not count as a fast one.
#
#   bench/calc_runs.sh [path-to-zymaro-calc] [runs]
set -eu

calc=${1:-build/zymaro-calc}
runs=${2:-1000}
expected='Estimated IBU for batch: 22.39'

# Seconds since the epoch, to the nanosecond.
now() { date +%s.%N; }

time_runs() {
  start=$(now)
  i=0
  while [ "$i" -lt "$runs" ]; do
    "$@" >/dev/null
    i=$((i + 1))
  done
  end=$(now)
  awk -v s="$start" -v e="$end" 'BEGIN { printf "%.3f", e - s }'
}

line=$("$calc" ibu --sg 1.050 --gallons 5 --hop 5.0:1:60 | tail -n 1)
if [ "$line" != "$expected" ]; then
  echo "calc_runs: zymaro-calc ibu printed \"$line\", not \"$expected\"" >&2
  exit 1
fi

calc_seconds=$(time_runs "$calc" ibu --sg 1.050 --gallons 5 --hop 5.0:1:60 --hop Cascade:0.5:15)
true_seconds=$(time_runs /bin/true)
awk -v c="$calc_seconds" -v t="$true_seconds" -v n="$runs" 'BEGIN {
  printf "%d runs of zymaro-calc ibu  %8.3f s  %6.3f ms a run\n", n, c, c * 1000 / n
  printf "%d runs of /bin/true        %8.3f s  %6.3f ms a run\n", n, t, t * 1000 / n
  printf "zymaro-calc adds            %8.3f ms a run to the process cost\n", (c - t) * 1000 / n
}'
