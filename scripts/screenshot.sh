#!/usr/bin/env bash
# Takes a screenshot of the real window under Xvfb and openbox (needs imagemagick).
#   scripts/screenshot.sh                 build/bin/glyphcast into docs/window.png
#   scripts/screenshot.sh 2x              the same at twice the scale, into docs/window@2x.png
#   scripts/screenshot.sh windows         build-windows/bin/glyphcast.exe under Wine into
#                                         docs/window-windows.png
set -euo pipefail
cd "$(dirname "$0")/.."
if [[ ${1:-} == windows ]]; then
  run=(wine "$(realpath build-windows/bin/glyphcast.exe)")
  picture=docs/window-windows.png
  export WINEPREFIX=${WINEPREFIX:-$PWD/build-windows/wine} WINEDEBUG=-all
elif [[ ${1:-} == 2x ]]; then
  run=(env QT_SCALE_FACTOR=2 "$(realpath build/bin/glyphcast)")
  picture=docs/window@2x.png
else
  run=("$(realpath build/bin/glyphcast)")
  picture=docs/window.png
fi
source tests/x_session.sh
x_session_start
"${run[@]}" &
x_session_pids+=($!)
id=$(xdotool search --sync --all --onlyvisible --name '^Glyphcast Text-Converter$' | head -1)
sleep 0.5
import -frame -window "$id" "$picture"
echo "$picture"
