#!/usr/bin/env bash
# The README's run command on a machine without a display, built into a folder of its own: its
# configuration (no tests) configures and builds, and it shows the sample's code list.
#   tests/run_command.sh BUILD-DIR
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
fail() { echo "FAIL: $*" >&2; exit 1; }
log=$(mktemp)
trap 'rm -f "$log"' EXIT
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM GLYPHCAST_BUILD_DIR="$1" \
  "$top/scripts/run.sh" >"$log" 2>&1 || { cat "$log"; fail "scripts/run.sh failed"; }
grep -Fx 'BUILD_TESTING:BOOL=OFF' "$1/CMakeCache.txt" >/dev/null || fail "tests were configured"
[[ ! -e $1/bin/glyphcast_tests ]] || fail "the test program was built"
list=$(cat "$top/samples/GlyphcastConv.txt")
[[ $list == '[0,1,1,1,2,1,0,0,0,1,2,1,2,1,0,1,1,1,2,1,0,0,0,1,2,0,1,1,1,3]' ]] ||
  fail "the sample's code list is $list"
grep -Fx "$list" "$log" >/dev/null || fail "the code list was not shown: $(cat "$log")"
grep -F "samples/GlyphcastConv.txt" "$log" >/dev/null || fail "where it was written is not shown"
grep -F "glyphcast-convert converts drawings" "$log" >/dev/null ||
  fail "what a machine without a display can do is not shown"
echo "run command without a display: passed"
