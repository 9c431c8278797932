#!/usr/bin/env bash
# Every action under a low limit of memory (ulimit -v) on a picture too large for it: a message
# and status 1, never an abort (status 134). Not under AddressSanitizer, which needs far more
# address space than the limit allows before main() starts.
#   tests/low_memory.sh PROGRAM
set -euo pipefail
program=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
# A raw PBM of 4,096 x 4,096 set cells (2 MiB): within the readers' limits, and far more than
# 40 MB of address space holds once drawn.
{
  printf 'P4\n4096 4096\n'
  head -c $((512 * 4096)) /dev/zero | tr '\0' '\377'
} >big.pbm
printf '*\n' >small.txt
for action in "--decode big.pbm" "--preview big.pbm" "--preview=unicode big.pbm" \
  "--sheet sheet.png big.pbm" "--sheet sheet.png --scale 1 --no-grid big.pbm"; do
  status=0
  # shellcheck disable=SC2086
  (ulimit -v 40000 && exec "$program" $action) >out 2>err || status=$?
  [[ $status -eq 1 ]] || fail "$action: status $status: $(head -c 300 err)"
  grep -qE '^Error: \(' err || fail "$action: no message: $(head -c 300 err)"
done
[[ ! -e sheet.png ]] || fail "a sheet was written"
# The memory left is enough for a small drawing: the limit is not what failed above.
(ulimit -v 40000 && exec "$program" small.txt) >out 2>err || fail "small drawing: $(cat err)"
echo "low memory: passed"
