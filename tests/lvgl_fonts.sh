#!/usr/bin/env bash
# LVGL's fonts, read by programs that are not Glyphcast's writer:
# - the C fonts compiled as C99 against a stand-in of LVGL's types written from its documentation
#   (tests/lvgl/font/lvgl.h), once with LVGL 8's fields and once with 9's, and drawn from
#   their tables as LVGL looks them up (tests/lvgl/font_dump.c);
# - the binary fonts decoded from the format's description (tests/lvgl_font.py);
# - what each draws against what the drawings say (tests/font_pixels.py), or what FreeType draws
#   of the BDF they were made from, for odd glyphs, GNU Unifont's ASCII and Latin-1 and the X11
#   fonts beside the project; the code points between a font's ranges drawn by neither;
# - both against lv_font_conv, which draws DejaVu Sans at 16 px as FreeType draws it to a BDF
#   (tests/freetype_bdf.c) that Glyphcast converts: the same pixels, advances within a pixel;
# - the large format's #error, and the limits refused by name; each font read back to drawings.
#   tests/lvgl_fonts.sh PROGRAM TESTDATA
set -euo pipefail
program=$(realpath "$1")
testdata=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
pixels() { python3 "$here/font_pixels.py" "$@"; }
lvgl() { python3 "$here/lvgl_font.py" "$@"; }
for tool in pkg-config cc gcc clang python3; do
  command -v "$tool" >/dev/null || fail "$tool is missing: run scripts/install-deps.sh test"
done
# shellcheck disable=SC2046 # pkg-config's flags are words.
cc -std=c99 -Wall -Wextra -Werror -O1 "$here/freetype_render.c" \
  $(pkg-config --cflags --libs freetype2) -o render || fail "building freetype_render"
# shellcheck disable=SC2046
cc -std=c99 -Wall -Wextra -Werror -O1 "$here/freetype_bdf.c" \
  $(pkg-config --cflags --libs freetype2) -o freetype_bdf || fail "building freetype_bdf"

convert() { "$program" --quiet "$@" >out 2>err || fail "glyphcast-convert $*: $(cat err)"; }
draw() { printf '%s\n' "${@:2}" >"$1"; }
# codes EXPECTED: the code points a listing names, in hex.
codes() { grep -o '^U+[0-9A-F]*' "$1" | cut -c3-; }
# dump C_FONT FONT VERSION [OPTION...]: the program that draws the C font C_FONT (whose lv_font_t
# is FONT) as LVGL VERSION does, built from both units warning-free as C99 by gcc and clang.
dump() {
  local compiler
  for compiler in gcc clang; do
    "$compiler" -std=c99 -Wall -Wextra -pedantic-errors -Werror -DLV_LVGL_H_INCLUDE_SIMPLE \
      -DLVGL_VERSION_MAJOR="$3" -I"$here/lvgl/font" -DFONT="$2" "${@:4}" \
      "$here/lvgl/font_dump.c" "$1" -o "dump-$2-$3" 2>err || fail "$compiler, LVGL $3: $1: $(cat err)"
  done
}
# grown EXPECTED ACTUAL: where ACTUAL's line box is not EXPECTED's, it must hold it (a font whose
# glyphs reach past its FONT_ASCENT or FONT_DESCENT is read onto a line box that holds them,
# each glyph staying where it was): the line box is left out of ACTUAL for the comparison.
grown() {
  local want got
  want=$(grep '^ascent' "$1") got=$(grep '^ascent' "$2")
  [[ $want == "$got" ]] && return
  read -r _ ascent _ descent <<<"$want"
  read -r _ made_ascent _ made_descent <<<"$got"
  ((made_ascent >= ascent && made_descent >= descent)) || fail "$2: line box $got, not $want"
  sed -i "s/^$got\$/$want/" "$2"
}
# check FOLDER_OR_FONT FONT EXPECTED WHAT: the C and the binary font of FOLDER_OR_FONT (its C
# name FONT), drawn by LVGL 8, LVGL 9 and the binary font's reader, as EXPECTED says; every code
# point between the first and one past the last that EXPECTED lacks is drawn by none (LVGL 8: at
# most a blank of no advance, its entry past a range).
check() {
  local base=${1%/}
  base=${base##*/}
  base=${base%%.*}
  convert --font --to lvgl "$1"
  convert --font --to lvgl-bin "$1"
  local c="${1%/}"
  c="$(dirname "$c")/${base}Conv.lvgl.c"
  local bin="${c%.c}.bin"
  [[ -f $c && -f $bin ]] || fail "$4: no $c or $bin: $(ls "$(dirname "$c")")"
  codes "$3" >"$base.codes"
  python3 - "$base.codes" >"$base.holes" <<'PYTHON'
import sys
present = [int(line, 16) for line in open(sys.argv[1])]
for code in range(max(min(present) - 1, 1), max(present) + 2):
    if code not in set(present) and code < 0x110000:
        print(f"{code:X}")
PYTHON
  local version
  for version in 8 9; do
    dump "$c" "$2" "$version"
    "./dump-$2-$version" <"$base.codes" >"$base.c$version"
    grown "$3" "$base.c$version"
    pixels compare "$3" "$base.c$version" "$4: the C font, LVGL $version"
    "./dump-$2-$version" <"$base.holes" >"$base.holes$version"
    if grep -v '^ascent' "$base.holes$version" | grep -vE '^U\+[0-9A-F]+ (missing|0)$'; then
      fail "$4: LVGL $version draws a code point the font lacks"
    fi
  done
  grep -vq ' 0$' "$base.holes9" || fail "$4: LVGL 9 finds a blank for a code point the font lacks"
  lvgl bin "$bin" "$base.codes" >"$base.bin"
  grown "$3" "$base.bin"
  pixels compare "$3" "$base.bin" "$4: the binary font"
  lvgl bin "$bin" "$base.holes" >"$base.bin.holes"
  if grep -v '^ascent' "$base.bin.holes" | grep -v ' missing$'; then
    fail "$4: the binary font draws a code point it lacks"
  fi
  # Read back, each gives the drawings of the font again.
  local made
  for made in "$c" "$bin"; do
    rm -rf back
    convert --font --to drawings --output-dir back "$made"
    pixels expect "back/$(basename "${made%.*.*}")Conv" >"$base.back"
    sed -i '/^ascent/d' "$base.back"
    grep -v '^ascent' "$3" >"$base.want"
    pixels compare "$base.want" "$base.back" "$4: $(basename "$made") taken apart"
  done
}

echo "== Odd glyphs, from drawings"
# Below the baseline, left of the pen, blank, past U+FFFF, a sparse range, a range with a hole.
mkdir odd && cd odd
cat >font.properties <<'EOF'
FONT_ASCENT 7
FONT_DESCENT 2
U+0020 DWIDTH 3
U+006A XOFFSET -2
EOF
draw U+0020.txt ''
draw U+0041.txt '' '  *' ' * *' '*   *' '*****' '*   *' '*   *'
draw U+0042.txt '' '****' '*   *' '****' '*   *' '*   *' '****'
draw U+0044.txt '' '***' '*  *' '*   *' '*   *' '*  *' '***'
draw U+0067.txt '' '' ' ****' '*   *' '*   *' ' ****' '    *' '*   *' ' ***'
draw U+006A.txt '' '  *' '' ' **' '  *' '  *' '  *' '  *' '**'
draw U+2192.txt '' '' '   *' '*****' '   *'
draw U+2600.txt '* * *' ' ***' '** **' ' ***' '* * *'
draw U+263A.txt ' *** ' '*   *' '* * *' '*   *' ' *** '
draw U+1F600.txt '' ' ****' '*    *' '* ** *' '*    *' ' ****'
cd ..
pixels expect odd >odd.expected
check odd odd_lvgl odd.expected "odd glyphs"
# 256 consecutive code points, and a font of one glyph.
mkdir many one
for ((code = 0x100; code < 0x200; ++code)); do
  printf '%*s*\n%*s*\n' $((code % 7)) '' $((code % 5)) '' >"many/$(printf 'U+%04X' "$code").txt"
done
pixels expect many >many.expected
check many many_lvgl many.expected "256 consecutive code points"
draw one/U+00E9.txt '  *' ' *' '***' '* *' '**' ' **'
pixels expect one >one.expected
check one one_lvgl one.expected "one glyph"

echo "== GNU Unifont's ASCII and Latin-1"
unifont=/usr/share/unifont/unifont.hex
[[ -r $unifont ]] || fail "$unifont is missing: run scripts/install-deps.sh test"
grep -E '^00([2-7][0-9A-F]|[A-F][0-9A-F]):' "$unifont" | grep -v '^007F:' >latin.hex
pixels hex latin.hex 1 latin.codes >latin.expected
sed -i '1i ascent 14 descent 2' latin.expected
check latin.hex latin_lvgl latin.expected "Unifont's ASCII and Latin-1"

echo "== X11 fonts, drawn by FreeType as BDF"
for bdf in "$testdata"/bdf/*.bdf; do
  name=$(basename "$bdf" .bdf)
  id=$(printf '%s' "$name" | tr -c 'A-Za-z0-9\n' '_')
  cp "$bdf" "x$name.bdf"
  # U+0000 is left out: LVGL never looks it up.
  awk '$1 == "ENCODING" && $2 > 0 && $2 < 1114112 { printf "%X\n", $2 }' "x$name.bdf" >"x$name.codes"
  ./render "x$name.bdf" <"x$name.codes" >"x$name.freetype" || fail "FreeType on $name"
  check "x$name.bdf" "x${id}_lvgl" "x$name.freetype" "$name"
done

echo "== The large format"
mkdir wide
draw wide/U+0041.txt "$(printf '*%.0s' {1..300})" '*'
draw wide/U+0042.txt '*' '*'
pixels expect wide >wide.expected
"$program" --font --to lvgl wide >out 2>err || fail "the wide font: $(cat err)"
grep -qF "wideConv.lvgl.c: note: U+0041: its width is 300, where the format takes 0 to 255, past LVGL's normal font format" err ||
  fail "the wide font's note: $(cat err)"
if gcc -std=c99 -DLV_LVGL_H_INCLUDE_SIMPLE -I"$here/lvgl/font" -c wideConv.lvgl.c -o wide.o 2>err; then
  fail "the wide font compiles without LV_FONT_FMT_TXT_LARGE"
fi
grep -qF "The font wide_lvgl needs LV_FONT_FMT_TXT_LARGE 1 in lv_conf.h" err || fail "no #error: $(cat err)"
for version in 8 9; do
  dump wideConv.lvgl.c wide_lvgl "$version" -DLV_FONT_FMT_TXT_LARGE=1
  codes wide.expected | "./dump-wide_lvgl-$version" >wide.c
  pixels compare wide.expected wide.c "the large format, LVGL $version"
done
"$program" --font --to lvgl-bin wide >out 2>err || fail "the wide binary font: $(cat err)"
grep -qF "note: U+0041: its width is 300" err || fail "the wide binary font's note: $(cat err)"
codes wide.expected >wide.codes
lvgl bin wideConv.lvgl.bin wide.codes >wide.bin
pixels compare wide.expected wide.bin "the large format, binary"

# All of GNU Unifont's Basic Multilingual Plane, written beside the scratch folder (never beside
# the system's file): its bitmap past 1 MiB takes the large format, which stops the build without
# LV_FONT_FMT_TXT_LARGE and builds warning-free with it (its pixels as the wide font's above).
mkdir plane
"$program" --font --to lvgl --range 0x1-0xFFFF --output-dir plane "$unifont" >out 2>err ||
  fail "Unifont's plane: $(cat err)"
grep -qF "unifontConv.lvgl.c: note: its bitmap of" err || fail "Unifont's plane's note: $(cat err)"
plane=(gcc -std=c99 -Wall -Wextra -pedantic-errors -Werror -DLV_LVGL_H_INCLUDE_SIMPLE
  -I"$here/lvgl/font" -c plane/unifontConv.lvgl.c -o plane.o)
if "${plane[@]}" 2>err; then fail "Unifont's plane compiles without LV_FONT_FMT_TXT_LARGE"; fi
grep -qF "The font unifont_lvgl needs LV_FONT_FMT_TXT_LARGE 1 in lv_conf.h" err ||
  fail "Unifont's plane: no #error: $(cat err)"
"${plane[@]}" -DLV_FONT_FMT_TXT_LARGE=1 2>err || fail "Unifont's plane, large: $(cat err)"

echo "== Limits refused by name"
# More glyphs than LVGL numbers: GNU Unifont's plane, and again two planes up.
python3 - "$unifont" >two.hex <<'PYTHON'
import sys
lines = open(sys.argv[1]).read().split()
for line in lines:
    print(line)
for line in lines:
    code, bits = line.split(":")
    print(f"{int(code, 16) + 0x20000:X}:{bits}")
PYTHON
status=0
"$program" --font --to lvgl two.hex >out 2>err || status=$?
[[ $status == 1 ]] || fail "a font of two planes: status $status: $(cat err)"
grep -qE "its glyph number is 65536, where the format takes 1 to 65535; --range 0x[0-9A-F]{4}-0x2[0-9A-F]{4} would fit" err ||
  fail "a font of two planes: $(cat err)"
[[ ! -e twoConv.lvgl.c ]] || fail "a font of two planes: written"
# A font of U+0000 alone has nothing LVGL can draw.
mkdir zero && draw zero/U+0000.txt '*'
status=0
"$program" --font --to lvgl-bin zero >out 2>err || status=$?
[[ $status == 1 ]] && grep -qF "it has no glyph but U+0000, which LVGL never looks up" err ||
  fail "a font of U+0000: status $status: $(cat err)"

echo "== lv_font_conv, drawing DejaVu Sans at 16 px"
peers=$here/../.peers/npm
converter=$peers/node_modules/.bin/lv_font_conv
if [[ ! -x $converter ]]; then
  command -v npm >/dev/null || fail "npm is missing: run scripts/install-deps.sh test"
  if ! npm install --no-audit --no-fund --prefix "$peers" lv_font_conv@1.5.3 >npm.log 2>&1; then
    if grep -qiE 'ENOTFOUND|EAI_AGAIN|ECONNREFUSED|ETIMEDOUT|network' npm.log; then
      echo "SKIP: lv_font_conv is not installed and npm has no network: $(tail -1 npm.log)"
      exit 77
    fi
    fail "npm install lv_font_conv: $(cat npm.log)"
  fi
fi
dejavu=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
[[ -r $dejavu ]] || fail "$dejavu is missing: run scripts/install-deps.sh test"
for range in "20 7E" "A0 FF"; do
  read -r first last <<<"$range"
  for format in lvgl bin; do
    "$converter" --font "$dejavu" --size 16 --bpp 1 --no-compress --no-kerning \
      -r "0x$first-0x$last" --format "$format" --lv-font-name peer -o "peer.$format" >out 2>err ||
      fail "lv_font_conv --format $format: $(cat err)"
  done
  mv peer.lvgl peer.c
  ./freetype_bdf "$dejavu" 16 "$first" "$last" >"dejavu$first.bdf" || fail "freetype_bdf"
  convert --font --to lvgl "dejavu$first.bdf"
  convert --font --to lvgl-bin "dejavu$first.bdf"
  # Every code point of the range: those DejaVu lacks are missing from both.
  python3 -c "print('\n'.join(f'{c:X}' for c in range(0x$first, 0x$last + 1)))" >peer.codes
  for version in 8 9; do
    dump peer.c peer "$version"
    "./dump-peer-$version" -b <peer.codes >peer.c.glyphs
    dump "dejavu${first}Conv.lvgl.c" "dejavu${first}_lvgl" "$version"
    "./dump-dejavu${first}_lvgl-$version" -b <peer.codes >own.c.glyphs
    lvgl peer peer.c.glyphs own.c.glyphs "U+00$first-U+00$last: the C fonts, LVGL $version"
  done
  lvgl bin peer.bin peer.codes --boxes >peer.bin.glyphs
  lvgl bin "dejavu${first}Conv.lvgl.bin" peer.codes --boxes >own.bin.glyphs
  lvgl peer peer.bin.glyphs own.bin.glyphs "U+00$first-U+00$last: the binary fonts"
  # Straight from the TrueType font, as FreeType hints it (--hinting auto): the same pixels; the
  # advances are FreeType's hinted ones, up to 2 pixels from lv_font_conv's unhinted ('"' 9, not
  # 7.36, at 16 px).
  cp "$dejavu" DejaVuSans.ttf
  rm -f DejaVuSansConv.lvgl.*
  convert --font --to lvgl --pixels 16 --hinting auto --range "0x$first-0x$last" DejaVuSans.ttf
  convert --font --to lvgl-bin --pixels 16 --hinting auto --range "0x$first-0x$last" DejaVuSans.ttf
  dump DejaVuSansConv.lvgl.c DejaVuSans_lvgl 9
  ./dump-DejaVuSans_lvgl-9 -b <peer.codes >own.c.glyphs
  "./dump-peer-9" -b <peer.codes >peer.c.glyphs
  lvgl peer peer.c.glyphs own.c.glyphs "U+00$first-U+00$last: the C fonts from the TrueType font" 2
  lvgl bin DejaVuSansConv.lvgl.bin peer.codes --boxes >own.bin.glyphs
  lvgl peer peer.bin.glyphs own.bin.glyphs \
    "U+00$first-U+00$last: the binary fonts from the TrueType font" 2
done

echo "lvgl_fonts: passed"
