#!/usr/bin/env bash
# Takes a screenshot of the real window under Xvfb and openbox (needs imagemagick).
#   scripts/screenshot.sh                 build/bin/glyphcast into docs/window.png
#   scripts/screenshot.sh 2x              the same at twice the scale, into docs/window@2x.png
#   scripts/screenshot.sh windows         build-windows/bin/glyphcast.exe under Wine into
#                                         docs/window-windows.png
#   scripts/screenshot.sh completion      the completion list open under the name, in the
#                                         samples folder, into docs/window-completion.png
set -euo pipefail
cd "$(dirname "$0")/.."
if [[ ${1:-} == windows ]]; then
  run=(wine "$(realpath build-windows/bin/glyphcast.exe)")
  picture=docs/window-windows.png
  export WINEPREFIX=${WINEPREFIX:-$PWD/build-windows/wine} WINEDEBUG=-all
elif [[ ${1:-} == 2x ]]; then
  run=(env QT_SCALE_FACTOR=2 "$(realpath build/bin/glyphcast)")
  picture=docs/window@2x.png
elif [[ ${1:-} == completion ]]; then
  run=("$(realpath build/bin/glyphcast)")
  picture=docs/window-completion.png
else
  run=("$(realpath build/bin/glyphcast)")
  picture=docs/window.png
fi
source tests/x_session.sh
x_session_start
folder=.
[[ ${1:-} != completion ]] || folder=samples
(cd "$folder" && exec "${run[@]}") &
x_session_pids+=($!)
id=$(xdotool search --sync --all --onlyvisible --name '^Glyphcast Text-Converter$' | head -1)
sleep 0.5
if [[ ${1:-} == completion ]]; then
  # Typed in the samples folder: its drawing and code list are offered. The list is a window
  # of its own, below the main one.
  xdotool type --delay 50 G
  sleep 1
  # The screen is black but for the window and its list: trimmed, it is just them.
  import -window root "$picture"
  convert "$picture" -trim +repage "$picture"
else
  import -frame -window "$id" "$picture"
fi
echo "$picture"
