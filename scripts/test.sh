#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors, runs clang-tidy and runs the whole
# test suite: the unit, widget and end-to-end tests, then all of them again under
# AddressSanitizer and UndefinedBehaviorSanitizer (built with clang), then the Windows programs,
# cross-built with mingw-w64 and tested under Wine, then the fuzzers for a bounded time.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test
# Every C++ file as clang-format leaves it; not data/, whose header glyphcast-convert writes.
clang-format --dry-run -Werror $(git ls-files '*.cc' '*.h' ':!data/')
# The dev preset: build/ with the tests and warnings as errors (the run command configures the
# same folder without them).
cmake --preset dev >/dev/null
cmake --build --preset dev
# clang-tidy over the library and the command line, with the same compile commands.
scripts/tidy.sh
ctest --preset dev

echo "--- the same tests under AddressSanitizer and UndefinedBehaviorSanitizer"
# Its test preset points LeakSanitizer to tests/lsan.supp.
cmake --preset sanitize >/dev/null
cmake --build --preset sanitize
ctest --preset sanitize

echo "--- the Windows programs, cross-built with mingw-w64 and tested under Wine"
# One Wine prefix for the whole run: its first start takes seconds. No Mono or Gecko is needed.
export WINEPREFIX=$PWD/build-windows/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
mkdir -p "$WINEPREFIX"
# A Wine server that stays up for the whole run: one that exits between two tests for lack of
# clients can reset the connection of the next test as it starts. The prefix is whole (wineboot
# done, kernel32.dll there, a program runs) before the build's test discovery starts programs in
# it, or the run stops here saying so.
trap 'wineserver -k 2>/dev/null || true' EXIT
scripts/wine_prefix.sh --persistent
# Debian's FreeType of the Linux build's version, built for mingw-w64 once into build-windows/.
scripts/freetype-mingw.sh build-windows/freetype
cmake --preset windows >/dev/null
cmake --build --preset windows
ctest --preset windows
wineserver -k 2>/dev/null || true
trap - EXIT

echo "--- fuzzing"
scripts/fuzz.sh 30
