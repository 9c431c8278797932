#!/usr/bin/env bash
# A batch of 1,000 drawings asked to stop half-way by SIGTERM, SIGINT and SIGHUP: it ends with
# 128 + the signal's number, leaves no hidden temporary file, every output it reported created is
# complete and no other output was written; and a batch waiting on standard input ends at once.
# Every wait is for a state, with a deadline.
#   tests/batch_signals.sh PROGRAM
set -euo pipefail
program=$(realpath "$1")
work=$(mktemp -d)
batch=
writer=
cleanup() {
  [[ -z $batch ]] || kill -9 "$batch" 2>/dev/null || true
  [[ -z $writer ]] || kill -9 "$writer" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
cd "$work"
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
wait_for() {
  local what=$1
  shift
  # Generous: a machine under the load of a parallel test run may take long to get there.
  for _ in $(seq 1200); do
    "$@" && return 0
    sleep 0.05
  done
  fail "$what"
}
ended() { ! kill -0 "$batch" 2>/dev/null; }
# stop SIGNAL WHAT: sends SIGNAL to the batch, waits for its end and sets `status` to its exit
# status.
stop() {
  kill -s "$1" "${target:-$batch}"
  wait_for "$2: the batch ends" ended
  status=0
  wait "$batch" || status=$?
  batch=
}
# A shell without job control starts a command in the background with SIGINT ignored, and the
# program keeps what its caller ignores: these runs get the signals' default handling back.
run() { exec env --default-signal=INT,TERM,HUP "$program" "$@"; }

row=$(printf '%*s' 200 '' | tr ' ' '*')
for _ in $(seq 100); do echo "$row"; done >d1.txt
for i in $(seq 2 1000); do cp d1.txt "d$i.txt"; done
expected=$(cat d1.txt)

# The batch is held up a millisecond at each output's writeback (strace), so that the stop comes
# half-way through with outputs under way, whatever the disk's pace: a fast disk finished the 600
# drawings left after the first report before the signal came. The signal goes to the program,
# strace only passes it on and ends with its status. (LeakSanitizer, in the sanitizers' build,
# cannot look for leaks in a traced process.)
slowed() {
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" exec env \
    --default-signal=INT,TERM,HUP strace -f -qq -o /dev/null -e trace=sync_file_range \
    -e inject=sync_file_range:delay_enter=1000 \
    sh -c 'echo $$ >batch.pid && exec "$0" "$@"' "$program" "$@"
}
for signal in TERM INT HUP; do
  rm -f ./*Conv.txt out err batch.pid
  slowed d*.txt >out 2>err &
  batch=$!
  wait_for "SIG$signal: the first conversion" grep -q created out
  target=$(cat batch.pid)
  stop "$signal" "SIG$signal"
  target=
  want=$((128 + $(kill -l "$signal")))
  [[ $status -eq $want ]] || fail "SIG$signal: status $status, expected $want"
  leftovers=$(find . -name '.glyphcast-*')
  [[ -z $leftovers ]] || fail "SIG$signal: temporary files left: $leftovers"
  reported=$(grep -c created out)
  written=$(find . -name '*Conv.txt' | wc -l)
  ((reported < 1000)) || fail "SIG$signal: the batch was not stopped half-way"
  [[ $written -eq $reported ]] || fail "SIG$signal: $written outputs, $reported reported"
  for output in $(sed -n "s/^Output-File '\(.*\)' created!$/\1/p" out); do
    [[ $("$program" --decode "$output") == "$expected" ]] || fail "SIG$signal: $output incomplete"
  done
  grep -qF "stopped by SIG$signal" err || fail "SIG$signal: no word of the stop: $(cat err)"
done

# Waiting on standard input, nothing is under way: a stop ends the batch at once.
mkfifo never
sleep 30 >never &
holder=$!
run d1.txt - <never >out 2>err &
batch=$!
wait_for "standard input: d1.txt converted first" grep -q created out
stop INT "standard input"
kill "$holder" 2>/dev/null || true
[[ $status -eq 130 ]] || fail "standard input: status $status, expected 130"

# A FIFO named as a drawing is read as cat reads it: whatever its writer writes.
mkfifo piped.txt
printf ' *\n**\n' >piped.txt &
"$program" piped.txt >out 2>err || fail "a FIFO with a writer: $(cat err)"
[[ $(cat pipedConv.txt) == '[0,1,2,1,1,3]' ]] || fail "a FIFO with a writer: $(cat pipedConv.txt)"

# A FIFO that nobody writes: the wait for it ends at the first signal. The drawings before it are
# in place and reported, the FIFO is not converted and no failure is reported for it.
for signal in TERM INT HUP; do
  rm -f ./*Conv.txt out err
  mkfifo -m 600 waiting.txt 2>/dev/null || true
  run d1.txt d2.txt waiting.txt d3.txt >out 2>err &
  batch=$!
  wait_for "FIFO, SIG$signal: the drawings before it" eval '[[ $(grep -c created out) -eq 2 ]]'
  stop "$signal" "FIFO, SIG$signal"
  want=$((128 + $(kill -l "$signal")))
  [[ $status -eq $want ]] || fail "FIFO, SIG$signal: status $status, expected $want: $(cat err)"
  [[ -z $(find . -name '.glyphcast-*') ]] || fail "FIFO, SIG$signal: temporary files left"
  [[ $(find . -name '*Conv.txt' | sort | tr '\n' ' ') == './d1Conv.txt ./d2Conv.txt ' ]] ||
    fail "FIFO, SIG$signal: outputs $(find . -name '*Conv.txt')"
  [[ $(cat err) == "glyphcast-convert: stopped by SIG$signal"* ]] ||
    fail "FIFO, SIG$signal: messages $(cat err)"
done

# The drawings of a batch are read ahead of their turn, on a thread of its own, large and small
# alike: once for each size.
printf ' * *\n***\n' >small.txt
for size in large small; do
  source=d1.txt
  [[ $size == large ]] || source=small.txt
  for name in first second third; do cp "$source" "$name.txt"; done
  # The thread is started (a change that turned the read-ahead off unseen would only show in the
  # benchmarks). (LeakSanitizer, in the sanitizers' build, cannot look for leaks in a traced
  # process.)
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
    strace -f -qq -e trace=clone,clone3 -o threads "$program" first.txt second.txt third.txt \
    >/dev/null 2>err || fail "read ahead, $size: $(cat err)"
  grep -qE 'clone3?\(' threads || fail "read ahead: no thread was started for $size drawings"

  # Never past a FIFO: those after it are read as they are once its writer has written. One of
  # them made a FIFO meanwhile, with a writer waiting to open it, is read in its turn as a FIFO,
  # the writer's data and all.
  what="FIFO among $size drawings"
  rm -f ./*Conv.txt out err
  rm -f later.txt && mkfifo later.txt
  # (after2.txt is still the last round's FIFO, which cp would wait to open.)
  rm -f before.txt after1.txt after2.txt after3.txt
  for name in before after1 after2 after3; do cp "$source" "$name.txt"; done
  "$program" before.txt later.txt after1.txt after2.txt after3.txt >out 2>err &
  batch=$!
  wait_for "$what: the drawing before it" grep -q "beforeConv.txt' created" out
  printf '*\n' >after1.txt
  rm after2.txt && mkfifo after2.txt
  (exec 3>after2.txt && printf '**\n' >&3) &
  writer=$!
  printf ' *\n' >later.txt
  wait_for "$what: the end" ended
  status=0
  wait "$batch" || status=$?
  batch=
  wait_for "$what: its writer is read" eval '! kill -0 "$writer" 2>/dev/null'
  wait "$writer" || fail "$what: its writer ended with $?"
  writer=
  [[ $status -eq 0 ]] || fail "$what: status $status: $(cat err)"
  for pair in "later [0,1,3]" "after1 [1,3]" "after2 [1,1,3]"; do
    [[ $(cat "${pair% *}Conv.txt") == "${pair#* }" ]] ||
      fail "$what: ${pair% *}Conv.txt holds $(head -c 40 "${pair% *}Conv.txt")"
  done
  [[ $("$program" --decode after3Conv.txt) == "$(cat "$source")" ]] || fail "$what: after3"
done

# A signal that the caller ignores (nohup, trap '' HUP) stays ignored: the batch goes on to the
# end.
rm -f ./*Conv.txt out err
(
  trap '' HUP
  exec "$program" d*.txt >out 2>err
) &
batch=$!
wait_for "ignored SIGHUP: the first conversion" grep -q created out
stop HUP "ignored SIGHUP"
[[ $status -eq 0 ]] || fail "ignored SIGHUP: status $status: $(cat err)"
[[ $(grep -c created out) -eq 1000 ]] || fail "ignored SIGHUP: $(grep -c created out) converted"
echo "batch signals: passed"
