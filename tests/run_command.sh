#!/usr/bin/env bash
# The README's run command on a machine without a display: its configuration (no tests)
# configures and builds, and it shows the sample's code list. It runs in a copy of the source tree
# in FOLDER, so that the code list it writes into samples/ is not the checkout's, and builds into
# FOLDER/build. The copy keeps the files' times, so that a second run builds only what changed.
#   tests/run_command.sh FOLDER
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
fail() { echo "FAIL: $*" >&2; exit 1; }
log=$(mktemp)
trap 'rm -f "$log"' EXIT
source=$1/source build=$1/build
rm -rf "$source" && mkdir -p "$source"
for entry in "$top"/* "$top"/.[!.]*; do
  case ${entry##*/} in build* | .git | .cache) ;; *) cp -a "$entry" "$source/" ;; esac
done
rm -f "$source"/samples/*Conv.txt
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM GLYPHCAST_BUILD_DIR="$build" \
  "$source/scripts/run.sh" >"$log" 2>&1 || { cat "$log"; fail "scripts/run.sh failed"; }
grep -Fx 'BUILD_TESTING:BOOL=OFF' "$build/CMakeCache.txt" >/dev/null || fail "tests were configured"
[[ ! -e $build/bin/glyphcast_tests ]] || fail "the test program was built"
[[ -e $source/samples/GlyphcastConv.txt ]] || fail "no code list in the copy's samples/"
list=$(cat "$source/samples/GlyphcastConv.txt")
[[ $list == '[0,1,1,1,2,1,0,0,0,1,2,1,2,1,0,1,1,1,2,1,0,0,0,1,2,0,1,1,1,3]' ]] ||
  fail "the sample's code list is $list"
grep -Fx "$list" "$log" >/dev/null || fail "the code list was not shown: $(cat "$log")"
grep -F "samples/GlyphcastConv.txt" "$log" >/dev/null || fail "where it was written is not shown"
grep -F "glyphcast-convert converts drawings" "$log" >/dev/null ||
  fail "what a machine without a display can do is not shown"
echo "run command without a display: passed"
