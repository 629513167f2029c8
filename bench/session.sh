# Shared by the benchmark scripts: the program in a private tmux session at 80 x 25.
#
#   . "$(dirname "$0")/session.sh"
#   start_session NAME [path-to-zymaro]   # sets $socket; cleans up on exit; the program
#                                          # runs in $session_dir when that is set
#   wait_for TEXT                          # at most 10 s
#   key_shows KEY TEXT                     # sends the key and waits for the text it brings,
#                                          # which must not show before it
#   remove_on_exit FILE

. "$(dirname "$0")/program.sh"

bench_files=
remove_on_exit() { bench_files="$bench_files $1"; }

finish_session() {
  socket_path=$(tmux -L "$socket" display-message -p '#{socket_path}' 2>/dev/null || true)
  tmux -L "$socket" kill-server 2>/dev/null || true
  # shellcheck disable=SC2086
  rm -f $bench_files ${socket_path:+"$socket_path"}
}

start_session() {
  bench_name=$1
  socket="zymaro-$bench_name-$$"
  find_program "$bench_name" "${2:-}"
  config=$(mktemp)
  remove_on_exit "$config"
  trap finish_session EXIT
  printf '%s\n' 'set -g default-terminal tmux-256color' 'set -g escape-time 0' \
    'set -g remain-on-exit on' 'set -g status off' >"$config"
  tmux -L "$socket" -f "$config" -u new-session -d -x 80 -y 25 -c "${session_dir:-$PWD}" -- \
    env -u LC_ALL -u NO_COLOR LANG=C.UTF-8 "$program"
}

# True once the text shows, false when it has not after 10 s.
shows() {
  tries=0
  until tmux -L "$socket" capture-pane -p | grep -q "$1"; do
    tries=$((tries + 1))
    [ "$tries" -le 100 ] || return 1
    sleep 0.1
  done
}

wait_for() {
  if ! shows "$1"; then
    echo "$bench_name: \"$1\" did not show" >&2
    exit 1
  fi
}

key_shows() {
  if tmux -L "$socket" capture-pane -p | grep -q "$2"; then
    echo "$bench_name: \"$2\" showed before $1 was sent: the screen is not the one measured" >&2
    exit 1
  fi
  tmux -L "$socket" send-keys "$1"
  if ! shows "$2"; then
    tmux -L "$socket" capture-pane -p >&2
    echo "$bench_name: $1 did not bring \"$2\" (the screen above): the program did not answer" >&2
    exit 1
  fi
}
