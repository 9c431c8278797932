#!/usr/bin/env bash
# glyphcast-convert --watch and the signals that end it: one that the caller ignores (nohup)
# stays ignored, and with a FIFO at the output's name under --preview nothing waits for it and
# SIGTERM ends the watch. Every wait is for a state, with a deadline.
#   tests/watch_signals.sh PROGRAM
set -euo pipefail
program=$(realpath "$1")
work=$(mktemp -d)
watcher=
cleanup() {
  [[ -z $watcher ]] || kill -9 "$watcher" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
cd "$work"
fail() {
  echo "FAIL: $*" >&2
  echo "--- err:" >&2 && cat err >&2 || true
  exit 1
}
wait_for() {
  local what=$1
  shift
  for _ in $(seq 1200); do
    "$@" && return 0
    sleep 0.05
  done
  fail "$what"
}
created() { grep -c "created!" out || true; }
at_least() { [[ $(created) -ge $1 ]]; }
ended() { ! kill -0 "$watcher" 2>/dev/null; }
# stop SIGNAL WHAT: sends SIGNAL, waits for the end and checks the status of a stopped watch, 0.
stop() {
  kill -s "$1" "$watcher"
  wait_for "$2: the watch ends" ended
  local status=0
  wait "$watcher" || status=$?
  watcher=
  [[ $status -eq 0 ]] || fail "$2: status $status"
}

# An ignored SIGHUP: the save after it is still converted; SIGTERM then ends the watch.
printf '*\n' >a.txt
(
  trap '' HUP
  exec "$program" --watch a.txt >out 2>err
) &
watcher=$!
wait_for "ignored SIGHUP: the first conversion" at_least 1
kill -s HUP "$watcher"
printf '**\n' >a.txt
wait_for "ignored SIGHUP: the save after it" at_least 2
stop TERM "ignored SIGHUP"

# The output's name leads to a FIFO that this shell holds open at both ends: the conversion writes
# its codes into it, and --preview, which reads the output after each conversion, would wait for
# an end that never comes. It reads only a regular file, so nothing waits, and SIGTERM ends the
# watch.
rm -f aConv.txt out err
mkfifo pipe
ln -s pipe aConv.txt
exec 3<>pipe
env --default-signal=INT,TERM,HUP "$program" --watch --preview=ascii a.txt >out 2>err &
watcher=$!
wait_for "FIFO at the output: the first conversion" at_least 1
wait_for "FIFO at the output: the preview refused" grep -qF "aConv.txt': not a regular file" err
printf ' *\n' >a.txt
wait_for "FIFO at the output: the save after it" at_least 2
stop TERM "FIFO at the output"
exec 3<&-
echo "watch signals: passed"
