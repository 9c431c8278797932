#!/usr/bin/env bash
# Permission failures of glyphcast-convert, run as an unprivileged user: root passes every
# permission check, so as root the program is run as nobody through setpriv.
#   tests/permissions.sh PATH/TO/glyphcast-convert
set -euo pipefail
work=$(mktemp -d)
trap 'chmod -R u+rwx "$work"; rm -rf "$work"' EXIT
chmod 755 "$work"
# A copy the unprivileged user can reach, wherever the build lies.
cp "$1" "$work/glyphcast-convert"
run=("$work/glyphcast-convert")
owner=$(id -un)
if [[ $(id -u) -eq 0 ]]; then
  run=(setpriv --reuid=nobody --regid=nogroup --clear-groups "$work/glyphcast-convert")
  owner=nobody
fi

fail() { echo "FAIL: $*" >&2; exit 1; }
# expect STATUS ERROR-TEXT DIR NAME: converts NAME in DIR and checks the status and message.
expect() {
  local status=0
  (cd "$3" && "${run[@]}" "$4") >"$work/out" 2>"$work/err" || status=$?
  [[ $status -eq $1 ]] || fail "$4: status $status, expected $1: $(cat "$work/err")"
  [[ -z $2 ]] || grep -F -- "$2" "$work/err" >/dev/null || fail "$4: message $(cat "$work/err")"
}

# An unreadable drawing.
mkdir "$work/a" && printf '*\n' >"$work/a/pic.txt"
chown -R "$owner" "$work/a" && chmod 000 "$work/a/pic.txt"
expect 1 "Error: (13)/Cannot open drawing file 'pic.txt': Permission denied" "$work/a" pic.txt

# A folder the user may not write to: no output and no temporary file.
mkdir "$work/b" && printf '*\n' >"$work/b/pic.txt"
chmod 555 "$work/b"
expect 1 "Error: (13)/Cannot create code list file '$work/b/picConv.txt': Permission denied" \
  "$work/b" pic.txt
[[ $(ls -A "$work/b") == pic.txt ]] || fail "files left in a read-only folder: $(ls -A "$work/b")"

# A read-only earlier output in a writable folder stays as it was.
mkdir "$work/c" && printf '*\n' >"$work/c/pic.txt" && printf 'earlier\n' >"$work/c/picConv.txt"
chown -R "$owner" "$work/c" && chmod 444 "$work/c/picConv.txt"
expect 1 "Error: (13)/Cannot replace code list file '$work/c/picConv.txt': Permission denied" \
  "$work/c" pic.txt
[[ $(cat "$work/c/picConv.txt") == earlier ]] || fail "the read-only output was replaced"
[[ $(ls -A "$work/c" | wc -l) -eq 2 ]] || fail "files left behind: $(ls -A "$work/c")"

# And the same user converts where it may.
mkdir "$work/d" && printf ' *\n' >"$work/d/pic.txt" && chown -R "$owner" "$work/d"
expect 0 "" "$work/d" pic.txt
[[ $(cat "$work/d/picConv.txt") == '[0,1,3]' ]] || fail "conversion as $owner"

# An earlier output of another owner in a shared folder: the converting user cannot give the new
# file away, but keeps the group (which the user is in) and the mode.
if [[ $owner == nobody ]]; then
  mkdir "$work/e" && printf '*\n' >"$work/e/pic.txt" && printf 'earlier\n' >"$work/e/picConv.txt"
  chown nobody "$work/e" "$work/e/pic.txt" && chown root:nogroup "$work/e/picConv.txt"
  chmod 660 "$work/e/picConv.txt"
  expect 0 "" "$work/e" pic.txt
  [[ $(cat "$work/e/picConv.txt") == '[1,3]' ]] || fail "the shared output was not converted"
  [[ $(stat -c '%U:%G %a' "$work/e/picConv.txt") == 'nobody:nogroup 660' ]] ||
    fail "shared output: $(stat -c '%U:%G %a' "$work/e/picConv.txt"), expected nobody:nogroup 660"
fi
echo "permissions: passed as $owner"
