#!/usr/bin/env bash
# Outline fonts read by --font against FreeType's own one-bit rendering of the same face, size and
# flags (tests/freetype_render.c), glyph for glyph: DejaVu (fonts-dejavu-core) and GNU FreeFont
# (fonts-freefont-ttf) at 8, 12, 16 and 32 pixels per em and each hinting, and at points; the line
# box holding every glyph; each font kind written straight from the TrueType file reading back to
# the same glyphs, its BDF drawn alike by FreeType; --range-from's characters, in several scripts,
# and the note of those a font lacks. Given an emulator (the Windows build, under Wine), the same
# against the Linux FreeType's pixels, at fewer sizes (each run of Wine takes a while).
#   tests/truetype.sh PROGRAM [EMULATOR]
set -euo pipefail
program=$(realpath "$1")
emulator=${2:-}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
pixels() { python3 "$here/font_pixels.py" "$@"; }
for tool in pkg-config cc python3; do
  command -v "$tool" >/dev/null || fail "$tool is missing: run scripts/install-deps.sh test"
done
dejavu=/usr/share/fonts/truetype/dejavu
freefont=/usr/share/fonts/truetype/freefont
for font in "$dejavu/DejaVuSans.ttf" "$freefont/FreeSans.ttf"; do
  [[ -f $font ]] || fail "$font is missing: run scripts/install-deps.sh test"
done
# shellcheck disable=SC2046 # pkg-config's flags are words.
cc -std=c99 -Wall -Wextra -Werror -O1 "$here/freetype_render.c" \
  $(pkg-config --cflags --libs freetype2) -o render || fail "building freetype_render"
# convert ARGUMENT...: the program, which must succeed.
convert() { run --quiet --no-flush "$@" >out 2>err || fail "glyphcast-convert $*: $(cat err)"; }
# run ARGUMENT...: the program, through the emulator where there is one.
run() { ${emulator:+"$emulator"} "$program" "$@"; }
sizes=(8 12 16 32)
[[ -z $emulator ]] || sizes=(8 16)
# Latin, Greek and Cyrillic, and a few symbols: the code points fed to FreeType, which prints those
# the font maps.
range=0x20-0x24F,0x370-0x3FF,0x400-0x4FF,0x2190-0x21FF
codes() { python3 -c "
for part in '$range'.split(','):
    first, last = (int(n, 16) for n in part.split('-'))
    for code in range(first, last + 1): print('%X' % code)"; }
codes >codes

# same FONT WHAT SIZE-OPTION N HINTING: the drawings of FONT equal FreeType's glyphs, every one
# the font maps in the range and no other, on a line box that holds them.
same() {
  local font=$1 what=$2 size=$3 n=$4 hinting=$5 folder
  folder=$(basename "$font" .ttf)
  rm -rf out-d
  convert --font --to drawings --"$size" "$n" --hinting "$hinting" --range "$range" \
    --output-dir out-d "$font"
  pixels expect "out-d/${folder}Conv" --metrics bdf >expected
  ./render --mapped --"$size" "$n" --hinting "$hinting" "$font" <codes >freetype ||
    fail "freetype_render $font"
  pixels compare freetype expected "$what $size $n $hinting" >/dev/null
}
for font in "$dejavu/DejaVuSans.ttf" "$dejavu/DejaVuSerif-Bold.ttf" "$freefont/FreeSans.ttf" \
  "$freefont/FreeMono.ttf"; do
  for n in "${sizes[@]}"; do
    for hinting in normal light auto none; do
      same "$font" "$(basename "$font")" pixels "$n" "$hinting"
    done
  done
done
same "$freefont/FreeSerif.ttf" FreeSerif.ttf points 9 normal
same "$dejavu/DejaVuSansMono.ttf" DejaVuSansMono.ttf points 12 auto
echo "truetype: 4 fonts at ${#sizes[@]} sizes and 4 hintings, and 2 at points, as FreeType draws them"

# Each kind written straight from the TrueType file reads back to the same glyphs (u8g2 keeps no
# line box: its glyphs alone); the BDF, drawn by FreeType, too. (PSF keeps no baseline: its
# reader puts one where the console's fonts have it.)
ascii=0x20-0x7E,0xA0-0xFF
rm -rf out-d
convert --font --to drawings --pixels 16 --range "$ascii" --output-dir out-d "$dejavu/DejaVuSansMono.ttf"
pixels expect out-d/DejaVuSansMonoConv --metrics bdf >direct
for kind in bdf gfx u8g2; do
  rm -rf "out-$kind" "back-$kind"
  convert --font --to "$kind" --pixels 16 --range "$ascii" --output-dir "out-$kind" \
    "$dejavu/DejaVuSansMono.ttf"
  made=$(find "out-$kind" -maxdepth 1 -type f | head -1)
  convert --font --to drawings --output-dir "back-$kind" "$made"
  pixels expect "back-$kind/$(basename "${made%%.*}")Conv" --metrics bdf >back
  grep '^U+' direct >direct.glyphs
  grep '^U+' back >back.glyphs
  pixels compare direct.glyphs back.glyphs "--to $kind read back" >/dev/null
done
printf '%X\n' $(seq 32 126) $(seq 160 255) | ./render out-bdf/DejaVuSansMonoConv.bdf >bdf.freetype
grep '^U+' bdf.freetype >bdf.glyphs
pixels compare direct.glyphs bdf.glyphs "--to bdf drawn by FreeType" >/dev/null
echo "truetype: each kind written from the TrueType file reads back to its glyphs"

# --range-from: the characters of texts in several scripts, with --range's; those the font lacks
# named in one note, by code point and character.
printf 'Hello, wörld!\nΓειά σου\tКосмос\r\n' >strings.txt
printf '// 日本 ✓\n' >more.c
rm -rf out-d
run --font --to drawings --pixels 12 --range 0x30-0x31 --range-from strings.txt \
  --range-from more.c --output-dir out-d "$dejavu/DejaVuSans.ttf" >out 2>err ||
  fail "--range-from: $(cat err)"
got=$(cd out-d/DejaVuSansConv && ls U+*.txt | sed 's/\.txt$//' | tr '\n' ' ')
want=$(python3 -c "
text = open('strings.txt', encoding='utf-8').read() + open('more.c', encoding='utf-8').read()
chars = {c for c in text if ord(c) >= 0x20 and not 0x7F <= ord(c) <= 0x9F} | {'0', '1'}
chars -= {'日', '本'}  # DejaVu has no CJK
print(' '.join('U+%04X' % ord(c) for c in sorted(chars)) + ' ')")
[[ $got == "$want" ]] || fail "--range-from took $got, not $want"
tr -d '\r' <err | grep -Fx "$dejavu/DejaVuSans.ttf: note: 2 characters of the texts of \
--range-from are not in the font: U+65E5 日, U+672C 本" >/dev/null ||
  fail "--range-from's note: $(cat err)"
printf 'caf\xe9\n' >latin1.txt
if run --font --to bdf --pixels 12 --range-from latin1.txt "$dejavu/DejaVuSans.ttf" \
  >out 2>err; then
  fail "--range-from took text that is no UTF-8"
fi
tr -d '\r' <err | grep -F "latin1.txt:1:4: error: the byte 0xE9 is no UTF-8" >/dev/null ||
  fail "--range-from of no UTF-8: $(cat err)"
echo "truetype: --range-from takes the texts' characters and names those the font lacks"
