#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors and runs the whole test suite: the
# unit, widget and end-to-end tests, then all of them again under AddressSanitizer and
# UndefinedBehaviorSanitizer (built with clang), then the fuzzers for a bounded time.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test
scripts/build.sh -DGLYPHCAST_WERROR=ON
ctest --test-dir build --output-on-failure -j2

echo "--- the same tests under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build-sanitize -G Ninja -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGLYPHCAST_SANITIZE=ON -DGLYPHCAST_WERROR=ON >/dev/null
cmake --build build-sanitize
LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp ctest --test-dir build-sanitize \
  --output-on-failure -j2

echo "--- fuzzing"
scripts/fuzz.sh 30
