#!/usr/bin/python3
"""A stand-in for the program that shows a screen and ignores every key, to check that the
benchmarks notice a program that does nothing (bench/check_benches.sh runs them on it).

usage: standin.py record FILE [KEY ...] -- COMMAND ...   # keeps what COMMAND writes in an
                                                        # 80 x 25 pty until it settles
                                                        # after the keys (bench/ptymeter.py
                                                        # key names)
       standin.py play FILE                             # writes it out, then reads and
                                                        # drops every key until hung up
"""
import os
import select
import sys
import termios
import tty

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import ptymeter  # noqa: E402


def record(path, keys, command):
    pid, fd = ptymeter.spawn(command, 25)
    recorded = bytearray()

    def keep(quiet):
        while select.select([fd], [], [], quiet)[0]:
            data = os.read(fd, 65536)
            if not data:
                break
            recorded.extend(data)

    keep(0.5)
    for key in keys:
        os.write(fd, ptymeter.KEYS.get(key, key.encode()))
        keep(0.3)
    os.kill(pid, 15)
    os.waitpid(pid, 0)
    with open(path, "wb") as f:
        f.write(recorded)


def play(path):
    tty.setraw(0)  # no echo: a key typed changes nothing on the screen
    with open(path, "rb") as f:
        os.write(1, f.read())
    while os.read(0, 4096):
        pass


def main():
    if sys.argv[1:2] == ["record"] and "--" in sys.argv:
        split = sys.argv.index("--")
        record(sys.argv[2], sys.argv[3:split], sys.argv[split + 1:])
    elif sys.argv[1:2] == ["play"] and len(sys.argv) == 3:
        try:
            play(sys.argv[2])
        except (OSError, termios.error):
            pass
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
