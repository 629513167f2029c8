#!/bin/sh
# Checks that every benchmark script notices a program that does nothing: runs each against
# a stand-in (bench/standin.py) that shows the screen the script measures first, as the
# program draws it, and ignores every key. Each script must fail, with its reason; this
# script fails when one of them measured the stand-in instead.
#
#   bench/check_benches.sh [path-to-zymaro]
# Needs Debian's python3-pyte and tmux, as the benchmarks do.
set -eu

. "$(dirname "$0")/program.sh"
find_program check_benches "${1:-}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A stand-in program showing the screen the keys bring the real one to.
standin() {
  name=$1
  shift
  (cd "$here/../data" && /usr/bin/python3 "$here/standin.py" record "$work/$name.screen" "$@" \
    -- "$program")
  printf '#!/bin/sh\nexec /usr/bin/python3 "%s" play "%s"\n' "$here/standin.py" \
    "$work/$name.screen" >"$work/$name"
  chmod +x "$work/$name"
}
standin main-menu
standin glossary g

status=0
expect_failure() {
  script=$1
  shift
  echo "== $script $*"
  if "$here/$script" "$@" >"$work/out" 2>&1; then
    cat "$work/out"
    echo "check_benches: $script measured a program that ignores every key" >&2
    status=1
  else
    tail -n 2 "$work/out"
    echo "-> failed, as it must"
  fi
}
expect_failure keys_and_bytes.sh "$work/main-menu"
expect_failure keystroke_bytes.sh "$work/main-menu"
expect_failure idle_cpu.sh "$work/main-menu"
expect_failure wakeups.sh "$work/main-menu" 2
expect_failure scroll_bytes.sh "$work/glossary"
expect_failure frame_bytes.sh "$work/main-menu"
expect_failure menu_cpu.sh "$work/main-menu"
exit $status
