#!/usr/bin/env bash
# glyphcast-convert --watch on real files, as editors save them: in place, by renaming a new file
# over the drawing, by deleting and creating it, in two writes, in a burst; an illegal character
# and its fix; a drawing deleted and made again; drawings in two folders; and an interrupt in the
# middle of a burst. Every wait is for a state, with a deadline; how many conversions each way of
# saving makes, and that nothing more comes after, WatchTest counts exactly on a clock of its own.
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
# A shell without job control starts a command in the background with SIGINT ignored, and the
# program keeps what its caller ignores: the watches get the signals' default handling back.
start=(env --default-signal=INT,TERM,HUP)
tries=600 # of 50 ms: generous, for a machine under the load of a parallel test run
on_wine && tries=1200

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
# after_save WHAT CONTENT: after a save, the output holds the code list of CONTENT and the save
# was reported converted.
after_save() {
  local what=$1 content=$2 list
  list=$(codes "$content")
  wait_for "$what: aConv.txt holds $list" holds aConv.txt "$list"
  wait_for "$what: $((before + 1)) conversions" at_least $((before + 1))
  before=$(created)
}

printf '*\n' >a.txt
printf ' *\n' >b.txt
mkdir sub && printf '**\n' >sub/c.txt
# Windows names folders with a backslash (a slash is no separator in its names).
in_sub=sub/c.txt
on_wine && in_sub='sub\c.txt'
"${start[@]}" "${runner[@]}" "$program" --watch a.txt b.txt "$in_sub" >out 2>err &
watcher=$!
wait_for "the first conversions" at_least 3
before=3
holds sub/cConv.txt "$(codes '**')" || fail "sub/cConv.txt"

printf ' **\n' >a.txt
after_save "a save in place" ' **'

printf '***\n' >new.tmp && mv new.tmp a.txt
after_save "a new file renamed over the drawing" '***'

rm a.txt && printf '* *\n' >a.txt
after_save "a delete and a create" '* *'

{ printf '**'; sleep 0.3; printf ' *\n'; } >a.txt
after_save "a save in two writes" '** *'

for i in $(seq 10); do printf '%*s*\n' "$i" '' >a.txt; done
list=$(codes "$(printf '%*s*' 10 '')")
wait_for "a burst: the last content" holds aConv.txt "$list"
before=$(created)

# An illegal character is reported and the watch goes on; the fixed drawing is converted.
printf '*x\n' >b.txt
wait_for "the illegal character reported" grep -qF "b.txt:1:2: error: character U+0078" err
kill -0 "$watcher" 2>/dev/null || fail "the watch ended at an illegal character"
printf '**\n' >b.txt
wait_for "the fixed drawing converted" holds bConv.txt "$(codes '**')"

# A drawing deleted and made again; the other folder.
rm sub/c.txt
wait_for "the drawing deleted reported gone" grep -qF "is gone" err
printf '* *\n' >sub/c.txt
wait_for "the drawing made again converted" holds sub/cConv.txt "$(codes '* *')"

# Nothing left beside the outputs.
leftovers=$(find . -name '.glyphcast-*')
[[ -z $leftovers ]] || fail "temporary files left: $leftovers"

# --- What a watch must survive, each case with a watcher of its own in a folder of its own.
kill "$watcher" 2>/dev/null || true
wait "$watcher" 2>/dev/null || true
watcher=
# watch_in FOLDER NAME...: a watcher started in FOLDER over NAMEs, once it has converted them.
watch_in() {
  cd "$work/$1"
  "${start[@]}" "${runner[@]}" "$program" --watch "${@:2}" >out 2>err &
  watcher=$!
  wait_for "$1: the first conversions" grep -q . out
}
# stop_watch: SIGTERM, and the watcher must end (waited for as a state, with a deadline).
stop_watch() {
  kill "$watcher"
  wait_for "the watcher ends on SIGTERM" eval '! kill -0 '"$watcher"' 2>/dev/null'
  wait "$watcher" 2>/dev/null || true
  watcher=
  ! grep -q 'has no line' err || fail "a false error: $(cat err)"
  cd "$work"
}
sep=/
on_wine && sep='\'

# A save made by linking, a drawing gone and back, rapid saves in place.
mkdir saves && printf '*\n' >saves/a.txt
watch_in saves a.txt
printf '* *\n' >new && rm a.txt && ln new a.txt
wait_for "a save by a hard link" holds aConv.txt "$(codes '* *')"
# (On a loaded machine the link may come so late that the drawing was reported gone meanwhile.)
gone=$(grep -c 'is gone' err || true)
rm a.txt
wait_for "a drawing gone is reported" eval '[[ $(grep -c "is gone" err) -gt '"$gone"' ]]'
printf '**\n' >a.txt
wait_for "a drawing back is converted" holds aConv.txt "$(codes '**')"
for i in $(seq 200); do printf '**\n' >a.txt; printf '***\n' >a.txt; done
wait_for "rapid saves: the last one" holds aConv.txt "$(codes '***')"
[[ $(grep -c 'is gone' err) -eq $((gone + 1)) ]] || fail "the drawing gone reported more than once: $(cat err)"
stop_watch

# The output of another watched name is never converted as a drawing, whether or not it exists
# at the start; a drawing of the user's saved there later is kept.
mkdir outputs && printf '*\n' >outputs/a.txt
watch_in outputs a.txt aConv.txt
printf '**\n' >a.txt
wait_for "the output follows its drawing" holds aConv.txt "$(codes '**')"
printf ' *\n' >aConv.txt
wait_for "a drawing saved under an output's name is converted" holds aConvConv.txt "$(codes ' *')"
printf '***\n' >a.txt
wait_for "the drawing that would replace it is refused" grep -qF "Not converting 'a.txt'" err
[[ $(tr -d '\r' <aConv.txt) == ' *' ]] || fail "the user's drawing aConv.txt was overwritten"
! grep -qF 'Illegal character' err || fail "an output was converted as a drawing: $(cat err)"
stop_watch

# With --preview, each save is followed by the picture of the output it wrote (here an X bitmap
# on a canvas), as its bytes say.
mkdir pictures && printf '*\n' >pictures/a.txt
cd "$work/pictures"
"${start[@]}" "${runner[@]}" "$program" --watch --preview=ascii --to xbm --size 3x2 a.txt >out 2>err &
watcher=$!
wait_for "pictures: the first picture" grep -qF '|#..|' out
printf ' **\n*\n' >a.txt
wait_for "pictures: the saved drawing's picture" grep -qF '|.##|' out
tr -d '\r' <out | grep -A1 -F '|.##|' | grep -qxF '|#..|' || fail "the picture after a save: $(cat out)"
grep -qF 'aConv.xbm  3 x 2' out || fail "the picture's title: $(cat out)"
stop_watch

# A picture watched is scaled and dithered as a batch makes it, and again after each save.
mkdir -p "$work/dithered/batch" && cd "$work/dithered"
dithered=(--to pbm --dither bayer2 --resize 4x4)
printf 'P2 2 1 255
128 40
' >p.pgm
"${start[@]}" "${runner[@]}" "$program" --watch "${dithered[@]}" p.pgm >out 2>err &
watcher=$!
for picture in $'P2 2 1 255\n128 40\n' $'P2 1 2 255\n200\n100\n'; do
  printf '%s' "$picture" >batch/p.pgm
  (cd batch && "${runner[@]}" "$program" --quiet "${dithered[@]}" p.pgm)
  printf '%s' "$picture" >p.pgm
  wait_for "a watched picture dithered as a batch makes it" cmp -s pConv.pbm batch/pConv.pbm
done
stop_watch

# Seventy folders, more than Windows can wait for one at a time; and, on Windows, a drawing
# typed in another case than its file's name.
mkdir wide && names=()
for d in $(seq 70); do mkdir wide/f$d && printf '*\n' >wide/f$d/a.txt && names+=("f$d${sep}a.txt"); done
watch_in wide "${names[@]}"
wait_for "seventy folders: the first conversions" eval '[[ $(grep -c created out) -eq 70 ]]'
printf '**\n' >f70/a.txt
wait_for "a save in the seventieth folder" holds f70/aConv.txt "$(codes '**')"
stop_watch
if on_wine; then
  mkdir cased && printf '*\n' >cased/a.txt
  watch_in cased A.TXT
  printf '**\n' >a.txt
  wait_for "a save of a drawing typed in another case" holds AConv.TXT "$(codes '**')"
  stop_watch
fi

# A font file watched as a drawing is: each save writes its font again, in place or by a new
# file renamed over it; the other files of its folder are not its business.
mkdir fontfile && printf '0041:C0000000000000000000000000000000\n' >fontfile/tiny.hex
cd "$work/fontfile"
font_holds() { [[ -f tinyConv.bdf ]] && grep -qF "$1" tinyConv.bdf; }
"${start[@]}" "${runner[@]}" "$program" --watch --font --to bdf tiny.hex >out 2>err &
watcher=$!
wait_for "a font file: its first font" font_holds 'ENCODING 65'
printf '0042:80000000000000000000000000000000\n' >tiny.hex
wait_for "a font file saved in place" font_holds 'ENCODING 66'
printf '0043:80000000000000000000000000000000\n' >new.tmp && mv new.tmp tiny.hex
wait_for "a font file renamed over" font_holds 'ENCODING 67'
grep -qF 'ENCODING 66' tinyConv.bdf && fail "the font file's font holds a glyph of an earlier save"
stop_watch

if ! on_wine; then
  # An output name that is a link to the drawing itself: refused, the drawing never overwritten.
  mkdir self && printf '*\n' >self/a.txt && ln -s a.txt self/aConv.txt
  cd self
  "${start[@]}" "$program" --watch a.txt >out 2>err &
  watcher=$!
  wait_for "self: the refusal" grep -qF "Not converting 'a.txt'" err
  printf '**\n' >a.txt
  wait_for "self: refused again at a save" eval '[[ $(grep -c "Not converting" err) -ge 2 ]]'
  [[ $(cat a.txt) == '**' ]] || fail "the drawing was overwritten through its output's link"
  stop_watch

  # A writer that truncates the drawing and writes only after a pause: no false error.
  mkdir pause && printf '*\n' >pause/a.txt
  watch_in pause a.txt
  { sleep 1.2; printf '**\n'; } >a.txt
  wait_for "pause: the drawing written late" holds aConv.txt "$(codes '**')"
  ! grep -q 'Error' err || fail "a false error while a writer had the drawing open: $(cat err)"
  stop_watch

  # Thousands of drawings in one folder: after the start (whose own writes overflow the queue of
  # events) the watch settles: a save then converts that drawing, not the folder again (once or
  # twice: changes lost while it was saved convert it, and so may the save's own events after).
  mkdir crowd && (cd crowd && for i in $(seq 3000); do echo '*' >"d$i.txt"; done)
  cd crowd
  "$program" --no-flush d*.txt >/dev/null
  "${start[@]}" "$program" --watch d*.txt >out 2>err &
  watcher=$!
  wait_for "crowd: the first conversions" eval '[[ $(grep -c created out) -ge 3000 ]]'
  printf '**\n' >d1.txt
  wait_for "crowd: a save after the start" holds d1Conv.txt "$(codes '**')"
  wait_for "crowd: its report" eval '[[ $(grep -c created out) -ge 3001 ]]'
  [[ $(grep -c created out) -le 3002 ]] || fail "crowd: $(grep -c created out) conversions for one save"
  stop_watch

  # A watched folder removed and made again, then moved away and replaced.
  mkdir -p folder/g && printf '*\n' >folder/g/a.txt && printf '*\n' >folder/g/b.txt
  watch_in folder g/a.txt g/b.txt
  rm -rf g && mkdir g && printf ' *\n' >g/a.txt
  wait_for "a folder made again is watched" holds g/aConv.txt "$(codes ' *')"
  wait_for "word of the folder watched again" grep -qxF "Watching 'g/' again" err
  printf '**\n' >g/a.txt
  wait_for "a save in the folder made again" holds g/aConv.txt "$(codes '**')"
  mv g g.old && mkdir g && printf '***\n' >g/a.txt
  wait_for "a save in the folder that replaced it" holds g/aConv.txt "$(codes '***')"
  # A save in the folder moved away, then one in its place: once the second is converted, the
  # first (whose changes would have come before it) has left g/a.txt's output alone.
  printf '* *\n' >g.old/a.txt
  printf ' **\n' >g/b.txt
  wait_for "a save after one in the moved-away folder" holds g/bConv.txt "$(codes ' **')"
  holds g/aConv.txt "$(codes '***')" || fail "a save in the moved-away folder converted g/a.txt"
  stop_watch

  # A drawing that is a symbolic link into another folder: saves through its target count, and
  # so does a link changed to another target.
  mkdir -p links/g links/src && printf '*\n' >links/src/a.txt && printf '**\n' >links/src/b.txt
  ln -s ../src/a.txt links/g/a.txt
  watch_in links g/a.txt
  printf ' *\n' >src/a.txt
  wait_for "a save through a link's target" holds g/aConv.txt "$(codes ' *')"
  ln -sfn ../src/b.txt g/a.txt
  wait_for "a link changed to another target" holds g/aConv.txt "$(codes '**')"
  printf '***\n' >src/b.txt
  wait_for "a save through the new target" holds g/aConv.txt "$(codes '***')"
  stop_watch

  # Nothing makes the watch wait: a FIFO renamed over a drawing, an output that is a link to a
  # FIFO; it still ends at once on SIGTERM, SIGINT and SIGHUP.
  for signal in TERM INT HUP; do
    rm -rf fifo && mkdir fifo && printf '*\n' >fifo/a.txt
    watch_in fifo a.txt
    mkfifo pipe && mv pipe a.txt
    wait_for "a FIFO refused" grep -qF "Cannot open drawing file 'a.txt': not a regular file" err
    rm a.txt aConv.txt && mkfifo pipe && ln -s pipe aConv.txt && printf '**\n' >a.txt
    wait_for "an output that leads to a FIFO refused" grep -qF "Cannot write code list file" err
    kill -s "$signal" "$watcher"
    wait_for "SIG$signal ends the watch" eval '! kill -0 '"$watcher"' 2>/dev/null'
    status=0
    wait "$watcher" || status=$?
    watcher=
    [[ $status -eq 0 ]] || fail "SIG$signal: status $status"
    cd "$work"
  done

  # Unreadable and readable again: converted again without a save (as an ordinary user, whom
  # the permission stops).
  mkdir -p perm && printf '*\n' >perm/a.txt
  as_user=()
  if [[ $(id -u) -eq 0 ]]; then
    chown -R nobody perm
    # The output's name holds the whole current folder, which the user must be able to pass.
    chmod 711 "$work"
    as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
  fi
  cd perm
  "${start[@]}" "${as_user[@]}" "$program" --watch a.txt >out 2>err &
  watcher=$!
  wait_for "perm: the first conversion" grep -q . out
  "${as_user[@]}" chmod 000 a.txt
  wait_for "an unreadable drawing reported" grep -qF "Cannot open drawing file 'a.txt'" err
  "${as_user[@]}" chmod 644 a.txt
  wait_for "readable again: converted again" eval '[[ $(grep -c created out) -ge 2 ]]'
  stop_watch

  # Many drawings queued after the queue of events overflowed: SIGTERM still ends it at once.
  mkdir many && for d in $(seq 10); do
    mkdir many/d$d && for i in $(seq 100); do printf '*\n' >many/d$d/g$i.txt; done
  done
  cd many
  "${start[@]}" "$program" --watch d*/g*.txt >out 2>err &
  watcher=$!
  wait_for "many: the first conversions" eval '[[ $(grep -c created out) -eq 1000 ]]'
  for round in 1 2 3 4 5; do for f in d*/g*.txt; do printf '**\n' >"$f"; done; done
  kill "$watcher"
  wait_for "a stop with many drawings queued" eval '! kill -0 '"$watcher"' 2>/dev/null'
  wait "$watcher" || fail "many: status $?"
  watcher=
  [[ $(grep -c created out) -lt 5000 ]] || fail "every queued drawing was converted before the stop"
  cd "$work"
fi
cd "$work"
"${start[@]}" "${runner[@]}" "$program" --watch a.txt b.txt "$in_sub" >out 2>err &
watcher=$!
wait_for "the watch started again" at_least 3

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
  "${start[@]}" "$program" --watch a.txt >out 2>err &
  watcher=$!
  wait_for "the watch started again" at_least 1
done
echo "watch: passed"
