#!/usr/bin/env bash
# Draws the program icon for Windows, data/windows/glyphcast.ico, from data/glyphcast.svg at the
# sizes Windows asks for (16 to 48 for lists, menus and the taskbar, 256 for large views). The
# .ico is kept in the repository, so that a build needs no image tools; run this after changing
# the SVG. Needs rsvg-convert (librsvg2-bin) and icotool (icoutils).
set -euo pipefail
cd "$(dirname "$0")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
pngs=()
for size in 16 24 32 48 256; do
  rsvg-convert -w "$size" -h "$size" ../glyphcast.svg -o "$work/$size.png"
  pngs+=("$work/$size.png")
done
# The 256-pixel image stays PNG-compressed inside the .ico, as Windows Vista and later expect.
icotool -c -o glyphcast.ico "${pngs[@]:0:4}" -r "$work/256.png"
icotool -l glyphcast.ico
