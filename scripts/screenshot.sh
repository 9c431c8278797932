#!/usr/bin/env bash
# Takes a screenshot of the real window under Xvfb and openbox, into docs/window.png.
#   scripts/screenshot.sh [PROGRAM]   (default build/bin/glyphcast; needs imagemagick)
set -euo pipefail
cd "$(dirname "$0")/.."
program=$(realpath "${1:-build/bin/glyphcast}")
source tests/x_session.sh
x_session_start
"$program" &
x_session_pids+=($!)
id=$(xdotool search --sync --all --onlyvisible --name '^Glyphcast Text-Converter$' | head -1)
sleep 0.5
import -frame -window "$id" docs/window.png
echo "docs/window.png"
