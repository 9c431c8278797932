#!/usr/bin/env bash
# Hostile files, each under 1 MiB (tests/hostile_files.py writes most; font headers and folders of
# drawings are made here), each through every command that takes it, under ulimit -v of 256 MiB
# plus what the program needs to start (measured first): every run succeeds, or ends with status 1
# and a message that names the limit it met, never with a signal or running out of memory, and
# writes no more than 64 MiB (ulimit -f holds each file to it; what a run leaves is summed).
# AddressSanitizer's shadow memory and Wine's address space cannot live under such a limit: their
# builds pass the reason, and the script says that it skips (status 77).
#   tests/hostile_files.sh PROGRAM [SKIP-REASON]
set -euo pipefail
if [[ -n ${2:-} ]]; then
  echo "hostile files: skipped under $2, which cannot run under ulimit -v"
  exit 77
fi
program=$(realpath "$1")
source_dir=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
failures=0
mib=1024 # ulimit -v and -f count KiB

# What the program needs to start, in MiB: the least address space in which it converts a small
# drawing.
printf '*\n' >small.txt
start=0
for ((limit = 1; limit <= 64; ++limit)); do
  # Below what the loader needs the program dies of a signal, which bash would report.
  if { (ulimit -v $((limit * mib)) && exec "$program" --quiet small.txt) >/dev/null 2>&1; } \
    2>/dev/null; then
    start=$limit
    break
  fi
done
[[ $start -gt 0 ]] || {
  echo "FAIL: a small drawing does not convert in 64 MiB" >&2
  exit 1
}
memory=$(((256 + start) * mib))
written=$((64 * mib))
echo "hostile files: the program starts in $start MiB; each run gets $((256 + start)) MiB"

mkdir files
(cd files && python3 "$source_dir/hostile_files.py")
cd files
# A folder of drawings as large as a grid may be (a set cell at column 4096, then 4095 empty
# rows), seven within a font's 128 Mi cells and nine past them.
python3 - <<'EOF'
import os
for folder, count in (("seven", 7), ("nine", 9)):
    os.mkdir(folder)
    for glyph in range(count):
        with open("%s/U+%04X.txt" % (folder, 0x41 + glyph), "w") as out:
            out.write(" " * 4095 + "*" + "\n" * 4096)
EOF
# Font headers, as glyphcast-convert writes them, made hostile: a GFX glyph table whose offsets
# are 0xFFFFFF, and a u8g2 font whose header claims the largest boxes and offsets.
mkdir header
for code in 41 42 43 44 45 46 47 48; do printf '**\n* \n**\n' >"header/U+00$code.txt"; done
"$program" --quiet --font --to gfx header
sed -E 's/^(  \{ *[0-9]+, +[0-9]+, +[0-9]+, +[0-9]+), +-?[0-9]+, +-?[0-9]+ \}/\1, 0xFFFFFF, 0xFFFFFF }/' \
  headerConv.h >offsets.h
grep -q '0xFFFFFF, 0xFFFFFF }' offsets.h || {
  echo "FAIL: no GFX glyph table to make hostile" >&2
  exit 1
}
"$program" --quiet --font --to u8g2 header
# The header's maximal box (bytes 9 and 10), its offsets (11, 12) and ascents (13 to 16).
python3 - <<'EOF'
import re
text = open("headerConv.h").read()
start = text.index("= {") + 3
end = text.index("}", start)
values = [int(v, 16) for v in re.findall(r"0x([0-9A-F]{2})", text[start:end])]
values[9:17] = [0xFF, 0xFF, 0x80, 0x80, 0x7F, 0x80, 0x7F, 0x80]
body = ", ".join("0x%02X" % v for v in values)
open("boxes.h", "w").write(text[:start] + "\n  " + body + "\n" + text[end:])
EOF
rm -f headerConv.h
# TrueType made hostile from DejaVu Sans (fonts-dejavu-core): cut short in its glyphs, 16 units per
# em (every glyph 128 times its size), and a collection of two faces of one table directory.
python3 - <<'EOF'
import struct
font = open("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "rb").read()
def table(data, tag):
    for entry in range(struct.unpack(">H", data[4:6])[0]):
        record = 12 + 16 * entry
        if data[record:record + 4] == tag:
            return struct.unpack(">I", data[record + 8:record + 12])[0]
open("cut.ttf", "wb").write(font[:len(font) * 2 // 3])
head = table(font, b"head")
open("units.ttf", "wb").write(font[:head + 18] + struct.pack(">H", 16) + font[head + 20:])
moved = bytearray(font)
for entry in range(struct.unpack(">H", font[4:6])[0]):
    at = 12 + 16 * entry + 8
    moved[at:at + 4] = struct.pack(">I", struct.unpack(">I", font[at:at + 4])[0] + 20)
open("two.ttc", "wb").write(b"ttcf" + struct.pack(">IIII", 0x10000, 2, 20, 20) + bytes(moved))
EOF
cd ..

# Each case: a file, and the actions it is run through.
drawing_actions=("" "--to c-codes" "--to c-rows" "--to c-pages" "--to xbm" "--to pbm" "--to bin"
  "--to png" "--rotate 90" "--preview" "--preview=ascii" "--sheet SHEET")
picture_actions=("" "--to c-rows" "--to png" "--decode" "--preview" "--sheet SHEET"
  "--to c-pages --resize 4096x4096 --dither atkinson" "--to pbm --fit 4096x4096 --dither bayer8")
font_actions=("--font --to drawings" "--decode" "--preview" "--sheet SHEET")
folder_actions=("--font --to bdf" "--font --to gfx" "--font --to u8g2" "--font --to psf"
  "--font --to hex" "--decode" "--preview" "--sheet SHEET")
cases=()
for action in "${drawing_actions[@]}"; do cases+=("wide.txt|$action"); done
for name in claims.png claims.pbm claims.pgm large.pbm claims.bmp limits.bmp palette.bmp runs.bmp \
  past.bmp; do
  for action in "${picture_actions[@]}"; do cases+=("$name|$action"); done
done
for name in blank.bdf offsets.bdf above.bdf codepoints.psf unifont.hex offsets.h boxes.h; do
  for action in "${font_actions[@]}"; do cases+=("$name|$action"); done
done
# An outline font at sizes small and past the limits.
outline_actions=("--font --to drawings --pixels 1" "--font --to bdf --pixels 4000"
  "--font --to gfx --points 65535" "--font --to u8g2 --pixels 16 --hinting auto"
  "--decode --pixels 2000" "--preview --pixels 16" "--sheet SHEET --pixels 300")
for name in cut.ttf units.ttf two.ttc; do
  for action in "${outline_actions[@]}"; do cases+=("$name|$action"); done
done
for name in seven nine; do
  for action in "${folder_actions[@]}"; do cases+=("$name|$action"); done
done

for entry in "${cases[@]}"; do
  name=${entry%%|*}
  action=${entry#*|}
  rm -rf run && mkdir run && cp -R "files/$name" run/ && cd run
  # shellcheck disable=SC2206
  words=(${action//SHEET/sheet.png})
  what="${action:-convert} $name"
  status=0
  (ulimit -v "$memory" -f "$written" && exec "$program" --quiet "${words[@]}" "$name") \
    >../out 2>../err || status=$?
  cd ..
  # Everything the run left: its outputs and what it printed.
  left=$(($(du -sk --apparent-size run | cut -f1) - $(du -sk --apparent-size "files/$name" | cut -f1)))
  left=$((left + $(du -k --apparent-size out | cut -f1)))
  message=$(grep -m1 '^Error: ' err || true)
  if [[ $status -ne 0 && $status -ne 1 ]]; then
    fail "$what: status $status: $(head -c 300 err)"
  elif [[ $status -eq 1 && -z $message ]]; then
    fail "$what: no message: $(head -c 300 err)"
  elif [[ $message == *"Out of memory"* ]]; then
    fail "$what: ran out of memory rather than meeting a limit: $message"
  elif [[ $status -eq 1 && ! $message =~ [0-9] ]]; then
    fail "$what: the message names no limit: $message"
  elif [[ $left -gt $written ]]; then
    fail "$what: wrote $left KiB"
  fi
done
[[ $failures -eq 0 ]] || {
  echo "hostile files: $failures of ${#cases[@]} runs failed" >&2
  exit 1
}
echo "hostile files: ${#cases[@]} runs passed"
