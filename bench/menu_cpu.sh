#!/bin/sh
# CPU time per menu key: 1,000 Downs sent to the main menu of ZYMARO and to a dialog menu on
# an 80 x 25 pty (TERM=xterm-256color), each key sent once the one before has been drawn;
# the CPU time the program used, per key (its scheduler's count in /proc, to the nanosecond).
#
#   bench/menu_cpu.sh [path-to-zymaro]
set -eu

here=$(cd "$(dirname "$0")" && pwd)
program=$(cd "$(dirname "${1:-build/zymaro}")" && pwd)/$(basename "${1:-build/zymaro}")
[ -x "$program" ] || { echo "menu_cpu: no program at $program" >&2; exit 1; }
cd "$here/../data"

cpu_per_key() {
  /usr/bin/python3 - "$@" <<'PY'
import fcntl, os, pty, select, struct, sys, termios, time

def drain(fd, quiet):
    while select.select([fd], [], [], quiet)[0]:
        try:
            if not os.read(fd, 65536):
                return
        except OSError:
            return

def cpu(pid):
    """Seconds the process has run on a CPU, to the nanosecond (its scheduler statistics)."""
    with open(f"/proc/{pid}/schedstat") as f:
        return int(f.read().split()[0]) / 1e9

pid, fd = pty.fork()
if pid == 0:
    os.environ["TERM"] = "xterm-256color"
    os.environ.setdefault("LANG", "C.UTF-8")
    os.execvp(sys.argv[1], sys.argv[1:])
fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
drain(fd, 1.0)
before = cpu(pid)
for _ in range(1000):
    os.write(fd, b"\x1bOB")
    drain(fd, 0.02)
used = cpu(pid) - before
print(f"{used:.3f} ms a key")  # seconds over 1,000 keys: ms a key
os.kill(pid, 15)
os.waitpid(pid, 0)
PY
}

echo "zymaro main menu: $(cpu_per_key "$program")"
if command -v dialog >/dev/null 2>&1; then
  echo "dialog menu:      $(cpu_per_key dialog --menu "Pick one" 20 50 10 1 one 2 two 3 three \
    4 four 5 five 6 six 7 seven 8 eight 9 nine 10 ten)"
fi
