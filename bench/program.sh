# Shared by the benchmark scripts: the bench folder, the program they measure and the pty
# meter they measure it through.
#
#   . "$(dirname "$0")/program.sh"       # sets $here, the bench folder
#   find_program NAME [path-to-program]  # sets $program, made absolute (build/zymaro when
#                                        # none is given); ends the script NAME where there
#                                        # is no program
#   find_meter NAME                      # sets $meter: $PTYMETER where set, else
#                                        # bench/ptymeter.py; ends the script where it is not

here=$(cd "$(dirname "$0")" && pwd)

find_program() {
  program=${2:-build/zymaro}
  if [ ! -x "$program" ]; then
    echo "$1: no program at $program (build it first)" >&2
    exit 1
  fi
  program=$(cd "$(dirname "$program")" && pwd)/$(basename "$program")
}

find_meter() {
  meter=${PTYMETER:-$here/ptymeter.py}
  if [ ! -f "$meter" ]; then
    echo "$1: no meter at $meter (set PTYMETER)" >&2
    exit 1
  fi
}
