#!/bin/sh
# CPU time per menu key: 1,000 keys (Down and Up by turns, so that each moves the
# highlight) sent to the main menu of ZYMARO and to a dialog menu on an 80 x 25 pty
# (TERM=xterm-256color, through ptymeter.py's pty and terminal emulator), each key once the
# one before has been drawn; the CPU time the program used, per key (its
# scheduler's count in /proc, to the nanosecond, as getrusage would give it in microseconds).
#
#   bench/menu_cpu.sh [path-to-zymaro]
# Needs Debian's python3-pyte (for the meter, run with the system python3).
set -eu

. "$(dirname "$0")/program.sh"
find_program menu_cpu "${1:-}"
find_meter menu_cpu
cd "$here/../data"

cpu_per_key() {
  PYTHONPATH=$(dirname "$meter") /usr/bin/python3 - "$(basename "$meter" .py)" "$@" <<'PY'
import importlib, os, sys

meter = importlib.import_module(sys.argv[1])
KEYS = 1000


def cpu_seconds(pid):
    with open(f"/proc/{pid}/schedstat") as f:
        return int(f.read().split()[0]) / 1e9


stream = meter.Stream(meter.Screen(80, 25))
pid, fd = meter.spawn(sys.argv[2:], 25)
meter.drain(fd, stream, quiet=1.0)
before = cpu_seconds(pid)
# Down and Up by turns, so that every key moves the highlight, at a list's end too; a key
# the program does not answer ends the measure.
for number in range(KEYS):
    os.write(fd, meter.KEYS["down" if number % 2 == 0 else "up"])
    sent, _ = meter.drain(fd, stream, quiet=0.02, first=2.0)
    if sent == 0:
        os.kill(pid, 15)
        sys.exit(f"menu_cpu: key {number + 1} changed nothing: the program did not answer")
print(f"{1000 * (cpu_seconds(pid) - before) / KEYS:.3f} ms a key")
os.kill(pid, 15)
os.waitpid(pid, 0)
PY
}

# Each figure is taken first, so that a measure that fails ends the script.
figure=$(cpu_per_key "$program")
echo "zymaro main menu: $figure"
if command -v dialog >/dev/null 2>&1; then
  figure=$(cpu_per_key dialog --menu "Pick one" 20 50 10 1 one 2 two 3 three 4 four 5 five \
    6 six 7 seven 8 eight 9 nine 10 ten)
  echo "dialog menu:      $figure"
fi
