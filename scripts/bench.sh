#!/usr/bin/env bash
# Measures Glyphcast's speed against its floor and prints every figure as a ratio.
#   scripts/bench.sh              every section
#   scripts/bench.sh SECTION...   only these: micro cp floor unifont fonts truetype lvgl
#                                 sheet pictures colour dither cpu huge blanks watch window
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh bench
cmake --preset bench >/dev/null
cmake --build --preset bench >/dev/null
bin=$PWD/build-bench/bin
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
sections=("$@")
want() { [[ ${#sections[@]} -eq 0 || " ${sections[*]} " == *" $1 "* ]]; }
median() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

if want micro; then
echo "== micro-benchmarks (ratio to a memcpy of the same output size)"
"$bin/converter_bench" --benchmark_format=csv --benchmark_repetitions=5 \
  --benchmark_report_aggregates_only=true 2>/dev/null | awk -F, '
  $1 ~ /_median"$/ { name = $1; gsub(/"|_median/, "", name); ns[name] = $4 }
  END {
    for (n in ns) if (n ~ /^BM_Memcpy/) floor = ns[n]
    for (n in ns) printf "%-28s %10.0f ns  %7.1fx memcpy\n", n, ns[n], ns[n] / floor
  }' | sort
fi

if want cp; then
echo "== batch: glyphcast-convert --no-flush on 200 largest drawings against cp of the same files"
mkdir -p "$work/in" "$work/copy"
row=$(printf '%*s' 216 '' | tr ' ' '*')
for i in $(seq 200); do
  for r in $(seq 151); do echo "$row"; done >"$work/in/d$i.txt"
done
cd "$work/in"
names=(d{1..200}.txt)
declare -a convert_times copy_times
now() { date +%s%N; }
for run in $(seq 15); do
  # Both start from no output, so that both create new files (replacing a file costs more).
  t=$(now); "$bin/glyphcast-convert" --no-flush "${names[@]}" >/dev/null; convert_times+=($(($(now) - t)))
  t=$(now); cp "${names[@]}" ../copy/; copy_times+=($(($(now) - t)))
  rm -f ../copy/* ./*Conv.txt
done
mc=$(median "${convert_times[@]}")
mp=$(median "${copy_times[@]}")
awk -v c="$mc" -v p="$mp" 'BEGIN { printf "convert %.1f ms, cp %.1f ms, ratio %.2f (goal 1.5)\n", c / 1e6, p / 1e6, c / p }'
cd - >/dev/null
fi

# The floor reads each file, writes twice its size to a new temporary file and renames it over
# an output: the I/O of a safe conversion with no encoding; durable, it also starts each file's
# writeback, flushes each, renames each and flushes the folder once. Each runs in its own copy of
# the drawings, so that both find their own earlier outputs when replacing.
# Times in microseconds from bash's own clock: no process is started to read it.
timed() { # timed ARRAY FOLDER COMMAND...: runs the command in the folder, adds its time to ARRAY
  local -n times=$1
  # Nothing left to write back from the command before, or whichever runs next pays for it.
  sync
  cd "$2"
  local t0=${EPOCHREALTIME/./}
  "${@:3}" >/dev/null
  local t1=${EPOCHREALTIME/./}
  times+=($((10#$t1 - 10#$t0)))
  cd - >/dev/null
}
# drawings FOLDER COUNT ROWS ROW: COUNT drawings of ROWS rows, each row ROW (once a run).
drawings() {
  [[ ! -d $1 ]] || return 0
  mkdir -p "$1"
  local i r
  for r in $(seq "$3"); do echo "$4"; done >"$1/d1.txt"
  for i in $(seq 2 "$2"); do cp "$1/d1.txt" "$1/d$i.txt"; done
}
# against_floor WHAT FOLDER GOAL [--no-flush]: new and replacing outputs of every drawing in
# FOLDER, converted against the floor, durable unless --no-flush. The converter takes the
# options in the array kind_options too (--to KIND); then the floor writes outputs of the same
# mean size. Medians of $runs runs.
kind_options=() runs=11
# take_turns RUN CONVERT_TIMES FLOOR_TIMES: times against_floor's two commands once each.
# Whichever runs first after the outputs are deleted pays for some of their writing back
# (measured: 5% on the largest new outputs), so the two take turns at going first.
take_turns() {
  if (($1 % 2)); then
    timed "$2" "$folder" "${convert_cmd[@]}"
    timed "$3" "$folder-floor" "${floor_cmd[@]}"
  else
    timed "$3" "$folder-floor" "${floor_cmd[@]}"
    timed "$2" "$folder" "${convert_cmd[@]}"
  fi
}
against_floor() {
  local what=$1 folder=$2 goal=$3 flush=${4:-}
  local floor_mode=(--durable) label=durable
  [[ -z $flush ]] || { floor_mode=(); label="not durable"; }
  rm -rf "$folder-floor" && cp -r "$folder" "$folder-floor"
  local names=() && names=($(cd "$folder" && ls | grep -v Conv))
  if [[ ${#kind_options[@]} -gt 0 ]]; then
    (cd "$folder" && "$bin/glyphcast-convert" --no-flush --quiet "${kind_options[@]}" "${names[@]}")
    local bytes=$(cd "$folder" && find . -name '*Conv.*' -printf '%s\n' | awk '{ s += $1 } END { printf "%d", s / NR }')
    floor_mode+=(--bytes "$bytes")
  fi
  local convert_new=() floor_new=() convert_again=() floor_again=() run
  local convert_cmd=("$bin/glyphcast-convert" $flush "${kind_options[@]}" "${names[@]}")
  local floor_cmd=("$bin/io_floor" "${floor_mode[@]}" "${names[@]}")
  for run in $(seq "$runs"); do
    find "$folder" -name '*Conv.*' -delete && find "$folder-floor" -name '*.floor' -delete
    take_turns "$run" convert_new floor_new
    # The same again over the outputs just written: replacing, with mode and owner carried over.
    take_turns "$run" convert_again floor_again
  done
  local c f
  for kind in new replacing; do
    if [[ $kind == new ]]; then
      c=$(median "${convert_new[@]}") f=$(median "${floor_new[@]}")
    else
      c=$(median "${convert_again[@]}") f=$(median "${floor_again[@]}")
    fi
    # The ratio of the medians, and the least and the most of the runs' own ratios (each run
    # times both, one after the other).
    local suffix=new ratios=() i
    [[ $kind == new ]] || suffix=again
    local -n cs=convert_$suffix fs=floor_$suffix
    for i in "${!cs[@]}"; do ratios+=($((cs[i] * 1000 / fs[i]))); done
    awk -v c="$c" -v f="$f" -v what="$what, $label, $kind outputs" -v goal="$goal" \
      -v lo="$(printf '%s\n' "${ratios[@]}" | sort -n | head -1)" \
      -v hi="$(printf '%s\n' "${ratios[@]}" | sort -n | tail -1)" 'BEGIN {
      printf "%-58s convert %6.1f ms, floor %6.1f ms, ratio %.2f (runs %.2f to %.2f; goal %s)\n",
        what, c / 1e3, f / 1e3, c / f, lo / 1e3, hi / 1e3, goal }'
  done
}
full=$(printf '%*s' 216 '' | tr ' ' '*')
interleaved=$(printf ' *%.0s' $(seq 108))
make_largest() {
  drawings "$work/largest" 200 151 "$full"
  drawings "$work/largest-interleaved" 200 151 "$interleaved"
}
if want floor; then
  # These batches take a tenth of a second each, and the disk's flushes swing by a sixth from
  # run to run: 31 runs narrow what that swing leaves in a median to a few per cent, where 11
  # left it as wide as the goals' margins. A slower change of the disk's pace, from one run of
  # the script to the next, still shows in the ranges.
  runs=31
  echo "== batches against the I/O floor (bench/io_floor.c), medians of $runs alternating runs"
  make_largest
  drawings "$work/font" 256 16 '********'
  drawings "$work/font-interleaved" 256 16 ' * * * *'
  against_floor "200 largest drawings, rows of '*'" "$work/largest" 1.05
  against_floor "200 largest drawings, rows of ' *'" "$work/largest-interleaved" 1.05
  # The font's batches are the shortest (about 20 ms): with 31 runs their medians moved by a
  # tenth from one run of the script to the next, and 61 cost a few seconds more.
  runs=61
  against_floor "a font of 256 8x16 drawings, rows of '*'" "$work/font" 1.10
  against_floor "a font of 256 8x16 drawings, rows of ' *'" "$work/font-interleaved" 1.10
  runs=31
  against_floor "200 largest drawings, rows of '*'" "$work/largest" 1.25 --no-flush
  against_floor "200 largest drawings, rows of ' *'" "$work/largest-interleaved" 1.25 --no-flush
  runs=11
fi

# Each glyph of GNU Unifont drawn on its own 8x16 or 16x16 rows; the 17 blank ones (spaces) are
# left out, for a bitmap of no set cell needs a size of its own (--size).
make_unifont() {
[[ ! -d $work/unifont ]] || return 0
python3 - "$work/unifont" <<'PYTHON'
import os, sys
os.mkdir(sys.argv[1])
for line in open("/usr/share/unifont/unifont.hex"):
    code, hexes = line.strip().split(":")
    data = bytes.fromhex(hexes)
    if not any(data):
        continue
    stride = len(data) // 16
    rows = []
    for row in range(16):
        bits = int.from_bytes(data[row * stride : (row + 1) * stride], "big")
        rows.append("".join("*" if bits >> (stride * 8 - 1 - x) & 1 else " " for x in range(stride * 8)))
    with open(os.path.join(sys.argv[1], f"u{code}.txt"), "w") as file:
        file.write("\n".join(rows) + "\n")
PYTHON
}
if want unifont; then
  # A run of all four batches takes about a minute: 7 runs is what the whole script can afford.
  runs=7
  echo "== every glyph of GNU Unifont (unifont.hex) as a drawing, one batch per kind, medians of $runs"
  make_unifont
  for kind in c-rows bin; do
    kind_options=(--to "$kind")
    against_floor "$(ls "$work/unifont" | grep -vc Conv) Unifont glyphs --to $kind" "$work/unifont" 1.10
  done
  kind_options=() runs=11
fi

if want fonts; then
echo "== fonts: all of GNU Unifont's Basic Multilingual Plane (unifont.hex), medians of 5"
# hex to drawings writes one durable file a glyph: against the floor that writes as many files
# of the same size durably. Drawings to a font reads them all: against reading them with cat.
fonts=$work/fonts && mkdir -p "$fonts" && cp /usr/share/unifont/unifont.hex "$fonts/"
glyphs=$(wc -l <"$fonts/unifont.hex")
explode=() floor=() reads=()
for run in $(seq 5); do
  rm -rf "$fonts/unifontConv"
  timed explode "$fonts" "$bin/glyphcast-convert" --font --to drawings unifont.hex
  mean=$(find "$fonts/unifontConv" -name 'U+*' -printf '%s\n' | awk '{ s += $1 } END { printf "%d", s / NR }')
  timed floor "$fonts/unifontConv" sh -c "ls | grep -v '\\.floor\$' | xargs '$bin/io_floor' --durable --bytes $mean"
  find "$fonts/unifontConv" -name '*.floor' -delete
  timed reads "$fonts/unifontConv" sh -c 'ls | xargs cat >/dev/null'
done
awk -v c="$(median "${explode[@]}")" -v f="$(median "${floor[@]}")" -v n="$glyphs" 'BEGIN {
  printf "hex to drawings: %.2f s, %.0f us a glyph; durable floor %.2f s; ratio %.2f\n",
    c / 1e6, c / n, f / 1e6, c / f }'
read_floor=$(median "${reads[@]}")
for kind in bdf u8g2 hex; do
  made=()
  for run in $(seq 5); do timed made "$fonts" "$bin/glyphcast-convert" --font --to $kind unifontConv; done
  awk -v c="$(median "${made[@]}")" -v f="$read_floor" -v n="$glyphs" -v k="$kind" 'BEGIN {
    printf "drawings to %-5s %.2f s, %.0f us a glyph; reading the drawings %.2f s; ratio %.2f\n",
      k ":", c / 1e6, c / n, f / 1e6, c / f }'
done
echo "== fonts: bytes a glyph, beside the raw bitmap (a bit a pixel of each glyph's cell)"
# ASCII (U+0020-U+007E, 8x16 cells) and the whole plane (8x16 and 16x16 cells). For the C
# headers, the bytes their arrays hold in flash, not their text.
raw_plane=$(awk -F: '{ s += length($2) / 2 } END { printf "%.1f", s / NR }' "$fonts/unifont.hex")
font_bytes() { # font_bytes FILE: the bytes the font takes where it is used
  case $1 in
    *.h) python3 -c '
import re, sys
text = open(sys.argv[1]).read()
u8g2 = re.search(r"\[(\d+)\] GLYPHCAST_UNUSED", text)
print(u8g2.group(1) if u8g2 else len(re.findall(r"0x[0-9A-F]{2}\b", text.split("Glyphs[]")[0])) +
      7 * len(re.findall(r"/\* U\+", text)))' "$1" ;;
    *) stat -c %s "$1" ;;
  esac
}
for kind in bdf gfx u8g2 psf hex; do
  sizes=()
  for range in 0x20-0x7E ""; do
    rm -rf "$fonts/out" && mkdir "$fonts/out"
    if "$bin/glyphcast-convert" --font --to $kind ${range:+--range $range} --quiet \
      --output-dir "$fonts/out" "$fonts/unifontConv" 2>/dev/null; then
      sizes+=("$(font_bytes "$fonts"/out/unifontConvConv.*)")
    else
      sizes+=(-)
    fi
  done
  awk -v k="$kind" -v a="${sizes[0]}" -v p="${sizes[1]}" -v rp="$raw_plane" -v n="$glyphs" 'BEGIN {
    printf "%-5s ASCII %s, plane %s (raw 16 and %.1f)\n", k,
      a == "-" ? "refused" : sprintf("%.1f", a / 95), p == "-" ? "refused" : sprintf("%.1f", p / n), rp }'
done
rm -rf "$fonts"
fi

if want truetype; then
echo "== a TrueType font at 16 px (DejaVu Sans) against FreeType's own render loop of its glyphs"
# The floor draws the same glyphs with the same flags (bench/freetype_floor.c) and adds the least
# writes of the same files (io_floor, --durable for a durable output, of as many files of the
# outputs' mean size). Medians of 11 runs.
ttf=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
mkdir -p "$work/ttf"
for range in 0x20-0x7E,0xA0-0xFF ""; do
  floor_args=()
  [[ -z $range ]] || floor_args=(20 7E A0 FF)
  label=${range:-"all glyphs"}
  [[ -z $range ]] || label="ASCII and Latin-1"
  floor_times=()
  for run in $(seq 11); do timed floor_times "$work/ttf" "$bin/freetype_floor" "$ttf" 16 "${floor_args[@]}"; done
  floor=$(median "${floor_times[@]}")
  glyphs=$("$bin/freetype_floor" "$ttf" 16 "${floor_args[@]}" | cut -d' ' -f1)
  for kind in drawings bdf gfx u8g2 psf hex; do
    for flush in --no-flush ""; do
      convert_times=() write_times=()
      for run in $(seq 11); do
        rm -rf "$work/ttf/out" && mkdir "$work/ttf/out"
        timed convert_times "$work/ttf" "$bin/glyphcast-convert" $flush --quiet --font --to "$kind" \
          --pixels 16 ${range:+--range "$range"} --output-dir out "$ttf" 2>/dev/null || true
      done
      outputs=$(find "$work/ttf/out" -type f | wc -l)
      if [[ $outputs -eq 0 ]]; then
        printf '%-18s %-8s %s\n' "$label" "$kind" "refused (the format's limits)"
        break
      fi
      bytes=$(find "$work/ttf/out" -type f -printf '%s\n' | awk '{ s += $1 } END { printf "%d", s / NR }')
      rm -rf "$work/ttf/io" && mkdir "$work/ttf/io"
      (cd "$work/ttf/io" && for i in $(seq "$outputs"); do : >"f$i"; done)
      io_mode=(--durable)
      [[ -z $flush ]] || io_mode=()
      for run in $(seq 11); do
        find "$work/ttf/io" -name '*.floor' -delete
        timed write_times "$work/ttf/io" "$bin/io_floor" "${io_mode[@]}" --bytes "$bytes" \
          $(cd "$work/ttf/io" && ls | grep -v floor)
      done
      extra=$(median "${write_times[@]}")
      awk -v c="$(median "${convert_times[@]}")" -v f="$floor" -v w="$extra" -v what="$label" \
        -v k="$kind" -v n="$glyphs" -v d="${flush:-durable}" 'BEGIN {
        printf "%-18s %-8s %-10s %5d glyphs: convert %7.1f ms, FreeType %6.1f ms + writes %6.1f ms, ratio %.2f (goal 1.2)\n",
          what, k, d, n, c / 1e3, f / 1e3, w / 1e3, c / (f + w) }'
    done
  done
done
rm -rf "$work/ttf"
fi

if want lvgl; then
echo "== LVGL fonts: GNU Unifont's plane from drawings beside u8g2, DejaVu Sans beside lv_font_conv"
lvgl=$work/lvgl && mkdir -p "$lvgl" && cp /usr/share/unifont/unifont.hex "$lvgl/"
"$bin/glyphcast-convert" --quiet --font --to drawings --output-dir "$lvgl" "$lvgl/unifont.hex"
glyphs=$(wc -l <"$lvgl/unifont.hex")
for kind in u8g2 lvgl lvgl-bin; do
  made=()
  # Its notes (U+0000 left out, the large format) said once, not once a run.
  for run in $(seq 5); do
    timed made "$lvgl" "$bin/glyphcast-convert" --quiet --font --to $kind unifontConv
  done 2>/dev/null
  awk -v c="$(median "${made[@]}")" -v n="$glyphs" -v k="$kind" 'BEGIN {
    printf "drawings to %-9s %.2f s, %.0f us a glyph\n", k ":", c / 1e6, c / n }'
done
# Every glyph of DejaVu Sans's Basic Multilingual Plane at 16 px, 1 bit a pixel, as a binary font:
# lv_font_conv (npm, in .peers/npm, which scripts/install-deps.sh test puts there) against
# Glyphcast from the same file and range.
converter=$PWD/.peers/npm/node_modules/.bin/lv_font_conv
dejavu=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
if [[ -x $converter && -r $dejavu ]]; then
  cp "$dejavu" "$lvgl/DejaVuSans.ttf"
  ours=() theirs=()
  for run in $(seq 5); do
    timed ours "$lvgl" "$bin/glyphcast-convert" --quiet --font --to lvgl-bin --pixels 16 \
      --hinting auto --range 0x20-0xFFFF DejaVuSans.ttf
    timed theirs "$lvgl" "$converter" --font DejaVuSans.ttf --size 16 --bpp 1 --no-compress \
      -r 0x20-0xFFFF --format bin -o peer.bin
  done
  awk -v o="$(median "${ours[@]}")" -v t="$(median "${theirs[@]}")" 'BEGIN {
    printf "DejaVu Sans U+0020-U+FFFF at 16 px to lvgl-bin: %.2f s, lv_font_conv %.2f s; ratio %.2f\n",
      o / 1e6, t / 1e6, o / t }'
else
  echo "DejaVu Sans against lv_font_conv: skipped (run scripts/install-deps.sh test for lv_font_conv)"
fi
rm -rf "$lvgl"
fi

if want sheet; then
echo "== a sheet of 1,024 8x16 glyphs at scale 4 against the batch that converts them --to c-rows"
make_unifont
mkdir "$work/sheet"
(cd "$work/unifont" && ls | grep -v Conv | head -1024 | xargs cp -t "$work/sheet")
sheet_names=($(cd "$work/sheet" && ls))
sheet_times=() batch_times=()
for run in $(seq 11); do
  find "$work/sheet" -name '*Conv.*' -delete
  timed batch_times "$work/sheet" "$bin/glyphcast-convert" --to c-rows "${sheet_names[@]}"
  timed sheet_times "$work/sheet" "$bin/glyphcast-convert" --sheet ../sheet.png --scale 4 "${sheet_names[@]}"
done
awk -v s="$(median "${sheet_times[@]}")" -v b="$(median "${batch_times[@]}")" 'BEGIN {
  printf "sheet %.1f ms, batch %.1f ms, ratio %.2f (goal 0.25)\n", s / 1e3, b / 1e3, s / b }'
rm -rf "$work"/sheet*
fi

if want pictures; then
echo "== pictures in: a 128x64 PNG splash screen --to c-pages, against a process that does nothing"
# An RGB picture with an alpha channel, as an editor saves a logo: every pixel composited and
# weighed.
mkdir -p "$work/pictures"
python3 - "$work/pictures" <<'PYTHON'
import os, random, struct, sys, zlib
def png(path, width, height, channels, pixel):
    rows = b"".join(b"\0" + bytes(v for x in range(width) for v in pixel(x, y))
                    for y in range(height))
    chunk = lambda kind, data: (struct.pack(">I", len(data)) + kind + data +
                                struct.pack(">I", zlib.crc32(kind + data)))
    colour = {1: 0, 4: 6}[channels]
    with open(path, "wb") as file:
        file.write(b"\x89PNG\r\n\x1a\n" +
                   chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, colour, 0, 0, 0)) +
                   chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))
rng = random.Random(1)
png(os.path.join(sys.argv[1], "splash.png"), 128, 64, 4,
    lambda x, y: (x * 2, y * 4, (x ^ y) & 255, 255 if (x // 8 + y // 8) % 2 else 128))
glyphs = os.path.join(sys.argv[1], "glyphs")
os.mkdir(glyphs)
for i in range(1024):
    cells = [rng.random() < 0.4 for _ in range(256)]
    png(os.path.join(glyphs, f"g{i:04}.png"), 16, 16, 1,
        lambda x, y: (0 if cells[y * 16 + x] else 255,))
PYTHON
splash_times=() true_times=()
for run in $(seq 21); do
  rm -f "$work/pictures/splashConv.h"
  timed splash_times "$work/pictures" "$bin/glyphcast-convert" --to c-pages splash.png
  timed true_times "$work/pictures" /bin/true
done
awk -v c="$(median "${splash_times[@]}")" -v t="$(median "${true_times[@]}")" 'BEGIN {
  printf "splash %.2f ms, a process that does nothing %.2f ms, %.2f ms more\n",
    c / 1e3, t / 1e3, (c - t) / 1e3 }'
echo "== 1,024 PNG glyphs of 16x16 --to c-rows against the I/O floor, medians of 11"
kind_options=(--to c-rows)
against_floor "1,024 PNG glyphs of 16x16 --to c-rows" "$work/pictures/glyphs" 1.25
kind_options=()
rm -rf "$work/pictures"
fi

if want colour; then
echo "== colour: a 320x240 RGB splash --to c-rgb565, against ImageMagick writing its pixels (rgb:)"
# The same pixels out of the same file, side by side in one run, medians of 21: Glyphcast packs
# and writes them as C, ImageMagick only writes them.
mkdir -p "$work/colour"
convert -size 320x240 plasma:fractal -seed 3 -depth 8 "$work/colour/splash.png"
# ImageMagick leaves its file to the system to write back; Glyphcast flushes its output to the
# disk unless --no-flush says not to: both are shown.
colour_times=() loose_times=() magick_times=()
for run in $(seq 21); do
  rm -f "$work/colour/splashConv.h"
  timed colour_times "$work/colour" "$bin/glyphcast-convert" --to c-rgb565 splash.png
  rm -f "$work/colour/splashConv.h"
  timed loose_times "$work/colour" "$bin/glyphcast-convert" --no-flush --to c-rgb565 splash.png
  timed magick_times "$work/colour" convert splash.png -depth 8 rgb:splash.rgb
done
awk -v c="$(median "${colour_times[@]}")" -v l="$(median "${loose_times[@]}")" \
  -v m="$(median "${magick_times[@]}")" 'BEGIN {
  printf "c-rgb565 %.2f ms (--no-flush %.2f ms), ImageMagick rgb: %.2f ms, ratio %.2f (%.2f)\n",
    c / 1e3, l / 1e3, m / 1e3, c / m, l / m }'
rm -rf "$work/colour"
fi

if want dither; then
echo "== dither: a 320x240 photo --dither floyd-steinberg --to c-rows, against ImageMagick's"
echo "   -dither FloydSteinberg -monochrome of the same picture (to PBM)"
# Side by side in one run, medians of 21: Glyphcast dithers and writes C, ImageMagick dithers
# and writes its bitmap; Glyphcast durable and with --no-flush, as ImageMagick leaves its file to
# the system.
mkdir -p "$work/dither"
convert -size 320x240 plasma:fractal -seed 5 -blur 0x2 -depth 8 "$work/dither/photo.png"
dither_times=() loose_times=() magick_times=()
for run in $(seq 21); do
  rm -f "$work/dither/photoConv.h"
  timed dither_times "$work/dither" "$bin/glyphcast-convert" --dither floyd-steinberg \
    --to c-rows photo.png
  rm -f "$work/dither/photoConv.h"
  timed loose_times "$work/dither" "$bin/glyphcast-convert" --no-flush \
    --dither floyd-steinberg --to c-rows photo.png
  timed magick_times "$work/dither" convert photo.png -dither FloydSteinberg -monochrome \
    photo.pbm
done
awk -v c="$(median "${dither_times[@]}")" -v l="$(median "${loose_times[@]}")" \
  -v m="$(median "${magick_times[@]}")" 'BEGIN {
  printf "c-rows dithered %.2f ms (--no-flush %.2f ms), ImageMagick %.2f ms, ratio %.2f (%.2f)\n",
    c / 1e3, l / 1e3, m / 1e3, c / m, l / m }'
rm -rf "$work/dither"
fi

if want cpu; then
echo "== CPU: 50 largest drawings, rows of ' *' against rows of '*' (instructions, callgrind)"
instructions() {
  (cd "$1" && rm -f ./*Conv.txt && valgrind --tool=callgrind --callgrind-out-file=/dev/null \
    "$bin/glyphcast-convert" --no-flush d{1..50}.txt 2>&1 >/dev/null |
    sed -n 's/.*Collected : //p')
}
make_largest
awk -v i="$(instructions "$work/largest-interleaved")" -v s="$(instructions "$work/largest")" \
  'BEGIN { printf "interleaved %.1f M, all stars %.1f M, ratio %.2f (goal 1.1)\n", i / 1e6, s / 1e6, i / s }'
fi

if want huge; then
echo "== a 512 MiB drawing fails with the overflow (goal: under 0.2 s and 16 MiB)"
head -c 512M /dev/zero | tr '\0' '*' >"$work/huge.txt"
# The conversion fails by design, so its status is not this script's.
(cd "$work" && /usr/bin/time -f "%e s, %M KiB peak" "$bin/glyphcast-convert" huge.txt 2>&1 >/dev/null |
  grep -v 'non-zero status' || true)
echo "== the same through a pipe: glyphcast-convert - stops reading at the limit"
(cd "$work" && cat huge.txt | /usr/bin/time -f "%e s, %M KiB peak" "$bin/glyphcast-convert" - 2>&1 \
  >/dev/null | grep -v 'non-zero status' || true)
rm -f "$work/huge.txt"
fi

if want blanks; then
echo "== 100 MB of blanks through a pipe, against cat of the same file (goal 5x)"
# Trailing blanks are read to the row's end: the reader must take them in bulk.
head -c 100M /dev/zero | tr '\0' ' ' >"$work/blanks.txt"
blank_times=() cat_times=()
for run in $(seq 11); do
  timed cat_times "$work" sh -c 'cat blanks.txt >/dev/null'
  timed blank_times "$work" sh -c "'$bin/glyphcast-convert' - <blanks.txt"
done
awk -v c="$(median "${blank_times[@]}")" -v f="$(median "${cat_times[@]}")" 'BEGIN {
  printf "glyphcast-convert - %.1f ms, cat %.1f ms, ratio %.2f (goal 5)\n", c / 1e3, f / 1e3, c / f }'
rm -f "$work/blanks.txt"
fi

if want watch; then
echo "== --watch: a save to its code list in place, against a new process per save (100 saves)"
"$bin/watch_latency" "$bin/glyphcast-convert"
fi

if want window; then
echo "== window start-up, to its first map, against the least Qt window with the same controls"
# No window manager, so that the map is seen on the root window.
(
  source tests/x_session.sh
  x_session_start --no-window-manager
  "$bin/map_time" 21 "$bin/glyphcast" "$bin/minimal_window" 2>/dev/null
)
fi
