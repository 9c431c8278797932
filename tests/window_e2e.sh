#!/usr/bin/env bash
# Drives the real window program from the keyboard under Xvfb and openbox, as a person would.
#   tests/window_e2e.sh PROGRAM [RUNNER]   e.g. RUNNER=wine for the Windows program
set -euo pipefail
program=$(realpath "$1")
runner=("${@:2}")
tries=200
if [[ ${#runner[@]} -gt 0 ]]; then
  # A Wine prefix of its own: Wine processes of other tests, started without a display, would
  # otherwise share their display-less desktop with this window. Its first start takes a while.
  export WINEPREFIX="${WINEPREFIX:-$HOME/.wine}-window"
  tries=1200
fi
source "$(dirname "$0")/x_session.sh"
x_session_start

work=$(mktemp -d)
cleanup() {
  x_session_stop
  # Ends every Wine process this test started, in its own prefix.
  [[ ${#runner[@]} -eq 0 ]] || wineserver -k 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
# The program starts in a folder of its own, so that ../ leads to a folder of the test's too.
mkdir "$work/run"
cd "$work/run"
printf ' *\n**\n' >pic.txt
printf '*\nx\n' >bad.txt
# For the completion list: made before the program starts, so that the folder stays as it is
# while names are typed (a folder that changes under the typing is another test's business).
printf '**\n' >star-a.txt
printf '**\n' >star-b.txt
for name in burst-enter.txt burst-tab.txt burst-escape.txt dot-only.txt ../parent-only.txt \
  ../abs-only.txt \
  srt/n10.txt srt/N2.txt srt/n1.txt srt/nest/deep.txt solo.txt; do
  mkdir -p "$(dirname "$name")"
  printf '*\n' >"$name"
done
# The code list of solo.txt, other than the one solo.txt gives.
printf '[1,1,3]\n' >soloConv.txt
# On Windows names are typed with its own separator.
sep=/
[[ ${#runner[@]} -eq 0 ]] || sep="\\"

fail() {
  echo "FAIL: $*" >&2
  # What the screen and the folder held, for whoever reads a failure.
  {
    echo "active window: $(xdotool getactivewindow 2>/dev/null) focus: $(xdotool getwindowfocus 2>/dev/null)"
    for id in $(ours_all); do echo "window $id: '$(xdotool getwindowname "$id" 2>/dev/null)' $(xprop -id "$id" WM_TRANSIENT_FOR 2>/dev/null)"; done
    ls -l --full-time
  } >&2 2>/dev/null || true
  exit 1
}
# Waits until a window of the program with the title $1 is the active one, with the keyboard
# focus (a key typed before that goes elsewhere), and prints its id.
active_window_named() {
  local id
  for _ in $(seq "$tries"); do
    id=$(xdotool getactivewindow 2>/dev/null) || true
    if [[ -n $id && $(xdotool getwindowname "$id" 2>/dev/null) == "$1" ]] &&
      [[ ${#runner[@]} -gt 0 || $(xdotool getwindowfocus 2>/dev/null) == "$id" ]] &&
      ours "$1" | grep -x "$id" >/dev/null; then
      echo "$id"
      return 0
    fi
    sleep 0.05
  done
  return 1
}
# Waits until the program's message box is the active window, and prints its id. Under Wine the
# window manager now and then (about 1 run in 20 under load) leaves a box that Wine mapped over
# the focused window without the focus, for good: there a box still unfocused after 10 s is
# activated as a person would click it, and the log says so. The Linux window must get it alone.
box_active() {
  local id=
  if [[ ${#runner[@]} -gt 0 ]] && ! tries=200 active_window_named GlyphCast >/dev/null; then
    for _ in $(seq "$tries"); do
      id=$(ours GlyphCast | head -n 1) && break
      sleep 0.05
    done
    [[ -n $id ]] || return 1
    echo "note: the window manager left the message box without the focus; activated by hand" >&2
    xdotool windowactivate "$id" 2>/dev/null || true
  fi
  active_window_named GlyphCast
}
# The program's visible windows, or those titled $1. Under Wine the windows belong to a process
# of Wine's, so there they are found by the program's class.
ours_all() {
  if [[ ${#runner[@]} -gt 0 ]]; then
    xdotool search --all --onlyvisible --class glyphcast.exe 2>/dev/null
  else
    xdotool search --all --onlyvisible --pid "$app" 2>/dev/null
  fi
}
ours() {
  local id found=1
  for id in $(ours_all); do
    [[ $(xdotool getwindowname "$id" 2>/dev/null) == "$1" ]] && echo "$id" && found=0
  done
  return $found
}
gone() {
  for _ in $(seq 200); do
    ours "$1" >/dev/null || return 0
    sleep 0.05
  done
  return 1
}

"${runner[@]}" "$program" &
app=$!
x_session_pids+=($app)
main=$(active_window_named 'Glyphcast Text-Converter') || fail "the window did not appear"
[[ $(xdotool getwindowname "$main") == 'Glyphcast Text-Converter' ]] || fail "title"
# Fixed size, and no minimise or maximise declared to the window manager.
xprop -id "$main" WM_NORMAL_HINTS | grep 'minimum size: 426 by 41' >/dev/null || fail "minimum size"
xprop -id "$main" WM_NORMAL_HINTS | grep 'maximum size: 426 by 41' >/dev/null || fail "maximum size"
functions=$(xprop -id "$main" _MOTIF_WM_HINTS | sed 's/.*= //' | cut -d, -f2)
(( (functions & 0x18) == 0 && (functions & 0x20) != 0 )) || fail "motif functions $functions"
if xprop -id "$main" _NET_WM_ALLOWED_ACTIONS | grep -E 'MAXIMIZE|RESIZE' >/dev/null; then
  fail "the window manager offers to maximise or resize"
fi

# The name is selected at start: typing replaces it, Enter converts.
xdotool type --delay 20 pic.txt
xdotool key Return
box=$(box_active) || fail "no message box after Enter"
for _ in $(seq 100); do [[ -f picConv.txt ]] && break; sleep 0.05; done
[[ $(tr -d '\r' <picConv.txt) == '[0,1,2,1,1,3]' ]] || fail "code list: $(cat picConv.txt)"
xdotool key Return
gone GlyphCast || fail "the message box stayed open"
kill -0 "$app" || fail "the program ended after a conversion"

# The name is selected again when the box closes: typing replaces it.
active_window_named 'Glyphcast Text-Converter' >/dev/null || fail "the window did not get the focus back"

# Completion: typing offers the folder's names in a list, a window of the program's that is
# neither the main window nor a message box.
list_open() {
  local id
  for id in $(ours_all); do
    case $(xdotool getwindowname "$id" 2>/dev/null) in
      'Glyphcast Text-Converter' | GlyphCast) ;;
      *) return 0 ;;
    esac
  done
  return 1
}
wait_list() {
  for _ in $(seq "$tries"); do
    [[ $1 == open ]] && list_open && return 0
    [[ $1 == closed ]] && ! list_open && return 0
    sleep 0.05
  done
  fail "the completion list is not $1"
}
# Enter without going into the list converts what was typed: "star", which is not there.
xdotool type --delay 20 star
wait_list open
xdotool key Return
box_active >/dev/null || fail "no message box after Enter with the list open"
xdotool key Return
gone GlyphCast || fail "the message box stayed open"
active_window_named 'Glyphcast Text-Converter' >/dev/null || fail "the focus did not come back"
[[ ! -e star-aConv.txt && ! -e star-bConv.txt ]] || fail "Enter with the list open converted a name of the list"
# Down and Enter take a name of the list, the next Enter converts it.
xdotool type --delay 20 star
wait_list open
xdotool key Down Return
wait_list closed
# The keys go to the window again only once it is active after the list.
active_window_named 'Glyphcast Text-Converter' >/dev/null || fail "the window is not active after the list"
# The picked name is converted by the next Enter, not by the one that picked it: its code list
# is written after that Enter.
touch entered
xdotool key Return
box_active >/dev/null || fail "no message box for the picked name"
for _ in $(seq 100); do [[ -f star-aConv.txt || -f star-bConv.txt ]] && break; sleep 0.05; done
picked=()
for output in star-aConv.txt star-bConv.txt; do [[ -f $output ]] && picked+=("$output"); done
[[ ${#picked[@]} -eq 1 ]] || fail "not one picked name converted: ${picked[*]}"
[[ ! entered -nt ${picked[0]} ]] || fail "Enter in the list converted ${picked[0]}"
xdotool key Return
gone GlyphCast || fail "the message box stayed open"
active_window_named 'Glyphcast Text-Converter' >/dev/null || fail "the focus did not come back"
# Waits for the message box of $1, closes it and waits for the focus back in the main window.
close_box() {
  box_active >/dev/null || fail "no message box $1"
  xdotool key Return
  gone GlyphCast || fail "the message box $1 stayed open"
  active_window_named 'Glyphcast Text-Converter' >/dev/null || fail "no focus back after $1"
}
# The keys that type $1, for one burst with the keys after it (xdotool's type takes no more).
keys_of() {
  local i c
  for ((i = 0; i < ${#1}; i++)); do
    c=${1:i:1}
    case $c in
      .) echo period ;;
      -) echo minus ;;
      /) echo slash ;;
      \\) echo backslash ;;
      :) echo colon ;;
      *) echo "$c" ;;
    esac
  done
}
# Keys that arrive together act as keys typed one by one: each burst is sent without a pause
# between its keys, the list opening under it (every name here has neighbours in the folder).
# name | keys after it | keys that bring the focus back to the name afterwards
bursts=(
  'burst-enter.txt|Return|'
  'burst-tab.txt|Tab space|shift+Tab'
  'burst-escape.txt|Escape Return|'
)
for case in "${bursts[@]}"; do
  IFS='|' read -r name keys back <<<"$case"
  # shellcheck disable=SC2046,SC2086 # one key a word
  xdotool key --delay 0 $(keys_of "$name") $keys
  close_box "after the burst $name $keys"
  [[ $(tr -d '\r' <"${name%%.*}Conv.txt") == '[1,3]' ]] || fail "burst $name $keys: code list"
  [[ -z $back ]] || xdotool key "$back"
done

# Every form of name completes; the list is in a file manager's order (srt/n: nest/, n1.txt,
# N2.txt, n10.txt), a folder taken goes on completing inside it, and the code list of a drawing
# beside it is never offered: n1Conv.txt, written by the second srt row, would be the third name
# of the third, and soloConv.txt the last name (Up) of its row; either, converted as a drawing,
# would end the program. The Windows list is the system's, which orders names itself and
# completes a folder taken only once typed on: there the srt rows are left out.
# typed | keys that take a name of the list | the code list written for it
forms=(
  './dot-o|Down Return|dot-onlyConv.txt'
  '../parent-o|Down Return|../parent-onlyConv.txt'
  'solo|Up Return|soloConv.txt'
  "$work/abs-o|Down Return|../abs-onlyConv.txt"
)
[[ ${#runner[@]} -gt 0 ]] || forms+=(
  'srt/n|Down Return Down Return|srt/nest/deepConv.txt'
  'srt/n|Down Down Return|srt/n1Conv.txt'
  'srt/n|Down Down Down Return|srt/N2Conv.txt'
  'srt/n|Down Down Down Down Return|srt/n10Conv.txt'
)
for case in "${forms[@]}"; do
  IFS='|' read -r typed keys output <<<"$case"
  if [[ $sep != / ]]; then
    typed=${typed//\//$sep}
    # Wine shows the root of the Linux file system as drive Z:.
    [[ $typed != "$sep"* ]] || typed="Z:$typed"
  fi
  # shellcheck disable=SC2046 # one key a word
  xdotool key --delay 0 $(keys_of "$typed")
  wait_list open
  # shellcheck disable=SC2086 # the keys are words of their own
  xdotool key --delay 0 $keys
  wait_list closed
  xdotool key Return
  close_box "for '$typed' $keys"
  [[ $(tr -d '\r' <"$output") == '[1,3]' ]] || fail "'$typed' $keys did not convert to $output"
done

xdotool type --delay 20 bad.txt
xdotool key Return
box=$(box_active) || fail "no message box for the illegal character"
kill -0 "$app" || fail "the program ended before its message was read"
xdotool key Return
status=0
for _ in $(seq "$tries"); do kill -0 "$app" 2>/dev/null || break; sleep 0.05; done
kill -0 "$app" 2>/dev/null && fail "the program did not end after the illegal character"
wait "$app" || status=$?
[[ $status -eq 3 ]] || fail "exit status $status after the illegal character"
[[ ! -e badConv.txt ]] || fail "an output was written for the illegal character"
echo "window end-to-end: passed"
