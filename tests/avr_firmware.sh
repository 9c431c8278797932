#!/usr/bin/env bash
# A real 8-bit firmware: examples/avr built with Debian's gcc-avr and avr-libc against an
# installed Glyphcast, its glyphs' bytes checked to be in flash, and run in simavr, where what it
# draws over the UART must be the drawings on their 8x16 canvas.
#   tests/avr_firmware.sh BUILD-DIR SOURCE-DIR
set -euo pipefail
build=$(realpath "$1")
source_dir=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$work/prefix" >/dev/null
cp -r "$source_dir/examples/avr" "$work/src"
cmake -S "$work/src" -B "$work/fw" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$work/src/avr-gcc.cmake" \
  -DGlyphcast_DIR="$work/prefix/share/cmake/Glyphcast" >"$work/log" 2>&1 ||
  fail "configuring the AVR example: $(cat "$work/log")"
cmake --build "$work/fw" >"$work/log" 2>&1 || fail "building the AVR example: $(cat "$work/log")"
elf=$work/fw/firmware.elf

# PROGMEM puts the arrays in flash (.text), not in the RAM that .data is copied to.
for glyph in A smile; do
  section=$(avr-objdump -t "$elf" | awk -v name="$glyph" '$NF == name { print $(NF - 2) }')
  [[ $section == .text ]] || fail "$glyph is in '$section', not in flash: $(avr-objdump -t "$elf" | grep -w "$glyph")"
done

# simavr shows each line the UART sent, coloured, with its line end as a '.'.
timeout 60 simavr -m atmega328p -f 16000000 "$elf" >"$work/out" 2>"$work/uart" ||
  fail "simavr: $(cat "$work/out" "$work/uart")"
sent=$(sed -e 's/\x1b\[[0-9;]*m//g' "$work/uart" | grep -v '^Loaded ' | sed -e 's/\.$//' | grep -v '^$' || true)
expected=$(
  for glyph in A smile; do
    # Each drawing's rows on the 8x16 canvas: '#' for '*', '-' for the rest.
    awk '{ row = ""; for (i = 1; i <= 8; ++i) row = row (substr($0, i, 1) == "*" ? "#" : "-"); print row }
         END { for (i = NR; i < 16; ++i) print "--------" }' "$work/src/glyphs/$glyph.txt"
  done
)
[[ $sent == "$expected" ]] || fail "the firmware drew
$sent
instead of
$expected"
echo "AVR firmware: passed"
