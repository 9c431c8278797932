#!/usr/bin/env bash
# The C headers of glyphcast-convert --c-array, for names that must be mended, that would clash
# or that try to break out of the comment, compiled together as C99, gnu17, C++11 and gnu++17
# with every warning as an error, after the standard headers whose macros an array could hit.
#   tests/c_headers.sh PROGRAM
set -euo pipefail
program=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Names that become identifiers only with the prefix: keywords, predefined and standard macros.
names=(int linux unix i386 NULL EOF errno true bool INT8_MAX 3d 'my glyph-2' Arrow arrow)
for name in "${names[@]}"; do printf ' *\n**\n' >"$name.txt"; done
# A folder whose name ends in a backslash before a line end: a line splice in the comment would
# turn the name's '*' and the next line's '/' into a comment end, and let a directive follow.
folder=$'evil*\\\n/#error injected by a folder name'
mkdir -p "$folder" && printf '*\n' >"$folder/inj.txt"
"$program" --c-array "${names[@]/%/.txt}" "$folder/inj.txt" >/dev/null || fail "conversion"
# The header's content is what matters; an #include cannot name a folder with a line end.
cp "$folder/injConv.h" inj.h

{
  printf '#include <stddef.h>\n#include <stdio.h>\n#include <stdint.h>\n#include <errno.h>\n'
  printf '#ifndef __cplusplus\n#include <stdbool.h>\n#endif\n'
  for name in "${names[@]}"; do printf '#include "%sConv.h"\n' "$name"; done
  printf '#include "inj.h"\n'
  # Used: a unit that uses one glyph of a header is not warned of the others either.
  printf 'int main(void) { return glyph_int[0] + glyph_int_length - 6 + Arrow_length - arrow_length; }\n'
} >all.c
for standard in c99 gnu17; do
  gcc -std=$standard -Wall -Wextra -pedantic -Werror -Wunused-const-variable=2 -I. all.c \
    -o "all-$standard" 2>err || fail "gcc -std=$standard: $(cat err)"
  "./all-$standard" || fail "gcc -std=$standard: wrong codes"
done
cp all.c all.cc
for standard in c++11 gnu++17; do
  g++ -std=$standard -Wall -Wextra -pedantic -Werror -Wunused-const-variable=2 -I. all.cc \
    -o "all-$standard" 2>err || fail "g++ -std=$standard: $(cat err)"
done
grep -qF "#error" inj.h && ! grep -q '^#error' inj.h ||
  fail "the folder name reached the header raw: $(head -1 inj.h)"

# Two drawings whose headers would define the same name: neither is written, and both named.
mkdir clash && cd clash
for name in int glyph_int my-glyph my_glyph x x_length; do printf '*\n' >"$name.txt"; done
status=0
"$program" --c-array ./*.txt >out 2>err || status=$?
[[ $status -eq 1 ]] || fail "clash: status $status"
[[ -z $(find . -name '*.h') ]] || fail "clash: a header was written: $(ls)"
grep -qF "Not converting './int.txt': its C header would define 'glyph_int', which the header of './glyph_int.txt' defines too" err ||
  fail "clash: $(cat err)"
[[ $(grep -c 'Not converting' err) -eq 6 ]] || fail "clash: $(cat err)"
# Each kind's own names: a bitmap header's constants and any header's guard clash too, while
# names that only another kind defines do not.
mkdir ../kinds && cd ../kinds
for name in g GLYPHCAST_g_H a a_width s s_stride; do printf '*\n' >"$name.txt"; done
status=0
"$program" --to c-rows ./*.txt >out 2>err || status=$?
[[ $status -eq 1 && -z $(find . -name '*.h') ]] || fail "c-rows clash: status $status, $(ls)"
grep -qF "its C header would define 'GLYPHCAST_g_H'" err && grep -qF "would define 'a_width'" err &&
  grep -qF "would define 's_stride'" err || fail "c-rows clash: $(cat err)"
"$program" --c-array a.txt a_width.txt >out 2>err || fail "a and a_width as arrays of codes: $(cat err)"

# Every name that the C library's headers declare, as the headers themselves give them (every
# identifier of their preprocessed text, and every macro they define): a glyph of that name makes
# a header that compiles beside them. Identifiers with a leading underscore are the
# implementation's, and no drawing's name yields one.
mkdir "$work/library" && cd "$work/library"
library='#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <math.h>
#include <time.h>
#include <signal.h>
#include <ctype.h>
#include <stdint.h>'
{
  printf '%s\n' "$library" | gcc -std=c99 -E -P -x c - | grep -oE '\b[A-Za-z][A-Za-z0-9_]*\b'
  printf '%s\n' "$library" | gcc -std=c99 -dM -E -x c - | awk '{print $2}' | sed 's/(.*//'
} | grep -v '^_' | sort -u >names
(($(wc -l <names) > 500)) || fail "too few library names: $(wc -l <names)"
grep -qx clock names && grep -qx signal names && grep -qx round names || fail "library names"
while read -r name; do printf ' *\n**\n' >"$name.txt"; done <names
for kind in c-codes c-rows; do
  rm -f ./*.h
  # Names that differ only in what a C name drops may clash with each other: those are refused,
  # and the rest still written.
  "$program" --no-flush --quiet --to "$kind" ./*.txt 2>err >/dev/null || true
  grep -v "would define" err | grep . && fail "$kind of library names: $(head -3 err)"
  { printf '%s\n' "$library"; for header in ./*.h; do printf '#include "%s"\n' "$header"; done; } >all.c
  for standard in c99 c11; do
    gcc -std=$standard -pedantic-errors -Wall -Werror -Wno-unused-const-variable -fsyntax-only \
      all.c 2>err || fail "$kind beside the C library, gcc -std=$standard: $(grep error err | head -5)"
  done
  cp all.c all.cc
  g++ -std=c++11 -pedantic-errors -Wall -Werror -Wno-unused-const-variable -fsyntax-only all.cc \
    2>err || fail "$kind beside the C library, g++ -std=c++11: $(grep error err | head -5)"
done

# A header placed in flash: GLYPHCAST_STORAGE defined before the include lands in the array.
cd "$work"
printf '#define GLYPHCAST_STORAGE __attribute__((section(".glyphs")))\n#include "arrowConv.h"\nint main(void) { return arrow[0]; }\n' >placed.c
gcc -std=c99 -Wall -Wextra -pedantic -Werror -I. -c placed.c -o placed.o 2>err || fail "placed: $(cat err)"
objdump -h placed.o | grep -q '\.glyphs' || fail "the array is not in the section .glyphs"
echo "C headers: passed"
