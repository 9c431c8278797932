#!/usr/bin/env bash
# Builds the programs and every test with gcov's counters into build-coverage/ (the coverage
# preset), runs the tests there and prints how many lines of converter/ and cli/ they ran, tests
# left out. A figure to read, not a gate: the test command does not run it, and no figure fails
# it. The report file by file is build-coverage/coverage/index.html.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh coverage
cmake --preset coverage >/dev/null
cmake --build --preset coverage
# The counters of an earlier run would add up with this one's.
find build-coverage -name '*.gcda' -delete
status=0
ctest --preset coverage || status=$?

report=build-coverage/coverage
rm -rf "$report"
mkdir -p "$report"
# One pass of gcov over the counters, kept as a tracefile, so that each folder's figure is only
# a filter over it.
gcovr --root . --filter 'converter/' --filter 'cli/' --exclude '.*_test\.cc$' \
  --gcov-executable gcov -j "$(nproc)" --json "$report/coverage.json" \
  --html-details "$report/index.html" --html-title 'Glyphcast coverage' build-coverage
for folder in converter cli; do
  summary=$(gcovr --root . --add-tracefile "$report/coverage.json" --filter "$folder/" \
    --print-summary --txt "$report/$folder.txt")
  # gcovr's summary line reads "lines: 91.2% (1234 out of 1353)".
  echo "$folder/: $(grep '^lines:' <<<"$summary")"
done
echo "Report: $report/index.html"
if [[ $status -ne 0 ]]; then
  echo "coverage: some tests failed (above); the figures count what ran" >&2
fi
exit "$status"
