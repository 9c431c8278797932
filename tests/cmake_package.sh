#!/usr/bin/env bash
# Drawings in a firmware build: the C headers of glyphcast-convert --c-array compiled as C99 and
# C++ and checked against the code list files, then the example project examples/firmware built
# against an installed Glyphcast: converted as it builds, again only for a changed drawing, a
# failed build for an illegal character, a too-old Glyphcast refused, and a cross build with the
# mingw-w64 toolchain that still runs the host's converter.
#   tests/cmake_package.sh BUILD-DIR SOURCE-DIR
set -euo pipefail
build=$(realpath "$1")
source_dir=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$work/prefix" >/dev/null
convert=$work/prefix/bin/glyphcast-convert

# The headers, for names that need mending into identifiers, in C and C++ with every warning.
mkdir "$work/names" && cd "$work/names"
printf ' *\n**\nX<\n' >'my glyph.txt'
printf '*\n' >3d.txt
printf ' * *\n\n*\n' >int.txt
"$convert" 'my glyph.txt' 3d.txt int.txt >/dev/null
"$convert" --c-array 'my glyph.txt' 3d.txt int.txt >/dev/null
{
  echo '#include <stdio.h>'
  echo '#include <string.h>'
  echo '#include "my glyphConv.h"'
  echo '#include "3dConv.h"'
  echo '#include "intConv.h"'
  echo 'static int same(const unsigned char* codes, int length, const char* list) {'
  echo '  char text[256] = "["; int i;'
  echo '  for (i = 0; i < length; ++i) sprintf(text + strlen(text), i ? ",%d" : "%d", codes[i]);'
  echo '  strcat(text, "]");'
  echo '  if (strcmp(text, list) != 0) { printf("%s, not %s\n", text, list); return 0; }'
  echo '  return 1;'
  echo '}'
  echo 'int main(void) {'
  echo "  return same(my_glyph, my_glyph_length, \"$(cat 'my glyphConv.txt')\") &&"
  echo "         same(glyph_3d, glyph_3d_length, \"$(cat 3dConv.txt)\") &&"
  echo "         same(glyph_int, glyph_int_length, \"$(cat intConv.txt)\") ? 0 : 1;"
  echo '}'
} >check.c
cc -std=c99 -Wall -Wextra -pedantic -Werror -I. check.c -o check-c || fail "the headers as C99"
./check-c || fail "C arrays differ from the code list files"
c++ -std=c++11 -Wall -Wextra -pedantic -Werror -x c++ -I. check.c -o check-cxx ||
  fail "the headers as C++"
./check-cxx || fail "C++ arrays differ from the code list files"

# The example, in a copy of its own so that the test can change its drawings.
cp -r "$source_dir/examples/firmware" "$work/src"
cd "$work/src"
before=$(find . | sort)
cmake -S . -B "$work/fw" -G Ninja -DCMAKE_PREFIX_PATH="$work/prefix" >/dev/null ||
  fail "configuring the example"
expected() { # the firmware's output for the drawings as they are now
  for glyph in arrow smile; do echo "$glyph $("$convert" - <glyphs/$glyph.txt)"; done
}
cmake --build "$work/fw" >"$work/log" || fail "building the example: $(cat "$work/log")"
[[ $("$work/fw/firmware") == "$(expected)" ]] || fail "firmware prints $("$work/fw/firmware")"
"$work/fw/glyph_test" || fail "the host unit test of the glyph library"
[[ $(find . | sort) == "$before" ]] || fail "the build wrote into the source tree: $(find . | sort)"
! grep -F "created!" "$work/log" >/dev/null || fail "the build log has a line per file: $(cat "$work/log")"

# The same sources in another checkout give the same headers, byte for byte.
cp -r "$source_dir/examples/firmware" "$work/other-checkout"
cmake -S "$work/other-checkout" -B "$work/fw-other" -G Ninja -DCMAKE_PREFIX_PATH="$work/prefix" \
  >/dev/null && cmake --build "$work/fw-other" >/dev/null || fail "building the other checkout"
for header in arrowConv.h smileConv.h; do
  cmp "$work/fw/glyphcast/glyphs/$header" "$work/fw-other/glyphcast/glyphs/$header" ||
    fail "$header differs between two checkouts"
done

# A changed drawing is converted again.
printf '*****\n' >glyphs/smile.txt
cmake --build "$work/fw" >"$work/log" || fail "rebuilding: $(cat "$work/log")"
grep -F "Converting the drawings of glyphs" "$work/log" >/dev/null || fail "smile not converted again"
[[ $("$work/fw/firmware") == "$(expected)" ]] || fail "after the change: $("$work/fw/firmware")"
cmake --build "$work/fw" >"$work/log"
! grep -F "Converting" "$work/log" >/dev/null || fail "converted with nothing changed: $(cat "$work/log")"

# An illegal character fails the build with the converter's message, naming row and column.
printf '  *\n *x\n' >glyphs/arrow.txt
if cmake --build "$work/fw" >"$work/log" 2>&1; then fail "the build passed an illegal character"; fi
grep -F "Illegal character: 'x'!" "$work/log" >/dev/null || fail "no message: $(cat "$work/log")"
grep -F "glyphs/arrow.txt:2:3: error: character U+0078" "$work/log" >/dev/null ||
  fail "the row and column are not named: $(cat "$work/log")"

# A project that needs a newer Glyphcast is refused when it is configured.
mkdir "$work/newer"
printf 'cmake_minimum_required(VERSION 3.16)\nproject(newer NONE)\nfind_package(Glyphcast 2.0 REQUIRED)\n' \
  >"$work/newer/CMakeLists.txt"
if cmake -S "$work/newer" -B "$work/newer/build" -DCMAKE_PREFIX_PATH="$work/prefix" \
  >"$work/log" 2>&1; then
  fail "a project that needs Glyphcast 2.0 was configured"
fi
grep -F "1.0.0" "$work/log" >/dev/null || fail "the refusal does not name the version: $(cat "$work/log")"

# Cross-built for Windows: the converter that runs is the host's.
printf '  *\n ***\n' >glyphs/arrow.txt
cmake -S . -B "$work/fw-windows" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$source_dir/cmake/mingw-w64.cmake" \
  -DGlyphcast_DIR="$work/prefix/share/cmake/Glyphcast" >"$work/log" 2>&1 ||
  fail "configuring the cross build: $(cat "$work/log")"
cmake --build "$work/fw-windows" >"$work/log" 2>&1 || fail "the cross build: $(cat "$work/log")"
[[ -f $work/fw-windows/firmware.exe ]] || fail "no firmware.exe"
grep -F "{" -A1 "$work/fw-windows/glyphcast/glyphs/arrowConv.h" | grep -F "0,0,1,2,0,1,1,1,3" >/dev/null ||
  fail "the cross build's header: $(cat "$work/fw-windows/glyphcast/glyphs/arrowConv.h")"
# Two drawings of one call whose headers would define the same name: refused when the project is
# configured, naming both; the converter's own batch refuses them too.
mkdir -p "$work/clash/glyphs"
printf '*\n' >"$work/clash/glyphs/int.txt"
printf '*\n' >"$work/clash/glyphs/glyph_int.txt"
printf 'int main(void) { return 0; }\n' >"$work/clash/main.c"
printf 'cmake_minimum_required(VERSION 3.19)\nproject(clash C)\nfind_package(Glyphcast 1.0 REQUIRED)\nadd_executable(clash main.c)\nglyphcast_add_drawings(TARGET clash DRAWINGS glyphs/int.txt glyphs/glyph_int.txt)\n' \
  >"$work/clash/CMakeLists.txt"
if cmake -S "$work/clash" -B "$work/clash/build" -G Ninja -DCMAKE_PREFIX_PATH="$work/prefix" \
  >"$work/log" 2>&1; then
  fail "two headers defining glyph_int were configured"
fi
[[ $(tr -s ' \n' '  ' <"$work/log") == *"glyphs/glyph_int.txt and glyphs/int.txt, drawings of clash, may define the same C name or include guard ('glyph_int')"* ]] ||
  fail "the clash: $(cat "$work/log")"
if (cd "$work/clash" && "$convert" --c-array --quiet glyphs/int.txt glyphs/glyph_int.txt 2>"$work/log"); then
  fail "the converter converted two headers defining glyph_int"
fi
grep -F "its C header would define 'glyph_int'" "$work/log" >/dev/null ||
  fail "the converter's own batch: $(cat "$work/log")"

# One file name in two folders: two calls on one target, each with a SUBDIR and a PREFIX of its
# own, give two headers that compile together, under every warning.
tree=$work/two-folders
mkdir -p "$tree/font" "$tree/icons" "$tree/more"
printf '*\n' >"$tree/font/A.txt"
printf '**\n' >"$tree/icons/A.txt"
printf '***\n' >"$tree/font/int.txt"
printf '*\n' | tee "$tree/more/glyph_int.txt" "$tree/more/A_length.txt" "$tree/more/GLYPHCAST_A_H.txt" \
  "$tree/more/glyph_A.txt" "$tree/more/tinyBitmaps.txt" "$tree/more/tiny.txt" >/dev/null
mkdir -p "$tree/tiny" "$tree/more/tiny"
printf '*\n' | tee "$tree/tiny/U+0041.txt" "$tree/more/tiny/U+0041.txt" >/dev/null
{
  echo '#include "font/AConv.h"'
  echo '#include "font/intConv.h"'
  echo '#include "icons/AConv.h"'
  echo 'int main(void) {'
  echo '  return font_A_length == 2 && icon_A_length == 3 && font_int_length == 4 && icon_A[1] == 1 ? 0 : 1;'
  echo '}'
} >"$tree/main.c"
project() { # the tree's CMakeLists.txt: a project with the library glyphs, then the given lines
  printf 'cmake_minimum_required(VERSION 3.19)\nproject(two C)\nfind_package(Glyphcast 1.0 REQUIRED)\nadd_library(glyphs INTERFACE)\n%s\n' \
    "$1" >"$tree/CMakeLists.txt"
}
project 'glyphcast_add_drawings(TARGET glyphs PREFIX font_ SUBDIR font DRAWINGS font/A.txt font/int.txt)
glyphcast_add_drawings(TARGET glyphs PREFIX icon_ SUBDIR icons DRAWINGS icons/A.txt)
add_executable(main main.c)
target_compile_options(main PRIVATE -Wall -Wextra -pedantic -Werror)
target_link_libraries(main PRIVATE glyphs)'
cmake -S "$tree" -B "$tree/build" -G Ninja -DCMAKE_PREFIX_PATH="$work/prefix" >"$work/log" 2>&1 &&
  cmake --build "$tree/build" >>"$work/log" 2>&1 || fail "two folders, one file name: $(cat "$work/log")"
"$tree/build/main" || fail "the prefixed headers' arrays: $(cat "$tree/build/glyphcast/glyphs/icons/AConv.h")"
grep -Fx '#ifndef GLYPHCAST_icon_A_H' "$tree/build/glyphcast/glyphs/icons/AConv.h" >/dev/null ||
  fail "the include guard is not prefixed: $(cat "$tree/build/glyphcast/glyphs/icons/AConv.h")"
# A headers' folder removed from the build tree is made again by the next build.
rm -r "$tree/build/glyphcast/glyphs/icons"
cmake --build "$tree/build" >"$work/log" 2>&1 && "$tree/build/main" ||
  fail "rebuilding after the headers' folder was removed: $(cat "$work/log")"

# An LVGL image is a C source, compiled into the target (here against a stand-in of LVGL 9's
# lvgl.h), with the palette of COLORS.
lvgl=$work/lvgl
mkdir "$lvgl"
cp "$source_dir/tests/lvgl/lvgl9.h" "$lvgl/lvgl.h"
printf ' *\n***\n' >"$lvgl/arrow.txt"
printf '#include "lvgl.h"\nLV_IMAGE_DECLARE(arrow_lvgl);\nint main(void) {\n  const uint8_t *d = arrow_lvgl.data;\n  return arrow_lvgl.header.w == 3 && arrow_lvgl.header.cf == LV_COLOR_FORMAT_I1 && d[0] == 0xff && d[4] == 0x12 && d[8] == 0x40 && d[9] == 0xe0 ? 0 : 1;\n}\n' >"$lvgl/main.c"
printf 'cmake_minimum_required(VERSION 3.19)\nproject(images C)\nfind_package(Glyphcast 1.0 REQUIRED)\nadd_executable(app main.c)\ntarget_include_directories(app PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})\ntarget_compile_options(app PRIVATE -Wall -Wextra -pedantic -Werror)\nglyphcast_add_drawings(TARGET app TO lvgl COLORS "#345612,#FFFFFF" DRAWINGS arrow.txt)\n' >"$lvgl/CMakeLists.txt"
cmake -S "$lvgl" -B "$lvgl/build" -G Ninja -DCMAKE_PREFIX_PATH="$work/prefix" >"$work/log" 2>&1 &&
  cmake --build "$lvgl/build" >>"$work/log" 2>&1 || fail "TO lvgl: $(cat "$work/log")"
"$lvgl/build/app" || fail "TO lvgl: $(cat "$lvgl/build/glyphcast/app/arrowConv.lvgl.c")"

# A Zephyr font is a C source too, compiled into the target (against a stand-in of cfb.h); a u8x8
# font a header on its include path.
zfont=$work/zfont
mkdir -p "$zfont/tiny"
printf ' \n' >"$zfont/tiny/U+0020.txt"
printf '*\n**\n' >"$zfont/tiny/U+0041.txt"
printf '#include <zephyr/display/cfb.h>\n#include "tinyConv.u8x8.h"\nextern const struct cfb_font tiny_cfb;\nint main(void) {\n  const uint8_t *d = tiny_cfb.data;\n  return tiny_cfb.width == 4 && tiny_cfb.height == 8 && tiny_cfb.first_char == 0x20 && tiny_cfb.last_char == 0x41 && d[33 * 4] == 3 && tiny_u8x8[2] == 1 ? 0 : 1;\n}\n' >"$zfont/main.c"
printf 'cmake_minimum_required(VERSION 3.19)\nproject(zfont C)\nfind_package(Glyphcast 1.0 REQUIRED)\nadd_executable(app main.c)\ntarget_include_directories(app PRIVATE %s)\ntarget_compile_options(app PRIVATE -Wall -Wextra -pedantic -Werror)\nglyphcast_add_font(TARGET app FOLDER tiny TO cfb)\nglyphcast_add_font(TARGET app FOLDER tiny TO u8x8)\n' "$source_dir/tests/zephyr" >"$zfont/CMakeLists.txt"
printf 'DWIDTH 4\nFONT_ASCENT 8\nFONT_DESCENT 0\n' >"$zfont/tiny/font.properties"
cmake -S "$zfont" -B "$zfont/build" -G Ninja -DCMAKE_PREFIX_PATH="$work/prefix" >"$work/log" 2>&1 &&
  cmake --build "$zfont/build" >>"$work/log" 2>&1 || fail "TO cfb: $(cat "$work/log")"
"$zfont/build/app" || fail "TO cfb: $(cat "$zfont/build/glyphcast/app/tinyConv.cfb.c")"

# The headers of a call are exactly its drawings': a drawing dropped from a call takes its header
# with it when the project is configured again, and nothing else goes (another call's header, a
# file of the user's in the same folder). The headers' targets are built by name: nothing of
# these projects includes them.
build_headers() {
  cmake -S "$tree" -B "$tree/build" -G Ninja >"$work/log" 2>&1 &&
    cmake --build "$tree/build" --target glyphcast_glyphs_headers_1 glyphcast_glyphs_headers_2 \
      >>"$work/log" 2>&1 || fail "$1: $(cat "$work/log")"
}
project 'glyphcast_add_drawings(TARGET glyphs PREFIX font_ SUBDIR font DRAWINGS font/A.txt font/int.txt)
glyphcast_add_drawings(TARGET glyphs PREFIX icon_ SUBDIR icons DRAWINGS icons/A.txt)'
build_headers "before a drawing is dropped"
headers=$tree/build/glyphcast/glyphs
printf 'mine\n' >"$headers/font/notes.h"
[[ -f $headers/font/intConv.h ]] || fail "no font/intConv.h"
project 'glyphcast_add_drawings(TARGET glyphs PREFIX font_ SUBDIR font DRAWINGS font/A.txt)
glyphcast_add_drawings(TARGET glyphs PREFIX icon_ SUBDIR icons DRAWINGS icons/A.txt)'
build_headers "after a drawing is dropped"
[[ ! -e $headers/font/intConv.h ]] || fail "the dropped drawing's header is still there"
for kept in font/AConv.h icons/AConv.h font/notes.h; do
  [[ -f $headers/$kept ]] || fail "$kept was removed"
done
# A kind changed: the headers of the kind before go, the new kind's files come.
project 'glyphcast_add_drawings(TARGET glyphs TO xbm PREFIX font_ SUBDIR font DRAWINGS font/A.txt)
glyphcast_add_drawings(TARGET glyphs PREFIX icon_ SUBDIR icons DRAWINGS icons/A.txt)'
build_headers "after the kind changed"
[[ -f $headers/font/AConv.xbm && ! -e $headers/font/AConv.h && -f $headers/icons/AConv.h ]] ||
  fail "after the kind changed: $(cd "$headers" && find . -type f | sort)"

# What is refused when the project is configured: the calls, then what the message says (both
# drawings, and the header or name they share).
refusals=(
  'glyphcast_add_drawings(TARGET glyphs DRAWINGS font/A.txt icons/A.txt)'
  'icons/A.txt and font/A.txt, drawings of glyphs, would both give the header AConv.h'
  'glyphcast_add_drawings(TARGET glyphs SUBDIR font DRAWINGS font/A.txt)
   glyphcast_add_drawings(TARGET glyphs SUBDIR icons DRAWINGS icons/A.txt)'
  "icons/A.txt and font/A.txt, drawings of glyphs, may define the same C name or include guard ('A')"
  'glyphcast_add_drawings(TARGET glyphs PREFIX p_ SUBDIR font DRAWINGS font/A.txt)
   glyphcast_add_drawings(TARGET glyphs PREFIX p_ SUBDIR icons DRAWINGS icons/A.txt)'
  "icons/A.txt and font/A.txt, drawings of glyphs, may define the same C name or include guard ('p_A')"
  'glyphcast_add_drawings(TARGET glyphs DRAWINGS font/int.txt)
   glyphcast_add_drawings(TARGET glyphs SUBDIR more DRAWINGS more/glyph_int.txt)'
  "more/glyph_int.txt and font/int.txt, drawings of glyphs, may define the same C name or include guard ('glyph_int')"
  'glyphcast_add_drawings(TARGET glyphs DRAWINGS font/A.txt)
   glyphcast_add_drawings(TARGET glyphs SUBDIR more DRAWINGS more/A_length.txt)'
  "more/A_length.txt and font/A.txt, drawings of glyphs, may define the same C name or include guard ('A_length')"
  'glyphcast_add_drawings(TARGET glyphs DRAWINGS font/A.txt)
   glyphcast_add_drawings(TARGET glyphs SUBDIR more DRAWINGS more/GLYPHCAST_A_H.txt)'
  "more/GLYPHCAST_A_H.txt and font/A.txt, drawings of glyphs, may define the same C name or include guard ('GLYPHCAST_A_H')"
  'glyphcast_add_drawings(TARGET glyphs PREFIX _font DRAWINGS font/A.txt)'
  "PREFIX: --prefix takes the start of a C name (a letter, then letters, digits and single underscores), not '_font'"
  'glyphcast_add_drawings(TARGET glyphs PREFIX a__ DRAWINGS font/A.txt)'
  "not 'a__'"
  'glyphcast_add_drawings(TARGET glyphs PREFIX "x;y" DRAWINGS font/A.txt)'
  "PREFIX takes the start of a C name"
  'glyphcast_add_drawings(TARGET glyphs SUBDIR ../out DRAWINGS font/A.txt)'
  "SUBDIR takes a relative folder"
  'glyphcast_add_drawings(TARGET glyphs SUBDIR /tmp/out DRAWINGS font/A.txt)'
  "not '/tmp/out'"
  # What the converter would refuse only in the build, in its own words.
  'glyphcast_add_drawings(TARGET glyphs DRAWINGS "font/a\;b.txt")'
  "has a ';' or a line end in its name, which CMake cannot hand to the converter as one name"
  'glyphcast_add_drawings(TARGET glyphs TO bin PREFIX p_ DRAWINGS font/A.txt)'
  "PREFIX: --prefix is for the kinds that define C names (c-codes, c-rows, c-rows-lsb, c-pages, c-pages-msb, c-rgb565, c-rgb565-be, c-gray4, xbm, lvgl)"
  'glyphcast_add_drawings(TARGET glyphs TO codes DRAWINGS font/A.txt)'
  "glyphcast_add_drawings: TO takes c-codes, c-rows, c-rows-lsb, c-pages, c-pages-msb, c-rgb565, c-rgb565-be, c-gray4, xbm, pbm, bin, png, lvgl or lvgl-bin, not 'codes'"
  # A font and the drawings of one target, by the names of the converter.
  'glyphcast_add_font(TARGET glyphs FOLDER tiny)
   glyphcast_add_drawings(TARGET glyphs SUBDIR more DRAWINGS more/tinyBitmaps.txt)'
  "more/tinyBitmaps.txt and tiny, a drawing and a font of glyphs, may define the same C name or include guard ('tinyBitmaps')"
  'glyphcast_add_drawings(TARGET glyphs DRAWINGS more/tiny.txt)
   glyphcast_add_font(TARGET glyphs FOLDER tiny TO gfx)'
  "glyphcast_add_font: tiny and more/tiny.txt, a drawing and a font of glyphs, would both give the header tinyConv.h"
  'glyphcast_add_font(TARGET glyphs FOLDER tiny TO u8g2)
   glyphcast_add_font(TARGET glyphs FOLDER tiny TO u8g2)'
  "glyphcast_add_font: tiny and tiny, fonts of glyphs, would both give the header tinyConv.u8g2.h"
  'glyphcast_add_font(TARGET glyphs FOLDER tiny TO lvgl)
   glyphcast_add_font(TARGET glyphs FOLDER more/tiny TO lvgl SUBDIR more)'
  "glyphcast_add_font: more/tiny and tiny, fonts of glyphs, may define the same C name or include guard ('tiny_lvgl')"
  'glyphcast_add_font(TARGET glyphs FOLDER tiny SUBDIR ../out)'
  "glyphcast_add_font: SUBDIR takes a relative folder"
  'glyphcast_add_font(TARGET glyphs FOLDER tiny TO bdf)'
  "glyphcast_add_font: TO takes gfx, u8g2, u8x8, cfb or lvgl, not 'bdf'"
  'glyphcast_add_font(TARGET glyphs FOLDER tiny TO bdf PREFIX 9)'
  "glyphcast_add_font: TO takes gfx, u8g2, u8x8, cfb or lvgl, not 'bdf'"
  'glyphcast_add_font(TARGET glyphs FOLDER tiny PREFIX 9x)'
  "glyphcast_add_font: PREFIX: --prefix takes the start of a C name"
  'glyphcast_add_drawings(TARGET glyphs TO c-rows DITHER floyd DRAWINGS font/A.txt)'
  "DITHER: --dither takes floyd-steinberg, atkinson, bayer2, bayer4, bayer8 or none, not 'floyd'"
  'glyphcast_add_drawings(TARGET glyphs TO c-rows FIT 8x8 RESIZE 8x8 DRAWINGS font/A.txt)'
  "FIT and RESIZE exclude each other"
  'glyphcast_add_drawings(TARGET glyphs TO c-rows RESIZE 5000x5000 DRAWINGS font/A.txt)'
  "RESIZE: --resize 5000x5000 has more than 16,777,216 cells"
  'glyphcast_add_drawings(TARGET glyphs TO c-rows FIT 0x8 DRAWINGS font/A.txt)'
  "FIT: --fit takes WIDTHxHEIGHT in pixels, each 1 to 32767, such as 128x64, not '0x8'"
  'glyphcast_add_drawings(TARGET glyphs TO c-rows FILTER nearest DRAWINGS font/A.txt)'
  "FILTER says how FIT or RESIZE scales: it needs one of them"
  'glyphcast_add_drawings(TARGET glyphs TO c-rows THRESHOLD 256 DRAWINGS font/A.txt)'
  "THRESHOLD: --threshold takes the luma below which a pixel is set, 0 to 255, not '256'"
  'glyphcast_add_drawings(TARGET glyphs TO c-rows SIZE 8x DRAWINGS font/A.txt)'
  "SIZE: --size takes WIDTHxHEIGHT in cells, such as 8x16, not '8x'"
  'glyphcast_add_drawings(TARGET glyphs TO c-rows SIZE 0x8 DRAWINGS font/A.txt)'
  "not '0x8'"
  'glyphcast_add_drawings(TARGET glyphs TO c-rows SIZE 5000x5000 DRAWINGS font/A.txt)'
  "SIZE: The canvas 5000x5000 has more than 16,777,216 cells"
  'glyphcast_add_drawings(TARGET glyphs TO c-rows TRANSFORM rotate-45 DRAWINGS font/A.txt)'
  "TRANSFORM takes invert, flip-h, flip-v, rotate-90, rotate-180 and rotate-270, not 'rotate-45'"
  'glyphcast_add_drawings(TARGET glyphs TO c-rows TRANSFORM flip-h flip-v DRAWINGS font/A.txt)'
  "TRANSFORM takes one flip and one turn at most"
)
for ((i = 0; i < ${#refusals[@]}; i += 2)); do
  project "${refusals[i]}"
  rm -rf "$tree/refused"
  if cmake -S "$tree" -B "$tree/refused" -G Ninja -DCMAKE_PREFIX_PATH="$work/prefix" >"$work/log" 2>&1; then
    fail "configured: ${refusals[i]}"
  fi
  # CMake wraps a long message; it is compared with its lines joined.
  [[ $(tr -s ' \n' '  ' <"$work/log") == *"${refusals[i + 1]}"* ]] ||
    fail "for ${refusals[i]}: $(cat "$work/log")"
done
# Names are compared as the converter makes them: A is no keyword, so glyph_A.txt beside A.txt
# defines other names; the font tiny beside them defines names of its own.
project 'glyphcast_add_drawings(TARGET glyphs DRAWINGS font/A.txt more/glyph_A.txt)
glyphcast_add_font(TARGET glyphs FOLDER tiny)'
rm -rf "$tree/refused"
cmake -S "$tree" -B "$tree/refused" -G Ninja -DCMAKE_PREFIX_PATH="$work/prefix" >"$work/log" 2>&1 ||
  fail "A.txt beside glyph_A.txt: $(cat "$work/log")"
# Only the drawings of one target are compared: two targets may each have their own A.
project 'add_library(one INTERFACE)
glyphcast_add_drawings(TARGET one DRAWINGS font/A.txt)
glyphcast_add_drawings(TARGET glyphs DRAWINGS icons/A.txt)'
rm -rf "$tree/refused"
cmake -S "$tree" -B "$tree/refused" -G Ninja -DCMAKE_PREFIX_PATH="$work/prefix" >"$work/log" 2>&1 ||
  fail "two targets with a drawing A each: $(cat "$work/log")"

# Bitmaps through the package: rows of bytes on an 8x8 canvas, an X bitmap included as C, and
# the bytes alone beside them.
mkdir -p "$work/rows/glyphs"
printf ' *\n**\n' >"$work/rows/glyphs/tick.txt"
printf '**\n' >"$work/rows/glyphs/dash.txt"
cp "$work/rows/glyphs/tick.txt" "$work/rows/glyphs/turned.txt"
# A picture: the tick in a PNG of 3x2 pixels, its blank right column kept.
convert -size 3x2 xc:white -fill black -draw 'point 1,0' -draw 'point 0,1' -draw 'point 1,1' \
  "$work/rows/glyphs/logo.png"
printf '#include <stdio.h>\n#include "tickConv.h"\n#include "dashConv.xbm"\n#include "turnedConv.h"\n#include "logoConv.h"\nint main(void) { if (logo_width != 3 || logo_height != 2 || logo[0] != 0x40 || logo[1] != 0xc0) return 3; if (turned_width != 2 || turned_height != 2 || turned[0] != 0x80 || turned[1] != 0xc0) return 2; FILE* bin = fopen(BIN, "rb"); unsigned char bytes[9]; int ok = bin && fread(bytes, 1, 9, bin) == 8 && bytes[0] == 0x40 && bytes[1] == 0xc0; return ok && tick_width == 8 && tick_height == 8 && tick[0] == 0x40 && tick[1] == 0xc0 && tick_size == 8 && dash_width == 2 && dash_bits[0] == 3 ? 0 : 1; }\n' >"$work/rows/main.c"
cat >"$work/rows/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.19)
project(rows C)
find_package(Glyphcast 1.0 REQUIRED)
add_executable(rows main.c)
glyphcast_add_drawings(TARGET rows TO c-rows SIZE 8x8 DRAWINGS glyphs/tick.txt)
glyphcast_add_drawings(TARGET rows TO xbm DRAWINGS glyphs/dash.txt)
glyphcast_add_drawings(TARGET rows TO bin SIZE 8x8 DRAWINGS glyphs/tick.txt)
# ' *' over '**', turned a quarter clockwise: '* ' over '**'.
glyphcast_add_drawings(TARGET rows TO c-rows TRANSFORM rotate-90 DRAWINGS glyphs/turned.txt)
glyphcast_add_drawings(TARGET rows TO c-rows DRAWINGS glyphs/logo.png)
target_compile_definitions(rows PRIVATE BIN="${CMAKE_CURRENT_BINARY_DIR}/glyphcast/rows/tickConv.bin")
# A photo scaled and dithered as the converter does it.
glyphcast_add_drawings(TARGET rows TO c-pages FIT 16x12 DITHER atkinson THRESHOLD 120
  SUBDIR photo DRAWINGS glyphs/photo.png)
CMAKE
convert -size 40x20 gradient:black-white "$work/rows/glyphs/photo.png"
cmake -S "$work/rows" -B "$work/rows/build" -G Ninja -DCMAKE_PREFIX_PATH="$work/prefix" >/dev/null &&
  cmake --build "$work/rows/build" >"$work/log" 2>&1 || fail "a c-rows build: $(cat "$work/log")"
"$work/rows/build/rows" || fail "the bitmaps' bytes: $(cat "$work/rows/build/glyphcast/rows/tickConv.h")"
(cd "$work/rows" && "$convert" --to c-pages --fit 16x12 --dither atkinson --threshold 120 --quiet \
  --output-dir "$work/rows/direct" glyphs/photo.png) || fail "the photo converted"
cmp "$work/rows/direct/photoConv.h" "$work/rows/build/glyphcast/rows/photo/photoConv.h" ||
  fail "DITHER, FIT and THRESHOLD: not the converter's bytes"
# An X bitmap defines dash_width too: beside a c-rows header of the same drawing it is refused.
printf 'glyphcast_add_drawings(TARGET rows TO c-rows DRAWINGS glyphs/dash.txt)\n' >>"$work/rows/CMakeLists.txt"
if cmake -S "$work/rows" -B "$work/rows/build" >"$work/log" 2>&1; then fail "dash as xbm and c-rows configured"; fi
grep -qF "may define the same C name or include guard ('dash_width')" "$work/log" || fail "xbm and c-rows: $(cat "$work/log")"

# A font folder made a u8g2 and a GFX font of one target as the project builds, both included in
# one unit, and again when a glyph is added; a folder of the same name in a SUBDIR beside them; a
# format's limit fails the build, naming it.
mkdir -p "$work/font/glyphs/tiny" "$work/font/icons/tiny"
printf '**\n*\n' >"$work/font/glyphs/tiny/U+0041.txt"
printf '*\n' >"$work/font/glyphs/tiny/U+007A.txt"  # out of the range
printf '*\n' >"$work/font/icons/tiny/U+0043.txt"
cat >"$work/font/main.c" <<'C'
#include "tinyConv.h"
#include "tinyConv.u8g2.h"
#include "icons/tinyConv.h"
/* The u8g2 font's count of glyphs, if the GFX fonts hold as many. */
int main(void) {
  int gfx = tiny.last - tiny.first + 1;
  return gfx == tiny_u8g2[0] && icon_tiny.first == 0x43 ? tiny_u8g2[0] : 100;
}
C
cat >"$work/font/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.19)
project(font C)
find_package(Glyphcast 1.0 REQUIRED)
add_executable(show main.c)
glyphcast_add_font(TARGET show FOLDER glyphs/tiny TO u8g2 RANGE 0x41 0x42)
glyphcast_add_font(TARGET show FOLDER glyphs/tiny TO gfx RANGE 0x41 0x42)
glyphcast_add_font(TARGET show FOLDER icons/tiny SUBDIR icons PREFIX icon_)
CMAKE
cmake -S "$work/font" -B "$work/font/build" -G Ninja -DCMAKE_PREFIX_PATH="$work/prefix" >/dev/null &&
  cmake --build "$work/font/build" >"$work/log" 2>&1 || fail "a font build: $(cat "$work/log")"
glyphs() { "$work/font/build/show" && echo 0 || echo $?; } # the font's count of glyphs
[[ $(glyphs) == 1 ]] || fail "the font of one glyph has $(glyphs)"
printf ' *\n**\n' >"$work/font/glyphs/tiny/U+0042.txt"
cmake --build "$work/font/build" >"$work/log" 2>&1 || fail "the font rebuilt: $(cat "$work/log")"
[[ $(glyphs) == 2 ]] || fail "an added glyph: the font has $(glyphs)"
printf '*%298s*\n' '' >"$work/font/glyphs/tiny/U+0042.txt"
if cmake --build "$work/font/build" >"$work/log" 2>&1; then fail "a glyph of 300 columns was built"; fi
grep -qF "U+0042: its width is 300, where the format takes 0 to 255" "$work/log" ||
  fail "the limit: $(cat "$work/log")"

# A TrueType font made a GFX font of the firmware's strings alone, at a size in pixels, and again
# when the strings change.
mkdir -p "$work/outline"
printf 'Hi!\n' >"$work/outline/strings.txt"
cat >"$work/outline/main.c" <<'C'
#include "DejaVuSansConv.h"
/* The GFX font's first and last code points: '!' and 'i'. */
int main(void) { return DejaVuSans.first == 0x21 && DejaVuSans.yAdvance >= 16 ? DejaVuSans.last - DejaVuSans.first : 255; }
C
cat >"$work/outline/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.19)
project(outline C)
find_package(Glyphcast 1.0 REQUIRED)
add_executable(show main.c)
glyphcast_add_font(TARGET show FONT /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf PIXELS 16
  HINTING auto RANGE_FROM strings.txt)
CMAKE
cmake -S "$work/outline" -B "$work/outline/build" -G Ninja -DCMAKE_PREFIX_PATH="$work/prefix" \
  >"$work/log" 2>&1 && cmake --build "$work/outline/build" >>"$work/log" 2>&1 ||
  fail "a TrueType font build: $(cat "$work/log")"
span() { "$work/outline/build/show" && echo 0 || echo $?; } # the GFX font's last - first
[[ $(span) == $((0x69 - 0x21)) ]] || fail "the TrueType font spans $(span)"
printf 'Hi~\n' >"$work/outline/strings.txt"
cmake --build "$work/outline/build" >"$work/log" 2>&1 || fail "the strings changed: $(cat "$work/log")"
[[ $(span) == 255 ]] || fail "the strings changed, the font did not: $(span)"

# An LVGL font is a source of its own, compiled with the target (or, for an interface library,
# with each target that links it) against lvgl.h (here the tests' stand-in of its types).
mkdir -p "$work/lvglfont/glyphs/tiny"
printf '**\n*\n' >"$work/lvglfont/glyphs/tiny/U+0041.txt"
printf '*\n**\n*\n' >"$work/lvglfont/glyphs/tiny/U+0042.txt"
cat >"$work/lvglfont/main.c" <<'C'
#include "lvgl.h"
#include "tinyConv.h"
LV_FONT_DECLARE(tiny_lvgl)
bool lv_font_get_glyph_dsc_fmt_txt(const lv_font_t *font, lv_font_glyph_dsc_t *out, uint32_t letter,
                                   uint32_t next) {
  (void)font, (void)out, (void)letter, (void)next;
  return false;
}
const void *lv_font_get_bitmap_fmt_txt(lv_font_glyph_dsc_t *dsc, lv_draw_buf_t *buffer) {
  (void)dsc, (void)buffer;
  return NULL;
}
/* The line height of the LVGL font and of the GFX font of the same folder. */
int main(void) { return tiny_lvgl.line_height * 10 + tiny.yAdvance; }
C
cat >"$work/lvglfont/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.19)
project(lvgl C)
find_package(Glyphcast 1.0 REQUIRED)
add_executable(show main.c)
target_include_directories(show PRIVATE "$source_dir/tests/lvgl/font")
target_compile_definitions(show PRIVATE LV_LVGL_H_INCLUDE_SIMPLE)
glyphcast_add_font(TARGET show FOLDER glyphs/tiny TO lvgl)
glyphcast_add_font(TARGET show FOLDER glyphs/tiny TO gfx)
add_library(fonts INTERFACE)
glyphcast_add_font(TARGET fonts FOLDER glyphs/tiny TO lvgl PREFIX in_)
add_executable(linked main.c)
target_include_directories(linked PRIVATE "$source_dir/tests/lvgl/font")
target_compile_definitions(linked PRIVATE LV_LVGL_H_INCLUDE_SIMPLE tiny_lvgl=in_tiny_lvgl)
glyphcast_add_font(TARGET linked FOLDER glyphs/tiny TO gfx)
target_link_libraries(linked PRIVATE fonts)
CMAKE
cmake -S "$work/lvglfont" -B "$work/lvglfont/build" -G Ninja -DCMAKE_PREFIX_PATH="$work/prefix" >/dev/null &&
  cmake --build "$work/lvglfont/build" >"$work/log" 2>&1 || fail "an LVGL font build: $(cat "$work/log")"
for program in show linked; do
  status=0
  "$work/lvglfont/build/$program" || status=$?
  [[ $status == 33 ]] || fail "$program: the LVGL font's line height and the GFX font's: $status"
done

# Two LVGL fonts of one folder name in two SUBDIRs, beside a GFX and a u8g2 font of the first
# folder, compiled as C and declared by LV_FONT_DECLARE in a C++ unit as well as in C.
mkdir -p "$work/mixed/glyphs/tiny" "$work/mixed/icons/tiny"
cp "$work/lvglfont/glyphs/tiny/"* "$work/mixed/glyphs/tiny/"
printf '***\n' >"$work/mixed/icons/tiny/U+0043.txt"
cat >"$work/mixed/main.c" <<'C'
#include "lvgl.h"
#include "tinyConv.h"
#include "tinyConv.u8g2.h"
LV_FONT_DECLARE(tiny_lvgl)
LV_FONT_DECLARE(icon_tiny_lvgl)
int from_cpp(void);
bool lv_font_get_glyph_dsc_fmt_txt(const lv_font_t *font, lv_font_glyph_dsc_t *out, uint32_t letter,
                                   uint32_t next) {
  (void)font, (void)out, (void)letter, (void)next;
  return false;
}
const void *lv_font_get_bitmap_fmt_txt(lv_font_glyph_dsc_t *dsc, lv_draw_buf_t *buffer) {
  (void)dsc, (void)buffer;
  return NULL;
}
/* Each font's own: 3 and 1 rows, a GFX line of 3, a u8g2 font of 2 glyphs; from C++ the same. */
int main(void) {
  return tiny_lvgl.line_height == 3 && icon_tiny_lvgl.line_height == 1 && tiny.yAdvance == 3 &&
         tiny_u8g2[0] == 2 ? from_cpp() : 100;
}
C
cat >"$work/mixed/unit.cpp" <<'CPP'
#include "lvgl.h"
LV_FONT_DECLARE(tiny_lvgl)
LV_FONT_DECLARE(icon_tiny_lvgl)
extern "C" int from_cpp(void) { return tiny_lvgl.line_height * 10 + icon_tiny_lvgl.line_height; }
CPP
cat >"$work/mixed/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.19)
project(mixed C CXX)
find_package(Glyphcast 1.0 REQUIRED)
add_executable(show main.c unit.cpp)
target_include_directories(show PRIVATE "$source_dir/tests/lvgl/font")
target_compile_definitions(show PRIVATE LV_LVGL_H_INCLUDE_SIMPLE)
target_compile_options(show PRIVATE -Wall -Wextra -Werror)
glyphcast_add_font(TARGET show FOLDER glyphs/tiny TO lvgl)
glyphcast_add_font(TARGET show FOLDER glyphs/tiny TO gfx)
glyphcast_add_font(TARGET show FOLDER glyphs/tiny TO u8g2)
glyphcast_add_font(TARGET show FOLDER icons/tiny TO lvgl SUBDIR icons PREFIX icon_)
CMAKE
cmake -S "$work/mixed" -B "$work/mixed/build" -G Ninja -DCMAKE_PREFIX_PATH="$work/prefix" >/dev/null &&
  cmake --build "$work/mixed/build" >"$work/log" 2>&1 || fail "LVGL fonts in SUBDIRs, C and C++: $(cat "$work/log")"
status=0
"$work/mixed/build/show" || status=$?
[[ $status == 31 ]] || fail "LVGL fonts in SUBDIRs, C and C++: the fonts' line heights: $status"

echo "CMake package and C arrays: passed"
