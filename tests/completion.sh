#!/usr/bin/env bash
# The bash completion of glyphcast-convert: options first, then file names.
#   tests/completion.sh COMPLETION-FILE
set -euo pipefail
source "$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
touch -- pic.txt picConv.txt 'two words.txt' -dash.txt 6x13.bdf Uni.HEX f.psf f.ttf f.pfb xbdf
mkdir sub
fail() { echo "FAIL: $*" >&2; exit 1; }

# expect 'COMMAND LINE' 'EXPECTED CANDIDATES, one per line': completes the last word.
expect() {
  read -ra COMP_WORDS <<<"$1"
  [[ $1 == *' ' ]] && COMP_WORDS+=('')
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  _glyphcast_convert
  local got
  got=$(printf '%s\n' "${COMPREPLY[@]}" | sort)
  [[ $got == "$(printf '%s\n' "$2" | sort)" ]] || fail "'$1' completes to '$got', expected '$2'"
}

options=$'--watch\n--c-array\n--prefix\n--output-dir\n--decode\n--preview\n--preview=ascii\n--preview=unicode\n--sheet\n--columns\n--scale\n--threshold\n--dither\n--fit\n--resize\n--filter\n--colors\n--no-grid\n--labels\n--invert\n--flip\n--rotate\n--font\n--range\n--range-from\n--pixels\n--points\n--hinting\n--spacing\n--cell\n--to\n--size\n--no-flush\n--quiet\n--list-kinds\n--c-names\n--help\n--version'
expect 'glyphcast-convert --' "$options"$'\n--'
expect 'glyphcast-convert -' "$options"$'\n-h\n-V\n--'
expect 'glyphcast-convert --to p' $'pbm\npng'
expect 'glyphcast-convert --output-dir ' 'sub'
expect 'glyphcast-convert --to c-r' $'c-rgb565\nc-rgb565-be\nc-rows\nc-rows-lsb'
expect 'glyphcast-convert --to c-g' 'c-gray4'
# With --font, --to names a font's kind.
expect 'glyphcast-convert --font --to ' $'bdf\ngfx\nu8g2\nu8x8\ncfb\npsf\nhex\nlvgl\nlvgl-bin\ndrawings'
expect 'glyphcast-convert --font --to d' 'drawings'
expect 'glyphcast-convert --flip ' $'h\nv'
expect 'glyphcast-convert --font --to bdf --hinting ' $'normal\nlight\nauto\nnone'
expect 'glyphcast-convert --rotate 2' '270'
expect 'glyphcast-convert --dither b' $'bayer2\nbayer4\nbayer8'
expect 'glyphcast-convert --filter n' 'nearest'
expect 'glyphcast-convert --c-array p' $'pic.txt\npicConv.txt'
# A font is a folder or a font file, by its extension in any case; --range-from's text and a
# sheet are any file, and without --font every file is offered.
expect 'glyphcast-convert --font --to bdf ' $'sub\n6x13.bdf\nUni.HEX\nf.psf\nf.ttf\nf.pfb'
expect 'glyphcast-convert --font --to bdf x' ''
expect 'glyphcast-convert --font --preview 6' '6x13.bdf'
expect 'glyphcast-convert --font --to gfx --range-from x' 'xbdf'
expect 'glyphcast-convert --font --sheet f' $'f.psf\nf.ttf\nf.pfb'
expect 'glyphcast-convert 6' '6x13.bdf'
expect 'glyphcast-convert --de' '--decode'
expect 'glyphcast-convert --w' '--watch'
expect 'glyphcast-convert pic' $'pic.txt\npicConv.txt'
expect 'glyphcast-convert --decode picC' 'picConv.txt'
expect 'glyphcast-convert tw' 'two words.txt'
# After "--" a leading dash is a file name, and nothing follows --help.
expect 'glyphcast-convert -- -' '-dash.txt'
expect 'glyphcast-convert --help ' ''
expect 'glyphcast-convert -V ' ''
expect 'glyphcast-convert --list-kinds ' ''
expect 'glyphcast-convert --c-names --to c-p' $'c-pages\nc-pages-msb'
[[ $(complete -p glyphcast-convert) == *_glyphcast_convert* ]] || fail "not registered"
echo "completion: passed"
