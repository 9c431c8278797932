#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time, starting from the
# seed corpus in fuzz/corpus (which also holds every input that once broke an invariant).
#   scripts/fuzz.sh [SECONDS-PER-TARGET]   (default 30)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
for target in drawing naming decode; do
  found=$(mktemp -d)
  echo "fuzzing $target for ${seconds}s"
  # New inputs go to a scratch folder; the seeds in the repo are only read.
  if ! (cd build-fuzz && ./bin/${target}_fuzzer -max_total_time="$seconds" -max_len=70000 \
    -print_final_stats=1 "$found" "../fuzz/corpus/$target" >"$found.log" 2>&1); then
    tail -40 "$found.log" >&2
    echo "fuzzer $target failed; the input is in build-fuzz/ (add it to fuzz/corpus/$target)" >&2
    exit 1
  fi
  grep -E '^stat::number_of_executed_units' "$found.log"
  rm -rf "$found" "$found.log"
done
