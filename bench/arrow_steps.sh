#!/bin/sh
# The bouncing arrow prompt's pace on a terminal: runs build/bench/arrow_prompt in an
# 80 x 25 pty, notes when each step reaches the terminal over 3 s and prints the median and
# mean time between steps, with the mouse and without it (/-m). One BIOS tick, 54.9 ms, is
# the aim.
#
#   bench/arrow_steps.sh [path-to-arrow_prompt]
set -eu

program=${1:-build/bench/arrow_prompt}
[ -x "$program" ] || { echo "arrow_steps: no program at $program (build it first)" >&2; exit 1; }
for option in "" "/-m"; do
  /usr/bin/python3 - "$program" $option <<'PYTHON'
import fcntl, os, pty, select, statistics, struct, sys, termios, time

pid, fd = pty.fork()
if pid == 0:
    os.environ["TERM"] = "xterm-256color"
    os.environ.setdefault("LANG", "C.UTF-8")
    os.execv(sys.argv[1], sys.argv[1:])
fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
arrivals, start = [], time.time()
while time.time() - start < 3.5:
    ready, _, _ = select.select([fd], [], [], 0.5)
    if not ready:
        continue
    data = os.read(fd, 65536)
    if time.time() - start > 0.5:  # past start-up: each write is one step of the arrow
        arrivals.append(time.time())
os.write(fd, b" ")
os.waitpid(pid, 0)
steps = [1000 * (b - a) for a, b in zip(arrivals, arrivals[1:])]
label = " ".join(sys.argv[2:]) or "with the mouse"
print(f"arrow ({label}): {len(steps)} steps, median {statistics.median(steps):.1f} ms, "
      f"mean {statistics.mean(steps):.1f} ms a step (one tick is 54.9 ms)")
PYTHON
done
