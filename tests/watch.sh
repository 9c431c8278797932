#!/usr/bin/env bash
# glyphcast-convert --watch on real files, as editors save them: in place, by renaming a new file
# over the drawing, by deleting and creating it, in two writes, in a burst; an illegal character
# and its fix; a drawing deleted and made again; drawings in two folders; and an interrupt in the
# middle of a burst. Every wait is for a state, with a deadline.
#   tests/watch.sh PROGRAM [RUNNER]   e.g. RUNNER=wine for the Windows program
set -euo pipefail
program=$(realpath "$1")
runner=("${@:2}")
work=$(mktemp -d)
watcher=
cleanup() {
  [[ -z $watcher ]] || kill "$watcher" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
cd "$work"
fail() {
  echo "FAIL: $*" >&2
  echo "--- out:" >&2 && cat out >&2 || true
  echo "--- err:" >&2 && cat err >&2 || true
  exit 1
}
on_wine() { [[ ${#runner[@]} -gt 0 ]]; }
tries=200 # of 50 ms
on_wine && tries=600

# wait_for DESCRIPTION COMMAND...: until the command succeeds.
wait_for() {
  local what=$1
  shift
  for _ in $(seq "$tries"); do
    "$@" && return 0
    sleep 0.05
  done
  fail "$what"
}
created() { grep -c "created!" out || true; }
at_least() { [[ $(created) -ge $1 ]]; } # conversions reported so far
# holds FILE LIST: FILE holds the code list LIST (with either line end).
holds() { [[ -f $1 && $(tr -d '\r' <"$1") == "$2" ]]; }
codes() { "${runner[@]}" "$program" - <<<"$1" | tr -d '\r'; }
# after_save WHAT EXPECTED-CONVERSIONS CONTENT: after a save, the output holds the code list of
# CONTENT and the count of conversions grew as a user would expect (under Wine, whose watcher
# reports each write of a save, at most one more).
after_save() {
  local what=$1 more=$2 content=$3 list
  list=$(codes "$content")
  wait_for "$what: aConv.txt holds $list" holds aConv.txt "$list"
  local want=$((before + more))
  wait_for "$what: $want conversions" at_least "$want"
  sleep 0.5
  local got
  got=$(created)
  if on_wine; then
    ((got <= want + 1)) || fail "$what: $got conversions, expected $want"
  else
    ((got == want)) || fail "$what: $got conversions, expected $want"
  fi
  holds aConv.txt "$list" || fail "$what: aConv.txt changed after settling"
  before=$got
}

printf '*\n' >a.txt
printf ' *\n' >b.txt
mkdir sub && printf '**\n' >sub/c.txt
# Windows names folders with a backslash (a slash is no separator in its names).
in_sub=sub/c.txt
on_wine && in_sub='sub\c.txt'
"${runner[@]}" "$program" --watch a.txt b.txt "$in_sub" >out 2>err &
watcher=$!
wait_for "the first conversions" at_least 3
before=3
holds sub/cConv.txt "$(codes '**')" || fail "sub/cConv.txt"

printf ' **\n' >a.txt
after_save "a save in place" 1 ' **'

printf '***\n' >new.tmp && mv new.tmp a.txt
after_save "a new file renamed over the drawing" 1 '***'

rm a.txt && printf '* *\n' >a.txt
after_save "a delete and a create" 1 '* *'

{ printf '**'; sleep 0.3; printf ' *\n'; } >a.txt
after_save "a save in two writes" 1 '** *'

for i in $(seq 10); do printf '%*s*\n' "$i" '' >a.txt; done
list=$(codes "$(printf '%*s*' 10 '')")
wait_for "a burst: the last content" holds aConv.txt "$list"
sleep 0.5
got=$(created)
((got > before && got <= before + 10)) || fail "a burst of ten saves gave $((got - before)) conversions"
holds aConv.txt "$list" || fail "a burst: aConv.txt changed after settling"
before=$got

# An illegal character is reported and the watch goes on; the fixed drawing is converted.
printf '*x\n' >b.txt
wait_for "the illegal character reported" grep -qF "b.txt:1:2: character U+0078" err
kill -0 "$watcher" 2>/dev/null || fail "the watch ended at an illegal character"
printf '**\n' >b.txt
wait_for "the fixed drawing converted" holds bConv.txt "$(codes '**')"

# A drawing deleted and made again; the other folder.
rm sub/c.txt
sleep 0.2
printf '* *\n' >sub/c.txt
wait_for "the drawing made again converted" holds sub/cConv.txt "$(codes '* *')"

# Nothing left beside the outputs.
leftovers=$(find . -name '.glyphcast-*')
[[ -z $leftovers ]] || fail "temporary files left: $leftovers"

if on_wine; then
  # Without a console of its own, Wine may end the program on a signal before its console
  # handler runs, so the interrupt is tested on Linux only.
  kill "$watcher"
  wait "$watcher" 2>/dev/null || true
  watcher=
  echo "watch: passed under ${runner[*]}"
  exit 0
fi

# Interrupted in the middle of a burst, by SIGTERM and by SIGINT: the conversion under way is
# finished or abandoned, nothing is left half done, and the status is 0.
for signal in TERM INT; do
  (for i in $(seq 400); do printf '%*s*\n' "$((i % 30))" '' >a.txt; done) &
  writer=$!
  sleep 0.1
  kill -s "$signal" "$watcher"
  status=0
  wait "$watcher" || status=$?
  wait "$writer" || true
  watcher=
  [[ $status -eq 0 ]] || fail "SIG$signal: exit status $status"
  leftovers=$(find . -name '.glyphcast-*')
  [[ -z $leftovers ]] || fail "SIG$signal: temporary files left: $leftovers"
  tr -d '\r' <aConv.txt | grep -Ex '\[[0-3](,[0-3])*\]' >/dev/null || fail "SIG$signal: aConv.txt holds $(cat aConv.txt)"
  "$program" --watch a.txt >out 2>err &
  watcher=$!
  wait_for "the watch started again" at_least 1
done
echo "watch: passed"
