#!/usr/bin/env bash
# Two batches over the same drawings at once, sixty times, each meeting the other's outputs in
# its *.txt: neither stops or fails for the other, and every output ends as one run's complete
# code list.
#   tests/batch_pairs.sh PROGRAM
set -euo pipefail
program=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
for i in $(seq 100); do printf '* *\n**\n' >"d$i.txt"; done
for pair in $(seq 60); do
  "$program" --no-flush ./*.txt >/dev/null 2>first.err &
  first=$!
  "$program" --no-flush ./*.txt >/dev/null 2>second.err &
  second=$!
  statuses=()
  wait "$first" && statuses+=(0) || statuses+=($?)
  wait "$second" && statuses+=(0) || statuses+=($?)
  [[ ${statuses[*]} == "0 0" ]] ||
    fail "pair $pair: statuses ${statuses[*]}: $(cat first.err second.err)"
done
for output in d*Conv.txt; do
  [[ $output != *ConvConv.txt ]] || fail "an output was converted as a drawing: $output"
  [[ $(cat "$output") == "[1,0,1,2,1,1,3]" ]] || fail "$output holds $(cat "$output")"
done
[[ -z $(find . -name '.glyphcast-*') ]] || fail "temporary files left"
echo "batch pairs: passed"
