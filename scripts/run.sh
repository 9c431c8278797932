#!/usr/bin/env bash
# Installs what the programs need, builds them (without tests) and shows Glyphcast at work in
# samples/, where Glyphcast.txt is a sample drawing. With a display it opens the window, which
# starts with that name: press Enter to convert it. Without one, the command-line converter
# converts it and the drawing and its code list are shown.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh run
# The default preset: no tests, warnings not errors.
scripts/build.sh
bin=$(realpath "${GLYPHCAST_BUILD_DIR:-build}/bin")
cd samples
# The window's own rule for "there is a display".
if [[ -n ${DISPLAY:-} || -n ${WAYLAND_DISPLAY:-} || -n ${QT_QPA_PLATFORM:-} ]]; then
  exec "$bin/glyphcast"
fi

echo
echo "The drawing samples/Glyphcast.txt ('*' a set cell, a blank an empty one):"
cat Glyphcast.txt
echo
echo "$ glyphcast-convert Glyphcast.txt"
"$bin/glyphcast-convert" Glyphcast.txt
echo
echo "The code list it wrote, samples/GlyphcastConv.txt:"
cat GlyphcastConv.txt
echo
echo "There is no display here, so the window cannot be shown; run scripts/run.sh on a desktop" \
  "to use it. Here, $bin/glyphcast-convert converts drawings (--help tells how)."
